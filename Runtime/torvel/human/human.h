/*
 * Defines the pose of a humanoid, the description that ties it to a skeleton, and the functions
 * that work on them. HumanPose holds values that don't depend on a particular skeleton; Human maps
 * bones to nodes and is needed once a pose is written to a SkeletonPose. The enums number the
 * bones, goals, muscles and mask bits, and the tables and arrays are indexed by them directly.
 * Poses are usually combined first, then adjusted for missing bones, then passed to
 * Human2SkeletonPose.
 */
#pragma once
// The humanoid pose: root transform, look-at, the four goals, both hands and the 52 body degrees
// of freedom. The default is the identity pose.
#include <cstdint>

#include "Runtime/torvel/bitset.h"
#include "Runtime/torvel/human/hand.h"
#include "Runtime/torvel/skeleton/skeleton.h"

namespace torvel
{
namespace human
{
// These values index the name, muscle and mass tables as well as the per-bone arrays in Human, so
// inserting or moving a bone means changing all of them together.
enum Bones
{
    // Has to stay first, because Human2SkeletonPose starts its loop at 1 to leave the hips out.
    kHips,
    kLeftUpperLeg,
    kRightUpperLeg,
    kLeftLowerLeg,
    kRightLowerLeg,
    kLeftFoot,
    kRightFoot,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kLeftShoulder,
    kRightShoulder,
    kLeftUpperArm,
    kRightUpperArm,
    kLeftLowerArm,
    kRightLowerArm,
    kLeftHand,
    kRightHand,
    kLeftToes,
    kRightToes,
    kLeftEye,
    kRightEye,
    kJaw,
    kLastBone
};
// The feet must come before the hands, since HumanPoseMirror tells them apart by comparing with
// kLeftHandGoal.
enum Goals
{
    kLeftFootGoal,
    kRightFootGoal,
    kLeftHandGoal,
    kRightHandGoal,
    kLastGoal
};
// Body muscle groups: the first muscle of each.
enum DoFGroups
{
    // A muscle number is the start of its group plus an offset. Left and right groups match in
    // length and order, so a right leg muscle is the left one plus 8, and a right arm muscle the
    // left one plus 9.
    kBodyDoFStart = 0,      // spine and chest, 6
    kHeadDoFStart = 6,      // neck, head, eyes, jaw, 12
    kLeftLegDoFStart = 18,  // 8
    kRightLegDoFStart = 26, // 8
    kLeftArmDoFStart = 34,  // 9
    kRightArmDoFStart = 43, // 9
    kLastDoF = 52
};
// The bits of a human pose mask.
enum MaskBits
{
    // Bit 0 is the root, 1 to 52 the muscles, 53 to 56 the goals, and 57 and 58 the hands. Muscle
    // 21 is thus bit 22. The later values are derived, so a change in the muscle or goal count
    // moves them along.
    kMaskRootIndex = 0,
    kMaskDoFStartIndex = 1,
    kMaskGoalStartIndex = kMaskDoFStartIndex + int(kLastDoF),
    kMaskLeftHand = kMaskGoalStartIndex + int(kLastGoal),
    kMaskRightHand = kMaskLeftHand + 1,
    kLastMaskIndex = kMaskRightHand + 1
};
// Holds 59 bits. It has none for the look-at values, which the masked functions don't touch.
typedef bitset<kLastMaskIndex> HumanPoseMask;

// Both lookups index a table without a range check: bone must be below kLastBone and muscle below
// kLastDoF.
const char* BoneName(std::uint32_t bone);
const char* MuscleName(std::uint32_t muscle);
// Per bone, the muscle driving each axis in the order (z, y, x); −1 for none.
extern const std::int32_t Bone2DoF[kLastBone][3];
// Per phalange, the finger muscle of each axis in the order (z, y, x).
extern const std::int32_t Phalange2DoF[hand::s_PhalangeCount][3];
// In the Bones order and not normalized; Human's constructor turns these into fractions.
extern const float HumanBoneDefaultMass[kLastBone];
// Per goal: its end bone, then the top, middle and end bones of its limb.
extern const std::int32_t s_HumanGoalInfo[kLastGoal][4];
math::float4 HumanGetGoalOrientationOffset(Goals goal);
// True when all 16 leg muscles are selected.
bool MaskHasLegs(const HumanPoseMask& mask);

struct HumanGoal
{
    math::xform m_X;
    // The pose operations work on m_X alone, so these two weights keep whatever the destination
    // already had after a copy, blend or layer.
    float m_WeightT = 0;
    float m_WeightR = 0;

