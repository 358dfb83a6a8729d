#pragma once
// BattleState_Intro: the battle state STATE_INTRO (2), the kick-off. Its steps are not built yet: the
// state machine enters and leaves it by name, and the background's opening pan asks it for the
// kick-off (counted until the kick-off is built).
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_Intro : public BattleState
{
    BRASK_CLASS(BattleState_Intro, BattleState)
public:
    void PlayKickOff() { ++m_nKickOffs; }
    // The kick-off pass resumes the kick-off cut-in. Least form: nothing, until the kick-off is
    // built.
    void PlayPauseKickOff() {}
    int32_t m_nKickOffs;
};
} // namespace game
