#include "game/match/states/BattleState_StageEnd.h"

namespace game
{
void BattleState_StageEnd::Register(brask::ClassBuilder<BattleState_StageEnd>& c)
{
    c.Name("", "BattleState_StageEnd");
}
} // namespace game
