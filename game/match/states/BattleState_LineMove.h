#pragma once
// BattleState_LineMove: the battle state STATE_LINEMOVE (8): the side that won its line pushes
// into the next one. The gauges and the clock stop, the line-push card takes the ball, both
// sides' cards leave, the lines move, the camera scrolls with the line-push card, and the scroll's
// end leads to STATE_LINEMOVEEND.
#include "game/match/states/BattleState.h"
#include "zunda/UITweener.h"

namespace game
{
class BattleState_LineMove : public BattleState
{
    BRASK_CLASS(BattleState_LineMove, BattleState)
public:
    static constexpr float c_fChangeStateTime = 0.9f;

    void Awake();
    void Start();
    void EndLineMove(zunda::UITweener* tween);
};
} // namespace game
