// The forward render loop over mesh renderers under 4 directional lights, drawn by one camera on
// the OpenGL ES 3.0 device over the no-op GL table. Half the objects use a shader with a base and
// an additive pass, half one with a base pass only; eight materials (four of each shader) take
// turns. Directional lights reach every object alike, so each object's light block is its
// shader's block and the state sequence the loop draws is known: after sorting, one state per
// material for the base passes, then one per additive light of every additive pass (an additive
// pass never repeats the state before it).
// - forward_loop_4000_vs_1000: the loop's time for 4,000 objects against 1,000 (expected near 4:
//   the loop is linear in the objects but for the sort; goal at most 4.4, linear growth).
//   The median of 5 rounds of each size, each the loop's processor time per frame.
// - outside_temp_allocations_per_frame: engine allocation calls of the loop outside the
//   temporary allocator per frame after warm-up (expected 0).
// - heap_calls_per_frame_1000 / _4000: the process's malloc/calloc/realloc calls inside the loop
//   per frame after warm-up (goal 0 for both: at 4,000 objects the light blocks, reserved at 160
//   bytes per object, outgrow the main thread's 512 KB temporary stack in the first frame, and the
//   frame maintenance grows the stack to the frame's need once it is empty again).
// - pass_setups: passes the loop applied in one frame (counted at the device: every pass
//   application sets its depth state once); distinct_states: the distinct consecutive states of
//   that frame as the scene makes them (8 materials + 3 additive lights × the two-pass objects).
//   Equal when equal consecutive states skip their set-up; more set-ups than states would mean
//   repeated states set up again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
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
// The thread's processor time: on a shared machine a longer frame is likelier to be preempted,
// which wall time would count against it.
constexpr int kMaterials = 8;      // the first half two-pass, the second half one-pass
constexpr int kAdditiveLights = 3; // the 4 directional lights: one main, three additive
constexpr int kPixelLightCount = 4;

const char* const kTwoPassShader = "Shader \"Bench/ForwardTwoPass\" { SubShader {"
                                   " Pass { Tags { \"LightMode\"=\"ForwardBase\" }"
                                   " BindChannels { Bind \"vertex\", vertex } }"
                                   " Pass { Tags { \"LightMode\"=\"ForwardAdd\" }"
                                   " BindChannels { Bind \"vertex\", vertex } } } }";
const char* const kOnePassShader = "Shader \"Bench/ForwardOnePass\" { SubShader {"
                                   " Pass { Tags { \"LightMode\"=\"ForwardBase\" }"
                                   " BindChannels { Bind \"vertex\", vertex } } } }";

// The 3.0 device counting its depth-state sets: one per applied pass.
class CountingDevice : public GfxDeviceGLES30
{
public:
    CountingDevice() : GfxDeviceGLES30(nullptr) {}
    void SetDepthState(const DeviceDepthState* state) override
    {
        ++depthStateSets;
        GfxDeviceGLES30::SetDepthState(state);
    }
    uint64_t depthStateSets = 0;
};

// What the loop did inside the forward path, summed over the frames measured.
struct LoopCounters
{
    double seconds = 0.0;
    uint64_t outsideTempAllocations = 0;
    long heapCalls = 0;
    uint64_t passSetups = 0;
};
LoopCounters* s_Counters = nullptr;
CountingDevice* s_Device = nullptr;
decltype(RenderLoopPaths::forwardShader) s_ForwardLoop = nullptr;

// Stands in the forward slot around the engine's loop, measuring only the loop.
void MeasuredForwardLoop(RenderLoopContext& context, RenderObjectList& objects, bool opaque, bool noCrossObjectBatching,
                         RenderTexture* screenShadowTexture, ActiveLights* lights, bool linear, bool clearPending)
{
    MemoryManager& memory = GetMemoryManager();
    const uint64_t calls = memory.GetAllocationCallCount();
    const uint64_t tempCalls = memory.GetTempAllocationCallCount();
    const long heap = gProcessHeapCalls.load();
    const uint64_t setups = s_Device->depthStateSets;
    const double start = ThreadSeconds();
    s_ForwardLoop(context, objects, opaque, noCrossObjectBatching, screenShadowTexture, lights, linear, clearPending);
    const double end = ThreadSeconds();
    if (s_Counters == nullptr)
        return;
    s_Counters->seconds += end - start;
    s_Counters->outsideTempAllocations +=
        (memory.GetAllocationCallCount() - calls) - (memory.GetTempAllocationCallCount() - tempCalls);
    s_Counters->heapCalls += gProcessHeapCalls.load() - heap;
    s_Counters->passSetups += s_Device->depthStateSets - setups;
}

