/*
 * Merges the curve bindings of a controller's clips into one shared set of value slots.
 * CreateAnimationSetBindings gathers the distinct bindings in a hash map, sorts them, numbers them
 * by kind, then walks the clips again to record which curve feeds which slot. Descriptors, layer
 * masks and parameter links are built from the same sorted lists. The passes share the map
 * entries: the first settles animated or constant, the second writes slot and curve count, the
 * third reads them. The result comes from the caller's allocator and is released by
 * DestroyAnimationSetBindings.
 */
#include "Runtime/Animation/AnimationSetBindings.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/torvel/animation/avatar.h"
#include "Runtime/torvel/animation/clipmuscle.h"
#include "Runtime/torvel/animation/controllerconstant.h"
#include "Runtime/torvel/keyword.h"

using namespace torvel;
using namespace torvel::animation;

namespace
{
constexpr int kAnimatorClassID = 95;

// A binding moves from new to constant or animated, and from constant to animated, but not back:
// one clip that animates it or holds another value settles it for the whole set.
enum BindingState
{
    kNew = 0,
    kConstant = 2,
    kAnimated = 3,
};

// One distinct binding across all clips.
struct BoundIndex
{
    // kLastType and index -1 mean that the binding has no slot, as for muscle bindings. The index
    // counts within its own value kind, so a position and a float can both have index 0.
    int32_t valueType = kLastType;
    int32_t index = -1;
    int32_t curveCount = 0;
    int32_t state = kNew;
    // The values of the first clip that holds the binding constant, against which later clips are
    // compared. Four floats are enough for a rotation, the widest property.
    float values[4] = {};
};

// Bindings the ordering holds equal are one entry: a transform binding is its attribute and path.
struct SameBinding
{
    bool operator()(const GenericBinding& a, const GenericBinding& b) const
    {
        // A transform binding and any other binding are never the same, even when path and
        // attribute agree.
        if (IsTransformBinding(a) || IsTransformBinding(b))
            return IsTransformBinding(a) && IsTransformBinding(b) && a.attribute == b.attribute && a.path == b.path;
        return a.classID == b.classID && a.isPPtrCurve == b.isPPtrCurve && a.customType == b.customType &&
               a.path == b.path && a.script.GetInstanceID() == b.script.GetInstanceID() && a.attribute == b.attribute;
    }
};
// Bindings that SameBinding holds equal must hash alike. So class, kind, flag and script are mixed
// in for non-transform bindings and left out for transforms, whose equality ignores them.
struct BindingHash
{
    size_t operator()(const GenericBinding& b) const
    {
        uint64_t h = (static_cast<uint64_t>(b.path) << 32) ^ b.attribute;
        if (!IsTransformBinding(b))
            h ^= (static_cast<uint64_t>(b.classID) << 16 | static_cast<uint64_t>(b.customType) << 8 | b.isPPtrCurve) *
                     0x9e3779b97f4a7c15ULL ^
                 static_cast<uint64_t>(static_cast<uint32_t>(b.script.GetInstanceID())) * 0xc2b2ae3d27d4eb4fULL;
        // The path sits in the upper 32 bits; these shifts and the multiplication carry it down
        // into the low bits, so that paths also tell buckets apart.
        h ^= h >> 29;
        h *= 0xbf58476d1ce4e5b9ULL;
        return static_cast<size_t>(h ^ (h >> 32));
    }
};
// Gathered by hash, then put in binding order once: a search tree of thousands of bindings cost
// more than linear growth in its node allocations and comparisons.
typedef std::unordered_map<GenericBinding, BoundIndex, BindingHash, SameBinding> BindingMap;

// A distinct binding with its place in the set's order as three words compared in turn: animated
// bindings before constant ones, then the binding order of BindingLess (signed class and script
// ids offset so unsigned comparison keeps their order).
struct OrderedBinding
{
    // The pointers lead into the gathering map, which must outlive this entry. Slot numbers
    // written through bound are the ones the per-clip pass looks up later.
    uint64_t key[3];
    const GenericBinding* binding;
    BoundIndex* bound;

