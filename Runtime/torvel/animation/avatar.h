#pragma once
// The per-instance objects of an animated character that the controller's per-frame driver reads
// and writes: the animation set (the clips the state machines index), the avatar's input, memory
// and workspace, and the controller's memory and workspace. Memories are blobs with offset
// pointers so that a whole controller memory can be copied.
#include <cstddef>
#include <cstdint>

#include "Runtime/Serialize/Blobification/offsetptr.h"
#include "Runtime/torvel/animation/clipmuscle.h"
#include "Runtime/torvel/animation/controllerconstant.h"
#include "Runtime/torvel/animation/motionoutput.h"
#include "Runtime/torvel/generic/valuearray.h"
#include "Runtime/torvel/human/human.h"
#include "Runtime/torvel/skeleton/skeleton.h"
#include "Runtime/torvel/statemachine/statemachine.h"

namespace torvel
{
namespace animation
{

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

    // At start-up: files that stored the avatar skeleton and its pose under their old names.
    static void InitializeClass();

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

// What the animator fills in every frame.
struct AvatarInput
{
    // One per layer; the animator allocates them with the controller and they go with the input.
    statemachine::GotoStateInfo* m_GotoStateInfos = nullptr;
    float m_DeltaTime = 0;
    // The goal a clip's target transform refers to, clamped to 0..5 when used.
    std::int32_t m_TargetIndex = -1;
    float m_TargetTime = 1.0f;
    // Scales the foot-pivot correction.
    float m_FeetPivotScale = 1.0f;
    // Limits foot movement to the avatar's and the feet's own speeds.
    bool m_StabilizeFeet = false;
    // Kept for the animator; the evaluation does not read them.
    bool m_ForceStateTime = false;
    float m_StateTime = 0;
    bool m_LayersAffectBasePose = false;
};

// The blended result of one layer: in the controller memory the frozen result an interrupted
// transition starts from, in the workspace the layer being evaluated.
template <bool kSlots> struct BlendingState;

template <> struct BlendingState<false>
{
    OffsetPtr<ValueArray> m_DynamicValuesBlending;
    OffsetPtr<ValueArrayMask> m_DynamicValuesBlendingMask;
    OffsetPtr<MotionOutput> m_MotionBlending;
    OffsetPtr<human::HumanPose> m_HumanPoseBlending;
    float m_BlendFactor = 0;
};

// One slot per clip a frame may blend in one layer.
template <> struct BlendingState<true>
{
    std::uint32_t m_Size = 0;
    ValueArray** m_DynamicValuesBlending = nullptr;
    MotionOutput** m_MotionBlending = nullptr;
    human::HumanPose** m_HumanPoseBlending = nullptr;
    float* m_BlendFactor = nullptr;
};

// Slot arrays for slotCount clips: the value arrays are left null for the caller, motions come
// with motion or human, poses with human; every factor 0.
BlendingState<true>* CreateBlendingState(std::uint32_t slotCount, bool motion, bool human,
                                         memory::Allocator& allocator);
// Frees the slots' value arrays, motions and poses as well.
void DestroyBlendingState(BlendingState<true>* state, memory::Allocator& allocator);

// The persistent state of a controller instance; a blob, so that a whole memory can be copied.
struct ControllerMemory
{
    std::uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<statemachine::StateMachineMemory>> m_StateMachineMemory;
    std::uint32_t m_LayerCount = 0;
    OffsetPtr<BlendingState<false>> m_InteruptedTransitionsBlendingStateArray;
    OffsetPtr<float> m_LayerWeights;
    OffsetPtr<ValueArray> m_Values;
};

// One sampled clip of a frame, for the animator's events.
struct ClipInfoRecord
{
    std::int32_t m_ClipIndex = -1;
    std::uint32_t m_LayerIndex = 0;
    float m_Weight = 0;
    // Clip seconds at the state's previous time and now.
    float m_PreviousTime = 0;
    float m_Time = 0;
    bool m_Reverse = false;
};

struct ControllerWorkspace
{
    std::uint32_t m_StateMachineCount = 0;
    statemachine::StateMachineWorkspace** m_StateMachineWorkspace = nullptr;
    statemachine::StateMachineOutput** m_StateMachineOutput = nullptr;
    // As many as the largest motion-set count of the machines.
    float* m_MotionSetTimingWeightArray = nullptr;
    BlendingState<true>* m_BlendingState = nullptr;
    BlendingState<false>* m_LayerBlendingState = nullptr;
    std::uint32_t m_ClipInfoCount = 0;
    ClipInfoRecord* m_ClipInfoArray = nullptr;
    // A clip's first and last curve values.
    ValueArray* m_StartValues = nullptr;
    ValueArray* m_StopValues = nullptr;
    // The values the clip just sampled wrote, those the current layer wrote, and those no layer
    // has written yet.
    ValueArrayMask* m_ClipValuesMask = nullptr;
    ValueArrayMask* m_LayerValuesMask = nullptr;
    ValueArrayMask* m_DefaultValuesMask = nullptr;
    // One per bool value slot of the parameters.
    bool* m_TriggerConsumedFlags = nullptr;
};

// The persistent state of an avatar; a blob copied whole when frames are recorded.
struct AvatarMemory
{
    OffsetPtr<ControllerMemory> m_ControllerMemory;
    math::xform m_AvatarX;
    math::xform m_LeftFootX;
    math::xform m_RightFootX;
    math::float4 m_Pivot = math::float4(0, 0, 0, 0);
    float m_PivotWeight = 0.5f;
    bool m_FirstEval = true;
    bool m_SkeletonPoseOutputReady = false;
};

struct AvatarWorkspace
{
    // Humanoid: three poses of the human skeleton and a human pose.
    skeleton::SkeletonPose* m_BodySkeletonPoseWs = nullptr;
    skeleton::SkeletonPose* m_BodySkeletonPoseWsA = nullptr;
    skeleton::SkeletonPose* m_BodySkeletonPoseWsB = nullptr;
    human::HumanPose* m_HumanPoseWs = nullptr;
    // Generic root motion: two poses of the root-motion skeleton.
    skeleton::SkeletonPose* m_RootMotionSkeletonPoseWsA = nullptr;
    skeleton::SkeletonPose* m_RootMotionSkeletonPoseWsB = nullptr;
    ControllerWorkspace* m_ControllerWorkspace = nullptr;
    // The avatar transform after this frame's motion.
    math::xform m_AvatarX;
    // The frame's largest foot speeds (translation and rotation).
    float m_LeftFootSpeedT = 0;
    float m_LeftFootSpeedQ = 0;
    float m_RightFootSpeedT = 0;
    float m_RightFootSpeedQ = 0;
    bool m_IKOnFeet = false;
};

struct AvatarOutput
{
    ValueArray* m_DynamicValues = nullptr;
    skeleton::SkeletonPose* m_SkeletonPoseOutput = nullptr;
    MotionOutput* m_MotionOutput = nullptr;
    human::HumanPose* m_HumanPoseBaseOutput = nullptr;
    human::HumanPose* m_HumanPoseOutput = nullptr;
};

// One clip memory per entry of the set (null without a clip) and the output they share.
struct AnimationSetMemory
{
    std::uint32_t m_ClipCount = 0;
    ClipMemory** m_ClipMemory = nullptr;
    ClipOutput* m_ClipOutput = nullptr;
};

// What the animator's binding code makes of a controller over an avatar: the value layout of the
// animated values with their defaults, each avatar-skeleton node's value slots, a root-motion
// flag per layer, and the constants it was made for.
struct ControllerBindingConstant
{
    ValueArrayConstant* valuesConstant = nullptr;
    ValueArray* defaultValues = nullptr;
    std::uint32_t skeletonNodeCount = 0;
    SkeletonTQSMap* skeletonTQSMap = nullptr;
    std::uint32_t layerCount = 0;
    bool* layerRootMotionMask = nullptr;
    const AvatarConstant* avatar = nullptr;
    const ControllerConstant* controller = nullptr;
    const AnimationSet* animationSet = nullptr;
};

// Humanoid: a human description whose skeleton has nodes. Generic root motion: a root-motion bone.
bool IsHumanoid(const AvatarConstant* avatar);
bool HasGenericRootMotion(const AvatarConstant* avatar);

AnimationSetMemory* CreateAnimationSetMemory(const AnimationSet* set, bool usePrecomputedCurveCount,
                                             memory::Allocator& allocator);
void DestroyAnimationSetMemory(AnimationSetMemory* memory, memory::Allocator& allocator);

// Keeps the given skeletons, poses and human; builds the index arrays between the human skeleton
// and the avatar skeleton, or those of the root-motion skeleton.
AvatarConstant* CreateAvatarConstant(skeleton::Skeleton* avatarSkeleton, skeleton::SkeletonPose* avatarSkeletonPose,
                                     skeleton::SkeletonPose* defaultPose, human::Human* human,
                                     skeleton::Skeleton* rootMotionSkeleton, std::int32_t rootMotionBoneIndex,
                                     const math::xform& rootMotionBoneX, memory::Allocator& allocator);
// Frees the index arrays and the constant only.
void DestroyAvatarConstant(AvatarConstant* constant, memory::Allocator& allocator);

AvatarInput* CreateAvatarInput(const AvatarConstant* avatar, memory::Allocator& allocator);
void DestroyAvatarInput(AvatarInput* input, memory::Allocator& allocator);
AvatarMemory* CreateAvatarMemory(const AvatarConstant* avatar, memory::Allocator& allocator);
// Frees the memory only; the controller memory has its own destroy function.
void DestroyAvatarMemory(AvatarMemory* memory, memory::Allocator& allocator);
AvatarWorkspace* CreateAvatarWorkspace(const AvatarConstant* avatar, memory::Allocator& allocator);
void DestroyAvatarWorkspace(AvatarWorkspace* workspace, memory::Allocator& allocator);
AvatarOutput* CreateAvatarOutput(const AvatarConstant* avatar, bool skipGenericPose, memory::Allocator& allocator);
void DestroyAvatarOutput(AvatarOutput* output, memory::Allocator& allocator);

// Every state machine at its default state and every parameter at its default value.
ControllerMemory* CreateControllerMemory(const ControllerConstant* controller, const AvatarConstant* avatar,
                                         const AnimationSet* set, const ValueArrayConstant* valuesConstant,
                                         memory::Allocator& allocator);
void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator);
ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant* controller, const AvatarConstant* avatar,
                                               const AnimationSet* set, const ValueArrayConstant* valuesConstant,
                                               memory::Allocator& allocator);
