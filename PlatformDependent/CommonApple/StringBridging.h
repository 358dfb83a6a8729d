#pragma once
// Conversions between the engine's strings (UTF-8 bytes) and the platform's string objects, used
// wherever text crosses into or out of the platform's interfaces (identifiers and names of the
// Game Center bridge, texts of the shell's services).
#include <memory>
#include <string>

#include "stand-ins/uikit/Foundation.h" // NSString

// The platform string's UTF-8 bytes; empty for a null string and for one without a UTF-8 form (a
// lone surrogate).
std::string MakeString(const NSString* string);
inline std::string MakeString(const std::shared_ptr<NSString>& string)
{
    return MakeString(string.get());
}
// A platform string of the UTF-8 bytes: never null; empty for a null pointer and for bytes the
// platform makes no string from (ill-formed UTF-8). The engine string's bytes count whole,
// embedded NULs included.
std::shared_ptr<NSString> MakeNSString(const char* text);
std::shared_ptr<NSString> MakeNSString(const std::string& text);
