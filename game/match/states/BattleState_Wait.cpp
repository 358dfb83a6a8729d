/*
 * Registers the state class under its name, with no methods or fields.
 */
#include "game/match/states/BattleState_Wait.h"

namespace game
{
void BattleState_Wait::Register(brask::ClassBuilder<BattleState_Wait>& c)
{
    c.Name("", "BattleState_Wait");
}
} // namespace game
