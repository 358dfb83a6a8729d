// The deferred lighting loop on the recording device with test renderers, reached through a camera
// on the deferred path: the layers lights exclude and their stencil bits, the stencil values the
// base pass writes (probe-lit objects like lightmapped ones), the light passes by lightmapping
// mode with their stencil tests, a shadowed light's shadow map, collection and blur, the raster
// and depth state of a light reaching the near plane, the volume mark, the light geometry, the
// main light drawn last, the light buffer's start colour with and without HDR, the stencil clear
// after the lights and the objects handed to the forward loop.
#include "tests/Runtime/Camera/DeferredTestWorld.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderBufferManager.h"
#include "Runtime/Camera/RenderLoops/PrePassRenderLoop.h"
#include "Runtime/Camera/Shadows.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"

namespace
{
// Checks MakeLightingLayers alone, with no device or scene. The excluded layers are the complement
// of the AND of the culling masks, and they take stencil bits 3, 2, 1 and 0 in ascending layer
// order.
TEST(DeferredLightingLayers, TheFirstFourExcludedLayersGetStencilBitsThreeToZero)
{
    // One set of light culling masks with the result expected for it. A layer missing from bits is
    // not checked, apart from layer 0.
    struct Case
    {
        const char* name;
        std::vector<uint32_t> masks;
        uint32_t layerMask;
        std::vector<std::pair<int, int>> bits; // layer, stencil bit
        int layerCount;
    };
    // In the two-light case the masks lack layers 2 and 9 respectively, so their AND lacks both
    // and layerMask is 4 + 512 = 516. Layer 2 comes first and takes bit 3, and layer 9 takes bit
    // 2. With five excluded layers the bits run out at layer 7, so layer 9 keeps -1 while
    // layerCount still says 5.
    const Case cases[] = {
        {"no lights: nothing excluded", {}, 0u, {}, 0},
        {"a mask of 0 counts as all layers", {0u}, 0u, {}, 0},
        {"all layers", {0xFFFFFFFFu}, 0u, {}, 0},
        {"one light without layer 8", {~(1u << 8)}, 1u << 8, {{8, 3}}, 1},
        {"two lights: the complement of their common layers",
         {~(1u << 2), ~(1u << 9)},
         (1u << 2) | (1u << 9),
         {{2, 3}, {9, 2}},
         2},
        {"a fifth excluded layer gets no bit but is counted",
         {~((1u << 1) | (1u << 3) | (1u << 5) | (1u << 7) | (1u << 9))},
         (1u << 1) | (1u << 3) | (1u << 5) | (1u << 7) | (1u << 9),
         {{1, 3}, {3, 2}, {5, 1}, {7, 0}, {9, -1}},
         5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // For the case without lights the vector is empty, so the count passed is 0 and the
        // pointer has nothing behind it to read.
        const LightingLayers layers = MakeLightingLayers(c.masks.data(), static_cast<int>(c.masks.size()));
        EXPECT_EQ(c.layerMask, layers.layerMask);
        EXPECT_EQ(c.layerCount, layers.layerCount);
        for (const auto& [layer, bit] : c.bits)
            EXPECT_EQ(bit, layers.layerToStencilBit[layer]) << "layer " << layer;
        // No case excludes layer 0, so its entry must hold -1, the value for a layer without a
        // stencil bit.
        EXPECT_EQ(-1, layers.layerToStencilBit[0]);
    }
}

// Builds on the plain renderer world because ChooseLightGeometry is called directly on a filled-in
// ActiveLight and no frame is rendered.
class DeferredLightGeometry : public RendererWorld
{
};

// Pins the choice of light shape: a point light's screen height picks between two spheres, and
// touching both clip planes turns it into a quad.
TEST_F(DeferredLightGeometry, PointLightsBySizeSpotsAsPyramidsTheRestAsQuads)
{
    // One light serves the whole table; each case only changes its type.
    GameObject* go = NewGameObjectWithTransform("light", false);
    Light* light = static_cast<Light*>(AddComponent(*go, ClassID(Light)));
    struct Case
    {
        const char* name;
        int type;
        float height;
        bool nearPlane, farPlane;
        PrePassLightGeometry expected;
    };
    // The heights 0.2 and 0.3 lie on either side of the switch from the coarse to the fine sphere.
    // The near-plane case and the both-planes case differ only in farPlane, which shows that the
    // near plane alone does not force a quad.
    const Case cases[] = {
        {"point at 30 % of the height: the finer sphere", kLightPoint, 0.3F, false, false, kLightGeometryIcosphere},
        {"point at 20 %: the coarse one", kLightPoint, 0.2F, false, false, kLightGeometryIcosahedron},
        {"point touching the near plane only: still a sphere", kLightPoint, 0.3F, true, false, kLightGeometryIcosphere},
        {"point through both planes: a quad", kLightPoint, 0.3F, true, true, kLightGeometryQuad},
        {"spot: a pyramid", kLightSpot, 0.5F, false, false, kLightGeometryPyramid},
        {"directional: a quad", kLightDirectional, 1.0F, false, false, kLightGeometryQuad},
    };
    for (const Case& c : cases)
    {
        light->SetType(c.type);
        // A fresh ActiveLight per case keeps the plane flags of one case from reaching the next.
        ActiveLight active;
        active.light = light;
        // Only the height of the screen rectangle varies; its position and its width of 0.2 stay
        // fixed.
        active.screenRect = Rectf(0.1F, 0.1F, 0.2F, c.height);
        active.touchesNearPlane = c.nearPlane;
        active.touchesFarPlane = c.farPlane;
        EXPECT_EQ(c.expected, ChooseLightGeometry(active)) << c.name;
    }
}

// Each pass sets its own colour so the recording shows which pass drew.
const char* const kDeferredShader = "Shader \"Test/Deferred\" { SubShader {"
                                    " Pass { Tags { \"LightMode\"=\"PrePassBase\" } Color (0.125,0,0,1) }"
                                    " Pass { Tags { \"LightMode\"=\"PrePassFinal\" } Color (0.375,0,0,1) } } }";
// It has neither a PrePassBase nor a PrePassFinal pass, so the deferred loop has nothing to draw
// it with. Red 0.625 differs from the deferred shader's 0.125 and 0.375.
const char* const kForwardOnlyShader = "Shader \"Test/ForwardOnly\" { SubShader {"
                                       " Pass { Tags { \"LightMode\"=\"ForwardBase\" } Color (0.625,0,0,1) } } }";

class DeferredLoop : public DeferredWorld
{
};

// Compares the function pointer in the render path table, so it fails if the slot is empty or
// holds another loop.
TEST_F(DeferredLoop, TheStartUpInstallsTheLoopIntoItsSlot)
{
    EXPECT_EQ(&DoPrePassRenderLoop, GetRenderLoopPaths().prePass);
}

TEST_F(DeferredLoop, TheBasePassMarksEachObjectsPixelsInTheStencil)
{
    // One object placed in the scene and the single stencil reference its base pass must write.
    struct Case
    {
        const char* name;
        float z;
        int lightmapIndex;
        int layer;
        int expected;
    };
    // The expected values are sums: 128 for a deferred object, 64 when it is not lightmapped, 32
    // beyond the shadow distance of 50, and the bit of its excluded layer. A plain object at z 80
    // gives 128 + 64 + 32 = 224, a lightmapped one there 128 + 32 = 160, and a plain one on layer
    // 8 gives 192 + 8 = 200.
    const Case cases[] = {
        {"plain object: deferred and not lightmapped", 10.0F, 255, 0, 192},
        {"lightmapped object", 10.0F, 0, 0, 128},
        {"beyond the shadow distance", 80.0F, 255, 0, 224},
        {"lightmapped beyond the shadow distance", 80.0F, 0, 0, 160},
        {"on the layer a light excludes: its stencil bit 3", 10.0F, 255, 8, 200},
    };
    // Installed once for all cases: index 0 refers to the one lightmap set here, while 255 stands
    // for an object without a lightmap.
    InstallLightmaps(kSingleLightmapsMode);
    Material* material = NewMaterial(kDeferredShader);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Light* light = NewLight(kLightPoint, Vector3f(0.0F, 0.0F, 10.0F), 2.0F);
        // The light excludes layer 8 in each case, which gives that layer stencil bit 3, the value
        // 8. Only the last case puts its object on that layer, so the others must not show the 8.
        light->SetCullingMask(~(1u << 8));
        TestRenderer* renderer = NewDrawn("object", Vector3f(0.0F, 0.0F, c.z), material, c.layer);
        renderer->SetLightmapIndexInt(c.lightmapIndex);
        Camera* camera = NewDeferredCamera();
        // Drops the calls of the set-up and of the previous case, so the checks below see one
        // frame only.
        m_Device.ClearRecording();

        RenderFrame(*camera);

        // The write mask 239 is 255 - 16: the base pass leaves bit 16 alone, which is the bit the
        // volume mark writes. Comparing whole vectors also proves that there was exactly one such
        // call.
        EXPECT_EQ(std::vector<int>({c.expected}), StencilRefs(239, kFuncAlways)) << "write mask 239, always";
        EXPECT_EQ(2u, renderer->drawn.size()) << "the base and the final pass";
        // Removes the light, object and camera, so the next case does not render them again.
        DestroyAllGameObjectsAndComponents();
    }
}

// With light probes in the scene (outside dual lightmaps), an object lit by them is marked like a
// lightmapped one: the lights' passes for unlit pixels leave it alone.
TEST_F(DeferredLoop, AProbeLitObjectIsMarkedLikeALightmappedOne)
{
    // The switches that decide whether the object counts as probe-lit: the lightmaps mode, probes
    // in the scene and the renderer's own setting.
    struct Case
    {
        const char* name;
        int lightmapsMode;
        bool withProbes;
        bool usesProbes;
        float z;
        int expected;
    };
    // A probe-lit object loses the 64 just as a lightmapped one does: 192 becomes 128, and 224
    // beyond the shadow distance becomes 160. The last three cases each turn off one condition and
    // must fall back to 192.
    const Case cases[] = {
        {"probe-lit, single lightmaps", kSingleLightmapsMode, true, true, 10.0F, 128},
        {"probe-lit beyond the shadow distance", kSingleLightmapsMode, true, true, 80.0F, 160},
        {"probe-lit under dual lightmaps: probes unused", kDualLightmapsMode, true, true, 10.0F, 192},
        {"renderer not using probes", kSingleLightmapsMode, true, false, 10.0F, 192},
        {"no probes in the scene", kSingleLightmapsMode, false, true, 10.0F, 192},
    };
    // Lit by probes when the renderer uses them, as the engine's start-up decides.
    LightingServices services = GetLightingServices();
    // Only this callback is replaced in the copied services, so the quality callback from the
    // fixture stays in place. The cast is needed because the loop hands over a BaseRenderer, and
    // one that is not a Renderer counts as not probe-lit.
    services.isProbeLit = [](BaseRenderer& base) {
        const Renderer* renderer = dynamic_cast<Renderer*>(&base);
        return renderer != nullptr && renderer->GetUseLightProbes();
    };
    SetLightingServices(services);
    Material* material = NewMaterial(kDeferredShader);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Must come before the probes are attached, since it creates the settings object that
        // GetLightmapSettingsPtr then returns. A new one per case also keeps the previous case's
        // probes out.
        InstallLightmaps(c.lightmapsMode);
        // The object is created in each case; without data it stands for a scene with no probes,
        // so that case tests an empty set and not a null pointer.
        LightProbes* probes = static_cast<LightProbes*>(Object::Produce(ClassID(LightProbes)));
        m_Objects.push_back(probes);
        if (c.withProbes)
        {
            LightProbeData data;
            // Four points that do not share a plane, which form one tetrahedron. The coefficients
            // are sized to match, one entry per position.
            data.positions = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
            data.coefficients.resize(data.positions.size());
            probes->SetData(data);
        }
        GetLightmapSettingsPtr()->SetLightProbes(PPtr<LightProbes>(probes));
        NewLight(kLightPoint, Vector3f(0.0F, 0.0F, 10.0F), 2.0F);
        TestRenderer* renderer = NewDrawn("object", Vector3f(0.0F, 0.0F, c.z), material);
        renderer->SetUseLightProbes(c.usesProbes);
        Camera* camera = NewDeferredCamera();
        m_Device.ClearRecording();

        RenderFrame(*camera);

        EXPECT_EQ(std::vector<int>({c.expected}), StencilRefs(239, kFuncAlways));
        DestroyAllGameObjectsAndComponents();
    }
}

