#pragma once
// BMGlyph: one glyph of a bitmap font: its rectangle in the font texture, its offset from the pen,
// its advance, its colour channel in a packed font, and the kerning against the character placed
// before it, kept as a flat list of (previous character, adjustment) pairs.
#include <cstdint>

#include "stand-ins/brask/ClassLibrary.h" // List

namespace zunda
{
class BMGlyph : public brask::Object
{
    BRASK_CLASS(BMGlyph, brask::Object)
public:
    using KerningList = System::Collections::Generic::List<int32_t>;

    int32_t index; // the character code (UTF-16 code unit)
    int32_t x;     // top-left corner in the texture, pixels, y downwards
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t offsetX; // from the pen position; offsetY downwards from the top of the line
    int32_t offsetY;
    int32_t advance;
    int32_t channel;                 // 0 or 15: all channels; 1 blue, 2 green, 4 red, 8 alpha
    brask::Ref<KerningList> kerning; // none until the first SetKerning

    void Ctor() {}
    static BMGlyph* New();

    // The adjustment when previousChar is placed before this glyph; 0 when there is none.
    int32_t GetKerning(int32_t previousChar);
    // Sets, or overwrites, the adjustment after previousChar.
    void SetKerning(int32_t previousChar, int32_t amount);
    // Clips the glyph rectangle to the pixel box; the offsets follow so the glyph stays in place,
    // and the advance is kept.
    void Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);
};
} // namespace zunda
