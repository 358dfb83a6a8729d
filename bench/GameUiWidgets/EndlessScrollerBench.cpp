// The endless scroller's frame (every row's freeing test, then the manager's table update) over
// 100 and over 10,000 data objects, in one run: two lists (cells of 100, a 550 window) whose
// content moves back and forth over its whole height in steps of 37, the two measured in
// alternating batches of the same number of frames on the thread's CPU clock.
// Counters: "ns_per_frame_100", "ns_per_frame_10000" and "ratio" (the second against the first;
// goal: within 2); "binds_small_moves" (rows bound in frames that moved under 0.5 units; goal 0);
// "indices_per_update" (indices a table update looked at; goal: at most 9); "pool_100" and
// "pool_10000" (rows made; goal: equal, the pool grows only while no row is free). The program
// reports an error when a goal other than the ratio is missed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Runtime/GameCode/CloneObjectBindings.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ToolkitWorld.h"
#include "game/ui-widgets/card-views/EndlessScroller.h"
#include "game/ui-widgets/card-views/EndlessScrollerItem.h"
#include "game/ui-widgets/card-views/EndlessScrollerManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/TestGameObjects.h"
#include "zunda/UIPanel.h"

namespace
{
using game::EndlessScroller;
using game::EndlessScrollerItem;
using game::EndlessScrollerManager;
using KestoEngine::GameObject;
using KestoEngine::Vector3;

constexpr float kStep = 37.0f;
constexpr float kSmallMove = 0.3f;
constexpr float kCell = 100.0f;
constexpr float kWindow = 550.0f;

void SetUpWorld()
{
    static bool done = [] {
        StartToolkitWorldOnce([] {
            KestoEngine::RegisterPhysicsInternalCalls();
            KestoEngine::RegisterPhysicsScriptingClasses();
            EndlessScrollerManager::StaticClass();
            EndlessScroller::StaticClass();
            EndlessScrollerItem::StaticClass();
        });
        InstallCloningIntoBindings();
        return true;
    }();
    (void)done;
}

brask::String* Str(const char* s)
{
    return brask::String::New(s);
}

struct List
{
    EndlessScrollerManager* manager = nullptr;
    EndlessScroller* scroller = nullptr;
    brask::GCHandle keepManager, keepScroller;
    float at = 0.0f;
    float end = 0.0f;
    float direction = 1.0f;
    double ns = 0.0;
    int64_t rowsMade = 0;

    explicit List(int32_t data)
    {
        GameObject* root = GameObject::New(Str("List"));
        root->AddComponent<zunda::UIPanel>();
        GameObject* content = GameObject::New(Str("Content"));
        content->get_transform()->set_parent(root->get_transform());
        content->AddComponent<KestoEngine::BoxCollider>();
        scroller = content->AddComponent<EndlessScroller>();
        scroller->Start();
        GameObject* prefab = GameObject::New(Str("Row"));
        prefab->AddComponent<EndlessScrollerItem>();
        manager = root->AddComponent<EndlessScrollerManager>();
        manager->mPanel = root->GetComponent<zunda::UIPanel>();
        manager->scroller = scroller;
        manager->PrefabObject = prefab;
        manager->cellWidth = 400;
        manager->cellHeight = kCell;
        keepManager = brask::GCHandle(manager);
        keepScroller = brask::GCHandle(scroller);
        for (int32_t i = 0; i < data; ++i)
            manager->AddScrollDataObjectList(brask::NewObject<brask::Object>());
        const int64_t before = EndlessScrollerManager::RowsMadeForTests();
        manager->StartEndlessScroll();
        rowsMade = EndlessScrollerManager::RowsMadeForTests() - before;
        end = scroller->totalHeight - kWindow;
    }
    // One frame: the rows' freeing tests, then the table update.
    void Frame()
    {
        for (int32_t i = 0; i < manager->EndlessItemList->get_Count(); ++i)
            manager->EndlessItemList->get_Item(i)->Update();
        manager->Update();
    }
    void Move(int frames)
    {
        const int64_t before = EndlessScrollerManager::RowsMadeForTests();
        KestoEngine::Transform* t = scroller->get_transform();
        const double t0 = toolkit_bench::ThreadNanoseconds();
        for (int i = 0; i < frames; ++i)
        {
            if ((direction > 0 && at + kStep > end) || (direction < 0 && at - kStep < 0))
                direction = -direction;
            at += kStep * direction;
            t->set_localPosition(Vector3(0, at, 0));
            Frame();
        }
        ns += toolkit_bench::ThreadNanoseconds() - t0;
        rowsMade += EndlessScrollerManager::RowsMadeForTests() - before;
    }
    // Frames that move less than the update's threshold: the binds they made.
    int64_t SmallMoves(int frames)
    {
        const int64_t before = EndlessScrollerManager::BindsForTests();
        KestoEngine::Transform* t = scroller->get_transform();
        for (int i = 0; i < frames; ++i)
        {
            t->set_localPosition(Vector3(0, at + (i % 2 == 0 ? kSmallMove : 0.0f), 0));
            Frame();
        }
        t->set_localPosition(Vector3(0, at, 0));
        return EndlessScrollerManager::BindsForTests() - before;
    }
};

void FrameOverSmallAndLargeLists(benchmark::State& state)
{
    SetUpWorld();
    const int batch = IsBenchmarkSmokeRun() ? 20 : 500;
    EndlessScrollerManager::ResetCountsForTests();
    List small(100), large(10000);
    long frames = 0;
    bool smallFirst = true;
    for (auto _ : state)
    {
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
        frames += batch;
    }
    // Every frame above moved 37 units: each ran one table update.
    const double indicesPerUpdate =
        static_cast<double>(EndlessScrollerManager::IndicesCheckedForTests()) / static_cast<double>(2 * frames);
    const int64_t smallMoveBinds = small.SmallMoves(20) + large.SmallMoves(20);
    state.counters["ns_per_frame_100"] = small.ns / static_cast<double>(frames);
    state.counters["ns_per_frame_10000"] = large.ns / static_cast<double>(frames);
    ReportGoal(state, "ratio", large.ns / small.ns, Goal::AtMost, 2);
    ReportGoal(state, "binds_small_moves", static_cast<double>(smallMoveBinds), Goal::AtMost, 0);
    ReportGoal(state, "indices_per_update", indicesPerUpdate, Goal::AtMost, 9);
    const double pool100 = static_cast<double>(small.manager->EndlessItemList->get_Count());
    state.counters["pool_100"] = pool100;
    ReportGoal(state, "pool_10000", static_cast<double>(large.manager->EndlessItemList->get_Count()), Goal::Exactly,
               pool100);
    if (smallMoveBinds != 0)
        state.SkipWithError("a frame that moved under half a unit bound rows");
    else if (indicesPerUpdate > 9.0)
        state.SkipWithError("a table update looked at more than nine indices");
    else if (small.manager->EndlessItemList->get_Count() != large.manager->EndlessItemList->get_Count())
        state.SkipWithError("the pools differ: a row was made while another was free");
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(FrameOverSmallAndLargeLists);
} // namespace
