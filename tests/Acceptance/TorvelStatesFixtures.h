#pragma once
// The scene make-animation-fixtures writes for the clip-sampling and state-machine acceptance,
// built the same way by the writer and by the tests that check what the player loads from it.
//
// "torvel-states.kesto":
// - the clip kJumpClipName (path id kJumpClipPathID): a muscle clip of one second (one constant
//   curve);
// - the animator controller kJumpControllerName (path id kJumpControllerPathID) listing that
//   clip: one layer, one state machine of two states "Run" (the default) and "Jump", both playing
//   the clip; Run's only transition goes to Jump, atomic, of duration kJumpDuration, when the
//   trigger "Jump" is set;
// - the clip kStreamedClipName (path id kStreamedClipPathID): a muscle clip whose curves are the
//   streamed key stream of StreamedKeys(), written by the test encoder;
// - the clip kWalkClipName (path id kWalkClipPathID): the humanoid walk of one metre a cycle
//   (looping, no motion curves) of TorvelClips.h.
#include <cstdint>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/torvel/crc32.h"
#include "tests/Support/TorvelClips.h"
#include "tests/Support/TorvelControllers.h"

namespace accept
{
constexpr const char* kTorvelStatesScene = "torvel-states.kesto";
constexpr int kJumpClipPathID = 1;
constexpr int kJumpControllerPathID = 2;
constexpr int kStreamedClipPathID = 3;
constexpr int kWalkClipPathID = 4;
constexpr const char* kJumpClipName = "Run";
constexpr const char* kJumpControllerName = "Jumper";
constexpr const char* kStreamedClipName = "Streamed";
constexpr const char* kWalkClipName = "Walk";
constexpr float kJumpDuration = 0.25f;
constexpr std::uint32_t kStreamedCurves = 7;

inline std::uint32_t JumpParameterID()
{
    return torvel::processCRC32("Jump");
}

inline void BuildJumpClip(AnimationClip& clip)
{
    clip.SetName(kJumpClipName);
    torvelclips::ClipSpec spec;
    spec.constants = {0};
    torvelclips::BuildMuscleClip(clip, spec);
}

inline void BuildJumpController(AnimatorController& controller, AnimationClip* clip)
{
    using namespace torvelcontrollers;
    controller.SetName(kJumpControllerName);
    torvel::memory::ChainedAllocator& a = controller.GetAllocator();
    const TransitionSpec jump{1, {Condition{1, JumpParameterID()}}, kJumpDuration, 0, true};
    StateMachineConstant* machine = BuildMachine(a,
                                                 {StateSpec{torvel::processCRC32("Run"), {{Leaf(0), 0}}, {jump}},
                                                  StateSpec{torvel::processCRC32("Jump"), {{Leaf(0), 0}}, {}}},
                                                 {});
    ControllerConstant* constant =
        BuildController(a, {machine}, {LayerSpec{}}, {{JumpParameterID(), torvel::kTriggerType}});
    controller.SetControllerConstant(constant, 4096);
    controller.SetAnimationClips({PPtr<AnimationClip>(clip)});
}

// Cubic segments of the streamed curves: each curve keyed at its own pace over 0 to 4 s.
inline std::vector<torvelclips::StreamKey> StreamedKeys()
{
    std::vector<torvelclips::StreamKey> keys;
    for (std::uint32_t c = 0; c < kStreamedCurves; ++c)
    {
        const float spacing = 0.125f + 0.0625f * float(c);
        int k = 0;
        for (float t = 0; t < 4.0f; t += spacing, ++k)
            keys.push_back({c, t, 0.05f * float((c + k) % 5) - 0.1f, 0.3f - 0.1f * float(k % 4),
                            0.5f * float(c % 3) - 0.5f, 0.25f * float(k % 7) - float(c) * 0.1f});
    }
    return keys;
}

inline void BuildStreamedClip(AnimationClip& clip)
{
    clip.SetName(kStreamedClipName);
    torvelclips::ClipSpec spec;
    spec.stream = torvelclips::EncodeStream(StreamedKeys(), 5.0f);
    spec.streamedCurves = kStreamedCurves;
    spec.stopTime = 4.0f;
    torvelclips::BuildMuscleClip(clip, spec);
}

inline void BuildWalkClip(AnimationClip& clip)
{
    clip.SetName(kWalkClipName);
    torvelclips::ClipSpec spec = torvelclips::WalkClip(1.0f);
    spec.adjust = [](torvel::animation::ClipMuscleConstant& muscle) { torvelclips::SetWalkMeasures(muscle, 1.0f); };
    torvelclips::BuildMuscleClip(clip, spec);
}
} // namespace accept
