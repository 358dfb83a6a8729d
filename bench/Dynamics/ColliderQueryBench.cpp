// The toolkit's hit-test road: the closest ray cast over 8,000 static widget boxes against the
// same over 2,000, measured in the same run (the ratio should stay within 2: the query tree makes
// it logarithmic); and the heap calls of fitting a static widget box (SetSize and SetCenter),
// which should be none.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "bench/Dynamics/PhysicsBenchWorld.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
// Flat widget boxes on a plane, row after row, each one depth step in front of the last few.
BoxCollider* NewWidgetBox(int index)
{
    GameObject* go = NewGameObjectWithTransform("widget");
    const float x = static_cast<float>(index % 100) * 1.5f;
    const float y = static_cast<float>(index / 100) * 1.5f;
    go->GetTransformPtr()->SetPosition(Vector3f(x, y, -0.25f * static_cast<float>(index % 4)));
    auto* box = static_cast<BoxCollider*>(AddComponent(*go, ClassID(BoxCollider)));
    box->SetSize(Vector3f(1.2f, 1.2f, 0.0f));
    return box;
}

// Rays straight into the plane over the rows of the first 2,000 boxes.
double SecondsPerRay(PhysicsManager& manager, int rays)
{
    RaycastHit hit;
    int hits = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rays; ++i)
    {
        const float x = static_cast<float>((i * 37) % 150);
        const float y = static_cast<float>((i * 11) % 30);
        hits += manager.Raycast(Ray(Vector3f(x, y, -10.0f), Vector3f(0, 0, 1)), 100.0f, hit, -1) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rays;
}

void BM_ClosestRaycastOver8000VsOver2000WidgetBoxes(benchmark::State& state)
{
    PhysicsManager& manager = SetUpPhysicsBenchWorld();
    const int few = IsBenchmarkSmokeRun() ? 200 : 2000;
    const int many = few * 4;
    const int rays = IsBenchmarkSmokeRun() ? 200 : 20000;
    DestroyAllGameObjectsAndComponents();
    for (int i = 0; i < few; ++i)
        NewWidgetBox(i);
    double ratio = 0.0, fewSeconds = 0.0;
    for (auto _ : state)
    {
        SecondsPerRay(manager, rays / 10);
        fewSeconds = SecondsPerRay(manager, rays);
        std::vector<BoxCollider*> more;
        for (int i = few; i < many; ++i)
            more.push_back(NewWidgetBox(i));
        SecondsPerRay(manager, rays / 10);
        ratio = SecondsPerRay(manager, rays) / fewSeconds;
        for (BoxCollider* box : more)
            DestroyObjectHighLevel(&box->GetGameObject());
    }
    ReportGoal(state, "ray_over_8000_vs_2000_boxes", ratio, Goal::AtMost, 2);
    state.counters["ray_over_2000_boxes_ns"] = fewSeconds * 1e9;
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(BM_ClosestRaycastOver8000VsOver2000WidgetBoxes)->Iterations(3);

void BM_HeapCallsOfFittingAStaticWidgetBox(benchmark::State& state)
{
    SetUpPhysicsBenchWorld();
    DestroyAllGameObjectsAndComponents();
    for (int i = 0; i < 100; ++i)
        NewWidgetBox(i);
    BoxCollider* box = NewWidgetBox(100);
    long heapCalls = 0, liveGrowth = 0;
    for (auto _ : state)
    {
        const long callsBefore = gProcessHeapCalls.load();
        const long liveBefore = EngineAllocatorState().first;
        for (int i = 0; i < 1000; ++i)
        {
            const float s = 1.0f + static_cast<float>(i % 7);
            box->SetSize(Vector3f(s, s * 0.5f, 0.0f));
            box->SetCenter(Vector3f(0.1f * s, 0.0f, 0.0f));
        }
        heapCalls = gProcessHeapCalls.load() - callsBefore;
        liveGrowth = EngineAllocatorState().first - liveBefore;
    }
    ReportGoal(state, "heap_calls_1000_fits", static_cast<double>(heapCalls), Goal::AtMost, 0);
    state.counters["engine_live_allocations_growth_1000_fits"] = static_cast<double>(liveGrowth);
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(BM_HeapCallsOfFittingAStaticWidgetBox)->Iterations(3);
} // namespace
