// The icons drawn from the icon font (tools/builders/IconFont.h): a glyph fills its cell within
// the margin, centred, and a font that is missing or no font, or a glyph it lacks, is a clear error.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "tests/Support/TestFolders.h"
#include "tools/builders/IconFont.h"

namespace
{
using builders::IconCell;
using builders::IconFont;

// The covered pixels' box and count, in the cell's pixels.
struct Ink
{
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int pixels = 0;
};

// Of an icon's cell or a line's box, `width` by `height`.
template <class Cell> Ink InkOf(const Cell& cell, int width, int height)
{
    Ink ink;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (cell.At(x, y) > 127)
            {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ++ink.pixels;
            }
    return ink;
}

std::string ErrorOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "";
}

TEST(IconFont, AGlyphFillsItsCellWithinTheMarginAndCentred)
{
    const IconFont font;
    struct Case
    {
        const char* what;
        char32_t glyph;
    };
    // A wide glyph, a square one and a tall one.
    const Case cases[] = {{"envelope", 0xf0e0}, {"cog", 0xf013}, {"mobile", 0xf10b}};
    constexpr int kCell = 48;
    constexpr int kMargin = 3;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const IconCell cell = font.Draw(c.glyph, kCell, kMargin);
        ASSERT_EQ(cell.size, kCell);
        const Ink ink = InkOf(cell, cell.size, cell.size);
        // Not blank: a fair share of the cell is ink.
        EXPECT_GE(ink.pixels, kCell * kCell / 10);
        EXPECT_GE(ink.left, kMargin - 1);
        EXPECT_GE(ink.top, kMargin - 1);
        EXPECT_LE(ink.right, kCell - kMargin);
        EXPECT_LE(ink.bottom, kCell - kMargin);
        // Its larger side spans most of the room inside the margin.
        EXPECT_GE(std::max(ink.right - ink.left, ink.bottom - ink.top) + 1, (kCell - 2 * kMargin) * 8 / 10);
        EXPECT_LE(std::abs((ink.left + ink.right) - (kCell - 1)), 3);
        EXPECT_LE(std::abs((ink.top + ink.bottom) - (kCell - 1)), 3);
    }
    // Two icons are told apart.
    EXPECT_NE(font.Draw(0xf0e0, kCell, kMargin).coverage, font.Draw(0xf013, kCell, kMargin).coverage);
}

// A text face's line: a short word and a long line each fill their box within the margin, centred,
// the short one to the box's height, the long one to its width; a character the face lacks is a
// clear error.
TEST(IconFont, ALineOfTextFillsItsBoxWithinTheMarginAndCentred)
{
    const IconFont face("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    constexpr int kWidth = 240, kHeight = 48, kMargin = 4;
    struct Case
    {
        const char* what;
        std::u32string text;
        bool fillsHeight;
    };
    const Case cases[] = {{"short", U"RARE", true}, {"long", U"ULTRA SUPER RARE CARD", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const builders::LineCell cell = face.DrawLine(c.text, kWidth, kHeight, kMargin);
        ASSERT_EQ(cell.width, kWidth);
        ASSERT_EQ(cell.height, kHeight);
        const Ink ink = InkOf(cell, kWidth, kHeight);
        EXPECT_GE(ink.left, kMargin - 1);
        EXPECT_GE(ink.top, kMargin - 1);
        EXPECT_LE(ink.right, kWidth - kMargin);
        EXPECT_LE(ink.bottom, kHeight - kMargin);
        const int across = ink.right - ink.left + 1, down = ink.bottom - ink.top + 1;
        if (c.fillsHeight)
            EXPECT_GE(down, (kHeight - 2 * kMargin) * 8 / 10);
        else
            EXPECT_GE(across, (kWidth - 2 * kMargin) * 9 / 10);
        EXPECT_GT(across, down);
        EXPECT_LE(std::abs((ink.left + ink.right) - (kWidth - 1)), 3);
        EXPECT_LE(std::abs((ink.top + ink.bottom) - (kHeight - 1)), 3);
    }
    const std::string lacking = ErrorOf([&] { face.DrawLine(U"A\U000F8FF0", kWidth, kHeight, kMargin); });
    EXPECT_NE(lacking.find("U+F8FF0"), std::string::npos) << lacking;
}

TEST(IconFont, AMissingFontAFileThatIsNoFontAndAGlyphItLacksAreClearErrors)
{
    const std::string missing = testfolders::TestPath("no-such-font.ttf");
    const std::string error = ErrorOf([&] { IconFont font(missing); });
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    EXPECT_NE(error.find("fonts-font-awesome"), std::string::npos) << error;

    const std::string text = testfolders::TestPath("not-a-font.ttf");
    std::ofstream(text) << "these bytes are no font";
    const std::string notFont = ErrorOf([&] { IconFont font(text); });
    EXPECT_NE(notFont.find(text), std::string::npos) << notFont;
    EXPECT_NE(notFont.find("no font"), std::string::npos) << notFont;

    const IconFont font;
    // A codepoint of a private area the font leaves empty.
    const std::string lacking = ErrorOf([&] { font.Draw(0xf8ff, 48, 3); });
    EXPECT_NE(lacking.find("U+F8FF"), std::string::npos) << lacking;
}
} // namespace
