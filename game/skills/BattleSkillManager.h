#pragma once
// BattleSkillManager: the match scene's skill service, one component reached through Instance.
// Sections:
//   - lifetime, the prefabs of the card views' effect icons;
//   - creation (BattleSkillManagerCreate.cpp): the creation chances and every path that makes the
//     match's standing skills (ace, active, passive, Vorn-stone, job, team-affection, arena,
//     revision-match, club, weather and weather-immunity skills); a created skill runs its effect
//     objects in order and is not kept;
//   - display values: what the buff icons, the card info popup and the battle log show;
//   - checks (this file): the tests of skill rows and cards, the goalkeeper-guard and tick chances,
//     the condition checks made through fresh condition objects;
//   - moments of play (BattleSkillManagerMoments.cpp): the timing passives, trigger actions and
//     count-executed active skills a moment fires, in that order.
#include <string>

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
class CardSkill;
class SK_Con_Base;
class User;
enum class eSTATE_BATTLESCENE : int32_t;
enum class eBATTLELOG : int32_t;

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
    using CardList = System::Collections::Generic::List<brask::Ref<Card>>;
    using SkillList = System::Collections::Generic::List<brask::Ref<CardSkill>>;
    using ConditionValues = System::Collections::Generic::List<eSKCONDITION>;

    static constexpr int32_t c_nStrikerJobSkill = 901;
    static constexpr int32_t c_nAttackerJobSkill1 = 911;
    static constexpr int32_t c_nAttackerJobSkill2 = 912;
    static constexpr int32_t c_nAssistorJobSkill = 921;
    static constexpr int32_t c_nDefenderJobSkill1 = 931;
    static constexpr int32_t c_nDefenderJobSkill2 = 932;
    static constexpr int32_t c_nLeaderJobSkill1 = 941;
    static constexpr int32_t c_nLeaderJobSkill2 = 942;
    static constexpr int32_t c_nTeamAffectionSkill = 961;
    static constexpr int32_t c_nPVPSkill = 799001;

    // ---- Lifetime
    // The manager set by its Awake; compares equal to null once its object is destroyed.
    static BattleSkillManager* get_Instance() { return s_Instance.Get(); }
    // Whether a live manager exists (the engine's object comparison).
    static bool HasInstance() { return !(s_Instance == nullptr); }
    static void ResetForTests() { s_Instance = nullptr; }
    // Becomes the instance with an empty active-skill list and fills the rows' condition slot.
    void Awake();
    void OnDestroy();

    // ---- Creation chances
    // One draw of the engine stream against the row's chance at that level, in whole percent;
    // false for an unknown skill, without a draw.
    bool IsValidCreatePassiveProbability(int32_t nSkillIndex, int32_t nSkillLevel);
    float GetSkillProbability(Card* CardInfo, Skill* SkillData);
    bool CalcProbabilitySkillCreate(Card* CardInfo, Skill* SkillData);
    // A row with an all-ability effect (77, 78, 107 or 108).
    bool IsAbilitySkill(Skill* SkillData);

    // ---- Creation
    void CreateBattleAceSkill(User* player);
    void CreateBattleAceSkillByMatch(User* player, int32_t MatchAceSkillId);
    void CreateBattleFriendAceSkill(User* player);
    void CreatePVPAceSkill(User* player, Card* AceCardInfo);
    void CreateAceSkill(Card* CardInfo, Skill* SkillData, User* OwnUser);
    void CreateBattleActiveSkill(BattleCard* BattleCardInfo, Skill* SkillData, User* OwnUser);
    void CreateBattleActiveSkillTarget(BattleCard* BattleCardInfo, Skill* SkillData, User* OwnUser,
                                       CardList* TargetList);
    void CreateBattlePassiveSkill(User* OwnUser, int32_t nMatchDBSkillLevel, bool AbilitySkill);
    void CreateBattleVornStonesSkill(User* OwnUser);
    void CreateBattleJobSkill(User* player);
    void CreateBattleTeamAffectionSkill(User* player);
    void CreateRivalBattleTeamAffectionSkill(User* RivalPlayer);
    void CreateArenaBuffSkill(User* player);
    void CreateRevisionMatchSkill(Match* MatchData, User* player);
    void CreateClubSkill(User* player, int32_t nBuildLevel);
    void CreateWeatherSkill(int32_t nWeather);
    void CreateTickWeatherSkill(int32_t nWeather);
    void CreateTickWeatherSkill(eWEATHER weather) { CreateTickWeatherSkill(static_cast<int32_t>(weather)); }
    void CreateWeatherImmunitySkill(User* player);
    void SetWeatherSkillTargetList(User* player, Skill* SkillData, int32_t nWeather, CardList* TargetList);

    // ---- Display values
    void SetSkillEffectValue(Card* CardInfo, SKCardEffect* CardEffect, brask::Array<float>* arValues);
    void GetSkillEffectValues(Skill* SkillData, brask::Array<float>* retEffectValues, int32_t CardLevel,
                              int32_t SkillLevel);
    static std::string GetEffectValue(eSKEFFECT Type, float fValue);
    static std::string GetEffectTypeSpriteName(eSKEFFECT Type);
    static bool IsRateSkill(eSKEFFECT effect);

    // ---- Tests of rows and values
    bool IsHaveConditionSkill(Skill* SkillData, eSKCONDITION condition);
    static bool IsTimingCheckConditionSkill(eSKCONDITION condition);
    static bool IsTimingCheckConditionSkill(Skill* SkillData);
    static bool IsIncreaseByTickPassiveSkill(eSKCONDITION condition)
    {
        return condition == eSKCONDITION::SK_Con_IncByTick;
    }
    bool IsIncreaseByTickPassiveSkill(Skill* SkillData);
    static bool IsCommandSkill(eSKCONDITION condition);
    bool IsTriggerSkill(Skill* SkillData);
    bool IsEffectActiveCountMaintainSkill(Skill* SkillData);
    bool IsEffectActiveCountExecuteSkill(Skill* SkillData);
    bool IsHaveSkillEffect(Skill* SkillData, eSKEFFECT eEffect) { return RowHasEffect(SkillData, eEffect); }
    static bool RowHasEffect(Skill* SkillData, eSKEFFECT eEffect);
    static bool IsIncHPSkillEffect(eSKEFFECT effect) { return effect == eSKEFFECT::SK_Eff_IncRateHP; }
    bool IsActiveIncHPSkill(Skill* SkillData);
    static bool IsTargetSkill(Skill* SkillData, eSKTARGET eTarget);
    // Whether the player or the computer picks the skill's target (target section 8 or 9).
    static bool IsTargetActiveSkill(Skill* SkillData);
    // Whether the skill's effect shows as an active-skill mark: a picked target, or condition 1.
    bool IsActiveEffectSkill(Skill* SkillData);
    // Whether an effect kind counts as a buff (a raising effect); every other kind is a debuff.
    // Inline: the resource names ask it without the skill engine.
    static bool IsSkillEffectBuff(eSKEFFECT effectType);
    bool IsSkillCardEffectShow(Skill* SkillData);
    // Every value of the list is held by a condition slot of the row (an empty list: true).
    bool IsValidConditionCheck(Skill* SkillData, ConditionValues* conditionlist);

    // ---- Tests of cards
    bool IsHavePassiveSkill(Card* CardInfo, eSKCONDITION condition);
    bool IsValidAtAttackPassiveSkill(Card* CardInfo);
    bool IsValidAtAttackedPassiveSkill(Card* CardInfo);
    bool IsHaveActiveEffectCountExecuteSkill(Card* CardInfo);
    bool IsHaveActiveEffectCountSkill(Card* CardInfo, eSKCONDITION condition);
    bool IsSkillExecuting(Card* CardInfo);
    bool IsExecuteSkillShow(eSTATE_BATTLESCENE SceneState);

    // ---- Chances of moments
    bool VaildGoalKeeperGuardProbability(Card* GKCard, int32_t nSkillLevel);
    // On the first clock tick of a game minute whose number is a multiple of `min` (false
    // without a match engine or for a period below 1).
    bool IsPossibleCreateTickPassiveSkill(int32_t min);

    // ---- Condition checks through fresh condition objects
    bool IsValidActiveCondition(Skill* SkillData, BattleCard* BattleSkillCard);
    SK_Con_Base* IsAutoPlayAfterActiveSkill(Skill* SkillData, BattleCard* BattleSkillCard);
    bool IsValidCreatePassiveConditionValue(Skill* SkillData, Card* SkillCard);

    // ---- Moments of play
    void CreateTimingPassiveSkill(Card* CardInfo, eSKCONDITION condition);
    void CreateTimingPassiveSkill(Card* CardInfo, CardList* TargetList, eSKCONDITION condition, bool bCheckException);
    void CreateTriggerActionSkill(Card* ActionCard, eSKCONDITION condition);
    void CreateTriggerActionSkill(Card* ActionCard, eSKCONDITION TriggerCondition, eSKCONDITION ActionCondition);
    void CreateTriggerTimingCardPassiveSkill(Card* CardInfo, ConditionValues* conditionList);
    void CreateTriggerTimingCardJobSkill(Card* CardInfo, ConditionValues* conditionList);
    void ProcActiveSkillEffectCount(Card* CardInfo, eSKCONDITION condition);
    void CreateActiveEffectCountExecuteSkillEffect(Card* CardInfo, eSKCONDITION condition);

    // Runs a filled skill's effect objects in order at `level`: on their own targets, or on
    // `targets` when given.
    static void FireSkill(CardSkill* skill, int32_t level, CardList* targets = nullptr);

    // The skill-effect entries' prefabs that card views copy (set in the scene).
    brask::Ref<KestoEngine::GameObject> SkillEffectHPPrefab;
    brask::Ref<KestoEngine::GameObject> SkillEffectNotHPPrefab;
    brask::Ref<KestoEngine::GameObject> SkillEffectActivePrefab;
    // Read by IsSkillExecuting and IsExecuteSkillShow; nothing in the match adds to it.
    brask::Ref<SkillList> CardActiveSkillList;

