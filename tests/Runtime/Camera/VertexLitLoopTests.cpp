// The vertex-lit render loop on the recording device with test renderers, reached through a camera
// on the vertex-lit path: the pass a lightmapped object draws with, equal consecutive objects set
// up once and merged into one batch, objects without a vertex-lit sub-shader left undrawn, and no
// shadow map drawn for a shadow-casting light.
#include "tests/Support/RendererTestWorld.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderLoops/ForwardVertexRenderLoop.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "tests/Support/PixelLightQuality.h"

namespace
{
// Runs whole frames through a camera and judges them from two sides: the renderers tell what was
// drawn and merged, the device's recorded calls tell which passes were set up.
class VertexLitLoop : public RendererWorld
{
protected:
    void SetUp() override
    {
        // The base world is set up before the recording device replaces the current one. The
        // keywords are reset here and in the tear-down because they are global and would carry
        // over between tests.
        RendererWorld::SetUp();
        SetGfxDevice(&m_Device);
        g_ShaderKeywords.Reset();
        InstallPixelLightQuality<4>();
    }
    void TearDown() override
    {
        // The context lets go of the lightmap settings before the loop destroys them, as they are
        // among the kept objects and the context would otherwise hold a dead pointer.
        SetManagerPtrInContext(ManagerContext::kLightmapSettings, nullptr);
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        m_Objects.clear();
        RendererWorld::TearDown();
        SetLightingServices(LightingServices());
        g_ShaderKeywords.Reset();
        // The device is a member of the fixture, so the global pointer to it is cleared here,
        // before the fixture itself goes away.
        SetGfxDevice(nullptr);
    }
    Material* NewMaterial(const std::string& shaderText)
    {
        Shader* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        shader->Reset();
        shader->SetScript(shaderText);
        Material* material = Material::CreateMaterial(*shader, 0);
        // The material is kept ahead of its shader, and the tear-down destroys in this order, so
        // no material outlives the shader it was made from.
        m_Objects.push_back(material);
        m_Objects.push_back(shader);
        return material;
    }
    TestRenderer* NewDrawn(const char* name, const Vector3f& position, Material* material)
    {
        TestRenderer* renderer = NewRenderer(name, position);
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(PPtr<Material>(material), 0);
        return renderer;
    }
    // One scene lightmap with a texture, so lightmap index 0 counts as lightmapped.
    void InstallOneLightmap()
    {
        // Both objects are entered in the list as soon as they are made, so the tear-down finds
        // them even when a test stops early.
        Texture2D* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
        m_Objects.push_back(texture);
        LightmapSettings* settings = static_cast<LightmapSettings*>(Object::Produce(ClassID(LightmapSettings)));
        m_Objects.push_back(settings);
        LightmapData data;
        data.m_Lightmap = texture;
        settings->SetLightmaps({data});
        SetManagerPtrInContext(ManagerContext::kLightmapSettings, settings);
    }
    static Camera* NewVertexLitCamera()
    {
        Camera* camera = NewCamera("camera");
        camera->SetRenderingPath(Camera::kRenderPathVertex);
        return camera;
    }
    // The red values of the fixed colours the frame's passes set, in order.
    std::vector<double> PassColours()
    {
        std::vector<double> reds;
        // A call without arguments is entered as -1, which is no colour a test uses. The number of
        // set-ups stays right and a comparison of colours fails visibly.
        for (const RecordingGfxDevice::Call& call : m_Device.FindCalls("SetColor"))
            reds.push_back(call.args.empty() ? -1.0 : call.args[0]);
        return reds;
    }

    RecordingGfxDevice m_Device;
    std::vector<Object*> m_Objects;
};

// Each pass sets its own fixed colour, so the recorded colours tell which passes were set up.
const char* const kVertexAndLightmapShader = "Shader \"Test/VertexLit\" { SubShader {"
                                             " Pass { Tags { \"LightMode\"=\"Vertex\" } Color (0.25,0,0,1) }"
                                             " Pass { Tags { \"LightMode\"=\"VertexLM\" } Color (0.75,0,0,1) } } }";

TEST_F(VertexLitLoop, TheStartUpInstallsTheLoopIntoItsSlot)
{
    // The test installs nothing itself, so the pointer in the slot must come from the start-up
    // code.
    EXPECT_EQ(&DoForwardVertexRenderLoop, GetRenderLoopPaths().forwardVertex);
}

TEST_F(VertexLitLoop, ALightmappedObjectDrawsItsLightmapPassAndAnUnlightmappedOneItsVertexPass)
{
    struct Case
    {
        const char* name;
        int lightmapIndex;
        double colour;
    };
    // The scene has one lightmap, so 0 is the only valid index. 255 means no lightmap, and 3
    // points past the end; both fall back to the vertex pass with red 0.25.
    const Case cases[] = {
        {"lightmapped: VERTEXLM only", 0, 0.75},
        {"no lightmap: VERTEX only", 255, 0.25},
        {"index past the scene's lightmaps: VERTEX", 3, 0.25},
    };
    InstallOneLightmap();
    Material* material = NewMaterial(kVertexAndLightmapShader);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestRenderer* renderer = NewDrawn("object", Vector3f(0.0F, 0.0F, 10.0F), material);
        renderer->SetLightmapIndexInt(c.lightmapIndex);
        Camera* camera = NewVertexLitCamera();
        m_Device.ClearRecording();

        RenderFrame(*camera);

        EXPECT_EQ(1u, renderer->drawn.size());
        // Comparing the whole list also rules out extra passes: a lightmapped object that drew
        // both would give 0.25 and 0.75 and fail.
        EXPECT_EQ(std::vector<double>({c.colour}), PassColours());
        // The renderer and the camera go at the end of each case, so the next frame holds one
        // object again. The material is not a component and serves all the cases.
        DestroyAllGameObjectsAndComponents();
    }
}

