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

// `count` records behind `array`, their number in outCount (null for none).
template <class T> T* ArrayOf(memory::Allocator& a, std::uint32_t count, std::uint32_t& outCount, OffsetPtr<T>& array)
{
    outCount = count;
    T* elements = a.ConstructArray<T>(count, 8);
    array.Set(elements);
    return elements;
}

// `count` records each behind its own offset pointer, the pointers behind `array`.
template <class T>
OffsetPtr<T>* RecordsOf(memory::Allocator& a, std::uint32_t count, std::uint32_t& outCount,
                        OffsetPtr<OffsetPtr<T>>& array)
{
    OffsetPtr<T>* pointers = ArrayOf(a, count, outCount, array);
    for (std::uint32_t k = 0; k < count; ++k)
        pointers[k].Set(a.Construct<T>(16));
    return pointers;
}

float ClipSeconds(AnimationClip& clip)
{
    const ClipMuscleConstant* muscle = clip.GetMuscleClip();
    return muscle != nullptr ? std::max(muscle->m_StopTime - muscle->m_StartTime, 1.0F / kSamplesPerSecond) : 1.0F;
}

// State `index` of the machine: one tree of one leaf playing clip `index` for `seconds`, and its
// transition to `next` once the clip has played through.
void BuildState(memory::Allocator& a, StateConstant& state, const std::string& name, std::uint32_t index,
                std::uint32_t next, float seconds, float blend)
{
    state.m_NameID = processCRC32(name.c_str());
    state.m_PathID = processCRC32(("Base Layer." + name).c_str());
    state.m_IKOnFeet = false;
    TransitionConstant* handOver =
        RecordsOf(a, 1, state.m_TransitionConstantCount, state.m_TransitionConstantArray)[0].Get();
    ConditionConstant* exit =
        RecordsOf(a, 1, handOver->m_ConditionConstantCount, handOver->m_ConditionConstantArray)[0].Get();
    exit->m_ConditionMode = kExitTimeCondition;
    exit->m_ExitTime = 1.0F - blend;
    handOver->m_DestinationState = next;
    handOver->m_ID = processCRC32((name + " -> next").c_str());
    handOver->m_TransitionDuration = blend;

    // One motion set: its tree, the tree's index and the clip list's leaves.
    state.m_MotionSetCount = 1;
    std::int32_t* treeIndex = a.ConstructArray<std::int32_t>(1, 4);
    treeIndex[0] = 0;
    state.m_BlendTreeConstantIndexArray.Set(treeIndex);
    LeafInfoConstant* leaves = a.ConstructArray<LeafInfoConstant>(1, 8);
    state.m_LeafInfoArray.Set(leaves);
    std::uint32_t* ids = ArrayOf(a, 1, leaves->m_Count, leaves->m_IDArray);
    ids[0] = index;
    leaves->m_IndexOffset = index;
    BlendTreeConstant* tree = RecordsOf(a, 1, state.m_BlendTreeCount, state.m_BlendTreeConstantArray)[0].Get();
    BlendTreeNodeConstant* leaf = RecordsOf(a, 1, tree->m_NodeCount, tree->m_NodeArray)[0].Get();
    leaf->m_Blend1dData.Set(a.Construct<Blend1dDataConstant>(8));
    leaf->m_Blend2dData.Set(a.Construct<Blend2dDataConstant>(8));
    leaf->m_ClipID = index;
    leaf->m_ClipIndex = index;
    leaf->m_Duration = seconds;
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
    float* samples = ArrayOf(a, std::uint32_t(frames) * kCurves, dense.m_SampleArraySize, dense.m_SampleArray);
    for (int f = 0; f < frames; ++f)
    {
        const float t = float(f) / float(frames - 1);
        const Vector3f p = from + (to - from) * t;
        samples[f * kCurves + 0] = p.x;
        samples[f * kCurves + 1] = p.y;
        samples[f * kCurves + 2] = p.z;
    }
    curves->m_Binding.Set(a.Construct<ValueArrayConstant>(8));
    ArrayOf(a, kCurves, muscle->m_ValueArrayCount, muscle->m_ValueArrayDelta);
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
    memory::ChainedAllocator& a = controller.GetAllocator();
    a.Reset();
    ControllerConstant* constant = a.Construct<ControllerConstant>(16);
    LayerConstant* layer = RecordsOf(a, 1, constant->m_LayerCount, constant->m_LayerArray)[0].Get();
    layer->m_DefaultWeight = 1.0F;
    layer->m_BodyMask.set();

    StateMachineConstant* machine =
        RecordsOf(a, 1, constant->m_StateMachineCount, constant->m_StateMachineArray)[0].Get();
    machine->m_MotionSetCount = 1;
    const std::uint32_t count = std::uint32_t(clips.size());
    OffsetPtr<StateConstant>* states =
        RecordsOf(a, count, machine->m_StateConstantCount, machine->m_StateConstantArray);
    AnimatorController::AnimationClipVector listed;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        StateConstant* state = states[i].Get();
        const std::string stateName = clips[i]->GetName();
        const float seconds = ClipSeconds(*clips[i]);
        // The blend as a part of the state's length, a little of it left to play alone.
        const float blend = std::clamp(blendSeconds / seconds, 0.0F, 0.9F);
        BuildState(a, *state, stateName, i, (i + 1) % count, seconds, blend);
        controller.GetTOS()[state->m_NameID] = stateName;
        listed.emplace_back(clips[i]);
    }
    // No parameters: an empty table and no defaults.
    constant->m_Values.Set(a.Construct<ValueArrayConstant>(8));
    constant->m_DefaultValues.Set(a.Construct<ValueArray>(8));
    controller.SetControllerConstant(constant, std::uint32_t(a.GetUsedSize()));
    controller.SetAnimationClips(listed);
}
} // namespace content
