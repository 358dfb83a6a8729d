/*
 * Scores transforms against an avatar skeleton to find where it is rooted, and builds bone
 * matrices from skeleton poses. FindAvatarRoot lists a subtree and rates its entries, either by
 * path states carried down a recursion or by bare names. For skinned meshes, PathHashesToIndices
 * yields node indices, the form in which the skin-matrix job and CalculateWordSpaceMatrices
 * address a pose. Both make their matrices through NodeTRS, so rotations are normalised alike.
 * InitializeClass and CleanupClass manage the single module object.
 */
#include "Runtime/Animation/TorvelAnimation.h"

#include <cmath>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "Runtime/Animation/AnimatorGenericBindings.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"
#include "Runtime/torvel/animation/avatar.h"
#include "Runtime/torvel/crc32.h"
#include "Runtime/torvel/memory.h"
#include "Runtime/torvel/skeleton/skeleton.h"

using torvel::animation::AvatarConstant;
using torvel::skeleton::Skeleton;
using torvel::skeleton::SkeletonPose;

namespace
{
// The path state before any name is added. FindChildWithID compares complements of states with
// node ids, so this one stands for id 0.
constexpr std::uint32_t kEmptyPathState = 0xFFFFFFFFu;

const char* NameOf(const Transform& transform)
{
    GameObject* go = transform.GetGameObjectPtr();
    return go != nullptr ? go->GetName() : "";
}

// 1 / sqrt(x) from the hardware estimate refined by two Newton-Raphson steps.
inline float ReciprocalSqrt(float x)
{
#if defined(__SSE__)
    float y = _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(x)));
#else
    float y = 1.0f / std::sqrt(x);
#endif
    // Each step shrinks the error roughly quadratically: for x = 4 an estimate of 0.49 becomes
    // about 0.4997. x must be above zero, since at 0 the estimate is infinite and this line turns
    // it into NaN.
    y = y * (1.5f - 0.5f * x * y * y);
    y = y * (1.5f - 0.5f * x * y * y);
    return y;
}

// TRS of one pose node, the rotation brought to unit length.
inline void NodeTRS(const math::xform& x, Matrix4x4f& out)
{
    const math::float4& q = x.q;
    // The scale that makes q unit length: q = (0, 0, 0, 2) has squared length 4, so r is 0.5 and w
    // becomes 1. A q of all zeros has no valid result.
    const float r = ReciprocalSqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    out.SetTRS(Vector3f(x.t.x, x.t.y, x.t.z), Quaternionf(q.x * r, q.y * r, q.z * r, q.w * r),
               Vector3f(x.s.x, x.s.y, x.s.z));
}

// Null when the component is not an Animator, which callers must check. The const_cast is there
// because GetGlobalSpaceSkeletonPose receives a const component but shares this helper.
Animator* AsAnimator(const Component& component)
{
    return const_cast<Animator*>(dynamic_cast<const Animator*>(&component));
}

TorvelAnimation* gTorvelAnimation = nullptr;
} // namespace

Transform* FindChildWithID(Transform* parent, std::uint32_t parentState, std::uint32_t id, std::uint32_t& childState,
                           int start)
{
    // A null parent counts as childless, so the loop is skipped and the modulo below never divides
    // by zero.
    const int count = parent != nullptr ? parent->GetChildrenCount() : 0;
    for (int k = 0; k < count; ++k)
    {
        // With 4 children and start 3 the order is 3, 0, 1, 2, so each child is tried once
        // wherever the search begins.
        Transform& child = parent->GetChild((start + k) % count);
        const std::uint32_t state = AppendPathToHash(parentState, NameOf(child));
        // The state is a running CRC, inverted only for this comparison. The uninverted value goes
        // back to the caller so that deeper names can extend it.
        if (~state == id)
        {
            childState = state;
            return &child;
        }
    }
    return nullptr;
}

int HiearchyMatches(Transform* transform, const Skeleton* skeleton, int node, std::uint32_t state)
{
    int found = 0;
    int matched = 0;
    // Starting at node instead of 0 relies on the skeleton storing children after their parents; a
    // child stored earlier would not be counted.
    for (std::uint32_t j = static_cast<std::uint32_t>(node); j < skeleton->m_Count; ++j)
    {
        if (skeleton->m_Node[j].m_ParentId != node)
            continue;
        std::uint32_t childState = kEmptyPathState;
        // The number matched so far serves as the starting guess: when transforms and skeleton
        // nodes share the same order, the first child tried is the right one. A wrong guess costs
        // time, not correctness.
        Transform* child = FindChildWithID(transform, state, skeleton->m_ID[j], childState, matched);
        // A node without a transform drops its whole branch, because the paths below it cannot be
        // followed.
        if (child == nullptr)
            continue;
        // One for the child itself plus its own subtree: a child with 2 matches below it adds 3.
        found += 1 + HiearchyMatches(child, skeleton, static_cast<int>(j), childState);
        ++matched;
    }
    return found;
}

