// The unused-asset collection over N run-time assets: half of them DontSave (roots, visited), half
// unreferenced (deleted by the run and made again, untimed, before the next one). The figure to read:
// the fitted complexity, which should be O(N) (linear in the number of objects), and time per object
// (ns_per_object) staying flat as N grows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "bench/Support/EngineClasses.h"
#include "Runtime/Misc/GarbageCollectSharedAssets.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
void SetUpEngine()
{
    InitializeEngineClassesOnce(false);
    // The run's two console lines would swamp the benchmark's output.
    static FILE* sink = std::fopen("/dev/null", "w");
    SetConsoleFile(sink);
}

void MakeAssets(int count, bool dontSave)
{
    for (int i = 0; i < count; i++)
    {
        Object* asset = Object::Produce(ClassID(Material));
        if (dontSave)
            asset->SetHideFlags(kDontSave);
    }
}
} // namespace

static void CollectUnusedAssets(benchmark::State& state)
{
    SetUpEngine();
    const int count = static_cast<int>(state.range(0));
    MakeAssets(count / 2, true);
    for (auto _ : state)
    {
        state.PauseTiming();
        MakeAssets(count / 2, false);
        state.ResumeTiming();
        GarbageCollectSharedAssets(true);
    }
    state.SetComplexityN(count);
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID(Object), &objects);
    for (Object* object : objects)
        DestroySingleObject(object);
}
BENCHMARK(CollectUnusedAssets)
    ->RangeMultiplier(4)
    ->Range(1000, 64000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
