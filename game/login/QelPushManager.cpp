#include "game/login/QelPushManager.h"

namespace game
{
void QelPushManager::Register(brask::ClassBuilder<QelPushManager>& c)
{
    c.Name("", "QelPushManager");
}
} // namespace game
