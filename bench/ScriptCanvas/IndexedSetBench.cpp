// IndexedSet<T>: one round of Contains, IndexOf, Remove and Add on a set of N elements, per
// operation. "ratio" is the time per operation at 100,000 elements over that at 1,000, measured in
// the same run (goal: at most 1.5, membership and removal take constant time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "scripting-api/canvas/IndexedSet.h"

namespace BenchIndexedSet
{
class Item : public brask::Object
{
    BRASK_CLASS(Item, brask::Object)
};
void Item::Register(brask::ClassBuilder<Item>& c)
{
    c.Name("Bench", "IndexedSetItem");
}
} // namespace BenchIndexedSet

namespace
{
using Set = KestoEngine::UI::Collections::IndexedSet<BenchIndexedSet::Item>;

// Seconds per operation over `ops` operations on a set of n elements.
double SecondsPerOperation(int n, int ops)
{
    Set* s = Set::New();
    auto* items = brask::Array<brask::Ref<BenchIndexedSet::Item>>::New(n);
    for (int i = 0; i < n; ++i)
    {
        (*items)[i] = brask::NewObject<BenchIndexedSet::Item>();
        s->Add((*items)[i]);
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    long sum = 0;
    for (int k = 0; k < ops; ++k)
    {
        // Elements in turn: what grows with n is then the set's own work, not the cache misses of
        // reaching scattered elements.
        BenchIndexedSet::Item* item = (*items)[uintptr_t(k % n)];
        sum += s->Contains(item);
        sum += s->IndexOf(item);
        s->Remove(item);
        s->Add(item);
    }
    benchmark::DoNotOptimize(sum);
    return std::chrono::duration<double>(Clock::now() - start).count() / (4.0 * ops);
}

void BM_IndexedSetScaling(benchmark::State& state)
{
    static bool started = [] {
        brask_init("BRASK Root Domain");
        return true;
    }();
    (void)started;
    const bool smoke = IsBenchmarkSmokeRun();
    const int ops = smoke ? 100 : 200000;
    double ratio = 0, small = 0, large = 0;
    for (auto _ : state)
    {
        small = SecondsPerOperation(1000, ops);
        large = SecondsPerOperation(smoke ? 2000 : 100000, ops);
        ratio = large / small;
    }
    state.counters["ns_per_op_1000"] = small * 1e9;
    state.counters["ns_per_op_100000"] = large * 1e9;
    ReportGoal(state, "ratio", ratio, Goal::AtMost, 1.5);
}
BENCHMARK(BM_IndexedSetScaling)->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
