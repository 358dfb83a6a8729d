#pragma once
// BattleState_Intro: the battle state STATE_INTRO (2), the kick-off. Its steps are not built yet: the
// state machine enters and leaves it by name.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_Intro : public BattleState
{
    BRASK_CLASS(BattleState_Intro, BattleState)
};
} // namespace game
