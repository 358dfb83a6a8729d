// CardListUI.LoadFromInven with sorting over 500 and over 5,000 held cards, in one run, measured in
// alternating batches on the thread's CPU clock; and a marking pass over 1,000 cards, counting the
// entries it pushes to. Counters: "ns_500", "ns_5000", "ratio" (the second against the first; goal:
// within 16, N log N predicts 13.7), "pushed" (entries bound during the pass; goal: at most one page).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ToolkitWorld.h"
#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContent.h"
#include "game/player/PlayerState.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/Support/MessageBoxWorld.h" // RuntimeBoxMaker
#include "tests/Support/TestGameObjects.h"
#include "tools/content/CardListTree.h"

namespace
{
void SetUpWorld()
{
    static bool done = [] {
        StartToolkitWorldOnce([] {
            game::CardListUI::StaticClass();
            game::CardListUIContent::StaticClass();
        });
        return true;
    }();
    (void)done;
}

// n held cards over twenty characters of the five elements at varied levels.
void HoldCards(card_test::CardTestWorld& rows, int n)
{
    game::PlayerState::Instance().inventory.Clear();
    for (int c = 0; c < 20; ++c)
        rows.AddCharacter(1000 + c, 1 + c % 6, 10, 100, 1.0f)->set_Ch_Element(static_cast<game::eChElement>(1 + c % 5));
    for (int i = 0; i < n; ++i)
        game::PlayerState::Instance().inventory.AddCard(
            game::InvenCard::New(i + 1, 1000 + i % 20, static_cast<uint16_t>(1 + (i * 7) % 60), 0, 0, 0, 0, 0, 0, 0,
                                 nullptr, nullptr, 0, 0, 0, false));
}

double TimeLoads(game::CardListUI* list, int loads)
{
    const double t0 = toolkit_bench::ThreadNanoseconds();
    for (int i = 0; i < loads; ++i)
        list->LoadFromInven(true);
    return toolkit_bench::ThreadNanoseconds() - t0;
}

void LoadAndSortFiveHundredAndFiveThousand(benchmark::State& state)
{
    SetUpWorld();
    card_test::CardTestWorld rows;
    testsupport::RuntimeBoxMaker maker;
    game::CardListUI* list = content::cardtree::CardListTree(maker, nullptr);
    list->Start();
    list->m_SortCategory = game::eSortCategory::LV;
    const int loads = IsBenchmarkSmokeRun() ? 1 : 5;
    // Alternating rounds; each size keeps its fastest round, which the other programs sharing the
    // machine disturb least.
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 5;
    double small = 0, large = 0;
    for (auto _ : state)
        for (int r = 0; r < rounds; ++r)
        {
            HoldCards(rows, 500);
            const double s = TimeLoads(list, loads * 10) / (loads * 10);
            HoldCards(rows, 5000);
            const double l = TimeLoads(list, loads) / loads;
            small = r == 0 ? s : std::min(small, s);
            large = r == 0 ? l : std::min(large, l);
        }
    state.counters["ns_500"] = small;
    state.counters["ns_5000"] = large;
    ReportGoal(state, "ratio", large / small, Goal::AtMost, 16);

    HoldCards(rows, 1000);
    list->LoadFromInven(true);
    list->CheckUsingAtFormationAndFavorite(true, nullptr, false);
    int pushed = 0;
    list->ForEach([&](game::CardListUIContentData* d) { pushed += d->get_TargetContent() != nullptr ? 1 : 0; });
    ReportGoal(state, "pushed", pushed, Goal::AtMost, list->get_CardCntPerPage());
    if (pushed > list->get_CardCntPerPage())
        state.SkipWithError("a marking pass reached more entries than one page");
    game::PlayerState::ResetForTests();
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(LoadAndSortFiveHundredAndFiveThousand)->Iterations(1);
} // namespace
