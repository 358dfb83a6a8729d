// The tree renderer on the recording device: which trees are meshes, squashed meshes, billboards or
// nothing by distance; the values its mesh trees and billboards get; the far leaves' batch meshes
// and their triangle order by view sector; the published lights; the missing billboard shader; a
// device without render textures; and the split of long billboard lists into several meshes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "External/fennic/Library/fennic.h"
#include "External/fennic/Library/properties.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/ImposterRenderTexture.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TreeBinaryTree.h"
#include "Runtime/Terrain/TreeRenderer.h"
#include "Runtime/Terrain/Wind.h"
#include "tests/Runtime/Terrain/TreeTestEngine.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestGameObjects.h"

// Named: the suite's files share one translation unit.
namespace treerenderertest
{
// Checks a terrain's tree renderer by planting trees at known distances along the camera's line of
// sight, rendering once or more, and comparing the resulting lists, meshes and shader values with
// numbers worked out by hand. The usual order in a fixture test is shaders, then a prototype, then
// trees, then MakeRenderer, then Render, because the renderer is built over the terrain's tree
// database as it stands. Tree numbers in the expected lists are planting order, counted from 0.
// The sector and tint tests call static functions and so need neither device nor fixture.
const char* const kTreeShader =
    "Shader \"Test/Tree\" { Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) _Cutoff (\"Cut\", "
    "Float) = 0.25 _MainTex (\"Base\", 2D) = \"white\" {} } SubShader { Pass { BindChannels { Bind \"vertex\", "
    "vertex } } } Dependency \"BillboardShader\" = \"Test/TreeBillboard\" }";
// The name has to match the Dependency entry in the tree shader above and the name SetUp registers
// it under.
const char* const kBillboardShader =
    "Shader \"Test/TreeBillboard\" { Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) _HalfOverCutoff "
    "(\"h\", Float) = 1 _MainTex (\"Base\", 2D) = \"white\" {} } SubShader { Pass { BindChannels { Bind "
    "\"vertex\", vertex } } } }";
// SetUp leaves this shader out, so a test that wants it registers it before MakeRenderer. The
// missing-shader test skips that step on purpose.
const char* const kBillboardTreeShader =
    "Shader \"Hidden/TerrainEngine/BillboardTree\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } "
    "SubShader { Pass { BindChannels { Bind \"vertex\", vertex } } } }";
// Stands in for the billboard shader when that one is not registered; SetUp registers it for every
// fixture test.
const char* const kDiffuseShader = "Shader \"Diffuse\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } "
                                   "SubShader { Pass { BindChannels { Bind \"vertex\", vertex } } } }";

// The terrain is 1024 wide, so that distances in whole metres are exact in normalized positions.
const float kTerrainSize = 1024.0F;
// Half the terrain size, so trees and camera share the normalized z 0.5, which is exact in a
// float. The distance to a tree is then a matter of x alone.
const float kCameraZ = 512.0F;

// Builds a small world for one test: recording device, shader registry, flat terrain, and a camera
// at x = 0 looking along +x. Helpers add prototypes, trees and the renderer. Objects passed
// through Keep are destroyed by TearDown, while game objects and their components go in one sweep
// after them.
class TreeRendererTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { treetest::StartEngine(); }
    // The device comes first, before any engine object is produced, and the registry is in the
    // manager context before shaders are added. The 17 x 17 heights span 16 cells of 64 metres,
    // which gives the 1024 metre terrain; they are all 0, so tree roots stand at y = 0. The far
    // plane of 3000 lies well past the largest tree distance used here, 900, so it never decides
    // what is drawn.
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        m_RenderTargets = std::make_unique<treetest::RenderTargetsAvailable>();
        m_Registry = Keep(static_cast<ScriptMapper*>(Object::Produce(ClassID(ScriptMapper))));
        SetManagerPtrInContext(ManagerContext::kScriptMapper, m_Registry);
        m_TreeShader = NewShader(kTreeShader, "Test/Tree");
        NewShader(kBillboardShader, "Test/TreeBillboard");
        NewShader(kDiffuseShader, "Diffuse");
        m_Data = Keep(static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData))));
        m_Data->Reset();
        m_Data->SetName("Forest");
        m_Data->GetHeightmap().SetHeights(0, Vector3f(kTerrainSize / 16, 100, kTerrainSize / 16),
                                          std::vector<SInt16>(17 * 17, 0));
        GameObject* go = NewGameObjectWithTransform("viewer", false);
        m_Camera = static_cast<Camera*>(AddComponent(*go, ClassID(Camera)));
        go->Activate();
        m_Camera->SetAspect(1.0F);
        m_Camera->SetFov(60.0F);
        m_Camera->SetNear(0.3F);
        m_Camera->SetFar(3000.0F);
        Place(Vector3f(0, 1, kCameraZ), 90.0F); // looking along +x
        GetRenderManager().SetCurrentCamera(m_Camera);
    }
    // The order matters. The renderer goes first because it was built on the tree database inside
    // m_Data. The prototype list and the camera's queued renderers are emptied before the meshes
    // and materials die. Kept objects then go in reverse order of creation, so materials and
    // meshes are destroyed before the shaders, and the shaders before the registry. The device is
    // unset last, since the other steps may still release resources through it.
    void TearDown() override
    {
        m_Renderer.reset();
        GetRenderManager().SetCurrentCamera(nullptr);
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        m_Data->GetTreeDatabase().GetPrototypes().clear();
        m_Camera->GetIntermediateRenderers().Clear(0);
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
        DestroyAllGameObjectsAndComponents();
        m_RenderTargets.reset();
        SetGfxDevice(nullptr);
    }
    // Registers the object for destruction in TearDown and hands it back, so it can wrap a
    // creation call. Do not pass components: they are destroyed with their game objects and would
    // be destroyed twice.
    template <class T> T* Keep(T* object)
    {
        m_Objects.push_back(object);
        return object;
    }
    // Adds the shader to the registry under the given name, which is a separate argument and must
    // equal the name written in the text.
    Shader* NewShader(const char* text, const char* name)
    {
        Shader* shader = Keep(static_cast<Shader*>(Object::Produce(ClassID(Shader))));
        shader->Reset();
        shader->SetScript(text);
        m_Registry->AddShader(shader, name);
        return shader;
    }
    // A one-triangle mesh with the given bounds (one sub-mesh).
    Mesh* NewMesh(const AABB& bounds)
    {
        Mesh* mesh = Keep(static_cast<Mesh*>(Object::Produce(ClassID(Mesh))));
        mesh->Reset();
        const Vector3f vertices[3] = {Vector3f(-1, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 2, 0)};
        mesh->SetVertices(vertices, 3);
        mesh->SetSubMeshCount(1, false);
        const uint32_t indices[3] = {0, 1, 2};
        mesh->SetIndices(indices, 3, 0, kPrimitiveTriangles);
        // Set last, so that nothing above can replace the given box. It need not fit the triangle:
        // tests choose it to control the tree's size, and one uses a half width of 60.
        mesh->SetBounds(bounds);
        return mesh;
    }
    // One prototype whose prefab has the mesh and a material of the tree shader.
    void AddPrototype(const AABB& bounds, float bendFactor = 1.0F)
    {
        GameObject* go = NewGameObjectWithTransform("Pine", false);
        static_cast<MeshFilter*>(AddComponent(*go, ClassID(MeshFilter)))->SetSharedMesh(NewMesh(bounds));
        auto* renderer = static_cast<Renderer*>(AddComponent(*go, ClassID(MeshRenderer)));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(Keep(Material::CreateMaterial(*m_TreeShader, 0)), 0);
        Trees().GetTreePrototypes().push_back({go, bendFactor});
        // Brings the list behind GetPrototypes up to date with the entry just added; a test below
        // reads that list straight after this call. Call it before MakeRenderer.
        Trees().RefreshPrototypes();
    }
    // A tree on the camera's line of sight, `distance` metres along +x.
    void PlantAt(float distance, int count = 1)
    {
        TreeInstance tree;
        tree.position = Vector3f(distance / kTerrainSize, 0, kCameraZ / kTerrainSize);
        tree.widthScale = tree.heightScale = 1;
        tree.color = ColorRGBA32(255, 255, 255, 255);
        tree.lightmapColor = ColorRGBA32(255, 255, 255, 255);
        for (int i = 0; i < count; ++i)
            Trees().GetInstances().push_back(tree);
    }
    // Yaw turns about y from +z, so 90 degrees looks along +x and -90 along -x. The factor is pi /
    // 180. The usual height of 1 equals the centre of the common test box, which keeps the line
    // from the camera to that centre level.
    void Place(const Vector3f& position, float yawDegrees)
    {
        Transform& t = *m_Camera->GetGameObject().GetTransformPtr();
        t.SetPosition(position);
        t.SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), yawDegrees * 0.0174532925F));
    }
    // The new renderer is built before the old one is destroyed. References and tree renderers
    // taken from the old one are dead after this call, so loops fetch them again. An index of -1
    // means the terrain has no lightmap.
    TreeRenderer& MakeRenderer(int lightmapIndex = -1)
    {
        m_Renderer = std::make_unique<TreeRenderer>(Trees(), Vector3f(0, 0, 0), lightmapIndex);
        return *m_Renderer;
    }
    // Needs MakeRenderer first. The camera's queue is emptied beforehand, so a count taken from it
    // afterwards belongs to this render alone.
    void Render(float billboard, float treeDistance, float crossFade, const std::vector<Light*>& lights = {})
    {
        m_Camera->GetIntermediateRenderers().Clear(0);
        m_Renderer->Render(*m_Camera, lights, billboard, treeDistance, crossFade, 50, 0);
    }
    TreeDatabase& Trees() { return m_Data->GetTreeDatabase(); }
    // A missing block or property gives NaN, which compares unequal to everything, so the EXPECT
    // fails instead of reading through a null pointer.
    static float Float(const MaterialPropertyBlock* block, const char* name)
    {
        const float* value = block != nullptr ? block->FindFloat(Fennic::FastPropertyName(name)) : nullptr;
        return value != nullptr ? *value : NAN;
    }

    // Declared first and therefore destroyed last, after the other members. TearDown has already
    // unset it as the engine's device by then.
    RecordingGfxDevice m_Device;
    std::unique_ptr<treetest::RenderTargetsAvailable> m_RenderTargets;
    ScriptMapper* m_Registry = nullptr;
    Shader* m_TreeShader = nullptr;
    TerrainData* m_Data = nullptr;
    // Owned by its game object, so it is not in m_Objects.
    Camera* m_Camera = nullptr;
    std::unique_ptr<TreeRenderer> m_Renderer;
    // Objects to destroy, in order of creation; TearDown walks it backwards.
    std::vector<Object*> m_Objects;
};

