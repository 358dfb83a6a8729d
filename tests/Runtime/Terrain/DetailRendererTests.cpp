// The detail renderer on the recording device: the patches a camera considers; which patch meshes
// are built, kept and dropped with and without patch collection; the values of the per-mode
// property blocks and the one-frame renderers submitted with them; the reloads; a terrain without
// patches; the missing shaders; and billboard grass skipped where its shader cannot run.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "External/fennic/Library/fennic.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshIntermediateRenderer.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/DetailRenderer.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "tests/Runtime/Terrain/TreeTestEngine.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
// The one %s is the place for the shader's name. _Cutoff defaults to 0.5 here, so a material that
// reads 0.375 can only have got that value from the renderer.
const char* const kShaderText =
    "Shader \"%s\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} _Cutoff (\"Cut\", Float) = 0.5 } "
    "SubShader { Pass { BindChannels { Bind \"vertex\", vertex } } } }";

// Replaces only the first %s, two characters long. The placeholder must exist: without it find
// returns npos and replace throws.
std::string ShaderText(const std::string& name)
{
    std::string text = kShaderText;
    text.replace(text.find("%s"), 2, name);
    return text;
}

// 8 × 8 patches over 800 × 800 units (a patch is 100 wide), flat at height 0.
const int kPatches = 8;
// In world units. With 8 patches a side, 100 units are one patch, which the ranges worked out in
// the tests below rely on.
const float kSide = 800.0F;

// Patches are numbered row by row with x running fastest: Key(1, 2) = 1 + 2 · 8 = 17. The same
// number indexes the database's patch array and the renderer's caches; key % 8 gives x back and
// key / 8 gives y.
int Key(int x, int y)
{
    return x + y * kPatches;
}

// Copies the four floats of a vector property. A property that was not set gives an empty vector,
// so callers assert a size of 4 before they index it.
std::vector<float> Vector(const MaterialPropertyBlock& block, const char* name)
{
    const float* value = block.FindVector(Fennic::FastPropertyName(name));
    return value != nullptr ? std::vector<float>(value, value + 4) : std::vector<float>();
}

