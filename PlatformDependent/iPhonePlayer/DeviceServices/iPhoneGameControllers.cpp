#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSensors.h"

#include <memory>
#include <vector>

#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/GameController.h"

// The poll of the platform's game-controller framework. This file sees only the shell stand-in:
// the input manager is reached through SetControllerJoystickPosition and SetJoystickButtonState.
namespace
{
// The controller class, when the framework offers it; the pause flags of controllers 0 to 3.
Class* gControllerClass = nullptr;
bool gJoysticksInitialized = false;
bool gControllerPaused[4] = {false, false, false, false};
} // namespace

void KestoInitJoysticks()
{
    if (gJoysticksInitialized)
        return;
    gJoysticksInitialized = true;
    if (std::shared_ptr<NSBundle> bundle =
            NSBundle::bundleWithPath("/System/Library/Frameworks/GameController.framework"))
        bundle->load();
    Class* cls = NSClassFromString("GCController");
    if (cls != nullptr && cls->findClassMethod("controllers") != nullptr)
        gControllerClass = cls;
}

namespace
{
// The platform's pause handler: toggles the flag of the paused controller's index (0 to 3) in
// the list as it is now.
void OnControllerPaused(GCController* paused)
{
    const std::vector<std::shared_ptr<GCController>>& list = GCController::controllers();
    for (size_t i = 0; i < list.size() && i < 4; ++i)
        if (list[i].get() == paused)
            gControllerPaused[i] = !gControllerPaused[i];
}
} // namespace

void KestoUpdateJoystickData()
{
    if (gControllerClass == nullptr)
        return;
    const std::vector<std::shared_ptr<GCController>>& controllers = GCController::controllers();
    for (size_t i = 0; i < controllers.size(); ++i)
    {
        GCController& controller = *controllers[i];
        const int j = static_cast<int>(i) + 1;
        if (!controller.controllerPausedHandler())
            controller.setControllerPausedHandler(&OnControllerPaused);
        const GCGamepad& pad = *controller.gamepad();
        if (const GCExtendedGamepad* extended = controller.extendedGamepad())
        {
            SetControllerJoystickPosition(j, 0, extended->leftThumbstick.xAxis);
            SetControllerJoystickPosition(j, 1, -extended->leftThumbstick.yAxis);
            SetControllerJoystickPosition(j, 2, extended->rightThumbstick.xAxis);
            SetControllerJoystickPosition(j, 3, -extended->rightThumbstick.yAxis);
        }
        else
        {
            SetControllerJoystickPosition(j, 0, pad.dpad.xAxis);
            SetControllerJoystickPosition(j, 1, -pad.dpad.yAxis);
        }
        SetJoystickButtonState(j, 4, pad.dpad.up);
        SetJoystickButtonState(j, 5, pad.dpad.right);
        SetJoystickButtonState(j, 6, pad.dpad.down);
        SetJoystickButtonState(j, 7, pad.dpad.left);
        SetJoystickButtonState(j, 14, pad.buttonA);
        SetJoystickButtonState(j, 13, pad.buttonB);
        SetJoystickButtonState(j, 12, pad.buttonY);
        SetJoystickButtonState(j, 15, pad.buttonX);
        SetJoystickButtonState(j, 8, pad.leftShoulder);
        SetJoystickButtonState(j, 9, pad.rightShoulder);
        if (const GCExtendedGamepad* extended = controller.extendedGamepad())
        {
            SetJoystickButtonState(j, 10, extended->leftTrigger);
            SetJoystickButtonState(j, 11, extended->rightTrigger);
        }
        // A pause press reads as button 0 held for one poll.
        bool paused = false;
        if (i < 4)
        {
            paused = gControllerPaused[i];
            gControllerPaused[i] = false;
        }
        SetJoystickButtonState(j, 0, paused);
    }
}