// Passes binding the vertex channel, so the batch collector can queue their objects.
const char* const kBatchableShader = "Shader \"Test/VertexBatch\" { SubShader {"
                                     " Pass { Tags { \"LightMode\"=\"Vertex\" } Color (0.5,0,0,1)"
                                     " BindChannels { Bind \"vertex\", vertex } } } }";
// The second pass is suitable too, so each object needs two set-ups. Drawing in merged batches
// would require one pass to stay set for all objects, which the change between the passes
// prevents.
const char* const kTwoPassShader = "Shader \"Test/VertexTwoPass\" { SubShader {"
                                   " Pass { Tags { \"LightMode\"=\"Vertex\" } Color (0.5,0,0,1)"
                                   " BindChannels { Bind \"vertex\", vertex } }"
                                   " Pass { Tags { \"LightMode\"=\"Always\" } Color (0.125,0,0,1)"
                                   " BindChannels { Bind \"vertex\", vertex } } } }";

TEST_F(VertexLitLoop, EqualConsecutiveObjectsAreSetUpOnceAndMergedIntoOneBatch)
{
    struct Case
    {
        const char* name;
        const char* shader;
        float secondScale;
        size_t setUps;
        size_t largestBatch;
    };
    // A largest batch of 0 means that no renderer led one. The four set-ups of the last case are
    // two objects times two passes, against a single set-up when the objects are equal and the
    // pass is the only one.
    const Case cases[] = {
        {"two identical objects: one set-up, one batch", kBatchableShader, 1.0F, 1, 2},
        {"another scale: set up again, not merged", kBatchableShader, 2.0F, 2, 0},
        {"two suitable passes: every pass set up, nothing merged", kTwoPassShader, 1.0F, 4, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Material* material = NewMaterial(c.shader);
        TestRenderer* a = NewDrawn("a", Vector3f(-1.0F, 0.0F, 10.0F), material);
        TestRenderer* b = NewDrawn("b", Vector3f(1.0F, 0.0F, 10.0F), material);
        b->GetGameObject().GetTransformPtr()->SetLocalScale(Vector3f(c.secondScale, c.secondScale, c.secondScale));
        Camera* camera = NewVertexLitCamera();
        m_Device.ClearRecording();

        RenderFrame(*camera);

        EXPECT_EQ(c.setUps, PassColours().size());
        size_t largest = 0;
        // Either renderer may end up leading the batch, depending on the sorting, so both are
        // searched for the largest size.
        for (TestRenderer* renderer : {a, b})
            for (size_t size : renderer->batchesLed)
                largest = std::max(largest, size);
        EXPECT_EQ(c.largestBatch, largest);
        DestroyAllGameObjectsAndComponents();
    }
}

TEST_F(VertexLitLoop, ObjectsWithoutAVertexLitSubShaderForTheirLightmapStateAreNotDrawn)
{
    InstallOneLightmap();
    Material* vertexOnly =
        NewMaterial("Shader \"Test/VertexOnly\" { SubShader { Pass { Tags { \"LightMode\"=\"Vertex\" } } } }");
    Material* forwardOnly =
        NewMaterial("Shader \"Test/ForwardOnly\" { SubShader { Pass { Tags { \"LightMode\"=\"ForwardBase\" } } } }");
    // Three objects in one frame: the first shows that the shader does draw without a lightmap, so
    // the second is left out for its lightmap alone and the third for lacking any vertex-lit pass.
    TestRenderer* unlightmapped = NewDrawn("unlightmapped", Vector3f(-1.0F, 0.0F, 10.0F), vertexOnly);
    TestRenderer* lightmapped = NewDrawn("lightmapped", Vector3f(0.0F, 0.0F, 10.0F), vertexOnly);
    lightmapped->SetLightmapIndexInt(0);
    TestRenderer* forward = NewDrawn("forward", Vector3f(1.0F, 0.0F, 10.0F), forwardOnly);

    RenderFrame(*NewVertexLitCamera());

    EXPECT_EQ(1u, unlightmapped->drawn.size());
    EXPECT_TRUE(lightmapped->drawn.empty()) << "its shader has no lightmapped vertex-lit passes";
    EXPECT_TRUE(forward->drawn.empty());
}

TEST_F(VertexLitLoop, LightsReachTheObjectAsVertexLightsAndNoShadowMapIsDrawn)
{
    Material* material = NewMaterial(kBatchableShader);
    TestRenderer* renderer = NewDrawn("object", Vector3f(0.0F, 0.0F, 10.0F), material);
    // The light's object starts inactive and is activated once type and shadows are set, so the
    // light enters the scene with its final settings.
    GameObject* go = NewGameObjectWithTransform("light", false);
    Light* light = static_cast<Light*>(AddComponent(*go, ClassID(Light)));
    light->SetType(kLightDirectional);
    light->SetShadows(1); // hard shadows
    go->Activate();
    Camera* camera = NewVertexLitCamera();
    m_Device.ClearRecording();

    RenderFrame(*camera);

    EXPECT_EQ(1u, renderer->drawn.size());
    // The recorded light call is the needed counterpart to the next check: it proves the light
    // reached the frame, so the missing shadow map is not simply due to a missing light.
    EXPECT_FALSE(m_Device.FindCalls("SetLight").empty()) << "the directional light as a vertex light";
    EXPECT_TRUE(m_Device.FindCalls("CreateRenderDepthSurface").empty()) << "no shadow map";
}
} // namespace
