#pragma once
// Script strings in tests of the game's data and messages: made from UTF-8 and read back.
#include <string>

#include "stand-ins/brask/Brask.h"

inline brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

// The UTF-8 of a script string; "<null>" for an absent one.
inline std::string TextOf(brask::String* s)
{
    return s ? s->ToUTF8() : std::string("<null>");
}
