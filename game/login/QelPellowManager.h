#pragma once
// QelPellowManager: the game's door to the maker's notice module. Init sets the plugin up once on
// the manager's own object; ShowNotice and ShowEvent open one page at a time, with the player's
// user id and the information {"server":2} on a global server, else {"server":1}.
#include "game/core/Singleton.h"
#include "game/login/QelPellowPlugin.h"

namespace game
{
class QelPellowManager : public SingletonBehaviour<QelPellowManager>
{
    BRASK_CLASS(QelPellowManager, SingletonBehaviour<QelPellowManager>)
public:
    static QelPellowManager* get_Instance() { return SingletonBehaviour<QelPellowManager>::get_Instance(); }

    void Init() override;
    void ShowNotice(bool bForced);
    void ShowEvent(bool bForced);
    void OnApplicationPause(bool isPause);

    QelPellowPlugin* get_PellowPlugin() { return PellowPlugin; }
    PellowCallback* get_PellowCb() { return PellowCb; }
    bool get_IsPellowOpened() const { return IsPellowOpened; }
    void set_IsPellowOpened(bool value) { IsPellowOpened = value; }

    // Forgets the instance and the plugin's receivers (tests).
    static void ResetForTests();

    brask::Ref<QelPellowPlugin> PellowPlugin;
    brask::Ref<PellowCallback> PellowCb;
    bool IsPellowOpened;

private:
    void Show(int32_t showType, bool bForced);
};
} // namespace game
