#include "game/battle-ui/CardSkillEffectNotHP.h"

namespace game
{
void CardSkillEffectNotHP::SetEffect(BattleCard* BattleOwnCard, int32_t Index, eSKEFFECT type, int32_t SkillId)
{
    m_OwnCard = BattleOwnCard;
    m_Index = Index;
    m_type = type;
    m_SkillId = SkillId;
}

void CardSkillEffectNotHP::Register(brask::ClassBuilder<CardSkillEffectNotHP>& c)
{
    using Self = CardSkillEffectNotHP;
    c.Name("", "CardSkillEffectNotHP")
        .Field("m_Index", &Self::m_Index)
        .Field("m_SkillId", &Self::m_SkillId)
        .Method("get_m_SkillId", &Self::get_m_SkillId);
}
} // namespace game