void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator);

// Deep copies of blobs into one allocation of the allocator; size receives its length. The copy
// is freed with the blob's own destroy function (one deallocation).
template <class T> T* CopyBlob(const T& data, memory::Allocator& allocator, std::size_t& size);
template <>
AvatarMemory* CopyBlob<AvatarMemory>(const AvatarMemory& data, memory::Allocator& allocator, std::size_t& size);

// Runs every state machine of the controller once for the frame; nothing without a controller.
// A trigger that a finished transition used is reset at the end of the frame.
void EvaluateAvatarSM(const AvatarConstant* avatar, const AvatarInput* input, AvatarOutput* output,
                      AvatarMemory* memory, AvatarWorkspace* workspace, const ControllerConstant* controller,
                      const AnimationSet* animationSet);
// Layer evaluation, after the state machines: every layer's clips sampled, blended and added onto
// the output values, motion and human poses; the foot pivot and the avatar transform after this
// frame's motion for a humanoid. Allocates nothing.
void EvaluateAvatarLayers(const ControllerBindingConstant* binding, const AvatarInput* input, AvatarOutput* output,
                          AvatarMemory* memory, AvatarWorkspace* workspace, AnimationSetMemory* setMemory);
// One layer into layerBlendingState; the number of blending slots filled. directWrite tells that
// layer 0 sampled one full-weight state straight into the output values.
std::uint32_t EvaluateOneLayer(const ControllerBindingConstant* binding, const AvatarInput* input,
                               std::uint32_t layerIndex, BlendingState<false>* layerBlendingState, AvatarMemory* memory,
                               AvatarWorkspace* workspace, AvatarOutput* outputOrNull, AnimationSetMemory* setMemory,
                               bool& directWrite);
