#pragma once
// Touches: the platform's touch callbacks become a fixed table of 128 touch records with stable
// finger ids; once per frame a snapshot is frozen that every query of that frame reads. From the
// touches the mouse is simulated: mouse-button keys, position and delta in the input manager.
// Main thread only; no allocation per event or frame.
#include <cstddef>

// The record scripts receive as KestoEngine.Touch, field for field.
struct Touch
{
    int m_FingerId;
    float m_Position[2];      // screen pixels, origin bottom left
    float m_RawPosition[2];   // points in the coordinate view, origin top left
    float m_PositionDelta[2]; // screen pixels since the slot was last reset
    float m_TimeDelta;        // seconds between the touch's events since the last reset
    int m_TapCount;
    int m_Phase; // 0 Began, 1 Moved, 2 Stationary, 3 Ended, 4 Canceled
};

enum TouchPhase
{
    kTouchBegan = 0,
    kTouchMoved = 1,
    kTouchStationary = 2,
    kTouchEnded = 3,
    kTouchCanceled = 4,
};

// One platform touch as a touch callback sees it: the touch object's identity, its phase and time
// stamp, its tap count and its location and previous location in the coordinate view (points),
// with that view's bounds; and the view the touch is on (its touch policy is looked up by it).
struct PlatformTouch
{
    const void* owner;
    int phase;
    double timestamp;
    int tapCount;
    float x, y;
    float previousX, previousY;
    float viewWidth, viewHeight;
    const void* view = nullptr;
};

// How the touches of a view are handled: ignored, or measured in the game view's coordinates;
// views without a policy measure in their own.
enum TouchPolicy
{
    kTouchPolicyNone = -1,
    kTouchPolicyIgnore = 0,
    kTouchPolicyGameViewCoordinates = 1,
};

namespace iphone
{
// Event frame 1, every slot free and cancelled with finger id = index, accelerations reset.
void InputInit();
// Touch table and accelerations reset; the device stops generating orientation notifications.
void InputShutdown();
// One platform touch callback: `touches` are the callback's touches, `allTouches` the owners of all
// touches of the event (for the stale-touch check).
void OnProcessTouchEvents(const PlatformTouch* touches, size_t count, const void* const* allTouches, size_t allCount);
// The screen size in pixels that touch positions are converted to (the screen manager's).
void SetTouchScreenSize(int width, int height);
// The view leaves both policy sets, then joins the one of `policy` (0 or 1; any other value
// leaves it in neither). DropTouchPolicy takes it out of both.
void SetTouchPolicy(const void* view, int policy);
void DropTouchPolicy(const void* view);
TouchPolicy GetTouchPolicy(const void* view);
} // namespace iphone

// Called on focus changes and when a scene has loaded, and on pause changes: nothing to do on
// this platform, whose touch table follows the platform's own touch events.
void ResetInput();
void ResetInputAfterPause();

// The per-frame step: pending ends applied, untouched live touches made stationary, the snapshot
// frozen, the event frame advanced; then the mouse simulation.
void InputProcess();
// Touches reported this frame, and the index-th of them (false when there is none).
size_t GetTouchCount();
bool GetTouch(unsigned index, Touch& touch);
// Touches of the snapshot that are down (neither ended nor cancelled), whatever their frame.
size_t GetActiveTouchCount();
// Mouse buttons 0-2 held by 1-3 fingers (when the input manager simulates the mouse with
// touches); the mouse position follows the average touch; then the GUI mouse events.
void SimulateMouseInput();

struct InputEvent;
// Queues a move or drag when the mouse moved or scrolled, then a down or up event for each of
// buttons 0 and 1 whose state changed (an up is followed by an up far away).
void SimulateInputEvents(const bool pressed[3]);
void GenerateAndSendInputDownUpEvent(int button, bool down);
// An empty event at the mouse position in GUI coordinates with the mouse delta, pressure 1 and
// the largest tap count of the active touches (at least 1).
void CaptureEventMousePosition(InputEvent& event);
