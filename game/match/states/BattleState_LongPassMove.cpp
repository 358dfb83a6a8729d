#include "game/match/states/BattleState_LongPassMove.h"

namespace game
{
void BattleState_LongPassMove::Register(brask::ClassBuilder<BattleState_LongPassMove>& c)
{
    using Self = BattleState_LongPassMove;
    c.Name("", "BattleState_LongPassMove")
        .Field("m_nMoveInCards", &Self::m_nMoveInCards)
        .Method("SetMoveInCardByLongPass", &Self::SetMoveInCardByLongPass);
}
} // namespace game
