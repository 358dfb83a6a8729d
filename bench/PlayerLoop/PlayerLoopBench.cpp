// An empty-scene pass of the player loop on a virtual clock, as a ratio against a baseline of
// the same number of direct calls through function pointers measured in the same run, and the
// heap bytes in use after 1,000 passes against those after warm-up (the pass allocates nothing).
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

namespace
{
double gNow = 0.0;
double VirtualNow() { return gNow; }
volatile int gSink = 0;
void Empty() { gSink = gSink + 1; }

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
    state.counters["heap_bytes_growth_1000_passes"] = measured.heapGrowth;
}
BENCHMARK(BM_PassVersusDirectCalls)->Iterations(5);
} // namespace
