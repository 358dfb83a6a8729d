#pragma once
// BattleState_Start: the battle state STATE_START (3): both sides' first lines come onto the
// field, the first action order is built and the start-of-match skills fire; 1.5 s later the
// gauges and the match clock start and the fight begins.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_Start : public BattleState
{
    BRASK_CLASS(BattleState_Start, BattleState)
public:
    static constexpr float c_fControlStart = 1.5f;
    static constexpr float c_fEnterCardDelay = 0.7f;

    void Start();
    brask::Enumerator StartPlay(BattleCard* TargetCard) override;
};
} // namespace game
