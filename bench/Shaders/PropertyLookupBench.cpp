// Shader property lookups and property blocks.
// - Built-in names are answered by direct index: a lookup of a built-in vector against reading the
//   device's table directly (ratio built_in_lookup_vs_direct_read).
// - Sheet lookups are searches keyed by the 32-bit name: lookups in sheets of 8 to 1,000 names,
//   with the complexity fit Google Benchmark prints (lgN or better).
// - lookup_1000_vs_125_names: the time of a lookup in a sheet of 1,000 names against one of 125,
//   measured in turns in one run (best batch of each). A logarithmic search takes at most
//   log(1000) / log(125) = 1.43 times as long (the goal printed beside it); a search whose cost
//   jumps once the sheet outgrows the cache reads higher.
// - A property block within external storage allocates nothing: heap calls over 1,000 rounds of
//   replacing and finding its values (heap_calls_1000_rounds, expected 0).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/Support/BaselineRatio.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "External/fennic/Library/fennic.h"
#include "External/fennic/Library/properties.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

namespace
{
using namespace Fennic;

std::vector<FastPropertyName> MakeNames(int count)
{
    std::vector<FastPropertyName> names;
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names.emplace_back(("_BenchProperty" + std::to_string(i)).c_str());
    return names;
}

void BM_BuiltinVersusDirectRead(benchmark::State& state)
{
    InitFennic();
    std::vector<FastPropertyName> names;
    for (int i = 0; i < kShaderVecCount; ++i)
        names.emplace_back(GetBuiltinVectorParamName(i));
    BaselineRatio measured;
    for (auto _ : state)
    {
        measured = MeasureAgainstBaseline(
            [&names] {
                for (const FastPropertyName name : names)
                {
                    shaderprops::PropertyLocation where;
                    benchmark::DoNotOptimize(shaderprops::GetVector(nullptr, name, where));
                }
            },
            [] {
                const BuiltinShaderParamValues& values = GetBuiltinShaderParamValues();
                for (int round = 0; round < 1000; ++round)
                    for (int i = 0; i < kShaderVecCount; ++i)
                        benchmark::DoNotOptimize(&values.GetVectorParam(i));
            });
    }
    state.counters["built_in_lookup_vs_direct_read"] = measured.ratio;
}
BENCHMARK(BM_BuiltinVersusDirectRead)->Iterations(3);

void BM_SheetLookup(benchmark::State& state)
{
    InitFennic();
    const std::vector<FastPropertyName> names = MakeNames(static_cast<int>(state.range(0)));
    PropertySheet* sheet = new PropertySheet;
    for (const FastPropertyName name : names)
        sheet->SetVector(name, 1, 2, 3, 4);
    size_t next = 0;
    for (auto _ : state)
    {
        shaderprops::PropertyLocation where;
        benchmark::DoNotOptimize(shaderprops::GetVector(sheet, names[next], where));
        // A stride through the names so the searches do not repeat one path.
        next = (next + 7919) % names.size();
    }
    state.SetComplexityN(state.range(0));
    sheet->Release();
}
BENCHMARK(BM_SheetLookup)->RangeMultiplier(5)->Range(8, 1000)->Complexity(benchmark::oLogN);

// Nanoseconds per lookup of the best of `batches` batches of 4,096 lookups in `sheet`.
double BestLookupNs(const PropertySheet* sheet, const std::vector<FastPropertyName>& names, int batches)
{
    using Clock = std::chrono::steady_clock;
    constexpr int kBatch = 4096;
    double best = 1e30;
    size_t next = 0;
    for (int b = 0; b < batches; ++b)
    {
        const auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i)
        {
            shaderprops::PropertyLocation where;
            benchmark::DoNotOptimize(shaderprops::GetVector(sheet, names[next], where));
            next = (next + 7919) % names.size();
        }
        best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kBatch);
    }
    return best;
}

void BM_SheetLookup1000Versus125(benchmark::State& state)
{
    InitFennic();
    const std::vector<FastPropertyName> large = MakeNames(1000);
    const std::vector<FastPropertyName> small(large.begin(), large.begin() + 125);
    PropertySheet* largeSheet = new PropertySheet;
    PropertySheet* smallSheet = new PropertySheet;
    for (const FastPropertyName name : large)
        largeSheet->SetVector(name, 1, 2, 3, 4);
    for (const FastPropertyName name : small)
        smallSheet->SetVector(name, 1, 2, 3, 4);
    const int batches = IsBenchmarkSmokeRun() ? 2 : 50;
    double smallNs = 1e30, largeNs = 1e30;
    for (auto _ : state)
        for (int round = 0; round < 10; ++round)
        {
            smallNs = std::min(smallNs, BestLookupNs(smallSheet, small, batches));
            largeNs = std::min(largeNs, BestLookupNs(largeSheet, large, batches));
        }
    state.counters["lookup_125_ns"] = smallNs;
    state.counters["lookup_1000_ns"] = largeNs;
    ReportGoal(state, "lookup_1000_vs_125_names", largeNs / smallNs, Goal::AtMost, std::log(1000.0) / std::log(125.0));
    smallSheet->Release();
    largeSheet->Release();
}
BENCHMARK(BM_SheetLookup1000Versus125)->Iterations(1);

void BM_PropertyBlockInExternalStorage(benchmark::State& state)
{
    const FastPropertyName color("_Color"), scale("_Scale"), offset("_Offset"), texture("_MainTex");
    MaterialPropertyBlock::Property properties[4];
    float buffer[10];
    {
        // Lay the entries out once, then hand the block the caller's storage.
        MaterialPropertyBlock layout;
        layout.AddPropertyVector(color, Vector4f(1, 1, 1, 1));
        layout.AddPropertyFloat(scale, 1);
        layout.AddPropertyVector(offset, Vector4f(0, 0, 0, 0));
        layout.AddPropertyTexture(texture, kTexDim2D, TextureID(1));
        std::copy(layout.GetPropertiesBegin(), layout.GetPropertiesEnd(), properties);
        std::copy(layout.GetBufferBegin(), layout.GetBufferBegin() + layout.GetBufferCount(), buffer);
    }
    long heapCalls = 0;
    for (auto _ : state)
    {
        const long before = gProcessHeapCalls.load();
        MaterialPropertyBlock block(properties, 4, buffer, 10);
        for (int round = 0; round < 1000; ++round)
        {
            block.ReplacePropertyVector(color, Vector4f(round, 0, 0, 1));
            block.ReplacePropertyFloat(scale, static_cast<float>(round));
            block.ReplacePartialFloatProperty(offset, 0.5F, 4, round % 4);
            block.ReplacePropertyTexture(texture, kTexDim2D, TextureID(round + 1));
            benchmark::DoNotOptimize(block.FindVector(color));
        }
        heapCalls = gProcessHeapCalls.load() - before;
    }
    ReportGoal(state, "heap_calls_1000_rounds", static_cast<double>(heapCalls), Goal::AtMost, 0);
    if (heapCalls != 0)
        state.SkipWithError("a block within its external storage allocated");
}
BENCHMARK(BM_PropertyBlockInExternalStorage)->Iterations(3);
} // namespace
