// The members of the effect family built here, and the family's class table: the absorbing
// members (Vorns, HP, HP rate, gauge rate, attack rate), the attack bonus against goalkeepers,
// the black-out, and the placeholders that do nothing. Each member with behaviour runs one frame:
// the row's value for the card and skill levels (rates / 100), per target the value raised by
// the target's passive-type rate and the entry under the stacking rules, the change when the
// entry allows it, then one log line.
#include <cmath>

#include "game/battle-ui/BattleInfo.h"
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/skills/CardSkill.h"
#include "game/skills/SkillClasses.h"
#include "game/skills/SkillEffects.h"
#include "game/skills/effects/SK_Eff_Base.h"
#include "game/skills/effects/SkillEffectMembers.h"
#include "game/skills/BattleSkillManager.h"
#include "game/tables/NumValCalculator.h"
#include "game/tables/TableHolders.h"

namespace game
{
namespace
{
// Drops the fraction toward zero, so 12.9 gives 12 and -12.9 gives -12. The value must fit in
// int32_t, as the cast has no defined result beyond that range.
int32_t Trunc(float value)
{
    return static_cast<int32_t>(value);
}
// An entry made directly on the skill's own card, shown on its view.
void AddOwnEntry(CardSkill* skill, Card* own, eSKEFFECT kind, float value, int32_t level, User* side)
{
    // Goes straight to the list without the stacking rules of AddIncCardSkillEffect, so each call
    // adds one more entry even if the card already holds one of the same kind.
    SKCardEffect* entry = SKCardEffect::New();
    entry->SetSKCardEffect(skill, kind, value, level, own, side);
    entry->IsEffectShow = true;
    own->ListSKEffect->Add(entry);
}
} // namespace

// The first argument is the class and the second the method defined for it further down;
// placeholders take no method because they have no behaviour.
SK_EFFECT_CLASS(SK_Eff_AddIncRateATKToGK, ExeEffAddDamageToGK)
SK_EFFECT_PLACEHOLDER(SK_Eff_Temp36)
SK_EFFECT_PLACEHOLDER(SK_Eff_Temp37)
SK_EFFECT_PLACEHOLDER(SK_Eff_Temp38)
SK_EFFECT_PLACEHOLDER(SK_Eff_Temp40)
SK_EFFECT_CLASS(SK_Eff_BlackOut, ExeEffBlackOut)
SK_EFFECT_PLACEHOLDER(SK_Eff_Temp46)
SK_EFFECT_CLASS(SK_Eff_AbsorbVorns, ExeEffAbsorbVorns)
SK_EFFECT_CLASS(SK_Eff_AbsorbHP, ExeEffAbsorbHP)
SK_EFFECT_CLASS(SK_Eff_AbsorbRateHP, ExeEffAbsorbRateHP)
SK_EFFECT_CLASS(SK_Eff_AbsorbRateATB, ExeEffAbsorbRateATB)
SK_EFFECT_CLASS(SK_Eff_AbsorbRateATK, ExeEffAbsorbRateATK)
SK_EFFECT_PLACEHOLDER(SK_Eff_IncGainExp)

namespace
{
// Per target in order, unless `skip` leaves it out first: its value raised by its passive-type
// rate, the entry under the stacking rules, and when the entry allows it, `change` (card, value,
// entry), whose results are summed.
template <class Change, class Skip>
int32_t EachEnabled(SK_Eff_Base* self, CardSkill* s, Skill* row, SK_Eff_Base::CardList* targets, eSKEFFECT kind,
                    float value, int32_t level, Change change, Skip skip)
{
    int32_t sum = 0;
    for (Card* card : *targets)
    {
        // The skip test comes before the entry is placed, so a card left out gets neither the
        // entry nor the change.
        if (card == nullptr || skip(card))
            continue;
        const float e = self->GetEffectValueByPassiveTypeSkill(card, row->get_ePassiveType(), value);
        bool enabled = true;
        SKCardEffect* entry = self->AddIncCardSkillEffect(enabled, s, card, row, kind, e, level);
        // A refreshed or left-alone entry clears the flag, and the change is then not applied a
        // second time. For absorbing members that card also adds nothing to the sum, so the
        // skill's own card gains nothing from it.
        if (enabled)
            sum += change(card, e, entry);
    }
    return sum;
}
template <class Change>
int32_t EachEnabled(SK_Eff_Base* self, CardSkill* s, Skill* row, SK_Eff_Base::CardList* targets, eSKEFFECT kind,
                    float value, int32_t level, Change change)
{
    // Forwards with a skip test that rejects no card; null cards are still passed over by the full
    // form.
    return EachEnabled(self, s, row, targets, kind, value, level, change, [](Card*) { return false; });
}

// HP taken from every enabled target (never below 1), the whole-number loss summed and given to
// the skill's own card. `loss` (card, value) is what the value takes.
template <class Loss>
void AbsorbHP(SK_Eff_Base* self, CardSkill* s, Skill* row, SK_Eff_Base::CardList* targets, eSKEFFECT kind,
              eSKEFFECT shown, float value, int32_t level, Loss loss)
{
    const int32_t sum =
        EachEnabled(self, s, row, targets, kind, value, level, [&](Card* card, float e, SKCardEffect* entry) {
            const float before = card->get_HP();
            const float after = before - loss(card, e);
            // The floor of 1 means absorbing cannot bring a target to zero. A card at 30 HP facing
            // a loss of 50 ends at 1.
            card->set_HP(after < 1.0f ? 1.0f : after);
            // The view is given the adjusted value e, not the loss after the floor, so the card in
            // the example above shows -50 although it lost 29.
            if (BattleCard* view = SK_Eff_Base::ViewOf(card))
                view->ShowRecoverHPSkillEffect(shown, -e);
            // The number has just been handed to the view, so the flag is cleared to mark the
            // entry as already shown.
            if (entry != nullptr)
                entry->IsEffectShow = false;
            // Each side is truncated before subtracting, which keeps the sum whole: going from
            // 80.5 to 70.25 counts as 80 - 70 = 10. HP is read again after the setter, so the
            // floor is taken into account.
            return Trunc(before) - Trunc(card->get_HP());
        });
    if (Card* own = s->get_CardInfo())
    {
        // The own card is credited once, after the loop, with what the targets really lost and not
        // with the nominal value.
        own->set_HP(own->get_HP() + static_cast<float>(sum));
        if (BattleCard* view = SK_Eff_Base::ViewOf(own))
            view->ShowRecoverHPSkillEffect(eSKEFFECT::SK_Eff_IncHP, static_cast<float>(sum));
    }
}
} // namespace

void SK_Eff_AbsorbVorns::ExeEffAbsorbVorns(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    // The names row, v and r used in this and the following bodies are not declared in them; the
    // frame macro brings them in.
    SK_EFFECT_FRAME
    const int32_t sum = EachEnabled(this, s, row, targets, eSKEFFECT::SK_Eff_AbsorbVorns, r, level,
                                    [](Card* card, float e, SKCardEffect*) {
                                        User* side = card->get_player();
                                        if (side == nullptr)
                                            return 0;
                                        const int32_t before = side->get_BattleVorns();
                                        // The rate is turned back into whole points, so e = 0.25
                                        // takes 25 Vorns from the side. Every enabled card charges
                                        // its own side, so two enabled cards of one side charge it
                                        // twice.
                                        side->set_BattleVorns(before - Trunc(e * 100.0f));
                                        // Reading the balance back counts what the setter really
                                        // removed, whatever limit it may apply.
                                        return before - side->get_BattleVorns();
                                    });
    if (Card* own = s->get_CardInfo(); own != nullptr && own->get_player() != nullptr)
    {
        User* ownSide = own->get_player();
        ownSide->set_BattleVorns(ownSide->get_BattleVorns() + sum);
        // The entry records the base rate r, while the Vorns gained are the sum; the two are not
        // interchangeable.
        AddOwnEntry(s, own, eSKEFFECT::SK_Eff_AbsorbVorns, r, level, ownSide);
    }
    LogValue("SK_Eff_AbsorbVorns", r);
}

void SK_Eff_AbsorbHP::ExeEffAbsorbHP(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    // This member works on the flat value v; r is voided because the frame declares it anyway.
    SK_EFFECT_FRAME(void) r;
    AbsorbHP(this, s, row, targets, eSKEFFECT::SK_Eff_AbsorbHP, eSKEFFECT::SK_Eff_DecHP, v, level,
             [](Card*, float e) { return e; });
    LogValue("SK_Eff_AbsorbHP", v);
}

void SK_Eff_AbsorbRateHP::ExeEffAbsorbRateHP(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    // The loss is a share of maximum HP, not current HP, cut to a whole number: e = 0.25 on a
    // MaxHP of 1050 takes 262. The value shown on the view stays the rate.
    SK_EFFECT_FRAME
    AbsorbHP(this, s, row, targets, eSKEFFECT::SK_Eff_AbsorbRateHP, eSKEFFECT::SK_Eff_DecRateHP, r, level,
             [](Card* card, float e) { return static_cast<float>(Trunc(e * static_cast<float>(card->get_MaxHP()))); });
    LogValue("SK_Eff_AbsorbRateHP", r);
}

void SK_Eff_AbsorbRateATB::ExeEffAbsorbRateATB(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    SK_EFFECT_FRAME
    const int32_t sum = EachEnabled(this, s, row, targets, eSKEFFECT::SK_Eff_AbsorbRateATB, r, level,
                                    [](Card* card, float e, SKCardEffect*) {
                                        const int32_t before = card->get_ATB();
                                        // The share is of the full gauge, not of the card's
                                        // present fill, so a nearly empty card is asked for as
                                        // much as a full one. Subtracting the value read back
                                        // gives the amount that really left it.
                                        card->set_ATB(before - Trunc(e * static_cast<float>(Card::c_nMaxATB)));
                                        if (BattleCard* view = ViewOf(card))
                                            view->UpdateATB();
                                        return before - card->get_ATB();
                                    });
    if (Card* own = s->get_CardInfo())
    {
        AddOwnEntry(s, own, eSKEFFECT::SK_Eff_AbsorbRateATB, r, level, own->get_player());
        // The gauge is raised before the view updates, so the view draws the new fill.
        own->set_ATB(own->get_ATB() + sum);
        if (BattleCard* view = ViewOf(own))
            view->UpdateATB();
    }
    LogValue("SK_Eff_AbsorbRateATB", r);
}

void SK_Eff_AbsorbRateATK::ExeEffAbsorbRateATK(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    SK_EFFECT_FRAME
    const int32_t sum = EachEnabled(this, s, row, targets, eSKEFFECT::SK_Eff_AbsorbRateATK, r, level,
                                    [s, level](Card* card, float e, SKCardEffect*) {
                                        const int32_t before = card->get_ATK();
                                        // The rate becomes a fixed amount based on attack at this
                                        // moment: 200 attack and e = 0.25 give a = 50, stored as a
                                        // -50 entry. It is placed directly, beside the
                                        // AbsorbRateATK entry that went through the stacking
                                        // rules.
                                        const int32_t a = Trunc(e * static_cast<float>(before));
                                        SKCardEffect* steal = SKCardEffect::New();
                                        steal->SetSKCardEffect(s, eSKEFFECT::SK_Eff_DecAtkSteal, static_cast<float>(-a),
                                                               level, card, card->get_player());
                                        card->ListSKEffect->Add(steal);
                                        // Attack must be read after the steal entry has joined the
                                        // list, since the difference between the two reads is what
                                        // the own card receives.
                                        return before - card->get_ATK();
                                    });
    // Unlike the HP and gauge members, nothing is set on the card directly; the stolen attack
    // exists as this entry's value.
    if (Card* own = s->get_CardInfo())
        AddOwnEntry(s, own, eSKEFFECT::SK_Eff_IncAtkSteal, static_cast<float>(sum), level, s->get_Owner());
    LogValue("SK_Eff_AbsorbRateATK", r);
}

void SK_Eff_AddIncRateATKToGK::ExeEffAddDamageToGK(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    // Only the entry matters here. The change does nothing and its zero sum is dropped.
    SK_EFFECT_FRAME
    EachEnabled(this, s, row, targets, eSKEFFECT::SK_Eff_AddIncRateATKToGK, r, level,
                [](Card*, float, SKCardEffect*) { return 0; });
    // The logged name follows the method, not the class, which matters when searching the log.
    LogValue("SK_Eff_AddDamageToGK", r);
}

void SK_Eff_BlackOut::ExeEffBlackOut(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    SK_EFFECT_FRAME(void) r;
    BattlePlayManager* engine = BattlePlayManager::get_Instance();
    // The engine's own tick count is preferred, with the class constant as the fallback when no
    // engine exists.
    const int32_t perMinute = engine != nullptr ? engine->IncRoundTick : BattlePlayManager::c_nIncRoundTick;
    EachEnabled(
        this, s, row, targets, eSKEFFECT::SK_Eff_BlackOut, v, level,
        [perMinute](Card* card, float e, SKCardEffect*) {
            // Added to the time already running, so a second black-out extends the first. With
            // perMinute at 10, a value of 1.5 adds 15 ticks.
            card->set_BlackOutTick(card->get_BlackOutTick() + Trunc(e * static_cast<float>(perMinute)));
            if (BattleCard* view = ViewOf(card))
                view->UpdateStatus();
            return 0;
        },
        [](Card* card) { return card->IsGK; });
    LogValue("SK_Eff_BlackOut", v);
}

namespace effect_members
{
// Lowering kinds come out negative, as the comparison in AddDecCardSkillEffect expects. A raw 25
// gives -25, -0.25, 25 or 0.25 in the order of the cases.
float BaseValue(ValueKind kind, float raw)
{
    switch (kind)
    {
        case ValueKind::FlatLowering: return -raw;
        case ValueKind::RateLowering: return raw / -100.0f;
        case ValueKind::FlatRaising: return raw;
        case ValueKind::RateRaising: return raw / 100.0f;
    }
    return raw;
}

Skill* EffectRow(CardSkill* skill, int32_t index, int32_t level, float& raw)
{
    // Cleared first so the caller has a defined value even when no row is found; a null result
    // still means there is nothing to apply.
    raw = 0.0f;
    Skill* row = TableHolders::GetSkill(skill->get_SkillId());
    if (row != nullptr)
        raw = NumValCalculator::CalcSkillEffectValue(row, index, skill->get_CardLevel(), level);
    return row;
}

SKCardEffect* PlaceEntry(SK_Eff_Base* self, CardSkill* skill, Card* card, Skill* row, eSKEFFECT kind, bool lowering,
                         float value, int32_t level, float& adjusted, bool& enabled)
{
    // The adjusted value is handed back because it is what the entry was offered, and it can
    // differ per card. The sign of value must already agree with lowering, since neither this step
    // nor the placing corrects it.
    adjusted = self->GetEffectValueByPassiveTypeSkill(card, row->get_ePassiveType(), value);
    enabled = true;
    return lowering ? self->AddDecCardSkillEffect(enabled, skill, card, row, kind, adjusted, level)
                    : self->AddIncCardSkillEffect(enabled, skill, card, row, kind, adjusted, level);
}

void PlaceEntries(SK_Eff_Base* self, CardSkill* skill, SK_Eff_Base::CardList* targets, int32_t index, int32_t level,
                  eSKEFFECT kind, ValueKind how, const char* logName, AfterEntry after)
{
    float raw = 0.0f;
    Skill* row = EffectRow(skill, index, level, raw);
    // Without a row nothing is placed and no log line is written.
    if (row == nullptr)
        return;
    const float v = BaseValue(how, raw);
    // Every card starts from the same v here; the value callback lets other callers vary it per
    // card.
    EachPlaced(
        self, skill, row, targets, kind, IsLowering(how), level, [v](Card*) { return v; },
        [after](Card* card, float, SKCardEffect*) {
            if (after == AfterEntry::RecomputeStats)
                card->CalcGameStats();
        },
        [](Card*) { return false; });
    SK_Eff_Base::LogValue(logName, v);
}

void ShowHPEntry(Card* card, Skill* row, SKCardEffect* entry, eSKEFFECT kind, float shown)
{
    BattleCard* view = SK_Eff_Base::ViewOf(card);
    if (view == nullptr)
        return;
    // Done before the entry is examined, so the view's HP is updated even when no number will be
    // shown.
    view->InitUpdateHP();
    BattleSkillManager* skills = BattleSkillManager::get_Instance();
    const bool automatic = skills != nullptr && skills->IsAutoPlayAfterActiveSkill(row, nullptr) != nullptr;
    if (entry == nullptr || !entry->IsEffectShow)
        return;
    // Non-active skills always pass. An active one passes only if it plays automatically or the
    // manager reports it as counted, and without a manager it does not pass.
    const bool show = row->get_Sk_Type() != eSkType::active || automatic ||
                      (skills != nullptr && skills->IsEffectActiveCountExecuteSkill(row));
    if (!show)
        return;
    view->ShowRecoverHPSkillEffect(kind, shown);
    // Cleared only once the number was shown; on the early returns above the flag keeps its value.
    entry->IsEffectShow = false;
}
} // namespace effect_members

const SkillClasses::ClassList& SkillClasses::EffectClasses()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid and later calls do no work.
    static const ClassList classes = [] {
        // A new effect class defined here must be listed too, or it will be absent from the table.
        ClassList all{
            &SK_Eff_Base::StaticClass,          &SK_Eff_AddIncRateATKToGK::StaticClass,
            &SK_Eff_Temp36::StaticClass,        &SK_Eff_Temp37::StaticClass,
            &SK_Eff_Temp38::StaticClass,        &SK_Eff_Temp40::StaticClass,
            &SK_Eff_BlackOut::StaticClass,      &SK_Eff_Temp46::StaticClass,
            &SK_Eff_AbsorbVorns::StaticClass,   &SK_Eff_AbsorbHP::StaticClass,
            &SK_Eff_AbsorbRateHP::StaticClass,  &SK_Eff_AbsorbRateATB::StaticClass,
            &SK_Eff_AbsorbRateATK::StaticClass, &SK_Eff_IncGainExp::StaticClass,
        };
        // The loop takes the addresses of the two lists, so both functions must return references
        // to lists that outlive it; their class pointers are then copied in after the ones above.
        for (const ClassList* share : {&effect_members::StatClasses(), &effect_members::RaisingClasses()})
            all.insert(all.end(), share->begin(), share->end());
        return all;
    }();
    return classes;
}
} // namespace game
