/*
 * Connects the curves of an animation set to the transforms and objects below an animator's root,
 * and writes evaluated values through those connections. Creation walks the hierarchy once into a
 * list of path hashes, resolves each binding against it, collects default values and subscribes to
 * the destruction of the targets. The setters then pair curves with values purely by position, so
 * creation and writing must count in the same order. A full hierarchy resolves transforms by path,
 * while an optimized one goes through the avatar's skeleton. Constants hold raw pointers and must
 * be unregistered before their memory is freed.
 */
#include "Runtime/Animation/AnimatorGenericBindings.h"

#include <cmath>
#include <vector>

#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/torvel/animation/avatar.h"
#include "Runtime/torvel/crc32.h"
#include "Runtime/torvel/generic/valuearray.h"
#include "Runtime/torvel/skeleton/skeleton.h"

using namespace torvel;
using namespace torvel::animation;

namespace
{
// The CRC state before any character. Inverted it gives 0, which is therefore the path hash of the
// root itself.
constexpr uint32_t kEmptyPathState = 0xFFFFFFFFu;
constexpr int kRectTransformClassID = 224;
constexpr int kTransformChangedMask = 3;
// Contains both bits of kTransformChangedMask (11 = 8 + 3), so combining a position curve with a
// scale curve gives 11 again.
constexpr int kScaleChangedMask = 11;

// One transform met on the walk below the root. These entries live only while bindings are being
// created; the finished constants keep the transform pointer or the index, not the entry.
struct BoundTransform
{
    uint32_t pathHash;
    Transform* transform;
    // -1 when the lookup knows no node for the hash.
    int32_t skeletonIndex;
};
typedef std::vector<BoundTransform> BoundTransforms;

// Where each transform's skeleton index comes from: the avatar skeleton by path, or the name-id
// array of an optimized hierarchy.
struct NodeLookup
{
    const skeleton::Skeleton* skeleton = nullptr;
    const uint32_t* nameIDs = nullptr;
    uint32_t nameIDCount = 0;

