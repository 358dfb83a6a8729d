// The glyph cache of dynamic fonts with glyphs of sizes the tests choose: sharing, codes below
// 32, transposed storage, packing positions and pages, rebuild then growth, the size limit, and
// the tables of static fonts (overrides, old pixel scales).
#include <map>
#include <utility>

#include "tests/Runtime/Filters/Misc/FontTestWorld.h"
#include "tests/Support/LogCapture.h"

namespace
{
// Glyph sizes by code; every other code renders as 8 × 8.
std::map<UInt16, std::pair<unsigned, unsigned>> gGlyphSizes;
// SyntheticGlyph returns a pointer into this buffer, so the pixels of one glyph are valid only
// until the next call refills it.
std::vector<UInt8> gGlyphPixels;
// Counts the calls of the renderer. An unchanged count after a request shows that the glyph came
// from the cache.
int gGlyphRenders = 0;

// Pixel (r, c) of a synthetic glyph: distinct enough to see a transposition.
UInt8 SyntheticPixel(unsigned r, unsigned c, unsigned width)
{
    // Values stay within 1 to 251, so no pixel is 0. A 5 × 3 glyph gets 1 to 15: each pixel is
    // unique and none equals the row padding 0xEE.
    return static_cast<UInt8>((r * width + c) % 251 + 1);
}

// The two unnamed parameters are ignored, so a glyph keeps the size set in gGlyphSizes whatever
// size or style is requested. Positions in the texture can then be computed by hand.
const UInt8* SyntheticGlyph(UInt16 code, int, unsigned, unsigned& width, unsigned& height, unsigned& pitch, Rectf& vert,
                            float& advance)
{
    gGlyphRenders++;
    auto it = gGlyphSizes.find(code);
    width = it != gGlyphSizes.end() ? it->second.first : 8;
    height = it != gGlyphSizes.end() ? it->second.second : 8;
    // Rows padded to show that the cache packs them tight.
    pitch = width + 3;
    // The whole buffer starts as padding and the loop overwrites only the glyph. For 5 × 3 the
    // pitch is 8, so 15 of the 24 bytes are pixels and 9 stay 0xEE.
    gGlyphPixels.assign(size_t(pitch) * height, 0xEE);
    for (unsigned r = 0; r < height; ++r)
        for (unsigned c = 0; c < width; ++c)
            gGlyphPixels[size_t(r) * pitch + c] = SyntheticPixel(r, c, width);
    // The height is negative because the rect runs down from its top edge. A 16 × 16 glyph gives
    // (1, -2, 16, -16), the base of the padding expectations.
    vert = Rectf(1, -2, float(width), -float(height));
    advance = float(width + 1);
    return gGlyphPixels.data();
}

class FontCacheTest : public FontTestWorld
{
protected:
    // The size table and the counter are globals that outlive a test, so they are cleared here.
    // Otherwise sizes chosen by one test would leak into the next.
    void SetUp() override
    {
        FontTestWorld::SetUp();
        gGlyphSizes.clear();
        gGlyphRenders = 0;
        Font::SetGlyphRendererForTests(&SyntheticGlyph);
    }
    // Size 0 stands for the font's own size and style 0 for regular.
    static bool Cache(Font& font, const std::u16string& text, int size = 0, unsigned style = 0)
    {
        return font.RequestCharactersInTexture(text, size, style);
    }
};

// Asks for the same glyph under both names of the font's own size, 16 and 0, then looks at the
// cached rects and the render count to see that they share one entry.
TEST_F(FontCacheTest, OwnSizeSharesTheGlyphAndControlCodesAreNeverCached)
{
    Font* font = MakeDynamicFont(16);
    ASSERT_TRUE(Cache(*font, u"A", 16));
    ASSERT_TRUE(Cache(*font, u"A", 0));
    EXPECT_EQ(1u, font->GetCharacterRects().size());
    EXPECT_EQ(1, gGlyphRenders);
    EXPECT_TRUE(font->HasCharacterInTexture('A', 16, 0));
    EXPECT_TRUE(font->HasCharacterInTexture('A', 0, 0));
    // 20 is neither the font's own size nor a requested one, so the lookup must not fall back to
    // the cached glyph.
    EXPECT_FALSE(font->HasCharacterInTexture('A', 20, 0));
    // 'A' has no entry in gGlyphSizes, so it is 8 wide and its advance is 8 + 1 = 9.
    EXPECT_FLOAT_EQ(9.0f, font->GetCharacterWidth('A', 16, 0));

    // Skipped codes are not a failure: the request returns true and the number of rects stays at
    // 1.
    ASSERT_TRUE(Cache(*font, u"\t\n\x1f"));
    EXPECT_EQ(1u, font->GetCharacterRects().size());
    EXPECT_TRUE(Font::HasCharacterDynamic(' '));
    EXPECT_FALSE(Font::HasCharacterDynamic('\t'));
    // A bold request is its own glyph.
    ASSERT_TRUE(Cache(*font, u"A", 0, kFontStyleBold));
    // The style is part of the key, so regular and bold 'A' lie side by side.
    EXPECT_EQ(2u, font->GetCharacterRects().size());
}

TEST_F(FontCacheTest, WideGlyphsAreStoredTransposedAndSquareOnesAsTheyAre)
{
    // 'W' is wider than high and gets turned. 'S' has equal sides, the boundary case that must
    // stay as it is.
    gGlyphSizes['W'] = {5, 3};
    gGlyphSizes['S'] = {4, 4};
    Font* font = MakeDynamicFont(16);
    // Drops what was recorded while the font was made, so that SubUploads returns just the uploads
    // of this request, in the order of the text.
    m_Device.ClearRecording();
    ASSERT_TRUE(Cache(*font, u"WS"));
    Rectf vert, uv;
    bool flipped = false;
    font->GetCharacterRenderInfo('W', 0, 0, vert, uv, flipped);
    EXPECT_TRUE(flipped);
    font->GetCharacterRenderInfo('S', 0, 0, vert, uv, flipped);
    EXPECT_FALSE(flipped);

    const auto uploads = SubUploads();
    ASSERT_EQ(2u, uploads.size());
    // 'W' arrives 3 wide and 5 high: pixel (r, c) lands at row 4 - c, column 2 - r.
    EXPECT_EQ(3, uploads[0].args[5]);
    EXPECT_EQ(5, uploads[0].args[6]);
    // 3 × 5 = 15 bytes: neither the source padding nor any spacing is part of the upload.
    ASSERT_EQ(15u, uploads[0].bytes.size());
    // Traced: pixel (0, 0) with value 1 goes to byte 4 * 3 + 2 = 14, the last one, and pixel (2,
    // 4) with value 15 goes to byte 0.
    for (unsigned r = 0; r < 3; ++r)
        for (unsigned c = 0; c < 5; ++c)
            EXPECT_EQ(SyntheticPixel(r, c, 5), uploads[0].bytes[(4 - c) * 3 + (2 - r)]) << r << "," << c;
    // 'S' keeps its rows, packed without the row padding.
    ASSERT_EQ(16u, uploads[1].bytes.size());
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 4; ++c)
            EXPECT_EQ(SyntheticPixel(r, c, 4), uploads[1].bytes[r * 4 + c]);
}

