#pragma once
// BattleState_LongPassMove: the battle state STATE_LONGPASSMOVE (15), a long pass in flight. The
// long-pass cut-in asks it, 0.2 s into the flight, to bring the new lines of both sides in
// (SetMoveInCardByLongPass); the cut-in then moves the match on to STATE_LONGPASSMOVEEND.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_LongPassMove : public BattleState
{
    BRASK_CLASS(BattleState_LongPassMove, BattleState)
public:
    // The pass's side attacks; both sides' views rebind to their current lines and scroll in, the
    // player's cards drop their shown effects, and the computer players are made afresh.
    void SetMoveInCardByLongPass();
};
} // namespace game