class ForwardScene
{
public:
    explicit ForwardScene(int objectCount)
    {
        m_Settings = static_cast<RenderSettings*>(Object::Produce(ClassID(RenderSettings)));
        m_Settings->Reset();
        SetManagerPtrInContext(ManagerContext::kRenderSettings, m_Settings);
        Material* materials[kMaterials];
        Shader* twoPass = NewShader(kTwoPassShader);
        Shader* onePass = NewShader(kOnePassShader);
        for (int m = 0; m < kMaterials; ++m)
        {
            materials[m] = Material::CreateMaterial(m < kMaterials / 2 ? *twoPass : *onePass, 0);
            m_Objects.push_back(materials[m]);
        }
        Mesh* quad = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
        m_Objects.push_back(quad);
        quad->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        const float h = 0.1F;
        const Vector3f corners[4] = {Vector3f(-h, -h, 0), Vector3f(h, -h, 0), Vector3f(h, h, 0), Vector3f(-h, h, 0)};
        const uint32_t triangles[6] = {0, 2, 1, 0, 3, 2};
        quad->SetVertices(corners, 4);
        quad->SetIndices(triangles, 6, 0, kPrimitiveTriangles);

        // A grid in front of the camera, every object inside its view.
        const int columns = 80;
        for (int i = 0; i < objectCount; ++i)
        {
            GameObject* go = NewGameObjectWithTransform("object", false);
            const float x = float(i % columns) * 0.5F - 20.0F;
            const float y = float(i / columns) * 0.5F - 12.0F;
            go->GetTransformPtr()->SetPosition(Vector3f(x, y, 60.0F + float(i % 7)));
            auto* renderer = static_cast<MeshRenderer*>(AddComponent(*go, ClassID(MeshRenderer)));
            renderer->SetSharedMesh(PPtr<Mesh>(quad));
            renderer->SetMaterialCount(1);
            renderer->SetMaterial(PPtr<Material>(materials[i % kMaterials]), 0);
            go->Activate();
            if (i % kMaterials < kMaterials / 2)
                ++m_TwoPassObjects;
        }
        // Four directional lights of distinct intensities: the strongest is every object's main
        // light, the others its additive lights (or, for the one-pass shader, its harmonics).
        const float intensities[4] = {1.0F, 0.8F, 0.6F, 0.4F};
        for (float intensity : intensities)
        {
            GameObject* go = NewGameObjectWithTransform("light", false);
            Light* light = static_cast<Light*>(AddComponent(*go, ClassID(Light)));
            light->SetType(kLightDirectional);
            light->SetIntensity(intensity);
            go->Activate();
        }
        GameObject* cameraObject = NewGameObjectWithTransform("camera", false);
        m_Camera = static_cast<Camera*>(AddComponent(*cameraObject, ClassID(Camera)));
        m_Camera->SetRenderingPath(Camera::kRenderPathForward);
        m_Camera->SetClearFlags(Camera::kDontClear);
        m_Camera->SetFar(200.0F);
        cameraObject->Activate();
    }
    ~ForwardScene()
    {
        DestroyAllGameObjectsAndComponents();
        SetManagerPtrInContext(ManagerContext::kRenderSettings, nullptr);
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
        DestroySingleObject(m_Settings);
        Kesto::Scene::ResetForTests();
    }

    // One frame as the player runs it: the renderers' updates, then the camera's cull and render.
    void Frame(CountingDevice& device) { RunCameraFrame(device, *m_Camera); }
    uint64_t ExpectedDistinctStates() const { return kMaterials + uint64_t(kAdditiveLights) * m_TwoPassObjects; }

private:
    Shader* NewShader(const char* text)
    {
        Shader* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        shader->Reset();
        shader->SetScript(text);
        m_Objects.push_back(shader);
        return shader;
    }

