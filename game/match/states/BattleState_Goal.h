#pragma once
// BattleState_Goal: the battle state STATE_GOAL (11), a goal. Its steps are not built yet: the
// state machine enters and leaves it by name.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_Goal : public BattleState
{
    BRASK_CLASS(BattleState_Goal, BattleState)
};
} // namespace game
