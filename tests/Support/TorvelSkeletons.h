#pragma once
// Skeletons for the Torvel tests and benchmarks: a generic tree of any size with known local
// transforms, a two-bone limb with a slight bend, and a synthetic humanoid of 24 bones.
#include <cstdint>

#include "Runtime/torvel/crc32.h"
#include "Runtime/torvel/human/human.h"
#include "Runtime/torvel/skeleton/skeleton.h"

namespace torvelfixtures
{
using math::float4;
using math::xform;
using torvel::skeleton::Skeleton;
using torvel::skeleton::SkeletonPose;

// count nodes: the first five form a chain from the root, every later node hangs under node
// (i − 1) / 3, so parents come first. Node i has id 1000 + i, axes i % 4 of four default axes
// for odd i (none for even i), and the local transform LocalOf(i).
inline Skeleton* GenericSkeleton(torvel::memory::Allocator& allocator, std::uint32_t count)
{
    Skeleton* skeleton = torvel::skeleton::CreateSkeleton(count, 4, allocator);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        skeleton->m_Node[i].m_ParentId = i == 0 ? -1 : (i < 5 ? std::int32_t(i) - 1 : std::int32_t((i - 1) / 3));
        skeleton->m_Node[i].m_AxesId = (i % 2) == 1 ? std::int32_t(i % 4) : -1;
        skeleton->m_ID[i] = 1000 + i;
    }
    return skeleton;
}
inline xform LocalOf(std::uint32_t i)
{
    const float a = 0.1f * float(i % 7);
    return xform(float4(0.1f * float(i % 3), 0.5f, -0.05f * float(i % 5), 0),
                 math::normalize(float4(0.05f * a, std::sin(a), 0.02f, std::cos(a))), float4(1, 1, 1, 1));
}
inline SkeletonPose* GenericLocalPose(const Skeleton* skeleton, torvel::memory::Allocator& allocator)
{
    SkeletonPose* pose = torvel::skeleton::CreateSkeletonPose(skeleton, allocator);
    for (std::uint32_t i = 0; i < skeleton->m_Count; ++i)
        pose->m_X[i] = LocalOf(i);
    return pose;
}

// Root, top (at (0, 1, 0)), middle and end: an upper bone of length about 1 bent slightly at
// the middle, a lower bone of length 1.
struct Limb
{
    enum
    {
        kRoot,
        kTop,
        kMiddle,
        kEnd,
        kCount
    };
};
inline Skeleton* LimbSkeleton(torvel::memory::Allocator& allocator)
{
    Skeleton* skeleton = torvel::skeleton::CreateSkeleton(Limb::kCount, 0, allocator);
    for (std::int32_t i = 0; i < Limb::kCount; ++i)
    {
        skeleton->m_Node[i].m_ParentId = i - 1;
        skeleton->m_ID[i] = 2000 + i;
    }
    return skeleton;
}
inline SkeletonPose* LimbLocalPose(const Skeleton* skeleton, torvel::memory::Allocator& allocator)
{
    SkeletonPose* pose = torvel::skeleton::CreateSkeletonPose(skeleton, allocator);
    pose->m_X[Limb::kTop].t = float4(0, 1, 0, 0);
    pose->m_X[Limb::kMiddle].t = float4(1, 0, 0.1f, 0);
    pose->m_X[Limb::kEnd].t = float4(1, 0, 0, 0);
    return pose;
}

