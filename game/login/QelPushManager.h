#pragma once
// QelPushManager: the game's door to the maker's push module, in its least form. The account
// manager makes it and calls its Init once the device is registered; its set-up is the singleton
// base's, which does nothing here.
#include "game/core/Singleton.h"

namespace game
{
class QelPushManager : public SingletonBehaviour<QelPushManager>
{
    BRASK_CLASS(QelPushManager, SingletonBehaviour<QelPushManager>)
public:
    static QelPushManager* get_Instance() { return SingletonBehaviour<QelPushManager>::get_Instance(); }
};
} // namespace game
