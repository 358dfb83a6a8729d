#pragma once
// A script string argument of a native body (UTF-16, possibly null) and script strings made from
// engine text.
#include <cstddef>
#include <string>

#include "stand-ins/brask/BraskApi.h"

class ICallString
{
public:
    ICallString(BraskString* string) : m_String(string) {}
    bool IsNull() const { return m_String == nullptr; }
    // UTF-8 text; a null string gives the empty text.
    std::string AsUTF8() const;
    operator std::string() const { return AsUTF8(); }
    BraskString* GetScriptingString() const { return m_String; }

private:
    BraskString* m_String;
};

// The UTF-8 text of a script string as a zero-terminated text, for calls that look a name up
// (messages, methods): names of up to kLocalUnits units convert into the object's own buffer,
// so a call by name makes no heap call however long its name; longer texts go to a string. A
// null string gives the empty text.
class ICallStringUTF8
{
public:
    static constexpr size_t kLocalUnits = 63;
    explicit ICallStringUTF8(const ICallString& string);
    ICallStringUTF8(const ICallStringUTF8&) = delete;
    ICallStringUTF8& operator=(const ICallStringUTF8&) = delete;
    const char* c_str() const { return m_Text; }

private:
    char m_Local[kLocalUnits * 4 + 1];
    std::string m_Long;
    const char* m_Text;
};

// New script strings from UTF-8 text: up to the terminating zero, or `length` bytes.
BraskString* scripting_string_new(const char* utf8);
BraskString* scripting_string_new(const char* utf8, size_t length);
inline BraskString* scripting_string_new(const std::string& utf8)
{
    return scripting_string_new(utf8.data(), utf8.size());
}

// UTF-16 units to UTF-8 (unpaired surrogates become U+FFFD). Writes at most 4 bytes per unit.
size_t ConvertUTF16toUTF8(const uint16_t* units, size_t count, char* out);
