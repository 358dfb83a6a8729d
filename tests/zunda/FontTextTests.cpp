// The toolkit font's text services on a box font (every glyph a box of known size): measuring,
// line ends, fitting, wrapping with colour tags, and printing (vertex order, texture coordinates,
// colour tags, alignment, kerning, gradation); and the font asset's own rules (replacement chain,
// clamps, symbols, pushing a change to labels).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/TestAtlas.h"
#include "tests/zunda/TestFonts.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIFont.h"
#include "zunda/UILabel.h"

namespace zundatest
{
namespace
{
using KestoEngine::Color32;
using KestoEngine::Vector2;
using KestoEngine::Vector3;
using zunda::UIFont;
using Style = UIFont::SymbolStyle;
using Alignment = UIFont::Alignment;

// Box glyphs for letters, digits and the bracket characters of colour tags.
const std::u16string kCharacters = u"abcdefz0123456789[]-*.";

// Every expected number here follows from the default box font: glyphs and spaces advance 10
// pixels and the size is 20, so one glyph is 0.5 font units wide and one line is 1 unit high.
class ZundaFontText : public ZundaWorld
{
protected:
    // Only characters in kCharacters get a box. The cases rely on the gaps: the capital X has no
    // glyph and so must measure as nothing.
    UIFont* Box(const BoxGlyphs& g = {}) { return MakeBoxFont(kCharacters, g); }
    static void ExpectVec(Vector2 expected, Vector2 actual)
    {
        EXPECT_FLOAT_EQ(expected.x, actual.x);
        EXPECT_FLOAT_EQ(expected.y, actual.y);
    }
};

// The width is that of the widest line and the height is the number of lines, both divided by the
// font size. Text that is not drawn, such as a valid tag, must add nothing to either.
TEST_F(ZundaFontText, MeasuringCountsAdvancesAndLinesInFontUnits)
{
    struct Case
    {
        const char* name;
        std::u16string text;
        bool encoding;
        Vector2 size;
    };
    // Five glyphs of 10 pixels give 50 / 20 = 2.5. A tag that counts as text is measured by its
    // eight characters, 80 / 20 = 4, which is how the cases tell a skipped tag from a printed one.
    const Case cases[] = {
        {"empty bitmap text", u"", true, Vector2(0, 0)},
        {"lines of 30 and 50 pixels at size 20", u"aaa\naaaaa", false, Vector2(2.5f, 2)},
        {"a colour tag, a word and the pop tag measure like the word", u"[ff0000]aaaa[-]", true, Vector2(2, 1)},
        {"a tag holding a non-hex letter is text", u"[ff00zz]", true, Vector2(4, 1)},
        {"tags are text without encoding", u"[ff0000]", false, Vector2(4, 1)},
        {"an eight-digit tag is skipped", u"[00ff0080]aa", true, Vector2(1, 1)},
        {"characters without a glyph cost nothing", u"aXa", false, Vector2(1, 1)},
        {"control characters cost nothing", u"a\ta", false, Vector2(1, 1)},
    };
    UIFont* font = Box();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectVec(c.size, font->CalculatePrintedSize(U(c.text), c.encoding, Style::None));
    }
}

TEST_F(ZundaFontText, KerningAndSpacingChangeTheStep)
{
    UIFont* font = Box();
    // The pair is stored on the later glyph and keyed by the one before it. So "ab" is 10 + 10 - 2
    // = 18 pixels wide, while "ba" keeps the full 20.
    font->get_bmFont()->GetGlyph(u'b')->SetKerning(u'a', -2);
    ExpectVec(Vector2(18.0f / 20, 1), font->CalculatePrintedSize(U(u"ab"), false, Style::None));
    ExpectVec(Vector2(20.0f / 20, 1), font->CalculatePrintedSize(U(u"ba"), false, Style::None)); // not the other way
    font->set_horizontalSpacing(3);
    font->set_verticalSpacing(5);
    // Spacing is added after every glyph, the last one of a line included: the second line is (10
    // + 3) + (10 + 3 - 2) = 24 pixels. Each line is 20 + 5 high, so two make 50.
    ExpectVec(Vector2(24.0f / 20, 50.0f / 20), font->CalculatePrintedSize(U(u"a\nab"), false, Style::None));
}

// Lines are numbered from one. An end position holds the line's width as x and the line number,
// negated, as y, since y runs downwards below zero. A number the text has no line for, here 0 or
// 4, gives the zero vector.
TEST_F(ZundaFontText, LineEndPositions)
{
    struct Case
    {
        int line;
        Vector2 end;
    };
    const Case cases[] = {
        {1, Vector2(1.0f, -1)}, {2, Vector2(1.5f, -2)}, {3, Vector2(0.5f, -3)}, {4, Vector2(0, 0)}, {0, Vector2(0, 0)},
    };
    UIFont* font = Box();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        ExpectVec(c.end, font->CalculateLineEndPos(c.line, U(u"aa\naaa\na"), false, Style::None));
    }
    // Several lines in one pass, in the order asked, a line asked twice and lines the text lacks.
    const std::vector<Vector2> ends =
        font->CalculateLineEndPositions({3, 1, 4, 2, 3, 0}, U(u"aa\naaa\na"), false, Style::None);
    ASSERT_EQ(ends.size(), 6u);
    const int order[] = {2, 0, 3, 1, 2, 4};
    for (size_t k = 0; k < ends.size(); ++k)
    {
        SCOPED_TRACE(k);
        ExpectVec(cases[order[k]].end, ends[k]);
    }
    // Colour codes take no room: the lines end where they do without them.
    ExpectVec(Vector2(1.5f, -2),
              font->CalculateLineEndPositions({2}, U(u"a[ff0000]a[-]\na[00ff00]aa"), true, Style::None)[0]);
}