// With billboards from 50 and a cross-fade of 20, meshes end at 50 + 20 = 70. Trees 0 and 1 lie
// below that, 2 and 3 lie from 70 up to 500, and 4 and 5 are dropped. Both band ends are
// exclusive: a tree exactly at 70 is no longer a mesh, and one exactly at 500 is no longer drawn.
TEST_F(TreeRendererTest, DistancesChooseMeshSquashedMeshBillboardOrNothing)
{
    NewShader(kBillboardTreeShader, "Hidden/TerrainEngine/BillboardTree");
    AddPrototype(AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)));
    // 0: mesh, 1: half way through the cross-fade, 2: exactly at its end, 3: a billboard, 4: exactly
    // at the tree distance, 5: beyond it.
    for (float d : {40.0F, 60.0F, 70.0F, 100.0F, 500.0F, 600.0F})
        PlantAt(d);
    TreeRenderer& renderer = MakeRenderer();
    Render(50, 500, 20);
    EXPECT_FLOAT_EQ(70 * 70, renderer.GetSqrMeshTreeDistance());
    EXPECT_EQ((std::vector<int>{0, 1}), renderer.GetMeshTrees());
    EXPECT_EQ((std::vector<int>{3, 2}), renderer.GetBillboardTrees()) << "far ones first; 70 is a billboard";
    ASSERT_EQ(1u, renderer.GetPerRenderMeshes().size());
    // Two billboards with four corners each, together in one mesh.
    EXPECT_EQ(8, renderer.GetPerRenderMeshes()[0]->GetVertexCount());
    EXPECT_TRUE(renderer.GetRenderedBatches().empty()) << "the camera stands inside the only leaf";

    const std::vector<TreeMeshIntermediateRenderer*> nearTree = renderer.GetTreeRenderers(0);
    const std::vector<TreeMeshIntermediateRenderer*> fading = renderer.GetTreeRenderers(1);
    ASSERT_EQ(1u, nearTree.size());
    ASSERT_EQ(1u, fading.size());
    EXPECT_TRUE(nearTree[0]->GetCastShadows());
    EXPECT_FLOAT_EQ(1.0F, Float(nearTree[0]->GetCustomProperties(), "_SquashAmount"));
    EXPECT_FALSE(fading[0]->GetCastShadows());
    EXPECT_FALSE(fading[0]->GetReceiveShadows());
    // The tree at 60 is half way from 50 to 70, yet its value is 0.52 and not 0.5. The tight
    // tolerance means even a small error in the measured distance would show.
    EXPECT_NEAR(0.52F, Float(fading[0]->GetCustomProperties(), "_SquashAmount"), 1e-5F);
    EXPECT_FLOAT_EQ(0.5F / 2.0F, Float(fading[0]->GetCustomProperties(), "_Cutoff")) << "the cutoff 0.25 back";

    // Nodes and boxes are parallel arrays: entry i of one belongs to entry i of the other. Of the
    // six trees only the two drawn as meshes are collected, in the order of the mesh list.
    ITerrainManager::SceneNodeArray nodes;
    dynamic_array<AABB> boxes;
    renderer.CollectTreeRenderers(nodes, boxes);
    ASSERT_EQ(2u, nodes.size());
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(nearTree[0], nodes[0].renderer);
    EXPECT_EQ(fading[0], nodes[1].renderer);
    EXPECT_FLOAT_EQ(40, boxes[0].GetCenter().x);
}

