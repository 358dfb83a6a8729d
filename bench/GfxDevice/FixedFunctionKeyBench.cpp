// A draw with a fixed-function state seen before: one key build from the OpenGL ES device state
// and one lookup in the ordered program cache.
// - With 200 cached keys the build and lookup make no heap call (heap_calls_per_lookup, expected 0).
// - The lookup grows with the logarithm of the cached keys: the complexity fit over 8 to 512 keys
//   (expected lgN), and 200 keys against 8 keys in the same run (ratio lookup_200_vs_8_keys: about
//   1.5 to 3 for a logarithmic lookup, about 25 for a linear search).
#include <map>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/Support/BaselineRatio.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "External/fennic/Library/texenv.h"
#include "Runtime/GfxDevice/GfxDevice.h" // GfxFogParams
#include "Runtime/GfxDevice/opengles/DeviceStateGLES.h"
#include "Runtime/GfxDevice/opengles/FixedFunctionStateGLES.h"

namespace
{
using ProgramCache = std::map<FfpState, int, ffp::FullStateCompare>;

// The state of draw n: two units whose combiners differ per draw, so that keys differ only in
// their last compared fields (the worst case for the comparator).
void SetDrawState(DeviceStateGLES& state, int n)
{
    state.textureCount = 2;
    state.lighting = true;
    state.vertexLightCount = 2;
    state.colorMaterial = 0;
    state.alphaFunc = kFuncGreater;
    for (int i = 0; i < 2; ++i)
    {
        TextureUnitStateGLES& unit = state.textures[i];
        unit.texDim = kTexDim2D;
        unit.texGen = kTexGenNone;
        unit.combColor = 0x01010000u + static_cast<unsigned>(n) * (i + 1);
        unit.combAlpha = 0x01050004u;
    }
}

// A cache of `count` keys, and the device states of those draws.
struct Scene
{
    std::unique_ptr<DeviceStateGLES[]> states;
    ProgramCache cache;
    GfxFogParams fog;
    int count = 0;

    explicit Scene(int n) : states(new DeviceStateGLES[n]), count(n)
    {
        for (int i = 0; i < n; ++i)
        {
            SetDrawState(states[i], i);
            FfpState key;
            gles::ComputeFFPState(states[i], fog, &key);
            cache.emplace(key, i);
        }
    }

    // Draw i's key build and lookup; the program found.
    int Lookup(int i) const
    {
        FfpState key;
        gles::ComputeFFPState(states[i], fog, &key);
        const auto found = cache.find(key);
        return found != cache.end() ? found->second : -1;
    }
};

void BM_SeenStateLookup(benchmark::State& state)
{
    const Scene scene(static_cast<int>(state.range(0)));
    long heapCalls = 0;
    long lookups = 0;
    int i = 0;
    for (auto _ : state)
    {
        const long before = gProcessHeapCalls.load();
        benchmark::DoNotOptimize(scene.Lookup(i));
        heapCalls += gProcessHeapCalls.load() - before;
        ++lookups;
        i = (i + 1) % scene.count;
    }
    ReportGoal(state, "heap_calls_per_lookup", lookups > 0 ? static_cast<double>(heapCalls) / lookups : 0.0,
               Goal::AtMost, 0);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SeenStateLookup)->RangeMultiplier(4)->Range(8, 512)->Complexity(benchmark::oLogN);

void BM_SeenStateLookup200Versus8Keys(benchmark::State& state)
{
    const Scene large(200);
    const Scene small(8);
    BaselineRatio measured;
    int i = 0;
    for (auto _ : state)
    {
        measured = MeasureAgainstBaseline(
            [&] {
                benchmark::DoNotOptimize(large.Lookup(i));
                i = (i + 1) % large.count;
            },
            [&] {
                for (int n = 0; n < 1000; ++n)
                    benchmark::DoNotOptimize(small.Lookup(n % small.count));
            });
    }
    ReportGoal(state, "lookup_200_vs_8_keys", measured.ratio, Goal::AtMost, 3);
}
BENCHMARK(BM_SeenStateLookup200Versus8Keys)->Iterations(5);
} // namespace
