#pragma once
// BattleState_StageEnd: the battle state STATE_STAGEEND (14), the end of the match and its result. Its steps are not
// built yet: the state machine enters and leaves it by name.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_StageEnd : public BattleState
{
    BRASK_CLASS(BattleState_StageEnd, BattleState)
};
} // namespace game