// The clips of one state side into the slots from slot on (advanced past those filled), with a
// clip record each. The controller memory is not read.
void EvaluateBlendNode(const ControllerBindingConstant* binding, const AvatarInput* input, std::uint32_t layerIndex,
                       bool additive, const statemachine::StateBlend& side, std::uint32_t& slot,
                       ControllerMemory* controllerMemory, AvatarWorkspace* workspace, float weight,
                       AvatarOutput* outputOrNull, AnimationSetMemory* setMemory, float* blendFactors);
// A sampled clip's curves into values (defaults where the clip has no curve, their bits cleared in
// writtenMask). The clip constant is not read.
void ValuesFromClip(const ValueArray* defaults, const ClipMuscleConstant* clip, const ClipOutput& clipOutput,
                    const ClipBindings& bindings, std::uint32_t intStride, ValueArray* values,
                    ValueArrayMask* writtenMask);
// The clip's first and last values of every masked value.
void DeltasFromClip(const ClipMuscleConstant& clip, const ClipBindings& bindings, const ValueArrayMask* mask,
                    ValueArray* startValues, ValueArray* stopValues);
// The slots blended into out (and into the second target with its mask when given); true when the
// single full-weight slot was written straight into the avatar output.
bool BlendDynamicStates(const ValueArray* defaults, const ValueArrayMask* mask, BlendingState<true>& slots,
                        std::uint32_t count, ValueArray* out, ValueArray* secondOut, ValueArrayMask* secondMask,
                        AvatarOutput* avatarOutput, bool additive);
