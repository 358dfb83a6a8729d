// Surfaces of the image library: layouts, clipping, offset copies, clears and flips.
#include <gtest/gtest.h>

#include <vector>

#include "External/Quillon/src/qlcore/bitmap.h"
#include "External/Quillon/src/qlcore/rect.h"
#include "External/Quillon/src/qlcore/surface.h"
#include "tests/External/Quillon/QuillonTestSupport.h"
#include "tests/Support/LogCapture.h"

using quillontest::TestSurface;
using namespace qlcore;

// A channel's size is the number of bits in its mask and its top is the index of the highest one:
// red in rgb565 has 5 bits ending at bit 15. A missing alpha has size 0 and top 255. In i8 the
// blue entry describes the grey byte, and red has top 0 rather than 255.
TEST(QuillonSurface, LayoutsDeriveChannelSizesAndTopBits)
{
    const PixelFormat& rgb565 = formats::rgb565();
    EXPECT_EQ(0x90000010u, rgb565.type);
    EXPECT_EQ(2, rgb565.GetBytesPerPixel());
    EXPECT_EQ(5, rgb565.size[PixelFormat::kRed]);
    EXPECT_EQ(15, rgb565.top[PixelFormat::kRed]);
    EXPECT_EQ(6, rgb565.size[PixelFormat::kGreen]);
    EXPECT_EQ(0, rgb565.size[PixelFormat::kAlpha]);
    EXPECT_EQ(255, rgb565.top[PixelFormat::kAlpha]);

    const PixelFormat& i8 = formats::i8();
    EXPECT_EQ(0x88000008u, i8.type);
    EXPECT_EQ(8, i8.size[PixelFormat::kBlue]);
    EXPECT_EQ(7, i8.top[PixelFormat::kBlue]);
    EXPECT_EQ(0, i8.top[PixelFormat::kRed]);
    EXPECT_EQ(255, i8.top[PixelFormat::kAlpha]);

    // Equality ignores nothing but the derived bytes.
    EXPECT_EQ(formats::argb8888(), PixelFormat(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, PixelFormat::kInteger));
    // The colour masks match here and only the alpha mask differs, which is enough to make the
    // layouts unequal.
    EXPECT_NE(formats::argb8888(), PixelFormat(32, 0xFF0000, 0xFF00, 0xFF, 0, PixelFormat::kInteger));
}

TEST(QuillonSurface, RectanglesIntersect)
{
    struct Case
    {
        Rect a, b;
        bool overlap;
        Rect expected;
    };
    // Right and bottom edges are exclusive. A rectangle starting at x = 4 only touches one that
    // covers 0 to 3, so they do not overlap. One of width 4 starting at -1 covers -1 to 2, which
    // leaves 0 to 2, a width of 3.
    const Case cases[] = {
        {{0, 0, 4, 4}, {4, 0, 2, 2}, false, {}},
        {{0, 0, 4, 4}, {3, 3, 5, 5}, true, {3, 3, 1, 1}},
        {{0, 0, 4, 4}, {-1, -1, 4, 4}, true, {0, 0, 3, 3}},
        {{0, 0, 4, 4}, {1, 1, 2, 2}, true, {1, 1, 2, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.b.x << "," << c.b.y << "," << c.b.width << "," << c.b.height);
        Rect r;
        EXPECT_EQ(c.overlap, r.Intersect(c.a, c.b));
        // The result is compared only when there is an overlap; nothing is required of r
        // otherwise.
        if (c.overlap)
        {
            EXPECT_EQ(c.expected.x, r.x);
            EXPECT_EQ(c.expected.y, r.y);
            EXPECT_EQ(c.expected.width, r.width);
            EXPECT_EQ(c.expected.height, r.height);
        }
    }
}

TEST(QuillonSurface, OffsetBlitClipsToTheDestination)
{
    TestSurface source(4, 4, formats::argb8888());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            source.Set(x, y, uint32_t(0xFF000000u | (y * 16 + x)));
    TestSurface destination(4, 4, formats::argb8888());
    // The offset is where the source's corner lands, so destination (0, 0) takes source (1, 1),
    // 0xFF000011. The last row and column get no source pixel and must keep their zeros.
    destination.surface.BlitImage(-1, -1, source.surface);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const uint32_t expected = x < 3 && y < 3 ? uint32_t(0xFF000000u | ((y + 1) * 16 + x + 1)) : 0u;
            EXPECT_EQ(expected, destination.Get(x, y)) << x << "," << y;
        }
}

TEST(QuillonSurface, CopyModeConvertsTheCommonAreaAndScaleModeResamples)
{
    // Column goes into the five red bits and row into the six green bits, so each pixel names its
    // origin. Widening adds three and two zero bits, which moves them to x << 19 and y << 10 in
    // argb8888.
    TestSurface source(4, 4, formats::rgb565());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            source.Set(x, y, uint32_t((x << 11) | (y << 5)));
    // A wider pitch than the row shows writes past the destination's width.
    TestSurface copy(2, 3, formats::argb8888(), 8);
    // The source is larger in both directions; copy mode takes its top-left 2 by 3 pixels and does
    // not shrink it.
    copy.surface.BlitImage(source.surface, Surface::kBlitCopy);
    for (int y = 0; y < 3; ++y)
    {
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(0xFF000000u | uint32_t(x << 19) | uint32_t(y << 10), copy.Get(x, y)) << x << "," << y;
        // Two pixels fill bytes 0 to 7 and the pitch is 16, so bytes 8 to 15 belong to no pixel.
        for (int b = 8; b < 16; ++b)
            EXPECT_EQ(0, copy.surface.Row(y)[b]) << "padding of row " << y;
    }

    TestSurface scaled(2, 3, formats::argb8888());
    // The second row sample lies at 43690 + 87381 = 131071, one short of row 2 at 131072, so row 1
    // is read and row 2 is skipped.
    scaled.surface.BlitImage(source.surface, Surface::kBlitScale);
    // Columns 1 and 3; rows 0, 1 and 3 (16.16 steps of 2 and 1.33, starting half a step in).
    const int rows[3] = {0, 1, 3};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(0xFF000000u | uint32_t((2 * x + 1) << 19) | uint32_t(rows[y] << 10), scaled.Get(x, y))
                << x << "," << y;
}

