// Pixel conversion and scaling of the image library's blitters: the channel rule and its alpha
// exceptions, intensity through the grey weights, nearest and bilinear sampling, the float path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "External/Quillon/src/qlcore/surface.h"
#include "tests/External/Quillon/QuillonTestSupport.h"
#include "tests/Support/LogCapture.h"

using quillontest::TestSurface;
using namespace qlcore;

namespace
{
// Both in and expected are raw pixel values in their own layouts, lowest byte first in memory, and
// not colours in a common form.
struct ConvertCase
{
    const char* name;
    PixelFormat source;
    uint32_t in;
    PixelFormat destination;
    uint32_t expected;
};

// Keeps alpha in the lowest four bits, whereas argb4444 has it in the highest four. The last
// conversion case uses it to show that such alpha widens from F to F0, not to the FF that argb4444
// gives.
PixelFormat Unnamed16()
{
    return PixelFormat(16, 0xF000, 0x0F00, 0x00F0, 0x000F, PixelFormat::kInteger);
}
// Intensity sits in the low byte and alpha in the high byte, so the expected 0xFFC6 reads as
// opaque alpha with intensity 198.
PixelFormat IntensityAlpha16()
{
    return PixelFormat::Intensity(16, 0xFF, 0xFF00, PixelFormat::kInteger);
}
} // namespace

// One pixel converted; the nearest-scaling twin (one pixel stretched to two) gives the same value.
TEST(QuillonBlitter, ConvertsOnePixelByTheChannelRule)
{
    // Narrowing drops low bits without rounding. For 0x12345678 into rgb565, red 0x34 >> 3 is 6,
    // green 0x56 >> 2 is 21 and blue 0x78 >> 3 is 15, which pack to 0x32AF. Widening shifts left
    // and leaves zeros, so five set bits become F8 and six become FC. Grey goes through the
    // weights and comes out slightly low: white gives 254, and 200 becomes 198 on its way to
    // intensity-alpha, while i8 into argb8888 copies 200 unchanged.
    const ConvertCase cases[] = {
        {"rgb565 white widens with zero low bits", formats::rgb565(), 0xFFFF, formats::argb8888(), 0xFFF8FCF8},
        {"argb4444 repeats alpha, zero-fills colour", formats::argb4444(), 0xF123, formats::argb8888(), 0xFF102030},
        {"argb1555 alpha into argb4444", formats::argb1555(), 0x8000, formats::argb4444(), 0xF000},
        {"argb1555 alpha into argb8888", formats::argb1555(), 0x8000, formats::argb8888(), 0xFF000000},
        {"argb1555 clear alpha stays clear", formats::argb1555(), 0x7FFF, formats::argb8888(), 0x00F8F8F8},
        {"argb8888 narrows to argb4444", formats::argb8888(), 0x12345678, formats::argb4444(), 0x1357},
        {"argb8888 narrows to rgb565", formats::argb8888(), 0x12345678, formats::rgb565(), 0x32AF},
        {"rgb888 into argb1555 is opaque", formats::rgb888(), 0x123456, formats::argb1555(), 0x88CA},
        {"argb8888 white into i8", formats::argb8888(), 0xFFFFFFFF, formats::i8(), 254},
        {"rgb565 white into i8", formats::rgb565(), 0xFFFF, formats::i8(), 249},
        {"i8 into argb8888", formats::i8(), 200, formats::argb8888(), 0xFFC8C8C8},
        {"i8 through the weights into intensity-alpha", formats::i8(), 200, IntensityAlpha16(), 0xFFC6},
        {"generic 4-bit alpha widens with low zeros", Unnamed16(), 0x000F, quillontest::Rgba8888(), 0xF0000000},
    };
    for (const ConvertCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestSurface source(1, 1, c.source);
        source.Set(0, 0, c.in);
        TestSurface destination(1, 1, c.destination);
        destination.surface.BlitImage(source.surface, Surface::kBlitCopy);
        EXPECT_EQ(c.expected, destination.Get(0, 0));

        // Source and destination widths differ here, so the scaling path runs. Both samples land
        // on the single source pixel, and checking the two of them also covers the step from one
        // pixel to the next.
        TestSurface stretched(2, 1, c.destination);
        stretched.surface.BlitImage(source.surface, Surface::kBlitScale);
        EXPECT_EQ(c.expected, stretched.Get(0, 0));
        EXPECT_EQ(c.expected, stretched.Get(1, 0));
    }
}

namespace
{
// The lengths of in and expected set the source and destination sizes, so a case has no size
// fields to keep in step. Both surfaces share one format.
struct ScaleCase
{
    const char* name;
    PixelFormat format;
    int mode;
    bool vertical; // the values run down a column instead of along a row
    std::vector<uint32_t> in;
    std::vector<uint32_t> expected;
};

// A grey opaque pixel of value v in either 32-bit layout (every colour byte v, alpha 255).
uint32_t Grey(uint32_t v)
{
    return 0xFF000000u | v << 16 | v << 8 | v;
}
} // namespace

