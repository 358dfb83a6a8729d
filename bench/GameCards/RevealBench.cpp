// The acquisition reveal run again and again on one instance: one reveal (start, the frames until
// the caption is in, the closing tap) timed on its own against the mean of 100 reveals in a row on
// the same instance, on the thread's CPU clock; and the engine objects made while the 100 run,
// read from the instance ids a probe object takes before and after.
// Counters: "ns_one", "ns_per_reveal_of_100" and "ratio" (goal: within 1.2); "objects_made"
// (goal: 0; the program reports an error otherwise).
#include <benchmark/benchmark.h>

#include <memory>

#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Input/TimeManager.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ToolkitWorld.h"
#include "game/cards/ShowEffect.h"
#include "game/player/InvenCard.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/game/ui-widgets/effects/RunningTweens.h"
#include "tools/content/RevealTree.h"
#include "zunda/UIButtonMessage.h"
#include "tests/Support/RuntimeTreeMaker.h"

namespace
{
using KestoEngine::GameObject;
constexpr double kFrame = 1.0 / 60.0;
// A reveal that has not reached its caption within this long has stalled.
constexpr double kMostSeconds = 20.0;

// The game clock the coroutines' waits read: the time manager's time and a frame count.
double g_GameTime = 10.0;
int g_Frames = 0;
const DelayedCallTimeSource kGameClock = {[](void*) { return g_GameTime; }, [](void*) { return g_Frames; }, nullptr};

struct World
{
    std::unique_ptr<card_test::CardTestWorld> rows;
    brask::GCHandle keepEffect, keepCard;
    game::ShowEffect* effect = nullptr;
    game::InvenCard* card = nullptr;
    double now = 10.0;

    World()
    {
        StartToolkitWorldOnRealTime([] {
            KestoEngine::RegisterPhysicsInternalCalls();
            KestoEngine::RegisterPhysicsScriptingClasses();
            game::ShowEffect::StaticClass();
        });
        rows = std::make_unique<card_test::CardTestWorld>();
        rows->AddCharacter(105, 5, 10, 60, 1.0f);
        testsupport::RuntimeTreeMaker m;
        effect = content::reveal::RevealTree(m, m.Object("Screen", nullptr, true), [](GameObject* root) {
            root->AddComponent<KestoEngine::BoxCollider>()->set_enabled(false);
        });
        keepEffect = brask::GCHandle(effect);
        card = game::InvenCard::New(1, 105, 10, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
        keepCard = brask::GCHandle(card);
        SetDelayedCallTimeSource(&kGameClock);
        GetTimeManager().SetTime(now);
    }
    void Frame()
    {
        toolkit_bench::g_RealTime += kFrame;
        now += kFrame;
        g_GameTime = now;
        ++g_Frames;
        GetTimeManager().SetTime(now);
        effectstest::UpdateRunningTweens();
        effect->Update();
        GetDelayedCallManager().Update(DelayedCallMode::FixedStep);
        GetDelayedCallManager().Update(DelayedCallMode::AfterUpdate);
    }
    // One whole reveal; false when it stalled.
    bool Reveal()
    {
        effect->StartCardAni(card, nullptr);
        zunda::UIButtonMessage* tap = effect->GetComponent<zunda::UIButtonMessage>();
        for (double t = 0; !tap->get_enabled(); t += kFrame)
        {
            if (t > kMostSeconds)
                return false;
            Frame();
        }
        tap->OnClick();
        Frame();
        return true;
    }
    // The instance id a new object takes now.
    static int32_t NextId()
    {
        GameObject* probe = GameObject::New(brask::String::New("Probe"));
        const int32_t id = probe->GetInstanceID();
        KestoEngine::Object::DestroyImmediate(probe, false);
        return id;
    }
};

void BM_RevealsInARow(benchmark::State& state)
{
    World world;
    const int inARow = IsBenchmarkSmokeRun() ? 5 : 100;
    if (!world.Reveal())
    {
        state.SkipWithError("the first reveal never reached its caption");
        return;
    }
    double oneNs = 0, rowNs = 0;
    int32_t made = 0;
    int runs = 0;
    for (auto _ : state)
    {
        const double t0 = toolkit_bench::ThreadNanoseconds();
        world.Reveal();
        oneNs += toolkit_bench::ThreadNanoseconds() - t0;
        const int32_t idEmpty0 = World::NextId();
        const int32_t idEmpty1 = World::NextId();
        const double t1 = toolkit_bench::ThreadNanoseconds();
        for (int i = 0; i < inARow; ++i)
            if (!world.Reveal())
            {
                state.SkipWithError("a reveal in the row never reached its caption");
                return;
            }
        rowNs += toolkit_bench::ThreadNanoseconds() - t1;
        const int32_t idAfter = World::NextId();
        // The probes' own ids step by the same amount; anything more was made by the reveals.
        const int32_t step = idEmpty1 - idEmpty0;
        made += step != 0 ? (idAfter - idEmpty1 - step) / step : 0;
        ++runs;
    }
    state.counters["ns_one"] = oneNs / runs;
    state.counters["ns_per_reveal_of_100"] = rowNs / (static_cast<double>(runs) * inARow);
    ReportGoal(state, "ratio", (rowNs / (static_cast<double>(runs) * inARow)) / (oneNs / runs), Goal::AtMost, 1.2);
    ReportGoal(state, "objects_made", made, Goal::AtMost, 0);
    if (made != 0)
        state.SkipWithError("the reveals made engine objects");
}
BENCHMARK(BM_RevealsInARow)->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
