#pragma once
// System.Globalization.TextInfo of the class library, for the one culture the game asks for,
// "en-US": its title casing.
#include "stand-ins/brask/Brask.h"

namespace System::Globalization
{
class TextInfo : public brask::Object
{
    BRASK_CLASS(TextInfo, brask::Object)
public:
    // The text information of "en-US", made once.
    static TextInfo* get_EnUS();
    // `str` with the first letter of every word upper case and its other letters lower case; a word
    // written all in upper case (an acronym) stays as it is. A word is a run of letters, an
    // apostrophe between two letters included ("don't" is one word); anything else separates
    // words. Letters are those of Basic Latin and Latin-1; other characters pass unchanged.
    // A null string raises ArgumentNullException.
    brask::String* ToTitleCase(brask::String* str);
};
} // namespace System::Globalization