    static const char* GetTypeString() { return "HumanGoal"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_WeightT, "m_WeightT");
        transfer.Transfer(m_WeightR, "m_WeightR");
    }
};

struct HumanPose
{
    math::xform m_RootX;
    // Neither look-at value is read or written by the pose operations; a caller who needs them in
    // another pose has to carry them over.
    math::float4 m_LookAtPosition;
    math::float4 m_LookAtWeight;
    HumanGoal m_GoalArray[kLastGoal];
    hand::HandPose m_LeftHandPose;
    hand::HandPose m_RightHandPose;
    // The body muscles, numbered as in DoFGroups. Finger muscles are separate, in the two hand
    // poses.
    float m_DoFArray[kLastDoF] = {};

    static const char* GetTypeString() { return "HumanPose"; }
    static constexpr bool MightContainPPtr() { return false; }
    // One template serves whichever transfer type is passed, so a new field has to be added here
    // too or it won't be carried across.
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_RootX, "m_RootX");
        transfer.Transfer(m_LookAtPosition, "m_LookAtPosition");
        transfer.Transfer(m_LookAtWeight, "m_LookAtWeight");
        std::uint32_t goals = kLastGoal;
        StaticArrayTransfer<HumanGoal, kLastGoal> goalArray(m_GoalArray, goals);
        transfer.Transfer(goalArray, "m_GoalArray");
        transfer.Transfer(m_LeftHandPose, "m_LeftHandPose");
        transfer.Transfer(m_RightHandPose, "m_RightHandPose");
        std::uint32_t dofs = kLastDoF;
        StaticArrayTransfer<float, kLastDoF> dof(m_DoFArray, dofs);
        transfer.Transfer(dof, "m_DoFArray");
    }
};
struct Handle
{
    math::xform m_X;
    // The default 0xFFFFFFFF lies above all Bones values, so it can't be mistaken for a bone.
    std::uint32_t m_ParentHumanIndex = 0xFFFFFFFFu;
    std::uint32_t m_ID = 0xFFFFFFFFu;

    static const char* GetTypeString() { return "Handle"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_ParentHumanIndex, "m_ParentHumanIndex");
        transfer.Transfer(m_ID, "m_ID");
    }
};

struct Collider
{
    math::xform m_X;
    std::uint32_t m_Type = 1;
    std::uint32_t m_XMotionType = 0;
    std::uint32_t m_YMotionType = 0;
    std::uint32_t m_ZMotionType = 0;
    // Only x has a minimum of its own; y and z store a maximum alone.
    float m_MinLimitX = 0;
    float m_MaxLimitX = 0;
    float m_MaxLimitY = 0;
    float m_MaxLimitZ = 0;

    static const char* GetTypeString() { return "Collider"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_XMotionType, "m_XMotionType");
        transfer.Transfer(m_YMotionType, "m_YMotionType");
        transfer.Transfer(m_ZMotionType, "m_ZMotionType");
        transfer.Transfer(m_MinLimitX, "m_MinLimitX");
        transfer.Transfer(m_MaxLimitX, "m_MaxLimitX");
        transfer.Transfer(m_MaxLimitY, "m_MaxLimitY");
        transfer.Transfer(m_MaxLimitZ, "m_MaxLimitZ");
    }
};

// The humanoid description of an avatar: which skeleton node plays each human bone, the bone
// masses, the twist and stretch shares and the hands.
struct Human
{
    Human();

