// The card information popup's refresh on the "Battle" tree in a running world (the tests' action
// world): one fixed step's refresh of the popup with its buff list panel open, for a card with 5
// and with 40 buffs. "refresh5_us" and "refresh40_us" are the refresh's CPU time on the thread's
// clock, "ratio" the second against the first (goal: within 8, as the refresh grows linearly with
// the buffs; one run), and "objects_made" the game objects that appeared over the refreshes after
// the first (goal: 0).
#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/ThreadTime.h"
#include "game/battle-ui/BattleCardInfoPopup.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "tests/Support/ObjectCount.h"
#include "tests/game/battle-ui/ActionWorld.h"

void RegisterAllClasses();

namespace
{
using namespace game;

constexpr int kRefreshes = 200;
constexpr int32_t kFirstSkill = 9500;

using testsupport::GameObjectCount;

class CardInfoWorld : public actionworld::ActionWorld
{
public:
    void TestBody() override {}
    void Start()
    {
        InitializeEngineClassesOnce();
        SetUpTestSuite();
        SetUp();
        for (int32_t i = 0; i < 40; ++i)
        {
            Skill* row = world->AddSkill(kFirstSkill + i, 0.0f, 0.0f, 0.0f);
            row->set_Sk_Type(eSkType::active);
            row->set_Sk_condition_check(2);
            row->set_Sk_de_id(brask::String::New("effect {0}"));
        }
    }
    void Stop() { TearDown(); }

    // The popup open on a card with `buffs` buffs and its list panel open.
    BattleCardInfoPopup* Open(int buffs)
    {
        BattleCard* view = View(user, 1);
        Card* card = view->m_CardInfo.Get();
        card->ListSKEffect->Clear();
        for (int32_t i = 0; i < buffs; ++i)
        {
            SKCardEffect* e = SKCardEffect::New();
            e->SkillId = kFirstSkill + i;
            e->SkillType = eSkType::active;
            e->eSkillEffect = eSKEFFECT::SK_Eff_IncHP;
            e->EffectValue = 10.0f;
            e->LivedATB = 100;
            e->EffectOwnCard = card;
            card->ListSKEffect->Add(e);
        }
        view->BattleCardInfoClick();
        auto* popup = PopupPanelManager::get_Instance()->TransformBattleCardInfo->GetComponent<BattleCardInfoPopup>();
        popup->BuffSkillListClick();
        return popup;
    }
};

// The CPU time of one refresh over kRefreshes refreshes, and the objects made after the first.
double Refresh(BattleCardInfoPopup* popup, size_t& objectsMade)
{
    popup->FixedUpdate();
    const size_t before = GameObjectCount();
    const double t0 = ThreadSeconds();
    for (int i = 0; i < kRefreshes; ++i)
        popup->FixedUpdate();
    const double seconds = (ThreadSeconds() - t0) / kRefreshes;
    objectsMade = std::max(objectsMade, GameObjectCount() - std::min(GameObjectCount(), before));
    return seconds;
}

void CardInfoRefresh(benchmark::State& state)
{
    CardInfoWorld world;
    world.Start();
    double few = 0.0, many = 0.0;
    size_t objectsMade = 0;
    int listed = 0;
    for (auto _ : state)
    {
        few = Refresh(world.Open(5), objectsMade);
        BattleCardInfoPopup* popup = world.Open(40);
        many = Refresh(popup, objectsMade);
        listed = popup->BattleBuffSkillIcon2List->get_Count();
    }
    world.Stop();
    if (listed != 40)
    {
        state.SkipWithError("the list panel did not list the 40 buffs");
        return;
    }
    state.counters["refresh5_us"] = few * 1e6;
    state.counters["refresh40_us"] = many * 1e6;
    ReportGoal(state, "ratio", many / few, Goal::AtMost, 8);
    ReportGoal(state, "objects_made", static_cast<double>(objectsMade), Goal::AtMost, 0);
}
BENCHMARK(CardInfoRefresh)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
