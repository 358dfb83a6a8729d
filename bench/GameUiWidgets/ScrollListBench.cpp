// The recycling scroll list moved by MoveRelative over 100 and over 10,000 data objects, in one
// run: two vertical lists (one line, a 100 x 400 window, cells of 100), each scrolled back and
// forth over its whole content in steps of 37 (an item is bound again every few calls), the two
// measured in alternating batches of the same number of calls on the thread's CPU clock.
// Counters: "ns_per_call_100", "ns_per_call_10000" and "ratio" (the second against the first;
// goal: within 2), "pool_100" and "pool_10000" (pooled items after the run) against
// "make_item_count" (goal: equal; the program reports an error when a pool grew).
#include <benchmark/benchmark.h>

#include "Runtime/GameCode/CloneObjectBindings.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ToolkitWorld.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "game/ui-widgets/controls/UIScrollListItemBase.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestScrollList.h"

namespace
{
using KestoEngine::Vector3;

constexpr float kStep = 37.0f;
constexpr float kCell = 100.0f;
constexpr float kWindow = 400.0f;

void SetUpWorld()
{
    static bool done = [] {
        StartToolkitWorldOnce([] {
            KestoEngine::RegisterPhysicsInternalCalls();
            KestoEngine::RegisterPhysicsScriptingClasses();
            game::UIDraggablePanel2::StaticClass();
            game::UIScrollListItemBase::StaticClass();
        });
        InstallCloningIntoBindings();
        return true;
    }();
    (void)done;
}

// One list and where its scrolling stands.
struct Scrolled
{
    game::UIDraggablePanel2* list = nullptr;
    brask::GCHandle keep;
    float at = 0.0f;  // how far the content has moved up
    float end = 0.0f; // the farthest it goes
    float direction = 1.0f;
    double ns = 0.0;

    explicit Scrolled(int32_t data)
    {
        testscrolllist::ScrollListSpec spec;
        spec.clip = KestoEngine::Vector4(0, 0, kCell, kWindow);
        spec.cell = KestoEngine::Vector2(kCell, kCell);
        spec.dataCount = data;
        list = testscrolllist::MakeScrollList(spec).list;
        keep = brask::GCHandle(list);
        list->Start();
        list->Init(nullptr, nullptr);
        for (const brask::Ref<game::UIScrollListItemBase>& item : *list->mList)
            item->Start();
        end = kCell * static_cast<float>(data) - kWindow;
    }
    void Move(int calls)
    {
        const double t0 = toolkit_bench::ThreadNanoseconds();
        for (int i = 0; i < calls; ++i)
        {
            if ((direction > 0 && at + kStep > end) || (direction < 0 && at - kStep < 0))
                direction = -direction;
            at += kStep * direction;
            list->MoveRelative(Vector3(0, kStep * direction, 0));
        }
        ns += toolkit_bench::ThreadNanoseconds() - t0;
    }
};

void MoveRelativeOverSmallAndLargeLists(benchmark::State& state)
{
    SetUpWorld();
    const int batch = IsBenchmarkSmokeRun() ? 20 : 500;
    Scrolled small(100), large(10000);
    long calls = 0;
    bool smallFirst = true;
    for (auto _ : state)
    {
        // Alternating which goes first spreads the machine's load over both.
        if (smallFirst)
        {
            small.Move(batch);
            large.Move(batch);
        }
        else
        {
            large.Move(batch);
            small.Move(batch);
        }
        smallFirst = !smallFirst;
        calls += batch;
    }
    const int32_t made = small.list->get_MakeItemCount();
    state.counters["make_item_count"] = made;
    ReportGoal(state, "pool_100", small.list->mList->get_Count(), Goal::Exactly, made);
    ReportGoal(state, "pool_10000", large.list->mList->get_Count(), Goal::Exactly, made);
    state.counters["ns_per_call_100"] = small.ns / static_cast<double>(calls);
    state.counters["ns_per_call_10000"] = large.ns / static_cast<double>(calls);
    ReportGoal(state, "ratio", large.ns / small.ns, Goal::AtMost, 2);
    if (small.list->mList->get_Count() != made || large.list->mList->get_Count() != made ||
        large.list->get_MakeItemCount() != made)
        state.SkipWithError("a list's pool grew beyond the items Init made");
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(MoveRelativeOverSmallAndLargeLists);
} // namespace
