// The heightmap's queries: sample heights and their scale, the interpolated height on both
// triangles of a quad, Sobel normals, heights across terrain borders, patch indices, errors and
// bounds, and the recomputation of invalid patches.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "tests/Support/EngineMessages.h"

namespace
{
// Owns the terrains that NewTerrain makes. The heightmap references the tests hold point into them
// and stay valid until TearDown.
class HeightmapTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
    void TearDown() override
    {
        for (TerrainData* data : m_Data)
            DestroySingleObject(data);
    }
    // A terrain of 16 × 2^levels + 1 samples a side whose sample (x, y) is sample(x, y).
    TerrainData* NewTerrain(int levels, const Vector3f& scale, const std::function<int(int, int)>& sample)
    {
        auto* data = static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData)));
        data->Reset();
        // 17 samples a side for level 0 and 33 for level 1; neighbouring patches share their
        // border samples, hence the one extra.
        const int side = 16 * (1 << levels) + 1;
        std::vector<SInt16> heights(static_cast<size_t>(side) * side);
        // Samples are stored column by column, at x · side + y: with 17 a side, sample (1, 2) is
        // at 19. Each value has to fit a signed 16-bit integer, because the cast does not clamp.
        for (int x = 0; x < side; ++x)
            for (int y = 0; y < side; ++y)
                heights[static_cast<size_t>(x) * side + y] = static_cast<SInt16>(sample(x, y));
        data->GetHeightmap().SetHeights(levels, scale, heights);
        m_Data.push_back(data);
        return data;
    }
    std::vector<TerrainData*> m_Data;
};

void ExpectNormal(const Vector3f& expected, const Vector3f& n)
{
    EXPECT_NEAR(expected.x, n.x, 1e-5F);
    EXPECT_NEAR(expected.y, n.y, 1e-5F);
    EXPECT_NEAR(expected.z, n.z, 1e-5F);
}
} // namespace

TEST_F(HeightmapTest, SampleHeightsScaleBy32766AndClampToTheGrid)
{
    // The stored value is scaled by height / 32766, so 32766 gives exactly 50. Coordinates off the
    // grid take the nearest border sample: (40, 99) reads (16, 16). The size counts intervals, 16
    // · 2 = 32 by 16 · 3 = 48.
    Heightmap& map = NewTerrain(0, Vector3f(2, 50, 3), [](int x, int y) {
                         return x == 16 && y == 16 ? 32766 : (x == 0 && y == 0 ? -32768 : x * 10 + y);
                     })->GetHeightmap();
    EXPECT_EQ(50.0F, map.GetHeight(16, 16)) << "32766 is the terrain height";
    EXPECT_LT(map.GetHeight(0, 0), 0.0F) << "-32768 lies below the origin";
    EXPECT_EQ(map.GetHeight(16, 16), map.GetHeight(40, 99));
    EXPECT_EQ(map.GetHeight(0, 5), map.GetHeight(-3, 5));
    EXPECT_EQ(Vector3f(32, 50, 48), map.GetSize());
}

TEST_F(HeightmapTest, InterpolatedHeightsFollowTheQuadsDiagonal)
{
    // h(x, y) = 100 x + 1000 y on the first quad's corners differs from a plane elsewhere.
    Heightmap& map = NewTerrain(0, Vector3f(1, 32766, 1), [](int x, int y) {
                         static const int corner[2][2] = {{0, 3000}, {1000, 10000}}; // [x][y]
                         return x <= 1 && y <= 1 ? corner[x][y] : 0;
                     })->GetHeightmap();
    // Chosen so that the four corners are not in one plane. At (0.75, 0.25) the triangle gives 750
    // + 0.25 · 9000 = 3000, where bilinear blending would give 2625. On the diagonal both
    // triangles agree on 5000, while blending would give 3500.
    const float h00 = 0, h10 = 1000, h01 = 3000, h11 = 10000;
    const struct
    {
        const char* name;
        float dx, dy;
        float expected;
    } cases[] = {
        {"below the diagonal (h10, h11)", 0.75F, 0.25F, h00 + 0.75F * (h10 - h00) + 0.25F * (h11 - h10)},
        {"above it (h01, h11)", 0.25F, 0.75F, h00 + 0.25F * (h11 - h01) + 0.75F * (h01 - h00)},
        {"on it: the second triangle", 0.5F, 0.5F, h00 + 0.5F * (h11 - h01) + 0.5F * (h01 - h00)},
    };
    // Positions are fractions of the whole terrain, so an offset inside the first of the 16 quads
    // is divided by 16.
    for (const auto& c : cases)
        EXPECT_NEAR(c.expected, map.GetInterpolatedHeight(c.dx / 16.0F, c.dy / 16.0F), 0.05F) << c.name;
    // At (1, 1) there is no further quad to interpolate in, so the result must be the last sample
    // itself, 1616.
    Heightmap& ramp = NewTerrain(0, Vector3f(1, 32766, 1), [](int x, int y) { return x * 100 + y; })->GetHeightmap();
    EXPECT_EQ(ramp.GetHeight(16, 16), ramp.GetInterpolatedHeight(1, 1)) << "the last sample";
}

