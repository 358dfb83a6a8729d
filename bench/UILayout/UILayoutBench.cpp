// The layout rebuild of a column (the rebuilder's four passes, run by the registry's layout stage
// through Canvas.ForceUpdateCanvases) in a world started as the player starts the script runtime.
// - "ratio": a rebuild of a column of 2,000 children over one of 1,000, in the same run (goal: at
//   most 2.5; every child costs the same queries and one placement per axis).
// - "pool_lists_made": lists the component pool created over the measured rebuilds (goal: 0).
// - "heap_calls" and "gc_bytes": process heap calls and collected-heap growth per rebuild after
//   warm-up (goal: 0 for both).
#include <benchmark/benchmark.h>

#include "bench/Support/EndOfRun.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/ScriptWorld.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ThreadTime.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/ui/layout/ComponentListPool.h"
#include "scripting-api/ui/layout/LayoutElement.h"
#include "scripting-api/ui/layout/LayoutGroup.h"

namespace
{
namespace K = KestoEngine;
namespace UI = KestoEngine::UI;

UI::VerticalLayoutGroup* Column(int children)
{
    K::GameObject* canvas = NewUIElement("Canvas", nullptr)->get_gameObject();
    canvas->AddComponent<K::Canvas>();
    K::GameObject* column = NewUIElement("Column", canvas)->get_gameObject();
    auto* group = column->AddComponent<UI::VerticalLayoutGroup>();
    for (int i = 0; i < children; ++i)
    {
        auto* element = NewUIElement("Child", column)->get_gameObject()->AddComponent<UI::LayoutElement>();
        element->set_minHeight(10);
        element->set_preferredHeight(20);
    }
    K::Canvas::ForceUpdateCanvases();
    return group;
}

struct Costs
{
    double seconds = 0, heapCalls = 0, gcBytes = 0, listsMade = 0;
};

Costs Rebuilds(UI::VerticalLayoutGroup* group, int rounds)
{
    auto step = [&] {
        group->SetDirty();
        K::Canvas::ForceUpdateCanvases();
    };
    for (int r = 0; r < 4; ++r)
        step();
    const int lists0 = UI::ComponentListPool::GetPool()->get_countAll();
    const long heap0 = gProcessHeapCalls.load();
    const long gc0 = CollectedHeapBytes();
    const double t0 = ThreadSeconds();
    for (int r = 0; r < rounds; ++r)
        step();
    const double t1 = ThreadSeconds();
    Costs c;
    c.seconds = (t1 - t0) / rounds;
    c.heapCalls = double(gProcessHeapCalls.load() - heap0) / rounds;
    c.gcBytes = double(CollectedHeapBytes() - gc0) / rounds;
    c.listsMade = double(UI::ComponentListPool::GetPool()->get_countAll() - lists0);
    return c;
}

void BM_UILayoutRebuild(benchmark::State& state)
{
    StartScriptWorldOnce();
    UI::VerticalLayoutGroup* thousand = Column(1000);
    UI::VerticalLayoutGroup* twoThousand = Column(2000);
    const int rounds = IsBenchmarkSmokeRun() ? 2 : 1000;
    Costs small, large;
    for (auto _ : state)
    {
        small = Rebuilds(thousand, rounds);
        large = Rebuilds(twoThousand, rounds / 2 > 0 ? rounds / 2 : 1);
    }
    state.counters["ns_1000"] = small.seconds * 1e9;
    state.counters["ns_2000"] = large.seconds * 1e9;
    ReportGoal(state, "ratio", large.seconds / small.seconds, Goal::AtMost, 2.5);
    ReportGoal(state, "pool_lists_made", small.listsMade + large.listsMade, Goal::AtMost, 0);
    ReportGoal(state, "heap_calls", small.heapCalls, Goal::AtMost, 0);
    ReportGoal(state, "gc_bytes", small.gcBytes, Goal::AtMost, 0);
}
BENCHMARK(BM_UILayoutRebuild)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksThen(argc, argv, &EndScriptWorld);
}
