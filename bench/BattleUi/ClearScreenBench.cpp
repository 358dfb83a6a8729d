// The match clear screen's info step on the "Battle" tree in a running world (the tests' action
// world: the recording graphics device, the virtual clock, the game's sound manager): the frames
// of the battle scene, each with its fixed step, while the info step runs (the experience and gold
// count-ups, the missing-experience count-down, the sliding bar and two landing mission stars)
// against the same frames with the screen shown and idle, over ten screens opened one after
// another. "info_us" and "idle_us" are the frame's CPU time per frame on the thread's clock,
// "ratio" the first against the second (goal: within 1.5, one run), and "objects_made" the most
// game objects that appeared between the first and the last frame of an info step (goal: 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/ThreadTime.h"
#include "game/battle-ui/BattleClearPopup.h"
#include "game/dbmanager/DBManager.h"
#include "game/player/PlayerState.h"
#include "game/tables/EvolutionsRows.gen.h" // Rank
#include "game/ui-widgets/effects/ProgressBars.h"
#include "tests/game/battle-ui/ActionWorld.h"
#include "tests/game/match/RuntimeBattleMaker.h"
#include "tools/content/MatchClearTree.h"

void RegisterAllClasses();

namespace
{
using namespace game;

constexpr int kScreens = 10;
constexpr int kMatchId = 20304;
// The info step's counters, bar and stars are over within 1.3 s of it.
constexpr double kInfoSeconds = 1.3;

size_t GameObjectCount()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID(GameObject), &objects, true);
    return objects.size();
}

class ClearScreenWorld : public actionworld::ActionWorld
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
        KestoEngine::GameObject* scripts = KestoEngine::GameObject::New(brask::String::New("Scripts"));
        scripts->AddComponent<CGraduallyIncreaseNum>();
        scripts->AddComponent<CSmoothIncreaseUISlider>();
        KestoEngine::Object::DestroyImmediate(scripts, false);
        DBManager* db = DBManager::get_Instance();
        db->Init();
        for (int32_t i = 0; i < 4; ++i)
        {
            Rank* rank = Rank::New();
            rank->set_Pl_Rank(i + 1);
            rank->set_Pl_Req_Exp(100 << i);
            db->m_Ranks->Add(rank);
        }
        match = Match::New();
        match->set_match_id(kMatchId);
        BattleInfo* info = BattleInfo::get_Instance();
        info->set_BattleMatch(match);
        info->m_eContentType = eCONTENT::NORMAL;
        info->m_eChapterType = eCHAPTER::FREE;
        info->ExpAccountGained = 100;
        info->GoldGained = 500;
        PlayerAssetManager& assets = PlayerAssetManager::get_Instance();
        assets.EffectHomeLv = 2;
        assets.AssetInfo().HomeLv = 2;
        assets.AssetInfo().HomeExp = 250;
        assets.AssetInfo().Gold = 2000;
    }
    void Stop() { TearDown(); }

    // Opens a screen whose info step lands two new mission stars, and runs it up to that step.
    BattleClearPopup* Open()
    {
        BasicMatch stored{};
        stored.MatchId = kMatchId;
        stored.sMission.MissionStatus[0] = 1;
        PlayerState::Instance().matches.Put(stored);
        PopupPanelManager* popups = PopupPanelManager::get_Instance();
        popups->Initialize();
        stored.sMission.MissionStatus[1] = 1;
        stored.sMission.MissionStatus[2] = 1;
        PlayerState::Instance().matches.Put(stored);
        holder = maker.Object("Holder", popups->get_gameObject(), false);
        BattleClearPopup* screen = content::ClearPopup(maker, holder);
        holder->SetActive(true);
        while (!screen->ParentClearPopup->get_gameObject()->get_activeSelf())
            Step();
        return screen;
    }
    void Close() { KestoEngine::Object::DestroyImmediate(holder.Get()); }

    // One frame of the scene with its fixed step.
    void Step()
    {
        Tick();
        Each<CGraduallyIncreaseNum>(&CGraduallyIncreaseNum::FixedUpdate);
        Each<CSmoothIncreaseUISlider>(&CSmoothIncreaseUISlider::FixedUpdate);
        Each<BattleClearPopup>(&BattleClearPopup::FixedUpdate);
    }
    int Frames(double seconds) const { return static_cast<int>(seconds / kFrame); }

    brask::Ref<Match> match;
    brask::Ref<KestoEngine::GameObject> holder;
    matchscene_test::RuntimeBattleMaker maker;
};

void ClearScreenInfoStep(benchmark::State& state)
{
    ClearScreenWorld world;
    world.Start();
    double info = 0.0, idle = 0.0;
    int infoFrames = 0, idleFrames = 0;
    size_t objectsMade = 0;
    bool ended = true;
    for (auto _ : state)
    {
        for (int s = 0; s < kScreens; ++s)
        {
            BattleClearPopup* screen = world.Open();
            // The info step ran in the last frame: its widgets make no object from here on.
            const size_t before = GameObjectCount();
            const int frames = world.Frames(kInfoSeconds);
            double t0 = ThreadSeconds();
            for (int i = 0; i < frames; ++i)
                world.Step();
            info += ThreadSeconds() - t0;
            infoFrames += frames;
            objectsMade = std::max(objectsMade, GameObjectCount() - std::min(GameObjectCount(), before));
            ended = ended && !screen->m_bShowStarEffect &&
                    screen->ParentClearPopup->Find(brask::String::New("ProgressBarExp"))
                            ->GetComponent<CSmoothIncreaseUISlider>() == nullptr;
            // The same scene with the screen shown and nothing of it running.
            t0 = ThreadSeconds();
            for (int i = 0; i < frames; ++i)
                world.Step();
            idle += ThreadSeconds() - t0;
            idleFrames += frames;
            world.Close();
        }
    }
    world.Stop();
    if (!ended)
    {
        state.SkipWithError("an info step did not end its bar and stars");
        return;
    }
    const double infoUs = info / infoFrames * 1e6;
    const double idleUs = idle / idleFrames * 1e6;
    state.counters["screens"] = kScreens;
    state.counters["info_us"] = infoUs;
    state.counters["idle_us"] = idleUs;
    ReportGoal(state, "ratio", infoUs / idleUs, Goal::AtMost, 1.5);
    ReportGoal(state, "objects_made", static_cast<double>(objectsMade), Goal::AtMost, 0);
}
BENCHMARK(ClearScreenInfoStep)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
