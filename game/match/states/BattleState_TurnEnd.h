#pragma once
// BattleState_TurnEnd: the battle state STATE_TURNEND (7), a state no step of the match enters. Its steps are not built
// yet: the state machine enters and leaves it by name.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_TurnEnd : public BattleState
{
    BRASK_CLASS(BattleState_TurnEnd, BattleState)
};
} // namespace game
