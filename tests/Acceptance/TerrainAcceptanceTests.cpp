// Terrains in the running player: scenes of make-terrain-fixtures loaded through the level load
// (the loading thread, then the main thread), their terrain behaviour registering the terrain, the
// heights it answers and the patches each camera draws (the frames are written as PNG files into
// the suite's folder).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Interfaces/ITerrainManager.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Terrain/SplatDatabase.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "tests/Acceptance/FixtureScenes.h"
#include "tests/Acceptance/FoundObjects.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/TerrainFixtures.h"
#include "tests/Support/TestFolders.h"
#include "tests/Support/TransferBytes.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
class PlayerTerrain : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::string command = std::string(KESTO_MAKE_TERRAIN_FIXTURES) + " " + accept::SuiteFixtureFolder();
        accept::DeviceOptions device;
        device.screenWidth = 256;
        device.screenHeight = 256;
        device.screenScale = 1;
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(device, false);
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the fixtures were not written or the player did not start"; }

    static std::string Fixture(const char* name)
    {
        return (std::filesystem::path(accept::SuiteFixtureFolder()) / name).string();
    }
    // The registered terrain of the game object "Terrain" of the loaded scene.
    static TerrainInstance* LoadedTerrain()
    {
        GameObject* go = accept::FindGameObjectNamed("Terrain");
        if (go == nullptr || GetITerrainManager() == nullptr)
            return nullptr;
        for (TerrainInstance* instance : GetITerrainManager()->GetActiveTerrains())
            if (instance->GetGameObject() == go)
                return instance;
        return nullptr;
    }

    static inline bool s_Launched = false;
};

TEST_F(PlayerTerrain, TheHillsLoadThreadedAndAnswerTheirSampledHeights)
{
    accept::LoadScene(Fixture(accept::kHills65Scene));
    GameObject* go = accept::FindGameObjectNamed("Terrain");
    ASSERT_NE(nullptr, go);
    ZedaDurerurod* behaviour = go->QueryComponent<ZedaDurerurod>();
    ASSERT_NE(nullptr, behaviour);
    ASSERT_NE(nullptr, behaviour->GetInstance()) << "the built-in script \"Terrain\" bound";
    TerrainInstance* instance = LoadedTerrain();
    ASSERT_NE(nullptr, instance) << "the enabled behaviour registered its terrain";
    EXPECT_EQ(instance, GetITerrainManager()->GetActiveTerrain());
    TerrainData* data = instance->GetTerrainData();
    ASSERT_NE(nullptr, data);
    EXPECT_TRUE(data->HasUser(go));

    // The loading thread computed the base map; the main thread only uploaded it.
    EXPECT_EQ(1, data->GetSplatDatabase()->GetBasemapComputationCount());
    EXPECT_NE(nullptr, data->GetSplatDatabase()->GetBasemap());

    // Heights: the two triangles of a cell on the writer's samples, above the terrain's origin.
    constexpr int n = 65;
    auto sample = [](int x, int z) { return accept::HillSample(x, z, n) / 32766.0F * accept::kHills65ScaleY; };
    struct Point
    {
        const char* name;
        float fx, fz; // sample coordinates
    };
    const Point points[] = {{"dx > dy", 10.75F, 20.25F}, {"dx < dy", 33.25F, 7.5F}, {"dx = dy", 40.5F, 51.5F}};
    for (const Point& p : points)
    {
        SCOPED_TRACE(p.name);
        const int x = int(p.fx), z = int(p.fz);
        const float dx = p.fx - x, dz = p.fz - z;
        const float h00 = sample(x, z), h10 = sample(x + 1, z), h01 = sample(x, z + 1), h11 = sample(x + 1, z + 1);
        const float expected = dx > dz ? h00 + dx * (h10 - h00) + dz * (h11 - h10)
                                       : h00 + dx * (h11 - h01) + dz * (h01 - h00);
        const Vector3f world(accept::kHills65OriginX + p.fx * accept::kHills65ScaleXZ, 0,
                             accept::kHills65OriginZ + p.fz * accept::kHills65ScaleXZ);
        float height = 0;
        ASSERT_TRUE(GetITerrainManager()->GetInterpolatedHeight(
            data, Vector3f(accept::kHills65OriginX, accept::kHills65OriginY, accept::kHills65OriginZ), world, height));
        EXPECT_NEAR(accept::kHills65OriginY + expected, height, 1e-3F);
        EXPECT_NEAR(expected, instance->SampleHeight(world), 1e-3F);
    }

    // Written again, the loaded data gives the stored body.
    std::ifstream file(Fixture(accept::kHills65Body), std::ios::binary);
    const std::vector<UInt8> stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored, WriteToBytes(*data));
}

TEST_F(PlayerTerrain, ACameraAboveTheBigHillsDrawsSeveralLevelsOverTheWholeFrame)
{
    accept::LoadScene(Fixture(accept::kHills513Scene));
    TerrainInstance* instance = LoadedTerrain();
    ASSERT_NE(nullptr, instance);
    TerrainData* data = instance->GetTerrainData();
    ASSERT_NE(nullptr, data);

    // 30 above the surface in the middle, pitched 60° down, looking along +z.
    const float x = 512, z = 300;
    float ground = 0;
    ASSERT_TRUE(GetITerrainManager()->GetInterpolatedHeight(data, Vector3f(0, 0, 0), Vector3f(x, 0, z), ground));
    GameObject& eye = CreateGameObject("Terrain Camera", "Transform", nullptr);
    eye.GetTransformPtr()->SetPosition(Vector3f(x, ground + 30, z));
    eye.GetTransformPtr()->SetRotation(EulerToQuaternion(Vector3f(60.0F * float(M_PI) / 180.0F, 0, 0)));
    auto* camera = static_cast<Camera*>(AddComponent(eye, "Camera"));
    ASSERT_NE(nullptr, camera);
    // Last over the scene's cameras, on black.
    camera->SetEnabled(false);
    camera->SetDepth(100);
    camera->SetClearFlags(Camera::kSolidColor);
    camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    camera->SetFov(60);
    camera->SetFar(2000);
    camera->SetEnabled(true);
    ASSERT_TRUE(accept::RunPasses(2));
    ASSERT_TRUE(accept::SavePresentedFrame(testfolders::SuitePath("terrain-hills-513.png")));

    std::set<int> levels;
    for (TerrainInstance::Renderer& r : instance->GetRenderers())
        for (const QuadTreeNode& node : r.terrain->GetNodes())
            if (node.visibility == QuadTreeNode::kDrawn)
                levels.insert(node.level);
    EXPECT_GE(levels.size(), 3u);

    const CAEAGLLayer::Frame* frame = accept::PresentedFrame();
    ASSERT_NE(nullptr, frame);
    int clear = 0;
    for (int py = 0; py < frame->height; ++py)
        for (int px = 0; px < frame->width; ++px)
        {
            const UInt8* p = frame->pixel(px, py);
            clear += p[0] == 0 && p[1] == 0 && p[2] == 0;
        }
    EXPECT_EQ(0, clear) << "pixels left at the clear colour";
    DestroyObjectHighLevel(&eye);
}
} // namespace