TEST_F(ZundaFontText, TheTailThatFits)
{
    struct Case
    {
        const char* name;
        float maxWidth;
        std::u16string tail;
    };
    const Case cases[] = {
        {"four glyphs in 40 pixels", 2.0f, u"cdef"},
        {"a glyph half in does not fit", 2.25f, u"cdef"},
        {"below one pixel: the whole text", 0.01f, u"abcdef"},
        {"wider than the text", 10.0f, u"abcdef"},
    };
    UIFont* font = Box();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.tail, Units(font->GetEndOfLineThatFits(U(u"abcdef"), c.maxWidth, false, Style::None)));
    }
}

// A maximum of 0 lines means no limit, and a width of 0 turns wrapping off. Line feeds are either
// inserted or put in place of a space, so callers cannot assume that the length of the text stays
// the same.
TEST_F(ZundaFontText, Wrapping)
{
    struct Case
    {
        const char* name;
        std::u16string text;
        float maxWidth; // font units: 2.5 = 50 pixels = five glyphs
        int maxLines;
        bool encoding;
        std::u16string wrapped;
    };
    // Eleven glyphs at five to a line give 5, 5 and 1. The glyph that overflows a line opens the
    // next and must be counted there, or the second line would take six. When the line limit ends
    // the text, the space before the dropped word stays, as in "aaaa\naaaa " with its trailing
    // blank.
    const Case cases[] = {
        {"no width: unchanged", u"aaaa aaaa", 0.0f, 0, false, u"aaaa aaaa"},
        {"the last space of a line becomes the line feed", u"aaaa aaaa", 2.5f, 0, false, u"aaaa\naaaa"},
        {"a long word breaks where it stops fitting", u"aaaaaaa", 2.5f, 0, false, u"aaaaa\naa"},
        {"the broken-off rest carries its first glyph", u"aaaaaaaaaaa", 2.5f, 0, false, u"aaaaa\naaaaa\na"},
        {"a single line ends at a line feed", u"aa\nbb", 2.5f, 1, false, u"aa"},
        {"a single line is cut where it stops fitting", u"abcdefab", 2.5f, 1, false, u"abcde"},
        {"two spaces are both kept", u"aa  aa", 10.0f, 0, false, u"aa  aa"},
        {"line count reached: the rest is dropped", u"aaaa aaaa aaaa", 2.5f, 2, false, u"aaaa\naaaa "},
        {"colour tags wrap like the word alone", u"[ff0000]aaaa[-] aaaa", 2.5f, 0, true, u"[ff0000]aaaa[-]\naaaa"},
        {"an eight-digit tag is skipped", u"[00ff0080]aaaa aaaa", 2.5f, 0, true, u"[00ff0080]aaaa\naaaa"},
        {"a bad tag is text", u"[ff00zz]", 2.5f, 0, true, u"[ff00\nzz]"},
        {"tags are text without encoding", u"[ff0000]a", 2.5f, 0, false, u"[ff00\n00]a"},
    };
    UIFont* font = Box();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.wrapped, Units(font->WrapText(U(c.text), c.maxWidth, c.maxLines, c.encoding, Style::None)));
    }
}

