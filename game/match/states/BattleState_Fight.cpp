#include "game/match/states/BattleState_Fight.h"

namespace game
{
void BattleState_Fight::Register(brask::ClassBuilder<BattleState_Fight>& c)
{
    c.Name("", "BattleState_Fight");
}
} // namespace game
