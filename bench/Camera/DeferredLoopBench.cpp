// One deferred lighting frame of 200 mesh renderers drawn by one camera on the OpenGL ES 3.0
// device over the no-op GL table, under 16 and under 4 point lights inside the view, and with no
// light for the base and final passes alone.
// - lighting_16_vs_4: the lighting pass's time (the loop's time less that of the frame without
//   lights) with 16 lights against 4 (goal at most 4.5: linear in the lights).
//   The median of 5 rounds, each the loop's fastest frame of 40 in processor time.
// - draws_per_light: the lighting pass's draws per light (the frame's draws less those of the
//   frame without lights): one per light pass and one for a volume mark (goal at most 2: each
//   light here has one pass and may be marked).
// - base_stencil_sets: stencil values the base pass set in one frame (every object writes 192:
//   goal 1, set only on change).
// - heap_calls_per_frame: the process's malloc/calloc/realloc calls inside the loop per frame
//   after the first frames (goal 0).
// - static_batches_per_pass, static_members_per_pass: the same 200 objects statically batched
//   (sub-meshes of one combined mesh, no lights): the static batches each of the base and final
//   passes draws (goal 1: every object continues the batch of the one before) and the objects
//   they hold (goal 200).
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
#include "Runtime/Camera/RenderLoops/PrePassRenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Support/PixelLightQuality.h"
#include "tests/Support/TestGameObjects.h"
#include "bench/Support/ThreadTime.h"
#include "bench/Support/CameraFrame.h"

