#pragma once
// QelOfferwallManager: the game's door to the maker's offerwall module, in its least form. The
// login screen calls its Init right after the notice manager's on each path into the game; with no
// offerwall module on this platform its set-up is the singleton base's, which does nothing.
#include "game/core/Singleton.h"

namespace game
{
class QelOfferwallManager : public SingletonBehaviour<QelOfferwallManager>
{
    BRASK_CLASS(QelOfferwallManager, SingletonBehaviour<QelOfferwallManager>)
public:
    static QelOfferwallManager* get_Instance() { return SingletonBehaviour<QelOfferwallManager>::get_Instance(); }
};
} // namespace game
