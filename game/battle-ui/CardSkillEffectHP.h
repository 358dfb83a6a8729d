#pragma once
// CardSkillEffectHP: the floating entry over a card view that shows an HP change by a skill effect.
// Built so far: the card view and place it belongs to and the effect it was given; its rise, its
// fade and its removal from the view's list come with the skill presentation.
#include "game/tables/SkillsRows.gen.h" // eSKEFFECT
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class TweenPosition;
}

namespace game
{
class BattleCard;

class CardSkillEffectHP : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardSkillEffectHP, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fInterval = 0.5f;

    // Stores the card view, the entry's place among those shown, the effect kind and its value.
    void SetEffect(BattleCard* BattleOwnCard, int32_t Index, eSKEFFECT type, float value);

    brask::Ref<KestoEngine::Transform> m_Parent;
    brask::Ref<KestoEngine::Transform> m_ParentInc;
    brask::Ref<KestoEngine::Transform> m_ParentDec;
    brask::Ref<zunda::TweenPosition> m_TwPos;
    int32_t m_Index;
    brask::Ref<BattleCard> m_OwnCard;
    // The effect shown.
    eSKEFFECT m_type;
    float m_fValue;
};
} // namespace game
