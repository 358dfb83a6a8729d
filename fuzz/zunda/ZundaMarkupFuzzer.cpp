// Fuzz target: the toolkit font's text markup: colour codes ("[rrggbb]", "[rrggbbaa]"), the
// pop code "[-]" and symbols, in texts measured, fitted, wrapped and printed by a bitmap font
// with kerning and symbols (fuzz/zunda/ZundaTextFuzzEntry.h). An input is the text in UTF-8.
// Seeds: texts made with the toolkit's own colour encoders around the font's characters and
// symbols.
#include <cstdio>

#include "fuzz/zunda/ZundaTextFuzzEntry.h"
#include "fuzz/Common/FuzzTarget.h"
#include "stand-ins/brask/Brask.h"
#include "tests/zunda/TestFonts.h"
#include "zunda/ZundaTools.h"

void KestoFuzzInitialize()
{
    ZundaTextFuzzInitialize();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    const std::string utf8(reinterpret_cast<const char*>(data), size);
    ZundaFuzzText(zundatest::Units(brask::String::New(utf8)));
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    using zunda::ZundaTools;
    auto code = [](KestoEngine::Color c) { return zundatest::Units(ZundaTools::EncodeColor(c)); };
    auto codeEx = [](KestoEngine::Color c) { return zundatest::Units(ZundaTools::EncodeColorEx(c)); };
    const KestoEngine::Color red(1, 0, 0, 1), half(0.2f, 0.4f, 0.6f, 0.5f);
    const std::u16string texts[] = {
        u"[" + code(red) + u"]abc[-] def",
        u"a[" + codeEx(half) + u"]b:)c[-]\nzz:)-0123456789",
        u"[" + code(red) + u"][" + code(half) + u"]ab[-]cd[-]ef[-]",
        u"::ab :) \u00e9\u6f22 [zz0000]a[-",
        ZundaFuzzCharacters(),
    };
    std::vector<std::vector<uint8_t>> seeds;
    for (const std::u16string& text : texts)
    {
        const std::string utf8 = zundatest::U(text)->ToUTF8();
        seeds.emplace_back(utf8.begin(), utf8.end());
    }
    return seeds;
}

bool KestoFuzzReplayReached()
{
    if (ZundaFuzzPrintedTexts() > 0 && ZundaFuzzParsedColourCodes() > 0 && ZundaFuzzSymbolsShown() > 0)
        return true;
    std::fprintf(stderr, "printed %zu texts, parsed %zu colour codes, %zu texts with symbols\n",
                 ZundaFuzzPrintedTexts(), ZundaFuzzParsedColourCodes(), ZundaFuzzSymbolsShown());
    return false;
}
