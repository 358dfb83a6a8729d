/*
 * Answers questions about skills during a match and fires their effects. The row tests look
 * through a skill's condition and effect slots, and the card tests apply them to the skills a card
 * has from its character, its stones and its job. The condition checks build a condition object
 * from a slot's number and let it decide. Awake creates the list of running skills and installs
 * the hook through which skill rows reach the manager; the match clock comes in separately through
 * MatchClockSlot, and the periodic test says no until it is installed.
 */
#include "game/skills/BattleSkillManager.h"

#include <cmath>

#include "game/battle-ui/BattleInfo.h"
#include "game/match/BattleCard.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/player/VornStone.h"
#include "game/skills/CardSkill.h"
#include "game/skills/SkillCardWalk.h"
#include "game/skills/SkillClasses.h"
#include "game/skills/conditions/SK_Con_Base.h"
#include "game/skills/effects/SK_Eff_Base.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
namespace
{
// The skill rows' condition slot: the manager answers while one is alive.
bool AskLiveManager(Skill* skill, eSKCONDITION condition, bool& answer)
{
    // The return value says whether there was a manager to ask, and the result itself goes into
    // answer. On false, answer is left untouched.
    if (!BattleSkillManager::HasInstance())
        return false;
    answer = BattleSkillManager::get_Instance()->IsHaveConditionSkill(skill, condition);
    return true;
}

MatchClockSlot::Read s_Clock = nullptr;

bool InRange(int32_t v, int32_t from, int32_t to)
{
    return v >= from && v <= to;
}

// Whether any skill the card has learnt or carries (character slots 1 and up, with a level when
// `needLevel`; the stone pairs `stoneOk` picks; job skills) has the condition.
template <class StoneOk, class Has> bool AnyCardSkill(Card* card, bool needLevel, StoneOk stoneOk, Has has)
{
    // The two walks are not cut short on a hit; found makes the remaining callbacks do nothing.
    bool found = false;
    skillwalk::CharacterSkills(card, [&](int32_t slot, int32_t /*id*/) {
        // Level 0 means the slot is not learnt yet, which matters only when the caller asks for a
        // level.
        if (found || (needLevel && card->GetSpecializeSkillLv(slot) == 0))
            return;
        Skill* row = RawOf(card->data)->GetSpecializedSkill(slot);
        found = row != nullptr && has(row);
    });
    skillwalk::StonePairs(card, [&](VornStone* stone, SkillLevel* pair) {
        if (!found && stoneOk(stone, pair) && pair->get_SkillData() != nullptr)
            found = has(pair->get_SkillData());
    });
    // Job skills have no level test, whatever needLevel says, and an id without a table row is
    // passed over.
    if (!found && card->ListJobSkillList != nullptr)
        for (int32_t id : *card->ListJobSkillList)
            if (Skill* row = TableHolders::GetSkill(id); row != nullptr && has(row))
                return true;
    return found;
}

bool PairHasLevel(VornStone*, SkillLevel* pair)
{
    // This reads the level of the single skill on the stone, not the level of the stone itself.
    return pair->get_Level() != 0;
}
} // namespace

void MatchClockSlot::Install(Read read)
{
    // A later call replaces the earlier reader, and null takes it away again.
    s_Clock = read;
}

// ---- Lifetime

void BattleSkillManager::Awake()
{
    s_Instance = this;
    // The list has to exist before IsSkillExecuting or IsExecuteSkillShow runs, as both walk it
    // without a null test.
    CardActiveSkillList = SkillList::New();
    // The hook is not taken out in OnDestroy; AskLiveManager copes by testing for a manager at
    // each call.
    SkillConditionSlot::Install(&AskLiveManager);
}

void BattleSkillManager::OnDestroy()
{
    s_Instance = nullptr;
}

// ---- Tests of rows and values

bool BattleSkillManager::IsHaveConditionSkill(Skill* SkillData, eSKCONDITION condition)
{
    // The row must not be null; AnyCardSkill and IsSkillCardEffectShow filter out null rows before
    // they get here.
    return SkillData->HasConditionOfKind(condition);
}

bool BattleSkillManager::RowHasEffect(Skill* SkillData, eSKEFFECT eEffect)
{
    // One matching slot is enough, and empty slots are skipped.
    for (SkEffectInfo* slot : *SkillData->get_SkEffectInfoList())
        if (slot != nullptr && slot->get_Sk_Effect() == static_cast<int32_t>(eEffect))
            return true;
    return false;
}

