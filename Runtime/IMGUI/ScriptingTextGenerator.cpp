/*
 * Fits a text into an anchored box by running NativeTextGenerator over it, once for a fixed size
 * or repeatedly while searching for the best one. Each run writes into m_Vertices, which is
 * refilled before the next. Finish then takes the last run, moves it to the anchor and pivot,
 * turns y from downwards to upwards and copies out characters and lines. m_Populated is cleared at
 * the start and set only at the end of Finish.
 */
#include "Runtime/IMGUI/ScriptingTextGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Utilities/UTF8.h"

namespace
{
constexpr int kMaxFontSize = 1000;

// Fractions are cut and the result is capped: 24.9 gives 24.
int ScaledSize(float size)
{
    return std::min(static_cast<int>(std::floor(size)), kMaxFontSize);
}

// Anchors 0 to 8 run row by row through a 3 by 3 grid, so 5 is column 2, row 1. Other values fall
// back to column 0 and row 0.
int ColumnOf(int anchor)
{
    return anchor >= 0 && anchor <= 8 ? anchor % 3 : 0;
}

int RowOf(int anchor)
{
    return anchor >= 0 && anchor <= 8 ? anchor / 3 : 0;
}
} // namespace

// Room for n characters plus the quad of the layout's closing line break.
void ScriptingTextGenerator::InitVerts(int n)
{
    m_Vertices.assign(static_cast<size_t>(4 * n + 4), UI::UIVertex());
}

void ScriptingTextGenerator::InitCharAndLineInfo(int characters, int lines)
{
    m_Characters.resize(static_cast<size_t>(std::max(characters, 0)));
    m_Lines.resize(static_cast<size_t>(std::max(lines, 0)));
}

// Works with y pointing down, while the pivot's y counts from the bottom, hence 1 - pivot.y. For a
// 100 by 40 box with 20 left over, anchor 4 and pivot (0.5, 0.5), the offset is 50 - 50 = 0 and 10
// - 20 = -10.
Vector3f ScriptingTextGenerator::GetTextOffset(Vector2f extents, float heightLeft, int anchor, Vector2f pivot,
                                               bool pixelCorrect)
{
    auto r = [pixelCorrect](float v) { return pixelCorrect ? std::floor(v + 0.5F) : v; };
    float x = 0.0F;
    if (anchor >= 0 && anchor <= 8)
    {
        if (ColumnOf(anchor) == 1)
            x = r(extents.x * 0.5F);
        else if (ColumnOf(anchor) == 2)
            x = r(extents.x);
    }
    float y = 0.0F;
    if (RowOf(anchor) == 1)
        y = r(heightLeft * 0.5F);
    else if (RowOf(anchor) == 2)
        y = r(heightLeft);
    return Vector3f(x - pivot.x * extents.x, y - (1.0F - pivot.y) * extents.y, 0.0F);
}

