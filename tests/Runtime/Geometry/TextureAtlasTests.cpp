// Packing textures into one atlas: the sizes it grows through, where each texture lands, the atlas
// format, block copies of compressed textures, padding, shrinking and refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <tuple>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Geometry/TextureAtlas.h"
#include "Runtime/Graphics/Texture2D.h"
#include "tests/Support/LogCapture.h"

namespace
{
// The fixture makes textures through the engine's object factory, keeps them in one list and
// destroys them after the test, so a test body never frees anything. A typical test builds an
// atlas and some inputs, calls PackTextureAtlasSimple, and compares the returned rectangles with
// the atlas's size, format and raw bytes. Rectangles are fractions of the atlas, so tests multiply
// them by its width and height to find pixels or compressed blocks. The last test leaves the
// fixture aside and drives the rectangle tree, Node, directly.
class AtlasPacking : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The static local runs the registration once per process, even if the suite is set up
        // again in a repeated run.
        static const bool registered = [] {
            RegisterAllClasses();
            Object::InitializeAllClasses();
            return true;
        }();
        (void)registered;
    }
    void TearDown() override
    {
        // This also destroys the atlas, since Atlas() goes through Tex(). A pointer from these
        // helpers must not outlive its test.
        for (Object* o : m_Made)
            DestroySingleObject(o);
    }
    // A texture of one colour (ARGB32 bytes a, r, g, b), or of a compressed format filled with
    // `fill` bytes; nativeHandle leaves it without pixels in memory.
    Texture2D* Tex(int w, int h, TextureFormat format = kTexFormatARGB32, uint8_t fill = 0, bool mips = false,
                   intptr_t nativeHandle = 0)
    {
        // The object enters m_Made before anything is checked, so it is destroyed even when a
        // later expectation fails.
        auto* t = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
        m_Made.push_back(t);
        t->Reset();
        // The expectation is not fatal: a texture whose initialisation failed is still returned to
        // the test.
        EXPECT_TRUE(t->InitTexture(w, h, format, mips ? Texture2D::kMipmapMask : 0, 1, nativeHandle));
        // With a native handle there may be no memory to fill, hence the null check. The fill
        // covers the complete image, so a texture made with mip maps has its smaller levels set
        // too.
        if (t->GetRawImageData() != nullptr)
            std::memset(t->GetRawImageData(), fill, size_t(t->GetCompleteImageSize()));
        return t;
    }
    Texture2D* Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b)
    {
        Texture2D* t = Tex(w, h);
        uint8_t* p = t->GetRawImageData();
        // Pixels are written in ARGB byte order with full alpha. Tex() is called without mip maps
        // here, so w * h pixels are the whole image.
        for (int i = 0; i < w * h; ++i, p += 4)
        {
            p[0] = 255;
            p[1] = r;
            p[2] = g;
            p[3] = b;
        }
        return t;
    }
    // The 4 × 4 start is smaller than the textures most tests pack, so a larger size afterwards
    // comes from the packing itself.
    Texture2D* Atlas() { return Tex(4, 4); }
    std::vector<Object*> m_Made;
};

// A tuple supplies the ordering that std::set needs. Comparison is exact, which works here because
// the atlas sizes are powers of two: 300 / 512 has no rounding error in a float.
std::tuple<float, float, float, float> T(const Rectf& r)
{
    return {r.x, r.y, r.width, r.height};
}