// Sets up a flat terrain, a camera and a shader registry for each test. A test then adds detail
// shaders and prototypes, fills the patches, makes the renderer and calls Render, in that order,
// because each step reads what the earlier ones left. Objects made through Keep, game objects and
// the renderer are freed by three separate steps in TearDown.
class DetailRendererTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { treetest::StartEngine(); }
    void SetUp() override
    {
        // The device is installed before any shader, texture or mesh is made, and TearDown removes
        // it last, so all of them live and die with it in place.
        SetGfxDevice(&m_Device);
        // Has to exist before the first NewShader call, which registers through m_Registry. Being
        // the first object kept, it is also the last one destroyed.
        m_Registry = Keep(static_cast<ScriptMapper*>(Object::Produce(ClassID(ScriptMapper))));
        SetManagerPtrInContext(ManagerContext::kScriptMapper, m_Registry);
        // Diffuse is there in every test: the renderer falls back to it when the detail shaders
        // are missing, and the mesh prototypes' materials are made from it.
        NewShader("Diffuse");
        m_Data = Keep(static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData))));
        m_Data->Reset();
        m_Data->SetName("Meadow");
        // Level 0 has 17 × 17 samples and so 16 intervals a side; 16 · (800 / 16) gives the 800
        // units of kSide.
        m_Data->GetHeightmap().SetHeights(0, Vector3f(kSide / 16, 10, kSide / 16), std::vector<SInt16>(17 * 17, 0));
        GameObject* go = NewGameObjectWithTransform("viewer", false);
        m_Camera = static_cast<Camera*>(AddComponent(*go, ClassID(Camera)));
        go->Activate();
        m_Camera->SetAspect(1.0F);
        m_Camera->SetFov(60.0F);
        m_Camera->SetNear(0.3F);
        m_Camera->SetFar(3000.0F);
        // (50, 50) is the middle of patch (0, 0), yet the range's centre is (1, 1), because 8 · 50
        // / 800 = 0.5 rounds up.
        Place(Vector3f(50, 10, 50), 0.0F, 0.0F);
        GetRenderManager().SetCurrentCamera(m_Camera);
    }
    void TearDown() override
    {
        // The renderer goes first, while the terrain data, the camera and the device it worked
        // with still exist.
        m_Renderer.reset();
        GetRenderManager().SetCurrentCamera(nullptr);
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        // Must run before the game objects are destroyed, since the camera is one of their
        // components and the list belongs to it.
        m_Camera->GetIntermediateRenderers().Clear(0);
        // Newest first, so that an object goes before the older ones it was made from, such as a
        // material before its shader.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
        DestroyAllGameObjectsAndComponents();
        SetGfxDevice(nullptr);
    }
    // Hands the object to TearDown for destruction and returns the same pointer, so a creation can
    // be wrapped in place. Game objects are not kept here; DestroyAllGameObjectsAndComponents
    // takes them.
    template <class T> T* Keep(T* object)
    {
        m_Objects.push_back(object);
        return object;
    }
    // An empty text stands for the minimal shader of that name. The registry entry uses the name
    // argument whatever the text says, so even a text that does not parse can be found under a
    // detail shader's name.
    Shader* NewShader(const std::string& name, const std::string& text = "")
    {
        Shader* shader = Keep(static_cast<Shader*>(Object::Produce(ClassID(Shader))));
        shader->Reset();
        shader->SetScript(text.empty() ? ShaderText(name) : text);
        m_Registry->AddShader(shader, name);
        return shader;
    }
    // Call it before MakeRenderer: the shaders are looked up when the renderer is constructed, and
    // a renderer made earlier has Diffuse materials.
    void AddDetailShaders()
    {
        for (const char* name : DetailRenderer::kShaderNames)
            NewShader(name);
    }
    DetailDatabase& Details() { return *m_Data->GetDetailDatabase(); }
    // A billboard-grass prototype: a texture quad.
    void AddBillboardPrototype()
    {
        auto* texture = Keep(static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D))));
        texture->Reset();
        texture->InitTexture(4, 4, kTexFormatARGB32);
        DetailPrototype grass;
        grass.prototypeTexture = PPtr<Texture2D>(texture);
        // Equal minimum and maximum leave the sizes no room to vary.
        grass.minWidth = grass.maxWidth = 1.0F;
        grass.minHeight = grass.maxHeight = 2.0F;
        grass.renderMode = kDetailBillboard;
        Details().GetDetailPrototypes().push_back(grass);
    }
    // A mesh prototype of the mode: a prefab with one triangle and one material.
    void AddMeshPrototype(DetailRenderMode mode)
    {
        GameObject* go = NewGameObjectWithTransform("Stone", false);
        Mesh* mesh = Keep(static_cast<Mesh*>(Object::Produce(ClassID(Mesh))));
        mesh->Reset();
        const Vector3f vertices[3] = {Vector3f(-0.5F, 0, 0), Vector3f(0.5F, 0, 0), Vector3f(0, 1, 0)};
        const Vector2f uvs[3] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(0.5F, 1)};
        mesh->SetVertices(vertices, 3);
        mesh->SetUv(0, uvs, 3);
        mesh->SetSubMeshCount(1, false);
        const uint32_t indices[3] = {0, 1, 2};
        mesh->SetIndices(indices, 3, 0, kPrimitiveTriangles);
        // Bounds are computed from the vertices, so this has to follow SetVertices.
        mesh->RecalculateBounds();
        static_cast<MeshFilter*>(AddComponent(*go, ClassID(MeshFilter)))->SetSharedMesh(mesh);
        auto* renderer = static_cast<Renderer*>(AddComponent(*go, ClassID(MeshRenderer)));
        renderer->SetMaterialCount(1);
        // Uses the Diffuse shader from SetUp, so mesh prototypes do not depend on AddDetailShaders
        // having run.
        renderer->SetMaterial(Keep(Material::CreateMaterial(*m_Registry->FindShader("Diffuse"), 0)), 0);
        DetailPrototype stone;
        // The prototype points at the prefab, and usePrototypeMesh selects it over a texture. The
        // mode decides which of the renderer's per-mode caches its patches land in.
        stone.prototype = PPtr<GameObject>(go);
        stone.usePrototypeMesh = 1;
        stone.renderMode = mode;
        Details().GetDetailPrototypes().push_back(stone);
    }
    // kPatches² patches; every prototype is a layer of every patch but those listed as empty, one
    // object in each cell.
    void FillPatches(const std::set<int>& emptyPatches = {})
    {
        DetailDatabase& db = Details();
        db.SetPatchCount(kPatches);
        const int samples = db.GetPatchSamples();
        // The layer count is taken from the prototypes present now, so they must all be added
        // before this call.
        const int layers = static_cast<int>(db.GetDetailPrototypes().size());
        db.GetPatches().assign(size_t(kPatches) * kPatches, DetailPatch());
        for (int key = 0; key < kPatches * kPatches; ++key)
        {
            // A skipped patch stays default constructed, with no layers and no counts; that is
            // what the tests call an empty patch.
            if (emptyPatches.count(key) != 0)
                continue;
            DetailPatch& patch = db.GetPatches()[size_t(key)];
            for (int l = 0; l < layers; ++l)
                patch.layerIndices.push_back(UInt8(l));
            // One count for each cell of each layer, samples × samples cells per layer, all set to
            // 1.
            patch.numberOfObjects.assign(size_t(layers) * samples * samples, 1);
        }
        db.SetDetailPrototypesDirty();
    }
    // The product applies the pitch about the camera's own x axis first and the yaw about the
    // world's y axis second. Yaw 0 looks along +z, yaw 90 along +x, and a positive pitch looks
    // down. The factor turns degrees into radians.
    void Place(const Vector3f& position, float yawDegrees, float pitchDegrees)
    {
        Transform& t = *m_Camera->GetGameObject().GetTransformPtr();
        t.SetPosition(position);
        t.SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), yawDegrees * 0.0174532925F) *
                      AxisAngleToQuaternion(Vector3f(1, 0, 0), pitchDegrees * 0.0174532925F));
    }
    // The position is the terrain's origin in the world. A second call destroys the earlier
    // renderer, and the returned reference ends with it or with TearDown.
    DetailRenderer& MakeRenderer(const Vector3f& position = Vector3f(0, 0, 0), int lightmapIndex = -1)
    {
        m_Renderer = std::make_unique<DetailRenderer>(PPtr<TerrainData>(m_Data), position, lightmapIndex);
        return *m_Renderer;
    }
    // Clears the camera's list first, so Submitted sees the latest render alone. Mind the argument
    // order: here it is distance, collect, density, layer, while the renderer takes distance,
    // layer, density, collect.
    void Render(float distance = 80.0F, bool collect = true, float density = 1.0F, int layer = 0)
    {
        m_Camera->GetIntermediateRenderers().Clear(0);
        m_Renderer->Render(*m_Camera, distance, layer, density, collect);
    }
    // The one-frame renderers this camera got, in order.
    std::vector<MeshIntermediateRenderer*> Submitted() const
    {
        std::vector<MeshIntermediateRenderer*> out;
        const IntermediateRenderers& list = m_Camera->GetIntermediateRenderers();
        // The cast below is unchecked. It holds because in these tests the detail renderer is the
        // one thing that submits to this camera.
        for (size_t i = 0; i < list.GetRendererCount(); ++i)
            out.push_back(static_cast<MeshIntermediateRenderer*>(list.GetSceneNodes()[i].renderer));
        return out;
    }
    // A cached patch need not be drawn: the cache holds the range around the camera, and the
    // visible flag marks the part of it that the last render submitted.
    static int VisibleCount(const DetailRenderer::PatchCache& cache)
    {
        int n = 0;
        for (const auto& [key, entry] : cache)
            n += entry.visible ? 1 : 0;
        return n;
    }

    // An ordered set makes the comparison independent of the order in which the cache is walked.
    static std::set<int> Keys(const DetailRenderer::PatchCache& cache)
    {
        std::set<int> keys;
        for (const auto& [key, entry] : cache)
            keys.insert(key);
        return keys;
    }

    // The keys of the patches x0..x1 × y0..y1.
    static std::set<int> Block(int x0, int x1, int y0, int y1)
    {
        // Both bounds are inclusive: Block(0, 3, 0, 3) is 16 keys, 0 to 3, 8 to 11, 16 to 19 and
        // 24 to 27.
        std::set<int> keys;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                keys.insert(Key(x, y));
        return keys;
    }

    static float Float(const MaterialPropertyBlock& block, const char* name)
    {
        // A missing property becomes NAN, which equals no number, so an expectation on it fails
        // instead of matching by chance.
        const float* value = block.FindFloat(Fennic::FastPropertyName(name));
        return value != nullptr ? *value : NAN;
    }

    RecordingGfxDevice m_Device;
    ScriptMapper* m_Registry = nullptr;
    TerrainData* m_Data = nullptr;
    Camera* m_Camera = nullptr;
    std::unique_ptr<DetailRenderer> m_Renderer;
    std::vector<Object*> m_Objects;
};

