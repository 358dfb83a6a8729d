#pragma once
// The scene make-animation-fixtures writes for the legacy animation acceptance, and its two clips,
// built the same way by the writer and by the tests that compute what the player must show.
//
// "legacy-animation.kesto":
// - the loop clips kWalkClip (x keys (0, 0), (1, 2), slopes 0; the events "Step" at
//   kStepTimes, each with its data kStepData[i], intParameter i and floatParameter its time)
//   and kWaveClip (y likewise), legacy;
// - the game object kWalkerName with its transform, an Animation playing kWalkClip automatically
//   (both clips attached, wrap mode loop) and the behaviour "StepListener" (Step(AnimationEvent)).
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"

namespace accept
{
constexpr const char* kLegacyAnimationScene = "legacy-animation.kesto";
constexpr const char* kWalkerName = "Walker";
constexpr const char* kWalkClip = "walk";
constexpr const char* kWaveClip = "wave";
constexpr float kStepTimes[2] = {0.0F, 0.5F};
constexpr const char* kStepData[2] = {"left", "right"};

// The curve's value at t in [0, 1]: a cubic with flat ends from 0 to 2.
inline double FlatEndedRise(double t)
{
    return 2.0 * (3.0 * t * t - 2.0 * t * t * t);
}

// A legacy loop clip of length 1 whose position curve rises from 0 to 2 on `axis`, on a reset clip.
inline void BuildRiseClip(AnimationClip& clip, const char* name, int axis)
{
    clip.SetName(name);
    clip.SetAnimationType(1);
    clip.SetWrapMode(kWrapModeLoop);
    AnimationClip::Vector3Curve position;
    Vector3f to(0, 0, 0);
    to[axis] = 2;
    KeyframeTpl<Vector3f> start(0.0F, Vector3f(0, 0, 0)), end(1.0F, to);
    start.inSlope = start.outSlope = end.inSlope = end.outSlope = Vector3f(0, 0, 0);
    position.curve.GetKeys().push_back(start);
    position.curve.GetKeys().push_back(end);
    clip.GetPositionCurves().push_back(position);
}

inline void BuildWalkClip(AnimationClip& clip)
{
    BuildRiseClip(clip, kWalkClip, 0);
    for (int i = 0; i < 2; ++i)
    {
        AnimationEvent event;
        event.time = kStepTimes[i];
        event.functionName = "Step";
        event.data = kStepData[i];
        event.intParameter = i;
        event.floatParameter = kStepTimes[i];
        clip.GetEvents().push_back(event);
    }
}

inline void BuildWaveClip(AnimationClip& clip)
{
    BuildRiseClip(clip, kWaveClip, 1);
}
} // namespace accept
