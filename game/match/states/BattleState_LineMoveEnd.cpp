#include "game/match/states/BattleState_LineMoveEnd.h"

namespace game
{
void BattleState_LineMoveEnd::Register(brask::ClassBuilder<BattleState_LineMoveEnd>& c)
{
    c.Name("", "BattleState_LineMoveEnd");
}
} // namespace game
