#pragma once
// The scene make-animation-fixtures writes for the avatar acceptance, built the same way by the
// writer and by the tests that check what the player loads from it.
//
// "avatar-controller.kesto":
// - the clips kHoldClipNames[0] and [1] (path ids kHoldClipPathIDs): dense muscle clips sampled at
//   64 Hz over one second, holding one float curve at 0 and at 1, bound to the Light field
//   "m_Intensity" of "Lamp";
// - the animator controller kGoController (path id kGoControllerPathID) listing both clips: one
//   layer, one state machine of the states "A" (the default, the first clip) and "B" (the
//   second); A's only transition goes to B, atomic, of duration kGoDuration, when the trigger
//   "Go" is set;
// - the game object "Rig" with its transform and the child "Lamp" with a Light.
//
// "avatar-controller.bundle": an asset bundle whose main asset is the same controller, with the
// two clips.
#include <cstdint>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/torvel/crc32.h"
#include "tests/Support/TorvelClips.h"
#include "tests/Support/TorvelControllers.h"

namespace accept
{
constexpr const char* kAvatarControllerScene = "avatar-controller.kesto";
constexpr const char* kAvatarControllerBundle = "avatar-controller.bundle";
constexpr int kHoldClipPathIDs[2] = {1, 2};
constexpr const char* kHoldClipNames[2] = {"HoldLow", "HoldHigh"};
constexpr int kGoControllerPathID = 3;
constexpr const char* kGoController = "Goer";
constexpr int kRigPathID = 10;
constexpr float kGoDuration = 0.25f;
constexpr const char* kLampPath = "Lamp";
constexpr const char* kLampField = "m_Intensity";
constexpr int kLightClassID = 108;

inline std::uint32_t GoParameterID()
{
    return torvel::processCRC32("Go");
}

// A dense 64 Hz clip of one second whose one float curve holds `value`.
inline void BuildHoldClip(AnimationClip& clip, int which)
{
    clip.SetName(kHoldClipNames[which]);
    clip.SetAnimationType(2);
    torvelclips::ClipSpec spec;
    spec.denseCurves = 1;
    spec.sampleRate = 64;
    spec.dense.assign(65, float(which));
    spec.stopTime = 1;
    torvelclips::BuildMuscleClip(clip, spec);
    GenericBinding binding;
    binding.path = torvel::processCRC32(kLampPath);
    binding.attribute = torvel::processCRC32(kLampField);
    binding.classID = static_cast<uint16_t>(kLightClassID);
    clip.GetBindingConstant().genericBindings.push_back(binding);
}

inline void BuildGoController(AnimatorController& controller, AnimationClip* low, AnimationClip* high)
{
    using namespace torvelcontrollers;
    controller.SetName(kGoController);
    torvel::memory::ChainedAllocator& a = controller.GetAllocator();
    const TransitionSpec go{1, {Condition{1, GoParameterID()}}, kGoDuration, 0, true};
    StateMachineConstant* machine = BuildMachine(a,
                                                 {StateSpec{torvel::processCRC32("A"), {{Leaf(0), 0}}, {go}},
                                                  StateSpec{torvel::processCRC32("B"), {{Leaf(1), 1}}, {}}},
                                                 {});
    ControllerConstant* constant =
        BuildController(a, {machine}, {LayerSpec{}}, {{GoParameterID(), torvel::kTriggerType}});
    controller.SetControllerConstant(constant, 4096);
    controller.GetTOS()[GoParameterID()] = "Go";
    controller.SetAnimationClips({PPtr<AnimationClip>(low), PPtr<AnimationClip>(high)});
}
} // namespace accept
