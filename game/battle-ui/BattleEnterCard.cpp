#include "game/battle-ui/BattleEnterCard.h"

namespace game
{
brask::Enumerator BattleEnterCard::SetCardInfo(Card* CardInfo, User* player)
{
    m_CardInfo = CardInfo;
    m_Owner = player;
    ++m_nShown;
    co_return;
}

void BattleEnterCard::Register(brask::ClassBuilder<BattleEnterCard>& c)
{
    using Self = BattleEnterCard;
    c.Name("", "BattleEnterCard").Field("m_nShown", &Self::m_nShown);
}
} // namespace game
