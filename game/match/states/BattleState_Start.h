#pragma once
// BattleState_Start: the battle state STATE_START (3), the first moments after the kick-off. Its steps are not built
// yet: the state machine enters and leaves it by name.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_Start : public BattleState
{
    BRASK_CLASS(BattleState_Start, BattleState)
};
} // namespace game
