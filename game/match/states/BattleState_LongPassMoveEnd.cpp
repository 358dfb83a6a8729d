#include "game/match/states/BattleState_LongPassMoveEnd.h"

namespace game
{
void BattleState_LongPassMoveEnd::Register(brask::ClassBuilder<BattleState_LongPassMoveEnd>& c)
{
    c.Name("", "BattleState_LongPassMoveEnd");
}
} // namespace game
