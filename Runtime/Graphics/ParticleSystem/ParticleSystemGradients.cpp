/*
 * Evaluates colour gradients in fixed point: time is 16-bit and blend weights run from 0 to 256. A
 * normalized time is converted once, the pair of keys around it is found, and PackedBlend mixes
 * them. Colour and alpha keys are searched separately because each has its own times. The
 * optimized path does the same on one merged table with stored factors instead of a division.
 */
#include "Runtime/Graphics/ParticleSystem/ParticleSystemGradients.h"

#include <algorithm> // std::min, std::max

namespace
{
// The first neighbouring pair (i, i + 1) whose right time is not below u, and the fraction of u
// between them in [0, 256]; false with fewer than two keys.
template <class TimeOf> bool FindSegment(int count, TimeOf timeOf, uint32_t u, int& index, uint32_t& fraction)
{
    if (count < 2)
        return false;
    // Clamping first keeps u - left from wrapping below zero and holds the end colours outside the
    // key range.
    u = std::max<uint32_t>(u, timeOf(0));
    u = std::min<uint32_t>(u, timeOf(count - 1));
    int i = 0;
    while (i + 2 < count && timeOf(i + 1) < u)
        ++i;
    const uint32_t left = timeOf(i), right = timeOf(i + 1);
    // Two keys at the same time would divide by zero, so the span is at least 1.
    const uint32_t span = right > left ? right - left : 1u;
    index = i;
    // With keys at 0 and 65535, u = 32768 gives 32768 after the division and a fraction of 128.
    fraction = (((u - left) << 16) / span) >> 8;
    return true;
}
} // namespace

uint32_t GradientTimeFromNormalized(float t)
{
    if (t < 0.0f)
        return 0;
    if (t > 1.0f)
        return 0xFFFF;
    return uint32_t(t * 65535.0f + 0.5f);
}

ColorRGBA32 EvaluateGradient(const GradientNEW& gradient, uint32_t u)
{
    int i = 0;
    uint32_t f = 0;
    ColorRGBA32 result(255, 255, 255, 255);
    const bool colorFound = FindSegment(
        gradient.GetNumColorKeys(), [&](int k) { return uint32_t(gradient.GetColorTime(k)); }, u, i, f);
    if (colorFound)
        result = PackedBlend(gradient.GetKey(i), gradient.GetKey(i + 1), f);
    int j = 0;
    uint32_t g = 0;
    if (FindSegment(
            gradient.GetNumAlphaKeys(), [&](int k) { return uint32_t(gradient.GetAlphaTime(k)); }, u, j, g))
    {
        const uint32_t a0 = gradient.GetKey(j).a, a1 = gradient.GetKey(j + 1).a;
        // Unsigned wraparound is harmless for falling alpha, as only the low byte is kept: 200 to
        // 100 at g = 128 gives 150.
        result.a = uint8_t(a0 + (((a1 - a0) * g) >> 8));
    }
    else if (!colorFound)
        result.a = 255;
    return result;
}

ColorRGBA32 MinMaxGradient::Evaluate(float t, uint32_t k) const
{
    switch (minMaxState)
    {
        case kMMGGradient: return EvaluateGradient(maxGradient, GradientTimeFromNormalized(t));
        case kMMGRandomBetweenTwoColors: return PackedBlend(minColor, maxColor, k);
        case kMMGRandomBetweenTwoGradients:
        {
            const uint32_t u = GradientTimeFromNormalized(t);
            return PackedBlend(EvaluateGradient(minGradient, u), EvaluateGradient(maxGradient, u), k);
        }
        default: return maxColor;
    }
}

void MinMaxGradient::InitializeOptimized(OptimizedMinMaxGradient& out) const
{
    maxGradient.InitializeOptimized(out.max);
    // In the other states out.min is not written.
    if (minMaxState == kMMGRandomBetweenTwoGradients)
        minGradient.InitializeOptimized(out.min);
}

bool EvaluateOptimizedGradient(const OptimizedGradient& g, uint32_t u, ColorRGBA32& out)
{
    const int count = int(std::min<uint32_t>(g.keyCount, 16u));
    if (count < 2)
        return false;
    u = std::min(std::max(u, g.times[0]), g.times[count - 1]);
    int i = 0;
    while (i + 2 < count && g.times[i + 1] < u)
        ++i;
    const uint32_t f = (g.delta[i + 1] * (u - g.times[i])) >> 16;
    out = PackedBlend(ColorRGBA32(g.colors[i]), ColorRGBA32(g.colors[i + 1]), f);
    return true;
}
