#pragma once
// The maker's offerwall module as the game sees it: the two receiver interfaces, the plugin
// component with the module's full interface and its two by-name entry points, the manager's own
// receiver, and the manager the login screen starts right after the notice manager. This platform
// has no offerwall module: the operations do nothing (the receivers given to initialize are not
// kept), so only a module's texts sent to the entry points could reach a receiver.
#include <cstdint>

#include "game/core/Singleton.h"

namespace game
{
class QelOfferwallCallback : public brask::Object
{
    BRASK_CLASS(QelOfferwallCallback, brask::Object)
public:
    virtual void onOfferwallCallback(int32_t result) {}
};

class QelOfferwallRewardCallback : public brask::Object
{
    BRASK_CLASS(QelOfferwallRewardCallback, brask::Object)
public:
    virtual void onOfferwallRewardCallback(int32_t error, brask::String* errorMessage, int32_t result,
                                           brask::String* eventID, brask::String* assetCode, int32_t assetAmount)
    {
    }
};

class QelOfferwallPlugin : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(QelOfferwallPlugin, KestoEngine::ZedaDurerurod)
public:
    // Offerwall results.
    static constexpr int32_t OFFERWALL_OPEN = -11;
    static constexpr int32_t OFFERWALL_CLOSE = -12;
    static constexpr int32_t OFFERWALL_ACTIVATION = -14;
    static constexpr int32_t OFFERWALL_DEACTIVATION = -15;
    // Reward results.
    static constexpr int32_t OFFERWALL_REWARD_CANCEL = 1;
    static constexpr int32_t OFFERWALL_REWARD_FINISH = 2;
    static constexpr int32_t OFFERWALL_REWARD_IN_PROGRESS = 3;
    static constexpr int32_t OFFERWALL_REWARD_SUCCESS = 4;
    // The pieces of a reward text: error, error message, result, event id, asset code, amount.
    static constexpr size_t c_RewardPieces = 6;

    using S = brask::String*;

    brask::Ref<QelOfferwallCallback> offercallbackCB;
    brask::Ref<QelOfferwallRewardCallback> offerwallRewardCallbackCB;

    void createPlugin() {}
    void initialize(S uid, bool isUsingStaging, QelOfferwallCallback* offerwallCallback) {}
    void initializeEx(S uid, bool isUsingStaging, QelOfferwallCallback* offerwallCallback,
                      QelOfferwallRewardCallback* offerwallRewardCallback)
    {
    }
    void show() {}
    void showEx(S additionalInfo) {}
    int32_t getOfferwallState() { return 0; }
    void setLogged(bool) {}
    S getVersion();
    void onActivityResumed() {}
    void onActivityPaused() {}
    void destroy() {}
    void rewardFinish() {}

    // A module's result in decimal, for the result receiver; any other text is logged and dropped.
    void offerwallCallbackBridge(S resultStr);
    // A module's reward text, six pieces split at tabs, for the reward receiver; a text of fewer
    // pieces than six, or with pieces 1, 3 or 6 not decimal, is logged and dropped.
    void offerwallRewardCallbackBridge(S rewardInfoString);
};

// The manager's receiver: logs each result by name.
class OfferwallCallback : public QelOfferwallCallback
{
    BRASK_CLASS(OfferwallCallback, QelOfferwallCallback)
public:
    void onOfferwallCallback(int32_t result) override;
};

class QelOfferwallManager : public SingletonBehaviour<QelOfferwallManager>
{
    BRASK_CLASS(QelOfferwallManager, SingletonBehaviour<QelOfferwallManager>)
public:
    static QelOfferwallManager* get_Instance() { return SingletonBehaviour<QelOfferwallManager>::get_Instance(); }

    brask::Ref<QelOfferwallPlugin> OfferwallPlugin;
    brask::Ref<OfferwallCallback> OfferwallCb;

    QelOfferwallPlugin* get_OfferwallPlugin() { return OfferwallPlugin.Get(); }
    OfferwallCallback* get_OfferwallCb() { return OfferwallCb.Get(); }

    // Once: the receiver, the plugin on the manager's object, initialised with the account id.
    void Init() override;
    void OnApplicationPause(bool isPause);
};
} // namespace game