    // The name-id array wins over the skeleton when both are set. The result is the position in
    // that array, and the first of several equal ids is taken.
    int32_t Find(uint32_t hash) const
    {
        if (nameIDs != nullptr)
        {
            for (uint32_t i = 0; i < nameIDCount; ++i)
                if (nameIDs[i] == hash)
                    return static_cast<int32_t>(i);
            return -1;
        }
        return skeleton != nullptr ? skeleton::SkeletonFindNode(skeleton, hash) : -1;
    }
};

// Folds a missing avatar and an avatar without a skeleton into one null, so callers test a single
// pointer.
const skeleton::Skeleton* AvatarSkeleton(const AvatarConstant* avatar)
{
    return avatar != nullptr && !avatar->m_AvatarSkeleton.IsNull() ? avatar->m_AvatarSkeleton.Get() : nullptr;
}

NodeLookup FullLookup(const AvatarConstant* avatar)
{
    NodeLookup lookup;
    lookup.skeleton = AvatarSkeleton(avatar);
    return lookup;
}

// Without a name-id array both sources stay null, and Find then answers -1 for every transform.
NodeLookup OptimizedLookup(const AvatarConstant* avatar)
{
    NodeLookup lookup;
    if (avatar != nullptr && !avatar->m_SkeletonNameIDArray.IsNull())
    {
        lookup.nameIDs = avatar->m_SkeletonNameIDArray.Get();
        lookup.nameIDCount = avatar->m_SkeletonNameIDCount;
    }
    return lookup;
}

const char* NameOf(const Transform& transform)
{
    GameObject* go = transform.GetGameObjectPtr();
    return go != nullptr ? go->GetName() : "";
}

// A descendant whose own animator has a controller drives its subtree itself: two animators never
// write one transform (their evaluation jobs would race).
bool HasOwnAnimator(const Transform& transform)
{
    GameObject* go = transform.GetGameObjectPtr();
    const Animator* animator = go != nullptr ? go->QueryComponent<Animator>() : nullptr;
    return animator != nullptr && animator->IsValid();
}

// Walks parents before children and passes the running CRC state down, so each name is hashed once
// per transform rather than the whole path again. For root > A > B the list holds the hashes of
// "", "A" and "A/B", in that order.
void GenerateTransformBindingMapRecursive(Transform& transform, uint32_t state, const NodeLookup& lookup,
                                          BoundTransforms& out)
{
    // The list stores the inverted state, but the recursion needs the raw one, because a CRC can
    // be continued only from its raw state.
    const uint32_t hash = ~state;
    out.push_back({hash, &transform, lookup.Find(hash)});
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
    {
        Transform& child = transform.GetChild(i);
        // Leaves out the child together with everything below it. The root is never tested, so an
        // animator does not exclude itself.
        if (!HasOwnAnimator(child))
            GenerateTransformBindingMapRecursive(child, AppendPathToHash(state, NameOf(child)), lookup, out);
    }
}

BoundTransforms BuildBoundTransforms(Transform& root, const NodeLookup& lookup)
{
    BoundTransforms list;
    GenerateTransformBindingMapRecursive(root, kEmptyPathState, lookup, list);
    return list;
}

// Takes the first match in walk order. Of two siblings with the same name only the earlier one is
// ever bound, and the same holds for whatever lies under them at equal paths.
const BoundTransform* FindByPath(const BoundTransforms& list, uint32_t path)
{
    for (const BoundTransform& b : list)
        if (b.pathHash == path)
            return &b;
    return nullptr;
}

// Null stands for an empty array as well as for a failed allocation, so callers test the pointer
// or set the count to 0 before they loop.
template <class T> T* NewArray(memory::Allocator& allocator, uint64_t count, size_t alignment = alignof(T))
{
    return count != 0 ? allocator.ConstructArray<T>(static_cast<size_t>(count), alignment) : nullptr;
}

// One transform is often the target of several curves, such as position, rotation and scale. The
// HasEvent test registers it once per constant, and that one event handles all its curves.
void Subscribe(Object* target, EventCallback callback, void* constant)
{
    if (target != nullptr && !target->HasEvent(callback, constant))
        target->AddEvent(callback, constant);
}

void Unsubscribe(Object* target, EventCallback callback, void* constant)
{
    if (target != nullptr)
        target->RemoveEvent(callback, constant);
}

// A deleted transform leaves every node and exposed entry that held it.
void AvatarBindingTargetEvent(void* userData, void* sender, int eventId)
{
    if (eventId != kWillDestroyEvent)
        return;
    // Slots are emptied rather than removed: nodeTransforms is indexed by skeleton node, so
    // closing a gap would shift every later node. The writers skip null entries.
    auto* constant = static_cast<AvatarBindingConstant*>(userData);
    for (uint64_t i = 0; i < constant->nodeTransformCount; ++i)
        if (constant->nodeTransforms[i] == sender)
            constant->nodeTransforms[i] = nullptr;
    for (uint64_t i = 0; i < constant->exposedCount; ++i)
        if (constant->exposed[i].transform == sender)
            constant->exposed[i].transform = nullptr;
}

// A deleted target leaves its curves empty.
void GenericBindingTargetEvent(void* userData, void* sender, int eventId)
{
    if (eventId != kWillDestroyEvent)
        return;
    auto* constant = static_cast<AnimatorGenericBindingConstant*>(userData);
    // The sender is compared by address in every curve, without stopping at the first hit, because
    // several curves can share one target.
    auto clear = [sender](BoundCurve* curves, uint64_t count) {
        for (uint64_t i = 0; i < count; ++i)
            if (curves[i].target == sender)
                curves[i] = BoundCurve();
    };
    clear(constant->transformCurves, constant->transformCurveCount);
    clear(constant->floatCurves, constant->floatCurveCount);
    clear(constant->objectCurves, constant->objectCurveCount);
}

// The constant's own address is the user data of each event. It must not move, and
// UnregisterAvatarBindingObjects must run before it is freed.
void SubscribeAvatar(AvatarBindingConstant* constant)
{
    for (uint64_t i = 0; i < constant->nodeTransformCount; ++i)
        Subscribe(constant->nodeTransforms[i], &AvatarBindingTargetEvent, constant);
    for (uint64_t i = 0; i < constant->exposedCount; ++i)
        Subscribe(constant->exposed[i].transform, &AvatarBindingTargetEvent, constant);
}

void SubscribeGeneric(AnimatorGenericBindingConstant* constant)
{
    for (BoundCurve* curves : {constant->transformCurves, constant->floatCurves, constant->objectCurves})
    {
        // The count is picked by comparing pointers. When several arrays are null the comparison
        // may pick another array's count, which does no harm because the loop below does not run
        // for a null array.
        const uint64_t count = curves == constant->transformCurves ? constant->transformCurveCount
                               : curves == constant->floatCurves   ? constant->floatCurveCount
                                                                   : constant->objectCurveCount;
        for (uint64_t i = 0; curves != nullptr && i < count; ++i)
            Subscribe(curves[i].target, &GenericBindingTargetEvent, constant);
    }
}

math::float4 Normalized(const math::float4& q)
{
    const float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // Reciprocal square-root estimate, refined by two Newton-Raphson steps.
    float r = 1.0f / std::sqrt(lengthSquared);
    // At the exact value the factor is 1 and r stays put: for a squared length of 4 and r = 0.5 it
    // is 1.5 - 0.5 * 4 * 0.25 = 1.
    r = r * (1.5f - 0.5f * lengthSquared * r * r);
    r = r * (1.5f - 0.5f * lengthSquared * r * r);
    return math::float4(q.x * r, q.y * r, q.z * r, q.w * r);
}

Vector3f ToVector(const math::float4& v)
{
    return Vector3f(v.x, v.y, v.z);
}

Quaternionf ToQuaternion(const math::float4& q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}

// The ordinal counts within the array of its own kind, not across all curves. No notification is
// sent from here, so the caller has to see to it that SendTransformChangedToModifiedTransforms
// runs once the writes are done.
void WriteTransformValue(Transform& transform, int kind, const ValueArray& values, uint32_t ordinal, bool compare)
{
    switch (kind)
    {
        case kGenericBindPosition:
        {
            const Vector3f p = ToVector(values.m_PositionValues[ordinal]);
            compare ? transform.SetLocalPositionOnCompareWithoutNotification(p)
                    : transform.SetLocalPositionWithoutNotification(p);
            break;
        }
        case kGenericBindRotation:
        {
            // The stored rotation need not have unit length, so it is normalized just before it
            // reaches the transform.
            const Quaternionf q = ToQuaternion(Normalized(values.m_QuaternionValues[ordinal]));
            compare ? transform.SetLocalRotationOnCompareWithoutNotification(q)
                    : transform.SetLocalRotationWithoutNotification(q);
            break;
        }
        case kGenericBindScale:
        {
            const Vector3f s = ToVector(values.m_ScaleValues[ordinal]);
            compare ? transform.SetLocalScaleOnCompareWithoutNotification(s)
                    : transform.SetLocalScaleWithoutNotification(s);
            break;
        }
        default: break;
    }
}

// The reference value of a constant transform binding: the transform's current local value, or
// the rest pose of the avatar-skeleton node at its path.
bool ReferenceValue(const TransformBinding& binding, const BoundTransform* bound, const AvatarConstant* avatar,
                    bool optimized, float out[4])
{
    // Returns false when there is nothing to compare with: no transform at the path, no pose entry
    // for the node, or an attribute other than 1, 2 or 3. Position and scale leave out[3] at 0 in
    // the full hierarchy, and the caller compares only as many components as the binding has.
    math::float4 value;
    if (!optimized)
    {
        if (bound == nullptr)
            return false;
        const Transform& t = *bound->transform;
        if (binding.attribute == 1)
            value = math::float4(t.GetLocalPosition().x, t.GetLocalPosition().y, t.GetLocalPosition().z, 0);
        else if (binding.attribute == 2)
        {
            const Quaternionf q = t.GetLocalRotation();
            value = math::float4(q.x, q.y, q.z, q.w);
        }
        else if (binding.attribute == 3)
            value = math::float4(t.GetLocalScale().x, t.GetLocalScale().y, t.GetLocalScale().z, 0);
        else
            return false;
    }
    else
    {
        const skeleton::Skeleton* skeleton = AvatarSkeleton(avatar);
        // In an optimized hierarchy the caller's bound pointer is always null, so the node is
        // looked up from the binding's path hash instead.
        const int32_t node = skeleton != nullptr ? skeleton::SkeletonFindNode(skeleton, binding.path) : -1;
        if (node < 0 || avatar->m_AvatarSkeletonPose.IsNull() ||
            static_cast<uint32_t>(node) >= avatar->m_AvatarSkeletonPose->m_Count)
            return false;
        const math::xform& x = avatar->m_AvatarSkeletonPose->m_X[node];
        value = binding.attribute == 1 ? x.t : binding.attribute == 2 ? x.q : binding.attribute == 3 ? x.s : x.t;
        if (binding.attribute < 1 || binding.attribute > 3)
            return false;
    }
    out[0] = value.x, out[1] = value.y, out[2] = value.z, out[3] = value.w;
    return true;
}

// Bindings from animatedTransformCount on are constant. One that already equals its reference
// value need not be written, but only a tail can be cut off, because curves and values are matched
// by position. The result is the number of leading bindings to keep, never less than the animated
// ones.
uint64_t CalculateTransformBindingSizeBasedOnConstantOptimization(const AnimationSetBindings& set,
                                                                  const std::vector<const BoundTransform*>& found,
                                                                  const AvatarConstant* avatar, bool optimized)
{
    uint64_t kept = set.animatedTransformCount;
    uint64_t offset = 0;
    for (uint64_t i = set.animatedTransformCount; i < set.transformBindingCount; ++i)
    {
        const TransformBinding& binding = set.transformBindings[i];
        const int count = GetCurveCountForBindingType(binding.attribute);
        float reference[4];
        // A binding without a reference value is no reason to keep anything. The second test keeps
        // the reads inside constantValues.
        if (ReferenceValue(binding, found[i], avatar, optimized, reference) && offset + count <= set.constantValueCount)
            for (int c = 0; c < count; ++c)
                if (std::fabs(set.constantValues[offset + c] - reference[c]) >= 1e-5f)
                {
                    // Later differences overwrite earlier ones, so the last one decides. With 4
                    // animated bindings of 7, a difference at index 5 alone gives 6: index 4 stays
                    // although it is equal, and index 6 is dropped.
                    kept = i + 1;
                    break;
                }
        // Advances for skipped and equal bindings too, because the constant values lie one after
        // another. If index 4 takes 3 floats, index 5 starts at offset 3 whatever the comparison
        // said.
        offset += static_cast<uint64_t>(count);
    }
    return kept;
}

// Builds the controller's side of the bindings: the value layout, an array of defaults in that
// layout, the map from skeleton nodes to value ordinals, and one root motion flag per layer. The
// map and the defaults are filled afterwards by BindControllerTQSMap and InitializeDefaultValues.
ControllerBindingConstant* CreateControllerBindingConstant(const ControllerConstant* controller,
                                                           const AnimationSet* set, const ValueArrayConstant* setValues,
                                                           uint32_t count, const AvatarConstant* avatar,
                                                           memory::Allocator& allocator)
{
    auto* constant = allocator.Construct<ControllerBindingConstant>(8);
    if (constant == nullptr)
        return nullptr;
    *constant = ControllerBindingConstant();
    const skeleton::Skeleton* skeleton = AvatarSkeleton(avatar);
    if (skeleton != nullptr && skeleton->m_Count > 0)
    {
        constant->skeletonNodeCount = skeleton->m_Count;
        constant->skeletonTQSMap = NewArray<SkeletonTQSMap>(allocator, skeleton->m_Count, 4);
    }
    // The count is capped at what the set holds. Without a set the layout is an empty one, so the
    // defaults can be created from it in the same way.
    constant->valuesConstant =
        setValues != nullptr ? CreateValueArrayConstantCopy(setValues, std::min(count, setValues->m_Count), allocator)
                             : CreateValueArrayConstant(kFloatType, 0, allocator);
    constant->defaultValues = CreateValueArray(constant->valuesConstant, allocator);
    // Taken from the skeleton's own id table so that it can be compared with the path hashes in
    // the layer masks. Without a usable bone index it is 0, and the masks are searched for that
    // hash.
    const uint32_t rootMotionID = skeleton != nullptr && avatar->m_RootMotionBoneIndex >= 0 &&
                                          static_cast<uint32_t>(avatar->m_RootMotionBoneIndex) < skeleton->m_Count
                                      ? skeleton->m_ID[avatar->m_RootMotionBoneIndex]
                                      : 0;
    constant->layerCount = controller != nullptr ? controller->m_LayerCount : 0;
    constant->layerRootMotionMask = NewArray<bool>(allocator, constant->layerCount, 1);
    for (uint32_t l = 0; constant->layerRootMotionMask != nullptr && l < constant->layerCount; ++l)
    {
        const skeleton::SkeletonMask* mask = controller->m_LayerArray[l]->m_SkeletonMask.Get();
        // A layer without a mask, or whose mask does not list the bone, stays off. The first
        // matching entry decides, and any weight above 0 turns the layer on.
        bool on = false;
        for (uint32_t e = 0; mask != nullptr && e < mask->m_Count; ++e)
            if (mask->m_Data[e].m_PathHash == rootMotionID)
            {
                on = mask->m_Data[e].m_Weight > 0;
                break;
            }
        constant->layerRootMotionMask[l] = on;
    }
    // These three are borrowed. DestroyControllerBindingConstant does not free them, so they must
    // outlive this constant.
    constant->avatar = avatar;
    constant->controller = controller;
    constant->animationSet = set;
    return constant;
}

void DestroyControllerBindingConstant(ControllerBindingConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    // The defaults were created from valuesConstant, so they go first, in the reverse order of
    // creation.
    DestroyValueArray(constant->defaultValues, allocator);
    DestroyValueArrayConstant(constant->valuesConstant, allocator);
    allocator.Deallocate(constant->skeletonTQSMap);
    allocator.Deallocate(constant->layerRootMotionMask);
    allocator.Deallocate(constant);
}

// Records for each skeleton node which position, rotation and scale value belongs to it. For the
// bindings position A, rotation A, position B, node A gets T = 0 and Q = 0, and node B gets T = 1.
void BindControllerTQSMap(const AnimationSetBindings& set, const std::vector<const BoundTransform*>& found,
                          uint64_t kept, const AvatarConstant* avatar, bool optimized,
                          ControllerBindingConstant& controller)
{
    // The map exists only if the avatar has a skeleton with at least one node, so
    // AvatarSkeleton(avatar) is not null past this point.
    if (controller.skeletonTQSMap == nullptr || kept == 0)
        return;
    int32_t ordinals[4] = {0, 0, 0, 0};
    for (uint64_t i = 0; i < kept; ++i)
    {
        const TransformBinding& binding = set.transformBindings[i];
        // Counted before the node is known, so a binding that resolves to no node still uses up
        // its value and the following ones stay aligned.
        const int32_t ordinal = binding.attribute <= 3 ? ordinals[binding.attribute]++ : -1;
        int32_t node = -1;
        // The entries of found are all null in an optimized hierarchy, hence the search by path
        // hash.
        if (optimized)
            node = skeleton::SkeletonFindNode(AvatarSkeleton(avatar), binding.path);
        else if (found[i] != nullptr)
            node = found[i]->skeletonIndex;
        if (node < 0 || static_cast<uint32_t>(node) >= controller.skeletonNodeCount || ordinal < 0)
            continue;
        SkeletonTQSMap& entry = controller.skeletonTQSMap[node];
        if (binding.attribute == 1)
            entry.m_TIndex = ordinal;
        else if (binding.attribute == 2)
            entry.m_QIndex = ordinal;
        else if (binding.attribute == 3)
            entry.m_SIndex = ordinal;
    }
}

// Fills the defaults with what the scene holds at binding time, or with the avatar's rest pose if
// the hierarchy is optimized. It must run after BindControllerTQSMap, whose map tells
// ValueFromSkeletonPose where each node's values go.
void InitializeDefaultValues(AnimatorGenericBindingConstant& constant, const AnimationSetBindings& set,
                             const AvatarConstant* avatar, bool optimized)
{
    ControllerBindingConstant& controller = *constant.controllerBindings;
    ValueArray* defaults = controller.defaultValues;
    if (defaults == nullptr)
        return;
    if (!optimized)
    {
        uint32_t ordinals[4] = {0, 0, 0, 0};
        for (uint64_t i = 0; i < constant.transformCurveCount; ++i)
        {
            const BoundCurve& curve = constant.transformCurves[i];
            const int kind = curve.bindKind;
            if (kind < kGenericBindPosition || kind > kGenericBindScale)
                continue;
            // Must count in the same way as BindControllerTQSMap and
            // SetGenericTransformPropertyValues, since all three address the same value arrays. A
            // curve without a transform takes its ordinal and leaves the default untouched.
            const uint32_t ordinal = ordinals[kind]++;
            const auto* t = static_cast<const Transform*>(curve.target);
            if (t == nullptr)
                continue;
            if (kind == kGenericBindPosition && ordinal < defaults->m_PositionCount)
                defaults->m_PositionValues[ordinal] =
                    math::float4(t->GetLocalPosition().x, t->GetLocalPosition().y, t->GetLocalPosition().z, 0);
            else if (kind == kGenericBindRotation && ordinal < defaults->m_QuaternionCount)
            {
                const Quaternionf q = t->GetLocalRotation();
                defaults->m_QuaternionValues[ordinal] = math::float4(q.x, q.y, q.z, q.w);
            }
            else if (kind == kGenericBindScale && ordinal < defaults->m_ScaleCount)
                defaults->m_ScaleValues[ordinal] =
                    math::float4(t->GetLocalScale().x, t->GetLocalScale().y, t->GetLocalScale().z, 0);
        }
    }
    else if (avatar != nullptr && !avatar->m_AvatarSkeletonPose.IsNull())
        ValueFromSkeletonPose(AvatarSkeleton(avatar), avatar->m_AvatarSkeletonPose.Get(), controller.skeletonTQSMap,
                              defaults);
    // Float curve i belongs to float value i; an unbound curve leaves its default as created.
    // Object curves follow the same rule with the int values.
    for (uint64_t i = 0; i < constant.floatCurveCount && i < defaults->m_FloatCount; ++i)
        if (constant.floatCurves[i].bindKind != kGenericUnbound)
            defaults->m_FloatValues[i] = GetBoundCurveFloatValue(constant.floatCurves[i]);
    for (uint64_t i = 0; i < constant.objectCurveCount && i < defaults->m_IntCount; ++i)
        if (constant.objectCurves[i].bindKind != kGenericUnbound)
            defaults->m_IntValues[i] = GetBoundCurveIntValue(constant.objectCurves[i]);
    // Runs last, on top of the values gathered above, and only if the set has an index array
    // relating its values to the controller's.
    const ControllerConstant* c = controller.controller;
    const AnimationSet* s = set.animationSet;
    if (c != nullptr && s != nullptr && s->m_AdditionalIndexArray != nullptr && !c->m_Values.IsNull() &&
        !c->m_DefaultValues.IsNull())
        ValueArrayReverseCopy(c->m_Values.Get(), c->m_DefaultValues.Get(), controller.valuesConstant, defaults,
                              s->m_AdditionalIndexArray);
}

// Shared by both public creators. The order matters: the list comes first, then the number of kept
// bindings, the curves, the controller constant and its map, and at the end the subscriptions and
// defaults, which read the finished curves.
AnimatorGenericBindingConstant* CreateGenericBindings(const AnimationSetBindings& set, Transform& root,
                                                      const AvatarConstant* avatar,
                                                      const ControllerConstant* controller, bool optimizeConstantCurves,
                                                      bool optimized, memory::Allocator& allocator)
{
    auto* constant = allocator.Construct<AnimatorGenericBindingConstant>(8);
    if (constant == nullptr)
        return nullptr;
    *constant = AnimatorGenericBindingConstant();
    // -1 marks a part of the root that no curve drives.
    constant->rootPositionIndex = constant->rootRotationIndex = constant->rootScaleIndex = -1;
    // The entries of found point into this vector, so it must not grow or be destroyed while they
    // are in use.
    const BoundTransforms list = BuildBoundTransforms(root, optimized ? OptimizedLookup(avatar) : FullLookup(avatar));

    // Filled only for a full hierarchy. It keeps one entry per binding, with null where the path
    // leads to no transform.
    std::vector<const BoundTransform*> found(static_cast<size_t>(set.transformBindingCount), nullptr);
    if (!optimized)
        for (uint64_t i = 0; i < set.transformBindingCount; ++i)
            found[i] = FindByPath(list, set.transformBindings[i].path);

    const uint64_t kept = optimizeConstantCurves
                              ? CalculateTransformBindingSizeBasedOnConstantOptimization(set, found, avatar, optimized)
                              : set.transformBindingCount;
    // True only if the whole constant tail was dropped. With 4 animated bindings, keeping 6 leaves
    // it false even though a seventh was cut.
    constant->constantCurvesOptimized = optimizeConstantCurves && kept == set.animatedTransformCount;

    // An optimized hierarchy gets no transform curves here; its transform bindings go into the
    // controller's skeleton map alone.
    if (!optimized)
    {
        constant->transformCurveCount = kept;
        constant->transformCurves = NewArray<BoundCurve>(allocator, kept, 8);
        int32_t ordinals[4] = {0, 0, 0, 0};
        for (uint64_t i = 0; constant->transformCurves != nullptr && i < kept; ++i)
        {
            const TransformBinding& binding = set.transformBindings[i];
            BoundCurve& curve = constant->transformCurves[i];
            // Set even when the path leads to no transform, because the writers count ordinals by
            // kind and the value array still holds a value for this curve.
            curve.bindKind = static_cast<int32_t>(binding.attribute);
            const int32_t ordinal = binding.attribute <= 3 ? ordinals[binding.attribute]++ : -1;
            if (found[i] == nullptr)
                continue;
            Transform* transform = found[i]->transform;
            curve.target = transform;
            // One RectTransform among the targets switches all transform writes of this constant
            // to the comparing setters.
            if (transform->GetClassID() == kRectTransformClassID)
                constant->hasRectTransform = true;
            constant->changedMask |= binding.attribute == 3 ? kScaleChangedMask : kTransformChangedMask;
            // Remembers the ordinals of the root's own curves, so
            // SetGenericRootTransformPropertyValues can write the root directly without walking
            // all curves.
            if (transform == &root)
            {
                if (binding.attribute == 1)
                    constant->rootPositionIndex = ordinal;
                else if (binding.attribute == 2)
                    constant->rootRotationIndex = ordinal;
                else if (binding.attribute == 3)
                    constant->rootScaleIndex = ordinal;
            }
        }
    }

    GenericAnimationBindingCache* cache = GetGenericAnimationBindingCache();
    // The transform a float or object curve binds on.
    auto transformFor = [&](uint32_t path) -> Transform* {
        if (!optimized)
        {
            const BoundTransform* b = FindByPath(list, path);
            return b != nullptr ? b->transform : nullptr;
        }
        const int32_t node = skeleton::SkeletonFindNode(AvatarSkeleton(avatar), path);
        if (node < 0)
            return nullptr;
        // Compares a position in the name-id array with a skeleton node index, so that array has
        // to follow the order of the skeleton's nodes. CreateAvatarBindingConstantOpt depends on
        // the same order when it uses the position as a pose index.
        for (const BoundTransform& b : list)
            if (b.skeletonIndex == node)
                return b.transform;
        return nullptr;
    };
    constant->floatCurveCount = set.floatBindingCount;
    constant->floatCurves = NewArray<BoundCurve>(allocator, set.floatBindingCount, 8);
    // A binding whose path has no transform keeps its default-constructed curve. It is not
    // squeezed out, because curve i must stay paired with value i.
    for (uint64_t i = 0; cache != nullptr && constant->floatCurves != nullptr && i < set.floatBindingCount; ++i)
        if (Transform* t = transformFor(set.floatBindings[i].path))
            cache->BindGeneric(set.floatBindings[i], *t, constant->floatCurves[i]);
    constant->objectCurveCount = set.objectBindingCount;
    constant->objectCurves = NewArray<BoundCurve>(allocator, set.objectBindingCount, 8);
    for (uint64_t i = 0; cache != nullptr && constant->objectCurves != nullptr && i < set.objectBindingCount; ++i)
        if (Transform* t = transformFor(set.objectBindings[i].path))
            cache->BindPPtrGeneric(set.objectBindings[i], *t, constant->objectCurves[i]);

    const AnimationSet* animationSet = set.animationSet;
    const ValueArrayConstant* setValues = animationSet != nullptr ? animationSet->m_DynamicFullValuesConstant : nullptr;
    const uint32_t valueCount = setValues != nullptr ? setValues->m_Count : 0;
    // The value layout shrinks by one entry for each dropped transform binding. With 10 values, 7
    // bindings and 6 kept, 9 is passed on; the comparison below gives 0 instead of letting the
    // unsigned subtraction wrap.
    const uint32_t dropped = static_cast<uint32_t>(set.transformBindingCount - kept);
    constant->controllerBindings = CreateControllerBindingConstant(
        controller, animationSet, setValues, valueCount >= dropped ? valueCount - dropped : 0, avatar, allocator);
    if (constant->controllerBindings != nullptr)
        BindControllerTQSMap(set, found, kept, avatar, optimized, *constant->controllerBindings);
    // Needs the targets in place, since it subscribes to whatever objects the curves point to by
    // now.
    SubscribeGeneric(constant);
    if (constant->controllerBindings != nullptr)
        InitializeDefaultValues(*constant, set, avatar, optimized);
    return constant;
}
} // namespace

