#include "Runtime/torvel/animation/avatar.h"

#include <algorithm>
#include <cstring>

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
    if (set->m_AdditionalCount != 0)
    {
        set->m_AdditionalIndexArray = allocator.ConstructArray<std::int32_t>(set->m_AdditionalCount, 4);
        for (std::uint32_t i = 0; set->m_AdditionalIndexArray != nullptr && i < set->m_AdditionalCount; ++i)
            set->m_AdditionalIndexArray[i] = -1;
    }
    if (set->m_LayerCount != 0)
    {
        set->m_DynamicValuesMaskArray = allocator.ConstructArray<ValueArrayMask*>(set->m_LayerCount, 8);
        for (std::uint32_t i = 0; set->m_DynamicValuesMaskArray != nullptr && i < set->m_LayerCount; ++i)
            set->m_DynamicValuesMaskArray[i] = nullptr;
    }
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
