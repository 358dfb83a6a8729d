/*
 * Registers the class by its name alone, without methods or fields.
 */
#include "game/match/states/BattleState_GoalFail.h"

namespace game
{
void BattleState_GoalFail::Register(brask::ClassBuilder<BattleState_GoalFail>& c)
{
    c.Name("", "BattleState_GoalFail");
}
} // namespace game
