// Strip building must stay linear in the triangle count: compare the time per triangle of a
// grid with ~2,000 triangles against one with ten times as many (the ratio of the two
// items_per_second figures should stay within 1.5).

#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "External/Tristripper/Striper.h"

namespace
{
std::vector<std::uint32_t> Grid(int w, int h)
{
    std::vector<std::uint32_t> indices;
    const std::uint32_t stride = w + 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const std::uint32_t a = y * stride + x, b = a + 1, c = a + stride, d = c + 1;
            indices.insert(indices.end(), {a, b, d, a, d, c});
        }
    return indices;
}

void BM_StripGrid(benchmark::State& state)
{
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
} // namespace