// Checks how many passes a light gets and which pixels each may touch, read from the references of
// its equality tests.
TEST_F(DeferredLoop, LightPassesFollowTheLightsLightmappingMode)
{
    struct Case
    {
        const char* name;
        bool actuallyLightmapped;
        int lightmapping;
        int lightmapsMode;
        std::vector<int> refs; // 128 + the pass's offset
    };
    // The reference must equal the value the base pass wrote: 192 = 128 + 64 picks pixels that are
    // not lightmapped, and 128 picks those without the 64. Under dual lightmaps the light needs
    // both groups, so it draws twice, and the expected order is 192 first.
    const Case cases[] = {
        {"realtime only: one pass at offset 0", false, 1, kSingleLightmapsMode, {128}},
        {"mode 0 baked: one pass at offset 0", true, 0, kSingleLightmapsMode, {128}},
        {"mode 1, single lightmaps: one pass at 64", true, 1, kSingleLightmapsMode, {192}},
        {"mode 1, dual lightmaps: 64 then 0", true, 1, kDualLightmapsMode, {192, 128}},
        // Baked-only lights (mode 2) and area lights never reach the lighting pass: culling drops
        // them.
    };
    Material* material = NewMaterial(kDeferredShader);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        InstallLightmaps(c.lightmapsMode);
        // At the camera: it reaches the near plane, so it is never volume-marked.
        Light* light = NewLight(kLightPoint, Vector3f(0.0F, 0.0F, 1.0F), 20.0F);
        // This flag and the mode are set separately because the first case has mode 1 as well, yet
        // gets the realtime pass since the light was not actually baked.
        light->SetActuallyLightmapped(c.actuallyLightmapped);
        light->SetLightmappingMode(c.lightmapping);
        NewDrawn("object", Vector3f(0.0F, 0.0F, 10.0F), material);
        Camera* camera = NewDeferredCamera();
        m_Device.ClearRecording();

        RenderFrame(*camera);

        // The order of the passes counts here, not just the set of references. A volume-marked
        // light would add 16 to them, which the light's position rules out.
        EXPECT_EQ(c.refs, LightPassRefs());
        DestroyAllGameObjectsAndComponents();
    }
}

