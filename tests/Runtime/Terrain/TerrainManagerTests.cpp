// The terrain manager over terrain instances: the active list, one renderer set per camera (an
// unused one dropped after 100 frames), a moved terrain rebuilt, the heightmap-only flags drawing
// splat passes at any distance, and neighbours' transitions through the manager's passes.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "tests/Runtime/Terrain/TerrainTestShaders.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/FrameManagers.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
// Each test runs on a recording device with a newly initialised render manager. Objects made
// through Keep belong to m_Objects and terrain instances to m_Terrains, while the terrain manager
// and the script mapper slot are given raw pointers, so TearDown detaches those before it frees
// what they point to.
class TerrainManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
    void SetUp() override
    {
        InstallFrameManagers();
        SetGfxDevice(&m_Device);
        RenderManager::CleanupClass();
        RenderManager::InitializeClass();
        RenderManager::SetWindowRect({0.0F, 0.0F, 1024.0F, 768.0F});
        m_Registry = Keep(static_cast<ScriptMapper*>(Object::Produce(ClassID(ScriptMapper))));
        SetManagerPtrInContext(ManagerContext::kScriptMapper, m_Registry);
        // The callback makes one shader for each script text and passes it through Keep, so
        // TearDown frees the shaders along with the registry.
        terraintest::RegisterTerrainShaders(*m_Registry, [this](const std::string& text) {
            Shader* shader = Keep(static_cast<Shader*>(Object::Produce(ClassID(Shader))));
            shader->Reset();
            shader->SetScript(text);
            return shader;
        });
        // The helpers and tests dereference this pointer unchecked; a fatal failure here keeps the
        // test body from running.
        ASSERT_NE(nullptr, GetTerrainManagerPtr());
        Kesto::GetScene().ClearIntermediateRenderers();
    }
    void TearDown() override
    {
        TerrainManager& manager = *GetTerrainManagerPtr();
        // The instances must leave the manager while they still exist, as it was handed only raw
        // pointers. Their game objects go later, since each instance was constructed on one.
        for (auto& terrain : m_Terrains)
            manager.RemoveTerrain(terrain.get());
        m_Terrains.clear();
        Kesto::GetScene().ClearIntermediateRenderers();
        DestroyAllGameObjectsAndComponents();
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        // Newest first: the registry was kept before everything else, so it outlives the shaders
        // registered in it, and its context slot is already null by now.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
        RenderManager::SetWindowRect({});
        // The device is a member of the fixture, so the global pointer has to be cleared before
        // the fixture is destroyed.
        SetGfxDevice(nullptr);
    }
    // Returns its argument so that a call can wrap Produce directly. Game objects don't go through
    // here: DestroyAllGameObjectsAndComponents removes them.
    template <class T> T* Keep(T* object)
    {
        m_Objects.push_back(object);
        return object;
    }
    // A flat terrain of 16 × 2^levels + 1 samples a side at the position, enabled and active.
    TerrainInstance* NewTerrain(const Vector3f& position, int levels = 1)
    {
        TerrainData* data = Keep(static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData))));
        data->Reset();
        // With levels = 1 this gives 16 × 2 + 1 = 33 samples a side, so 33 × 33 = 1089 heights,
        // and at a spacing of 1 the terrain is 32 units wide.
        const size_t side = 16 * (size_t(1) << levels) + 1;
        data->GetHeightmap().SetHeights(levels, Vector3f(1, 100, 1), std::vector<SInt16>(side * side, 0));
        std::vector<int> changed;
        data->GetHeightmap().RecomputeInvalidPatches(changed);
        GameObject* go = NewGameObjectWithTransform("terrain", false);
        go->GetTransformPtr()->SetPosition(position);
        go->Activate();
        m_Terrains.push_back(std::make_unique<TerrainInstance>(go));
        TerrainInstance* terrain = m_Terrains.back().get();
        terrain->SetTerrainData(data);
        // The instance is built directly rather than through AddComponent, so the test calls
        // OnEnable itself, once the terrain data is set.
        terrain->OnEnable();
        GetTerrainManagerPtr()->AddTerrainAndSetActive(terrain);
        return terrain;
    }
    Camera* NewCamera(const Vector3f& position)
    {
        GameObject* go = NewGameObjectWithTransform("camera", false);
        go->GetTransformPtr()->SetPosition(position);
        Camera* camera = static_cast<Camera*>(AddComponent(*go, ClassID(Camera)));
        go->Activate();
        return camera;
    }
    // One camera's terrain culling, as its culling runs it.
    static void Cull(Camera& camera)
    {
        // CullAllTerrains receives only a layer mask; the camera has to be made current first for
        // the renderer sets to be its own.
        GetRenderManager().SetCurrentCamera(&camera);
        Kesto::GetScene().ClearIntermediateRenderers();
        GetTerrainManagerPtr()->CullAllTerrains(static_cast<int>(camera.GetCullingMask()));
    }
    // Advances the frame that the age of an unused renderer set is measured against.
    static void NextFrame() { GetTimeManager().Update(); }

    RecordingGfxDevice m_Device;
    ScriptMapper* m_Registry = nullptr;
    std::vector<Object*> m_Objects;
    std::vector<std::unique_ptr<TerrainInstance>> m_Terrains;
};
} // namespace

