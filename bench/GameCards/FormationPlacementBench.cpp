// One placement on the formation tab (a tap on a list entry, then a tap on an empty place of the
// shown team) with 100 and with 2,000 cards in the card list, in one run, measured in alternating
// batches on the thread's CPU clock. Counters: "ns_100", "ns_2000", "ratio" (the second against the
// first; goal: within 1.5, since a placement touches the shown team's places and the tapped entry,
// not the list), and "listtap_100", "listtap_2000" (the list tap's share).
#include <benchmark/benchmark.h>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ToolkitWorld.h"
#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/CardManageMain.h"
#include "game/cards/FormationTap.h"
#include "game/cards/FormationUIContent.h"
#include "game/player/PlayerState.h"
#include "game/player/TeamFormation.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/Support/MessageBoxWorld.h" // RuntimeBoxMaker
#include "tests/Support/TestGameObjects.h"
#include "tools/content/CardManageTree.h"

namespace
{
void SetUpWorld()
{
    static bool done = [] {
        StartToolkitWorldOnce([] {
            game::CardListUI::StaticClass();
            game::CardListUIContent::StaticClass();
            game::CardManageMain::StaticClass();
            game::FormationTap::StaticClass();
            game::FormationUIContent::StaticClass();
        });
        return true;
    }();
    (void)done;
}

// n held cards, each of its own character of cost 1.
void HoldCards(card_test::CardTestWorld& rows, int n)
{
    game::PlayerState& player = game::PlayerState::Instance();
    player.inventory.Clear();
    for (int i = 0; i < n; ++i)
    {
        rows.AddCharacter(5000 + i, 3, 10, 100, 1.0f)->set_Ch_Cost(1);
        player.inventory.AddCard(
            game::InvenCard::New(i + 1, 5000 + i, 10, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false));
    }
    player.inventory.set_IsInit(true);
    player.assets.AssetInfo().Cost = 100;
    for (int team = 1; team <= 5; ++team)
        player.teams.GetFormation(team)->Clear();
    player.teams.set_CurTeamIdx(1);
}

// The screen on its formation tab over the held cards.
game::FormationTap* OpenScreen(KestoEngine::GameObject*& root)
{
    testsupport::RuntimeBoxMaker maker;
    root = maker.Object("CardManage", nullptr, false);
    game::CardManageMain* screen = content::cardmanage::CardManageTree(maker, root);
    root->SetActive(true);
    for (zunda::UICheckbox* box : {screen->m_FormationRadioBtn.Get(), screen->m_EnchantRadioBtn.Get(),
                                   screen->m_UpgradeRadioBtn.Get(), screen->m_SellRadioBtn.Get()})
        box->Start();
    game::MsgOverScenesManager::get_Instance()->PutMsg(brask::String::New("SelectFormation"));
    screen->Start();
    game::FormationTap* tab = screen->m_FormationTap->get_gameObject()->GetComponent<game::FormationTap>();
    tab->Start();
    return tab;
}

double s_ListTapNs = 0;

// Places the first list entry's card on DF0 `times` times, taking it out between (untimed).
double TimePlacements(game::FormationTap* tab, int times)
{
    game::CardListUIContent* entry = tab->m_CardListUI->m_CardContentList->get_Item(0).Get();
    brask::Ref<KestoEngine::Transform> t = tab->GetFormationObj(1)->get_transform()->Find(brask::String::New("DF0"));
    game::FormationUIContent* place = t->get_gameObject()->GetComponent<game::FormationUIContent>();
    double total = 0;
    for (int i = 0; i < times; ++i)
    {
        const double t0 = toolkit_bench::ThreadNanoseconds();
        tab->OnClickListContent(entry);
        const double t1 = toolkit_bench::ThreadNanoseconds();
        tab->OnClickContent(place->get_gameObject());
        total += toolkit_bench::ThreadNanoseconds() - t0;
        s_ListTapNs += t1 - t0;
        tab->UnselectCard(place, false);
        entry->set_IsDeployed(false);
        entry->set_IsUsed(false);
    }
    return total;
}

void PlaceWithAHundredAndTwoThousandCards(benchmark::State& state)
{
    SetUpWorld();
    card_test::CardTestWorld rows;
    const int times = IsBenchmarkSmokeRun() ? 2 : 20;
    double small = 0, large = 0;
    long rounds = 0;
    for (auto _ : state)
    {
        KestoEngine::GameObject* root = nullptr;
        HoldCards(rows, 100);
        small += TimePlacements(OpenScreen(root), times);
        KestoEngine::Object::DestroyImmediate(root, false);
        state.counters["listtap_100"] = s_ListTapNs / times;
        s_ListTapNs = 0;
        HoldCards(rows, 2000);
        large += TimePlacements(OpenScreen(root), times);
        state.counters["listtap_2000"] = s_ListTapNs / times;
        s_ListTapNs = 0;
        KestoEngine::Object::DestroyImmediate(root, false);
        ++rounds;
    }
    state.counters["ns_100"] = small / static_cast<double>(rounds * times);
    state.counters["ns_2000"] = large / static_cast<double>(rounds * times);
    ReportGoal(state, "ratio", large / small, Goal::AtMost, 1.5);
    game::FormationTap::ResetForTests();
    game::CardManageMain::ResetForTests();
    game::PlayerState::ResetForTests();
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(PlaceWithAHundredAndTwoThousandCards)->Iterations(1);
} // namespace