// Continues a path's CRC by one name. The state goes in and comes out raw; inverting it gives the
// path hash. Starting from the empty state, "A" and then "B" lead to the same state as the single
// string "A/B".
uint32_t AppendPathToHash(uint32_t state, const char* name)
{
    // A separator is added only after something has been hashed, so paths do not begin with a
    // slash. An empty name directly under the root therefore keeps the root's hash, whereas under
    // "A" it yields the hash of "A/".
    if (state != kEmptyPathState)
        state = crc32_table::kEntries.values[(state ^ '/') & 0xFFu] ^ (state >> 8);
    for (const char* c = name; *c != 0; ++c)
        state = crc32_table::kEntries.values[(state ^ static_cast<uint8_t>(*c)) & 0xFFu] ^ (state >> 8);
    return state;
}

// Binds the transforms that a humanoid pose is written to, indexed by skeleton node. Null comes
// back only if the constant itself cannot be allocated; with no skeleton or no node array the
// result is a usable constant without nodes.
AvatarBindingConstant* CreateAvatarBindingConstant(Transform& root, const AvatarConstant* avatar,
                                                   memory::Allocator& allocator)
{
    auto* constant = allocator.Construct<AvatarBindingConstant>(8);
    if (constant == nullptr)
        return nullptr;
    *constant = AvatarBindingConstant();
    const skeleton::Skeleton* skeleton = AvatarSkeleton(avatar);
    if (skeleton == nullptr || skeleton->m_Count == 0)
        return constant;
    const BoundTransforms list = BuildBoundTransforms(root, FullLookup(avatar));
    constant->nodeTransformCount = skeleton->m_Count;
    constant->nodeTransforms = NewArray<Transform*>(allocator, skeleton->m_Count, 8);
    if (constant->nodeTransforms == nullptr)
    {
        // The loops over the nodes go by this count and do not test the array, so the two must
        // agree.
        constant->nodeTransformCount = 0;
        return constant;
    }
    // The nodes a humanoid needs: the first human node's with its ancestors, and every mapped one.
    std::vector<bool> marked(skeleton->m_Count, false);
    const int32_t* humanIndex = avatar->m_HumanSkeletonIndexArray.Get();
    // An avatar without a human marks no node, so every slot stays empty and changedMask is never
    // set.
    const uint32_t humanCount = avatar->m_Human.IsNull() ? 0 : avatar->m_HumanSkeletonIndexCount;
    for (uint32_t i = 0; humanIndex != nullptr && i < humanCount; ++i)
    {
        int32_t node = humanIndex[i];
        if (node < 0 || static_cast<uint32_t>(node) >= skeleton->m_Count)
            continue;
        // Climbs from the first human node to the top of the skeleton. If node 3 has parent 1 and
        // that has parent 0, then 3, 1 and 0 are marked. Reaching a marked node ends the climb.
        if (i == 0)
            for (int32_t n = node; n >= 0 && static_cast<uint32_t>(n) < skeleton->m_Count && !marked[n];
                 n = skeleton->m_Node[n].m_ParentId)
                marked[n] = true;
        marked[node] = true;
    }
    for (const BoundTransform& b : list)
    {
        // The first transform in walk order keeps the node if two of them resolve to it.
        if (b.skeletonIndex < 0 || !marked[b.skeletonIndex] || constant->nodeTransforms[b.skeletonIndex] != nullptr)
            continue;
        constant->nodeTransforms[b.skeletonIndex] = b.transform;
        constant->changedMask = kTransformChangedMask;
    }
    SubscribeAvatar(constant);
    return constant;
}

