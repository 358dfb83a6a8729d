#include "game/match/states/BattleState_InitBackGround.h"

namespace game
{
void BattleState_InitBackGround::Register(brask::ClassBuilder<BattleState_InitBackGround>& c)
{
    c.Name("", "BattleState_InitBackGround");
}
} // namespace game
