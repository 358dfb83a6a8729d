#pragma once
// What a skill leaves on a card in a match:
//   - SKCardEffect: one effect entry of a card (kind, value, life, uses, source, stacking) with
//     the condition objects under which it counts; SKCardRoundTickEffect is its per-tick variant;
//   - ActiveCountExeSkill: the record a count-executed active skill keeps on its card.
// The cards and sides are only named here (game/match defines them).
#include "game/tables/SkillTables.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class Card;
class User;
class CardSkill;
class SK_Con_Base;
class SK_RT_Eff_Base;
class ActiveCountExeSkill;

enum class eSKEFF_TIME : int32_t
{
    NOTHING = 0,
    PREV_FIGHT = 1,
    NEXT_FIGHT = 2,
};

class SKCardEffect : public brask::Object
{
    BRASK_CLASS(SKCardEffect, brask::Object)
public:
    using ConditionObjects = System::Collections::Generic::List<brask::Ref<SK_Con_Base>>;
    // An entry with an empty condition list and every other field 0 or none.
    static SKCardEffect* New();
    // The display-only entry standing for a count record of `card`'s active skill `row`: the
    // record's id, uses, life and level, the card and its level, and the row's first effect. It
    // is added to no card.
    static SKCardEffect* New(ActiveCountExeSkill* record, Card* card, Skill* row);

    // Fills a new entry from the skill that makes it, then builds its conditions.
    virtual void SetSKCardEffect(CardSkill* _CardSkill, eSKEFFECT eEffect, float fValue, int32_t SkillLv,
                                 Card* TargetCard, User* TargetUser);
    // One condition object per non-empty condition slot of the skill's row, each judged on the
    // target card with the row's second condition value. Nothing without a row.
    virtual void CreateCondition(CardSkill* _CardSkill, Card* TargetCard, User* TargetUser);
    // Whether the entry counts now, by its skill row's Sk_condition_check: 0 needs one condition
    // that holds (none for an empty list), 1 needs every one (an empty list holds), any other
    // value always holds. An entry whose row is missing counts.
    virtual bool IsValidConditionList();
    // The skill's life again and whether the view shows the entry; value, uses and stacking stay.
    virtual void SetEffectRefresh(Skill* SkillData, CardSkill* CardSkillInfo);
    // Alive while both the life and the uses are 0 or more.
    virtual bool IsLive() { return LivedATB >= 0 && EffectCount >= 0; }

    eSKEFFECT eSkillEffect;
    float EffectValue;
    int32_t LivedATB;
    int32_t EffectCount;
    eSKEFF_TIME eTime;
    bool IsEffectShow;
    int32_t SkillId;
    eSkType SkillType;
    int32_t AddOnCount;
    brask::Ref<Card> EffectOwnCard;
    int32_t EffectCardLevel;
    int32_t EffectSkillLevel;
    int32_t ItemID;
    // The condition objects under which the entry counts.
    brask::Ref<ConditionObjects> ConditionList;
};

class SKCardRoundTickEffect : public SKCardEffect
{
    BRASK_CLASS(SKCardRoundTickEffect, SKCardEffect)
public:
    static SKCardRoundTickEffect* New();
    // The card it acts on and a fresh per-tick object of the member's class (none for a value
    // that names no class).
    void CreateRTEffect(Card* EffectCard, eRTSKEFFECT eSkEffect);
    // False, doing nothing, while the conditions fail; else the per-tick object acts on the card
    // with the entry's value.
    bool ExecuteRTEffect();

    brask::Ref<Card> OwnCard;
    brask::Ref<SK_RT_Eff_Base> Skill_RT_Effect;
};

class ActiveCountExeSkill : public brask::Object
{
    BRASK_CLASS(ActiveCountExeSkill, brask::Object)
public:
    static ActiveCountExeSkill* New() { return brask::NewObject<ActiveCountExeSkill>(); }
    int32_t get_SkillId() { return m_SkillId; }
    void set_SkillId(int32_t v) { m_SkillId = v; }
    int32_t get_SkillCount() { return m_SkillCount; }
    void set_SkillCount(int32_t v) { m_SkillCount = v; }
    int32_t get_SkillLevel() { return m_SkillLevel; }
    void set_SkillLevel(int32_t v) { m_SkillLevel = v; }
    int32_t get_CreateTime() { return m_CreateTime; }
    void set_CreateTime(int32_t v) { m_CreateTime = v; }
    int32_t get_LiveATB() { return m_LiveATB; }
    void set_LiveATB(int32_t v) { m_LiveATB = v; }

private:
    int32_t m_SkillId, m_SkillCount, m_SkillLevel, m_CreateTime, m_LiveATB;
};

} // namespace game
BRASK_ENUM(game::eSKEFF_TIME)
