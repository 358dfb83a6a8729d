#pragma once
// PushSampleScripts: the push module's test scene: its receiver, which only logs, and a column of
// buttons for the plugin's operations (all empty on this platform).
#include <cstdint>

#include "game/login/QelPushManager.h"

namespace game
{
class PushCallback : public QelPushCallback
{
    BRASK_CLASS(PushCallback, QelPushCallback)
public:
    void onReceivedGCMPush(int32_t pushID, int32_t remainPushCallback) override;
    void onReceivedLocalPush(int32_t pushID, int32_t remainPushCallback) override;
};

class PushSampleScripts : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(PushSampleScripts, KestoEngine::ZedaDurerurod)
public:
    static inline float btnWidth = 150;
    static inline float btnHeight = 50;
    static constexpr int32_t btnNum = 6;

    float btnX;
    float btnY;
    brask::Ref<QelPushPlugin> pushPlugin;
    brask::Ref<PushCallback> pushCallback;
    bool testOperationOnRunningFlag;

    void Ctor() { testOperationOnRunningFlag = true; }
    void Start();
    void OnGUI();
    // The flag logged and flipped, then the plugin's two answers logged.
    void SetOperationLocalPushOnRunning();
};
} // namespace game
