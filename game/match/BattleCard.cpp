#include "game/match/BattleCard.h"

#include "game/match/User.h"

namespace game
{
void BattleCard::Register(brask::ClassBuilder<BattleCard>& c)
{
    c.Name("", "BattleCard")
        .Field("m_CardInfo", &BattleCard::m_CardInfo)
        .Field("m_Owner", &BattleCard::m_Owner)
        .Field("m_DetailPos", &BattleCard::m_DetailPos)
        .Method("UpdateStatus", &BattleCard::UpdateStatus);
}
} // namespace game
