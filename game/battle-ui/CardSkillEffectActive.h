#pragma once
// CardSkillEffectActive: the mark over a card view of an active skill's effect on the card. Built
// so far: the effect entry it was given; its icons come with the skill presentation.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UISprite;
}

namespace game
{
class SKCardEffect;

class CardSkillEffectActive : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardSkillEffectActive, KestoEngine::ZedaDurerurod)
public:
    // Stores the effect entry shown.
    void SetEffect(SKCardEffect* effect) { m_Effect = effect; }

    brask::Ref<zunda::UISprite> SprIcon;
    brask::Ref<zunda::UISprite> SprEff;
    brask::Ref<SKCardEffect> m_Effect;
};
} // namespace game
