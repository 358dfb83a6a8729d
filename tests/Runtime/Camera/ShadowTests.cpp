// Shadows on the recording device with test renderers: the split fractions, the map sizes, the
// shadow keywords, the caster planes of a light inside the view, the caster filters by layer
// distance and cast flag, the caster bounds of a directional light, the cascade masks of one
// close-fit cascade, the maps of directional, point and spot lights (sizes, formats, cascade
// viewports and matrices, and every way to get no map), one pass set-up for casters of equal keys,
// the blur factor and the shadow values a shadowed pass reads; and the forward loop's screen-space
// collection (stack or temporary sort buffer, direct draws over a shared depth, the blur only for
// soft shadows).
#include "tests/Support/RendererTestWorld.h"

#include <cmath>
#include <cstring> // std::memcmp
#include <vector>

#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Camera/RenderBufferManager.h"
#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Camera/Shadows.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"

namespace
{
// The quality level the tests set: shadows on with a distance, projection and cascades.
LightingQuality gQuality;

// The service reads the global each time it is called, so a test can change gQuality after this
// and the next query sees the new values. Nothing has to be installed again.
void InstallQuality()
{
    LightingServices services;
    services.currentQuality = [] { return gQuality; };
    SetLightingServices(services);
}

bool On(const char* keyword)
{
    return g_ShaderKeywords.IsEnabled(keywords::Create(keyword));
}

// The cascade lengths double from one to the next, 1 : 2 : 4 : 8, so the fractions are 1/15, 3/15,
// 7/15 and 1. A distance is near + (far - near) * fraction: with 1 to 151 the first split is 1 +
// 150 / 15 = 11 and the second 1 + 150 * 0.2 = 31.
TEST(ShadowSplits, FractionsAreFixedPerCascadeCount)
{
    float d[5] = {}, p[5] = {};
    CalculatePSSMDistances(1.0F, 151.0F, 4, d, p);
    EXPECT_FLOAT_EQ(0.0F, p[0]);
    EXPECT_FLOAT_EQ(0.06666667F, p[1]);
    EXPECT_FLOAT_EQ(0.2F, p[2]);
    EXPECT_FLOAT_EQ(0.46666667F, p[3]);
    EXPECT_FLOAT_EQ(1.0F, p[4]);
    EXPECT_FLOAT_EQ(1.0F, d[0]);
    EXPECT_FLOAT_EQ(11.0F, d[1]);
    EXPECT_FLOAT_EQ(31.0F, d[2]);
    EXPECT_FLOAT_EQ(151.0F, d[4]);
    // Two cascades follow the same doubling, 1 : 2, so the split lies at a third: 0.5 + 30 / 3 =
    // 10.5.
    float d2[5] = {}, p2[5] = {};
    CalculatePSSMDistances(0.5F, 30.5F, 2, d2, p2);
    EXPECT_FLOAT_EQ(1.0F / 3.0F, p2[1]);
    EXPECT_FLOAT_EQ(10.5F, d2[1]);
    EXPECT_FLOAT_EQ(30.5F, d2[2]);
}

// The size comes from the screen, is rounded up to a power of two, lowered by the shift and kept
// between a minimum per light type and limits from video memory and the device.
TEST(ShadowMapSizes, FollowTheScreenTheLightAndTheVideoMemory)
{
    struct Case
    {
        const char* name;
        int type;
        float memory;
        int maxSize;
        float width, height, rectWidth, rectHeight;
        int shift;
        int expected;
    };
    // Some rows traced: a directional light on 320 x 480 takes 480 * 3.8 = 1824, so 2048, and a
    // shift of 3 makes that 256. The quarter by half rectangle on 1000 x 500 is 250 x 250 pixels;
    // a spot light doubles it to 500 and gets 512, a point light gets 256. Exactly 480 MB already
    // counts as the larger budget.
    const Case cases[] = {
        {"directional 320 x 480, shift 0: nextPow2(1824)", kShadowLightDirectional, 512, 8192, 320, 480, 1, 1, 0, 2048},
        {"directional limited to 2048 below 480 MB", kShadowLightDirectional, 256, 8192, 1024, 768, 1, 1, 0, 2048},
        {"directional up to 4096 with 480 MB", kShadowLightDirectional, 480, 8192, 1024, 768, 1, 1, 0, 4096},
        {"directional limited by the device", kShadowLightDirectional, 480, 1024, 1024, 768, 1, 1, 0, 1024},
        {"directional shifted", kShadowLightDirectional, 512, 8192, 320, 480, 1, 1, 3, 256},
        {"directional at least 32", kShadowLightDirectional, 512, 8192, 8, 8, 1, 1, 3, 32},
        {"spot: twice its screen rectangle", kShadowLightSpot, 512, 8192, 1000, 500, 0.25F, 0.5F, 0, 512},
        {"spot at most 1024 below 480 MB", kShadowLightSpot, 256, 8192, 1000, 1000, 1, 1, 0, 1024},
        {"spot at least 16", kShadowLightSpot, 512, 8192, 10, 10, 0.1F, 0.1F, 3, 16},
        {"point: its screen rectangle", kShadowLightPoint, 512, 8192, 1000, 500, 0.25F, 0.5F, 0, 256},
        {"point at most 512 below 480 MB", kShadowLightPoint, 256, 8192, 2000, 2000, 1, 1, 0, 512},
        {"other types: 128", 3, 512, 8192, 1000, 1000, 1, 1, 0, 128},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CalculateShadowMapSize(c.type, c.memory, c.maxSize, c.width, c.height, c.rectWidth,
                                                     c.rectHeight, c.shift))
            << c.name;
}

TEST(ShadowSortKeys, DepthBitsClampAndMarkWhatLiesBeyondTheFarPlane)
{
    // A camera at the origin looking along -z (near 1, far 11): depth z / w from -1 to 1.
    Matrix4x4f projection;
    // With near 1 and far 11 the depth at distance d is 1.2 - 2.2 / d. That gives -1 at 1 and 1 at
    // 11, while 0.5 gives -3.2 and 12 gives about 1.017, both outside the range and so clamped.
    projection.SetPerspective(60.0F, 1.0F, 1.0F, 11.0F);
    struct Case
    {
        const char* name;
        float viewDistance;
        uint32_t expected;
    };
    // The key has 14 bits, so 16383 and 0x3FFF are the same number. The far plane and everything
    // beyond it share this top value, and a receiver with a smaller key lies in front of the far
    // plane.
    const Case cases[] = {
        {"before the near plane: clamped to 0", 0.5F, 0},
        {"at the near plane", 1.0F, 0},
        {"at the far plane", 11.0F, 16383},
        {"beyond the far plane", 12.0F, 0x3FFF},
        {"far beyond it", 1000.0F, 0x3FFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, QuantizeShadowSortDepth(projection, Vector3f(0.0F, 0.0F, -c.viewDistance))) << c.name;
    // Halfway in depth: the key's bits keep nearer receivers first.
    const uint32_t a = QuantizeShadowSortDepth(projection, Vector3f(0.0F, 0.0F, -3.0F));
    // Distance 3 has a depth of about 0.47 and distance 6 about 0.83. Both are inside the range,
    // so their keys must differ from each other and from the top value.
    const uint32_t b = QuantizeShadowSortDepth(projection, Vector3f(0.0F, 0.0F, -6.0F));
    EXPECT_LT(a, b);
    EXPECT_LT(b, 0x3FFFu);
}

// The four values fit the screen's area divided by 640 x 480: 960 x 480 gives 1.5, 1280 x 960
// gives 4 and is capped at 2, and 320 x 240 gives 0.25 and is raised to 1.
TEST(ShadowBlur, ScreenFactorIsClampedToOneAndTwo)
{
    EXPECT_FLOAT_EQ(2.0F, ShadowBlurScreenFactor(1280, 960)) << "4 before the cap";
    EXPECT_FLOAT_EQ(1.0F, ShadowBlurScreenFactor(640, 480));
    EXPECT_FLOAT_EQ(1.0F, ShadowBlurScreenFactor(320, 240));
    EXPECT_NEAR(1.5F, ShadowBlurScreenFactor(960, 480), 1e-5F);
}

class ShadowKeywordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The capabilities are a global that the cases overwrite field by field, so the whole
        // struct is saved here and put back in TearDown.
        m_Caps = gGraphicsCaps;
        g_ShaderKeywords.Reset();
        gQuality = LightingQuality();
        InstallQuality();
    }
    void TearDown() override
    {
        gGraphicsCaps = m_Caps;
        g_ShaderKeywords.Reset();
        SetLightingServices(LightingServices());
    }
    GraphicsCaps m_Caps;
};

