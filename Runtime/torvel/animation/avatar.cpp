#include "Runtime/torvel/animation/avatar.h"

#include <cstring>

namespace torvel
{
namespace animation
{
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
