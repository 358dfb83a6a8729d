#pragma once
// BattleState_TimeOver: the battle state STATE_TIMEOVER (17): the time-over display shows and
// 2.0 s later the match ends (STATE_STAGEEND).
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_TimeOver : public BattleState
{
    BRASK_CLASS(BattleState_TimeOver, BattleState)
public:
    static constexpr float EndTimeOver = 2.0f;

    void Awake();
    void Start();
    brask::Enumerator EndTimeOverCoroutine();
};
} // namespace game
