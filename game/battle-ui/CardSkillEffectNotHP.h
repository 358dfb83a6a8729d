#pragma once
// CardSkillEffectNotHP: the floating entry over a card view that names a skill whose effect other
// than HP touched the card. Built so far: the card view and place it belongs to, the effect kind
// and the skill; its animation and its removal from the view's list come with the skill
// presentation.
#include "game/tables/SkillsRows.gen.h" // eSKEFFECT
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class BattleCard;

class CardSkillEffectNotHP : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardSkillEffectNotHP, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fInterval = 0.5f;

    // Stores the card view, the entry's place among those shown, the effect kind and the skill.
    void SetEffect(BattleCard* BattleOwnCard, int32_t Index, eSKEFFECT type, int32_t SkillId);
    int32_t get_m_SkillId() { return m_SkillId; }

    eSKEFFECT m_type;
    brask::Ref<KestoEngine::Transform> m_Parent;
    brask::Ref<KestoEngine::Transform> m_ParentBuff;
    brask::Ref<KestoEngine::Transform> m_ParentDeBuff;
    int32_t m_Index;
    brask::Ref<BattleCard> m_OwnCard;
    int32_t m_SkillId;
};
} // namespace game
