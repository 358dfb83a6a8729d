#include "game/match/states/BattleState_Start.h"

namespace game
{
void BattleState_Start::Register(brask::ClassBuilder<BattleState_Start>& c)
{
    c.Name("", "BattleState_Start");
}
} // namespace game