// Finds the transforms of an optimized hierarchy that follow a node of the skeleton pose. They go
// into a compact list with pose indices instead of an array over all nodes.
AvatarBindingConstant* CreateAvatarBindingConstantOpt(Transform& root, const AvatarConstant* avatar,
                                                      memory::Allocator& allocator)
{
    auto* constant = allocator.Construct<AvatarBindingConstant>(8);
    if (constant == nullptr)
        return nullptr;
    *constant = AvatarBindingConstant();
    const BoundTransforms list = BuildBoundTransforms(root, OptimizedLookup(avatar));
    const skeleton::Skeleton* skeleton = AvatarSkeleton(avatar);
    std::vector<ExposedTransform> exposed;
    for (const BoundTransform& b : list)
    {
        // Only direct children of the root qualify. Their path is just their name, so the path
        // hash can be matched against a name id.
        if (b.transform->GetParent() != &root)
            continue;
        // Both indices start as the child's own node; only the pose index may be replaced below.
        ExposedTransform entry{b.transform, b.skeletonIndex, b.skeletonIndex};
        GameObject* go = b.transform->GetGameObjectPtr();
        auto* renderer = go != nullptr ? go->QueryComponent<SkinnedMeshRenderer>() : nullptr;
        Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
        // A skinned mesh follows its root bone instead of its own node. A renderer that matches no
        // name id starts with -1, and with a root bone at node 12 it ends as skeletonIndex -1 and
        // poseIndex 12, so it is still exposed.
        if (mesh != nullptr && mesh->GetRootBoneNameHash() != 0 && skeleton != nullptr)
        {
            const int32_t node = skeleton::SkeletonFindNode(skeleton, mesh->GetRootBoneNameHash());
            if (node >= 0)
                entry.poseIndex = node;
        }
        if (entry.poseIndex != -1)
            exposed.push_back(entry);
    }
    constant->exposedCount = exposed.size();
    constant->exposed = NewArray<ExposedTransform>(allocator, exposed.size(), 8);
    if (constant->exposed == nullptr)
        constant->exposedCount = 0;
    for (uint64_t i = 0; i < constant->exposedCount; ++i)
        constant->exposed[i] = exposed[i];
    SubscribeAvatar(constant);
    return constant;
}

