/*
 * Stores kerning for a glyph as a flat integer list and clips the glyph's texture rectangle.
 * GetKerning and SetKerning both walk the list two entries at a time, with the previous character
 * at even positions and its amount right after it, so anything else that edits the list must keep
 * that layout.
 */
#include "zunda/BMGlyph.h"

namespace zunda
{
BMGlyph* BMGlyph::New()
{
    BMGlyph* glyph = brask::NewObject<BMGlyph>();
    glyph->Ctor();
    return glyph;
}

// Linear search in which the first match wins. With the list 65, -2, 84, 1, a previousChar of 84
// matches at i = 2 and returns 1.
int32_t BMGlyph::GetKerning(int32_t previousChar)
{
    KerningList* list = kerning.Get();
    if (list == nullptr)
        return 0;
    // A list of odd length (edited by hand) has no amount for its last entry.
    for (int32_t i = 0; i + 1 < list->get_Count(); i += 2)
        if (list->get_Item(i) == previousChar)
            return list->get_Item(i + 1);
    return 0;
}

void BMGlyph::SetKerning(int32_t previousChar, int32_t amount)
{
    if (kerning == nullptr)
        kerning = KerningList::New();
    KerningList* list = kerning.Get();
    for (int32_t i = 0; i + 1 < list->get_Count(); i += 2)
    {
        if (list->get_Item(i) == previousChar)
        {
            // Overwriting in place keeps a single pair for the character; a second one would never
            // be reached by GetKerning.
            list->set_Item(i + 1, amount);
            return;
        }
    }
    list->Add(previousChar);
    list->Add(amount);
}

void BMGlyph::Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax)
{
    // Taken before clipping, and still correct afterwards, since the left and top cuts move the
    // corner and shrink the size by the same amount. For x 10, width 20 and a box from 14 to 25,
    // right is 30: the left cut gives x 14, width 16 and offsetX plus 4, then the right cut takes
    // 5 and leaves width 11, ending at 25.
    const int32_t right = x + width;
    const int32_t bottom = y + height;
    if (x < xMin)
    {
        const int32_t d = xMin - x;
        x += d;
        width -= d;
        offsetX += d;
    }
    if (y < yMin)
    {
        const int32_t d = yMin - y;
        y += d;
        height -= d;
        offsetY += d;
    }
    if (right > xMax)
        width -= right - xMax;
    if (bottom > yMax)
        height -= bottom - yMax;
}

void BMGlyph::Register(brask::ClassBuilder<BMGlyph>& c)
{
    c.Name("", "BMGlyph")
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("index", &BMGlyph::index)
        .Field("x", &BMGlyph::x)
        .Field("y", &BMGlyph::y)
        .Field("width", &BMGlyph::width)
        .Field("height", &BMGlyph::height)
        .Field("offsetX", &BMGlyph::offsetX)
        .Field("offsetY", &BMGlyph::offsetY)
        .Field("advance", &BMGlyph::advance)
        .Field("channel", &BMGlyph::channel)
        .Field("kerning", &BMGlyph::kerning)
        .Constructor(&BMGlyph::Ctor)
        .Method("GetKerning", &BMGlyph::GetKerning)
        .Method("SetKerning", &BMGlyph::SetKerning)
        .Method("Trim", &BMGlyph::Trim);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterBMGlyphClasses()
{
    brask::ClassOf<BMGlyph>();
}
} // namespace zunda
