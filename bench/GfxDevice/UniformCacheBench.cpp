// A uniform upload of an unchanged value on the OpenGL ES devices: one index into the program's
// uniform cache and a bit compare, whatever the number of locations the cache covers.
// - BM_UnchangedUniform/N: the check on a cache of N locations (complexity fit over 8 to 4096
//   locations, expected O(1)).
// - unchanged_4096_vs_8_locations: the check on a cache of 4096 locations against one of 8 in the
//   same run (expected about 1, at most 1.2; a search over the locations would grow with them).
// The GL table is the no-op filling: only the cache's own work is measured.
#include <benchmark/benchmark.h>

#include "bench/Support/BaselineRatio.h"
#include "Runtime/GfxDevice/opengles/UniformCacheGLES.h"
#include "bench/Support/GoalCounter.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
const float kValue[4] = {0.25F, 0.5F, 0.75F, 1.0F};

// A cache of `count` locations that has already sent kValue to each.
struct SentCache
{
    UniformCacheGLES cache;
    int count;

    explicit SentCache(int n) : count(n)
    {
        SetGLNoOpFunctions();
        cache.Create(nullptr, n - 1, -1);
        for (int location = 0; location < n; ++location)
            CachedUniform4(&cache, kShaderParamFloat, location, kValue);
    }
    void Check(int location) { CachedUniform4(&cache, kShaderParamFloat, location % count, kValue); }
};

void BM_UnchangedUniform(benchmark::State& state)
{
    SentCache sent(static_cast<int>(state.range(0)));
    int location = 0;
    for (auto _ : state)
    {
        sent.Check(location);
        location += 7;
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UnchangedUniform)->RangeMultiplier(8)->Range(8, 4096)->Complexity(benchmark::o1);

void BM_UnchangedUniform4096Versus8Locations(benchmark::State& state)
{
    SentCache large(4096);
    SentCache small(8);
    BaselineRatio measured;
    int location = 0;
    for (auto _ : state)
    {
        measured = MeasureAgainstBaseline(
            [&] {
                large.Check(location);
                location += 7;
                benchmark::ClobberMemory();
            },
            [&] {
                for (int n = 0; n < 1000; ++n)
                {
                    small.Check(n * 7);
                    benchmark::ClobberMemory();
                }
            });
    }
    ReportGoal(state, "unchanged_4096_vs_8_locations", measured.ratio, Goal::AtMost, 1.2);
}
BENCHMARK(BM_UnchangedUniform4096Versus8Locations)->Iterations(5);
} // namespace
