// The card detail's evolution check (CardInfoPopup.RenderEvolution on a fresh opening) with 100
// and with 1,000 held cards, in one run, measured in alternating batches on the thread's CPU
// clock. Counters: "ns_100", "ns_1000", "ratio" (the second against the first; goal: within 12,
// since the check passes over the inventory once per material row).
#include <benchmark/benchmark.h>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ToolkitWorld.h"
#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/data/RowLoader.h"
#include "game/player/PlayerState.h"
#include "game/tables/TableHolders.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/Support/MessageBoxWorld.h" // RuntimeBoxMaker
#include "tests/Support/TestGameObjects.h"
#include "tools/content/CardInfoPopupTree.h"

namespace
{
void SetUpWorld()
{
    static bool done = [] {
        StartToolkitWorldOnce([] {
            game::CardInfoPopup::StaticClass();
            game::CardListUIContentCopy::StaticClass();
        });
        return true;
    }();
    (void)done;
}

// The evolving card (handle 1) and n - 1 more over its four materials and ten other characters;
// half of the materials stand in team 1.
game::InvenCard* HoldCards(int n)
{
    game::PlayerState& state = game::PlayerState::Instance();
    state.inventory.Clear();
    state.teams.GetFormation(1)->Clear();
    game::InvenCard* card = game::InvenCard::New(1, 100, 10, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
    state.inventory.AddCard(card);
    for (int i = 2; i <= n; ++i)
        state.inventory.AddCard(
            game::InvenCard::New(i, 300 + i % 14, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false));
    return card;
}

double TimeChecks(game::CardInfoPopup* popup, game::InvenCard* card, int checks)
{
    const double t0 = toolkit_bench::ThreadNanoseconds();
    for (int i = 0; i < checks; ++i)
    {
        popup->m_HasMatCard = nullptr; // as every opening does
        popup->RenderEvolution();
    }
    return toolkit_bench::ThreadNanoseconds() - t0;
}

void EvolutionCheckOverHundredAndThousandCards(benchmark::State& state)
{
    SetUpWorld();
    card_test::CardTestWorld rows;
    rows.AddCharacter(100, 3, 10, 100, 1.0f)->set_Ch_Evolution1(500);
    for (int c = 0; c < 14; ++c)
        rows.AddCharacter(300 + c, 3, 10, 100, 1.0f);
    game::TableHolders::SetEvolutions(
        game::KeyRows<game::Evolution>(game::ReadXmlRows(game::Evolution::kRowClass, R"(<E>
<Evolution Evol_ID="500" Evol_Material1="300" Evol_Material_count1="2" Evol_Material2="301" Evol_Material_count2="2"
  Evol_Material3="302" Evol_Material_count3="1" Evol_Material4="303" Evol_Material_count4="1" Evol_Result="200"
  Evol_Cost="1000"/></E>)")));
    testsupport::RuntimeBoxMaker maker;
    game::CardInfoPopup* popup = content::cardtree::CardInfoPopupTree(maker, nullptr);
    const int checks = IsBenchmarkSmokeRun() ? 1 : 20;
    double small = 0, large = 0;
    long rounds = 0;
    for (auto _ : state)
    {
        game::InvenCard* card = HoldCards(100);
        popup->m_Card = card;
        small += TimeChecks(popup, card, checks * 10);
        card = HoldCards(1000);
        popup->m_Card = card;
        large += TimeChecks(popup, card, checks);
        ++rounds;
    }
    const double perSmall = small / static_cast<double>(rounds * checks * 10);
    const double perLarge = large / static_cast<double>(rounds * checks);
    state.counters["ns_100"] = perSmall;
    state.counters["ns_1000"] = perLarge;
    const double ratio = perLarge / perSmall;
    ReportGoal(state, "ratio", ratio, Goal::AtMost, 12);
    game::PlayerState::ResetForTests();
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(EvolutionCheckOverHundredAndThousandCards)->Iterations(3);
} // namespace
