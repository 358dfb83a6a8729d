// One forward frame under a directional light with hard shadows, drawn by one camera on the
// OpenGL ES 3.0 device over the no-op GL table: casters stand over a ground plane that receives
// their shadow, and the light's map is made, its casters culled, sorted and drawn every frame.
// Four caster materials take turns, so after sorting the casters' keys (material, mesh, transform
// type) change four times per map, and once more for the ground.
// - shadow_frame_1000_vs_100: the frame's time with 1,000 casters against 100 (goal at most 12:
//   the casters are culled, sorted and drawn in about linear time). The median of 5 rounds of each
//   size, each the frame's processor time.
// - caster_setups / distinct_caster_keys: the shadow-caster pass set-ups of one frame against the
//   distinct consecutive caster keys (equal when casters of one key share their set-up).
// - heap_calls_per_frame: the process's malloc/calloc/realloc calls per frame after the first
//   (goal 0: the caster arrays, sort buffers and culling lists live in the temporary allocator and
//   the map comes back from the texture pool).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Camera/RenderBufferManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Camera/Shadows.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Support/TestGameObjects.h"
#include "bench/Support/ThreadTime.h"
#include "bench/Support/CameraFrame.h"

namespace
{
constexpr int kCasterMaterials = 4;
// The ground shares the first material but its non-uniform scale gives it a transform type, and
// so a caster key, of its own.
constexpr int kDistinctCasterKeys = kCasterMaterials + 1;

const char* const kCasterShader =
    "Shader \"Bench/Caster\" { SubShader {"
    " Pass { Tags { \"LightMode\"=\"ForwardBase\" } BindChannels { Bind \"vertex\", vertex } }"
    " Pass { Tags { \"LightMode\"=\"ShadowCaster\" } BindChannels { Bind \"vertex\", vertex } }"
    " } }";

struct FrameCounters
{
    double seconds = 0.0;
    long heapCalls = 0;
    int casterSetups = 0;
};

class ShadowScene
{
public:
    explicit ShadowScene(int casterCount)
    {
        m_Settings = static_cast<RenderSettings*>(Object::Produce(ClassID(RenderSettings)));
        m_Settings->Reset();
        SetManagerPtrInContext(ManagerContext::kRenderSettings, m_Settings);
        Material* materials[kCasterMaterials];
        for (Material*& material : materials)
        {
            Shader* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
            shader->Reset();
            shader->SetScript(kCasterShader);
            m_Objects.push_back(shader);
            material = Material::CreateMaterial(*shader, 0);
            m_Objects.push_back(material);
        }
        Mesh* cube = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
        m_Objects.push_back(cube);
        cube->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        const float h = 0.1F;
        const Vector3f corners[4] = {Vector3f(-h, -h, 0), Vector3f(h, -h, 0), Vector3f(h, h, 0), Vector3f(-h, h, 0)};
        const uint32_t triangles[6] = {0, 2, 1, 0, 3, 2};
        cube->SetVertices(corners, 4);
        cube->SetIndices(triangles, 6, 0, kPrimitiveTriangles);

        // The ground, then the casters above it in a grid inside the view.
        AddRenderer(cube, materials[0], Vector3f(0.0F, -6.0F, 40.0F), Vector3f(400.0F, 1.0F, 400.0F));
        const int columns = 40;
        for (int i = 0; i < casterCount; ++i)
        {
            const float x = float(i % columns) * 0.8F - 16.0F;
            const float z = 20.0F + float(i / columns) * 0.8F;
            AddRenderer(cube, materials[i % kCasterMaterials], Vector3f(x, -4.0F, z), Vector3f(1.0F, 1.0F, 1.0F));
        }
        GameObject* lightObject = NewGameObjectWithTransform("sun", false);
        lightObject->GetTransformPtr()->SetRotation(EulerToQuaternion(Vector3f(1.2F, 0.3F, 0.0F)));
        Light* light = static_cast<Light*>(AddComponent(*lightObject, ClassID(Light)));
        light->SetType(kLightDirectional);
        light->SetShadows(1);
        lightObject->Activate();
        GameObject* cameraObject = NewGameObjectWithTransform("camera", false);
        m_Camera = static_cast<Camera*>(AddComponent(*cameraObject, ClassID(Camera)));
        m_Camera->SetRenderingPath(Camera::kRenderPathForward);
        m_Camera->SetFar(200.0F);
        cameraObject->Activate();
    }
    ~ShadowScene()
    {
        DestroyAllGameObjectsAndComponents();
        SetManagerPtrInContext(ManagerContext::kRenderSettings, nullptr);
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
        DestroySingleObject(m_Settings);
        Kesto::Scene::ResetForTests();
    }
    FrameCounters Frame(GfxDevice& device)
    {
        FrameCounters counters;
        const long heap = gProcessHeapCalls.load();
        const int setups = GetShadowCasterPassSetupCount();
        const double start = ThreadSeconds();
        RunCameraFrame(device, *m_Camera);
        if (RenderBufferManager* pool = GetRenderBufferManagerPtr())
            pool->GarbageCollect(15);
        counters.seconds = ThreadSeconds() - start;
        counters.heapCalls = gProcessHeapCalls.load() - heap;
        counters.casterSetups = GetShadowCasterPassSetupCount() - setups;
        return counters;
    }

private:
    void AddRenderer(Mesh* mesh, Material* material, const Vector3f& position, const Vector3f& scale)
    {
        GameObject* go = NewGameObjectWithTransform("object", false);
        go->GetTransformPtr()->SetPosition(position);
        go->GetTransformPtr()->SetLocalScale(scale);
        auto* renderer = static_cast<MeshRenderer*>(AddComponent(*go, ClassID(MeshRenderer)));
        renderer->SetSharedMesh(PPtr<Mesh>(mesh));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(PPtr<Material>(material), 0);
        go->Activate();
    }

