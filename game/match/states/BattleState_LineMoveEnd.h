#pragma once
// BattleState_LineMoveEnd: the battle state STATE_LINEMOVEEND (9), the end of a line move; leaves at once for the next
// turn. Its steps are not built yet: the state machine enters and leaves it by name.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_LineMoveEnd : public BattleState
{
    BRASK_CLASS(BattleState_LineMoveEnd, BattleState)
};
} // namespace game
