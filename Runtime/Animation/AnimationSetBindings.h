#pragma once
// The common value layout of a controller's clips: every distinct animated property across the
// clips gets one slot of its value kind, each clip gets index arrays saying which of its curves
// feeds which slot, and each controller layer a mask of the slots it may write. Transform
// properties held at one constant value by every clip are listed after the animated ones, with
// their values, so that an animator can drop those equal to its rest pose.
#include <cstdint>
#include <vector>

#include "Runtime/Animation/GenericAnimationBindingCache.h"

class AnimationClip;
namespace torvel
{
namespace memory
{
class Allocator;
}
namespace animation
{
struct AnimationSet;
struct ControllerConstant;
} // namespace animation
} // namespace torvel

// A transform property: path hash and attribute (1 position, 2 rotation, 3 scale).
struct TransformBinding
{
    uint32_t path;
    uint32_t attribute;
};

// Built once per controller asset and shared read-only by every animator that plays it.
struct AnimationSetBindings
{
    // The value bindings that are neither transform, object-reference nor muscle bindings.
    uint64_t floatBindingCount;
    GenericBinding* floatBindings;
    uint64_t objectBindingCount;
    GenericBinding* objectBindings;
    // The first animatedTransformCount transform bindings are animated, the rest constant.
    uint64_t animatedTransformCount;
    uint64_t transformBindingCount;
    TransformBinding* transformBindings;
    // The values of the constant transform bindings in their order: 3 per position or scale,
    // 4 per rotation (1 for any other attribute).
    uint64_t constantValueCount;
    float* constantValues;
    torvel::animation::AnimationSet* animationSet;
};

constexpr uint16_t kTransformBindingClassID = 4;

inline bool IsTransformBinding(const GenericBinding& binding)
{
    return binding.classID == kTransformBindingClassID;
}

// The curves of a transform property: 4 for a rotation, 3 for a position or scale, else 1.
int GetCurveCountForBindingType(uint32_t attribute);
inline int GetCurveCount(const GenericBinding& binding)
{
    return IsTransformBinding(binding) ? GetCurveCountForBindingType(binding.attribute) : 1;
}

// The ordering of bindings: transform bindings first (by attribute, then path); the others by
// class id, object-reference flag, custom kind, path, script and attribute.
bool BindingLess(const GenericBinding& a, const GenericBinding& b);

// Null when there is no controller. Missing clips and clips without a muscle clip take no part.
AnimationSetBindings* CreateAnimationSetBindings(const torvel::animation::ControllerConstant* controller,
                                                 const std::vector<PPtr<AnimationClip>>& clips,
                                                 torvel::memory::Allocator& allocator);
// Null is accepted.
void DestroyAnimationSetBindings(AnimationSetBindings* bindings, torvel::memory::Allocator& allocator);
