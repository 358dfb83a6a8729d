// One put-in/take-out cycle of a material on the enchant tab (the list tap that puts the card in a
// slot, the list tap that takes it out again, each with the list's marks refreshed over every held
// card) with 100 and with 1,000 held cards, in one run, measured in alternating batches on the
// thread's CPU clock. Counters: "ns_100", "ns_1000", "ratio" (the second against the first; goal:
// within 12, linear in the cards), "objects_made" (engine objects made by the cycles; goal: 0).
#include <benchmark/benchmark.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ToolkitWorld.h"
#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/cards/CardManageMain.h"
#include "game/cards/EnchantTap.h"
#include "game/player/PlayerState.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "scripting-api/gameobjects/GameObject.h"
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
            game::CardListUIContentCopy::StaticClass();
            game::CardManageMain::StaticClass();
            game::EnchantTap::StaticClass();
        });
        return true;
    }();
    (void)done;
}

// n held cards of their own characters (the first the base card); the second a plus-bonus material
// of rate 100, whose put-in and take-out both refresh the list's marks.
void HoldCards(card_test::CardTestWorld& rows, int n)
{
    game::PlayerState& player = game::PlayerState::Instance();
    player.inventory.Clear();
    for (int i = 0; i < n; ++i)
    {
        game::Character* row = rows.AddCharacter(5000 + i, 3, 10, 100, 1.0f);
        row->set_Ch_Bonus_Rate(i == 1 ? 100 : 0);
        player.inventory.AddCard(
            game::InvenCard::New(i + 1, 5000 + i, 10, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false));
    }
    player.inventory.set_IsInit(true);
    player.assets.AssetInfo().Gold = 1000000000;
}

// The screen on its enchant tab with the first held card chosen as the base.
game::EnchantTap* OpenScreen(KestoEngine::GameObject*& root)
{
    testsupport::RuntimeBoxMaker maker;
    root = maker.Object("CardManage", nullptr, false);
    game::CardManageMain* screen = content::cardmanage::CardManageTree(maker, root);
    root->SetActive(true);
    for (zunda::UICheckbox* box : {screen->m_FormationRadioBtn.Get(), screen->m_EnchantRadioBtn.Get(),
                                   screen->m_UpgradeRadioBtn.Get(), screen->m_SellRadioBtn.Get()})
        box->Start();
    game::MsgOverScenesManager::get_Instance()->PutMsg(brask::String::New("SelectEnchant"));
    screen->Start();
    auto* tab = screen->m_EnchantTap->get_gameObject()->GetComponent<game::EnchantTap>();
    tab->Start();
    auto* base = maker.Object("BaseEntry", root, true)->AddComponent<game::CardListUIContent>();
    base->set_CardInfo(game::PlayerState::Instance().inventory.GetCard(1));
    tab->OnSelectListContentAsBase(base);
    return tab;
}

// `times` cycles of the plus-bonus card into the first slot and out again.
double TimeCycles(game::EnchantTap* tab, game::CardListUIContent* entry, int times)
{
    const double t0 = toolkit_bench::ThreadNanoseconds();
    for (int i = 0; i < times; ++i)
    {
        tab->OnClickListContentForSelectMat(entry);
        tab->OnClickListContentForSelectMat(entry);
    }
    return toolkit_bench::ThreadNanoseconds() - t0;
}

void PutInAndTakeOutWithAHundredAndAThousandCards(benchmark::State& state)
{
    SetUpWorld();
    card_test::CardTestWorld rows;
    const int times = IsBenchmarkSmokeRun() ? 2 : 20;
    double small = 0, large = 0;
    long rounds = 0;
    int made = 0;
    for (auto _ : state)
    {
        for (int n : {100, 1000})
        {
            KestoEngine::GameObject* root = nullptr;
            HoldCards(rows, n);
            game::EnchantTap* tab = OpenScreen(root);
            testsupport::RuntimeBoxMaker maker;
            auto* entry = maker.Object("MatEntry", root, true)->AddComponent<game::CardListUIContent>();
            entry->set_CardInfo(game::PlayerState::Instance().inventory.GetCard(2));
            TimeCycles(tab, entry, 1); // the first cycle's one-time work
            const int before = ::Object::GetLoadedObjectCount();
            (n == 100 ? small : large) += TimeCycles(tab, entry, times);
            made += ::Object::GetLoadedObjectCount() - before;
            KestoEngine::Object::DestroyImmediate(root, false);
        }
        ++rounds;
    }
    state.counters["ns_100"] = small / static_cast<double>(rounds * times);
    state.counters["ns_1000"] = large / static_cast<double>(rounds * times);
    ReportGoal(state, "ratio", small > 0 ? large / small : 0.0, Goal::AtMost, 12);
    ReportGoal(state, "objects_made", made, Goal::AtMost, 0);
    if (made != 0)
        state.SkipWithError("a material cycle made engine objects; the slots should be reused");
    game::EnchantTap::ResetInstanceForTests();
    game::CardManageMain::ResetForTests();
    game::PlayerState::ResetForTests();
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(PutInAndTakeOutWithAHundredAndAThousandCards)->Iterations(1);
} // namespace
