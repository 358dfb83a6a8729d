#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSensors.h"

#include <cmath>
#include <cstdio>
#include <mutex>

#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"

unsigned GetTouchEventFrame(); // iPhoneInput.cpp

namespace
{
// Recursive: the append path may reset, which locks again.
std::recursive_mutex sAccelerationMutex;
std::vector<AccelerationSample> gAccelerations;
float gLastAcceleration[3] = {0, 0, 0};
double gLastAccelerationTimestamp = -1.0;
unsigned gLastAccelerationEventFrame = 0;

std::vector<GameControllerState> gControllers;
bool gControllerPaused[4] = {false, false, false, false};

void SetJoystickButtonState(int joystick, int button, bool pressed)
{
    InputManager* input = GetInputManagerPtr();
    if (input == nullptr)
        return;
    char name[64];
    // Controllers 12 and above have no key names of their own; code 0 ("no key") is never set,
    // or every axis without a button would read as pressed.
    std::snprintf(name, sizeof name, "joystick %d button %d", joystick, button);
    if (const int key = StringToKey(name))
        input->SetKeyState(key, pressed);
    std::snprintf(name, sizeof name, "joystick button %d", button);
    if (const int key = StringToKey(name))
        input->SetKeyState(key, pressed);
}

void SetJoystickPosition(int joystick, int axis, float value)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetJoystickPosition(joystick, axis, value);
}
} // namespace

namespace iphone
{
unsigned GetCurrentEventFrame()
{
    return GetTouchEventFrame();
}

void ResetAccelerations()
{
    std::lock_guard<std::recursive_mutex> lock(sAccelerationMutex);
    gAccelerations.clear();
    gLastAcceleration[0] = gLastAcceleration[1] = gLastAcceleration[2] = 0.0f;
}

void OnDidAccelerate(float x, float y, float z, double timestamp)
{
    std::lock_guard<std::recursive_mutex> lock(sAccelerationMutex);
    const unsigned frame = GetCurrentEventFrame();
    if (gLastAccelerationEventFrame != frame)
        ResetAccelerations();
    const float delta =
        gLastAccelerationTimestamp > 0.0 ? static_cast<float>(timestamp - gLastAccelerationTimestamp) : 0.0f;
    gAccelerations.push_back(AccelerationSample{x, y, z, delta});
    gLastAcceleration[0] = x;
    gLastAcceleration[1] = y;
    gLastAcceleration[2] = z;
    gLastAccelerationTimestamp = timestamp;
    gLastAccelerationEventFrame = frame;
}

std::vector<AccelerationSample> GetAccelerations()
{
    std::lock_guard<std::recursive_mutex> lock(sAccelerationMutex);
    return gAccelerations;
}

void GetLastAcceleration(float out[3])
{
    std::lock_guard<std::recursive_mutex> lock(sAccelerationMutex);
    out[0] = gLastAcceleration[0];
    out[1] = gLastAcceleration[1];
    out[2] = gLastAcceleration[2];
}
} // namespace iphone

void CompensateVector(int orientation, float& x, float& y)
{
    const float ox = x, oy = y;
    switch (orientation)
    {
        case 2:
            x = -ox;
            y = -oy;
            break;
        case 3:
            x = -oy;
            y = ox;
            break;
        case 4:
            x = oy;
            y = -ox;
            break;
        default: break;
    }
}

float CompensateHeading(int orientation, float heading)
{
    const float d = orientation == 2 ? -180.0f : orientation == 3 ? -270.0f : orientation == 4 ? -90.0f : 0.0f;
    return std::fmod(heading + 360.0f + d, 360.0f);
}

void SetGameControllers(const std::vector<GameControllerState>& controllers)
{
    gControllers = controllers;
}

void PressGameControllerPause(int index)
{
    if (index >= 0 && index < 4)
        gControllerPaused[index] = !gControllerPaused[index];
}

void KestoUpdateJoystickData()
{
    for (size_t i = 0; i < gControllers.size(); ++i)
    {
        const GameControllerState& c = gControllers[i];
        const int j = static_cast<int>(i) + 1;
        if (c.extended)
        {
            SetJoystickPosition(j, 0, c.leftStick[0]);
            SetJoystickPosition(j, 1, -c.leftStick[1]);
            SetJoystickPosition(j, 2, c.rightStick[0]);
            SetJoystickPosition(j, 3, -c.rightStick[1]);
        }
        else
        {
            SetJoystickPosition(j, 0, c.dpad[0]);
            SetJoystickPosition(j, 1, -c.dpad[1]);
        }
        SetJoystickButtonState(j, 4, c.dpadUp);
        SetJoystickButtonState(j, 5, c.dpadRight);
        SetJoystickButtonState(j, 6, c.dpadDown);
        SetJoystickButtonState(j, 7, c.dpadLeft);
        SetJoystickButtonState(j, 14, c.a);
        SetJoystickButtonState(j, 13, c.b);
        SetJoystickButtonState(j, 12, c.y);
        SetJoystickButtonState(j, 15, c.x);
        SetJoystickButtonState(j, 8, c.leftShoulder);
        SetJoystickButtonState(j, 9, c.rightShoulder);
        if (c.extended)
        {
            SetJoystickButtonState(j, 10, c.leftTrigger);
            SetJoystickButtonState(j, 11, c.rightTrigger);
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
