#pragma once
// OfferwallSampleScripts: the offerwall's test scene: one button per plugin operation (each logs
// its caption and calls the operation, all empty on this platform) and the scene's own receivers,
// which only log.
#include <cstdint>

#include "game/login/QelOfferwallManager.h"

namespace game
{
// Logs a reward result by name ("Not defined state" outside 1 to 4), then every value.
class OfferwallRewardCallback : public QelOfferwallRewardCallback
{
    BRASK_CLASS(OfferwallRewardCallback, QelOfferwallRewardCallback)
public:
    void onOfferwallRewardCallback(int32_t error, brask::String* errorMessage, int32_t result, brask::String* eventID,
                                   brask::String* assetCode, int32_t assetAmount) override;
};

class OfferwallSampleScripts : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(OfferwallSampleScripts, KestoEngine::ZedaDurerurod)
public:
    static inline float btnWidth = 200;
    static inline float btnHeight = 50;
    static constexpr int32_t btnNum = 5;

    float btnX;
    float btnY;
    brask::Ref<QelOfferwallPlugin> offerwallPlugin;
    brask::Ref<OfferwallCallback> offerwallCallback;
    brask::Ref<OfferwallRewardCallback> offerwallRewardCallback;

    void Start();
    void OnGUI();
};
} // namespace game
