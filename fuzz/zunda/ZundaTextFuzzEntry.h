#pragma once
// The toolkit's text services under fuzzing, shared by its two targets: the toolkit's test world
// (game objects, script components, materials) started once, and one bitmap font on a box-glyph
// table with kerning, an atlas with two symbol sprites and three symbols (one whose sprite is
// missing). Each text is measured, fitted, wrapped and printed with colour codes on and off and
// every symbol style, and its colour codes parsed and stripped.
#include <cstddef>
#include <cstdint>
#include <string>

namespace zunda
{
class UIFont;
}

void ZundaTextFuzzInitialize();
// The font every text is run through.
zunda::UIFont* ZundaFuzzFont();
// Runs one text (UTF-16 code units) through the font's services and the colour-code parser.
void ZundaFuzzText(const std::u16string& text);
// The characters the font has glyphs for.
const std::u16string& ZundaFuzzCharacters();
// Texts run so far that printed at least one quad, and colour codes parsed.
size_t ZundaFuzzPrintedTexts();
size_t ZundaFuzzParsedColourCodes();
size_t ZundaFuzzSymbolsShown();
