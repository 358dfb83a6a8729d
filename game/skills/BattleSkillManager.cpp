#include "game/skills/BattleSkillManager.h"

#include <string>

#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{

namespace
{
// The skill rows' condition slot: the manager answers while one is alive.
bool AskLiveManager(Skill* skill, eSKCONDITION condition, bool& answer)
{
    if (!BattleSkillManager::HasInstance())
        return false;
    answer = BattleSkillManager::get_Instance()->IsHaveConditionSkill(skill, condition);
    return true;
}

MatchClockSlot::Read s_Clock = nullptr;

std::string WithCondition(const char* call, eSKCONDITION condition)
{
    return std::string(call) + " " + std::to_string(static_cast<int32_t>(condition));
}
} // namespace

void MatchClockSlot::Install(Read read)
{
    s_Clock = read;
}

void BattleSkillManager::Awake()
{
    s_Instance = this;
    SkillConditionSlot::Install(&AskLiveManager);
}

bool BattleSkillManager::IsHaveConditionSkill(Skill* SkillData, eSKCONDITION condition)
{
    return SkillData->HasConditionOfKind(condition);
}

bool BattleSkillManager::RowHasEffect(Skill* SkillData, eSKEFFECT eEffect)
{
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
    return (c >= 19 && c <= 25) || c == 28 || (c >= 30 && c <= 35) || (c >= 49 && c <= 52) || c == 54 || c == 55 ||
           (c >= 58 && c <= 65);
}

bool BattleSkillManager::IsSkillEffectBuff(eSKEFFECT effectType)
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

bool BattleSkillManager::IsTimingCheckConditionSkill(Skill* SkillData)
{
    for (SkConditionInfo* slot : *SkillData->get_SkSkConditionInfoList())
        if (slot != nullptr && IsTimingCheckConditionSkill(static_cast<eSKCONDITION>(slot->get_Sk_condition())))
            return true;
    return false;
}

bool BattleSkillManager::IsSkillCardEffectShow(Skill* SkillData)
{
    if (SkillData == nullptr || SkillData->get_Sk_Type() == eSkType::ace)
        return false;
    if (SkillData->get_Sk_Type() == eSkType::passive)
        return IsTimingCheckConditionSkill(SkillData);
    return true;
}

bool BattleSkillManager::IsPossibleCreateTickPassiveSkill(int32_t min)
{
    MatchClockSlot::Clock clock{};
    // A period below 1 never comes round (the rows hold positive periods).
    if (s_Clock == nullptr || !s_Clock(clock) || clock.incRoundTick <= 0 || min <= 0)
        return false;
    const int32_t round = clock.roundTick / clock.incRoundTick;
    return clock.roundTick % clock.incRoundTick == 0 && round % min == 0;
}

bool BattleSkillManager::IsValidCreatePassiveProbability(int32_t nSkillIndex, int32_t nSkillLevel)
{
    Skill* row = TableHolders::GetSkill(nSkillIndex);
    if (row == nullptr)
        return false;
    const float rate =
        (row->get_Sk_Success_Per() + static_cast<float>(nSkillLevel - 1) * row->get_Sk_Success_Per_Growth()) * 100.0f;
    return SkillChanceRoll(100, static_cast<int32_t>(rate));
}

bool BattleSkillManager::IsHavePassiveSkill(Card* /*CardInfo*/, eSKCONDITION condition)
{
    SkillCalls::Record(WithCondition("IsHavePassiveSkill", condition));
    return false;
}

void BattleSkillManager::CreateTimingPassiveSkill(Card* /*CardInfo*/, eSKCONDITION condition)
{
    SkillCalls::Record(WithCondition("CreateTimingPassiveSkill", condition));
}

void BattleSkillManager::CreateTriggerActionSkill(Card* /*ActionCard*/, eSKCONDITION condition)
{
    SkillCalls::Record(WithCondition("CreateTriggerActionSkill", condition));
}