// The synthetic humanoid: a root node and one node per human bone, standing in a T-pose with
// known bone lengths (legs 0.45 + 0.45, arms 0.28 + 0.25, feet 0.12 to the toes), elbows and
// knees bent slightly so two-bone IK has a bend plane. Every bone node has axes whose x axis
// runs along the bone (pre- and post-rotation equal, so zero muscles give the reference pose),
// type 1, limits of ±(1.2, 0.9, 1.4) radians and the bone's length.
struct HumanoidNode
{
    const char* name;
    std::int32_t parent; // node index
    std::int32_t bone;   // human bone, −1 for the root
    float4 t;            // local position
    float4 along;        // bone direction in the reference pose
};
inline const HumanoidNode* HumanoidNodes()
{
    using namespace torvel::human;
    static const HumanoidNode nodes[25] = {
        {"Root", -1, -1, float4(0, 0, 0, 0), float4(0, 1, 0, 0)},
        {"Hips", 0, kHips, float4(0, 1.0f, 0, 0), float4(0, 1, 0, 0)},
        {"LeftUpperLeg", 1, kLeftUpperLeg, float4(-0.1f, -0.05f, 0, 0), float4(0, -1, 0.044f, 0)},
        {"LeftLowerLeg", 2, kLeftLowerLeg, float4(0, -0.45f, 0.02f, 0), float4(0, -1, -0.044f, 0)},
        {"LeftFoot", 3, kLeftFoot, float4(0, -0.45f, -0.02f, 0), float4(0, -0.4f, 1, 0)},
        {"LeftToes", 4, kLeftToes, float4(0, -0.05f, 0.12f, 0), float4(0, 0, 1, 0)},
        {"RightUpperLeg", 1, kRightUpperLeg, float4(0.1f, -0.05f, 0, 0), float4(0, -1, 0.044f, 0)},
        {"RightLowerLeg", 6, kRightLowerLeg, float4(0, -0.45f, 0.02f, 0), float4(0, -1, -0.044f, 0)},
        {"RightFoot", 7, kRightFoot, float4(0, -0.45f, -0.02f, 0), float4(0, -0.4f, 1, 0)},
        {"RightToes", 8, kRightToes, float4(0, -0.05f, 0.12f, 0), float4(0, 0, 1, 0)},
        {"Spine", 1, kSpine, float4(0, 0.1f, 0, 0), float4(0, 1, 0, 0)},
        {"Chest", 10, kChest, float4(0, 0.2f, 0, 0), float4(0, 1, 0, 0)},
        {"Neck", 11, kNeck, float4(0, 0.25f, 0, 0), float4(0, 1, 0, 0)},
        {"Head", 12, kHead, float4(0, 0.1f, 0, 0), float4(0, 1, 0, 0)},
        {"LeftEye", 13, kLeftEye, float4(-0.03f, 0.08f, 0.08f, 0), float4(0, 0, 1, 0)},
        {"RightEye", 13, kRightEye, float4(0.03f, 0.08f, 0.08f, 0), float4(0, 0, 1, 0)},
        {"Jaw", 13, kJaw, float4(0, 0.02f, 0.05f, 0), float4(0, 0, 1, 0)},
        {"LeftShoulder", 11, kLeftShoulder, float4(-0.05f, 0.2f, 0, 0), float4(-1, 0, 0, 0)},
        {"LeftUpperArm", 17, kLeftUpperArm, float4(-0.12f, 0, 0, 0), float4(-1, 0, -0.071f, 0)},
        {"LeftLowerArm", 18, kLeftLowerArm, float4(-0.28f, 0, -0.02f, 0), float4(-1, 0, 0.08f, 0)},
        {"LeftHand", 19, kLeftHand, float4(-0.25f, 0, 0.02f, 0), float4(-1, 0, 0, 0)},
        {"RightShoulder", 11, kRightShoulder, float4(0.05f, 0.2f, 0, 0), float4(1, 0, 0, 0)},
        {"RightUpperArm", 21, kRightUpperArm, float4(0.12f, 0, 0, 0), float4(1, 0, -0.071f, 0)},
        {"RightLowerArm", 22, kRightLowerArm, float4(0.28f, 0, -0.02f, 0), float4(1, 0, 0.08f, 0)},
        {"RightHand", 23, kRightHand, float4(0.25f, 0, 0.02f, 0), float4(1, 0, 0, 0)},
    };
    return nodes;
}
constexpr std::uint32_t kHumanoidNodes = 25;

// The humanoid description with its skeleton and reference pose, all from allocator (a chained
// allocator frees it in one sweep).
inline torvel::human::Human* SyntheticHumanoid(torvel::memory::Allocator& allocator)
{
    using namespace torvel;
    const HumanoidNode* nodes = HumanoidNodes();
    human::Human* description = allocator.Construct<human::Human>(16);
    skeleton::Skeleton* skel = skeleton::CreateSkeleton(kHumanoidNodes, kHumanoidNodes - 1, allocator);
    skeleton::SkeletonPose* pose = skeleton::CreateSkeletonPose(skel, allocator);
    for (std::uint32_t i = 0; i < kHumanoidNodes; ++i)
    {
        skel->m_Node[i].m_ParentId = nodes[i].parent;
        skel->m_ID[i] = processCRC32(nodes[i].name);
        pose->m_X[i].t = nodes[i].t;
        if (nodes[i].bone < 0)
            continue;
        description->m_HumanBoneIndex[nodes[i].bone] = std::int32_t(i);
        skel->m_Node[i].m_AxesId = std::int32_t(i) - 1;
        math::Axes& axes = skel->m_AxesArray[i - 1];
        axes.m_PostQ = math::quatArcRotate(float4(1, 0, 0, 0), math::normalize3(nodes[i].along));
        axes.m_PreQ = axes.m_PostQ;
        axes.m_Type = 1;
        axes.m_Limit = math::Limit(float4(-1.2f, -0.9f, -1.4f, 0), float4(1.2f, 0.9f, 1.4f, 0));
        // The distance to the first child, 0.1 for end bones.
        float length = 0.1f;
        for (std::uint32_t c = i + 1; c < kHumanoidNodes; ++c)
            if (nodes[c].parent == std::int32_t(i))
            {
                length = math::length3(nodes[c].t);
                break;
            }
        axes.m_Length = length;
    }
    description->m_Skeleton.Set(skel);
    description->m_SkeletonPose.Set(pose);
    return description;
}
} // namespace torvelfixtures
