// Terrains in the running player: scenes of make-terrain-fixtures loaded through the level load
// (the loading thread, then the main thread), their terrain behaviour registering the terrain, the
// heights it answers and the patches each camera draws (the frames are written as PNG files into
// the suite's folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/Texture2D.h"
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
    // The registered terrain of the game object "Terrain" of the loaded scene; null unless it is
    // the only one (a terrain of an earlier scene leaves with its scene).
    static TerrainInstance* LoadedTerrain()
    {
        GameObject* go = accept::FindGameObjectNamed("Terrain");
        if (go == nullptr || GetITerrainManager() == nullptr || GetITerrainManager()->GetActiveTerrains().size() != 1)
            return nullptr;
        for (TerrainInstance* instance : GetITerrainManager()->GetActiveTerrains())
            if (instance->GetGameObject() == go)
                return instance;
        return nullptr;
    }
    // A camera drawing last over black at `position`, turned by `pitchDegrees` about x.
    static Camera* MakeCamera(const Vector3f& position, float pitchDegrees)
    {
        GameObject& eye = CreateGameObject("Terrain Camera", "Transform", nullptr);
        eye.GetTransformPtr()->SetPosition(position);
        eye.GetTransformPtr()->SetRotation(EulerToQuaternion(Vector3f(pitchDegrees * float(M_PI) / 180.0F, 0, 0)));
        auto* camera = static_cast<Camera*>(AddComponent(eye, "Camera"));
        if (camera == nullptr)
            return nullptr;
        camera->SetEnabled(false);
        camera->SetDepth(100);
        camera->SetClearFlags(Camera::kSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
        camera->SetFar(2000);
        camera->SetEnabled(true);
        return camera;
    }
    // The drawn patches of the instance's renderers, as (level, x, y).
    static std::vector<std::array<int, 3>> DrawnPatches(TerrainInstance& instance)
    {
        std::vector<std::array<int, 3>> drawn;
        for (TerrainInstance::Renderer& r : instance.GetRenderers())
            for (const QuadTreeNode& node : r.terrain->GetNodes())
                if (node.visibility == QuadTreeNode::kDrawn)
                    drawn.push_back({node.level, node.x, node.y});
        return drawn;
    }
    // Whether a pixel of a frame is not black.
    static bool Lit(const CAEAGLLayer::Frame& frame, int x, int y)
    {
        const UInt8* p = frame.pixel(x, y);
        return p[0] != 0 || p[1] != 0 || p[2] != 0;
    }
    // How many pixels of the frame are not black and differ from `c` by more than 2 in a channel.
    static int LitOtherThan(const CAEAGLLayer::Frame& frame, const ColorRGBA32& c)
    {
        int other = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
            {
                const UInt8* p = frame.pixel(x, y);
                other += Lit(frame, x, y) &&
                         (std::abs(p[0] - c.r) > 2 || std::abs(p[1] - c.g) > 2 || std::abs(p[2] - c.b) > 2);
            }
        return other;
    }
    static int LitInRow(const CAEAGLLayer::Frame& frame, int y)
    {
        int lit = 0;
        for (int x = 0; x < frame.width; ++x)
            lit += Lit(frame, x, y);
        return lit;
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
        const float expected =
            dx > dz ? h00 + dx * (h10 - h00) + dz * (h11 - h10) : h00 + dx * (h11 - h01) + dz * (h01 - h00);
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

    // 30 above the surface, pitched 60° down, looking along +z.
    const float x = 512, z = 300;
    float ground = 0;
    ASSERT_TRUE(GetITerrainManager()->GetInterpolatedHeight(data, Vector3f(0, 0, 0), Vector3f(x, 0, z), ground));
    Camera* camera = MakeCamera(Vector3f(x, ground + 30, z), 60);
    ASSERT_NE(nullptr, camera);
    camera->SetFov(60);
    ASSERT_TRUE(accept::RunPasses(2));
    ASSERT_TRUE(labelaccept::SavePresentedFrame(testfolders::SuitePath("terrain-hills-513.png")));

    std::set<int> levels;
    for (const std::array<int, 3>& patch : DrawnPatches(*instance))
        levels.insert(patch[0]);
    EXPECT_GE(levels.size(), 3u);

    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    ASSERT_NE(nullptr, frame);
    int clear = 0;
    for (int py = 0; py < frame->height; ++py)
        clear += frame->width - LitInRow(*frame, py);
    EXPECT_EQ(0, clear) << "pixels left at the clear colour";
    // Near, the splat pass paints the stored layer through its alphamap, opaque.
    EXPECT_EQ(0, LitOtherThan(*frame, accept::kGrassColour)) << "pixels not of the layer's colour";
    EXPECT_EQ(255, frame->pixel(128, 128)[3]);
    DestroyObjectHighLevel(&camera->GetGameObject());
}

// The big hills' base map, computed on the loading thread, comes from the layer texture and the
// alphamap stored after the terrain data in the same file: a camera beyond the base-map distance
// (1000) draws the whole terrain with it, in the layer's colour weighed by 255 (⌊c × 255 / 256⌋).
TEST_F(PlayerTerrain, FarAwayTheBigHillsDrawTheBaseMapOfTheirStoredLayer)
{
    accept::LoadScene(Fixture(accept::kHills513Scene));
    TerrainInstance* instance = LoadedTerrain();
    ASSERT_NE(nullptr, instance);
    SplatDatabase& splats = *instance->GetTerrainData()->GetSplatDatabase();
    EXPECT_EQ(1, splats.GetBasemapComputationCount()) << "computed once, on the loading thread";
    ASSERT_NE(nullptr, splats.GetBasemap());
    const UInt8* texel = splats.GetBasemap()->GetRawImageData();
    ASSERT_NE(nullptr, texel);
    const ColorRGBA32 weighed(accept::kGrassColour.r * 255 / 256, accept::kGrassColour.g * 255 / 256,
                              accept::kGrassColour.b * 255 / 256, 0);
    EXPECT_EQ(weighed.r, texel[0]);
    EXPECT_EQ(weighed.g, texel[1]);
    EXPECT_EQ(weighed.b, texel[2]);

    // Straight down from 1800 above the middle: every patch lies farther than 1000.
    Camera* camera = MakeCamera(Vector3f(512, 1800, 512), 90);
    ASSERT_NE(nullptr, camera);
    camera->SetFov(60);
    camera->SetFar(4000);
    ASSERT_TRUE(accept::RunPasses(2));
    ASSERT_TRUE(labelaccept::SavePresentedFrame(testfolders::SuitePath("terrain-hills-513-far.png")));
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    ASSERT_NE(nullptr, frame);
    EXPECT_TRUE(Lit(*frame, frame->width / 2, frame->height / 2)) << "the terrain under the camera";
    EXPECT_EQ(0, LitOtherThan(*frame, weighed)) << "pixels not of the base map's colour";
    DestroyObjectHighLevel(&camera->GetGameObject());
}

// The smallest terrain, one patch without coarser levels, draws that patch to any camera and
// answers heights up to its far edge (u = v = 1), not beyond.
TEST_F(PlayerTerrain, TheSmallestFlatTerrainDrawsItsOnePatchAndAnswersToItsFarEdge)
{
    accept::LoadScene(Fixture(accept::kFlat17Scene));
    TerrainInstance* instance = LoadedTerrain();
    ASSERT_NE(nullptr, instance);
    const float side = 16 * accept::kFlat17ScaleXZ;
    Camera* camera = MakeCamera(Vector3f(accept::kFlat17OriginX + side / 2, 50, accept::kFlat17OriginZ + side / 2), 90);
    ASSERT_NE(nullptr, camera);
    ASSERT_TRUE(accept::RunPasses(2));
    const std::vector<std::array<int, 3>> drawn = DrawnPatches(*instance);
    EXPECT_EQ((std::vector<std::array<int, 3>>{{0, 0, 0}}), drawn);
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    ASSERT_NE(nullptr, frame);
    EXPECT_TRUE(Lit(*frame, frame->width / 2, frame->height / 2));

    const Vector3f origin(accept::kFlat17OriginX, 0, accept::kFlat17OriginZ);
    struct Probe
    {
        const char* name;
        float x, z;
        bool answers;
    };
    const Probe probes[] = {
        {"far corner", side, side, true},
        {"past the far x edge", side + 0.01F, side / 2, false},
        {"before the near z edge", side / 2, -0.01F, false},
    };
    for (const Probe& p : probes)
    {
        SCOPED_TRACE(p.name);
        float height = -1;
        EXPECT_EQ(p.answers,
                  GetITerrainManager()->GetInterpolatedHeight(instance->GetTerrainData(), origin,
                                                              Vector3f(origin.x + p.x, 0, origin.z + p.z), height));
        if (p.answers)
        {
            EXPECT_EQ(0.0F, height);
        }
    }
    DestroyObjectHighLevel(&camera->GetGameObject());
}

// A ramp stored with invalid (+∞) patch errors splits down to its finest patches at any distance;
// once the delayed heightmap change computes them (a plane: all about 0), the same camera draws the top
// patch alone.
TEST_F(PlayerTerrain, ARampStoredWithInvalidErrorsDrawsItsFinestPatchesUntilTheyAreComputed)
{
    accept::LoadScene(Fixture(accept::kRamp33Scene));
    TerrainInstance* instance = LoadedTerrain();
    ASSERT_NE(nullptr, instance);
    const Heightmap& heightmap = instance->GetTerrainData()->GetHeightmap();
    EXPECT_EQ(std::numeric_limits<float>::infinity(), heightmap.GetMaximumHeightError(0, 0, 1));

    Camera* camera = MakeCamera(Vector3f(32, 500, 32), 90);
    ASSERT_NE(nullptr, camera);
    ASSERT_TRUE(accept::RunPasses(2));
    std::vector<std::array<int, 3>> drawn = DrawnPatches(*instance);
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ((std::vector<std::array<int, 3>>{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1}}), drawn);

    instance->ApplyDelayedHeightmapModification();
    EXPECT_NEAR(0.0F, heightmap.GetMaximumHeightError(0, 0, 1), 1e-4F) << "a plane, up to rounding";
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ((std::vector<std::array<int, 3>>{{1, 0, 0}}), DrawnPatches(*instance));

    // Heights follow the ramp: 5 samples in along x (10 units) is 5 steps up.
    float height = -1;
    ASSERT_TRUE(GetITerrainManager()->GetInterpolatedHeight(instance->GetTerrainData(), Vector3f(0, 0, 0),
                                                            Vector3f(10, 0, 7), height));
    EXPECT_NEAR(5 * accept::kRampStep / 32766.0F * accept::kRamp33ScaleY, height, 1e-3F);
    DestroyObjectHighLevel(&camera->GetGameObject());
}