// Compares a light whose volume reaches behind the near plane with one fully in view, by the
// states set for the light pass and by the volume mark.
TEST_F(DeferredLoop, ALightReachingOnlyTheNearPlaneCullsFrontFacesAndTestsDepthGreater)
{
    struct Case
    {
        const char* name;
        Vector3f position;
        float range;
        int cull;
        int depthFunc;
        bool marked;
    };
    // The first light spans z -19 to 21, so the near plane cuts its volume and the front faces
    // cannot be relied on; its back faces are drawn where they lie behind the scene. The second
    // spans 17 to 23, well inside the view, and can be drawn by its front faces.
    const Case cases[] = {
        {"around the camera: front faces culled, depth greater, unmarked", Vector3f(0.0F, 0.0F, 1.0F), 20.0F,
         kCullFront, kFuncGreater, false},
        {"inside the view: back faces, depth less or equal, marked", Vector3f(0.0F, 0.0F, 20.0F), 3.0F, kCullBack,
         kFuncLEqual, true},
    };
    Material* material = NewMaterial(kDeferredShader);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NewLight(kLightPoint, c.position, c.range);
        NewDrawn("object", Vector3f(0.0F, 0.0F, 20.0F), material);
        Camera* camera = NewDeferredCamera();
        m_Device.ClearRecording();

        RenderFrame(*camera);

        // The light pass is the last raster and depth state set before the final pass.
        std::vector<double> cull, depth;
        // Despite its name it turns true at the first equality test, which belongs to the light
        // pass. States set before that, for the base pass or the volume mark, are skipped.
        bool afterMark = false;
        for (const RecordingGfxDevice::Call& call : m_Device.GetCalls())
        {
            if (call.name == "SetStencilState" && call.args.size() == 8 && int(call.args[4]) == kFuncEqual)
                afterMark = true;
            if (!afterMark)
                continue;
            // The check for empty keeps the first state after that point, so the states of the
            // final pass cannot overwrite it.
            if (call.name == "SetRasterState" && cull.empty())
                cull = call.args;
            if (call.name == "SetDepthState" && depth.empty())
                depth = call.args;
        }
        EXPECT_EQ(std::vector<double>({double(c.cull)}), cull);
        // The first number is the depth write switch, 0 for off, and the second is the compare
        // function.
        EXPECT_EQ(std::vector<double>({0.0, double(c.depthFunc)}), depth) << "no depth writes";
        // The mark is recognised by its write mask of 16, the one bit that the base pass leaves
        // out of its mask of 239.
        const std::vector<int> marks = StencilRefs(16, kFuncAlways);
        EXPECT_EQ(c.marked ? 1u : 0u, marks.size()) << "the volume mark";
        // A marked light also requires the mark bit, so its reference is 128 + 16 = 144; an
        // unmarked one tests for 128 alone.
        EXPECT_EQ(std::vector<int>({c.marked ? 144 : 128}), LightPassRefs());
        DestroyAllGameObjectsAndComponents();
    }
}