// One renderer serves every case, so the test also shows that the lists and bands are worked out
// afresh on each render and keep nothing from the case before.
TEST_F(TreeRendererTest, TheBandsFollowTheDistancesGiven)
{
    NewShader(kBillboardTreeShader, "Hidden/TerrainEngine/BillboardTree");
    AddPrototype(AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)));
    for (float d : {40.0F, 60.0F, 100.0F, 550.0F})
        PlantAt(d);
    // Distances passed in, then the expected end of the mesh band, the expected cross-fade length,
    // and the expected lists.
    struct Case
    {
        const char* what;
        float billboard, treeDistance, crossFade;
        float meshEnd, fade;
        std::vector<int> meshes, billboards;
    };
    // Row by row: 50 + 20 = 70 leaves 100 a billboard and 550 beyond 500. A billboard start of 600
    // is cut to 500, leaving no room for a fade. A fade of -5 counts as 0, so meshes end at 50 and
    // the trees at 60 and 100 are billboards, farthest first. 50 + 100 = 150 is cut to 80, which
    // leaves a fade of 80 - 50 = 30 and drops the tree at 100.
    const Case cases[] = {
        {"the usual bands", 50, 500, 20, 70, 20, {0, 1}, {2}},
        {"billboards beyond the tree distance: all meshes", 600, 500, 20, 500, 0, {0, 1, 2}, {}},
        {"a negative cross-fade is none", 50, 500, -5, 50, 0, {0}, {2, 1}},
        {"a cross-fade past the tree distance stops there", 50, 80, 100, 80, 30, {0, 1}, {}},
    };
    TreeRenderer& renderer = MakeRenderer();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Render(c.billboard, c.treeDistance, c.crossFade);
        EXPECT_FLOAT_EQ(c.meshEnd * c.meshEnd, renderer.GetSqrMeshTreeDistance());
        EXPECT_FLOAT_EQ(c.fade, renderer.GetCrossFadeLength());
        EXPECT_EQ(c.meshes, renderer.GetMeshTrees());
        EXPECT_EQ(c.billboards, renderer.GetBillboardTrees());
    }
    // Without a cross-fade every mesh tree is whole.
    Render(50, 500, -5);
    // Tree 0 at 40 metres is the one mesh left under the mesh end of 50, and a fade length of 0
    // must still give it the full value.
    EXPECT_FLOAT_EQ(1.0F, Float(renderer.GetTreeRenderers(0)[0]->GetCustomProperties(), "_SquashAmount"));
}

