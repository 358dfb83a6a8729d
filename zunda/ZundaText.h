#pragma once
// ZundaText: the toolkit's general text engine, a static class holding one set of text settings
// (font, size, scale, rectangle, alignment, colours, spacing, markup options). On those settings it
// parses rich-text markup (colours, bold, italic, underline, strike-through, subscript,
// superscript, links), looks glyphs up on a bitmap font or directly on a dynamic engine font,
// measures, fits and wraps, and prints quads, character positions, caret and selection geometry.
// The caller fills the settings, calls Update, then the operations; every operation reads the
// settings. Labels print through UIFont: nothing in the toolkit calls this engine.
//
// Units: pixels of the font after fontScale; x to the right; line n's top at y = -n *
// finalLineHeight in printed geometry (y up). Rounding to whole numbers rounds halves away from
// zero.
#include <cstdint>
#include <string>

#include "scripting-api/math/Shapes.h"
#include "scripting-api/math/Vector.h"
#include "scripting-api/text/Font.h" // CharacterInfo, FontStyle
#include "stand-ins/brask/Brask.h"
#include "zunda/BMSymbol.h"
#include "zunda/BetterList.h"
#include "zunda/GlyphInfo.h"
#include "zunda/UIFont.h"

namespace zunda
{
class ZundaText : public brask::Object
{
    BRASK_CLASS(ZundaText, brask::Object)
public:
    using Color = KestoEngine::Color;
    using Color32 = KestoEngine::Color32;
    using Vector2 = KestoEngine::Vector2;
    using Vector3 = KestoEngine::Vector3;
    using FontStyle = KestoEngine::FontStyle;

    enum class Alignment : int32_t
    {
        Automatic = 0,
        Left = 1,
        Center = 2,
        Right = 3,
        Justified = 4,
    };
    enum class SymbolStyle : int32_t
    {
        None = 0,
        Normal = 1,
        Colored = 2,
    };

    // Settings, computed values and scratch state, in declaration order.
    static inline brask::StaticRef<UIFont> bitmapFont;
    static inline brask::StaticRef<KestoEngine::Font> dynamicFont;
    static inline brask::StaticRef<GlyphInfo> glyph; // the one record GetGlyph fills
    static int32_t fontSize;
    static float fontScale;
    static float pixelDensity;
    static FontStyle fontStyle;
    static Alignment alignment;
    static Color tint;
    static int32_t rectWidth;
    static int32_t rectHeight;
    static int32_t maxLines;
    static bool gradient;
    static Color gradientBottom;
    static Color gradientTop;
    static bool encoding;
    static float spacingX;
    static float spacingY;
    static bool premultiply;
    static SymbolStyle symbolStyle;
    static int32_t finalSize;
    static float finalSpacingX;
    static float finalLineHeight;
    static float baseline;
    static bool useSymbols;
    static Color mInvisible;
    static inline brask::StaticRef<BetterList<Color>> mColors;
    static KestoEngine::CharacterInfo mTempChar;
    static inline brask::StaticRef<BetterList<float>> mSizes;
    static Color32 s_c0;
    static Color32 s_c1;
    static float mBoldOffset[8];

    // -- Settings and glyphs ------------------------------------------------------------------
    static void Update() { Update(true); }
    // Recomputes the computed settings; with request and a dynamic font also the baseline.
    static void Update(bool request);
    // With a dynamic font, asks it for the text's characters at finalSize and fontStyle.
    static void Prepare(brask::String* text);
    static BMSymbol* GetSymbol(brask::String* text, int32_t index, int32_t textLength);
    static float GetGlyphWidth(int32_t ch, int32_t prev);
    // The shared glyph record filled for ch after prev; none when the font has no such glyph.
    static GlyphInfo* GetGlyph(int32_t ch, int32_t prev);

    // -- Markup -------------------------------------------------------------------------------
    static Color ParseColor(brask::String* text, int32_t offset);
    static brask::String* EncodeColor(Color c);
    // Recognises and skips the tag at index (index moves past it); false, index unchanged, when
    // no tag starts there.
    static bool ParseSymbol(brask::String* text, int32_t& index);
    // The same, applying the tag: colours on `colors` (may be none), the style flags, sub 0
    // normal, 1 subscript, 2 superscript.
    static bool ParseSymbol(brask::String* text, int32_t& index, BetterList<Color>* colors, bool premultiply,
                            int32_t& sub, bool& bold, bool& italic, bool& underline, bool& strike);
    static brask::String* StripSymbols(brask::String* text);

    // -- Measuring, fitting and wrapping ------------------------------------------------------
    static Vector2 CalculatePrintedSize(brask::String* text);
    static Vector2 CalculateEndPos(brask::String* text);
    // The index of the first character of the longest tail of text that fits rectWidth.
    static int32_t CalculateOffsetToFit(brask::String* text);
    static brask::String* GetEndOfLineThatFits(brask::String* text);
    // Wraps text into the rectangle; whether the whole text fits.
    static bool WrapText(brask::String* text, brask::String*& finalText) { return WrapText(text, finalText, false); }
    static bool WrapText(brask::String* text, brask::String*& finalText, bool keepCharCount);
    // A trailing space of a builder holding more than one character becomes a line feed, else a
    // line feed is appended.
    static void EndLine(std::u16string& s);
    // Only the first half of EndLine: the character count never changes.
    static void ReplaceSpaceWithNewline(std::u16string& s);

    // -- Printing -----------------------------------------------------------------------------
    // Four vertices per quad; uvs and cols may be none.
    static void Print(brask::String* text, BetterList<Vector3>* verts, BetterList<Vector2>* uvs,
                      BetterList<Color32>* cols);
    // Moves the vertices from indexOffset, one line printed printedWidth wide, by alignment.
    static void Align(BetterList<Vector3>* verts, int32_t indexOffset, float printedWidth);
    // The pen position before every character and after every character with a width, with the
    // character indices they stand for.
    static void PrintCharacterPositions(brask::String* text, BetterList<Vector3>* verts, BetterList<int32_t>* indices);
    // The caret quad at `end` and the selection quads between start and end (either order); both
    // lists may be none.
    static void PrintCaretAndSelection(brask::String* text, int32_t start, int32_t end, BetterList<Vector3>* caret,
                                       BetterList<Vector3>* highlight);
    // The index of the vertex nearest to pos: the nearest line first, then the nearest across.
    static int32_t GetClosestCharacter(BetterList<Vector3>* verts, Vector2 pos);

    // Every setting and scratch field back to its first value.
    static void ResetForTests();

private:
    static BetterList<Color>* Colors();
    static BetterList<float>* Sizes();
    static GlyphInfo* Glyph();
    static bool Dynamic();
};
} // namespace zunda
BRASK_ENUM(zunda::ZundaText::Alignment)
BRASK_ENUM(zunda::ZundaText::SymbolStyle)
