#include "tools/content/SampleAnimator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/torvel/animation/clipmuscle.h"
#include "Runtime/torvel/animation/controllerconstant.h"
#include "Runtime/torvel/crc32.h"
#include "tools/content/ControllerBuilders.h"

namespace content
{
namespace
{
using namespace torvel;
using namespace torvel::animation;
using namespace torvel::statemachine;

constexpr float kSamplesPerSecond = 30.0F;
// The condition that holds once the state's normalized time passes its exit time.
constexpr std::uint32_t kExitTimeCondition = 5;
// The binding attribute of a transform's local position (three curves).
constexpr std::uint32_t kLocalPositionAttribute = 1;

float ClipSeconds(AnimationClip& clip)
{
    const ClipMuscleConstant* muscle = clip.GetMuscleClip();
    return muscle != nullptr ? std::max(muscle->m_StopTime - muscle->m_StartTime, 1.0F / kSamplesPerSecond) : 1.0F;
}

} // namespace

void BuildSampleMoveClip(AnimationClip& clip, const char* path, const Vector3f& from, const Vector3f& to, float seconds)
{
    clip.SetAnimationType(2); // generic: played by an animator through its bindings
    memory::ChainedAllocator& a = clip.GetBlobAllocator();
    a.Reset();
    const int frames = std::max(2, int(std::lround(seconds * kSamplesPerSecond)) + 1);
    constexpr std::uint32_t kCurves = 3;

    ClipMuscleConstant* muscle = a.Construct<ClipMuscleConstant>(16);
    Clip* curves = a.Construct<Clip>(8);
    muscle->m_Clip.Set(curves);
    DenseClip& dense = curves->m_DenseClip;
    dense.m_CurveCount = kCurves;
    dense.m_FrameCount = frames;
    dense.m_SampleRate = float(frames - 1) / seconds;
    float* samples =
        controllerbuilders::Array(a, std::uint32_t(frames) * kCurves, dense.m_SampleArraySize, dense.m_SampleArray, 8);
    for (int f = 0; f < frames; ++f)
    {
        const float t = float(f) / float(frames - 1);
        const Vector3f p = from + (to - from) * t;
        samples[f * kCurves + 0] = p.x;
        samples[f * kCurves + 1] = p.y;
        samples[f * kCurves + 2] = p.z;
    }
    curves->m_Binding.Set(a.Construct<ValueArrayConstant>(8));
    controllerbuilders::Array(a, kCurves, muscle->m_ValueArrayCount, muscle->m_ValueArrayDelta, 8);
    muscle->m_StartTime = 0.0F;
    muscle->m_StopTime = seconds;
    clip.SetMuscleClip(muscle, std::uint32_t(a.GetUsedSize()));

    GenericBinding binding;
    binding.path = processCRC32(path);
    binding.attribute = kLocalPositionAttribute;
    binding.classID = kTransformBindingClassID;
    clip.GetBindingConstant().genericBindings.push_back(binding);
}

void BuildSampleCycleController(AnimatorController& controller, const std::vector<AnimationClip*>& clips,
                                float blendSeconds)
{
    using namespace controllerbuilders;
    memory::ChainedAllocator& a = controller.GetAllocator();
    a.Reset();
    const std::uint32_t count = std::uint32_t(clips.size());
    std::vector<StateSpec> states;
    AnimatorController::AnimationClipVector listed;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const std::string name = clips[i]->GetName();
        const float seconds = ClipSeconds(*clips[i]);
        // The blend as a part of the state's length, a little of it left to play alone.
        const float blend = std::clamp(blendSeconds / seconds, 0.0F, 0.9F);
        // One tree of one leaf playing clip i, handing over to the next state once it has played
        // through.
        const TransitionSpec handOver{(i + 1) % count, {Condition{kExitTimeCondition, 0, 0, 1.0F - blend}}, blend};
        states.push_back(StateSpec{processCRC32(name.c_str()), {{Leaf(i, seconds), i}}, {handOver}});
        controller.GetTOS()[states.back().nameID] = name;
        listed.emplace_back(clips[i]);
    }
    StateMachineConstant* machine = BuildMachine(a, states, {});
    // The states' paths and their hand-overs' ids by name, as a reader finds them.
    for (std::uint32_t i = 0; i < count; ++i)
    {
        StateConstant& state = *machine->m_StateConstantArray[i];
        const std::string name = clips[i]->GetName();
        state.m_PathID = processCRC32(("Base Layer." + name).c_str());
        state.m_TransitionConstantArray[0]->m_ID = processCRC32((name + " -> next").c_str());
    }
    // No parameters: an empty table and no defaults.
    ControllerConstant* constant = BuildController(a, {machine}, {LayerSpec{}}, {});
    controller.SetControllerConstant(constant, std::uint32_t(a.GetUsedSize()));
    controller.SetAnimationClips(listed);
}
} // namespace content
