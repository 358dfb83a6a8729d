#pragma once
// The per-instance objects of an animated character that the controller's per-frame driver reads
// and writes: the animation set (the clips the state machines index), the avatar's input, memory
// and workspace, and the controller's memory and workspace. Memories are blobs with offset
// pointers so that a whole controller memory can be copied.
#include <cstdint>

#include "Runtime/Serialize/Blobification/offsetptr.h"
#include "Runtime/torvel/animation/clipmuscle.h"
#include "Runtime/torvel/animation/controllerconstant.h"
#include "Runtime/torvel/generic/valuearray.h"
#include "Runtime/torvel/human/human.h"
#include "Runtime/torvel/skeleton/skeleton.h"
#include "Runtime/torvel/statemachine/statemachine.h"

namespace torvel
{
namespace animation
{
struct AvatarOutput;

// The skeleton an animator drives: the avatar skeleton with its rest and default poses, the
// name id of each node (matched against the root's direct children in an optimized hierarchy),
// an optional humanoid description with the mapping between its skeleton and the avatar's, and
// the root-motion bone with its own skeleton.
struct AvatarConstant
{
    OffsetPtr<skeleton::Skeleton> m_AvatarSkeleton;
    OffsetPtr<skeleton::SkeletonPose> m_AvatarSkeletonPose;
    OffsetPtr<skeleton::SkeletonPose> m_DefaultPose;
    std::uint32_t m_SkeletonNameIDCount = 0;
    OffsetPtr<std::uint32_t> m_SkeletonNameIDArray;
    OffsetPtr<human::Human> m_Human;
    // Per human-skeleton node, the avatar-skeleton node with the same id, or -1.
    std::uint32_t m_HumanSkeletonIndexCount = 0;
    OffsetPtr<std::int32_t> m_HumanSkeletonIndexArray;
    // Per avatar-skeleton node, the human-skeleton node that maps to it, or -1.
    std::uint32_t m_HumanSkeletonReverseIndexCount = 0;
    OffsetPtr<std::int32_t> m_HumanSkeletonReverseIndexArray;
    std::int32_t m_RootMotionBoneIndex = -1;
    math::xform m_RootMotionBoneX;
    OffsetPtr<skeleton::Skeleton> m_RootMotionSkeleton;
    OffsetPtr<skeleton::SkeletonPose> m_RootMotionSkeletonPose;
    std::uint32_t m_RootMotionSkeletonIndexCount = 0;
    OffsetPtr<std::int32_t> m_RootMotionSkeletonIndexArray;

    bool IsHuman() const
    {
        return !m_Human.IsNull() && !m_Human->m_Skeleton.IsNull() && m_Human->m_Skeleton->m_Count > 0;
    }

    static const char* GetTypeString() { return "AvatarConstant"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(3);
        auto* allocator = memory::TransferAllocator(transfer);
        transfer.Transfer(m_AvatarSkeleton, "m_AvatarSkeleton");
        transfer.Transfer(m_AvatarSkeletonPose, "m_AvatarSkeletonPose");
        transfer.Transfer(m_DefaultPose, "m_DefaultPose");
        OffsetPtrArrayTransfer<std::uint32_t> nameIDs(m_SkeletonNameIDArray, m_SkeletonNameIDCount, allocator, false);
        transfer.Transfer(nameIDs, "m_SkeletonNameIDArray");
        transfer.Transfer(m_Human, "m_Human");
        OffsetPtrArrayTransfer<std::int32_t> humanIndex(m_HumanSkeletonIndexArray, m_HumanSkeletonIndexCount, allocator,
                                                        false);
        transfer.Transfer(humanIndex, "m_HumanSkeletonIndexArray");
        OffsetPtrArrayTransfer<std::int32_t> humanReverse(m_HumanSkeletonReverseIndexArray,
                                                          m_HumanSkeletonReverseIndexCount, allocator, false);
        transfer.Transfer(humanReverse, "m_HumanSkeletonReverseIndexArray");
        transfer.Transfer(m_RootMotionBoneIndex, "m_RootMotionBoneIndex");
        transfer.Transfer(m_RootMotionBoneX, "m_RootMotionBoneX");
        transfer.Transfer(m_RootMotionSkeleton, "m_RootMotionSkeleton");
        transfer.Transfer(m_RootMotionSkeletonPose, "m_RootMotionSkeletonPose");
        OffsetPtrArrayTransfer<std::int32_t> rootIndex(m_RootMotionSkeletonIndexArray, m_RootMotionSkeletonIndexCount,
                                                       allocator, false);
        transfer.Transfer(rootIndex, "m_RootMotionSkeletonIndexArray");
        transfer.Align();
    }
};

// Per value kind, the index of the clip curve that feeds each value of that kind (-1 where the
// clip does not animate it), and the clip's table of object references for integer values.
struct ClipBindings
{
    std::int16_t* m_PositionIndex = nullptr;
    std::int16_t* m_QuaternionIndex = nullptr;
    std::int16_t* m_ScaleIndex = nullptr;
    std::int16_t* m_FloatIndex = nullptr;
    std::int16_t* m_IntIndex = nullptr;
    const void* m_IntegerRemap = nullptr;
};

struct AnimationSetClip
{
    const ClipMuscleConstant* m_Clip = nullptr;
    // The clip's place in the controller's clip list.
    std::int32_t m_ClipIndex = -1;
    // How many curves the clip memory holds when the count is precomputed.
    std::uint32_t m_UsedCurveCount = 0;
    ClipBindings m_Bindings;
};

// The clips of a controller in its clip-list order laid over one common value array; every
// per-frame clip list is sized by m_MaxBlendState.
struct AnimationSet
{
    std::uint32_t m_MaxBlendState = 0;
    std::uint32_t m_LayerCount = 0;
    std::uint32_t m_ClipCount = 0;
    AnimationSetClip* m_ClipConstArray = nullptr;
    // Per controller parameter, the animated float value that drives it, or -1.
    std::uint32_t m_AdditionalCount = 0;
    std::int32_t* m_AdditionalIndexArray = nullptr;
    ValueArrayConstant* m_DynamicFullValuesConstant = nullptr;
    // One per layer: the values the layer may write.
    ValueArrayMask** m_DynamicValuesMaskArray = nullptr;
    std::int32_t m_GravityWeightIndex = -1;
    std::uint32_t m_IntegerRemapStride = 0xFFFFFFFFu;
};

// Per avatar-skeleton node, the value-array slots of its position, rotation and scale, or -1.
struct SkeletonTQSMap
{
    std::int32_t m_TIndex = -1;
    std::int32_t m_QIndex = -1;
    std::int32_t m_SIndex = -1;
};

// Writes the pose's t, q and s of every node into the value slots its map entry names.
void ValueFromSkeletonPose(const skeleton::Skeleton* skeleton, const skeleton::SkeletonPose* pose,
                           const SkeletonTQSMap* map, ValueArray* values);

// Twice the most clips any blend tree of a layer's state machine weights at once; 2 at least.
std::uint32_t ComputeMaxBlendState(const ControllerConstant* controller);
AnimationSet* CreateAnimationSet(const ControllerConstant* controller, std::uint32_t clipCount,
                                 memory::Allocator& allocator);
// Frees the masks, each entry's index arrays, the entries, the parameter index array and the
// value constant; null is accepted.
void DestroyAnimationSet(AnimationSet* set, memory::Allocator& allocator);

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