TEST_F(FontCacheTest, PackingPositionsFollowTheSpacingAndPadding)
{
    // For the 16 × 16 glyph, nextX is 16 + spacing + 2 * padding, so padding 2 gives 16 + 1 + 4 =
    // 21. uvWidth leaves the spacing out: (16 + 4) / 256.
    struct Case
    {
        const char* name;
        int spacing;
        int padding;
        int nextX; // free position right of the first glyph
        float uvWidth;
    };
    const Case cases[] = {
        {"default spacing", 1, 0, 17, 16.0f / 256.0f},
        {"no spacing", 0, 0, 16, 16.0f / 256.0f},
        {"padding 2", 1, 2, 21, 20.0f / 256.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gGlyphSizes['A'] = {16, 16};
        // Each case needs a new font, because the expected positions hold only for the first glyph
        // on an empty page.
        Font* font = MakeDynamicFont(16);
        font->SetCharacterSpacing(c.spacing);
        font->SetCharacterPadding(c.padding);
        m_Device.ClearRecording();
        ASSERT_TRUE(Cache(*font, u"A"));
        // A set makes the comparison independent of the order in which the free positions are
        // listed.
        std::set<std::pair<int, int>> positions;
        for (const Font::TexturePosition& p : font->GetFreePositions())
            positions.insert({p.x, p.y});
        // A glyph at the origin leaves one free position to its right and one below. As it is
        // square, both lie at the same distance.
        EXPECT_EQ((std::set<std::pair<int, int>>{{c.nextX, 0}, {0, c.nextX}}), positions);
        const auto uploads = SubUploads();
        ASSERT_EQ(1u, uploads.size());
        // The pixels are uploaded inside the padding border: with padding 2 the glyph starts at
        // (2, 2), although its rect starts at (0, 0).
        EXPECT_EQ(c.padding, uploads[0].args[3]);
        EXPECT_EQ(c.padding, uploads[0].args[4]);
        Rectf vert, uv;
        bool flipped = false;
        font->GetCharacterRenderInfo('A', 0, 0, vert, uv, flipped);
        EXPECT_FLOAT_EQ(c.uvWidth, uv.width);
        // The uv rect starts at its far edge in y and runs back to 0. With padding 2 it has y = 20
        // / 256 and height = -20 / 256.
        EXPECT_FLOAT_EQ(-c.uvWidth, uv.height);
        EXPECT_FLOAT_EQ(c.uvWidth, uv.y);
        // The quad grows by the padding on each side so that it matches the larger uv rect.
        // Padding 2 turns x from 1 to -1, y from -2 to 0 and the width from 16 to 20.
        EXPECT_FLOAT_EQ(1.0f - c.padding, vert.x);
        EXPECT_FLOAT_EQ(-2.0f + c.padding, vert.y);
        EXPECT_FLOAT_EQ(16.0f + 2 * c.padding, vert.width);
    }
}

TEST_F(FontCacheTest, GlyphsTakeFreePositionsInOrderAndTheSearchWrapsToTheFirst)
{
    // 'A' 10 × 4 lies transposed as 4 × 10 (rect 5 × 11) at (0, 0); 'B' (rect 5 × 5) takes the
    // next position, (5, 0); 'C' (rect 5 × 9) the one after that, (0, 11), touching 'A'. 'E'
    // finds nothing after (0, 11) and starts again from the first position, (5, 5).
    gGlyphSizes['A'] = {10, 4};
    gGlyphSizes['B'] = {4, 4};
    // Higher than wide, so it is not turned. The default spacing of 1 makes the rect 5 × 9.
    gGlyphSizes['C'] = {4, 8};
    gGlyphSizes['E'] = {4, 4};
    Font* font = MakeDynamicFont(16);
    ASSERT_TRUE(Cache(*font, u"ABCE"));
    // The occupied rects are in request order, so index i belongs to the i-th character of "ABCE".
    const auto& rects = font->GetOccupiedRects();
    const std::pair<int, int> expected[] = {{0, 0}, {5, 0}, {0, 11}, {5, 5}};
    ASSERT_EQ(4u, rects.size());
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(expected[i].first, rects[i].x) << i;
        EXPECT_EQ(expected[i].second, rects[i].y) << i;
    }
}

