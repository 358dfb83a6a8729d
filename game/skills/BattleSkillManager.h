#pragma once
// BattleSkillManager: the match's skill manager, one component of the match scene, present only
// while a match runs. Built so far: its instance, the tests of skill rows (the condition test,
// which the skill rows ask through their condition slot once a manager has woken), the tick and
// chance tests of passive skills, and the card tests and skill creation that the cards call:
// those answer false and are recorded in call order (SkillCalls) until the skill engine acts.
#include "game/skills/SkillEffects.h"
#include "game/tables/MatchesRows.gen.h" // eWEATHER
#include "game/tables/SkillTables.h"
#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class BattleCard;
class User;

// The match engine's clock as the tick test reads it: its ticks since the clock was reset and its
// ticks per game minute. The match engine fills the slot while it exists (null: no match).
namespace MatchClockSlot
{
struct Clock
{
    int32_t roundTick;
    int32_t incRoundTick;
};
using Read = bool (*)(Clock& clock);
void Install(Read read);
} // namespace MatchClockSlot

// Util.IsSuccessProbability(max, rate): a draw of the engine stream in 0 .. max-1 below the rate.
// Its own file (SkillChance.cpp): the helper's header and the design-data tables declare the same
// reward enumeration.
bool SkillChanceRoll(int32_t max, int32_t rate);

class BattleSkillManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleSkillManager, KestoEngine::ZedaDurerurod)
public:
    // The manager set by its Awake; compares equal to null once its object is destroyed.
    static BattleSkillManager* get_Instance() { return s_Instance.Get(); }
    // Whether a live manager exists (the engine's object comparison).
    static bool HasInstance() { return !(s_Instance == nullptr); }
    static void ResetForTests() { s_Instance = nullptr; }

    // Becomes the instance and fills the skill rows' condition slot.
    void Awake();
    // True when one of the skill's condition entries is of the given kind.
    bool IsHaveConditionSkill(Skill* SkillData, eSKCONDITION condition);
    // Row tests: an effect slot holds the kind; condition 48 (count-maintain), 53
    // (count-execute), 57 (tick); whether entries of the row are shown on the card view.
    bool IsHaveSkillEffect(Skill* SkillData, eSKEFFECT eEffect) { return RowHasEffect(SkillData, eEffect); }
    static bool RowHasEffect(Skill* SkillData, eSKEFFECT eEffect);
    bool IsEffectActiveCountMaintainSkill(Skill* SkillData);
    bool IsEffectActiveCountExecuteSkill(Skill* SkillData);
    bool IsIncreaseByTickPassiveSkill(Skill* SkillData);
    bool IsTimingCheckConditionSkill(Skill* SkillData);
    static bool IsTimingCheckConditionSkill(eSKCONDITION condition);
    // Whether an effect kind counts as a buff (a raising effect); every other kind is a debuff.
    static bool IsSkillEffectBuff(eSKEFFECT effectType);
    bool IsSkillCardEffectShow(Skill* SkillData);
    // On the first clock tick of a game minute whose number is a multiple of `min` (false
    // without a match engine or for a period below 1).
    bool IsPossibleCreateTickPassiveSkill(int32_t min);
    // One draw of the engine stream against the row's creation chance at that level; false for
    // an unknown skill, without a draw.
    bool IsValidCreatePassiveProbability(int32_t nSkillIndex, int32_t nSkillLevel);

    // Card tests and skill creation of the skill engine: false and recorded.
    bool IsHavePassiveSkill(Card* CardInfo, eSKCONDITION condition);
    void CreateTimingPassiveSkill(Card* CardInfo, eSKCONDITION condition);
    void CreateTriggerActionSkill(Card* ActionCard, eSKCONDITION condition);
    bool IsHaveActiveEffectCountSkill(Card* CardInfo, eSKCONDITION condition);
    void ProcActiveSkillEffectCount(Card* CardInfo, eSKCONDITION condition);
    // The attack-related passives (conditions 30 to 33) of a card and the card list they act on:
    // false and recorded ("IsValidAtAttackPassiveSkill", "IsValidAtAttackedPassiveSkill",
    // "CreateTimingPassiveSkill <condition>") until the skill engine acts.
    bool IsValidAtAttackPassiveSkill(Card* CardInfo);
    bool IsValidAtAttackedPassiveSkill(Card* CardInfo);
    using CardList = System::Collections::Generic::List<brask::Ref<Card>>;
    void CreateTimingPassiveSkill(Card* CardInfo, CardList* TargetList, eSKCONDITION condition, bool bCheckException);
    // Whether the active skill's conditions allow its use by the card view now: false for no row;
    // otherwise recorded ("IsValidActiveCondition <skill id>") and true until the conditions answer.
    bool IsValidActiveCondition(Skill* SkillData, BattleCard* BattleSkillCard);
    // The active skill of a card view used now: recorded ("CreateBattleActiveSkill <skill id>").
    void CreateBattleActiveSkill(BattleCard* BattleCardInfo, Skill* SkillData, User* OwnUser);
    // Whether the player or the computer picks the skill's target (target section 8 or 9).
    static bool IsTargetActiveSkill(Skill* SkillData);
    // Whether the skill's effect shows as an active-skill mark: a picked target, or condition 1.
    bool IsActiveEffectSkill(Skill* SkillData);
    // The weather skill of the clock tick (recorded as "CreateTickWeatherSkill <weather>").
    void CreateTickWeatherSkill(eWEATHER weather);

    // The skill-effect entries' prefabs that card views copy (set in the scene).
    brask::Ref<KestoEngine::GameObject> SkillEffectHPPrefab;
    brask::Ref<KestoEngine::GameObject> SkillEffectNotHPPrefab;
    brask::Ref<KestoEngine::GameObject> SkillEffectActivePrefab;

private:
    static inline brask::Ref<BattleSkillManager> s_Instance;
};
} // namespace game
