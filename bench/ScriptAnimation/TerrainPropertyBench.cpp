// Repeated reads of a terrain's settings through its script component, in a world started as the
// player starts the script runtime. Each read compares the component's field with its native
// instance's value and, where they differ, writes the field again (a detail density of 2 against
// the instance's clamped 1 does so on every read).
// - "ns_per_read": one synchronised read, over the 16 settings and the editor flags.
// - "ratio": that against reading the same fields of the component directly.
// - "heap_calls_per_read", "engine_allocations_per_read", "gc_bytes_per_read": after the first
//   reads, which make the instance and resolve the internal calls (goal: 0 for all three; the
//   benchmark fails otherwise).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "Runtime/Terrain/TerrainData.h"
// The program's animation benchmark defines the counting heap calls.
#define KESTO_HEAP_COUNTING_SHARED
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/ScriptWorld.h"
#include "bench/Support/Smoke.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/terrain/Terrain.h"

namespace
{
namespace K = KestoEngine;
using Clock = std::chrono::steady_clock;
constexpr int kReadsPerRound = 17;

K::Terrain* MakeTerrain()
{
    auto* data = static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData)));
    data->Reset();
    data->AwakeFromLoad(kDefaultAwakeFromLoad);
    K::GameObject* go = K::GameObject::New(brask::String::New("Terrain"));
    auto* terrain = go->AddComponent<K::Terrain>();
    terrain->set_terrainData(static_cast<K::TerrainData*>(Scripting::ScriptingWrapperFor(data)));
    terrain->set_detailObjectDensity(2);
    terrain->set_lightmapSize(512);
    return terrain;
}

// Every synchronised read once; the sum keeps the reads from being dropped.
float ReadSettings(K::Terrain* t)
{
    float sum = t->get_treeDistance() + t->get_treeBillboardDistance() + t->get_treeCrossFadeLength() +
                float(t->get_treeMaximumFullLODCount()) + t->get_detailObjectDistance() + t->get_detailObjectDensity() +
                t->get_heightmapPixelError() + t->get_basemapDistance() + float(t->get_heightmapMaximumLOD()) +
                float(t->get_castShadows()) + float(t->get_lightmapIndex()) + float(t->get_lightmapSize()) +
                float(t->get_drawTreesAndFoliage()) + float(t->get_collectDetailPatches()) +
                float(int32_t(t->get_editorRenderFlags()));
    sum += t->get_terrainData() != nullptr ? 1.0f : 0.0f;
    sum += t->get_materialTemplate() != nullptr ? 1.0f : 0.0f;
    return sum;
}

// The same fields read straight from the component.
float ReadFields(const K::Terrain* t)
{
    float sum = t->m_TreeDistance + t->m_TreeBillboardDistance + t->m_TreeCrossFadeLength +
                float(t->m_TreeMaximumFullLODCount) + t->m_DetailObjectDistance + t->m_DetailObjectDensity +
                t->m_HeightmapPixelError + t->m_SplatMapDistance + float(t->m_HeightmapMaximumLOD) +
                float(t->m_CastShadows) + float(t->m_LightmapIndex) + float(t->m_LightmapSize) +
                float(t->m_DrawTreesAndFoliage) + float(t->m_CollectDetailPatches) + float(t->m_TerrainInstance != 0);
    sum += t->m_TerrainData.Get() != nullptr ? 1.0f : 0.0f;
    sum += t->m_MaterialTemplate.Get() != nullptr ? 1.0f : 0.0f;
    return sum;
}

void BM_TerrainSettingReads(benchmark::State& state)
{
    StartScriptWorldOnce();
    static K::Terrain* terrain = MakeTerrain();
    // The first reads make the instance and resolve every internal-call slot.
    benchmark::DoNotOptimize(ReadSettings(terrain));
    const int rounds = IsBenchmarkSmokeRun() ? 16 : 4096;
    double best = 1e30, bestBase = 1e30;
    long heapCalls = 0, engineAllocations = 0, gcBytes = 0, reads = 0;
    for (auto _ : state)
    {
        const long heapBefore = gProcessHeapCalls.load();
        const long engineBefore = EngineAllocatorState().first;
        const long gcBefore = CollectedHeapBytes();
        float sum = 0;
        const auto t0 = Clock::now();
        for (int i = 0; i < rounds; ++i)
            sum += ReadSettings(terrain);
        const auto t1 = Clock::now();
        heapCalls += gProcessHeapCalls.load() - heapBefore;
        engineAllocations += EngineAllocatorState().first - engineBefore;
        gcBytes += CollectedHeapBytes() - gcBefore;
        reads += long(rounds) * kReadsPerRound;
        const auto t2 = Clock::now();
        for (int i = 0; i < rounds; ++i)
        {
            benchmark::DoNotOptimize(terrain);
            sum += ReadFields(terrain);
        }
        const auto t3 = Clock::now();
        benchmark::DoNotOptimize(sum);
        best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count());
        bestBase = std::min(bestBase, std::chrono::duration<double, std::nano>(t3 - t2).count());
    }
    const double perRound = double(rounds) * kReadsPerRound;
    state.counters["ns_per_read"] = best / perRound;
    state.counters["field_ns"] = bestBase / perRound;
    state.counters["ratio"] = best / std::max(bestBase, 1.0);
    ReportGoal(state, "heap_calls_per_read", double(heapCalls) / double(reads), Goal::AtMost, 0);
    ReportGoal(state, "engine_allocations_per_read", double(engineAllocations) / double(reads), Goal::AtMost, 0);
    ReportGoal(state, "gc_bytes_per_read", double(gcBytes) / double(reads), Goal::AtMost, 0);
    if (heapCalls != 0 || engineAllocations != 0 || gcBytes != 0)
        state.SkipWithError("terrain setting reads allocated");
}
BENCHMARK(BM_TerrainSettingReads)->Iterations(20);
} // namespace
