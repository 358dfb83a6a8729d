#pragma once
// BattleState_Shoot: the battle state STATE_SHOOT (10), a shot. Its steps are not built yet: the
// state machine enters and leaves it by name.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_Shoot : public BattleState
{
    BRASK_CLASS(BattleState_Shoot, BattleState)
};
} // namespace game