// A shadowed light gets exactly one of the depth, screen and cube keywords. Soft, split spheres
// and native come on top of that, each under its own conditions.
TEST_F(ShadowKeywordsTest, KeywordsFollowTheLightTheShadowTypeAndTheDevice)
{
    struct Case
    {
        const char* name;
        int light, shadow;
        bool screen, soft, native, collector, buggySpot;
        int projection;
        // depth, screen, cube, soft, split spheres, native
        bool expected[6];
    };
    // The light numbers are 0 for spot, 1 for directional and 2 for point. Split spheres need a
    // directional light and projection 1. Soft needs both shadow type 2 and the soft flag, so type
    // 2 alone leaves it off. Native needs the device's support and is lost for a cube, for a
    // screen pass with collection, and for spot lights on a device with buggySpot set.
    const Case cases[] = {
        {"directional map, native", 1, 1, false, false, true, false, false, 1, {1, 0, 0, 0, 1, 1}},
        {"directional close fit: no split spheres", 1, 1, false, false, true, false, false, 0, {1, 0, 0, 0, 0, 1}},
        {"screen without collection keeps native", 1, 2, true, true, true, false, false, 1, {0, 1, 0, 1, 1, 1}},
        {"screen with collection drops native", 1, 2, true, true, true, true, false, 1, {0, 1, 0, 1, 1, 0}},
        {"soft type with soft shadows off", 1, 2, false, false, false, false, false, 1, {1, 0, 0, 0, 1, 0}},
        {"point: cube, never native", 2, 1, false, false, true, false, false, 1, {0, 0, 1, 0, 0, 0}},
        {"spot native", 0, 1, false, false, true, false, false, 1, {1, 0, 0, 0, 0, 1}},
        {"spot lights without native maps", 0, 1, false, false, true, false, true, 1, {1, 0, 0, 0, 0, 0}},
    };
    const char* names[6] = {"SHADOWS_DEPTH", "SHADOWS_SCREEN",        "SHADOWS_CUBE",
                            "SHADOWS_SOFT",  "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gGraphicsCaps.hasNativeShadowMap = c.native;
        gGraphicsCaps.hasShadowCollectorPass = c.collector;
        gGraphicsCaps.buggySpotNativeShadowMap = c.buggySpot;
        gQuality.shadowProjection = c.projection;
        // Starting from the unshadowed state gives each case the same beginning, and it makes the
        // check on SHADOWS_OFF mean something: SetShadowsKeywords has to turn that keyword off
        // itself.
        SetNoShadowsKeywords();
        SetShadowsKeywords(c.light, c.shadow, c.screen, c.soft);
        EXPECT_FALSE(On("SHADOWS_OFF"));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(c.expected[i], On(names[i])) << names[i];
    }
    // The last case left some keywords on, so this also shows that going back to no shadows clears
    // all six and does more than add SHADOWS_OFF.
    SetNoShadowsKeywords();
    EXPECT_TRUE(On("SHADOWS_OFF"));
    for (const char* name : names)
        EXPECT_FALSE(On(name)) << name;
}

// ---- A world of cameras, lights and casters --------------------------------------------------

const char* const kCasterShader =
    "Shader \"Test/Caster\" { SubShader {"
    " Pass { Tags { \"LightMode\"=\"ForwardBase\" } BindChannels { Bind \"vertex\", vertex } }"
    " Pass { Tags { \"LightMode\"=\"ShadowCaster\" } BindChannels { Bind \"vertex\", vertex } }"
    " Pass { Tags { \"LightMode\"=\"ShadowCollector\" } BindChannels { Bind \"vertex\", vertex } }"
    " } }";

