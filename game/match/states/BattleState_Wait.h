#pragma once
// BattleState_Wait: the battle state STATE_WAIT (4), a state no step of the match enters. Its steps are not built yet:
// the state machine enters and leaves it by name.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_Wait : public BattleState
{
    BRASK_CLASS(BattleState_Wait, BattleState)
};
} // namespace game