// ComputePatchRange is static and works from its arguments alone, so this test needs neither the
// fixture nor a device.
TEST(DetailPatchRange, CentreAndRangeAroundTheCamera)
{
    struct Case
    {
        const char* name;
        int patchCount;
        Vector3f size, camera;
        float distance;
        // The centre is left unclamped while the bounds are held to 0..patchCount - 1. At 990 the
        // centre is 15.84 rounded to 16, one past the last patch, and the range 13..19 is cut to
        // 13..15. A camera far outside still gets the nearest patch, not an empty range.
        int centerX, centerZ, minX, maxX, minZ, maxZ;
    };
    // Each axis has its own reach. In the last case x gives ceil(4 · 30 / 400) + 1 = 2 and z gives
    // ceil(4 · 30 / 100) + 1 = 3, both around centre 2 and both clamped to 0..3.
    const Case cases[] = {
        // rx = ceil(16 · 80 / 1000) + 1 = 3.
        {"at the origin", 16, Vector3f(1000, 50, 1000), Vector3f(0, 0, 0), 80, 0, 0, 0, 3, 0, 3},
        {"in the middle", 16, Vector3f(1000, 50, 1000), Vector3f(500, 20, 500), 80, 8, 8, 5, 11, 5, 11},
        // Half a patch rounds up: 16 · 31.25 / 1000 = 0.5.
        {"half a patch in", 16, Vector3f(1000, 50, 1000), Vector3f(31.25F, 0, 0), 80, 1, 0, 0, 4, 0, 3},
        {"clamped at the far edge", 16, Vector3f(1000, 50, 1000), Vector3f(990, 0, 990), 80, 16, 16, 13, 15, 13, 15},
        {"outside, before the terrain", 16, Vector3f(1000, 50, 1000), Vector3f(-500, 0, -500), 80, -8, -8, 0, 0, 0, 0},
        {"x and z apart", 4, Vector3f(400, 50, 100), Vector3f(200, 0, 50), 30, 2, 2, 0, 3, 0, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const DetailRenderer::PatchRange r =
            DetailRenderer::ComputePatchRange(c.patchCount, c.size, c.camera, c.distance);
        EXPECT_EQ(c.centerX, r.centerX);
        EXPECT_EQ(c.centerZ, r.centerZ);
        EXPECT_EQ(c.minX, r.minX);
        EXPECT_EQ(c.maxX, r.maxX);
        EXPECT_EQ(c.minZ, r.minZ);
        EXPECT_EQ(c.maxZ, r.maxZ);
    }
}

TEST_F(DetailRendererTest, MaterialsOfTheDetailShadersCutAtThreeEighths)
{
    AddDetailShaders();
    // The capture has to start before MakeRenderer, because the constructor is what would log the
    // missing shaders.
    LogCapture log;
    DetailRenderer& renderer = MakeRenderer();
    EXPECT_EQ(0, LogCapture::Count("Unable to find shaders"));
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode)
    {
        SCOPED_TRACE(mode);
        Material* material = renderer.GetMaterial(mode);
        ASSERT_NE(nullptr, material);
        EXPECT_EQ(std::string(DetailRenderer::kShaderNames[mode]), material->GetShader()->GetName());
        EXPECT_EQ(int(kHideAndDontSave), material->GetHideFlags());
        // Differs from the 0.5 in the shader's own text, so this shows the renderer's override and
        // not the default.
        EXPECT_FLOAT_EQ(0.375F, material->GetFloat(Fennic::FastPropertyName("_Cutoff")));
    }
    EXPECT_EQ(-1, renderer.GetLightmapIndex());
    renderer.SetLightmapIndex(3);
    EXPECT_EQ(3, renderer.GetLightmapIndex());
}

