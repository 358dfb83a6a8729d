#pragma once
// CBattleSkillBtn: the battle skill button. It always looks unavailable: its enabled face is
// hidden at Awake, nothing updates it and no skill is valid for it.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class Card;
class User;

class CBattleSkillBtn : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CBattleSkillBtn, KestoEngine::ZedaDurerurod)
public:
    void Awake();
    void UpdateSkillBtn(User* /*ActionOwner*/) {}
    bool IsValidSkill(User* /*player*/, Card* /*CardInfo*/) { return false; }

    brask::Ref<KestoEngine::Transform> m_ParentEnable;
    brask::Ref<KestoEngine::Transform> m_ParentDisable;
};
} // namespace game
