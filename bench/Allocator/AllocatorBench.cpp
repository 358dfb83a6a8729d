// Allocator speed, each figure a ratio against a baseline measured in the same run:
//   TempVsDefault   "default_over_temp": ALLOC_DEFAULT alloc+free time / temporary alloc+free time
//                   (goal: at least 5)
//   TlsfLive/N      "vs_100_live": TLSF alloc+free with N live blocks / with 100 live blocks (goal: <= 1.5)
//   ContainsLive/N  "vs_100_live": Contains with N live blocks / with 100 live blocks (goal: <= 1.5)
//   PoolLive/N      "vs_100_live": MemoryPool alloc+free with N live blocks / with 100 (goal: about 1, at most 1.2)
#include "Runtime/Allocator/KestoDefaultAllocator.h"
#include "Runtime/Allocator/LowLevelDefaultAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Allocator/MemoryPool.h"
#include "Runtime/Allocator/tlsf/tlsf.h"
#include "bench/Support/GoalCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

namespace
{
// Benchmarks run with the main-thread allocators in place, as the player does.
const bool s_ManagerReady = (MemoryManager::StaticInitialize(), true);

typedef std::chrono::steady_clock Clock;

double Seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

const int kBatch = 1000;

void TempVsDefault(benchmark::State& state)
{
    MemoryManager& mm = GetMemoryManager();
    double temp = 0, def = 0;
    void* ptrs[16];
    for (auto _ : state)
    {
        Clock::time_point t0 = Clock::now();
        for (int i = 0; i < kBatch; i++)
        {
            for (int k = 0; k < 16; k++)
                ptrs[k] = mm.Allocate(32 + k * 8, 16, kMemTempAlloc);
            for (int k = 15; k >= 0; k--)
                mm.Deallocate(ptrs[k], kMemTempAlloc);
            benchmark::DoNotOptimize(ptrs);
        }
        Clock::time_point t1 = Clock::now();
        for (int i = 0; i < kBatch; i++)
        {
            for (int k = 0; k < 16; k++)
                ptrs[k] = mm.Allocate(32 + k * 8, 16, kMemDefault);
            for (int k = 15; k >= 0; k--)
                mm.Deallocate(ptrs[k], kMemDefault);
            benchmark::DoNotOptimize(ptrs);
        }
        Clock::time_point t2 = Clock::now();
        temp += Seconds(t0, t1);
        def += Seconds(t1, t2);
    }
    ReportGoal(state, "default_over_temp", def / temp, Goal::AtLeast, 5);
}
BENCHMARK(TempVsDefault)->Unit(benchmark::kMillisecond);

// A TLSF pool with `live` blocks of mixed sizes, part of them freed again to fragment it.
struct TlsfFixture
{
    explicit TlsfFixture(int live) : memory(size_t(live) * 200 / 8 + 65536)
    {
        tlsf = tlsf_create(memory.data(), memory.size() * 8);
        std::mt19937 rng(live);
        for (int i = 0; i < live * 2; i++)
            blocks.push_back(tlsf_malloc(tlsf, 16 + rng() % 112));
        for (int i = 0; i < live; i++)
        {
            const size_t at = rng() % blocks.size();
            tlsf_free(tlsf, blocks[at]);
            blocks[at] = blocks.back();
            blocks.pop_back();
        }
    }
    double Time(std::mt19937& rng)
    {
        Clock::time_point t0 = Clock::now();
        for (int i = 0; i < kBatch; i++)
        {
            void* p = tlsf_malloc(tlsf, 16 + (i * 37) % 112);
            void* q = tlsf_malloc(tlsf, 200 + (i * 53) % 900);
            benchmark::DoNotOptimize(p);
            tlsf_free(tlsf, p);
            tlsf_free(tlsf, q);
        }
        return Seconds(t0, Clock::now());
    }
    std::vector<uint64_t> memory;
    tlsf_t tlsf;
    std::vector<void*> blocks;
};

void TlsfLive(benchmark::State& state)
{
    TlsfFixture baseline(100), measured(static_cast<int>(state.range(0)));
    std::mt19937 rng(1);
    double base = 0, live = 0;
    for (auto _ : state)
    {
        base += baseline.Time(rng);
        live += measured.Time(rng);
    }
    ReportGoal(state, "vs_100_live", live / base, Goal::AtMost, 1.5);
}
BENCHMARK(TlsfLive)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

struct ContainsFixture
{
    explicit ContainsFixture(int live) : alloc("bench")
    {
        for (int i = 0; i < live; i++)
            blocks.push_back(alloc.Allocate(16 + i % 200, 16));
        // Queries spread over the whole set; the query list itself stays small so that the
        // figure measures the lookup, not the walk over the benchmark's own array.
        std::mt19937 rng(live);
        for (int i = 0; i < kBatch; i++)
            queries.push_back(blocks[rng() % blocks.size()]);
    }
    ~ContainsFixture()
    {
        for (void* p : blocks)
            alloc.Deallocate(p);
    }
    double Time()
    {
        int found = 0;
        Clock::time_point t0 = Clock::now();
        for (int i = 0; i < kBatch; i++)
            found += alloc.Contains(queries[i]);
        benchmark::DoNotOptimize(found);
        return Seconds(t0, Clock::now());
    }
    KestoDefaultAllocator<LowLevelAllocator> alloc;
    std::vector<void*> blocks;
    std::vector<void*> queries;
};

void ContainsLive(benchmark::State& state)
{
    ContainsFixture baseline(100), measured(static_cast<int>(state.range(0)));
    double base = 0, live = 0;
    for (auto _ : state)
    {
        base += baseline.Time();
        live += measured.Time();
    }
    ReportGoal(state, "vs_100_live", live / base, Goal::AtMost, 1.5);
}
BENCHMARK(ContainsLive)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

struct PoolFixture
{
    explicit PoolFixture(int live) : pool(true, "bench", 48, 16 * 1024, kMemPoolAlloc)
    {
        for (int i = 0; i < live; i++)
            blocks.push_back(pool.Allocate());
    }
    double Time()
    {
        void* ptrs[8];
        Clock::time_point t0 = Clock::now();
        for (int i = 0; i < kBatch; i++)
        {
            for (void*& p : ptrs)
                p = pool.Allocate();
            benchmark::DoNotOptimize(ptrs);
            for (void* p : ptrs)
                pool.Deallocate(p);
        }
        return Seconds(t0, Clock::now());
    }
    MemoryPool pool;
    std::vector<void*> blocks;
};

void PoolLive(benchmark::State& state)
{
    PoolFixture baseline(100), measured(static_cast<int>(state.range(0)));
    double base = 0, live = 0;
    for (auto _ : state)
    {
        base += baseline.Time();
        live += measured.Time();
    }
    ReportGoal(state, "vs_100_live", live / base, Goal::AtMost, 1.2); // about 1
}
BENCHMARK(PoolLive)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace
