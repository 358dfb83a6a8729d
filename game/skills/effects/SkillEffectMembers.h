#pragma once
// What the effect members share, for the files that define them (not for callers: they make the
// members by name through SkillClasses):
//   - the macros that declare a member class with its own method for the list form;
//   - the steps of one firing: the row and its raw value, the kind of value (flat or rate,
//     lowering or raising), one target's entry, the closing log line;
//   - the HP display that the HP members end with;
//   - each member file's share of the family's class table.
#include <cstdint>

#include "game/skills/SkillClasses.h"
#include "game/skills/effects/SK_Eff_Base.h"
#include "game/skills/targets/SK_Tar_Base.h"

namespace game
{
class Card;
class CardSkill;
class SKCardEffect;
class Skill;

// The first form of every member: a fresh list that the skill's target object fills, handed to
// the list form.
#define SK_EFFECT_GATHER_FIRST \
    void ExecuteSkillEffect(CardSkill* _CardSkill, int32_t index, int32_t SkillLv) override \
    { \
        CardList* targets = CardList::New(); \
        if (_CardSkill->SkillTarget != nullptr) \
            _CardSkill->SkillTarget->GetTargetList(_CardSkill, targets); \
        ExecuteSkillEffect(_CardSkill, targets, index, SkillLv); \
    } \
    using SK_Eff_Base::ExecuteSkillEffect;
// A member class with a worker for its list form.
#define SK_EFFECT_WORKER(Worker) \
    SK_EFFECT_GATHER_FIRST \
    void ExecuteSkillEffect(CardSkill* _CardSkill, CardList* TargetList, int32_t index, int32_t SkillLv) override \
    { \
        Worker(_CardSkill, TargetList, index, SkillLv); \
    } \
    void Worker(CardSkill* _CardSkill, CardList* TargetList, int32_t index, int32_t SkillLv);
#define SK_EFFECT_CLASS(Cls, Worker) SKILL_FAMILY_MEMBER(Cls, SK_Eff_Base, SK_EFFECT_WORKER(Worker))
// A placeholder: the class overrides nothing.
#define SK_EFFECT_PLACEHOLDER(Cls) SKILL_FAMILY_MEMBER(Cls, SK_Eff_Base)
// A member that gathers its targets and then does nothing with them.
#define SK_EFFECT_GATHER_ONLY_BODY \
    SK_EFFECT_GATHER_FIRST \
    void ExecuteSkillEffect(CardSkill*, CardList*, int32_t, int32_t) override {}
#define SK_EFFECT_GATHER_ONLY(Cls) SKILL_FAMILY_MEMBER(Cls, SK_Eff_Base, SK_EFFECT_GATHER_ONLY_BODY)
// A member whose whole work is its entries: its own method hands the firing to PlaceEntries.
#define SK_EFFECT_ENTRIES(Cls, Worker, How, LogName, ...) \
    SK_EFFECT_CLASS(Cls, Worker) \
    void Cls::Worker(CardSkill* s, CardList* targets, int32_t index, int32_t level) \
    { \
        effect_members::PlaceEntries(this, s, targets, index, level, eSKEFFECT::Cls, effect_members::ValueKind::How, \
                                     LogName __VA_OPT__(, ) __VA_ARGS__); \
    }

// The row and the value of the effect at `index` for the skill's card level and that level.
#define SK_EFFECT_FRAME \
    Skill* row = TableHolders::GetSkill(s->get_SkillId()); \
    if (row == nullptr) \
        return; \
    const float v = NumValCalculator::CalcSkillEffectValue(row, index, s->get_CardLevel(), level); \
    const float r = v / 100.0f;

namespace effect_members
{
// How a member turns the row's value into the value it stores: a flat member keeps the units of
// its stat, a rate member divides by 100; a lowering member negates.
enum class ValueKind
{
    FlatLowering,
    RateLowering,
    FlatRaising,
    RateRaising,
};
constexpr bool IsLowering(ValueKind kind)
{
    return kind == ValueKind::FlatLowering || kind == ValueKind::RateLowering;
}
float BaseValue(ValueKind kind, float raw);

// The skill's row (none when the table lacks it) and the raw value of its effect `index` at the
// skill's card level and `level`.
Skill* EffectRow(CardSkill* skill, int32_t index, int32_t level, float& raw);

// One target's entry: `value` scaled by the card's rate for the row's passive type (`adjusted`),
// placed under the stacking rules of a lowering or a raising entry. `enabled` comes back false
// when the entry was refused; the entry made or stacked onto is returned, or none.
SKCardEffect* PlaceEntry(SK_Eff_Base* self, CardSkill* skill, Card* card, Skill* row, eSKEFFECT kind, bool lowering,
                         float value, int32_t level, float& adjusted, bool& enabled);

// Per target in list order: `perCard` (card) gives the value before the passive-type scaling, the
// entry follows (a lowering or a raising one), and `change` (card, scaled value, entry) runs when the
// entry stands. `skip` (card) leaves a card out before anything happens to it.
template <class PerCard, class Change, class Skip>
void EachPlaced(SK_Eff_Base* self, CardSkill* s, Skill* row, SK_Eff_Base::CardList* targets, eSKEFFECT kind,
                bool lowering, int32_t level, PerCard perCard, Change change, Skip skip)
{
    for (Card* card : *targets)
    {
        if (card == nullptr || skip(card))
            continue;
        float value = 0.0f;
        bool enabled = true;
        SKCardEffect* entry = PlaceEntry(self, s, card, row, kind, lowering, perCard(card), level, value, enabled);
        if (enabled)
            change(card, value, entry);
    }
}

// What a plain entry member does once the entry stands.
enum class AfterEntry
{
    Nothing,
    RecomputeStats, // the card's stats are computed again at once
};
// The whole firing of a member whose work is its entries: the base value, one entry per target
// in list order (a card listed twice is handled twice), the after-step for each entry allowed,
// then one log line naming `logName` with the base value.
void PlaceEntries(SK_Eff_Base* self, CardSkill* skill, SK_Eff_Base::CardList* targets, int32_t index, int32_t level,
                  eSKEFFECT kind, ValueKind how, const char* logName, AfterEntry after = AfterEntry::Nothing);

// The HP display after an HP member changed the card's HP: without a view of the card nothing;
// else the HP bar follows at once, and the entry, while it waits to be shown, is shown with
// `shown` and marked shown when the skill is no active skill, is followed by automatic play, or
// is count-executed. An active skill of neither kind leaves the entry for its own display.
void ShowHPEntry(Card* card, Skill* row, SKCardEffect* entry, eSKEFFECT kind, float shown);

// Each member file's classes for the family's table.
const SkillClasses::ClassList& StatClasses();
const SkillClasses::ClassList& RaisingClasses();
} // namespace effect_members
} // namespace game