// Removes the events but leaves the arrays alone, so DestroyAvatarBindingConstant can still walk
// them afterwards.
void UnregisterAvatarBindingObjects(AvatarBindingConstant* constant)
{
    if (constant == nullptr)
        return;
    for (uint64_t i = 0; i < constant->nodeTransformCount; ++i)
        Unsubscribe(constant->nodeTransforms[i], &AvatarBindingTargetEvent, constant);
    for (uint64_t i = 0; i < constant->exposedCount; ++i)
        Unsubscribe(constant->exposed[i].transform, &AvatarBindingTargetEvent, constant);
}

void DestroyAvatarBindingConstant(AvatarBindingConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    // Has to come first: it reads the arrays freed below, and an event left behind would later
    // call back with the address of a freed constant.
    UnregisterAvatarBindingObjects(constant);
    allocator.Deallocate(constant->nodeTransforms);
    allocator.Deallocate(constant->exposed);
    allocator.Deallocate(constant);
}

AnimatorGenericBindingConstant* CreateAnimatorGenericBindings(const AnimationSetBindings& set, Transform& root,
                                                              const AvatarConstant* avatar,
                                                              const ControllerConstant* controller,
                                                              bool optimizeConstantCurves, memory::Allocator& allocator)
{
    // Paths resolve to transforms in the scene, and constant curves are compared with the
    // transforms' current local values.
    return CreateGenericBindings(set, root, avatar, controller, optimizeConstantCurves, false, allocator);
}

