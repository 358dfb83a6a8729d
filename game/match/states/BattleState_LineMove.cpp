#include "game/match/states/BattleState_LineMove.h"

namespace game
{
void BattleState_LineMove::Register(brask::ClassBuilder<BattleState_LineMove>& c)
{
    c.Name("", "BattleState_LineMove");
}
} // namespace game