TEST_F(AtlasPacking, FourEqualTexturesFillTheQuartersOfTheFirstSize)
{
    Texture2D* atlas = Atlas();
    const uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
    std::vector<Texture2D*> textures;
    for (const auto& c : colours)
        textures.push_back(Solid(64, 64, c[0], c[1], c[2]));
    std::vector<Rectf> rects(4);
    // The arguments after the rectangles are the padding, whether to apply, and whether to drop
    // readability. Four 64 × 64 textures hold 16384 pixels, exactly 128 × 128, so this passes only
    // with no space wasted.
    ASSERT_TRUE(PackTextureAtlasSimple(atlas, 2048, 4, textures.data(), rects.data(), 0, false, false));
    EXPECT_EQ(atlas->GetDataWidth(), 128);
    EXPECT_EQ(atlas->GetDataHeight(), 128);
    EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatARGB32);
    // A set leaves open which texture gets which quarter. Two textures on the same quarter would
    // collapse into one entry and fail the comparison.
    std::set<std::tuple<float, float, float, float>> quarters;
    for (const Rectf& r : rects)
        quarters.insert(T(r));
    EXPECT_EQ(quarters,
              (std::set<std::tuple<float, float, float, float>>{
                  {0, 0, 0.5F, 0.5F}, {0.5F, 0, 0.5F, 0.5F}, {0, 0.5F, 0.5F, 0.5F}, {0.5F, 0.5F, 0.5F, 0.5F}}));
    // Each texture's pixels sit in its rectangle.
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        // The sample is the centre of the 64 × 64 square. For a rectangle at (0.5, 0) it is x = 64
        // + 32 = 96, y = 32, so the byte offset is (32 * 128 + 96) * 4 = 16768.
        const int x = int(rects[i].x * 128) + 32, y = int(rects[i].y * 128) + 32;
        const uint8_t* p = atlas->GetRawImageData() + (size_t(y) * 128 + x) * 4;
        EXPECT_EQ(p[1], colours[i][0]);
        EXPECT_EQ(p[2], colours[i][1]);
        EXPECT_EQ(p[3], colours[i][2]);
    }
}

TEST_F(AtlasPacking, AWideTextureGrowsTheAtlasUntilItFits)
{
    Texture2D* atlas = Atlas();
    Texture2D* wide = Solid(300, 10, 1, 2, 3);
    Rectf rect;
    ASSERT_TRUE(PackTextureAtlasSimple(atlas, 2048, 1, &wide, &rect, 0, false, false));
    // 300 columns need the next power of two, 512. The height becomes 512 as well although 10 rows
    // would fit in far less.
    EXPECT_EQ(atlas->GetDataWidth(), 512);
    EXPECT_EQ(atlas->GetDataHeight(), 512);
    EXPECT_EQ(T(rect), T(Rectf(0, 0, 300.0F / 512, 10.0F / 512)));
}

TEST_F(AtlasPacking, NullEntriesGetNothingAndRepeatsShareOnePlace)
{
    Texture2D* atlas = Atlas();
    Texture2D* a = Solid(32, 32, 9, 9, 9);
    Texture2D* b = Solid(16, 16, 7, 7, 7);
    Texture2D* list[] = {a, nullptr, b, a};
    // The rectangles start with a value no packing gives, so an entry left unwritten would show.
    Rectf rects[4] = {Rectf(5, 5, 5, 5), Rectf(5, 5, 5, 5), Rectf(5, 5, 5, 5), Rectf(5, 5, 5, 5)};
    ASSERT_TRUE(PackTextureAtlasSimple(atlas, 2048, 4, list, rects, 0, false, false));
    EXPECT_EQ(T(rects[1]), T(Rectf(0, 0, 0, 0)));
    EXPECT_EQ(T(rects[0]), T(rects[3]));
    EXPECT_NE(T(rects[0]), T(rects[2]));

    // Only null entries: nothing to pack, and the atlas stays as it was.
    Texture2D* none[] = {nullptr, nullptr};
    // rects still holds the first call's results, so the zero rectangle below proves that null
    // entries are written, not skipped. Having nothing to pack counts as success.
    ASSERT_TRUE(PackTextureAtlasSimple(atlas, 2048, 2, none, rects, 0, false, false));
    EXPECT_EQ(T(rects[0]), T(Rectf(0, 0, 0, 0)));
}

