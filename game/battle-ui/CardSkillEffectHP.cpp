#include "game/battle-ui/CardSkillEffectHP.h"

namespace game
{
void CardSkillEffectHP::SetEffect(BattleCard* BattleOwnCard, int32_t Index, eSKEFFECT type, float value)
{
    m_OwnCard = BattleOwnCard;
    m_Index = Index;
    m_type = type;
    m_fValue = value;
}

void CardSkillEffectHP::Register(brask::ClassBuilder<CardSkillEffectHP>& c)
{
    using Self = CardSkillEffectHP;
    c.Name("", "CardSkillEffectHP").Field("m_Index", &Self::m_Index);
}
} // namespace game
