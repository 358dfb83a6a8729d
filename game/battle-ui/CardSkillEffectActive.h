#pragma once
// CardSkillEffectActive: the mark over a card view of an active skill's effect on the card: the
// skill's icon and the buff mark of the effect's kind.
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
    // Shows the entry's skill icon and buff mark (an entry of an unknown skill keeps the icon).
    void SetEffect(SKCardEffect* effect);

    brask::Ref<zunda::UISprite> SprIcon;
    brask::Ref<zunda::UISprite> SprEff;
    // The effect entry shown.
    brask::Ref<SKCardEffect> m_Effect;
};
} // namespace game
