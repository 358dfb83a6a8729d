/*
 * Registers the state class under its name, with no methods or fields.
 */
#include "game/match/states/BattleState_TurnEnd.h"

namespace game
{
void BattleState_TurnEnd::Register(brask::ClassBuilder<BattleState_TurnEnd>& c)
{
    c.Name("", "BattleState_TurnEnd");
}
} // namespace game