AnimatorGenericBindingConstant* CreateAnimatorGenericBindingsOpt(const AnimationSetBindings& set, Transform& root,
                                                                 const AvatarConstant* avatar,
                                                                 const ControllerConstant* controller,
                                                                 bool optimizeConstantCurves,
                                                                 memory::Allocator& allocator)
{
    // Paths resolve through the avatar's skeleton, and constant curves are compared with its rest
    // pose.
    return CreateGenericBindings(set, root, avatar, controller, optimizeConstantCurves, true, allocator);
}

void UnregisterGenericBindingObjects(AnimatorGenericBindingConstant* constant)
{
    if (constant == nullptr)
        return;
    // A target shared by several curves is passed to Unsubscribe once per curve, although
    // Subscribe registered it a single time.
    auto remove = [constant](BoundCurve* curves, uint64_t count) {
        for (uint64_t i = 0; curves != nullptr && i < count; ++i)
            Unsubscribe(curves[i].target, &GenericBindingTargetEvent, constant);
    };
    remove(constant->transformCurves, constant->transformCurveCount);
    remove(constant->floatCurves, constant->floatCurveCount);
    remove(constant->objectCurves, constant->objectCurveCount);
}

void DestroyAnimatorGenericBindings(AnimatorGenericBindingConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    // The targets are read from the curve arrays, so the events must go before the arrays and the
    // constant do.
    UnregisterGenericBindingObjects(constant);
    DestroyControllerBindingConstant(constant->controllerBindings, allocator);
    allocator.Deallocate(constant->transformCurves);
    allocator.Deallocate(constant->floatCurves);
    allocator.Deallocate(constant->objectCurves);
    allocator.Deallocate(constant);
}