// The order of the four corners is a rule that other code leans on: the placement test below takes
// vertex 3 of each quad as its top left. Positions are pixels over the size 20, with y negative:
// left 1 / 20 = 0.05, right (1 + 8) / 20 = 0.45, top -2 / 20 = -0.1, bottom -(2 + 16) / 20 = -0.9.
TEST_F(ZundaFontText, PrintingOneGlyphGivesTopRightBottomRightBottomLeftTopLeft)
{
    UIFont* font = Box();
    Printed p;
    const Color32 white(255, 255, 255, 255);
    font->Print(U(u"a"), white, nullptr, p.verts, p.uvs, p.cols, false, Style::None, Alignment::Left, 0, false);
    ASSERT_EQ(4, p.verts->size);
    // Glyph 'a': 8 x 16 at texture pixel (0, 0), offset (1, 2), size 20, texture 256 x 128.
    const Vector3 verts[] = {{0.45f, -0.1f, 0}, {0.45f, -0.9f, 0}, {0.05f, -0.9f, 0}, {0.05f, -0.1f, 0}};
    // Texture coordinates have y up while the glyph's pixels count from the top, so the top edge
    // is 1 and the bottom edge is 1 - 16 / 128 = 0.875.
    const Vector2 uvs[] = {{8.0f / 256, 1}, {8.0f / 256, 0.875f}, {0, 0.875f}, {0, 1}};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(verts[i].x, (*p.verts)[i].x);
        EXPECT_FLOAT_EQ(verts[i].y, (*p.verts)[i].y);
        EXPECT_FLOAT_EQ(0.0f, (*p.verts)[i].z);
        EXPECT_FLOAT_EQ(uvs[i].x, (*p.uvs)[i].x);
        EXPECT_FLOAT_EQ(uvs[i].y, (*p.uvs)[i].y);
        EXPECT_EQ(Rgba(white), Rgba((*p.cols)[i]));
    }
}

