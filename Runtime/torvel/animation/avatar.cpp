#include "Runtime/torvel/animation/avatar.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

#include "Runtime/Serialize/AllowNameConversion.h"
#include "Runtime/torvel/animation/blendtree.h"

namespace torvel
{
namespace animation
{
void ValueFromSkeletonPose(const skeleton::Skeleton* skeleton, const skeleton::SkeletonPose* pose,
                           const SkeletonTQSMap* map, ValueArray* values)
{
    if (skeleton == nullptr || pose == nullptr || map == nullptr || values == nullptr)
        return;
    const std::uint32_t count = std::min(skeleton->m_Count, pose->m_Count);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const math::xform& x = pose->m_X[i];
        if (map[i].m_TIndex >= 0 && std::uint32_t(map[i].m_TIndex) < values->m_PositionCount)
            values->m_PositionValues[map[i].m_TIndex] = x.t;
        if (map[i].m_QIndex >= 0 && std::uint32_t(map[i].m_QIndex) < values->m_QuaternionCount)
            values->m_QuaternionValues[map[i].m_QIndex] = x.q;
        if (map[i].m_SIndex >= 0 && std::uint32_t(map[i].m_SIndex) < values->m_ScaleCount)
            values->m_ScaleValues[map[i].m_SIndex] = x.s;
    }
}

namespace
{
template <class T> T* FilledArray(std::uint32_t count, T value, std::size_t alignment, memory::Allocator& allocator)
{
    T* array = allocator.ConstructArray<T>(count, alignment);
    for (std::uint32_t i = 0; array != nullptr && i < count; ++i)
        array[i] = value;
    return array;
}
} // namespace

std::uint32_t ComputeMaxBlendState(const ControllerConstant* controller)
{
    std::uint32_t most = 0;
    for (std::uint32_t l = 0; controller != nullptr && l < controller->m_LayerCount; ++l)
    {
        const std::uint32_t index = controller->m_LayerArray[l]->m_StateMachineIndex;
        if (index == 0xFFFFFFFFu || index >= controller->m_StateMachineCount)
            continue;
        const statemachine::StateMachineConstant& machine = *controller->m_StateMachineArray[index];
        for (std::uint32_t s = 0; s < machine.m_StateConstantCount; ++s)
        {
            const statemachine::StateConstant& state = *machine.m_StateConstantArray[s];
            for (std::uint32_t t = 0; t < state.m_BlendTreeCount; ++t)
                if (const BlendTreeConstant* tree = state.m_BlendTreeConstantArray[t].Get())
                    most = std::max(most, GetMaxBlendCount(*tree));
        }
    }
    return most == 0 ? 2 : 2 * most;
}

AnimationSet* CreateAnimationSet(const ControllerConstant* controller, std::uint32_t clipCount,
                                 memory::Allocator& allocator)
{
    AnimationSet* set = allocator.Construct<AnimationSet>(8);
    if (set == nullptr)
        return nullptr;
    set->m_MaxBlendState = ComputeMaxBlendState(controller);
    set->m_LayerCount = controller != nullptr ? controller->m_LayerCount : 0;
    set->m_ClipCount = clipCount;
    set->m_ClipConstArray = clipCount != 0 ? allocator.ConstructArray<AnimationSetClip>(clipCount, 8) : nullptr;
    const ValueArrayConstant* parameters =
        controller != nullptr && !controller->m_Values.IsNull() ? controller->m_Values.Get() : nullptr;
    set->m_AdditionalCount = parameters != nullptr ? parameters->m_Count : 0;
    set->m_AdditionalIndexArray = FilledArray<std::int32_t>(set->m_AdditionalCount, -1, 4, allocator);
    set->m_DynamicValuesMaskArray = FilledArray<ValueArrayMask*>(set->m_LayerCount, nullptr, 8, allocator);
    return set;
}

void DestroyAnimationSet(AnimationSet* set, memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    for (std::uint32_t i = 0; set->m_DynamicValuesMaskArray != nullptr && i < set->m_LayerCount; ++i)
        DestroyValueArrayMask(set->m_DynamicValuesMaskArray[i], allocator);
    for (std::uint32_t i = 0; set->m_ClipConstArray != nullptr && i < set->m_ClipCount; ++i)
    {
        ClipBindings& b = set->m_ClipConstArray[i].m_Bindings;
        for (std::int16_t* array :
             {b.m_PositionIndex, b.m_QuaternionIndex, b.m_ScaleIndex, b.m_FloatIndex, b.m_IntIndex})
            allocator.Deallocate(array);
    }
    allocator.Deallocate(set->m_ClipConstArray);
    allocator.Deallocate(set->m_AdditionalIndexArray);
    allocator.Deallocate(set->m_DynamicValuesMaskArray);
    DestroyValueArrayConstant(set->m_DynamicFullValuesConstant, allocator);
    allocator.Deallocate(set);
}

bool IsHumanoid(const AvatarConstant* avatar)
{
    return avatar != nullptr && avatar->IsHuman();
}

bool HasGenericRootMotion(const AvatarConstant* avatar)
{
    return avatar != nullptr && avatar->m_RootMotionBoneIndex != -1;
}

namespace
{
// A human description, whether or not its skeleton has nodes.
bool HasHumanDescription(const AvatarConstant* avatar)
{
    return avatar != nullptr && !avatar->m_Human.IsNull();
}

human::HumanPose* CreateHumanPose(memory::Allocator& allocator)
{
    return allocator.Construct<human::HumanPose>(16);
}

MotionOutput* CreateMotionOutput(memory::Allocator& allocator)
{
    MotionOutput* motion = allocator.Construct<MotionOutput>(16);
    if (motion != nullptr)
        MotionOutputClear(motion);
    return motion;
}

const statemachine::StateMachineConstant* Machine(const ControllerConstant* controller, std::uint32_t i)
{
    return controller->m_StateMachineArray[i].Get();
}
} // namespace

void AvatarConstant::InitializeClass()
{
    RegisterAllowNameConversion("AvatarConstant", "m_Skeleton", "m_AvatarSkeleton");
    RegisterAllowNameConversion("AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose");
}

AnimationSetMemory* CreateAnimationSetMemory(const AnimationSet* set, bool usePrecomputedCurveCount,
                                             memory::Allocator& allocator)
{
    AnimationSetMemory* memory = allocator.Construct<AnimationSetMemory>(8);
    if (memory == nullptr)
        return nullptr;
    memory->m_ClipCount = set != nullptr ? set->m_ClipCount : 0;
    memory->m_ClipMemory = FilledArray<ClipMemory*>(memory->m_ClipCount, nullptr, 8, allocator);
    std::uint32_t largest = 0;
    for (std::uint32_t i = 0; memory->m_ClipMemory != nullptr && i < memory->m_ClipCount; ++i)
    {
        const AnimationSetClip& entry = set->m_ClipConstArray[i];
        if (entry.m_Clip == nullptr || entry.m_Clip->m_Clip.IsNull())
            continue;
        const std::uint32_t curves =
            usePrecomputedCurveCount ? entry.m_UsedCurveCount : GetClipCurveCount(*entry.m_Clip);
        memory->m_ClipMemory[i] = CreateClipMemory(*entry.m_Clip->m_Clip, std::int32_t(curves), allocator);
        largest = std::max(largest, curves);
    }
    memory->m_ClipOutput = CreateClipOutput(std::int32_t(largest), allocator);
    return memory;
}

void DestroyAnimationSetMemory(AnimationSetMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    for (std::uint32_t i = 0; memory->m_ClipMemory != nullptr && i < memory->m_ClipCount; ++i)
        DestroyClipMemory(memory->m_ClipMemory[i], allocator);
    allocator.Deallocate(memory->m_ClipMemory);
    DestroyClipOutput(memory->m_ClipOutput, allocator);
    allocator.Deallocate(memory);
}

AvatarConstant* CreateAvatarConstant(skeleton::Skeleton* avatarSkeleton, skeleton::SkeletonPose* avatarSkeletonPose,
                                     skeleton::SkeletonPose* defaultPose, human::Human* human,
                                     skeleton::Skeleton* rootMotionSkeleton, std::int32_t rootMotionBoneIndex,
                                     const math::xform& rootMotionBoneX, memory::Allocator& allocator)
{
    AvatarConstant* avatar = allocator.Construct<AvatarConstant>(16);
    if (avatar == nullptr)
        return nullptr;
    avatar->m_AvatarSkeleton.Set(avatarSkeleton);
    avatar->m_AvatarSkeletonPose.Set(avatarSkeletonPose);
    avatar->m_DefaultPose.Set(defaultPose);
    avatar->m_Human.Set(human);
    avatar->m_RootMotionSkeleton.Set(rootMotionSkeleton);
    avatar->m_RootMotionBoneIndex = rootMotionBoneIndex;
    avatar->m_RootMotionBoneX = rootMotionBoneX;
    const skeleton::Skeleton* humanSkeleton = human != nullptr ? human->m_Skeleton.Get() : nullptr;
    if (humanSkeleton != nullptr && avatarSkeleton != nullptr)
    {
        std::int32_t* index = allocator.ConstructArray<std::int32_t>(humanSkeleton->m_Count, 4);
        if (index != nullptr)
        {
            skeleton::SkeletonBuildIndexArray(index, humanSkeleton, avatarSkeleton);
            avatar->m_HumanSkeletonIndexCount = humanSkeleton->m_Count;
            avatar->m_HumanSkeletonIndexArray.Set(index);
        }
        std::int32_t* reverse = allocator.ConstructArray<std::int32_t>(avatarSkeleton->m_Count, 4);
        if (reverse != nullptr)
        {
            skeleton::SkeletonBuildReverseIndexArray(reverse, index, humanSkeleton, avatarSkeleton);
            avatar->m_HumanSkeletonReverseIndexCount = avatarSkeleton->m_Count;
            avatar->m_HumanSkeletonReverseIndexArray.Set(reverse);
        }
    }
    else if (rootMotionBoneIndex != -1 && rootMotionSkeleton != nullptr && avatarSkeleton != nullptr)
    {
        std::int32_t* index = allocator.ConstructArray<std::int32_t>(rootMotionSkeleton->m_Count, 4);
        if (index != nullptr)
        {
            skeleton::SkeletonBuildIndexArray(index, rootMotionSkeleton, avatarSkeleton);
            avatar->m_RootMotionSkeletonIndexCount = rootMotionSkeleton->m_Count;
            avatar->m_RootMotionSkeletonIndexArray.Set(index);
        }
    }
    return avatar;
}

void DestroyAvatarConstant(AvatarConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    allocator.Deallocate(constant->m_HumanSkeletonIndexArray.Get());
    allocator.Deallocate(constant->m_HumanSkeletonReverseIndexArray.Get());
    allocator.Deallocate(constant->m_RootMotionSkeletonIndexArray.Get());
    allocator.Deallocate(constant);
}

AvatarInput* CreateAvatarInput(const AvatarConstant*, memory::Allocator& allocator)
{
    return allocator.Construct<AvatarInput>(8);
}

void DestroyAvatarInput(AvatarInput* input, memory::Allocator& allocator)
{
    if (input == nullptr)
        return;
    allocator.Deallocate(input->m_GotoStateInfos);
    allocator.Deallocate(input);
}

AvatarMemory* CreateAvatarMemory(const AvatarConstant*, memory::Allocator& allocator)
{
    return allocator.Construct<AvatarMemory>(16);
}

void DestroyAvatarMemory(AvatarMemory* memory, memory::Allocator& allocator)
{
    if (memory != nullptr)
        allocator.Deallocate(memory);
}

AvatarWorkspace* CreateAvatarWorkspace(const AvatarConstant* avatar, memory::Allocator& allocator)
{
    AvatarWorkspace* workspace = allocator.Construct<AvatarWorkspace>(16);
    if (workspace == nullptr || avatar == nullptr)
        return workspace;
    if (IsHumanoid(avatar))
    {
        if (!avatar->m_AvatarSkeleton.IsNull())
        {
            const skeleton::Skeleton* humanSkeleton = avatar->m_Human->m_Skeleton.Get();
            workspace->m_BodySkeletonPoseWs = skeleton::CreateSkeletonPose(humanSkeleton, allocator);
            workspace->m_BodySkeletonPoseWsA = skeleton::CreateSkeletonPose(humanSkeleton, allocator);
            workspace->m_BodySkeletonPoseWsB = skeleton::CreateSkeletonPose(humanSkeleton, allocator);
            workspace->m_HumanPoseWs = CreateHumanPose(allocator);
        }
    }
    else if (HasGenericRootMotion(avatar) && !avatar->m_RootMotionSkeleton.IsNull())
    {
        const skeleton::Skeleton* rootMotion = avatar->m_RootMotionSkeleton.Get();
        workspace->m_RootMotionSkeletonPoseWsA = skeleton::CreateSkeletonPose(rootMotion, allocator);
        workspace->m_RootMotionSkeletonPoseWsB = skeleton::CreateSkeletonPose(rootMotion, allocator);
    }
    return workspace;
}

void DestroyAvatarWorkspace(AvatarWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    skeleton::DestroySkeletonPose(workspace->m_BodySkeletonPoseWs, allocator);
    skeleton::DestroySkeletonPose(workspace->m_BodySkeletonPoseWsA, allocator);
    skeleton::DestroySkeletonPose(workspace->m_BodySkeletonPoseWsB, allocator);
    allocator.Deallocate(workspace->m_HumanPoseWs);
    skeleton::DestroySkeletonPose(workspace->m_RootMotionSkeletonPoseWsA, allocator);
    skeleton::DestroySkeletonPose(workspace->m_RootMotionSkeletonPoseWsB, allocator);
    allocator.Deallocate(workspace);
}

AvatarOutput* CreateAvatarOutput(const AvatarConstant* avatar, bool skipGenericPose, memory::Allocator& allocator)
{
    AvatarOutput* output = allocator.Construct<AvatarOutput>(8);
    if (output == nullptr || avatar == nullptr)
        return output;
    const bool human = HasHumanDescription(avatar);
    const skeleton::Skeleton* avatarSkeleton = avatar->m_AvatarSkeleton.Get();
    if (avatarSkeleton != nullptr && avatarSkeleton->m_Count > 0 && !(skipGenericPose && !human))
        output->m_SkeletonPoseOutput = skeleton::CreateSkeletonPose(avatarSkeleton, allocator);
    if (human || HasGenericRootMotion(avatar))
        output->m_MotionOutput = CreateMotionOutput(allocator);
    if (human)
    {
        output->m_HumanPoseBaseOutput = CreateHumanPose(allocator);
        output->m_HumanPoseOutput = CreateHumanPose(allocator);
    }
    return output;
}

void DestroyAvatarOutput(AvatarOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    DestroyValueArray(output->m_DynamicValues, allocator);
    skeleton::DestroySkeletonPose(output->m_SkeletonPoseOutput, allocator);
    allocator.Deallocate(output->m_MotionOutput);
    allocator.Deallocate(output->m_HumanPoseBaseOutput);
    allocator.Deallocate(output->m_HumanPoseOutput);
    allocator.Deallocate(output);
}

BlendingState<true>* CreateBlendingState(std::uint32_t slotCount, bool motion, bool human, memory::Allocator& allocator)
{
    BlendingState<true>* state = allocator.Construct<BlendingState<true>>(8);
    if (state == nullptr)
        return nullptr;
    state->m_Size = slotCount;
    state->m_DynamicValuesBlending = FilledArray<ValueArray*>(slotCount, nullptr, 8, allocator);
    if (motion || human)
    {
        state->m_MotionBlending = FilledArray<MotionOutput*>(slotCount, nullptr, 8, allocator);
        for (std::uint32_t i = 0; state->m_MotionBlending != nullptr && i < slotCount; ++i)
            state->m_MotionBlending[i] = CreateMotionOutput(allocator);
    }
    if (human)
    {
        state->m_HumanPoseBlending = FilledArray<human::HumanPose*>(slotCount, nullptr, 8, allocator);
        for (std::uint32_t i = 0; state->m_HumanPoseBlending != nullptr && i < slotCount; ++i)
            state->m_HumanPoseBlending[i] = CreateHumanPose(allocator);
    }
    state->m_BlendFactor = FilledArray<float>(slotCount, 0.0f, 4, allocator);
    return state;
}

void DestroyBlendingState(BlendingState<true>* state, memory::Allocator& allocator)
{
    if (state == nullptr)
        return;
    for (std::uint32_t i = 0; i < state->m_Size; ++i)
    {
        if (state->m_DynamicValuesBlending != nullptr)
            DestroyValueArray(state->m_DynamicValuesBlending[i], allocator);
        if (state->m_MotionBlending != nullptr)
            allocator.Deallocate(state->m_MotionBlending[i]);
        if (state->m_HumanPoseBlending != nullptr)
            allocator.Deallocate(state->m_HumanPoseBlending[i]);
    }
    allocator.Deallocate(state->m_DynamicValuesBlending);
    allocator.Deallocate(state->m_MotionBlending);
    allocator.Deallocate(state->m_HumanPoseBlending);
    allocator.Deallocate(state->m_BlendFactor);
    allocator.Deallocate(state);
}

ControllerMemory* CreateControllerMemory(const ControllerConstant* controller, const AvatarConstant* avatar,
                                         const AnimationSet*, const ValueArrayConstant* valuesConstant,
                                         memory::Allocator& allocator)
{
    ControllerMemory* memory = allocator.Construct<ControllerMemory>(8);
    if (memory == nullptr || controller == nullptr)
        return memory;
    const bool humanoid = IsHumanoid(avatar);
    const bool rootMotion = !humanoid && HasGenericRootMotion(avatar);

    memory->m_StateMachineCount = controller->m_StateMachineCount;
    auto* machines =
        allocator.ConstructArray<OffsetPtr<statemachine::StateMachineMemory>>(controller->m_StateMachineCount, 8);
    memory->m_StateMachineMemory.Set(machines);
    for (std::uint32_t i = 0; machines != nullptr && i < controller->m_StateMachineCount; ++i)
        machines[i].Set(statemachine::CreateStateMachineMemory(*Machine(controller, i), allocator));

    memory->m_LayerCount = controller->m_LayerCount;
    auto* blending = allocator.ConstructArray<BlendingState<false>>(controller->m_LayerCount, 16);
    memory->m_InteruptedTransitionsBlendingStateArray.Set(blending);
    float* weights = allocator.ConstructArray<float>(controller->m_LayerCount, 4);
    memory->m_LayerWeights.Set(weights);
    for (std::uint32_t i = 0; i < controller->m_LayerCount; ++i)
    {
        if (weights != nullptr)
            weights[i] = controller->m_LayerArray[i]->m_DefaultWeight;
        if (blending == nullptr)
            continue;
        BlendingState<false>& layer = blending[i];
        layer.m_DynamicValuesBlending.Set(CreateValueArray(valuesConstant, allocator));
        layer.m_DynamicValuesBlendingMask.Set(CreateValueArrayMask(valuesConstant, allocator));
        if (humanoid || rootMotion)
            layer.m_MotionBlending.Set(CreateMotionOutput(allocator));
        if (humanoid)
            layer.m_HumanPoseBlending.Set(CreateHumanPose(allocator));
        layer.m_BlendFactor = 0;
    }

    ValueArray* values = CreateValueArray(controller->m_Values.Get(), allocator);
    if (values != nullptr && !controller->m_DefaultValues.IsNull())
        ValueArrayCopy(controller->m_DefaultValues.Get(), values);
    memory->m_Values.Set(values);
    return memory;
}

void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    for (std::uint32_t i = 0; !memory->m_StateMachineMemory.IsNull() && i < memory->m_StateMachineCount; ++i)
        statemachine::DestroyStateMachineMemory(memory->m_StateMachineMemory[i].Get(), allocator);
    allocator.Deallocate(memory->m_StateMachineMemory.Get());
    for (std::uint32_t i = 0; !memory->m_InteruptedTransitionsBlendingStateArray.IsNull() && i < memory->m_LayerCount;
         ++i)
    {
        BlendingState<false>& layer = memory->m_InteruptedTransitionsBlendingStateArray[i];
        DestroyValueArray(layer.m_DynamicValuesBlending.Get(), allocator);
        DestroyValueArrayMask(layer.m_DynamicValuesBlendingMask.Get(), allocator);
        allocator.Deallocate(layer.m_MotionBlending.Get());
        allocator.Deallocate(layer.m_HumanPoseBlending.Get());
    }
    allocator.Deallocate(memory->m_InteruptedTransitionsBlendingStateArray.Get());
    allocator.Deallocate(memory->m_LayerWeights.Get());
    DestroyValueArray(memory->m_Values.Get(), allocator);
    allocator.Deallocate(memory);
}

ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant* controller, const AvatarConstant* avatar,
                                               const AnimationSet* set, const ValueArrayConstant* valuesConstant,
                                               memory::Allocator& allocator)
{
    ControllerWorkspace* workspace = allocator.Construct<ControllerWorkspace>(8);
    if (workspace == nullptr || controller == nullptr)
        return workspace;
    const bool humanoid = IsHumanoid(avatar);
    const bool motion = humanoid || HasGenericRootMotion(avatar);
    const std::uint32_t maxBlendState = set != nullptr ? set->m_MaxBlendState : ComputeMaxBlendState(controller);

    const std::uint32_t machineCount = controller->m_StateMachineCount;
    workspace->m_StateMachineCount = machineCount;
    workspace->m_StateMachineWorkspace =
        FilledArray<statemachine::StateMachineWorkspace*>(machineCount, nullptr, 8, allocator);
    workspace->m_StateMachineOutput =
        FilledArray<statemachine::StateMachineOutput*>(machineCount, nullptr, 8, allocator);
    std::uint32_t motionSets = 0;
    for (std::uint32_t i = 0; i < machineCount; ++i)
    {
        const statemachine::StateMachineConstant& machine = *Machine(controller, i);
        if (workspace->m_StateMachineWorkspace != nullptr)
            workspace->m_StateMachineWorkspace[i] =
                statemachine::CreateStateMachineWorkspace(machine, maxBlendState, allocator);
        if (workspace->m_StateMachineOutput != nullptr)
            workspace->m_StateMachineOutput[i] =
                statemachine::CreateStateMachineOutput(machine, maxBlendState, allocator);
        motionSets = std::max(motionSets, machine.m_MotionSetCount);
    }
    workspace->m_MotionSetTimingWeightArray = FilledArray<float>(motionSets, 0.0f, 4, allocator);

    workspace->m_BlendingState = CreateBlendingState(maxBlendState, motion, humanoid, allocator);
    for (std::uint32_t i = 0; workspace->m_BlendingState != nullptr && i < maxBlendState; ++i)
        workspace->m_BlendingState->m_DynamicValuesBlending[i] = CreateValueArray(valuesConstant, allocator);

    BlendingState<false>* layer = allocator.Construct<BlendingState<false>>(16);
    if (layer != nullptr)
    {
        layer->m_DynamicValuesBlending.Set(CreateValueArray(valuesConstant, allocator));
        if (motion)
            layer->m_MotionBlending.Set(CreateMotionOutput(allocator));
        if (humanoid)
            layer->m_HumanPoseBlending.Set(CreateHumanPose(allocator));
    }
    workspace->m_LayerBlendingState = layer;

    workspace->m_ClipInfoArray = allocator.ConstructArray<ClipInfoRecord>(controller->m_LayerCount * maxBlendState, 8);
    workspace->m_StartValues = CreateValueArray(valuesConstant, allocator);
    workspace->m_StopValues = CreateValueArray(valuesConstant, allocator);
    workspace->m_ClipValuesMask = CreateValueArrayMask(valuesConstant, allocator);
    workspace->m_LayerValuesMask = CreateValueArrayMask(valuesConstant, allocator);
    workspace->m_DefaultValuesMask = CreateValueArrayMask(valuesConstant, allocator);

    std::uint32_t boolSlots = 0;
    const ValueArrayConstant* parameters = controller->m_Values.Get();
    for (std::uint32_t i = 0; parameters != nullptr && i < parameters->m_Count; ++i)
        if (parameters->m_ValueArray[i].m_Type == kBoolType || parameters->m_ValueArray[i].m_Type == kTriggerType)
            ++boolSlots;
    workspace->m_TriggerConsumedFlags = FilledArray<bool>(boolSlots, false, 1, allocator);
    return workspace;
}

