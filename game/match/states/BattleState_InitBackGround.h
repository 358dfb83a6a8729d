#pragma once
// BattleState_InitBackGround: the battle state STATE_INITBACKGROUND (0), builds the match from BattleInfo while the
// pitch opens. Its steps are not built yet: the state machine enters and leaves it by name.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_InitBackGround : public BattleState
{
    BRASK_CLASS(BattleState_InitBackGround, BattleState)
};
} // namespace game
