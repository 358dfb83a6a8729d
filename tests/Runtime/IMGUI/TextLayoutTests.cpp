// Text layout on fonts of chosen glyphs: an empty text, tab stops, centred pixel rounding and
// kerning across a space or a line break (a static font); the script text generator's best-fit
// search, its size cap, scale factor and placement by anchor and pivot (a dynamic font whose glyphs
// are as tall as the size asked for).
#include <algorithm>
#include <vector>

#include "Runtime/IMGUI/NativeTextGenerator.h"
#include "Runtime/IMGUI/ScriptingTextGenerator.h"
#include "tests/Runtime/Filters/Misc/FontTestWorld.h"
#include "tests/Support/LogCapture.h"

namespace
{
const ColorRGBA32 kWhite(255, 255, 255, 255);

// -- The layout engine on a static font ------------------------------------------------------
class TextLayoutTest : public FontTestWorld
{
protected:
    // 'A' 7 wide, 'B' 6, space 5, 10-pixel glyphs, lines 12 apart; the pair (A, B) kerns by -2.
    Font* StaticFont()
    {
        Font* font = Make<Font>();
        font->SetFontSize(10);
        font->SetAsciiStartOffset(32);
        font->SetLineSpacing(12.0F);
        std::vector<Font::CharacterInfo> rects;
        for (auto [code, width] : {std::pair<int, float>{'A', 7.0F}, {'B', 6.0F}, {' ', 5.0F}})
        {
            Font::CharacterInfo info;
            info.index = code - 32;
            info.width = width;
            info.vert = Rectf(0.0F, 0.0F, width, -10.0F);
            rects.push_back(info);
        }
        font->GetCharacterRects() = rects;
        font->GetKerningValues()[{'A', 'B'}] = -2.0F;
        font->CacheRects();
        return font;
    }
    struct Result
    {
        // The top-left corner of each character's quad.
        std::vector<Vector2f> corners;
        size_t lines = 0;
        int verticesWritten = 0;
        size_t indices = 0;
    };
    Result Lay(const std::u16string& text, int alignment = 0, bool pixelCorrect = false)
    {
        LogCapture log;
        Font* font = StaticFont();
        std::vector<UI::UIVertex> vertices(4 * text.size() + 4);
        NativeTextGenerator layout(text, *font, kWhite, 0, 1.0F, Vector2f(1000.0F, 1000.0F), false, 0, 1.0F, alignment,
                                   4, pixelCorrect, 1.0F, true, vertices.data(), static_cast<int>(vertices.size()));
        EXPECT_TRUE(layout.Setup());
        layout.ProcessString();
        std::vector<Vector2f> corners;
        for (size_t q = 0; q < text.size(); ++q)
            corners.emplace_back(vertices[4 * q].position.x, vertices[4 * q].position.y);
        return Result{corners, layout.GetLines().size(), layout.GetVerticesWritten(), layout.GetIndices(0).size()};
    }
};

TEST_F(TextLayoutTest, AnEmptyTextIsOneLineWithOneEmptyQuadAndNoTriangles)
{
    const Result r = Lay(u"");
    EXPECT_EQ(1u, r.lines);
    EXPECT_EQ(4, r.verticesWritten);
    EXPECT_EQ(0u, r.indices);
}

TEST_F(TextLayoutTest, PenPositionsForTabsCentringAndKerning)
{
    struct Case
    {
        const char* what;
        std::u16string text;
        int alignment;
        bool pixelCorrect;
        size_t index;
        Vector2f corner;
    };
    const std::vector<Case> cases = {
        // Stops every 4 spaces of 5 pixels: a tab at 20 goes on to 40.
        {"tab at a stop", u"    \tA", 0, false, 5, Vector2f(40, 0)},
        {"tab between stops", u"B\tA", 0, false, 2, Vector2f(20, 0)},
        // A 7-pixel line centred is shifted by floor(-3.5 + 0.5).
        {"centred pixel correct", u"A", 1, true, 0, Vector2f(-3, 0)},
        {"centred unrounded", u"A", 1, false, 0, Vector2f(-3.5F, 0)},
        {"kerning next to each other", u"AB", 0, false, 1, Vector2f(5, 0)},
        {"kerning across a space", u"A B", 0, false, 2, Vector2f(10, 0)},
        {"kerning across a line break", u"A\nB", 0, false, 2, Vector2f(-2, 12)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Result r = Lay(c.text, c.alignment, c.pixelCorrect);
        ASSERT_GT(r.corners.size(), c.index);
        EXPECT_FLOAT_EQ(c.corner.x, r.corners[c.index].x);
        EXPECT_FLOAT_EQ(c.corner.y, r.corners[c.index].y);
    }
}

// -- The script text generator on a dynamic font ----------------------------------------------
std::vector<int> gSizesRendered;

// Every glyph is a square as tall as the size asked for, advancing by that size.
const UInt8* SizedGlyph(UInt16, int size, unsigned, unsigned& width, unsigned& height, unsigned& pitch, Rectf& vert,
                        float& advance)
{
    static std::vector<UInt8> pixels;
    gSizesRendered.push_back(size);
    width = height = pitch = static_cast<unsigned>(size);
    pixels.assign(size_t(size) * size_t(size), 0xFF);
    vert = Rectf(0.0F, 0.0F, float(size), -float(size));
    advance = float(size);
    return pixels.data();
}

class ScriptTextGeneratorTest : public FontTestWorld
{
protected:
    void SetUp() override
    {
        FontTestWorld::SetUp();
        gSizesRendered.clear();
        Font::SetGlyphRendererForTests(&SizedGlyph);
        font = MakeDynamicFont(16);
        // One line is as tall as its size.
        font->SetLineSpacing(16.0F);
    }
    // "A" in a box, no best fit unless asked.
    void Generate(int fontSize, Vector2f extents, int anchor = 0, Vector2f pivot = Vector2f(0, 1),
                  float scaleFactor = 1.0F, bool bestFit = false, int minSize = 0, int maxSize = 0,
                  int verticalOverflow = 0, bool updateBounds = false, const std::string& text = "A")
    {
        generator.GetStringRenderInfo(text, font, kWhite, fontSize, scaleFactor, 1.0F, 0, false, bestFit, minSize,
                                      maxSize, verticalOverflow, 0, updateBounds, anchor, extents, pivot, false, true);
    }
    Font* font = nullptr;
    ScriptingTextGenerator generator;
};

TEST_F(ScriptTextGeneratorTest, BestFitHalvesTheRangeAndKeepsTheLastSizeThatFit)
{
    // One line of size S fits a box 23.5 high only up to 23.
    Generate(50, Vector2f(1000.0F, 23.5F), 0, Vector2f(0, 1), 1.0F, true, 10, 40);
    ASSERT_TRUE(generator.IsPopulated());
    // The sizes in the order they were first asked for.
    std::vector<int> tried;
    for (int size : gSizesRendered)
        if (std::find(tried.begin(), tried.end(), size) == tried.end())
            tried.push_back(size);
    EXPECT_EQ((std::vector<int>{40, 25, 17, 21, 23, 24}), tried);
    EXPECT_EQ(23, generator.GetFontSizeUsedForBestFit());
    EXPECT_EQ(1u, generator.GetLines().size());
    EXPECT_EQ(23, generator.GetLines()[0].height);
}

TEST_F(ScriptTextGeneratorTest, SizesAreCappedAndABadScaleFactorCountsAsOne)
{
    Generate(2000, Vector2f(5000.0F, 5000.0F));
    EXPECT_EQ(1000, generator.GetFontSizeUsedForBestFit());
    const std::vector<UI::UIVertex> atOne = (Generate(16, Vector2f(100, 100)), generator.GetVertices());
    for (float scale : {0.0F, -2.0F})
    {
        SCOPED_TRACE(scale);
        Generate(16, Vector2f(100, 100), 0, Vector2f(0, 1), scale);
        ASSERT_EQ(atOne.size(), generator.GetVertices().size());
        for (size_t i = 0; i < atOne.size(); ++i)
            EXPECT_EQ(atOne[i].position, generator.GetVertices()[i].position);
    }
}

TEST_F(ScriptTextGeneratorTest, UpperLeftWithTopPivotGrowsDownFromZero)
{
    Generate(16, Vector2f(100, 100), 0, Vector2f(0, 1), 1.0F, false, 0, 0, 0, false, "A\nA");
    ASSERT_TRUE(generator.IsPopulated());
    EXPECT_EQ(Vector2f(0, 0), generator.GetCharacters()[0].cursorPos);
    EXPECT_EQ(Vector2f(0, -16), generator.GetCharacters()[2].cursorPos);
    for (const UI::UIVertex& v : generator.GetVertices())
        EXPECT_LE(v.position.y, 0.0F);
}

TEST_F(ScriptTextGeneratorTest, SizesAboveTheFontsOwnLowerTheGlyphsByTheGrownAscentButNotTheCursor)
{
    // At its own size 16 the font's baseline is 12 below a line's top; a glyph's rectangle is
    // measured from there, so a larger size moves the quads down by the ascent it grew.
    font->SetAscent(12.0F);
    Generate(16, Vector2f(200, 200));
    const float topAtOwnSize = generator.GetVertices()[0].position.y;
    struct Case
    {
        int size;
        float lowered; // 12 × (size ÷ 16 − 1)
    };
    for (const Case c : {Case{16, 0.0F}, Case{24, 6.0F}, Case{32, 12.0F}})
    {
        SCOPED_TRACE(c.size);
        Generate(c.size, Vector2f(200, 200), 0, Vector2f(0, 1), 1.0F, false, 0, 0, 0, false, "A\nA");
        ASSERT_TRUE(generator.IsPopulated());
        EXPECT_EQ(Vector2f(0, 0), generator.GetCharacters()[0].cursorPos) << "the first line's top";
        EXPECT_EQ(Vector2f(0, -float(c.size)), generator.GetCharacters()[2].cursorPos) << "the second line's top";
        EXPECT_FLOAT_EQ(topAtOwnSize - c.lowered, generator.GetVertices()[0].position.y);
        EXPECT_FLOAT_EQ(topAtOwnSize - c.lowered - float(c.size), generator.GetVertices()[8].position.y);
    }
}
TEST_F(ScriptTextGeneratorTest, OverflowWithUpdatedBoundsTakesTheTextsOwnHeight)
{
    Generate(16, Vector2f(100, 10), 0, Vector2f(0, 1), 1.0F, false, 0, 0, ScriptingTextGenerator::kOverflow, true,
             "A\nA");
    EXPECT_FLOAT_EQ(32.0F, generator.GetRectExtents().y);
    EXPECT_FLOAT_EQ(100.0001F, generator.GetRectExtents().x);
    Generate(16, Vector2f(100, 10), 0, Vector2f(0, 1), 1.0F, false, 0, 0, ScriptingTextGenerator::kOverflow, false,
             "A\nA");
    EXPECT_FLOAT_EQ(10.0001F, generator.GetRectExtents().y);
}

TEST_F(ScriptTextGeneratorTest, ABoxLowerThanALineWithAMiddleOrLowerAnchorPlacesFromTheTop)
{
    const Vector2f centre(0.5F, 0.5F);
    Generate(16, Vector2f(100, 10), 1, centre);
    const Vector2f upper = generator.GetCharacters()[0].cursorPos;
    for (int anchor : {4, 7})
    {
        SCOPED_TRACE(anchor);
        Generate(16, Vector2f(100, 10), anchor, centre);
        EXPECT_EQ(upper, generator.GetCharacters()[0].cursorPos);
    }
    // A box that holds the line keeps the anchor's row.
    Generate(16, Vector2f(100, 40), 4, centre);
    const Vector2f middle = generator.GetCharacters()[0].cursorPos;
    Generate(16, Vector2f(100, 40), 1, centre);
    EXPECT_NE(generator.GetCharacters()[0].cursorPos, middle);
}

TEST_F(ScriptTextGeneratorTest, WithoutAFontTheLastResultStaysButIsNotPopulated)
{
    Generate(16, Vector2f(100, 100));
    const size_t vertices = generator.GetVertices().size();
    generator.GetStringRenderInfo("AB", nullptr, kWhite, 16, 1, 1, 0, false, false, 0, 0, 0, 0, false, 0,
                                  Vector2f(100, 100), Vector2f(0, 1), false, true);
    EXPECT_FALSE(generator.IsPopulated());
    EXPECT_EQ(vertices, generator.GetVertices().size());
}
} // namespace