TEST_F(AtlasPacking, TheAtlasFormatFollowsTheInputs)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, TextureFormat>> inputs; // side and format
        TextureFormat atlas;
    };
    // Compressed textures can be copied block by block only when their size is kept and the atlas
    // format can hold their blocks. The 4096 texture exceeds the maximum of 2048 and must be
    // scaled, which rules that out.
    const Case cases[] = {
        {"DXT1 alone stays DXT1", {{64, kTexFormatDXT1}, {32, kTexFormatDXT1}}, kTexFormatDXT1},
        {"DXT1 with DXT5 becomes DXT5", {{64, kTexFormatDXT1}, {64, kTexFormatDXT5}}, kTexFormatDXT5},
        {"a DXT1 too large for the maximum is reduced: converted", {{4096, kTexFormatDXT1}}, kTexFormatARGB32},
        {"compressed with uncompressed: converted", {{64, kTexFormatDXT1}, {64, kTexFormatARGB32}}, kTexFormatARGB32},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Texture2D* atlas = Atlas();
        std::vector<Texture2D*> textures;
        // The fill byte just gives the inputs some content; this test looks at format and width,
        // not at pixels.
        for (const auto& [side, format] : c.inputs)
            textures.push_back(Tex(side, side, format, 0x5A));
        std::vector<Rectf> rects(textures.size());
        ASSERT_TRUE(
            PackTextureAtlasSimple(atlas, 2048, int(textures.size()), textures.data(), rects.data(), 0, false, false));
        EXPECT_EQ(atlas->GetTextureFormat(), c.atlas);
        EXPECT_LE(atlas->GetDataWidth(), 2048);
    }
}

TEST_F(AtlasPacking, DXT1BlocksInADXT5AtlasStandBehindOpaqueAlpha)
{
    Texture2D* atlas = Atlas();
    Texture2D* dxt5 = Tex(64, 64, kTexFormatDXT5, 0x11);
    Texture2D* dxt1 = Tex(32, 32, kTexFormatDXT1, 0x22);
    Texture2D* list[] = {dxt5, dxt1};
    Rectf rects[2];
    ASSERT_TRUE(PackTextureAtlasSimple(atlas, 2048, 2, list, rects, 0, false, false));
    ASSERT_EQ(atlas->GetTextureFormat(), kTexFormatDXT5);
    const int W = atlas->GetDataWidth();
    const int x = int(rects[1].x * W), y = int(rects[1].y * atlas->GetDataHeight());
    // A DXT5 block covers 4 × 4 pixels in 16 bytes: eight of alpha, then eight of colour laid out
    // as in DXT1. In an atlas 128 wide, a texture at x = 64, y = 0 would start at block 16, byte
    // 256.
    const uint8_t* block = atlas->GetRawImageData() + size_t((y / 4) * (W / 4) + x / 4) * 16;
    // With both alpha endpoints at 255 and all index bits set, the block decodes to full alpha for
    // its sixteen pixels.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(block[k], 0xFF) << "alpha byte " << k;
    for (int k = 8; k < 16; ++k)
        EXPECT_EQ(block[k], 0x22) << "colour byte " << k;
    const uint8_t* first = atlas->GetRawImageData() + size_t((int(rects[0].y * 64) / 4) * (W / 4)) * 16;
    // The DXT5 input keeps its own alpha bytes; the 0xFF filling applies to blocks that came from
    // DXT1.
    EXPECT_EQ(first[0], 0x11);
}

