#pragma once
// BattleSWFState_LongPass: the cut-in panel's long-pass state. Its caller hands it nothing, so it
// starts the long-pass cut-in in Awake with the match's ball owner as the passer; when the ball
// has fallen the panel returns to rest and the match goes on to its long-pass-end state.
#include "game/battle-ui/BattleSWFState.h"

namespace game
{
class BattleSWFState_LongPass : public BattleSWFState
{
    BRASK_CLASS(BattleSWFState_LongPass, BattleSWFState)
public:
    void Awake();
    void EndBattleLongPass();
};
} // namespace game
