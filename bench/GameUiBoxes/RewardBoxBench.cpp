// The reward box's Open with 1 and with 10 rewards, in one run, on the builders' message-box tree:
// each opening fills the box's fixed slots again. Both are timed on the thread's CPU clock in
// alternating batches of the same number of openings. Counters: "ns_per_open_1",
// "ns_per_open_10" and "ratio" (the second against the first; goal: within 10), and
// "objects_made" (engine objects made over all openings; goal: 0, the slots are reused: the
// program reports an error otherwise).
#include <benchmark/benchmark.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ToolkitWorld.h"
#include "game/core/Util.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "game/ui-widgets/boxes/RewardData.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
using RewardList = game::MsgBoxRewardBehaviour::RewardList;

void SetUpWorld()
{
    StartToolkitWorldOnce([] { game::MsgBoxRewardBehaviour::StaticClass(); });
}

RewardList* Rewards(int count)
{
    RewardList* list = RewardList::New();
    for (int i = 0; i < count; ++i)
        list->Add(game::RewardData::New(i % 2 == 0 ? game::eRewardType::GOLD : game::eRewardType::FP, 100 + i));
    return list;
}

void OpenWithOneAndTenRewards(benchmark::State& state)
{
    SetUpWorld();
    testsupport::RuntimeBoxMaker maker;
    game::MsgBoxRewardBehaviour* box = testsupport::NewMsgBoxManager(maker)->MsgBoxReward.Get();
    brask::GCHandle one(Rewards(1)), ten(Rewards(10));
    auto* oneList = static_cast<RewardList*>(one.Target());
    auto* tenList = static_cast<RewardList*>(ten.Target());
    // The first opening does the box's one-time set-up.
    box->Open(tenList, nullptr, true);
    const int batch = IsBenchmarkSmokeRun() ? 5 : 200;
    const int objectsBefore = Object::GetLoadedObjectCount();
    double oneNs = 0, tenNs = 0;
    long opens = 0;
    for (auto _ : state)
    {
        double t0 = toolkit_bench::ThreadNanoseconds();
        for (int i = 0; i < batch; ++i)
            box->Open(oneList, nullptr, true);
        double t1 = toolkit_bench::ThreadNanoseconds();
        for (int i = 0; i < batch; ++i)
            box->Open(tenList, nullptr, true);
        double t2 = toolkit_bench::ThreadNanoseconds();
        oneNs += t1 - t0;
        tenNs += t2 - t1;
        opens += batch;
    }
    const int made = Object::GetLoadedObjectCount() - objectsBefore;
    state.counters["ns_per_open_1"] = oneNs / static_cast<double>(opens);
    state.counters["ns_per_open_10"] = tenNs / static_cast<double>(opens);
    ReportGoal(state, "ratio", oneNs > 0 ? tenNs / oneNs : 0.0, Goal::AtMost, 10);
    ReportGoal(state, "objects_made", made, Goal::AtMost, 0);
    if (made != 0)
        state.SkipWithError("opening the reward box made engine objects; its slots should be reused");
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(OpenWithOneAndTenRewards);
} // namespace