// Uses one directional and one point light, whose draws look different in the recording.
TEST_F(DeferredLoop, TheMainLightIsDrawnLastAfterTheOtherLights)
{
    Material* material = NewMaterial(kDeferredShader);
    // The directional light is created first, so drawing in order of creation would not pass the
    // test.
    NewLight(kLightDirectional, Vector3f::zero, 10.0F);
    NewLight(kLightPoint, Vector3f(0.0F, 0.0F, 1.0F), 20.0F);
    NewDrawn("object", Vector3f(0.0F, 0.0F, 10.0F), material);
    Camera* camera = NewDeferredCamera();
    m_Device.ClearRecording();

    RenderFrame(*camera);

    // The point light draws a mesh, the directional one a screen quad.
    std::vector<std::string> sequence;
    for (const RecordingGfxDevice::Call& call : m_Device.GetCalls())
        if (call.name == "ImmediateBegin" ||
            (call.name == "SetStencilState" && call.args.size() == 8 && int(call.args[4]) == kFuncEqual))
            sequence.push_back(call.name == "ImmediateBegin" ? "quad" : "light");
    // The first "light" is the point light's stencil test, whose mesh draw adds no entry. The
    // second one and the quad belong to the directional light. Drawn the other way round, the
    // sequence would be light, quad, light.
    EXPECT_EQ(std::vector<std::string>({"light", "light", "quad"}), sequence);
}