    // Builds the key from the binding and its settled state, so it must run after the clips have
    // been gathered. An animated position gets key[0] = 1; a constant one gets the same value with
    // bit 63 set and sorts behind all animated bindings.
    static OrderedBinding Of(const GenericBinding& b, BoundIndex& bound)
    {
        const uint64_t constant = bound.state == kAnimated ? 0 : 1;
        OrderedBinding o{{constant << 63, 0, 0}, &b, &bound};
        if (IsTransformBinding(b))
        {
            o.key[0] |= b.attribute;
            o.key[1] = b.path;
        }
        else
        {
            // Flipping the top bit makes signed order hold for unsigned words: class id -1
            // (0xFFFF) becomes 0x7FFF and class id 95 becomes 0x805F, so -1 still comes first.
            const uint64_t classID = static_cast<uint16_t>(b.classID ^ 0x8000u);
            // Bit 62 puts these bindings after the transforms of the same state. Below it come the
            // class in bits 16 to 31, the object-reference flag in bit 8 and the custom kind in
            // the low 8 bits, which it must not exceed.
            o.key[0] |= uint64_t(1) << 62 | classID << 16 | uint64_t(b.isPPtrCurve) << 8 | b.customType;
            o.key[1] = uint64_t(b.path) << 32 | (static_cast<uint32_t>(b.script.GetInstanceID()) ^ 0x80000000u);
            o.key[2] = b.attribute;
        }
        return o;
    }
    bool operator<(const OrderedBinding& other) const
    {
        if (key[0] != other.key[0])
            return key[0] < other.key[0];
        if (key[1] != other.key[1])
            return key[1] < other.key[1];
        return key[2] < other.key[2];
    }
};

// Animated curves of a clip: the streamed and dense ones; the constant curves follow them.
uint32_t AnimatedCurveCount(const ClipMuscleConstant& muscle)
{
    if (muscle.m_Clip.IsNull())
        return 0;
    return muscle.m_Clip->m_StreamedClip.curveCount + muscle.m_Clip->m_DenseClip.m_CurveCount;
}

const ConstantClip* ConstantCurves(const ClipMuscleConstant& muscle)
{
    return muscle.m_Clip.IsNull() ? nullptr : &muscle.m_Clip->m_ConstantClip;
}

// Returns null for an empty list as well as for a failed allocation. The elements are copied, so
// the vector may go away afterwards.
template <class T> T* CopyList(const std::vector<T>& list, memory::Allocator& allocator, std::size_t alignment)
{
    if (list.empty())
        return nullptr;
    T* copy = allocator.ConstructArray<T>(list.size(), alignment);
    if (copy != nullptr)
        std::copy(list.begin(), list.end(), copy);
    return copy;
}

// Starts the slots at -1, meaning that the clip has no curve for the slot. Null stands for a kind
// without slots or a failed allocation.
int16_t* NewIndexArray(uint32_t count, memory::Allocator& allocator)
{
    if (count == 0)
        return nullptr;
    int16_t* array = allocator.ConstructArray<int16_t>(count, 2);
    for (uint32_t i = 0; array != nullptr && i < count; ++i)
        array[i] = -1;
    return array;
}

// Must agree with the kinds given to the slots in CreateAnimationSetBindings, since the
// descriptors are numbered from this result.
ValueType TransformValueType(uint32_t attribute)
{
    switch (attribute)
    {
        case 1: return kPositionType;
        case 2: return kQuaternionType;
        case 3: return kScaleType;
        default: return kLastType;
    }
}

// Finds the flag by the value's kind and its index within that kind. Null means an unknown kind,
// an absent array or an index past its end, and the caller skips the value.
bool* MaskBit(ValueArrayMask& mask, const ValueConstant& value)
{
    bool* bits = nullptr;
    uint32_t count = 0;
    switch (value.m_Type)
    {
        case kFloatType: bits = mask.m_FloatValues.Get(), count = mask.m_FloatCount; break;
        case kInt32Type: bits = mask.m_IntValues.Get(), count = mask.m_IntCount; break;
        case kPositionType: bits = mask.m_PositionValues.Get(), count = mask.m_PositionCount; break;
        case kQuaternionType: bits = mask.m_QuaternionValues.Get(), count = mask.m_QuaternionCount; break;
        case kScaleType: bits = mask.m_ScaleValues.Get(), count = mask.m_ScaleCount; break;
        default: return nullptr;
    }
    return bits != nullptr && value.m_Index < count ? bits + value.m_Index : nullptr;
}

// With no skeleton mask every value is enabled; with one, floats always and the others when an
// element of positive weight carries the value's id.
void FillLayerMask(ValueArrayMask& mask, const ValueArrayConstant& values, const skeleton::SkeletonMask* skeletonMask)
{
    const bool unmasked = skeletonMask == nullptr || skeletonMask->m_Count == 0;
    for (uint32_t i = 0; i < values.m_Count; ++i)
    {
        const ValueConstant& value = values.m_ValueArray[i];
        bool* bit = MaskBit(mask, value);
        if (bit == nullptr)
            continue;
        bool enabled = unmasked || value.m_Type == kFloatType;
        // The test of enabled comes first for a reason: without a mask enabled is already true, so
        // the null skeletonMask is not dereferenced.
        for (uint32_t e = 0; !enabled && e < skeletonMask->m_Count; ++e)
            enabled = skeletonMask->m_Data[e].m_Weight > 0 && skeletonMask->m_Data[e].m_PathHash == value.m_ID;
        *bit = enabled;
    }
}
} // namespace