TEST_F(TerrainManagerTest, EnablingTwiceKeepsOneEntryAndRemovingTheActiveLeavesNone)
{
    TerrainInstance* a = NewTerrain(Vector3f::zero);
    TerrainInstance* b = NewTerrain(Vector3f(100, 0, 0));
    TerrainManager& manager = *GetTerrainManagerPtr();
    // Adding a again must not make a third entry, but it does take the active place back from b,
    // which was added last.
    manager.AddTerrainAndSetActive(a);
    EXPECT_EQ(2u, manager.GetActiveTerrains().size());
    EXPECT_EQ(a, manager.GetActiveTerrain());
    manager.RemoveTerrain(a);
    EXPECT_EQ(nullptr, manager.GetActiveTerrain()) << "even with another one left";
    EXPECT_EQ(1u, manager.GetActiveTerrains().size());
    // Leaving the manager's list doesn't end the game object's use of the terrain data.
    EXPECT_TRUE(a->GetTerrainData()->HasUser(a->GetGameObject()));
    (void)b;
}

TEST_F(TerrainManagerTest, EachCameraGetsItsRenderersAndAnUnusedSetIsDroppedAfter100Frames)
{
    TerrainInstance* terrain = NewTerrain(Vector3f::zero);
    Camera* a = NewCamera(Vector3f(16, 50, -40));
    Camera* b = NewCamera(Vector3f(16, 50, -60));
    Cull(*a);
    Cull(*b);
    ASSERT_EQ(2u, terrain->GetRenderers().size());
    EXPECT_GT(b->GetIntermediateRenderers().GetRendererCount(), 0u) << "patches submitted for the camera";
    // Both sets were last used in the same frame. Culling a alone keeps its set fresh while b's
    // ages to exactly 100 frames, the last age at which it is kept; the extra frame below takes it
    // to 101.
    for (int frame = 0; frame < 100; ++frame)
    {
        NextFrame();
        Cull(*a);
    }
    EXPECT_EQ(2u, terrain->GetRenderers().size()) << "100 frames unused: kept";
    NextFrame();
    Cull(*a);
    ASSERT_EQ(1u, terrain->GetRenderers().size()) << "101 frames: dropped at the next cull";
    EXPECT_EQ(a, terrain->GetRenderers()[0].camera);

    // Moving the terrain rebuilds its renderers at the next cull.
    const float centreBefore = terrain->GetRenderers()[0].terrain->GetTopNode().worldBounds.GetCenter().x;
    terrain->GetGameObject()->GetTransformPtr()->SetPosition(Vector3f(0.5F, 0, 0));
    Cull(*a);
    // Still one set: the rebuilt renderer replaces the old one instead of joining it.
    ASSERT_EQ(1u, terrain->GetRenderers().size());
    EXPECT_FLOAT_EQ(centreBefore + 0.5F, terrain->GetRenderers()[0].terrain->GetTopNode().worldBounds.GetCenter().x)
        << "rebuilt at the new place";

    // A camera that does not see the terrain's layer gets nothing.
    b->SetCullingMask(0);
    // The set b had was dropped above, so a count still at one, a's, shows that this cull made
    // none for b.
    Cull(*b);
    EXPECT_EQ(1u, terrain->GetRenderers().size());
}

