#pragma once
// BattleState_LongPassMove: the battle state STATE_LONGPASSMOVE (15), a long pass in flight: both
// sides change lines, the camera moves to where the receiver will stand, the old lines scroll
// away (a line-push ball holder leaves the action order), and the long-pass cut-in brings the new
// lines in (SetMoveInCardByLongPass) before it leads to STATE_LONGPASSMOVEEND.
#include "game/match/states/BattleState.h"
#include "zunda/UITweener.h"

namespace game
{
class BattleState_LongPassMove : public BattleState
{
    BRASK_CLASS(BattleState_LongPassMove, BattleState)
public:
    void Awake();
    void EndLongPassLineMove(zunda::UITweener* tween) {}
    // The new lines of both sides are placed and move in; the computer players are made anew.
    void SetMoveInCardByLongPass();
};
} // namespace game
