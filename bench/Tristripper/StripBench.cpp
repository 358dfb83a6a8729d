// Strip building must stay linear in the triangle count: compare the time per triangle of a
// grid with ~2,000 triangles against one with ten times as many (the ratio of the two
// items_per_second figures should stay within 1.5).

#include <chrono>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "External/Tristripper/Striper.h"
#include "bench/Support/GoalCounter.h"
#include "tests/External/Tristripper/StriperTestSupport.h"

namespace
{
// Keeps freed blocks in the heap: otherwise every run maps fresh pages and the figures
// measure the kernel's page faults (very slow on virtual machines), not the strip builder.
// The engine's own allocators reuse memory the same way.
void KeepHeapPages()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
}

void BM_StripGrid(benchmark::State& state)
{
    KeepHeapPages();
    // A grid of range(0) × range(1) quads, two triangles each.
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    const std::vector<std::uint32_t> indices = Grid(w, h);
    STRIPERCREATE create;
    create.NbFaces = static_cast<std::uint32_t>(indices.size() / 3);
    create.DFaces = indices.data();
    for (auto _ : state)
    {
        Striper striper;
        striper.Init(create);
        STRIPERRESULT result;
        striper.Compute(result);
        benchmark::DoNotOptimize(result.StripRuns);
    }
    state.SetItemsProcessed(state.iterations() * create.NbFaces);
}
// 2,000 triangles and 20,000 triangles (the second ten times the first).
BENCHMARK(BM_StripGrid)->Args({40, 25})->Args({100, 100});

double StripSeconds(const std::vector<std::uint32_t>& indices)
{
    STRIPERCREATE create;
    create.NbFaces = static_cast<std::uint32_t>(indices.size() / 3);
    create.DFaces = indices.data();
    const auto t0 = std::chrono::steady_clock::now();
    Striper striper;
    striper.Init(create);
    STRIPERRESULT result;
    striper.Compute(result);
    benchmark::DoNotOptimize(result.StripRuns);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Both sizes in the same iterations: "time_ratio_10x" must stay at or below 15.
void BM_StripLinearity(benchmark::State& state)
{
    KeepHeapPages();
    const std::vector<std::uint32_t> small = Grid(40, 25);   // 2,000 triangles
    const std::vector<std::uint32_t> large = Grid(100, 100); // 20,000 triangles
    double smallSeconds = 0.0, largeSeconds = 0.0;
    for (auto _ : state)
    {
        smallSeconds += StripSeconds(small);
        largeSeconds += StripSeconds(large);
    }
    ReportGoal(state, "time_ratio_10x", largeSeconds / smallSeconds, Goal::AtMost, 15);
}
BENCHMARK(BM_StripLinearity);
} // namespace