// The tests follow one path: make casters, lights and a camera, call Cull, ask MapOf for a light's
// map, inspect the map and the recorded device calls, then call GiveBack and EndCull. Capabilities
// and quality are globals, so a test that changes them does so before the step that reads them,
// and TearDown restores the capabilities.
class ShadowWorld : public RendererWorld
{
protected:
    void SetUp() override
    {
        RendererWorld::SetUp();
        SetGfxDevice(&m_Device);
        g_ShaderKeywords.Reset();
        // The capabilities are saved before the fixture writes its own, so that TearDown can
        // restore what was there before the test.
        m_Caps = gGraphicsCaps;
        GraphicsCaps& caps = gGraphicsCaps;
        caps.shaderCaps = 30;
        caps.hasRenderToTexture = caps.hasRenderToCubemap = true;
        caps.npotRT = 2;
        caps.maxRenderTextureSize = caps.maxCubeMapSize = 4096;
        caps.videoMemoryMB = 1024.0F;
        caps.hasNativeShadowMap = true;
        caps.hasShadowCollectorPass = false;
        caps.buggySpotNativeShadowMap = false;
        caps.hasSoftShadows = false;
        for (RenderTextureFormat f : {kRTFormatARGB32, kRTFormatDepth, kRTFormatARGBHalf, kRTFormatShadowMap})
            caps.supportsRenderTextureFormat[f] = true;
        m_CapsSource = Texture::GetCapsSource();
        // Textures ask for the capabilities through this source. Pointing it at the global lets a
        // test withdraw a format or a limit and have the next texture see the change.
        Texture::SetCapsSource([] { return static_cast<const GraphicsCaps*>(&gGraphicsCaps); });
        m_DeviceSource = Texture::GetDeviceSource();
        Texture::SetDeviceSource([] { return &GetGfxDevice(); });
        RenderBufferManager::InitRenderBufferManager();
        gQuality = LightingQuality();
        gQuality.shadows = 2;
        gQuality.shadowDistance = 50.0F;
        gQuality.shadowResolution = 3;
        gQuality.shadowProjection = 0;
        gQuality.pixelLightCount = 4;
        InstallQuality();
        // The shadow code keeps materials between maps, and they would outlive the objects of one
        // test. They are dropped here and again in TearDown, before the shaders they depend on are
        // destroyed.
        ResetShadowMaterialsForTests();
        m_Registry = static_cast<ScriptMapper*>(Object::Produce(ClassID(ScriptMapper)));
        m_Objects.push_back(m_Registry);
        SetManagerPtrInContext(ManagerContext::kScriptMapper, m_Registry);
        // The statistics are a global returned by reference, so assigning a default value clears
        // what earlier tests counted.
        GetShadowCollectionStats() = ShadowCollectionStats();
    }
    void TearDown() override
    {
        ResetShadowMaterialsForTests();
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        // The pooled textures must go while the device and the texture sources are still
        // installed, because releasing them goes through both. For the same reason the sources and
        // the device are reset at the end of this method.
        GetRenderBufferManager().Cleanup();
        RenderBufferManager::CleanupRenderBufferManager();
        RendererWorld::TearDown();
        // Objects are destroyed in reverse order of creation. NewMaterial stores the shader before
        // the material made from it, so the material goes first and never refers to a destroyed
        // shader.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
        m_Objects.clear();
        Texture::SetCapsSource(m_CapsSource);
        Texture::SetDeviceSource(m_DeviceSource);
        gGraphicsCaps = m_Caps;
        SetLightingServices(LightingServices());
        g_ShaderKeywords.Reset();
        SetGfxDevice(nullptr);
    }
    Shader* NewShader(const std::string& text)
    {
        Shader* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        shader->Reset();
        shader->SetScript(text);
        m_Objects.push_back(shader);
        return shader;
    }
    Material* NewMaterial(const char* text = kCasterShader)
    {
        // Each call makes a shader of its own, even for the same text. Two materials from here
        // therefore never share a shader instance, which the pass set-up test relies on.
        Material* material = Material::CreateMaterial(*NewShader(text), 0);
        m_Objects.push_back(material);
        return material;
    }
    TestRenderer* NewCaster(const char* name, const Vector3f& position, Material* material, float extent = 0.5F)
    {
        TestRenderer* renderer = NewRenderer(name, position, 0, extent);
        // The renderer needs a material slot before a material can be put into slot 0.
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(PPtr<Material>(material), 0);
        return renderer;
    }
    // A light at position; a directional one shines along the rotation's +z.
    static Light* NewShadowLight(int type, const Vector3f& position, int shadows = 1, float range = 20.0F)
    {
        // The object starts inactive and is activated after the light is set up, so the scene
        // first meets the light with its final type, range and shadow settings.
        GameObject* go = NewGameObjectWithTransform("light", false);
        go->GetTransformPtr()->SetPosition(position);
        Light* light = static_cast<Light*>(AddComponent(*go, ClassID(Light)));
        light->SetType(type);
        light->SetRange(range);
        light->SetSpotAngle(60.0F);
        light->SetShadows(shadows);
        light->GetShadowSettingsForWriting().m_Resolution = 3;
        go->Activate();
        return light;
    }
    // Culls with the camera and keeps the results for RenderShadowMaps.
    void Cull(Camera& camera)
    {
        BeginFrame();
        Kesto::GetScene().BeginCameraRender();
        // The active lights and the shadow data used by ActiveOf and MapOf live in these results,
        // so they have to outlive this call. They stay valid until EndCull or the next Cull.
        m_Results = std::make_unique<CullResults>();
        camera.Cull(*m_Results);
        GetRenderManager().SetCurrentCamera(&camera);
        m_Culled = true;
    }
    void EndCull()
    {
        // This closes the camera render that Cull began, so each Cull needs its EndCull before the
        // next one. The flag makes a second call in a row harmless.
        if (m_Culled)
            Kesto::GetScene().EndCameraRender();
        m_Culled = false;
        m_Results.reset();
    }
    // The pointer leads into the current cull results and dies with them. Null means that culling
    // dropped the light or that it was never in the scene.
    const ActiveLight* ActiveOf(const Light* light) const
    {
        for (const ActiveLight& a : m_Results->activeLights.lights)
            if (a.light == light)
                return &a;
        return nullptr;
    }
    // The map of the light over receivers in bounds; out gets the four matrices.
    RenderTexture* MapOf(const Light* light, const MinMaxAABB& bounds, Matrix4x4f* out,
                         ShadowCameraData* keep = nullptr)
    {
        const ActiveLight* active = ActiveOf(light);
        // The check is an EXPECT followed by a plain return because gtest's ASSERT macros work
        // only in functions that return void. The caller then sees a null map.
        EXPECT_NE(nullptr, active);
        if (active == nullptr || m_Results->shadowCullData == nullptr)
            return nullptr;
        // Rendering works on a copy, so the cull results stay as the camera left them. The split
        // count and distances are filled in on the copy, and keep is the way for a test to read
        // them.
        ShadowCameraData data(*m_Results->shadowCullData);
        RenderTexture* map = RenderShadowMaps(data, *active, bounds, out);
        if (keep != nullptr)
            *keep = data;
        return map;
    }
    static MinMaxAABB Box(const Vector3f& centre, float extent)
    {
        return MinMaxAABB(centre - Vector3f(extent, extent, extent), centre + Vector3f(extent, extent, extent));
    }
    // The viewports set after binding the map (binding sets the whole map first).
    std::vector<std::vector<double>> Viewports() const
    {
        std::vector<std::vector<double>> out;
        for (const RecordingGfxDevice::Call& call : m_Device.FindCalls("SetViewport"))
            out.push_back(call.args);
        if (!out.empty())
            out.erase(out.begin());
        return out;
    }
    static void GiveBack(RenderTexture* map)
    {
        // The map may still be the active render target, so it is unbound before it goes back to
        // the pool, where another request could take it.
        RenderTexture::SetActive(nullptr);
        GetRenderBufferManager().ReleaseTempBuffer(map);
    }

    RecordingGfxDevice m_Device;
    GraphicsCaps m_Caps;
    Texture::CapsSource m_CapsSource = nullptr;
    Texture::DeviceSource m_DeviceSource = nullptr;
    ScriptMapper* m_Registry = nullptr;
    std::vector<Object*> m_Objects;
    std::unique_ptr<CullResults> m_Results;
    bool m_Culled = false;
};

// ---- Caster culling ----------------------------------------------------------------------------

