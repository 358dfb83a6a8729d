#pragma once
// State-machine evaluation: once a frame a machine advances its current state's normalized time,
// tests transitions in their priority order (any-state entries first, then the state's own), runs
// the active transition and lists, per motion set, the clips of the current and the next state
// with the transition's blend factor. The records below are the per-instance memory (a blob, so
// whole controller memories copy), the frame's input and output and the scratch workspaces; all
// are sized at creation and evaluation allocates nothing.
#include <cstdint>

#include "Runtime/Serialize/Blobification/offsetptr.h"
#include "Runtime/torvel/animation/blendtree.h"
#include "Runtime/torvel/animation/controllerconstant.h"
#include "Runtime/torvel/memory.h"

namespace torvel
{
namespace animation
{
struct AnimationSet;
} // namespace animation

namespace statemachine
{
// Where a running transition came from: entry j of the state's list is j, of the any-state list
// kAnyStateTransitionId + j; a goto request starts kGotoTransitionId.
enum : std::uint32_t
{
    kAnyStateTransitionId = 20000,
    kGotoTransitionId = 30000
};

// The animator's request to go to a state, one per layer; m_StateID 0 is no request.
struct GotoStateInfo
{
    std::uint32_t m_StateID = 0;
    float m_NormalizedTime = 0;
    float m_TransitionDuration = 0;
    float m_TransitionTime = 0;
    float m_DenormalizedTimeOffset = 0;
};
// The animator allocates the records as 20-byte entries, one per layer.
static_assert(sizeof(GotoStateInfo) == 20, "GotoStateInfo is a u32 and four floats");

struct StateMachineMemory
{
    std::uint32_t m_MotionSetCount = 0;
    OffsetPtr<float> m_MotionSetAutoWeightArray;
    std::uint32_t m_CurrentStateIndex = 0;
    std::uint32_t m_NextStateIndex = 0;
    std::uint32_t m_TransitionId = 0;
    float m_CurrentStatePreviousTime = 0;
    float m_NextStatePreviousTime = 0;
    float m_CurrentStateDuration = 0;
    float m_NextStateDuration = 0;
    float m_ExitStateDuration = 0;
    float m_TransitionTime = 0;
    float m_TransitionDuration = 0;
    float m_TransitionOffset = 0;
    bool m_InInterruptedTransition = false;
    bool m_InTransition = false;
    bool m_ActiveGotoState = false;
};

struct StateMachineInput
{
    float m_DeltaTime = 0;
    ValueArray* m_Values = nullptr;
    float* m_MotionSetTimingWeightArray = nullptr;
    GotoStateInfo* m_GotoStateInfo = nullptr;
};

// The clips of one state in one motion set: m_Size entries of five parallel arrays.
struct MotionSetBlend
{
    std::uint32_t m_Size = 0;
    std::int32_t* m_ClipIndexArray = nullptr;
    float* m_BlendValueArray = nullptr;
    bool* m_ReverseArray = nullptr;
    bool* m_MirrorArray = nullptr;
    float* m_CycleOffsetArray = nullptr;
};

struct StateBlend
{
    MotionSetBlend* m_MotionSetBlendArray = nullptr;
    float m_Time = 0;
    float m_PreviousTime = 0;
    bool m_IKOnFeet = false;
};

struct StateMachineOutput
{
    float m_BlendFactor = 0;
    StateBlend m_Left;
    StateBlend m_Right;
    std::uint32_t m_MotionSetCount = 0;
};

struct StateOutput
{
    float m_StateDuration = 0;
    StateBlend* m_StateBlend = nullptr;
};

struct StateWorkspace
{
    animation::BlendTreeInput** m_BlendTreeInputArray = nullptr;
    animation::BlendTreeOutput** m_BlendTreeOutputArray = nullptr;
    animation::BlendTreeWorkspace** m_BlendTreeWorkspaceArray = nullptr;
    std::uint32_t m_MotionSetCount = 0;
};

struct StateMachineWorkspace
{
    StateWorkspace* m_StateWorkspace = nullptr;
    const ValueArrayConstant* m_ValuesConstant = nullptr;
    bool* m_TriggerConsumedArray = nullptr;
};

struct TransitionInput
{
    const ValueArray* m_Values = nullptr;
    float m_Time = 0;
    float m_PreviousTime = 0;
};

struct TransitionOutput
{
    bool m_DoTransition = false;
    float m_ExitTimeOffset = 0;
};

struct TransitionMemory
{
    const ValueArrayConstant* m_ValuesConstant = nullptr;
    bool m_InTransition = false;
};

// The first state whose path or name id is id, or −1.
std::int32_t GetStateIndex(const StateMachineConstant& machine, std::uint32_t id);
// The transition of a transition id; null for a goto.
const TransitionConstant* GetTransitionConstant(const StateMachineConstant& machine, const StateConstant& state,
                                                std::uint32_t transitionId);
// Whether every condition holds this frame, with how far the time passed the exit time.
void EvaluateTransition(const TransitionConstant& transition, const TransitionInput& input, TransitionOutput& output,
                        const TransitionMemory& memory);
// Fills the state's clip lists; the weighted duration of its motion sets. The integer argument is
// unused.
float DoBlendTreeEvaluation(const StateConstant& state, StateOutput& output, StateWorkspace& workspace,
                            const ValueArrayConstant* valuesConstant, const StateMachineInput& input,
                            const animation::AnimationSet& animationSet, float weight, int unused = 0);
void EvaluateState(const ValueArrayConstant* valuesConstant, const StateConstant& state, const StateMachineInput& input,
                   StateMachineMemory& memory, StateOutput& output, StateWorkspace& workspace, bool isCurrent,
                   const animation::AnimationSet& animationSet);
void EvaluateStateMachine(const StateMachineConstant& machine, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace,
                          const animation::AnimationSet& animationSet);

StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& machine, memory::Allocator& alloc);
void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& alloc);
StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& machine, std::uint32_t maxBlendState,
                                                   memory::Allocator& alloc);
void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& alloc);
StateMachineOutput* CreateStateMachineOutput(const StateMachineConstant& machine, std::uint32_t maxBlendState,
                                             memory::Allocator& alloc);
void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& alloc);
StateWorkspace* CreateStateWorkspace(std::uint32_t motionSetCount, std::uint32_t maxNodeCount,
                                     std::uint32_t maxBlendState, memory::Allocator& alloc);
void DestroyStateWorkspace(StateWorkspace* workspace, memory::Allocator& alloc);
} // namespace statemachine
} // namespace torvel
