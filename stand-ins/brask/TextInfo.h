#pragma once
// System.Globalization.TextInfo of the class library, for the one culture the game asks for,
// "en-US": its title casing.
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace System::Globalization
{
// The one case rule of the game's texts, without a locale library: the letters are those of
// Basic Latin and Latin-1 (ª, µ and º are letters of neither case); an upper-case letter (A-Z,
// À-Þ but ×) pairs with the lower-case letter 0x20 above it (a-z, à-þ but ÷); ß and ÿ have no
// single capital and stay. Title casing and the game's case-blind name order both follow it.
namespace CaseRule
{
bool IsUpper(uint16_t c);
bool IsLower(uint16_t c);
bool IsLetter(uint16_t c);
uint16_t ToUpper(uint16_t c);
uint16_t ToLower(uint16_t c);
} // namespace CaseRule

class TextInfo : public brask::Object
{
    BRASK_CLASS(TextInfo, brask::Object)
public:
    // The text information of "en-US", made once.
    static TextInfo* get_EnUS();
    // `str` with the first letter of every word upper case and its other letters lower case; a word
    // written all in upper case (an acronym) stays as it is. A word is a run of letters, an
    // apostrophe between two letters included ("don't" is one word); anything else separates
    // words. Letters and cases follow CaseRule; other characters pass unchanged.
    // A null string raises ArgumentNullException.
    brask::String* ToTitleCase(brask::String* str);
};
} // namespace System::Globalization
