// Colour gradients: defaults, repair of key counts on read, the flattened table.
#include "Runtime/Math/Gradient.h"
#include "tests/Runtime/Math/CurveTestTransfer.h"

#include <gtest/gtest.h>

namespace
{
// One channel of the table by the plain formula c0 + floor((c1 − c0)·f / 256).
int Blend(int c0, int c1, int f)
{
    return c0 + (((c1 - c0) * f) >> 8);
}
} // namespace

TEST(Gradient, DefaultGradientFlattensToTwoWhiteEntries)
{
    GradientNEW g;
    EXPECT_EQ(2, g.GetNumColorKeys());
    EXPECT_EQ(2, g.GetNumAlphaKeys());
    OptimizedGradient o;
    g.InitializeOptimized(o);
    EXPECT_EQ(2u, o.keyCount);
    EXPECT_EQ(0u, o.times[0]);
    EXPECT_EQ(65535u, o.times[1]);
    EXPECT_EQ(257u, o.delta[1]);
    EXPECT_EQ(0xFFFFFFFFu, o.colors[0]);
    EXPECT_EQ(0xFFFFFFFFu, o.colors[1]);
}

TEST(Gradient, MergesSortsAndBlendsKeys)
{
    GradientNEW g;
    g.SetNumColorKeys(3);
    g.GetKey(0) = ColorRGBA32(200, 10, 0, 255);
    g.GetKey(1) = ColorRGBA32(0, 250, 100, 0);
    g.GetKey(2) = ColorRGBA32(50, 50, 255, 128);
    g.GetColorTime(0) = 0;
    g.GetColorTime(1) = 30000;
    g.GetColorTime(2) = 65535;
    g.SetNumAlphaKeys(3);
    g.GetAlphaTime(0) = 0;
    g.GetAlphaTime(1) = 10000;
    g.GetAlphaTime(2) = 30000; // duplicate of a colour time

    OptimizedGradient o;
    g.InitializeOptimized(o);
    ASSERT_EQ(4u, o.keyCount);
    const unsigned times[] = {0, 10000, 30000, 65535};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(times[i], o.times[i]) << i;
    EXPECT_EQ(0x1000000u / 10000 + 1, o.delta[1]);
    EXPECT_EQ(0x1000000u / 35535 + 1, o.delta[3]);

    // Entry 1 (h = 10000) lies in colour segment 0 and alpha segment 0.
    const int fc = ((10000 << 16) / 30000) >> 8;
    const int fa = (10000 << 16) / 10000;
    ColorRGBA32 c(o.colors[1]);
    EXPECT_EQ(Blend(200, 0, fc), c.r);
    EXPECT_EQ(Blend(10, 250, fc), c.g);
    EXPECT_EQ(Blend(0, 100, fc), c.b);
    EXPECT_EQ(255 + (((fa / 256) * (0 - 255)) >> 8), c.a);
    // Entry 3 (h = 65535) is past the last alpha key: clamped to alpha key 2.
    ColorRGBA32 last(o.colors[3]);
    EXPECT_EQ(50, last.r);
    EXPECT_EQ(255, last.b);
    EXPECT_EQ(128, last.a);
}

TEST(Gradient, ChannelsBlendDownwardAndUpwardAcrossThePackedWord)
{
    // Every channel falling and rising in turn checks the two-channels-at-once arithmetic.
    const int pairs[][2] = {{255, 0}, {0, 255}, {1, 254}, {200, 199}, {17, 17}};
    for (const auto& p : pairs)
    {
        for (unsigned t : {1u, 7000u, 32767u, 65000u})
        {
            GradientNEW g;
            g.GetKey(0) = ColorRGBA32(p[0], p[1], p[0], 255);
            g.GetKey(1) = ColorRGBA32(p[1], p[0], p[1], 255);
            g.SetNumAlphaKeys(3);
            g.GetAlphaTime(1) = (std::uint16_t)t;
            g.GetAlphaTime(2) = 65535;
            g.GetKey(2).a = 255;
            OptimizedGradient o;
            g.InitializeOptimized(o);
            ASSERT_EQ(3u, o.keyCount);
            const int f = ((t << 16) / 65535) >> 8;
            ColorRGBA32 c(o.colors[1]);
            EXPECT_EQ(Blend(p[0], p[1], f), c.r) << p[0] << " " << p[1] << " " << t;
            EXPECT_EQ(Blend(p[1], p[0], f), c.g) << p[0] << " " << p[1] << " " << t;
            EXPECT_EQ(Blend(p[0], p[1], f), c.b) << p[0] << " " << p[1] << " " << t;
        }
    }
}

TEST(Gradient, TransferLayoutAndRepairOnRead)
{
    GradientNEW g;
    TestWriteTransfer w;
    g.Transfer(w);
    ASSERT_EQ(26u + 8u, w.names.size()); // 8 keys (each "rgba"), 16 times, 2 counts
    EXPECT_EQ("key0", w.names[0]);
    EXPECT_EQ("rgba", w.names[1]);
    EXPECT_EQ("ctime0", w.names[16]);
    EXPECT_EQ("atime7", w.names[31]);
    EXPECT_EQ("m_NumColorKeys", w.names[32]);
    EXPECT_EQ("m_NumAlphaKeys", w.names[33]);
    EXPECT_EQ(68u, w.bytes.size()); // 66 bytes aligned to 4

    struct Case
    {
        std::uint8_t colorCount, alphaCount;
        int expectColor, expectAlpha;
    } cases[] = {{1, 2, 2, 2}, {0, 0, 2, 2}, {2, 1, 2, 2}, {200, 9, 8, 8}, {5, 3, 5, 3}};
    for (const Case& c : cases)
    {
        std::vector<std::uint8_t> bytes = w.bytes;
        bytes[0] = 10;
        bytes[1] = 20;
        bytes[2] = 30;
        bytes[3] = 40;      // key 0
        bytes[32 + 2] = 77; // ctime1 (low byte)
        bytes[64] = c.colorCount;
        bytes[65] = c.alphaCount;
        GradientNEW r;
        TestReadTransfer reader(bytes);
        r.Transfer(reader);
        EXPECT_EQ(68u, reader.pos);
        EXPECT_EQ(c.expectColor, r.GetNumColorKeys());
        EXPECT_EQ(c.expectAlpha, r.GetNumAlphaKeys());
        if (c.colorCount < 2)
        {
            EXPECT_EQ(10, r.GetKey(1).r);
            EXPECT_EQ(30, r.GetKey(1).b);
            EXPECT_EQ(0, r.GetColorTime(0));
            EXPECT_EQ(65535, r.GetColorTime(1));
        }
        if (c.alphaCount < 2)
        {
            EXPECT_EQ(40, r.GetKey(1).a);
            EXPECT_EQ(65535, r.GetAlphaTime(1));
        }
        OptimizedGradient o;
        r.InitializeOptimized(o); // stays inside the tables whatever the counts were
        EXPECT_LE(o.keyCount, 16u);
    }
}
