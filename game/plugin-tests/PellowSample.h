#pragma once
// PellowSample: the notice module's test scene, over the staging notice server with a fixed test
// user id: buttons for the show types, the custom view information and exit, each logging its
// click first; the scene's receivers only log.
#include <cstdint>

#include "game/login/QelPellowPlugin.h"

namespace game
{
class PellowCB : public IPellowCallback
{
    BRASK_CLASS(PellowCB, IPellowCallback)
public:
    void onPellowResult(int32_t result) override;
};

class PellowCBWithData : public IPellowCallbackWithData
{
    BRASK_CLASS(PellowCBWithData, IPellowCallbackWithData)
public:
    void onPellowResultWithData(int32_t result, brask::String* jsonData) override;
};

class PellowSample : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(PellowSample, KestoEngine::ZedaDurerurod)
public:
    static inline float btnWidth = 200;
    static inline float btnHeight = 150;
    static constexpr int32_t btnNum = 6;
    static constexpr const char* c_TestUid = "1000001";
    static constexpr const char* c_AdditionalInfo = "{arm:korea-server}";

    static brask::Ref<QelPellowPlugin> pellowPlugin;
    static brask::Ref<PellowCB> pellowCB;
    static brask::Ref<PellowCBWithData> pellowCBWithData;
    float btnX;
    float btnY;

    void Start();
    void OnGUI();
    void OnApplicationPause(bool isPause);
};
} // namespace game
