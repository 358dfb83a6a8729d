#pragma once
// What an animator's evaluated values drive in its hierarchy: the avatar binding constant (which
// transform stands for each avatar-skeleton node, or, in an optimized hierarchy, which exposed
// transform the skeleton pose places) and the animator generic binding constant (the transform,
// field or custom property each value of the animation set drives, with the controller binding
// constant that sizes the value array and maps skeleton nodes to values). The per-frame writers
// push the values into the scene: the transform writers run in evaluation jobs and touch only the
// written transforms' own fields; notification and field writes run on the main thread.
#include <cstdint>

#include "Runtime/Animation/GenericAnimationBindingCache.h"

struct AnimationSetBindings;
class Transform;
namespace torvel
{
struct ValueArray;
struct ValueArrayConstant;
namespace memory
{
class Allocator;
}
namespace skeleton
{
struct SkeletonPose;
}
namespace animation
{
struct AnimationSet;
struct AvatarConstant;
struct ControllerBindingConstant;
struct ControllerConstant;
struct SkeletonTQSMap;
} // namespace animation
} // namespace torvel

// A transform that an optimized hierarchy keeps, and the pose node that places it.
struct ExposedTransform
{
    Transform* transform;
    int32_t skeletonIndex;
    int32_t poseIndex;
};

struct AvatarBindingConstant
{
    // Full hierarchy: per avatar-skeleton node, the bound transform or null.
    uint64_t nodeTransformCount;
    Transform** nodeTransforms;
    // The change flags the frame's writes produce: 3 when a node is bound, else 0.
    int32_t changedMask;
    // Optimized hierarchy.
    uint64_t exposedCount;
    ExposedTransform* exposed;
};

// The value layout, defaults, skeleton value map and root-motion flags the avatar evaluation reads.
using ControllerBindingConstant = torvel::animation::ControllerBindingConstant;

struct AnimatorGenericBindingConstant
{
    uint64_t transformCurveCount;
    BoundCurve* transformCurves;
    uint64_t floatCurveCount;
    BoundCurve* floatCurves;
    uint64_t objectCurveCount;
    BoundCurve* objectCurves;
    int32_t changedMask;
    bool hasRectTransform;
    ControllerBindingConstant* controllerBindings;
    bool constantCurvesOptimized;
    int32_t rootPositionIndex;
    int32_t rootRotationIndex;
    int32_t rootScaleIndex;
};

// A path's running CRC-32 state extended by a child's name: "/" first unless the state is the
// empty path's (0xFFFFFFFF). The path hash is the complement of the state.
uint32_t AppendPathToHash(uint32_t state, const char* name);

AvatarBindingConstant* CreateAvatarBindingConstant(Transform& root, const torvel::animation::AvatarConstant* avatar,
                                                   torvel::memory::Allocator& allocator);
AvatarBindingConstant* CreateAvatarBindingConstantOpt(Transform& root, const torvel::animation::AvatarConstant* avatar,
                                                      torvel::memory::Allocator& allocator);
void DestroyAvatarBindingConstant(AvatarBindingConstant* constant, torvel::memory::Allocator& allocator);

AnimatorGenericBindingConstant* CreateAnimatorGenericBindings(const AnimationSetBindings& set, Transform& root,
                                                              const torvel::animation::AvatarConstant* avatar,
                                                              const torvel::animation::ControllerConstant* controller,
                                                              bool optimizeConstantCurves,
                                                              torvel::memory::Allocator& allocator);
AnimatorGenericBindingConstant*
CreateAnimatorGenericBindingsOpt(const AnimationSetBindings& set, Transform& root,
                                 const torvel::animation::AvatarConstant* avatar,
                                 const torvel::animation::ControllerConstant* controller, bool optimizeConstantCurves,
                                 torvel::memory::Allocator& allocator);
void DestroyAnimatorGenericBindings(AnimatorGenericBindingConstant* constant, torvel::memory::Allocator& allocator);

// Remove the deletion subscriptions of a constant's targets.
void UnregisterAvatarBindingObjects(AvatarBindingConstant* constant);
void UnregisterGenericBindingObjects(AnimatorGenericBindingConstant* constant);

// In evaluation jobs: write the transform curves (skip: the animator's own transform) or the
// bound skeleton nodes; no notification.
void SetGenericTransformPropertyValues(const AnimatorGenericBindingConstant& bindings, const torvel::ValueArray& values,
                                       Transform* skip);
void SetHumanTransformPropertyValues(const AvatarBindingConstant& bindings,
                                     const torvel::skeleton::SkeletonPose& localPose);
// Main thread, after the jobs.
void SetTransformPropertyApplyMainThread(Transform& root, const AnimatorGenericBindingConstant& generic,
                                         const AvatarBindingConstant& avatar);
void SetFlattenedSkeletonTransformsMainThread(const AvatarBindingConstant& bindings,
                                              const torvel::skeleton::SkeletonPose& globalPose,
                                              const torvel::animation::AvatarConstant& avatar);
void SetGenericFloatPropertyValues(const AnimatorGenericBindingConstant& bindings, const torvel::ValueArray& values);
void SetGenericPPtrPropertyValues(const AnimatorGenericBindingConstant& bindings, const torvel::ValueArray& values);
bool HasGenericRootTransformPropertyValues(const AnimatorGenericBindingConstant& bindings);
void SetGenericRootTransformPropertyValues(const AnimatorGenericBindingConstant& bindings,
                                           const torvel::ValueArray& values, Transform& root);
