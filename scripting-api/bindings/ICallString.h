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

// New script strings from UTF-8 text: up to the terminating zero, or `length` bytes.
BraskString* scripting_string_new(const char* utf8);
BraskString* scripting_string_new(const char* utf8, size_t length);
inline BraskString* scripting_string_new(const std::string& utf8)
{
    return scripting_string_new(utf8.data(), utf8.size());
}

// UTF-16 units to UTF-8 (unpaired surrogates become U+FFFD). Writes at most 4 bytes per unit.
size_t ConvertUTF16toUTF8(const uint16_t* units, size_t count, char* out);
