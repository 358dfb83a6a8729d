/*
 * Places a text one character at a time, giving each index its own quad at vertex 4 * i, whether
 * it holds a glyph, a blank or skipped markup. Setup has to run first: it parses the markup,
 * caches glyphs, sizes the arrays and resets the pen. ProcessString then applies the markup due at
 * each index and hands the character to the matching insert step. Quads start out left-aligned;
 * when a line ends, its quads are aligned and lowered to suit its height. The pen, the line, word
 * and trailing-space marks and m_LineHeights carry the state between these steps.
 */
#include "Runtime/IMGUI/NativeTextGenerator.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h" // Format

namespace
{
constexpr uint16_t kTab = 9;
constexpr uint16_t kLineFeed = 10;
constexpr uint16_t kSpace = 32;
// Every vertex index of the text stays 16-bit.
constexpr int kMaxCharacters = 16382;
} // namespace

// m_FormatStack is built from m_ScaledSize, so the class must keep declaring m_ScaledSize first:
// members are initialised in declaration order. A font size of 0 takes the font's own size. The
// product is rounded half up, so 15 at a size factor of 1.5 gives 23.
NativeTextGenerator::NativeTextGenerator(std::u16string_view text, Font& font, ColorRGBA32 color, int fontSize,
                                         float scaleFactor, Vector2f extents, bool richText, int fontStyle,
                                         float lineSpacing, int alignment, int tabSize, bool pixelCorrect,
                                         float sizeFactor, bool generateOutOfBounds, UI::UIVertex* vertices,
                                         int vertexCount)
    : m_Text(text), m_Font(font), m_Color(color), m_ScaleFactor(scaleFactor), m_Extents(extents), m_RichText(richText),
      m_FontStyle(fontStyle), m_LineSpacing(lineSpacing), m_Alignment(alignment), m_TabSize(tabSize),
      m_PixelCorrect(pixelCorrect), m_SizeFactor(sizeFactor), m_GenerateOutOfBounds(generateOutOfBounds),
      m_Vertices(vertices), m_VertexCount(vertexCount),
      m_ScaledSize(static_cast<int>(std::floor((fontSize != 0 ? fontSize : font.GetFontSize()) * sizeFactor + 0.5F))),
      m_FormatStack(color, m_ScaledSize, fontStyle)
{
}

// Halves round upwards for negative values too: 2.5 gives 3 and -2.5 gives -2.
float NativeTextGenerator::R(float v) const
{
    return m_PixelCorrect ? std::floor(v + 0.5F) : v;
}

// A size of 0 on the format stack stands for the base size of the text.
int NativeTextGenerator::TopSize() const
{
    const int size = m_FormatStack.Current().size;
    return size != 0 ? size : m_ScaledSize;
}

