#pragma once
// Skeletons for the Torvel tests and benchmarks: a generic tree of any size with known local
// transforms, and a two-bone limb with a slight bend.
#include <cstdint>

#include "Runtime/torvel/crc32.h"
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
} // namespace torvelfixtures
