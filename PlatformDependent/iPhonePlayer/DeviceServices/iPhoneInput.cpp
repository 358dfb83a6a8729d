/*
 * Keeps a live table of touch slots that the platform's callbacks fill between frames, and once
 * per frame freezes it into a snapshot for the queries. A slot belongs to one touch object from
 * its first event until a callback that comes after its end was frozen. The event frame stored in
 * the slot tells whether it has news for the current frame. InputProcess settles the live slots,
 * copies them, advances the event frame and then derives mouse buttons, position and GUI events
 * from the copy. InputInit has to run before the first callback, since it gives the slots their
 * finger ids.
 */
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneInput.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "Runtime/Input/InputEvent.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSensors.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const unsigned kMaxTouches = 128;

struct TouchSlot
{
    Touch touch;
    const void* owner;
    // Event frame in which the slot last took an event or was settled by InputProcess.
    // GetTouchCount and GetTouch report a slot only when this is the frame just frozen.
    unsigned lastFrame;
    float lastTimestamp;
    // A tap that begins and ends in frame 5 is frozen as Began in 5 and as Ended in 6, so the
    // mouse button it drives goes down for one frame and then up.
    int pendingEndPhase; // 0, or Ended/Canceled waiting to be applied
};

TouchSlot gTouches[kMaxTouches];
// One past the highest slot that may be owned, where the loops stop. Only the top is trimmed: with
// slots 0 and 3 owned it stays 4, so loops must still skip free slots below it.
unsigned gTouchesActiveBound = 0;
TouchSlot gStaticTouches[kMaxTouches];
unsigned gStaticTouchesActiveBound = 0;
std::atomic<unsigned> gEventFrame{1}; // read by the motion queue's thread
int gScreenWidth = 0, gScreenHeight = 0;

// Touch policies: views whose touches are ignored, views measured in the game view.
std::vector<const void*> gIgnoredViews;
std::vector<const void*> gGameViewCoordinateViews;

bool Contains(const std::vector<const void*>& views, const void* view)
{
    return std::find(views.begin(), views.end(), view) != views.end();
}

// Mouse simulation state.
size_t gPreviousActiveCount = 0;
float gPreviousAverage[2] = {0, 0};
bool gPreviousPressed[2] = {false, false};

bool IsFinished(int phase)
{
    return phase == kTouchEnded || phase == kTouchCanceled;
}

// Starts a fresh record for a slot. The finger id, the owner and the last time stamp stay, so the
// next time delta still runs from the touch's previous event.
void ResetSlot(TouchSlot& slot, int phase)
{
    slot.touch.m_TimeDelta = 0.0f;
    slot.touch.m_TapCount = 0;
    slot.touch.m_PositionDelta[0] = slot.touch.m_PositionDelta[1] = 0.0f;
    slot.touch.m_Phase = phase;
    slot.pendingEndPhase = 0;
}

void ResetTouchTable()
{
    gTouchesActiveBound = 0;
    gStaticTouchesActiveBound = 0;
    for (unsigned i = 0; i < kMaxTouches; ++i)
    {
        TouchSlot& slot = gTouches[i];
        std::memset(&slot.touch, 0, sizeof slot.touch);
        slot.touch.m_FingerId = (int)i;
        slot.touch.m_Phase = kTouchCanceled;
        slot.owner = nullptr;
        slot.lastFrame = 0;
        slot.lastTimestamp = 0.0f;
        slot.pendingEndPhase = 0;
        gStaticTouches[i] = slot;
    }
    gPreviousActiveCount = 0;
    gPreviousAverage[0] = gPreviousAverage[1] = 0.0f;
    gPreviousPressed[0] = gPreviousPressed[1] = false;
}

// Scales view points to screen pixels and flips y. On a 640 x 1136 screen with a 320 x 568 view,
// the point (80, 142) becomes (160, 852). A view without a size gives 0 instead of a division by
// zero.
void ConvertPosition(const PlatformTouch& t, float px, float py, float out[2])
{
    out[0] = t.viewWidth > 0.0f ? (float)gScreenWidth * px / t.viewWidth : 0.0f;
    out[1] = t.viewHeight > 0.0f ? (float)gScreenHeight * (1.0f - py / t.viewHeight) : 0.0f;
}
} // namespace

