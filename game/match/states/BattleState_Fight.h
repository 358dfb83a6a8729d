#pragma once
// BattleState_Fight: the battle state STATE_FIGHT (5), the running fight, card after card. Its steps are not built yet:
// the state machine enters and leaves it by name.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_Fight : public BattleState
{
    BRASK_CLASS(BattleState_Fight, BattleState)
};
} // namespace game
