#pragma once
// The toolkit's two small string helpers, shared by its widgets: a script string made from a C
// string, and whether a script string is missing or empty.
#include "stand-ins/brask/Brask.h"

namespace zunda
{
inline brask::String* Text(const char* text)
{
    return brask::String::New(text);
}

inline bool IsEmpty(brask::String* s)
{
    return s == nullptr || s->Length() == 0;
}
} // namespace zunda