// The second case builds a new renderer over the same tree, so only the terrain's lightmap index
// differs. Tint, scale and bend must come out the same both times.
TEST_F(TreeRendererTest, MeshTreesGetTheirLightmapTintAndNoBendWithoutWind)
{
    NewShader(kBillboardTreeShader, "Hidden/TerrainEngine/BillboardTree");
    AddPrototype(AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)));
    PlantAt(10);
    Trees().GetInstances()[0].lightmapColor = ColorRGBA32(127, 255, 255, 255);
    Trees().GetInstances()[0].widthScale = 2;
    // The mesh does not get the terrain's own index: a terrain with lightmap 3 gives its trees
    // 254, while -1 stays -1.
    struct Case
    {
        int terrainLightmap, treeLightmap;
    };
    for (const Case& c : {Case{3, 254}, Case{-1, -1}})
    {
        SCOPED_TRACE(c.terrainLightmap);
        TreeRenderer& renderer = MakeRenderer(c.terrainLightmap);
        Render(50, 500, 20);
        ASSERT_EQ(1u, renderer.GetTreeRenderers(0).size());
        TreeMeshIntermediateRenderer* mesh = renderer.GetTreeRenderers(0)[0];
        EXPECT_EQ(c.treeLightmap, mesh->GetLightmapIndexInt());
        const MaterialPropertyBlock* block = mesh->GetCustomProperties();
        ASSERT_NE(nullptr, block);
        const float* bend = block->Find(Fennic::FastPropertyName("_TerrainEngineBendTree"), 4, 4, 1);
        ASSERT_NE(nullptr, bend);
        // In a 4 x 4 matrix stored flat, the diagonal is at 0, 5, 10 and 15, the multiples of 5.
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(i % 5 == 0 ? 1.0F : 0.0F, bend[i], 1e-6F) << "no wind zone: identity";
        const float* wind = block->FindVector(Fennic::FastPropertyName("_Wind"));
        ASSERT_NE(nullptr, wind);
        // The sum of squares is zero just when all four components are, whatever their sign.
        EXPECT_EQ(0.0F, wind[0] * wind[0] + wind[1] * wind[1] + wind[2] * wind[2] + wind[3] * wind[3]);
        const float* scale = block->FindVector(Fennic::FastPropertyName("_Scale"));
        ASSERT_NE(nullptr, scale);
        // The width scale 2 goes to both x and z, the height scale 1 to y.
        EXPECT_EQ((std::vector<float>{2, 1, 2, 1}), std::vector<float>(scale, scale + 4));
        ColorRGBAf color;
        ASSERT_TRUE(block->GetColor(Fennic::FastPropertyName("_Color"), color));
        // The light byte is raised by one before the multiplication, so 127 counts as 128: 255 x
        // 128 = 32640, shifted right by 8 gives 127. Green at 255 counts as 256 and leaves 255
        // unchanged.
        EXPECT_NEAR(127.0F / 255.0F, color.r, 1e-5F) << "255 x 128 >> 8";
        EXPECT_NEAR(1.0F, color.g, 1e-5F);
    }
    // The renderer's world box grows upward from the mesh bottom by the height scale.
    EXPECT_EQ(1u, m_Renderer->GetTreeRendererCount());
}

// Compares the bend matrix with one built from the wind the renderer itself published. The test
// thus fixes the relation between the two and does not depend on how strong the zone's wind turns
// out.
TEST_F(TreeRendererTest, TheWindBendsAMeshTreeAcrossItsDirection)
{
    NewShader(kBillboardTreeShader, "Hidden/TerrainEngine/BillboardTree");
    AddPrototype(AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)), 0.5F);
    PlantAt(10);
    // A steady zone along world +x: no turbulence, so no flutter.
    GameObject* go = NewGameObjectWithTransform("wind", false);
    // A quarter turn about y takes the zone's forward axis from +z to +x.
    go->GetTransformPtr()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 1.57079632679F));
    auto* zone = static_cast<WindZone*>(Object::Produce(ClassID(WindZone)));
    zone->Reset();
    zone->SetMode(WindZone::kDirectional);
    zone->SetWindMain(3.0F);
    zone->SetWindTurbulence(0.0F);
    zone->SetWindPulseMagnitude(0.0F);
    // The zone is produced by hand and attached after it has been set up. It belongs to the game
    // object from here on, so it must not go through Keep.
    go->AddComponentInternal(zone);
    go->Activate();
    TreeRenderer& renderer = MakeRenderer();
    Render(50, 500, 20);
    const MaterialPropertyBlock* block = renderer.GetTreeRenderers(0)[0]->GetCustomProperties();
    ASSERT_NE(nullptr, block);
    const float* wind = block->FindVector(Fennic::FastPropertyName("_Wind"));
    ASSERT_NE(nullptr, wind);
    ASSERT_GT(wind[0], 0.1F);
    ASSERT_EQ(0.0F, wind[3]) << "no turbulence";
    // Bent about -z (across +x) by bend factor x 7 degrees x the wind's horizontal strength.
    Matrix4x4f expected;
    // Turning about -z tips the top of the tree towards +x, the way the wind blows. With a wind of
    // 1 the angle would be 0.5 x 7 = 3.5 degrees. The wind's x component alone serves as its
    // strength because the zone blows along that axis.
    expected.SetTRS(Vector3f(0, 0, 0), AxisAngleToQuaternion(Vector3f(0, 0, -1), 0.5F * 7.0F * 0.017453292F * wind[0]),
                    Vector3f(1, 1, 1));
    const float* bend = block->Find(Fennic::FastPropertyName("_TerrainEngineBendTree"), 4, 4, 1);
    ASSERT_NE(nullptr, bend);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected.GetPtr()[i], bend[i], 1e-5F) << i;
    // This element is the cosine of the bend angle. It falls below 0.9999 from about 0.81 degrees,
    // which a wind of roughly 0.23 reaches, so a matrix left at identity cannot pass.
    EXPECT_LT(bend[0], 0.9999F) << "really bent";
}

