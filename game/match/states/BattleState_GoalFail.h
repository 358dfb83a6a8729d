#pragma once
// BattleState_GoalFail: the battle state STATE_GOALFAIL (13), a state no step of the match enters. Its steps are not
// built yet: the state machine enters and leaves it by name.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_GoalFail : public BattleState
{
    BRASK_CLASS(BattleState_GoalFail, BattleState)
};
} // namespace game
