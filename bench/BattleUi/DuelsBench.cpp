// One hundred duels back to back on the "Battle" tree in a running world (the tests' action
// world: the recording graphics device, the virtual clock, the game's sound manager): each duel is
// an attack duel between the same two cards, played frame by frame from its start to its end
// action. "first_ms" and "last_ms" are the frames of a duel on the thread's CPU clock, averaged
// over the first ten and the last ten duels, "ratio" the last against the first (goal: within 1.2,
// one run), and "tweens_left" the
// most tween components found on the two card pictures a frame after any duel's end (goal: 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/ThreadTime.h"
#include "tests/game/battle-ui/ActionWorld.h"

void RegisterAllClasses();

namespace
{
using namespace game;

constexpr int kDuels = 100;
constexpr int kSample = 10;
// A duel takes well under two seconds of frames.
constexpr int kMaxFramesPerDuel = 256;

class DuelWorld : public actionworld::ActionWorld
{
public:
    void TestBody() override {}
    void Start()
    {
        // The engine's classes and messages, as the tests' environment sets them up once.
        RegisterAllClasses();
        Object::InitializeAllClasses();
        GameObject::InitializeMessageIdentifiers();
        Object::CallInitializeClass();
        GameObject::InitializeMessageHandlers();
        SetUpTestSuite();
        SetUp();
    }
    void Stop() { TearDown(); }

    // One duel from its start to its end action: its frames' CPU time in nanoseconds.
    double Duel()
    {
        BattleCard* attack = View(user, 0);
        BattleCard* target = View(rival, 1);
        panel->m_BattleActionCard = attack;
        Situation(attack, {target});
        engine->PrevBallOwnUser = user;
        engine->AttackSuccess = true;
        attack->m_CardInfo->set_HP(100.0f);
        attack->set_Damage(5);
        target->m_CardInfo->set_HP(100.0f);
        target->set_Damage(5);
        actionworld::Ends* ends = NewEnds();
        const double t0 = ThreadSeconds();
        swf->PlayAttackDefense(attack, target, EndOf(ends));
        for (int i = 0; i < kMaxFramesPerDuel && ends->count == 0; ++i)
            Tick();
        const double t1 = ThreadSeconds();
        swf->StopAttackDefense();
        battlehud_test::Hud::ClearLog();
        return ends->count == 1 ? (t1 - t0) * 1e9 : -1.0;
    }
    size_t TweensOnPictures()
    {
        Tick();
        BattleCompeteEffect* duel = swf->m_BattleCompeteEffect.Get();
        return duel->TexLeftCard->get_gameObject()->GetComponents<zunda::UITweener>()->Length() +
               duel->TexRightCard->get_gameObject()->GetComponents<zunda::UITweener>()->Length();
    }
};

void Duels(benchmark::State& state)
{
    DuelWorld world;
    world.Start();
    double first = 0.0, last = 0.0;
    size_t tweensLeft = 0;
    bool ended = true;
    for (auto _ : state)
    {
        for (int d = 0; d < kDuels; ++d)
        {
            const double ns = world.Duel();
            ended = ended && ns >= 0.0;
            // The first and the last duels, ten each, so that one slow frame of a busy machine
            // does not decide the figure.
            if (d < kSample)
                first += ns / kSample;
            if (d >= kDuels - kSample)
                last += ns / kSample;
            tweensLeft = std::max(tweensLeft, world.TweensOnPictures());
        }
    }
    world.Stop();
    if (!ended)
    {
        state.SkipWithError("a duel did not reach its end action");
        return;
    }
    state.counters["duels"] = kDuels;
    state.counters["first_ms"] = first / 1e6;
    state.counters["last_ms"] = last / 1e6;
    ReportGoal(state, "ratio", last / first, Goal::AtMost, 1.2);
    ReportGoal(state, "tweens_left", static_cast<double>(tweensLeft), Goal::AtMost, 0);
}
BENCHMARK(Duels)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