int GetCurveCountForBindingType(uint32_t attribute)
{
    if (attribute == 2)
        return 4;
    return attribute == 1 || attribute == 3 ? 3 : 1;
}

bool BindingLess(const GenericBinding& a, const GenericBinding& b)
{
    const bool aTransform = IsTransformBinding(a), bTransform = IsTransformBinding(b);
    if (aTransform != bTransform)
        return aTransform;
    if (aTransform)
    {
        if (a.attribute != b.attribute)
            return a.attribute < b.attribute;
        return a.path < b.path;
    }
    // Compared as signed 16-bit numbers, so ids from 0x8000 up sort before 0. The key in
    // OrderedBinding gives the same order and has to change together with this one.
    if (a.classID != b.classID)
        return static_cast<int16_t>(a.classID) < static_cast<int16_t>(b.classID);
    if (a.isPPtrCurve != b.isPPtrCurve)
        return a.isPPtrCurve < b.isPPtrCurve;
    if (a.customType != b.customType)
        return a.customType < b.customType;
    if (a.path != b.path)
        return a.path < b.path;
    if (a.script.GetInstanceID() != b.script.GetInstanceID())
        return a.script.GetInstanceID() < b.script.GetInstanceID();
    return a.attribute < b.attribute;
}

// A clip's bindings lie in curve order, each taking as many consecutive curves as GetCurveCount
// says. The gathering pass and the per-clip pass both rely on this to find a binding's first curve
// by adding up counts.
AnimationSetBindings* CreateAnimationSetBindings(const ControllerConstant* controller,
                                                 const std::vector<PPtr<AnimationClip>>& clips,
                                                 memory::Allocator& allocator)
{
    if (controller == nullptr)
        return nullptr;
    const uint32_t clipCount = static_cast<uint32_t>(clips.size());
    AnimationSet* set = CreateAnimationSet(controller, clipCount, allocator);
    if (set == nullptr)
        return nullptr;
    set->m_IntegerRemapStride = 4;

    // The clips that take part: their muscle clip and binding list.
    std::vector<const ClipMuscleConstant*> muscles(clipCount, nullptr);
    std::vector<const dynamic_array<GenericBinding>*> clipBindings(clipCount, nullptr);
    for (uint32_t i = 0; i < clipCount; ++i)
    {
        AnimationSetClip& entry = set->m_ClipConstArray[i];
        // Set for missing clips too, so entry i of the set stays matched to clip i of the
        // controller.
        entry.m_ClipIndex = static_cast<int32_t>(i);
        AnimationClip* clip = clips[i];
        const ClipMuscleConstant* muscle = clip != nullptr ? clip->GetRuntimeAsset() : nullptr;
        entry.m_Clip = muscle;
        if (muscle == nullptr)
            continue;
        muscles[i] = muscle;
        clipBindings[i] = &clip->GetBindingConstant().genericBindings;
        // Points at the clip's own mapping without copying it, so that storage must stay in place
        // for as long as the set is used.
        entry.m_Bindings.m_IntegerRemap = clip->GetBindingConstant().pptrCurveMapping.data();
    }

    // Gather every distinct binding, telling animated transform properties from those each clip
    // holds at one value.
    BindingMap gathered;
    size_t bindingCount = 0;
    for (uint32_t i = 0; i < clipCount; ++i)
        if (muscles[i] != nullptr)
            bindingCount += clipBindings[i]->size();
    // The total over the clips is an upper bound for the distinct bindings, so the map does not
    // have to rehash while it fills.
    gathered.reserve(bindingCount);
    for (uint32_t i = 0; i < clipCount; ++i)
    {
        if (muscles[i] == nullptr)
            continue;
        const uint32_t animated = AnimatedCurveCount(*muscles[i]);
        const ConstantClip* constants = ConstantCurves(*muscles[i]);
        // The curve at which the current binding starts. With 3 animated curves, a position takes
        // curves 0 to 2, and a rotation after it starts at curve 3, which is constant value 0.
        uint32_t c = 0;
        for (const GenericBinding& binding : *clipBindings[i])
        {
            BoundIndex& bound = gathered[binding];
            const int count = GetCurveCount(binding);
            // Anything but a transform binding counts as animated, and so does one whose curves
            // would run past the constant values. Testing c >= animated first keeps the unsigned
            // subtraction from wrapping.
            const bool constantCurves = c >= animated && IsTransformBinding(binding) && constants != nullptr &&
                                        c - animated + count <= constants->curveCount;
            if (!constantCurves)
                bound.state = kAnimated;
            else
            {
                const float* values = constants->data.Get() + (c - animated);
                // The first constant clip supplies the values and later ones must match them bit
                // for bit, so 0.0 and -0.0 count as different. Clips that lack the binding have no
                // say.
                if (bound.state == kNew)
                {
                    std::memcpy(bound.values, values, count * sizeof(float));
                    bound.state = kConstant;
                }
                else if (bound.state == kConstant && std::memcmp(bound.values, values, count * sizeof(float)) != 0)
                    bound.state = kAnimated;
            }
            c += static_cast<uint32_t>(count);
        }
    }

    // Animated bindings first, then constant ones, each in binding order.
    std::vector<OrderedBinding> ordered;
    ordered.reserve(gathered.size());
    for (auto& item : gathered)
        if (item.second.state == kAnimated || item.second.state == kConstant)
            ordered.push_back(OrderedBinding::Of(item.first, item.second));
    // Distinct bindings have distinct keys, so the result does not depend on the hash map's
    // iteration order, nor on std::sort being unstable.
    std::sort(ordered.begin(), ordered.end());

    // Slots per kind, and the lists in the same order.
    uint32_t positions = 0, rotations = 0, scales = 0, floats = 0, ints = 0;
    std::vector<GenericBinding> floatList, objectList;
    std::vector<TransformBinding> transformList;
    std::vector<float> constantValues;
    uint64_t animatedTransforms = 0;
    for (const OrderedBinding& item : ordered)
    {
        const GenericBinding* binding = item.binding;
        BoundIndex* bound = item.bound;
        if (IsTransformBinding(*binding))
        {
            bound->curveCount = GetCurveCountForBindingType(binding->attribute);
            switch (binding->attribute)
            {
                case 3: bound->valueType = kScaleType, bound->index = static_cast<int32_t>(scales++); break;
                case 2: bound->valueType = kQuaternionType, bound->index = static_cast<int32_t>(rotations++); break;
                case 1: bound->valueType = kPositionType, bound->index = static_cast<int32_t>(positions++); break;
                // Another attribute gets no slot, yet the binding still enters the transform list
                // and counts as one curve.
                default: break;
            }
            transformList.push_back({binding->path, binding->attribute});
            // Animated bindings come first in the sorted order, so the list's size at the last
            // animated one is their number. For animated, animated, constant it becomes 1, then 2,
            // and stays 2.
            if (bound->state == kAnimated)
                animatedTransforms = transformList.size();
            else
                constantValues.insert(constantValues.end(), bound->values, bound->values + bound->curveCount);
        }
        else if (!binding->isPPtrCurve)
        {
            bound->curveCount = 1;
            // A muscle binding gets no slot, but its curve count is set before this so that the
            // per-clip pass still steps over its curve.
            if (IsMuscleBinding(*binding))
                continue;
            bound->valueType = kFloatType;
            bound->index = static_cast<int32_t>(floats++);
            floatList.push_back(*binding);
        }
        else
        {
            bound->curveCount = 1;
            bound->valueType = kInt32Type;
            bound->index = static_cast<int32_t>(ints++);
            objectList.push_back(*binding);
        }
    }

    // Each clip's index arrays and used-curve count.
    for (uint32_t i = 0; i < clipCount; ++i)
    {
        if (muscles[i] == nullptr)
            continue;
        AnimationSetClip& entry = set->m_ClipConstArray[i];
        ClipBindings& b = entry.m_Bindings;
        b.m_PositionIndex = NewIndexArray(positions, allocator);
        b.m_QuaternionIndex = NewIndexArray(rotations, allocator);
        b.m_ScaleIndex = NewIndexArray(scales, allocator);
        b.m_FloatIndex = NewIndexArray(floats, allocator);
        b.m_IntIndex = NewIndexArray(ints, allocator);
        uint32_t c = 0, used = 0;
        for (const GenericBinding& binding : *clipBindings[i])
        {
            // The lookup cannot fail, because the gathering pass inserted the bindings of these
            // same clips.
            const BoundIndex& bound = gathered.find(binding)->second;
            int16_t* array = nullptr;
            switch (bound.valueType)
            {
                case kFloatType: array = b.m_FloatIndex; break;
                case kInt32Type: array = b.m_IntIndex; break;
                case kPositionType: array = b.m_PositionIndex; break;
                case kQuaternionType: array = b.m_QuaternionIndex; break;
                case kScaleType: array = b.m_ScaleIndex; break;
                default: break;
            }
            // Stores the binding's first curve; the other curves of a position, rotation or scale
            // follow it directly.
            if (array != nullptr && bound.index >= 0)
                array[bound.index] = static_cast<int16_t>(c);
            c += static_cast<uint32_t>(bound.curveCount);
            // Ends the used range after the last binding that is animated in the set. An animated
            // position followed by a constant rotation gives 3, not 7; if another clip animates
            // that rotation, it gives 7.
            if (bound.state == kAnimated)
                used = c;
        }
        // Curves named in the muscle index array must stay in the used range as well: an index of
        // 9 raises the count to at least 10, while -1 adds nothing.
        for (std::int32_t index : muscles[i]->m_IndexArray)
            used = std::max<uint32_t>(used, static_cast<uint32_t>(index + 1 > 0 ? index + 1 : 0));
        entry.m_UsedCurveCount = used;
    }

    // The value constant: floats, object references, then transforms in list order.
    const uint32_t valueCount = static_cast<uint32_t>(floatList.size() + objectList.size() + transformList.size());
    ValueArrayConstant* values = allocator.Construct<ValueArrayConstant>(8);
    if (values != nullptr)
    {
        values->m_Count = valueCount;
        ValueConstant* descriptors = valueCount != 0 ? allocator.ConstructArray<ValueConstant>(valueCount, 4) : nullptr;
        values->m_ValueArray.Set(descriptors);
        // Runs on through the three loops, whereas the last field of a descriptor restarts for
        // each kind. Floats and object references can use i for it, since their lists were filled
        // in slot order.
        uint32_t v = 0;
        for (uint32_t i = 0; descriptors != nullptr && i < floatList.size(); ++i, ++v)
            descriptors[v] = {floatList[i].attribute, kFloatType, kFloatType, i};
        for (uint32_t i = 0; descriptors != nullptr && i < objectList.size(); ++i, ++v)
            descriptors[v] = {objectList[i].attribute, kInt32Type, kInt32Type, i};
        // Repeats the slot numbering by counting per kind in list order: position, position,
        // rotation gives 0, 1, 0. The extra element counts attributes without a kind.
        uint32_t ordinals[kLastType + 1] = {};
        for (uint32_t i = 0; descriptors != nullptr && i < transformList.size(); ++i, ++v)
        {
            const ValueType type = TransformValueType(transformList[i].attribute);
            descriptors[v] = {transformList[i].path, type, type, ordinals[type]++};
        }
    }
    set->m_DynamicFullValuesConstant = values;

    // Layer masks.
    for (uint32_t l = 0; values != nullptr && set->m_DynamicValuesMaskArray != nullptr && l < set->m_LayerCount; ++l)
    {
        ValueArrayMask* mask = CreateValueArrayMask(values, allocator);
        set->m_DynamicValuesMaskArray[l] = mask;
        if (mask != nullptr)
            FillLayerMask(*mask, *values, controller->m_LayerArray[l]->m_SkeletonMask.Get());
    }

    // Float curves on the animator drive its parameters.
    const ValueArrayConstant* parameters = controller->m_Values.Get();
    for (uint32_t i = 0; parameters != nullptr && set->m_AdditionalIndexArray != nullptr && i < floatList.size(); ++i)
    {
        if (floatList[i].classID != kAnimatorClassID)
            continue;
        // Matches the binding's attribute against the ids of the controller's values. If two float
        // bindings name the same parameter, the later one in the list wins.
        const int32_t parameter = FindValueIndex(parameters, floatList[i].attribute);
        if (parameter >= 0)
            set->m_AdditionalIndexArray[parameter] = static_cast<int32_t>(i);
    }

    const int32_t gravity = values != nullptr ? FindValueIndex(values, CRCKey(eGravityWeight)) : -1;
    // FindValueIndex gives a place in the whole descriptor array; m_Index turns it into the slot
    // within its kind. Without such a value the index is -1.
    set->m_GravityWeightIndex = gravity >= 0 ? static_cast<int32_t>(values->m_ValueArray[gravity].m_Index) : -1;

    AnimationSetBindings* result = allocator.Construct<AnimationSetBindings>(8);
    // The lists have not been copied yet, so the set is what has to be given back here.
    if (result == nullptr)
    {
        DestroyAnimationSet(set, allocator);
        return nullptr;
    }
    result->floatBindingCount = floatList.size();
    result->floatBindings = CopyList(floatList, allocator, 4);
    result->objectBindingCount = objectList.size();
    result->objectBindings = CopyList(objectList, allocator, 4);
    result->animatedTransformCount = animatedTransforms;
    result->transformBindingCount = transformList.size();
    result->transformBindings = CopyList(transformList, allocator, 4);
    result->constantValueCount = constantValues.size();
    result->constantValues = CopyList(constantValues, allocator, 4);
    result->animationSet = set;
    return result;
}

void DestroyAnimationSetBindings(AnimationSetBindings* bindings, memory::Allocator& allocator)
{
    if (bindings == nullptr)
        return;
    // Needs the allocator that the bindings were created with. The struct itself goes last,
    // because its fields are read up to then.
    allocator.Deallocate(bindings->floatBindings);
    allocator.Deallocate(bindings->objectBindings);
    allocator.Deallocate(bindings->transformBindings);
    allocator.Deallocate(bindings->constantValues);
    DestroyAnimationSet(bindings->animationSet, allocator);
    allocator.Deallocate(bindings);
}