// Writes each transform curve from the value array of its kind, leaving out the transform given as
// skip, for instance a root that is written separately. Notifications are left to
// SetTransformPropertyApplyMainThread or the root writer.
void SetGenericTransformPropertyValues(const AnimatorGenericBindingConstant& bindings, const ValueArray& values,
                                       Transform* skip)
{
    uint32_t ordinals[4] = {0, 0, 0, 0};
    const bool compare = bindings.hasRectTransform;
    for (uint64_t i = 0; i < bindings.transformCurveCount; ++i)
    {
        const BoundCurve& curve = bindings.transformCurves[i];
        const int kind = curve.bindKind;
        if (kind < kGenericBindPosition || kind > kGenericBindScale)
            continue;
        // Advanced before the target is tested. A skipped or missing transform still uses up its
        // value; otherwise every later curve of that kind would get its neighbour's.
        const uint32_t ordinal = ordinals[kind]++;
        auto* transform = static_cast<Transform*>(curve.target);
        if (transform != nullptr && transform != skip)
            WriteTransformValue(*transform, kind, values, ordinal, compare);
    }
}

// Writes the root's own curves through the ordinals saved at creation. The notification at the end
// goes out even when none of the three is set, which HasGenericRootTransformPropertyValues lets a
// caller find out beforehand.
void SetGenericRootTransformPropertyValues(const AnimatorGenericBindingConstant& bindings, const ValueArray& values,
                                           Transform& root)
{
    const bool compare = bindings.hasRectTransform;
    if (bindings.rootPositionIndex != -1)
        WriteTransformValue(root, kGenericBindPosition, values, static_cast<uint32_t>(bindings.rootPositionIndex),
                            compare);
    if (bindings.rootRotationIndex != -1)
        WriteTransformValue(root, kGenericBindRotation, values, static_cast<uint32_t>(bindings.rootRotationIndex),
                            compare);
    if (bindings.rootScaleIndex != -1)
        WriteTransformValue(root, kGenericBindScale, values, static_cast<uint32_t>(bindings.rootScaleIndex), compare);
    root.SendTransformChangedToModifiedTransforms();
}