namespace iphone
{
void InputInit()
{
    gEventFrame = 1;
    ResetTouchTable();
    ResetAccelerations();
}

void InputShutdown()
{
    ResetTouchTable();
    ResetAccelerations();
    StopOrientationNotifications();
}

void SetTouchScreenSize(int width, int height)
{
    gScreenWidth = width;
    gScreenHeight = height;
}

void DropTouchPolicy(const void* view)
{
    std::erase(gIgnoredViews, view);
    std::erase(gGameViewCoordinateViews, view);
}

void SetTouchPolicy(const void* view, int policy)
{
    // Leaving both lists first keeps a view in at most one of them. The lists hold bare addresses,
    // so a view that goes away has to be dropped before its address can be reused by another view.
    DropTouchPolicy(view);
    if (policy == kTouchPolicyIgnore)
        gIgnoredViews.push_back(view);
    else if (policy == kTouchPolicyGameViewCoordinates)
        gGameViewCoordinateViews.push_back(view);
}

TouchPolicy GetTouchPolicy(const void* view)
{
    if (Contains(gIgnoredViews, view))
        return kTouchPolicyIgnore;
    if (Contains(gGameViewCoordinateViews, view))
        return kTouchPolicyGameViewCoordinates;
    return kTouchPolicyNone;
}

void OnProcessTouchEvents(const PlatformTouch* touches, size_t count, const void* const* allTouches, size_t allCount)
{
    // 1. Free the slots finished in an earlier event frame.
    for (unsigned i = 0; i < gTouchesActiveBound; ++i)
    {
        TouchSlot& slot = gTouches[i];
        // The frame test keeps a touch that ended in the current frame: its slot may go only after
        // InputProcess has frozen the end into a snapshot.
        if (slot.lastFrame < gEventFrame && (slot.owner == nullptr || IsFinished(slot.touch.m_Phase)))
            slot.owner = nullptr;
    }
    while (gTouchesActiveBound > 0 && gTouches[gTouchesActiveBound - 1].owner == nullptr)
        --gTouchesActiveBound;

    // 2. Each touch of the callback.
    for (size_t n = 0; n < count; ++n)
    {
        const PlatformTouch& t = touches[n];
        // An ignored touch never gets a slot, so the stale check below does not concern it either.
        // A touch without a view is not ignored.
        if (t.view != nullptr && Contains(gIgnoredViews, t.view))
            continue;
        TouchSlot* slot = nullptr;
        // A slot whose touch has already ended in this frame, at once or pending, does not match.
        // If the same touch object begins again before the next frame, it gets a slot of its own
        // and the end is not overwritten.
        for (unsigned i = 0; i < gTouchesActiveBound && slot == nullptr; ++i)
        {
            TouchSlot& s = gTouches[i];
            if (s.owner == t.owner && !IsFinished(s.pendingEndPhase) &&
                (s.lastFrame < gEventFrame || !IsFinished(s.touch.m_Phase)))
                slot = &s;
        }
        if (slot == nullptr)
        {
            // The lowest free slot is taken and its index is the finger id, so ids are reused:
            // with fingers 0 and 1 down, once slot 0 has been freed the next new touch is finger 0
            // again.
            for (unsigned i = 0; i < kMaxTouches && slot == nullptr; ++i)
                if (gTouches[i].owner == nullptr)
                {
                    slot = &gTouches[i];
                    slot->owner = t.owner;
                    if (i + 1 > gTouchesActiveBound)
                        gTouchesActiveBound = i + 1;
                }
            if (slot == nullptr)
                continue; // all 128 slots owned: the touch is ignored
        }

        // The slot's first event in a frame starts its record afresh; later ones are merged into
        // it. A Moved after a Began in the same frame leaves the phase at Began and only adds its
        // motion.
        const int p = t.phase;
        if (p == kTouchBegan)
        {
            slot->lastTimestamp = (float)t.timestamp;
            ResetSlot(*slot, kTouchBegan);
        }
        else if (slot->lastFrame < gEventFrame)
            ResetSlot(*slot, p);
        else if (IsFinished(p) && slot->touch.m_Phase == kTouchBegan)
            slot->pendingEndPhase = p; // a touch that began this frame is reported ended next frame
        else if (IsFinished(p))
            slot->touch.m_Phase = p;
        else if (p == kTouchMoved && slot->touch.m_Phase == kTouchStationary)
            slot->touch.m_Phase = kTouchMoved;

        float position[2], previous[2];
        ConvertPosition(t, t.x, t.y, position);
        ConvertPosition(t, t.previousX, t.previousY, previous);
        slot->touch.m_Position[0] = position[0];
        slot->touch.m_Position[1] = position[1];
        slot->touch.m_RawPosition[0] = t.x;
        slot->touch.m_RawPosition[1] = t.y;
        // Deltas add up over the callbacks of one frame: moves from 10 to 14 and from 14 to 20
        // pixels give 10.
        slot->touch.m_PositionDelta[0] += position[0] - previous[0];
        slot->touch.m_PositionDelta[1] += position[1] - previous[1];
        slot->touch.m_TapCount = t.tapCount;
        float elapsed = (float)t.timestamp - slot->lastTimestamp;
        if (elapsed < 0.0f)
            elapsed = 0.0f;
        slot->touch.m_TimeDelta += elapsed;
        if (slot->touch.m_TimeDelta < 0.0f)
            slot->touch.m_TimeDelta = 0.0f;
        slot->lastFrame = gEventFrame;
        slot->lastTimestamp = t.timestamp > 0.0 ? (float)t.timestamp : 0.0f;
    }

    // 3. Touches the platform stopped reporting without an end are cancelled.
    for (unsigned i = 0; i < gTouchesActiveBound; ++i)
    {
        TouchSlot& slot = gTouches[i];
        // A pending end is left alone, since the platform has already reported it and may no
        // longer list the touch.
        if (slot.owner == nullptr || IsFinished(slot.touch.m_Phase) || slot.pendingEndPhase != 0)
            continue;
        bool reported = false;
        for (size_t a = 0; a < allCount && !reported; ++a)
            reported = allTouches[a] == slot.owner;
        if (!reported)
        {
            slot.touch.m_Phase = kTouchCanceled;
            ErrorString("Stale touch detected!");
        }
    }
}
} // namespace iphone

