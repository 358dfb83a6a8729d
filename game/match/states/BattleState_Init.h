#pragma once
// BattleState_Init: the battle state STATE_INIT (1), the set-up after the pitch's opening; leaves at once for the
// intro. Its steps are not built yet: the state machine enters and leaves it by name.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_Init : public BattleState
{
    BRASK_CLASS(BattleState_Init, BattleState)
};
} // namespace game
