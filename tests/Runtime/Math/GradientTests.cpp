// Colour gradients: defaults, repair of key counts on read, the flattened table.
#include "Runtime/Math/Gradient.h"
#include "tests/Runtime/Math/CurveTestTransfer.h"

#include <gtest/gtest.h>

// A table entry blends each channel as c0 + floor((c1 − c0)·f / 256), f being the entry's place in
// its key segment in 256ths (rounded down); the expected values below are worked out by hand from
// that rule.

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
    EXPECT_EQ(1678u, o.delta[1]); // 2^24 / 10000 (the segment's length), rounded down, + 1
    EXPECT_EQ(473u, o.delta[3]);  // 2^24 / 35535 + 1

    // Entry 1 (h = 10000) lies a third into colour segment 0 (f = 85/256) and at the end of alpha
    // segment 0.
    ColorRGBA32 c(o.colors[1]);
    EXPECT_EQ(133, c.r); // 200 + floor(-200 * 85 / 256) = 200 - 67
    EXPECT_EQ(89, c.g);  // 10 + floor(240 * 85 / 256) = 10 + 79
    EXPECT_EQ(33, c.b);  // floor(100 * 85 / 256)
    EXPECT_EQ(0, c.a);   // alpha key 1 itself
    // Entry 3 (h = 65535) is past the last alpha key: clamped to alpha key 2.
    ColorRGBA32 last(o.colors[3]);
    EXPECT_EQ(50, last.r);
    EXPECT_EQ(255, last.b);
    EXPECT_EQ(128, last.a);
}

TEST(Gradient, ChannelsBlendDownwardAndUpwardAcrossThePackedWord)
{
    // Every channel falling and rising in turn checks the two-channels-at-once arithmetic. Red and
    // blue go from `from` to `to`, green the other way; the alpha key at t puts entry 1 at
    // f = floor(t / 65535 * 256): 0, 27, 127, 253 for t = 1, 7000, 32767, 65000.
    const struct
    {
        int from, to;
        unsigned t;
        int rising, falling; // red (and blue), green
    } cases[] = {
        {255, 0, 1, 255, 0},     {255, 0, 7000, 228, 26},    {255, 0, 32767, 128, 126},   {255, 0, 65000, 2, 252},
        {0, 255, 1, 0, 255},     {0, 255, 7000, 26, 228},    {0, 255, 32767, 126, 128},   {0, 255, 65000, 252, 2},
        {1, 254, 1, 1, 254},     {1, 254, 7000, 27, 227},    {1, 254, 32767, 126, 128},   {1, 254, 65000, 251, 3},
        {200, 199, 1, 200, 199}, {200, 199, 7000, 199, 199}, {200, 199, 65000, 199, 199}, {17, 17, 32767, 17, 17},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " at " << c.t);
        GradientNEW g;
        g.GetKey(0) = ColorRGBA32(c.from, c.to, c.from, 255);
        g.GetKey(1) = ColorRGBA32(c.to, c.from, c.to, 255);
        g.SetNumAlphaKeys(3);
        g.GetAlphaTime(1) = (std::uint16_t)c.t;
        g.GetAlphaTime(2) = 65535;
        g.GetKey(2).a = 255;
        OptimizedGradient o;
        g.InitializeOptimized(o);
        ASSERT_EQ(3u, o.keyCount);
        ColorRGBA32 entry(o.colors[1]);
        EXPECT_EQ(c.rising, entry.r);
        EXPECT_EQ(c.falling, entry.g);
        EXPECT_EQ(c.rising, entry.b);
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
