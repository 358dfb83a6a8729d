#pragma once
// The engine side of the legacy animation acceptance: the walker of the fixture scene with its
// Animation, its states and what its "StepListener" heard; and, made in the running world, a
// toolkit button on the pixel camera's layer that plays a fade clip through UIButtonPlayAnimation
// and ActiveAnimation, the clip's float curve driving the script field AnimatedAlpha.alpha.
// Neutral header: neither the shell's nor the engine's headers.
#include <string>
#include <vector>

namespace legacyaccept
{
// The game time of the last pass (the time manager's current time).
double GameTime();
// Sets the time manager's time scale.
void SetTimeScale(float scale);
// Application.targetFrameRate; false when the player's frame rate did not follow.
bool SetTargetFrameRate(int framesPerSecond);

// The walker of the loaded scene and its Animation; false when either is missing.
bool FindWalker();
// The walker's local position.
void WalkerPosition(float& x, float& y, float& z);
struct StateView
{
    bool found = false;
    bool enabled = false;
    double time = 0;
    float wrappedTime = 0, weight = 0;
};
StateView State(const char* name);
// Animation::CrossFade(name, fadeLength) with the default play mode.
void CrossFade(const char* name, float fadeLength);
// The walker's Animation's enabled flag.
bool WalkerAnimationEnabled();

// One call of StepListener.Step(AnimationEvent), with the event's arguments and the walk state's
// time while it ran.
struct Step
{
    std::string data;
    int intParameter = 0;
    float floatParameter = 0;
    double stateTime = 0;
};
std::vector<Step> Heard();
void ClearHeard();

// The fade button: a white sprite of kButtonSide pixels on the pixel camera's layer with a box, a
// UIButtonPlayAnimation (on click, clip "fade", onFinished counted), an AnimatedAlpha and an
// Animation holding the fade clip (alpha from 1 at 0 s to 0 at 1 s, linear); the camera also
// carries the UICamera that sends it touches. False, with the reason in `error`, when a part is
// missing.
constexpr float kButtonSide = 100.0f;
bool BuildFadeButton(std::string& error);
// The button's centre in screen pixels (origin bottom left) and the screen's height in pixels.
void ButtonCentre(float& x, float& y, float& screenHeight);
struct FadeView
{
    bool found = false;
    bool playing = false;
    bool componentEnabled = false;
    double time = 0;
    // AnimatedAlpha.alpha, the sprite's alpha, and the red channel the last presented frame shows
    // at the button's centre (-1 without a frame).
    float animatedAlpha = 0, widgetAlpha = 0;
    int shownRed = -1;
};
FadeView Fade();
int FinishedCalls();
// Disables the camera, destroys the objects made for the button and lets its counter go.
void RemoveFadeButton();
} // namespace legacyaccept
