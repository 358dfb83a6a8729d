#pragma once
// The game-controller stand-in driven from engine-side tests (this header names neither the
// engine's nor the shell's classes: the two cannot meet in one file).
namespace scenario
{
// A device with the game-controller framework; the poller's class lookup done once.
void UseDeviceWithGameControllers();
// Connects a controller (extended or standard profile) and answers its index.
int ConnectController(bool extended = true);
void DisconnectAllControllers();
bool HasExtendedProfile(int index);
// Elements of the controller at `index`.
void SetButtonA(int index, bool pressed);
void SetButtonB(int index, bool pressed);
void SetLeftStickY(int index, float value);
void SetDpadX(int index, float value);
void SetTriggers(int index, bool pressed);
void PressPause(int index);
} // namespace scenario
