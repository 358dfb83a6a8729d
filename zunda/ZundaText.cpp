/*
 * Turns a string into quads for drawing, and measures, wraps and hit-tests the same string by
 * walking it character by character with a pen. The font and layout settings are static and shared
 * by all these walks, so a caller sets them, calls Update to derive the final size, spacing, line
 * height and baseline, and then runs a walk. Each walk asks the dynamic font for its characters
 * before it reads widths. Markup goes through one parser, which moves an index past a tag, and
 * every pen walk applies the same rounded test against rectWidth to decide where a line ends.
 * Printed vertices are appended to the caller's lists and aligned line by line once a line's width
 * is known.
 */
#include "zunda/ZundaText.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "zunda/ZundaTools.h"
#include "zunda/ZundaStrings.h"

BRASK_ENUM_REGISTER(zunda::ZundaText::Alignment)
{
    c.Name("", "ZundaText+Alignment").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(zunda::ZundaText::SymbolStyle)
{
    c.Name("", "ZundaText+SymbolStyle").EnumOf<int32_t>();
}

namespace zunda
{
using Color = ZundaText::Color;
using Color32 = ZundaText::Color32;
using Vector2 = ZundaText::Vector2;
using Vector3 = ZundaText::Vector3;

// The settings from here to symbolStyle are inputs. Several of them reach the walks only through
// the values Update derives, so changing fontSize, pixelDensity, fontScale or the spacing has no
// full effect until Update runs again.
int32_t ZundaText::fontSize = 16;
float ZundaText::fontScale = 1.0f;
float ZundaText::pixelDensity = 1.0f;
ZundaText::FontStyle ZundaText::fontStyle = ZundaText::FontStyle::Normal;
ZundaText::Alignment ZundaText::alignment = ZundaText::Alignment::Left;
Color ZundaText::tint = Color(1, 1, 1, 1);
// The large defaults make the rectangle practically unlimited. A width or height below 1 makes
// WrapText give up with an empty result.
int32_t ZundaText::rectWidth = 1000000;
int32_t ZundaText::rectHeight = 1000000;
// Zero means no limit on the number of lines; WrapText then limits them by rectHeight alone.
int32_t ZundaText::maxLines = 0;
bool ZundaText::gradient = false;
Color ZundaText::gradientBottom = Color(1, 1, 1, 1);
Color ZundaText::gradientTop = Color(1, 1, 1, 1);
bool ZundaText::encoding = false;
float ZundaText::spacingX = 0.0f;
float ZundaText::spacingY = 0.0f;
bool ZundaText::premultiply = false;
ZundaText::SymbolStyle ZundaText::symbolStyle = ZundaText::SymbolStyle::None;
// Derived by Update from the settings above, together with the spacing, line height, baseline and
// useSymbols that follow. The walks read these and do not recompute them.
int32_t ZundaText::finalSize = 0;
float ZundaText::finalSpacingX = 0.0f;
float ZundaText::finalLineHeight = 0.0f;
float ZundaText::baseline = 0.0f;
bool ZundaText::useSymbols = false;
// The zero end of the blend that ParseSymbol uses to scale a colour by its alpha.
Color ZundaText::mInvisible = Color(0, 0, 0, 0);
// Scratch space for dynamic font lookups. Each lookup overwrites it, so its values must be used
// before the next one.
KestoEngine::CharacterInfo ZundaText::mTempChar;
Color32 ZundaText::s_c0;
Color32 ZundaText::s_c1;
// Four x, y pairs that Print uses for bold text: half a unit left, right, down and up.
float ZundaText::mBoldOffset[8] = {-0.5f, 0.0f, 0.5f, 0.0f, 0.0f, -0.5f, 0.0f, 0.5f};

namespace
{
// Rounds halves away from zero, so 2.5 gives 3 and -0.5 gives -1. The line-fitting tests depend on
// this: an overshoot of 0.4 still fits, one of 0.5 does not.
int32_t Round(float v)
{
    return static_cast<int32_t>(std::lround(v));
}

// Whether the characters of text at index are exactly `tag`.
bool IsTag(brask::String* text, int32_t index, const char16_t* tag)
{
    // The length is tested for each character, so a text that ends inside the tag gives false and
    // is not read past its end.
    for (int32_t k = 0; tag[k] != u'\0'; ++k)
        if (index + k >= text->Length() || text->Chars()[index + k] != tag[k])
            return false;
    return true;
}

Vector2 Scaled(Vector2 v, float f)
{
    return Vector2(v.x * f, v.y * f);
}

// Every vertex from indexOffset moved right by dx.
void Shift(BetterList<Vector3>* verts, int32_t indexOffset, float dx)
{
    for (int32_t i = indexOffset; i < verts->size; ++i)
        (*verts)[i].x += dx;
}
} // namespace

// Created on first use and then shared by successive Print calls, which is why Print has to leave
// it empty on each way out.
BetterList<Color>* ZundaText::Colors()
{
    if (mColors == nullptr)
        mColors = BetterList<Color>::New();
    return mColors.Get();
}

BetterList<float>* ZundaText::Sizes()
{
    if (mSizes == nullptr)
        mSizes = BetterList<float>::New();
    return mSizes.Get();
}

// One shared object holds the result of GetGlyph, so a second lookup changes what an earlier
// returned pointer shows.
GlyphInfo* ZundaText::Glyph()
{
    if (glyph == nullptr)
        glyph = GlyphInfo::New();
    return glyph.Get();
}

bool ZundaText::Dynamic()
{
    // A live bitmap font takes precedence; the dynamic font counts only when there is none.
    // GetGlyphWidth and GetGlyph test the fonts in the same order.
    return !brask::IsAlive(bitmapFont.Get()) && brask::IsAlive(dynamicFont.Get());
}

// Puts the settings, derived values and scratch objects back to their starting values. The bold
// offsets and the zero colour are left out because nothing here changes them.
void ZundaText::ResetForTests()
{
    bitmapFont = nullptr;
    dynamicFont = nullptr;
    glyph = GlyphInfo::New();
    fontSize = 16;
    fontScale = 1.0f;
    pixelDensity = 1.0f;
    fontStyle = FontStyle::Normal;
    alignment = Alignment::Left;
    tint = Color(1, 1, 1, 1);
    rectWidth = 1000000;
    rectHeight = 1000000;
    maxLines = 0;
    gradient = false;
    gradientBottom = Color(1, 1, 1, 1);
    gradientTop = Color(1, 1, 1, 1);
    encoding = false;
    spacingX = 0.0f;
    spacingY = 0.0f;
    premultiply = false;
    symbolStyle = SymbolStyle::None;
    finalSize = 0;
    finalSpacingX = 0.0f;
    finalLineHeight = 0.0f;
    baseline = 0.0f;
    useSymbols = false;
    mColors = nullptr;
    mTempChar = KestoEngine::CharacterInfo();
    mSizes = nullptr;
    s_c0 = Color32();
    s_c1 = Color32();
}

// ---- Settings and glyphs ---------------------------------------------------------------------

void ZundaText::Update(bool request)
{
    // The size at which the dynamic font is asked for glyphs. With fontSize 16 and pixelDensity
    // 0.5 it is 32, and GetGlyph later multiplies by 0.5 to come back to 16.
    finalSize = Round(static_cast<float>(fontSize) / pixelDensity);
    finalSpacingX = spacingX * fontScale;
    // With fontSize 16, spacingY 4 and fontScale 1 a line is 20 high.
    finalLineHeight = (static_cast<float>(fontSize) + spacingY) * fontScale;
    // Symbols need a live bitmap font that has some, markup switched on and a symbol style other
    // than None. If one of these is lacking, the walks treat the characters as plain glyphs.
    useSymbols = brask::IsAlive(bitmapFont.Get()) && bitmapFont->get_hasSymbols() && encoding &&
                 symbolStyle != SymbolStyle::None;
    KestoEngine::Font* font = dynamicFont.Get();
    // Without a request the sizes above are already updated, but baseline keeps its value from an
    // earlier call.
    if (!brask::IsAlive(font) || !request)
        return;
    // The bracket is measured for the baseline below. The underscore and hyphen are the glyphs
    // Print draws for underline and strike, and they may not occur in the text that Prepare
    // requests.
    font->RequestCharactersInTexture(brask::String::New(")_-"), finalSize, fontStyle);
    // Falls back to the letter A when the bracket has no glyph, and to a baseline of 0 when both
    // are missing.
    if (!font->GetCharacterInfo(u')', &mTempChar, finalSize, fontStyle))
    {
        font->RequestCharactersInTexture(brask::String::New("A"), finalSize, fontStyle);
        if (!font->GetCharacterInfo(u'A', &mTempChar, finalSize, fontStyle))
        {
            baseline = 0.0f;
            return;
        }
    }
    const float yMax = mTempChar.vert.yMax();
    const float yMin = mTempChar.vert.yMin();
    // This equals half of finalSize + yMax + yMin, rounded. With finalSize 16, yMax 12 and yMin -2
    // it is 12 + (16 - 12 - 2) * 0.5 = 13.
    baseline = static_cast<float>(Round(yMax + (static_cast<float>(finalSize) - yMax + yMin) * 0.5f));
}

// Has to run before widths or glyphs of the text are read, because a dynamic font lookup that
// fails makes GetGlyphWidth return 0 and GetGlyph return null, and the character is then skipped.
void ZundaText::Prepare(brask::String* text)
{
    if (text != nullptr && brask::IsAlive(dynamicFont.Get()))
        dynamicFont->RequestCharactersInTexture(text, finalSize, fontStyle);
}

BMSymbol* ZundaText::GetSymbol(brask::String* text, int32_t index, int32_t textLength)
{
    return brask::IsAlive(bitmapFont.Get()) ? bitmapFont->MatchSymbol(text, index, textLength) : nullptr;
}

// Returns the scaled advance without spacing. Zero also stands for a missing glyph, and the
// measuring walks skip a character on zero. The argument prev is the character before, or 0 for no
// kerning, and matters for bitmap fonts alone.
float ZundaText::GetGlyphWidth(int32_t ch, int32_t prev)
{
    if (brask::IsAlive(bitmapFont.Get()))
    {
        BMGlyph* bm = bitmapFont->get_bmFont()->GetGlyph(ch);
        if (bm == nullptr)
            return 0.0f;
        const int32_t kern = prev != 0 ? bm->GetKerning(prev) : 0;
        // Not rounded: an advance of 10 with kerning -1 at scale 0.5 gives 4.5. The dynamic branch
        // below rounds to a whole number.
        return fontScale * static_cast<float>(bm->advance + kern);
    }
    if (brask::IsAlive(dynamicFont.Get()))
    {
        if (!dynamicFont->GetCharacterInfo(static_cast<char16_t>(ch), &mTempChar, finalSize, fontStyle))
            return 0.0f;
        return static_cast<float>(Round(mTempChar.width * fontScale * pixelDensity));
    }
    return 0.0f;
}

// Fills the shared glyph with corners relative to the pen, texture coordinates and advance, or
// returns null when the font lacks the character. The caller must finish with the result before it
// calls again.
GlyphInfo* ZundaText::GetGlyph(int32_t ch, int32_t prev)
{
    GlyphInfo* g = Glyph();
    if (brask::IsAlive(bitmapFont.Get()))
    {
        BMGlyph* bm = bitmapFont->get_bmFont()->GetGlyph(ch);
        if (bm == nullptr)
            return nullptr;
        const int32_t kern = prev != 0 ? bm->GetKerning(prev) : 0;
        // Bitmap metrics count y downwards from the top of the line, while the corners count it
        // upwards. With offsetY 3 and height 10, v1.y is -3 and v0.y is -13, so v0 is the lower
        // left corner and v1 the upper right.
        g->v0.x = static_cast<float>(bm->offsetX + kern);
        g->v1.y = static_cast<float>(-bm->offsetY);
        g->v1.x = g->v0.x + static_cast<float>(bm->width);
        g->v0.y = g->v1.y - static_cast<float>(bm->height);
        // These are still atlas pixels; Print converts them to texture coordinates. The lower edge
        // is y + height because atlas rows count downwards.
        g->u0 = Vector2(static_cast<float>(bm->x), static_cast<float>(bm->y + bm->height));
        g->u1 = Vector2(static_cast<float>(bm->x + bm->width), static_cast<float>(bm->y));
        g->advance = static_cast<float>(bm->advance + kern);
        g->channel = bm->channel;
        g->rotatedUVs = false;
        // Scaling applies to the corners and the advance but not to the texture coordinates, which
        // refer to the atlas and not to the printed size.
        if (fontScale != 1.0f)
        {
            g->v0 = Scaled(g->v0, fontScale);
            g->v1 = Scaled(g->v1, fontScale);
            g->advance *= fontScale;
        }
        return g;
    }
    if (brask::IsAlive(dynamicFont.Get()))
    {
        if (!dynamicFont->GetCharacterInfo(static_cast<char16_t>(ch), &mTempChar, finalSize, fontStyle))
            return nullptr;
        const KestoEngine::Rect& vert = mTempChar.vert;
        const KestoEngine::Rect& uv = mTempChar.uv;
        g->v0.x = vert.xMin();
        g->v1.x = g->v0.x + vert.width();
        // Dynamic glyph heights are taken relative to the baseline that Update worked out, so
        // Update must have run with a request for the current font and size.
        g->v0.y = vert.yMax() - baseline;
        g->v1.y = g->v0.y - vert.height();
        g->u0 = Vector2(uv.xMin(), uv.yMin());
        g->u1 = Vector2(uv.xMax(), uv.yMax());
        g->advance = mTempChar.width;
        // Zero sends Print down its ordinary colour path, as dynamic glyphs are not packed into
        // separate colour channels.
        g->channel = 0;
        g->rotatedUVs = mTempChar.flipped;
        // Brings the glyph from the requested finalSize back to layout units, undoing the division
        // by pixelDensity in Update and applying fontScale.
        const float pd = fontScale * pixelDensity;
        if (pd != 1.0f)
        {
            g->v0 = Scaled(g->v0, pd);
            g->v1 = Scaled(g->v1, pd);
            g->advance *= pd;
        }
        // Rounds even when no scaling took place, matching GetGlyphWidth, so that printed text
        // advances by the same amounts as measured text.
        g->advance = static_cast<float>(Round(g->advance));
        return g;
    }
    return nullptr;
}

// ---- Markup ----------------------------------------------------------------------------------

Color ZundaText::ParseColor(brask::String* text, int32_t offset)
{
    return ZundaTools::ParseColor(text, offset);
}

brask::String* ZundaText::EncodeColor(Color c)
{
    return ZundaTools::EncodeColor(c);
}

// Skips a tag without keeping its effect: the style results go into throwaway variables and the
// null colour list means that no colour is pushed. Used where just the tag's length matters.
bool ZundaText::ParseSymbol(brask::String* text, int32_t& index)
{
    int32_t sub = 0;
    bool bold = false, italic = false, underline = false, strike = false;
    return ParseSymbol(text, index, nullptr, false, sub, bold, italic, underline, strike);
}

// Recognises one tag at index. On success it applies the tag, moves index just past the closing
// bracket and returns true; on failure it returns false and leaves index, the colours and the
// flags as they were, so the caller can treat the bracket as plain text. The tests go from short
// tags to long ones.
bool ZundaText::ParseSymbol(brask::String* text, int32_t& index, BetterList<Color>* colors, bool premultiply,
                            int32_t& sub, bool& bold, bool& italic, bool& underline, bool& strike)
{
    if (text == nullptr)
        return false;
    const int32_t length = text->Length();
    // The shortest tag has three characters. Each later length test allows the reads that follow
    // it, so their order matters.
    if (index < 0 || length < index + 3 || text->Chars()[index] != u'[')
        return false;
    const uint16_t* s = text->Chars();
    if (s[index + 2] == u']')
    {
        if (s[index + 1] == u'-')
        {
            // The bottom colour stays, so a surplus closing tag cannot empty the list that Print
            // reads from. The tag is consumed even if there was nothing to remove.
            if (colors != nullptr && colors->size > 1)
                colors->RemoveAt(colors->size - 1);
            index += 3;
            return true;
        }
        bool* flag = IsTag(text, index, u"[b]")   ? &bold
                     : IsTag(text, index, u"[i]") ? &italic
                     : IsTag(text, index, u"[u]") ? &underline
                     : IsTag(text, index, u"[s]") ? &strike
                                                  : nullptr;
        if (flag != nullptr)
        {
            *flag = true;
            index += 3;
            return true;
        }
    }
    if (length < index + 4)
        return false;
    if (s[index + 3] == u']')
    {
        bool* flag = IsTag(text, index, u"[/b]")   ? &bold
                     : IsTag(text, index, u"[/i]") ? &italic
                     : IsTag(text, index, u"[/u]") ? &underline
                     : IsTag(text, index, u"[/s]") ? &strike
                                                   : nullptr;
        if (flag != nullptr)
        {
            *flag = false;
            index += 4;
            return true;
        }
    }
    if (length < index + 5)
        return false;
    if (s[index + 4] == u']')
    {
        if (IsTag(text, index, u"[sub]"))
        {
            sub = 1;
            index += 5;
            return true;
        }
        if (IsTag(text, index, u"[sup]"))
        {
            sub = 2;
            index += 5;
            return true;
        }
    }
    if (length < index + 6)
        return false;
    if (s[index + 5] == u']')
    {
        // Either closing tag ends either mode, since sub holds a single value: 0 for normal, 1 for
        // lowered and 2 for raised text.
        if (IsTag(text, index, u"[/sub]") || IsTag(text, index, u"[/sup]"))
        {
            sub = 0;
            index += 6;
            return true;
        }
        // Links have no effect on layout, so both the opening and the closing tag are just
        // skipped.
        if (IsTag(text, index, u"[/url]"))
        {
            index += 6;
            return true;
        }
    }
    // A link's length is open, so it runs to the next closing bracket. Without one, the text falls
    // through to the colour tests, which fail because they too need a closing bracket further on.
    if (IsTag(text, index + 1, u"url="))
    {
        for (int32_t close = index + 4; close < length; ++close)
            if (s[close] == u']')
            {
                index = close + 1;
                return true;
            }
    }
    if (length < index + 8)
        return false;
    if (s[index + 7] == u']')
    {
        Color c = ParseColor(text, index + 1);
        // The parsed colour is encoded again and compared with the six source characters. A
        // bracketed word that does not survive this round trip is no colour tag and stays visible.
        if (!SameUpperCase(text, index + 1, 6, EncodeColor(c)))
            return false;
        if (colors != nullptr)
        {
            // Six digits carry no alpha, so it comes from the bottom colour of the list and not
            // from the one on top.
            const float alpha = colors->size > 0 ? (*colors)[0].a : 1.0f;
            c.a = alpha;
            // Blending from zero scales the colour by its alpha: red at alpha 0.5 becomes 0.5, 0,
            // 0 with alpha 0.25.
            if (premultiply && alpha != 1.0f)
                c = Color::Lerp(mInvisible, c, alpha);
            colors->Add(c);
        }
        index += 8;
        return true;
    }
    if (length >= index + 10 && s[index + 9] == u']')
    {
        // Eight digits carry their own alpha, which is kept as written; neither the bottom colour
        // nor premultiply touches it.
        const Color c = ZundaTools::ParseColorEx(text, index + 1);
        if (!SameUpperCase(text, index + 1, 8, ZundaTools::EncodeColorEx(c)))
            return false;
        if (colors != nullptr)
            colors->Add(c);
        index += 10;
        return true;
    }
    return false;
}

// Removes each recognised tag and keeps unrecognised brackets as text. Null gives null.
brask::String* ZundaText::StripSymbols(brask::String* text)
{
    if (text == nullptr)
        return nullptr;
    std::u16string out = Units(text);
    for (size_t i = 0; i < out.size();)
    {
        if (out[i] == u'[')
        {
            int32_t end = static_cast<int32_t>(i);
            // The parser takes a managed string, so one is built for each opening bracket met.
            if (ParseSymbol(NewText(out), end))
            {
                // The index stays put after the erase, because the next tag may now stand there:
                // "a[b][i]c" becomes "a[i]c" and then "ac", both times at index 1.
                out.erase(i, static_cast<size_t>(end) - i);
                continue;
            }
        }
        ++i;
    }
    return NewText(out);
}

// ---- Measuring, fitting and wrapping ---------------------------------------------------------

namespace
{
// The walk shared by measuring and the end position: x and y of the pen, the widest line.
struct Pen
{
    float x = 0.0f, y = 0.0f, maxX = 0.0f;
};

// Moves the pen across text; `evenWidths` adds to each glyph width the remainder of its rounded
// value divided by 2.
Pen Walk(brask::String* text, bool evenWidths)
{
    // Markup is not parsed here, so callers strip it first. The x value includes the spacing after
    // the last glyph, and y is the top of the last line, counted downwards.
    Pen pen;
    int32_t prev = 0;
    const int32_t length = text->Length();
    // Called when a glyph of width w does not fit. The finished line is recorded without its
    // trailing spacing, and the glyph itself opens the new line, so the pen starts at w and not at
    // 0.
    const auto newLine = [&pen](float w) {
        if (pen.x > pen.maxX)
            pen.maxX = pen.x - ZundaText::finalSpacingX;
        pen.x = w;
        pen.y += ZundaText::finalLineHeight;
    };
    for (int32_t i = 0; i < length; ++i)
    {
        const char16_t ch = text->Chars()[i];
        if (ch == u'\n')
        {
            pen.maxX = std::max(pen.maxX, pen.x);
            pen.x = 0.0f;
            pen.y += ZundaText::finalLineHeight;
            continue;
        }
        // Control characters take no width and leave prev alone, so kerning works across them.
        if (ch < u' ')
            continue;
        BMSymbol* symbol = ZundaText::useSymbols ? ZundaText::GetSymbol(text, i, length) : nullptr;
        if (symbol != nullptr)
        {
            const float w = ZundaText::finalSpacingX + static_cast<float>(symbol->get_advance()) * ZundaText::fontScale;
            // With rectWidth 100 and the pen at 95, a width of 5.4 rounds to 100 and fits, while
            // 5.6 rounds to 101 and starts a new line.
            if (Round(pen.x + w) > ZundaText::rectWidth)
                newLine(w);
            else
                pen.x += w;
            // One less than the length because the loop adds one: a three-character symbol at
            // index 4 sets 6, and the walk goes on at 7.
            i += symbol->get_length() - 1;
            prev = 0;
            continue;
        }
        float w = ZundaText::GetGlyphWidth(ch, prev);
        if (w == 0.0f)
            continue;
        w += ZundaText::finalSpacingX;
        // A width of 7.2 rounds to 7, which is odd, and becomes 8.2; a width of 8.3 stays as it
        // is.
        if (evenWidths)
            w += static_cast<float>(Round(w) % 2);
        if (Round(pen.x + w) > ZundaText::rectWidth)
            newLine(w);
        else
            pen.x += w;
        prev = ch;
    }
    return pen;
}
} // namespace

// Returns the width of the widest line and the total height. The last line has not been recorded
// by the walk, so it is compared here; at line height 20, "a" and "b" on two lines give a height
// of 40.
Vector2 ZundaText::CalculatePrintedSize(brask::String* text)
{
    if (IsEmpty(text))
        return Vector2(0.0f, 0.0f);
    if (encoding)
        text = StripSymbols(text);
    // Comes after stripping so that the font is asked for the visible characters and not for those
    // of the tags.
    Prepare(text);
    const Pen pen = Walk(text, false);
    return Vector2(pen.x > pen.maxX ? pen.x - finalSpacingX : pen.maxX, pen.y + finalLineHeight);
}

// Unlike CalculatePrintedSize, this takes the pen on the last line, however wide the earlier lines
// were. The y value is the lower edge of that line.
Vector2 ZundaText::CalculateEndPos(brask::String* text)
{
    if (IsEmpty(text))
        return Vector2(0.0f, 0.0f);
    if (encoding)
        text = StripSymbols(text);
    Prepare(text);
    const Pen pen = Walk(text, true);
    return Vector2(pen.x - finalSpacingX, pen.y + finalLineHeight);
}

// Finds where the longest tail of the text that fits in rectWidth begins. It collects a width for
// each character and then adds them up from the end. The result is an index from 0, when
// everything fits, to the text's length.
int32_t ZundaText::CalculateOffsetToFit(brask::String* text)
{
    if (IsEmpty(text) || rectWidth < 1)
        return 0;
    Prepare(text);
    BetterList<float>* sizes = Sizes();
    sizes->Clear();
    const int32_t length = text->Length();
    int32_t prev = 0;
    for (int32_t i = 0; i < length; ++i)
    {
        const char16_t ch = text->Chars()[i];
        BMSymbol* symbol = useSymbols ? GetSymbol(text, i, length) : nullptr;
        if (symbol != nullptr)
        {
            sizes->Add(finalSpacingX + fontScale * static_cast<float>(symbol->get_advance()));
            // The symbol's whole width sits on its first character and the others get 0, so that
            // the list keeps one entry per character and positions in it can serve as text
            // indices.
            for (int32_t k = 1; k < symbol->get_length() && i + 1 < length; ++k)
            {
                sizes->Add(0.0f);
                ++i;
            }
            prev = 0;
            continue;
        }
        const float w = GetGlyphWidth(ch, prev);
        sizes->Add(w != 0.0f ? finalSpacingX + w : 0.0f);
        prev = ch;
    }
    float remaining = static_cast<float>(rectWidth);
    int32_t at = sizes->size;
    while (at > 0 && remaining > 0.0f)
        remaining -= (*sizes)[--at];
    // The last width taken went over the limit, so that character is given back. With four widths
    // of 10 and rectWidth 25, the remainder goes 15, 5, -5 at index 1, and the result is 2. An
    // exact fit ends at 0 and gives nothing back.
    if (remaining < 0.0f)
        ++at;
    sizes->Clear();
    return at;
}

brask::String* ZundaText::GetEndOfLineThatFits(brask::String* text)
{
    if (text == nullptr)
        return nullptr;
    const int32_t offset = CalculateOffsetToFit(text);
    const std::u16string all = Units(text);
    // The offset is at most the text's length, so the cut stays in range; at the full length it
    // yields an empty string.
    return NewText(all.substr(static_cast<size_t>(offset)));
}

// Breaks the line in the output: "ab " and "ab" both become "ab" and a line feed. A lone space is
// kept and the line feed is added after it.
void ZundaText::EndLine(std::u16string& s)
{
    if (s.size() > 1 && s.back() == u' ')
        s.back() = u'\n';
    else
        s.push_back(u'\n');
}

// Keeps the number of characters, so indices into the wrapped text still match the source. If
// there is no trailing space, no line feed is written.
void ZundaText::ReplaceSpaceWithNewline(std::u16string& s)
{
    if (s.size() > 1 && s.back() == u' ')
        s.back() = u'\n';
}

// Writes the text with line feeds added to finalText and returns whether it fitted. Words are
// copied to the output as they are completed, and a word that overflows moves to the next line.
// The output is set even when the result is false, so the caller gets the part that fitted.
bool ZundaText::WrapText(brask::String* text, brask::String*& finalText, bool keepCharCount)
{
    // The line height is tested too because it is a divisor below.
    if (rectWidth < 1 || rectHeight < 1 || finalLineHeight < 1.0f)
    {
        finalText = brask::String::New("");
        return false;
    }
    const float height = maxLines > 0
                             ? std::min(static_cast<float>(rectHeight), finalLineHeight * static_cast<float>(maxLines))
                             : static_cast<float>(rectHeight);
    int32_t maxLineCount = maxLines > 0 ? maxLines : 1000000;
    // With rectHeight 50, line height 20 and no line limit, 2.5 + 0.01 gives two lines. The small
    // addition keeps a quotient just under a whole number from losing a line.
    maxLineCount =
        static_cast<int32_t>(std::floor(std::min(static_cast<float>(maxLineCount), height / finalLineHeight) + 0.01f));
    // Not even one line fits, as with rectHeight 15 and line height 20.
    if (maxLineCount == 0)
    {
        finalText = brask::String::New("");
        return false;
    }
    if (IsEmpty(text))
        text = brask::String::New(" ");
    Prepare(text);
    const std::u16string s = Units(text);
    const int32_t length = static_cast<int32_t>(s.size());
    std::u16string out;
    float remaining = static_cast<float>(rectWidth);
    // Here start is the first character not yet copied and offset is the one being looked at, so
    // the stretch between them is the pending word.
    int32_t start = 0, offset = 0, lineCount = 1, prev = 0;
    // lineIsEmpty means that no finished word has been copied to the current line, so there is
    // nothing to break after. eastern stays set for the rest of the text once such a character is
    // met.
    bool lineIsEmpty = true, fits = true, eastern = false;
    const auto copy = [&](int32_t from, int32_t to) {
        if (to > from)
            out.append(s, static_cast<size_t>(from), static_cast<size_t>(to - from));
    };
    const auto endLine = [&] {
        if (keepCharCount)
            ReplaceSpaceWithNewline(out);
        else
            EndLine(out);
    };
    for (; offset < length; ++offset)
    {
        const char16_t ch = s[static_cast<size_t>(offset)];
        // From here on spaces no longer end words, and splitting a run between two characters is
        // not counted as a failure to fit.
        if (ch >= 0x3000)
            eastern = true;
        if (ch == u'\n')
        {
            // Leaves offset on the line feed, which the return statement uses to tell that text
            // remains. With one line allowed, "a" and "b" on two lines give "a" and false.
            if (lineCount == maxLineCount)
                break;
            remaining = static_cast<float>(rectWidth);
            // A pending word is copied together with its line feed; otherwise the text up to here
            // is already in the output and the line feed alone is added.
            if (start < offset)
                copy(start, offset + 1);
            else
                out.push_back(u'\n');
            lineIsEmpty = true;
            ++lineCount;
            start = offset + 1;
            prev = 0;
            continue;
        }
        if (encoding)
        {
            int32_t after = offset;
            if (ParseSymbol(text, after))
            {
                // A tag costs no width, but start does not move, so the tag is copied along with
                // the word around it.
                offset = after - 1;
                continue;
            }
        }
        BMSymbol* symbol = useSymbols ? GetSymbol(text, offset, length) : nullptr;
        float cost;
        if (symbol != nullptr)
            cost = finalSpacingX + static_cast<float>(symbol->get_advance()) * fontScale;
        else
        {
            const float w = GetGlyphWidth(ch, prev);
            if (w == 0.0f)
                continue;
            cost = w + finalSpacingX;
        }
        remaining -= cost;
        if (ch == u' ' && !eastern)
        {
            if (prev == u' ')
            {
                out.push_back(u' ');
                start = offset + 1;
            }
            else if (start < offset)
            {
                // The word ends here; the last line's last word leaves out the space after it.
                const bool dropSpace = remaining <= 0.0f && lineCount == maxLineCount;
                copy(start, dropSpace ? offset : offset + 1);
                lineIsEmpty = false;
                start = offset + 1;
            }
        }
        // Three outcomes follow: move the pending word to a new line, stop because this was the
        // last line, or split the word here.
        if (Round(remaining) < 0)
        {
            if (!lineIsEmpty && lineCount != maxLineCount)
            {
                lineIsEmpty = true;
                remaining = static_cast<float>(rectWidth);
                // Goes back to walk the pending word again on the new line; one less because the
                // loop adds one. With glyphs 10 wide and rectWidth 40, "aa bb" overflows at the
                // second b, the space becomes a line feed and the walk resumes at index 3.
                offset = start - 1;
                prev = 0;
                ++lineCount;
                endLine();
                continue;
            }
            copy(start, offset);
            // Splitting a word counts as not fitting, though the walk goes on. A space or a text
            // marked eastern may break here without that.
            fits = fits && (eastern || ch == u' ');
            if (lineCount == maxLineCount)
            {
                ++lineCount;
                start = offset;
                finalText = NewText(out);
                return false;
            }
            // A word longer than the line is cut: with glyphs 10 wide and rectWidth 30, "aaaaa"
            // becomes "aaa" and "aa" on two lines, and the result is false.
            endLine();
            lineIsEmpty = true;
            if (ch == u' ')
            {
                // The space that overflowed is dropped, as the line break takes its place.
                start = offset + 1;
                remaining = static_cast<float>(rectWidth);
            }
            else
            {
                start = offset;
                // The character that overflowed opens the new line. The loop will not visit it
                // again, so its cost is taken off now.
                remaining = static_cast<float>(rectWidth) - cost;
            }
            ++lineCount;
            prev = 0;
        }
        else
            prev = ch;
        // Reached when the symbol was kept or opened a new line. The case that walks a word again
        // has left by then, so the symbol is not skipped there.
        if (symbol != nullptr)
        {
            offset += symbol->get_length() - 1;
            prev = 0;
        }
    }
    // Copies what is still pending, up to the end of the text or the line feed at which the walk
    // stopped.
    copy(start, std::min(offset, length));
    finalText = NewText(out);
    // A walk that stopped at a line feed of the last allowed line left text out: it did not fit.
    return fits && offset >= length;
}

// ---- Printing --------------------------------------------------------------------------------

void ZundaText::Align(BetterList<Vector3>* verts, int32_t indexOffset, float printedWidth)
{
    const float width = static_cast<float>(rectWidth);
    switch (alignment)
    {
        case Alignment::Right:
        {
            const float padding = width - printedWidth;
            // A line wider than the rectangle stays at its left edge and is not pushed out to the
            // left.
            if (padding >= 0.0f)
                Shift(verts, indexOffset, padding);
            break;
        }
        case Alignment::Center:
        {
            float padding = (width - printedWidth) * 0.5f;
            if (padding >= 0.0f)
            {
                const int32_t diff = Round(width - printedWidth);
                const int32_t intWidth = Round(width);
                // Adds half a unit when the gap and the full width differ in parity. With width
                // 100 and 91 printed, the gap 9 gives 4.5 and becomes 5; with width 101 and 91
                // printed, 5 becomes 5.5.
                if ((diff & 1) != (intWidth & 1))
                    padding += 0.5f * fontScale;
                Shift(verts, indexOffset, padding);
            }
            break;
        }
        case Alignment::Justified:
        {
            // Short lines and nearly full ones keep their spacing: at width 100, a line of 60 is
            // left alone, and so is one of 99, whose gap is under 2.
            if (printedWidth < width * 0.65f || (width - printedWidth) * 0.5f < 1.0f)
                return;
            // Four vertices make one quad, so the caller must have added whole quads.
            const int32_t chars = (verts->size - indexOffset) / 4;
            if (chars < 1)
                return;
            const float step = 1.0f / static_cast<float>(chars - 1);
            const float scale = width / printedWidth;
            for (int32_t j = 1; j < chars; ++j)
            {
                const int32_t q = indexOffset + j * 4;
                const float x0 = (*verts)[q].x;
                // Relies on the vertex order Print uses: two on the left edge, then two on the
                // right.
                const float x1 = (*verts)[q + 2].x;
                const float w = x1 - x0;
                const float t = static_cast<float>(j) * step;
                // The first quad stays, the last ends at the right edge, and those between are
                // spread by t with their width kept. With width 100 and 80 printed, a last quad
                // from 70 to 80 scales to 87.5 and moves to 90, and its right side lands on 100.
                const float left = static_cast<float>(Round(x0 * scale + (x1 * scale - w - x0 * scale) * t));
                const float right = static_cast<float>(Round(x0 * scale + w + (x1 * scale - x0 * scale - w) * t));
                (*verts)[q].x = left;
                (*verts)[q + 1].x = left;
                (*verts)[q + 2].x = right;
                (*verts)[q + 3].x = right;
            }
            break;
        }
        default: break;
    }
}

// Appends one quad per visible glyph, four when bold, plus one for an underline or strike. The
// texture and colour lists may be null; those given get as many entries as vertices are added, in
// the same order, so the lists stay parallel.
void ZundaText::Print(brask::String* text, BetterList<Vector3>* verts, BetterList<Vector2>* uvs,
                      BetterList<Color32>* cols)
{
    if (IsEmpty(text) || verts == nullptr)
        return;
    // The first vertex of the current line. It moves on after each alignment so that a finished
    // line is not shifted twice.
    int32_t indexOffset = verts->size;
    Prepare(text);
    BetterList<Color>* colors = Colors();
    // White at the bottom of the list leaves the tint unchanged and gives six-digit colour tags an
    // alpha of 1. Each later return clears the list, or the next call would start on leftover
    // colours.
    colors->Add(Color(1, 1, 1, 1));
    Color32 uc = Color32(tint);
    Color gb = tint * gradientBottom;
    Color gt = tint * gradientTop;
    const float sizePD = static_cast<float>(finalSize) * pixelDensity;
    const bool bitmap = brask::IsAlive(bitmapFont.Get());
    KestoEngine::Rect uvRect(0.0f, 0.0f, 1.0f, 1.0f);
    float invX = 0.0f, invY = 0.0f;
    if (bitmap)
    {
        uvRect = bitmapFont->get_uvRect();
        invX = uvRect.width() / static_cast<float>(bitmapFont->get_texWidth());
        invY = uvRect.height() / static_cast<float>(bitmapFont->get_texHeight());
    }
    // Turns atlas pixels into texture coordinates and flips y. On a 256 by 256 texture used in
    // full, the point 64, 64 becomes 0.25, 0.75.
    const auto toUV = [&](Vector2 p) { return Vector2(uvRect.xMin() + invX * p.x, uvRect.yMax() - invY * p.y); };
    int32_t sub = 0;
    bool bold = false, italic = false, underline = false, strike = false;
    float x = 0.0f, y = 0.0f;
    int32_t prev = 0;
    const int32_t length = text->Length();
    // Ends the line at the pen: aligns what it printed unless alignment is Left.
    const auto alignLine = [&] {
        // Needs the pen at the end of the line, so it has to run before x is set back to 0.
        if (alignment != Alignment::Left && indexOffset < verts->size)
        {
            Align(verts, indexOffset, x - finalSpacingX);
            indexOffset = verts->size;
        }
    };
    for (int32_t i = 0; i < length; ++i)
    {
        char16_t ch = text->Chars()[i];
        if (ch == u'\n')
        {
            if (alignment != Alignment::Left)
            {
                Align(verts, indexOffset, x - finalSpacingX);
                indexOffset = verts->size;
            }
            y += finalLineHeight;
            x = 0.0f;
            prev = 0;
            continue;
        }
        if (ch < u' ')
        {
            prev = ch;
            continue;
        }
        if (encoding)
        {
            int32_t after = i;
            if (ParseSymbol(text, after, colors, premultiply, sub, bold, italic, underline, strike))
            {
                // The top colour after the tag, multiplied by the tint. There is at least the
                // white entry, so the read is valid even after surplus closing tags.
                const Color fc = tint * (*colors)[colors->size - 1];
                uc = Color32(fc);
                if (gradient)
                {
                    gb = gradientBottom * fc;
                    gt = gradientTop * fc;
                }
                i = after - 1;
                continue;
            }
        }
        BMSymbol* symbol = useSymbols ? GetSymbol(text, i, length) : nullptr;
        if (symbol != nullptr)
        {
            float v0x = x + static_cast<float>(symbol->get_offsetX()) * fontScale;
            float v1x = v0x + static_cast<float>(symbol->get_width()) * fontScale;
            float v1y = -(y + static_cast<float>(symbol->get_offsetY()) * fontScale);
            float v0y = v1y - static_cast<float>(symbol->get_height()) * fontScale;
            if (Round(x + static_cast<float>(symbol->get_advance()) * fontScale) > rectWidth)
            {
                // At the start of a line a new line would not help, so printing stops here; the
                // quads already added remain.
                if (x == 0.0f)
                {
                    colors->Clear();
                    return;
                }
                alignLine();
                // The corners were worked out from the old pen, so its x is taken off and they
                // drop by one line.
                v0x -= x;
                v1x -= x;
                v0y -= finalLineHeight;
                v1y -= finalLineHeight;
                y += finalLineHeight;
                x = 0.0f;
            }
            verts->Add(Vector3(v0x, v0y, 0));
            verts->Add(Vector3(v0x, v1y, 0));
            verts->Add(Vector3(v1x, v1y, 0));
            verts->Add(Vector3(v1x, v0y, 0));
            if (uvs != nullptr)
            {
                const KestoEngine::Rect r = symbol->get_uvRect();
                uvs->Add(Vector2(r.xMin(), r.yMin()));
                uvs->Add(Vector2(r.xMin(), r.yMax()));
                uvs->Add(Vector2(r.xMax(), r.yMax()));
                uvs->Add(Vector2(r.xMax(), r.yMin()));
            }
            if (cols != nullptr)
            {
                // Unless symbols are coloured they keep their own look and take just the text's
                // alpha, so they fade along with it.
                const Color32 c = symbolStyle == SymbolStyle::Colored ? uc : Color32(255, 255, 255, uc.a);
                for (int k = 0; k < 4; ++k)
                    cols->Add(c);
            }
            x += finalSpacingX + static_cast<float>(symbol->get_advance()) * fontScale;
            i += symbol->get_length() - 1;
            prev = 0;
            continue;
        }
        GlyphInfo* g = GetGlyph(ch, prev);
        if (g == nullptr)
            continue;
        // Copies, because the scaling below must not alter the shared glyph; its unscaled heights
        // are needed again for the gradient.
        Vector2 gv0 = g->v0, gv1 = g->v1;
        if (sub != 0)
        {
            gv0 = Scaled(gv0, 0.75f);
            gv1 = Scaled(gv1, 0.75f);
            // Text at three quarters of its size is lowered by 40 percent of the font size or
            // raised by 5 percent: with size 16, -6.4 or 0.8.
            const float move = sub == 1 ? -fontScale * static_cast<float>(fontSize) * 0.4f
                                        : fontScale * static_cast<float>(fontSize) * 0.05f;
            gv0.y += move;
            gv1.y += move;
        }
        float v0x = x + gv0.x, v1x = x + gv1.x;
        float v0y = gv0.y - y, v1y = gv1.y - y;
        float w = g->advance;
        // Negative spacing lets one more glyph in, while positive spacing is left out, so that the
        // gap after a glyph does not by itself force a new line.
        if (finalSpacingX < 0.0f)
            w += finalSpacingX;
        if (Round(x + w) > rectWidth)
        {
            if (x == 0.0f)
            {
                colors->Clear();
                return;
            }
            alignLine();
            v0x -= x;
            v1x -= x;
            v0y -= finalLineHeight;
            v1y -= finalLineHeight;
            y += finalLineHeight;
            x = 0.0f;
        }
        // The left end of the underline or strike, taken after a possible line change so that it
        // starts at 0 on the new line.
        const float prevX = x;
        // A decorated space takes on another character so that the skip of plain spaces below does
        // not apply and the line runs on through the gap.
        if (ch == u' ')
        {
            if (underline)
                ch = u'_';
            else if (strike)
                ch = u'-';
        }
        x += sub == 0 ? finalSpacingX + g->advance : (finalSpacingX + g->advance) * 0.75f;
        // Taken from the text and not from ch, which may have been replaced just above; kerning
        // must see the real character.
        prev = text->Chars()[i];
        if (ch == u' ')
            continue;
        const Vector2 u0 = bitmap ? toUV(g->u0) : g->u0;
        const Vector2 u1 = bitmap ? toUV(g->u1) : g->u1;
        const int passes = bold ? 4 : 1;
        if (uvs != nullptr)
            for (int p = 0; p < passes; ++p)
            {
                uvs->Add(u0);
                // A glyph stored rotated in the texture swaps the second and fourth corners; the
                // first and third are the same either way.
                uvs->Add(g->rotatedUVs ? Vector2(u1.x, u0.y) : Vector2(u0.x, u1.y));
                uvs->Add(u1);
                uvs->Add(g->rotatedUVs ? Vector2(u0.x, u1.y) : Vector2(u1.x, u0.y));
            }
        if (cols != nullptr)
        {
            // Such a glyph occupies one channel of a packed texture. Colours are reduced to at
            // most 0.49 and the glyph's own channel is raised by 0.51, which marks it: white with
            // channel 4 gives red 1.0 and the others 0.49. The gradient is not applied to these.
            if (g->channel != 0 && g->channel != 15)
            {
                Color c = Color(uc) * 0.49f;
                switch (g->channel)
                {
                    case 1: c.b += 0.51f; break;
                    case 2: c.g += 0.51f; break;
                    case 4: c.r += 0.51f; break;
                    case 8: c.a += 0.51f; break;
                    default: break;
                }
                const Color32 packed(c);
                for (int k = 0; k < 4 * passes; ++k)
                    cols->Add(packed);
            }
            else if (gradient)
            {
                // Gives the height within the line from 0 at the bottom to 1 at the top. With size
                // 16 and scale 1, edges at -13 and -3 give 0.1875 and 0.8125. Dividing by
                // fontScale undoes the scaling in GetGlyph.
                const float lo = (sizePD + g->v0.y / fontScale) / sizePD;
                const float hi = (sizePD + g->v1.y / fontScale) / sizePD;
                s_c0 = Color32(Color::Lerp(gb, gt, std::clamp(lo, 0.0f, 1.0f)));
                s_c1 = Color32(Color::Lerp(gb, gt, std::clamp(hi, 0.0f, 1.0f)));
                for (int p = 0; p < passes; ++p)
                {
                    cols->Add(s_c0);
                    cols->Add(s_c1);
                    cols->Add(s_c1);
                    cols->Add(s_c0);
                }
            }
            else
                for (int k = 0; k < 4 * passes; ++k)
                    cols->Add(uc);
        }
        // A tenth of the height: for a glyph 10 high the top moves right by 1 and the bottom left
        // by 1.
        const float slant = italic ? 0.1f * (v1y - v0y) : 0.0f;
        // Bold draws the glyph four times with small offsets. The texture and colour loops above
        // run the same number of passes.
        for (int p = 0; p < passes; ++p)
        {
            const float a = bold ? mBoldOffset[2 * p] : 0.0f;
            const float b = bold ? mBoldOffset[2 * p + 1] : 0.0f;
            verts->Add(Vector3(v0x + a - slant, v0y + b, 0));
            verts->Add(Vector3(v0x + a + slant, v1y + b, 0));
            verts->Add(Vector3(v1x + a + slant, v1y + b, 0));
            verts->Add(Vector3(v1x + a - slant, v0y + b, 0));
        }
        if (underline || strike)
        {
            // Strike wins if both are on. This lookup overwrites the shared glyph, so g must not
            // be read from here on.
            GlyphInfo* dash = GetGlyph(strike ? u'-' : u'_', prev);
            if (dash == nullptr)
                continue;
            if (uvs != nullptr)
            {
                const Vector2 d0 = bitmap ? toUV(dash->u0) : dash->u0;
                const Vector2 d1 = bitmap ? toUV(dash->u1) : dash->u1;
                // The quad's four corners share one point in the middle of the dash, so it can be
                // stretched to the full advance without showing the dash's ends.
                const Vector2 centre((d0.x + d1.x) * 0.5f, (d0.y + d1.y) * 0.5f);
                for (int k = 0; k < 4; ++k)
                    uvs->Add(centre);
            }
            // Runs from the old pen to the new one, spacing included, so neighbouring pieces join
            // up.
            verts->Add(Vector3(prevX, dash->v0.y - y, 0));
            verts->Add(Vector3(prevX, dash->v1.y - y, 0));
            verts->Add(Vector3(x, dash->v1.y - y, 0));
            verts->Add(Vector3(x, dash->v0.y - y, 0));
            if (cols != nullptr)
            {
                Color c2 = Color(uc);
                // The v0 edge is fainter than the v1 edge, which keeps the text colour; a strike
                // is also darkened at that edge.
                c2.a *= 0.75f;
                if (strike)
                {
                    c2.r *= 0.5f;
                    c2.g *= 0.5f;
                    c2.b *= 0.5f;
                }
                const Color32 uc2(c2);
                cols->Add(uc2);
                cols->Add(uc);
                cols->Add(uc);
                cols->Add(uc2);
            }
        }
    }
    if (alignment != Alignment::Left && indexOffset < verts->size)
        Align(verts, indexOffset, x - finalSpacingX);
    colors->Clear();
}

// Appends points that GetClosestCharacter can search, with the matching text index at the same
// place in indices. A printed character gets a point at its left and one at its right, the latter
// with index i + 1.
void ZundaText::PrintCharacterPositions(brask::String* text, BetterList<Vector3>* verts, BetterList<int32_t>* indices)
{
    if (verts == nullptr || indices == nullptr)
        return;
    if (IsEmpty(text))
        text = brask::String::New(" ");
    Prepare(text);
    // Points lie at mid-height of the line: with size 16 and scale 1 the first line's y is -8.
    const float halfSize = static_cast<float>(fontSize) * fontScale * 0.5f;
    int32_t indexOffset = verts->size;
    float x = 0.0f, y = 0.0f;
    int32_t prev = 0;
    const int32_t length = text->Length();
    for (int32_t i = 0; i < length; ++i)
    {
        // Added before the character is examined, so line feeds get a position too. If the
        // character then wraps, this point stays at the end of the upper line.
        verts->Add(Vector3(x, -y - halfSize, 0));
        indices->Add(i);
        const char16_t ch = text->Chars()[i];
        if (ch == u'\n')
        {
            if (alignment != Alignment::Left)
            {
                Align(verts, indexOffset, x - finalSpacingX);
                indexOffset = verts->size;
            }
            x = 0.0f;
            y += finalLineHeight;
            prev = 0;
            continue;
        }
        if (ch < u' ')
        {
            prev = 0;
            continue;
        }
        if (encoding)
        {
            int32_t after = i;
            if (ParseSymbol(text, after))
            {
                i = after - 1;
                continue;
            }
        }
        BMSymbol* symbol = useSymbols ? GetSymbol(text, i, length) : nullptr;
        float w;
        if (symbol != nullptr)
            w = static_cast<float>(symbol->get_advance()) * fontScale + finalSpacingX;
        else
        {
            w = GetGlyphWidth(ch, prev);
            if (w == 0.0f)
                continue;
            w += finalSpacingX;
        }
        float next = x + w;
        if (Round(next) > rectWidth)
        {
            if (x == 0.0f)
                return;
            if (alignment != Alignment::Left && indexOffset < verts->size)
            {
                // Uses the pen of the finished line, as x is not replaced until further down.
                Align(verts, indexOffset, x - finalSpacingX);
                indexOffset = verts->size;
            }
            y += finalLineHeight;
            next = w;
        }
        verts->Add(Vector3(next, -y - halfSize, 0));
        indices->Add(i + 1);
        x = next;
        if (symbol != nullptr)
        {
            i += symbol->get_length() - 1;
            prev = 0;
        }
        else
            prev = ch;
    }
    if (alignment != Alignment::Left && indexOffset < verts->size)
        Align(verts, indexOffset, x - finalSpacingX);
}

// Appends a caret quad at end and one highlight quad per selected line between start and end.
// Either list may be null if it is not wanted.
void ZundaText::PrintCaretAndSelection(brask::String* text, int32_t start, int32_t end, BetterList<Vector3>* caret,
                                       BetterList<Vector3>* highlight)
{
    // An empty text becomes a space so that the walk runs and the caret still has a place.
    if (IsEmpty(text))
        text = brask::String::New(" ");
    Prepare(text);
    // Read before the swap, so the caret stays at the end the caller passed: start 7 and end 3 put
    // it at 3 and highlight 3 to 7.
    const int32_t caretPos = end;
    if (start > end)
        std::swap(start, end);
    const float fs = static_cast<float>(fontSize) * fontScale;
    const int32_t caretOffset = caret != nullptr ? caret->size : 0;
    int32_t highlightOffset = highlight != nullptr ? highlight->size : 0;
    float x = 0.0f, y = 0.0f;
    int32_t prev = 0;
    bool highlighting = false, caretSet = false;
    // The lower and upper right corners of the last character walked. They are needed because a
    // highlight is closed when the character after it, or the line's end, is reached.
    Vector2 last0(0, 0), last1(0, 0);
    // Two units wide around the given x: at 10 it runs from 9 to 11, over the full font height.
    const auto caretQuad = [&](float at) {
        caret->Add(Vector3(at - 1.0f, -y - fs, 0));
        caret->Add(Vector3(at - 1.0f, -y, 0));
        caret->Add(Vector3(at + 1.0f, -y, 0));
        caret->Add(Vector3(at + 1.0f, -y - fs, 0));
    };
    // Shows a selected line end that has no selected character beside it, such as an empty line.
    const auto thinHighlight = [&](float at) {
        highlight->Add(Vector3(at, -y - fs, 0));
        highlight->Add(Vector3(at, -y, 0));
        highlight->Add(Vector3(at + 2.0f, -y, 0));
        highlight->Add(Vector3(at + 2.0f, -y - fs, 0));
    };
    // Adds the right edge to the left edge already in the list, which completes the quad. It must
    // run before Align, which counts in whole quads when justifying.
    const auto closeHighlight = [&] {
        highlight->Add(Vector3(last1.x, last1.y, 0));
        highlight->Add(Vector3(last0.x, last0.y, 0));
        highlighting = false;
    };
    // The end of a line at pen x (a line feed at index i, or an automatic wrap).
    const auto endLine = [&](int32_t i) {
        // The caret is aligned with the line it stands on. Setting the local pointer to null then
        // keeps later lines from adding or moving anything in that list.
        if (caret != nullptr && caretSet)
        {
            if (alignment != Alignment::Left)
                Align(caret, caretOffset, x - finalSpacingX);
            caret = nullptr;
        }
        if (highlight != nullptr)
        {
            if (highlighting)
                closeHighlight();
            else if (start <= i && i < end)
                thinHighlight(x);
            if (alignment != Alignment::Left && highlightOffset < highlight->size)
            {
                Align(highlight, highlightOffset, x - finalSpacingX);
                highlightOffset = highlight->size;
            }
        }
    };
    const int32_t length = text->Length();
    for (int32_t i = 0; i < length; ++i)
    {
        // Tests for at least caretPos because the walk jumps over tags and symbols; a caret inside
        // one appears at the next index visited.
        if (caret != nullptr && !caretSet && i >= caretPos)
        {
            caretQuad(x);
            caretSet = true;
        }
        const char16_t ch = text->Chars()[i];
        if (ch == u'\n')
        {
            // Must come before the pen is reset, since it draws and aligns at the old position.
            endLine(i);
            x = 0.0f;
            y += finalLineHeight;
            prev = 0;
            continue;
        }
        if (ch < u' ')
        {
            prev = 0;
            continue;
        }
        if (encoding)
        {
            int32_t after = i;
            if (ParseSymbol(text, after))
            {
                i = after - 1;
                continue;
            }
        }
        BMSymbol* symbol = useSymbols ? GetSymbol(text, i, length) : nullptr;
        const float width =
            symbol != nullptr ? static_cast<float>(symbol->get_advance()) * fontScale : GetGlyphWidth(ch, prev);
        if (width == 0.0f)
            continue;
        float v0x = x, v1x = x + width;
        float v0y = -y - fs, v1y = -y;
        if (Round(v1x + finalSpacingX) > rectWidth)
        {
            if (x == 0.0f)
                return;
            // Runs while y still names the old line; the corners worked out above are moved to the
            // new line afterwards.
            endLine(i);
            y += finalLineHeight;
            v0x = 0.0f;
            v1x = width;
            v0y -= finalLineHeight;
            v1y -= finalLineHeight;
            x = 0.0f;
        }
        x += width + finalSpacingX;
        if (highlight != nullptr)
        {
            // Leaving the selection closes the highlight at the previous character's right edge,
            // so last0 and last1 are updated after this block.
            if (i < start || i >= end)
            {
                if (highlighting)
                    closeHighlight();
            }
            else if (!highlighting)
            {
                highlighting = true;
                highlight->Add(Vector3(v0x, v0y, 0));
                highlight->Add(Vector3(v0x, v1y, 0));
            }
        }
        last0 = Vector2(v1x, v0y);
        last1 = Vector2(v1x, v1y);
        if (symbol != nullptr)
        {
            i += symbol->get_length() - 1;
            prev = 0;
        }
        else
            prev = ch;
    }
    if (caret != nullptr)
    {
        // A caret at or after the end of the text was not placed during the walk and goes to the
        // final pen position.
        if (!caretSet)
            caretQuad(x);
        if (alignment != Alignment::Left)
            Align(caret, caretOffset, x - finalSpacingX);
    }
    if (highlight != nullptr)
    {
        if (highlighting)
            closeHighlight();
        else if (start < length && end == length)
            thinHighlight(x);
        if (alignment != Alignment::Left && highlightOffset < highlight->size)
            Align(highlight, highlightOffset, x - finalSpacingX);
    }
}

// Picks the nearest line by y first and then the nearest point by x, so a point on a closer line
// wins even if another is nearer sideways. Equal distances keep the earlier point. A null or empty
// list gives 0.
int32_t ZundaText::GetClosestCharacter(BetterList<Vector3>* verts, Vector2 pos)
{
    float bestY = FLT_MAX, bestX = FLT_MAX;
    int32_t best = 0;
    for (int32_t i = 0; verts != nullptr && i < verts->size; ++i)
    {
        const float dy = std::fabs(pos.y - (*verts)[i].y);
        if (dy > bestY)
            continue;
        const float dx = std::fabs(pos.x - (*verts)[i].x);
        // A closer line discards the x distance found so far, since it belonged to another line.
        // Points of one line share the same y, as alignment changes x alone.
        if (dy < bestY)
        {
            bestY = dy;
            bestX = dx;
            best = i;
        }
        else if (dx < bestX)
        {
            bestX = dx;
            best = i;
        }
    }
    return best;
}

void ZundaText::Register(brask::ClassBuilder<ZundaText>& c)
{
    c.Name("", "ZundaText")
        .Method("StripSymbols", &ZundaText::StripSymbols)
        .Method("CalculatePrintedSize", &ZundaText::CalculatePrintedSize)
        .Method("CalculateEndPos", &ZundaText::CalculateEndPos)
        .Method("CalculateOffsetToFit", &ZundaText::CalculateOffsetToFit)
        .Method("GetEndOfLineThatFits", &ZundaText::GetEndOfLineThatFits)
        .Method("GetClosestCharacter", &ZundaText::GetClosestCharacter);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterZundaTextClasses()
{
    brask::ClassOf<ZundaText>();
}
} // namespace zunda