    math::xform m_RootX;
    // Node numbers in m_HumanBoneIndex and in both hands refer to this skeleton.
    // Human2SkeletonPose passes it on without testing it, so it must be set before posing.
    OffsetPtr<skeleton::Skeleton> m_Skeleton;
    OffsetPtr<skeleton::SkeletonPose> m_SkeletonPose;
    // Used only when the matching m_HasLeftHand or m_HasRightHand flag is set as well.
    OffsetPtr<hand::Hand> m_LeftHand;
    OffsetPtr<hand::Hand> m_RightHand;
    // The length of m_Handles; the two must change together, as must m_ColliderCount and
    // m_ColliderArray.
    std::uint32_t m_HandlesCount = 0;
    OffsetPtr<Handle> m_Handles;
    std::uint32_t m_ColliderCount = 0;
    OffsetPtr<Collider> m_ColliderArray;
    // The skeleton node for each bone, −1 when the avatar lacks it. Posing skips such bones, and
    // HumanPoseAdjustForMissingBones checks the neck, chest and shoulders here.
    std::int32_t m_HumanBoneIndex[kLastBone];
    // Fractions of the whole body that add up to 1 as constructed, up to rounding.
    float m_HumanBoneMass[kLastBone];
    std::int32_t m_ColliderIndex[kLastBone];
    // The pose operations from HumanPoseClear to Human2SkeletonPose read neither this nor the
    // seven settings after it.
    float m_Scale = 1;
    float m_ArmTwist = 0.5f;
    float m_ForeArmTwist = 0.5f;
    float m_UpperLegTwist = 0.5f;
    float m_LegTwist = 0.5f;
    float m_ArmStretch = 0.05f;
    float m_LegStretch = 0.05f;
    float m_FeetSpacing = 0;
    bool m_HasLeftHand = false;
    bool m_HasRightHand = false;

    static const char* GetTypeString() { return "Human"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        auto* allocator = memory::TransferAllocator(transfer);
        transfer.Transfer(m_RootX, "m_RootX");
        transfer.Transfer(m_Skeleton, "m_Skeleton");
        transfer.Transfer(m_SkeletonPose, "m_SkeletonPose");
        transfer.Transfer(m_LeftHand, "m_LeftHand");
        transfer.Transfer(m_RightHand, "m_RightHand");
        // The count is given to the wrapper together with the pointer, so it has no transfer line
        // of its own.
        OffsetPtrArrayTransfer<Handle> handles(m_Handles, m_HandlesCount, allocator, false);
        transfer.Transfer(handles, "m_Handles");
        OffsetPtrArrayTransfer<Collider> colliders(m_ColliderArray, m_ColliderCount, allocator, false);
        transfer.Transfer(colliders, "m_ColliderArray");
        // Each fixed array gets its own count variable, so nothing one transfer does to its count
        // can reach the next.
        std::uint32_t bones = kLastBone, masses = kLastBone, colliderIndices = kLastBone;
        StaticArrayTransfer<std::int32_t, kLastBone> boneIndex(m_HumanBoneIndex, bones);
        transfer.Transfer(boneIndex, "m_HumanBoneIndex");
        StaticArrayTransfer<float, kLastBone> boneMass(m_HumanBoneMass, masses);
        transfer.Transfer(boneMass, "m_HumanBoneMass");
        StaticArrayTransfer<std::int32_t, kLastBone> colliderIndex(m_ColliderIndex, colliderIndices);
        transfer.Transfer(colliderIndex, "m_ColliderIndex");
        transfer.Transfer(m_Scale, "m_Scale");
        transfer.Transfer(m_ArmTwist, "m_ArmTwist");
        transfer.Transfer(m_ForeArmTwist, "m_ForeArmTwist");
        transfer.Transfer(m_UpperLegTwist, "m_UpperLegTwist");
        transfer.Transfer(m_LegTwist, "m_LegTwist");
        transfer.Transfer(m_ArmStretch, "m_ArmStretch");
        transfer.Transfer(m_LegStretch, "m_LegStretch");
        transfer.Transfer(m_FeetSpacing, "m_FeetSpacing");
        transfer.Transfer(m_HasLeftHand, "m_HasLeftHand");
        transfer.Transfer(m_HasRightHand, "m_HasRightHand");
        // The two bools before this are smaller than the other fields, so the position is
        // realigned for whatever follows.
        transfer.Align();
    }
};