// The lights go to Render as a list, and their game objects are never activated. The published
// colour is colour times intensity, alpha included: (1, 0.5, 0.25, 1) x 2 gives (2, 1, 0.5, 2).
TEST_F(TreeRendererTest, TwoLightsFillTwoSlotsAndDarkenTheRest)
{
    NewShader(kBillboardTreeShader, "Hidden/TerrainEngine/BillboardTree");
    AddPrototype(AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)));
    PlantAt(10);
    std::vector<Light*> lights;
    for (int i = 0; i < 2; ++i)
    {
        GameObject* go = NewGameObjectWithTransform("sun", false);
        auto* light = static_cast<Light*>(AddComponent(*go, ClassID(Light)));
        light->SetColor(ColorRGBAf(1, 0.5F, 0.25F, 1));
        light->SetIntensity(i == 0 ? 2.0F : 1.0F);
        go->GetTransformPtr()->SetRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), 1.57079632F));
        lights.push_back(light);
    }
    Fennic::PropertySheet* globals = Fennic::g_GlobalProperties;
    ASSERT_NE(nullptr, globals);
    // Global properties outlive a single render. Filling the unused slots with 9 first makes the
    // zeros below prove that the renderer wrote them.
    for (const char* name : {"_TerrainTreeLightColors2", "_TerrainTreeLightColors3"})
        globals->SetVector(Fennic::FastPropertyName(name), 9, 9, 9, 9);
    MakeRenderer();
    Render(50, 500, 20, lights);
    // Returns an empty vector for a property that was never set, so the comparison fails cleanly.
    auto vector = [&](const char* name) {
        const Vector4f* v = globals->GetVector(Fennic::FastPropertyName(name));
        return v != nullptr ? std::vector<float>{v->x, v->y, v->z, v->w} : std::vector<float>();
    };
    // A light turned a quarter about x points down: towards it is up.
    const std::vector<float> up = vector("_TerrainTreeLightDirections0");
    ASSERT_EQ(4u, up.size());
    EXPECT_NEAR(1.0F, up[1], 1e-5F);
    EXPECT_EQ((std::vector<float>{2, 1, 0.5F, 2}), vector("_TerrainTreeLightColors0"));
    EXPECT_EQ((std::vector<float>{1, 0.5F, 0.25F, 1}), vector("_TerrainTreeLightColors1"));
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), vector("_TerrainTreeLightColors2"));
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), vector("_TerrainTreeLightColors3"));
}

