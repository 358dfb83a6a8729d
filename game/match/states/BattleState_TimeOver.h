#pragma once
// BattleState_TimeOver: the battle state STATE_TIMEOVER (17), the end of the match time. Its steps are not built yet:
// the state machine enters and leaves it by name.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_TimeOver : public BattleState
{
    BRASK_CLASS(BattleState_TimeOver, BattleState)
};
} // namespace game