// A flat terrain seen edge-on by an orthographic camera of 4 pixels a unit (its field of view 90°
// still chooses the levels: k = 256 / 2 / 4 = 32): the spike of 20 at sample (65, 65), lying only
// on the finest grid, splits patch (4, 4) of level 0 from its coarser patches once the camera is
// nearer than 20 × 32 to that patch's box.
TEST_F(PlayerTerrain, TheSpikeShowsOnlyWhenItsErrorSplitsItsPatch)
{
    accept::LoadScene(Fixture(accept::kSpike129Scene));
    TerrainInstance* instance = LoadedTerrain();
    ASSERT_NE(nullptr, instance);
    struct Case
    {
        const char* name;
        float distance;
        bool spikeShows;
    };
    const Case cases[] = {{"far", 576.5F, false}, {"near", 575.5F, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Half a pixel off x = 65, so the spike's tip lies on a pixel column's centre: centred on
        // the boundary between two columns, its last 2.5 units (under a pixel wide) would cover
        // no pixel centre.
        Camera* camera = MakeCamera(Vector3f(65.125F, 0.5F, -c.distance), 0);
        ASSERT_NE(nullptr, camera);
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(32);
        camera->SetFov(90);
        ASSERT_TRUE(accept::RunPasses(2));
        ASSERT_TRUE(
            labelaccept::SavePresentedFrame(testfolders::SuitePath(std::string("terrain-spike-") + c.name + ".png")));
        const std::vector<std::array<int, 3>> drawn = DrawnPatches(*instance);
        const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
        ASSERT_NE(nullptr, frame);
        int top = frame->height, bottom = -1, widest = 0, lit = 0;
        for (int py = 0; py < frame->height; ++py)
        {
            const int row = LitInRow(*frame, py);
            lit += row;
            widest = std::max(widest, row);
            if (row > 0)
            {
                top = std::min(top, py);
                bottom = std::max(bottom, py);
            }
        }
        if (!c.spikeShows)
        {
            EXPECT_EQ(4u, drawn.size());
            for (const std::array<int, 3>& patch : drawn)
                EXPECT_EQ(2, patch[0]);
            EXPECT_EQ(0, lit) << "pixels off the clear colour";
        }
        else
        {
            EXPECT_NE(drawn.end(), std::find(drawn.begin(), drawn.end(), std::array<int, 3>{0, 4, 4}));
            ASSERT_GE(bottom, top);
            EXPECT_NEAR(80, bottom - top + 1, 1) << "20 units tall";
            EXPECT_NEAR(8, widest, 1) << "2 units wide at its base";
        }
        DestroyObjectHighLevel(&camera->GetGameObject());
    }
}
} // namespace
