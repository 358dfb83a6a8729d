#include "game/match/states/BattleState_Shoot.h"

namespace game
{
void BattleState_Shoot::Register(brask::ClassBuilder<BattleState_Shoot>& c)
{
    c.Name("", "BattleState_Shoot");
}
} // namespace game
