// One tick of the match clock over two sides of 11 cards: every card's gauges, hit points,
// black-out, effect ageing and pass bonus, and both sides' Vorns. The upkeep walks each card's
// effect entries, so ten ticks with 5 entries a card against one with 50 should take about the
// same (ratio counter, goal: at most 12); a tick makes no heap call after the first (goal: 0).
// Without the command panel the tick sets no clock label, and without the skill manager it
// creates no skills, whose recorders are not the clock's work.
#include <benchmark/benchmark.h>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/TenfoldRatio.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "tests/Support/CardTestWorld.h"

using namespace game;

namespace
{
// The life of an entry without end.
constexpr int32_t kEndlessLife = 2147483647;

template <class Side> Side* SideOf11(int64_t firstHandle)
{
    Side* side = Side::New();
    User::CardList* cards = User::CardList::New();
    for (int i = 0; i < BattlePlayManager::c_nMaxCardCount; ++i)
    {
        Card* card = Card::New();
        card->data = card_test::CardTestWorld::UserCard(card_test::CardTestWorld::Record(firstHandle + i, 1001, 10, 0));
        cards->Add(card);
    }
    side->SetCardList(cards, FormationType::f343);
    return side;
}

// Gives every card of the side `entries` lasting entries, cycling through stat kinds the upkeep
// reads, after the cards were set up (which empties their lists).
void AddEntries(User* side, int entries)
{
    static const eSKEFFECT kKinds[] = {eSKEFFECT::SK_Eff_IncAtk, eSKEFFECT::SK_Eff_IncRateMental,
                                       eSKEFFECT::SK_Eff_IncDef, eSKEFFECT::SK_Eff_IncRateMaxHP,
                                       eSKEFFECT::SK_Eff_IncSteal};
    for (int32_t i = 0; i < BattlePlayManager::c_nMaxCardCount; ++i)
        for (int e = 0; e < entries; ++e)
        {
            SKCardEffect* entry = SKCardEffect::New();
            entry->eSkillEffect = kKinds[e % 5];
            entry->EffectValue = 0.01f;
            entry->LivedATB = kEndlessLife;
            entry->EffectCount = 1;
            side->GetCard(i)->ListSKEffect->Add(entry);
        }
}

struct Match
{
    brask::Ref<Player> user;
    brask::Ref<Enemy> rival;
};

Match MatchWithEntries(BattlePlayManager* engine, int entries)
{
    Match match{SideOf11<Player>(100), SideOf11<Enemy>(200)};
    BattleInfo* info = BattleInfo::get_Instance();
    info->set_UserPlayer(match.user.Get());
    info->set_RivalPlayer(match.rival.Get());
    engine->InitPlayersAllCardInfo();
    for (User* side : {static_cast<User*>(match.user.Get()), static_cast<User*>(match.rival.Get())})
    {
        AddEntries(side, entries);
        // Hit points below the maximum, so that every tick heals.
        for (int32_t i = 0; i < 11; ++i)
            side->GetCard(i)->set_HP(1.0f);
    }
    return match;
}

// Makes the sides of `match` the match's and runs one tick.
int32_t Tick(BattlePlayManager* engine, const Match& match)
{
    BattleInfo* info = BattleInfo::get_Instance();
    info->set_UserPlayer(match.user.Get());
    info->set_RivalPlayer(match.rival.Get());
    // The time collected reaches a tick at once.
    engine->m_fATBTickTime = BattlePlayManager::c_fATBTickTime;
    engine->FixedUpdate();
    return engine->m_nRoundTick;
}

void BM_ClockTickOver5And50EntriesACard(benchmark::State& state)
{
    brask_init("BRASK Root Domain");
    card_test::CardTestWorld world;
    world.AddCharacter(1001, 3, 100, 300, 1.0f);
    brask::Ref<BattlePlayManager> engine = brask::NewObject<BattlePlayManager>();
    engine->Ctor();
    engine->Awake();
    engine->IncRoundTick = 5;
    engine->SetRoundTick(true);
    const Match small = MatchWithEntries(engine.Get(), 5);
    const Match large = MatchWithEntries(engine.Get(), 50);
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 200;

    Tick(engine.Get(), large);
    const long heapBefore = gProcessHeapCalls.load();
    const long gcBefore = CollectedHeapBytes();
    Tick(engine.Get(), large);
    const long heapCalls = gProcessHeapCalls.load() - heapBefore;
    const long gcBytes = CollectedHeapBytes() - gcBefore;

    const double ratio = TenfoldRatio(
        state, rounds, [&] { return Tick(engine.Get(), small); }, [&] { return Tick(engine.Get(), large); });
    ReportGoal(state, "time_50_vs_5_entries", ratio, Goal::AtMost, 12);
    ReportGoal(state, "heap_calls_per_tick", static_cast<double>(heapCalls), Goal::AtMost, 0);
    state.counters["gc_bytes_per_tick"] = static_cast<double>(gcBytes);
    // The entries last: each tick walked all 50 of every card.
    state.counters["entries_a_card_after"] = large.rival->GetCard(10)->ListSKEffect->get_Count();
    engine->OnDestroy();
    BattleInfo::ResetForTests();
}
BENCHMARK(BM_ClockTickOver5And50EntriesACard)
    ->Iterations(IsBenchmarkSmokeRun() ? 1 : 10)
    ->Unit(benchmark::kMillisecond);
} // namespace
