// Planted trees in the running player: the tree scenes of make-terrain-fixtures loaded through the
// level load; which trees a camera draws as meshes, squashed meshes, billboards or not at all; a
// lone billboard seen from two sides; and a tree prefab placed as a game object getting its wind.
// The frames are written as PNG files into the suite's folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Interfaces/ITerrainManager.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TreeBinaryTree.h"
#include "Runtime/Terrain/TreeRenderer.h"
#include "Runtime/Terrain/Wind.h"
#include "tests/Acceptance/FixtureScenes.h"
#include "tests/Acceptance/FoundObjects.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/TerrainFixtures.h"
#include "tests/Support/TestFolders.h"

namespace accept
{
// Checks how planted trees are drawn, and how wind reaches a placed tree, by loading prepared
// scenes into one player and inspecting both engine state and presented pixels. The fixture files
// are written and the player started once for the suite, and every test depends on that having
// worked. A test loads its scene, makes a camera, runs passes and only then asks for results,
// because the tree renderers are looked up by camera. The bands test reads the renderer's lists,
// the lone-tree test measures lit pixels, and the wind test reads a mesh renderer's property
// block.
void RegisterTestScripts() {}
} // namespace accept

namespace
{
const float kDegToRad = float(M_PI) / 180.0F;

class PlayerTerrainTrees : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::string command = std::string(KESTO_MAKE_TERRAIN_FIXTURES) + " " + accept::SuiteFixtureFolder();
        // The pixel arithmetic of the lone-tree test (256 columns, middle at 127.5) relies on this
        // size and on a scale of 1.
        accept::DeviceOptions device;
        device.screenWidth = 256;
        device.screenHeight = 256;
        device.screenScale = 1;
        // The && keeps the player from starting when the fixture program exits with anything but
        // 0; SetUp then fails each test before its body runs.
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(device, false);
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the fixtures were not written or the player did not start"; }
    // The player outlives the test, so the camera has to go or it would still be there for the
    // next one. m_Camera is null when a test stopped before making it.
    void TearDown() override
    {
        if (m_Camera != nullptr)
            DestroyObjectHighLevel(&m_Camera->GetGameObject());
    }

    static std::string Fixture(const char* name)
    {
        return (std::filesystem::path(accept::SuiteFixtureFolder()) / name).string();
    }
    // Finds the terrain instance by matching its game object against the active terrains, so a
    // terrain that is in the scene but not active gives null, as does a missing manager.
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
    // A perspective camera drawing last over black, at `position`, turned by yaw then pitch.
    Camera* MakeCamera(const Vector3f& position, float yawDegrees, float fov)
    {
        GameObject& eye = CreateGameObject("Tree Camera", "Transform", nullptr);
        eye.GetTransformPtr()->SetPosition(position);
        // Yaw 0 looks along +z and yaw 90 along +x; the tests place their cameras by this.
        eye.GetTransformPtr()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), yawDegrees * kDegToRad));
        m_Camera = static_cast<Camera*>(AddComponent(eye, "Camera"));
        if (m_Camera == nullptr)
            return nullptr;
        // Switched off while it is set up, so that it goes live only with all its settings in
        // place.
        m_Camera->SetEnabled(false);
        m_Camera->SetDepth(100);
        m_Camera->SetClearFlags(Camera::kSolidColor);
        m_Camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
        m_Camera->SetFov(fov);
        m_Camera->SetFar(2000);
        m_Camera->SetEnabled(true);
        return m_Camera;
    }
    // The tree renderer of this test's camera.
    TreeRenderer* TreesOfCamera(TerrainInstance& instance) const
    {
        // Entries are matched by camera pointer, so this gives null until a pass has made
        // renderers for the camera. Callers look the renderer up after running passes instead of
        // keeping it across them.
        for (TerrainInstance::Renderer& r : instance.GetRenderers())
            if (r.camera == m_Camera)
                return r.trees.get();
        return nullptr;
    }
    // A missing block or property comes back as NAN, which equals nothing and is near nothing, so
    // the caller's expectation fails without a null being read.
    static float Float(const MaterialPropertyBlock* block, const char* name)
    {
        const float* value = block != nullptr ? block->FindFloat(Fennic::FastPropertyName(name)) : nullptr;
        return value != nullptr ? *value : NAN;
    }
    // The box of the frame's pixels that are not black, as (left, bottom, right, top); right < left
    // when there are none.
    static std::vector<int> LitBox(const CAEAGLLayer::Frame& frame)
    {
        // The limits start inside out: a 256 x 256 frame with nothing lit returns {256, 256, -1,
        // -1}.
        int left = frame.width, right = -1, bottom = frame.height, top = -1;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
            {
                const UInt8* p = frame.pixel(x, y);
                // One channel above 8 is enough to count as lit; (8, 8, 8) still passes for
                // background.
                if (p[0] > 8 || p[1] > 8 || p[2] > 8)
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    bottom = std::min(bottom, y);
                    top = std::max(top, y);
                }
            }
        return {left, bottom, right, top};
    }

    Camera* m_Camera = nullptr;
    static inline bool s_Launched = false;
};

