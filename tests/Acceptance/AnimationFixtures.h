#pragma once
// The scene make-animation-fixtures writes for the animation acceptance, and the clip it holds,
// built the same way by the writer and by the tests that compare the loaded clip with it.
//
// "animation.kesto":
// - the clip kClipName (path id kClipPathID, compressed, sample rate 30): the rotation curves
//   "Arm" and "Arm/Hand" (kRotationKeys keys each), the position curve "Arm" with the keys (0, 0)
//   and (1, (2, 0, 0)) of slopes 0, the float curve "Arm" of "m_Intensity" (Light), the
//   object-reference curve "Arm" of "m_Sprite" naming the game object "Animated" at 0.5 s, the
//   events "Step" at kEventTimes (each event's floatParameter its time, intParameter its index,
//   data "step"), a dense muscle clip of two curves over kMuscleFrames frames from 0 to 1 s, and
//   two generic bindings of its curves;
// - the game object "Animated" with the behaviours "EventFloatReceiver" (Step(float)) and
//   "EventKeeper" (Step(AnimationEvent), keeping the script event object) in that order, and an
//   Animation (path id kClipHolderPathID) holding the clip as its default clip, not playing it;
// - the game object "Mixed" with "EventPairReceiver" (Step(float, float), which events cannot
//   call) and then "EventFloatReceiver";
// - the animator controller kControllerName (path id kControllerPathID) holding the rich
//   controller constant of ControllerFixtures.h (two layers, three states with conditions, a 2D
//   freeform blend tree, default values of every kind), two names and the clip.
//
// "avatar-bindings.kesto": the avatar kAvatarPathID stored as AvatarBytes.h assembles it (a
// five-node human skeleton with a three-entry index array, the key 7 twice in its id-to-text
// table), the clips kFirstBindingClip and kSecondBindingClip binding the Light fields
// kBindingFields of "a/b" in two orders (dense curves, one frame of the values 1, 2, 3 in the
// clip's own order), and the hierarchy "root"/"a"/"b" with a Light on "b".
//
// "animator-controllers.kesto": the same controller as kControllerName again (path id 1), its
// damaged copies "CutShort" (object data cut to half), "CountRaised" (its layer count raised past
// its bytes) and "PastStates" (a transition to state 3 of three), and the game object
// "Bystander" with its transform.
#include <cstdint>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "tests/Support/AnimationClipFixtures.h"
#include "tests/Support/ControllerFixtures.h"

namespace accept
{
constexpr const char* kAnimationScene = "animation.kesto";
constexpr const char* kClipName = "Wave";
constexpr int kClipPathID = 1;
// The path id of "Animated" in the file (the object-reference curve's target as stored).
constexpr int kAnimatedPathID = 10;
constexpr int kClipHolderPathID = 30;
constexpr int kRotationKeys = 12;
constexpr float kEventTimes[3] = {0.05F, 0.1F, 0.95F};
constexpr int32_t kMuscleFrames = 31;
constexpr const char* kControllerName = "Locomotion";
constexpr int kControllerPathID = 40;
constexpr const char* kControllerScene = "animator-controllers.kesto";
constexpr int kGoodControllerPathID = 1;
constexpr int kCutShortPathID = 2;
constexpr int kCountRaisedPathID = 3;
constexpr int kPastStatesPathID = 4;
constexpr int kBystanderPathID = 10;
constexpr const char* kAvatarBindingScene = "avatar-bindings.kesto";
constexpr int kAvatarPathID = 1;
constexpr int kFirstBindingClip = 2;
constexpr int kSecondBindingClip = 3;
constexpr int kBindingRootPathID = 10;
constexpr const char* kBindingFields[3] = {"m_Intensity", "m_Range", "m_SpotAngle"};

// The source controller, on a reset controller; `clip` is the clip it lists (may be null).
inline void BuildSourceController(AnimatorController& controller, const char* name, AnimationClip* clip)
{
    controller.SetName(name);
    torvel::animation::ControllerConstant* constant = controllerfixtures::RichController(controller.GetAllocator());
    controller.SetControllerConstant(constant, 8192);
    controller.GetTOS()[0x5000] = "Idle";
    controller.GetTOS()[0x10] = "Base Layer";
    controller.SetAnimationClips({PPtr<AnimationClip>(clip)});
}

// The source clip, on a reset clip; `referenced` is the object its object-reference curve names.
inline void BuildSourceClip(AnimationClip& clip, Object* referenced)
{
    clip.SetName(kClipName);
    clip.SetCompressed(true);
    clip.SetSampleRate(30);
    clip.SetAnimationType(2);
    clip.GetRotationCurves().push_back(animfixtures::RotationCurve("Arm", kRotationKeys, 1.0F / 11.0F));
    clip.GetRotationCurves().push_back(animfixtures::RotationCurve("Arm/Hand", kRotationKeys, 1.0F / 11.0F));

    AnimationClip::Vector3Curve position;
    position.path = "Arm";
    KeyframeTpl<Vector3f> start(0.0F, Vector3f(0, 0, 0)), end(1.0F, Vector3f(2, 0, 0));
    start.inSlope = start.outSlope = end.inSlope = end.outSlope = Vector3f(0, 0, 0);
    position.curve.GetKeys().push_back(start);
    position.curve.GetKeys().push_back(end);
    clip.GetPositionCurves().push_back(position);

    AnimationClip::FloatCurve intensity;
    intensity.path = "Arm";
    intensity.attribute = "m_Intensity";
    intensity.classID = 108;
    intensity.curve.GetKeys().push_back(KeyframeTpl<float>(0.0F, 1.0F));
    intensity.curve.GetKeys().push_back(KeyframeTpl<float>(1.0F, 3.0F));
    clip.GetFloatCurves().push_back(intensity);

    AnimationClip::PPtrCurve sprite;
    sprite.path = "Arm";
    sprite.attribute = "m_Sprite";
    sprite.classID = 212;
    sprite.curve.push_back(PPtrKeyframe{0.5F, PPtr<Object>(referenced)});
    clip.GetPPtrCurves().push_back(sprite);

    for (int i = 0; i < 3; ++i)
    {
        AnimationEvent event;
        event.time = kEventTimes[i];
        event.functionName = "Step";
        event.data = "step";
        event.floatParameter = kEventTimes[i];
        event.intParameter = i;
        clip.GetEvents().push_back(event);
    }

    animfixtures::BuildDenseMuscleClip(clip, 2, kMuscleFrames, 0.0F, 1.0F);
    for (uint32_t i = 0; i < 2; ++i)
    {
        GenericBinding binding;
        binding.path = 0x1000 + i;
        binding.attribute = 1000 + i;
        binding.classID = 4;
        binding.customType = uint8_t(i);
        clip.GetBindingConstant().genericBindings.push_back(binding);
    }
}
} // namespace accept