    RenderSettings* m_Settings = nullptr;
    Camera* m_Camera = nullptr;
    std::vector<Object*> m_Objects;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median frame and the summed counters of `frames` frames after two to warm up (the first
// takes the map from a new pool texture; after it the temporary stack grows to the frame's need).
FrameCounters Measure(GfxDevice& device, int casters, int frames, double& medianSeconds)
{
    ShadowScene scene(casters);
    scene.Frame(device);
    scene.Frame(device);
    FrameCounters sum;
    std::vector<double> seconds;
    for (int f = 0; f < frames; ++f)
    {
        const FrameCounters one = scene.Frame(device);
        seconds.push_back(one.seconds);
        sum.heapCalls += one.heapCalls;
        sum.casterSetups = one.casterSetups;
    }
    medianSeconds = Median(seconds);
    return sum;
}

void BM_ShadowFrame1000Versus100(benchmark::State& state)
{
    MemoryManager::StaticInitialize();
    InitializeEngineClassesOnce();
    // The no-op table, whose frame buffers are complete.
    InstallFakeGLDriver(FakeGLDriver());
    gGraphicsCaps = GraphicsCaps();
    gGraphicsCaps.gles.maxAttributes = 16;
    gGraphicsCaps.maxTexUnits = 8;
    gGraphicsCaps.maxTexCoords = 8;
    g_GraphicsCapsGLES = &gGraphicsCaps.gles;
    auto device = std::make_unique<GfxDeviceGLES30>(nullptr);
    SetGfxDevice(device.get());
    // What shadows need of the device, as the 3.0 back end finds it on Mesa (the no-op table
    // answers no query).
    gGraphicsCaps.shaderCaps = 30;
    gGraphicsCaps.hasRenderToTexture = gGraphicsCaps.hasRenderToCubemap = true;
    gGraphicsCaps.npotRT = 2;
    gGraphicsCaps.hasNativeShadowMap = true;
    gGraphicsCaps.hasShadowCollectorPass = false;
    gGraphicsCaps.maxRenderTextureSize = gGraphicsCaps.maxCubeMapSize = 4096;
    gGraphicsCaps.videoMemoryMB = 512.0F;
    for (RenderTextureFormat f : {kRTFormatARGB32, kRTFormatDepth, kRTFormatShadowMap})
        gGraphicsCaps.supportsRenderTextureFormat[f] = true;
    const Texture::CapsSource savedCaps = Texture::GetCapsSource();
    const Texture::DeviceSource savedDevice = Texture::GetDeviceSource();
    Texture::SetCapsSource([] { return static_cast<const GraphicsCaps*>(&gGraphicsCaps); });
    Texture::SetDeviceSource([] { return &GetGfxDevice(); });
    if (GetRenderBufferManagerPtr() == nullptr)
        RenderBufferManager::InitRenderBufferManager();
    RenderManager::SetWindowRect({0.0F, 0.0F, 1024.0F, 768.0F});
    LightingServices services;
    services.currentQuality = [] {
        LightingQuality quality;
        quality.pixelLightCount = 2;
        quality.shadows = 1;
        quality.shadowDistance = 60.0F;
        quality.shadowResolution = 1;
        return quality;
    };
    SetLightingServices(services);

    const int frames = IsBenchmarkSmokeRun() ? 2 : 10;
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 5;
    double ratio = 0.0, heapCalls = 0.0;
    int setups = 0;
    for (auto _ : state)
    {
        std::vector<double> small, large;
        long heap = 0;
        for (int r = 0; r < rounds; ++r)
        {
            double smallSeconds = 0.0, largeSeconds = 0.0;
            const FrameCounters a = Measure(*device, 100, frames, smallSeconds);
            const FrameCounters b = Measure(*device, 1000, frames, largeSeconds);
            small.push_back(smallSeconds);
            large.push_back(largeSeconds);
            heap += a.heapCalls + b.heapCalls;
            setups = b.casterSetups;
            if (a.casterSetups != kDistinctCasterKeys || b.casterSetups != kDistinctCasterKeys)
                state.SkipWithError("the caster set-ups differ from the distinct consecutive caster keys");
        }
        ratio = Median(large) / Median(small);
        heapCalls = double(heap) / (rounds * frames * 2);
    }
    ReportGoal(state, "shadow_frame_1000_vs_100", ratio, Goal::AtMost, 12);
    state.counters["caster_setups"] = setups;
    state.counters["distinct_caster_keys"] = kDistinctCasterKeys;
    ReportGoal(state, "heap_calls_per_frame", heapCalls, Goal::AtMost, 0);

    SetLightingServices(LightingServices());
    GetRenderBufferManager().Cleanup();
    RenderManager::SetWindowRect({});
    Texture::SetCapsSource(savedCaps);
    Texture::SetDeviceSource(savedDevice);
    SetGfxDevice(nullptr);
    device.reset();
    RestoreGLFunctions();
}
BENCHMARK(BM_ShadowFrame1000Versus100)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
