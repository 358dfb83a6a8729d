#pragma once
// BattleState_LongPassMoveEnd: the battle state STATE_LONGPASSMOVEEND (16), the landing of a long pass. Its steps are
// not built yet: the state machine enters and leaves it by name.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_LongPassMoveEnd : public BattleState
{
    BRASK_CLASS(BattleState_LongPassMoveEnd, BattleState)
};
} // namespace game
