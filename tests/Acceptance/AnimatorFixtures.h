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

#include <vector>

#include "tests/Support/TriggerControllers.h"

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
    const float x = kBoxX[which];
    triggercontrollers::BuildDenseClip(clip, {triggercontrollers::PositionBinding("Box")}, [x](int) {
        return std::vector<float>{x, 0, 0};
    });
}

inline void BuildDancerController(AnimatorController& controller, AnimationClip* left, AnimationClip* right)
{
    controller.SetName(kDancerController);
    triggercontrollers::BuildGoController(controller, left, right, kDancerGoDuration);
}
} // namespace accept
