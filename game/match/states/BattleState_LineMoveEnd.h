#pragma once
// BattleState_LineMoveEnd: the battle state STATE_LINEMOVEEND (9): the line winner becomes the
// attacker, the line groups return to their rows, and a new turn starts at once.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_LineMoveEnd : public BattleState
{
    BRASK_CLASS(BattleState_LineMoveEnd, BattleState)
public:
    void Awake();
    void Start();
};
} // namespace game
