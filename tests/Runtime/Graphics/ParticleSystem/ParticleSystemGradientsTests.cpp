// The fixed-point gradient, the packed colour blend and the min-max gradient states.
#include "Runtime/Graphics/ParticleSystem/ParticleSystemGradients.h"

#include <gtest/gtest.h>

namespace
{
// The packed 32-bit values are compared, so one check covers all four channels. The message casts
// each channel to int, because a uint8_t would print as a character.
void ExpectColor(ColorRGBA32 expected, ColorRGBA32 actual)
{
    EXPECT_EQ(expected.GetUInt32(), actual.GetUInt32())
        << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << "," << int(actual.a);
}

TEST(ParticleGradientTest, PackedBlendBlendsEveryLane)
{
    // Some lanes rise and others fall, so a carry or borrow leaking into a neighbouring lane would
    // change the result.
    const ColorRGBA32 a(0, 100, 200, 255), b(200, 100, 0, 55);
    ExpectColor(a, PackedBlend(a, b, 0));
    ExpectColor(b, PackedBlend(a, b, 256));
    // The weight runs from 0 to 256. At 128 the alpha lane gives 255 + (55 - 255) * 128 / 256 =
    // 155.
    ExpectColor(ColorRGBA32(100, 100, 100, 155), PackedBlend(a, b, 128));
}

TEST(ParticleGradientTest, GradientTimeAndSegments)
{
    EXPECT_EQ(0u, GradientTimeFromNormalized(-0.5f));
    EXPECT_EQ(0xFFFFu, GradientTimeFromNormalized(1.5f));
    EXPECT_EQ(32768u, GradientTimeFromNormalized(0.5f));

    GradientNEW g;
    g.GetKey(0) = ColorRGBA32(0, 0, 0, 0);
    g.GetKey(1) = ColorRGBA32(255, 255, 255, 255);
    ExpectColor(ColorRGBA32(0, 0, 0, 0), EvaluateGradient(g, 0));
    ExpectColor(ColorRGBA32(255, 255, 255, 255), EvaluateGradient(g, 0xFFFF));
    const ColorRGBA32 mid = EvaluateGradient(g, 32768);
    // Halfway from 0 to 255 is 127.5, and the blend drops the fraction.
    EXPECT_EQ(127, mid.r);
    EXPECT_EQ(127, mid.a);

    g.SetNumColorKeys(1);
    const ColorRGBA32 single = EvaluateGradient(g, 32768);
    EXPECT_EQ(255, single.r) << "one colour key: white channels";
    EXPECT_EQ(127, single.a) << "the alpha keys still blend";
    // A lone alpha key counts as opaque, even though key 0 holds alpha 0.
    g.SetNumAlphaKeys(1);
    EXPECT_EQ(255, EvaluateGradient(g, 32768).a);
}

TEST(ParticleGradientTest, MinMaxGradientStates)
{
    MinMaxGradient g;
    g.minColor = ColorRGBA32(0, 0, 0, 255);
    g.maxColor = ColorRGBA32(200, 0, 0, 255);
    // At time 1 the max gradient reaches its white key 1 and the min gradient its black one, so
    // weight 128 mixes them to 127.
    g.maxGradient.GetKey(0) = ColorRGBA32(0, 0, 0, 255);
    g.minGradient.GetKey(1) = ColorRGBA32(0, 0, 0, 255);
    const struct
    {
        int16_t state;
        ColorRGBA32 expected;
    } cases[] = {
        {kMMGColor, ColorRGBA32(200, 0, 0, 255)},
        {kMMGGradient, ColorRGBA32(255, 255, 255, 255)},
        {kMMGRandomBetweenTwoColors, ColorRGBA32(100, 0, 0, 255)},
        {kMMGRandomBetweenTwoGradients, ColorRGBA32(127, 127, 127, 255)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        g.minMaxState = c.state;
        ExpectColor(c.expected, g.Evaluate(1.0f, 128));
    }
}
} // namespace