void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    for (std::uint32_t i = 0; i < workspace->m_StateMachineCount; ++i)
    {
        if (workspace->m_StateMachineWorkspace != nullptr)
            statemachine::DestroyStateMachineWorkspace(workspace->m_StateMachineWorkspace[i], allocator);
        if (workspace->m_StateMachineOutput != nullptr)
            statemachine::DestroyStateMachineOutput(workspace->m_StateMachineOutput[i], allocator);
    }
    allocator.Deallocate(workspace->m_StateMachineWorkspace);
    allocator.Deallocate(workspace->m_StateMachineOutput);
    allocator.Deallocate(workspace->m_MotionSetTimingWeightArray);
    DestroyBlendingState(workspace->m_BlendingState, allocator);
    if (BlendingState<false>* layer = workspace->m_LayerBlendingState)
    {
        DestroyValueArray(layer->m_DynamicValuesBlending.Get(), allocator);
        allocator.Deallocate(layer->m_MotionBlending.Get());
        allocator.Deallocate(layer->m_HumanPoseBlending.Get());
        allocator.Deallocate(layer);
    }
    allocator.Deallocate(workspace->m_ClipInfoArray);
    DestroyValueArray(workspace->m_StartValues, allocator);
    DestroyValueArray(workspace->m_StopValues, allocator);
    DestroyValueArrayMask(workspace->m_ClipValuesMask, allocator);
    DestroyValueArrayMask(workspace->m_LayerValuesMask, allocator);
    DestroyValueArrayMask(workspace->m_DefaultValuesMask, allocator);
    allocator.Deallocate(workspace->m_TriggerConsumedFlags);
    allocator.Deallocate(workspace);
}