TEST_F(AtlasPacking, CompressedTexturesWithoutPixelsAreReportedAndLeftZero)
{
    Texture2D* atlas = Atlas();
    Texture2D* present = Tex(32, 32, kTexFormatDXT1, 0x33);
    // The handle of 1 leaves this texture without pixels in memory while its size and format are
    // still known, so it can be given a place.
    Texture2D* absent = Tex(32, 32, kTexFormatDXT1, 0, false, 1);
    absent->SetName("Unread");
    Texture2D* list[] = {present, absent};
    Rectf rects[2];
    // The capture has to exist before the call, because the message is logged during packing.
    LogCapture log;
    ASSERT_TRUE(PackTextureAtlasSimple(atlas, 2048, 2, list, rects, 0, false, false));
    EXPECT_EQ(log.Count("Could not read texture data for texture 'Unread'. Make sure that Read/Write access is "
                        "enabled in the texture importer advanced settings"),
              1)
        << log.All();
    const int W = atlas->GetDataWidth();
    const int x = int(rects[1].x * W), y = int(rects[1].y * atlas->GetDataHeight());
    // Two DXT1 inputs give a DXT1 atlas, so a block takes 8 bytes here, not 16.
    const uint8_t* block = atlas->GetRawImageData() + size_t((y / 4) * (W / 4) + x / 4) * 8;
    // Had the neighbour's blocks been copied to this place, the byte would be 0x33.
    EXPECT_EQ(block[0], 0);
}

TEST_F(AtlasPacking, PaddingStaysOutsideTheRectangle)
{
    Texture2D* atlas = Atlas();
    Texture2D* a = Solid(30, 30, 1, 1, 1);
    Texture2D* b = Solid(30, 30, 2, 2, 2);
    Texture2D* list[] = {a, b};
    Rectf rects[2];
    ASSERT_TRUE(PackTextureAtlasSimple(atlas, 2048, 2, list, rects, 2, false, false));
    const float W = float(atlas->GetDataWidth()), H = float(atlas->GetDataHeight());
    for (const Rectf& r : rects)
    {
        // Scaling back to pixels gives the texture's own 30, not 30 plus padding, so texture
        // coordinates never reach into the border.
        EXPECT_FLOAT_EQ(r.width * W, 30.0F);
        EXPECT_FLOAT_EQ(r.height * H, 30.0F);
    }
    // The two rectangles are at least the padding apart.
    const float gapX = std::max(rects[0].x, rects[1].x) * W - (std::min(rects[0].x, rects[1].x) * W + 30);
    // The gap is the distance between the origins less one texture's 30 pixels. Side by side at x
    // = 0 and 32 the gaps are 2 and -30. Being apart on one axis is enough, hence the larger of
    // the two.
    const float gapY = std::max(rects[0].y, rects[1].y) * H - (std::min(rects[0].y, rects[1].y) * H + 30);
    EXPECT_GE(std::max(gapX, gapY), 2.0F);
}

TEST_F(AtlasPacking, TexturesThatNeverFitLeaveTheAtlasUnchanged)
{
    // Size, format and content all differ from what a packing would produce, so any change to the
    // atlas would be noticed.
    Texture2D* atlas = Tex(16, 8, kTexFormatRGBA32, 0x44);
    std::vector<Texture2D*> many;
    for (int i = 0; i < 8; ++i)
        many.push_back(Solid(8, 8, 3, 3, 3));
    std::vector<Rectf> rects(8, Rectf(9, 9, 9, 9));
    // Eight 8 × 8 textures hold 512 pixels and the largest atlas allowed has 64. A refusal must
    // leave the rectangles alone too, which the 9s check.
    EXPECT_FALSE(PackTextureAtlasSimple(atlas, 8, 8, many.data(), rects.data(), 0, false, false));
    EXPECT_EQ(atlas->GetDataWidth(), 16);
    EXPECT_EQ(atlas->GetDataHeight(), 8);
    EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatRGBA32);
    EXPECT_EQ(atlas->GetRawImageData()[0], 0x44);
    EXPECT_EQ(T(rects[0]), T(Rectf(9, 9, 9, 9)));

    // At the maximum the textures shrink to three quarters until they fit: five 6 × 6 do not fit in
    // 16 × 16, five 4 × 4 do.
    std::vector<Texture2D*> four(many.begin(), many.begin() + 4);
    // The fifth entry is a texture of its own. Repeating one of the first four would share its
    // place and leave four to pack.
    four.push_back(Solid(8, 8, 4, 4, 4));
    std::vector<Rectf> five(5);
    // At full size 16 × 16 holds four. The side goes from 8 to 6, where two per row still make
    // four, and then from 4.5 down to 4, where sixteen would fit.
    EXPECT_TRUE(PackTextureAtlasSimple(atlas, 16, 5, four.data(), five.data(), 0, false, false));
    EXPECT_EQ(atlas->GetDataWidth(), 16);
    EXPECT_FLOAT_EQ(five[0].width * 16, 4.0F);
}

