#pragma once
// KestoEngine.Animation and KestoEngine.AnimationState, as far as scripts drive clips by hand:
// whether the animation or a named clip plays, starting clips, sampling the object, and each
// clip's state (name, time, speed, length).
#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class AnimationState;

class Animation : public Behaviour
{
    BRASK_CLASS(Animation, Behaviour)
public:
    bool get_isPlaying();
    bool IsPlaying(brask::String* name);
    // The default clip, or the named one; false when there is none.
    bool Play();
    bool Play(brask::String* name);
    void CrossFade(brask::String* name);
    void Stop();
    // Applies the current state times to the object at once.
    void Sample();
    int32_t GetStateCount();
    // A state record of this animation; none for an index out of range.
    AnimationState* GetStateAtIndex(int32_t index);
};

// One clip's playback record, read and written through its animation while both are alive.
class AnimationState : public brask::Object
{
    BRASK_CLASS(AnimationState, brask::Object)
public:
    brask::Ref<Animation> m_Animation;
    int32_t m_Index;

    static AnimationState* New(Animation* animation, int32_t index);
    brask::String* get_name();
    float get_time();
    void set_time(float value);
    float get_speed();
    void set_speed(float value);
    float get_length();
    void set_layer(int32_t value);
};

// The script face of an animation event record: m_Ptr is the native record, m_OwnsData 1 when
// this object made the record and frees it, 0 when it borrows the engine's (firing an event lends
// the clip's record for the call and clears m_Ptr afterwards).
class AnimationEvent : public brask::Object
{
    BRASK_CLASS(AnimationEvent, brask::Object)
public:
    intptr_t m_Ptr;
    int32_t m_OwnsData;
};

// The native bodies of the internal calls above (before the runtime starts), and the class under
// its engine class id (once it runs).
void RegisterAnimationInternalCalls();
void RegisterAnimationScriptingClasses();
} // namespace KestoEngine