// Returns false when not even one line of the base height fits. The counters and arrays are
// already reset by then, so the getters describe an empty layout and ProcessString can be left
// out.
bool NativeTextGenerator::Setup()
{
    m_FormatChanges.clear();
    if (m_RichText)
        GetFormatString(m_Text, m_FormatChanges);

    m_MaterialCount = 1;
    int smallest = INT_MAX;
    for (TextFormatChange& change : m_FormatChanges)
    {
        // Sizes become final here because both the font cache below and the format stack later
        // read them from m_FormatChanges. A markup size of 15 at scale factor 1.5 and size factor
        // 1 becomes 22: the fraction is cut, not rounded.
        if (change.flags & kFormatSize)
        {
            change.size = change.size == 0 ? static_cast<int>(m_ScaledSize * m_ScaleFactor)
                                           : static_cast<int>(change.size * m_ScaleFactor * m_SizeFactor);
            smallest = std::min(smallest, change.size);
        }
        if (change.flags & (kFormatMaterial | kFormatImage))
        {
            // The unsigned cast turns a negative index into a huge one, so a single comparison
            // rejects both ends. Without it m_Indices would be indexed out of range.
            if (static_cast<unsigned>(change.material) >= kMaxMaterials)
            {
                DebugStringToFile(Format("Only %d materials are allowed per TextMesh.", kMaxMaterials), 0, "", 0,
                                  kScriptingWarning);
                change.material = 0;
            }
            // Highest index plus one, not the number of materials used: markup that names only
            // material 2 gives 3.
            m_MaterialCount = std::max(m_MaterialCount, change.material + 1);
        }
    }
    smallest = std::min(smallest, m_ScaledSize);

    // The space is cached on its own because the text may contain none, while its width is still
    // needed for the tab stops.
    const UInt16 space = kSpace;
    m_Font.CacheFontForText(&space, 1, m_ScaledSize, m_FontStyle);
    m_Font.CacheFontForText(reinterpret_cast<const UInt16*>(m_Text.data()), static_cast<int>(m_Text.size()),
                            m_ScaledSize, m_FontStyle, m_FormatChanges);

    float spaceWidth = m_Font.GetCharacterWidth(kSpace, m_ScaledSize, m_FontStyle);
    if (spaceWidth == 0.0F)
        spaceWidth = 4.0F;
    m_TabWidth = static_cast<float>(static_cast<int>(spaceWidth * m_TabSize));

    // The base height comes from the smallest size in use, so a line holding only small text can
    // stay low. Larger characters raise the running height of their own line.
    m_BaseLineHeight = R(m_Font.GetLineSpacing(smallest) * m_LineSpacing);
    m_LineRunningHeight = m_BaseLineHeight;
    m_LineHeights.clear();
    m_Pen = Vector3f(0.0F, 0.0F, 0.0F);

    // Four vertices are held back for the closing line break, which writes a quad as well: 44
    // vertices leave room for 10 characters.
    m_Limit = std::min(static_cast<int>(m_Text.size()), std::max(m_VertexCount - 4, 0) / 4);
    // Index 4 * m_Limit + 3 must fit in 16 bits. A limit of 16383 gives 65536 here and is cut to
    // 16382.
    if (4 * m_Limit + 4 >= 65536)
        m_Limit = kMaxCharacters;
    // One entry more than there are characters, so the position after the last one is recorded
    // too.
    m_CursorPositions.assign(m_Limit + 1, Vector2f(0.0F, 0.0F));
    m_Advances.assign(m_Limit + 1, 0.0F);
    m_LineHeights.reserve(m_Limit + 1);
    for (auto& list : m_Indices)
        list.clear();
    m_Indices[0].reserve(static_cast<size_t>(m_Limit) * 6);
    m_Lines.clear();
    m_VertexWrite = 0;
    m_NextFormatChange = 0;
    m_PreviousCode = -1;
    m_LineStart = m_WordStart = m_FirstTrailingSpace = 0;
    m_LineWidth = m_WordWidth = m_SpacesWidth = m_SpacesStartX = m_WordStartX = m_MaxLineWidth = 0.0F;
    m_SpacesCount = 0;
    m_Fits = m_BaseLineHeight <= m_Extents.y;
    return m_Fits;
}

// Returns whether the whole text fits. When out-of-bounds text is wanted, the loop carries on past
// the overflow and only the result tells of it.
bool NativeTextGenerator::ProcessString()
{
    // The pass at i == m_Limit handles a line feed that is not in the text. It closes the last
    // line, which would otherwise never be aligned or listed.
    for (int i = 0; i <= m_Limit; ++i)
    {
        // This may move i past markup, so the character must be read after it.
        ApplyFormatChanges(i);
        const uint16_t code = i < m_Limit ? static_cast<uint16_t>(m_Text[i]) : kLineFeed;
        m_CursorPositions[i] = Vector2f(m_Pen.x, m_Pen.y);
        if (code == kTab)
        {
            if (!InsertTab(i))
                return false;
        }
        else if (code == kSpace)
            InsertSpace(i);
        else if (code == kLineFeed)
        {
            if (!InsertLineBreak(i))
            {
                // A false result means that a following line would not fit. After the closing
                // break there is no following line, so the text still counts as fitting.
                m_Fits = m_Fits && i == m_Limit;
                if (!m_GenerateOutOfBounds)
                    return m_Fits;
            }
        }
        else if (!InsertCharacter(i, code))
            return false;
    }
    return m_Fits;
}

