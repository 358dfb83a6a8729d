#pragma once
// The toolkit's small string helpers, shared by its widgets: script strings made from C strings and
// UTF-16 text, their UTF-8 and UTF-16 contents, comparisons of their characters, and values boxed
// for the script handlers that take an object.
#include <algorithm>
#include <cstdint>
#include <string>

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

inline brask::String* NewText(const std::u16string& s)
{
    return brask::String::NewUTF16(reinterpret_cast<const uint16_t*>(s.data()), static_cast<int32_t>(s.size()));
}

// The UTF-8 text of a script string; empty for none.
inline std::string TextOf(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string();
}

// The UTF-16 code units of a script string; empty for none.
inline std::u16string Units(brask::String* s)
{
    return s != nullptr
               ? std::u16string(reinterpret_cast<const char16_t*>(s->Chars()), static_cast<size_t>(s->Length()))
               : std::u16string();
}

// Whether two script strings hold the same characters; none equals only none.
inline bool SameText(brask::String* a, brask::String* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return a->Length() == b->Length() && std::equal(a->Chars(), a->Chars() + a->Length(), b->Chars());
}

// The `count` characters of text at offset equal `encoded` once upper-cased.
inline bool SameUpperCase(brask::String* text, int32_t offset, int32_t count, brask::String* encoded)
{
    if (encoded == nullptr || encoded->Length() != count)
        return false;
    for (int32_t i = 0; i < count; ++i)
    {
        char16_t c = text->Chars()[offset + i];
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
        if (c != encoded->Chars()[i])
            return false;
    }
    return true;
}

// A value boxed as a script object, for the handlers that take one.
template <class T> brask::Object* Boxed(T value)
{
    return brask_value_box(brask::ClassOf<T>(), &value);
}
} // namespace zunda
