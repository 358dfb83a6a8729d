#include "game/skills/BattleSkillManager.h"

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
} // namespace

void BattleSkillManager::Awake()
{
    s_Instance = this;
    SkillConditionSlot::Install(&AskLiveManager);
}

bool BattleSkillManager::IsHaveConditionSkill(Skill* SkillData, eSKCONDITION condition)
{
    return SkillData->HasConditionOfKind(condition);
}

void BattleSkillManager::Register(brask::ClassBuilder<BattleSkillManager>& c)
{
    using Self = BattleSkillManager;
    c.Name("", "BattleSkillManager")
        .Method("Awake", &Self::Awake)
        .Method("IsHaveConditionSkill", &Self::IsHaveConditionSkill);
}
BRASK_REGISTER_AT_STARTUP(BattleSkillManager)
} // namespace game
