/*
 * Builds small meshes, runs them through the strip builder and checks that the strip draws the
 * same triangles with the same winding. CheckStrip is the judge: it decodes a strip into triangles
 * and matches them with the input after Canonical has made equal triangles compare equal.
 * RunStriper does the Init, Compute and copy steps for the tests that expect success, while the
 * tests of refusals and repeated runs drive Striper themselves. Compute depends on the last Init
 * having succeeded. The closing tests check the adjacency table, the radix sorter and the growing
 * array on their own, with small inputs whose results can be worked out by hand.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "External/Tristripper/KestoAdjacency.h"
#include "External/Tristripper/KestoCustomArray.h"
#include "External/Tristripper/KestoRevisitedRadix.h"
#include "External/Tristripper/Striper.h"
#include "tests/External/Tristripper/StriperTestSupport.h"

namespace
{
using Triangle = std::array<std::uint32_t, 3>;

// Rotated so the smallest index comes first; the winding is kept.
Triangle Canonical(Triangle t)
{
    // Each turn rotates left by one, so the smallest index reaches the front after two turns at
    // most: {7, 9, 4} becomes {9, 4, 7}, then {4, 7, 9}. Sorting would not do here, because it
    // would make the two windings of a triangle look alike.
    while (t[0] != std::min({t[0], t[1], t[2]}))
        t = {t[1], t[2], t[0]};
    return t;
}

struct StripCheck
{
    // Keyed by the canonical form, so its size is the number of distinct triangles drawn, not the
    // number of draws.
    std::map<Triangle, int> coveredCount; // canonical input triangle -> times it appears in the strip
    int degenerate = 0;
    // Empty means that the strip passed. When several input triangles are missing it names the
    // last one found, since the closing loop overwrites it.
    std::string error;
};

// Walks the strip's triangles with alternating winding and matches each non-degenerate one
// against the input triangles with the same winding.
StripCheck CheckStrip(const std::vector<std::uint32_t>& indices, const std::vector<std::uint32_t>& strip)
{
    StripCheck check;
    std::map<Triangle, int> input;
    // Writing the bound as i + 2 < size keeps the unsigned arithmetic from wrapping on an empty
    // list.
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        input[Canonical({indices[i], indices[i + 1], indices[i + 2]})]++;
    for (size_t i = 0; i + 2 < strip.size(); ++i)
    {
        Triangle t = {strip[i], strip[i + 1], strip[i + 2]};
        // Triangles with a repeated index cover no area and only join strips. They are counted and
        // skipped, but i still moves on, so they do shift the winding of what follows.
        if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2])
        {
            ++check.degenerate;
            continue;
        }
        // Every second triangle of a strip runs the other way round. For 0, 1, 2, 3 the triangle
        // at i = 1 reads 1, 2, 3, and the swap turns it into 2, 1, 3, which is how a consistently
        // wound mesh lists it.
        if (i & 1)
            std::swap(t[0], t[1]);
        const Triangle c = Canonical(t);
        if (!input.count(c))
        {
            check.error = "triangle " + std::to_string(t[0]) + "," + std::to_string(t[1]) + "," + std::to_string(t[2]) +
                          " at " + std::to_string(i) + " is not an input triangle with that winding";
            return check;
        }
        check.coveredCount[c]++;
    }
    // Looks only for triangles that never came out. Tests that care how often one was drawn read
    // coveredCount.
    for (const auto& [tri, n] : input)
        if (!check.coveredCount.count(tri))
            check.error = "input triangle " + std::to_string(tri[0]) + "," + std::to_string(tri[1]) + "," +
                          std::to_string(tri[2]) + " missing from the strip";
    return check;
}

// Uses EXPECT and not ASSERT because a fatal assertion can't be used in a function that returns a
// value. The run is copied into a vector while the local striper is still alive, and the first
// length is enough because a single joined strip is expected.
std::vector<std::uint32_t> RunStriper(const std::vector<std::uint32_t>& indices)
{
    STRIPERCREATE create;
    create.NbFaces = static_cast<std::uint32_t>(indices.size() / 3);
    create.DFaces = indices.data();
    Striper striper;
    EXPECT_TRUE(striper.Init(create));
    STRIPERRESULT result;
    EXPECT_TRUE(striper.Compute(result));
    EXPECT_EQ(1u, result.NbStrips);
    return std::vector<std::uint32_t>(result.StripRuns, result.StripRuns + result.StripLengths[0]);
}
} // namespace

TEST(Striper, SingleTriangle)
{
    // The indices neither start at 0 nor follow each other, so vertex numbers can't be mistaken
    // for positions in the list.
    const std::vector<std::uint32_t> tri = {4, 7, 9};
    const std::vector<std::uint32_t> strip = RunStriper(tri);
    ASSERT_EQ(3u, strip.size());
    const StripCheck check = CheckStrip(tri, strip);
    EXPECT_EQ("", check.error);
}

TEST(Striper, TwoTrianglesConsistentAndInconsistent)
{
    // The first triangle crosses the shared edge as 1 to 2 and the second as 2 to 1, so their
    // windings agree. One strip holds both: three indices, plus one for the second triangle.
    const std::vector<std::uint32_t> quad = {0, 1, 2, 2, 1, 3};
    std::vector<std::uint32_t> strip = RunStriper(quad);
    EXPECT_EQ(4u, strip.size());
    EXPECT_EQ("", CheckStrip(quad, strip).error);

    // The second triangle is wound the other way: no strip can hold both, so two strips are
    // joined by two or three repeated indices.
    const std::vector<std::uint32_t> flipped = {0, 1, 2, 1, 2, 3};
    strip = RunStriper(flipped);
    // Two separate triangles need 3 + 3 indices. Two repeats make 8, and a third makes 9 when the
    // second triangle would otherwise begin at an odd position and be flipped.
    EXPECT_TRUE(strip.size() == 8u || strip.size() == 9u) << strip.size();
    const StripCheck check = CheckStrip(flipped, strip);
    EXPECT_EQ("", check.error);
    EXPECT_GT(check.degenerate, 0);
}

TEST(Striper, QuadGridBecomesOneStripWithConsistentWinding)
{
    const std::vector<std::uint32_t> grid = Grid(2, 2);
    const std::vector<std::uint32_t> strip = RunStriper(grid);
    const StripCheck check = CheckStrip(grid, strip);
    EXPECT_EQ("", check.error);
    // 2 × 2 quads give 8 triangles. Together with the loop below this shows that each is drawn
    // exactly once.
    EXPECT_EQ(8u, check.coveredCount.size());
    for (const auto& [tri, n] : check.coveredCount)
        EXPECT_EQ(1, n) << tri[0] << "," << tri[1] << "," << tri[2];
}

TEST(Striper, LargerMeshesKeepWindingAndCoverEverything)
{
    struct Case
    {
        const char* name;
        std::vector<std::uint32_t> indices;
    };
    // Vertex 0 is the hub and 1 to 12 the rim. At i = 12 the term i % 12 + 1 gives 1, which closes
    // the ring, so every spoke is shared by two triangles.
    std::vector<std::uint32_t> fan;
    for (std::uint32_t i = 1; i <= 12; ++i)
        fan.insert(fan.end(), {0, i, i % 12 + 1});
    // Two grids side by side, the second mirrored (clockwise): winding differs per part.
    std::vector<std::uint32_t> mixed = Grid(3, 3);
    // Grid(3, 3) uses vertices 0 to 15, so adding 100 keeps the two parts from sharing any vertex.
    for (std::uint32_t v : Grid(3, 3))
        mixed.push_back(v + 100);
    // The first grid takes 9 quads of 6 indices, so the second starts at 54. Swapping two corners
    // of a triangle reverses its winding.
    for (size_t i = 9 * 6; i < mixed.size(); i += 3)
        std::swap(mixed[i + 1], mixed[i + 2]);

    const Case cases[] = {{"grid 10x7", Grid(10, 7)}, {"fan", fan}, {"mixed", mixed}};
    for (const Case& c : cases)
    {
        const std::vector<std::uint32_t> strip = RunStriper(c.indices);
        const StripCheck check = CheckStrip(c.indices, strip);
        EXPECT_EQ("", check.error) << c.name;
        EXPECT_EQ(c.indices.size() / 3, check.coveredCount.size()) << c.name;
    }
}

TEST(Striper, RandomSmallMeshesKeepEveryTriangleAndItsWinding)
{
    // Random index soup: many meshes are refused (edges on three faces); the accepted ones,
    // degenerate triangles included, must come out whole and with their winding.
    std::mt19937 rng(7);
    // The seed is constant, and mt19937's sequence is fixed by the standard. With plain remainders
    // instead of a distribution, every run tests the same meshes.
    int accepted = 0;
    for (int iteration = 0; iteration < 3000; ++iteration)
    {
        // Gives 3 to 10 vertices and 1 to 10 faces. Such small ranges make shared edges,
        // duplicates and degenerate faces frequent.
        const std::uint32_t vertexCount = 3 + rng() % 8;
        const std::uint32_t faceCount = 1 + rng() % 10;
        std::vector<std::uint32_t> indices;
        for (std::uint32_t i = 0; i < faceCount * 3; ++i)
            indices.push_back(rng() % vertexCount);

        STRIPERCREATE create;
        create.NbFaces = faceCount;
        create.DFaces = indices.data();
        Striper striper;
        if (!striper.Init(create))
            continue;
        ++accepted;
        STRIPERRESULT result;
        ASSERT_TRUE(striper.Compute(result));
        const std::vector<std::uint32_t> strip(result.StripRuns, result.StripRuns + result.StripLengths[0]);

        // CheckStrip skips degenerate triangles in the strip, so those in the input have to be
        // left out here, or they would be reported as missing.
        std::vector<std::uint32_t> properTriangles;
        for (size_t i = 0; i < indices.size(); i += 3)
            if (indices[i] != indices[i + 1] && indices[i + 1] != indices[i + 2] && indices[i] != indices[i + 2])
                properTriangles.insert(properTriangles.end(), {indices[i], indices[i + 1], indices[i + 2]});
        const StripCheck check = CheckStrip(properTriangles, strip);
        ASSERT_EQ("", check.error) << "iteration " << iteration;

        // Computing again gives the same strip.
        STRIPERRESULT again;
        // The first strip was copied into a vector, so the comparison holds even if this call
        // reuses the storage behind the first result.
        ASSERT_TRUE(striper.Compute(again));
        ASSERT_EQ(strip, std::vector<std::uint32_t>(again.StripRuns, again.StripRuns + again.StripLengths[0]));
    }
    // Keeps the test from passing emptily if Init began to refuse nearly everything.
    EXPECT_GT(accepted, 500);
}

TEST(Striper, SixteenBitInputMatchesThirtyTwoBit)
{
    const std::vector<std::uint32_t> grid = Grid(4, 3);
    // The grid has 5 × 4 = 20 vertices, so narrowing to 16 bits loses nothing and both runs
    // describe the same mesh.
    const std::vector<std::uint16_t> words(grid.begin(), grid.end());
    STRIPERCREATE create;
    create.NbFaces = static_cast<std::uint32_t>(words.size() / 3);
    create.WFaces = words.data();
    Striper striper;
    ASSERT_TRUE(striper.Init(create));
    STRIPERRESULT result;
    ASSERT_TRUE(striper.Compute(result));
    EXPECT_EQ(RunStriper(grid),
              std::vector<std::uint32_t>(result.StripRuns, result.StripRuns + result.StripLengths[0]));
}

TEST(Striper, NonManifoldEdgeAndEmptyInputRefused)
{
    // Three triangles on the edge 0–1.
    const std::vector<std::uint32_t> fin = {0, 1, 2, 1, 0, 3, 0, 1, 4};
    STRIPERCREATE create;
    create.NbFaces = 3;
    create.DFaces = fin.data();
    Striper striper;
    // A refused Init must also make the following Compute fail, not hand out a result.
    EXPECT_FALSE(striper.Init(create));
    STRIPERRESULT result;
    EXPECT_FALSE(striper.Compute(result));

    STRIPERCREATE empty;
    EXPECT_FALSE(striper.Init(empty));
    // The face count is still 3 here, so this is the case of a count without indices.
    create.DFaces = nullptr;
    EXPECT_FALSE(striper.Init(create));

    // A failed Init after a good one leaves nothing to compute.
    const std::vector<std::uint32_t> tri = {0, 1, 2};
    create.NbFaces = 1;
    create.DFaces = tri.data();
    ASSERT_TRUE(striper.Init(create));
    EXPECT_TRUE(striper.Compute(result));
    // The same striper now holds a good mesh, which the refused one must displace: Compute may not
    // fall back on the single triangle.
    create.DFaces = fin.data();
    create.NbFaces = 3;
    EXPECT_FALSE(striper.Init(create));
    EXPECT_FALSE(striper.Compute(result));
}

TEST(Adjacency, LinksAndEdgeQueries)
{
    const std::uint32_t indices[] = {0, 1, 2, 2, 1, 3};
    Kesto::Adjacencies adj;
    ASSERT_TRUE(adj.Init(nullptr, indices, 2));
    EXPECT_EQ(nullptr, adj.mEdges); // freed once the links are built
    const Kesto::AdjTriangle& t0 = adj.mFaces[0];
    const Kesto::AdjTriangle& t1 = adj.mFaces[1];
    // Shared edge {1, 2}: edge 2 (V1–V2) in face 0, edge 0 (V0–V1) in face 1.
    EXPECT_EQ(Kesto::MakeAdjacencyLink(1, 0), t0.ATri[2]);
    EXPECT_EQ(Kesto::MakeAdjacencyLink(0, 2), t1.ATri[0]);
    EXPECT_EQ(Kesto::kNoAdjacency, t0.ATri[0]);
    EXPECT_EQ(1, t0.ConnectivityCount());

    // The edges of a face are numbered 0 for V0–V1, 1 for V0–V2 and 2 for V1–V2. FindEdge takes
    // the two vertices in either order and answers 255 when the face has no such edge.
    EXPECT_EQ(0, t0.FindEdge(1, 0));
    EXPECT_EQ(1, t0.FindEdge(2, 0));
    EXPECT_EQ(2, t0.FindEdge(1, 2));
    EXPECT_EQ(255, t0.FindEdge(0, 3));
    // Here the order counts and follows the winding 0→1→2→0, so edge 1 is found as (2, 0). Passing
    // true looks for the edge in the reverse direction.
    EXPECT_EQ(0, t0.FindEdgeDirectional(0, 1, false));
    EXPECT_EQ(255, t0.FindEdgeDirectional(1, 0, false));
    EXPECT_EQ(0, t0.FindEdgeDirectional(1, 0, true));
    EXPECT_EQ(1, t0.FindEdgeDirectional(2, 0, false));
    EXPECT_EQ(2, t0.FindEdgeDirectional(1, 2, false));
    EXPECT_EQ(2u, t0.OppositeVertex(1, 0));
    EXPECT_EQ(0u, t0.OppositeVertex(2, 1));
    EXPECT_EQ(0xFFFFFFFFu, t0.OppositeVertex(0, 3));

    EXPECT_FALSE(adj.UpdateLink(0, 1, 0, 3)); // not an edge of either face
    EXPECT_FALSE(adj.UpdateLink(0, 7, 1, 2)); // no such face
}

TEST(RadixSorter, RanksStabilityAndSignedKeys)
{
    RadixSorter sorter;
    const std::uint32_t keys[] = {3, 1, 2};
    sorter.Sort(keys, 3);
    // Ranks are positions in the key array, not keys: the smallest key, 1, stands at position 1,
    // then 2 at position 2 and 3 at position 0.
    EXPECT_EQ((std::vector<std::uint32_t>{1, 2, 0}),
              std::vector<std::uint32_t>(sorter.GetRanks(), sorter.GetRanks() + 3));
    EXPECT_EQ(0u, sorter.GetAlreadySortedCount());
    // Already in rank order: returns at once with the ranks unchanged.
    sorter.Sort(keys, 3);
    EXPECT_EQ(1u, sorter.GetAlreadySortedCount());
    EXPECT_EQ((std::vector<std::uint32_t>{1, 2, 0}),
              std::vector<std::uint32_t>(sorter.GetRanks(), sorter.GetRanks() + 3));

    const std::int32_t signedKeys[] = {5, -1, 0, -300, 70000, -70000};
    RadixSorter s2;
    // The keys are passed as raw bits, and the last argument says whether to order them as signed.
    // In order they are -70000, -300, -1, 0, 5, 70000.
    s2.Sort(reinterpret_cast<const std::uint32_t*>(signedKeys), 6, true);
    EXPECT_EQ((std::vector<std::uint32_t>{5, 3, 1, 2, 0, 4}),
              std::vector<std::uint32_t>(s2.GetRanks(), s2.GetRanks() + 6));
    RadixSorter s3;
    s3.Sort(reinterpret_cast<const std::uint32_t*>(signedKeys), 6, false);
    EXPECT_EQ(2u, s3.GetRanks()[0]); // 0 is the smallest unsigned key
    EXPECT_EQ(1u, s3.GetRanks()[5]); // -1 is the largest

    // Successive sorts: primary key is the last one, ties keep the earlier order.
    const std::uint32_t secondary[] = {2, 1, 2, 1, 0};
    const std::uint32_t primary[] = {0x100, 0x100, 0, 0, 0x100};
    RadixSorter multi;
    // The first sort leaves the ranks 4, 1, 3, 0, 2. The second puts the zero keys first in that
    // order (3, 2), then the 0x100 keys (4, 1, 0). Those two key values differ only above the low
    // byte, so a pass over the low byte alone could not separate them.
    multi.Sort(secondary, 5).Sort(primary, 5);
    EXPECT_EQ((std::vector<std::uint32_t>{3, 2, 4, 1, 0}),
              std::vector<std::uint32_t>(multi.GetRanks(), multi.GetRanks() + 5));

    // A shorter call after a longer one starts from fresh ranks (never indexes past its keys).
    const std::uint32_t two[] = {9, 8};
    multi.Sort(two, 2);
    EXPECT_EQ((std::vector<std::uint32_t>{1, 0}), std::vector<std::uint32_t>(multi.GetRanks(), multi.GetRanks() + 2));
}

TEST(CustomArray, ChainedBlocksCollapseInOrder)
{
    CustomArray empty(4096);
    // Nothing was stored, so there is no block to return.
    EXPECT_EQ(nullptr, empty.Collapse());

    CustomArray array(4096);
    for (std::uint32_t i = 0; i < 5000; ++i) // spans the 4096-byte block and a doubled one
        array.StoreU32(i * 3);
    EXPECT_EQ(5000u * 4, array.GetSize());
    const std::uint32_t* owned = static_cast<const std::uint32_t*>(array.Collapse());
    ASSERT_NE(nullptr, owned);
    std::vector<std::uint32_t> copy(5000);
    // Given a buffer, Collapse fills it and returns it. The pointer from the first call is read
    // again below, so this call must leave that block intact.
    EXPECT_EQ(copy.data(), array.Collapse(copy.data()));
    for (std::uint32_t i = 0; i < 5000; ++i)
    {
        ASSERT_EQ(i * 3, owned[i]) << i;
        ASSERT_EQ(i * 3, copy[i]) << i;
    }
    // Storing may go on after a collapse, and the size keeps counting from 5000 values.
    array.StoreU32(1).StoreU32(2);
    EXPECT_EQ(5002u * 4, array.GetSize());
}