// Only Diffuse is registered here. The count of exactly 1 shows that the error comes once for the
// renderer and not once for each mode.
TEST_F(DetailRendererTest, MissingShadersFallBackToDiffuseWithOneError)
{
    LogCapture log;
    DetailRenderer& renderer = MakeRenderer();
    EXPECT_EQ(1, LogCapture::Count("Unable to find shaders used for the terrain engine. Please include "
                                   "Nature/Terrain/Diffuse shader in Graphics settings."));
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode)
    {
        ASSERT_NE(nullptr, renderer.GetMaterial(mode));
        EXPECT_EQ(std::string("Diffuse"), renderer.GetMaterial(mode)->GetShader()->GetName());
    }
}

TEST_F(DetailRendererTest, BillboardPlaneFollowsTheCameraWithoutItsPitch)
{
    AddDetailShaders();
    AddBillboardPrototype();
    FillPatches();
    // One renderer serves all the cases, so each Render also has to overwrite the vectors left by
    // the case before.
    DetailRenderer& renderer = MakeRenderer();
    struct Case
    {
        float yaw, pitch;
        Vector3f right, up;
    };
    // The sine and cosine of 45°. The expected up is the world's up less its part along the view:
    // for a view of (0, -h, h) that leaves (0, 0.5, 0.5), which normalizes to (0, h, h).
    const float h = std::sqrt(0.5F);
    const Case cases[] = {
        {0, 0, Vector3f(1, 0, 0), Vector3f(0, 1, 0)},
        // Pitched 45° down: the camera's own up, leaning forward.
        {0, 45, Vector3f(1, 0, 0), Vector3f(0, h, h)},
        {90, 45, Vector3f(0, 0, -1), Vector3f(h, h, 0)},
        // Straight down: nothing of the world's up is left once the view's part is dropped, and a
        // vector that short normalizes to zero.
        {0, 90, Vector3f(0, 0, 0), Vector3f(0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.yaw << " " << c.pitch);
        Place(Vector3f(400, 30, 400), c.yaw, c.pitch);
        Render();
        const std::vector<float> right = Vector(renderer.GetProperties(kDetailBillboard), "_CameraRight");
        const std::vector<float> up = Vector(renderer.GetProperties(kDetailBillboard), "_CameraUp");
        // Asserted and not just expected, since indexing an empty vector below would be undefined
        // behaviour.
        ASSERT_EQ(4u, right.size());
        ASSERT_EQ(4u, up.size());
        EXPECT_NEAR(c.right.x, right[0], 1e-5F);
        EXPECT_NEAR(c.right.y, right[1], 1e-5F);
        EXPECT_NEAR(c.right.z, right[2], 1e-5F);
        EXPECT_EQ(0.0F, right[3]);
        EXPECT_NEAR(c.up.x, up[0], 1e-5F);
        EXPECT_NEAR(c.up.y, up[1], 1e-5F);
        EXPECT_NEAR(c.up.z, up[2], 1e-5F);
        EXPECT_EQ(0.0F, up[3]);
    }
}

TEST_F(DetailRendererTest, ATerrainWithoutPatchesTouchesNothing)
{
    AddDetailShaders();
    AddBillboardPrototype();
    DetailRenderer& renderer = MakeRenderer();
    // Checked beforehand so that the same check after the render proves something: the flag was
    // set and the render left it alone.
    ASSERT_TRUE(Details().ArePrototypesDirty());
    Render();
    // The frame counter and the terrain's size are updated even though there is nothing to draw.
    EXPECT_EQ(1, renderer.GetFrame());
    EXPECT_FLOAT_EQ(kSide, renderer.GetTerrainSize().x);
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode)
        EXPECT_TRUE(renderer.GetPatchCache(mode).empty());
    EXPECT_TRUE(Submitted().empty());
    EXPECT_TRUE(Details().ArePrototypesDirty()) << "the prototypes are not refreshed";
    EXPECT_EQ(nullptr, Details().GetTextureAtlas());
}

