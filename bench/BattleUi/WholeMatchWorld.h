#pragma once
// A whole match on the "Battle" tree in a running world (the tests' action world: the recording
// graphics device, the virtual clock, the game's sound manager), both sides on the computer player:
// from the opening state to the end state, frame by frame with one fixed step a frame. The world
// calls the fixed steps of the match's clock, the fight state, the back bar and the gauge parts
// itself, and gives the kick-off cut-in its pause mark a second into the intro, as the flip-book's
// frame would. As in the player, the engine's allocators are set up (temporary memory on the main
// thread's frame stack) and the pictures and voices the match asks for are held by the bundle
// manager. Shared by the benchmarks that play whole matches.
//
// The tests' world finds the tweens and the other parts it steps (counters, shakes, switches,
// flip-books, the shot trail) by a search of every loaded object, ten a frame; in the player the loop keeps its
// behaviours in lists. With `listedParts` the world keeps the found parts in lists too and searches
// again only when the number of loaded objects has changed. The lists hold the parts of inactive
// objects too (passed over while inactive), so that an object made active needs no search; a
// part made and another object destroyed in the same frame would be missed until the next change
// (the benchmarks check that both forms play the same match). The tweens are listed alike.
#include <chrono>
#include <ctime>
#include <functional>

#include "Classes/KestoAppController.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/battle-ui/BackBarPanelManager.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/CBattleElementSmall.h"
#include "game/battle-ui/CIncATBCompo.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/Chapter.h"
#include "game/match/BattleAutoAIManager.h"
#include "game/match/states/BattleState_Fight.h"
#include "game/match/states/BattleState_Intro.h"
#include "game/network/NetworkManager.h"
#include "game/tables/MatchesRows.gen.h"
#include "scripting-api/assets/Resources.h"
#include "tests/game/battle-ui/ActionWorld.h"
#include "tests/Support/GameSounds.h"
#include "zunda/UIAtlas.h"

void RegisterAllClasses();

namespace wholematch
{
using namespace game;

// 45 game minutes take well under five virtual minutes of frames.
constexpr int kMaxFrames = 64 * 60 * 5;
constexpr int32_t kMatchId = 10101;

struct MatchRun
{
    bool ended = false;
    bool timeOver = false; // the match ran to its time (not ended by a goal)
    int32_t clockTicks = 0;
    int fixedSteps = 0;
    int partSearches = 0; // the frames whose parts were searched for again (listed parts)
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0; // the process's processor time, all its threads
};

inline double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

class WholeMatchWorld : public actionworld::ActionWorld
{
public:
    void TestBody() override {}
    static constexpr double kStep = kFrame;
    // Called after every frame of the match with the match clock's ticks so far and the battle
    // state the frame left.
    using FrameWatch = std::function<void(int32_t clockTicks, eSTATE_BATTLESCENE state)>;
    struct Watch
    {
        FrameWatch frame;
        // Around each search for the listed parts: what the world itself does, not the match.
        std::function<void()> searchBegins, searchEnds;
    };

    static void Classes()
    {
        // The engine's allocators, the main thread's frame stack of temporary memory among them,
        // as the player's start sets them up first.
        MemoryManager::StaticInitialize();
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
        // The player's configuration, not the test world's recorder of log lines (a text kept per
        // line): the player without a console sends each engine line to the platform log, as
        // KestoAppController's start-up installs it.
        log.reset();
        SetLogEntryHandler(&PlatformLogEntryHandler);
        RegisterMatchContent();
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
        SetLogEntryHandler(nullptr);
        ::PlayerPrefs::DeleteAll();
    }

