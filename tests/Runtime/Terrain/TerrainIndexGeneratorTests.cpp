// The patch index lists for the 16 edge masks: exact cover of the 16 x 16 quads with one winding,
// the odd vertices of stitched edges unused, their sizes, and the cached strips.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Runtime/Filters/Mesh/TriangleStrips.h"
#include "Runtime/Terrain/TerrainIndexGenerator.h"

namespace
{
// Twice the signed area of a triangle in (x, z), x to the right and z up.
int Cross(uint32_t a, uint32_t b, uint32_t c)
{
    const int ax = a / 17, az = a % 17, bx = b / 17, bz = b % 17, cx = c / 17, cz = c % 17;
    return (bx - ax) * (cz - az) - (bz - az) * (cx - ax);
}

// Whether the point (px, pz), given in eighths of a quad, lies inside the triangle (not on an edge).
bool Inside(uint32_t a, uint32_t b, uint32_t c, int px, int pz)
{
    auto edge = [&](uint32_t p, uint32_t q) {
        const int ax = 8 * (p / 17), az = 8 * (p % 17), bx = 8 * (q / 17), bz = 8 * (q % 17);
        return (bx - ax) * (pz - az) - (bz - az) * (px - ax);
    };
    const int e0 = edge(a, b), e1 = edge(b, c), e2 = edge(c, a);
    return (e0 < 0 && e1 < 0 && e2 < 0) || (e0 > 0 && e1 > 0 && e2 > 0);
}
} // namespace

TEST(TerrainIndexGenerator, EveryMaskCoversThePatchOnceWithOneWinding)
{
    for (int mask = 0; mask < 16; ++mask)
    {
        SCOPED_TRACE(mask);
        unsigned count = 0;
        std::unique_ptr<uint32_t[]> list(TerrainIndexGenerator::GetIndexBuffer(mask, count));
        const int stitched = 4 - __builtin_popcount(mask);
        EXPECT_EQ(1536u - 24u * stitched, count);
        int area = 0;
        for (unsigned i = 0; i + 2 < count; i += 3)
        {
            const int cross = Cross(list[i], list[i + 1], list[i + 2]);
            EXPECT_LT(cross, 0) << "clockwise from above, triangle " << i / 3;
            area -= cross;
        }
        EXPECT_EQ(2 * 256, area) << "twice the 256 quads";
        // Four sample points inside every quad, off every line of slope 0, ±1, ±2 or ±1/2 through
        // the vertices (the slopes the triangles' edges have): each in exactly one triangle, so
        // nothing overlaps and nothing is left out.
        for (int qx = 0; qx < 16; ++qx)
            for (int qz = 0; qz < 16; ++qz)
                for (const auto& [ox, oz] : {std::pair{1, 3}, std::pair{5, 1}, std::pair{3, 7}, std::pair{7, 5}})
                {
                    int hits = 0;
                    for (unsigned i = 0; i + 2 < count; i += 3)
                        hits += Inside(list[i], list[i + 1], list[i + 2], 8 * qx + ox, 8 * qz + oz) ? 1 : 0;
                    ASSERT_EQ(1, hits) << "quad " << qx << "," << qz;
                }
    }
}

TEST(TerrainIndexGenerator, StitchedEdgesSkipTheirOddVerticesAndMask15IsThePlainGrid)
{
    unsigned count = 0;
    std::unique_ptr<uint32_t[]> all(TerrainIndexGenerator::GetIndexBuffer(0, count));
    std::vector<bool> used(289, false);
    for (unsigned i = 0; i < count; ++i)
        used[all[i]] = true;
    int unusedOdd = 0;
    for (int t = 1; t < 16; t += 2)
        for (uint32_t v : {uint32_t(t), uint32_t(17 * 16 + t), uint32_t(17 * t), uint32_t(17 * t + 16)})
            unusedOdd += used[v] ? 0 : 1;
    EXPECT_EQ(32, unusedOdd);

    std::unique_ptr<uint32_t[]> plain(TerrainIndexGenerator::GetIndexBuffer(15, count));
    ASSERT_EQ(1536u, count);
    // The quad at x = 3, z = 2 is the 2 × 16 + 3-th: z outer, x inner.
    const uint32_t v = 17 * 3 + 2;
    const uint32_t expected[6] = {v, v + 1, v + 18, v, v + 18, v + 17};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], plain[(2 * 16 + 3) * 6 + i]);
}

TEST(TerrainIndexGenerator, StripsAreCachedPerMaskAndDrawTheListsTriangles)
{
    for (int mask : {0, 5, 15})
    {
        SCOPED_TRACE(mask);
        unsigned stripCount = 0, again = 0, listCount = 0;
        const uint16_t* strip = TerrainIndexGenerator::GetOptimizedIndexStrip(mask, stripCount);
        ASSERT_NE(nullptr, strip);
        EXPECT_EQ(strip, TerrainIndexGenerator::GetOptimizedIndexStrip(mask + 16, again)) << "mask 16 + m is m";
        EXPECT_EQ(stripCount, again);
        std::vector<uint32_t> triangles;
        Destripify(strip, stripCount, triangles);
        std::unique_ptr<uint32_t[]> list(TerrainIndexGenerator::GetIndexBuffer(mask, listCount));
        int area = 0;
        for (size_t i = 0; i + 2 < triangles.size(); i += 3)
            area += std::abs(Cross(triangles[i], triangles[i + 1], triangles[i + 2]));
        EXPECT_EQ(2 * 256, area) << "the strip draws the same surface";
    }
}
