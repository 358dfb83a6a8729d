#include "game/match/states/BattleState_Goal.h"

namespace game
{
void BattleState_Goal::Register(brask::ClassBuilder<BattleState_Goal>& c)
{
    c.Name("", "BattleState_Goal");
}
} // namespace game
