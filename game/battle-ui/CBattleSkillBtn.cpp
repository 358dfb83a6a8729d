/*
 * Puts the button in its starting state, with the disabled face shown, and registers its members
 * under their script names.
 */
#include "game/battle-ui/CBattleSkillBtn.h"

#include "game/match/Card.h"
#include "game/match/User.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
void CBattleSkillBtn::Awake()
{
    // The two faces are checked separately, so a button with just one of them bound still gets
    // that one set.
    if (m_ParentEnable != nullptr)
        m_ParentEnable->get_gameObject()->SetActive(false);
    if (m_ParentDisable != nullptr)
        m_ParentDisable->get_gameObject()->SetActive(true);
}

void CBattleSkillBtn::Register(brask::ClassBuilder<CBattleSkillBtn>& c)
{
    using Self = CBattleSkillBtn;
    c.Name("", "CBattleSkillBtn")
        .Field("m_ParentEnable", &Self::m_ParentEnable)
        .Field("m_ParentDisable", &Self::m_ParentDisable)
        .Method("Awake", &Self::Awake)
        .Method("UpdateSkillBtn", &Self::UpdateSkillBtn)
        .Method("IsValidSkill", &Self::IsValidSkill);
}
} // namespace game