    // Plays the match to its end state. `endMinutes` above 0 sets the match's time in game minutes
    // in place of the game's own (set when the background is made).
    MatchRun Play(int32_t endMinutes = 0, bool listedParts = false, const Watch& watch = {})
    {
        MatchRun run;
        m_Listed = listedParts;
        m_Watch = &watch;
        m_LoadedAtTweenSearch = m_LoadedAtPartSearch = -1;
        const auto t0 = std::chrono::steady_clock::now();
        const double cpu0 = ProcessCpuSeconds();
        Enter(eSTATE_BATTLESCENE::STATE_INITBACKGROUND);
        if (endMinutes > 0)
            engine->BattleEndTime = endMinutes;
        BattleAutoAIManager::get_Instance()->m_ReserveAuto = true;
        Enter(eSTATE_BATTLESCENE::STATE_INTRO);
        BattleState_Intro* intro = scene->GetComponent<BattleState_Intro>();
        // Every view of the card panel, shown or not: a hidden view's parts step once it shows.
        m_Elements = panel->get_gameObject()->GetComponentsInChildren<CBattleElementSmall>(true);
        m_Gauges = panel->get_gameObject()->GetComponentsInChildren<CIncATBCompo>(true);
        for (; run.fixedSteps < kMaxFrames && scene->m_CurrentBattleState != eSTATE_BATTLESCENE::STATE_STAGEEND;
             ++run.fixedSteps)
        {
            if (Step())
                ++run.partSearches;
            if (run.fixedSteps == 64 && intro != nullptr && brask::IsAlive(intro))
                intro->PauseFrameKickOff();
            if (scene->m_CurrentBattleState == eSTATE_BATTLESCENE::STATE_TIMEOVER)
                run.timeOver = true;
            if (watch.frame)
                watch.frame(engine->m_nRoundTick, scene->m_CurrentBattleState);
        }
        run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        run.cpuSeconds = ProcessCpuSeconds() - cpu0;
        run.ended = scene->m_CurrentBattleState == eSTATE_BATTLESCENE::STATE_STAGEEND;
        run.clockTicks = engine->m_nRoundTick;
        m_Watch = nullptr;
        return run;
    }

private:
    // The pictures and voices the match asks the bundle manager for, held as the player's content
    // holds them once loaded (this world's cards carry character 0 and its background no name).
    // Without them every request would start a load that fails and is given up, which the player
    // does not do.
    static void RegisterMatchContent()
    {
        for (const char* name : {"0_CO", "0_CS", "battle_"})
            RegisterPictureBundle(name);
        for (const char* name :
             {"snd_match_pass_part1", "snd_match_pass_part2", "snd_button_open1", "snd_0_battle1", "snd_0_battle2",
              "snd_0_battle3", "snd_0_win1", "snd_0_win2", "snd_0_win3", "snd_0_lose1", "snd_0_lose2", "snd_0_lose3"})
            testsupport::RegisterSoundBundle(name);
    }
    // A loaded bundle named `name` whose main asset is a picture's atlas object, as the content's
    // picture bundles are.
    static void RegisterPictureBundle(const char* name)
    {
        KestoEngine::GameObject* atlas = KestoEngine::GameObject::New(brask::String::New(name));
        atlas->AddComponent<zunda::UIAtlas>();
        auto* bundle = static_cast<::AssetBundle*>(Object::Produce(ClassID(AssetBundle)));
        bundle->Reset();
        bundle->SetName(name);
        bundle->m_MainAsset.asset = PPtr<Object>(Scripting::GetCachedPtrFromScriptingWrapper(atlas));
        AssetBundleManager::get_Instance()->AddBundle(
            AssetBundleManager::BundleKey(brask::String::New(name)), brask::String::New(name),
            static_cast<KestoEngine::AssetBundle*>(Scripting::ScriptingWrapperFor(bundle)), nullptr);
    }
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
    // One frame; true when the listed parts were searched for again in it.
    bool Step()
    {
        bool searched = false;
        if (m_Listed)
            searched = ListedTick();
        else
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
        // The frame's end, as the player's loop ends it: the temporary memory's upkeep.
        GetMemoryManager().FrameMaintenance(false);
        return searched;
    }
    // The tests' world's frame, its tweens and parts stepped from the lists: the tweens' list is
    // brought up to date before the frame, the parts' after it (as the tests' world searches).
    bool ListedTick()
    {
        const bool tweensSearched =
            SearchIfChanged(m_LoadedAtTweenSearch, [] { Listed(&zunda::UITweener::Update, true); });
        FrameWith(kFrame, Listed(&zunda::UITweener::Update, false), true);
        const bool partsSearched =
            SearchIfChanged(m_LoadedAtPartSearch, [] { StepParts([](auto step) { Listed(step, true); }); });
        StepParts([](auto step) { EachOf(Listed(step, false), step); });
        return tweensSearched || partsSearched;
    }
    // Runs `search` when the number of loaded objects is no longer `loadedAtLast`, the number at
    // its last run.
    template <class F> bool SearchIfChanged(int& loadedAtLast, F&& search)
    {
        if (Object::GetLoadedObjectCount() == loadedAtLast)
            return false;
        if (m_Watch->searchBegins)
            m_Watch->searchBegins();
        search();
        loadedAtLast = Object::GetLoadedObjectCount();
        if (m_Watch->searchEnds)
            m_Watch->searchEnds();
        return true;
    }
    // The list of the parts of `step`'s class, searched for again when `search`.
    template <class T> static brask::Array<brask::Ref<T>>* Listed(void (T::*)(), bool search)
    {
        static brask::Ref<brask::Array<brask::Ref<T>>> parts;
        if (search || parts.Get() == nullptr)
            parts = reinterpret_cast<brask::Array<brask::Ref<T>>*>(
                KestoEngine::Resources::FindObjectsOfTypeAll(KestoEngine::TypeOf<T>()));
        return parts.Get();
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
    bool m_Listed = false;
    const Watch* m_Watch = nullptr;
    int m_LoadedAtTweenSearch = -1, m_LoadedAtPartSearch = -1;
};

// One match from a fresh world.
inline MatchRun OneMatch(int32_t endMinutes = 0, bool listedParts = false, const WholeMatchWorld::Watch& watch = {})
{
    WholeMatchWorld world;
    world.Start();
    const MatchRun run = world.Play(endMinutes, listedParts, watch);
    world.Stop();
    return run;
}
} // namespace wholematch
