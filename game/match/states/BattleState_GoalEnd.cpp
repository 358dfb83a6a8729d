#include "game/match/states/BattleState_GoalEnd.h"

namespace game
{
void BattleState_GoalEnd::Register(brask::ClassBuilder<BattleState_GoalEnd>& c)
{
    c.Name("", "BattleState_GoalEnd");
}
} // namespace game