TEST_F(ZundaFontText, PrintingPlacesLinesKerningAndAlignment)
{
    struct Case
    {
        const char* name;
        std::u16string text;
        Alignment alignment;
        int lineWidth;
        std::vector<float> leftEdges; // x of each quad's top-left corner
        std::vector<float> tops;      // y of each quad's top-left corner
    };
    const float a = 0.05f;
    // Alignment widths are in pixels. Right alignment shifts a line by the room left over: (30 -
    // 10) / 20 = 1 for one glyph. With four glyphs the room would be -10, and the shift stops at
    // zero. In the last case each line gets its own shift, 30 pixels for the first and 10 for the
    // second. Left alignment ignores the width, hence the 99.
    const Case cases[] = {
        {"left", u"ab", Alignment::Left, 99, {a, a + 0.4f}, {-0.1f, -0.1f}}, // kerning b after a: -2
        {"spaces only move the pen", u"a a", Alignment::Left, 0, {a, a + 1.0f}, {-0.1f, -0.1f}},
        {"second line one line height down", u"a\na", Alignment::Left, 0, {a, a}, {-0.1f, -1.1f}},
        {"right", u"a", Alignment::Right, 30, {a + 1.0f}, {-0.1f}},
        {"right, wider than the line: no shift", u"aaaa", Alignment::Right, 30, {a, a + .5f, a + 1, a + 1.5f}, {}},
        // (21 - 10) / 2 = 5.5 rounds to 6, and an odd width adds half a pixel.
        {"centre on an odd width", u"a", Alignment::Center, 21, {a + 6.5f / 20}, {-0.1f}},
        {"centre on an even width", u"a", Alignment::Center, 20, {a + 5.0f / 20}, {-0.1f}},
        {"each line aligned on its own", u"a\naaa", Alignment::Right, 40, {a + 1.5f, a + 0.5f, a + 1, a + 1.5f}, {}},
    };
    UIFont* font = Box();
    font->get_bmFont()->GetGlyph(u'b')->SetKerning(u'a', -2);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Printed p;
        font->Print(U(c.text), Color32(255, 255, 255, 255), nullptr, p.verts, p.uvs, p.cols, false, Style::None,
                    c.alignment, c.lineWidth, false);
        // A space advances the pen without writing a quad, so "a a" must give two quads. The count
        // is asserted because the loop below indexes the vertices by it.
        ASSERT_EQ(static_cast<int>(c.leftEdges.size()), p.Quads());
        for (size_t q = 0; q < c.leftEdges.size(); ++q)
        {
            EXPECT_NEAR(c.leftEdges[q], (*p.verts)[static_cast<int>(4 * q + 3)].x, 1e-5f) << q;
            // Rows that only concern horizontal placement leave the tops empty, and their heights
            // are not compared.
            if (!c.tops.empty())
            {
                EXPECT_NEAR(c.tops[q], (*p.verts)[static_cast<int>(4 * q + 3)].y, 1e-5f) << q;
            }
        }
    }
}