TEST(QuillonBlitter, ScalesRowsAndColumns)
{
    const std::vector<uint32_t> row = {0, 10, 20, 30, 40, 50, 60, 70};
    std::vector<uint32_t> doubled;
    for (uint32_t v : row)
        doubled.insert(doubled.end(), {v, v});
    // When enlarging, the expected values pin the first and last pixels of both rows together:
    // sample i lies at i * 7 / 15. Sample 1 is at 0.467 and gives 4.67, cut to 4. Fixed-point
    // steps are rounded down, so sample 3 falls just below 1.4 and gives 13, not 14, and the last
    // gives 69, not 70.
    const std::vector<uint32_t> bilinear16 = {0, 4, 9, 13, 18, 23, 27, 32, 37, 41, 46, 51, 55, 60, 65, 69};
    const std::vector<uint32_t> column = {0, 100, 200, 250};
    // The two layouts swap red and blue but both keep alpha in the top byte, so one Grey value
    // serves for either.
    const PixelFormat named = formats::argb8888(), generic = quillontest::Rgba8888();
    // Nearest to 3 steps by 8 / 3 in 16.16, or 174762, from half a step, 87381. The second sample
    // is at 262143, one short of source pixel 4, and so reads pixel 3 with value 30. Bilinear
    // shrinking samples at destination pixel centres instead of pinning the ends: the column to 2
    // reads positions 0.5 and 2.5, giving 50 and 225.
    const ScaleCase cases[] = {
        {"nearest to 3", named, Surface::kBlitScale, false, row, {10, 30, 60}},
        {"nearest to 5", named, Surface::kBlitScale, false, row, {0, 20, 30, 50, 70}},
        {"nearest to 16", named, Surface::kBlitScale, false, row, doubled},
        {"bilinear to 3", named, Surface::kBlitBilinear, false, row, {8, 34, 61}},
        {"generic bilinear to 3", generic, Surface::kBlitBilinear, false, row, {8, 34, 61}},
        {"bilinear to 16", named, Surface::kBlitBilinear, false, row, bilinear16},
        {"bilinear column to 8", named, Surface::kBlitBilinear, true, column, {0, 42, 85, 128, 171, 207, 228, 249}},
        {"generic bilinear column to 8",
         generic,
         Surface::kBlitBilinear,
         true,
         column,
         {0, 42, 85, 128, 171, 207, 228, 249}},
        {"bilinear column to 2", named, Surface::kBlitBilinear, true, column, {50, 225}},
        {"equal sizes copy unfiltered", named, Surface::kBlitBilinear, false, row, row},
    };
    for (const ScaleCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int n = int(c.in.size()), m = int(c.expected.size());
        // A vertical case is one pixel wide and a horizontal one is one pixel high, so the other
        // axis keeps its size and a single direction is filtered at a time.
        TestSurface source(c.vertical ? 1 : n, c.vertical ? n : 1, c.format);
        for (int i = 0; i < n; ++i)
            source.Set(c.vertical ? 0 : i, c.vertical ? i : 0, Grey(c.in[i]));
        TestSurface destination(c.vertical ? 1 : m, c.vertical ? m : 1, c.format);
        destination.surface.BlitImage(source.surface, c.mode);
        for (int i = 0; i < m; ++i)
            EXPECT_EQ(Grey(c.expected[i]), destination.Get(c.vertical ? 0 : i, c.vertical ? i : 0)) << "pixel " << i;
    }
}

TEST(QuillonBlitter, BilinearBetweenDifferentIntegerLayoutsSamplesNearest)
{
    const std::vector<uint32_t> row = {0, 10, 20, 30, 40, 50, 60, 70};
    TestSurface source(8, 1, formats::argb8888());
    // Tripling spreads the values while the largest, 210, still fits a byte. The expected 30, 90
    // and 180 are source pixels 1, 3 and 6 exactly; filtering would give about 25 for the first.
    for (int i = 0; i < 8; ++i)
        source.Set(i, 0, Grey(row[i] * 3));
    TestSurface destination(3, 1, quillontest::Rgba8888());
    destination.surface.BlitImage(source.surface, Surface::kBlitBilinear);
    EXPECT_EQ(Grey(30), destination.Get(0, 0));
    EXPECT_EQ(Grey(90), destination.Get(1, 0));
    EXPECT_EQ(Grey(180), destination.Get(2, 0));
}

