/*
 * Title-cases UTF-16 text by a fixed rule for Latin letters. ToTitleCase copies the units, walks
 * the copy word by word and makes a new string from it, with CaseRule deciding letters and cases.
 * Each mapping is one unit to one unit, so the length never changes.
 */
#include "stand-ins/brask/TextInfo.h"

#include <vector>

#include "stand-ins/brask/ClassLibrary.h"

namespace System::Globalization
{
namespace CaseRule
{
bool IsUpper(uint16_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

bool IsLower(uint16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7);
}

bool IsLetter(uint16_t c)
{
    return IsUpper(c) || IsLower(c) || c == 0xAA || c == 0xB5 || c == 0xBA;
}

uint16_t ToUpper(uint16_t c)
{
    // Without the two exceptions, 0xDF would become 0xBF, a punctuation mark, and 0xFF would
    // become 0xDF.
    return IsLower(c) && c != 0xDF && c != 0xFF ? static_cast<uint16_t>(c - 0x20) : c;
}

uint16_t ToLower(uint16_t c)
{
    return IsUpper(c) ? static_cast<uint16_t>(c + 0x20) : c;
}
} // namespace CaseRule

namespace
{
using CaseRule::IsLetter;
using CaseRule::IsUpper;
using CaseRule::ToLower;
using CaseRule::ToUpper;

bool IsApostrophe(uint16_t c)
{
    return c == '\'' || c == 0x2019;
}
} // namespace

TextInfo* TextInfo::get_EnUS()
{
    // The static handle keeps the one object reachable for the collector.
    static brask::GCHandle s_EnUS(brask::NewObject<TextInfo>());
    return static_cast<TextInfo*>(s_EnUS.Target());
}

brask::String* TextInfo::ToTitleCase(brask::String* str)
{
    if (str == nullptr)
        brask::Throw<System::ArgumentNullException>("Value cannot be null.\nParameter name: str");
    const int32_t n = str->Length();
    std::vector<uint16_t> out(str->Chars(), str->Chars() + n);
    int32_t i = 0;
    while (i < n)
    {
        if (!IsLetter(out[i]))
        {
            ++i;
            continue;
        }
        int32_t end = i + 1;
        // The look-ahead ends a word before a trailing apostrophe: "dogs' " stops after the s.
        while (end < n && (IsLetter(out[end]) || (IsApostrophe(out[end]) && end + 1 < n && IsLetter(out[end + 1]))))
            ++end;
        // "I'M" counts as all upper and stays, while "iPHONE" becomes "Iphone".
        bool allUpper = true;
        for (int32_t k = i; k < end; ++k)
            allUpper = allUpper && (IsApostrophe(out[k]) || IsUpper(out[k]));
        if (!allUpper)
        {
            out[i] = ToUpper(out[i]);
            for (int32_t k = i + 1; k < end; ++k)
                out[k] = ToLower(out[k]);
        }
        i = end;
    }
    return brask::String::NewUTF16(out.data(), n);
}

void TextInfo::Register(brask::ClassBuilder<TextInfo>& c)
{
    c.Name("System.Globalization", "TextInfo", brask::kCorlibImage);
}
} // namespace System::Globalization