TEST_F(ZundaFontText, PrintingAppliesColourTagsAndGradation)
{
    UIFont* font = Box();
    const Color32 white(255, 255, 255, 255), red(255, 0, 0, 255), green80(0, 255, 0, 128);
    struct Case
    {
        const char* name;
        std::u16string text;
        bool encoding;
        std::vector<Color32> quadColours;
    };
    // Eight white colours stand for the eight characters of a rejected tag, each printed as its
    // own quad. In the eight-digit tag the last pair, 80 in hexadecimal, is the alpha 128.
    const Case cases[] = {
        {"tag then pop", u"[ff0000]a[-]a", true, {red, white}},
        {"eight digits carry their alpha", u"[00ff0080]a", true, {green80}},
        {"a bad tag prints as text", u"[ff00zz]", true, std::vector<Color32>(8, white)},
        {"no encoding: tags are text", u"[-]a", false, {white, white, white, white}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Printed p;
        font->Print(U(c.text), white, nullptr, p.verts, p.uvs, p.cols, c.encoding, Style::None, Alignment::Left, 0,
                    false);
        // Must stop the case on a mismatch, since the loop takes its bound from the printed quads
        // and indexes the expected colours with it.
        ASSERT_EQ(static_cast<int>(c.quadColours.size()), p.Quads());
        for (int q = 0; q < p.Quads(); ++q)
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(Rgba(c.quadColours[q]), Rgba((*p.cols)[4 * q + k])) << q;
    }

    // Gradation: a vertex at y = 0 keeps its colour, at -0.8 and below it takes the second colour;
    // the whole second line lies below.
    Printed p;
    const Color32 black(0, 0, 0, 255);
    // The second colour is passed by pointer, and null, as in the other prints, leaves gradation
    // off.
    font->Print(U(u"a\na"), white, &black, p.verts, p.uvs, p.cols, false, Style::None, Alignment::Left, 0, false);
    ASSERT_EQ(2, p.Quads());
    // The share of the second colour is the depth over 0.8, so -0.1 gives 0.1 / 0.8 = 0.125.
    EXPECT_EQ(Rgba(Color32::Lerp(white, black, 0.125f)), Rgba((*p.cols)[0])); // top edge at -0.1
    EXPECT_EQ(Rgba(black), Rgba((*p.cols)[1]));                               // bottom edge at -0.9
    // The second line starts at -1.1, already past -0.8, so even its top vertices take the second
    // colour in full. Gradation runs over the first line and does not restart on each one.
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(Rgba(black), Rgba((*p.cols)[i])) << i;
}

TEST_F(ZundaFontText, PrintingWithAnInvalidFontLogsAndWritesNothing)
{
    // A font component fresh from AddComponent has neither glyphs nor a dynamic font, which is
    // what makes it invalid.
    UIFont* font = NewObject("Empty")->AddComponent<UIFont>();
    Printed p;
    font->Print(U(u"a"), Color32(255, 255, 255, 255), nullptr, p.verts, p.uvs, p.cols, false, Style::None,
                Alignment::Left, 0, false);
    EXPECT_EQ(0, p.verts->size);
    EXPECT_TRUE(LogCapture::Contains("Attempting to print using an invalid font!")) << LogCapture::All();
    // Null text must be accepted quietly and leave the buffers as they were.
    font->Print(nullptr, Color32(), nullptr, p.verts, p.uvs, p.cols, false, Style::None, Alignment::Left, 0, false);
    EXPECT_EQ(0, p.verts->size);
}

TEST_F(ZundaFontText, ReplacementChainAndClamps)
{
    UIFont* a = Box();
    UIFont* b = Box();
    a->set_replacement(a);
    EXPECT_EQ(nullptr, a->get_replacement()) << "a font is never its own replacement";
    a->set_replacement(b);
    // At this point a already leads to b, so accepting b to a would close a loop. The setter
    // resolves it by clearing the older link and keeping the newer.
    b->set_replacement(a);
    EXPECT_TRUE(brask::ReferencesEqual(b->get_replacement(), a));
    EXPECT_EQ(nullptr, a->get_replacement()) << "the two-font loop is broken first";

    // A longer loop ends instead of hanging.
    UIFont* c = Box();
    // The setter only looks one step ahead, and this call also clears the link from b to a made
    // above. The next two lines write the fields directly to form the loop a, b, c, a, which any
    // walk along the chain must be able to leave.
    a->set_replacement(b);
    b->mReplacement = c;
    c->mReplacement = a;
    EXPECT_EQ(20, a->get_size());

    UIFont* plain = Box();
    struct Clamp
    {
        float pixelSize, storedPixelSize;
        int fontSize, storedFontSize;
    };
    // The samples lie outside each end and in the middle: pixel sizes stop at 0.25 and 4, dynamic
    // font sizes at 4 and 128, and 2.0 and 40 pass unchanged.
    for (const Clamp& k : {Clamp{10.0f, 4.0f, 200, 128}, Clamp{0.1f, 0.25f, 2, 4}, Clamp{2.0f, 2.0f, 40, 40}})
    {
        plain->set_pixelSize(k.pixelSize);
        plain->set_dynamicFontSize(k.fontSize);
        EXPECT_FLOAT_EQ(k.storedPixelSize, plain->get_pixelSize());
        EXPECT_EQ(k.storedFontSize, plain->get_dynamicFontSize());
    }
}

TEST_F(ZundaFontText, AReplacementForwardsMeasuringAndPrinting)
{
    // The replacement gets twice the usual advance so the two fonts can be told apart: "aa"
    // measures 40 / 20 = 2 through it, but would be 1 with the font's own glyphs.
    BoxGlyphs wide;
    wide.advance = 20;
    UIFont* shown = Box(wide);
    UIFont* named = Box();
    named->set_replacement(shown);
    ExpectVec(Vector2(2, 1), named->CalculatePrintedSize(U(u"aa"), false, Style::None));
    Printed p;
    named->Print(U(u"aa"), Color32(), nullptr, p.verts, p.uvs, p.cols, false, Style::None, Alignment::Left, 0, false);
    // Vertex 7 is the top left of the second quad, at (20 + 1) / 20 = 1.05. The font's own advance
    // would put it at 0.55.
    EXPECT_NEAR(1.05f, (*p.verts)[7].x, 1e-5f);
}

TEST_F(ZundaFontText, MarkingAFontDirtyReachesTheLabelsOfRelatedFonts)
{
    UIFont* shown = Box();
    UIFont* named = Box();
    UIFont* other = Box();
    named->set_replacement(shown);
    // The changed flag is cleared last, after the font and text are set, so that a flag found set
    // later can only come from the marking under test.
    const auto label = [this](UIFont* font) {
        zunda::UILabel* l = NewObject("label")->AddComponent<zunda::UILabel>();
        l->set_font(font);
        l->set_text(U(u"a"));
        l->set_hasChanged(false);
        return l;
    };
    zunda::UILabel* onShown = label(shown);
    zunda::UILabel* onNamed = label(named);
    zunda::UILabel* onOther = label(other);
    zunda::UILabel* disabled = label(shown);
    disabled->set_enabled(false);
    shown->MarkAsDirty();
    EXPECT_TRUE(onShown->get_hasChanged());
    EXPECT_TRUE(onNamed->get_hasChanged()) << "its font's chain leads to the marked font";
    EXPECT_FALSE(onOther->get_hasChanged());
    // This label uses the marked font directly, so being disabled is the only reason it is passed
    // over.
    EXPECT_FALSE(disabled->get_hasChanged());

    // Removing a symbol that is not there still marks.
    onShown->set_hasChanged(false);
    shown->RemoveSymbol(U(u"zz"));
    EXPECT_TRUE(onShown->get_hasChanged());
}

TEST_F(ZundaFontText, SymbolsMatchInListOrder)
{
    UIFont* font = Box();
    const Color32 yellow(255, 255, 0, 255);
    // Symbols name sprites of the font's atlas, so one has to be set before any can match. The
    // third symbol added below names a sprite this atlas lacks.
    font->set_atlas(
        testatlas::MakeAtlas("Symbols", 64, 64,
                             {{"smile", KestoEngine::Rect(0, 0, 16, 16), KestoEngine::Rect(0, 0, 16, 16), yellow},
                              {"grin", KestoEngine::Rect(16, 0, 16, 16), KestoEngine::Rect(16, 0, 16, 16), yellow}}));
    font->AddSymbol(U(u":)"), U(u"smile"));
    font->AddSymbol(U(u":)-"), U(u"grin"));
    font->AddSymbol(U(u"::"), U(u"missing"));
    struct Case
    {
        const char* name;
        std::u16string text;
        int offset;
        const char* sprite; // null: no match
    };
    // Matching goes by list order and not by length: for ":)-" both symbols fit, and the shorter
    // wins because it was added first. At offset 1 of "a:" one character is left, too few for a
    // symbol of two. In "a:)" offset 1 + 2 equals the length 3, which still counts as fitting.
    const Case cases[] = {
        {"the first that fits wins", u"a:)-", 1, "smile"},
        {"longer than the rest of the text", u"a:", 1, nullptr},
        {"at the very end", u"a:)", 1, "smile"},
        {"a symbol whose sprite is missing never matches", u"::", 0, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        zunda::BMSymbol* match = font->MatchSymbol(U(c.text), c.offset, static_cast<int32_t>(c.text.size()));
        if (c.sprite == nullptr)
        {
            EXPECT_EQ(nullptr, match);
        }
        else
        {
            ASSERT_NE(nullptr, match);
            EXPECT_EQ(c.sprite, match->spriteName->ToUTF8());
        }
    }
    EXPECT_TRUE(font->UsesSprite(U(u"grin")));
    // An empty name must match no sprite.
    EXPECT_FALSE(font->UsesSprite(U(u"")));
    font->RenameSymbol(U(u":)"), U(u";)"));
    // The second argument false asks for a plain lookup, so a sequence no longer in the list gives
    // null instead of a new symbol. Renaming moves the entry: the old sequence is gone and the new
    // one is found.
    EXPECT_EQ(nullptr, font->GetSymbol(U(u":)"), false));
    ASSERT_NE(nullptr, font->GetSymbol(U(u";)"), false));
    EXPECT_EQ(2, font->GetSymbol(U(u";)"), false)->get_length());
}
} // namespace
} // namespace zundatest
