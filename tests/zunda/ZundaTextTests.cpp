// The general text engine on a box font (every glyph a box of known size, so each position can be
// worked out by hand) and on a dynamic engine font: the markup tags, the computed settings,
// measuring, fitting and wrapping, and printing (bold, italic, subscript, underline, colours,
// alignment with justification, character positions, caret and selection, the closest character).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/zunda/DynamicFontWorld.h"
#include "tests/zunda/TestFonts.h"
#include "zunda/ZundaText.h"

namespace zundatest
{
namespace
{
using KestoEngine::Color;
using KestoEngine::Color32;
using KestoEngine::Vector2;
using KestoEngine::Vector3;
using zunda::BetterList;
using zunda::ZundaText;
using Alignment = ZundaText::Alignment;

// Box glyphs for letters, the dash and underscore of underlines, and a few eastern characters.
const std::u16string kCharacters = u"abcdefg-_日本語テキスト";

// The engine keeps its font, sizes and switches in static members that would carry over from test
// to test. They are reset before each test so that it starts from the defaults, and again
// afterwards so that no later test sees a font or rectangle from here.
class ZundaTextEngine : public ZundaWorld
{
protected:
    void SetUp() override
    {
        ZundaWorld::SetUp();
        ZundaText::ResetForTests();
    }
    void TearDown() override
    {
        ZundaText::ResetForTests();
        ZundaWorld::TearDown();
    }
    // The box font as the engine's bitmap font at its own size (20, advance 10), rectangle
    // `width` wide.
    static void UseBoxFont(int width = 1000000, const BoxGlyphs& g = {})
    {
        // The font size is set to the box size, so glyphs print unscaled and positions can be read
        // off the box directly. Update comes last because it derives the final size, line height
        // and spacing from the fields above it. A test that changes the font size or rectangle
        // height afterwards calls Update again.
        ZundaText::bitmapFont = MakeBoxFont(kCharacters, g);
        ZundaText::fontSize = g.size;
        ZundaText::rectWidth = width;
        ZundaText::Update();
    }
    // Returns the wrapped text and hands the engine's own answer back through `fits`, because the
    // two are independent: a text can come back wrapped and still not fit.
    static std::u16string Wrap(const std::u16string& text, bool& fits, bool keepCharCount = false)
    {
        brask::String* out = nullptr;
        fits = ZundaText::WrapText(U(text), out, keepCharCount);
        return Units(out);
    }
    // Compares x and y only; z is not looked at.
    static void ExpectVert(Vector3 expected, Vector3 actual, const char* what)
    {
        EXPECT_FLOAT_EQ(expected.x, actual.x) << what;
        EXPECT_FLOAT_EQ(expected.y, actual.y) << what;
    }
};

// ParseSymbol works on its arguments in place. A tag it takes moves the index to just after its
// closing bracket and changes at most the one flag it names; text it refuses leaves the index at 0
// and the flags alone. No colour list is passed, so these tags must work without one. For `sub`, 0
// is normal text, 1 subscript and 2 superscript.
TEST_F(ZundaTextEngine, MarkupTagsSetTheirFlagsAndOnlyValidTagsAreTaken)
{
    struct Case
    {
        const char* name;
        std::u16string text;
        bool accepted;
        int32_t end; // index after the tag when accepted
        int32_t sub;
        bool bold, italic, underline, strike;
    };
    // The flags start as: sub 2, bold and strike on, italic and underline off.
    const Case cases[] = {
        {"bold on", u"[b]x", true, 3, 2, true, false, false, true},
        {"bold off", u"[/b]x", true, 4, 2, false, false, false, true},
        {"italic on", u"[i]", true, 3, 2, true, true, false, true},
        {"underline on", u"[u]", true, 3, 2, true, false, true, true},
        {"strike off", u"[/s]", true, 4, 2, true, false, false, false},
        {"upper-case tags are text", u"[B]", false, 0, 2, true, false, false, true},
        {"subscript", u"[sub]", true, 5, 1, true, false, false, true},
        {"superscript closed", u"[/sup]", true, 6, 0, true, false, false, true},
        {"a link's end changes nothing", u"[/url]", true, 6, 2, true, false, false, true},
        {"a link is consumed to its ]", u"[url=x]a", true, 7, 2, true, false, false, true},
        {"a link without ] is no tag", u"[url=x", false, 0, 2, true, false, false, true},
        {"a colour with a non-hex digit is text", u"[12345G]", false, 0, 2, true, false, false, true},
        {"too short for any tag", u"[b", false, 0, 2, true, false, false, true},
        {"no [ at the index", u"ab]", false, 0, 2, true, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The flags start mixed so that a tag switching something off has something to switch off,
        // and a tag that wrongly cleared or set a neighbouring flag would be noticed.
        int32_t index = 0, sub = 2;
        bool bold = true, italic = false, underline = false, strike = true;
        EXPECT_EQ(c.accepted,
                  ZundaText::ParseSymbol(U(c.text), index, nullptr, false, sub, bold, italic, underline, strike));
        EXPECT_EQ(c.end, index);
        EXPECT_EQ(c.sub, sub);
        EXPECT_EQ(c.bold, bold);
        EXPECT_EQ(c.italic, italic);
        EXPECT_EQ(c.underline, underline);
        EXPECT_EQ(c.strike, strike);
    }
}

// The bottom of the stack is the text's base colour and [-] does not remove it. Six digits take
// their alpha from that bottom entry, here 0.5, and not from the green on top. Premultiplied, red
// becomes 1 × 0.5 and its alpha 0.5 × 0.5 = 0.25. Eight digits bring their own alpha, and their
// components are not multiplied even when premultiplying is on.
TEST_F(ZundaTextEngine, ColourTagsPushAndPopTheStack)
{
    struct Case
    {
        const char* name;
        std::u16string text;
        std::vector<Color> stack; // before
        bool premultiply;
        std::vector<Color> after;
    };
    const Color white(1, 1, 1, 1), half(1, 1, 1, 0.5f), green(0, 1, 0, 1);
    const Case cases[] = {
        {"[-] keeps the only colour", u"[-]", {white}, false, {white}},
        {"[-] pops the second", u"[-]", {white, green}, false, {white}},
        {"six digits take the bottom colour's alpha",
         u"[FF0000]",
         {half, green},
         false,
         {half, green, {1, 0, 0, 0.5f}}},
        {"premultiplied, all four components by that alpha", u"[ff0000]", {half}, true, {half, {0.5f, 0, 0, 0.25f}}},
        {"eight digits keep their own alpha", u"[FF000080]", {half}, true, {half, {1, 0, 0, 128.0f / 255}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BetterList<Color>* colors = BetterList<Color>::New();
        // Colours are added bottom first, so the last one is the colour in effect when the tag is
        // read.
        for (const Color& colour : c.stack)
            colors->Add(colour);
        int32_t index = 0, sub = 0;
        bool b = false, i = false, u = false, s = false;
        ASSERT_TRUE(ZundaText::ParseSymbol(U(c.text), index, colors, c.premultiply, sub, b, i, u, s));
        EXPECT_EQ(static_cast<int32_t>(c.text.size()), index);
        ASSERT_EQ(static_cast<int32_t>(c.after.size()), colors->size);
        for (int32_t k = 0; k < colors->size; ++k)
        {
            EXPECT_NEAR(c.after[k].r, (*colors)[k].r, 1e-3) << k;
            EXPECT_NEAR(c.after[k].g, (*colors)[k].g, 1e-3) << k;
            EXPECT_NEAR(c.after[k].b, (*colors)[k].b, 1e-3) << k;
            EXPECT_NEAR(c.after[k].a, (*colors)[k].a, 1e-3) << k;
        }
    }
}

// A bracket that starts no valid tag is kept, and the search goes on at the very next character.
// In [[b]] the first bracket is therefore text, [b] is removed, and the last bracket is text
// again, which leaves []. The same tag rules as in ParseSymbol decide what is removed, so
// upper-case and unclosed tags survive.
TEST_F(ZundaTextEngine, StrippingRemovesTagsAndLeavesTextThatOnlyLooksLikeOne)
{
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"[b]bold[/b] [i]x[/i]", u"bold x"},
        {u"[ff0000]red[-][FF000080]a", u"reda"},
        {u"[12345G]", u"[12345G]"},
        {u"[B]x", u"[B]x"},
        {u"[url=x", u"[url=x"},
        {u"[url=page]link[/url]", u"link"},
        {u"[sub]2[/sub][[b]]", u"2[]"},
    };
    for (const auto& [text, stripped] : cases)
        EXPECT_EQ(stripped, Units(ZundaText::StripSymbols(U(text)))) << Units(U(text)).size();
    EXPECT_EQ(nullptr, ZundaText::StripSymbols(nullptr));
}

// The pixel density divides only the font size, 16 / 2 = 8, while the line height stays in layout
// units: (16 + 2) × 1 = 18. The font scale does the opposite: halving it halves the line height to
// 9 and the spacing to 1.5, but the final size is still 16 / 3 rounded to 5.
TEST_F(ZundaTextEngine, UpdateComputesSizeSpacingAndLineHeight)
{
    ZundaText::fontSize = 16;
    ZundaText::pixelDensity = 2;
    ZundaText::spacingY = 2;
    ZundaText::spacingX = 3;
    ZundaText::fontScale = 1;
    ZundaText::Update();
    EXPECT_EQ(8, ZundaText::finalSize);
    EXPECT_FLOAT_EQ(18, ZundaText::finalLineHeight);
    EXPECT_FLOAT_EQ(3, ZundaText::finalSpacingX);
    ZundaText::fontScale = 0.5f;
    ZundaText::pixelDensity = 3; // 16 / 3 = 5.33
    ZundaText::Update();
    EXPECT_EQ(5, ZundaText::finalSize);
    EXPECT_FLOAT_EQ(9, ZundaText::finalLineHeight);
    EXPECT_FLOAT_EQ(1.5f, ZundaText::finalSpacingX);
    EXPECT_FALSE(ZundaText::useSymbols) << "no bitmap font";
}

// Each glyph advances 10 and each line is 20 high. At a width of 25 two glyphs fit, so "aaaa"
// measures 20 × 40. The size takes the widest line and the end position the last one, which differ
// for "aaaaa\na": 50 against 10. The end's y is the bottom of its line, so it is already 20 on the
// first line and 0 only for empty text.
TEST_F(ZundaTextEngine, MeasuringCountsAutomaticBreaksAndSkipsMissingGlyphs)
{
    struct Case
    {
        const char* name;
        std::u16string text;
        int width;
        bool encoding;
        // Widest line and total height.
        Vector2 size;
        // Pen position after the last character, with y counted downwards from the top as a
        // positive number.
        Vector2 end;
    };
    const Case cases[] = {
        {"empty", u"", 1000, false, {0, 0}, {0, 0}},
        {"two lines by a line feed", u"aaa\naaaaa", 1000, false, {50, 40}, {50, 40}},
        {"an overflow breaks the line and counts in the height", u"aaaa", 25, false, {20, 40}, {20, 40}},
        {"tags are stripped first", u"[b]aa[/b]", 1000, true, {20, 20}, {20, 20}},
        {"tags are text without encoding", u"[b]", 1000, false, {10, 20}, {10, 20}},
        {"glyphs the font lacks measure nothing", u"aXa", 1000, false, {20, 20}, {20, 20}},
        {"the end position is the last line's pen", u"aaaaa\na", 1000, false, {50, 40}, {10, 40}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UseBoxFont(c.width);
        ZundaText::encoding = c.encoding;
        const Vector2 size = ZundaText::CalculatePrintedSize(U(c.text));
        EXPECT_FLOAT_EQ(c.size.x, size.x);
        EXPECT_FLOAT_EQ(c.size.y, size.y);
        const Vector2 end = ZundaText::CalculateEndPos(U(c.text));
        EXPECT_FLOAT_EQ(c.end.x, end.x);
        EXPECT_FLOAT_EQ(c.end.y, end.y);
    }
    // An odd rounded width gains one pixel at the end position, not in the size.
    UseBoxFont(1000, BoxGlyphs{20, 9});
    // With an advance of 9 the size is 3 × 9 = 27. For the end position each 9 is raised to 10
    // before adding, which gives 30, so the two functions cannot stand in for each other at odd
    // advances.
    EXPECT_FLOAT_EQ(27, ZundaText::CalculatePrintedSize(U(u"aaa")).x);
    EXPECT_FLOAT_EQ(30, ZundaText::CalculateEndPos(U(u"aaa")).x);
}

// The search goes from the end of the text towards its start and stops at the first character that
// no longer fits. At a width of 15, "aXXa" takes the last a for 10, passes the two X, which have
// no glyph and no width, and stops at the first a. An offset of 0 has two meanings: everything
// fits, or there is no width at all.
TEST_F(ZundaTextEngine, FittingFindsTheLongestTailThatFits)
{
    struct Case
    {
        const char* name;
        std::u16string text;
        int width;
        // Index of the first character that is kept; the tail runs from there to the end of the
        // text.
        int32_t offset;
    };
    const Case cases[] = {
        {"everything fits", u"aaa", 100, 0},
        {"two of four fit exactly", u"abcd", 20, 2},
        {"a part-width leaves the partial character out", u"abcd", 25, 2},
        {"characters without glyphs stay inside the text", u"aXXa", 15, 1},
        {"no room at all", u"ab", 0, 0},
        {"empty text", u"", 10, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UseBoxFont(c.width);
        EXPECT_EQ(c.offset, ZundaText::CalculateOffsetToFit(U(c.text)));
    }
    // The same text as in the table: offset 1 cuts away the first a and keeps the two characters
    // that have no glyph.
    UseBoxFont(15);
    EXPECT_EQ(u"XXa", Units(ZundaText::GetEndOfLineThatFits(U(u"aXXa"))));
}

// At a width of 35, "aa bb" needs at least 40 for its letters, so each word gets its own line and
// the line feed takes the place of the space. A word cut for lack of room is reported as not
// fitting, whereas eastern text may break between any two characters and still fits. A line limit
// of 0 means no limit.
TEST_F(ZundaTextEngine, WrappingBreaksAtSpacesOrAnywhereInEasternText)
{
    struct Case
    {
        const char* name;
        std::u16string text;
        int width;
        int maxLines;
        // With this on, a break may replace a space but not be inserted. "abcdefg" has no space to
        // give up, so it comes back uncut and is reported as not fitting.
        bool keepCharCount;
        std::u16string wrapped;
        bool fits;
    };
    const Case cases[] = {
        {"words move to the next line", u"aa bb cc", 35, 0, false, u"aa\nbb\ncc", true},
        {"breaks on spaces keep the character count", u"aa bb cc", 35, 0, true, u"aa\nbb\ncc", true},
        {"a word longer than the line is cut and does not fit", u"abcdefg", 25, 0, false, u"ab\ncd\nef\ng", false},
        {"a cut word with the character count kept", u"abcdefg", 25, 0, true, u"abcdefg", false},
        {"eastern text breaks inside words and fits", u"日本語テキスト", 25, 0, false, u"日本\n語テ\nキス\nト", true},
        {"two lines of three paragraphs", u"aa\nbb\ncc", 1000, 2, false, u"aa\nbb", false},
        {"an overflow of the last line keeps the space before it", u"aa bb cc", 35, 2, false, u"aa\nbb ", false},
        {"three paragraphs in three lines", u"aa\nbb\ncc", 1000, 3, false, u"aa\nbb\ncc", true},
        {"an empty text is a space", u"", 100, 0, false, u" ", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UseBoxFont(c.width);
        ZundaText::maxLines = c.maxLines;
        bool fits = false;
        const std::u16string wrapped = Wrap(c.text, fits, c.keepCharCount);
        EXPECT_EQ(c.wrapped, wrapped);
        EXPECT_EQ(c.fits, fits);
        // Checked on its own, since callers that keep the count can go on using their character
        // indices in the wrapped text.
        if (c.keepCharCount)
        {
            EXPECT_EQ(c.text.size(), wrapped.size());
        }
    }
}

// Every one of these cases leaves no room for a single line. The last one has a height of 10 for
// lines of 20, so even a rectangle with some height counts as unusable.
TEST_F(ZundaTextEngine, WrappingIntoAnUnusableRectangleGivesNothing)
{
    struct Case
    {
        const char* name;
        int width, height, fontSize, maxLines;
    };
    const Case cases[] = {
        {"no width", 0, 100, 20, 0},
        {"no height", 100, 0, 20, 0},
        {"no line height", 100, 100, 0, 0},
        {"lower than one line", 100, 10, 20, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UseBoxFont(c.width);
        ZundaText::rectHeight = c.height;
        ZundaText::fontSize = c.fontSize;
        ZundaText::maxLines = c.maxLines;
        // The font size and height were changed after the helper had run Update, so the derived
        // values have to be computed again.
        ZundaText::Update();
        // Starts as true so that the test notices if the call returns without writing its answer.
        bool fits = true;
        EXPECT_EQ(u"", Wrap(u"aa", fits));
        EXPECT_FALSE(fits);
    }
}

// Each glyph is four vertices with matching texture coordinates and colours. The boxes start 1
// right of the pen and 2 below the line's top and are 8 × 16, so a plain glyph covers x from 1 to
// 9 and y from -2 down to -18. The other blocks derive their numbers from these.
TEST_F(ZundaTextEngine, PrintingMarkupGivesColouredBoldItalicAndSubscriptQuads)
{
    UseBoxFont();
    ZundaText::encoding = true;
    {
        SCOPED_TRACE("a colour tag and its pop");
        Printed p;
        ZundaText::Print(U(u"[ff0000]a[-]b"), p.verts, p.uvs, p.cols);
        ASSERT_EQ(8, p.verts->size);
        // The first four vertices belong to the red a, the next four to the b printed after the
        // pop, which is back to the white base colour.
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(k < 4 ? 0xFF0000FFu : 0xFFFFFFFFu, Rgba((*p.cols)[k])) << k;
        EXPECT_EQ(0, ZundaText::mColors->size) << "the stack is emptied at the end";
    }
    {
        SCOPED_TRACE("plain glyph: bottom-left, top-left, top-right, bottom-right");
        Printed p;
        ZundaText::Print(U(u"a"), p.verts, p.uvs, p.cols);
        ASSERT_EQ(4, p.verts->size);
        ExpectVert({1, -18, 0}, (*p.verts)[0], "bottom-left");
        ExpectVert({1, -2, 0}, (*p.verts)[1], "top-left");
        ExpectVert({9, -2, 0}, (*p.verts)[2], "top-right");
        ExpectVert({9, -18, 0}, (*p.verts)[3], "bottom-right");
        // Glyph 0 at texture pixel (0, 0), 8 × 16 of 256 × 128, y flipped.
        EXPECT_FLOAT_EQ(0, (*p.uvs)[0].x);
        EXPECT_FLOAT_EQ(1 - 16.0f / 128, (*p.uvs)[0].y);
        EXPECT_FLOAT_EQ(8.0f / 256, (*p.uvs)[2].x);
        EXPECT_FLOAT_EQ(1, (*p.uvs)[2].y);
    }
    {
        SCOPED_TRACE("one bold glyph");
        Printed p;
        ZundaText::Print(U(u"[b]a"), p.verts, p.uvs, p.cols);
        // Bold is made by printing the glyph four times, each copy half a unit off in another
        // direction, so one character costs 16 vertices. The three lists must grow together, or
        // the later glyphs would get the wrong texture coordinates and colours.
        EXPECT_EQ(16, p.verts->size);
        EXPECT_EQ(16, p.uvs->size);
        EXPECT_EQ(16, p.cols->size);
        ExpectVert({0.5f, -18, 0}, (*p.verts)[0], "first pass moved left");
        ExpectVert({1.5f, -18, 0}, (*p.verts)[4], "second pass moved right");
        ExpectVert({1, -18.5f, 0}, (*p.verts)[8], "third pass moved down");
        ExpectVert({1, -17.5f, 0}, (*p.verts)[12], "fourth pass moved up");
    }
    {
        SCOPED_TRACE("italic leans the top right and the bottom left by a tenth of the height");
        Printed p;
        ZundaText::Print(U(u"[i]a"), p.verts, p.uvs, p.cols);
        ASSERT_EQ(4, p.verts->size);
        // A tenth of the height of 16 is 1.6. The top edge moves right and the bottom edge left by
        // that much, so the middle of the glyph stays in place.
        ExpectVert({1 - 1.6f, -18, 0}, (*p.verts)[0], "bottom-left");
        ExpectVert({1 + 1.6f, -2, 0}, (*p.verts)[1], "top-left");
        ExpectVert({9 + 1.6f, -2, 0}, (*p.verts)[2], "top-right");
        ExpectVert({9 - 1.6f, -18, 0}, (*p.verts)[3], "bottom-right");
    }
    {
        SCOPED_TRACE("subscript: three quarters the size and advance, moved down");
        Printed p;
        ZundaText::Print(U(u"[sub]aa[/sub]a"), p.verts, p.uvs, p.cols);
        ASSERT_EQ(12, p.verts->size);
        // All box measures are taken times 0.75, so 1 becomes 0.75 and -18 becomes -13.5, and the
        // result moves down by 8, which is 0.4 of the size 20. The advance shrinks to 7.5, so the
        // second glyph starts at 7.5 and the full-size one at 15.
        ExpectVert({0.75f, -13.5f - 8, 0}, (*p.verts)[0], "first bottom-left");
        ExpectVert({6.75f, -1.5f - 8, 0}, (*p.verts)[2], "first top-right");
        ExpectVert({7.5f + 0.75f, -13.5f - 8, 0}, (*p.verts)[4], "second starts three quarters on");
        ExpectVert({15 + 1, -18, 0}, (*p.verts)[8], "back to full size");
    }
    {
        SCOPED_TRACE("superscript moves up by 0.05 of the size");
        Printed p;
        ZundaText::Print(U(u"[sup]a"), p.verts, p.uvs, p.cols);
        // The quad is three quarters the size as for subscript, then moved up by 0.05 × 20 = 1, so
        // the bottom edge is at -12.5.
        ExpectVert({0.75f, -13.5f + 1, 0}, (*p.verts)[0], "bottom-left");
    }
}

// The dash is a second quad after the character's own, at vertices 4 to 7. It covers the whole
// advance and not only the glyph's box, so the dashes of neighbouring characters meet without a
// gap. A space draws a quad only when it is underlined.
TEST_F(ZundaTextEngine, UnderlineAndStrikeDrawADashOverTheAdvance)
{
    UseBoxFont();
    ZundaText::encoding = true;
    struct Case
    {
        const char* name;
        std::u16string text;
        int quads;
        bool halfBright; // the dash's dimmer corners are darkened too (strike-through)
    };
    const Case cases[] = {
        {"an underlined space draws its own quad and the dash", u"[u] ", 2, false},
        {"an underlined letter", u"[u]a", 2, false},
        {"a struck letter", u"[s]a", 2, true},
        {"a plain space draws nothing", u" ", 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Printed p;
        ZundaText::Print(U(c.text), p.verts, p.uvs, p.cols);
        ASSERT_EQ(c.quads * 4, p.verts->size);
        // Without a dash there is no vertex 4 to look at.
        if (c.quads < 2)
            continue;
        // The dash spans the pen's step: from 0 to the advance 10, at the dash glyph's height.
        ExpectVert({0, -18, 0}, (*p.verts)[4], "dash start");
        ExpectVert({10, -2, 0}, (*p.verts)[6], "dash end");
        const Color32 dim = (*p.cols)[4];
        // 255 × 0.75 is 191. A strike-through also halves the colour of the same corner, 255 to
        // 127, while the next corner keeps full colour and alpha in both styles.
        EXPECT_EQ(191, dim.a) << "three quarters of the alpha";
        EXPECT_EQ(c.halfBright ? 127 : 255, dim.r);
        EXPECT_EQ(0xFFFFFFFFu, Rgba((*p.cols)[5]));
        // The dash draws the centre of its glyph's texture rectangle.
        EXPECT_FLOAT_EQ((*p.uvs)[4].x, (*p.uvs)[6].x);
    }
}

// Align shifts the vertices of one finished line by the room left over. Right moves it by 200 - 99
// = 101. Centre takes half of that, 50.5, and ends on the whole 51; for 100 printed units it is
// exactly 50. A line wider than the rectangle has negative room and is not moved out to the left.
TEST_F(ZundaTextEngine, AlignmentMovesALine)
{
    struct Case
    {
        const char* name;
        Alignment alignment;
        int width;
        float printed;
        float moved;
    };
    const Case cases[] = {
        {"right", Alignment::Right, 200, 99, 101},
        {"centre adds half a pixel when the parities differ", Alignment::Center, 200, 99, 51},
        {"centre of an even difference", Alignment::Center, 200, 100, 50},
        {"a line wider than the rectangle stays", Alignment::Right, 50, 99, 0},
        {"left", Alignment::Left, 200, 99, 0},
        {"automatic moves nothing", Alignment::Automatic, 200, 99, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UseBoxFont(c.width);
        ZundaText::alignment = c.alignment;
        BetterList<Vector3>* verts = BetterList<Vector3>::New();
        verts->Add(Vector3(-5, 0, 0)); // before the line: never moved
        verts->Add(Vector3(3, 0, 0));
        // The second argument is the index of the line's first vertex. Everything before it
        // belongs to earlier lines, which have been aligned already.
        ZundaText::Align(verts, 1, c.printed);
        EXPECT_FLOAT_EQ(-5, (*verts)[0].x);
        EXPECT_FLOAT_EQ(3 + c.moved, (*verts)[1].x);
    }
}

// Eight glyphs fill 80 of 100 units, enough to be justified. The 20 left over go between the quads
// while each keeps its width of 10: the first stays at 0 to 10 and the last moves from 70 to 90.
// The boxes have no side gap here, so the last right edge can land exactly on 100.
TEST_F(ZundaTextEngine, JustificationSpreadsALongLineAndLeavesAShortOne)
{
    // Glyphs as wide as their advance: eight of them print 80 pixels.
    BoxGlyphs g;
    g.width = 10;
    g.offsetX = 0;
    UseBoxFont(100, g);
    ZundaText::alignment = Alignment::Justified;
    Printed p;
    ZundaText::Print(U(u"aaaaaaaa"), p.verts, p.uvs, p.cols);
    ASSERT_EQ(32, p.verts->size);
    EXPECT_FLOAT_EQ(0, (*p.verts)[0].x) << "the first quad stays";
    EXPECT_FLOAT_EQ(10, (*p.verts)[2].x);
    EXPECT_FLOAT_EQ(100, (*p.verts)[30].x) << "the last right edge at the rectangle's width";
    EXPECT_FLOAT_EQ(100, (*p.verts)[31].x);
    EXPECT_FLOAT_EQ(90, (*p.verts)[28].x);

    Printed shortLine;
    // Four glyphs fill only 40 of 100 units. Spreading them would tear the line apart, so the
    // fourth quad stays at 30 to 40.
    ZundaText::Print(U(u"aaaa"), shortLine.verts, shortLine.uvs, shortLine.cols);
    EXPECT_FLOAT_EQ(30, (*shortLine.verts)[12].x) << "under 65 % of the width: left as printed";
    EXPECT_FLOAT_EQ(40, (*shortLine.verts)[14].x);
}

TEST_F(ZundaTextEngine, PrintingWrapsAtTheRectangleAndStopsWhereNothingFits)
{
    {
        SCOPED_TRACE("the third glyph starts the next line");
        UseBoxFont(25);
        Printed p;
        ZundaText::Print(U(u"aaa"), p.verts, nullptr, nullptr);
        ASSERT_EQ(12, p.verts->size);
        EXPECT_EQ(0, p.uvs->size) << "no uv list given";
        ExpectVert({1, -38, 0}, (*p.verts)[8], "one line lower, at the start");
    }
    {
        SCOPED_TRACE("a glyph wider than the rectangle prints nothing");
        UseBoxFont(5);
        Printed p;
        ZundaText::Print(U(u"aa"), p.verts, p.uvs, p.cols);
        EXPECT_EQ(0, p.verts->size);
        EXPECT_EQ(0, ZundaText::mColors->size);
    }
    {
        SCOPED_TRACE("a line feed and glyphs the font lacks");
        UseBoxFont();
        Printed p;
        ZundaText::Print(U(u"aX\na"), p.verts, p.uvs, p.cols);
        // The X adds no quad, so vertex 4 is already the first corner of the a on the second line.
        ASSERT_EQ(8, p.verts->size);
        ExpectVert({1, -38, 0}, (*p.verts)[4], "second line");
    }
}

TEST_F(ZundaTextEngine, CharacterPositionsCaretAndSelection)
{
    UseBoxFont();
    {
        SCOPED_TRACE("positions before and after each character");
        BetterList<Vector3>* verts = BetterList<Vector3>::New();
        BetterList<int32_t>* indices = BetterList<int32_t>::New();
        ZundaText::PrintCharacterPositions(U(u"ab\nc"), verts, indices);
        // Every printed character gives two entries, one before it with its own index and one
        // after it with the next index, both at mid-height of the line. The line feed gives a
        // single entry, at (20, -10) with index 2. Positions and indices are parallel lists, so a
        // point found in one can be looked up in the other.
        const std::vector<std::pair<float, float>> at = {{0, -10},  {10, -10}, {10, -10}, {20, -10},
                                                         {20, -10}, {0, -30},  {10, -30}};
        const std::vector<int32_t> index = {0, 1, 1, 2, 2, 3, 4};
        ASSERT_EQ(static_cast<int32_t>(at.size()), verts->size);
        for (int32_t k = 0; k < verts->size; ++k)
        {
            EXPECT_FLOAT_EQ(at[k].first, (*verts)[k].x) << k;
            EXPECT_FLOAT_EQ(at[k].second, (*verts)[k].y) << k;
            EXPECT_EQ(index[k], (*indices)[k]) << k;
        }
    }
    {
        SCOPED_TRACE("selection 2..5 on one line: one quad, the caret at the left of 5");
        BetterList<Vector3>* caret = BetterList<Vector3>::New();
        BetterList<Vector3>* highlight = BetterList<Vector3>::New();
        // Characters are 10 apart, so the highlight runs from 2 × 10 to 5 × 10 over the full line
        // height of 20. The caret is a quad two units wide around the position of the end
        // argument, here 49 to 51.
        ZundaText::PrintCaretAndSelection(U(u"abcdefg"), 2, 5, caret, highlight);
        ASSERT_EQ(4, highlight->size);
        ExpectVert({20, -20, 0}, (*highlight)[0], "left-bottom");
        ExpectVert({20, 0, 0}, (*highlight)[1], "left-top");
        ExpectVert({50, 0, 0}, (*highlight)[2], "right-top");
        ExpectVert({50, -20, 0}, (*highlight)[3], "right-bottom");
        ASSERT_EQ(4, caret->size);
        ExpectVert({49, -20, 0}, (*caret)[0], "caret");
        ExpectVert({51, 0, 0}, (*caret)[2], "caret");
    }
    {
        SCOPED_TRACE("selection given backwards: the caret stays at the end argument");
        BetterList<Vector3>* caret = BetterList<Vector3>::New();
        BetterList<Vector3>* highlight = BetterList<Vector3>::New();
        // The highlight is put in order first, so it covers the same 20 to 50 as before, while the
        // caret still follows the second argument, which is where the user's selection ends.
        ZundaText::PrintCaretAndSelection(U(u"abcdefg"), 5, 2, caret, highlight);
        ASSERT_EQ(4, highlight->size);
        ExpectVert({50, 0, 0}, (*highlight)[2], "right-top");
        ExpectVert({19, -20, 0}, (*caret)[0], "caret at 2");
    }
    {
        SCOPED_TRACE("a caret at the end of the text");
        BetterList<Vector3>* caret = BetterList<Vector3>::New();
        // Index 2 is one past the last character and is a valid place for a caret: 2 × 10 less 1
        // gives 19. With nothing selected, null may be passed for the highlight.
        ZundaText::PrintCaretAndSelection(U(u"ab"), 2, 2, caret, nullptr);
        ASSERT_EQ(4, caret->size);
        ExpectVert({19, -20, 0}, (*caret)[0], "after b");
    }
}

// The height decides first and the horizontal distance only chooses within that line. For (100,
// -12) the line at -10 is 2 away and the one at -30 is 18 away, so x = 40 wins although another
// entry lies exactly at x = 100. For (0, -25) the lower line is nearer, and its only entry is
// taken even at 100 units to the side.
TEST_F(ZundaTextEngine, TheClosestCharacterIsOnTheNearestLine)
{
    BetterList<Vector3>* verts = BetterList<Vector3>::New();
    // An empty list gives index 0, so a caller must not use the result to read from the list
    // without checking its size.
    EXPECT_EQ(0, ZundaText::GetClosestCharacter(verts, Vector2(5, 5)));
    verts->Add(Vector3(0, -10, 0));
    verts->Add(Vector3(40, -10, 0));
    verts->Add(Vector3(100, -30, 0)); // the other line, right under the point
    verts->Add(Vector3(20, -10, 0));
    EXPECT_EQ(1, ZundaText::GetClosestCharacter(verts, Vector2(100, -12))) << "the nearest line wins";
    EXPECT_EQ(2, ZundaText::GetClosestCharacter(verts, Vector2(0, -25)));
    EXPECT_EQ(0, ZundaText::GetClosestCharacter(verts, Vector2(5, -10)));
}

// Applies the same reset of the static text settings around each test, here on top of the world
// that supplies dynamic engine fonts.
class ZundaTextDynamic : public DynamicFontWorld
{
protected:
    void SetUp() override
    {
        DynamicFontWorld::SetUp();
        ZundaText::ResetForTests();
    }
    void TearDown() override
    {
        ZundaText::ResetForTests();
        DynamicFontWorld::TearDown();
    }
};

// At a pixel density of 2 a font size of 16 is asked from the font as 8, and what comes back is
// multiplied by 2 again, so the layout keeps its size of 16 whatever the density.
TEST_F(ZundaTextDynamic, ADynamicFontIsAskedAtTheFinalSizeAndScaledBackByThePixelDensity)
{
    KestoEngine::Font* font = EngineFont(16);
    ZundaText::dynamicFont = font;
    ZundaText::fontSize = 16;
    ZundaText::pixelDensity = 2;
    ZundaText::Update();
    ASSERT_EQ(8, ZundaText::finalSize);
    // Prepare has the font make these characters at the final size. It runs after Update, which
    // computes that size, and before the glyphs are read.
    ZundaText::Prepare(U(u"ab"));
    KestoEngine::CharacterInfo info;
    ASSERT_TRUE(font->GetCharacterInfo(u'a', &info, 8)) << "asked at the final size";
    const float width = ZundaText::GetGlyphWidth(u'a', 0);
    EXPECT_FLOAT_EQ(std::lround(info.width * 2), width);
    zunda::GlyphInfo* g = ZundaText::GetGlyph(u'a', 0);
    ASSERT_NE(nullptr, g);
    // The advance is rounded to whole units, the same as GetGlyphWidth, so measuring and printing
    // agree. The quad itself is scaled without rounding, as the next check shows.
    EXPECT_FLOAT_EQ(std::lround(info.width * 2), g->advance);
    EXPECT_FLOAT_EQ(info.vert.width() * 2, g->v1.x - g->v0.x);
    // The character asked for here has no glyph in the font. It gives null and a width of 0, so it
    // takes no room when measuring, and code that reads a glyph has to check for null first.
    EXPECT_EQ(nullptr, ZundaText::GetGlyph(0xE000, 0)) << "a character the font lacks";
    EXPECT_FLOAT_EQ(0, ZundaText::GetGlyphWidth(0xE000, 0));
    // The baseline sits the middle of ")" in the middle of the line.
    EXPECT_NE(0, ZundaText::baseline);
}
} // namespace
} // namespace zundatest
