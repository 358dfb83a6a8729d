#pragma once
// The maker's push module as the game sees it: the receiver interface, the plugin component with
// the module's full cross-platform interface, and the manager the account manager starts once the
// device is registered and the options screen's push switch calls. This platform has no native
// module behind the plugin: the push token is registered by the shell and the maker's push
// service, local notices go through the shell's exports, and every operation here does nothing
// and answers 0, false or the empty text.
#include <cstdint>

#include "game/core/Singleton.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
// Receives pushed and local notices (nothing calls it on this platform).
class QelPushCallback : public brask::Object
{
    BRASK_CLASS(QelPushCallback, brask::Object)
public:
    virtual void onReceivedGCMPush(int32_t pushID, int32_t remainPushCallback) {}
    virtual void onReceivedLocalPush(int32_t pushID, int32_t remainPushCallback) {}
};

class QelPushPlugin : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(QelPushPlugin, KestoEngine::ZedaDurerurod)
public:
    // Kinds of push.
    static constexpr int32_t GCMPush = 1;
    static constexpr int32_t LocalPush = 2;
    // Switch states.
    static constexpr int32_t DEFAULT_FALSE = 0;
    static constexpr int32_t DEFAULT_TRUE = 1;
    static constexpr int32_t USER_FALSE = 2;
    static constexpr int32_t USER_TRUE = 3;

    using S = brask::String*;
    using Texts = brask::Array<brask::Ref<brask::String>>;

    brask::Ref<QelPushCallback> pushCB;

    void createPlugin() {}
    void start() {}
    void destroy() {}
    void setUseThirdPartyPush(bool) {}
    void setUseTestServer(bool) {}
    void setLogged(bool) {}
    void setOperationOnRunning(bool) {}
    void setOperationLocalPushOnRunning(bool) {}
    void setOperationGCMPushOnRunning(bool) {}
    bool setExtendsSenderIDs(Texts*) { return false; }
    S getVersion();
    S getRegistrationId();
    void setPush(int32_t) {}
    void setSound(int32_t) {}
    void setVib(int32_t) {}
    int32_t getPush() { return 0; }
    int32_t getSound() { return 0; }
    int32_t getVib() { return 0; }
    bool getOperationLocalPushOnRunning() { return false; }
    bool getOperationGCMPushOnRunning() { return false; }
    void registerLocalpush(int32_t, S, S, S, S, S, S, S, int64_t) {}
    void registerLocalpushWithAction(int32_t, S, S, S, S, S, S, S, int64_t, S) {}
    void registerLocalpushBig(int32_t, S, S, S, S, S, S, S, S, int64_t, S) {}
    void registerLocalpushBucket(int32_t, S, S, S, S, S, S, S, S, int64_t, S, int32_t, int32_t) {}
    void registerLocalpushJson(S) {}
    void unRegisterLocalpush(int32_t) {}
    void unRegisterAllLocalpush() {}
    void registerKestoCallbackHandler(QelPushCallback*) {}
    void unRegisterKestoCallbackHandler() {}
    void setAppIdForIdentity(S) {}
    void setOnReceivedGCMPush(S) {}
    void setOnReceivedLocalPush(S) {}
};

class QelPushManager : public SingletonBehaviour<QelPushManager>
{
    BRASK_CLASS(QelPushManager, SingletonBehaviour<QelPushManager>)
public:
    // The local notice that stamina is full, which the player state schedules and cancels
    // through the shell.
    static constexpr int32_t PUSH_ID_FULL_STAMINA = 1;

    static QelPushManager* get_Instance() { return SingletonBehaviour<QelPushManager>::get_Instance(); }

    brask::Ref<QelPushPlugin> PushPlugin;

    QelPushPlugin* get_PushPlugin() { return PushPlugin.Get(); }
    void Start();
    // Hands the switch to the plugin (which ignores it here); the stored option is the caller's.
    void OnOff(bool flag);
    // Always false here: no module reports a state.
    bool GetOnOffState() { return false; }
};
} // namespace game
