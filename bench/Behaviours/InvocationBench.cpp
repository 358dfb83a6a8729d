// A prepared script call (lookup done once, arguments in the block's own slots) against the
// runtime's bare invoke with hand-made argument pointers: the invocation layer should add little,
// and preparing and making the call allocates nothing (every heap call of the process and the
// engine allocators' live allocations are counted around the prepared calls).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "stand-ins/brask/Brask.h"

namespace
{
using Clock = std::chrono::steady_clock;

class Target : public brask::Object
{
    BRASK_CLASS(Target, brask::Object)
public:
    uint32_t m_Sum; // wraps: only a sum the optimiser must not drop
    void Add(int32_t a, float b) { m_Sum += static_cast<uint32_t>(a) + static_cast<uint32_t>(static_cast<int32_t>(b)); }
};
void Target::Register(brask::ClassBuilder<Target>& c)
{
    c.Name("", "BenchTarget").Method("Add", &Target::Add);
}

template <class Measured, class Baseline> void Compare(benchmark::State& state, Measured measured, Baseline baseline)
{
    constexpr int kBatch = 4096;
    double best = 1e30, bestBase = 1e30;
    long heapCalls = 0, engineGrowth = 0, calls = 0;
    for (auto _ : state)
    {
        const long heapBefore = gProcessHeapCalls.load();
        const std::pair<long, long> engineBefore = EngineAllocatorState();
        auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            measured(i);
        auto t1 = Clock::now();
        heapCalls += gProcessHeapCalls.load() - heapBefore;
        const std::pair<long, long> engineAfter = EngineAllocatorState();
        engineGrowth += (engineAfter.first - engineBefore.first) + (engineAfter.second - engineBefore.second);
        calls += kBatch;
        for (int i = 0; i < kBatch; ++i)
            baseline(i);
        auto t2 = Clock::now();
        best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count());
        bestBase = std::min(bestBase, std::chrono::duration<double, std::nano>(t2 - t1).count());
    }
    state.counters["ns_per_call"] = best / kBatch;
    state.counters["baseline_ns"] = bestBase / kBatch;
    state.counters["ratio"] = best / bestBase;
    ReportGoal(state, "heap_calls_per_call", static_cast<double>(heapCalls) / static_cast<double>(calls), Goal::AtMost,
               0);
    ReportGoal(state, "engine_heap_growth", static_cast<double>(engineGrowth), Goal::AtMost, 0);
}

void BM_InvocationVsBareRuntimeInvoke(benchmark::State& state)
{
    brask_init("BRASK Root Domain");
    Target* target = brask::NewObject<Target>();
    ScriptingClass* klass = reinterpret_cast<ScriptingClass*>(Target::StaticClass());
    const ScriptingMethod add = Scripting::GetMethodWithSearchOptions(klass, "Add", 0);
    Compare(
        state,
        [&](int i) {
            ScriptingInvocation call(add);
            call.object = reinterpret_cast<ScriptingObject*>(target);
            call.AddInt(i);
            call.AddFloat(1.0f);
            benchmark::DoNotOptimize(call.Invoke());
        },
        [&](int i) {
            float f = 1.0f;
            void* args[] = {&i, &f};
            BraskObject* exception = nullptr;
            benchmark::DoNotOptimize(brask_runtime_invoke(add.method, target, args, &exception));
        });
    benchmark::DoNotOptimize(target->m_Sum);
}
BENCHMARK(BM_InvocationVsBareRuntimeInvoke)->Iterations(200);
} // namespace