TEST_F(AtlasPacking, ApplyingBuildsTheMipChainAndCanDropReadability)
{
    struct Case
    {
        bool apply, makeNoLongerReadable;
        bool readable, unreloadable;
    };
    for (const Case& c : {Case{false, false, true, false}, Case{true, false, true, false}, Case{true, true, false, true}})
    {
        SCOPED_TRACE(testing::Message() << "apply " << c.apply << " unreadable " << c.makeNoLongerReadable);
        Texture2D* atlas = Atlas();
        Texture2D* a = Tex(16, 16, kTexFormatARGB32, 0, true);
        Texture2D* b = Tex(16, 16, kTexFormatARGB32, 0, true);
        // Level 0 alone is written. Level 1 keeps the zeros from Tex(), and that is how the test
        // tells a copied level from a rebuilt one.
        for (Texture2D* t : {a, b})
            for (int i = 0; i < 16 * 16; ++i)
                std::memset(t->GetRawImageData() + i * 4, t == a ? 200 : 100, 4);
        Texture2D* list[] = {a, b};
        Rectf rects[2];
        ASSERT_TRUE(PackTextureAtlasSimple(atlas, 2048, 2, list, rects, 0, c.apply, c.makeNoLongerReadable));
        EXPECT_TRUE(atlas->HasMipMap()) << "the inputs have mip maps";
        EXPECT_EQ(atlas->GetIsReadable(), c.readable);
        EXPECT_EQ(atlas->GetIsUnreloadable(), c.unreloadable);
        // Level 1 of a 32 × 16 atlas starts after level 0's 32 × 16 × 4 bytes: rebuilt from level 0
        // when applied, copied from the inputs' own (zeroed) level 1 otherwise.
        ASSERT_EQ(atlas->GetDataWidth() * atlas->GetDataHeight(), 32 * 16);
        // The raw bytes are read in the unreadable case as well, so the test relies on the pixels
        // still being in memory after readability is dropped.
        const uint8_t* level1 = atlas->GetRawImageData() + 32 * 16 * 4;
        // Level 1 has 16 × 8 pixels. Averaging inside the area filled with 200 gives 200 again, so
        // a rebuilt level has that maximum even though the other half holds 100.
        const int brightest = *std::max_element(level1, level1 + 16 * 8 * 4);
        EXPECT_EQ(brightest, c.apply ? 200 : 0);
    }
}

TEST(AtlasNodes, LeavesSplitAlongTheLongerRemainder)
{
    Node root;
    root.rect = Rectf(0, 0, 64, 64);
    // The texture is as wide as the root, so the whole remainder is the 64 × 44 strip below it,
    // and the next texture lands at y = 20.
    Node* a = root.Insert(64, 20, 0, false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rect, Rectf(0, 0, 64, 20));
    // This one uses the strip's full height, leaving 64 - 30 = 34 columns beside it. That is why a
    // width of 40 is refused next.
    Node* b = root.Insert(30, 44, 0, false);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rect.x, 0);
    EXPECT_EQ(b->rect.y, 20);
    EXPECT_EQ(root.Insert(40, 44, 0, false), nullptr) << "34 columns are left";
    // Aligned to 4: a leaf within 4 of the texture on both sides is taken as it is.
    Node aligned;
    aligned.rect = Rectf(0, 0, 16, 16);
    // 16 - 13 = 3 is less than 4 on both sides, so the leaf is not split and the node reports 16 ×
    // 16 rather than the 13 × 13 asked for.
    Node* c = aligned.Insert(13, 13, 0, true);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->rect, Rectf(0, 0, 16, 16));
}
} // namespace
