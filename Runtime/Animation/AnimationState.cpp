/*
 * Plays one clip for a legacy animation component: it advances time, wraps it, fires clip events
 * and fades the weight. UpdateAnimationState turns elapsed time into a step, AdvanceWithEvents
 * moves the time and fires the events passed, and UpdateFading may then stop the state. m_Time
 * runs on unwrapped while m_WrappedTime is the place in the clip. Event handlers can change speed,
 * time or clip in the middle of an update, so the event cursor and its search state are checked
 * again after each event. Clip changes arrive through DidModifyAnimationClip.
 */
#include "Runtime/Animation/AnimationState.h"

#include <cmath>
#include <limits>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

int SignClass(float value)
{
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// The floor also handles times before the start: with start 0 and length 2, time 2.5 gives 0.5 and
// -0.5 gives 1.5. The length must be above zero, which the callers check.
double LoopTime(double t, double start, double length)
{
    return start + ((t - start) - length * std::floor((t - start) / length));
}

// Climbs for one length and falls back for the next: with start 0 and length 2, time 1 gives 1,
// time 2 gives 2 and time 3 gives 1 again. The length must be above zero.
double PingPongTime(double t, double start, double length)
{
    return start + (length - std::fabs((t - start) - 2 * length * std::floor((t - start) / (2 * length)) - length));
}
} // namespace

double GetAnimationCurrentTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetCurTime() : 0.0;
}

AnimationState::AnimationState()
    : m_Curves(nullptr), m_CurveCount(0), m_Weight(0), m_WrappedTime(0), m_Time(0), m_LastGlobalTime(0), m_Layer(0),
      m_Speed(1), m_StopTime(kInfinity), m_FadeOutLength(0), m_WeightTarget(0), m_WeightDelta(0), m_Flags(0),
      m_EventIndex(-1), m_DirtyMask(0), m_WrapMode(0), m_SavedWrappedTime(0), m_SavedWeight(0), m_CachedRange(0, 0),
      m_Clip(nullptr), m_ClipNode(this)
{
}

AnimationState::~AnimationState()
{
    Scripting::ReleaseTrackedReference(*this);
    m_Clip = nullptr;
    CleanupCurves();
    // Leaves the clip's state list, which would otherwise still lead to the destroyed state.
    m_ClipNode.RemoveFromList();
}

void AnimationState::InitializeClass()
{
    AnimationClip::SetDidModifyClipCallback(&AnimationState::DidModifyAnimationClip);
}

void AnimationState::CleanupClass()
{
    AnimationClip::SetDidModifyClipCallback(nullptr);
}

void AnimationState::Init(const std::string& name, AnimationClip* clip, double now, int wrapMode, bool isClone)
{
    m_Clip = clip;
    m_Flags = uint16_t(isClone ? (m_Flags | kIsClone) : (m_Flags & ~kIsClone));
    m_Flags &= ~kHasEvents;
    // Without a clip the state joins no list and keeps its previous name and cached range.
    if (clip != nullptr)
    {
        m_CachedRange = clip->GetRange();
        clip->GetStateList().push_back(m_ClipNode);
        m_Name = name;
        if (!clip->GetEvents().empty())
            m_Flags |= kHasEvents;
    }
    m_Weight = 0;
    m_FadeOutLength = 0;
    m_WrappedTime = 0;
    m_EventIndex = -1;
    m_Time = 0;
    // The first update measures its elapsed time from here.
    m_LastGlobalTime = now;
    m_Layer = 0;
    m_Speed = 1;
    m_Flags &= ~(kFading | kEnabled | kStopWhenFaded | kAutoCleanup | kFadeOutStarted | kShouldCleanup);
    SetEventSearchState(kEventSearchNeeded);
    // Needs the cached range and the speed set above, because it works out the wrapped time and
    // the stop time from them.
    SetWrapMode(wrapMode);
    m_Time = 0;
    m_WrappedTime = WrapTime(0);
    m_DirtyMask = kCurvesMustBeRebound | kLayerMustBeSorted;
}