TEST_F(ShadowWorld, APointLightInsideTheViewKeepsTheFrustumAndAddsNoSilhouettePlanes)
{
    Camera* camera = NewCamera("camera");
    Cull(*camera);
    const ShadowCullData& data = *m_Results->shadowCullData;
    struct Case
    {
        const char* name;
        Vector3f light;
        int leftPlaneMoved; // 1 when the left plane was moved out onto the light
    };
    // The left plane of a camera at the origin looking along +z.
    const Plane& left = data.shadowCullPlanes[0];
    const float leftDistance = Dot(left.normal, Vector3f(0.0F, 0.0F, 10.0F)) + left.distance;
    // The plane's signed distance is positive inside the view. Stepping back along the normal by
    // the whole distance lands on the plane, and the extra 0.005 puts the light that far outside,
    // still within the tolerance of 0.01.
    const Vector3f onLeft = Vector3f(0.0F, 0.0F, 10.0F) - left.normal * (leftDistance + 0.005F);
    const Case cases[] = {
        {"well inside", Vector3f(0.0F, 0.0F, 10.0F), 0},
        {"just outside the left plane, within 0.01", onLeft, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShadowCasterCull out;
        CalculateShadowCasterCull(data.shadowCullPlanes, data.shadowClipInverse, data.position, 1.0F,
                                  data.farPlaneScale, kShadowLightPoint, c.light, out, nullptr);
        EXPECT_EQ(6, out.count) << "every frustum plane, no silhouette";
        // The light must not be cut off by any of the planes, apart from rounding. For the second
        // case that holds only because the left plane was shifted outwards by the missing 0.005.
        for (int i = 0; i < 6; ++i)
            EXPECT_GE(Dot(out.planes[i].normal, c.light) + out.planes[i].distance, -1e-4F) << i;
        EXPECT_EQ(c.leftPlaneMoved != 0, std::fabs(out.planes[0].distance - left.distance) > 1e-6F);
    }
    // Far outside to the left the left plane drops and silhouette planes join the rest.
    ShadowCasterCull outside;
    // At x = -200 the light is far behind the left plane, so casters between it and the view lie
    // outside that plane too. Dropping it leaves five, and any count above five shows that
    // silhouette planes were added.
    CalculateShadowCasterCull(data.shadowCullPlanes, data.shadowClipInverse, data.position, 1.0F, data.farPlaneScale,
                              kShadowLightPoint, Vector3f(-200.0F, 0.0F, 10.0F), outside, nullptr);
    EXPECT_GT(outside.count, 5);
    EXPECT_LE(outside.count, ShadowCasterCull::kMaxPlanes);
    EndCull();
}

TEST_F(ShadowWorld, CastersAreFilteredByCastFlagLayerMaskAndLayerDistance)
{
    Camera* camera = NewCamera("camera");
    float distances[32] = {};
    // Layer 3 gets a cull distance of 5, and the others keep 0, which means no limit.
    distances[3] = 5.0F;
    camera->SetLayerCullDistances(distances);
    Cull(*camera);
    // The data is copied because the cases switch between planar and spherical distances, and the
    // results of the cull should not change with them.
    ShadowCullData data = *m_Results->shadowCullData;
    ShadowCullContext context;
    context.cullData = &data;
    context.layerMask = 0xFFFFFFFFu;
    TestRenderer* renderer = NewRenderer("caster", Vector3f(0.0F, 0.0F, 10.0F));
    SceneNode node;
    node.renderer = renderer;
    struct Case
    {
        const char* name;
        int layer;
        bool spherical;
        Vector3f centre;
        float extent;
        bool casts;
        bool expected;
    };
    // The planar test takes the nearest side of the box: at 20 with extent 16 it reaches 4 and
    // passes the limit of 5, with extent 0.5 it stops at 19.5. The spherical test takes the
    // centre: (4, 0, 4) is about 5.66 away and fails despite its extent of 50, while (3, 0, 3) is
    // about 4.24 away and passes.
    const Case cases[] = {
        {"layer distance 0 never rejects", 0, false, Vector3f(0, 0, 49), 0.5F, true, true},
        {"layer distance 0 never rejects, spherical", 0, true, Vector3f(300, 0, 49), 0.5F, true, true},
        {"planar: beyond its layer's distance", 3, false, Vector3f(0, 0, 20), 0.5F, true, false},
        {"planar: a big box reaching into it", 3, false, Vector3f(0, 0, 20), 16.0F, true, true},
        {"spherical: the centre decides, whatever the size", 3, true, Vector3f(4, 0, 4), 50.0F, true, false},
        {"spherical: centre within", 3, true, Vector3f(3, 0, 3), 0.1F, true, true},
        {"a renderer that casts no shadows", 0, false, Vector3f(0, 0, 10), 0.5F, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        data.layerCullSpherical = c.spherical;
        node.layer = c.layer;
        renderer->SetCastShadows(c.casts);
        EXPECT_EQ(c.expected, CullCastersCommon(context, node, AABB(c.centre, Vector3f(c.extent, c.extent, c.extent))));
    }
    renderer->SetCastShadows(true);
    node.layer = 0;
    // The mask has every bit but bit 0, so the node on layer 0 is refused although its renderer
    // casts and its layer has no distance limit.
    context.layerMask = 0xFFFFFFFEu;
    EXPECT_FALSE(CullCastersCommon(context, node, AABB(Vector3f(0, 0, 10), Vector3f(1, 1, 1)))) << "layer not in mask";
    EndCull();
}

TEST_F(ShadowWorld, DirectionalCasterBoundsGrowOnlyWithCastersInsideTheView)
{
    Material* material = NewMaterial();
    NewCaster("inside", Vector3f(0.0F, 0.0F, 10.0F), material);
    // Behind the camera, between it and a light shining along +z.
    NewCaster("behind", Vector3f(0.0F, 0.0F, -6.0F), material);
    Light* sun = NewShadowLight(kLightDirectional, Vector3f::zero);
    Camera* camera = NewCamera("camera");
    Cull(*camera);
    const ShadowCullData& data = *m_Results->shadowCullData;
    CullingOutput output;
    // The output gets room for the scene's renderer lists and belongs to this test. It is needed
    // until the caster parts have been generated, and is then destroyed.
    CreateCullingOutput(data.sceneCullParameters->renderers, output);
    CullShadowCasters(*sun, data, false, output);
    ShadowCasters casters(kMemTempAlloc);
    ShadowCasterParts parts(kMemTempAlloc);
    MinMaxAABB bounds;
    GenerateShadowCasterParts(*sun, data, output, bounds, casters, parts);
    DestroyCullingOutput(output);
    ASSERT_EQ(2u, casters.size()) << "the caster outside the view still casts";
    EXPECT_EQ(2u, parts.size());
    // These are the bounds of the box at z = 10 with extent 0.5. Had the caster at -6 been
    // counted, the minimum would be -6.5 and the map would spend its depth range on space the
    // camera does not see.
    EXPECT_FLOAT_EQ(9.5F, bounds.GetMin().z);
    EXPECT_FLOAT_EQ(10.5F, bounds.GetMax().z);
    for (const ShadowCasterData& caster : casters)
        EXPECT_EQ(1, caster.visibleCascades);

    // One cascade with close fit leaves every mask at 1.
    ShadowCascadeInfo cascade;
    cascade.enabled = true;
    for (ShadowCasterData& caster : casters)
        caster.visibleCascades = 1;
    gQuality.shadowProjection = 0;
    // The count of one is what matters here: there is no second cascade to sort casters into, so
    // the masks must come through unchanged.
    CullDirectionalCascades(casters, &cascade, 1, Quaternionf::identity(), Vector3f(0, 0, 1), data);
    for (const ShadowCasterData& caster : casters)
        EXPECT_EQ(1, caster.visibleCascades);
    EndCull();
}

TEST_F(ShadowWorld, ShadowRangeIsTheFarPlaneOrTheStableFitSphere)
{
    Camera* camera = NewCamera("camera");
    camera->SetFov(60.0F);
    struct Case
    {
        const char* name;
        int projection;
        Vector3f centre;
        bool expected;
    };
    // The shadow distance is 50. A box of extent 0.5 at 49 begins at 48.5 and counts, one at 52
    // begins at 51.5 and does not. The last row is only 10 deep, so a far-plane test would accept
    // it; the stable-fit sphere rejects it because it lies 60 to the side.
    const Case cases[] = {
        {"close fit: before the shadow distance", 0, Vector3f(0, 0, 49), true},
        {"close fit: beyond it", 0, Vector3f(0, 0, 52), false},
        {"stable fit: inside the sphere", 1, Vector3f(0, 0, 40), true},
        {"stable fit: sideways beyond the sphere", 1, Vector3f(60, 0, 10), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The choice between plane and sphere is made during the cull and stored in its data, so
        // the projection has to be set before Cull is called.
        gQuality.shadowProjection = c.projection;
        Cull(*camera);
        const ShadowCullData& data = *m_Results->shadowCullData;
        EXPECT_EQ(c.projection == 1, data.useSphereCulling);
        EXPECT_FLOAT_EQ(50.0F, data.shadowFar);
        EXPECT_EQ(c.expected, IsObjectWithinShadowRange(data, AABB(c.centre, Vector3f(0.5F, 0.5F, 0.5F))));
        EndCull();
    }
}

// The clip inverse of each cull is the one of the camera's matrix of that cull: the answer kept for
// a camera that stands still never stands in for a camera that moved, nor for another camera, and
// an oblique projection keeps its fallback to the implicit one.
TEST_F(ShadowWorld, TheShadowClipInverseFollowsEachCullsCameraMatrix)
{
    Camera* first = NewCamera("first");
    Camera* second = NewCamera("second");
    second->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(3.0F, 1.0F, -2.0F));
    Camera* oblique = NewCamera("oblique");
    Matrix4x4f shifted;
    shifted.SetPerspective(60.0F, 1.0F, 0.3F, 100.0F);
    shifted.Get(0, 2) = 0.5F; // the image centre moved sideways
    oblique->SetProjectionMatrix(shifted);
    struct Step
    {
        const char* name;
        Camera* camera;
        Vector3f move; // the camera's position set before this cull, unless zero
        bool plain;
    };
    // The order is the point of this list. A camera is culled twice unmoved so that a kept answer
    // can be used, then again after another camera or after a move, when the kept answer no longer
    // fits.
    const Step steps[] = {
        {"the first camera", first, Vector3f::zero, true},
        {"the first camera again, unmoved", first, Vector3f::zero, true},
        {"the second camera", second, Vector3f::zero, true},
        {"the first camera, moved", first, Vector3f(0.0F, 0.0F, 5.0F), true},
        {"the oblique camera", oblique, Vector3f::zero, false},
        {"the oblique camera again", oblique, Vector3f::zero, false},
        {"the second camera again", second, Vector3f::zero, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        if (step.move != Vector3f::zero)
            step.camera->GetGameObject().GetTransformPtr()->SetPosition(step.move);
        Cull(*step.camera);
        const ShadowCullData& data = *m_Results->shadowCullData;
        Matrix4x4f expected = step.camera->GetWorldToClipMatrix();
        // An ordinary camera's own matrix is used bit for bit. The oblique camera gets a different
        // one, so the expected inverse is then built from the matrix the cull really used.
        EXPECT_EQ(step.plain, std::memcmp(expected.m_Data, data.shadowClipMatrix.m_Data, sizeof(expected.m_Data)) == 0);
        if (!step.plain)
            expected = data.shadowClipMatrix;
        expected.Invert_Full();
        // The comparison is exact on purpose. The same inversion of the same matrix gives the same
        // bits, while a leftover from a slightly different matrix could slip through a tolerance.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(expected.m_Data[i], data.shadowClipInverse.m_Data[i]) << i;
        EndCull();
    }
}

// ---- Shadow maps ---------------------------------------------------------------------------------

TEST_F(ShadowWorld, ADirectionalMapHasOneCascadeWithAOneTexelBorder)
{
    // The window height drives the size of the map: 480 * 3.8 = 1824, which rounds up to 2048.
    RenderManager::SetWindowRect({0.0F, 0.0F, 320.0F, 480.0F});
    Material* material = NewMaterial();
    NewCaster("box", Vector3f(0.0F, 0.0F, 10.0F), material);
    Light* sun = NewShadowLight(kLightDirectional, Vector3f::zero);
    sun->GetGameObject().GetTransformPtr()->SetRotation(EulerToQuaternion(Vector3f(0.5F, 0.2F, 0.0F)));
    Camera* camera = NewCamera("camera");
    Cull(*camera);
    // Culling is finished, so the viewports and clears found below come from rendering the map
    // alone.
    m_Device.ClearRecording();
    Matrix4x4f out[4];
    RenderTexture* map = MapOf(sun, Box(Vector3f(0.0F, 0.0F, 10.0F), 5.0F), out);
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(2048, map->GetWidth()) << "nextPow2(480 x 3.8) at very high resolution";
    EXPECT_EQ(2048, map->GetHeight());
    EXPECT_EQ(kRTFormatShadowMap, map->GetColorFormat());
    EXPECT_EQ(kDepthFormat16, map->GetDepthFormat());
    EXPECT_EQ(kTexDim2D, map->GetDimension());
    // One texel stays free on every side, 2048 - 2 = 2046. The border is outside the viewport and
    // keeps its cleared depth, so a lookup at the edge of the map finds no caster there.
    EXPECT_EQ((std::vector<std::vector<double>>{{1, 1, 2046, 2046}}), Viewports());
    // The map is cleared to white at depth 1 before the casters draw.
    const std::vector<RecordingGfxDevice::Call> clears = m_Device.FindCalls("Clear");
    ASSERT_FALSE(clears.empty());
    EXPECT_EQ(7.0, clears[0].args[0]);
    // The unused cascades' matrices are zero.
    for (int k = 1; k < 4; ++k)
        EXPECT_EQ(0.0F, out[k].Get(3, 3)) << k;
    // The receiver's centre lands inside the map.
    Vector3f uv;
    // The matrix leads from world space straight to texture coordinates, so a point in the
    // receivers' bounds must land between 0 and 1 without further scaling.
    ASSERT_TRUE(out[0].PerspectiveMultiplyPoint3(Vector3f(0.0F, 0.0F, 10.0F), uv));
    EXPECT_GT(uv.x, 0.0F);
    EXPECT_LT(uv.x, 1.0F);
    EXPECT_GT(uv.y, 0.0F);
    EXPECT_LT(uv.y, 1.0F);
    // The casters drew into it with their caster pass.
    EXPECT_LT(0, m_Device.GetFrameStats().GetDrawStats().shadowCasters);
    GiveBack(map);
    EndCull();
}

TEST_F(ShadowWorld, TwoCascadesLieSideBySideAndAnOrthographicCameraHasOne)
{
    gGraphicsCaps.hasShadowCollectorPass = true; // cascades need screen-space collection
    gQuality.shadowCascades = 2;
    gQuality.shadowProjection = 1;
    Material* material = NewMaterial();
    NewCaster("near", Vector3f(0.0F, 0.0F, 4.0F), material);
    NewCaster("far", Vector3f(0.0F, 0.0F, 30.0F), material);
    Light* sun = NewShadowLight(kLightDirectional, Vector3f::zero);
    sun->GetGameObject().GetTransformPtr()->SetRotation(EulerToQuaternion(Vector3f(1.2F, 0.0F, 0.0F)));
    Camera* camera = NewCamera("camera");
    Cull(*camera);
    m_Device.ClearRecording();
    Matrix4x4f out[4];
    ShadowCameraData data;
    RenderTexture* map = MapOf(sun, Box(Vector3f(0.0F, 0.0F, 20.0F), 20.0F), out, &data);
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(2, data.splitCount);
    EXPECT_EQ(map->GetWidth(), 2 * map->GetHeight());
    const int w = map->GetWidth() / 2, h = map->GetHeight();
    // Each cascade gets a square half of the map, and the second starts where the first ends.
    // Unlike the single cascade, these viewports fill their tiles to the edge.
    EXPECT_EQ((std::vector<std::vector<double>>{{0, 0, double(w), double(h)}, {double(w), 0, double(w), double(h)}}),
              Viewports());
    // A point on the view axis inside each split lands in that cascade's half.
    const float first = (data.splitDistances[0] + data.splitDistances[1]) * 0.5F;
    const float second = (data.splitDistances[1] + data.splitDistances[2]) * 0.5F;
    Vector3f a, b;
    ASSERT_TRUE(out[0].PerspectiveMultiplyPoint3(Vector3f(0.0F, 0.0F, first), a));
    ASSERT_TRUE(out[1].PerspectiveMultiplyPoint3(Vector3f(0.0F, 0.0F, second), b));
    // The cascade matrices already contain the offset into the shared map: the first one leads
    // into the left half and the second into the right half, so a shader needs no extra step.
    EXPECT_GE(a.x, 0.0F);
    EXPECT_LE(a.x, 0.5F);
    EXPECT_GE(b.x, 0.5F);
    EXPECT_LE(b.x, 1.0F);
    GiveBack(map);
    EndCull();

    // The quality still asks for two cascades, so the single split below comes from the camera
    // being orthographic.
    camera->SetOrthographic(true);
    Cull(*camera);
    ShadowCameraData ortho;
    RenderTexture* orthoMap = MapOf(sun, Box(Vector3f(0.0F, 0.0F, 5.0F), 5.0F), out, &ortho);
    EXPECT_EQ(1, ortho.splitCount);
    if (orthoMap != nullptr)
    {
        EXPECT_EQ(orthoMap->GetWidth(), orthoMap->GetHeight());
        GiveBack(orthoMap);
    }
    EndCull();
}

TEST_F(ShadowWorld, PointLightsTakeACubeAndSpotLightsTheirFormat)
{
    Material* material = NewMaterial();
    NewCaster("box", Vector3f(0.0F, 0.0F, 10.0F), material);
    Light* lamp = NewShadowLight(kLightPoint, Vector3f(0.0F, 2.0F, 10.0F));
    Light* spot = NewShadowLight(kLightSpot, Vector3f(0.0F, 0.0F, 4.0F));
    Camera* camera = NewCamera("camera");
    struct Case
    {
        const char* name;
        Light* light;
        bool buggySpot;
        RenderTextureFormat format;
        TextureDimension dimension;
    };
    const Case cases[] = {
        {"point: a cube of colour format 0", lamp, false, kRTFormatARGB32, kTexDimCUBE},
        {"spot: the native format", spot, false, kRTFormatShadowMap, kTexDim2D},
        {"spot lights without native maps: depth", spot, true, kRTFormatDepth, kTexDim2D},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The capability changes the format chosen when the map is made, so it is set before the
        // cull and the render of each case.
        gGraphicsCaps.buggySpotNativeShadowMap = c.buggySpot;
        Cull(*camera);
        m_Device.ClearRecording();
        Matrix4x4f out[4];
        RenderTexture* map = MapOf(c.light, Box(Vector3f(0.0F, 0.0F, 10.0F), 3.0F), out);
        ASSERT_NE(nullptr, map);
        EXPECT_EQ(c.format, map->GetColorFormat());
        EXPECT_EQ(c.dimension, map->GetDimension());
        if (c.dimension == kTexDimCUBE)
        {
            // Six faces, each cleared.
            EXPECT_EQ(6, m_Device.CountCalls("Clear"));
            EXPECT_EQ(map->GetWidth(), map->GetHeight());
        }
        GiveBack(map);
        EndCull();
    }
}

TEST_F(ShadowWorld, NoMapForEmptyReceiversMissingCubesTinyBudgetsFailedTexturesOrNoCasters)
{
    Material* material = NewMaterial();
    TestRenderer* box = NewCaster("box", Vector3f(0.0F, 0.0F, 10.0F), material);
    Light* sun = NewShadowLight(kLightDirectional, Vector3f::zero);
    Light* lamp = NewShadowLight(kLightPoint, Vector3f(0.0F, 2.0F, 10.0F));
    Camera* camera = NewCamera("camera");
    struct Case
    {
        const char* name;
        Light* light;
        bool emptyReceivers;
        bool cubeTargets;
        float videoMemory;
        bool shadowMapFormat;
        bool casts;
    };
    // Each row breaks one condition and leaves the others as they should be, so a null map can be
    // put down to that condition. The rows also fail at different stages, from empty receivers
    // before any work to a map without casters.
    const Case cases[] = {
        {"empty receivers", sun, true, true, 1024, true, true},
        {"a point light without cube targets", lamp, false, false, 1024, true, true},
        {"4 texels or less after the budget", sun, false, true, 0.0F, true, true},
        {"the texture cannot be made", sun, false, true, 1024, false, true},
        {"no caster", sun, false, true, 1024, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gGraphicsCaps.hasRenderToCubemap = c.cubeTargets;
        gGraphicsCaps.videoMemoryMB = c.videoMemory;
        gGraphicsCaps.supportsRenderTextureFormat[kRTFormatShadowMap] = c.shadowMapFormat;
        box->SetCastShadows(c.casts);
        Cull(*camera);
        Matrix4x4f out[4];
        // A default box is empty, with no receiver in it, which differs from a box of zero size at
        // some point.
        const MinMaxAABB receivers = c.emptyReceivers ? MinMaxAABB() : Box(Vector3f(0.0F, 0.0F, 10.0F), 3.0F);
        EXPECT_EQ(nullptr, MapOf(c.light, receivers, out));
        // Some of these cases give up after a texture was taken from the pool. A null result gives
        // the caller nothing to release, so the render code must have returned the texture itself.
        EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount()) << "a texture taken goes back";
        EndCull();
        // The next row sets all four values again, but the test also has to leave them whole after
        // the last one.
        gGraphicsCaps.hasRenderToCubemap = true;
        gGraphicsCaps.videoMemoryMB = 1024.0F;
        gGraphicsCaps.supportsRenderTextureFormat[kRTFormatShadowMap] = true;
        box->SetCastShadows(true);
    }
}

TEST_F(ShadowWorld, CastersOfEqualKeysShareOnePassSetUp)
{
    Material* first = NewMaterial();
    Material* second = NewMaterial();
    std::vector<TestRenderer*> casters;
    for (int i = 0; i < 4; ++i)
        casters.push_back(NewCaster("a", Vector3f(float(i) - 2.0F, 0.0F, 10.0F), first));
    Light* spot = NewShadowLight(kLightSpot, Vector3f(0.0F, 0.0F, 2.0F));
    spot->SetSpotAngle(120.0F);
    Camera* camera = NewCamera("camera");
    struct Case
    {
        const char* name;
        int secondMaterialCasters;
        int setUps;
    };
    // The four casters all use the first material in one case and are divided two and two in the
    // other. Sorted by key, equal casters stand together, so the set-ups follow the number of
    // materials and not the number of casters.
    const Case cases[] = {{"one material", 0, 1}, {"two materials", 2, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 4; ++i)
            casters[i]->SetMaterial(PPtr<Material>(i < c.secondMaterialCasters ? second : first), 0);
        // Casters of both materials would count as one group if their hashes were equal, and the
        // expected two set-ups would be wrong. The check makes that precondition visible.
        ASSERT_NE(first->GetShadowCasterHash() == second->GetShadowCasterHash(), true)
            << "equal shaders of different instances hash apart";
        Cull(*camera);
        // The counter starts over for each case, so the second does not include the set-up of the
        // first.
        ResetShadowMaterialsForTests();
        Matrix4x4f out[4];
        RenderTexture* map = MapOf(spot, Box(Vector3f(0.0F, 0.0F, 10.0F), 3.0F), out);
        ASSERT_NE(nullptr, map);
        EXPECT_EQ(c.setUps, GetShadowCasterPassSetupCount());
        GiveBack(map);
        EndCull();
    }
}

// ---- What a shadowed pass reads -------------------------------------------------------------------

TEST_F(ShadowWorld, ShadowPropsCarryTheFadeTheOffsetsAndDualLightmapsDropZW)
{
    Camera* camera = NewCamera("camera");
    Light* lamp = NewShadowLight(kLightPoint, Vector3f(1.0F, 2.0F, 3.0F), 1, 8.0F);
    lamp->GetShadowSettingsForWriting().m_Strength = 0.75F;
    // The map is not square, so a mix-up of width and height would show in the texel offsets
    // below.
    RenderTexture* map = GetRenderBufferManager().GetTempBuffer(256, 128, kDepthFormat16, kRTFormatDepth, 0);
    ASSERT_NE(nullptr, map);
    Matrix4x4f matrix;
    matrix.SetScale(Vector3f(2.0F, 3.0F, 4.0F));
    const BuiltinShaderParamValues& values = m_Device.GetBuiltinParamValues();
    for (bool dual : {false, true})
    {
        SCOPED_TRACE(dual);
        SetLightShadowProps(*camera, *lamp, map, matrix, dual);
        const Vector4f fade = values.GetVectorParam(BuiltinVectorIndex("kesto_LightmapFade"));
        const Vector4f data = values.GetVectorParam(BuiltinVectorIndex("_LightShadowData"));
        // The fade's x is one minus the shadow strength: 1 - 0.75 = 0.25.
        EXPECT_FLOAT_EQ(0.25F, fade.x);
        EXPECT_NE(0.0F, fade.z);
        EXPECT_EQ(fade.x, data.x);
        EXPECT_EQ(fade.y, data.y);
        // Both vectors carry the same fade, but with dual lightmaps z and w are cleared in the
        // light's data alone. The lightmap fade keeps them.
        EXPECT_EQ(dual ? 0.0F : fade.z, data.z);
        EXPECT_EQ(dual ? 0.0F : fade.w, data.w);
        const Vector4f range = values.GetVectorParam(BuiltinVectorIndex("_LightPositionRange"));
        // The w component is the inverse of the light's range, 1 / 8 = 0.125, and the other three
        // hold its position.
        EXPECT_FLOAT_EQ(0.125F, range.w);
        EXPECT_FLOAT_EQ(2.0F, range.y);
        const Vector4f offsets3 = values.GetVectorParam(BuiltinVectorIndex("_ShadowOffsets3"));
        // The offsets are half a texel in each direction: 0.5 / 256 across and 0.5 / 128 down.
        // Offset 0 lies on the negative side in x and offset 3 on the positive side.
        EXPECT_FLOAT_EQ(0.5F / 256.0F, offsets3.x);
        EXPECT_FLOAT_EQ(0.5F / 128.0F, offsets3.y);
        EXPECT_FLOAT_EQ(-0.5F / 256.0F, values.GetVectorParam(BuiltinVectorIndex("_ShadowOffsets0")).x);
        EXPECT_FLOAT_EQ(2.0F, values.GetMatrixParam(BuiltinMatrixIndex("_World2Shadow")).Get(0, 0));
    }
    GiveBack(map);
}

// ---- Screen-space collection in the forward loop ---------------------------------------------

class ForwardShadows : public ShadowWorld
{
protected:
    void SetUp() override
    {
        ShadowWorld::SetUp();
        // The base fixture turns the collector pass off, so it is turned on after the base SetUp
        // and not before.
        gGraphicsCaps.hasShadowCollectorPass = true;
        InstallForwardShaderRenderLoop();
    }
    // n receivers in a row before the camera under a sun; returns the camera.
    Camera* Scene(int receivers, int shadowType)
    {
        Material* material = NewMaterial();
        // Receivers stand in rows of twelve at the same depth. With 125 of them the last index is
        // 124, which gives row 10, so x runs from -6 to 5 and y from -5 to 5. The extent of 0.3
        // keeps neighbours one unit apart from touching.
        for (int i = 0; i < receivers; ++i)
            NewCaster("receiver", Vector3f(float(i % 12) - 6.0F, float(i / 12) - 5.0F, 20.0F), material, 0.3F);
        Light* sun = NewShadowLight(kLightDirectional, Vector3f::zero, shadowType);
        sun->GetGameObject().GetTransformPtr()->SetRotation(EulerToQuaternion(Vector3f(0.3F, 0.0F, 0.0F)));
        Camera* camera = NewCamera("camera");
        camera->SetRenderingPath(Camera::kRenderPathForward);
        return camera;
    }
    // The blur draws its quad in immediate mode and the renderers do not, so counting immediate
    // draws counts blurs. Another immediate draw in the same frame would be counted as well.
    int BlurDraws() const
    {
        int count = 0;
        for (const RecordingGfxDevice::DrawState& draw : m_Device.GetDraws())
            count += draw.kind == HostDraw::kDrawImmediate ? 1 : 0;
        return count;
    }
};

TEST_F(ForwardShadows, UpTo124ReceiversSortOnTheStack)
{
    struct Case
    {
        int receivers;
        int stack, temporary;
    };
    // The two cases stand on either side of the limit: 124 receivers still fit the stack buffer,
    // one more needs a temporary one. Exactly one sort is expected each time.
    for (const Case& c : {Case{124, 1, 0}, Case{125, 0, 1}})
    {
        SCOPED_TRACE(c.receivers);
        Camera* camera = Scene(c.receivers, 1);
        GetShadowCollectionStats() = ShadowCollectionStats();
        RenderFrame(*camera);
        EXPECT_EQ(c.stack, GetShadowCollectionStats().stackSorts);
        EXPECT_EQ(c.temporary, GetShadowCollectionStats().temporarySorts);
        EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount());
        // The world is emptied because the next case builds its own receivers, light and camera.
        // Receivers left over from here would be added to its count.
        DestroyAllGameObjectsAndComponents();
    }
}

TEST_F(ForwardShadows, ASharedCameraDepthDrawsEveryReceiverDirectly)
{
    Camera* camera = Scene(6, 1);
    RenderTexture* target = static_cast<RenderTexture*>(Object::Produce(ClassID(RenderTexture)));
    m_Objects.push_back(target);
    target->SetWidth(256);
    target->SetHeight(256);
    // The camera's target brings a depth buffer of its own, which the collection can share. All
    // six receivers are then drawn directly.
    target->SetDepthFormat(kDepthFormat24);
    camera->SetTargetTexture(target);
    RenderFrame(*camera);
    EXPECT_EQ(6, GetShadowCollectionStats().directDraws);
    // The camera and the active target both let go of the texture before TearDown destroys it
    // along with the other objects.
    camera->SetTargetTexture(nullptr);
    RenderTexture::SetActive(nullptr);
}

TEST_F(ForwardShadows, OnlySoftShadowsWithSoftShadowsOnAreBlurred)
{
    // The blur's shader has to be found under this name. An empty pass is enough, since the test
    // counts draws and looks at no pixels.
    m_Registry->AddShader(NewShader("Shader \"Hidden/Shadow-ScreenBlur\" { SubShader { Pass { } } }"),
                          "Hidden/Shadow-ScreenBlur");
    struct Case
    {
        const char* name;
        int shadowType;
        bool ruledOut;
        int blurs;
    };
    const Case cases[] = {
        {"hard", 1, false, 0},
        {"soft with soft shadows ruled out", 2, true, 0},
        {"soft", 2, false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Go by the cases and not by the field's name: with hasSoftShadows set to true a soft
        // light is expected to stay without blur, and with false it is blurred once.
        gGraphicsCaps.hasSoftShadows = c.ruledOut;
        Camera* camera = Scene(3, c.shadowType);
        m_Device.ClearRecording();
        RenderFrame(*camera);
        EXPECT_EQ(c.blurs, BlurDraws());
        EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount());
        DestroyAllGameObjectsAndComponents();
    }
}
TEST_F(ForwardShadows, OnlyLightsThatCastIntoTheShadowRangeGetAMap)
{
    // A forward shader whose additive pass supports shadows, so local lights may cast too.
    const char* const kLocalShader =
        "Shader \"Test/Local\" { SubShader {"
        " Pass { Tags { \"LightMode\"=\"ForwardBase\" } BindChannels { Bind \"vertex\", vertex } }"
        " Pass { Tags { \"LightMode\"=\"ForwardAdd\" \"ShadowSupport\"=\"True\" } BindChannels { Bind \"vertex\", "
        "vertex } }"
        " Pass { Tags { \"LightMode\"=\"ShadowCaster\" } BindChannels { Bind \"vertex\", vertex } } } }";
    struct Case
    {
        const char* name;
        int type;
        int shadows;
        Vector3f position;
        float range;
        // The spot light at 65 with range 21 shines back to 65 - 21 = 44, short of the shadow
        // distance of 50, and gets a map. At 75 it reaches only 54, beyond that distance, and gets
        // none, although it still lights the receiver.
        int maps;
    };
    // The receiver reaches from 44 to 60 in front of the camera, into the shadow range of 50; the
    // spot lights shine back towards the camera from beyond it.
    const Case cases[] = {
        {"a sun without shadows", kLightDirectional, 0, Vector3f(0, 0, 0), 10.0F, 0},
        {"a sun with shadows", kLightDirectional, 1, Vector3f(0, 0, 0), 10.0F, 1},
        {"a spot light reaching into the shadow range", kLightSpot, 1, Vector3f(0, 0, 65.0F), 21.0F, 1},
        {"a spot light whose whole range lies beyond the shadow distance", kLightSpot, 1, Vector3f(0, 0, 75.0F), 21.0F,
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without the collector pass the receiver is not drawn for a screen-space collection,
        // which would add to the draws counted below.
        gGraphicsCaps.hasShadowCollectorPass = false;
        Material* material = NewMaterial(kLocalShader);
        TestRenderer* receiver = NewCaster("receiver", Vector3f(0.0F, 0.0F, 52.0F), material, 8.0F);
        // The caster stands between the spot lights and the receiver, whose far side is at 52 + 8
        // = 60.
        NewCaster("caster", Vector3f(0.0F, 0.0F, 61.0F), material, 0.5F);
        Light* light = NewShadowLight(c.type, c.position, c.shadows, c.range);
        light->SetSpotAngle(170.0F);
        // Realtime only: light culling keeps it whatever the shadow range.
        light->SetLightmappingMode(kLightmappingRealtimeOnly);
        // Half a turn about the y axis, in radians, points the spot light along -z, back towards
        // the camera.
        if (c.type == kLightSpot)
            light->GetGameObject().GetTransformPtr()->SetRotation(EulerToQuaternion(Vector3f(0.0F, 3.14159265F, 0.0F)));
        Camera* camera = NewCamera("camera");
        camera->SetRenderingPath(Camera::kRenderPathForward);
        RenderFrame(*camera);
        // The base pass, the spot light's additive pass, and the receiver's own caster draw into
        // each map made.
        EXPECT_EQ(size_t(1 + (c.type == kLightSpot ? 1 : 0) + c.maps), receiver->drawn.size());
        EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount());
        EXPECT_TRUE(On("SHADOWS_OFF")) << "the keywords are off again after the frame";
        DestroyAllGameObjectsAndComponents();
    }
}
} // namespace