TEST_F(PlayerTerrainTrees, DistanceChoosesMeshSquashedMeshBillboardOrNothing)
{
    accept::LoadScene(Fixture(accept::kTreeBandsScene));
    TerrainInstance* instance = LoadedTerrain();
    ASSERT_NE(nullptr, instance);
    ASSERT_EQ(4u, instance->GetTerrainData()->GetTreeDatabase().GetInstances().size());
    ASSERT_EQ(1u, instance->GetTerrainData()->GetTreeDatabase().GetPrototypes().size());
    // Looking along +x, the camera has the trees ahead of it at growing x.
    ASSERT_NE(nullptr, MakeCamera(Vector3f(accept::kTreeBandsCameraX, 4, accept::kTreeBandsZ), 90, 60));
    ASSERT_TRUE(accept::RunPasses(2));
    ASSERT_TRUE(labelaccept::SavePresentedFrame(testfolders::SuitePath("terrain-trees-bands.png")));
    TreeRenderer* trees = TreesOfCamera(*instance);
    ASSERT_NE(nullptr, trees);
    ASSERT_FALSE(trees->IsInert());

    EXPECT_EQ((std::vector<int>{0, 1}), trees->GetMeshTrees());
    // The nearer tree keeps a squash amount of 1 and its shadow, while the second has dropped to
    // 0.52 and casts none; that is what tells the two mesh bands apart.
    const std::vector<TreeMeshIntermediateRenderer*> nearTree = trees->GetTreeRenderers(0);
    const std::vector<TreeMeshIntermediateRenderer*> fading = trees->GetTreeRenderers(1);
    ASSERT_EQ(1u, nearTree.size());
    ASSERT_EQ(1u, fading.size());
    EXPECT_TRUE(nearTree[0]->GetCastShadows());
    EXPECT_FLOAT_EQ(1.0F, Float(nearTree[0]->GetCustomProperties(), "_SquashAmount"));
    EXPECT_FALSE(fading[0]->GetCastShadows());
    EXPECT_NEAR(0.52F, Float(fading[0]->GetCustomProperties(), "_SquashAmount"), 1e-4F);

    // The third is a quad of the per-render billboard mesh, standing on its root.
    EXPECT_EQ((std::vector<int>{2}), trees->GetBillboardTrees());
    ASSERT_EQ(1u, trees->GetPerRenderMeshes().size());
    const Mesh& quads = *trees->GetPerRenderMeshes()[0];
    ASSERT_EQ(4, quads.GetVertexCount());
    // The view runs along +x, so the root's world x is the camera's x plus the third distance.
    EXPECT_FLOAT_EQ(accept::kTreeBandsCameraX + accept::kTreeBandsDistances[2], quads.GetVertexBegin()[0].x);

    // The fourth, beyond the tree distance, is nowhere.
    EXPECT_TRUE(trees->GetRenderedBatches().empty());
    ITerrainManager::SceneNodeArray nodes;
    dynamic_array<AABB> boxes;
    // One renderer for each of the two mesh trees makes two nodes; the billboard adds none.
    trees->CollectTreeRenderers(nodes, boxes);
    EXPECT_EQ(2u, nodes.size()) << "the camera culls the two mesh trees";
}

