#pragma once
// A character for the avatar evaluation tests and benchmarks: an avatar of a chosen kind (generic,
// generic with a root-motion bone, a human description with an empty skeleton, the synthetic
// humanoid), a controller of given layers, clips that each drive one animated float (and, for a
// humanoid, the body through the muscle slots), the animation set and binding constant laid over
// them, and every instance object made the way the animator makes them. The state machine outputs
// are written by the tests themselves (Left/Right), so a layer sees exactly the clip lists it
// should.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Runtime/torvel/animation/avatar.h"
#include "tests/Support/TorvelClips.h"
#include "tests/Support/TorvelControllers.h"
#include "tests/Support/TorvelSkeletons.h"

namespace torvelrig
{
using namespace torvel;
using namespace torvel::animation;

enum class Kind
{
    Generic,
    RootMotion,
    EmptyHuman,
    Humanoid
};

// The avatar constant of a kind, from allocator: the generic kinds over a five-node skeleton (the
// root-motion one with a three-node root-motion chain of the same ids), the humanoid over the
// synthetic humanoid's skeleton.
inline AvatarConstant* BuildAvatar(memory::Allocator& allocator, Kind kind)
{
    using namespace torvelfixtures;
    skeleton::Skeleton* skel = nullptr;
    human::Human* description = nullptr;
    skeleton::Skeleton* rootMotion = nullptr;
    std::int32_t rootMotionBone = -1;
    if (kind == Kind::Humanoid)
    {
        description = SyntheticHumanoid(allocator);
        skel = description->m_Skeleton.Get();
    }
    else
    {
        skel = GenericSkeleton(allocator, 5);
        if (kind == Kind::EmptyHuman)
        {
            description = allocator.Construct<human::Human>(16);
            description->m_Skeleton.Set(skeleton::CreateSkeleton(0, 0, allocator));
        }
        if (kind == Kind::RootMotion)
        {
            rootMotion = GenericSkeleton(allocator, 3);
            rootMotionBone = 2;
        }
    }
    skeleton::SkeletonPose* pose =
        kind == Kind::Humanoid ? description->m_SkeletonPose.Get() : GenericLocalPose(skel, allocator);
    return CreateAvatarConstant(skel, pose, pose, description, rootMotion, rootMotionBone, math::xform(), allocator);
}

// Everything the animator makes for one character over an animation set (taken over), in the
// animator's creation order, pointed at each other as the animator points them; destroyed in the
// reverse order.
struct InstanceObjects
{
    memory::Allocator& a;
    AnimationSet* set;
    AvatarInput* input;
    AvatarMemory* memory;
    AvatarWorkspace* workspace;
    AvatarOutput* output;
    ControllerMemory* controllerMemory;
    AnimationSetMemory* setMemory;
    ControllerWorkspace* controllerWorkspace;

    InstanceObjects(memory::Allocator& allocator, const AvatarConstant* avatar, const ControllerConstant* controller,
                    const ValueArrayConstant* values, AnimationSet* animationSet)
        : a(allocator), set(animationSet)
    {
        input = CreateAvatarInput(avatar, a);
        memory = CreateAvatarMemory(avatar, a);
        workspace = CreateAvatarWorkspace(avatar, a);
        output = CreateAvatarOutput(avatar, false, a);
        controllerMemory = CreateControllerMemory(controller, avatar, set, values, a);
        setMemory = CreateAnimationSetMemory(set, false, a);
        controllerWorkspace = CreateControllerWorkspace(controller, avatar, set, values, a);
        memory->m_ControllerMemory.Set(controllerMemory);
        workspace->m_ControllerWorkspace = controllerWorkspace;
        output->m_DynamicValues = CreateValueArray(values, a);
    }
    ~InstanceObjects()
    {
        DestroyControllerWorkspace(controllerWorkspace, a);
        DestroyAnimationSetMemory(setMemory, a);
        DestroyControllerMemory(controllerMemory, a);
        DestroyAvatarOutput(output, a);
        DestroyAvatarWorkspace(workspace, a);
        DestroyAvatarMemory(memory, a);
        DestroyAvatarInput(input, a);
        DestroyAnimationSet(set, a);
    }
    InstanceObjects(const InstanceObjects&) = delete;
    InstanceObjects& operator=(const InstanceObjects&) = delete;
};

// A clip of the rig: its curves and which curve feeds the animated float (−1: none).
struct RigClip
{
    torvelclips::ClipSpec spec;
    std::int16_t floatCurve = -1;
};

// A clip holding `value` on its one constant curve, which feeds the float.
inline RigClip FloatClip(float value)
{
    RigClip clip;
    clip.spec.constants = {value};
    clip.floatCurve = 0;
    return clip;
}

// A humanoid walk (torvelclips::WalkClip) whose extra last constant curve holds `value` for the float.
inline RigClip WalkingClip(float distance, float value)
{
    RigClip clip;
    clip.spec = torvelclips::WalkClip(distance);
    clip.spec.constants.push_back(value);
    clip.floatCurve = std::int16_t(3 + clip.spec.constants.size() - 1);
    return clip;
}

struct Rig
{
    memory::ChainedAllocator arena{1 << 18};
    AvatarConstant* avatar = nullptr;
    ControllerConstant* controller = nullptr;
    std::vector<ClipMuscleConstant*> clips;
    ValueArrayConstant* values = nullptr;
    ValueArray* defaults = nullptr;
    bool rootMotionMask[8] = {};
    ControllerBindingConstant binding;