TEST_F(DetailRendererTest, CollectingBuildsTheRangeAndDropsPatchesOneRenderAfterTheyLeaveIt)
{
    AddDetailShaders();
    AddBillboardPrototype();
    FillPatches({Key(2, 2)});
    DetailRenderer& renderer = MakeRenderer();
    // Camera at (50, 50): centre (1, 1), 80 units give 2 patches more each way.
    Render();
    // The centre is 8 · 50 / 800 = 0.5, rounded to 1, and the reach is ceil(8 · 80 / 800) + 1 = 2.
    // That makes -1..3 on both axes, clamped to 0..3: 16 patches, of which the empty one is left
    // out.
    std::set<int> first = Block(0, 3, 0, 3);
    first.erase(Key(2, 2));
    EXPECT_EQ(first, Keys(renderer.GetPatchCache(kDetailBillboard))) << "empty patches are not taken";
    EXPECT_EQ(15, renderer.GetMeshesBuilt());
    // The modes without a prototype add nothing to the 15 meshes: whatever entries they hold are
    // marked as initialized and empty and carry no mesh.
    for (int mode : {kDetailMeshLit, kDetailMeshGrass})
        for (const auto& [key, entry] : renderer.GetPatchCache(mode))
            EXPECT_TRUE(entry.empty && entry.initialized && entry.mesh == nullptr) << "no prototype of the mode";
    // Instance IDs are kept instead of pointers, because the meshes will be gone by the time of
    // the check; a destroyed object's ID resolves to null. Column x = 0 has the keys 0, 8, 16 and
    // 24.
    std::vector<int> leaving;
    for (const auto& [key, entry] : renderer.GetPatchCache(kDetailBillboard))
        if (key % kPatches == 0)
            leaving.push_back(entry.mesh->GetInstanceID());
    ASSERT_EQ(4u, leaving.size());

    // The same place again builds nothing.
    Render();
    EXPECT_EQ(15, renderer.GetMeshesBuilt());

    // 200 units on: centre (3, 1), x from 1 to 5.
    Place(Vector3f(250, 10, 50), 0.0F, 0.0F);
    // 8 · 250 / 800 = 2.5 rounds to 3, and 3 ± 2 gives 1..5. Column 0 is already gone when this
    // first render at the new place returns.
    Render();
    std::set<int> moved = Block(1, 5, 0, 3);
    moved.erase(Key(2, 2));
    EXPECT_EQ(moved, Keys(renderer.GetPatchCache(kDetailBillboard)));
    EXPECT_EQ(15 + 8, renderer.GetMeshesBuilt()) << "columns 4 and 5 are new";
    for (int id : leaving)
        EXPECT_EQ(nullptr, Object::IDToPointer(id)) << "the left column's meshes are destroyed";
}