TEST_F(PlayerTerrainTrees, ALoneBillboardFillsTheSameRectangleFromTwoSides)
{
    accept::LoadScene(Fixture(accept::kLoneTreeScene));
    TerrainInstance* instance = LoadedTerrain();
    ASSERT_NE(nullptr, instance);
    // Anything else the terrain drew would be lit too and would widen the box that LitBox
    // measures.
    instance->m_RenderFlags = kTerrainRenderTrees; // only the tree on the black clear
    const TreeDatabase::Prototype& cone = instance->GetTerrainData()->GetTreeDatabase().GetPrototypes()[0];
    const float distance = 100.0F, fov = 10.0F, eyeHeight = 4.0F;
    std::vector<std::vector<int>> boxes;
    for (float yaw : {0.0F, 90.0F})
    {
        SCOPED_TRACE(yaw);
        // Steps back 100 units against the view direction: yaw 0 puts the eye at z - 100, yaw 90
        // at x - 100, with the tree's root straight ahead both times.
        const Vector3f eye(accept::kLoneTreeX - std::sin(yaw * kDegToRad) * distance, eyeHeight,
                           accept::kLoneTreeZ - std::cos(yaw * kDegToRad) * distance);
        // The second side moves the same camera. A second one would replace m_Camera, and TearDown
        // would destroy only the newer.
        if (m_Camera == nullptr)
            ASSERT_NE(nullptr, MakeCamera(eye, yaw, fov));
        else
        {
            m_Camera->GetGameObject().GetTransformPtr()->SetPosition(eye);
            m_Camera->GetGameObject().GetTransformPtr()->SetRotation(
                AxisAngleToQuaternion(Vector3f(0, 1, 0), yaw * kDegToRad));
        }
        ASSERT_TRUE(accept::RunPasses(2));
        ASSERT_TRUE(labelaccept::SavePresentedFrame(
            testfolders::SuitePath(std::string("terrain-trees-lone-") + std::to_string(int(yaw)) + ".png")));
        TreeRenderer* trees = TreesOfCamera(*instance);
        ASSERT_NE(nullptr, trees);
        EXPECT_TRUE(trees->GetMeshTrees().empty());
        // The bands scene's billboard went through a per-render mesh and left this list empty, so
        // the two tests cover both ways of drawing billboards.
        EXPECT_EQ(1u, trees->GetRenderedBatches().size()) << "drawn as its far leaf's batch";
        const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
        ASSERT_NE(nullptr, frame);
        boxes.push_back(LitBox(*frame));
    }
    ASSERT_EQ(2u, boxes.size());
    // Without this check two empty boxes would agree on all four sides and the comparison below
    // would pass with no tree on screen.
    ASSERT_LE(boxes[0][0], boxes[0][2]) << "the billboard shows";
    for (int side = 0; side < 4; ++side)
        EXPECT_NEAR(boxes[0][side], boxes[1][side], 1) << side;
    // Centred on the root's projection (the middle column), as wide as the tree seen at 100.
    const float pixelsPerUnit = 256.0F / (2.0F * distance * std::tan(fov / 2 * kDegToRad));
    // Columns run from 0 to 255, so the middle is 255 / 2 = 127.5.
    EXPECT_NEAR(127.5F, (boxes[0][0] + boxes[0][2]) / 2.0F, 1.5F);
    // At distance 100 a 10 degree view spans 2 * 100 * tan(5°), about 17.5 units, so one unit
    // covers about 14.6 pixels. The box's edges are both lit columns, hence the + 1.
    EXPECT_NEAR(cone.treeWidth * pixelsPerUnit, boxes[0][2] - boxes[0][0] + 1, 2.0F);
}

TEST_F(PlayerTerrainTrees, APlacedTreePrefabGetsTheWindInItsOwnSpace)
{
    accept::LoadScene(Fixture(accept::kPlacedTreeScene));
    GameObject* go = accept::FindGameObjectNamed("Placed Tree");
    ASSERT_NE(nullptr, go);
    auto* renderer = static_cast<MeshRenderer*>(go->QueryComponentExactTypeImplementation(ClassID(MeshRenderer)));
    ASSERT_NE(nullptr, renderer);
    ASSERT_NE(nullptr, MakeCamera(Vector3f(0, 4, 0), 0, 60));
    ASSERT_TRUE(accept::RunPasses(2));
    AABB bounds;
    renderer->GetWorldAABB(bounds);
    // The expected force is computed from the renderer's own bounds, so the test holds no fixed
    // wind strength.
    const Vector4f world = WindManager::GetInstance().ComputeWindForce(bounds);
    // With no force along x, components 0 and 2 would both be near zero and the checks below could
    // not tell a turned wind from an unturned one.
    ASSERT_GT(std::fabs(world.x), 0.1F) << "the zone blows along world +x";
    const MaterialPropertyBlock* block = renderer->GetCustomProperties();
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(1u, block->GetPropertyCount()) << "only the wind";
    const float* wind = block->FindVector(Fennic::FastPropertyName("_Wind"));
    ASSERT_NE(nullptr, wind);
    // The tree is turned a quarter about y, so a world wind of (1, 0.2, 0, 0.5) should arrive as
    // (0, 0.2, 1, 0.5): x moves to z, while y and the fourth component stay as they are.
    EXPECT_NEAR(0.0F, wind[0], 1e-4F);
    EXPECT_NEAR(world.y, wind[1], 1e-4F);
    EXPECT_NEAR(world.x, wind[2], 1e-4F) << "world +x is the tree's local +z";
    EXPECT_NEAR(world.w, wind[3], 1e-6F);
}
} // namespace
