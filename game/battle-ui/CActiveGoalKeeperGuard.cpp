#include "game/battle-ui/CActiveGoalKeeperGuard.h"

namespace game
{
void CActiveGoalKeeperGuard::Register(brask::ClassBuilder<CActiveGoalKeeperGuard>& c)
{
    c.Name("", "CActiveGoalKeeperGuard");
}
} // namespace game
