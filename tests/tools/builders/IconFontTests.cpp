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

Ink InkOf(const IconCell& cell)
{
    Ink ink;
    for (int y = 0; y < cell.size; ++y)
        for (int x = 0; x < cell.size; ++x)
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
        const Ink ink = InkOf(cell);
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
