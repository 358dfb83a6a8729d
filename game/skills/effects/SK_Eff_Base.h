#pragma once
// SK_Eff_Base: one effect object of a skill, made by the name of its eSKEFFECT member. When the
// skill fires, an effect finds its targets through the skill's target object (or takes the ones
// handed in), computes its value from the row, the card level and the skill level, and changes
// the targets: most leave an effect entry on each card under the stacking rules below; some
// change HP, the gauge, Vorns or black-out time at once. The members live in
// SkillEffectMembers.cpp (absorbs, keeper bonus, black-out, placeholders), StatEffectMembers.cpp
// (the lowering members and the plain raising stats) and RaisingEffectMembers.cpp (the raising
// rates and the members that heal, fill the gauge, add Vorns or an extra action); the log line
// "SkillEffect {0} Value is {1}." closes each firing.
#include <string>

#include "game/tables/SkillTables.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class BattleCard;
class Card;
class CardSkill;
class SKCardEffect;
class User;

class SK_Eff_Base : public brask::Object
{
    BRASK_CLASS(SK_Eff_Base, brask::Object)
public:
    using CardList = System::Collections::Generic::List<brask::Ref<Card>>;

    // On the skill's own targets: asks the target object for a fresh list, then the list form.
    virtual void ExecuteSkillEffect(CardSkill* _CardSkill, int32_t index, int32_t SkillLv);
    // The side-wide form; no member acts through it.
    virtual void ExecuteSkillEffect(CardSkill* _CardSkill, User* player, int32_t index, int32_t SkillLv);
    // On the given cards.
    virtual void ExecuteSkillEffect(CardSkill* _CardSkill, CardList* TargetList, int32_t index, int32_t SkillLv);

    // Places a raising entry on the card: an equal or stronger held passive entry of the skill is
    // refreshed instead (EnableEffect false), a weaker one replaced; a team-wide item skill leaves
    // an equal or stronger held item entry alone; a stacking skill adds onto its entry; otherwise
    // a new entry. Returns the entry made or stacked onto, none when refreshed or left.
    virtual SKCardEffect* AddIncCardSkillEffect(bool& EnableEffect, CardSkill* _CardSkill, Card* TargetCard,
                                                Skill* SkillData, eSKEFFECT eEffect, float fValue, int32_t nSkillLv);
    // The same for a lowering (negative) entry: a held entry that lowers more is refreshed, an
    // equal or weaker one replaced.
    virtual SKCardEffect* AddDecCardSkillEffect(bool& EnableEffect, CardSkill* _CardSkill, Card* TargetCard,
                                                Skill* SkillData, eSKEFFECT eEffect, float fValue, int32_t nSkillLv);

    // The value raised by the card's strengthen, support or debuff rate for the passive type.
    float GetEffectValueByPassiveTypeSkill(Card* CardInfo, ePASSIVETYPE ePassive, float EffectValue);
    // An item skill that reaches a line, a side or both sides.
    bool IsRangeItemSkill(Skill* SkillData);
    // Whether the weather's influence on received HP applies to the row's effect.
    bool IsWeatherSkillInfluenceMaxHP(Skill* SkillData, eSKEFFECT effect);

    // Shared by the members: the view of a card on its own side (none without a panel), and the
    // closing log line.
    static BattleCard* ViewOf(Card* card);
    static void LogValue(const char* member, float value);

private:
    SKCardEffect* AddCardSkillEffect(bool& EnableEffect, CardSkill* _CardSkill, Card* TargetCard, Skill* SkillData,
                                     eSKEFFECT eEffect, float fValue, int32_t nSkillLv, bool raising);
};

// The members are declared where they act, each deriving from the base directly.
} // namespace game