private:
    // The timing skills of one card for a moment, with or without a target list.
    void CreateTimingCardPassiveSkill(Card* CardInfo, CardList* TargetList, eSKCONDITION condition,
                                      bool bCheckException);
    void CreateTimingVornStoneSkill(Card* CardInfo, CardList* TargetList, eSKCONDITION condition, bool bCheckException);
    void CreateTimingCardJobSkill(Card* CardInfo, CardList* TargetList, eSKCONDITION condition, bool bCheckException);
    // The extra-action and black-out exceptions of a timing skill raised for a target list.
    static bool SkipForException(Skill* row, CardList* TargetList);
    template <class Fill>
    void FireTiming(Card* card, CardList* targets, eSKCONDITION condition, bool bCheckException, Skill* row,
                    int32_t level, eBATTLELOG kind, Fill fill);

    static inline brask::Ref<BattleSkillManager> s_Instance;
};

inline bool BattleSkillManager::IsSkillEffectBuff(eSKEFFECT effectType)
{
    const int32_t e = static_cast<int32_t>(effectType);
    auto in = [e](int32_t from, int32_t to) { return e >= from && e <= to; };
    if (in(1, 4) || in(11, 14) || in(32, 35) || in(47, 52) || in(70, 75) || in(81, 91))
        return true;
    switch (e)
    {
        case 7:
        case 8:
        case 16:
        case 20:
        case 22:
        case 24:
        case 26:
        case 28:
        case 30:
        case 39:
        case 42:
        case 44:
        case 54:
        case 56:
        case 57:
        case 59:
        case 60:
        case 62:
        case 64:
        case 66:
        case 68:
        case 77:
        case 97:
        case 99:
        case 101:
        case 103:
        case 105:
        case 107:
        case 110: return true;
        default: return false;
    }
}
} // namespace game
