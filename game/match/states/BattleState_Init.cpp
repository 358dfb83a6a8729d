#include "game/match/states/BattleState_Init.h"

namespace game
{
void BattleState_Init::Register(brask::ClassBuilder<BattleState_Init>& c)
{
    c.Name("", "BattleState_Init");
}
} // namespace game