TEST_F(FontCacheTest, NextPageLiesRightOfTheFirstOrBelowIt)
{
    struct Case
    {
        const char* name;
        int fontSize;  // sets the packing square to the power of two ≥ 8 × size
        unsigned side; // glyph side: fills one square with the spacing
        int textureHeight;
        int secondX;
        int secondY;
    };
    const Case cases[] = {
        {"square 32 in a 256 texture", 4, 31, 256, 32, 0},
        {"square 256 in a 256 × 512 texture", 32, 255, 512, 0, 256},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Equal sides rule out transposition. With the spacing of 1 a glyph takes 32 or 256
        // pixels, exactly one packing square, so 'B' has to open the next page.
        gGlyphSizes['A'] = {c.side, c.side};
        gGlyphSizes['B'] = {c.side, c.side};
        Font* font = MakeDynamicFont(c.fontSize);
        // A packing square of 256 fills the initial 256 × 256 texture. One growth step to 256 ×
        // 512 makes room for a second page below the first.
        if (c.textureHeight != 256)
        {
            font->GrowTexture(c.fontSize);
            ASSERT_TRUE(font->ResetCachedTexture());
        }
        m_Device.ClearRecording();
        ASSERT_TRUE(Cache(*font, u"AB"));
        // Pages count from 0, so 1 is the second page.
        EXPECT_EQ(1, font->GetPackingPage());
        const auto uploads = SubUploads();
        ASSERT_EQ(2u, uploads.size());
        EXPECT_EQ(0, uploads[0].args[3]);
        EXPECT_EQ(0, uploads[0].args[4]);
        EXPECT_EQ(c.secondX, uploads[1].args[3]);
        EXPECT_EQ(c.secondY, uploads[1].args[4]);
        Rectf vert, uv;
        bool flipped = false;
        font->GetCharacterRenderInfo('B', 0, 0, vert, uv, flipped);
        // The page origin is part of the uv. In the first case uv is (32 / 256, 31 / 256), in the
        // second (0, 511 / 512). The texture width is 256 in both.
        EXPECT_FLOAT_EQ(float(c.secondX) / 256.0f, uv.x);
        EXPECT_FLOAT_EQ(float(c.secondY + int(c.side)) / float(c.textureHeight), uv.y);
    }
}

