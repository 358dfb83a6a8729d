// Script invocation cost against a direct virtual call, and allocation of a coroutine step.
#include "stand-ins/brask/Coroutine.h"

#include <benchmark/benchmark.h>
#include <gc.h>

#include <algorithm>
#include <chrono>

namespace Bench
{
class Ticker : public brask::Object
{
    BRASK_CLASS(Ticker, brask::Object)
public:
    int64_t m_Ticks;
    virtual void Tick() { ++m_Ticks; }
    brask::Enumerator Forever()
    {
        for (;;)
            co_yield nullptr;
    }
};

void Ticker::Register(brask::ClassBuilder<Ticker>& c)
{
    c.Name("Bench", "Ticker")
        .Field("m_Ticks", &Ticker::m_Ticks)
        .Method("Tick", &Ticker::Tick)
        .Method("Forever", &Ticker::Forever);
}
} // namespace Bench

namespace
{
using Clock = std::chrono::steady_clock;

// Both loops run in the same benchmark, batch by batch; the ratio compares the fastest batch of
// each, which preemption on a busy machine cannot make faster.
void BM_InvokeParameterlessVsVirtualCall(benchmark::State& state)
{
    brask_init("BRASK Root Domain");
    Bench::Ticker* ticker = brask::NewObject<Bench::Ticker>();
    brask::Object* asObject = ticker;
    BraskMethod* tick = brask_class_get_method_from_name(Bench::Ticker::StaticClass(), "Tick", 0);
    constexpr int kBatch = 256;
    double directNs = 0, invokeNs = 0;
    double bestDirect = 1e30, bestInvoke = 1e30;
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
        {
            Bench::Ticker* t = static_cast<Bench::Ticker*>(asObject);
            benchmark::DoNotOptimize(t);
            t->Tick();
        }
        auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
        {
            BraskObject* exception = nullptr;
            benchmark::DoNotOptimize(brask_runtime_invoke(tick, ticker, nullptr, &exception));
        }
        auto t2 = Clock::now();
        const double d = std::chrono::duration<double, std::nano>(t1 - t0).count();
        const double v = std::chrono::duration<double, std::nano>(t2 - t1).count();
        directNs += d;
        invokeNs += v;
        bestDirect = std::min(bestDirect, d);
        bestInvoke = std::min(bestInvoke, v);
    }
    const double calls = (double)state.iterations() * kBatch;
    state.counters["direct_ns"] = directNs / calls;
    state.counters["invoke_ns"] = invokeNs / calls;
    state.counters["mean_ratio"] = invokeNs / directNs;
    state.counters["ratio"] = bestInvoke / bestDirect; // goal: at most 10
}
BENCHMARK(BM_InvokeParameterlessVsVirtualCall);

// MoveNext + Current of a coroutine that yields null, through the runtime like the engine calls it.
void BM_CoroutineStepAllocation(benchmark::State& state)
{
    brask_init("BRASK Root Domain");
    Bench::Ticker* ticker = brask::NewObject<Bench::Ticker>();
    brask::GCHandle keep(ticker);
    BraskObject* enumerator = ticker->Forever().Get();
    brask::GCHandle keepEnumerator(enumerator);
    BraskClass* ienum = brask::ClassOf<System::Collections::IEnumerator>();
    BraskMethod* moveNext =
        brask_object_get_virtual_method(enumerator, brask_class_get_method_from_name(ienum, "MoveNext", 0));
    BraskMethod* current =
        brask_object_get_virtual_method(enumerator, brask_class_get_method_from_name(ienum, "get_Current", 0));
    // Warm up: the first step may set up shared boxes.
    brask_runtime_invoke(moveNext, enumerator, nullptr, nullptr);
    const size_t before = GC_get_total_bytes();
    int64_t steps = 0;
    for (auto _ : state)
    {
        BraskObject* exception = nullptr;
        benchmark::DoNotOptimize(brask_runtime_invoke(moveNext, enumerator, nullptr, &exception));
        benchmark::DoNotOptimize(brask_runtime_invoke(current, enumerator, nullptr, &exception));
        ++steps;
    }
    const size_t after = GC_get_total_bytes();
    state.counters["bytes_per_step"] = steps ? (double)(after - before) / (double)steps : 0; // goal: 0
    state.counters["bytes_total"] = (double)(after - before);
}
BENCHMARK(BM_CoroutineStepAllocation);
} // namespace
