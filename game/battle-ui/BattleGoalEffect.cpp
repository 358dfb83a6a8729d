#include "game/battle-ui/BattleGoalEffect.h"

#include <string>

#include "game/battle-ui/CutInCalls.h"

namespace game
{
void BattleGoalEffect::SetGoalReward(Card* GoalCard, int32_t rarity, uint8_t GoalRewardType, int32_t GoalRewardId,
                                     System::Action* EndAction)
{
    cutin::Calls().push_back("SetGoalReward " + std::to_string(rarity) + " " + std::to_string(GoalRewardType) + " " +
                             std::to_string(GoalRewardId));
    cutin::KeepEndAction(EndAction);
}

void BattleGoalEffect::Register(brask::ClassBuilder<BattleGoalEffect>& c)
{
    c.Name("", "BattleGoalEffect");
}
} // namespace game
