#pragma once
// Animation: the legacy animation component, as far as the toolkit's animation player drives it
// until clips and curves are evaluated: named states with a time, a speed, a length and a playing
// flag. Sampling applies the states' times to the object; here it only counts the samples taken.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/GameCode/PlaceholderClasses.h"

// One clip's playback record on an animation component.
struct AnimationState
{
    std::string name;
    float time = 0.0f;
    float speed = 1.0f;
    float length = 0.0f;
    int32_t layer = 0;
    bool playing = false;
};

class Animation : public Behaviour
{
    REGISTER_DERIVED_CLASS(Animation, Behaviour)

public:
    Animation(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

    // Adds a state for a clip of `length` seconds (replacing a state of the same name) and
    // returns it; the first state is the default clip.
    AnimationState& AddState(const std::string& name, float length);
    int GetStateCount() const { return static_cast<int>(m_States.size()); }
    // None for an index out of range or a missing name.
    AnimationState* GetStateAt(int index);
    AnimationState* FindState(const std::string& name);

    // Whether any state plays, or the named one.
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // Plays the default clip, or the named one, stopping the others of its layer; false when
    // there is no such state.
    bool Play();
    bool Play(const std::string& name);
    // Without blending yet: plays the named state.
    bool CrossFade(const std::string& name) { return Play(name); }
    void Stop();
    // Applies the current state times to the object at once.
    void Sample() { ++m_SampleCount; }
    int GetSampleCount() const { return m_SampleCount; }

private:
    bool PlayState(AnimationState& state);

    std::vector<AnimationState> m_States;
    int m_SampleCount = 0;
};
