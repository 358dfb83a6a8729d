// The toolkit's maths: wrapping, colour and hexadecimal conversion, atlas rectangles, the
// half-pixel platforms, constraining, springs and point-to-quad distances.
#include <gtest/gtest.h>

#include <cmath>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "tests/scripting-api/ScriptTestSupport.h"
#include "zunda/ZundaMath.h"

namespace
{
using KestoEngine::Color;
using KestoEngine::Rect;
using KestoEngine::Vector2;
using KestoEngine::Vector3;
using zunda::ZundaMath;

// The script runtime is started once for the whole suite. The platform override outlives a single
// test, so it is taken back after each one; otherwise a platform set by one test would decide the
// half-pixel results of the next.
class ZundaMathTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        StartScriptRuntimeOnce();
        KestoEngine::RegisterApplicationScripting();
    }
    void TearDown() override { systeminfo::SetRuntimePlatformOverride(-1); }
};

// Indices wrap in both directions, -1 to 3 and 9 to 1 in a list of four, and an empty list gives 0
// instead of dividing by zero. An angle of exactly 180 stays positive. From 170 to -170 the short
// way is 20 degrees up across 180, so a step of 5 gives 175. Lerp does not clamp its factor: 2 + 2
// × 1.5 = 5.
TEST_F(ZundaMathTest, IndicesAndAnglesWrap)
{
    struct Case
    {
        const char* name;
        float actual;
        float expected;
    };
    const Case cases[] = {
        {"RepeatIndex(-1, 4)", float(ZundaMath::RepeatIndex(-1, 4)), 3},
        {"RepeatIndex(9, 4)", float(ZundaMath::RepeatIndex(9, 4)), 1},
        {"RepeatIndex(3, 0)", float(ZundaMath::RepeatIndex(3, 0)), 0},
        {"ClampIndex(7, 4)", float(ZundaMath::ClampIndex(7, 4)), 3},
        {"ClampIndex(-2, 4)", float(ZundaMath::ClampIndex(-2, 4)), 0},
        {"WrapAngle(540)", ZundaMath::WrapAngle(540), 180},
        {"WrapAngle(-190)", ZundaMath::WrapAngle(-190), 170},
        {"Wrap01(-0.25)", ZundaMath::Wrap01(-0.25f), 0.75f},
        {"RotateTowards(170, -170, 5)", ZundaMath::RotateTowards(170, -170, 5), 175},
        {"Lerp(2, 4, 1.5)", ZundaMath::Lerp(2, 4, 1.5f), 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.actual) << c.name;
}

// Values out of range end at the highest digit: a character that is no hex digit reads as 15, and
// 99 prints as F. DecimalToHex keeps the low 24 bits only. The packed integer holds red in the top
// byte and alpha in the lowest, so opaque white has all bits set and is -1. IntToBinary puts a
// space before each group of eight bits, the first one included.
TEST_F(ZundaMathTest, HexadecimalAndColours)
{
    EXPECT_EQ(15, ZundaMath::HexToDecimal(u'g'));
    EXPECT_EQ(10, ZundaMath::HexToDecimal(u'a'));
    EXPECT_EQ(11, ZundaMath::HexToDecimal(u'B'));
    EXPECT_EQ(u'F', ZundaMath::DecimalToHexChar(99));
    EXPECT_EQ(u'C', ZundaMath::DecimalToHexChar(12));
    EXPECT_EQ("345678", Utf8(ZundaMath::DecimalToHex(0x12345678)));
    EXPECT_EQ(-1, ZundaMath::ColorToInt(Color(1, 1, 1, 1)));
    EXPECT_EQ(static_cast<int32_t>(0xFF800080u), ZundaMath::ColorToInt(Color(1, 128 / 255.0f, 0, 128 / 255.0f)));
    const Color white = ZundaMath::IntToColor(-1);
    EXPECT_FLOAT_EQ(1.0f, white.r);
    EXPECT_FLOAT_EQ(1.0f, white.a);
    EXPECT_EQ(" 00000101", Utf8(ZundaMath::IntToBinary(5, 8)));
    EXPECT_EQ(" 00000000 00000001", Utf8(ZundaMath::IntToBinary(1, 16)));
}

// Pixel rows count down from the top while texture coordinates count up from the bottom. The top
// half of a texture 256 high therefore becomes 1 - 128 / 256 = 0.5 up to 1, and converting back
// gives the same pixels. With a texture width of 0 the rectangle comes back unchanged, so nothing
// is divided by zero.
TEST_F(ZundaMathTest, AtlasRectanglesConvertBetweenPixelsAndTextureCoordinates)
{
    const Rect pixels(0, 0, 256, 128); // y down
    const Rect tex = ZundaMath::ConvertToTexCoords(pixels, 512, 256);
    EXPECT_FLOAT_EQ(0.0f, tex.xMin());
    EXPECT_FLOAT_EQ(0.5f, tex.xMax());
    EXPECT_FLOAT_EQ(0.5f, tex.yMin());
    EXPECT_FLOAT_EQ(1.0f, tex.yMax());
    EXPECT_EQ(pixels, ZundaMath::ConvertToPixels(tex, 512, 256, true));
    EXPECT_EQ(pixels, ZundaMath::ConvertToTexCoords(pixels, 0, 256));
}

TEST_F(ZundaMathTest, HalfPixelOffsetOnlyOnTheCornerSamplingPlatforms)
{
    struct Case
    {
        int platform;
        Vector3 expected;
    };
    const Case cases[] = {
        {8, Vector3(10, 10, 1)}, {2, Vector3(9.5f, 10.5f, 1)}, {7, Vector3(9.5f, 10.5f, 1)}, {13, Vector3(10, 10, 1)}};
    for (const Case& c : cases)
    {
        systeminfo::SetRuntimePlatformOverride(c.platform);
        EXPECT_TRUE(ZundaMath::ApplyHalfPixelOffset(Vector3(10, 10, 1)).Equals(c.expected)) << c.platform;
    }
    // The loop ended on a platform that does not shift, so one that does must be set again before
    // the overload that takes a size is tried.
    systeminfo::SetRuntimePlatformOverride(2);
    // Odd sizes stay on the pixel; only even ones shift.
    EXPECT_TRUE(ZundaMath::ApplyHalfPixelOffset(Vector3(10, 10, 1), Vector3(3, 4, 1)).Equals(Vector3(10, 10.5f, 1)));
}

// The result is what must be added to the content to bring it inside. On the left, -5 - (-10) = 5;
// on the right, 20 - 25 = -5. Content 40 wide that already covers an area 10 wide on both sides is
// left where it is.
TEST_F(ZundaMathTest, ConstrainRectMovesContentIntoTheArea)
{
    struct Case
    {
        const char* name;
        Vector2 minRect, maxRect, minArea, maxArea, expected;
    };
    const Case cases[] = {
        {"inside", {0, 0}, {10, 10}, {-5, -5}, {20, 20}, {0, 0}},
        {"left and below", {-10, -8}, {0, 2}, {-5, -5}, {20, 20}, {5, 3}},
        {"right and above", {15, 15}, {25, 30}, {-5, -5}, {20, 20}, {-5, -10}},
        {"wider than the area", {-20, 0}, {20, 10}, {-5, -5}, {5, 20}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        const Vector2 offset = ZundaMath::ConstrainRect(c.minRect, c.maxRect, c.minArea, c.maxArea);
        EXPECT_TRUE(offset.Equals(c.expected)) << c.name << ": " << offset.x << ", " << offset.y;
    }
}

// Time is rounded to whole milliseconds, so 0.0004 s is no step at all, and anything over one
// second counts as one second. A strength of 1000 covers the whole way in a single millisecond,
// which gives exactly 1.
TEST_F(ZundaMathTest, SpringsStepWholeMillisecondsUpToOneSecond)
{
    EXPECT_EQ(0.0f, ZundaMath::SpringLerp(10, 0.0004f));
    EXPECT_EQ(ZundaMath::SpringLerp(0, 100, 5, 1.0f), ZundaMath::SpringLerp(0, 100, 5, 5.0f));
    EXPECT_LT(ZundaMath::SpringLerp(0, 100, 5, 0.5f), ZundaMath::SpringLerp(0, 100, 5, 1.0f));
    EXPECT_EQ(1.0f, ZundaMath::SpringLerp(1000, 0.001f));

    Vector3 velocity(100, 0, 0);
    // SpringDampen changes the velocity it is given. With no whole millisecond to step, the offset
    // is zero and the velocity has to stay at 100, ready for the next call.
    const Vector3 still = ZundaMath::SpringDampen(velocity, 10, 0.0004f);
    EXPECT_TRUE(still.Equals(Vector3::zero()));
    EXPECT_EQ(100.0f, velocity.x);
    const Vector3 offset = ZundaMath::SpringDampen(velocity, 1000, 0.5f);
    EXPECT_FLOAT_EQ(6.0f, offset.x); // the first millisecond moves, the velocity then stops
    EXPECT_EQ(0.0f, velocity.x);
}

// The four corners are given in order around the quad. Beside an edge the distance is straight
// across, as for (15, 5) with 5; past a corner it is measured to that corner, as for (13, 14),
// which is 3 and 4 away from (10, 10) and so 5.
TEST_F(ZundaMathTest, DistanceToRectangleIsZeroInsideAndTheEdgeDistanceOutside)
{
    const Vector2 quad[4] = {{0, 10}, {0, 0}, {10, 0}, {10, 10}};
    struct Case
    {
        Vector2 point;
        float expected;
    };
    const Case cases[] = {{{5, 5}, 0}, {{15, 5}, 5}, {{5, -3}, 3}, {{13, 14}, 5}, {{-1, 5}, 1}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.expected, ZundaMath::DistanceToRectangle(quad, c.point)) << c.point.x << ", " << c.point.y;
    // Both ends of this segment are the same point, so it has no direction to project onto. The
    // result is the plain distance to that point, the root of 9 + 16.
    EXPECT_FLOAT_EQ(5.0f, ZundaMath::DistancePointToLineSegment({3, 4}, {0, 0}, {0, 0}));
}
} // namespace
