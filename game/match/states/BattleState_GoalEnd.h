#pragma once
// BattleState_GoalEnd: the battle state STATE_GOALEND (12), the end of a goal; leaves at once for the end of the match.
// Its steps are not built yet: the state machine enters and leaves it by name.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_GoalEnd : public BattleState
{
    BRASK_CLASS(BattleState_GoalEnd, BattleState)
};
} // namespace game
