// Scene culling of one camera against the renderer registry.
// - cull_10000_vs_1000_renderers: the time of culling 10,000 dynamic renderers against culling
//   1,000 of the same spread, each the best batch of the thread's processor time (goal: at most
//   11, culling is linear in the renderers).
// - allocations_outside_temp_per_cull: allocation calls one culling makes of allocators other
//   than the temporary one, after the first (expected 0: every per-camera array is temporary).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestRenderer.h"
#include "bench/Support/ThreadTime.h"

namespace
{
void InitializeOnce()
{
    static const bool done = [] {
        // As the player's start does: this thread gets its temporary allocator.
        MemoryManager::StaticInitialize();
        InitializeEngineClassesOnce(true, &RegisterTestRenderer);
        RenderManager::SetWindowRect({0.0F, 0.0F, 1024.0F, 768.0F});
        return true;
    }();
    (void)done;
}

// Renderers `from` to `to` of one spread around the camera, whatever the count: the same share of
// them (about a third) inside the view, on layers 0 to 3.
void AddRenderers(int from, int to)
{
    uint32_t seed = 12345u + uint32_t(from);
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    for (int i = from; i < to; ++i)
    {
        GameObject* go = NewGameObjectWithTransform(nullptr, false);
        go->GetTransformPtr()->SetPosition(
            Vector3f(next() * 200.0F - 100.0F, next() * 200.0F - 100.0F, next() * 300.0F - 100.0F));
        go->SetLayer(i % 4);
        AddComponent(*go, ClassID_TestRenderer);
        go->Activate();
    }
    RenderManager::UpdateAllRenderers();
}

// Seconds per culling, over `count` cullings after one to warm up; the allocation calls outside
// the temporary allocator over them.
double TimeCulling(Camera& camera, int count, uint64_t& allocationsOutsideTemp)
{
    MemoryManager& memory = GetMemoryManager();
    Kesto::Scene& scene = Kesto::GetScene();
    auto cull = [&] {
        scene.BeginCameraRender();
        {
            CullResults results;
            camera.Cull(results);
            benchmark::DoNotOptimize(results.nodes.data());
        }
        scene.EndCameraRender();
    };
    // As the player loop does each frame: the temporary allocator grows after a frame that
    // overflowed it.
    cull();
    memory.FrameMaintenance(false);
    const uint64_t callsBefore = memory.GetAllocationCallCount();
    const uint64_t tempBefore = memory.GetTempAllocationCallCount();
    // The best of batches of the thread's processor time: on a shared machine the longer run is
    // likelier to be preempted or to share its core, which wall time and a mean count against it.
    constexpr int kBatches = 10;
    double best = 1e30;
    for (int b = 0; b < kBatches; ++b)
    {
        const double start = ThreadSeconds();
        for (int i = 0; i < count; ++i)
            cull();
        best = std::min(best, (ThreadSeconds() - start) / count);
    }
    const uint64_t calls = memory.GetAllocationCallCount() - callsBefore;
    const uint64_t temp = memory.GetTempAllocationCallCount() - tempBefore;
    allocationsOutsideTemp = (calls - temp) / uint64_t(count * kBatches);
    return best;
}

void BM_Cull10000Versus1000(benchmark::State& state)
{
    InitializeOnce();
    const int repeats = IsBenchmarkSmokeRun() ? 2 : 50;
    double ratio = 0.0;
    uint64_t outside = 0;
    for (auto _ : state)
    {
        Kesto::Scene::ResetForTests();
        Renderer::ResetClassStateForTests();
        GameObject* cameraObject = NewGameObjectWithTransform("camera", false);
        Camera* camera = static_cast<Camera*>(AddComponent(*cameraObject, ClassID(Camera)));
        cameraObject->Activate();
        AddRenderers(0, 1000);
        uint64_t outsideSmall = 0, outsideLarge = 0;
        const double small = TimeCulling(*camera, repeats, outsideSmall);
        AddRenderers(1000, 10000);
        const double large = TimeCulling(*camera, std::max(1, repeats / 10), outsideLarge);
        ratio = large / small;
        outside = std::max(outsideSmall, outsideLarge);
        DestroyAllGameObjectsAndComponents();
        Kesto::Scene::ResetForTests();
    }
    ReportGoal(state, "cull_10000_vs_1000_renderers", ratio, Goal::AtMost, 11);
    ReportGoal(state, "allocations_outside_temp_per_cull", double(outside), Goal::AtMost, 0);
}
BENCHMARK(BM_Cull10000Versus1000)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
