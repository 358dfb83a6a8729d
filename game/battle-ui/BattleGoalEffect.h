#pragma once
// BattleGoalEffect: the goal cut-in with its reward box. Least form: SetGoalReward is recorded
// ("SetGoalReward <rarity> <type> <id>") with its end action kept.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class Card;

class BattleGoalEffect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleGoalEffect, KestoEngine::ZedaDurerurod)
public:
    void SetGoalReward(Card* GoalCard, int32_t rarity, uint8_t GoalRewardType, int32_t GoalRewardId,
                       System::Action* EndAction);
};
} // namespace game