// Human pose operations (no allocation; out may be an input where the rule is per element).
void HumanPoseClear(HumanPose& pose);
void HumanPoseCopy(HumanPose& destination, const HumanPose& source, bool musclesOnly = false);
// Unselected parts of the destination are cleared, not preserved. To change only the selected
// parts, use HumanPoseAddOverrideLayer with weight 1.
void HumanPoseCopy(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask);
void HumanPoseAdd(HumanPose& out, const HumanPose& a, const HumanPose& b);
void HumanPoseSub(HumanPose& out, const HumanPose& a, const HumanPose& b);
void HumanPoseWeight(HumanPose& out, const HumanPose& in, float weight);
void HumanPoseMirror(HumanPose& pose, const HumanPose& second);
// poses and weights must both have count entries, and each pose pointer must be valid. The weights
// should add up to 1 for a true average, because muscles are summed without dividing.
void HumanPoseBlend(HumanPose& out, const HumanPose* const* poses, const float* weights, std::uint32_t count);
// For both layer functions a weight of zero or less leaves pose unchanged. They differ above 1,
// where the override stops at a full replacement and the additive layer keeps growing.
void HumanPoseAddOverrideLayer(HumanPose& pose, const HumanPose& layer, float weight, const HumanPoseMask& mask);
void HumanPoseAddAdditiveLayer(HumanPose& pose, const HumanPose& layer, float weight, const HumanPoseMask& mask);
// Call this once the pose is final: a pose combined afterwards could bring back muscles for bones
// that don't exist.
void HumanPoseAdjustForMissingBones(const Human* human, HumanPose& pose);
// Poses a single bone; bone must be from 0 to kLastBone − 1, and an absent one is ignored. Fingers
// are handled only by the overload without a bone.
void Human2SkeletonPose(const Human* human, const HumanPose& pose, skeleton::SkeletonPose* skeletonPose,
                        std::int32_t bone);
void Human2SkeletonPose(const Human* human, const HumanPose& pose, skeleton::SkeletonPose* skeletonPose);

// Retargeting: the body's centre of mass and orientation measured on a global pose.
math::float4 HumanComputeBoneMassCenter(const Human* human, const skeleton::SkeletonPose* global, std::int32_t bone);
math::float4 HumanComputeMassCenter(const Human* human, const skeleton::SkeletonPose* global);
math::float4 HumanComputeOrientation(const Human* human, const skeleton::SkeletonPose* global);
void RetargetTo(const Human* human, const HumanPose* a, const HumanPose* b, const math::xform& x, HumanPose* out,
                skeleton::SkeletonPose* local, skeleton::SkeletonPose* global);

// Full-body IK and look-at.
math::float4 AddAxis(const Human* human, std::int32_t node, const math::float4& q);
math::float4 RemoveAxis(const Human* human, std::int32_t node, const math::float4& q);
math::float4 GetLookAtDeltaQ(const math::float4& pivot, const math::float4& eye, const math::float4& eyeRotation,
                             const math::float4& axis, const math::float4& target, math::float1 weight);
void ReachGoalRotation(const Human* human, const math::float4& q, std::int32_t goal, skeleton::SkeletonPose* local,
                       skeleton::SkeletonPose* global, skeleton::SkeletonPose* scratch);
void FullBodySolve(const Human* human, const HumanPose* pose, skeleton::SkeletonPose* local,
                   skeleton::SkeletonPose* global, skeleton::SkeletonPose* scratch);

// Twist distribution and the end-bone fix.
void HumanFixTwist(const Human* human, skeleton::SkeletonPose* local, skeleton::SkeletonPose* scratch,
                   std::int32_t bone, std::int32_t child, math::float1 share);
void HumanFixEndDoF(const Human* human, skeleton::SkeletonPose* local, skeleton::SkeletonPose* scratch,
                    std::int32_t middle, std::int32_t end);
void TwistSolve(const Human* human, skeleton::SkeletonPose* local, skeleton::SkeletonPose* scratch);
} // namespace human

namespace hand
{
// Takes skeleton types that hand.h doesn't include, so callers need this header. All four pointers
// are used unchecked and must not be null.
void Hand2SkeletonPose(const Hand* hand, const skeleton::Skeleton* skeleton, const HandPose* pose,
                       skeleton::SkeletonPose* skeletonPose);
} // namespace hand
} // namespace torvel
