// A canvas's batch rebuild and its unchanged frame.
// - BM_CanvasRebuild: N = 100 and 1,000 overlapping quads of one material rebuilt into batch
//   outputs. "slots_*" counts the slots (goal 1 at both sizes: one draw), "ratio" the time per quad
//   at 1,000 over that at 100 (goal at most 1.5) and "memcpy_ratio" the rebuild over a memcpy of
//   the same vertex bytes, for scale.
// - BM_CanvasUnchangedFrame: a frame of an unchanged 1,000-quad overlay canvas on "UI/Default",
//   drawn by the OpenGL ES 3.0 device over the no-op GL table: "rebuilds" (goal 0),
//   "heap_calls_per_frame" and "outside_temp_allocations_per_frame" (goal 0 each),
//   "draw_calls_per_frame" (1: one batch), and "rebuilds_after_move" after the canvas moved (0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/UI/Batching.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/RectTransform.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/NoOpDeviceGLES30.h"
#include "bench/Support/Smoke.h"
#include "tests/Support/TestGameObjects.h"
#include "tools/builders/BuiltinShaders.h"

namespace
{
// n quads over one another, each a 10-pixel square a pixel further right.
std::vector<UI::UIVertex> Quads(int n)
{
    // Only positions are filled in below; the other vertex fields keep what value-initialisation
    // gives them.
    std::vector<UI::UIVertex> v(static_cast<size_t>(n) * 4);
    for (int q = 0; q < n; ++q)
    {
        // The offset wraps after 50 quads: quad 49 starts at x = 49 and quad 50 is back at 0, so
        // the pile stays between x = 0 and 59 however large n is.
        const float x = static_cast<float>(q % 50);
        const Vector3f corners[4] = {{x, 0, 0}, {x, 10, 0}, {x + 10, 10, 0}, {x + 10, 0, 0}};
        for (int k = 0; k < 4; ++k)
            v[static_cast<size_t>(q) * 4 + k].position = corners[k];
    }
    return v;
}

// The instructions point into v instead of copying it, so v must outlive them and must not be
// resized meanwhile.
std::vector<UI::UIInstruction> Instructions(const std::vector<UI::UIVertex>& v, int n)
{
    std::vector<UI::UIInstruction> in(static_cast<size_t>(n));
    for (int q = 0; q < n; ++q)
    {
        in[q].material = 1;
        in[q].orderKey = q;
        // Four vertices per quad: quad 3 starts at vertex 12.
        in[q].vertices = v.data() + static_cast<size_t>(q) * 4;
        in[q].vertexCount = 4;
        // Has to match the square Quads made for the same q: quad 73 covers x = 23 to 33 in both.
        in[q].canvasRect = Rectf(static_cast<float>(q % 50), 0, 10, 10);
    }
    return in;
}

// Seconds per quad of `rounds` rebuilds of n quads, and the slots they made.
double SecondsPerQuad(int n, int rounds, int& slots)
{
    const std::vector<UI::UIVertex> v = Quads(n);
    const std::vector<UI::UIInstruction> in = Instructions(v, n);
    UI::BatchOutputs outputs;
    using Clock = std::chrono::steady_clock;
    // The clock starts once the vertices and instructions exist, so only the CreateBatchOutput
    // calls are timed.
    const auto start = Clock::now();
    for (int r = 0; r < rounds; ++r)
        UI::CreateBatchOutput(in.data(), n, 1.0F, outputs);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Counted after the clock is read and before the outputs are destroyed. The same outputs went
    // into each round, so this is their state after the last one.
    slots = 0;
    for (auto& [index, output] : outputs)
        slots += output.GetSlotCount();
    UI::DestroyBatchOutput(outputs);
    return seconds / (static_cast<double>(rounds) * n);
}

void BM_CanvasRebuild(benchmark::State& state)
{
    InitializeEngineClassesOnce();
    const int rounds = IsBenchmarkSmokeRun() ? 2 : 200;
    int slotsSmall = 0, slotsLarge = 0;
    double small = 0, large = 0, copy = 0;
    for (auto _ : state)
    {
        // Ten times the rounds for a tenth of the quads: 2,000 x 100 and 200 x 1,000 both come to
        // 200,000 quads, so both times are averaged over equal work.
        small = SecondsPerQuad(100, rounds * 10, slotsSmall);
        large = SecondsPerQuad(1000, rounds, slotsLarge);
        const std::vector<UI::UIVertex> v = Quads(1000);
        // Allocated and written once before the clock starts, which keeps that cost out of the
        // copy's time.
        std::vector<UI::UIVertex> target(v.size());
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        for (int r = 0; r < rounds; ++r)
        {
            std::memcpy(static_cast<void*>(target.data()), v.data(), v.size() * sizeof(UI::UIVertex));
            // Makes the compiler treat the copied bytes as read, so it can't drop the repeated
            // copies.
            benchmark::ClobberMemory();
        }
        // Divided by the 1,000 quads of each copy to give seconds per quad, the same unit as
        // large.
        copy = std::chrono::duration<double>(Clock::now() - start).count() / (static_cast<double>(rounds) * 1000);
    }
    state.counters["ns_per_quad_100"] = small * 1e9;
    state.counters["ns_per_quad_1000"] = large * 1e9;
    ReportGoal(state, "ratio", large / small, Goal::AtMost, 1.5);
    // A copy time of 0 reports 0 here instead of dividing by it.
    state.counters["memcpy_ratio"] = copy > 0 ? large / copy : 0;
    state.counters["slots_100"] = slotsSmall;
    state.counters["slots_1000"] = slotsLarge;
}
BENCHMARK(BM_CanvasRebuild)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CanvasUnchangedFrame(benchmark::State& state)
{
    MemoryManager::StaticInitialize();
    InitializeEngineClassesOnce();
    std::unique_ptr<GfxDeviceGLES30> device = StartNoOpDeviceGLES30();
    RenderManager::SetWindowRect({0.0F, 0.0F, 1024.0F, 768.0F});
    auto* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
    shader->Reset();
    shader->SetScript(builders::BuildUIShaderText(false));
    Material* material = Material::CreateMaterial(*shader, kHideAndDontSave);

    GameObject* go = NewGameObjectWithTransform("canvas", false);
    auto* canvas = static_cast<Canvas*>(Object::Produce(ClassID(Canvas)));
    canvas->Reset();
    canvas->SetRenderMode(Canvas::kScreenSpaceOverlay);
    go->AddComponentInternal(canvas);
    go->Activate();
    // The renderers are given pointers into this vector, which lives until the function returns,
    // after they are destroyed.
    const std::vector<UI::UIVertex> v = Quads(1000);
    for (int q = 0; q < 1000; ++q)
    {
        GameObject* element = NewGameObjectWithTransform("quad", false, go);
        auto* r = static_cast<CanvasRenderer*>(Object::Produce(ClassID(CanvasRenderer)));
        element->AddComponentInternal(r);
        element->Activate();
        r->SetVertices(v.data() + static_cast<size_t>(q) * 4, 4);
        r->SetMaterial(material, nullptr);
    }
    auto frame = [&] {
        device->BeginFrame();
        UI::GetCanvasManager().RenderOverlays();
        device->EndFrame();
    };
    // Two frames run before any total is read, so what they build or allocate on first use isn't
    // charged to the measured frames.
    frame();
    frame();
    // These are running totals, so each result below is a difference from the value taken here.
    const long long builds = UI::BatchOutputBuilds();
    MemoryManager& memory = GetMemoryManager();
    const uint64_t calls = memory.GetAllocationCallCount();
    const uint64_t tempCalls = memory.GetTempAllocationCallCount();
    const long heapBefore = gProcessHeapCalls.load();
    long frames = 0;
    int drawCalls = 0;
    for (auto _ : state)
    {
        // Cleared before each frame, so the calls read afterwards belong to that frame alone; the
        // last frame's number is the one reported.
        device->GetFrameStats().ResetFrame();
        frame();
        drawCalls = device->GetFrameStats().GetDrawStats().calls;
        ++frames;
    }
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    // Not divided by the frames: a single rebuild anywhere in the run misses the goal.
    ReportGoal(state, "rebuilds", static_cast<double>(UI::BatchOutputBuilds() - builds), Goal::AtMost, 0);
    ReportGoal(state, "heap_calls_per_frame", static_cast<double>(gProcessHeapCalls.load() - heapBefore) / n,
               Goal::AtMost, 0);
    // Growth in all calls less growth in temporary ones: 40 more calls of which 40 are temporary
    // give 0.
    ReportGoal(state, "outside_temp_allocations_per_frame",
               static_cast<double>((memory.GetAllocationCallCount() - calls) -
                                   (memory.GetTempAllocationCallCount() - tempCalls)) /
                   n,
               Goal::AtMost, 0);
    // Exactly, not at most: a frame that drew nothing would otherwise meet the goal.
    ReportGoal(state, "draw_calls_per_frame", drawCalls, Goal::Exactly, 1);
    // Moves the canvas's own object, the parent of all the quads. The count still starts from the
    // baseline before the loop, so it covers the measured frames as well as this one.
    go->GetTransformPtr()->SetLocalPosition(Vector3f(30, 0, 0));
    frame();
    ReportGoal(state, "rebuilds_after_move", static_cast<double>(UI::BatchOutputBuilds() - builds), Goal::AtMost, 0);
    // Users go before what they use: the renderers, then their material, then the shader it was
    // created from, and the device last.
    DestroyAllGameObjectsAndComponents();
    DestroySingleObject(material);
    DestroySingleObject(shader);
    RenderManager::SetWindowRect({});
    StopNoOpDeviceGLES30(device);
}
// With no fixed iteration count the library may call the function several times while it settles
// on one, so each call builds the scene and takes it down again.
BENCHMARK(BM_CanvasUnchangedFrame)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