namespace
{
// Renders complete camera frames on a device that counts draws, stencil sets and static batches,
// and hooks the deferred loop to measure it alone. The benchmark function swaps its own loop into
// the render paths; that loop calls the saved one and adds the differences of the device's
// counters to the current record. Each measurement builds a scene, runs two unrecorded frames,
// then switches recording on through a shared pointer. Device, capabilities and loop are global
// state, so they must be set before the first scene and put back after the last.
constexpr int kObjects = 200;
const char* const kDeferredShader = "Shader \"Bench/Deferred\" { SubShader {"
                                    " Pass { Tags { \"LightMode\"=\"PrePassBase\" }"
                                    " BindChannels { Bind \"vertex\", vertex } }"
                                    " Pass { Tags { \"LightMode\"=\"PrePassFinal\" }"
                                    " BindChannels { Bind \"vertex\", vertex } } } }";
// The scene's constructor registers this shader with the script mapper under the same name, so the
// two strings must stay equal.
const char* const kLightShader = "Shader \"Hidden/Internal-PrePassLighting\" { SubShader { Pass { } Pass { } } }";

// The 3.0 device counting raster-state and stencil sets.
class CountingDevice : public GfxDeviceGLES30
{
public:
    CountingDevice() : GfxDeviceGLES30(nullptr) {}
    void BeforeDrawCall(bool immediateMode) override
    {
        // Like the other overrides, this one only counts and then forwards, so the frame runs as
        // it would on the plain device.
        ++draws;
        GfxDeviceGLES30::BeforeDrawCall(immediateMode);
    }
    void SetStencilState(const DeviceStencilState* state, int ref) override
    {
        // A null state is passed on without being counted. States with another write mask are
        // forwarded uncounted too.
        if (state != nullptr && state->sourceState.writeMask == 239)
            ++baseStencilSets;
        GfxDeviceGLES30::SetStencilState(state, ref);
    }
    void StaticBatchMesh(unsigned firstVertex, unsigned vertexCount, const IndexBufferData& indices,
                         unsigned firstIndexByte, unsigned indexCount) override
    {
        // Runs once per mesh added to a batch, while the end call below runs once per finished
        // batch: 200 objects in one batch give 200 members and 1 batch.
        ++staticMembers;
        GfxDeviceGLES30::StaticBatchMesh(firstVertex, vertexCount, indices, firstIndexByte, indexCount);
    }
    void EndStaticBatching(VBO& vbo, const Matrix4x4f& matrix, TransformType transformType, int sourceChannels) override
    {
        ++staticBatches;
        GfxDeviceGLES30::EndStaticBatching(vbo, matrix, transformType, sourceChannels);
    }
    uint64_t draws = 0;
    uint64_t baseStencilSets = 0;
    uint64_t staticBatches = 0;
    uint64_t staticMembers = 0;
};

// Sums over the recorded frames, except for the fastest time, which is a minimum over calls of the
// loop.
struct Counters
{
    double seconds = 0.0;
    // The fastest frame: the least disturbed by other work on the machine.
    double fastest = 1e9;
    long heapCalls = 0;
    uint64_t draws = 0;
    uint64_t baseStencilSets = 0;
    uint64_t staticBatches = 0;
    uint64_t staticMembers = 0;
};
// Null means that nothing is recorded. Otherwise it points at a local variable of Measure, which
// therefore has to clear it before returning.
Counters* s_Counters = nullptr;
CountingDevice* s_Device = nullptr;
// The engine's own loop, saved before the measuring one is installed. Taking the type from the
// struct's field keeps the two signatures in step.
decltype(RenderLoopPaths::prePass) s_Loop = nullptr;

// Takes the place of the deferred loop in the render paths, so its signature must match theirs. It
// remembers the counters, runs the saved loop and records the differences; work of the frame
// outside the loop stays out of the figures.
void MeasuredLoop(RenderLoopContext& context, RenderObjectList& objects, RenderObjectList& leftovers,
                  RenderTexture*& depth, RenderTexture*& depthNormals, RenderTexture*& screenShadow,
                  ActiveLights* lights, bool linear, bool* resolved)
{
    const long heap = gProcessHeapCalls.load();
    const uint64_t raster = s_Device->draws;
    const uint64_t stencil = s_Device->baseStencilSets;
    const uint64_t batches = s_Device->staticBatches;
    const uint64_t members = s_Device->staticMembers;
    // The clock is read right next to the call, so reading the counters is not part of the
    // measured time.
    const double start = ThreadSeconds();
    s_Loop(context, objects, leftovers, depth, depthNormals, screenShadow, lights, linear, resolved);
    const double end = ThreadSeconds();
    // Warm-up frames leave here: the loop has run in full, but nothing is added.
    if (s_Counters == nullptr)
        return;
    s_Counters->seconds += end - start;
    s_Counters->fastest = std::min(s_Counters->fastest, end - start);
    s_Counters->heapCalls += gProcessHeapCalls.load() - heap;
    s_Counters->draws += s_Device->draws - raster;
    s_Counters->baseStencilSets += s_Device->baseStencilSets - stencil;
    s_Counters->staticBatches += s_Device->staticBatches - batches;
    s_Counters->staticMembers += s_Device->staticMembers - members;
}

// Owns all that one measured scene needs and enters its settings and script mapper in the global
// manager context. Because of that shared context only one scene may exist at a time; the
// destructor clears it for the next.
class DeferredScene
{
public:
    // Statically batched: each object draws its own sub-mesh of one combined mesh whose
    // vertices are already in world space.
    DeferredScene(int lightCount, bool staticBatched)
    {
        m_Settings = static_cast<RenderSettings*>(Object::Produce(ClassID(RenderSettings)));
        m_Settings->Reset();
        SetManagerPtrInContext(ManagerContext::kRenderSettings, m_Settings);
        m_Registry = static_cast<ScriptMapper*>(Object::Produce(ClassID(ScriptMapper)));
        SetManagerPtrInContext(ManagerContext::kScriptMapper, m_Registry);
        m_Registry->AddShader(NewShader(kLightShader), "Hidden/Internal-PrePassLighting");
        Material* material = Material::CreateMaterial(*NewShader(kDeferredShader), 0);
        m_Objects.push_back(material);
        Mesh* quad = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
        m_Objects.push_back(quad);
        quad->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        const float h = 0.1F;
        const Vector3f corners[4] = {Vector3f(-h, -h, 0), Vector3f(h, -h, 0), Vector3f(h, h, 0), Vector3f(-h, h, 0)};
        // Two triangles sharing the diagonal from corner 0 to corner 2.
        const uint32_t triangles[6] = {0, 2, 1, 0, 3, 2};
        quad->SetVertices(corners, 4);
        quad->SetIndices(triangles, 6, 0, kPrimitiveTriangles);
        // One flat quad serves as all three light meshes: the GL calls do nothing, so the shape
        // has no effect on the picture.
        SetPrePassLightMeshesForTests(quad, quad, quad);
        // Runs once the lighting shader and the light meshes are in place, and again in the
        // destructor, so that nothing kept for one scene is carried into another.
        ResetPrePassResourcesForTests();

        const int columns = 20;
        // Lays the objects out in 10 rows of 20, half a unit apart, with depths from 20 to 24. The
        // integer division picks the row: object 47 is in column 7 of row 2 and lands at (-1.5,
        // -1.5, 22).
        const auto placeOf = [](int i) {
            return Vector3f(float(i % columns) * 0.5F - 5.0F, float(i / columns) * 0.5F - 2.5F, 20.0F + float(i % 5));
        };
        Mesh* combined = nullptr;
        if (staticBatched)
        {
            combined = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
            m_Objects.push_back(combined);
            combined->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
            std::vector<Vector3f> vertices;
            for (int i = 0; i < kObjects; ++i)
                for (const Vector3f& corner : corners)
                    vertices.push_back(corner + placeOf(i));
            combined->SetVertices(vertices.data(), static_cast<int>(vertices.size()));
            // The sub-meshes must exist before the loop below fills them by index.
            combined->SetSubMeshCount(kObjects, false);
            for (int i = 0; i < kObjects; ++i)
            {
                // Each object owns four consecutive vertices, so its indices are shifted by 4 * i:
                // object 3 uses 12, 14, 13, 12, 15, 14.
                uint32_t indices[6];
                for (int k = 0; k < 6; ++k)
                    indices[k] = triangles[k] + uint32_t(4 * i);
                combined->SetIndices(indices, 6, uint32_t(i), kPrimitiveTriangles);
            }
        }
        for (int i = 0; i < kObjects; ++i)
        {
            // The object is activated only after its mesh and material are set, so it does not
            // enter the scene half configured. Lights and camera follow the same order.
            GameObject* go = NewGameObjectWithTransform("object", false);
            // Batched objects keep their initial transform: their vertices already contain the
            // position, and moving them as well would apply it twice.
            if (!staticBatched)
                go->GetTransformPtr()->SetPosition(placeOf(i));
            auto* renderer = static_cast<MeshRenderer*>(AddComponent(*go, ClassID(MeshRenderer)));
            renderer->SetSharedMesh(PPtr<Mesh>(staticBatched ? combined : quad));
            renderer->SetMaterialCount(1);
            renderer->SetMaterial(PPtr<Material>(material), 0);
            if (staticBatched)
                renderer->SetSubsetIndex(0, i);
            go->Activate();
        }
        for (int l = 0; l < lightCount; ++l)
        {
            GameObject* go = NewGameObjectWithTransform("light", false);
            // Four lights to a row, one unit in front of the nearest objects: light 6 sits at (1,
            // -0.5, 19). The run with 4 lights fills only the lowest row, the run with 16 all
            // four.
            go->GetTransformPtr()->SetPosition(Vector3f(float(l % 4) * 2.0F - 3.0F, float(l / 4) - 1.5F, 19.0F));
            Light* light = static_cast<Light*>(AddComponent(*go, ClassID(Light)));
            light->SetType(kLightPoint);
            light->SetRange(3.0F);
            go->Activate();
        }
        GameObject* cameraObject = NewGameObjectWithTransform("camera", false);
        m_Camera = static_cast<Camera*>(AddComponent(*cameraObject, ClassID(Camera)));
        m_Camera->SetRenderingPath(Camera::kRenderPathPrePass);
        m_Camera->SetFar(200.0F);
        cameraObject->Activate();
    }
    // Tears down users before what they use: game objects go before the meshes and materials they
    // refer to, and the managers leave the context before they are destroyed.
    ~DeferredScene()
    {
        DestroyAllGameObjectsAndComponents();
        SetPrePassLightMeshesForTests(nullptr, nullptr, nullptr);
        ResetPrePassResourcesForTests();
        SetManagerPtrInContext(ManagerContext::kRenderSettings, nullptr);
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        // No pooled texture may still be the active target when the pool is emptied on the next
        // line.
        RenderTexture::SetActive(nullptr);
        GetRenderBufferManager().Cleanup();
        // Reverse order of creation, so the material is destroyed before the shader it was made
        // from.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
        DestroySingleObject(m_Registry);
        DestroySingleObject(m_Settings);
        Kesto::Scene::ResetForTests();
    }
    void Frame(CountingDevice& device) { RunCameraFrame(device, *m_Camera); }

private:
    // The shader is entered in the scene's list and destroyed with it, so callers must not destroy
    // it themselves.
    Shader* NewShader(const char* text)
    {
        Shader* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        shader->Reset();
        shader->SetScript(text);
        m_Objects.push_back(shader);
        return shader;
    }

