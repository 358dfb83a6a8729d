#pragma once
// Motion sensors and game controllers. Accelerometer samples are grouped by the event frame in
// which they arrive (they come from the motion queue, any thread); controller sticks and buttons
// become joystick positions and key states of the input manager once per frame. The platform's
// controller framework is not on this machine: the harness describes the connected controllers.
#include <vector>

struct AccelerationSample
{
    float x, y, z;
    float deltaTime; // seconds since the previous sample; 0 for the first
};

namespace iphone
{
// A sample from the motion queue (compensated for the orientation already).
void OnDidAccelerate(float x, float y, float z, double timestamp);
// Empties the samples of the current frame and zeroes the last acceleration (the last time stamp
// stays).
void ResetAccelerations();
// The samples of the current event frame and the last acceleration.
std::vector<AccelerationSample> GetAccelerations();
void GetLastAcceleration(float out[3]);
// The event frame that samples are grouped by (the touch step advances it).
unsigned GetCurrentEventFrame();
} // namespace iphone

// Turns a device vector to the game view's orientation (1 portrait, 2 upside down, 3 landscape
// left, 4 landscape right); z never changes.
void CompensateVector(int orientation, float& x, float& y);
// A magnetic or true heading in degrees turned to the orientation.
float CompensateHeading(int orientation, float heading);

// One connected controller as the platform reports it.
struct GameControllerState
{
    bool extended = true; // extended gamepad profile; otherwise the standard one
    float leftStick[2] = {0, 0};
    float rightStick[2] = {0, 0};
    float dpad[2] = {0, 0};
    bool dpadUp = false, dpadRight = false, dpadDown = false, dpadLeft = false;
    bool a = false, b = false, x = false, y = false;
    bool leftShoulder = false, rightShoulder = false, leftTrigger = false, rightTrigger = false;
};
// The controllers now connected, in the platform's order (the harness's hand).
void SetGameControllers(const std::vector<GameControllerState>& controllers);
// The controller at `index` (0-3) pressed its pause button.
void PressGameControllerPause(int index);
// Once per frame: sticks and buttons of every controller into the input manager; a pause press
// reads as button 0 held for one poll.
void KestoUpdateJoystickData();
