#include "game/match/BattleAutoAIManager.h"

namespace game
{
void BattleAutoAIManager::Register(brask::ClassBuilder<BattleAutoAIManager>& c)
{
    using Self = BattleAutoAIManager;
    c.Name("", "BattleAutoAIManager")
        .Field("m_EnableAuto", &Self::m_EnableAuto)
        .Field("m_ReserveAuto", &Self::m_ReserveAuto)
        .Field("AutoAIPlaying", &Self::AutoAIPlaying);
}
} // namespace game