TEST_F(DetailRendererTest, WithoutCollectingEveryNonEmptyPatchIsBuiltAtOnceAndKept)
{
    AddDetailShaders();
    AddBillboardPrototype();
    AddMeshPrototype(kDetailMeshLit);
    AddMeshPrototype(kDetailMeshGrass);
    FillPatches({Key(7, 7), Key(0, 5)});
    DetailRenderer& renderer = MakeRenderer();
    // With collect false the distance no longer limits what is built, only what may be visible: 64
    // patches less the 2 empty ones, for each of the three modes.
    Render(80.0F, false);
    std::set<int> all = Block(0, kPatches - 1, 0, kPatches - 1);
    all.erase(Key(7, 7));
    all.erase(Key(0, 5));
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode)
    {
        SCOPED_TRACE(mode);
        EXPECT_EQ(all, Keys(renderer.GetPatchCache(mode)));
        for (const auto& [key, entry] : renderer.GetPatchCache(mode))
        {
            EXPECT_NE(nullptr, entry.mesh);
            const int x = key % kPatches, y = key / kPatches;
            // The range around (50, 50) is 0..3 on both axes. Patches inside it are not checked,
            // since their visibility also depends on where the camera looks.
            if (x > 3 || y > 3)
            {
                EXPECT_FALSE(entry.visible) << "outside the range: " << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(3 * 62, renderer.GetMeshesBuilt());
    // The opposite corner's range is 6..7, so a collecting render would drop nearly everything
    // here.
    Place(Vector3f(750, 10, 750), 0.0F, 0.0F);
    Render(80.0F, false);
    EXPECT_EQ(3 * 62, renderer.GetMeshesBuilt()) << "nothing rebuilt";
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode)
        EXPECT_EQ(all, Keys(renderer.GetPatchCache(mode))) << "nothing dropped";
}

TEST_F(DetailRendererTest, VisiblePatchesAreSubmittedWithTheModePropertiesAndTheTerrainPlace)
{
    AddDetailShaders();
    AddBillboardPrototype();
    AddMeshPrototype(kDetailMeshLit);
    FillPatches();
    Details().SetWavingGrassAmount(0.25F);
    Details().SetWavingGrassSpeed(0.5F);
    Details().SetWavingGrassTint(ColorRGBAf(0.1F, 0.2F, 0.3F, 0.4F));
    // An origin away from zero separates world space from terrain space: the camera at (-850, 15,
    // -850) stands at (150, 10, 150) in the terrain, the middle of patch (1, 1).
    const Vector3f origin(-1000, 5, -1000);
    DetailRenderer& renderer = MakeRenderer(origin, 7);
    // Looking along +z from the first patch's middle, 10 up: the patches behind are not drawn.
    Place(Vector3f(origin.x + 150, 15, origin.z + 150), 0.0F, 0.0F);
    Render(80.0F, true, 1.0F, 9);

    const DetailRenderer::PatchCache& billboards = renderer.GetPatchCache(kDetailBillboard);
    // 8 · 150 / 800 = 1.5 rounds to 2, and 2 ± 2 gives 0..4. Patch (1, 0) ends 50 units behind the
    // camera, within the 80, so only the view direction hides it; patch (1, 3) begins 150 units
    // ahead.
    EXPECT_EQ(Block(0, 4, 0, 4), Keys(billboards));
    EXPECT_FALSE(billboards.at(Key(1, 0)).visible) << "behind the camera";
    EXPECT_TRUE(billboards.at(Key(1, 1)).visible) << "under it";
    EXPECT_TRUE(billboards.at(Key(1, 2)).visible) << "ahead";
    EXPECT_FALSE(billboards.at(Key(1, 3)).visible) << "more than 80 ahead";
    const int billboardCount = VisibleCount(billboards);
    const int litCount = VisibleCount(renderer.GetPatchCache(kDetailMeshLit));
    ASSERT_GT(billboardCount, 0);
    ASSERT_EQ(billboardCount, litCount) << "the two layers lie together";

    const std::vector<MeshIntermediateRenderer*> submitted = Submitted();
    // One submission for each visible patch of each mode, grouped by mode with the billboards
    // first; the loop below tells the modes apart by that order.
    ASSERT_EQ(size_t(billboardCount + litCount), submitted.size());
    for (size_t i = 0; i < submitted.size(); ++i)
    {
        SCOPED_TRACE(i);
        const int mode = i < size_t(billboardCount) ? kDetailBillboard : kDetailMeshLit;
        MeshIntermediateRenderer& r = *submitted[i];
        // Compares addresses: all patches of a mode share the renderer's one property block, so
        // that block has to outlive the submitted renderers' use of it.
        EXPECT_EQ(&renderer.GetProperties(mode), r.GetCustomProperties());
        EXPECT_EQ(PPtr<Material>(renderer.GetMaterial(mode)), r.GetMaterial(0));
        EXPECT_EQ(9, r.GetLayer());
        EXPECT_FALSE(r.GetCastShadows());
        EXPECT_TRUE(r.GetReceiveShadows());
        EXPECT_EQ(7, r.GetLightmapIndexInt());
        const Vector3f t = r.GetTransformInfo().worldMatrix.GetPosition();
        EXPECT_EQ(origin.x, t.x);
        EXPECT_EQ(origin.y, t.y);
        EXPECT_EQ(origin.z, t.z);
    }

    // The wave's amount for the lit meshes is 0; the others get the database's amount times 6.
    const float expectedAmount[kDetailRenderModeCount] = {1.5F, 0.0F, 1.5F};
    // Covers the mesh-grass mode too, whose block is filled although no prototype uses it. The
    // distance of 80 appears squared, 6400, and as its reciprocal.
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode)
    {
        SCOPED_TRACE(mode);
        const MaterialPropertyBlock& block = renderer.GetProperties(mode);
        EXPECT_FLOAT_EQ(6400.0F, Float(block, "_maxDistanceSqr"));
        const std::vector<float> camera = Vector(block, "_CameraPosition");
        ASSERT_EQ(4u, camera.size());
        EXPECT_FLOAT_EQ(150.0F, camera[0]) << "in the terrain's space";
        EXPECT_FLOAT_EQ(10.0F, camera[1]);
        EXPECT_FLOAT_EQ(150.0F, camera[2]);
        EXPECT_FLOAT_EQ(1.0F / 6400.0F, camera[3]);
        const std::vector<float> wave = Vector(block, "_WaveAndDistance");
        ASSERT_EQ(4u, wave.size());
        // The phase is compared with the renderer's own value, not with a fixed number.
        EXPECT_FLOAT_EQ(renderer.GetWavePhase(), wave[0]);
        EXPECT_FLOAT_EQ(0.2F, wave[1]);
        EXPECT_FLOAT_EQ(expectedAmount[mode], wave[2]);
        EXPECT_FLOAT_EQ(6400.0F, wave[3]);
        EXPECT_EQ((std::vector<float>{0.1F, 0.2F, 0.3F, 0.4F}), Vector(block, "_WavingTint"));
    }
}