// Skips the markup that starts at or before i and leaves i on the next character to lay out. On
// return m_LineHeights holds exactly i + 1 entries; the insert steps index it by character and
// depend on that.
void NativeTextGenerator::ApplyFormatChanges(int& i)
{
    // A loop, because tags can touch: with one at 0 of length 3 and another at 3 of length 3, a
    // single call moves i from 0 to 6.
    while (m_NextFormatChange < m_FormatChanges.size() && m_FormatChanges[m_NextFormatChange].startPosition <= i)
    {
        const TextFormatChange& change = m_FormatChanges[m_NextFormatChange];
        const int first = i;
        i += change.skipCount;
        // The markup runs past the character limit. The rest is filled with empty quads and i
        // stops at m_Limit, so the closing line break still happens.
        if (i > m_Limit)
        {
            for (int c = first; c < m_Limit; ++c)
            {
                WriteEmptyQuad(c);
                m_LineHeights.push_back(m_LineRunningHeight);
            }
            i = m_Limit;
            m_LineHeights.push_back(m_LineRunningHeight);
            return;
        }
        for (int c = first; c < i; ++c)
        {
            WriteEmptyQuad(c);
            m_LineHeights.push_back(m_LineRunningHeight);
        }
        m_FormatStack.PushFormat(change);
        // An image has no character of its own and takes over the quad of the last skipped one,
        // hence the need for i > first. The format is pushed beforehand so that the image gets the
        // size, colour and material now in force.
        if ((change.flags & kFormatImage) && !(change.flags & kFormatPop) && i > first)
        {
            const int last = i - 1;
            const float fontSize = static_cast<float>(m_Font.GetFontSize());
            const int top = m_FormatStack.Current().size;
            float h = m_Font.GetAscent();
            if (fontSize != 0.0F)
                h = (top != 0 ? top : fontSize) / fontSize * m_Font.GetAscent();
            const TextImageRect& r = change.imageRect;
            const float w = r.height != 0.0F ? h * (r.width / r.height) : 0.0F;
            // The image stands on the line at pen plus ascent and grows upwards. With an ascent of
            // 12 at font size 16, size 32 gives h = 24, so its top lies 12 above the pen.
            const float x = m_Pen.x, yTop = m_Pen.y + m_Font.GetAscent() - h, yBottom = m_Pen.y + m_Font.GetAscent();
            UI::UIVertex* v = m_Vertices + 4 * last;
            const ColorRGBA32 color = m_FormatStack.Current().color;
            v[0].position = Vector3f(x, yTop, m_Pen.z);
            v[0].uv0 = Vector2f(r.x, r.y + r.height);
            v[1].position = Vector3f(x + w, yTop, m_Pen.z);
            v[1].uv0 = Vector2f(r.x + r.width, r.y + r.height);
            v[2].position = Vector3f(x + w, yBottom, m_Pen.z);
            v[2].uv0 = Vector2f(r.x + r.width, r.y);
            v[3].position = Vector3f(x, yBottom, m_Pen.z);
            v[3].uv0 = Vector2f(r.x, r.y);
            for (int k = 0; k < 4; ++k)
                v[k].color = color;
            m_Pen.x += R(w);
            m_LineWidth = m_Pen.x;
            m_LineRunningHeight = std::max(m_LineRunningHeight, h);
            AddQuadTriangles(m_FormatStack.Current().material, 4 * last);
        }
        ++m_NextFormatChange;
    }
    m_LineHeights.push_back(R(m_Font.GetLineSpacing(TopSize()) * m_LineSpacing));
}

// Keeps quad numbering in step with the characters. All four corners sit on the pen and no
// triangles are added, so nothing is drawn.
void NativeTextGenerator::WriteEmptyQuad(int i)
{
    UI::UIVertex* v = m_Vertices + 4 * i;
    for (int k = 0; k < 4; ++k)
        v[k].position = m_Pen;
    m_VertexWrite = std::max(m_VertexWrite, 4 * i + 4);
}

// q is the quad's first vertex. For q = 8 the triangles are 9, 10, 8 and 10, 11, 8.
void NativeTextGenerator::AddQuadTriangles(int material, int q)
{
    std::vector<uint16_t>& list = m_Indices[material];
    const uint16_t triangles[6] = {static_cast<uint16_t>(q + 1), static_cast<uint16_t>(q + 2),
                                   static_cast<uint16_t>(q),     static_cast<uint16_t>(q + 2),
                                   static_cast<uint16_t>(q + 3), static_cast<uint16_t>(q)};
    list.insert(list.end(), triangles, triangles + 6);
}

