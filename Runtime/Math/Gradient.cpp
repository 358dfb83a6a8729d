/*
 * Builds a default gradient, repairs key counts and flattens a gradient into a table of up to
 * sixteen packed colours. Colour and alpha keys share m_Keys but have separate times and counts,
 * so each side is looked up on its own. InitializeOptimized merges both time lists, evaluates the
 * gradient once at each distinct time and then stores the segment reciprocals.
 */
#include "Runtime/Math/Gradient.h"

#include <algorithm>

namespace
{
// Keys are expected in time order; out-of-order keys must still give a defined answer.
std::uint32_t ClampTime(std::uint32_t h, std::uint32_t lo, std::uint32_t hi)
{
    // The lower bound is applied last, so lo wins when the bounds are crossed: lo 500 and hi 200
    // give 500 for any h.
    if (h > hi)
        h = hi;
    if (h < lo)
        h = lo;
    return h;
}
} // namespace

GradientNEW::GradientNEW()
{
    for (int i = 0; i < kGradientMaxNumKeys; ++i)
    {
        m_Keys[i] = ColorRGBA32(0, 0, 0, 0);
        m_ColorTimes[i] = 0;
        m_AlphaTimes[i] = 0;
    }
    // Opaque white from 0 to 65535, with two keys per side, the fewest ValidateKeyCounts accepts.
    m_Keys[0] = ColorRGBA32(255, 255, 255, 255);
    m_Keys[1] = ColorRGBA32(255, 255, 255, 255);
    m_ColorTimes[1] = 65535;
    m_AlphaTimes[1] = 65535;
    m_NumColorKeys = 2;
    m_NumAlphaKeys = 2;
}

void GradientNEW::ValidateKeyCounts()
{
    // The arrays hold eight keys; a larger count from a damaged file must not index past them.
    if (m_NumColorKeys > kGradientMaxNumKeys)
        m_NumColorKeys = kGradientMaxNumKeys;
    if (m_NumAlphaKeys > kGradientMaxNumKeys)
        m_NumAlphaKeys = kGradientMaxNumKeys;
    if (m_NumColorKeys < 2)
    {
        m_NumColorKeys = 2;
        // Only r, g and b are copied: the alpha in the same slot belongs to alpha key 1 and may be
        // valid.
        m_Keys[1].r = m_Keys[0].r;
        m_Keys[1].g = m_Keys[0].g;
        m_Keys[1].b = m_Keys[0].b;
        m_ColorTimes[0] = 0;
        m_ColorTimes[1] = 65535;
    }
    if (m_NumAlphaKeys < 2)
    {
        m_NumAlphaKeys = 2;
        m_Keys[1].a = m_Keys[0].a;
        m_AlphaTimes[0] = 0;
        m_AlphaTimes[1] = 65535;
    }
}

void GradientNEW::InitializeOptimized(OptimizedGradient& out) const
{
    // The setters store counts unchecked; the cut to eight keeps the merged list within the
    // sixteen entries of out.times.
    const int numColor = std::min<int>(m_NumColorKeys, kGradientMaxNumKeys);
    const int numAlpha = std::min<int>(m_NumAlphaKeys, kGradientMaxNumKeys);

    int count = 0;
    for (int i = 0; i < numColor; ++i)
        out.times[count++] = m_ColorTimes[i];
    for (int i = 0; i < numAlpha; ++i)
        out.times[count++] = m_AlphaTimes[i];

    // Remove duplicates: a later equal entry is overwritten by the current last one.
    for (int k = 0; k < count; ++k)
    {
        for (int j = k + 1; j < count;)
        {
            // j stays put after a replacement, since the entry moved in is still untested: 0,
            // 65535, 0, 65535 shrinks to 0, 65535.
            if (out.times[j] == out.times[k])
                out.times[j] = out.times[--count];
            else
                ++j;
        }
    }

    // Exchange sort: on a swap step back one position.
    for (int i = 0; i + 1 < count;)
    {
        if (out.times[i] > out.times[i + 1])
        {
            std::swap(out.times[i], out.times[i + 1]);
            if (i > 0)
                --i;
        }
        else
            ++i;
    }

    for (int m = 0; m < count; ++m)
    {
        float hf = (float)out.times[m] / 65535.0F;
        if (hf < 0.0F)
            hf = 0.0F;
        const std::uint32_t h = hf > 1.0F ? 65535u : (std::uint32_t)(hf * 65535.0F + 0.5F);

        // Colour: two channels at a time on the packed words.
        std::uint32_t rgb = 0x00FFFFFFu;
        if (numColor >= 2)
        {
            const std::uint32_t hc = ClampTime(h, m_ColorTimes[0], m_ColorTimes[numColor - 1]);
            for (int o = 0; o + 1 < numColor; ++o)
            {
                if (m_ColorTimes[o + 1] >= hc)
                {
                    // At least 1, so two keys at the same time cannot divide by zero.
                    const std::uint32_t span = std::max<int>(int(m_ColorTimes[o + 1]) - int(m_ColorTimes[o]), 1);
                    // Position in the segment as 0 to 256: 32768 of 65535 gives 128, and the
                    // segment's end gives 256, which yields c1 exactly.
                    const std::uint32_t f = (((hc - m_ColorTimes[o]) << 16) / span) >> 8;
                    const std::uint32_t c0 = m_Keys[o].GetUInt32();
                    const std::uint32_t c1 = m_Keys[o + 1].GetUInt32();
                    const std::uint32_t rb0 = c0 & 0x00FF00FFu, rb1 = c1 & 0x00FF00FFu;
                    const std::uint32_t ga0 = (c0 & 0xFF00FF00u) >> 8, ga1 = (c1 & 0xFF00FF00u) >> 8;
                    // Where a channel falls from c0 to c1 the difference wraps; the mask drops the
                    // bits that spill out of the two channels.
                    const std::uint32_t rb = (rb0 + (((rb1 - rb0) * f) >> 8)) & 0x00FF00FFu;
                    const std::uint32_t ga = ((ga0 + (((ga1 - ga0) * f) >> 8)) << 8) & 0xFF00FF00u;
                    rgb = (rb | ga) & 0x00FFFFFFu;
                    break;
                }
            }
        }

        std::uint32_t alpha = 255;
        if (numAlpha >= 2)
        {
            const std::uint32_t ha = ClampTime(h, m_AlphaTimes[0], m_AlphaTimes[numAlpha - 1]);
            for (int v = 0; v + 1 < numAlpha; ++v)
            {
                if (m_AlphaTimes[v + 1] >= ha)
                {
                    const int span = std::max<int>(int(m_AlphaTimes[v + 1]) - int(m_AlphaTimes[v]), 1);
                    const int f = int((ha - m_AlphaTimes[v]) << 16) / span;
                    const int a0 = m_Keys[v].a, a1 = m_Keys[v + 1].a;
                    alpha = std::uint32_t(a0 + (((f / 256) * (a1 - a0)) >> 8)) & 0xFFu;
                    break;
                }
            }
        }
        out.colors[m] = rgb | (alpha << 24);
    }

    out.keyCount = count;
    // Times are sorted and distinct here, so each difference is at least 1. One segment across the
    // whole axis gets 16777216 / 65535 + 1 = 257.
    for (int k = 1; k < count; ++k)
        out.delta[k] = 0x1000000u / std::max<std::uint32_t>(out.times[k] - out.times[k - 1], 1u) + 1u;
}
