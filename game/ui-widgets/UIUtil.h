#pragma once
// UIUtil: the game layer's static helpers for screens. So far the title casing of the "en-US"
// text information that the helpers share.
#include "stand-ins/brask/Brask.h"

namespace System::Globalization
{
class TextInfo;
}

namespace game
{
class UIUtil
{
public:
    // The text information (casing rules) of "en-US", made once.
    static System::Globalization::TextInfo* get_m_TextInfo();
    // `str` in title case under the "en-US" rules (the first letter of each word upper case).
    static brask::String* ConvertToTitleCase(brask::String* str);
};
} // namespace game
