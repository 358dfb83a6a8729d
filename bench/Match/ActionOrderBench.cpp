// The card panel's next-card question, asked on every fixed step of a fight: the walk over the
// action order of 6 cards against 12. The walk visits every card, so 12 cards should take about
// twice as long as 6 (ratio counter, goal: at most 2.5); a question makes no heap call
// (goal: 0). Every card has a full gauge, none carries a one-more-action effect.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "game/match/CardPanelManager.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "tests/Support/CardTestWorld.h"

using namespace game;

namespace
{
brask::Ref<CardPanelManager> PanelOf(int cards)
{
    brask::Ref<CardPanelManager> panel = brask::NewObject<CardPanelManager>();
    panel->Ctor();
    for (int i = 0; i < cards; ++i)
    {
        Card* card = Card::New();
        card->data = card_test::CardTestWorld::UserCard(card_test::CardTestWorld::Record(100 + i, 1001, 10, 0));
        card->Init(Player::StaticClass());
        card->set_HP(100.0f);
        card->set_ATB(Card::c_nMaxATB);
        panel->m_ActionOrderList->Add(card);
    }
    panel->m_bStopATB = false;
    return panel;
}

// The best time of `rounds` questions over several passes.
double BestTime(CardPanelManager* panel, int rounds, int passes)
{
    double best = 0;
    for (int p = 0; p < passes; ++p)
    {
        const auto a = std::chrono::steady_clock::now();
        for (int r = 0; r < rounds; ++r)
            benchmark::DoNotOptimize(panel->GetNowActionOrder());
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
        best = best == 0 ? t : std::min(best, t);
    }
    return best;
}

void BM_NowActionOrderOver6And12Cards(benchmark::State& state)
{
    brask_init("BRASK Root Domain");
    card_test::CardTestWorld world;
    world.AddCharacter(1001, 3, 100, 300, 1.0f);
    const brask::Ref<CardPanelManager> six = PanelOf(6);
    const brask::Ref<CardPanelManager> twelve = PanelOf(12);
    const int rounds = IsBenchmarkSmokeRun() ? 10 : 200000;

    twelve->GetNowActionOrder();
    const long heapBefore = gProcessHeapCalls.load();
    benchmark::DoNotOptimize(twelve->GetNowActionOrder());
    const long heapCalls = gProcessHeapCalls.load() - heapBefore;

    double ratio = 0;
    for (auto _ : state)
    {
        const double small = BestTime(six.Get(), rounds, 3);
        const double large = BestTime(twelve.Get(), rounds, 3);
        ratio = small > 0 ? large / small : 0;
    }
    ReportGoal(state, "time_12_vs_6_cards", ratio, Goal::AtMost, 2.5);
    ReportGoal(state, "heap_calls_per_call", static_cast<double>(heapCalls), Goal::AtMost, 0);
}
BENCHMARK(BM_NowActionOrderOver6And12Cards)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
