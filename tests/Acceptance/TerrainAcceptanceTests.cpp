// Terrain data in the running player on OpenGL ES 3.0 (Mesa): the asset make-terrain-fixtures
// writes, loaded with its scene on the loading thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Interfaces/ITerrainManager.h"
#include "Runtime/Terrain/TerrainData.h"
#include "tests/Acceptance/ParticleFrames.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/TerrainFixtures.h"
#include "tests/Support/TransferBytes.h"

namespace accept
{
// No test scripts.
void RegisterTestScripts() {}
} // namespace accept

namespace
{
class PlayerTerrain : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::string command = std::string(KESTO_MAKE_TERRAIN_FIXTURES) + " " + accept::FixtureFolder();
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(accept::DeviceOptions(), false);
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start"; }
    static inline bool s_Launched = false;
};

TerrainData* LoadedTerrainData(const char* name)
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID(TerrainData), &objects);
    for (Object* object : objects)
        if (std::string(object->GetName()) == name)
            return static_cast<TerrainData*>(object);
    return nullptr;
}

// The interpolated height over the writer's samples at (u, v): each quad split along its diagonal.
float ExpectedHeight(float u, float v)
{
    auto h = [](int x, int y) {
        x = std::clamp(x, 0, accept::kTerrainHillsSide - 1);
        y = std::clamp(y, 0, accept::kTerrainHillsSide - 1);
        return accept::TerrainHillsSample(x, y) * accept::kTerrainHillsHeight / 32766.0F;
    };
    const float fx = (accept::kTerrainHillsSide - 1) * u, fy = (accept::kTerrainHillsSide - 1) * v;
    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
    const float dx = fx - x, dy = fy - y;
    if (dx > dy)
        return h(x, y) + dx * (h(x + 1, y) - h(x, y)) + dy * (h(x + 1, y + 1) - h(x + 1, y));
    return h(x, y) + dx * (h(x + 1, y + 1) - h(x, y + 1)) + dy * (h(x, y + 1) - h(x, y));
}
} // namespace

// The hills load on the loading thread: their base map is computed there once and only uploaded
// on the main thread; heights through the terrain manager follow the samples; the loaded
// heightmap writes the bytes the writer wrote.
TEST_F(PlayerTerrain, HillsLoadedOnTheLoadingThreadAnswerHeightsAndWriteTheirBytesAgain)
{
    accept::LoadScene(accept::Fixture(accept::kTerrainHillsScene));
    TerrainData* hills = LoadedTerrainData("Hills");
    ASSERT_NE(nullptr, hills);
    SplatDatabase& splats = *hills->GetSplatDatabase();
    EXPECT_EQ(1, splats.GetBasemapComputationCount()) << "computed on the loading thread only";
    ASSERT_NE(nullptr, splats.GetBasemap());
    EXPECT_NE(0, splats.GetBasemap()->GetInstanceID()) << "uploaded on the main thread";
    EXPECT_FALSE(splats.IsBasemapDirty());

    ITerrainManager* manager = GetITerrainManager();
    ASSERT_NE(nullptr, manager) << "the terrain data class installs the manager";
    const Vector3f origin(10, -5, 20);
    const float size = accept::kTerrainHillsSpacing * (accept::kTerrainHillsSide - 1);
    const struct
    {
        const char* name;
        float u, v;
    } points[] = {{"inside a quad, below its diagonal", 0.3F, 0.2F},
                  {"on a diagonal (dx = dy)", 0.5F / 64.0F + 0.25F, 0.5F / 64.0F + 0.25F},
                  {"near the far corner", 0.97F, 0.93F}};
    for (const auto& p : points)
    {
        SCOPED_TRACE(p.name);
        float height = 0;
        ASSERT_TRUE(manager->GetInterpolatedHeight(hills, origin,
                                                   Vector3f(origin.x + p.u * size, 0, origin.z + p.v * size), height));
        EXPECT_NEAR(origin.y + ExpectedHeight(p.u, p.v), height, 1e-3F);
    }

    std::ifstream file(accept::Fixture(accept::kTerrainHillsBytes), std::ios::binary);
    const std::vector<UInt8> written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written, WriteToBytes(hills->GetHeightmap()));
}
