#include "game/login/QelOfferwallManager.h"

namespace game
{
void QelOfferwallManager::Register(brask::ClassBuilder<QelOfferwallManager>& c)
{
    c.Name("", "QelOfferwallManager");
}
} // namespace game
