/*
 * Puts the push plugin on the manager's object and turns the game's on/off switch into the
 * plugin's switch states. Start creates the plugin and has to come before OnOff, which otherwise
 * does nothing. The plugin's operations have empty bodies or fixed answers, so the calls made here
 * end there and no state comes back. The rest describes the classes to the runtime by name and
 * signature.
 */
#include "game/login/QelPushManager.h"

#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
// Makes a text object instead of answering null, so a caller can read the answer without a null
// check; getRegistrationId does the same.
brask::String* QelPushPlugin::getVersion()
{
    return brask::String::New("");
}

brask::String* QelPushPlugin::getRegistrationId()
{
    return brask::String::New("");
}

// To be run once: each call adds another component, and PushPlugin then refers to the newest.
void QelPushManager::Start()
{
    PushPlugin = get_gameObject()->AddComponent<QelPushPlugin>();
    PushPlugin->createPlugin();
    PushPlugin->start();
}

void QelPushManager::OnOff(bool flag)
{
    // A switch made before Start is dropped, not kept for later. The values sent are the user
    // states, true as USER_TRUE (3) and false as USER_FALSE (2), not the DEFAULT pair 1 and 0.
    // GetOnOffState answers false after either.
    if (PushPlugin != nullptr)
        PushPlugin->setPush(flag ? QelPushPlugin::USER_TRUE : QelPushPlugin::USER_FALSE);
}

void QelPushCallback::Register(brask::ClassBuilder<QelPushCallback>& c)
{
    c.Name("", "QelPushCallback")
        .Interface()
        .Abstract<void(int32_t, int32_t)>("onReceivedGCMPush")
        .Abstract<void(int32_t, int32_t)>("onReceivedLocalPush");
}

void QelPushPlugin::Register(brask::ClassBuilder<QelPushPlugin>& c)
{
    using P = QelPushPlugin;
    using S = brask::String*;
    // Five C++ methods share the runtime name "registerLocalpush" and are told apart by their
    // parameter lists, of 9, 10, 11, 13 and 1 parameters. Overload spells out each list, so a
    // change to one of them has to be made both in the header and here.
    c.Name("", "QelPushPlugin")
        .Field("pushCB", &P::pushCB)
        .Method("createPlugin", &P::createPlugin)
        .Method("start", &P::start)
        .Method("destroy", &P::destroy)
        .Method("setUseThirdPartyPush", &P::setUseThirdPartyPush)
        .Method("setUseTestServer", &P::setUseTestServer)
        .Method("setLogged", &P::setLogged)
        .Method("setOperationOnRunning", &P::setOperationOnRunning)
        .Method("setOperationLocalPushOnRunning", &P::setOperationLocalPushOnRunning)
        .Method("setOperationGCMPushOnRunning", &P::setOperationGCMPushOnRunning)
        .Method("setExtendsSenderIDs", &P::setExtendsSenderIDs)
        .Method("getVersion", &P::getVersion)
        .Method("getRegistrationId", &P::getRegistrationId)
        .Method("setPush", &P::setPush)
        .Method("setSound", &P::setSound)
        .Method("setVib", &P::setVib)
        .Method("getPush", &P::getPush)
        .Method("getSound", &P::getSound)
        .Method("getVib", &P::getVib)
        .Method("getOperationLocalPushOnRunning", &P::getOperationLocalPushOnRunning)
        .Method("getOperationGCMPushOnRunning", &P::getOperationGCMPushOnRunning)
        .Method("registerLocalpush",
                brask::Overload<void(int32_t, S, S, S, S, S, S, S, int64_t)>(&P::registerLocalpush))
        .Method("registerLocalpush",
                brask::Overload<void(int32_t, S, S, S, S, S, S, S, int64_t, S)>(&P::registerLocalpushWithAction))
        .Method("registerLocalpush",
                brask::Overload<void(int32_t, S, S, S, S, S, S, S, S, int64_t, S)>(&P::registerLocalpushBig))
        .Method("registerLocalpush",
                brask::Overload<void(int32_t, S, S, S, S, S, S, S, S, int64_t, S, int32_t, int32_t)>(
                    &P::registerLocalpushBucket))
        .Method("registerLocalpush", brask::Overload<void(S)>(&P::registerLocalpushJson))
        .Method("unRegisterLocalpush", &P::unRegisterLocalpush)
        .Method("unRegisterAllLocalpush", &P::unRegisterAllLocalpush)
        .Method("registerKestoCallbackHandler", &P::registerKestoCallbackHandler)
        .Method("unRegisterKestoCallbackHandler", &P::unRegisterKestoCallbackHandler)
        .Method("setAppIdForIdentity", &P::setAppIdForIdentity)
        .Method("setOnReceivedGCMPush", &P::setOnReceivedGCMPush)
        .Method("setOnReceivedLocalPush", &P::setOnReceivedLocalPush);
}

void QelPushManager::Register(brask::ClassBuilder<QelPushManager>& c)
{
    using Self = QelPushManager;
    c.Name("", "QelPushManager")
        .Field("PushPlugin", &Self::PushPlugin)
        .Method("Start", &Self::Start)
        .Method("OnOff", &Self::OnOff)
        .Method("GetOnOffState", &Self::GetOnOffState)
        .Method("get_PushPlugin", &Self::get_PushPlugin);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterQelPushManagerClasses()
{
    // The returned classes are not used; the calls are made just to name the two classes to the
    // library.
    brask::ClassOf<QelPushCallback>();
    brask::ClassOf<QelPushPlugin>();
}
} // namespace game
