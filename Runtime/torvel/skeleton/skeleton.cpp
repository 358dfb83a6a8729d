/*
 * Builds skeletons and poses, matches nodes of two skeletons by id, converts poses between local
 * and global space, and solves two-bone limbs with those conversions. A local transform is
 * relative to the parent node, and −1 stands for no parent, no axes or no match. A child's global
 * is derived from its parent's, so the parent's must be current first. The chain functions work
 * from a node up to and including stopIndex, which lets the limb solver refresh just the nodes it
 * has changed. Node indices are not range-tested.
 */
#include "Runtime/torvel/skeleton/skeleton.h"

namespace torvel
{
namespace skeleton
{
namespace
{
const math::Axes* NodeAxes(const Skeleton* skeleton, std::int32_t index)
{
    const std::int32_t axes = skeleton->m_Node[index].m_AxesId;
    return axes == -1 ? nullptr : &skeleton->m_AxesArray[axes];
}
} // namespace

// Allocates the arrays but leaves the hierarchy and the axes assignment to the caller; the ids
// start at 0.
Skeleton* CreateSkeleton(std::uint32_t nodeCount, std::uint32_t axesCount, memory::Allocator& allocator)
{
    Skeleton* skeleton = allocator.Construct<Skeleton>(16);
    if (skeleton == nullptr)
        return nullptr;
    skeleton->m_Count = nodeCount;
    skeleton->m_Node.Set(allocator.ConstructArray<Node>(nodeCount, 4));
    std::uint32_t* ids = allocator.ConstructArray<std::uint32_t>(nodeCount, 4);
    for (std::uint32_t i = 0; ids != nullptr && i < nodeCount; ++i)
        ids[i] = 0;
    skeleton->m_ID.Set(ids);
    skeleton->m_AxesCount = axesCount;
    skeleton->m_AxesArray.Set(allocator.ConstructArray<math::Axes>(axesCount, 16));
    return skeleton;
}

// Needs the allocator that created the skeleton. The arrays go first because their pointers are
// stored in the skeleton itself.
void DestroySkeleton(Skeleton* skeleton, memory::Allocator& allocator)
{
    if (skeleton == nullptr)
        return;
    allocator.Deallocate(skeleton->m_Node.Get());
    allocator.Deallocate(skeleton->m_ID.Get());
    allocator.Deallocate(skeleton->m_AxesArray.Get());
    allocator.Deallocate(skeleton);
}

SkeletonPose* CreateSkeletonPose(const Skeleton* skeleton, memory::Allocator& allocator)
{
    SkeletonPose* pose = allocator.Construct<SkeletonPose>(16);
    if (pose == nullptr)
        return nullptr;
    pose->m_Count = skeleton->m_Count;
    pose->m_X.Set(allocator.ConstructArray<math::xform>(skeleton->m_Count, 16));
    return pose;
}

void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator)
{
    if (pose == nullptr)
        return;
    if (!pose->m_X.IsNull())
        allocator.Deallocate(pose->m_X.Get());
    allocator.Deallocate(pose);
}

void SkeletonPoseCopy(const SkeletonPose* source, SkeletonPose* destination)
{
    // Copies by position, not by id. With the shorter count, surplus destination nodes keep their
    // transforms.
    const std::uint32_t n = source->m_Count < destination->m_Count ? source->m_Count : destination->m_Count;
    for (std::uint32_t i = 0; i < n; ++i)
        destination->m_X[i] = source->m_X[i];
}

void SkeletonPoseCopy(const SkeletonPose* source, SkeletonPose* destination, std::uint32_t count,
                      const std::int32_t* index)
{
    // Scatters source node i to destination node index[i]. There is no test for −1, so the first
    // count entries must all be matched nodes.
    for (std::uint32_t i = 0; i < count; ++i)
        destination->m_X[index[i]] = source->m_X[i];
}

// Linear search; with duplicate ids the lowest index wins.
std::int32_t SkeletonFindNode(const Skeleton* skeleton, std::uint32_t id)
{
    for (std::uint32_t i = 0; i < skeleton->m_Count; ++i)
        if (skeleton->m_ID[i] == id)
            return std::int32_t(i);
    return -1;
}

// index needs room for one entry per source node. Each entry costs a search through the
// destination, so the result is worth keeping.
void SkeletonBuildIndexArray(std::int32_t* index, const Skeleton* source, const Skeleton* destination)
{
    for (std::uint32_t i = 0; i < source->m_Count; ++i)
        index[i] = SkeletonFindNode(destination, source->m_ID[i]);
}

void SkeletonBuildReverseIndexArray(std::int32_t* reverse, const std::int32_t* index, const Skeleton* source,
                                    const Skeleton* destination)
{
    for (std::uint32_t j = 0; j < destination->m_Count; ++j)
        reverse[j] = -1;
    // index {1, −1, 2} with three destination nodes gives reverse {−1, 0, 2}. If two source nodes
    // map to one destination node, the later one wins.
    for (std::uint32_t i = 0; i < source->m_Count; ++i)
        if (index[i] != -1)
            reverse[index[i]] = std::int32_t(i);
}

void SkeletonPoseComputeGlobal(const Skeleton* skeleton, const SkeletonPose* local, SkeletonPose* global)
{
    // Node 0 is taken as the root without reading its parent, so the skeleton needs at least one
    // node. Every other node must come after its parent, since the loop reads a parent global
    // written earlier in the same pass.
    global->m_X[0] = local->m_X[0];
    for (std::uint32_t i = 1; i < skeleton->m_Count; ++i)
        global->m_X[i] = math::xformMul(global->m_X[skeleton->m_Node[i].m_ParentId], local->m_X[i]);
}

void SkeletonPoseComputeGlobal(const Skeleton* skeleton, const SkeletonPose* local, SkeletonPose* global,
                               std::int32_t index, std::int32_t stopIndex)
{
    const std::int32_t parent = skeleton->m_Node[index].m_ParentId;
    if (parent == -1)
    {
        global->m_X[index] = local->m_X[index];
        return;
    }
    // Recursion brings the ancestors up to date first. At stopIndex it ends and the parent's
    // stored global is used as it stands: in the chain 0-1-2-3, index 3 with stop 2 recomputes 2
    // and 3 from the existing global of 1. A stopIndex that is not on the path means going up to
    // the root.
    if (index != stopIndex)
        SkeletonPoseComputeGlobal(skeleton, local, global, parent, stopIndex);
    global->m_X[index] = math::xformMul(global->m_X[parent], local->m_X[index]);
}

// Rotation-only form of the chain walk: translations and scales in global keep their old values
// and may no longer match the rotations.
void SkeletonPoseComputeGlobalQ(const Skeleton* skeleton, const SkeletonPose* local, SkeletonPose* global,
                                std::int32_t index, std::int32_t stopIndex)
{
    const std::int32_t parent = skeleton->m_Node[index].m_ParentId;
    if (parent == -1)
    {
        global->m_X[index].q = local->m_X[index].q;
        return;
    }
    if (index != stopIndex)
        SkeletonPoseComputeGlobalQ(skeleton, local, global, parent, stopIndex);
    global->m_X[index].q = math::normalize(math::quatMul(global->m_X[parent].q, local->m_X[index].q));
}

void SkeletonPoseComputeLocal(const Skeleton* skeleton, const SkeletonPose* global, SkeletonPose* local,
                              std::int32_t index, std::int32_t stopIndex)
{
    // Each step reads only globals and writes only locals, so walking upwards needs no recursion.
    // The global of stopIndex's parent must be valid too, and parent scales must be non-zero
    // because the inverse divides by them.
    for (std::int32_t node = index;;)
    {
        const std::int32_t parent = skeleton->m_Node[node].m_ParentId;
        if (parent == -1)
        {
            local->m_X[node] = global->m_X[node];
            return;
        }
        local->m_X[node] = math::xformInvMul(global->m_X[parent], global->m_X[node]);
        if (node == stopIndex)
            return;
        node = parent;
    }
}

void SkeletonPoseComputeLocalQ(const Skeleton* skeleton, const SkeletonPose* global, SkeletonPose* local,
                               std::int32_t index, std::int32_t stopIndex)
{
    for (std::int32_t node = index;;)
    {
        const std::int32_t parent = skeleton->m_Node[node].m_ParentId;
        if (parent == -1)
        {
            local->m_X[node].q = global->m_X[node].q;
            return;
        }
        // The conjugate undoes the parent's rotation, which requires the parent global to be a
        // unit quaternion.
        local->m_X[node].q = math::normalize(math::quatMul(math::quatConj(global->m_X[parent].q), global->m_X[node].q));
        if (node == stopIndex)
            return;
        node = parent;
    }
}

math::float4 SkeletonGetDoF(const Skeleton* skeleton, const SkeletonPose* pose, std::int32_t index)
{
    const math::float4& q = pose->m_X[index].q;
    if (const math::Axes* axes = NodeAxes(skeleton, index))
        return math::ToAxes(*axes, q);
    const float w = q.w == 0 ? 1e-6f : q.w;
    return math::float4(q.x / w, q.y / w, q.z / w, 0);
}

void SkeletonSetDoF(const Skeleton* skeleton, SkeletonPose* pose, const math::float4& dof, std::int32_t index)
{
    if (const math::Axes* axes = NodeAxes(skeleton, index))
        pose->m_X[index].q = math::FromAxes(*axes, dof);
    else
        pose->m_X[index].q = math::normalize(math::float4(dof.x, dof.y, dof.z, 1));
}

// Turns rotation by the shortest arc that brings its X axis, seen through the axes' m_PostQ, onto
// that of reference. Both must be in the same space. A node without axes is left alone, and
// exactly opposite X axes give a zero arc that normalize turns into the identity.
void SkeletonAlign(const Skeleton* skeleton, const math::float4& reference, math::float4& rotation, std::int32_t index)
{
    const math::Axes* axes = NodeAxes(skeleton, index);
    if (axes == nullptr)
        return;
    const math::float4 a = math::quatXcos(math::normalize(math::quatMul(reference, axes->m_PostQ)));
    const math::float4 b = math::quatXcos(math::normalize(math::quatMul(rotation, axes->m_PostQ)));
    rotation = math::normalize(math::quatMul(math::quatArcRotate(b, a), rotation));
}

// Bends middle until the distance from top to end matches that to goal, then swings top to point
// end at the goal. The globals of top and of middle's parent must be current on entry. The result
// is in the local pose; globals below top are not refreshed after the swing, so recompute them
// before reading.
void Skeleton2BoneIK(const Skeleton* skeleton, std::int32_t top, std::int32_t middle, std::int32_t end,
                     const math::float4& goal, float weight, SkeletonPose* localPose, SkeletonPose* globalPose)
{
    using namespace math;
    // Both blends further down need the rotations from before the solve.
    const float4 qT = localPose->m_X[top].q;
    const float4 qM = localPose->m_X[middle].q;

    // Pre-bend: the first DoF kept, the second removed, the third at 90 %.
    SkeletonSetDoF(skeleton, localPose, SkeletonGetDoF(skeleton, localPose, middle) * float4(1, 0, 0.9f, 0), middle);
    SkeletonPoseComputeGlobal(skeleton, localPose, globalPose, end, middle);

    const float4 A = globalPose->m_X[top].t, B = globalPose->m_X[middle].t, C = globalPose->m_X[end].t;
    const float ab = length3(B - A), bc = length3(C - B), ac = length3(C - A), at = length3(goal - A);
    const float denominator = 2 * ab * bc;
    if (denominator > 0)
    {
        // Law of cosines for the inner angle at middle. With both bones 1 long, ac = 1.732 gives
        // 120° and at = 1 gives 60°, so the bend grows by 60°. For a goal out of reach, at = 3
        // gives −3.5, clamped to −1: a straight limb.
        const float current = std::acos(clamp((ab * ab + bc * bc - ac * ac) / denominator, -1, 1));
        const float target = std::acos(clamp((ab * ab + bc * bc - at * at) / denominator, -1, 1));
        // Collinear bones have no bend axis: the bend stays as it is.
        const float4 n = normalize3(cross(B - A, C - B));
        if (dot3(n, n) > 0)
        {
            // n turns the upper bone's direction towards the lower bone's, so a positive angle
            // closes the joint. It is a global axis, hence r multiplies from the left.
            const float4 r = quatAxisAngle(n, current - target);
            globalPose->m_X[middle].q = normalize(quatMul(r, globalPose->m_X[middle].q));
            SkeletonPoseComputeLocal(skeleton, globalPose, localPose, middle, middle);
        }
    }
    const float4 q = localPose->m_X[middle].q;
    // Blends from the rotation before the pre-bend, so weight 0 gives back the input and weight 1
    // the full solution.
    localPose->m_X[middle].q = normalize(qM + (quatAlign(qM, q) - qM) * weight);
    // The swing of top has to aim the end position that the blended bend really reaches.
    SkeletonPoseComputeGlobal(skeleton, localPose, globalPose, end, middle);

    const float4 u = globalPose->m_X[end].t - A, v = goal - A;
    globalPose->m_X[top].q = normalize(quatMul(quatArcRotate(u, v), globalPose->m_X[top].q));
    SkeletonPoseComputeLocal(skeleton, globalPose, localPose, top, top);
    const float k1 = 1 - weight;
    // The share of the old top rotation falls with the fourth power: weight 0.5 leaves 0.0625 of
    // it, weight 0 all of it and weight 1 none.
    const float k = k1 * k1 * k1 * k1;
    const float4 qt = localPose->m_X[top].q;
    localPose->m_X[top].q = normalize(qt + (quatAlign(qt, qT) - qt) * k);
}

// Lengthens both bones as the goal nears or passes full reach. Only local translations change;
// Skeleton2BoneIK picks them up when it recomputes the globals from middle to end. Middle must be
// a direct child of top, and end of middle, for f to scale whole bones.
void Skeleton2BoneAdjustLength(const Skeleton* skeleton, std::int32_t top, std::int32_t middle, std::int32_t end,
                               const math::float4& goal, math::float1 stretch, SkeletonPose* localPose,
                               SkeletonPose* globalPose)
{
    using namespace math;
    const float4 A = globalPose->m_X[top].t, B = globalPose->m_X[middle].t, C = globalPose->m_X[end].t;
    const float length = length3(B - A) + length3(C - B);
    if (!(length > 0))
        return;
    const float x = length3(goal - A) / length;
    const float o = stretch;
    if (x > 1 - o)
    {
        // r runs from 0 to 1 as x goes from 1 − o to 1 + o. With o = 0.1, x = 1 gives r = 0.5 and
        // f = 1.025, and from x = 1.1 on f stays at 1.1. Squaring r makes the stretch set in
        // without a jump in speed. For o = 0 the quotient is infinite, clamps to 1, and f is 1.
        const float r = clamp((x - (1 - o)) / (2 * o), 0, 1);
        const float f = 1 + o * r * r;
        localPose->m_X[middle].t = localPose->m_X[middle].t * f;
        localPose->m_X[end].t = localPose->m_X[end].t * f;
    }
}
} // namespace skeleton
} // namespace torvel