// The box covers x 100 to 500 and z 490 to 510, and the camera falls into one of nine fields
// around it. The column is 0, 1 or 2 for x below, inside or above the box; the row adds 0 for z
// above, 3 for inside and 6 for below. A camera at (300, -900) is inside in x and below in z, so 6
// + 1 = 7.
TEST(TreeBillboardOrder, SectorsOrderTheFarTreesFirst)
{
    std::vector<TreeInstance> trees(3);
    trees[0].position = Vector3f(0.1F, 0, 0.5F);
    trees[1].position = Vector3f(0.5F, 0, 0.5F);
    trees[2].position = Vector3f(0.3F, 0, 0.5F);
    // The sort returns positions in this list, not tree numbers. The two coincide here because the
    // list is 0, 1, 2.
    const std::vector<int> leaf = {0, 1, 2};
    const AABB box(Vector3f(300, 0, 500), Vector3f(200, 10, 10));
    struct Case
    {
        const char* what;
        float cameraX, cameraZ;
        int sector;
        std::vector<int> order; // positions in the leaf's list
    };
    // From -x the tree at 0.5 is farthest, then 0.3, then 0.1, giving 1, 2, 0; from +x the order
    // is reversed. All trees share one z, so in sector 0 only x can tell them apart, and in sector
    // 7 they tie and keep list order. Inside the box no order is imposed.
    const Case cases[] = {
        {"far out on -x", -1000, 500, 3, {1, 2, 0}},      {"inside the box", 300, 505, 4, {0, 1, 2}},
        {"far out on +x", 2000, 500, 5, {0, 2, 1}},       {"beyond +z and -x", -1000, 900, 0, {1, 2, 0}},
        {"behind -z, inside x", 300, -900, 7, {0, 1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int sector = TreeRenderer::ViewSector(c.cameraX, c.cameraZ, box);
        EXPECT_EQ(c.sector, sector);
        std::vector<int> order;
        TreeRenderer::SortForSector(trees, leaf, sector, order);
        EXPECT_EQ(c.order, order);
    }
}

// The tree's own colour is white, so the tint is the lightmap colour alone: 128 / 255 = 0.502. In
// linear space that value goes through the sRGB curve and becomes 0.2158.
TEST(TreeBillboardTint, LightmapColourDarkensTheBillboard)
{
    TreeInstance tree;
    tree.color = ColorRGBA32(255, 255, 255, 255);
    tree.lightmapColor = ColorRGBA32(128, 128, 128, 255);
    const ColorRGBAf gamma = TreeRenderer::BillboardTint(tree, kGammaColorSpace);
    EXPECT_NEAR(0.502F, gamma.r, 1e-3F);
    EXPECT_NEAR(0.502F, gamma.b, 1e-3F);
    EXPECT_FLOAT_EQ(1.0F, gamma.a);
    const ColorRGBAf linear = TreeRenderer::BillboardTint(tree, kLinearColorSpace);
    EXPECT_NEAR(0.2158F, linear.r, 1e-3F);
    EXPECT_FLOAT_EQ(1.0F, linear.a) << "alpha stays";
}

// The quad's side is the larger of width 10 and visible height 5. Centred on half the visible
// height, 2.5, it reaches from 2.5 - 5 = -2.5 up to 2.5 + 5 = 7.5, and 5 to either side.
TEST_F(TreeRendererTest, AWideTreesQuadIsSquareAroundItsPicture)
{
    NewShader(kBillboardTreeShader, "Hidden/TerrainEngine/BillboardTree");
    AddPrototype(AABB(Vector3f(0, 2.5F, 0), Vector3f(5, 2.5F, 5)));
    // Twice as wide as high.
    TreeDatabase::Prototype& p = Trees().GetPrototypes()[0];
    // Overwrites the measures taken from the prefab with round numbers, before the renderer is
    // made.
    p.treeWidth = 10;
    p.treeVisibleHeight = 5;
    p.treeHeight = 5;
    PlantAt(100);
    TreeRenderer& renderer = MakeRenderer();
    Mesh* mesh = Keep(static_cast<Mesh*>(Object::Produce(ClassID(Mesh))));
    mesh->Reset();
    const int trees[] = {0};
    renderer.GenerateBillboardMesh(*mesh, trees, 1, true);
    ASSERT_EQ(4, mesh->GetVertexCount());
    StrideIterator<const Vector2f> offsets = mesh->GetUvBegin(1);
    // Corner order is bottom left, bottom right, top left, top right.
    const float expected[4][2] = {{-5, -2.5F}, {5, -2.5F}, {-5, 7.5F}, {5, 7.5F}};
    for (int v = 0; v < 4; ++v)
    {
        EXPECT_FLOAT_EQ(expected[v][0], offsets[v].x) << v;
        EXPECT_FLOAT_EQ(expected[v][1], offsets[v].y) << v;
    }
    StrideIterator<const Vector2f> picture = mesh->GetUvBegin(0);
    const Rectf area = renderer.GetAtlas()->GetAreas()[0];
    EXPECT_FLOAT_EQ(area.x, picture[0].x);
    EXPECT_FLOAT_EQ(area.x + area.width, picture[3].x);
    // The first texture set mixes two things: x is the place in the atlas, while y is the offset
    // from the picture's middle in metres, here plus or minus half of 10.
    EXPECT_FLOAT_EQ(-5, picture[1].y);
    EXPECT_FLOAT_EQ(5, picture[2].y);
    EXPECT_FLOAT_EQ(100, mesh->GetVertexBegin()[2].x) << "every corner sits on the root";
    EXPECT_EQ(6u, mesh->GetTotalndexCount());
    // All four corners share one point, so bounds taken from the vertices alone would have no
    // size. The box has to include the offsets, or the tree could be culled while still in view.
    EXPECT_FLOAT_EQ(2.5F, mesh->GetBounds().GetCenter().y);
    EXPECT_FLOAT_EQ(5.0F, mesh->GetBounds().GetExtent().x);
}

// The reorder and batch mesh counts are per render, which is why they drop to 0 when nothing
// changes. The leaf covers about x 199 to 401 and z 511 to 513: moving to x = 10, z = 512.2 stays
// in sector 3, while x = 1000 lands in sector 5.
TEST_F(TreeRendererTest, AFarLeafIsReorderedOnlyWhenTheCameraChangesSector)
{
    NewShader(kBillboardTreeShader, "Hidden/TerrainEngine/BillboardTree");
    AddPrototype(AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)));
    for (float d : {400.0F, 200.0F, 300.0F})
        PlantAt(d);
    TreeRenderer& renderer = MakeRenderer();
    Render(50, 900, 20);
    ASSERT_EQ(1u, renderer.GetRenderedBatches().size());
    TreeBinaryTree* leaf = renderer.GetRenderedBatches()[0];
    EXPECT_EQ(3, leaf->sortSector) << "the camera is on the leaf's -x side";
    EXPECT_EQ(1, renderer.GetBatchMeshesMade());
    EXPECT_EQ(1, renderer.GetReorderCount());
    ASSERT_NE(nullptr, leaf->mesh);
    EXPECT_STREQ("tree billboard", leaf->mesh->GetName());
    // The far tree (400 m, list position 0) is drawn first, then 300 (2), then 200 (1).
    const uint16_t* indices = leaf->mesh->GetIndexBuffer16();
    ASSERT_NE(nullptr, indices);
    // The tree at list position p owns vertices 4p to 4p + 3 and each tree takes six indices, so
    // offsets 0, 6 and 12 start the three quads. Position 2 shows up as vertices 8, 9 and 10.
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 8, 9, 10, 4, 5, 6}),
              (std::vector<uint16_t>{indices[0], indices[1], indices[2], indices[6], indices[7], indices[8],
                                     indices[12], indices[13], indices[14]}));
    // All three trees are drawn through the leaf's batch, and none is nearer than the mesh end of
    // 70.
    EXPECT_TRUE(renderer.GetMeshTrees().empty());
    // The billboard shader's values: the squared tree distance, and the camera with the atlas's
    // pitch value (a level camera: 1 - cos 0).
    const MaterialPropertyBlock& shared = renderer.GetBillboardProperties();
    const float* distances = shared.FindVector(Fennic::FastPropertyName("_TreeBillboardDistances"));
    const float* eye = shared.FindVector(Fennic::FastPropertyName("_TreeBillboardCameraPos"));
    const float* right = shared.FindVector(Fennic::FastPropertyName("_TreeBillboardCameraRight"));
    ASSERT_NE(nullptr, distances);
    ASSERT_NE(nullptr, eye);
    ASSERT_NE(nullptr, right);
    EXPECT_FLOAT_EQ(900 * 900, distances[0]);
    EXPECT_EQ((std::vector<float>{0, 1, kCameraZ, 0}), std::vector<float>(eye, eye + 4));
    EXPECT_NEAR(-1.0F, right[2], 1e-5F) << "looking along +x, the right hand points to -z";

    Place(Vector3f(10, 1, kCameraZ + 0.2F), 90.0F);
    Render(50, 900, 20);
    EXPECT_EQ(0, renderer.GetReorderCount()) << "the same sector";
    EXPECT_EQ(0, renderer.GetBatchMeshesMade()) << "the batch mesh lives on";

    Place(Vector3f(1000, 1, kCameraZ), -90.0F);
    Render(50, 900, 20);
    EXPECT_EQ(1, renderer.GetReorderCount()) << "the +x side";
    EXPECT_EQ(5, leaf->sortSector);

    // Turned away, the leaf leaves the view and loses its mesh at once.
    Place(Vector3f(1000, 1, kCameraZ), 90.0F);
    Render(50, 900, 20);
    EXPECT_TRUE(renderer.GetRenderedBatches().empty());
    EXPECT_EQ(nullptr, leaf->mesh);
    EXPECT_EQ(0, leaf->batchState);
}