TEST(QuillonBlitter, FloatConversionsClampAndRound)
{
    TestSurface source(3, 1, quillontest::Float128());
    // One value below the range, one above it and one between two bytes: 0.5 * 255 is 127.5, which
    // must round up to 0x80. All four components get the same value, so component order cannot
    // affect the result.
    const float values[3] = {-0.5F, 1.5F, 0.5F};
    for (int x = 0; x < 3; ++x)
        for (int k = 0; k < 4; ++k)
            source.SetFloat(x, 0, k, values[x]);
    TestSurface destination(3, 1, formats::argb8888());
    destination.surface.BlitImage(source.surface, Surface::kBlitCopy);
    EXPECT_EQ(0x00000000u, destination.Get(0, 0));
    EXPECT_EQ(0xFFFFFFFFu, destination.Get(1, 0));
    EXPECT_EQ(0x80808080u, destination.Get(2, 0));
}

TEST(QuillonBlitter, IntegerToFloatAndBackKeepsTheBytes)
{
    const PixelFormat layouts[] = {formats::argb8888(), quillontest::Rgba8888()};
    for (const PixelFormat& layout : layouts)
    {
        // The red mask tells the two layouts apart in a failure message.
        SCOPED_TRACE(layout.red);
        TestSurface source(4, 2, layout);
        // The multiplication binds before the exclusive or. The largest factor is 50, so no byte
        // carries into the next and each pixel gets its own mix of four bytes.
        for (int i = 0; i < 8; ++i)
            source.Set(i % 4, i / 4, 0x01020304u * uint32_t(i * 7 + 1) ^ 0x80C0E0F0u);
        TestSurface floats(4, 2, quillontest::Float128());
        floats.surface.BlitImage(source.surface, Surface::kBlitCopy);
        TestSurface back(4, 2, layout);
        back.surface.BlitImage(floats.surface, Surface::kBlitCopy);
        // Compares the whole buffers, including the 16 spare bytes behind the pixels, so a write
        // past the last row would also show.
        EXPECT_EQ(source.bytes, back.bytes);
    }

    // A layout without alpha arrives opaque; the mask of alpha names component 0.
    TestSurface rgb(1, 1, formats::rgb888());
    rgb.Set(0, 0, 0x336699);
    TestSurface floats(1, 1, quillontest::Float128());
    floats.surface.BlitImage(rgb.surface, Surface::kBlitCopy);
    EXPECT_EQ(1.0F, floats.GetFloat(0, 0, 0));
    EXPECT_FLOAT_EQ(0x33 / 255.0F, floats.GetFloat(0, 0, 1));
}

TEST(QuillonBlitter, HalfScalingAndMixedFloatScalingReportAndLeaveTheDestination)
{
    struct Case
    {
        const char* name;
        PixelFormat source;
        PixelFormat destination;
        const char* message;
    };
    // A half-float destination gives the first message even when the source is an integer layout,
    // while a full-float destination with a half source is reported as a format mismatch.
    const Case cases[] = {
        {"half to half", quillontest::Half64(), quillontest::Half64(),
         "Bilinear floating-point blitter is only supported for RGBA float formats"},
        {"half to float", quillontest::Half64(), quillontest::Float128(),
         "Bilinear floating-point blitter is not supported for different pixel formats"},
        {"integer to half", formats::argb8888(), quillontest::Half64(),
         "Bilinear floating-point blitter is only supported for RGBA float formats"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Made anew for each case, because the first and third cases each expect the same message
        // exactly once.
        LogCapture log;
        TestSurface source(4, 4, c.source);
        std::fill(source.bytes.begin(), source.bytes.end(), 0x3C);
        TestSurface destination(2, 2, c.destination);
        // The fill differs from the source's 0x3C, so even one copied byte would change the
        // comparison with the saved bytes.
        std::fill(destination.bytes.begin(), destination.bytes.end(), 0x11);
        const std::vector<uint8_t> before = destination.bytes;
        destination.surface.BlitImage(source.surface, Surface::kBlitBilinear);
        EXPECT_EQ(1, LogCapture::Count(c.message)) << LogCapture::All();
        EXPECT_EQ(before, destination.bytes);
    }
}

TEST(QuillonBlitter, FloatBilinearScalesEachComponent)
{
    TestSurface source(2, 1, quillontest::Float128());
    for (int k = 0; k < 4; ++k)
    {
        source.SetFloat(0, 0, k, 0.0F);
        // Each component ends at a different value, 1 to 4, so swapped components would show.
        // Values above 1 also prove that scaling between float surfaces does not clamp. Stretching
        // two pixels to three puts the middle sample exactly halfway.
        source.SetFloat(1, 0, k, float(k + 1));
    }
    TestSurface destination(3, 1, quillontest::Float128());
    destination.surface.BlitImage(source.surface, Surface::kBlitBilinear);
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_FLOAT_EQ(0.0F, destination.GetFloat(0, 0, k));
        EXPECT_FLOAT_EQ(0.5F * float(k + 1), destination.GetFloat(1, 0, k));
        EXPECT_FLOAT_EQ(float(k + 1), destination.GetFloat(2, 0, k));
    }
}