void ResetInput() {}

void ResetInputAfterPause() {}

void InputProcess()
{
    const unsigned e = gEventFrame;
    // Pending ends go first. The slots they touch are finished and stamped with this frame, so the
    // next loop does not turn them stationary. A slot that began in this frame fails the frame
    // test and waits for the next one.
    for (unsigned i = 0; i < gTouchesActiveBound; ++i)
    {
        TouchSlot& slot = gTouches[i];
        if (slot.lastFrame < e && slot.owner != nullptr && !IsFinished(slot.touch.m_Phase) && slot.pendingEndPhase != 0)
        {
            slot.touch.m_Phase = slot.pendingEndPhase;
            slot.pendingEndPhase = 0;
            slot.touch.m_PositionDelta[0] = slot.touch.m_PositionDelta[1] = 0.0f;
            slot.lastFrame = e;
        }
    }
    for (unsigned i = 0; i < gTouchesActiveBound; ++i)
    {
        TouchSlot& slot = gTouches[i];
        if (slot.lastFrame < e && slot.owner != nullptr && !IsFinished(slot.touch.m_Phase))
        {
            slot.touch.m_Phase = kTouchStationary;
            slot.touch.m_PositionDelta[0] = slot.touch.m_PositionDelta[1] = 0.0f;
            slot.lastFrame = e;
        }
    }
    // Entries above the bound keep old data, which is harmless only because the queries stop at
    // the bound copied with them.
    std::memcpy(gStaticTouches, gTouches, sizeof(TouchSlot) * gTouchesActiveBound);
    gStaticTouchesActiveBound = gTouchesActiveBound;
    // The queries compare with the event frame minus one, so this has to come after the copy and
    // before the mouse simulation that calls them.
    ++gEventFrame;
    SimulateMouseInput();
    KestoUpdateJoystickData();
}

unsigned GetTouchEventFrame()
{
    return gEventFrame;
}

size_t GetTouchCount()
{
    size_t n = 0;
    for (unsigned i = 0; i < gStaticTouchesActiveBound; ++i)
        if (gStaticTouches[i].owner != nullptr && gStaticTouches[i].lastFrame == gEventFrame - 1)
            ++n;
    return n;
}

bool GetTouch(unsigned index, Touch& touch)
{
    unsigned n = 0;
    for (unsigned i = 0; i < gStaticTouchesActiveBound; ++i)
    {
        const TouchSlot& slot = gStaticTouches[i];
        if (slot.owner == nullptr || slot.lastFrame != gEventFrame - 1)
            continue;
        // The index counts reported touches and is not a finger id: with slots 0 and 2 reported,
        // index 1 gives slot 2.
        if (n++ == index)
        {
            touch = slot.touch;
            return true;
        }
    }
    return false;
}

size_t GetActiveTouchCount()
{
    size_t n = 0;
    for (unsigned i = 0; i < gStaticTouchesActiveBound; ++i)
        if (gStaticTouches[i].owner != nullptr && !IsFinished(gStaticTouches[i].touch.m_Phase))
            ++n;
    return n;
}

