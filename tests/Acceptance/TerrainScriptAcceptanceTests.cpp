// A terrain made by a script in the running player: Terrain.CreateTerrainGameObject over the solid
// terrain's 17 × 17 data loaded from a scene of make-terrain-fixtures, its height and a ray down
// onto it, a tree planted through the script component reaching the next frame's mesh trees, and
// the active terrain following the component's switch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Dynamics/TerrainCollider.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Interfaces/ITerrainManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TreeRenderer.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/physics/Physics.h"
#include "scripting-api/terrain/Terrain.h"
#include "tests/Acceptance/FixtureScenes.h"
#include "tests/Acceptance/FoundObjects.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/TerrainFixtures.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace K = KestoEngine;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

GameObject& EngineOf(K::GameObject* go)
{
    return ReadOnlyScriptingObjectOfType<GameObject>(reinterpret_cast<BraskObject*>(go)).GetReference();
}
Object* EngineOf(brask::Object* handle)
{
    return Scripting::ResolveInstanceID(Scripting::GetInstanceIDFromScriptingWrapper(handle));
}

class PlayerScriptTerrain : public ::testing::Test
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
    void SetUp() override
    {
        ASSERT_TRUE(s_Launched) << "the fixtures were not written or the player did not start";
        accept::LoadScene((std::filesystem::path(accept::SuiteFixtureFolder()) / accept::kScriptTerrainScene).string());
        m_Data = accept::FindNamed<TerrainData>(ClassID(TerrainData), accept::kScriptTerrainDataName);
        ASSERT_NE(nullptr, m_Data) << "the scene's terrain data";
    }
    void TearDown() override
    {
        for (PPtr<GameObject> go : {m_Terrain, m_Eye})
            if (GameObject* alive = go.Resolve())
                DestroyObjectHighLevel(alive);
    }
    // A perspective camera at (8, 3, -10) looking along +z at the terrain, drawing last.
    Camera* MakeCamera()
    {
        GameObject& eye = CreateGameObject("Terrain Camera", "Transform", nullptr);
        m_Eye = PPtr<GameObject>(&eye);
        eye.GetTransformPtr()->SetPosition(Vector3f(8, 3, -10));
        auto* camera = static_cast<Camera*>(AddComponent(eye, "Camera"));
        if (camera == nullptr)
            return nullptr;
        camera->SetEnabled(false);
        camera->SetDepth(100);
        camera->SetFar(500);
        camera->SetEnabled(true);
        return camera;
    }
    static TreeRenderer* TreesOfCamera(TerrainInstance& instance, const Camera* camera)
    {
        for (TerrainInstance::Renderer& r : instance.GetRenderers())
            if (r.camera == camera)
                return r.trees.get();
        return nullptr;
    }

    TerrainData* m_Data = nullptr;
    PPtr<GameObject> m_Terrain, m_Eye;
    static inline bool s_Launched = false;
};

TEST_F(PlayerScriptTerrain, AScriptMadeTerrainIsActiveSolidAndPlantsTrees)
{
    auto* data = static_cast<K::TerrainData*>(Scripting::ScriptingWrapperFor(m_Data));
    ASSERT_NE(nullptr, data);
    K::GameObject* go = K::Terrain::CreateTerrainGameObject(data);
    ASSERT_NE(nullptr, go);
    GameObject& engine = EngineOf(go);
    m_Terrain = PPtr<GameObject>(&engine);

    // "Terrain" holds its transform, the terrain component, then the terrain collider.
    EXPECT_EQ(std::string("Terrain"), engine.GetName());
    ASSERT_EQ(3, engine.GetComponentCount());
    K::Terrain* terrain = go->GetComponent<K::Terrain>();
    ASSERT_NE(nullptr, terrain);
    EXPECT_EQ(EngineOf(terrain), &engine.GetComponentAtIndex(1));
    auto* collider = dynamic_cast<TerrainCollider*>(&engine.GetComponentAtIndex(2));
    ASSERT_NE(nullptr, collider);
    EXPECT_EQ(m_Data->GetInstanceID(), collider->GetTerrainData().GetInstanceID());
    EXPECT_EQ(terrain, K::Terrain::get_activeTerrain());
    EXPECT_TRUE(data->HasUser(go));

    // (3.5, 4.5) lies in the first triangle of cell (1, 1): 4 along its diagonal.
    EXPECT_NEAR(4.0f, terrain->SampleHeight(K::Vector3(3.5f, 0, 4.5f)), 1e-5f);
    K::RaycastHit hit{};
    ASSERT_TRUE(K::Physics::Raycast(K::Vector3(3.5f, 100, 4.5f), K::Vector3(0, -1, 0), hit, kInfinity, -1));
    EXPECT_NEAR(96.0f, hit.distance(), 1e-4f);
    ASSERT_NE(nullptr, hit.collider());
    EXPECT_EQ(collider, EngineOf(hit.collider()));

    // A frame with a camera gives the terrain its renderers, over no trees yet; the tree planted
    // through the component is among the mesh trees of the next frame.
    Camera* camera = MakeCamera();
    ASSERT_NE(nullptr, camera);
    ASSERT_TRUE(accept::RunPasses(1));
    auto* instance = reinterpret_cast<TerrainInstance*>(terrain->m_TerrainInstance);
    ASSERT_NE(nullptr, instance);
    ASSERT_NE(nullptr, TreesOfCamera(*instance, camera)) << "the camera's renderers";
    EXPECT_TRUE(TreesOfCamera(*instance, camera)->GetMeshTrees().empty());
    K::TreeInstance tree{};
    tree.m_Position = K::Vector3(0.25f, 0, 0.25f);
    tree.m_WidthScale = tree.m_HeightScale = 1;
    tree.m_Color = tree.m_LightmapColor = K::Color32(255, 255, 255, 255);
    tree.m_Index = 0;
    terrain->AddTreeInstance(tree);
    ASSERT_EQ(1u, m_Data->GetTreeDatabase().GetInstances().size());
    ASSERT_TRUE(accept::RunPasses(1));
    TreeRenderer* trees = TreesOfCamera(*instance, camera);
    ASSERT_NE(nullptr, trees);
    ASSERT_EQ(1u, trees->GetMeshTrees().size());
    EXPECT_EQ(0, trees->GetMeshTrees()[0]);
    EXPECT_TRUE(trees->GetBillboardTrees().empty());
    EXPECT_FALSE(trees->GetTreeRenderers(0).empty()) << "the cone's mesh is drawn";

    // Disabled, it is no longer the active terrain, nor any.
    terrain->set_enabled(false);
    EXPECT_EQ(nullptr, K::Terrain::get_activeTerrain());
    EXPECT_EQ(0u, K::Terrain::get_activeTerrains()->Length());
    EXPECT_FALSE(data->HasUser(go));
}
} // namespace