TEST_F(HeightmapTest, SobelNormalsAndPatchErrorsOfAFlatAndASlopedTerrain)
{
    Heightmap& flat = NewTerrain(1, Vector3f(1, 100, 1), [](int, int) { return 7000; })->GetHeightmap();
    // The two corner samples have neighbours outside the grid; the normal must stay straight up
    // there as well.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{5, 9}, std::pair{32, 32}})
        ExpectNormal(Vector3f(0, 1, 0), flat.CalculateNormalSobel(x, y));
    ExpectNormal(Vector3f(0, 1, 0), flat.GetInterpolatedNormal(0.3F, 0.6F));
    std::vector<int> changed;
    flat.RecomputeInvalidPatches(changed);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), changed) << "level 0 row by row, then level 1";
    for (float error : flat.GetPrecomputedError())
        EXPECT_EQ(0.0F, error);
    // The same vector goes in still holding five indices and comes out empty, so the call replaces
    // its contents and does not append.
    flat.RecomputeInvalidPatches(changed);
    EXPECT_TRUE(changed.empty()) << "nothing left invalid";

    // Heights rising 2 per unit of x at a y scale of 32766: gx = 8 × 2, the normal leans back.
    Heightmap& slope = NewTerrain(0, Vector3f(1, 32766, 1), [](int x, int) { return 2 * x; })->GetHeightmap();
    // The unnormalized normal is (-16, 8, 0) with a length of about 17.89, giving (-0.894, 0.447,
    // 0), the normal of a slope of 2. Sample (5, 5) has all its neighbours inside the grid.
    const float length = std::sqrt(16.0F * 16.0F + 64.0F);
    ExpectNormal(Vector3f(-16.0F / length, 8.0F / length, 0), slope.CalculateNormalSobel(5, 5));
}

TEST_F(HeightmapTest, PatchIndicesErrorsAndBoundsOnTwoLevels)
{
    // A spike at the odd sample (1, 1): level 1 skips it.
    Heightmap& map =
        NewTerrain(1, Vector3f(2, 100, 3), [](int x, int y) { return x == 1 && y == 1 ? 32766 : 0; })->GetHeightmap();
    // Four patches on level 0 and one on level 1. Indices run through a level row by row, and the
    // next level starts after it, so patch (0, 0) of level 1 is 4.
    EXPECT_EQ(5, map.GetTotalPatchCount());
    EXPECT_EQ(0, map.GetPatchIndex(0, 0, 0));
    EXPECT_EQ(3, map.GetPatchIndex(1, 1, 0));
    EXPECT_EQ(4, map.GetPatchIndex(0, 0, 1));
    std::vector<int> changed;
    map.RecomputeInvalidPatches(changed);
    EXPECT_EQ(0.0F, map.GetMaximumHeightError(0, 0, 0)) << "level 0 has no error";
    // Level 1 uses every second sample, all 0 around the spike, so at (1, 1) it is off by the full
    // height of 100.
    EXPECT_NEAR(100.0F, map.GetMaximumHeightError(0, 0, 1), 1e-3F) << "the spike the coarse grid misses";
    const AABB fine = map.GetBounds(0, 0, 0);
    EXPECT_NEAR(100.0F, fine.GetMax().y, 1e-3F);
    // Takes the height out, leaving x and z to be compared exactly: 16 · 2 = 32 and 16 · 3 = 48.
    // The coarse patch covers twice that.
    EXPECT_EQ(Vector3f(32, 0, 48), fine.GetMax() - Vector3f(0, fine.GetMax().y, 0));
    const AABB coarse = map.GetBounds(0, 0, 1);
    EXPECT_EQ(0.0F, coarse.GetMax().y) << "the spike between the level's samples lies outside its box";
    EXPECT_EQ(Vector3f(64, 0, 96), coarse.GetMax());
}

TEST_F(HeightmapTest, HeightsContinueIntoNeighbouringTerrains)
{
    // The bases 1000, 2000 and 5000 show in each result which terrain the height was read from.
    TerrainData* here = NewTerrain(0, Vector3f(1, 32766, 1), [](int x, int y) { return 1000 + x * 10 + y; });
    TerrainData* left = NewTerrain(1, Vector3f(1, 32766, 1), [](int x, int y) { return 2000 + x * 10 + y; });
    TerrainData* bottomOfLeft = NewTerrain(1, Vector3f(1, 32766, 1), [](int x, int y) { return 5000 + x * 10 + y; });
    TerrainRenderer renderer(0, here, Vector3f::zero, -1), leftRenderer(0, left, Vector3f::zero, -1),
        diagonal(0, bottomOfLeft, Vector3f::zero, -1);
    // The left neighbour is the first argument and the bottom one the last. The diagonal terrain
    // is linked only to the left one, so the corner can be reached only in two steps.
    renderer.SetNeighbors(&leftRenderer, nullptr, nullptr, nullptr);
    leftRenderer.SetNeighbors(nullptr, nullptr, nullptr, &diagonal);
    const Heightmap& map = here->GetHeightmap();
    // The neighbour's last column, 32, coincides with this terrain's column 0, so x = -1 is its
    // column 31: 2000 + 310 + 4 = 2314.
    EXPECT_FLOAT_EQ(2000.0F + 31 * 10 + 4, map.GetHeightRespectingNeighbors(-1, 4, &renderer))
        << "x = -1 reads the width-33 neighbour's column 31";
    EXPECT_FLOAT_EQ(5000.0F + 31 * 10 + 31, map.GetHeightRespectingNeighbors(-1, -1, &renderer))
        << "the corner through the left neighbour's bottom neighbour";
    EXPECT_FLOAT_EQ(1000.0F + 16 * 10 + 4, map.GetHeightRespectingNeighbors(20, 4, &renderer)) << "no right: clamped";
    // With no renderer there are no neighbours to ask, and the result is the clamped sample (0,
    // 4), 1004.
    EXPECT_EQ(map.GetHeight(-1, 4), map.GetHeightRespectingNeighbors(-1, 4, nullptr));
}