TEST_F(FontCacheTest, FirstFailureRebuildsAndASecondGrowsTheTexture)
{
    // Each glyph fills the whole 256 square.
    for (UInt16 code : {u'A', u'B', u'C'})
        gGlyphSizes[code] = {255, 255};
    // Size 32 gives a packing square of 8 * 32 = 256, the whole initial texture, so it holds a
    // single glyph at a time.
    Font* font = MakeDynamicFont(32);
    ASSERT_EQ(256, font->GetPackingSquare());
    ASSERT_TRUE(Cache(*font, u"A"));

    // A new frame: 'A' is not used any more, so the rebuild keeps only 'B'.
    Font::s_FrameCount++;
    ASSERT_TRUE(Cache(*font, u"B"));
    // The unchanged size shows that dropping 'A' made enough room and no growth was needed.
    EXPECT_EQ(256, font->GetCacheTextureWidth());
    EXPECT_EQ(256, font->GetCacheTextureHeight());
    ASSERT_EQ(1u, font->GetCharacterRects().size());
    EXPECT_TRUE(font->HasCharacterInTexture('B', 0, 0));
    EXPECT_FALSE(font->HasCharacterInTexture('A', 0, 0));

    // 'B' was used this frame: the rebuild cannot drop it, so the texture grows.
    ASSERT_TRUE(Cache(*font, u"C"));
    EXPECT_EQ(256, font->GetCacheTextureWidth());
    // 256 × 512 holds two squares, one for 'B' and one for 'C'. The frame counter was not advanced
    // between the two requests.
    EXPECT_EQ(512, font->GetCacheTextureHeight());
    EXPECT_TRUE(font->HasCharacterInTexture('B', 0, 0));
    EXPECT_TRUE(font->HasCharacterInTexture('C', 0, 0));
}