void BlendMotionStates(BlendingState<true>& slots, std::uint32_t count, MotionOutput* out, MotionOutput* secondOut,
                       bool rootMotion, bool humanoid, const human::HumanPoseMask& mask);
void BlendHumanStates(BlendingState<true>& slots, std::uint32_t count, human::HumanPose* out,
                      human::HumanPose* secondOut);
void AddHumanLayer(const human::Human* human, const human::HumanPose& layerPose, const human::HumanPoseMask& bodyMask,
                   std::uint32_t layerIndex, float weight, bool additive, human::HumanPose& pose,
                   human::HumanPose& basePose);
void AddMotionLayer(const MotionOutput& layerMotion, std::uint32_t layerIndex, float weight, bool additive,
                    MotionOutput& out, bool rootMotionLayer, bool humanoid, const human::HumanPoseMask& bodyMask);

// The memory's avatar transform moved by this frame's motion (humanoid or generic root motion).
void EvaluateAvatarX(const AvatarConstant* avatar, const AvatarInput* input, AvatarOutput* output, AvatarMemory* memory,
                     AvatarWorkspace* workspace);
// The blended human pose onto the human skeleton, then the feet stabilised when the states ask.
void EvaluateAvatarRetarget(const AvatarConstant* avatar, const AvatarInput* input, AvatarOutput* output,
                            AvatarMemory* memory, AvatarWorkspace* workspace, const ControllerConstant* controller);
void SetIKOnFeet(bool left, const AvatarConstant* avatar, const AvatarInput* input, AvatarMemory* memory,
                 AvatarWorkspace* workspace, AvatarOutput* output);
// Goal and look-at solving when any weight is positive; stores the feet and resets the weights.
void EvaluateAvatarIK(const AvatarConstant* avatar, const AvatarInput* input, AvatarOutput* output,
                      AvatarMemory* memory, AvatarWorkspace* workspace, const ControllerConstant* controller);
// The human skeleton written into the avatar skeleton pose under the avatar transform.
void EvaluateAvatarEnd(const AvatarConstant* avatar, const AvatarInput* input, AvatarOutput* output,
                       AvatarMemory* memory, AvatarWorkspace* workspace, const ControllerConstant* controller);
// Generic root motion of one clip sample: the root-motion bone made relative to the motion
// transform in the start, stop and sampled values.
void ComputeRootMotion(const ControllerBindingConstant* binding, MotionOutput* motionOutput, ValueArray* values,
                       AvatarWorkspace* workspace);
void AdjustPoseForMotion(const ControllerBindingConstant* binding, const math::xform& motionX, ValueArray* values,
                         skeleton::SkeletonPose* poseA, skeleton::SkeletonPose* poseB);

// Every node (from 1 with skipRoot) where no node mask is given or its entry is -1: each part from
// the values where the node's map names a slot, else from the default pose.
void SkeletonPoseFromValue(const skeleton::Skeleton* skeleton, const skeleton::SkeletonPose* defaultPose,
                           const ValueArray* values, const SkeletonTQSMap* map, skeleton::SkeletonPose* outPose,
                           const std::int32_t* nodeMask, bool skipRoot);
// The chain from node up to (not including) stopNode, the map and the default pose indexed through
// indexArray.
void SkeletonPoseFromValue(const skeleton::Skeleton* skeleton, const skeleton::SkeletonPose* defaultPose,
                           const ValueArray* values, const SkeletonTQSMap* map, const std::int32_t* indexArray,
                           skeleton::SkeletonPose* outPose, std::int32_t node, std::int32_t stopNode);
void ValueFromSkeletonPose(const skeleton::Skeleton* skeleton, const skeleton::SkeletonPose* pose,
                           const SkeletonTQSMap* map, const std::int32_t* indexArray, ValueArray* values,
                           std::int32_t node, std::int32_t stopNode);
} // namespace animation
} // namespace torvel
