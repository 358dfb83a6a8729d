#pragma once
// BattleState_LineMove: the battle state STATE_LINEMOVE (8), the camera scroll to the next line. Its steps are not
// built yet: the state machine enters and leaves it by name.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_LineMove : public BattleState
{
    BRASK_CLASS(BattleState_LineMove, BattleState)
};
} // namespace game