// Indices beyond the recorded heights are ignored, and a start beyond them gives 0.
float NativeTextGenerator::LineHeightsMax(int from, int to) const
{
    float h = from < static_cast<int>(m_LineHeights.size()) ? m_LineHeights[from] : 0.0F;
    for (int c = from + 1; c <= to && c < static_cast<int>(m_LineHeights.size()); ++c)
        h = std::max(h, m_LineHeights[c]);
    return h;
}

// Moves a finished line so that x = 0 is its left edge, centre or right edge: a width of 60 shifts
// by 0, -30 or -60. It has to wait for the end of the line, since wrapping compares a pen that
// counts from 0.
void NativeTextGenerator::FixLineOffset(float width, int from, int to)
{
    float dx = 0.0F;
    if (m_Alignment == 1)
        dx = R(-width * 0.5F);
    else if (m_Alignment == 2)
        dx = -width;
    if (dx == 0.0F)
        return;
    for (int c = from; c < to; ++c)
    {
        for (int k = 0; k < 4; ++k)
            m_Vertices[4 * c + k].position.x += dx;
        m_CursorPositions[c].x += dx;
    }
}

// Lowers a line's quads to make room for its height. For a dynamic font the height is turned back
// into a font size: with an ascent of 12 at own size 16, a line of size 32 moves down by 12. Other
// fonts move by the excess over the base height.
void NativeTextGenerator::ShiftDown(float lineHeight, int from, int to)
{
    float offset = 0.0F;
    if (m_Font.IsDynamic())
    {
        const float spacing = m_LineSpacing > 0.0F ? lineHeight / m_LineSpacing : lineHeight;
        const float fontSize = static_cast<float>(m_Font.GetFontSize());
        if (fontSize != 0.0F)
            offset = R(m_Font.GetAscent() * (m_Font.GetFontSizeFromSpacing(spacing) / fontSize - 1.0F));
    }
    else
        offset = lineHeight - m_BaseLineHeight;
    if (offset == 0.0F)
        return;
    // Only the quads move: a glyph's rectangle is measured from the ascent at the font's own size,
    // while a cursor records the pen, which is at the top of its line whatever the size.
    for (int c = from; c < to; ++c)
        for (int k = 0; k < 4; ++k)
            m_Vertices[4 * c + k].position.y += offset;
}