// The tint is stored in the vertex colours, so a mesh made for one colour space is wrong in the
// other and has to be made again even though neither tree nor camera moved.
TEST_F(TreeRendererTest, AColourSpaceChangeRebuildsTheBillboardsWithNewTints)
{
    NewShader(kBillboardTreeShader, "Hidden/TerrainEngine/BillboardTree");
    AddPrototype(AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)));
    PlantAt(300);
    Trees().GetInstances()[0].lightmapColor = ColorRGBA32(128, 128, 128, 255);
    TreeRenderer& renderer = MakeRenderer();
    Render(50, 900, 20);
    ASSERT_EQ(1u, renderer.GetRenderedBatches().size());
    ASSERT_NE(nullptr, renderer.GetRenderedBatches()[0]->mesh);
    EXPECT_EQ(128, renderer.GetRenderedBatches()[0]->mesh->GetColorBegin()[0].r);
    SetActiveColorSpaceQuery([] { return kLinearColorSpace; });
    Render(50, 900, 20);
    // Put back before any check, because a failing ASSERT leaves the test at once and would carry
    // the linear setting into later tests.
    SetActiveColorSpaceQuery(nullptr);
    EXPECT_EQ(1, renderer.GetBatchMeshesMade()) << "the batch mesh was made again";
    ASSERT_EQ(1u, renderer.GetRenderedBatches().size());
    // 0.2158 x 255 is about 55.
    EXPECT_EQ(55, renderer.GetRenderedBatches()[0]->mesh->GetColorBegin()[0].r) << "0.502 made linear";
}

// Four vertices per tree and 16-bit indices cap how many trees one mesh can address: 65536 / 4 =
// 16384 at the very most. Lists beyond the renderer's own limit must go on in a further mesh, both
// for leaf batches and for billboards gathered per render.
TEST_F(TreeRendererTest, MoreTreesThanOneMeshHoldsAreSplitIntoSeveralMeshes)
{
    NewShader(kBillboardTreeShader, "Hidden/TerrainEngine/BillboardTree");
    const int count = TreeRenderer::kMaxTreesPerBillboardMesh + 100;
    struct Case
    {
        const char* what;
        float meshHalfWidth; // a wide mesh brings the leaf's box near the camera
        bool batch;
    };
    // All trees stand at 100. With half width 1 the leaf's box starts at 99, beyond the mesh end
    // of 70, so the whole leaf is a batch. With half width 60 it starts at 40, so the trees are
    // sorted one by one, and each is still a billboard at 100.
    for (const Case& c : {Case{"a far leaf", 1, true}, Case{"single far trees", 60, false}})
    {
        SCOPED_TRACE(c.what);
        // Empties the database of the case before; AddPrototype then refreshes the prototypes and
        // MakeRenderer replaces the renderer.
        Trees().GetTreePrototypes().clear();
        Trees().GetInstances().clear();
        AddPrototype(AABB(Vector3f(0, 1, 0), Vector3f(c.meshHalfWidth, 1, 1)));
        PlantAt(100, count);
        TreeRenderer& renderer = MakeRenderer();
        Render(50, 500, 20);
        std::vector<Mesh*> meshes;
        if (c.batch)
        {
            ASSERT_EQ(1u, renderer.GetRenderedBatches().size());
            TreeBinaryTree* leaf = renderer.GetRenderedBatches()[0];
            // The leaf keeps its first mesh apart from the overflow, so both have to be gathered
            // to see the whole batch.
            meshes.push_back(leaf->mesh);
            meshes.insert(meshes.end(), leaf->moreMeshes.begin(), leaf->moreMeshes.end());
        }
        else
        {
            EXPECT_TRUE(renderer.GetRenderedBatches().empty());
            EXPECT_EQ(static_cast<size_t>(count), renderer.GetBillboardTrees().size());
            meshes = renderer.GetPerRenderMeshes();
        }
        ASSERT_EQ(2u, meshes.size());
        EXPECT_EQ(4 * TreeRenderer::kMaxTreesPerBillboardMesh, meshes[0]->GetVertexCount());
        EXPECT_EQ(4 * 100, meshes[1]->GetVertexCount());
        EXPECT_EQ(6u * 100u, meshes[1]->GetTotalndexCount());
        EXPECT_EQ(2u, m_Camera->GetIntermediateRenderers().GetRendererCount()) << "one draw per mesh";
    }
}

