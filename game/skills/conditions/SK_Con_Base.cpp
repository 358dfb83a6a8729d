/*
 * Stores what a condition is judged on and supplies the base auto-play step, which hides the
 * active-skill information; registration then ties member names to the fields and methods.
 */
#include "game/skills/conditions/SK_Con_Base.h"

#include "game/battle-ui/BattlePanelManager.h"
#include "game/match/BattleCard.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/skills/CardSkill.h"

namespace game
{
void SK_Con_Base::SetCondition(CardSkill* _CardSkill, int32_t nValue, Card* targetCard, User* targetUser)
{
    // The derived tests read these four fields, so this must run before IsValidSkillEffect is
    // asked.
    OwnerSkill = _CardSkill;
    ConditionValue = nValue;
    Target = targetCard;
    TargetUser = targetUser;
}

void SK_Con_Base::ExecuteAutoPlayByActiveSkill(BattleCard* /*BattleSkillCard*/)
{
    // Without a battle panel there is nothing to hide and the call does nothing; the view argument
    // is unused here.
    if (BattlePanelManager* panel = BattlePanelManager::get_Instance())
        panel->ShowActiveSkillInfo(false, nullptr);
}

void SK_Con_Base::Register(brask::ClassBuilder<SK_Con_Base>& c)
{
    using Self = SK_Con_Base;
    // The strings are the lookup names, so renaming a C++ member leaves them unchanged unless they
    // are edited too.
    c.Name("", "SK_Con_Base")
        .Field("OwnerSkill", &Self::OwnerSkill)
        .Field("Target", &Self::Target)
        .Field("TargetUser", &Self::TargetUser)
        .Field("ConditionValue", &Self::ConditionValue)
        .Method("SetCondition", &Self::SetCondition)
        .Method("IsValidSkillEffect", &Self::IsValidSkillEffect)
        .Method("IsValidActiveCondition", &Self::IsValidActiveCondition)
        .Method("IsValidCreatePassiveConditionValue", &Self::IsValidCreatePassiveConditionValue)
        .Method("IsAutoPlayAfterActiveSkill", &Self::IsAutoPlayAfterActiveSkill)
        .Method("ExecuteAutoPlayByActiveSkill", &Self::ExecuteAutoPlayByActiveSkill)
        .Method("GetTriggerCheckTargetList", &Self::GetTriggerCheckTargetList);
}
} // namespace game
