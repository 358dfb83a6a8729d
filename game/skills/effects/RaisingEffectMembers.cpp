// The raising members of the effect family whose entries other parts of the match read later
// (rates of the stats, the critical bonus, the restart gauge, the extras by number of targets, the
// weather immunity, the damage share lowered per target), and the seven that also act at once: HP,
// maximum HP with HP, the gauge, an extra action and the side's Vorns. A refused entry ends that
// target's turn; the log line closes every firing with the base value.
#include <cmath> // std::nearbyint

#include "game/match/BattleCard.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/skills/BattleSkillManager.h"
#include "game/skills/CardSkill.h"
#include "game/skills/SkillClasses.h"
#include "game/skills/SkillEffects.h"
#include "game/skills/effects/SkillEffectMembers.h"
#include "game/tables/NumValCalculator.h"
#include "game/tables/TableHolders.h"

namespace game
{
// ---- Entries only
SK_EFFECT_ENTRIES(SK_Eff_IncRateAtk, ExeEffIncreaseRateAtk, RateRaising, "SK_Eff_IncRateAtk")
SK_EFFECT_ENTRIES(SK_Eff_IncRateDef, ExeEffIncreaseRateDef, RateRaising, "SK_Eff_IncRateDef")
// Logged under the damage bonus's short name.
SK_EFFECT_ENTRIES(SK_Eff_IncRateDamageToYou, ExeEffIncreaseRateDamage, RateRaising, "SK_Eff_IncRateDamage")
SK_EFFECT_ENTRIES(SK_Eff_PlusCritical, ExeEffPlusCritical, RateRaising, "SK_Eff_PlusCritical")
SK_EFFECT_ENTRIES(SK_Eff_IncRateMental, ExeEffIncreaseRateMental, RateRaising, "SK_Eff_IncRateMental")
SK_EFFECT_ENTRIES(SK_Eff_IncRateActionSpeed, ExeEffIncreaseRateActionSpeed, RateRaising, "SK_Eff_IncRateActionSpeed")
SK_EFFECT_ENTRIES(SK_Eff_IncRateCriticalChance, ExeEffIncreaseRateCriticalChance, RateRaising,
                  "SK_Eff_IncRateCriticalChance")
SK_EFFECT_ENTRIES(SK_Eff_IncRateCounterChance, ExeEffIncreaseRateCounterChance, RateRaising,
                  "SK_Eff_IncRateCounterChance")
SK_EFFECT_ENTRIES(SK_Eff_IncRatePenetration, ExeEffIncRatePenetration, RateRaising, "SK_Eff_IncRatePenetration")
// The counter resistance keeps the method and log name of the counter it weakens.
SK_EFFECT_ENTRIES(SK_Eff_IncRateCounterResist, ExeEffDecreaseRateCounterEnemy, RateRaising,
                  "SK_Eff_DecRateCounterEnemy")
SK_EFFECT_ENTRIES(SK_Eff_IncRateCriticalResist, ExeEffIncRateCriticalResist, RateRaising,
                  "SK_Eff_IncRateCriticalResist")
SK_EFFECT_ENTRIES(SK_Eff_Over2IncRateATK, ExeEffOver2IncRateATK, RateRaising, "SK_Eff_Over2IncRateATK")
SK_EFFECT_ENTRIES(SK_Eff_Over2IncRateATB, ExeEffOver2IncRateATB, RateRaising, "SK_Eff_Over2IncRateATB")
SK_EFFECT_ENTRIES(SK_Eff_IncRatePass, ExeEffIncreaseRatePass, RateRaising, "SK_Eff_IncRatePass")
SK_EFFECT_ENTRIES(SK_Eff_IncRateSteal, ExeEffIncreaseRateSteal, RateRaising, "SK_Eff_IncRateSteal")
SK_EFFECT_ENTRIES(SK_Eff_IncRateByPassEffect, ExeEffIncreaseRateByPassEffect, RateRaising, "SK_Eff_IncRateByPassEffect")
// Logged under the attack-and-steal pair's short name.
SK_EFFECT_ENTRIES(SK_Eff_IncRateAtkSteal, ExeEffIncreaseRateAtkSteal, RateRaising, "SK_Eff_IncRateATKSTEAL")
SK_EFFECT_ENTRIES(SK_Eff_MinATB, ExeEffMinATB, RateRaising, "SK_Eff_MinATB")
SK_EFFECT_ENTRIES(SK_Eff_IncSpd, ExeEffIncreaseSpd, FlatRaising, "SK_Eff_IncSpd")
SK_EFFECT_ENTRIES(SK_Eff_IncPass, ExeEffIncreasePass, FlatRaising, "SK_Eff_IncPass")
SK_EFFECT_ENTRIES(SK_Eff_IncSteal, ExeEffIncreaseSteal, FlatRaising, "SK_Eff_IncSteal")
// The one lowering entry of the raising family: the damage taken, lowered per target.
SK_EFFECT_ENTRIES(SK_Eff_PerPersonDecRateDamage, ExeEffPerPersonDecRateDamage, RateLowering,
                  "SK_Eff_PerPersonDecRateDamage")
SK_EFFECT_ENTRIES(SK_Eff_IncRateDamageRedElement, ExeEffIncRateDamageRedElement, RateRaising,
                  "SK_Eff_IncRateDamageRedElement")
SK_EFFECT_ENTRIES(SK_Eff_IncRateDamageBlueElement, ExeEffIncRateDamageBlueElement, RateRaising,
                  "SK_Eff_IncRateDamageBlueElement")
SK_EFFECT_ENTRIES(SK_Eff_IncRateDamageGreenElement, ExeEffIncRateDamageGreenElement, RateRaising,
                  "SK_Eff_IncRateDamageGreenElement")
SK_EFFECT_ENTRIES(SK_Eff_IncRateDamageYellowElement, ExeEffIncRateDamageYellowElement, RateRaising,
                  "SK_Eff_IncRateDamageYellowElement")
SK_EFFECT_ENTRIES(SK_Eff_IncRateDamagePurpleElement, ExeEffIncRateDamagePurpleElement, RateRaising,
                  "SK_Eff_IncRateDamagePurpleElement")
SK_EFFECT_ENTRIES(SK_Eff_IncRateALLAbility, ExeEffIncRateALLAbility, RateRaising, "SK_Eff_IncRateALLAbility",
                  effect_members::AfterEntry::RecomputeStats)
SK_EFFECT_ENTRIES(SK_Eff_IncRateAtkStealEveryHPDec, ExeEffIncRateAtkStealEveryHPDec, RateRaising,
                  "SK_Eff_IncRateAtkStealEveryHPDec")
SK_EFFECT_ENTRIES(SK_Eff_IncRateAtkStealEveryHP, ExeEffIncRateAtkStealEveryHP, RateRaising,
                  "SK_Eff_IncRateAtkStealEveryHP")
SK_EFFECT_ENTRIES(SK_Eff_IncRateCriticalEverySpd, ExeEffIncRateCriticalEverySpd, RateRaising,
                  "SK_Eff_IncRateCriticalEverySpd")
SK_EFFECT_ENTRIES(SK_Eff_IncRateDamageToMe, ExeEffIncreaseRateDamageToMe, RateRaising, "SK_Eff_IncRateDamageToMe")
SK_EFFECT_ENTRIES(SK_Eff_IncRateReceiveHP, ExeEffIncreaseRateReceiveHP, RateRaising, "SK_Eff_IncRateReceiveHP")
SK_EFFECT_ENTRIES(SK_Eff_IncRateStrengthenType, ExeEffIncreaseRateStrengthenType, RateRaising,
                  "SK_Eff_IncRateStrengthenType")
SK_EFFECT_ENTRIES(SK_Eff_IncRateSupportType, ExeEffIncreaseRateSupportType, RateRaising, "SK_Eff_IncRateSupportType")
SK_EFFECT_ENTRIES(SK_Eff_IncRateDebuffType, ExeEffIncreaseRateDebuffType, RateRaising, "SK_Eff_IncRateDebuffType")
// The stored value is the id of the weather skill the card is immune to, not a rate.
SK_EFFECT_ENTRIES(SK_Eff_WeatherImmunity, ExeEffWeatherImmunity, FlatRaising, "SK_Eff_WeatherImmunity")
SK_EFFECT_ENTRIES(SK_Eff_IncRateNeedVorns, ExeEffIncRateNeedVorns, RateRaising, "SK_Eff_IncRateNeedVorns")
SK_EFFECT_ENTRIES(SK_Eff_IncRateMaxSkillATB, ExeEffIncRateMaxSkillATB, RateRaising, "SK_Eff_IncRateMaxSkillATB")

// Ball ownership has no entry: the member gathers its targets and leaves them as they are.
SK_EFFECT_GATHER_ONLY(SK_Eff_IncRateBallOwn)

// The healing share of the damage dealt, raised by the card's received-healing rate.
SK_EFFECT_CLASS(SK_Eff_RecoveryHPByDamage, ExeEffRecoveryHPByDamage)

// ---- Raising at once
// The healing also has a side-wide form, which nothing calls.
#define SK_EFFECT_INC_HP_BODY \
    SK_EFFECT_WORKER(ExeEffIncreaseHP) \
    void ExeEffIncreaseHP(CardSkill*, User*, int32_t, int32_t) {}
SKILL_FAMILY_MEMBER(SK_Eff_IncHP, SK_Eff_Base, SK_EFFECT_INC_HP_BODY)
SK_EFFECT_CLASS(SK_Eff_IncRateHP, ExeEffIncreaseRateHP)
SK_EFFECT_CLASS(SK_Eff_IncMaxHP, ExeEffIncreaseMaxHP)
SK_EFFECT_CLASS(SK_Eff_IncRateMaxHP, ExeEffIncreaseRateMaxHP)
SK_EFFECT_CLASS(SK_Eff_IncRateATB, ExeEffIncreaseATB)
SK_EFFECT_CLASS(SK_Eff_OneMoreAction, ExeEffOneMoreAction)
SK_EFFECT_CLASS(SK_Eff_IncRateVorns, ExeEffIncRateVorns)

namespace
{
// Turns a rate into gauge points: 1.0 stands for a full gauge and 0.25 for a quarter of it,
// whatever c_nMaxATB is set to.
constexpr float kATBScale = static_cast<float>(Card::c_nMaxATB);
// Turns a rate into Vorns: 0.25 is worth 25.
constexpr float kVornScale = 100.0f;

int32_t Trunc(float value)
{
    // Cuts toward zero and does not round: 151.5 becomes 151 and -151.5 becomes -151. The value
    // has to fit an int32_t, since the language leaves the cast undefined beyond that.
    return static_cast<int32_t>(value);
}

// The raising entries' form of `EachPlaced`.
template <class PerCard, class Change, class Skip>
void EachRaised(SK_Eff_Base* self, CardSkill* s, Skill* row, SK_Eff_Base::CardList* targets, eSKEFFECT kind,
                int32_t level, PerCard perCard, Change change, Skip skip)
{
    // Fixes one argument of EachPlaced to false, the same flag RaiseMaxHP passes to PlaceEntry,
    // and hands the rest through. perCard works out a target's value, change applies it to the
    // card at once, and skip names the cards to leave out.
    effect_members::EachPlaced(self, s, row, targets, kind, false, level, perCard, change, skip);
}
template <class PerCard, class Change>
void EachRaised(SK_Eff_Base* self, CardSkill* s, Skill* row, SK_Eff_Base::CardList* targets, eSKEFFECT kind,
                int32_t level, PerCard perCard, Change change)
{
    // For members that leave no card out: the added skip rule answers false for every card.
    EachRaised(self, s, row, targets, kind, level, perCard, change, [](Card*) { return false; });
}

// The maximum-HP members: the rise of the maximum that the entry makes is added to the HP.
void RaiseMaxHP(SK_Eff_Base* self, CardSkill* s, SK_Eff_Base::CardList* targets, int32_t index, int32_t level,
                eSKEFFECT kind, effect_members::ValueKind how, const char* logName)
{
    // EffectRow fills raw as it looks up the row, so raw has its meaning only after that call.
    float raw = 0.0f;
    Skill* row = effect_members::EffectRow(s, index, level, raw);
    // Without a row there is nothing to place; the method ends with no entry and no log line.
    if (row == nullptr)
        return;
    // One body serves both members: how tells BaseValue whether raw is read as a flat amount or as
    // a rate.
    const float v = effect_members::BaseValue(how, raw);
    // Depends on the row and the effect kind but not on the target, so it is asked once ahead of
    // the loop.
    const bool weather = self->IsWeatherSkillInfluenceMaxHP(row, kind);
    for (Card* card : *targets)
    {
        // Empty places in the target list are passed over and the remaining targets still get
        // their turn.
        if (card == nullptr)
            continue;
        // A card has two received-healing rates. The full one is used when the weather check says
        // yes for this skill, otherwise the one that leaves the weather's influence out. The
        // healing members further down have no such choice and use the full rate.
        const float received = weather ? card->get_RateReceiveHP() : card->get_RateReceiveHPExceptWeatherInfluence();
        // Must be read before PlaceEntry: the new entry is what changes get_MaxHP, and the rise
        // could not be worked out afterwards.
        const int32_t before = card->get_MaxHP();
        // Both are handed to PlaceEntry, which reports through them the value to show and whether
        // the entry was accepted.
        float value = 0.0f;
        bool enabled = true;
        // The base is raised by the received rate: with v at 200 and a rate of 0.1 the entry gets
        // 220.
        SKCardEffect* entry =
            effect_members::PlaceEntry(self, s, card, row, kind, false, v + v * received, level, value, enabled);
        // A refused entry leaves this card's HP alone and goes on to the next target.
        if (!enabled)
            continue;
        // Adds the measured rise and not the entry's value. If the maximum goes from 1000 to 1220,
        // a card at 400 HP moves to 620; if placing the entry leaves the maximum unchanged, the
        // difference is 0 and so is the gain. This also lets flat and rate entries share the line.
        card->set_HP(card->get_HP() + static_cast<float>(card->get_MaxHP() - before));
        effect_members::ShowHPEntry(card, row, entry, kind, value);
    }
    // Logs the base value once, after all targets, without any card's received-healing share.
    SK_Eff_Base::LogValue(logName, v);
}
} // namespace

void SK_Eff_RecoveryHPByDamage::ExeEffRecoveryHPByDamage(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    // SK_EFFECT_FRAME takes no arguments, so (void) v is a separate cast that marks v as
    // deliberately unused. The frame provides row, the flat value v and the rate r; each member
    // uses one of the two and casts the other away.
    SK_EFFECT_FRAME(void) v;
    // With r at 0.2 and a received rate of 0.5 the entry holds 0.3. The change step is empty: no
    // HP moves when the skill fires, and the entry is there to be read when damage is dealt.
    EachRaised(
        this, s, row, targets, eSKEFFECT::SK_Eff_RecoveryHPByDamage, level,
        [r](Card* card) { return r + r * card->get_RateReceiveHP(); }, [](Card*, float, SKCardEffect*) {});
    LogValue("SK_Eff_RecoveryHPByDamage", r);
}

void SK_Eff_IncHP::ExeEffIncreaseHP(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    // The flat value is wanted here, an amount of HP, so the rate is the one cast away.
    SK_EFFECT_FRAME(void) r;
    // With v at 300 and a received rate of 0.1 the value is 330. The rate is read per card, so one
    // firing can heal its targets by different amounts.
    EachRaised(
        this, s, row, targets, eSKEFFECT::SK_Eff_IncHP, level,
        [v](Card* card) { return v + v * card->get_RateReceiveHP(); },
        [row](Card* card, float x, SKCardEffect* entry) {
            // The HP is set first, so the display call that follows sees the card with its new HP.
            card->set_HP(card->get_HP() + x);
            effect_members::ShowHPEntry(card, row, entry, eSKEFFECT::SK_Eff_IncHP, x);
        });
    LogValue("SK_Eff_IncHP", v);
}

void SK_Eff_IncRateHP::ExeEffIncreaseRateHP(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    // Works on a copy of the rate, because the active-skill rule below may lower it for this
    // firing.
    SK_EFFECT_FRAME float rate = r;
    // An active heal weakens with each use in the match, by its side's decrease rate.
    BattleSkillManager* skills = BattleSkillManager::get_Instance();
    // The side is that of the card owning the skill, not of the targets, so all targets of one
    // firing share the same lowered rate.
    Card* own = s->get_CardInfo();
    User* side = own != nullptr ? own->get_player() : nullptr;
    // If the manager, the owning card or its side is missing, or the row is no active heal, the
    // rate stays as the row gives it.
    if (skills != nullptr && side != nullptr && skills->IsActiveIncHPSkill(row))
    {
        // The decrease is a share of the rate and not an amount taken off it: a rate of 0.25 with
        // a decrease rate of 0.333 leaves 0.16675.
        const float lowered = rate - rate * side->GetActiveSkillCountDecRate();
        // Rounds to three decimals, in double so that the scaling adds little error of its own:
        // 0.16675 becomes 166.75, then 167, then 0.167. nearbyint follows the current rounding
        // mode, which by default sends an exact half to the even neighbour.
        rate = static_cast<float>(std::nearbyint(static_cast<double>(lowered) * 1000.0) / 1000.0);
    }
    // The received-healing share is taken from the lowered and rounded rate, so the result for a
    // card may again have more than three decimals.
    EachRaised(
        this, s, row, targets, eSKEFFECT::SK_Eff_IncRateHP, level,
        [rate](Card* card) { return rate + rate * card->get_RateReceiveHP(); },
        [row](Card* card, float x, SKCardEffect* entry) {
            // The rate is turned into HP against the target's own maximum and cut to a whole
            // number: 0.15 of 1010 is 151.5 and heals 151. The entry's display below still
            // receives the rate x, not the amount healed.
            card->set_HP(card->get_HP() + static_cast<float>(Trunc(x * static_cast<float>(card->get_MaxHP()))));
            effect_members::ShowHPEntry(card, row, entry, eSKEFFECT::SK_Eff_IncRateHP, x);
        });
    (void)v;
    // Logs the rate after the active-skill decrease, so the line can differ from the value in the
    // skill's row.
    LogValue("SK_Eff_IncRateHP", rate);
}

void SK_Eff_IncMaxHP::ExeEffIncreaseMaxHP(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    // Uses no SK_EFFECT_FRAME, because RaiseMaxHP looks up the row and the base value itself. The
    // enum member and the log name are passed separately and have to be kept in step by hand.
    RaiseMaxHP(this, s, targets, index, level, eSKEFFECT::SK_Eff_IncMaxHP, effect_members::ValueKind::FlatRaising,
               "SK_Eff_IncMaxHP");
}

void SK_Eff_IncRateMaxHP::ExeEffIncreaseRateMaxHP(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    // Only the kind, the reading of the raw value and the log name differ from the flat member.
    // The HP gain needs no conversion from the rate, since it is measured on the maximum: a rise
    // from 2000 to 2200 adds 200 HP.
    RaiseMaxHP(this, s, targets, index, level, eSKEFFECT::SK_Eff_IncRateMaxHP, effect_members::ValueKind::RateRaising,
               "SK_Eff_IncRateMaxHP");
}

void SK_Eff_IncRateATB::ExeEffIncreaseATB(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    // The gauge is raised by a rate, so the flat value is cast away.
    SK_EFFECT_FRAME(void) v;
    // The rate goes in unchanged for every target: received healing affects HP and has no part in
    // the gauge.
    EachRaised(
        this, s, row, targets, eSKEFFECT::SK_Eff_IncRateATB, level, [r](Card*) { return r; },
        [](Card* card, float x, SKCardEffect*) {
            // The gain is a share of the full gauge, not of what the card has now: 0.25 adds a
            // quarter of c_nMaxATB to an empty and to a half-full gauge alike, before whatever
            // set_ATB does with the sum.
            card->set_ATB(card->get_ATB() + Trunc(x * kATBScale));
            // The gauge on screen is refreshed after the new value is set. A card without a view
            // still gets its gain.
            if (BattleCard* view = ViewOf(card))
                view->UpdateATB();
        });
    LogValue("SK_Eff_IncRateATB", r);
}

void SK_Eff_OneMoreAction::ExeEffOneMoreAction(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    // The flat value goes into the entry and the log, but the change step ignores it: whatever its
    // size, the card gets one extra action.
    SK_EFFECT_FRAME(void) r;
    // A card already holding an extra action gets no second one.
    EachRaised(
        this, s, row, targets, eSKEFFECT::SK_Eff_OneMoreAction, level, [v](Card*) { return v; },
        [](Card* card, float, SKCardEffect*) {
            // Sets the gauge to its full value instead of adding to it, so the result does not
            // depend on where it stood. The flag set next is what the skip rule at the end tests,
            // and as long as it stays set the card is left out of a further extra action.
            card->set_ATB(Card::c_nMaxATB);
            card->HaveOneMoreAction = true;
            if (BattleCard* view = ViewOf(card))
                view->UpdateATB();
        },
        [](Card* card) { return card->HaveOneMoreAction; });
    LogValue("SK_Eff_OneMoreAction", v);
}

void SK_Eff_IncRateVorns::ExeEffIncRateVorns(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    // Only the rate is used; the amount is worked out in the change step.
    SK_EFFECT_FRAME(void) v;
    // Once per card: a skill on five cards of one side raises that side five times.
    EachRaised(
        this, s, row, targets, eSKEFFECT::SK_Eff_IncRateVorns, level, [r](Card*) { return r; },
        [](Card* card, float x, SKCardEffect*) {
            // The Vorns go to the side of the target card, which need not be the side that used
            // the skill. The cut to a whole number happens per card: a rate of 0.125 is 12.5 and
            // adds 12, so four cards of one side bring 48 and not 50. A card without a side adds
            // nothing.
            if (User* side = card->get_player())
                side->set_BattleVorns(side->get_BattleVorns() + Trunc(x * kVornScale));
        });
    // Logs the rate of one card and not the total that the side received.
    LogValue("SK_Eff_IncRateVorns", r);
}

const SkillClasses::ClassList& effect_members::RaisingClasses()
{
    // Built once on the first call and shared afterwards. It covers the members declared in the
    // entry, gather-only and at-once groups above, in an order of its own. A new member needs both
    // its declaration and a line here, as nothing checks one against the other.
    static const SkillClasses::ClassList classes{
        &SK_Eff_IncHP::StaticClass,
        &SK_Eff_IncRateHP::StaticClass,
        &SK_Eff_IncRateAtk::StaticClass,
        &SK_Eff_IncRateDef::StaticClass,
        &SK_Eff_IncRateDamageToYou::StaticClass,
        &SK_Eff_RecoveryHPByDamage::StaticClass,
        &SK_Eff_PlusCritical::StaticClass,
        &SK_Eff_IncRateMental::StaticClass,
        &SK_Eff_IncRateBallOwn::StaticClass,
        &SK_Eff_IncRateActionSpeed::StaticClass,
        &SK_Eff_IncRateCriticalChance::StaticClass,
        &SK_Eff_IncRateCounterChance::StaticClass,
        &SK_Eff_IncRateATB::StaticClass,
        &SK_Eff_IncRateVorns::StaticClass,
        &SK_Eff_IncRateMaxHP::StaticClass,
        &SK_Eff_IncRatePenetration::StaticClass,
        &SK_Eff_IncRateCounterResist::StaticClass,
        &SK_Eff_IncRateCriticalResist::StaticClass,
        &SK_Eff_OneMoreAction::StaticClass,
        &SK_Eff_Over2IncRateATK::StaticClass,
        &SK_Eff_Over2IncRateATB::StaticClass,
        &SK_Eff_IncRatePass::StaticClass,
        &SK_Eff_IncRateSteal::StaticClass,
        &SK_Eff_IncRateByPassEffect::StaticClass,
        &SK_Eff_IncRateAtkSteal::StaticClass,
        &SK_Eff_MinATB::StaticClass,
        &SK_Eff_IncSpd::StaticClass,
        &SK_Eff_IncMaxHP::StaticClass,
        &SK_Eff_IncPass::StaticClass,
        &SK_Eff_IncSteal::StaticClass,
        &SK_Eff_PerPersonDecRateDamage::StaticClass,
        &SK_Eff_IncRateDamageRedElement::StaticClass,
        &SK_Eff_IncRateDamageBlueElement::StaticClass,
        &SK_Eff_IncRateDamageGreenElement::StaticClass,
        &SK_Eff_IncRateDamageYellowElement::StaticClass,
        &SK_Eff_IncRateDamagePurpleElement::StaticClass,
        &SK_Eff_IncRateALLAbility::StaticClass,
        &SK_Eff_IncRateAtkStealEveryHPDec::StaticClass,
        &SK_Eff_IncRateAtkStealEveryHP::StaticClass,
        &SK_Eff_IncRateCriticalEverySpd::StaticClass,
        &SK_Eff_IncRateDamageToMe::StaticClass,
        &SK_Eff_IncRateReceiveHP::StaticClass,
        &SK_Eff_IncRateStrengthenType::StaticClass,
        &SK_Eff_IncRateSupportType::StaticClass,
        &SK_Eff_IncRateDebuffType::StaticClass,
        &SK_Eff_WeatherImmunity::StaticClass,
        &SK_Eff_IncRateNeedVorns::StaticClass,
        &SK_Eff_IncRateMaxSkillATB::StaticClass,
    };
    return classes;
}
} // namespace game
