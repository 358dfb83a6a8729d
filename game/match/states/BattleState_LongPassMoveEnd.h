#pragma once
// BattleState_LongPassMoveEnd: the battle state STATE_LONGPASSMOVEEND (16): the ball comes down
// to the long pass's receiver, which gains the pass's gauge and attack bonus and takes the ball;
// the camera zooms out (the gauges restart 0.3 s after) and the fight goes on.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_LongPassMoveEnd : public BattleState
{
    BRASK_CLASS(BattleState_LongPassMoveEnd, BattleState)
public:
    void Awake();
    // The ball has landed at the receiver.
    void EndLongPassPutGround();
};
} // namespace game