TEST_F(TerrainManagerTest, HeightmapOnlyFlagsDrawSplatPassesAtAnyDistance)
{
    TerrainInstance* terrain = NewTerrain(Vector3f::zero);
    Camera* camera = NewCamera(Vector3f(16, 50, -5000));
    // Both cases use the same terrain and camera, about 5000 units away, so the flags alone decide
    // whether the top node is marked near.
    const struct
    {
        uint32_t flags;
        bool near;
    } cases[] = {{kTerrainRenderAll, false}, {kTerrainRenderHeightmap, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.flags);
        terrain->m_RenderFlags = c.flags;
        Cull(*camera);
        // This accessor doesn't create a renderer, so a non-null result shows that the cull made
        // it.
        TerrainRenderer* renderer = terrain->GetTerrainRendererDontCreate();
        ASSERT_NE(nullptr, renderer);
        EXPECT_EQ(c.near, (renderer->GetTopNode().flags & QuadTreeNode::kNear) != 0);
    }
}

// Two terrains side by side: the manager gives each renderer the other as its neighbour, so the
// camera on the left one near their border brings the right one's border patches within one level.
TEST_F(TerrainManagerTest, NeighbouringTerrainsShareTheirBordersLevels)
{
    // Two levels give 65 samples a side, 64 units, so the right terrain starts exactly where the
    // left one ends. Each has 4 × 4 patches of 16 units at level 0.
    TerrainInstance* left = NewTerrain(Vector3f::zero, 2);
    TerrainInstance* right = NewTerrain(Vector3f(64, 0, 0), 2);
    // The first argument is the left neighbour and the third the right one. The link is set on
    // both terrains, as each holds its own neighbours.
    left->SetNeighbors(nullptr, nullptr, right, nullptr);
    right->SetNeighbors(left, nullptr, nullptr, nullptr);
    Camera* camera = NewCamera(Vector3f(63, 0, 3));
    Cull(*camera);
    TerrainRenderer* a = left->GetTerrainRendererDontCreate();
    TerrainRenderer* b = right->GetTerrainRendererDontCreate();
    ASSERT_TRUE(a != nullptr && b != nullptr);
    EXPECT_EQ(b, a->GetNeighbor(TerrainRenderer::kNeighborRight));
    // GetNode takes x, y and level. The camera at x = 63, z = 3 is over patch 63 / 16 = 3, 3 / 16
    // = 0 of level 0.
    EXPECT_EQ(QuadTreeNode::kDrawn, a->GetNode(3, 0, 0)->visibility) << "the camera's patch";
    EXPECT_EQ(QuadTreeNode::kSplit, b->GetTopNode().visibility) << "split to stay within one level";
    EXPECT_EQ(QuadTreeNode::kDrawn, b->GetNode(0, 0, 0)->visibility) << "the neighbour's parent split";
    // At level 1 a patch is 32 units wide, so this one covers x from 96 to 128 and z from 32 to
    // 64, the quarter farthest from the camera.
    EXPECT_EQ(QuadTreeNode::kDrawn, b->GetNode(1, 1, 1)->visibility) << "the rest stays coarse";
}
