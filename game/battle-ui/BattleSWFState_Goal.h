#pragma once
// BattleSWFState_Goal: the cut-in panel's goal state. It plays the goal cut-in with the reward its
// caller handed over before Start (0, 0, 0 when none was) and, when the cut-in ends, returns the
// panel to its rest state and hands the match over to its goal-end state.
#include <cstdint>

#include "game/battle-ui/BattleSWFState.h"

namespace game
{
class BattleSWFState_Goal : public BattleSWFState
{
    BRASK_CLASS(BattleSWFState_Goal, BattleSWFState)
public:
    void SetGoal(int32_t rarity, uint8_t GoalRewardType, int32_t GoalRewardId);
    void Start();
    void EndGoalEffect();

    int32_t m_GoalRewardRarity;
    uint8_t m_GoalRewardType;
    int32_t m_GoalRewardId;
};
} // namespace game