void CaptureEventMousePosition(InputEvent& event)
{
    event.Init();
    if (InputManager* input = GetInputManagerPtr())
    {
        float x, y, dx, dy;
        input->GetMousePosition(x, y);
        input->GetMouseDelta(dx, dy);
        event.mousePosition[0] = x;
        // With a screen height of 1136, a mouse y of 1000 becomes 136.
        event.mousePosition[1] = (float)gScreenHeight - y; // GUI coordinates: origin top left
        event.delta[0] = dx;
        event.delta[1] = dy;
    }
    event.pressure = 1.0f;
    event.clickCount = 1;
    const size_t active = GetActiveTouchCount();
    Touch touch;
    for (unsigned i = 0; i < active; ++i)
        if (GetTouch(i, touch) && touch.m_TapCount > event.clickCount)
            event.clickCount = touch.m_TapCount;
}

void GenerateAndSendInputDownUpEvent(int button, bool down)
{
    InputEvent event;
    CaptureEventMousePosition(event);
    event.button = button;
    event.type = down ? InputEvent::kMouseDown : InputEvent::kMouseUp;
    GetGUIEventManager().QueueEvent(event);
    if (!down)
    {
        // A release is followed by an empty release far away, so nothing stays hovered.
        InputEvent away;
        away.type = InputEvent::kMouseUp;
        away.mousePosition[0] = away.mousePosition[1] = 3.4028235e38f;
        GetGUIEventManager().QueueEvent(away);
    }
}

void SimulateInputEvents(const bool pressed[3])
{
    InputManager* input = GetInputManagerPtr();
    if (input == nullptr)
        return;
    float dx, dy, sx, sy;
    input->GetMouseDelta(dx, dy);
    input->GetScrollDelta(sx, sy);
    // The sum is of squares, so the limit corresponds to a combined move and scroll length of
    // 0.001.
    if (dx * dx + dy * dy + sx * sx + sy * sy > 0.000001f)
    {
        InputEvent event;
        CaptureEventMousePosition(event);
        event.type = InputEvent::kMouseMove;
        event.button = 0;
        // A drag needs the button down in the previous frame as well, so the frame of the press
        // itself queues a move before its down event. When both buttons are held, the drag carries
        // button 1.
        if (pressed[0] && gPreviousPressed[0])
            event.type = InputEvent::kMouseDrag;
        if (pressed[1] && gPreviousPressed[1])
        {
            event.type = InputEvent::kMouseDrag;
            event.button = 1;
        }
        GetGUIEventManager().QueueEvent(event);
    }
    for (int b = 0; b < 2; ++b)
        if (pressed[b] != gPreviousPressed[b])
        {
            GenerateAndSendInputDownUpEvent(b, pressed[b]);
            gPreviousPressed[b] = pressed[b];
        }
}

// The mouse position becomes the average of the touches reported this frame and the delta its
// change; with no reported touch the mouse values stay.
static void FollowReportedTouches(InputManager& input)
{
    const size_t reported = GetTouchCount();
    if (reported == 0)
        return;
    float sum[2] = {0, 0};
    Touch t;
    for (unsigned i = 0; i < reported; ++i)
        if (GetTouch(i, t))
        {
            sum[0] += t.m_Position[0];
            sum[1] += t.m_Position[1];
        }
    const float average[2] = {sum[0] / (float)reported, sum[1] / (float)reported};
    input.SetMousePosition(average[0], average[1]);
    // The delta is that of the average, so a second finger shows as motion too: one touch at (100,
    // 200) joined by one at (300, 400) moves the mouse to (200, 300) with a delta of (100, 100).
    input.SetMouseDelta(average[0] - gPreviousAverage[0], average[1] - gPreviousAverage[1]);
    input.SetScrollDelta(0.0f, 0.0f);
    gPreviousAverage[0] = average[0];
    gPreviousAverage[1] = average[1];
}

void SimulateMouseInput()
{
    InputManager* input = GetInputManagerPtr();
    if (input == nullptr)
        return;
    const size_t active = GetActiveTouchCount();
    const bool pressed[3] = {active > 0, active > 1, active > 2};
    if (input->GetSimulateMouseWithTouches())
        for (size_t b = 0; b < 3; ++b)
        {
            // Going from two fingers to one keeps button 0 down and releases button 1. A button
            // that no finger held in the previous frame is not written at all.
            if (b < active)
                input->SetKeyState(kMouseButton0 + (int)b, true);
            else if (b < gPreviousActiveCount)
                input->SetKeyState(kMouseButton0 + (int)b, false);
        }
    gPreviousActiveCount = active;

    // The position has to be set before the events are queued, because each event reads it back
    // from the input manager. Both steps run even when the button keys are not simulated.
    FollowReportedTouches(*input);
    SimulateInputEvents(pressed);
}