bool BattleSkillManager::IsEffectActiveCountMaintainSkill(Skill* SkillData)
{
    return IsHaveConditionSkill(SkillData, eSKCONDITION::SK_Con_ActiveCountMaintain);
}

bool BattleSkillManager::IsEffectActiveCountExecuteSkill(Skill* SkillData)
{
    return IsHaveConditionSkill(SkillData, eSKCONDITION::SK_Con_ActiveCountExecute);
}

bool BattleSkillManager::IsIncreaseByTickPassiveSkill(Skill* SkillData)
{
    return IsHaveConditionSkill(SkillData, eSKCONDITION::SK_Con_IncByTick);
}

bool BattleSkillManager::IsTimingCheckConditionSkill(eSKCONDITION condition)
{
    const int32_t c = static_cast<int32_t>(condition);
    // The ranges include both ends and rest on the enum's numbers, so renumbering eSKCONDITION
    // changes the result. For example, 25 and 28 count, while 26, 29 and 53 do not.
    return InRange(c, 19, 25) || c == 28 || InRange(c, 30, 35) || InRange(c, 49, 52) || c == 54 || c == 55 ||
           InRange(c, 58, 65);
}

bool BattleSkillManager::IsTimingCheckConditionSkill(Skill* SkillData)
{
    for (SkConditionInfo* slot : *SkillData->get_SkSkConditionInfoList())
        if (slot != nullptr && IsTimingCheckConditionSkill(static_cast<eSKCONDITION>(slot->get_Sk_condition())))
            return true;
    return false;
}

bool BattleSkillManager::IsCommandSkill(eSKCONDITION condition)
{
    // Kinds 41 to 45 lie outside the timing ranges above, so a command condition is never a timing
    // condition as well.
    return InRange(static_cast<int32_t>(condition), 41, 45);
}

bool BattleSkillManager::IsTriggerSkill(Skill* SkillData)
{
    // Kinds 60 to 64 lie inside the timing range 58 to 65, so each row that passes here also
    // passes IsTimingCheckConditionSkill.
    for (SkConditionInfo* slot : *SkillData->get_SkSkConditionInfoList())
        if (slot != nullptr && InRange(slot->get_Sk_condition(), 60, 64))
            return true;
    return false;
}

bool BattleSkillManager::IsActiveIncHPSkill(Skill* SkillData)
{
    // All three must hold: an active skill, the valid-while-active condition and an HP rate effect
    // in some slot.
    return SkillData->get_Sk_Type() == eSkType::active &&
           IsHaveConditionSkill(SkillData, eSKCONDITION::SK_Con_Act_Valid) &&
           RowHasEffect(SkillData, eSKEFFECT::SK_Eff_IncRateHP);
}

bool BattleSkillManager::IsTargetSkill(Skill* SkillData, eSKTARGET eTarget)
{
    return SkillData->get_Sk_Target_Section() == static_cast<int32_t>(eTarget);
}

bool BattleSkillManager::IsTargetActiveSkill(Skill* SkillData)
{
    const int32_t section = SkillData->get_Sk_Target_Section();
    return section == 8 || section == 9;
}

bool BattleSkillManager::IsActiveEffectSkill(Skill* SkillData)
{
    // Either is enough: a target section of 8 or 9, or the condition.
    return IsTargetActiveSkill(SkillData) || IsHaveConditionSkill(SkillData, eSKCONDITION::SK_Con_Act_Valid);
}

bool BattleSkillManager::IsSkillCardEffectShow(Skill* SkillData)
{
    if (SkillData == nullptr || SkillData->get_Sk_Type() == eSkType::ace)
        return false;
    // A passive skill shows its effect only if one of its conditions is tied to a moment. Null and
    // ace rows were turned away above, and the remaining types show theirs without a further test.
    if (SkillData->get_Sk_Type() == eSkType::passive)
        return IsTimingCheckConditionSkill(SkillData);
    return true;
}

bool BattleSkillManager::IsValidConditionCheck(Skill* SkillData, ConditionValues* conditionlist)
{
    // No list means no demand. An empty list also passes, while a filled one needs every condition
    // in it to be on the row.
    if (conditionlist == nullptr)
        return true;
    for (eSKCONDITION value : *conditionlist)
        if (!IsHaveConditionSkill(SkillData, value))
            return false;
    return true;
}

// ---- Tests of cards

bool BattleSkillManager::IsHavePassiveSkill(Card* CardInfo, eSKCONDITION condition)
{
    // The rows' skill type is not read: a skill counts by its condition and level alone.
    return AnyCardSkill(CardInfo, true, &PairHasLevel,
                        [this, condition](Skill* row) { return IsHaveConditionSkill(row, condition); });
}

