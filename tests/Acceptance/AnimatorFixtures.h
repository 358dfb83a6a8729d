#pragma once
// The scene make-animation-fixtures writes for the animator acceptance, built the same way by the
// writer and by the tests that check what the player loads from it.
//
// "animator-dancer.kesto":
// - the clips kBoxClipNames[0] and [1] (path ids kBoxClipPathIDs): dense clips sampled at 64 Hz
//   over one second, holding the local position of "Box" at (kBoxX[i], 0, 0);
// - the animator controller kDancerController (path id kDancerControllerPathID) listing both
//   clips: one layer, the states "A" (the default, the first clip) and "B" (the second); A's only
//   transition goes to B, atomic, of duration kDancerGoDuration, when the trigger "Go" is set;
// - the game object "Dancer" with its transform and an Animator on that controller (no avatar,
//   update mode 1, culling mode 0), and its child "Box" with a transform.
#include <cstdint>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/torvel/crc32.h"
#include "tests/Support/TorvelClips.h"
#include "tests/Support/TorvelControllers.h"

namespace accept
{
constexpr const char* kAnimatorDancerScene = "animator-dancer.kesto";
constexpr int kBoxClipPathIDs[2] = {1, 2};
constexpr const char* kBoxClipNames[2] = {"BoxLeft", "BoxRight"};
constexpr float kBoxX[2] = {-32, 32};
constexpr int kDancerControllerPathID = 3;
constexpr const char* kDancerController = "Dancing";
constexpr int kDancerPathID = 10;
constexpr float kDancerGoDuration = 0.25f;

inline void BuildBoxClip(AnimationClip& clip, int which)
{
    clip.SetName(kBoxClipNames[which]);
    clip.SetAnimationType(2);
    torvelclips::ClipSpec spec;
    spec.denseCurves = 3;
    spec.sampleRate = 64;
    for (int f = 0; f < 65; ++f)
        spec.dense.insert(spec.dense.end(), {kBoxX[which], 0, 0});
    spec.stopTime = 1;
    torvelclips::BuildMuscleClip(clip, spec);
    GenericBinding binding;
    binding.path = torvel::processCRC32("Box");
    binding.attribute = 1;
    binding.classID = kTransformBindingClassID;
    clip.GetBindingConstant().genericBindings.push_back(binding);
}

inline void BuildDancerController(AnimatorController& controller, AnimationClip* left, AnimationClip* right)
{
    using namespace torvelcontrollers;
    controller.SetName(kDancerController);
    torvel::memory::ChainedAllocator& a = controller.GetAllocator();
    const std::uint32_t go = torvel::processCRC32("Go");
    const TransitionSpec toB{1, {Condition{1, go}}, kDancerGoDuration, 0, true};
    StateMachineConstant* machine = BuildMachine(a,
                                                 {StateSpec{torvel::processCRC32("A"), {{Leaf(0), 0}}, {toB}},
                                                  StateSpec{torvel::processCRC32("B"), {{Leaf(1), 1}}, {}}},
                                                 {});
    controller.SetControllerConstant(BuildController(a, {machine}, {LayerSpec{}}, {{go, torvel::kTriggerType}}), 4096);
    controller.GetTOS()[go] = "Go";
    controller.SetAnimationClips({PPtr<AnimationClip>(left), PPtr<AnimationClip>(right)});
}
} // namespace accept
