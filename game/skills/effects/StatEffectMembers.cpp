// The stat members of the effect family: every lowering member (flat SK_Eff_Dec…, rate
// SK_Eff_DecRate…) and the raising members of the plain stats (attack, defence, all abilities,
// attack-and-steal by stat, the pass bonuses). Each leaves one entry per target, read later by the
// card's stats; the all-ability members have the stats computed again at once, and six lowering
// members change HP, the gauge or the side's Vorns at once. A refused entry ends that target's
// turn; the log line closes every firing with the base value.
#include <algorithm> // std::max

#include "game/match/BattleCard.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/skills/CardSkill.h"
#include "game/skills/SkillClasses.h"
#include "game/skills/SkillEffects.h"
#include "game/skills/effects/SkillEffectMembers.h"
#include "game/tables/NumValCalculator.h"
#include "game/tables/TableHolders.h"

namespace game
{
using effect_members::AfterEntry;

// ---- Entries only
SK_EFFECT_ENTRIES(SK_Eff_DecALLAbility, ExeEffDecALLAbility, FlatLowering, "SK_Eff_DecALLAbility",
                  AfterEntry::RecomputeStats)
SK_EFFECT_ENTRIES(SK_Eff_DecAtk, ExeEffDecreaseAtk, FlatLowering, "SK_Eff_DecAtk")
SK_EFFECT_ENTRIES(SK_Eff_DecAtkSteal, ExeEffDecreaseAtkSteal, FlatLowering, "SK_Eff_DecAtkSteal")
SK_EFFECT_ENTRIES(SK_Eff_DecDef, ExeEffDecreaseDef, FlatLowering, "SK_Eff_DecDef")
SK_EFFECT_ENTRIES(SK_Eff_DecPass, ExeEffDecreasePass, FlatLowering, "SK_Eff_DecPass")
SK_EFFECT_ENTRIES(SK_Eff_DecRateALLAbility, ExeEffDecRateALLAbility, RateLowering, "SK_Eff_DecRateALLAbility",
                  AfterEntry::RecomputeStats)
SK_EFFECT_ENTRIES(SK_Eff_DecRateActionSpeed, ExeEffDecreaseRateActionSpeed, RateLowering, "SK_Eff_DecRateActionSpeed")
SK_EFFECT_ENTRIES(SK_Eff_DecRateAtk, ExeEffDecreaseRateAtk, RateLowering, "SK_Eff_DecRateAtk")
// Logged under the attack-and-steal pair's short name.
SK_EFFECT_ENTRIES(SK_Eff_DecRateAtkSteal, ExeEffDecreaseRateAtkSteal, RateLowering, "SK_Eff_DecRateATKSTEAL")
SK_EFFECT_ENTRIES(SK_Eff_DecRateByPassEffect, ExeEffDecRateByPassEffect, RateLowering, "SK_Eff_DecRateByPassEffect")
SK_EFFECT_ENTRIES(SK_Eff_DecRateCounterChance, ExeEffDecreaseRateCounterChance, RateLowering,
                  "SK_Eff_DecRateCounterChance")
SK_EFFECT_ENTRIES(SK_Eff_DecRateCounterResist, ExeEffDecRateCounterResist, RateLowering, "SK_Eff_DecRateCounterResist")
SK_EFFECT_ENTRIES(SK_Eff_DecRateCriticalChance, ExeEffDecreaseRateCriticalChance, RateLowering,
                  "SK_Eff_DecRateCriticalChance")
SK_EFFECT_ENTRIES(SK_Eff_DecRateCriticalResist, ExeEffDecRateCriticalResist, RateLowering,
                  "SK_Eff_DecRateCriticalResist")
SK_EFFECT_ENTRIES(SK_Eff_DecRateDamageBlueElement, ExeEffDecRateDamageBlueElement, RateLowering,
                  "SK_Eff_DecRateDamageBlueElement")
SK_EFFECT_ENTRIES(SK_Eff_DecRateDamageGreenElement, ExeEffDecRateDamageGreenElement, RateLowering,
                  "SK_Eff_DecRateDamageGreenElement")
SK_EFFECT_ENTRIES(SK_Eff_DecRateDamagePurpleElement, ExeEffDecRateDamagePurpleElement, RateLowering,
                  "SK_Eff_DecRateDamagePurpleElement")
SK_EFFECT_ENTRIES(SK_Eff_DecRateDamageRedElement, ExeEffDecRateDamageRedElement, RateLowering,
                  "SK_Eff_DecRateDamageRedElement")
SK_EFFECT_ENTRIES(SK_Eff_DecRateDamageToMe, ExeEffDecreaseRateDamageToMe, RateLowering, "SK_Eff_DecRateDamageToMe")
SK_EFFECT_ENTRIES(SK_Eff_DecRateDamageYellowElement, ExeEffDecRateDamageYellowElement, RateLowering,
                  "SK_Eff_DecRateDamageYellowElement")
SK_EFFECT_ENTRIES(SK_Eff_DecRateDebuffType, ExeEffDecreaseRateDebuffType, RateLowering, "SK_Eff_DecRateDebuffType")
SK_EFFECT_ENTRIES(SK_Eff_DecRateDef, ExeEffDecreaseRateDef, RateLowering, "SK_Eff_DecRateDef")
SK_EFFECT_ENTRIES(SK_Eff_DecRateMaxSkillATB, ExeEffDecRateMaxSkillATB, RateLowering, "SK_Eff_DecRateMaxSkillATB")
SK_EFFECT_ENTRIES(SK_Eff_DecRateMental, ExeEffDecreaseRateMental, RateLowering, "SK_Eff_DecRateMental")
SK_EFFECT_ENTRIES(SK_Eff_DecRatePass, ExeEffDecreaseRatePass, RateLowering, "SK_Eff_DecRatePass")
SK_EFFECT_ENTRIES(SK_Eff_DecRatePenetration, ExeEffDecRatePenetration, RateLowering, "SK_Eff_DecRatePenetration")
SK_EFFECT_ENTRIES(SK_Eff_DecRateReceiveHP, ExeEffDecreaseRateReceiveHP, RateLowering, "SK_Eff_DecRateReceiveHP")
SK_EFFECT_ENTRIES(SK_Eff_DecRateSteal, ExeEffDecreaseRateSteal, RateLowering, "SK_Eff_DecRateSteal")
SK_EFFECT_ENTRIES(SK_Eff_DecRateStrengthenType, ExeEffDecreaseRateStrengthenType, RateLowering,
                  "SK_Eff_DecRateStrengthenType")
SK_EFFECT_ENTRIES(SK_Eff_DecRateSupportType, ExeEffDecreaseRateSupportType, RateLowering, "SK_Eff_DecRateSupportType")
SK_EFFECT_ENTRIES(SK_Eff_DecSpd, ExeEffDecreaseSpd, FlatLowering, "SK_Eff_DecSpd")
SK_EFFECT_ENTRIES(SK_Eff_DecSteal, ExeEffDecreaseSteal, FlatLowering, "SK_Eff_DecSteal")
SK_EFFECT_ENTRIES(SK_Eff_IncALLAbility, ExeEffIncALLAbility, FlatRaising, "SK_Eff_IncALLAbility",
                  AfterEntry::RecomputeStats)
// The pass-share member keeps the method name of the attack it feeds.
SK_EFFECT_ENTRIES(SK_Eff_IncATKByRatePASS, ExeEffIncATKByRateATK, RateRaising, "SK_Eff_IncATKByRatePASS")
SK_EFFECT_ENTRIES(SK_Eff_IncATKByRateTEC, ExeEffIncATKByRateTEC, RateRaising, "SK_Eff_IncATKByRateTEC")
SK_EFFECT_ENTRIES(SK_Eff_IncAtk, ExeEffIncreaseAtk, FlatRaising, "SK_Eff_IncAtk")
SK_EFFECT_ENTRIES(SK_Eff_IncAtkSteal, ExeEffIncreaseAtkSteal, FlatRaising, "SK_Eff_IncAtkSteal")
SK_EFFECT_ENTRIES(SK_Eff_IncAtkStealEveryDef, ExeEffIncAtkStealEveryDef, FlatRaising, "SK_Eff_IncAtkStealEveryDef")
SK_EFFECT_ENTRIES(SK_Eff_IncAtkStealEveryMaxHP, ExeEffIncAtkStealEveryMaxHP, FlatRaising,
                  "SK_Eff_IncAtkStealEveryMaxHP")
SK_EFFECT_ENTRIES(SK_Eff_IncAtkStealEverySpd, ExeEffIncAtkStealEverySpd, FlatRaising, "SK_Eff_IncAtkStealEverySpd")
SK_EFFECT_ENTRIES(SK_Eff_IncDef, ExeEffIncreaseDef, FlatRaising, "SK_Eff_IncDef")

// Ball ownership has no lowering entry: the member gathers its targets and leaves them as they
// are, like its raising twin.
SK_EFFECT_GATHER_ONLY(SK_Eff_DecRateBallOwn)

// ---- Lowering at once
SK_EFFECT_CLASS(SK_Eff_DecHP, ExeEffDecreaseHP)
SK_EFFECT_CLASS(SK_Eff_DecMaxHP, ExeEffDecreaseMaxHP)
SK_EFFECT_CLASS(SK_Eff_DecRateHP, ExeEffDecreaseRateHP)
SK_EFFECT_CLASS(SK_Eff_DecRateMaxHP, ExeEffDecreaseRateMaxHP)
SK_EFFECT_CLASS(SK_Eff_DecRateATB, ExeEffDecreaseATB)
SK_EFFECT_CLASS(SK_Eff_DecRateVorns, ExeEffDecRateVorns)

namespace
{
// An HP member never brings a card down.
constexpr float kHPFloor = 1.0f;
// Turns a rate into gauge units, so the row's value acts as a percentage of the full gauge: before
// the passive-type scaling, a row value of 25 becomes -0.25 and takes away a quarter of c_nMaxATB.
constexpr float kATBScale = static_cast<float>(Card::c_nMaxATB);
// Cancels the division by 100 that a rate member has already gone through, so the row's value ends
// as a plain count: 25 becomes -0.25 and then lowers BattleVorns by 25, before the passive-type
// scaling.
constexpr float kVornScale = 100.0f;

// The cast drops the fraction towards zero, so a lowering never takes more than its exact value:
// -12.7 becomes -12, not -13. The value has to fit int32_t, because C++ leaves the conversion of a
// larger float undefined.
int32_t Trunc(float value)
{
    return static_cast<int32_t>(value);
}

// The firing of an HP member: cards that are down are left out; per card whose entry stands,
// `lower` (card, value) sets the lowered HP, the floor of 1 follows, then the HP display of the
// entry with the stored value.
template <class Lower>
void LowerHP(SK_Eff_Base* self, CardSkill* s, SK_Eff_Base::CardList* targets, int32_t index, int32_t level,
             eSKEFFECT kind, effect_members::ValueKind how, const char* logName, Lower lower)
{
    // EffectRow fills this through its reference parameter; it is used only once a row has come
    // back.
    float raw = 0.0f;
    Skill* row = effect_members::EffectRow(s, index, level, raw);
    // Without a row the firing ends here: no target is touched and no log line is written.
    if (row == nullptr)
        return;
    // The lowering kinds negate, so a positive row value gives a negative `v`: 50 becomes -50 for
    // a flat member and 10 becomes -0.1 for a rate member. This is why the `lower` callbacks add
    // their value instead of subtracting it.
    const float v = effect_members::BaseValue(how, raw);
    // The entry is placed before the second lambda runs, and a refused entry skips that lambda, so
    // the HP stays as it was. The last lambda is asked before the entry is placed, so a card that
    // is down gets no entry either. The captures by reference hold because EachPlaced makes all
    // its calls before it returns. A card listed twice is lowered twice.
    effect_members::EachPlaced(
        self, s, row, targets, kind, true, level, [v](Card*) { return v; },
        [&](Card* card, float value, SKCardEffect* entry) {
            // `value` is `v` after the card's passive-type scaling, so it can differ from one card
            // to the next.
            lower(card, value);
            // Has to follow `lower`, which may leave the HP at zero or below: 30 HP with a value
            // of -50 gives -20, and this line makes it 1.
            card->set_HP(std::max(kHPFloor, card->get_HP()));
            // Comes after the floor because the HP bar follows the card's HP at once and would
            // otherwise take the value from before the floor. The number handed over is the stored
            // value, not the HP really lost: in the case of 30 HP and -50 it is -50, although the
            // card lost 29.
            effect_members::ShowHPEntry(card, row, entry, kind, value);
        },
        [](Card* card) { return card->IsDie(); });
    // Written once per firing with the unscaled base value, even when the list was empty or every
    // entry was refused.
    SK_Eff_Base::LogValue(logName, v);
}
} // namespace

// Adds the negative value as it is and keeps fractions: with no further scaling, 100 HP and a row
// value of 12.5 leave 87.5.
void SK_Eff_DecHP::ExeEffDecreaseHP(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    LowerHP(this, s, targets, index, level, eSKEFFECT::SK_Eff_DecHP, effect_members::ValueKind::FlatLowering,
            "SK_Eff_DecHP", [](Card* card, float value) { card->set_HP(card->get_HP() + value); });
}

// Takes the entry's flat amount off the current HP as well. The maximum is not written here;
// lowering it is left to the entry that LowerHP has placed by the time this callback runs.
void SK_Eff_DecMaxHP::ExeEffDecreaseMaxHP(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    LowerHP(this, s, targets, index, level, eSKEFFECT::SK_Eff_DecMaxHP, effect_members::ValueKind::FlatLowering,
            "SK_Eff_DecMaxHP", [](Card* card, float value) { card->set_HP(card->get_HP() + value); });
}

// The rate is a share of the maximum HP, not of the current HP, so a nearly beaten card loses as
// much as a full one until the floor of 1 stops it.
void SK_Eff_DecRateHP::ExeEffDecreaseRateHP(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    LowerHP(this, s, targets, index, level, eSKEFFECT::SK_Eff_DecRateHP, effect_members::ValueKind::RateLowering,
            "SK_Eff_DecRateHP", [](Card* card, float value) {
                // Only the amount is cut to a whole number: a maximum of 1255 with -0.1 gives
                // -125.5, which becomes -125.
                const int32_t amount = Trunc(value * static_cast<float>(card->get_MaxHP()));
                // The fraction of the current HP survives here, unlike in SK_Eff_DecRateMaxHP:
                // 300.5 HP less 125 leaves 175.5.
                card->set_HP(card->get_HP() + static_cast<float>(amount));
            });
}

void SK_Eff_DecRateMaxHP::ExeEffDecreaseRateMaxHP(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    // The maximum is read after the entry lowered it; the fraction of the current HP is dropped.
    LowerHP(this, s, targets, index, level, eSKEFFECT::SK_Eff_DecRateMaxHP, effect_members::ValueKind::RateLowering,
            "SK_Eff_DecRateMaxHP", [](Card* card, float value) {
                // Relies on the order inside EachPlaced. Reading the maximum before the entry is
                // placed would take the share from the old, larger maximum and lower the HP by
                // more.
                const int32_t lowered = card->get_MaxHP();
                // Both parts are cut to whole numbers before they are added: 900.7 HP, a lowered
                // maximum of 900 and a value of -0.1 give 900 - 90 = 810.
                const int32_t hp = Trunc(card->get_HP()) + Trunc(value * static_cast<float>(lowered));
                // Zero is only a passing value: 50 HP less 90 gives -40, which is stored as 0
                // here, and the floor in LowerHP then raises it to 1.
                card->set_HP(static_cast<float>(std::max(0, hp)));
            });
}

// Works in the same steps as LowerHP but has no HP floor or HP display, and it ends by refreshing
// the card's view. Cards that are down are not left out, since the skip lambda refuses none.
void SK_Eff_DecRateATB::ExeEffDecreaseATB(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    float raw = 0.0f;
    Skill* row = effect_members::EffectRow(s, index, level, raw);
    if (row == nullptr)
        return;
    // One base value serves the whole list; the scaling for each card happens later, when its
    // entry is placed.
    const float v = effect_members::BaseValue(effect_members::ValueKind::RateLowering, raw);
    effect_members::EachPlaced(
        this, s, row, targets, eSKEFFECT::SK_Eff_DecRateATB, true, level, [v](Card*) { return v; },
        [](Card* card, float value, SKCardEffect*) {
            // The amount is a share of the full gauge, not of what the card has now: with -0.25, a
            // card at half gauge drops to a quarter. Only the amount is truncated, because the
            // gauge itself counts in whole numbers.
            card->set_ATB(card->get_ATB() + Trunc(value * kATBScale));
            // UpdateATB is handed no value, so the gauge has to be set before this call. A card
            // without a view still keeps its lowered gauge.
            if (BattleCard* view = ViewOf(card))
                view->UpdateATB();
        },
        [](Card*) { return false; });
    LogValue("SK_Eff_DecRateATB", v);
}

// Entries are placed per card, but the amount comes off the card's side, so cards of one side all
// draw on the same BattleVorns. Cards that are down count as well, because the skip lambda refuses
// none.
void SK_Eff_DecRateVorns::ExeEffDecRateVorns(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    float raw = 0.0f;
    Skill* row = effect_members::EffectRow(s, index, level, raw);
    if (row == nullptr)
        return;
    const float v = effect_members::BaseValue(effect_members::ValueKind::RateLowering, raw);
    // Once per card: a skill on three cards of one side lowers that side three times.
    effect_members::EachPlaced(
        this, s, row, targets, eSKEFFECT::SK_Eff_DecRateVorns, true, level, [v](Card*) { return v; },
        [](Card* card, float value, SKCardEffect*) {
            // A card without a side keeps its entry and changes no Vorns. The amount is read and
            // written back for each card, so the losses add up: two cards with -0.25 each take 25,
            // 50 in all.
            if (User* side = card->get_player())
                side->set_BattleVorns(side->get_BattleVorns() + Trunc(value * kVornScale));
        },
        [](Card*) { return false; });
    LogValue("SK_Eff_DecRateVorns", v);
}

// A member class added to this file needs its line here too, since this list is the file's share
// of the family's table. The member that only gathers targets is listed like the rest.
const SkillClasses::ClassList& effect_members::StatClasses()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid and later calls return the same list.
    static const SkillClasses::ClassList classes{
        &SK_Eff_DecALLAbility::StaticClass,
        &SK_Eff_DecAtk::StaticClass,
        &SK_Eff_DecAtkSteal::StaticClass,
        &SK_Eff_DecDef::StaticClass,
        &SK_Eff_DecHP::StaticClass,
        &SK_Eff_DecMaxHP::StaticClass,
        &SK_Eff_DecPass::StaticClass,
        &SK_Eff_DecRateALLAbility::StaticClass,
        &SK_Eff_DecRateATB::StaticClass,
        &SK_Eff_DecRateActionSpeed::StaticClass,
        &SK_Eff_DecRateAtk::StaticClass,
        &SK_Eff_DecRateAtkSteal::StaticClass,
        &SK_Eff_DecRateBallOwn::StaticClass,
        &SK_Eff_DecRateByPassEffect::StaticClass,
        &SK_Eff_DecRateCounterChance::StaticClass,
        &SK_Eff_DecRateCounterResist::StaticClass,
        &SK_Eff_DecRateCriticalChance::StaticClass,
        &SK_Eff_DecRateCriticalResist::StaticClass,
        &SK_Eff_DecRateDamageBlueElement::StaticClass,
        &SK_Eff_DecRateDamageGreenElement::StaticClass,
        &SK_Eff_DecRateDamagePurpleElement::StaticClass,
        &SK_Eff_DecRateDamageRedElement::StaticClass,
        &SK_Eff_DecRateDamageToMe::StaticClass,
        &SK_Eff_DecRateDamageYellowElement::StaticClass,
        &SK_Eff_DecRateDebuffType::StaticClass,
        &SK_Eff_DecRateDef::StaticClass,
        &SK_Eff_DecRateHP::StaticClass,
        &SK_Eff_DecRateMaxHP::StaticClass,
        &SK_Eff_DecRateMaxSkillATB::StaticClass,
        &SK_Eff_DecRateMental::StaticClass,
        &SK_Eff_DecRatePass::StaticClass,
        &SK_Eff_DecRatePenetration::StaticClass,
        &SK_Eff_DecRateReceiveHP::StaticClass,
        &SK_Eff_DecRateVorns::StaticClass,
        &SK_Eff_DecRateSteal::StaticClass,
        &SK_Eff_DecRateStrengthenType::StaticClass,
        &SK_Eff_DecRateSupportType::StaticClass,
        &SK_Eff_DecSpd::StaticClass,
        &SK_Eff_DecSteal::StaticClass,
        &SK_Eff_IncALLAbility::StaticClass,
        &SK_Eff_IncATKByRatePASS::StaticClass,
        &SK_Eff_IncATKByRateTEC::StaticClass,
        &SK_Eff_IncAtk::StaticClass,
        &SK_Eff_IncAtkSteal::StaticClass,
        &SK_Eff_IncAtkStealEveryDef::StaticClass,
        &SK_Eff_IncAtkStealEveryMaxHP::StaticClass,
        &SK_Eff_IncAtkStealEverySpd::StaticClass,
        &SK_Eff_IncDef::StaticClass,
    };
    return classes;
}
} // namespace game
