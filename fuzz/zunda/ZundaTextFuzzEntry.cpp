/*
 * Runs one text at a time through the bitmap font's measuring, wrapping and printing and through
 * the colour-code parser, trapping when a result breaks a rule. ZundaTextFuzzInitialize has to
 * come first: it runs a single googletest case whose fixture builds the world and whose body makes
 * the font kept in g_Font. ZundaFuzzText then uses that font for every input and raises the
 * counters that the accessors at the end hand out.
 */
#include "fuzz/zunda/ZundaTextFuzzEntry.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "fuzz/Common/FuzzTarget.h"
#include "tests/Support/TestAtlas.h"
#include "tests/zunda/TestFonts.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIFont.h"
#include "zunda/ZundaTools.h"

namespace
{
using KestoEngine::Color32;
using zunda::UIFont;
using Style = UIFont::SymbolStyle;

// The toolkit's test world, set up as for a test (the program's global test environments with
// the engine's classes, the suite, the test) by running one test that makes the font; the world is
// left standing afterwards for the inputs.
class ZundaTextFuzzWorld : public zundatest::ZundaWorld
{
protected:
    // Only the log is let go here; the base class's teardown is not called, so the objects the
    // font needs outlive the test.
    void TearDown() override { log.reset(); }
};

UIFont* g_Font = nullptr;
// These totals only grow; nothing resets them between inputs.
size_t g_Printed = 0, g_Colours = 0, g_Symbols = 0;

const std::u16string kCharacters = u"abcdefz0123456789[]-*.:) \u00e9\u6f22";

void MakeFuzzFont()
{
    g_Font = zundatest::MakeBoxFont(kCharacters);
    // One pair is pulled together and another pushed apart, so both signs of kerning occur.
    g_Font->get_bmFont()->GetGlyph(u'b', false)->SetKerning(u'a', -2);
    g_Font->get_bmFont()->GetGlyph(u'z', false)->SetKerning(u'z', 30);
    const Color32 yellow(255, 255, 0, 255);
    g_Font->set_atlas(
        testatlas::MakeAtlas("Symbols", 64, 64,
                             {{"smile", KestoEngine::Rect(0, 0, 16, 16), KestoEngine::Rect(0, 0, 16, 16), yellow},
                              {"grin", KestoEngine::Rect(16, 0, 16, 16), KestoEngine::Rect(16, 0, 16, 16), yellow}}));
    // ":)" is also the start of ":)-", so a text holding the longer symbol matches both and the
    // font has to choose.
    g_Font->AddSymbol(zundatest::U(u":)"), zundatest::U(u"smile"));
    g_Font->AddSymbol(zundatest::U(u":)-"), zundatest::U(u"grin"));
    g_Font->AddSymbol(zundatest::U(u"::"), zundatest::U(u"missing"));
}
} // namespace

TEST_F(ZundaTextFuzzWorld, MakesTheFont)
{
    MakeFuzzFont();
    ASSERT_NE(g_Font, nullptr);
}

void ZundaTextFuzzInitialize()
{
    static char name[] = "zunda-text-fuzzer";
    char* argv[] = {name, nullptr};
    int argc = 1;
    ::testing::InitGoogleTest(&argc, argv);
    // The filter keeps any other test linked into the program from running.
    GTEST_FLAG_SET(filter, "ZundaTextFuzzWorld.MakesTheFont");
    // The pointer is checked as well as the result, because a run whose filter matches no test can
    // still return 0.
    if (RUN_ALL_TESTS() != 0 || g_Font == nullptr)
        std::abort();
    SilenceFuzzConsole();
}

UIFont* ZundaFuzzFont()
{
    return g_Font;
}

const std::u16string& ZundaFuzzCharacters()
{
    return kCharacters;
}

void ZundaFuzzText(const std::u16string& units)
{
    brask::String* text = zundatest::U(units);
    const Style styles[] = {Style::None, Style::Uncolored, Style::Colored};
    for (bool encoding : {false, true})
        for (Style style : styles)
        {
            g_Font->CalculatePrintedSize(text, encoding, style);
            g_Font->CalculateLineEndPos(1, text, encoding, style);
            g_Font->GetEndOfLineThatFits(text, 2.5f, encoding, style);
            brask::String* wrapped = g_Font->WrapText(text, 3.0f, 2, encoding, style);
            g_Font->WrapText(text, 0.5f, 0, encoding, style);
            zundatest::Printed printed;
            const Color32 white(255, 255, 255, 255), black(0, 0, 0, 255);
            g_Font->Print(wrapped, white, &black, printed.verts, printed.uvs, printed.cols, encoding, style,
                          UIFont::Alignment::Center, 60, style == Style::Colored);
            if (printed.verts->size != printed.uvs->size || printed.verts->size != printed.cols->size ||
                printed.verts->size % 4 != 0)
                __builtin_trap(); // every quad has its four corners, coordinates and colours
            // Counted per pass: two encodings times three styles let one text add up to six.
            if (printed.verts->size > 0)
                ++g_Printed;
            if (style != Style::None && units.find(u":)") != std::u16string::npos)
                ++g_Symbols;
        }
    // The colour codes one by one, as the label's parser meets them.
    zunda::BetterList<KestoEngine::Color>* colours = zunda::BetterList<KestoEngine::Color>::New();
    // The list starts with one colour, so it is not empty when the first code is met.
    colours->Add(KestoEngine::Color(1, 1, 1, 1));
    const int32_t length = text->Length();
    for (int32_t i = 0; i < length; ++i)
    {
        const int32_t skip = zunda::ZundaTools::ParseSymbol(text, i, colours, i % 2 == 0);
        if (skip < 0 || i + skip > length)
            __builtin_trap(); // a code never reaches past the text
        if (skip > 0)
        {
            ++g_Colours;
            // Steps to the code's last unit, and the loop's ++i then leaves it: a skip of 8 at
            // index 0 gives 7, and the next round starts at 8.
            i += skip - 1;
        }
        // Six hex digits are read from i, so six units must remain: in a text of 8 that allows i
        // from 0 to 2, and the eight-digit form below only i = 0.
        if (length - i >= 6)
            zunda::ZundaTools::EncodeColor(zunda::ZundaTools::ParseColor(text, i));
        if (length - i >= 8)
            zunda::ZundaTools::ParseColorEx(text, i);
    }
    zunda::ZundaTools::StripSymbols(text);
}

size_t ZundaFuzzPrintedTexts()
{
    return g_Printed;
}

size_t ZundaFuzzParsedColourCodes()
{
    return g_Colours;
}

size_t ZundaFuzzSymbolsShown()
{
    return g_Symbols;
}
