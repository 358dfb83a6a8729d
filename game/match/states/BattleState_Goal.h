#pragma once
// BattleState_Goal: the battle state STATE_GOAL (11): the gauges and the clock stop, every card
// leaves the field, the open popups close, and 1.0 s later both sides' card views go; the goal
// cut-in's end leads to STATE_GOALEND.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_Goal : public BattleState
{
    BRASK_CLASS(BattleState_Goal, BattleState)
public:
    static constexpr float c_fDestroyCardsDelay = 1.0f;

    void Awake();
    brask::Enumerator DestroyAllCards();
};
} // namespace game