void ScriptingTextGenerator::GetStringRenderInfo(const std::string& text, Font* font, ColorRGBA32 color, int fontSize,
                                                 float scaleFactor, float lineSpacing, int style, bool richText,
                                                 bool resizeTextForBestFit, int resizeTextMinSize,
                                                 int resizeTextMaxSize, int verticalOverflow, int horizontalOverflow,
                                                 bool updateBounds, int anchor, Vector2f extents, Vector2f pivot, bool,
                                                 bool generateOutOfBounds)
{
    m_Populated = false;
    if (font == nullptr)
        return;
    const float s = scaleFactor > 0.0F ? scaleFactor : 1.0F;
    const int alignment = ColumnOf(anchor);
    // The small margin keeps text that exactly fills the box from failing through float rounding.
    const Vector2f box(s * extents.x + 0.0001F, s * extents.y + 0.0001F);
    Vector2f layoutExtents = box;
    if (verticalOverflow == kOverflow)
        layoutExtents.y = std::numeric_limits<float>::max();
    if (horizontalOverflow == kOverflow)
        layoutExtents.x = std::numeric_limits<float>::max();

    const int minSize = ScaledSize(static_cast<float>(resizeTextMinSize) * s);
    const int maxSize = ScaledSize(static_cast<float>(std::max(resizeTextMinSize, resizeTextMaxSize)) * s);
    int initial = ScaledSize(static_cast<float>(fontSize) * s);
    if (resizeTextForBestFit)
    {
        if (maxSize < initial)
            initial = maxSize;
        if (minSize > initial)
            initial = minSize;
    }

    // Counts UTF-8 bytes, which are never fewer than the UTF-16 units after conversion: a
    // character of four bytes takes two units.
    const int units = static_cast<int>(text.size());
    InitVerts(units);
    std::u16string utf16;
    ConvertUTF8toUTF16(text, utf16);

    int size = initial;
    float factor = 1.0F;
    int low = minSize, high = maxSize, lastGood = initial;
    bool converged = false;
    for (;;)
    {
        NativeTextGenerator layout(utf16, *font, color, initial, s, layoutExtents, richText, style, lineSpacing,
                                   alignment, 4, true, factor, generateOutOfBounds, m_Vertices.data(),
                                   static_cast<int>(m_Vertices.size()));
        const bool fits = layout.Setup() && layout.ProcessString();
        // Once the search has closed, the chosen size is laid out again, because the vertices may
        // hold another size's attempt.
        if (!resizeTextForBestFit || converged)
        {
            Finish(layout, size, anchor, box, layoutExtents.y, verticalOverflow == kOverflow && updateBounds,
                   horizontalOverflow == kOverflow && updateBounds, pivot);
            return;
        }
        // Halve the range of sizes still possible; the size that fit last is kept when it closes.
        if (fits)
        {
            lastGood = size;
            low = size;
        }
        else
            high = size - 1;
        if (high < low)
            low = high = minSize;
        converged = high == low;
        // Rounding up keeps the next try above low; with 20 and 21 left, rounding down would try
        // 20 forever. For a range of 10 to 40 starting at 14, where 20 is the largest that fits,
        // the tries are 14, 27, 20, 23 and 21, then 20 again as the final layout.
        size = converged ? lastGood : low + (high - low + 1) / 2;
        // The layout keeps the initial size and gets the ratio, so explicit markup sizes shrink or
        // grow with the text.
        factor = initial != 0 ? static_cast<float>(size) / static_cast<float>(initial) : 1.0F;
        InitVerts(units);
    }
}

// Vertices and cursors must get the same offset and the same y flip, or the caret would drift from
// the glyphs.
void ScriptingTextGenerator::Finish(const NativeTextGenerator& layout, int size, int anchor, Vector2f box,
                                    float layoutHeight, bool ownHeight, bool ownWidth, Vector2f pivot)
{
    m_FontSizeUsedForBestFit = size;
    // A first line taller than the box starts at the box's top whatever the anchor's row.
    if (layout.GetLineRunningHeight() > layoutHeight && anchor >= 3 && anchor <= 8)
        anchor %= 3;
    const Rectf bounds = layout.GetBounds();
    // With its own height the rectangle leaves nothing over, so the anchor's row no longer moves
    // the text.
    m_RectExtents = Vector2f(ownWidth ? bounds.width : box.x, ownHeight ? bounds.height : box.y);
    const Vector3f offset = GetTextOffset(m_RectExtents, m_RectExtents.y - bounds.height, anchor, pivot, true);
    for (UI::UIVertex& vertex : m_Vertices)
    {
        vertex.position.x += offset.x;
        vertex.position.y = -(vertex.position.y + offset.y);
    }
    const std::vector<Vector2f>& cursors = layout.GetCursorPositions();
    const std::vector<float>& advances = layout.GetAdvances();
    const std::vector<NativeTextGenerator::LineInfo>& lines = layout.GetLines();
    InitCharAndLineInfo(static_cast<int>(cursors.size()), static_cast<int>(lines.size()));
    for (size_t i = 0; i < cursors.size(); ++i)
        m_Characters[i] = CharInfo{Vector2f(cursors[i].x + offset.x, -(cursors[i].y + offset.y)),
                                   i < advances.size() ? advances[i] : 0.0F};
    for (size_t i = 0; i < lines.size(); ++i)
        m_Lines[i] = LineInfo{lines[i].startCharIdx, static_cast<int>(lines[i].height)};
    m_VertexCount = layout.GetVerticesWritten();
    // Drops the quads after the last one written, such as those of text that was cut off.
    m_Vertices.resize(static_cast<size_t>(std::max(m_VertexCount, 0)));
    m_Populated = true;
}