int HiearchyMatchesOpt(Transform* transform, const Skeleton* skeleton, const std::uint32_t* nameIDs)
{
    int found = 0;
    for (int c = 0; c < transform->GetChildrenCount(); ++c)
    {
        // Hashes the name alone, with no parent path. Grandchildren are not visited, and two
        // children with the same name both count.
        const std::uint32_t id = torvel::processCRC32(NameOf(transform->GetChild(c)));
        for (std::uint32_t n = 0; n < skeleton->m_Count; ++n)
            if (nameIDs[n] == id)
                ++found;
    }
    return found;
}

void BuildTransformList(Transform& root, dynamic_array<Transform*>& list)
{
    list.push_back(&root);
    for (int c = 0; c < root.GetChildrenCount(); ++c)
        BuildTransformList(root.GetChild(c), list);
}

Transform* FindAvatarRoot(const Skeleton* skeleton, const std::uint32_t* nameIDs, Transform& root,
                          bool hasTransformHierarchy)
{
    // Without name ids an optimized hierarchy has nothing to compare.
    if (!hasTransformHierarchy && nameIDs == nullptr)
        return nullptr;
    dynamic_array<Transform*> list(kMemTempAlloc);
    // Only a starting capacity; the list may hold more or fewer transforms than this.
    list.reserve(2 * static_cast<size_t>(skeleton->m_Count));
    BuildTransformList(root, list);
    const int n = static_cast<int>(list.size());
    int best = 0;
    Transform* result = nullptr;
    for (int i = 0; i < n; ++i)
    {
        Transform* t = list[i];
        const int score = hasTransformHierarchy ? HiearchyMatches(t, skeleton, 0, kEmptyPathState)
                                                : HiearchyMatchesOpt(t, skeleton, nameIDs);
        if (score > best)
        {
            best = score;
            result = t;
        }
        // In pre-order, the entry after i has at most n - 2 - i transforms below it. With n = 10,
        // a score of 6 at i = 3 ends the search, as index 4 can have at most 5 descendants. The
        // bound assumes one match per transform.
        if (best >= n - 1 - i)
            break;
    }
    return result;
}

void DoCalculateAnimatorSkinMatrices(void* data)
{
    const CalculateSkinMatricesTask& task = *static_cast<const CalculateSkinMatricesTask*>(data);
    const SkeletonPose& pose = *static_cast<const SkeletonPose*>(task.skeletonPose);
    // Indices are used unchecked, so each must be a node of this pose, and outPoses needs room for
    // boneCount matrices.
    for (int i = 0; i < task.boneCount; ++i)
        NodeTRS(pose.m_X[task.boneIndices[i]], task.outPoses[i]);
    // outPoses is both input and output here, so the loop above must have filled it completely
    // first.
    MultiplyMatrixArrayWithBase4x4(&task.rootInverse, task.outPoses, task.bindPoses, task.outPoses,
                                   static_cast<size_t>(task.boneCount));
}