TEST_F(FontCacheTest, GrowthSequenceAndTheSizeLimit)
{
    Font* font = MakeDynamicFont(8);
    // A square texture doubles its height, a tall one its width, so the sides never differ by more
    // than a factor of two here.
    const std::pair<int, int> expected[] = {{256, 512}, {512, 512}, {512, 1024}, {1024, 1024}};
    for (const auto& [w, h] : expected)
    {
        font->GrowTexture(8);
        EXPECT_EQ(w, font->GetCacheTextureWidth());
        EXPECT_EQ(h, font->GetCacheTextureHeight());
    }
    // The limit is set below the 1024 × 1024 just reached, so the next reset must fail. The
    // failure logs one error and brings the size back to 512 × 512.
    sCaps.maxTextureSize = 512;
    LogCapture log;
    EXPECT_FALSE(font->ResetCachedTexture());
    EXPECT_EQ(1, LogCapture::Count("Failed to generate dynamic font texture, because all the needed characters do "
                                   "not fit onto a single texture. Try using less text or a smaller font size."));
    EXPECT_EQ(512, font->GetCacheTextureWidth());
    EXPECT_EQ(512, font->GetCacheTextureHeight());
}

TEST_F(FontCacheTest, FormatChangesSetSizeAndStyleAndTheirTagsAreNotCached)
{
    Font* font = MakeDynamicFont(16);
    const std::u16string text = u"a<b>c</b>";
    std::vector<TextFormatChange> changes;
    ASSERT_TRUE(GetFormatString(text, changes));
    // Size and style 0 are only the starting values; the changes parsed above switch to bold for
    // 'c'.
    ASSERT_TRUE(font->CacheFontForText(reinterpret_cast<const UInt16*>(text.data()), int(text.size()), 0, 0, changes));
    // Of the nine characters, seven belong to the tags, which leaves regular 'a' and bold 'c'.
    ASSERT_EQ(2u, font->GetCharacterRects().size());
    EXPECT_TRUE(font->HasCharacterInTexture('a', 0, 0));
    EXPECT_TRUE(font->HasCharacterInTexture('c', 0, kFontStyleBold));
    EXPECT_FALSE(font->HasCharacterInTexture('<', 0, 0));
}

TEST_F(FontCacheTest, FontWithoutTextureCachesNothing)
{
    Font* font = MakeDynamicFont(16);
    font->SetTexture(PPtr<Texture>());
    EXPECT_FALSE(Cache(*font, u"A"));
    // The texture is checked before anything is rendered, so the renderer was never called.
    EXPECT_EQ(0, gGlyphRenders);
}

// -- Static fonts ---------------------------------------------------------------------------

TEST_F(FontCacheTest, StaticFontServesOverridesAtItsOwnSizeAndLooksUpByGlyphNumber)
{
    Font* font = Make<Font>();
    font->SetFontSize(12);
    // The offset is subtracted from a code to get its glyph number: 'A' is 65 - 32 = 33.
    font->SetAsciiStartOffset(32);
    Font::CharacterInfo low;
    low.index = 'A' - 32;
    low.width = 7.0f;
    Font::CharacterInfo high;
    // This index is far beyond the two table entries, so a lookup that took the glyph number as an
    // array position would fail.
    high.index = 0x4E2D - 32;
    high.width = 11.0f;
    font->GetCharacterRects() = {low, high};
    // Widths are scaled by this factor: 7 becomes 14 and 11 becomes 22.
    font->SetKerningMultiplier(2.0f);
    // Has to follow the filling of the table, as the lookups below depend on it.
    font->CacheRects();

    // A static font has nothing to render, so even a null text of length 0 succeeds.
    EXPECT_TRUE(font->CacheFontForText(nullptr, 0));
    EXPECT_FLOAT_EQ(14.0f, font->GetCharacterWidth('A'));
    EXPECT_FLOAT_EQ(22.0f, font->GetCharacterWidth(0x4E2D));
    EXPECT_TRUE(font->HasCharacter(0x4E2D));
    EXPECT_FALSE(font->HasCharacter('B'));
    LogCapture log;
    // The override is refused with one error, and the plain width is still returned.
    EXPECT_FLOAT_EQ(14.0f, font->GetCharacterWidth('A', 20, kFontStyleBold));
    EXPECT_EQ(1, LogCapture::Count("Font size and style overrides are only supported for dynamic fonts."));
    // Its own size is not an override.
    EXPECT_FLOAT_EQ(14.0f, font->GetCharacterWidth('A', 12, 0));
    EXPECT_EQ(1, LogCapture::Count("Font size and style overrides"));
}