// Once and clamp-forever hold the time at the nearer end, and the default mode leaves it outside
// the range. A time equal to the end already wraps: looping over 0 to 2, time 2 gives 0.
float AnimationState::WrapTime(double t) const
{
    const float start = m_CachedRange.first, end = m_CachedRange.second;
    const bool clamps = m_WrapMode == kWrapModeOnce || m_WrapMode == kWrapModeClampForever;
    if (t >= end)
    {
        if (clamps)
            return end;
    }
    else if (t < start)
    {
        if (clamps)
            return start;
    }
    else
        return float(t);
    const double length = double(end) - double(start);
    // A clip without length has nowhere to wrap to but its start.
    if ((m_WrapMode == kWrapModeLoop || m_WrapMode == kWrapModePingPong) && !(length > 0))
        return start;
    if (m_WrapMode == kWrapModeLoop)
        return float(LoopTime(t, start, length));
    if (m_WrapMode == kWrapModePingPong)
        return float(PingPongTime(t, start, length));
    return float(t);
}

// Depends on wrap mode, speed and range. Playing backwards, a clip that ends does so at its start;
// the other modes get an infinite stop time in the direction of play.
void AnimationState::RecalculateStopTime()
{
    if (m_WrapMode == kWrapModeDefault || m_WrapMode == kWrapModeOnce)
        m_StopTime = m_Speed >= 0 ? m_CachedRange.second : m_CachedRange.first;
    else
        m_StopTime = m_Speed >= 0 ? kInfinity : -kInfinity;
}

void AnimationState::SetTime(float time)
{
    m_Time = time;
    m_WrappedTime = WrapTime(time);
    SetEventSearchState(kEventSearchNeeded);
}

// Numbers the lengths played since the start of the range. In even cycles a positive speed runs
// the clip forwards, in odd ones backwards.
int AnimationState::PingPongCycle(double time) const
{
    const double length = double(m_CachedRange.second) - double(m_CachedRange.first);
    float q = length > 0 ? float((time - m_CachedRange.first) / length) : 0.0F;
    // The conversion to int cuts towards zero, so negative values are first lowered by almost one:
    // -0.5 becomes about -1.5 and gives cycle -1 instead of 0.
    if (q < 0)
        q += -0.99999994F;
    return int(q);
}

void AnimationState::SetSpeed(float speed)
{
    // The event under the cursor has already fired when the state paused on it, so the cursor
    // steps past it in the new direction of the clip. Paused on event 2, speed 1 goes on with
    // event 3 and speed -1 with event 1.
    if (GetEventSearchState() == kPausedOnEvent && speed != 0)
    {
        int direction = speed > 0 ? 1 : -1;
        if (m_WrapMode == kWrapModePingPong && (PingPongCycle(m_Time) & 1) != 0)
            direction = -direction;
        SetEventSearchState(0);
        m_EventIndex += direction;
    }
    else if (SignClass(speed) != SignClass(m_Speed))
        SetEventSearchState(kEventSearchNeeded);
    m_Speed = speed;
    RecalculateStopTime();
}

void AnimationState::SetWrapMode(int mode)
{
    m_WrapMode = mode;
    m_WrappedTime = WrapTime(m_Time);
    RecalculateStopTime();
}

void AnimationState::SetEnabled(bool enabled)
{
    // Restarts the clock when a disabled state is enabled, so the time it spent disabled is not
    // played in the next update. Enabling an enabled state leaves the clock alone.
    if (enabled && !GetEnabled())
        m_LastGlobalTime = GetAnimationCurrentTime();
    if (enabled)
        m_Flags |= kEnabled;
    else
        m_Flags &= ~kEnabled;
}

void AnimationState::SetWeightTarget(float target, float length, bool stopWhenFaded)
{
    const float delta = length > 0.001F ? (target - m_Weight) / length : (target - m_Weight) * 100000.0F;
    // A repeated request for the same target must not slow a running fade. Fading from 1 to 0 over
    // 0.5 gives a rate of -2; asked again at weight 0.5 the rate would be -1, so -2 stays.
    const bool keepRate = (m_Flags & kFading) != 0 && std::fabs(m_WeightTarget - target) < 1e-4F &&
                          std::fabs(m_WeightDelta) > std::fabs(delta);
    if (!keepRate)
        m_WeightDelta = delta;
    // With the weight already at the target the rate would be zero and the fade would not finish.
    // The large rate overshoots at the next positive step, which snaps the weight back and carries
    // out a requested stop.
    if (std::fabs(m_WeightDelta) < 1e-4F)
        m_WeightDelta = 100000.0F;
    m_WeightTarget = target;
    m_Flags &= ~(kFading | kStopWhenFaded | kFadeOutStarted);
    if (stopWhenFaded)
        m_Flags |= kStopWhenFaded;
    m_Flags |= kFading;
}