bool BattleSkillManager::IsValidAtAttackPassiveSkill(Card* CardInfo)
{
    // Here a stone's skills count when the stone itself has a level, while the other card tests
    // look at the level of each skill on it.
    return AnyCardSkill(
        CardInfo, true, [](VornStone* stone, SkillLevel*) { return stone->get_Lv() != 0; },
        [this](Skill* row) {
            return IsHaveConditionSkill(row, eSKCONDITION::SK_Con_AtAttackToMe) ||
                   IsHaveConditionSkill(row, eSKCONDITION::SK_Con_AtAttackToYou);
        });
}

bool BattleSkillManager::IsValidAtAttackedPassiveSkill(Card* CardInfo)
{
    // Character skills count here even at level 0, as needLevel is false; stone skills still need
    // a level of their own.
    return AnyCardSkill(CardInfo, false, &PairHasLevel, [this](Skill* row) {
        return IsHaveConditionSkill(row, eSKCONDITION::SK_Con_AtAttackedToMe) ||
               IsHaveConditionSkill(row, eSKCONDITION::SK_Con_AtAttackedToYou);
    });
}

bool BattleSkillManager::IsHaveActiveEffectCountExecuteSkill(Card* CardInfo)
{
    // Only the character's active skill is looked at, and a card without data or without such a
    // skill gives false.
    Skill* active = CardInfo->data != nullptr ? RawOf(CardInfo->data)->get_ActiveSkill() : nullptr;
    return active != nullptr && IsEffectActiveCountExecuteSkill(active);
}

bool BattleSkillManager::IsHaveActiveEffectCountSkill(Card* CardInfo, eSKCONDITION /*condition*/)
{
    Skill* active = CardInfo->data != nullptr ? RawOf(CardInfo->data)->get_ActiveSkill() : nullptr;
    // The condition argument has no influence; either of the two count conditions will do.
    return active != nullptr && (IsEffectActiveCountMaintainSkill(active) || IsEffectActiveCountExecuteSkill(active));
}

bool BattleSkillManager::IsSkillExecuting(Card* CardInfo)
{
    for (CardSkill* skill : *CardActiveSkillList)
        if (skill->get_CardInfo() == CardInfo)
            return true;
    return false;
}

bool BattleSkillManager::IsExecuteSkillShow(eSTATE_BATTLESCENE /*SceneState*/)
{
    // The scene state is not used: one running skill owned by the player's side is enough.
    for (CardSkill* skill : *CardActiveSkillList)
        if (skill->IsSkillOwnerUserPlayer())
            return true;
    return false;
}

// ---- Chances of moments

bool BattleSkillManager::VaildGoalKeeperGuardProbability(Card* GKCard, int32_t nSkillLevel)
{
    const int32_t maxHP = GKCard->get_MaxHP();
    // The cast keeps the division from dropping its fraction. 44 of 90 HP gives about 48.9 and
    // passes at once, while 45 of 90 gives exactly 50 and goes on to the roll. A maximum of 0
    // counts as a share of 0 and passes too.
    const float share = maxHP > 0 ? GKCard->get_HP() / static_cast<float>(maxHP) * 100.0f : 0.0f;
    if (share < 50.0f)
        return true;
    // The second argument grows by 20 a level: 0 at level 1, 40 at level 3.
    return SkillChanceRoll(100, 20 * nSkillLevel - 20);
}

bool BattleSkillManager::IsPossibleCreateTickPassiveSkill(int32_t min)
{
    MatchClockSlot::Clock clock{};
    // A period below 1 never comes round (the rows hold positive periods).
    if (s_Clock == nullptr || !s_Clock(clock) || clock.incRoundTick <= 0 || min <= 0)
        return false;
    const int32_t round = clock.roundTick / clock.incRoundTick;
    // The tick must fall on a whole round, and that round on a multiple of min. With 5 ticks a
    // round and min 3, tick 30 is round 6 and passes, tick 35 is round 7 and fails, and tick 32 is
    // no whole round. Tick 0 passes for any positive min.
    return clock.roundTick % clock.incRoundTick == 0 && round % min == 0;
}

// ---- Condition checks

bool BattleSkillManager::IsValidActiveCondition(Skill* SkillData, BattleCard* BattleSkillCard)
{
    if (SkillData == nullptr)
        return false;
    // Only the first condition slot is looked at. Kind 0 means no condition, which holds, while a
    // kind that yields no object counts as not met.
    if (SkillData->get_Sk_condition1() == 0)
        return true;
    SK_Con_Base* condition = SkillClasses::NewCondition(SkillData->get_Sk_condition1());
    return condition != nullptr && condition->IsValidActiveCondition(BattleSkillCard);
}

