#pragma once
// BattleState_GoalEnd: the battle state STATE_GOALEND (12): the lines are set as after a goal,
// the goalkeeper marks hide, and the match ends at once (STATE_STAGEEND): a goal ends the match.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_GoalEnd : public BattleState
{
    BRASK_CLASS(BattleState_GoalEnd, BattleState)
public:
    static constexpr float c_fChangeStateTime = 1.0f;

    void Start();
    void ChangeStateTurnMoveEnd();
};
} // namespace game
