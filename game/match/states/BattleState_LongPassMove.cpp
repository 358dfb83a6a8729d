#include "game/match/states/BattleState_LongPassMove.h"

namespace game
{
void BattleState_LongPassMove::Register(brask::ClassBuilder<BattleState_LongPassMove>& c)
{
    c.Name("", "BattleState_LongPassMove");
}
} // namespace game
