#include "game/match/states/BattleState_TurnStart.h"

namespace game
{
void BattleState_TurnStart::Register(brask::ClassBuilder<BattleState_TurnStart>& c)
{
    c.Name("", "BattleState_TurnStart");
}
} // namespace game