    AnimationSet* set = nullptr;
    AvatarInput* input = nullptr;
    AvatarMemory* memory = nullptr;
    AvatarWorkspace* workspace = nullptr;
    AvatarOutput* output = nullptr;
    ControllerMemory* controllerMemory = nullptr;
    AnimationSetMemory* setMemory = nullptr;
    ControllerWorkspace* controllerWorkspace = nullptr;
    std::unique_ptr<InstanceObjects> objects;

    // layers: one machine per layer unless it names another; every machine has one state of one
    // leaf per motion set (only so that the machine objects exist: the tests write the outputs).
    Rig(Kind kind, const std::vector<torvelcontrollers::LayerSpec>& layers, const std::vector<RigClip>& rigClips,
        float defaultValue = 0, std::uint32_t maxBlendState = 4)
    {
        namespace tc = torvelcontrollers;
        avatar = BuildAvatar(arena, kind);
        std::uint32_t machineCount = 0, motionSets = 1;
        for (const tc::LayerSpec& l : layers)
        {
            machineCount = std::max(machineCount, l.machine + 1);
            motionSets = std::max(motionSets, l.motionSet + 1);
        }
        std::vector<statemachine::StateMachineConstant*> machines;
        for (std::uint32_t m = 0; m < machineCount; ++m)
        {
            tc::StateSpec state{100 + m, {}, {}};
            for (std::uint32_t s = 0; s < motionSets; ++s)
                state.trees.push_back({tc::Leaf(0), 0});
            machines.push_back(tc::BuildMachine(arena, {state}, {}, motionSets));
        }
        controller = tc::BuildController(arena, machines, layers, {{50, kFloatType, 0}});

        // One animated float (id 50), also driving the parameter of the same id.
        values = CreateValueArrayConstant(kFloatType, 1, arena);
        values->m_ValueArray[0].m_ID = 50;
        defaults = CreateValueArray(values, arena);
        defaults->m_FloatValues[0] = defaultValue;

        set = CreateAnimationSet(controller, std::uint32_t(rigClips.size()), arena);
        set->m_MaxBlendState = maxBlendState;
        set->m_IntegerRemapStride = 4;
        set->m_DynamicFullValuesConstant = values;
        for (std::uint32_t i = 0; i < rigClips.size(); ++i)
        {
            ClipMuscleConstant* clip = torvelclips::BuildMuscleClip(arena, rigClips[i].spec);
            clips.push_back(clip);
            AnimationSetClip& entry = set->m_ClipConstArray[i];
            entry.m_Clip = clip;
            entry.m_ClipIndex = std::int32_t(i);
            entry.m_Bindings.m_FloatIndex = arena.ConstructArray<std::int16_t>(1, 2);
            entry.m_Bindings.m_FloatIndex[0] = rigClips[i].floatCurve;
        }
        for (std::uint32_t l = 0; l < set->m_LayerCount; ++l)
        {
            set->m_DynamicValuesMaskArray[l] = CreateValueArrayMask(values, arena);
            SetValueMask(set->m_DynamicValuesMaskArray[l], true);
        }
        set->m_AdditionalIndexArray[0] = 0;

        binding.valuesConstant = values;
        binding.defaultValues = defaults;
        binding.layerCount = controller->m_LayerCount;
        binding.layerRootMotionMask = rootMotionMask;
        binding.avatar = avatar;
        binding.controller = controller;
        binding.animationSet = set;

        objects = std::make_unique<InstanceObjects>(arena, avatar, controller, values, set);
        input = objects->input;
        memory = objects->memory;
        workspace = objects->workspace;
        output = objects->output;
        controllerMemory = objects->controllerMemory;
        setMemory = objects->setMemory;
        controllerWorkspace = objects->controllerWorkspace;
        input->m_DeltaTime = 1.0f / 30;
    }

    statemachine::StateMachineOutput& MachineOutput(std::uint32_t layer)
    {
        return *controllerWorkspace->m_StateMachineOutput[controller->m_LayerArray[layer]->m_StateMachineIndex];
    }
    statemachine::StateMachineMemory& MachineMemory(std::uint32_t layer)
    {
        return *controllerMemory->m_StateMachineMemory[controller->m_LayerArray[layer]->m_StateMachineIndex];
    }
    // The clip list of one side of a layer's machine in the layer's motion set: (clip, blend value).
    void Side(std::uint32_t layer, bool right, const std::vector<std::pair<std::int32_t, float>>& entries,
              float time = 0.5f, float previousTime = 0.4f)
    {
        statemachine::StateBlend& side = right ? MachineOutput(layer).m_Right : MachineOutput(layer).m_Left;
        statemachine::MotionSetBlend& blend =
            side.m_MotionSetBlendArray[controller->m_LayerArray[layer]->m_StateMachineMotionSetIndex];
        blend.m_Size = std::uint32_t(entries.size());
        for (std::size_t j = 0; j < entries.size(); ++j)
        {
            blend.m_ClipIndexArray[j] = entries[j].first;
            blend.m_BlendValueArray[j] = entries[j].second;
            blend.m_ReverseArray[j] = false;
            blend.m_MirrorArray[j] = false;
            blend.m_CycleOffsetArray[j] = 0;
        }
        side.m_Time = time;
        side.m_PreviousTime = previousTime;
    }
    // Every layer's machine auto weight of its motion set (the machine evaluation writes it).
    void AutoWeights(float weight)
    {
        for (std::uint32_t l = 0; l < controller->m_LayerCount; ++l)
            MachineMemory(l).m_MotionSetAutoWeightArray[controller->m_LayerArray[l]->m_StateMachineMotionSetIndex] =
                weight;
    }
    void EvaluateLayers() { EvaluateAvatarLayers(&binding, input, output, memory, workspace, setMemory); }
    float Value() const { return output->m_DynamicValues->m_FloatValues[0]; }
};
} // namespace torvelrig
