// Reading every derived stat of a battle card: each read walks the card's effect entries, so ten
// reads of a card with 10 entries against one read of a card with 100 should take about the same
// (ratio counter, goal: at most 12); the reads make no heap call (goal: 0).
#include <benchmark/benchmark.h>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/TenfoldRatio.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/Card.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "tests/Support/CardTestWorld.h"

using namespace game;

namespace
{
// A card of character 1001 with `entries` live entries cycling through the stat kinds.
Card* CardWithEntries(int32_t handle, int entries)
{
    // Ten kinds, matching the modulus below: 10 entries hold each kind once and 100 entries hold
    // each ten times, so both cards have the same mix and differ only in length.
    static const eSKEFFECT kKinds[] = {
        eSKEFFECT::SK_Eff_IncAtk,          eSKEFFECT::SK_Eff_IncRateAtk,
        eSKEFFECT::SK_Eff_IncDef,          eSKEFFECT::SK_Eff_IncRateDef,
        eSKEFFECT::SK_Eff_IncRateMental,   eSKEFFECT::SK_Eff_IncRateActionSpeed,
        eSKEFFECT::SK_Eff_IncRateMaxHP,    eSKEFFECT::SK_Eff_IncSteal,
        eSKEFFECT::SK_Eff_DecRateAtkSteal, eSKEFFECT::SK_Eff_IncRatePenetration,
    };
    Card* card = Card::New();
    card->data = card_test::CardTestWorld::UserCard(card_test::CardTestWorld::Record(handle, 1001, 10, 0));
    card->Init(Player::StaticClass());
    card->set_HP(50.0f);
    card->TargetCount = 2;
    for (int i = 0; i < entries; ++i)
    {
        SKCardEffect* e = SKCardEffect::New();
        e->eSkillEffect = kKinds[i % 10];
        e->EffectValue = 0.01f;
        // No clock runs in this benchmark, so nothing here ages the entries between reads.
        e->LivedATB = 100;
        e->EffectCount = 1;
        card->ListSKEffect->Add(e);
    }
    return card;
}

// Every derived property, summed so none is left out.
double ReadEveryProperty(Card* c)
{
    // The sum has no meaning as a number; it makes every getter's result count towards the
    // returned value, which the caller must use. A getter missing from this list is not measured.
    double s = 0;
    s += c->get_MaxHP() + c->get_MaxHPBySkill() + c->get_RateMaxHPBySkill() + c->get_RateHPBySkill();
    s += c->get_RateReceiveHP() + c->get_RateReceiveHPExceptWeatherInfluence() + c->get_RateNeedVorns();
    s += c->get_MaxOrganic() + c->get_RateOrganicBySkill();
    s += c->get_ATK() + c->get_AtkBySkill() + c->get_RateAtkBySkill() + c->get_PlusATK() + c->get_Over2IncRateATK();
    s += c->get_STEAL() + c->get_StealBySkill() + c->get_RateStealBySkill() + c->get_PlusSTEAL();
    s += c->get_IncAtkStealEverySpd() + c->get_IncAtkStealEveryDef() + c->get_IncAtkStealEveryMaxHP();
    s += c->get_IncRateAtkStealEveryHPDec() + c->get_IncRateAtkStealEveryHP();
    s += c->get_DEF() + c->get_DefBySkill() + c->get_RateDefBySkill() + c->get_Mental() + c->get_RateMentalBySkill();
    s += c->get_ActionSpeed() + c->get_ActionSpeedBySkill() + c->get_RateActionSpeedBySkill();
    s += c->get_CriticalChance() + c->get_CriticalChanceBySkill() + c->get_IncRateCriticalEverySpd();
    s += c->get_CounterChance() + c->get_CounterChanceBySkill() + c->get_RateCounterChanceBySkill();
    s += c->get_PASS() + c->get_PassBySkill() + c->get_RatePassBySkill() + c->get_TEC();
    s += c->get_IncRateDamageToYou() + c->get_RecoverHPByDamage() + c->get_PlusCritical() + c->get_RatePenetration();
    s += c->get_RateCounterResist() + c->get_RateCriticalResist() + c->get_AddIncRateATKToGK();
    // The one yes-or-no property is turned into 1 or 0 to join the sum.
    s += (c->get_OneMoreAction() ? 1 : 0) + c->get_Over2IncRateATB() + c->get_PerPersonDecRateDamage();
    s += c->get_IncATKByRateATKByPass() + c->get_IncATKByRateTECByPass() + c->get_RateByPassEffect();
    s += c->get_MinRateATB() + c->get_RateStrengthenType() + c->get_RateSupportType() + c->get_RateDebuffType();
    s += c->get_RateAllAbility() + c->get_AllAbilityBySkill() + c->get_MaxSkillATB() + c->get_RateMaxSkillATBBySkill();
    s += c->get_CoolTime() + c->get_ATBBySkill() + c->get_HPRate();
    return s;
}

void BM_EveryPropertyOver10And100Entries(benchmark::State& state)
{
    brask_init("BRASK Root Domain");
    // Must come before the cards are made, as their records name character 1001.
    card_test::CardTestWorld world;
    world.AddCharacter(1001, 3, 100, 300, 1.0f);
    brask::Ref<Card> small = CardWithEntries(1, 10);
    brask::Ref<Card> large = CardWithEntries(2, 100);
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 2000;

    // No uncounted read comes first, so an allocation made only on a card's first read also counts
    // against the goal. The larger card is used, where a cost per entry would show most.
    const long heapBefore = gProcessHeapCalls.load();
    // This call lies between the two heap readings, so a heap call of its own would be counted
    // too.
    const long gcBefore = CollectedHeapBytes();
    benchmark::DoNotOptimize(ReadEveryProperty(large.Get()));
    // Taken before the collected heap is read again, which keeps that second reading out of the
    // heap count.
    const long heapCalls = gProcessHeapCalls.load() - heapBefore;
    const long gcBytes = CollectedHeapBytes() - gcBefore;

    // Both lambdas return the sum, so the reads have a result to hand on. They use the same two
    // cards throughout, and reading adds no entries in this code, so the lengths stay at 10 and
    // 100.
    const double ratio = TenfoldRatio(
        state, rounds, [&] { return ReadEveryProperty(small.Get()); }, [&] { return ReadEveryProperty(large.Get()); });
    // Walking ten times the entries should cost at most about ten times as much, and 12 leaves
    // some room for noise. A walk nested in another over the same entries would tend towards 100
    // and miss the goal.
    ReportGoal(state, "time_100_vs_10_entries", ratio, Goal::AtMost, 12);
    ReportGoal(state, "heap_calls_per_read", static_cast<double>(heapCalls), Goal::AtMost, 0);
    ReportGoal(state, "gc_bytes_per_read", static_cast<double>(gcBytes), Goal::AtMost, 0);
}
// The iteration count is chosen while the benchmark is registered, before main runs, so
// IsBenchmarkSmokeRun has to give its answer that early. A smoke run does one iteration with one
// round; a full run does 10 with 2000.
BENCHMARK(BM_EveryPropertyOver10And100Entries)
    ->Iterations(IsBenchmarkSmokeRun() ? 1 : 10)
    ->Unit(benchmark::kMillisecond);
} // namespace