    RenderSettings* m_Settings = nullptr;
    Camera* m_Camera = nullptr;
    std::vector<Object*> m_Objects;
    uint64_t m_TwoPassObjects = 0;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs `frames` measured frames of a scene of `objectCount` objects after two to warm up.
LoopCounters Measure(CountingDevice& device, int objectCount, int frames, uint64_t& expectedStates)
{
    ForwardScene scene(objectCount);
    scene.Frame(device);
    scene.Frame(device);
    LoopCounters counters;
    s_Counters = &counters;
    for (int f = 0; f < frames; ++f)
        scene.Frame(device);
    s_Counters = nullptr;
    expectedStates = scene.ExpectedDistinctStates();
    return counters;
}

void BM_ForwardLoop4000Versus1000(benchmark::State& state)
{
    // The main thread's temporary allocator, as the player's start-up makes it.
    MemoryManager::StaticInitialize();
    InitializeEngineClassesOnce();
    SetGLNoOpFunctions();
    // The limits a 3.0 device reads from the driver (the no-op table answers none).
    gGraphicsCaps = GraphicsCaps();
    gGraphicsCaps.gles.maxAttributes = 16;
    gGraphicsCaps.maxTexUnits = 8;
    gGraphicsCaps.maxTexCoords = 8;
    g_GraphicsCapsGLES = &gGraphicsCaps.gles;
    auto device = std::make_unique<CountingDevice>();
    s_Device = device.get();
    SetGfxDevice(device.get());
    RenderManager::SetWindowRect({0.0F, 0.0F, 1024.0F, 768.0F});
    InstallPixelLightQuality<kPixelLightCount>();
    RenderLoopPaths paths = GetRenderLoopPaths();
    s_ForwardLoop = paths.forwardShader;
    paths.forwardShader = &MeasuredForwardLoop;
    SetRenderLoopPaths(paths);

    // Rounds of both sizes in turn; the ratio of the median frame times of the rounds (the
    // machine may be shared: a round that was slowed down moves the median little).
    const int frames = IsBenchmarkSmokeRun() ? 2 : 10;
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 5;
    double ratio = 0.0, outsideTemp = 0.0, smallHeapCalls = 0.0, largeHeapCalls = 0.0;
    uint64_t setups = 0, distinct = 0;
    for (auto _ : state)
    {
        std::vector<double> smallFrame, largeFrame;
        uint64_t outside = 0;
        long smallHeap = 0, largeHeap = 0;
        for (int r = 0; r < rounds; ++r)
        {
            uint64_t smallStates = 0, largeStates = 0;
            const LoopCounters small = Measure(*device, 1000, frames * 4, smallStates);
            const LoopCounters large = Measure(*device, 4000, frames, largeStates);
            smallFrame.push_back(small.seconds / (frames * 4));
            largeFrame.push_back(large.seconds / frames);
            outside += small.outsideTempAllocations + large.outsideTempAllocations;
            smallHeap += small.heapCalls;
            largeHeap += large.heapCalls;
            setups = large.passSetups / frames;
            distinct = largeStates;
            if (small.passSetups / (frames * 4) != smallStates || setups != distinct)
                state.SkipWithError("the loop's pass set-ups differ from the distinct consecutive states");
        }
        ratio = Median(largeFrame) / Median(smallFrame);
        outsideTemp = double(outside) / (rounds * frames * 5);
        smallHeapCalls = double(smallHeap) / (rounds * frames * 4);
        largeHeapCalls = double(largeHeap) / (rounds * frames);
    }
    ReportGoal(state, "forward_loop_4000_vs_1000", ratio, Goal::AtMost, 4.4);
    ReportGoal(state, "outside_temp_allocations_per_frame", outsideTemp, Goal::AtMost, 0);
    ReportGoal(state, "heap_calls_per_frame_1000", smallHeapCalls, Goal::AtMost, 0);
    ReportGoal(state, "heap_calls_per_frame_4000", largeHeapCalls, Goal::AtMost, 0);
    state.counters["pass_setups"] = double(setups);
    state.counters["distinct_states"] = double(distinct);

    paths.forwardShader = s_ForwardLoop;
    SetRenderLoopPaths(paths);
    SetLightingServices(LightingServices());
    RenderManager::SetWindowRect({});
    SetGfxDevice(nullptr);
    device.reset();
    s_Device = nullptr;
    RestoreGLFunctions();
}
BENCHMARK(BM_ForwardLoop4000Versus1000)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
