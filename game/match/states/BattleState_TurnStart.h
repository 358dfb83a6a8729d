#pragma once
// BattleState_TurnStart: the battle state STATE_TURNSTART (6), the start of a turn. Its steps are not built yet: the
// state machine enters and leaves it by name.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_TurnStart : public BattleState
{
    BRASK_CLASS(BattleState_TurnStart, BattleState)
};
} // namespace game
