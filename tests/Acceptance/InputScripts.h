#pragma once
// Script code of the input acceptance (neutral header: plain results only).
#include <string>
#include <vector>

namespace accept
{
// One touch a script saw through Input.GetTouch, with the pass it saw it in.
struct SeenTouch
{
    int pass;
    int fingerId;
    int phase;
    float x, y;
};
// One static callback the engine called in a script class ("DoSendMouseEvents(0,1)",
// "FireBannerWasClicked", "DisplaysUpdated", ...), with its pass.
struct ScriptCall
{
    int pass;
    std::string call;
};
// Adds the touch recorder behaviour (script class "TouchRecorder") to the first scene's "Probe"
// object and hooks a listener to Display.onDisplaysUpdated.
bool AddInputRecorders();
std::vector<SeenTouch>& SeenTouches();
std::vector<ScriptCall>& ScriptCalls();

// The running engine, for the shell-side tests.
bool KeyHeld(int key);
float JoystickPosition(int joystick, int axis);
void SetUsesOnMouseEvents(bool on);
void RequestScreenOrientation(int orientation);
int ScreenWidth();
int ScreenHeight();
} // namespace accept