// Places the glyph at the pen first and checks the width afterwards, moving the current word down
// if it crosses the edge. Returns false when the text has to stop before this character.
bool NativeTextGenerator::InsertCharacter(int i, uint16_t code)
{
    const TextFormat& format = m_FormatStack.Current();
    const int size = TopSize();
    Rectf vert, uv;
    bool flipped = false;
    m_Font.GetCharacterRenderInfo(code, size, format.style, vert, uv, flipped);
    float a = m_Font.GetCharacterWidth(code, size, format.style);
    if (m_PixelCorrect)
    {
        a = R(a);
        vert = Rectf(R(vert.x), R(vert.y), R(vert.width), R(vert.height));
    }
    m_Advances[i] = a;

    if (!m_Font.GetKerningValues().empty() && m_PreviousCode != -1)
    {
        // Kerning values belong to the font's own size: -1 at size 16 becomes -2 at a scaled size
        // of 32.
        float k = m_Font.GetKerning(static_cast<uint16_t>(m_PreviousCode), code);
        if (k != 0.0F)
        {
            if (m_ScaledSize != 0 && m_Font.GetFontSize() != 0)
                k = k * m_ScaledSize / m_Font.GetFontSize();
            m_Pen.x += R(k);
        }
    }

    const float px = m_Pen.x, py = m_Pen.y, pz = m_Pen.z;
    UI::UIVertex* v = m_Vertices + 4 * i;
    v[0].position = Vector3f(px + vert.x, py - vert.y, pz);
    v[1].position = Vector3f(px + vert.x + vert.width, py - vert.y, pz);
    v[2].position = Vector3f(px + vert.x + vert.width, py - (vert.y + vert.height), pz);
    v[3].position = Vector3f(px + vert.x, py - (vert.y + vert.height), pz);
    v[1].uv0 = Vector2f(uv.x + uv.width, uv.y + uv.height);
    v[3].uv0 = Vector2f(uv.x, uv.y);
    // For a flipped glyph, corners 0 and 2 trade texture coordinates while 1 and 3 keep theirs.
    if (flipped)
    {
        v[0].uv0 = Vector2f(uv.x + uv.width, uv.y);
        v[2].uv0 = Vector2f(uv.x, uv.y + uv.height);
    }
    else
    {
        v[0].uv0 = Vector2f(uv.x, uv.y + uv.height);
        v[2].uv0 = Vector2f(uv.x + uv.width, uv.y);
    }
    for (int k = 0; k < 4; ++k)
        v[k].color = format.color;
    m_VertexWrite = std::max(m_VertexWrite, 4 * i + 4);
    AddQuadTriangles(format.material, 4 * i);
    m_LineRunningHeight = std::max(m_LineRunningHeight, m_LineHeights[i]);

    // A width of 0 or less turns wrapping off.
    if (m_Extents.x > 0.0F && m_Pen.x + a > m_Extents.x)
    {
        if (m_WordStart == m_LineStart)
        {
            // One word longer than the line: break before this character.
            m_WordStart = i;
            m_WordWidth = 0.0F;
            m_WordStartX = m_SpacesStartX = m_Pen.x;
            m_FirstTrailingSpace = m_LineStart;
        }
        // The finished line's height covers only what stays on it, so a tall word that moves down
        // does not stretch the line it leaves.
        float finishedHeight = LineHeightsMax(m_LineStart, std::max(m_LineStart, m_WordStart - 1));
        float running = m_BaseLineHeight;
        for (int c = m_WordStart; c <= i; ++c)
            running = std::max(running, m_LineHeights[c]);
        const bool stop = finishedHeight + m_Pen.y + running > m_Extents.y && !m_GenerateOutOfBounds;
        if (finishedHeight + m_Pen.y + running > m_Extents.y)
            m_Fits = false;
        // When layout stops, the start of the word stays on this line, so its characters count
        // towards the height after all.
        if (stop)
            finishedHeight = LineHeightsMax(m_LineStart, std::max(m_LineStart, i - 1));
        ShiftDown(finishedHeight, m_LineStart, stop ? i : m_WordStart);
        m_Lines.push_back(LineInfo{m_LineStart, finishedHeight});
        if (stop)
        {
            // This character's quad goes again.
            std::vector<uint16_t>& list = m_Indices[format.material];
            list.resize(list.size() - 6);
            m_VertexWrite = 4 * i;
            // Spaces waiting just before the rejected character are left out of both the width and
            // the range.
            FixLineOffset(m_Pen.x - m_SpacesWidth, m_LineStart, i - m_SpacesCount);
            m_MaxLineWidth = std::max(m_MaxLineWidth, m_Pen.x);
            m_Pen.y += finishedHeight;
            return false;
        }
        FixLineOffset(m_SpacesStartX, m_LineStart, m_WordStart);
        m_MaxLineWidth = std::max(m_MaxLineWidth, m_WordStartX);
        m_Pen.y += finishedHeight;
        // Carries the word, including this character, to the start of the next line. With glyphs
        // 10 wide, a space of 5 and a limit of 50, the second b of "aaa bb" would end at 55; the
        // word began at 35, so its letters move from 35 and 45 to 0 and 10.
        for (int c = m_WordStart; c <= i; ++c)
        {
            for (int k = 0; k < 4; ++k)
            {
                m_Vertices[4 * c + k].position.x -= m_WordStartX;
                m_Vertices[4 * c + k].position.y += finishedHeight;
            }
            m_CursorPositions[c].x -= m_WordStartX;
            m_CursorPositions[c].y += finishedHeight;
        }
        m_Pen.x -= m_WordStartX;
        m_LineWidth = m_WordWidth;
        m_LineStart = m_FirstTrailingSpace = m_WordStart;
        m_WordStartX = 0.0F;
        m_LineRunningHeight = running;
    }

    m_WordWidth += a;
    // Spaces join the line width only once a glyph follows them, so trailing spaces do not disturb
    // the alignment at a line break.
    m_LineWidth += a + m_SpacesWidth;
    m_Pen.x += a;
    m_SpacesWidth = 0.0F;
    m_SpacesCount = 0;
    m_PreviousCode = code;
    return true;
}

