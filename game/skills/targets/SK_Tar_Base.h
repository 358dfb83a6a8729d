#pragma once
// SK_Tar_Base: a skill's target object, chosen by the row's Sk_Target_Section: which side the
// skill acts on and which cards it reaches. The objects hold no state; every answer comes afresh
// from the skill, the two sides of BattleInfo and the card views of the card panel. Every list is
// only appended to. The members (SK_Tar_Me … SK_Tar_EnemyDetailPos) live in SkillTargets.cpp.
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class Card;
class CardSkill;
class User;
enum class eSKILL_EFF_POS : int32_t;
enum class eDETAILPOS : int32_t;

class SK_Tar_Base : public brask::Object
{
    BRASK_CLASS(SK_Tar_Base, brask::Object)
public:
    using CardList = System::Collections::Generic::List<brask::Ref<Card>>;

    // The skill's targets; the base reaches none.
    virtual void GetTargetList(CardSkill* CardSkillEffect, CardList* RetTarget);
    virtual void GetTargetListOne(CardSkill* CardSkillEffect, CardList* RetTarget);
    // The side the skill acts on; none in the base.
    virtual User* GetTarget(CardSkill* CardSkillEffect);
    virtual bool IsTargetUser() { return true; }

    // The shared helpers.
    // One active card view's card of the side, drawn uniformly from the engine stream.
    void GetTargetListOne(User* player, CardSkill* CardSkillEffect, CardList* RetTarget);
    // Every active card view's card of the side, in child order.
    void GetTargetList(User* player, CardSkill* CardSkillEffect, CardList* RetTarget);
    void GetAllTargetList(User* player, CardSkill* CardSkillEffect, CardList* RetTarget);
    void GetAliveAllTargetList(User* player, CardSkill* CardSkillEffect, CardList* RetTarget);
    void GetSameLineTargetList(User* player, Card* SkillCard, CardList* RetTarget);
    void GetSameLineAliveTargetList(User* player, Card* SkillCard, CardList* RetTarget);
    void GetLineTargetList(User* player, eSKILL_EFF_POS eSkillEffectPos, CardList* RetTarget);
    void GetLineAliveTargetList(User* player, eSKILL_EFF_POS eSkillEffectPos, CardList* RetTarget);
    // The side's current line: its active views' cards, then its flagged line-push card.
    void GetCurLineTargetList(User* player, CardList* RetTarget);
    void GetSameDetailPosTargetList(User* player, eDETAILPOS eDetailPos, CardList* RetTarget);

    // Whether the effect at `index` of the skill's row raises HP (1 or 2).
    bool IsUserTargetSkill(CardSkill* _CardSkill, int32_t index);

    // The side that plays against the skill's owner.
    static User* OtherSide(CardSkill* skill);
    // Whether the skill's row waits for a moment of play.
    static bool IsTimingCheckSkill(CardSkill* skill);
    // FW faces DF, MF faces MF; other values stay.
    static eSKILL_EFF_POS MirroredLine(eSKILL_EFF_POS line);
};
} // namespace game
