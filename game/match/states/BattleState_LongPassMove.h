#pragma once
// BattleState_LongPassMove: the battle state STATE_LONGPASSMOVE (15), a long pass in flight. Its steps are not built
// yet: the state machine enters and leaves it by name.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_LongPassMove : public BattleState
{
    BRASK_CLASS(BattleState_LongPassMove, BattleState)
};
} // namespace game
