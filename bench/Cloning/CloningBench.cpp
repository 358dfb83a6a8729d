// Cloning cost against island size. Clone/1000 and Clone/2000 copy a hierarchy of that many
// objects (game objects plus their transforms); the figure to read is the ratio between the two
// (goal: cloning stays linear, the 2,000-object clone within 2.3x of the 1,000-object one). The
// copies are destroyed outside the timed part. CloneGrowth times both sizes in one run, in turns
// ("clone_2000_vs_1000" beside its goal and goal_met).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "bench/Support/EngineClasses.h"
#include "Runtime/GameCode/CloneObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/InTurns.h"
#include "bench/Support/Smoke.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
void SetUpEngine()
{
    InitializeEngineClassesOnce();
}

// A tree of gameObjectCount game objects, each node with up to four children.
GameObject* MakeTree(int gameObjectCount)
{
    std::vector<GameObject*> nodes;
    nodes.push_back(NewGameObjectWithTransform("Node"));
    for (int i = 1; i < gameObjectCount; ++i)
        nodes.push_back(NewGameObjectWithTransform("Node", true, nodes[(i - 1) / 4]));
    return nodes[0];
}

void Clone(benchmark::State& state)
{
    SetUpEngine();
    const int objectCount = static_cast<int>(state.range(0));
    GameObject* source = MakeTree(objectCount / 2);
    for (auto _ : state)
    {
        // Not handed to DoNotOptimize: GCC 12 with the address and undefined-behaviour sanitizers
        // loses the store into a variable bound to its in-out memory operand, so the copy
        // destroyed below would be an uninitialised stack slot. Cloning registers the copies, so
        // it cannot be optimised away.
        Object* copy = CloneObject(*source);
        if (copy == nullptr)
        {
            state.SkipWithError("the tree could not be cloned");
            break;
        }
        state.PauseTiming();
        DestroyObjectHighLevel(copy, true);
        state.ResumeTiming();
    }
    state.counters["objects"] = objectCount;
    DestroyObjectHighLevel(source, true);
}
BENCHMARK(Clone)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The two sizes in one run, in turns: the 2,000-object clone's time over the 1,000-object one's.
void CloneGrowth(benchmark::State& state)
{
    SetUpEngine();
    GameObject* small = MakeTree(500);
    GameObject* large = MakeTree(1000);
    auto cloneSeconds = [](GameObject* source) {
        const auto start = std::chrono::steady_clock::now();
        Object* copy = CloneObject(*source);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (copy != nullptr)
            DestroyObjectHighLevel(copy, true);
        return seconds;
    };
    double ratio = 0;
    for (auto _ : state)
        ratio = FastestInTurnsRatio(
            IsBenchmarkSmokeRun() ? 1 : 20, [&] { return cloneSeconds(large); }, [&] { return cloneSeconds(small); });
    ReportGoal(state, "clone_2000_vs_1000", ratio, Goal::AtMost, 2.3);
    DestroyObjectHighLevel(large, true);
    DestroyObjectHighLevel(small, true);
}
BENCHMARK(CloneGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