bool CalculateWordSpaceMatrices(Animator* animator, const std::uint16_t* indices, Matrix4x4f* out, std::size_t count)
{
    // This pose is already in global space, so neither the hierarchy pass nor the animator's
    // placement is applied again.
    if (const SkeletonPose* global = animator->GetGlobalSpaceSkeletonPose())
    {
        for (std::size_t i = 0; i < count; ++i)
            NodeTRS(global->m_X[indices[i]], out[i]);
        return true;
    }
    const AvatarConstant* constant = animator->GetAvatarConstant();
    // An animator without a constant of its own falls back to the one in its avatar asset.
    if (constant == nullptr)
        if (Avatar* avatar = animator->GetAvatar())
            constant = avatar->GetAsset();
    if (constant == nullptr || constant->m_AvatarSkeleton.IsNull() || constant->m_DefaultPose.IsNull())
        return false;

    torvel::memory::TorvelAllocator allocator(kMemTempAlloc);
    const Skeleton* skeleton = constant->m_AvatarSkeleton.Get();
    SkeletonPose* pose = torvel::skeleton::CreateSkeletonPose(skeleton, allocator);
    if (pose == nullptr)
        return false;
    // Work on a copy: the steps below overwrite the pose, and the avatar's default pose must stay
    // unchanged.
    torvel::skeleton::SkeletonPoseCopy(constant->m_DefaultPose.Get(), pose);
    GameObject* go = animator->GetGameObjectPtr();
    const Transform* placed = go != nullptr ? go->GetTransformPtr() : nullptr;
    if (pose->m_Count > 0 && placed != nullptr)
    {
        const Transform& transform = *placed;
        const Vector3f p = transform.GetPosition();
        const Quaternionf q = transform.GetRotation();
        const Vector3f s = transform.GetWorldScaleLossy();
        // Node 0 takes the animator's world placement before the global pass, which carries it
        // down to all descendants. Without a game object or transform the default root stays.
        pose->m_X[0] = math::xform(math::float4(p.x, p.y, p.z, 0), math::float4(q.x, q.y, q.z, q.w),
                                   math::float4(s.x, s.y, s.z, 1));
    }
    torvel::skeleton::SkeletonPoseComputeGlobal(skeleton, pose, pose);
    for (std::size_t j = 0; j < count; ++j)
        NodeTRS(pose->m_X[indices[j]], out[j]);
    // The pose came from this allocator and must be returned to it; the earlier exits all happen
    // before a pose exists.
    torvel::skeleton::DestroySkeletonPose(pose, allocator);
    return true;
}

const void* TorvelAnimation::GetGlobalSpaceSkeletonPose(const Component& component)
{
    Animator* animator = AsAnimator(component);
    return animator != nullptr ? animator->GetGlobalSpaceSkeletonPose() : nullptr;
}

void TorvelAnimation::CalculateWorldSpaceMatricesMainThread(Component& component, const unsigned short* indices,
                                                            unsigned long count, Matrix4x4f* outMatrices)
{
    if (Animator* animator = AsAnimator(component))
        CalculateWordSpaceMatrices(animator, indices, outMatrices, count);
}

IAnimation::CalculateAnimatorSkinMatricesFunc TorvelAnimation::GetCalculateAnimatorSkinMatricesFunc()
{
    return &DoCalculateAnimatorSkinMatrices;
}

bool TorvelAnimation::PathHashesToIndices(Component& component, const unsigned int* hashes, unsigned long count,
                                          unsigned short* outIndices)
{
    Animator* animator = AsAnimator(component);
    if (animator == nullptr || animator->GetHasTransformHierarchy())
        return false;
    const AvatarConstant* constant = animator->GetAvatarConstant();
    if (constant == nullptr || constant->m_AvatarSkeleton.IsNull())
        return false;
    // An empty list succeeds, but only after the animator and skeleton checks have passed.
    if (count == 0)
        return true;
    const Skeleton* skeleton = constant->m_AvatarSkeleton.Get();
    for (unsigned long i = 0; i < count; ++i)
    {
        const std::int32_t node = torvel::skeleton::SkeletonFindNode(skeleton, hashes[i]);
        // The unmatched entry itself is set to 0xFFFF before the call fails, so the output is
        // usable only when the result is true.
        outIndices[i] = node >= 0 ? static_cast<unsigned short>(node) : 0xFFFFu;
        if (node < 0)
        {
            Avatar* avatar = animator->GetAvatar();
            DebugStringToFile(Format("The input bones do not match the skeleton of the Avatar(%s).\n"
                                     "Please check if the Avatar is generated in optimized mode, or if the Avatar is "
                                     "valid for the attached SkinnedMeshRenderer.",
                                     avatar != nullptr ? avatar->GetName() : ""),
                              0, "", 0, kError, avatar != nullptr ? avatar->GetInstanceID() : 0);
            return false;
        }
    }
    return true;
}

void TorvelAnimation::InitializeClass()
{
    // Removes an earlier object first, so calling this twice neither leaks nor leaves two objects.
    CleanupClass();
    gTorvelAnimation = new TorvelAnimation();
    SetAnimationInterface(gTorvelAnimation);
}

void TorvelAnimation::CleanupClass()
{
    // Unregisters only our own object, leaving an interface installed by other code in place, and
    // does so before the delete so that the registered pointer never dangles.
    if (GetAnimationInterface() == gTorvelAnimation)
        SetAnimationInterface(nullptr);
    delete gTorvelAnimation;
    // Clearing the pointer makes a repeated clean-up harmless, since deleting null does nothing.
    gTorvelAnimation = nullptr;
}