SK_Con_Base* BattleSkillManager::IsAutoPlayAfterActiveSkill(Skill* SkillData, BattleCard* /*BattleSkillCard*/)
{
    if (SkillData == nullptr || SkillData->get_Sk_condition1() == 0)
        return nullptr;
    SK_Con_Base* condition = SkillClasses::NewCondition(SkillData->get_Sk_condition1());
    // The caller gets the condition object itself as the yes, and null as the no; a row without a
    // first condition is also a no.
    return condition != nullptr && condition->IsAutoPlayAfterActiveSkill() ? condition : nullptr;
}

bool BattleSkillManager::IsValidCreatePassiveConditionValue(Skill* SkillData, Card* SkillCard)
{
    if (SkillData == nullptr)
        return false;
    // Rows whose check flag is not 1 pass without their conditions being looked at.
    if (SkillData->get_Sk_condition_check() != 1)
        return true;
    for (SkConditionInfo* slot : *SkillData->get_SkSkConditionInfoList())
    {
        // An empty slot is read as kind 0 and skipped, which also keeps the slot from being used
        // while null further down. One unmet condition, or a kind without a class, fails the whole
        // row.
        const int32_t kind = slot != nullptr ? slot->get_Sk_condition() : 0;
        if (kind == 0)
            continue;
        SK_Con_Base* condition = SkillClasses::NewCondition(kind);
        if (condition == nullptr ||
            !condition->IsValidCreatePassiveConditionValue(SkillCard, slot->get_Sk_condition_value()))
            return false;
    }
    return true;
}

// ---- Firing

void BattleSkillManager::FireSkill(CardSkill* skill, int32_t level, CardList* targets)
{
    // Effects run in list order, and each is told its index, so reordering the list changes the
    // index an effect receives.
    for (int32_t i = 0; i < skill->SkillEffectList->get_Count(); ++i)
    {
        SK_Eff_Base* effect = skill->SkillEffectList->get_Item(i);
        // Null targets choose the overload without a target list. An empty list is not the same:
        // it is handed on as it is.
        if (targets != nullptr)
            effect->ExecuteSkillEffect(skill, targets, i, level);
        else
            effect->ExecuteSkillEffect(skill, i, level);
    }
}

void BattleSkillManager::Register(brask::ClassBuilder<BattleSkillManager>& c)
{
    using Self = BattleSkillManager;
    // brask::Overload spells out the signature where a method name has several, since the bare
    // member pointer would be ambiguous there.
    c.Name("", "BattleSkillManager")
        .Field("SkillEffectHPPrefab", &Self::SkillEffectHPPrefab)
        .Field("SkillEffectNotHPPrefab", &Self::SkillEffectNotHPPrefab)
        .Field("SkillEffectActivePrefab", &Self::SkillEffectActivePrefab)
        .Field("CardActiveSkillList", &Self::CardActiveSkillList)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("IsHaveConditionSkill", &Self::IsHaveConditionSkill)
        .Method("IsHaveSkillEffect", &Self::IsHaveSkillEffect)
        .Method("IsEffectActiveCountMaintainSkill", &Self::IsEffectActiveCountMaintainSkill)
        .Method("IsEffectActiveCountExecuteSkill", &Self::IsEffectActiveCountExecuteSkill)
        .Method("IsIncreaseByTickPassiveSkill", brask::Overload<bool(Skill*)>(&Self::IsIncreaseByTickPassiveSkill))
        .Method("IsSkillCardEffectShow", &Self::IsSkillCardEffectShow)
        .Method("IsPossibleCreateTickPassiveSkill", &Self::IsPossibleCreateTickPassiveSkill)
        .Method("IsValidCreatePassiveProbability", &Self::IsValidCreatePassiveProbability)
        .Method("IsActiveEffectSkill", &Self::IsActiveEffectSkill)
        .Method("IsHavePassiveSkill", &Self::IsHavePassiveSkill)
        .Method("CreateBattleActiveSkill", &Self::CreateBattleActiveSkill)
        .Method("CreateTickWeatherSkill", brask::Overload<void(int32_t)>(&Self::CreateTickWeatherSkill))
        .Method("VaildGoalKeeperGuardProbability", &Self::VaildGoalKeeperGuardProbability);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterBattleSkillManagerClasses()
{
    brask::ClassOf<BattleSkillManager>();
}
} // namespace game
