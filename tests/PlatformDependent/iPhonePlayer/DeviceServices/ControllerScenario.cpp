#include "tests/PlatformDependent/iPhonePlayer/DeviceServices/ControllerScenario.h"

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSensors.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/GameController.h"
#include "stand-ins/uikit/Scenario.h"

namespace scenario
{
namespace
{
GCController& At(int index)
{
    // A negative index becomes a huge size_t, so at() refuses it like an index past the end.
    return *GCController::controllers().at(static_cast<size_t>(index));
}
} // namespace

void UseDeviceWithGameControllers()
{
    uikit::DeviceProfile profile;
    profile.frameworks["GameController"] = true;
    uikit::ResetShell(profile);
    KestoInitJoysticks();
}

int ConnectController(bool extended)
{
    uikit::ConnectGameController(extended);
    return static_cast<int>(GCController::controllers().size()) - 1;
}

void DisconnectAllControllers()
{
    uikit::ResetGameControllers();
}

bool HasExtendedProfile(int index)
{
    return At(index).extendedGamepad() != nullptr;
}

void SetButtonA(int index, bool pressed)
{
    At(index).gamepad()->buttonA = pressed;
}

void SetButtonB(int index, bool pressed)
{
    At(index).gamepad()->buttonB = pressed;
}

void SetLeftStickY(int index, float value)
{
    // A standard-profile controller gives null here, and the call then changes nothing.
    if (GCExtendedGamepad* pad = At(index).extendedGamepad())
        pad->leftThumbstick.yAxis = value;
}

void SetDpadX(int index, float value)
{
    At(index).gamepad()->dpad.xAxis = value;
}

void SetTriggers(int index, bool pressed)
{
    // The standard profile has no triggers; the element is there only on the extended one.
    if (GCExtendedGamepad* pad = At(index).extendedGamepad())
        pad->leftTrigger = pad->rightTrigger = pressed;
}

void PressPause(int index)
{
    At(index).pressPause();
}
} // namespace scenario
