#pragma once
// The per-instance objects of an animated character that the controller's per-frame driver reads
// and writes: the animation set (the clips the state machines index), the avatar's input, memory
// and workspace, and the controller's memory and workspace. Memories are blobs with offset
// pointers so that a whole controller memory can be copied.
#include <cstdint>

#include "Runtime/Serialize/Blobification/offsetptr.h"
#include "Runtime/torvel/animation/clipmuscle.h"
#include "Runtime/torvel/animation/controllerconstant.h"
#include "Runtime/torvel/statemachine/statemachine.h"

namespace torvel
{
namespace animation
{
struct AvatarConstant;
struct AvatarOutput;

struct AnimationSetClip
{
    const ClipMuscleConstant* m_Clip = nullptr;
};

// The clips of a controller in its clip-list order; every per-frame clip list is sized by
// m_MaxBlendState.
struct AnimationSet
{
    std::uint32_t m_MaxBlendState = 0;
    AnimationSetClip* m_ClipConstArray = nullptr;
};

struct AvatarInput
{
    // One per layer.
    statemachine::GotoStateInfo* m_GotoStateInfos = nullptr;
    float m_DeltaTime = 0;
};

struct ControllerMemory
{
    std::uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<statemachine::StateMachineMemory>> m_StateMachineMemory;
    std::uint32_t m_LayerCount = 0;
    OffsetPtr<float> m_LayerWeights;
    OffsetPtr<ValueArray> m_Values;
};

struct ControllerWorkspace
{
    std::uint32_t m_StateMachineCount = 0;
    statemachine::StateMachineWorkspace** m_StateMachineWorkspace = nullptr;
    statemachine::StateMachineOutput** m_StateMachineOutput = nullptr;
    // As many as the largest motion-set count of the machines.
    float* m_MotionSetTimingWeightArray = nullptr;
    // One per bool value slot of the parameters.
    bool* m_TriggerConsumedFlags = nullptr;
};

struct AvatarMemory
{
    OffsetPtr<ControllerMemory> m_ControllerMemory;
};

struct AvatarWorkspace
{
    ControllerWorkspace* m_ControllerWorkspace = nullptr;
    bool m_IKOnFeet = false;
};

// Runs every state machine of the controller once for the frame; nothing without a controller.
// A trigger that a finished transition used is reset at the end of the frame.
void EvaluateAvatarSM(const AvatarConstant* avatar, const AvatarInput* input, AvatarOutput* output,
                      AvatarMemory* memory, AvatarWorkspace* workspace, const ControllerConstant* controller,
                      const AnimationSet* animationSet);
} // namespace animation
} // namespace torvel
