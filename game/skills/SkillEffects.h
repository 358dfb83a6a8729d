#pragma once
// What a skill leaves on a card in a match and the skill instance that makes it:
//   - SKCardEffect: one effect entry of a card (kind, value, life, uses, source, stacking);
//     SKCardRoundTickEffect is its per-tick variant;
//   - ActiveCountExeSkill: the record a count-executed active skill keeps on its card;
//   - CardSkill and SK_Eff_Base: a skill instance and its effect objects. The effect objects do
//     not act yet: building a passive instance and running its effects are recorded in call
//     order (SkillCalls) for the match to be checked against.
// The cards and sides are only named here (game/match defines them above this library).
#include <string>
#include <vector>

#include "game/tables/SkillTables.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class Card;
class User;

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
    using ConditionObjects = System::Collections::Generic::List<brask::Ref<brask::Object>>;
    // An entry with an empty condition list and every other field 0 or none.
    static SKCardEffect* New();

    // Whether the entry counts now, by its skill row's Sk_condition_check: 0 needs one condition
    // that holds (none for an empty list), 1 needs every one (an empty list holds), any other
    // value always holds. An entry whose row is missing counts.
    virtual bool IsValidConditionList();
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
    // The condition objects under which the entry counts; none are made yet.
    brask::Ref<ConditionObjects> ConditionList;
};

class SKCardRoundTickEffect : public SKCardEffect
{
    BRASK_CLASS(SKCardRoundTickEffect, SKCardEffect)
public:
    static SKCardRoundTickEffect* New();
    brask::Ref<Card> OwnCard;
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

class CardSkill;

// One effect object of a skill instance: the effect slot of the skill row it stands for.
class SK_Eff_Base : public brask::Object
{
    BRASK_CLASS(SK_Eff_Base, brask::Object)
public:
    static SK_Eff_Base* New(eSKEFFECT kind);
    // Applies the effect at `index` of the skill instance at that level (recorded).
    virtual void ExecuteSkillEffect(CardSkill* _CardSkill, int32_t index, int32_t SkillLv);
    eSKEFFECT m_eEffect;
};

class CardSkill : public brask::Object
{
    BRASK_CLASS(CardSkill, brask::Object)
public:
    using EffectObjects = System::Collections::Generic::List<brask::Ref<SK_Eff_Base>>;
    static CardSkill* New();
    // A passive skill instance of the card: the row's id and one effect object per used effect
    // slot, in slot order (recorded).
    void CreatePassiveSkill(Card* CardInfo, Skill* SkillData, User* Owner);

    int32_t SkillId;
    int32_t LivedATB;
    int32_t EffectCount;
    brask::Ref<Card> CardInfo;
    brask::Ref<Skill> SkillData;
    brask::Ref<EffectObjects> SkillEffectList;
};

// The skill calls that create or fire skills, in call order, until the skill engine acts on
// them: "CreateTimingPassiveSkill 59", "CreateTriggerActionSkill 59", "IsHavePassiveSkill 59",
// "CreatePassiveSkill 931", "ExecuteSkillEffect 931 0 2" (id, effect index, level).
namespace SkillCalls
{
void Record(std::string call);
const std::vector<std::string>& Recorded();
void ResetForTests();
} // namespace SkillCalls
} // namespace game
BRASK_ENUM(game::eSKEFF_TIME)
