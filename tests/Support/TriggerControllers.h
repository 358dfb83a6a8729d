#pragma once
// Generic animator clips and controllers for tests, benchmarks and fixture writers:
// - BuildDenseClip: a generic clip of dense frames (the curves of each binding in order, the
//   values of every frame from a function of the frame index);
// - TransformBinding, PositionBinding and FieldBinding: a transform property (the local position,
//   three curves) and one float field or animator parameter (one curve), by path;
// - BuildOneStateController: one state playing one clip;
// - BuildGoController: one state machine of the states "A" (the default, playing the first clip)
//   and "B" (the second), A going to B, atomic, over `duration` when the trigger "Go" is set; the
//   trigger first among the parameters;
// - GoAssets: two such clips and an awoken controller over them, destroyed with it.
#include <cstdint>
#include <functional>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/torvel/crc32.h"
#include "tests/Support/TorvelClips.h"
#include "tests/Support/TorvelControllers.h"

namespace triggercontrollers
{
inline std::uint32_t GoID()
{
    return torvel::processCRC32("Go");
}

// A transform property by path: attribute 1 the local position (three curves), 2 the local
// rotation (four), 3 the local scale (three).
inline GenericBinding TransformBinding(const char* path, std::uint32_t attribute)
{
    GenericBinding binding;
    binding.path = torvel::processCRC32(path);
    binding.attribute = attribute;
    binding.classID = kTransformBindingClassID;
    return binding;
}
inline GenericBinding PositionBinding(const char* path)
{
    return TransformBinding(path, 1);
}

// A float field of the component of class `classID` at `path`; the animator's class id (95) and
// a parameter's id as `field` make a curve that drives that parameter.
inline GenericBinding FieldBinding(const char* path, int classID, std::uint32_t field)
{
    GenericBinding binding;
    binding.path = torvel::processCRC32(path);
    binding.attribute = field;
    binding.classID = static_cast<std::uint16_t>(classID);
    return binding;
}

// `frames` frames at `sampleRate`, each frame's values (one per curve) from frameValues.
inline void BuildDenseClip(AnimationClip& clip, const std::vector<GenericBinding>& bindings,
                           const std::function<std::vector<float>(int frame)>& frameValues, int frames = 65,
                           float sampleRate = 64, bool loop = false)
{
    clip.SetAnimationType(2);
    torvelclips::ClipSpec spec;
    for (const GenericBinding& binding : bindings)
        spec.denseCurves += std::uint32_t(GetCurveCount(binding));
    spec.sampleRate = sampleRate;
    for (int f = 0; f < frames; ++f)
    {
        const std::vector<float> values = frameValues(f);
        spec.dense.insert(spec.dense.end(), values.begin(), values.end());
    }
    spec.stopTime = float(frames - 1) / sampleRate;
    spec.loopTime = loop;
    torvelclips::BuildMuscleClip(clip, spec);
    for (const GenericBinding& binding : bindings)
        clip.GetBindingConstant().genericBindings.push_back(binding);
}

// The constant on the controller's allocator and its two clips; `layers` layers over the one
// machine; `more` parameters after the trigger.
inline torvel::animation::ControllerConstant*
BuildGoController(AnimatorController& controller, AnimationClip* a, AnimationClip* b, float duration,
                  std::size_t layers = 1, const std::vector<torvelcontrollers::Parameter>& more = {})
{
    using namespace torvelcontrollers;
    torvel::memory::ChainedAllocator& allocator = controller.GetAllocator();
    const TransitionSpec go{1, {Condition{1, GoID()}}, duration, 0, true};
    StateMachineConstant* machine = BuildMachine(allocator,
                                                 {StateSpec{torvel::processCRC32("A"), {{Leaf(0), 0}}, {go}},
                                                  StateSpec{torvel::processCRC32("B"), {{Leaf(1), 1}}, {}}},
                                                 {});
    std::vector<Parameter> parameters = {{GoID(), torvel::kTriggerType}};
    parameters.insert(parameters.end(), more.begin(), more.end());
    ControllerConstant* constant =
        BuildController(allocator, {machine}, std::vector<LayerSpec>(layers, LayerSpec{}), parameters);
    controller.SetControllerConstant(constant, 1 << 14);
    controller.GetTOS()[GoID()] = "Go";
    controller.SetAnimationClips({PPtr<AnimationClip>(a), PPtr<AnimationClip>(b)});
    return constant;
}
// One state playing the one clip, on the controller's allocator.
inline void BuildOneStateController(AnimatorController& controller, AnimationClip* clip)
{
    using namespace torvelcontrollers;
    torvel::memory::ChainedAllocator& allocator = controller.GetAllocator();
    StateMachineConstant* machine = BuildMachine(allocator, {StateSpec{1, {{Leaf(0), 0}}, {}}}, {});
    controller.SetControllerConstant(BuildController(allocator, {machine}, {LayerSpec{}}, {}), 1 << 14);
    controller.SetAnimationClips({PPtr<AnimationClip>(clip)});
}

struct GoAssets
{
    AnimationClip* clips[2] = {};
    AnimatorController* controller = nullptr;

    // Clip `which` (0 or 1) has frameValues(which, frame) in its frames.
    GoAssets(const std::vector<GenericBinding>& bindings,
             const std::function<std::vector<float>(int which, int frame)>& frameValues, float duration = 0.25f,
             std::size_t layers = 1, const std::vector<torvelcontrollers::Parameter>& more = {}, int frames = 65,
             float sampleRate = 64, bool loop = false)
    {
        for (int which = 0; which < 2; ++which)
        {
            clips[which] = static_cast<AnimationClip*>(Object::Produce(ClassID(AnimationClip)));
            clips[which]->Reset();
            BuildDenseClip(
                *clips[which], bindings, [&](int frame) { return frameValues(which, frame); }, frames, sampleRate,
                loop);
        }
        controller = static_cast<AnimatorController*>(Object::Produce(ClassID(AnimatorController)));
        controller->Reset();
        BuildGoController(*controller, clips[0], clips[1], duration, layers, more);
        controller->AwakeFromLoad(kDidLoadFromDisk);
    }
    ~GoAssets()
    {
        DestroySingleObject(controller);
        for (AnimationClip* clip : clips)
            DestroySingleObject(clip);
    }
    GoAssets(const GoAssets&) = delete;
    GoAssets& operator=(const GoAssets&) = delete;
};
} // namespace triggercontrollers
