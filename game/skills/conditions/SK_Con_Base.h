#pragma once
// SK_Con_Base: a skill condition, one object per non-empty condition slot of a skill row, made by
// the name of its eSKCONDITION member. The objects serve an effect entry (whether it counts now),
// the skill manager's active-skill questions (may the skill be used, does the card act by itself
// after it, and that action), the creation test of passives, and the trigger actions (which cards
// react to an acting card). Most members mark a moment of play and add no test of their own; the
// members live in SkillConditions.cpp.
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class BattleCard;
class Card;
class CardSkill;
class User;

class SK_Con_Base : public brask::Object
{
    BRASK_CLASS(SK_Con_Base, brask::Object)
public:
    using CardList = System::Collections::Generic::List<brask::Ref<Card>>;

    void SetCondition(CardSkill* _CardSkill, int32_t nValue, Card* targetCard, User* targetUser);

    virtual bool IsValidSkillEffect() { return true; }
    virtual bool IsCreateValidSkillEffect() { return true; }
    virtual bool IsValidActiveCondition(BattleCard* /*BattleSkillCard*/) { return true; }
    virtual bool IsValidCreatePassiveConditionValue(Card* /*SkillCard*/, int32_t /*conditionvalue*/) { return true; }
    virtual bool IsAutoPlayAfterActiveSkill() { return false; }
    // Hides the battle panel's active-skill information; members that act do so first.
    virtual void ExecuteAutoPlayByActiveSkill(BattleCard* BattleSkillCard);
    virtual void GetTriggerCheckTargetList(Card* /*ActionCard*/, CardList* /*TargetList*/) {}

    brask::Ref<CardSkill> OwnerSkill;
    brask::Ref<Card> Target;
    brask::Ref<User> TargetUser;
    int32_t ConditionValue;
};
} // namespace game