TEST_F(FontCacheTest, GlyphNumbersWithCaseConversion)
{
    struct Case
    {
        int convertCase;
        UInt16 code;
        int glyph;
    };
    // The glyph is the converted code minus 32. Conversion works on the low byte: 0x0141 becomes
    // 'A', then 'a', 97 - 32 = 65. 0x00E9 is read as the signed byte -23 and gives -55. Without
    // conversion the whole code counts.
    const Case cases[] = {
        {0, 'a', 'a' - 32},    {2, 'A', 'a' - 32},       {1, 'a', 'A' - 32},
        {2, 0x0141, 'a' - 32}, {0, 0x4E2D, 0x4E2D - 32}, {1, 0x00E9, int(int8_t(0xE9)) - 32},
        {-2, 'A', 'A' - 32},
    };
    Font* font = Make<Font>();
    font->SetAsciiStartOffset(32);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.convertCase << " " << c.code);
        font->SetConvertCase(c.convertCase);
        EXPECT_EQ(c.glyph, font->GetGlyphNo(c.code));
    }
}

TEST_F(FontCacheTest, OldPixelScaleIsConvertedFromTheTextureWidth)
{
    Texture2D* texture = Make<Texture2D>();
    // Width and height differ, so the expected 128 in both directions of vert shows that the width
    // alone sets the scale.
    ASSERT_TRUE(texture->InitTexture(128, 64, kTexFormatAlpha8));
    Font* font = Make<Font>();
    font->SetTexture(texture);
    // A negative scale marks the old form. Loading replaces it by 1 / 128 and multiplies lengths
    // by 128: the line spacing 2 becomes 256 and the width 3 becomes 384.
    font->SetPixelScale(-1.0f);
    font->SetLineSpacing(2.0f);
    Font::CharacterInfo info;
    info.index = 0xFFFFFFFFu;
    info.width = 3.0f;
    // None of these values may survive, as the conversion computes vert anew.
    info.vert = Rectf(5, 5, 5, 5);
    font->GetCharacterRects() = {info, info};
    font->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_FLOAT_EQ(1.0f / 128.0f, font->GetPixelScale());
    EXPECT_FLOAT_EQ(256.0f, font->GetLineSpacingRaw());
    for (const Font::CharacterInfo& c : font->GetCharacterRects())
    {
        EXPECT_EQ(Rectf(0, 0, 128, -128), c.vert);
        EXPECT_FLOAT_EQ(384.0f, c.width);
    }
    // Stored indices of 0xFFFFFFFF become positions.
    EXPECT_EQ(0u, font->GetCharacterRects()[0].index);
    EXPECT_EQ(1u, font->GetCharacterRects()[1].index);
}

TEST_F(FontCacheTest, LineSpacingScalesWithTheRequestedSize)
{
    Font* font = Make<Font>();
    font->SetLineSpacing(20.0f);
    // Without a font size there is no ratio to scale by, so the stored spacing is returned.
    EXPECT_FLOAT_EQ(20.0f, font->GetLineSpacing(30));
    font->SetFontSize(10);
    // 20 * 30 / 10 = 60. A request for size 0 means the font's own size and leaves 20.
    EXPECT_FLOAT_EQ(60.0f, font->GetLineSpacing(30));
    EXPECT_FLOAT_EQ(20.0f, font->GetLineSpacing(0));
    // The inverse direction: a spacing of 10 is half of 20, which belongs to half of size 10.
    EXPECT_FLOAT_EQ(5.0f, font->GetFontSizeFromSpacing(10.0f));
}
} // namespace
