#pragma once
// One clip playing inside a legacy animation component: its time and how that time wraps into the
// clip's range, its speed, its fading blend weight, its layer, the clip's events it fires as the
// time passes them, and its table of curves for the component's bound properties.
#include <cstdint>
#include <string>
#include <utility>

#include "Runtime/BaseClasses/GameObject.h" // ListNode
#include "Runtime/Mono/ScriptMessages.h"    // TrackedReferenceBase

class AnimationClip;
class Component;

// Wrap modes of states and clips.
enum
{
    kWrapModeDefault = 0,
    kWrapModeOnce = 1,
    kWrapModeLoop = 2,
    kWrapModePingPong = 4,
    kWrapModeClampForever = 8,
};

// The time manager's current time; 0 in a world without one.
double GetAnimationCurrentTime();

// A state is a tracked reference: scripts see it through one script object, made on first use,
// whose m_Ptr the state clears when it goes away.
struct AnimationState : TrackedReferenceBase
{
public:
    // The table holds, per bound-curve index, the clip's curve for that property: a quaternion
    // curve for rotations, a vector curve for positions and scales, a float curve otherwise.
    typedef void* Curve;

    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void Init(const std::string& name, AnimationClip* clip, double now, int wrapMode, bool isClone);

    static void InitializeClass();
    static void CleanupClass();

    // Advances the time, fires the events it passed and moves the weight; true when the state
    // stopped in this update.
    bool UpdateAnimationState(double now, Component& component);

    void SetTime(float time);
    double GetTime() const { return m_Time; }
    float GetWrappedTime() const { return m_WrappedTime; }
    void SetSpeed(float speed);
    float GetSpeed() const { return m_Speed; }
    void SetWrapMode(int mode);
    int GetWrapMode() const { return m_WrapMode; }
    void SetEnabled(bool enabled);
    bool GetEnabled() const { return (m_Flags & kEnabled) != 0; }
    void SetLayer(int layer)
    {
        m_Layer = layer;
        m_DirtyMask |= kLayerMustBeSorted;
    }
    int GetLayer() const { return m_Layer; }
    float GetWeight() const { return m_Weight; }
    void SetWeight(float weight) { m_Weight = weight; }

    void SetWeightTarget(float target, float length, bool stopWhenFaded);
    void SetWeightTargetImmediate(float target, bool stopWhenFaded);
    void SetupFadeout(float length) { m_FadeOutLength = length; }
    void Stop();

    // Swaps in the time at which the state stopped and a weight just above the blend threshold,
    // so that one more sample shows where it ended; the clean-up undoes both.
    void SetupUnstoppedState();
    void CleanupUnstoppedState();

    void AllocateCurves(int count);
    void CleanupCurves();
    void SetClonedCurves(AnimationState& source);
    Curve* GetCurves() const { return m_Curves; }
    int GetCurveCount() const { return m_CurveCount; }

    // The clip's time range as cached, mapped by the wrap mode.
    float WrapTime(double time) const;
    float GetLength() const { return m_CachedRange.second; }
    std::pair<float, float> GetRange() const { return m_CachedRange; }

    AnimationClip* GetClip() const { return m_Clip; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    const std::string& GetParentName() const { return m_ParentName; }
    void SetParentName(const std::string& name) { m_ParentName = name; }

    int GetDirtyMask() const { return m_DirtyMask; }
    void SetDirtyMask(int mask) { m_DirtyMask = mask; }
    bool IsClone() const { return (m_Flags & kIsClone) != 0; }
    void SetAutoCleanup() { m_Flags |= kAutoCleanup; }
    bool ShouldCleanup() const { return (m_Flags & kShouldCleanup) != 0; }
    void SetShouldCleanup() { m_Flags |= kShouldCleanup; }
    bool IsFading() const { return (m_Flags & kFading) != 0; }
    int GetEventIndex() const { return m_EventIndex; }

    // Told by the clip when it is loaded again (clip) or goes away (null).
    static void DidModifyAnimationClip(AnimationClip* clip, ListT<AnimationState>& states);

    enum DirtyBits
    {
        kCurvesMustBeRebound = 1,
        kLayerMustBeSorted = 2,
    };

private:
    enum Flags
    {
        kFading = 1,
        kEnabled = 2,
        kStopWhenFaded = 4,
        kAutoCleanup = 8,
        kOwnsCurves = 16,
        kFadeOutStarted = 32,
        kShouldCleanup = 64,
        kHasEvents = 128,
        kIsClone = 256,
        kEventSearchMask = 512 | 1024,
        kEventSearchNeeded = 512,
        kEventNothingFound = 1024,
        kPausedOnEvent = 512 | 1024,
    };
    enum FireResult
    {
        kCompleted,
        kInterrupted,
    };

    void SetEventSearchState(int state) { m_Flags = uint16_t((m_Flags & ~kEventSearchMask) | state); }
    int GetEventSearchState() const { return m_Flags & kEventSearchMask; }
    void RecalculateStopTime();
    bool UpdateBlendingWeight(float dt, bool immediate);
    bool UpdateFading(float dt);
    FireResult FireEvents(float endTime, bool forward, Component& component, float offset, double base, bool mirrored);
    void AdvanceWithEvents(float step, Component& component);
    int PingPongCycle(double time) const;

    Curve* m_Curves;
    int m_CurveCount;
    float m_Weight;
    float m_WrappedTime;
    double m_Time;
    double m_LastGlobalTime;
    int m_Layer;
    float m_Speed;
    float m_StopTime;
    float m_FadeOutLength;
    float m_WeightTarget;
    float m_WeightDelta;
    uint16_t m_Flags;
    int m_EventIndex;
    int m_DirtyMask;
    int m_WrapMode;
    float m_SavedWrappedTime;
    float m_SavedWeight;
    std::pair<float, float> m_CachedRange;
    AnimationClip* m_Clip;
    ListNode<AnimationState> m_ClipNode;
    std::string m_Name;
    std::string m_ParentName;
};