TEST(QuillonSurface, ClearsWriteOnlyTheSelectedChannels)
{
    struct Case
    {
        const char* name;
        PixelFormat format;
        uint32_t before;
        color32 colour;
        int mode;
        uint32_t expected;
    };
    // Has no intensity bits at all, so the cleared byte can come only from the colour's alpha.
    const PixelFormat alphaOnly = PixelFormat::Intensity(8, 0, 0xFF, PixelFormat::kInteger);
    // The mode picks the channels and the rest of the pixel survives. Clearing only the colour of
    // 0x5ABC with 0x80FF0000 keeps alpha 5 and sets red to F, giving 0x5F00; with alpha included
    // its 0x80 narrows to 8, giving 0x8F00. The grey case ends at 254, the same value that
    // blitting white into i8 gives.
    const Case cases[] = {
        {"argb4444 colour only", formats::argb4444(), 0x5ABC, 0x80FF0000, Surface::kClearColor, 0x5F00},
        {"argb4444 colour and alpha", formats::argb4444(), 0x5ABC, 0x80FF0000, Surface::kClearAll, 0x8F00},
        {"alpha-only layout takes the alpha byte", alphaOnly, 0x12, 0x9A000000, Surface::kClearAlpha, 0x9A},
        {"i8 takes the weighted grey", formats::i8(), 0x00, 0xFFFFFFFF, Surface::kClearColor, 254},
        {"rgb888 three-byte pixels", formats::rgb888(), 0x000000, 0x00123456, Surface::kClearAll, 0x123456},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestSurface surface(3, 2, c.format);
        for (int i = 0; i < 6; ++i)
            surface.Set(i % 3, i / 3, c.before);
        surface.surface.ClearImage(c.colour, c.mode);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(c.expected, surface.Get(i % 3, i / 3));
    }
}

TEST(QuillonSurface, ClearingAFloatSurfaceReportsAndChangesNothing)
{
    LogCapture log;
    TestSurface surface(2, 2, quillontest::Float128());
    // A pattern that is neither zero nor the clear colour, so a partial clear of either kind would
    // be noticed.
    std::fill(surface.bytes.begin(), surface.bytes.end(), 0x42);
    const std::vector<uint8_t> before = surface.bytes;
    surface.surface.ClearImage(0xFFFFFFFF, Surface::kClearAll);
    EXPECT_EQ(1, LogCapture::Count("Clearing float images not supported in player"));
    EXPECT_EQ(before, surface.bytes);
}

TEST(QuillonSurface, FlipSwapsRowsAroundTheMiddle)
{
    // An odd row count leaves a middle row that has no partner and must stay in place. The row
    // number is in the high digit and the column in the low one, so a flip that also mirrored
    // columns would fail.
    TestSurface three(2, 3, formats::rgb888());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            three.Set(x, y, uint32_t(y * 0x10 + x));
    three.surface.FlipImageY();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(uint32_t((2 - y) * 0x10 + x), three.Get(x, y));

    // With a single row there is nothing to swap and the pixel must survive.
    TestSurface one(2, 1, formats::rgb888());
    one.Set(0, 0, 0xABCDEF);
    one.surface.FlipImageY();
    EXPECT_EQ(0xABCDEFu, one.Get(0, 0));
}

TEST(QuillonSurface, EmptySurfacesAreLeftAlone)
{
    TestSurface source(2, 2, formats::argb8888());
    std::fill(source.bytes.begin(), source.bytes.end(), 0x77);
    TestSurface destination(2, 2, formats::argb8888());
    // Has zero width but points at real memory, so a stray write would replace the zeros in
    // destination with 0x77.
    Surface empty(0, 2, 8, formats::argb8888(), destination.bytes.data());
    empty.BlitImage(source.surface, Surface::kBlitCopy);
    // Has a valid size but no memory. Both the blit and the flip must return before they touch a
    // row.
    Surface noPixels(2, 2, 8, formats::argb8888(), nullptr);
    noPixels.BlitImage(source.surface, Surface::kBlitCopy);
    noPixels.FlipImageY();
    for (uint8_t b : destination.bytes)
        EXPECT_EQ(0, b);
}

TEST(QuillonSurface, BitmapOwnsPackedRowsWithASparePixel)
{
    // Rows are packed without padding, so the pitch is 3 pixels of 3 bytes, 9. The six pixels take
    // 18 bytes and the spare one brings the buffer to at least 21, which makes index 20 the last
    // byte of the spare.
    Bitmap bitmap(3, 2, formats::rgb888());
    EXPECT_EQ(9, bitmap.pitch);
    // Stops the test on null, since the write below would go through the pointer.
    ASSERT_NE(nullptr, bitmap.pixels);
    // The spare pixel after the last one is writable.
    bitmap.pixels[3 * 7 - 1] = 1;
}