// A shadowed directional light: its shadow map is drawn, collected into a screen-space texture
// by the collect shader and, for soft shadows, blurred; the light samples the result, which the
// loop keeps as the main light's screen shadow.
TEST_F(DeferredLoop, AShadowedDirectionalLightCollectsItsShadowMapAndBlursSoftShadows)
{
    // A shadow setting of the light and whether a blur must follow the collection.
    struct Case
    {
        const char* name;
        int shadows; // 1 hard, 2 soft
        bool blurred;
    };
    const Case cases[] = {
        {"hard shadows: collected, not blurred", 1, false},
        {"soft shadows: collected, then blurred", 2, true},
    };
    // These changes to the global capabilities need no undoing here, because the fixture restores
    // its saved copy in TearDown.
    gGraphicsCaps.hasNativeShadowMap = true;
    gGraphicsCaps.videoMemoryMB = 1024.0F;
    gGraphicsCaps.supportsRenderTextureFormat[kRTFormatShadowMap] = true;
    // The quality level has to allow what the light asks for. SetUp starts each test from fresh
    // values, so these do not carry over.
    Quality().shadows = 2;
    Quality().shadowResolution = 3;
    Quality().shadowProjection = 0;
    // Each built-in pass sets its own colour so the recording shows which one drew.
    m_Registry->AddShader(NewShader("Shader \"Hidden/Internal-PrePassCollectShadows\" { SubShader {"
                                    " Pass { Color (0,0.125,0,1) } } }"),
                          "Hidden/Internal-PrePassCollectShadows");
    // Both blur shaders set the same green, so the test sees that a blur ran but does not depend
    // on which of the two was chosen.
    for (const char* blur : {"Hidden/Shadow-ScreenBlur", "Hidden/Shadow-ScreenBlurRotated"})
        m_Registry->AddShader(
            NewShader(std::string("Shader \"") + blur + "\" { SubShader { Pass { Color (0,0.375,0,1) } } }"), blur);
    // Follows the registrations, so that the loop looks up its resources with the new shaders
    // already in the registry.
    ResetPrePassResourcesForTests();
    // The deferred test shader plus a ShadowCaster pass; its red of 0.875 appears in the recording
    // only if the object is drawn as a caster.
    const char* const kCaster = "Shader \"Test/DeferredCaster\" { SubShader {"
                                " Pass { Tags { \"LightMode\"=\"PrePassBase\" } Color (0.125,0,0,1) }"
                                " Pass { Tags { \"LightMode\"=\"PrePassFinal\" } Color (0.375,0,0,1) }"
                                " Pass { Tags { \"LightMode\"=\"ShadowCaster\" } Color (0.875,0,0,1) } } }";
    Material* material = NewMaterial(kCaster);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Runs before each case and once more after the loop, so shadow materials from one case
        // are not carried into the next.
        ResetShadowMaterialsForTests();
        Light* light = NewLight(kLightDirectional, Vector3f::zero, 10.0F);
        light->SetShadows(c.shadows);
        light->GetShadowSettingsForWriting().m_Resolution = 3;
        NewDrawn("caster and receiver", Vector3f(0.0F, 0.0F, 10.0F), material);
        Camera* camera = NewDeferredCamera();
        m_Device.ClearRecording();

        RenderFrame(*camera);

        // The two channels are kept apart because they share values: green 0.125 is the collect
        // pass but red 0.125 the base pass, and 0.375 is likewise both the blur and the final
        // pass.
        std::vector<double> colours, reds;
        for (const RecordingGfxDevice::Call& call : m_Device.FindCalls("SetColor"))
        {
            // The object and light passes set green to 0 and are left out here.
            if (call.args.size() >= 2 && call.args[1] > 0.0)
                colours.push_back(call.args[1]);
            if (!call.args.empty())
                reds.push_back(call.args[0]);
        }
        EXPECT_NE(reds.end(), std::find(reds.begin(), reds.end(), 0.875)) << "the caster drawn into a shadow map";
        EXPECT_NE(colours.end(), std::find(colours.begin(), colours.end(), 0.125)) << "the collect pass";
        // Compares with the flag instead of only expecting a blur, so a blur after hard shadows
        // fails as well.
        EXPECT_EQ(c.blurred, std::find(colours.begin(), colours.end(), 0.375) != colours.end()) << "the blur";
        DestroyAllGameObjectsAndComponents();
    }
    ResetShadowMaterialsForTests();
}