TEST_F(TreeRendererTest, AMissingBillboardShaderIsReportedAndDiffuseDrawsTheBillboards)
{
    AddPrototype(AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)));
    PlantAt(100);
    // Has to start before MakeRenderer, as the message comes from making the renderer and not from
    // the first render.
    LogCapture log;
    TreeRenderer& renderer = MakeRenderer();
    EXPECT_TRUE(log.Contains("Unable to find shaders used for the terrain engine. Please include "
                             "Nature/Terrain/Diffuse shader in Graphics settings."))
        << LogCapture::All();
    EXPECT_EQ(1u, LogCapture::Size());
    ASSERT_NE(nullptr, renderer.GetBillboardMaterial());
    EXPECT_EQ(m_Registry->FindShader("Diffuse"), renderer.GetBillboardMaterial()->GetShader());
    // The renderer makes this material itself, so it must neither appear among the user's objects
    // nor be saved with them.
    EXPECT_EQ(kHideAndDontSave, renderer.GetBillboardMaterial()->GetHideFlags());
    Render(50, 500, 20);
    EXPECT_EQ(1u, LogCapture::Size()) << "once per renderer";
    EXPECT_EQ(1u, renderer.GetRenderedBatches().size()) << "the lone far tree's leaf is a batch";
}

TEST_F(TreeRendererTest, WithoutRenderTexturesTreesAreMeshesUpToTheBillboardDistance)
{
    NewShader(kBillboardTreeShader, "Hidden/TerrainEngine/BillboardTree");
    AddPrototype(AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)));
    for (float d : {40.0F, 60.0F, 100.0F})
        PlantAt(d);
    // Switched off before MakeRenderer, because the atlas is created there and looks at the
    // capability then.
    gGraphicsCaps.hasRenderToTexture = false;
    TreeRenderer& renderer = MakeRenderer();
    ASSERT_FALSE(renderer.GetAtlas()->HasRenderTextures());
    Render(80, 500, 20);
    EXPECT_EQ((std::vector<int>{0, 1}), renderer.GetMeshTrees());
    EXPECT_TRUE(renderer.GetBillboardTrees().empty());
    // Without a picture to show, the tree distance of 500 shrinks to the billboard distance of 80.
    // The tree at 100 is drawn as nothing, and the one at 60 keeps its full shape as there is no
    // fade.
    EXPECT_FLOAT_EQ(80 * 80, renderer.GetSqrTreeDistance());
    EXPECT_FLOAT_EQ(1.0F, Float(renderer.GetTreeRenderers(1)[0]->GetCustomProperties(), "_SquashAmount"));

    // Render textures come back: a new atlas, shown by the billboard material.
    gGraphicsCaps.hasRenderToTexture = true;
    Render(80, 500, 20);
    ASSERT_TRUE(renderer.GetAtlas()->HasRenderTextures());
    EXPECT_EQ(renderer.GetAtlas()->GetTexture(),
              renderer.GetBillboardMaterial()->GetTexture(Material::Name("_MainTex")));
    // The bands are back to normal: meshes end at 80 + 20 = 100, and the tree exactly at 100 is a
    // billboard.
    EXPECT_EQ((std::vector<int>{2}), renderer.GetBillboardTrees());
}

// The prototype has one material, so the number of tree renderers equals the number of trees the
// renderer knows.
TEST_F(TreeRendererTest, PlantingAndReloadingKeepTheRenderersInStep)
{
    NewShader(kBillboardTreeShader, "Hidden/TerrainEngine/BillboardTree");
    AddPrototype(AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)));
    PlantAt(10);
    TreeRenderer& renderer = MakeRenderer();
    EXPECT_EQ(1u, renderer.GetTreeRendererCount());
    EXPECT_EQ(1u, renderer.GetAllocatorBlockCount());
    PlantAt(20);
    // The tree has to be in the database already: the renderer is handed the stored instance, not
    // a local copy.
    renderer.InjectTree(Trees().GetInstances().back());
    EXPECT_EQ(2u, renderer.GetTreeRendererCount());
    Render(50, 500, 20);
    EXPECT_EQ((std::vector<int>{0, 1}), renderer.GetMeshTrees());
    Trees().GetInstances().erase(Trees().GetInstances().begin());
    // Erasing shifts the numbers of the trees behind, so the one at 20 metres goes from 1 to 0.
    // Everything the renderer holds by number is stale until this call.
    renderer.ReloadTrees();
    EXPECT_EQ(1u, renderer.GetTreeRendererCount());
    EXPECT_TRUE(renderer.GetMeshTrees().empty()) << "the last render's list went with the old trees";
    Render(50, 500, 20);
    EXPECT_EQ((std::vector<int>{0}), renderer.GetMeshTrees());
    EXPECT_EQ(nullptr, TreeMeshIntermediateRenderer::s_Allocator) << "set only while renderers are made";
}

// The prefab has a mesh but no renderer component and hence no material. The renderer must then do
// nothing, quietly: Render is still allowed, but there is no atlas, no tree renderer and no
// message.
TEST_F(TreeRendererTest, APrototypeWithoutMaterialsMakesAnInertRenderer)
{
    GameObject* go = NewGameObjectWithTransform("Bare", false);
    static_cast<MeshFilter*>(AddComponent(*go, ClassID(MeshFilter)))
        ->SetSharedMesh(NewMesh(AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1))));
    Trees().GetTreePrototypes().push_back({go, 1.0F});
    {
        // A capture of its own, closed before the next one opens, so that whatever refreshing this
        // prototype logs is not counted against the renderer.
        LogCapture quiet;
        Trees().RefreshPrototypes();
    }
    PlantAt(10);
    LogCapture log;
    TreeRenderer& renderer = MakeRenderer();
    Render(50, 500, 20);
    EXPECT_TRUE(renderer.IsInert());
    EXPECT_EQ(nullptr, renderer.GetAtlas());
    EXPECT_EQ(0u, renderer.GetTreeRendererCount());
    EXPECT_EQ(0u, LogCapture::Size()) << LogCapture::All();
}
} // namespace treerenderertest
