// Script invocation cost against a direct virtual call, allocation of a coroutine step, the
// collector's pause against the size of the live script heap, and the pause of a full collection
// of 100,000 live script objects held as a chain under the runtime's collector settings and under
// others (each in a process of its own, as the collector's settings are fixed at its start).
#include "stand-ins/brask/Coroutine.h"

#include <benchmark/benchmark.h>
#include <gc.h>

#include <unistd.h> // getpid

#include <algorithm>
#include <chrono>
#include <cstdio> // popen
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"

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
// One link of a chain of script objects: each holds the next, so marking walks them one by one.
class Link : public brask::Object
{
    BRASK_CLASS(Link, brask::Object)
public:
    brask::Ref<Link> m_Next;
    int32_t m_Value;
};

void Link::Register(brask::ClassBuilder<Link>& c)
{
    c.Name("Bench", "Link").Field("m_Next", &Link::m_Next).Field("m_Value", &Link::m_Value);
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
            // makes GCC 12 with the sanitizers lose the pointer's value. The program is built
            // without (speculative) devirtualisation, so this is a load of the vtable slot and an
            // indirect call, not the increment inlined behind a vtable compare.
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
    ReportGoal(state, "ratio", bestInvoke / bestDirect, Goal::AtMost, 3);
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
    ReportGoal(state, "bytes_per_step", steps ? (double)(after - before) / (double)steps : 0, Goal::AtMost, 0);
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

namespace
{
constexpr int kChainLinks = 100000;

// The best pause of `collections` full collections, in milliseconds.
double BestCollectionMs(int collections)
{
    double best = 1e30;
    for (int i = 0; i < collections; ++i)
    {
        const auto t0 = Clock::now();
        brask_gc_collect(brask_gc_max_generation());
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return best;
}

// A full collection with 100,000 live script objects held as a chain (one GC handle on its head),
// under the collector settings of this process: the runtime's own unless the environment sets
// bdwgc's (GC_MARKERS, GC_ENABLE_INCREMENTAL). roots_ms is the pause before the chain exists (the
// stacks, the program's data and the handle tables: what leaving roots out could save).
void BM_CollectorPauseChain(benchmark::State& state)
{
    brask_init("BRASK Root Domain");
    const double roots = BestCollectionMs(5);
    Bench::Link* head = nullptr;
    for (int i = 0; i < kChainLinks; ++i)
    {
        Bench::Link* link = brask::NewObject<Bench::Link>();
        link->m_Value = i;
        link->m_Next = head;
        head = link;
    }
    brask::GCHandle keep(head);
    head = nullptr;
    double pause = 1e30;
    for (auto _ : state)
        pause = std::min(pause, BestCollectionMs(IsBenchmarkSmokeRun() ? 1 : 10));
    state.counters["links"] = kChainLinks;
    state.counters["roots_ms"] = roots;
    ReportGoal(state, "pause_ms", pause, Goal::AtMost, 2);
    state.counters["parallel_marking"] = GC_get_parallel() != 0 ? 1 : 0;
}
BENCHMARK(BM_CollectorPauseChain)->Iterations(1)->Unit(benchmark::kMillisecond);

// The pauses under each collector setting, this program's BM_CollectorPauseChain and
// BM_CollectorPauseVsLiveHeap/64 (64 MB of small arrays held by one array) each run in a process of its own,
// the settings taken in turn over several rounds (best of each): the runtime's own, bdwgc's marker
// count 1, 2 and 4, and incremental (generational) mode. chain_<setting>_ms and
// heap64_<setting>_ms: the marker count that helps one heap's shape may not help the other's.
struct CollectorSetting
{
    const char* name;
    const char* environment; // "NAME=value NAME=value"
};
const CollectorSetting kSettings[] = {
    {"runtime", ""},
    {"markers_1", "GC_MARKERS=1"},
    {"markers_2", "GC_MARKERS=2"},
    {"markers_4", "GC_MARKERS=4"},
    {"incremental", "GC_ENABLE_INCREMENTAL=1"},
    {"markers_1_incremental", "GC_MARKERS=1 GC_ENABLE_INCREMENTAL=1"},
};

// The pause_ms of the named benchmark in a child run's JSON output; negative when missing.
double PauseOf(const std::string& output, const std::string& benchmark)
{
    const size_t entry = output.find("\"name\": \"" + benchmark);
    const size_t at = entry == std::string::npos ? entry : output.find("\"pause_ms\": ", entry);
    return at == std::string::npos ? -1 : std::strtod(output.c_str() + at + 12, nullptr);
}

// The pause_ms of one benchmark of this program run in a child process under `setting`; negative
// when the run failed.
double ChildPause(const CollectorSetting& setting, const std::string& benchmark)
{
    std::string command = "env -u GC_MARKERS -u GC_ENABLE_INCREMENTAL ";
    command += setting.environment;
    command +=
        " /proc/" + std::to_string(::getpid()) + "/exe '--benchmark_filter=^" + benchmark + "' --benchmark_format=json";
    if (IsBenchmarkSmokeRun())
        command += " --benchmark_min_time=0.000001";
    command += " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    std::string output;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    if (::pclose(pipe) != 0)
        return -1;
    return PauseOf(output, benchmark);
}

// The chain's and the 64 MB heap's pauses under `setting`, each in a process of its own (the
// 64 MB heap's blocks must not be marked with the chain's); false when a run failed.
bool ChildPauses(const CollectorSetting& setting, double& chain, double& heap64)
{
    chain = ChildPause(setting, "BM_CollectorPauseChain");
    heap64 = ChildPause(setting, "BM_CollectorPauseVsLiveHeap/64");
    return chain >= 0 && heap64 >= 0;
}

void BM_CollectorSettings(benchmark::State& state)
{
    constexpr size_t kCount = sizeof kSettings / sizeof kSettings[0];
    double chain[kCount], heap64[kCount];
    std::fill(chain, chain + kCount, 1e30);
    std::fill(heap64, heap64 + kCount, 1e30);
    bool failed = false;
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 5;
    for (auto _ : state)
        for (int round = 0; round < rounds; ++round)
            for (size_t i = 0; i < kCount; ++i)
            {
                double c = -1, h = -1;
                failed = !ChildPauses(kSettings[i], c, h) || failed;
                chain[i] = std::min(chain[i], c);
                heap64[i] = std::min(heap64[i], h);
            }
    if (failed)
        state.SkipWithError("a child run did not report its pauses");
    for (size_t i = 0; i < kCount; ++i)
    {
        // The goal is the runtime's own settings': the others are there to compare.
        if (i == 0)
            ReportGoal(state, std::string("chain_") + kSettings[i].name + "_ms", chain[i], Goal::AtMost, 2);
        else
            state.counters[std::string("chain_") + kSettings[i].name + "_ms"] = chain[i];
        state.counters[std::string("heap64_") + kSettings[i].name + "_ms"] = heap64[i];
    }
}
BENCHMARK(BM_CollectorSettings)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