// Covers the start colour of the light buffer, the choice of light shader pass and the HDR keyword
// together, since the camera's HDR setting drives all three.
TEST_F(DeferredLoop, TheLightBufferStartsWhiteOrBlackWithHDR)
{
    struct Case
    {
        const char* name;
        bool hdr;
        bool light;
        std::vector<double> clear;
        std::vector<double> colours; // base, light, final
    };
    // The middle colour tells which pass of the light shader ran: 0.25 for pass 0 and 0.75 for
    // pass 1. Without a light no such pass runs, so only base and final remain, but the buffer is
    // still cleared to the colour of its mode.
    const Case cases[] = {
        {"a light, no HDR: white, pass 0", false, true, {1, 1, 1, 1}, {0.125, 0.25, 0.375}},
        {"a light with HDR: black, pass 1", true, true, {0, 0, 0, 0}, {0.125, 0.75, 0.375}},
        {"no light, no HDR: the small white buffer", false, false, {1, 1, 1, 1}, {0.125, 0.375}},
        {"no light with HDR: the small black buffer", true, false, {0, 0, 0, 0}, {0.125, 0.375}},
    };
    Material* material = NewMaterial(kDeferredShader);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.light)
            NewLight(kLightPoint, Vector3f(0.0F, 0.0F, 1.0F), 20.0F);
        NewDrawn("object", Vector3f(0.0F, 0.0F, 10.0F), material);
        Camera* camera = NewDeferredCamera();
        camera->SetHDR(c.hdr);
        m_Device.ClearRecording();

        RenderFrame(*camera);

        // The normals buffer clears everything; the light buffer clears colour only.
        const std::vector<double> clears = ColourOnlyClears();
        // Has to stop the test when there is no such clear, because the next line would otherwise
        // read past the end of the vector.
        ASSERT_GE(clears.size(), 4u);
        // The list holds four numbers per clear, so the first four are the colour of the first
        // colour-only clear. Later ones are not looked at.
        EXPECT_EQ(c.clear, std::vector<double>(clears.begin(), clears.begin() + 4));
        EXPECT_EQ(c.colours, PassColours());
        // The keyword is read after the frame, so this checks the state that the loop leaves
        // behind.
        EXPECT_EQ(c.hdr, g_ShaderKeywords.IsEnabled(keywords::Create("HDR_LIGHT_PREPASS_ON")));
        DestroyAllGameObjectsAndComponents();
    }
}