void AnimationState::SetWeightTargetImmediate(float target, bool stopWhenFaded)
{
    m_Weight = target;
    m_Flags &= ~(kFading | kStopWhenFaded | kFadeOutStarted);
    if (stopWhenFaded)
        m_Flags |= kStopWhenFaded;
}

void AnimationState::Stop()
{
    // Has to be tested before kEnabled is cleared below, since stopping an already disabled state
    // does not ask for clean-up.
    if (GetEnabled() && (m_Flags & kAutoCleanup) != 0)
        m_Flags |= kShouldCleanup;
    m_Flags &= ~(kEnabled | kFading | kStopWhenFaded);
    m_Time = 0;
    m_WrappedTime = WrapTime(0);
    SetEventSearchState(kEventSearchNeeded);
}

// Returns true if the finished fade stopped the state. The comparisons are strict, so a weight
// that lands exactly on its target ends the fade in a later update.
bool AnimationState::UpdateBlendingWeight(float dt, bool immediate)
{
    m_Weight += m_WeightDelta * dt;
    const bool reached = immediate || (m_WeightDelta > 0 && m_Weight > m_WeightTarget) ||
                         (m_WeightDelta <= 0 && m_Weight < m_WeightTarget);
    if (!reached)
        return false;
    m_Weight = m_WeightTarget;
    m_Flags &= ~(kFading | kFadeOutStarted);
    if ((m_Flags & kStopWhenFaded) == 0)
        return false;
    // Stop rewinds the time, so the place reached is kept here first; SetupUnstoppedState swaps it
    // back in.
    m_SavedWrappedTime = m_WrappedTime;
    Stop();
    return true;
}

bool AnimationState::UpdateFading(float dt)
{
    bool fadedOut = false;
    if ((m_Flags & kFadeOutStarted) == 0 && (m_WrapMode == kWrapModeDefault || m_WrapMode == kWrapModeOnce))
    {
        // How far playback is inside the closing fade. With a stop time of 2, a fade length of 0.5
        // and time 1.6 it is 0.1, and that much is applied to the new fade. Without a fade length
        // the state stops at once.
        const float overshoot = m_Speed >= 0 ? float(m_Time) - (m_StopTime - m_FadeOutLength)
                                             : (m_StopTime + m_FadeOutLength) - float(m_Time);
        if (overshoot > 0)
        {
            SetWeightTarget(0, m_FadeOutLength, true);
            m_Flags |= kFadeOutStarted;
            fadedOut = UpdateBlendingWeight(overshoot, m_FadeOutLength == 0);
        }
    }
    if ((m_Flags & kFading) != 0)
        return UpdateBlendingWeight(dt, false);
    return fadedOut;
}

// Fires the events from the cursor up to and including endTime and leaves the cursor behind the
// last one fired. base and offset turn an event's clip time back into an unwrapped time.
// kInterrupted tells the caller that a handler changed playback and that a second stretch must not
// follow.
AnimationState::FireResult AnimationState::FireEvents(float endTime, bool forward, Component& component, float offset,
                                                      double base, bool mirrored)
{
    if (m_Clip == nullptr)
        return kCompleted;
    AnimationClip::Events& events = m_Clip->GetEvents();
    const int count = int(events.size());
    if (GetEventSearchState() == kEventSearchNeeded)
    {
        // Starts from the wrapped time before the step, which is not overwritten until the events
        // are done. With events at 0.5, 1 and 1.5 and the time at 1, both directions begin with
        // the event at 1.
        int found = -1;
        if (forward)
        {
            for (int i = 0; i < count && found < 0; ++i)
                if (events[i].time >= m_WrappedTime)
                    found = i;
        }
        else
        {
            for (int i = count - 1; i >= 0 && found < 0; --i)
                if (events[i].time <= m_WrappedTime)
                    found = i;
        }
        if (found >= 0)
        {
            m_EventIndex = found;
            SetEventSearchState(0);
        }
        else
            SetEventSearchState(kEventNothingFound);
    }
    if (m_EventIndex < 0)
        return kCompleted;

    const float wrappedAtEntry = m_WrappedTime;
    while (m_EventIndex < count)
    {
        const float te = events[m_EventIndex].time;
        if (forward ? te > endTime : te < endTime)
            return kCompleted;
        const float speedBefore = m_Speed;
        FireEvent(events[m_EventIndex], this, component);
        // A handler may have destroyed the clip, or replaced its events.
        if (m_Clip == nullptr || int(m_Clip->GetEvents().size()) != count)
            return kInterrupted;
        if (GetEventSearchState() == kEventSearchNeeded)
        {
            // Same direction or a changed wrapped time means the handler set the time itself, and
            // that time is kept.
            if (SignClass(m_Speed) == SignClass(speedBefore) || m_WrappedTime != wrappedAtEntry)
                return kInterrupted;
            // The handler reversed or stopped the clip at this event without moving its time.
            m_Time = mirrored ? base - (te - offset) : base + (te - offset);
            // Stops the clip exactly at the event. AdvanceWithEvents sees the changed time and
            // does not put its own result over it.
            m_WrappedTime = te;
            if (m_Speed == 0)
                SetEventSearchState(kPausedOnEvent);
            else
            {
                // Steps back over the event that has just fired, so reversing does not fire it a
                // second time.
                m_EventIndex += forward ? -1 : 1;
                SetEventSearchState(0);
            }
            return kInterrupted;
        }
        m_EventIndex += forward ? 1 : -1;
        if (m_EventIndex < 0)
            return kCompleted;
    }
    return kCompleted;
}

