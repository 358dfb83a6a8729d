// A stone's skill levels: the first read of a stone with five options builds its lists (row
// lookups, new objects); a cached read returns the same list without a table lookup or a heap
// call and takes at most 0.1 times the first read (the counters).
#include <benchmark/benchmark.h>

#include <algorithm> // std::min
#include <chrono>
#include <string>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "game/data/RowLoader.h"
#include "game/player/VornStone.h"
#include "game/tables/TableHolders.h"
#include "stand-ins/brask/ClassLibrary.h"

using namespace game;

namespace
{
void LoadRows()
{
    std::string items = "<I><Item It_ID=\"700\" It_Skill_id1=\"901\" It_Skill_id2=\"902\" It_Skill_id3=\"903\"/></I>";
    std::string skills = "<S>", options = "<O>";
    for (int i = 901; i <= 915; ++i)
        skills += "<Skill Sk_ID=\"" + std::to_string(i) + "\"/>";
    for (int i = 1; i <= 5; ++i)
        options += "<ItemAddOpt Add_ID=\"" + std::to_string(i) + "\" Add_Sk_ID=\"" + std::to_string(909 + i) + "\"/>";
    TableHolders::SetItems(KeyRows<Item>(ReadXmlRows(Item::kRowClass, items)));
    TableHolders::SetSkills(KeyRows<Skill>(ReadXmlRows(Skill::kRowClass, skills + "</S>")));
    TableHolders::SetItemAddOpts(KeyRows<ItemAddOpt>(ReadXmlRows(ItemAddOpt::kRowClass, options + "</O>")));
}

VornStone* FiveOptionStone()
{
    BasicItem record{};
    record.sid = 17;
    record.id = 700;
    record.level = 9;
    for (int i = 0; i < 5; ++i)
    {
        record.option_id[i] = i + 1;
        record.option_value[i] = 3;
    }
    return VornStone::New(record);
}

void BM_CachedSkillLevelsAgainstTheFirstRead(benchmark::State& state)
{
    brask_init("BRASK Root Domain");
    LoadRows();
    const int reads = IsBenchmarkSmokeRun() ? 10 : 2000;
    double bestFirst = 0, bestCached = 0;
    uint64_t cachedLookups = 0;
    long cachedHeapCalls = 0, cachedEngineGrowth = 0, cachedGcBytes = 0;
    for (auto _ : state)
    {
        // As many fresh stones as cached reads, made before the clock runs.
        state.PauseTiming();
        brask::Ref<System::Collections::Generic::List<brask::Ref<VornStone>>> keep =
            System::Collections::Generic::List<brask::Ref<VornStone>>::New();
        for (int i = 0; i < reads; ++i)
            keep->Add(FiveOptionStone());
        state.ResumeTiming();
        const auto a = std::chrono::steady_clock::now();
        for (int i = 0; i < reads; ++i)
            benchmark::DoNotOptimize(keep->get_Item(i)->get_SkillLevels());
        const auto b = std::chrono::steady_clock::now();
        const uint64_t lookups = TableHolders::LookupCount();
        const long heapCalls = gProcessHeapCalls.load(), gcBytes = CollectedHeapBytes();
        const std::pair<long, long> engine = EngineAllocatorState();
        VornStone* stone = keep->get_Item(0);
        for (int i = 0; i < reads; ++i)
            benchmark::DoNotOptimize(stone->get_SkillLevels());
        const auto c = std::chrono::steady_clock::now();
        cachedLookups = TableHolders::LookupCount() - lookups;
        cachedHeapCalls = gProcessHeapCalls.load() - heapCalls;
        cachedGcBytes = CollectedHeapBytes() - gcBytes;
        const std::pair<long, long> engineAfter = EngineAllocatorState();
        cachedEngineGrowth = (engineAfter.first - engine.first) + (engineAfter.second - engine.second);
        const double first = std::chrono::duration<double>(b - a).count();
        const double cached = std::chrono::duration<double>(c - b).count();
        bestFirst = bestFirst == 0 ? first : std::min(bestFirst, first);
        bestCached = bestCached == 0 ? cached : std::min(bestCached, cached);
    }
    ReportGoal(state, "cached_vs_first", bestCached / bestFirst, Goal::AtMost, 0.1);
    ReportGoal(state, "cached_lookups", static_cast<double>(cachedLookups), Goal::AtMost, 0);
    ReportGoal(state, "cached_heap_calls", static_cast<double>(cachedHeapCalls), Goal::AtMost, 0);
    ReportGoal(state, "cached_engine_allocations", static_cast<double>(cachedEngineGrowth), Goal::AtMost, 0);
    ReportGoal(state, "cached_gc_bytes", static_cast<double>(cachedGcBytes), Goal::AtMost, 0);
}
BENCHMARK(BM_CachedSkillLevelsAgainstTheFirstRead)->Iterations(5);
} // namespace
