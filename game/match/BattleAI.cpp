#include "game/match/BattleAI.h"

namespace game
{
void BattleAI::Register(brask::ClassBuilder<BattleAI>& c)
{
    c.Name("", "BattleAI");
}
} // namespace game
