#pragma once
// A script string argument of a native body (UTF-16, possibly null) and script strings made from
// engine text.
#include <cstddef>
#include <string>
#include <string_view>

#include "stand-ins/brask/BraskApi.h"

class ICallString
{
public:
    ICallString(BraskString* string) : m_String(string) {}
    bool IsNull() const { return m_String == nullptr; }
    // UTF-8 text; a null string gives the empty text.
    std::string AsUTF8() const;
    // The UTF-8 text, zero-terminated, in `out` when it surely fits (4 bytes a UTF-16 unit and the
    // zero), with its length in `length`; false, and nothing written, for a longer text. Lets a
    // caller read a name on its stack without a heap copy.
    bool CopyUTF8(char* out, size_t capacity, size_t& length) const;
    operator std::string() const { return AsUTF8(); }
    BraskString* GetScriptingString() const { return m_String; }

private:
    BraskString* m_String;
};

// A script string's UTF-8 text, zero-terminated: read on the stack for texts up to 63 UTF-16
// units (names, patterns), through a heap copy for longer ones. A null string gives "".
class StackUTF8
{
public:
    explicit StackUTF8(const ICallString& text);
    StackUTF8(const StackUTF8&) = delete;
    StackUTF8& operator=(const StackUTF8&) = delete;
    std::string_view Get() const { return m_Text; }
    const char* CStr() const { return m_Text.data(); }

private:
    char m_Local[256];
    std::string m_Long;
    std::string_view m_Text;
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
