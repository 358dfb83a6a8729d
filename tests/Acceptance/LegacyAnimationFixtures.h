#pragma once
// What make-animation-fixtures writes for the legacy animation acceptance, shared by the writer
// and the tests that compute what the player must show. Neutral header: neither the shell's nor
// the engine's headers.
//
// "legacy-animation.kesto":
// - the loop clips kWalkClip (x keys (0, 0), (1, 2), slopes 0; the events "Step" at
//   kStepTimes, each with its data kStepData[i], intParameter i and floatParameter its time)
//   and kWaveClip (y likewise), legacy;
// - the game object kWalkerName with its transform, an Animation playing kWalkClip automatically
//   (both clips attached, wrap mode loop) and the behaviour "StepListener" (Step(AnimationEvent)).

namespace accept
{
constexpr const char* kLegacyAnimationScene = "legacy-animation.kesto";
constexpr const char* kWalkerName = "Walker";
constexpr const char* kWalkClip = "walk";
constexpr const char* kWaveClip = "wave";
constexpr float kStepTimes[2] = {0.0F, 0.5F};
constexpr const char* kStepData[2] = {"left", "right"};

// The clips' curve value at t in [0, 1]: a cubic with flat ends from 0 to 2.
inline double FlatEndedRise(double t)
{
    return 2.0 * (3.0 * t * t - 2.0 * t * t * t);
}
} // namespace accept