void AnimationState::AdvanceWithEvents(float step, Component& component)
{
    const double oldTime = m_Time;
    // Advanced before the events fire, so a handler that sets the time is not overridden by this
    // step.
    m_Time += step;
    const float candidate = m_WrappedTime + step;
    const float before = m_WrappedTime;
    const bool events = (m_Flags & kHasEvents) != 0 && m_Clip != nullptr;
    const bool fw = m_Speed >= 0;
    const float start = m_CachedRange.first, end = m_CachedRange.second;
    const float length = end - start;
    const int eventCount = events ? int(m_Clip->GetEvents().size()) : 0;
    float wrapped = candidate;

    switch (m_WrapMode)
    {
        case kWrapModeDefault:
            if (events)
                FireEvents(candidate, fw, component, start, start, false);
            break;
        case kWrapModeOnce:
        case kWrapModeClampForever:
            wrapped = std::min(std::max(float(m_Time), start), end);
            if (events)
                FireEvents(float(m_Time), fw, component, start, start, false);
            break;
        case kWrapModeLoop:
            if (candidate >= end)
            {
                wrapped = length > 0 ? float(LoopTime(m_Time, start, length)) : start;
                // The unwrapped time at which the lap being left began. Looping over 0 to 2, going
                // from 1.5 to 2.5 gives wrapped 0.5 and b 0; the lap entered starts at b + length,
                // so an event at 0.25 belongs to time 2.25.
                const double b = m_Time - (double(wrapped) - start) - length;
                if (events && FireEvents(end, fw, component, start, b, false) == kCompleted)
                {
                    // The rest of the old lap has fired, so the new lap begins with the first
                    // event. After an interruption this is skipped and the handler's cursor
                    // stands.
                    m_EventIndex = 0;
                    SetEventSearchState(0);
                    FireEvents(wrapped, fw, component, start, b + length, false);
                }
            }
            else if (candidate >= start)
            {
                if (events)
                    FireEvents(wrapped, fw, component, start, m_Time - (double(wrapped) - start), false);
            }
            else
            {
                wrapped = length > 0 ? float(LoopTime(m_Time, start, length)) : start;
                // The same lap start when playing backwards: from 0.5 to -0.5 over a range of 0 to
                // 2, wrapped is 1.5 and b is 0. The lap entered begins one length earlier, at -2.
                const double b = m_Time + (double(end) - wrapped);
                if (events && FireEvents(start, fw, component, start, b, false) == kCompleted)
                {
                    m_EventIndex = eventCount - 1;
                    SetEventSearchState(0);
                    FireEvents(wrapped, fw, component, start, b - length, false);
                }
            }
            break;
        case kWrapModePingPong:
        {
            wrapped = length > 0 ? float(PingPongTime(float(m_Time), start, length)) : start;
            if (!events)
                break;
            const int oldCycle = PingPongCycle(oldTime), newCycle = PingPongCycle(m_Time);
            // An odd cycle turns the direction around: a positive speed in cycle 1 runs the clip
            // backwards, a negative one forwards.
            const bool clipForward = fw != ((newCycle & 1) != 0);
            AnimationClip::Events& list = m_Clip->GetEvents();
            if (oldCycle == newCycle)
                FireEvents(wrapped, clipForward, component, start, m_Time - (double(wrapped) - start), false);
            else if (!clipForward)
            {
                const double b = m_Speed < 0 ? m_Time + (double(end) - wrapped) : m_Time - (double(end) - wrapped);
                if (FireEvents(end, true, component, end, b, m_Speed < 0) == kCompleted)
                {
                    // An event exactly at the end has just fired on the way there, so the way back
                    // starts with the one before it. If there is none, the cursor becomes -1 and
                    // FireEvents does nothing.
                    m_EventIndex = list[eventCount - 1].time == end ? eventCount - 2 : eventCount - 1;
                    SetEventSearchState(0);
                    FireEvents(wrapped, false, component, start, b, m_Speed >= 0);
                }
            }
            else
            {
                const double b = m_Speed < 0 ? m_Time + (double(wrapped) - start) : m_Time - (double(wrapped) - start);
                if (FireEvents(start, false, component, start, b, m_Speed >= 0) == kCompleted)
                {
                    // The same at the start: an event lying exactly on the turning point is not
                    // fired again.
                    m_EventIndex = list[0].time == start ? 1 : 0;
                    SetEventSearchState(0);
                    FireEvents(wrapped, true, component, end, b, m_Speed < 0);
                }
            }
            break;
        }
        default: ErrorString("Unknown wrapMode"); break;
    }
    // A time that an event handler set stands.
    if (m_WrappedTime == before)
        m_WrappedTime = wrapped;
}

