// Script invocation cost against a direct virtual call, allocation of a coroutine step, and the
// collector's pause against the size of the live script heap.
#include "stand-ins/brask/Coroutine.h"

#include <benchmark/benchmark.h>
#include <gc.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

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
            // Hidden from the optimiser in a register only: DoNotOptimize's in-out memory operand
            // makes GCC 12 with the sanitizers lose the pointer's value.
            asm volatile("" : "+r"(t));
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

// A full collection with `state.range(0)` MB of live script objects (small int arrays held by one
// array of references), timed against a memcpy of as many bytes as the collection leaves live. The
// pause should grow linearly with the live heap (fitted complexity O(N)) and its ratio to the
// memcpy stay flat.
void BM_CollectorPauseVsLiveHeap(benchmark::State& state)
{
    brask_init("BRASK Root Domain");
    constexpr int kInts = 64;
    const size_t count = size_t(state.range(0)) * (1u << 20) / (kInts * sizeof(int32_t) + 32);
    auto* live = brask::Array<brask::Ref<brask::Array<int32_t>>>::New(count);
    brask::GCHandle keep(live);
    for (size_t i = 0; i < count; ++i)
        live->Data()[i] = brask::Array<int32_t>::New(kInts);
    brask_gc_collect(brask_gc_max_generation());
    const size_t liveBytes = GC_get_heap_size() - GC_get_free_bytes();
    std::vector<uint8_t> from(liveBytes, 1), to(liveBytes);
    double pause = 1e9, copy = 1e9;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        brask_gc_collect(brask_gc_max_generation());
        const auto t1 = Clock::now();
        std::memcpy(to.data(), from.data(), liveBytes);
        benchmark::DoNotOptimize(to.data());
        const auto t2 = Clock::now();
        pause = std::min(pause, std::chrono::duration<double>(t1 - t0).count());
        copy = std::min(copy, std::chrono::duration<double>(t2 - t1).count());
    }
    state.SetComplexityN(int64_t(liveBytes));
    state.counters["live_heap_mb"] = double(liveBytes) / (1u << 20);
    state.counters["pause_ms"] = pause * 1e3;
    state.counters["pause_vs_live_heap_memcpy"] = pause / copy;
}
BENCHMARK(BM_CollectorPauseVsLiveHeap)->RangeMultiplier(4)->Range(1, 64)->Complexity(benchmark::oN);
} // namespace
