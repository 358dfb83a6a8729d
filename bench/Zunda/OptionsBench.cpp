// The toolkit's layouts and language files at scale.
// - TableReposition: UITable.Reposition of 2,000 and of 200 children (each one widget) in 20
//   columns; "small_ns_per_child", "large_ns_per_child" and "ratio", the large table's time per
//   child against the small one's (goal: at most 1.5, a layout linear in its children).
// - ReadDictionary: ByteReader.ReadDictionary of 50,000 and of 5,000 "key = value" lines;
//   "small_ns_per_line", "large_ns_per_line" and "ratio" (goal: at most 1.5).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/ToolkitWorld.h"
#include "bench/Support/Smoke.h"
#include "Runtime/Input/TimeHelper.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/QuadWidget.h"
#include "tests/Support/TestGameObjects.h"
#include "zunda/ByteReader.h"
#include "zunda/UITable.h"

namespace
{
using namespace toolkit_bench;
using KestoEngine::Vector3;

void SetUpWorld()
{
    StartToolkitWorldOnRealTime([] { zundatest::QuadWidget::StaticClass(); });
}

// A started table in 20 columns of `count` children, each with a widget of its own size.
zunda::UITable* MakeTable(int count)
{
    KestoEngine::GameObject* go = KestoEngine::GameObject::New(brask::String::New("table"));
    for (int i = 0; i < count; ++i)
    {
        KestoEngine::GameObject* child = KestoEngine::GameObject::New(brask::String::New("cell"));
        child->get_transform()->set_parent(go->get_transform());
        KestoEngine::GameObject* widget = KestoEngine::GameObject::New(brask::String::New("widget"));
        widget->get_transform()->set_parent(child->get_transform());
        widget->get_transform()->set_localScale(Vector3(float(20 + i % 7), float(10 + i % 5), 1));
        widget->AddComponent<zundatest::QuadWidget>();
    }
    zunda::UITable* table = go->AddComponent<zunda::UITable>();
    table->columns = 20;
    table->Start();
    return table;
}

// The best time per layout over `runs` layouts.
double BestReposition(zunda::UITable* table, int runs)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i)
    {
        const Clock::time_point t0 = Clock::now();
        table->Reposition();
        best = std::min(best, Nanoseconds(t0, Clock::now()));
    }
    return best;
}

void TableReposition(benchmark::State& state)
{
    SetUpWorld();
    const int small = IsBenchmarkSmokeRun() ? 20 : 200;
    const int large = small * 10;
    zunda::UITable* smallTable = MakeTable(small);
    zunda::UITable* largeTable = MakeTable(large);
    brask::GCHandle keepSmall(smallTable), keepLarge(largeTable);
    double smallNs = 0, largeNs = 0;
    for (auto _ : state)
    {
        // Interleaved rounds, the best of each size: a busy machine slows single runs.
        smallNs = largeNs = 1e300;
        for (int round = 0; round < 5; ++round)
        {
            smallNs = std::min(smallNs, BestReposition(smallTable, 5));
            largeNs = std::min(largeNs, BestReposition(largeTable, 2));
        }
    }
    state.counters["small_ns_per_child"] = smallNs / small;
    state.counters["large_ns_per_child"] = largeNs / large;
    ReportGoal(state, "ratio", (largeNs / large) / (smallNs / small), Goal::AtMost, 1.5);
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(TableReposition)->Iterations(1)->Unit(benchmark::kMillisecond);

brask::Array<uint8_t>* LanguageFile(int lines)
{
    std::string text = "// generated\n";
    for (int i = 0; i < lines; ++i)
        text += "Key" + std::to_string(i) + " = Value number " + std::to_string(i) + "\\nsecond line\n";
    auto* bytes = brask::Array<uint8_t>::New(text.size());
    std::copy(text.begin(), text.end(), bytes->Data());
    return bytes;
}

double BestRead(brask::Array<uint8_t>* bytes, int runs)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i)
    {
        const Clock::time_point t0 = Clock::now();
        zunda::ByteReader::StringMap* dict = zunda::ByteReader::New(bytes)->ReadDictionary();
        best = std::min(best, Nanoseconds(t0, Clock::now()));
        benchmark::DoNotOptimize(dict);
    }
    return best;
}

void ReadDictionary(benchmark::State& state)
{
    SetUpWorld();
    const int small = IsBenchmarkSmokeRun() ? 500 : 5000;
    const int large = small * 10;
    brask::Array<uint8_t>* smallFile = LanguageFile(small);
    brask::Array<uint8_t>* largeFile = LanguageFile(large);
    brask::GCHandle keepSmall(smallFile), keepLarge(largeFile);
    double smallNs = 0, largeNs = 0;
    for (auto _ : state)
    {
        smallNs = largeNs = 1e300;
        for (int round = 0; round < 5; ++round)
        {
            smallNs = std::min(smallNs, BestRead(smallFile, 5));
            largeNs = std::min(largeNs, BestRead(largeFile, 2));
        }
    }
    state.counters["small_ns_per_line"] = smallNs / small;
    state.counters["large_ns_per_line"] = largeNs / large;
    ReportGoal(state, "ratio", (largeNs / large) / (smallNs / small), Goal::AtMost, 1.5);
}
BENCHMARK(ReadDictionary)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