bool BattleSkillManager::IsHaveActiveEffectCountSkill(Card* /*CardInfo*/, eSKCONDITION condition)
{
    SkillCalls::Record(WithCondition("IsHaveActiveEffectCountSkill", condition));
    return false;
}

void BattleSkillManager::ProcActiveSkillEffectCount(Card* /*CardInfo*/, eSKCONDITION condition)
{
    SkillCalls::Record(WithCondition("ProcActiveSkillEffectCount", condition));
}

bool BattleSkillManager::IsValidAtAttackPassiveSkill(Card* /*CardInfo*/)
{
    SkillCalls::Record("IsValidAtAttackPassiveSkill");
    return false;
}

bool BattleSkillManager::IsValidAtAttackedPassiveSkill(Card* /*CardInfo*/)
{
    SkillCalls::Record("IsValidAtAttackedPassiveSkill");
    return false;
}

void BattleSkillManager::CreateTimingPassiveSkill(Card* /*CardInfo*/, CardList* /*TargetList*/, eSKCONDITION condition,
                                                  bool /*bCheckException*/)
{
    SkillCalls::Record(WithCondition("CreateTimingPassiveSkill", condition));
}

bool BattleSkillManager::IsValidActiveCondition(Skill* SkillData, BattleCard* /*BattleSkillCard*/)
{
    if (SkillData == nullptr)
        return false;
    SkillCalls::Record("IsValidActiveCondition " + std::to_string(SkillData->get_Sk_ID()));
    return true;
}

void BattleSkillManager::CreateBattleActiveSkill(BattleCard* /*BattleCardInfo*/, Skill* SkillData, User* /*OwnUser*/)
{
    SkillCalls::Record("CreateBattleActiveSkill " + std::to_string(SkillData != nullptr ? SkillData->get_Sk_ID() : 0));
}

bool BattleSkillManager::IsTargetActiveSkill(Skill* SkillData)
{
    const int32_t section = SkillData->get_Sk_Target_Section();
    return section == 8 || section == 9;
}

bool BattleSkillManager::IsActiveEffectSkill(Skill* SkillData)
{
    return IsTargetActiveSkill(SkillData) || IsHaveConditionSkill(SkillData, eSKCONDITION::SK_Con_Act_Valid);
}

void BattleSkillManager::CreateTickWeatherSkill(eWEATHER weather)
{
    SkillCalls::Record("CreateTickWeatherSkill " + std::to_string(static_cast<int32_t>(weather)));
}

void BattleSkillManager::Register(brask::ClassBuilder<BattleSkillManager>& c)
{
    using Self = BattleSkillManager;
    c.Name("", "BattleSkillManager")
        .Method("Awake", &Self::Awake)
        .Method("IsHaveConditionSkill", &Self::IsHaveConditionSkill)
        .Method("IsHaveSkillEffect", &Self::IsHaveSkillEffect)
        .Method("IsEffectActiveCountMaintainSkill", &Self::IsEffectActiveCountMaintainSkill)
        .Method("IsEffectActiveCountExecuteSkill", &Self::IsEffectActiveCountExecuteSkill)
        .Method("IsIncreaseByTickPassiveSkill", &Self::IsIncreaseByTickPassiveSkill)
        .Method("IsSkillCardEffectShow", &Self::IsSkillCardEffectShow)
        .Method("IsPossibleCreateTickPassiveSkill", &Self::IsPossibleCreateTickPassiveSkill)
        .Method("IsValidCreatePassiveProbability", &Self::IsValidCreatePassiveProbability)
        .Field("SkillEffectHPPrefab", &Self::SkillEffectHPPrefab)
        .Field("SkillEffectNotHPPrefab", &Self::SkillEffectNotHPPrefab)
        .Field("SkillEffectActivePrefab", &Self::SkillEffectActivePrefab)
        .Method("IsActiveEffectSkill", &Self::IsActiveEffectSkill)
        .Method("CreateTickWeatherSkill", &Self::CreateTickWeatherSkill);
}
BRASK_REGISTER_AT_STARTUP(BattleSkillManager)
} // namespace game