    RenderSettings* m_Settings = nullptr;
    ScriptMapper* m_Registry = nullptr;
    Camera* m_Camera = nullptr;
    std::vector<Object*> m_Objects;
};

// Takes a copy, so sorting leaves the caller's list alone. The list must not be empty. An even
// count gives the upper of the two middle values, {1, 2, 3, 4} giving 3, but the callers pass 5
// rounds or 1.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Counters Measure(CountingDevice& device, int lights, int frames, bool staticBatched = false)
{
    DeferredScene scene(lights, staticBatched);
    // Two frames before recording starts, so that allocations made once for a new scene do not
    // count as cost per frame.
    scene.Frame(device);
    scene.Frame(device);
    Counters counters;
    s_Counters = &counters;
    for (int f = 0; f < frames; ++f)
        scene.Frame(device);
    s_Counters = nullptr;
    return counters;
}

void BM_DeferredFrame16Versus4Lights(benchmark::State& state)
{
    MemoryManager::StaticInitialize();
    InitializeEngineClassesOnce();
    SetGLNoOpFunctions();
    gGraphicsCaps = GraphicsCaps();
    gGraphicsCaps.gles.maxAttributes = 16;
    gGraphicsCaps.maxTexUnits = 8;
    gGraphicsCaps.maxTexCoords = 8;
    gGraphicsCaps.shaderCaps = 30;
    gGraphicsCaps.hasRenderToTexture = true;
    gGraphicsCaps.hasPrePassRenderLoop = true;
    gGraphicsCaps.hasCameraDepthTexture = true;
    gGraphicsCaps.npotRT = 2;
    gGraphicsCaps.maxRenderTextureSize = 4096;
    for (RenderTextureFormat f : {kRTFormatARGB32, kRTFormatDepth, kRTFormatARGBHalf})
        gGraphicsCaps.supportsRenderTextureFormat[f] = true;
    g_GraphicsCapsGLES = &gGraphicsCaps.gles;
    // Created after the no-op GL functions are set, so that the device's GL calls have something
    // to land on.
    auto device = std::make_unique<CountingDevice>();
    s_Device = device.get();
    // The deferred path's needs, which the no-op table cannot report.
    gGraphicsCaps.hasPrePassRenderLoop = true;
    gGraphicsCaps.hasCameraDepthTexture = true;
    gGraphicsCaps.hasRenderToTexture = true;
    // The previous sources are kept so that the end of the benchmark can put them back.
    const Texture::CapsSource capsSource = Texture::GetCapsSource();
    Texture::SetCapsSource([] { return static_cast<const GraphicsCaps*>(&gGraphicsCaps); });
    const Texture::DeviceSource deviceSource = Texture::GetDeviceSource();
    Texture::SetDeviceSource([] { return &GetGfxDevice(); });
    SetGfxDevice(device.get());
    RenderBufferManager::InitRenderBufferManager();
    RenderManager::SetWindowRect({0.0F, 0.0F, 1024.0F, 768.0F});
    InstallPixelLightQuality<4>();
    // Works on a copy of the path table and replaces only the deferred entry. The saved loop must
    // be set before the new table is installed, since the measuring loop calls through it.
    RenderLoopPaths paths = GetRenderLoopPaths();
    s_Loop = paths.prePass;
    paths.prePass = &MeasuredLoop;
    SetRenderLoopPaths(paths);

    const int frames = IsBenchmarkSmokeRun() ? 2 : 40;
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 5;
    double ratio = 0.0, perLight = 0.0, baseStencil = 0.0, heapCalls = 0.0, staticBatches = 0.0, staticMembers = 0.0;
    for (auto _ : state)
    {
        std::vector<double> none, four, sixteen;
        long heap = 0;
        for (int r = 0; r < rounds; ++r)
        {
            // The three light counts take turns within each round, so a slow drift of the
            // machine's speed touches all of them alike.
            const Counters c0 = Measure(*device, 0, frames);
            const Counters c4 = Measure(*device, 4, frames);
            const Counters c16 = Measure(*device, 16, frames);
            none.push_back(c0.fastest);
            four.push_back(c4.fastest);
            sixteen.push_back(c16.fastest);
            // The frame without lights draws only the base and final passes.
            perLight = double(c16.draws - c0.draws) / (16.0 * frames);
            // Overwritten in each round, as are the draws per light, so the last round's value is
            // reported. For the draws, 40 frames with 16 lights divide by 640: 1,280 extra draws
            // give 2.
            baseStencil = double(c16.baseStencilSets) / frames;
            heap += c0.heapCalls + c4.heapCalls + c16.heapCalls;
        }
        const double base = Median(none);
        // Subtracting the frame without lights leaves the lighting pass: medians of 1.0, 1.5 and
        // 3.0 ms give 2.0 / 0.5 = 4. The lower bounds keep noise from producing a negative ratio
        // or a division by zero.
        ratio = std::max(0.0, Median(sixteen) - base) / std::max(1e-9, Median(four) - base);
        // Averages over all recorded frames of the three light counts: 5 rounds of 40 frames make
        // 600.
        heapCalls = double(heap) / (rounds * frames * 3);
        const Counters batched = Measure(*device, 0, frames, true);
        // Divides by two passes per frame, base and final: over 40 frames, 80 batches give 1 and
        // 16,000 members give 200.
        staticBatches = double(batched.staticBatches) / (2.0 * frames);
        staticMembers = double(batched.staticMembers) / (2.0 * frames);
    }
    ReportGoal(state, "lighting_16_vs_4", ratio, Goal::AtMost, 4.5);
    ReportGoal(state, "draws_per_light", perLight, Goal::AtMost, 2);
    ReportGoal(state, "base_stencil_sets", baseStencil, Goal::Exactly, 1);
    ReportGoal(state, "heap_calls_per_frame", heapCalls, Goal::AtMost, 0);
    ReportGoal(state, "static_batches_per_pass", staticBatches, Goal::Exactly, 1);
    ReportGoal(state, "static_members_per_pass", staticMembers, Goal::Exactly, kObjects);

    // The local table still holds the measuring loop, so the saved one goes back in before the
    // table is installed again.
    paths.prePass = s_Loop;
    SetRenderLoopPaths(paths);
    SetLightingServices(LightingServices());
    RenderManager::SetWindowRect({});
    RenderBufferManager::CleanupRenderBufferManager();
    Texture::SetCapsSource(capsSource);
    Texture::SetDeviceSource(deviceSource);
    // The device is detached from the engine before it is destroyed. No scene is left by now,
    // since each one ended with its measurement.
    SetGfxDevice(nullptr);
    device.reset();
    s_Device = nullptr;
    RestoreGLFunctions();
}
BENCHMARK(BM_DeferredFrame16Versus4Lights)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
