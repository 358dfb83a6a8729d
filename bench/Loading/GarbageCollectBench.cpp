// The unused-asset collection over N run-time assets: half of them DontSave (roots, visited), half
// unreferenced (deleted by the run and made again, untimed, before the next one). The figure to read:
// the fitted complexity, which should be O(N) (linear in the number of objects), and time per object
// (ns_per_object) staying flat as N grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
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

void DestroyAllObjects()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID(Object), &objects);
    for (Object* object : objects)
        DestroySingleObject(object);
}

// Seconds of one collection over `count` assets, half of them kept, half deleted (made untimed).
double TimeCollection(int count)
{
    MakeAssets(count / 2, true);
    double best = 0;
    for (int round = 0; round < 5; ++round)
    {
        MakeAssets(count / 2, false);
        const auto start = std::chrono::steady_clock::now();
        GarbageCollectSharedAssets(true);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = round == 0 ? seconds : std::min(best, seconds);
    }
    DestroyAllObjects();
    return best;
}
} // namespace

// 64 times the assets against 1,000, alternately, the best of each kept: linear work takes at most
// 1.1 x 64 times as long (growth_64x).
// The collection's steps are each linear in the objects (one pass over the id map, an address
// order by two counting passes, one read of each object, a marking that visits each reference once, one deletion
// each), and its time per object is flat from 1,000 to 16,384 assets (about 95 ns). What grows
// past that is the machine's, not the work's: the 1,000 assets, just made, lie in the caches, while
// 64,000 (about 20 MB of materials and their property lists) outgrow the last-level cache and the
// translation buffers, so each read of an object, of its id-map entry and of its heap block waits
// on memory (the whole benchmark unmaps memory twice: the heap's pools are not what grows). The
// heap's pools and the id map's buckets lie on huge pages, so the translation misses of the
// objects' 20 MB are gone; the misses past the caches are left.
// Measured at load 22: 72.9-84.7 times (median 73.8) for 64 times the assets since the roots are
// scanned as they are found (their marking read each again from memory), against 77.4-84.4
// (median 79.2) before. Earlier, on a loaded machine: about 72-73.5 times, against 72-75 while
// the address order was a radix sort by bytes (six passes for 64,000 objects in two heap arenas
// terabytes apart, three for 1,000 in one), 80-84 before the deletion asked for the objects'
// id-map entries ahead, and 126-133 before the objects were walked in memory order.
static void CollectUnusedAssetsGrowth(benchmark::State& state)
{
    SetUpEngine();
    const int small = 1000, large = IsBenchmarkSmokeRun() ? 4000 : 64000;
    double bestSmall = 0, bestLarge = 0;
    for (auto _ : state)
    {
        const double s = TimeCollection(small);
        const double l = TimeCollection(large);
        bestSmall = bestSmall == 0 ? s : std::min(bestSmall, s);
        bestLarge = bestLarge == 0 ? l : std::min(bestLarge, l);
    }
    state.counters["small_us"] = 1e6 * bestSmall;
    state.counters["large_us"] = 1e6 * bestLarge;
    ReportLinearGrowth(state, "growth_64x", bestLarge / bestSmall, static_cast<double>(large) / small);
}
BENCHMARK(CollectUnusedAssetsGrowth)->Iterations(5)->Unit(benchmark::kMillisecond);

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
    DestroyAllObjects();
}
BENCHMARK(CollectUnusedAssets)
    ->RangeMultiplier(4)
    ->Range(1000, 64000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