namespace
{
// Lays out a deep copy: the first pass (no block) only advances the cursor to measure, the second
// carves the same pieces out of the block, so both agree on every offset.
class BlobLayout
{
public:
    explicit BlobLayout(std::uint8_t* block) : m_Block(block) {}
    std::size_t Size() const { return m_Cursor; }

    template <class T> T* Take(std::uint32_t count)
    {
        if (count == 0)
            return nullptr;
        m_Cursor = (m_Cursor + alignof(T) - 1) & ~(alignof(T) - 1);
        T* place = m_Block != nullptr ? reinterpret_cast<T*>(m_Block + m_Cursor) : nullptr;
        m_Cursor += sizeof(T) * count;
        for (std::uint32_t i = 0; place != nullptr && i < count; ++i)
            new (place + i) T();
        return place;
    }
    // count elements copied from source into the target's pointer.
    template <template <class> class Ptr, class T> void Array(const Ptr<T>& source, std::uint32_t count, Ptr<T>* target)
    {
        T* copy = Take<T>(source.IsNull() ? 0 : count);
        if (copy == nullptr)
            return;
        std::memcpy(static_cast<void*>(copy), source.Get(), sizeof(T) * count);
        target->Set(copy);
    }

private:
    std::uint8_t* m_Block;
    std::size_t m_Cursor = 0;
};

template <class Mask> void CopyKinds(BlobLayout& layout, const Mask& source, Mask* target)
{
    if (target != nullptr)
    {
        target->m_BoolCount = source.m_BoolCount;
        target->m_IntCount = source.m_IntCount;
        target->m_FloatCount = source.m_FloatCount;
        target->m_PositionCount = source.m_PositionCount;
        target->m_QuaternionCount = source.m_QuaternionCount;
        target->m_ScaleCount = source.m_ScaleCount;
    }
    Mask ignored;
    Mask* t = target != nullptr ? target : &ignored;
    layout.Array(source.m_BoolValues, source.m_BoolCount, &t->m_BoolValues);
    layout.Array(source.m_IntValues, source.m_IntCount, &t->m_IntValues);
    layout.Array(source.m_FloatValues, source.m_FloatCount, &t->m_FloatValues);
    layout.Array(source.m_PositionValues, source.m_PositionCount, &t->m_PositionValues);
    layout.Array(source.m_QuaternionValues, source.m_QuaternionCount, &t->m_QuaternionValues);
    layout.Array(source.m_ScaleValues, source.m_ScaleCount, &t->m_ScaleValues);
}

// A copy of the record behind source (and what it points to) for target.
template <class T> void CopyRecord(BlobLayout& layout, const OffsetPtr<T>& source, OffsetPtr<T>* target)
{
    if (source.IsNull())
        return;
    T* copy = layout.Take<T>(1);
    if (copy != nullptr)
        target->Set(copy);
    if constexpr (std::is_same_v<T, ValueArray> || std::is_same_v<T, ValueArrayMask>)
        CopyKinds(layout, *source, copy);
    else if (copy != nullptr)
        std::memcpy(static_cast<void*>(copy), source.Get(), sizeof(T));
}

void CopyStateMachineMemory(BlobLayout& layout, const statemachine::StateMachineMemory& source,
                            OffsetPtr<statemachine::StateMachineMemory>* target)
{
    statemachine::StateMachineMemory* copy = layout.Take<statemachine::StateMachineMemory>(1);
    if (copy != nullptr)
    {
        copy->m_MotionSetCount = source.m_MotionSetCount;
        copy->m_CurrentStateIndex = source.m_CurrentStateIndex;
        copy->m_NextStateIndex = source.m_NextStateIndex;
        copy->m_TransitionId = source.m_TransitionId;
        copy->m_CurrentStatePreviousTime = source.m_CurrentStatePreviousTime;
        copy->m_NextStatePreviousTime = source.m_NextStatePreviousTime;
        copy->m_CurrentStateDuration = source.m_CurrentStateDuration;
        copy->m_NextStateDuration = source.m_NextStateDuration;
        copy->m_ExitStateDuration = source.m_ExitStateDuration;
        copy->m_TransitionTime = source.m_TransitionTime;
        copy->m_TransitionDuration = source.m_TransitionDuration;
        copy->m_TransitionOffset = source.m_TransitionOffset;
        copy->m_InInterruptedTransition = source.m_InInterruptedTransition;
        copy->m_InTransition = source.m_InTransition;
        copy->m_ActiveGotoState = source.m_ActiveGotoState;
        target->Set(copy);
    }
    statemachine::StateMachineMemory ignored;
    layout.Array(source.m_MotionSetAutoWeightArray, source.m_MotionSetCount,
                 copy != nullptr ? &copy->m_MotionSetAutoWeightArray : &ignored.m_MotionSetAutoWeightArray);
}

void CopyControllerMemory(BlobLayout& layout, const ControllerMemory& source, OffsetPtr<ControllerMemory>* target)
{
    ControllerMemory ignored;
    ControllerMemory* copy = layout.Take<ControllerMemory>(1);
    ControllerMemory* t = copy != nullptr ? copy : &ignored;
    if (copy != nullptr)
    {
        copy->m_StateMachineCount = source.m_StateMachineCount;
        copy->m_LayerCount = source.m_LayerCount;
        target->Set(copy);
    }
    if (!source.m_StateMachineMemory.IsNull())
    {
        auto* machines = layout.Take<OffsetPtr<statemachine::StateMachineMemory>>(source.m_StateMachineCount);
        if (machines != nullptr)
            t->m_StateMachineMemory.Set(machines);
        for (std::uint32_t i = 0; i < source.m_StateMachineCount; ++i)
        {
            OffsetPtr<statemachine::StateMachineMemory> unused;
            if (!source.m_StateMachineMemory[i].IsNull())
                CopyStateMachineMemory(layout, *source.m_StateMachineMemory[i],
                                       machines != nullptr ? &machines[i] : &unused);
        }
    }
    if (!source.m_InteruptedTransitionsBlendingStateArray.IsNull())
    {
        auto* layers = layout.Take<BlendingState<false>>(source.m_LayerCount);
        if (layers != nullptr)
            t->m_InteruptedTransitionsBlendingStateArray.Set(layers);
        for (std::uint32_t i = 0; i < source.m_LayerCount; ++i)
        {
            const BlendingState<false>& from = source.m_InteruptedTransitionsBlendingStateArray[i];
            BlendingState<false> unused;
            BlendingState<false>& to = layers != nullptr ? layers[i] : unused;
            to.m_BlendFactor = from.m_BlendFactor;
            CopyRecord(layout, from.m_DynamicValuesBlending, &to.m_DynamicValuesBlending);
            CopyRecord(layout, from.m_DynamicValuesBlendingMask, &to.m_DynamicValuesBlendingMask);
            CopyRecord(layout, from.m_MotionBlending, &to.m_MotionBlending);
            CopyRecord(layout, from.m_HumanPoseBlending, &to.m_HumanPoseBlending);
        }
    }
    layout.Array(source.m_LayerWeights, source.m_LayerCount, &t->m_LayerWeights);
    CopyRecord(layout, source.m_Values, &t->m_Values);
}

void CopyAvatarMemory(BlobLayout& layout, const AvatarMemory& source)
{
    AvatarMemory* copy = layout.Take<AvatarMemory>(1);
    AvatarMemory ignored;
    AvatarMemory* t = copy != nullptr ? copy : &ignored;
    t->m_AvatarX = source.m_AvatarX;
    t->m_LeftFootX = source.m_LeftFootX;
    t->m_RightFootX = source.m_RightFootX;
    t->m_Pivot = source.m_Pivot;
    t->m_PivotWeight = source.m_PivotWeight;
    t->m_FirstEval = source.m_FirstEval;
    t->m_SkeletonPoseOutputReady = source.m_SkeletonPoseOutputReady;
    if (!source.m_ControllerMemory.IsNull())
        CopyControllerMemory(layout, *source.m_ControllerMemory, &t->m_ControllerMemory);
}
} // namespace