bool AnimationState::UpdateAnimationState(double now, Component& component)
{
    // Subtracted as doubles and narrowed afterwards, which keeps small steps exact when the clock
    // has run for long.
    const float dt = float(now - m_LastGlobalTime);
    m_LastGlobalTime = now;
    const float step = m_Speed * dt;
    if (step != 0)
        AdvanceWithEvents(step, component);
    // Fades run on real elapsed time, not scaled by speed, so a state with speed 0 still fades.
    return UpdateFading(dt);
}

// Briefly revives a state that a fade has stopped, at the place it had reached and with a tiny
// weight. It must be paired with CleanupUnstoppedState, as a second swap is what restores the
// time.
void AnimationState::SetupUnstoppedState()
{
    std::swap(m_WrappedTime, m_SavedWrappedTime);
    m_SavedWeight = m_Weight;
    m_Weight = 0.0001001F;
    m_Flags |= kEnabled;
}

void AnimationState::CleanupUnstoppedState()
{
    std::swap(m_WrappedTime, m_SavedWrappedTime);
    m_Weight = m_SavedWeight;
    m_Flags &= ~kEnabled;
}

void AnimationState::AllocateCurves(int count)
{
    CleanupCurves();
    // The trailing parentheses clear the new entries.
    m_Curves = new Curve[size_t(count > 0 ? count : 0)]();
    m_CurveCount = count;
    m_Flags |= kOwnsCurves;
}

void AnimationState::CleanupCurves()
{
    if ((m_Flags & kOwnsCurves) != 0)
        delete[] m_Curves;
    m_Curves = nullptr;
    m_CurveCount = 0;
    m_Flags &= ~kOwnsCurves;
}

// Borrows the source's array without owning it, as CleanupCurves has just cleared kOwnsCurves. The
// source must keep its curves for as long as this state uses them.
void AnimationState::SetClonedCurves(AnimationState& source)
{
    CleanupCurves();
    m_Curves = source.m_Curves;
    m_CurveCount = source.m_CurveCount;
}

// Refreshes what the states cache from their clip and makes them rebind their curves. A null clip
// means the clip is gone, so the states drop their pointer to it.
void AnimationState::DidModifyAnimationClip(AnimationClip* clip, ListT<AnimationState>& states)
{
    for (ListNode<AnimationState>* node = states.begin(); node != states.end(); node = node->GetNext())
    {
        AnimationState& state = *node->GetData();
        if (clip != nullptr)
        {
            state.m_CachedRange = clip->GetRange();
            if (clip->GetEvents().empty())
                state.m_Flags &= ~kHasEvents;
            else
                state.m_Flags |= kHasEvents;
        }
        else
        {
            state.m_Clip = nullptr;
            state.m_Flags &= ~kHasEvents;
        }
        state.m_DirtyMask |= kCurvesMustBeRebound;
    }
    // Cleared after the loop, because unlinking the nodes earlier would break the walk.
    if (clip == nullptr)
        states.clear();
}