bool HasGenericRootTransformPropertyValues(const AnimatorGenericBindingConstant& bindings)
{
    return bindings.rootPositionIndex != -1 || bindings.rootRotationIndex != -1 || bindings.rootScaleIndex != -1;
}

// Copies the local human pose to the bound nodes, position and rotation only, leaving scale as it
// is. Sends no notification itself.
void SetHumanTransformPropertyValues(const AvatarBindingConstant& bindings, const skeleton::SkeletonPose& localPose)
{
    const uint64_t count = std::min<uint64_t>(bindings.nodeTransformCount, localPose.m_Count);
    // Starts at 1, so the transform bound to node 0 is never written here. Nodes that were not
    // marked at creation, or whose transform was destroyed, are null and skipped.
    for (uint64_t i = 1; i < count; ++i)
    {
        Transform* transform = bindings.nodeTransforms[i];
        if (transform == nullptr)
            continue;
        const math::xform& x = localPose.m_X[i];
        transform->SetLocalPositionWithoutNotification(ToVector(x.t));
        transform->SetLocalRotationWithoutNotification(ToQuaternion(Normalized(x.q)));
    }
}

void SetTransformPropertyApplyMainThread(Transform& root, const AnimatorGenericBindingConstant& generic,
                                         const AvatarBindingConstant& avatar)
{
    // The masks are set when the bindings are created, not when values are written. They tell
    // whether anything is bound that could have been written, so the notice also goes out if no
    // value differed.
    if (generic.changedMask != 0 || avatar.changedMask != 0)
        root.SendTransformChangedToModifiedTransforms();
}

void SetFlattenedSkeletonTransformsMainThread(const AvatarBindingConstant& bindings,
                                              const skeleton::SkeletonPose& globalPose, const AvatarConstant&)
{
    for (uint64_t i = 0; i < bindings.exposedCount; ++i)
    {
        const ExposedTransform& entry = bindings.exposed[i];
        // The transform is null after its destruction, and the pose passed in may have fewer nodes
        // than the skeleton the index came from.
        if (entry.transform == nullptr || entry.poseIndex < 0 ||
            static_cast<uint32_t>(entry.poseIndex) >= globalPose.m_Count)
            continue;
        const math::xform& x = globalPose.m_X[entry.poseIndex];
        // Reads the global pose and sets position and rotation together, unlike the other pose
        // writer, which sets local values one by one.
        entry.transform->SetPositionAndRotationSafe(ToVector(x.t), ToQuaternion(Normalized(x.q)));
    }
}

namespace
{
// Writes value i through curve i; an object is awoken once for each stretch of its changed
// curves that no changed curve of another object interrupts.
template <class Value, class Write>
void WriteFieldCurves(const BoundCurve* curves, uint64_t count, const Value* values, Write write)
{
    // The object whose changes are still waiting for their awake call. Changed curves on A, A, B,
    // A lead to three calls, for A, B and A again, so curves of one object should lie next to each
    // other.
    Object* tracked = nullptr;
    for (uint64_t i = 0; i < count; ++i)
    {
        const BoundCurve& curve = curves[i];
        // A write that reports no change leaves the tracked object as it is, so unchanged objects
        // are neither awoken nor break up another object's stretch.
        if (curve.bindKind == kGenericUnbound || !write(curve, values[i]))
            continue;
        if (curve.target != tracked)
        {
            if (tracked != nullptr)
                BoundCurveValueAwakeGeneric(*tracked);
            tracked = curve.target;
        }
    }
    // The last stretch has no following object to trigger its call.
    if (tracked != nullptr)
        BoundCurveValueAwakeGeneric(*tracked);
}
} // namespace

void SetGenericFloatPropertyValues(const AnimatorGenericBindingConstant& bindings, const ValueArray& values)
{
    // The smaller of the two counts bounds the loop, so a value array shorter than the curve list
    // leaves the remaining curves unwritten.
    WriteFieldCurves(bindings.floatCurves, std::min<uint64_t>(bindings.floatCurveCount, values.m_FloatCount),
                     values.m_FloatValues.Get(),
                     [](const BoundCurve& curve, float value) { return SetBoundCurveFloatValue(curve, value); });
}

void SetGenericPPtrPropertyValues(const AnimatorGenericBindingConstant& bindings, const ValueArray& values)
{
    // Object curves take their values from the int array, the same one InitializeDefaultValues
    // fills for them.
    WriteFieldCurves(bindings.objectCurves, std::min<uint64_t>(bindings.objectCurveCount, values.m_IntCount),
                     values.m_IntValues.Get(), &SetBoundCurveIntValue);
}
