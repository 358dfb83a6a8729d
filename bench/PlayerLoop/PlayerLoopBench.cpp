// An empty-scene pass of the player loop on a virtual clock, as a ratio against a baseline of
// the same number of direct calls through function pointers measured in the same run, and the
// heap bytes in use after 1,000 passes against those after warm-up (the pass allocates nothing);
// the heap calls of the process and the engine allocators' live allocations over 1,000 passes
// after warm-up (both stay where they were).
#include <benchmark/benchmark.h>

#include <chrono>

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeHelper.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "bench/Support/BaselineRatio.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"

namespace
{
double gNow = 0.0;
double VirtualNow()
{
    return gNow;
}
volatile int gSink = 0;
void Empty()
{
    gSink = gSink + 1;
}

void SetUpEmptyScene()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterAllClasses();
    Object::InitializeAllClasses();
    ManagerContextInitializeClasses();
    SetTimeSinceStartupSource(&VirtualNow);
    SetManagerPtrInContext(ManagerContext::kTimeManager, Object::Produce(ClassID(TimeManager)));
    SetManagerPtrInContext(ManagerContext::kInputManager, Object::Produce(ClassID(InputManager)));
    auto* build = static_cast<BuildSettings*>(Object::Produce(ClassID(BuildSettings)));
    build->AwakeFromLoad(kDidLoadFromDisk);
    SetManagerPtrInContext(ManagerContext::kBuildSettings, build);
}

void BM_EmptyScenePass(benchmark::State& state)
{
    SetUpEmptyScene();
    for (auto _ : state)
    {
        gNow += 1.0 / 30.0;
        benchmark::DoNotOptimize(PlayerLoop(false, false, nullptr));
    }
}
BENCHMARK(BM_EmptyScenePass);

void BM_PassVersusDirectCalls(benchmark::State& state)
{
    SetUpEmptyScene();
    void (*volatile call)() = &Empty;
    BaselineRatio measured;
    for (auto _ : state)
    {
        measured = MeasureAgainstBaseline(
            [] {
                gNow += 1.0 / 30.0;
                PlayerLoop(false, false, nullptr);
            },
            [&call] {
                for (int i = 0; i < 1000 * 39; ++i)
                    call();
            });
    }
    state.counters["pass_vs_39_direct_calls"] = measured.ratio;
    ReportGoal(state, "heap_bytes_growth_1000_passes", measured.heapGrowth, Goal::AtMost, 0);
}
BENCHMARK(BM_PassVersusDirectCalls)->Iterations(5);

void BM_AllocationsOver1000Passes(benchmark::State& state)
{
    SetUpEmptyScene();
    auto pass = [] {
        gNow += 1.0 / 30.0;
        PlayerLoop(false, false, nullptr);
    };
    for (int i = 0; i < 100; ++i)
        pass();
    long heapCalls = 0, liveGrowth = 0;
    for (auto _ : state)
    {
        const long callsBefore = gProcessHeapCalls.load();
        const long liveBefore = EngineAllocatorState().first;
        for (int i = 0; i < 1000; ++i)
            pass();
        heapCalls = gProcessHeapCalls.load() - callsBefore;
        liveGrowth = EngineAllocatorState().first - liveBefore;
    }
    ReportGoal(state, "heap_calls_1000_passes", static_cast<double>(heapCalls), Goal::AtMost, 0);
    ReportGoal(state, "engine_live_allocations_growth_1000_passes", static_cast<double>(liveGrowth), Goal::AtMost, 0);
}
BENCHMARK(BM_AllocationsOver1000Passes)->Iterations(3);
} // namespace