// A space never wraps, even beyond the edge. It makes the next index a possible place to break.
void NativeTextGenerator::InsertSpace(int i)
{
    WriteEmptyQuad(i);
    const float a = m_Font.GetCharacterWidth(kSpace, TopSize(), m_FormatStack.Current().style);
    m_Advances[i] = a;
    if (m_SpacesCount == 0)
    {
        m_SpacesStartX = m_Pen.x;
        m_FirstTrailingSpace = i;
    }
    m_SpacesWidth += a;
    m_SpacesCount += 1;
    m_WordStart = i + 1;
    m_WordWidth = 0.0F;
    m_Pen.x += a;
    m_WordStartX = m_Pen.x;
}

bool NativeTextGenerator::InsertTab(int i)
{
    if (m_SpacesCount == 0)
    {
        m_SpacesStartX = m_Pen.x;
        m_FirstTrailingSpace = i;
    }
    m_SpacesWidth = 0.0F;
    m_SpacesCount = 0;
    // A pen already on a stop goes on to the next: with stops every 32, both 32 and 40 lead to 64.
    const float next = m_TabWidth > 0.0F ? m_TabWidth * (std::floor(m_Pen.x / m_TabWidth) + 1.0F) : m_Pen.x;
    if (m_Extents.x <= 0.0F || next <= m_Extents.x)
    {
        m_Advances[i] = next - m_Pen.x;
        m_Pen.x = next;
        m_LineWidth = next;
        WriteEmptyQuad(i);
        m_WordStart = i + 1;
        m_WordWidth = 0.0F;
        m_WordStartX = m_Pen.x;
        return true;
    }
    // The tab ends the line; nothing moves onto the next one.
    if (!InsertLineBreak(i))
    {
        m_Fits = false;
        if (!m_GenerateOutOfBounds)
            return false;
    }
    return true;
}

// Closes the line, with the quad and cursor of index i included in the alignment. Returns whether
// another line of the current format's height fits below; if not, and out-of-bounds text is
// unwanted, the line state is left as it was, apart from the advanced pen.
bool NativeTextGenerator::InsertLineBreak(int i)
{
    WriteEmptyQuad(i);
    m_Advances[i] = 0.0F;
    FixLineOffset(m_LineWidth, m_LineStart, i + 1);
    ShiftDown(m_LineRunningHeight, m_LineStart, i + 1);
    m_Lines.push_back(LineInfo{m_LineStart, m_LineRunningHeight});
    m_MaxLineWidth = std::max(m_MaxLineWidth, m_LineWidth);
    m_Pen.y += m_LineRunningHeight;
    const bool nextFits = m_Pen.y + m_LineHeights[i] <= m_Extents.y;
    if (!nextFits && !m_GenerateOutOfBounds)
        return false;
    m_LineRunningHeight = m_BaseLineHeight;
    m_Pen.x = 0.0F;
    m_LineWidth = 0.0F;
    m_WordWidth = 0.0F;
    m_WordStartX = 0.0F;
    m_SpacesWidth = 0.0F;
    m_SpacesCount = 0;
    m_LineStart = m_WordStart = m_FirstTrailingSpace = i + 1;
    return nextFits;
}

// Mirrors the shifts of FixLineOffset, so centred bounds straddle x = 0 and right-aligned ones end
// there. A pixel-correct centred width of 61 starts at -31.
Rectf NativeTextGenerator::GetBounds() const
{
    const float height = m_Pen.y;
    switch (m_Alignment)
    {
        case 1:
            if (m_PixelCorrect)
                return Rectf(-R(m_MaxLineWidth * 0.5F), 0.0F, R(m_MaxLineWidth), height);
            return Rectf(-(m_MaxLineWidth * 0.5F), 0.0F, m_MaxLineWidth, height);
        case 2:
        {
            const float width = R(m_MaxLineWidth);
            return Rectf(-width, 0.0F, width, height);
        }
        default: return Rectf(0.0F, 0.0F, R(m_MaxLineWidth), height);
    }
}
