// The card panel's choices asked for every pass and every computer decision: the teammate with the
// highest gauge over a line of 3 views against 5, and the weakest of 3 targets against 5. Both
// walk every view, so 5 should take at most about twice as long as 3 (ratio counters, goal:
// within 2) and a question makes no heap call (goal: 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ToolkitWorld.h"
#include "game/match/BattleCard.h"
#include "game/match/Card.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/CardTestWorld.h"

using namespace game;
using KGameObject = KestoEngine::GameObject;

namespace
{
// One panel with its cards. The two handles keep the root object and the side from being
// collected; panel and side are plain pointers that hold nothing themselves, so they are good only
// as long as the handles are.
struct Line
{
    brask::GCHandle keepRoot, keepSide;
    CardPanelManager* panel = nullptr;
    User* side = nullptr;
};

// A panel whose player line shows `views` cards, each also a target; gauges and HP all differ.
Line LineOf(int views)
{
    Line line;
    KGameObject* root = KGameObject::New(brask::String::New(std::string("CardPanel")));
    line.keepRoot = brask::GCHandle(root);
    KGameObject* group = KGameObject::New(brask::String::New(std::string("PlayerCards")));
    group->get_transform()->SetParent(root->get_transform());
    line.side = Player::New();
    line.keepSide = brask::GCHandle(line.side);
    line.panel = root->AddComponent<CardPanelManager>();
    for (int i = 0; i < views; ++i)
    {
        KGameObject* object = KGameObject::New(brask::String::New("BattleCard" + std::to_string(i)));
        object->get_transform()->SetParent(group->get_transform());
        BattleCard* view = object->AddComponent<BattleCard>();
        Card* card = Card::New();
        // The record refers to character 1001, so the caller must have added that character to the
        // world before calling LineOf.
        card->data = card_test::CardTestWorld::UserCard(card_test::CardTestWorld::Record(100 + i, 1001, 10, 0));
        card->Init(Player::StaticClass());
        // Fractions run 0.9, 0.8, 0.7 for three views and on to 0.5 for five. They would reach
        // zero at the tenth view, so this formula suits nine views at most.
        card->set_HP(static_cast<float>(card->get_MaxHP()) * (0.9f - 0.1f * static_cast<float>(i)));
        // Gauges rise as hit points fall: with five views the last card has 500, the highest
        // gauge, and also the lowest HP.
        card->set_ATB(100 * (i + 1));
        view->m_CardInfo = card;
        view->m_Owner = line.side;
        // The same object serves as view and target, so both questions face the same number of
        // cards.
        line.panel->m_TargetObjectList->Add(object);
    }
    return line;
}

// Keeps the fastest of three passes, since interruptions can only lengthen a pass. A best of 0
// means no time is stored yet: passes of 5, 4 and 6 ms give 5, then 4, then 4.
template <class Ask> double BestTime(Ask ask, int rounds)
{
    double best = 0;
    for (int p = 0; p < 3; ++p)
    {
        const auto a = std::chrono::steady_clock::now();
        for (int r = 0; r < rounds; ++r)
            ask();
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
        best = best == 0 ? t : std::min(best, t);
    }
    return best;
}

// The first call is left uncounted so that one-time set-up does not show; the result is the heap
// calls of the second call alone.
template <class Ask> long HeapCallsOf(Ask ask)
{
    ask();
    const long before = gProcessHeapCalls.load();
    ask();
    return gProcessHeapCalls.load() - before;
}

void BM_CardChoicesOver3And5Views(benchmark::State& state)
{
    StartToolkitWorldOnce([] {
        CardPanelManager::StaticClass();
        BattleCard::StaticClass();
    });
    card_test::CardTestWorld world;
    world.AddCharacter(1001, 3, 100, 300, 1.0f);
    const Line three = LineOf(3);
    const Line five = LineOf(5);
    const int rounds = IsBenchmarkSmokeRun() ? 10 : 100000;
    // Builds the question for one line. The inner lambda refers to the caller's Line without
    // copying it, so pass only a named Line that outlives the question, never a temporary.
    auto highest = [](const Line& l) {
        return [&l] { benchmark::DoNotOptimize(l.panel->GetHighestATBCard(l.side, nullptr)); };
    };
    auto lowest = [](const Line& l) { return [&l] { benchmark::DoNotOptimize(l.panel->GetLowHPTargetCard()); }; };

    // Adds up both questions, so the goal of 0 holds only if neither touches the heap.
    const long heapCalls = HeapCallsOf(highest(five)) + HeapCallsOf(lowest(five));
    double atbRatio = 0, hpRatio = 0;
    for (auto _ : state)
    {
        const double a3 = BestTime(highest(three), rounds), a5 = BestTime(highest(five), rounds);
        const double h3 = BestTime(lowest(three), rounds), h5 = BestTime(lowest(five), rounds);
        // Cost in step with the views gives about 5 / 3 = 1.67, under the goal of 2. Quadratic
        // cost would give about 2.8.
        atbRatio = a3 > 0 ? a5 / a3 : 0;
        hpRatio = h3 > 0 ? h5 / h3 : 0;
    }
    ReportGoal(state, "highest_atb_5_vs_3_views", atbRatio, Goal::AtMost, 2);
    ReportGoal(state, "low_hp_target_5_vs_3_views", hpRatio, Goal::AtMost, 2);
    ReportGoal(state, "heap_calls_per_call", static_cast<double>(heapCalls), Goal::AtMost, 0);
}
// One iteration is enough because BestTime already repeats each question over its own rounds and
// passes.
BENCHMARK(BM_CardChoicesOver3And5Views)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
