#pragma once
// QelChartboostScript: the ad network's test scene, on the camera "Main Camera", which it names to
// the plugin as the receiver of ad results. Four buttons in a column (enable or disable, load,
// show, exit) and a text area with the last message; the results arrive by name at
// ChartboostCallback, which shows the result's code name and logs it as the manager does.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class QelChartboostPlugin;

class QelChartboostScript : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(QelChartboostScript, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* c_ReceiverObject = "Main Camera";
    static constexpr const char* c_ReceiverMethod = "ChartboostCallback";

    float startPosY;
    float offsetY;
    float height;
    float width;
    brask::Ref<brask::String> message;
    bool isEnable;
    brask::Ref<QelChartboostPlugin> chartboost;
    // The sample's application id and signature (24 and 40 hexadecimal digits), settings of the
    // scene.
    brask::Ref<brask::String> appID;
    brask::Ref<brask::String> appSignature;

    void Ctor();
    void Start();
    void OnGUI();
    void OnApplicationPause(bool isPause);
    void ChartboostCallback(brask::String* callbackMsg);
    // The top of button `index`.
    float computePosY(int32_t index) { return startPosY + static_cast<float>(index) * (height + offsetY); }
};
} // namespace game
