/*
 * Opens the notice module's pages and remembers in IsPellowOpened that one is on screen. Init has
 * to run before ShowNotice or ShowEvent, because it creates the plugin that Show calls. Both go
 * through Show, which sets the flag, holds the login back when its screen exists and asks the
 * plugin for the page. PellowCallback::onPellowResult clears the flag when the module reports the
 * end of the page.
 */
#include "game/login/QelPellowManager.h"

#include "game/core/OptionManager.h"
#include "game/login/LoginScreen.h"
#include "game/login/QelDovraManager.h"
#include "game/player/ServerLink.h"
#include "platform/services/QelPellow.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
void QelPellowManager::Init()
{
    // The plugin pointer doubles as the mark that the setup is done, so a second call changes
    // nothing.
    if (PellowPlugin != nullptr)
        return;
    PellowCb = brask::NewObject<PellowCallback>();
    // On the manager's own object, so the module calls back the manager's object by name.
    PellowPlugin = get_gameObject()->AddComponent<QelPellowPlugin>();
    PellowPlugin->createPlugin();
    PellowPlugin->setLog(false);
    // Needs the component already on its object: setCallback gives the module that object's name
    // to send results to.
    PellowPlugin->setCallback(PellowCb);
    PellowPlugin->setIsUsingStaging(false);
    PellowPlugin->setUid(QelDovraManager::get_Instance()->get_UID());
}

void QelPellowManager::ShowNotice(bool bForced)
{
    Show(IPellowPlugin::PELLOW_SHOW_NOTICE_BOTTOM, bForced);
}

void QelPellowManager::ShowEvent(bool bForced)
{
    Show(IPellowPlugin::PELLOW_SHOW_EVENT, bForced);
}

void QelPellowManager::Show(int32_t showType, bool bForced)
{
    // A request made while a page is open is dropped, not queued.
    if (IsPellowOpened)
        return;
    IsPellowOpened = true;
    // Over the login screen the login waits behind the indicator until the page reports its close.
    const bool overLogin = LoginScreen::Exists();
    if (overLogin)
        ServerLink::TurnOnWaitUI(true, eWaitID::QEL_PELLOW);
    brask::String* info =
        brask::String::New(OptionManager::get_Instance()->get_IsGlobalServer() ? "{\"server\":2}" : "{\"server\":1}");
    brask::Ref<QelPellowPlugin> plugin = PellowPlugin.Get();
    if (bForced)
    {
        plugin->pellowShowEx(QelDovraManager::get_Instance()->get_UID(),
                             IPellowPlugin::PELLOW_SHOW_FORCED_NOTICE_BOTTOM, info);
        return;
    }
    if (overLogin)
    {
        // Set before the page is asked for; the result that ends the page sets the matching
        // SetPellowClosed.
        LoginScreen::SetPellowOpened(true);
        ServerLink::TurnOnWaitUI(true, eWaitID::NONE);
    }
    plugin->pellowShowEx(QelDovraManager::get_Instance()->get_UID(), showType, info);
}

void QelPellowManager::OnApplicationPause(bool isPause)
{
    // Before Init there is no plugin to tell.
    if (PellowPlugin == nullptr)
        return;
    if (isPause)
        PellowPlugin->setPaused();
    else
        PellowPlugin->setResumed();
}

void QelPellowManager::ResetForTests()
{
    SingletonBehaviour<QelPellowManager>::ResetForTests();
    // The receivers are static, so forgetting the instance does not clear them; left set, they
    // would still take results in the next test.
    QelPellowPlugin::pellowCB = nullptr;
    QelPellowPlugin::pellowCBWithData = nullptr;
}

void QelPellowManager::Register(brask::ClassBuilder<QelPellowManager>& c)
{
    c.Name("", "QelPellowManager")
        .Field("PellowPlugin", &QelPellowManager::PellowPlugin)
        .Field("PellowCb", &QelPellowManager::PellowCb)
        .Field("IsPellowOpened", &QelPellowManager::IsPellowOpened)
        .Method("Init", &QelPellowManager::Init)
        .Method("ShowNotice", &QelPellowManager::ShowNotice)
        .Method("ShowEvent", &QelPellowManager::ShowEvent)
        .Method("OnApplicationPause", &QelPellowManager::OnApplicationPause)
        .Method("get_IsPellowOpened", &QelPellowManager::get_IsPellowOpened)
        .Method("set_IsPellowOpened", &QelPellowManager::set_IsPellowOpened);
}
} // namespace game