TEST_F(DetailRendererTest, ReloadsDropDirtyPatchesOrEverything)
{
    AddDetailShaders();
    AddBillboardPrototype();
    FillPatches();
    DetailRenderer& renderer = MakeRenderer();
    Render();
    // A reference to the live cache, so the checks below see each reload without fetching it
    // again.
    const DetailRenderer::PatchCache& cache = renderer.GetPatchCache(kDetailBillboard);
    const int dirtyMesh = cache.at(Key(1, 2)).mesh->GetInstanceID();
    const int keptMesh = cache.at(Key(2, 1)).mesh->GetInstanceID();
    // Only (1, 2) is marked. The reload must drop that entry and destroy its mesh, and leave the
    // other 15 of the 16 in place.
    Details().GetPatches()[size_t(Key(1, 2))].dirty = true;
    renderer.ReloadDirtyDetails();
    EXPECT_EQ(0u, cache.count(Key(1, 2)));
    EXPECT_EQ(nullptr, Object::IDToPointer(dirtyMesh));
    EXPECT_EQ(15u, cache.size());
    Details().GetPatches()[size_t(Key(1, 2))].dirty = false;
    Render();
    EXPECT_EQ(16u, cache.size()) << "built again at the next render";

    renderer.ReloadAllDetails();
    EXPECT_TRUE(cache.empty());
    // This patch was never dirty and survived the first reload, so its mesh going now shows that
    // the full reload ignores the flag.
    EXPECT_EQ(nullptr, Object::IDToPointer(keptMesh));
}

