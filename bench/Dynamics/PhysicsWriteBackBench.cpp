// The physics manager's write-back and interpolation pass (the fixed step's pose write-back and
// the frame's interpolation) with 10 awake interpolated bodies among 1,000 sleeping ones, as a
// ratio against the same pass over the 10 awake bodies alone, measured in the same run; and the
// heap calls of whole fixed steps (simulate, fetch, write-back, interpolation) once warm.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeHelper.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "bench/Dynamics/PhysicsBenchWorld.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
// The body counts as a simulated one only after the next FixedUpdate, so both benchmarks run that
// step before they measure. Interpolation is switched on for sleeping bodies too, so that sleep is
// the only difference between the two groups.
Rigidbody* NewBody(float x, bool sleeping)
{
    GameObject* go = NewGameObjectWithTransform("body");
    go->GetTransformPtr()->SetPosition(Vector3f(x, 100.0f, 0.0f));
    auto* body = static_cast<Rigidbody*>(AddComponent(*go, ClassID(Rigidbody)));
    body->SetInterpolation(Rigidbody::kInterpolate);
    if (sleeping)
        body->GetActor()->putToSleep();
    return body;
}

// The pass measured: the write-back of one fixed step and the interpolation of one frame.
void WriteBackAndInterpolate(PhysicsManager& manager)
{
    // No simulation step runs here, so repeated calls work on the poses that the last FixedUpdate
    // left behind.
    manager.WriteBackSimulatedPoses();
    manager.Update();
}

double SecondsPerPass(PhysicsManager& manager, int passes)
{
    // A tenth of the passes runs untimed first: 200 before the 2,000 of a full run, 2 before the
    // 20 of a smoke run. The clock starts afterwards, so the division below uses the timed passes
    // alone.
    for (int i = 0; i < passes / 10; ++i)
        WriteBackAndInterpolate(manager);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < passes; ++i)
        WriteBackAndInterpolate(manager);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / passes;
}

void BM_SleepingBodiesCostLittle(benchmark::State& state)
{
    PhysicsManager& manager = SetUpPhysicsBenchWorld();
    const int sleeping = IsBenchmarkSmokeRun() ? 50 : 1000;
    const int passes = IsBenchmarkSmokeRun() ? 20 : 2000;
    DestroyAllGameObjectsAndComponents();
    // The awake bodies stand at x = 0 to 18 and the sleeping ones start at x = 1000, all two units
    // apart, which keeps the groups far from each other.
    for (int i = 0; i < 10; ++i)
        NewBody(2.0f * i, false);
    manager.FixedUpdate();
    double ratio = 0.0, aloneSeconds = 0.0;
    for (auto _ : state)
    {
        // The baseline is taken again in each iteration, while only the ten awake bodies exist.
        const double alone = SecondsPerPass(manager, passes);
        aloneSeconds = alone;
        std::vector<Rigidbody*> asleep;
        for (int i = 0; i < sleeping; ++i)
            asleep.push_back(NewBody(1000.0f + 2.0f * i, true));
        manager.FixedUpdate(); // the kit tells which bodies sleep
        const double among = SecondsPerPass(manager, passes);
        ratio = among / alone;
        // Removing the sleepers gives the next iteration its baseline of ten bodies again.
        for (Rigidbody* body : asleep)
            DestroyObjectHighLevel(&body->GetGameObject());
    }
    // Ratio and baseline are overwritten in each iteration, so the counters show the last of the
    // three.
    state.counters["awake_among_1000_sleeping_vs_awake_alone"] = ratio;
    state.counters["awake_alone_pass_ns"] = aloneSeconds * 1e9;
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(BM_SleepingBodiesCostLittle)->Iterations(3);

void BM_HeapCallsPerFixedStepOnceWarm(benchmark::State& state)
{
    PhysicsManager& manager = SetUpPhysicsBenchWorld();
    DestroyAllGameObjectsAndComponents();
    for (int i = 0; i < 10; ++i)
        NewBody(static_cast<float>(i), false);
    // These 100 steps let buffers that grow on first use reach their size before anything is
    // counted.
    for (int i = 0; i < 100; ++i)
    {
        manager.FixedUpdate();
        manager.Update();
    }
    long heapCalls = 0, liveGrowth = 0;
    for (auto _ : state)
    {
        const long callsBefore = gProcessHeapCalls.load();
        const long liveBefore = EngineAllocatorState().first;
        for (int i = 0; i < 1000; ++i)
        {
            manager.FixedUpdate();
            manager.Update();
        }
        // Both figures are totals over 1,000 steps, not averages. They answer different questions:
        // a block taken and freed within each step leaves the live growth at 0, yet still costs
        // calls wherever it reaches the process heap.
        heapCalls = gProcessHeapCalls.load() - callsBefore;
        liveGrowth = EngineAllocatorState().first - liveBefore;
    }
    state.counters["heap_calls_1000_fixed_steps"] = static_cast<double>(heapCalls);
    state.counters["engine_live_allocations_growth_1000_fixed_steps"] = static_cast<double>(liveGrowth);
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(BM_HeapCallsPerFixedStepOnceWarm)->Iterations(3);
} // namespace