template <>
AvatarMemory* CopyBlob<AvatarMemory>(const AvatarMemory& data, memory::Allocator& allocator, std::size_t& size)
{
    BlobLayout measure(nullptr);
    CopyAvatarMemory(measure, data);
    size = measure.Size();
    auto* block = static_cast<std::uint8_t*>(allocator.Allocate(size, 16));
    if (block == nullptr)
        return nullptr;
    BlobLayout layout(block);
    CopyAvatarMemory(layout, data);
    return reinterpret_cast<AvatarMemory*>(block);
}

void EvaluateAvatarSM(const AvatarConstant*, const AvatarInput* input, AvatarOutput*, AvatarMemory* memory,
                      AvatarWorkspace* workspace, const ControllerConstant* controller,
                      const AnimationSet* animationSet)
{
    if (controller == nullptr)
        return;
    ControllerMemory& controllerMemory = *memory->m_ControllerMemory;
    ControllerWorkspace& controllerWorkspace = *workspace->m_ControllerWorkspace;
    ValueArray* values = controllerMemory.m_Values.Get();
    bool* consumed = controllerWorkspace.m_TriggerConsumedFlags;
    const std::uint32_t boolCount = values != nullptr ? values->m_BoolCount : 0;

    workspace->m_IKOnFeet = false;
    if (consumed != nullptr && boolCount != 0)
        std::memset(consumed, 0, boolCount);

    for (std::uint32_t i = 0; i < controller->m_StateMachineCount; ++i)
    {
        const statemachine::StateMachineConstant& machine = *controller->m_StateMachineArray[i];
        statemachine::StateMachineInput machineInput;
        machineInput.m_DeltaTime = input->m_DeltaTime;
        machineInput.m_Values = values;
        machineInput.m_MotionSetTimingWeightArray = controllerWorkspace.m_MotionSetTimingWeightArray;
        for (std::uint32_t m = 0; m < machine.m_MotionSetCount; ++m)
            machineInput.m_MotionSetTimingWeightArray[m] = 0;
        for (std::uint32_t l = 0; l < controller->m_LayerCount; ++l)
        {
            const LayerConstant& layer = *controller->m_LayerArray[l];
            if (layer.m_StateMachineIndex != i)
                continue;
            const std::uint32_t motionSet = layer.m_StateMachineMotionSetIndex;
            if (motionSet >= machine.m_MotionSetCount)
                continue;
            if (motionSet == 0)
            {
                machineInput.m_GotoStateInfo =
                    input->m_GotoStateInfos != nullptr ? &input->m_GotoStateInfos[l] : nullptr;
                machineInput.m_MotionSetTimingWeightArray[0] = 1.0f;
            }
            else
                machineInput.m_MotionSetTimingWeightArray[motionSet] =
                    layer.m_SyncedLayerAffectsTiming ? controllerMemory.m_LayerWeights[l] : 0.0f;
        }
        statemachine::StateMachineWorkspace& machineWorkspace = *controllerWorkspace.m_StateMachineWorkspace[i];
        machineWorkspace.m_ValuesConstant = controller->m_Values.Get();
        machineWorkspace.m_TriggerConsumedArray = consumed;
        statemachine::StateMachineOutput& machineOutput = *controllerWorkspace.m_StateMachineOutput[i];
        statemachine::EvaluateStateMachine(machine, machineInput, machineOutput,
                                           *controllerMemory.m_StateMachineMemory[i], machineWorkspace, *animationSet);
        workspace->m_IKOnFeet =
            workspace->m_IKOnFeet || machineOutput.m_Left.m_IKOnFeet || machineOutput.m_Right.m_IKOnFeet;
    }

    if (consumed != nullptr)
        for (std::uint32_t b = 0; b < boolCount; ++b)
            if (consumed[b])
                values->m_BoolValues[b] = false;
}
} // namespace animation
} // namespace torvel