TEST_F(DetailRendererTest, TheTerrainReloadsItsDetailsOnADensityChangeAndDropsDirtyPatches)
{
    AddDetailShaders();
    AddBillboardPrototype();
    FillPatches();
    // The instance brings its own detail renderer, so m_Renderer stays null and the Render helper
    // cannot be used in this test.
    TerrainInstance instance(NewGameObjectWithTransform("Terrain", false));
    instance.SetTerrainData(PPtr<TerrainData>(m_Data));
    TerrainInstance::Renderer* entry = instance.GetRenderer();
    ASSERT_NE(nullptr, entry);
    DetailRenderer& details = *entry->details;
    details.Render(*m_Camera, 80.0F, 0, instance.m_DetailObjectDensity, true);
    ASSERT_EQ(16u, details.GetPatchCache(kDetailBillboard).size());

    Details().GetPatches()[size_t(Key(0, 0))].dirty = true;
    instance.OnTerrainChanged(TerrainData::RemoveDirtyDetailsImmediately);
    EXPECT_EQ(15u, details.GetPatchCache(kDetailBillboard).size());

    // The density is an input of Render, so a change empties the whole cache, not just the dirty
    // patches.
    instance.SetDetailObjectDensity(0.5F);
    EXPECT_TRUE(details.GetPatchCache(kDetailBillboard).empty());
    // The instance is a local and ends with this body, before TearDown runs, so the camera's list
    // is emptied while the detail renderer that filled it still exists.
    m_Camera->GetIntermediateRenderers().Clear(0);
}

TEST_F(DetailRendererTest, BillboardGrassIsSkippedWhereItsShaderCannotRun)
{
    // The shader is registered under the right name, so the lookup finds it and there is no
    // fallback to Diffuse, but its text does not parse and it counts as unsupported.
    NewShader(DetailRenderer::kShaderNames[kDetailBillboard], "this is not a shader");
    NewShader(DetailRenderer::kShaderNames[kDetailMeshLit]);
    NewShader(DetailRenderer::kShaderNames[kDetailMeshGrass]);
    AddBillboardPrototype();
    AddMeshPrototype(kDetailMeshGrass);
    FillPatches();
    DetailRenderer& renderer = MakeRenderer();
    ASSERT_NE(nullptr, renderer.GetMaterial(kDetailBillboard));
    ASSERT_FALSE(renderer.GetMaterial(kDetailBillboard)->GetShader()->IsSupported());
    Place(Vector3f(150, 10, 150), 0.0F, 0.0F);
    Render();
    // The mode is skipped before any patch is taken, not merely left undrawn, while mesh grass in
    // the same render gets its full range of 0..4.
    EXPECT_TRUE(renderer.GetPatchCache(kDetailBillboard).empty());
    EXPECT_EQ(Block(0, 4, 0, 4), Keys(renderer.GetPatchCache(kDetailMeshGrass)));
    const int grass = VisibleCount(renderer.GetPatchCache(kDetailMeshGrass));
    EXPECT_GT(grass, 0);
    EXPECT_EQ(size_t(grass), Submitted().size());
}
} // namespace
