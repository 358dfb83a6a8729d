// A whole match on the "Battle" tree in a running world (the tests' action world: the recording
// graphics device, the virtual clock, the game's sound manager), both sides on the computer player:
// from the opening state to the end state, frame by frame with one fixed step a frame. The world
// calls the fixed steps of the match's clock, the fight state, the back bar and the gauge parts
// itself, and gives the kick-off cut-in its pause mark a second into the intro, as the flip-book's
// frame would. "clock_ticks" are the match clock's ticks at the end, "fixed_steps" the steps run,
// "engine_s" the virtual time they cover, "wall_s" their wall time, "us_per_fixed_step" the wall
// time of one step and "engine_per_wall" engine_s over wall_s (goal: at least 20, one run). A
// second match from the same start must give the same clock ticks, or the run errs.
#include <benchmark/benchmark.h>

#include <chrono>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/battle-ui/BackBarPanelManager.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/CBattleElementSmall.h"
#include "game/battle-ui/CIncATBCompo.h"
#include "game/core/Chapter.h"
#include "game/match/BattleAutoAIManager.h"
#include "game/match/states/BattleState_Fight.h"
#include "game/match/states/BattleState_Intro.h"
#include "game/network/NetworkManager.h"
#include "game/tables/MatchesRows.gen.h"
#include "tests/game/battle-ui/ActionWorld.h"

void RegisterAllClasses();

namespace
{
using namespace game;

// 45 game minutes take well under five virtual minutes of frames.
constexpr int kMaxFrames = 64 * 60 * 5;
constexpr int32_t kMatchId = 10101;

struct MatchRun
{
    bool ended = false;
    int32_t clockTicks = 0;
    int fixedSteps = 0;
    double wallSeconds = 0.0;
};

class WholeMatchWorld : public actionworld::ActionWorld
{
public:
    void TestBody() override {}
    static constexpr double kStep = kFrame;
    static void Classes()
    {
        // The engine's classes and messages, as the tests' environment sets them up once.
        RegisterAllClasses();
        Object::InitializeAllClasses();
        GameObject::InitializeMessageIdentifiers();
        Object::CallInitializeClass();
        GameObject::InitializeMessageHandlers();
        SetUpTestSuite();
    }
    void Start()
    {
        ::PlayerPrefs::DeleteAll();
        SetUp();
        Match* match = Match::New();
        match->set_match_id(kMatchId);
        BattleInfo* info = BattleInfo::get_Instance();
        info->set_BattleMatch(match);
        info->m_eContentType = eCONTENT::NORMAL;
        info->m_eChapterType = eCHAPTER::FREE;
        info->set_SelectedTeamIdx(1);
    }
    void Stop()
    {
        NetworkManager::ResetForTests();
        TearDown();
        ::PlayerPrefs::DeleteAll();
    }

    MatchRun Play()
    {
        MatchRun run;
        const auto t0 = std::chrono::steady_clock::now();
        Enter(eSTATE_BATTLESCENE::STATE_INITBACKGROUND);
        BattleAutoAIManager::get_Instance()->m_ReserveAuto = true;
        Enter(eSTATE_BATTLESCENE::STATE_INTRO);
        BattleState_Intro* intro = scene->GetComponent<BattleState_Intro>();
        // Every view of the card panel, shown or not: a hidden view's parts step once it shows.
        m_Elements = panel->get_gameObject()->GetComponentsInChildren<CBattleElementSmall>(true);
        m_Gauges = panel->get_gameObject()->GetComponentsInChildren<CIncATBCompo>(true);
        for (; run.fixedSteps < kMaxFrames && scene->m_CurrentBattleState != eSTATE_BATTLESCENE::STATE_STAGEEND;
             ++run.fixedSteps)
        {
            Step();
            if (run.fixedSteps == 64 && intro != nullptr && brask::IsAlive(intro))
                intro->PauseFrameKickOff();
        }
        run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        run.ended = scene->m_CurrentBattleState == eSTATE_BATTLESCENE::STATE_STAGEEND;
        run.clockTicks = engine->m_nRoundTick;
        return run;
    }

private:
    void Enter(eSTATE_BATTLESCENE state)
    {
        scene->ChangeBattleState(state);
        Offline();
    }
    // What the match sends finds no connection here: the network manager's reconnection is not
    // tried.
    static void Offline()
    {
        if (NetworkManager* network = NetworkManager::get_Instance())
            network->CancelInvoke();
    }
    void Step()
    {
        Tick();
        // The match's own fixed steps: the singletons and the fight state directly, the views'
        // gauge parts from the lists found once the views were bound.
        FixedStep(BattlePlayManager::get_Instance(), &BattlePlayManager::FixedUpdate);
        FixedStep(scene->GetComponent<BattleState_Fight>(), &BattleState_Fight::FixedUpdate);
        FixedStep(BackBarPanelManager::get_Instance(), &BackBarPanelManager::FixedUpdate);
        for (uintptr_t i = 0; m_Elements != nullptr && i < m_Elements->Length(); ++i)
            FixedStep(m_Elements->Data()[i].Get(), &CBattleElementSmall::FixedUpdate);
        for (uintptr_t i = 0; m_Gauges != nullptr && i < m_Gauges->Length(); ++i)
            FixedStep(m_Gauges->Data()[i].Get(), &CIncATBCompo::FixedUpdate);
        Offline();
    }
    template <class T> static void FixedStep(T* t, void (T::*step)())
    {
        if (t == nullptr || !brask::IsAlive(t) || !t->get_isActiveAndEnabled())
            return;
        try
        {
            (t->*step)();
        }
        catch (const brask::ScriptException& e)
        {
            Scripting::LogException(reinterpret_cast<ScriptingException*>(e.Exception()), 0);
        }
    }
    brask::Ref<brask::Array<brask::Ref<CBattleElementSmall>>> m_Elements;
    brask::Ref<brask::Array<brask::Ref<CIncATBCompo>>> m_Gauges;
};

MatchRun OneMatch()
{
    WholeMatchWorld world;
    world.Start();
    const MatchRun run = world.Play();
    world.Stop();
    return run;
}

void BM_WholeMatch(benchmark::State& state)
{
    WholeMatchWorld::Classes();
    MatchRun first, second;
    for (auto _ : state)
    {
        first = OneMatch();
        second = OneMatch();
    }
    if (!first.ended || !second.ended)
    {
        state.SkipWithError("a match did not reach its end state");
        return;
    }
    if (second.clockTicks != first.clockTicks)
    {
        state.SkipWithError("a second match from the same start gave other clock ticks");
        return;
    }
    const double engineSeconds = first.fixedSteps * WholeMatchWorld::kStep;
    state.counters["clock_ticks"] = first.clockTicks;
    state.counters["fixed_steps"] = first.fixedSteps;
    state.counters["engine_s"] = engineSeconds;
    state.counters["wall_s"] = first.wallSeconds;
    state.counters["us_per_fixed_step"] = first.wallSeconds / first.fixedSteps * 1e6;
    state.counters["engine_per_wall"] = engineSeconds / first.wallSeconds; // goal: at least 20
}
BENCHMARK(BM_WholeMatch)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