// Renders the same scene with the camera's setting off and on, and counts the clears that touch
// nothing but the stencil.
TEST_F(DeferredLoop, TheStencilIsClearedAfterTheLightsOnlyWhenTheCameraAsks)
{
    Material* material = NewMaterial(kDeferredShader);
    for (bool clear : {false, true})
    {
        SCOPED_TRACE(clear ? "asked" : "not asked");
        NewLight(kLightPoint, Vector3f(0.0F, 0.0F, 1.0F), 20.0F);
        NewDrawn("object", Vector3f(0.0F, 0.0F, 10.0F), material);
        Camera* camera = NewDeferredCamera();
        camera->SetClearStencilAfterLightingPass(clear);
        m_Device.ClearRecording();

        RenderFrame(*camera);

        int stencilOnly = 0;
        // The first argument holds the clear flags. Comparing with exactly 4 skips clears that
        // combine the stencil with colour or depth.
        for (const RecordingGfxDevice::Call& call : m_Device.FindCalls("Clear"))
            stencilOnly += int(call.args[0]) == 4 ? 1 : 0;
        EXPECT_EQ(clear ? 1 : 0, stencilOnly);
        DestroyAllGameObjectsAndComponents();
    }
}

// Counts how often the object is drawn under each of the two OpenGL ES versions; no light is
// needed for that.
TEST_F(DeferredLoop, OnOpenGLES20TheDeferredObjectsDrawTheirDepthOnceMore)
{
    struct Case
    {
        const char* name;
        GfxDeviceRenderer renderer;
        size_t draws;
    };
    const Case cases[] = {
        {"3.0 resolves the depth buffer: base and final pass", kGfxRendererOpenGLES30, 2},
        {"2.0: base, separate depth and final pass", kGfxRendererOpenGLES20, 3},
    };
    Material* material = NewMaterial(kDeferredShader);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The renderer kind is passed to the constructor, so each case needs its own device in
        // place of the fixture's.
        RecordingGfxDevice device(c.renderer);
        SetGfxDevice(&device);
        TestRenderer* renderer = NewDrawn("object", Vector3f(0.0F, 0.0F, 10.0F), material);
        Camera* camera = NewDeferredCamera();

        RenderFrame(*camera);

        EXPECT_EQ(c.draws, renderer->drawn.size());
        DestroyAllGameObjectsAndComponents();
        // The order matters: the active texture is released and the pooled ones are freed while
        // the device they were used with is still current. The fixture's device must be back
        // before the loop body ends, since the local one is destroyed there.
        RenderTexture::SetActive(nullptr);
        GetRenderBufferManager().Cleanup();
        SetGfxDevice(&m_Device);
    }
}

// Puts a deferred and a forward-only object side by side, so one frame has to go through both
// loops.
TEST_F(DeferredLoop, ObjectsWithoutADeferredSubShaderAreDrawnByTheForwardLoop)
{
    TestRenderer* deferred = NewDrawn("deferred", Vector3f(-1.0F, 0.0F, 10.0F), NewMaterial(kDeferredShader));
    TestRenderer* forward = NewDrawn("forward", Vector3f(1.0F, 0.0F, 10.0F), NewMaterial(kForwardOnlyShader));
    Camera* camera = NewDeferredCamera();
    m_Device.ClearRecording();

    RenderFrame(*camera);

    // Two draws are the base and final passes; the forward object gets just its ForwardBase pass
    // and none from the deferred loop.
    EXPECT_EQ(2u, deferred->drawn.size());
    EXPECT_EQ(1u, forward->drawn.size());
    const std::vector<double> colours = PassColours();
    // Calling back on an empty vector is undefined, so the test stops here if nothing set a
    // colour.
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(0.625, colours.back()) << "the forward object after the deferred ones";
}
} // namespace
