#include "game/match/states/BattleState_TimeOver.h"

namespace game
{
void BattleState_TimeOver::Register(brask::ClassBuilder<BattleState_TimeOver>& c)
{
    c.Name("", "BattleState_TimeOver");
}
} // namespace game
