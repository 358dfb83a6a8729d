#pragma once
// An avatar's skeleton against the transform hierarchy and skinned meshes: the search for the
// transform whose subtree matches the skeleton best (by paths, or by the bare names of direct
// children when the hierarchy is optimized away), and the animation module object through which
// skinned mesh renderers turn bone path hashes into skeleton node indices and take their skin
// matrices from an animator's skeleton pose.
#include <cstddef>
#include <cstdint>

#include "Runtime/Interfaces/IAnimation.h"
#include "Runtime/Utilities/dynamic_array.h"

class Animator;
class Transform;
namespace torvel
{
namespace skeleton
{
struct Skeleton;
}
} // namespace torvel

// The child of parent whose path (parentState extended by the child's name) hashes to id,
// trying the children from index start on and wrapping around; childState receives its state.
// Null when none matches or there are no children. States are as AppendPathToHash keeps them.
Transform* FindChildWithID(Transform* parent, std::uint32_t parentState, std::uint32_t id, std::uint32_t& childState,
                           int start);
// How many skeleton nodes below node are found below transform by path; transform stands for
// node, whose path state is state.
int HiearchyMatches(Transform* transform, const torvel::skeleton::Skeleton* skeleton, int node, std::uint32_t state);
// Over the direct children of transform and every skeleton node: the pairs whose bare-name id
// (nameIDs, one per node) equals the child's name id.
int HiearchyMatchesOpt(Transform* transform, const torvel::skeleton::Skeleton* skeleton, const std::uint32_t* nameIDs);
// Appends root and then, in child order, each child's list (pre-order).
void BuildTransformList(Transform& root, dynamic_array<Transform*>& list);
// The transform of root's subtree that matches the skeleton best, the earliest in pre-order of
// equal scores; null when none scores above 0, and in an optimized hierarchy without name ids.
Transform* FindAvatarRoot(const torvel::skeleton::Skeleton* skeleton, const std::uint32_t* nameIDs, Transform& root,
                          bool hasTransformHierarchy);

// The skin-matrix job over one CalculateSkinMatricesTask: root × TRS(pose node) × bind pose per
// bone; writes only the task's output.
void DoCalculateAnimatorSkinMatrices(void* task);
// The world matrices of the given skeleton nodes: from the animator's global-space pose, or from
// the avatar's default pose placed at the animator's transform. False without avatar data.
bool CalculateWordSpaceMatrices(Animator* animator, const std::uint16_t* indices, Matrix4x4f* out, std::size_t count);

class TorvelAnimation : public IAnimation
{
public:
    const void* GetGlobalSpaceSkeletonPose(const Component& animator) override;
    void CalculateWorldSpaceMatricesMainThread(Component& animator, const unsigned short* indices, unsigned long count,
                                               Matrix4x4f* outMatrices) override;
    CalculateAnimatorSkinMatricesFunc GetCalculateAnimatorSkinMatricesFunc() override;
    // False for an animator that keeps its transform hierarchy or has no avatar skeleton; false
    // with an error naming the avatar when a hash is not a skeleton node (the entries after it
    // stay as they were).
    bool PathHashesToIndices(Component& animator, const unsigned int* hashes, unsigned long count,
                             unsigned short* outIndices) override;

    // Creates the module object and registers it as the animation interface.
    static void InitializeClass();
    // Destroys the registered object, if any, and registers none.
    static void CleanupClass();
};
