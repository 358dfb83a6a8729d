/*
 * Holds a node hierarchy as flat arrays reached through offset pointers, and declares free
 * functions that work on it by node index. Links between nodes are indices rather than pointers:
 * m_ParentId refers to the node array and m_AxesId to the axes array. Both structs serialize their
 * arrays together with the counts, and the skeleton reconciles two arrays that share one count. A
 * pose carries no link to its skeleton, so callers must pair the two themselves.
 */
#pragma once
// Skeletons (nodes with parents, optional joint axes and ids) and skeleton poses (one xform per
// node, local or global as their user decides), with the chain recomputations, degrees of
// freedom, alignment and two-bone IK of limbs.
#include <cstdint>

#include "Runtime/Serialize/Blobification/offsetptr.h"
#include "Runtime/torvel/math/axes.h"

namespace torvel
{
namespace skeleton
{
struct Node
{
    // -1 means no parent; other values index Skeleton::m_Node.
    std::int32_t m_ParentId = -1;
    // -1 means the node has no joint axes. Other values index m_AxesArray, whose length is
    // m_AxesCount and not the node count.
    std::int32_t m_AxesId = -1;

    static const char* GetTypeString() { return "Node"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ParentId, "m_ParentId");
        transfer.Transfer(m_AxesId, "m_AxesId");
    }
};

// Node 0 is the root; every parent has a smaller index than its children.
struct Skeleton
{
    std::uint32_t m_Count = 0;
    OffsetPtr<Node> m_Node;
    // Runs parallel to m_Node: entry i is the id of node i, which is why both arrays live under
    // m_Count.
    OffsetPtr<std::uint32_t> m_ID;
    std::uint32_t m_AxesCount = 0;
    OffsetPtr<math::Axes> m_AxesArray;

    static const char* GetTypeString() { return "Skeleton"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        auto* allocator = memory::TransferAllocator(transfer);
        // The nodes go first because loading them sets m_Count, which then seeds the id count
        // below.
        OffsetPtrArrayTransfer<Node> nodes(m_Node, m_Count, allocator, false);
        transfer.Transfer(nodes, "m_Node");
        // The ids share the node count; a stored id count that differs keeps the smaller.
        std::uint32_t idCount = m_Count;
        OffsetPtrArrayTransfer<std::uint32_t> ids(m_ID, idCount, allocator, false);
        transfer.Transfer(ids, "m_ID");
        // Ten stored nodes with eight ids leave m_Count at 8. Cutting from the tail keeps the
        // parent links valid: a parent's index is below its children's, so nodes 0 to 7 cannot
        // refer to 8 or 9.
        if (idCount < m_Count)
            m_Count = idCount;
        OffsetPtrArrayTransfer<math::Axes> axes(m_AxesArray, m_AxesCount, allocator, false);
        transfer.Transfer(axes, "m_AxesArray");
    }
};

struct SkeletonPose
{
    std::uint32_t m_Count = 0;
    OffsetPtr<math::xform> m_X;

    static const char* GetTypeString() { return "SkeletonPose"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // Count and data travel together, so nothing here compares a loaded pose's count with that
        // of a skeleton.
        OffsetPtrArrayTransfer<math::xform> x(m_X, m_Count, memory::TransferAllocator(transfer), false);
        transfer.Transfer(x, "m_X");
    }
};

Skeleton* CreateSkeleton(std::uint32_t nodeCount, std::uint32_t axesCount, memory::Allocator& allocator);
void DestroySkeleton(Skeleton* skeleton, memory::Allocator& allocator);

SkeletonPose* CreateSkeletonPose(const Skeleton* skeleton, memory::Allocator& allocator);
void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator);
void SkeletonPoseCopy(const SkeletonPose* source, SkeletonPose* destination);
void SkeletonPoseCopy(const SkeletonPose* source, SkeletonPose* destination, std::uint32_t count,
                      const std::int32_t* index);

std::int32_t SkeletonFindNode(const Skeleton* skeleton, std::uint32_t id);
void SkeletonBuildIndexArray(std::int32_t* index, const Skeleton* source, const Skeleton* destination);
void SkeletonBuildReverseIndexArray(std::int32_t* reverse, const std::int32_t* index, const Skeleton* source,
                                    const Skeleton* destination);

void SkeletonPoseComputeGlobal(const Skeleton* skeleton, const SkeletonPose* local, SkeletonPose* global);
void SkeletonPoseComputeGlobal(const Skeleton* skeleton, const SkeletonPose* local, SkeletonPose* global,
                               std::int32_t index, std::int32_t stopIndex);
void SkeletonPoseComputeGlobalQ(const Skeleton* skeleton, const SkeletonPose* local, SkeletonPose* global,
                                std::int32_t index, std::int32_t stopIndex);
// The source pose comes before the destination, so global and local swap places compared with
// SkeletonPoseComputeGlobal. Both have the same type, and only the const tells the compiler which
// is which.
void SkeletonPoseComputeLocal(const Skeleton* skeleton, const SkeletonPose* global, SkeletonPose* local,
                              std::int32_t index, std::int32_t stopIndex);
void SkeletonPoseComputeLocalQ(const Skeleton* skeleton, const SkeletonPose* global, SkeletonPose* local,
                               std::int32_t index, std::int32_t stopIndex);

math::float4 SkeletonGetDoF(const Skeleton* skeleton, const SkeletonPose* pose, std::int32_t index);
void SkeletonSetDoF(const Skeleton* skeleton, SkeletonPose* pose, const math::float4& dof, std::int32_t index);
void SkeletonAlign(const Skeleton* skeleton, const math::float4& reference, math::float4& rotation, std::int32_t index);

// Both poses are passed as mutable, so a caller must expect the local and the global one to
// change.
void Skeleton2BoneIK(const Skeleton* skeleton, std::int32_t top, std::int32_t middle, std::int32_t end,
                     const math::float4& goal, float weight, SkeletonPose* localPose, SkeletonPose* globalPose);
void Skeleton2BoneAdjustLength(const Skeleton* skeleton, std::int32_t top, std::int32_t middle, std::int32_t end,
                               const math::float4& goal, math::float1 stretch, SkeletonPose* localPose,
                               SkeletonPose* globalPose);
} // namespace skeleton
} // namespace torvel
