/*
 * Builds typed value arrays and their masks, copies values between them and mixes them by weight.
 * A ValueArrayConstant gives each value a kind and a slot, and counting its kinds sizes both the
 * ValueArray and the mask, so flag k of a kind speaks for slot k of that kind. ValueArrayBlend
 * mixes weighted inputs in one go, while ValueArrayAdd lays one layer at a time over the output
 * and tracks in a mask which slots are still unwritten. ValueArraySub produces the differences
 * that additive layers take. The mixing functions expect arrays and masks of one shape, and
 * whatever is created here goes back to the allocator it came from.
 */
#include "Runtime/torvel/generic/valuearray.h"

#include "Runtime/torvel/generic/lsb.h"
#include "Runtime/torvel/math/vecmath.h"

namespace torvel
{
namespace
{
// Every element is constructed as a copy of value, so a new array has no indeterminate slots. Null
// comes back both for a count of 0, without asking the allocator, and for a failed allocation.
template <class T>
T* AllocateArray(memory::Allocator& allocator, std::uint32_t count, std::size_t alignment, const T& value)
{
    if (count == 0)
        return nullptr;
    T* data = static_cast<T*>(allocator.Allocate(sizeof(T) * count, alignment));
    if (data != nullptr)
        for (std::uint32_t i = 0; i < count; ++i)
            new (data + i) T(value);
    return data;
}
// The pointer is reset after the release, so a second call on the same field finds null and does
// nothing.
template <class T> void FreeArray(memory::Allocator& allocator, OffsetPtr<T>& data)
{
    if (!data.IsNull())
        allocator.Deallocate(data.Get());
    data.Set(nullptr);
}

// The number of slots needed in each array of a ValueArray; bools also covers triggers.
struct KindCounts
{
    std::uint32_t bools = 0, ints = 0, floats = 0, positions = 0, quaternions = 0, scales = 0;
};
// Types float, float, trigger, position give floats 2, bools 1, positions 1 and 0 for the rest. A
// null constant gives all zeros, which leads to an empty array or mask.
KindCounts CountKinds(const ValueArrayConstant* constant)
{
    KindCounts counts;
    if (constant == nullptr)
        return counts;
    for (std::uint32_t i = 0; i < constant->m_Count; ++i)
        switch (constant->m_ValueArray[i].m_Type)
        {
            // Triggers live in the bool array, so they share its slot numbering. CopySlot follows
            // the same pairing, and the two must stay in step.
            case kBoolType:
            case kTriggerType: ++counts.bools; break;
            case kInt32Type: ++counts.ints; break;
            case kFloatType: ++counts.floats; break;
            case kPositionType: ++counts.positions; break;
            case kQuaternionType: ++counts.quaternions; break;
            case kScaleType: ++counts.scales; break;
            // Other codes, kLastType among them, take no slot.
            default: break;
        }
    return counts;
}

// Runs f over each mask kind that the mask operations touch, in their order.
template <class F> void ForEachMaskKind(ValueArrayMask* d, const ValueArrayMask* s, F f)
{
    // The count is the destination's, so a source needs at least as many flags of each kind.
    // Without a source, f gets null as its third argument and must not read it.
    f(d->m_PositionCount, d->m_PositionValues.Get(), s ? s->m_PositionValues.Get() : nullptr);
    f(d->m_QuaternionCount, d->m_QuaternionValues.Get(), s ? s->m_QuaternionValues.Get() : nullptr);
    f(d->m_ScaleCount, d->m_ScaleValues.Get(), s ? s->m_ScaleValues.Get() : nullptr);
    f(d->m_FloatCount, d->m_FloatValues.Get(), s ? s->m_FloatValues.Get() : nullptr);
    f(d->m_IntCount, d->m_IntValues.Get(), s ? s->m_IntValues.Get() : nullptr);
}

// Copies up to the smaller count: with 5 source and 3 destination slots, slots 0 to 2 are copied;
// with 3 and 5, destination slots 3 and 4 keep their values.
template <class T>
void CopyFirst(std::uint32_t sourceCount, const OffsetPtr<T>& source, std::uint32_t destinationCount,
               const OffsetPtr<T>& destination)
{
    const std::uint32_t n = sourceCount < destinationCount ? sourceCount : destinationCount;
    for (std::uint32_t i = 0; i < n; ++i)
        destination[i] = source[i];
}

// Both from and to are slots within the array of that kind, that is m_Index values, not positions
// in a constant. A type without an array copies nothing.
void CopySlot(std::uint32_t type, const ValueArray* source, std::uint32_t from, ValueArray* destination,
              std::uint32_t to)
{
    switch (type)
    {
        case kBoolType:
        case kTriggerType: destination->m_BoolValues[to] = source->m_BoolValues[from]; break;
        case kInt32Type: destination->m_IntValues[to] = source->m_IntValues[from]; break;
        case kFloatType: destination->m_FloatValues[to] = source->m_FloatValues[from]; break;
        case kPositionType: destination->m_PositionValues[to] = source->m_PositionValues[from]; break;
        case kQuaternionType: destination->m_QuaternionValues[to] = source->m_QuaternionValues[from]; break;
        case kScaleType: destination->m_ScaleValues[to] = source->m_ScaleValues[from]; break;
        default: break;
    }
}

// The index is not checked, and a kind without flags has a null pointer, so callers must stay
// below the mask's count for that kind.
bool Flag(const NearOffsetPtr<bool>& flags, std::uint32_t i)
{
    return flags[i];
}
} // namespace

// Describes count values of a single kind. Ids are not assigned here, so FindValueIndex can't tell
// the values apart until they are.
void SetupValueArrayConstant(ValueArrayConstant* constant, ValueType type, std::uint32_t count,
                             memory::Allocator& allocator)
{
    constant->m_Count = count;
    ValueConstant* values = allocator.ConstructArray<ValueConstant>(count, 4);
    for (std::uint32_t i = 0; values != nullptr && i < count; ++i)
    {
        values[i].m_Type = type;
        // With one kind only, the slot equals the position in the constant; in a constant of mixed
        // kinds the two differ.
        values[i].m_Index = i;
    }
    constant->m_ValueArray.Set(values);
}

ValueArrayConstant* CreateValueArrayConstant(ValueType type, std::uint32_t count, memory::Allocator& allocator)
{
    ValueArrayConstant* constant = allocator.Construct<ValueArrayConstant>(8);
    if (constant != nullptr)
        SetupValueArrayConstant(constant, type, count, allocator);
    return constant;
}

// Keeps the first count entries, so count must not exceed the source's. Slots are copied
// unchanged: floats in slots 0, 1, 2 cut to a count of 2 keep slots 0 and 1, which still fit an
// array sized from the copy.
ValueArrayConstant* CreateValueArrayConstantCopy(const ValueArrayConstant* source, std::uint32_t count,
                                                 memory::Allocator& allocator)
{
    ValueArrayConstant* constant = allocator.Construct<ValueArrayConstant>(8);
    if (constant == nullptr)
        return nullptr;
    constant->m_Count = count;
    ValueConstant* values = allocator.ConstructArray<ValueConstant>(count, 4);
    for (std::uint32_t i = 0; values != nullptr && i < count; ++i)
        values[i] = source->m_ValueArray[i];
    constant->m_ValueArray.Set(values);
    return constant;
}

void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    // The entries go first, because the pointer to them lives inside the constant.
    FreeArray(allocator, constant->m_ValueArray);
    allocator.Deallocate(constant);
}

// Sizes come from counting kinds, not from the largest m_Index, so the slots of each kind must run
// from 0 without gaps to stay in range.
ValueArray* CreateValueArray(const ValueArrayConstant* constant, memory::Allocator& allocator)
{
    ValueArray* array = allocator.Construct<ValueArray>(8);
    if (array == nullptr)
        return nullptr;
    const KindCounts counts = CountKinds(constant);
    array->m_BoolCount = counts.bools;
    array->m_BoolValues.Set(AllocateArray(allocator, counts.bools, 1, false));
    array->m_IntCount = counts.ints;
    array->m_IntValues.Set(AllocateArray<std::int32_t>(allocator, counts.ints, 4, 0));
    array->m_FloatCount = counts.floats;
    array->m_FloatValues.Set(AllocateArray(allocator, counts.floats, 4, 0.0f));
    array->m_PositionCount = counts.positions;
    array->m_PositionValues.Set(AllocateArray(allocator, counts.positions, 16, math::float4(0, 0, 0, 0)));
    array->m_QuaternionCount = counts.quaternions;
    // New values are neutral: the identity rotation here and scale 1 below. An all-zero quaternion
    // would not be a rotation.
    array->m_QuaternionValues.Set(AllocateArray(allocator, counts.quaternions, 16, math::float4(0, 0, 0, 1)));
    array->m_ScaleCount = counts.scales;
    array->m_ScaleValues.Set(AllocateArray(allocator, counts.scales, 16, math::float4(1, 1, 1, 1)));
    return array;
}

void DestroyValueArray(ValueArray* array, memory::Allocator& allocator)
{
    if (array == nullptr)
        return;
    FreeArray(allocator, array->m_BoolValues);
    FreeArray(allocator, array->m_IntValues);
    FreeArray(allocator, array->m_FloatValues);
    FreeArray(allocator, array->m_PositionValues);
    FreeArray(allocator, array->m_QuaternionValues);
    FreeArray(allocator, array->m_ScaleValues);
    allocator.Deallocate(array);
}

// The flags take one byte each behind the mask. With 2 positions, 1 quaternion and 3 floats, 6
// bytes follow the structure, and the bytes need no padding because bool has alignment 1.
ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant* constant, memory::Allocator& allocator)
{
    const KindCounts counts = CountKinds(constant);
    // Bool slots are never masked: a mask has no flags for them.
    const std::size_t flags =
        std::size_t(counts.positions) + counts.quaternions + counts.scales + counts.floats + counts.ints;
    void* memory = allocator.Allocate(sizeof(ValueArrayMask) + flags, alignof(ValueArrayMask));
    if (memory == nullptr)
        return nullptr;
    // Construction zeroes all counts and pointers. The bool kind is never filled in afterwards, so
    // it stays at count 0 with a null pointer.
    ValueArrayMask* mask = new (memory) ValueArrayMask();
    // Points at the first byte after the mask; each call of take hands out the next run of flags
    // and moves it on.
    bool* next = reinterpret_cast<bool*>(mask + 1);
    auto take = [&next](std::uint32_t count, std::uint32_t& maskCount, NearOffsetPtr<bool>& values) {
        maskCount = count;
        if (count == 0)
            return;
        for (std::uint32_t i = 0; i < count; ++i)
            new (next + i) bool(false);
        // The stored offset is measured from the address of values itself, so it must be set in
        // the mask's final place. Moving the bytes of the mask without its flags would break it.
        values.Set(next);
        next += count;
    };
    // In the order the mask operations go through them.
    take(counts.positions, mask->m_PositionCount, mask->m_PositionValues);
    take(counts.quaternions, mask->m_QuaternionCount, mask->m_QuaternionValues);
    take(counts.scales, mask->m_ScaleCount, mask->m_ScaleValues);
    take(counts.floats, mask->m_FloatCount, mask->m_FloatValues);
    take(counts.ints, mask->m_IntCount, mask->m_IntValues);
    return mask;
}

// One release covers the flags too, since they lie in the same block.
void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator)
{
    if (mask != nullptr)
        allocator.Deallocate(mask);
}

// The result is a position in the constant, not a slot: go through m_ValueArray[result].m_Index to
// reach the value. The search is linear, and with duplicate ids the lowest position wins.
std::int32_t FindValueIndex(const ValueArrayConstant* constant, std::uint32_t id)
{
    if (constant == nullptr)
        return -1;
    for (std::uint32_t i = 0; i < constant->m_Count; ++i)
        if (constant->m_ValueArray[i].m_ID == id)
            return std::int32_t(i);
    return -1;
}

// Sets or clears the flags of all kinds but bools, which the mask operations leave out.
void SetValueMask(ValueArrayMask* mask, bool value)
{
    ForEachMaskKind(mask, nullptr, [value](std::uint32_t n, bool* d, const bool*) {
        for (std::uint32_t i = 0; i < n; ++i)
            d[i] = value;
    });
}

void CopyValueMask(ValueArrayMask* destination, const ValueArrayMask* source)
{
    ForEachMaskKind(destination, source, [](std::uint32_t n, bool* d, const bool* s) {
        for (std::uint32_t i = 0; i < n; ++i)
            d[i] = s[i];
    });
}

// A slot ends up selected when either mask selects it; the source is not changed.
void OrValueMask(ValueArrayMask* destination, const ValueArrayMask* source)
{
    ForEachMaskKind(destination, source, [](std::uint32_t n, bool* d, const bool* s) {
        for (std::uint32_t i = 0; i < n; ++i)
            d[i] = d[i] || s[i];
    });
}

// Can only clear flags: a slot stays selected when both masks select it.
void AndValueMask(ValueArrayMask* destination, const ValueArrayMask* source)
{
    ForEachMaskKind(destination, source, [](std::uint32_t n, bool* d, const bool* s) {
        for (std::uint32_t i = 0; i < n; ++i)
            d[i] = d[i] && s[i];
    });
}

// Swaps selected and unselected slots, so calling it twice restores the mask.
void InvertValueMask(ValueArrayMask* mask)
{
    ForEachMaskKind(mask, nullptr, [](std::uint32_t n, bool* d, const bool*) {
        for (std::uint32_t i = 0; i < n; ++i)
            d[i] = !d[i];
    });
}

// Copies by slot number without looking at ids, which makes sense only when equal slots mean the
// same value in both arrays. Arrays of different lengths are allowed.
void ValueArrayCopy(const ValueArray* source, ValueArray* destination)
{
    CopyFirst(source->m_BoolCount, source->m_BoolValues, destination->m_BoolCount, destination->m_BoolValues);
    CopyFirst(source->m_IntCount, source->m_IntValues, destination->m_IntCount, destination->m_IntValues);
    CopyFirst(source->m_FloatCount, source->m_FloatValues, destination->m_FloatCount, destination->m_FloatValues);
    CopyFirst(source->m_PositionCount, source->m_PositionValues, destination->m_PositionCount,
              destination->m_PositionValues);
    CopyFirst(source->m_QuaternionCount, source->m_QuaternionValues, destination->m_QuaternionCount,
              destination->m_QuaternionValues);
    CopyFirst(source->m_ScaleCount, source->m_ScaleValues, destination->m_ScaleCount, destination->m_ScaleValues);
}

// Here index has one entry per destination value: its position in the source constant, or -1 for
// none. With index {2, -1}, destination value 0 takes source value 2, and value 1 keeps what it
// had.
void ValueArrayCopy(const ValueArrayConstant* sourceConstant, const ValueArray* source,
                    const ValueArrayConstant* destinationConstant, ValueArray* destination, const std::int32_t* index)
{
    for (std::uint32_t i = 0; i < destinationConstant->m_Count; ++i)
    {
        const std::int32_t j = index[i];
        if (j == -1)
            continue;
        const ValueConstant& to = destinationConstant->m_ValueArray[i];
        const ValueConstant& from = sourceConstant->m_ValueArray[j];
        // The types must match exactly: a bool is not copied into a trigger, although both live in
        // the bool array.
        if (from.m_Type == to.m_Type)
            CopySlot(to.m_Type, source, from.m_Index, destination, to.m_Index);
    }
}

// Here index has one entry per source value and names the destination position. A table that
// filled array B from array A through the indexed ValueArrayCopy can thus carry B's values back
// into A. If two entries name the same destination, the later one wins.
void ValueArrayReverseCopy(const ValueArrayConstant* sourceConstant, const ValueArray* source,
                           const ValueArrayConstant* destinationConstant, ValueArray* destination,
                           const std::int32_t* index)
{
    for (std::uint32_t i = 0; i < sourceConstant->m_Count; ++i)
    {
        const std::int32_t j = index[i];
        if (j == -1)
            continue;
        const ValueConstant& from = sourceConstant->m_ValueArray[i];
        const ValueConstant& to = destinationConstant->m_ValueArray[j];
        if (from.m_Type == to.m_Type)
            CopySlot(to.m_Type, source, from.m_Index, destination, to.m_Index);
    }
}

// Slots whose flag is false keep their old value. The loops run to the destination's counts, so
// source and mask must cover them.
void ValueArrayCopy(const ValueArray* source, ValueArray* destination, const ValueArrayMask* mask)
{
    for (std::uint32_t i = 0; i < destination->m_PositionCount; ++i)
        if (Flag(mask->m_PositionValues, i))
            destination->m_PositionValues[i] = source->m_PositionValues[i];
    for (std::uint32_t i = 0; i < destination->m_QuaternionCount; ++i)
        if (Flag(mask->m_QuaternionValues, i))
            destination->m_QuaternionValues[i] = source->m_QuaternionValues[i];
    for (std::uint32_t i = 0; i < destination->m_ScaleCount; ++i)
        if (Flag(mask->m_ScaleValues, i))
            destination->m_ScaleValues[i] = source->m_ScaleValues[i];
    for (std::uint32_t i = 0; i < destination->m_FloatCount; ++i)
        if (Flag(mask->m_FloatValues, i))
            destination->m_FloatValues[i] = source->m_FloatValues[i];
    for (std::uint32_t i = 0; i < destination->m_IntCount; ++i)
        if (Flag(mask->m_IntValues, i))
            destination->m_IntValues[i] = source->m_IntValues[i];
    // Bools are limited by the mask's count as well: a mask from CreateValueArrayMask has none, so
    // with it the bools stay untouched.
    const std::uint32_t bools =
        mask->m_BoolCount < destination->m_BoolCount ? mask->m_BoolCount : destination->m_BoolCount;
    for (std::uint32_t i = 0; i < bools; ++i)
        if (Flag(mask->m_BoolValues, i))
            destination->m_BoolValues[i] = source->m_BoolValues[i];
}

// Unselected slots of output are left alone, and bools are not blended. Position inputs 4 and 8
// with weights 0.5 and 0.25 and default 2 give 2 + 2 + 0.25 * 2 = 4.5.
void ValueArrayBlend(const ValueArray* defaults, ValueArray* output, const ValueArray* const* inputs,
                     const float* weights, std::uint32_t count, const ValueArrayMask* mask)
{
    float sum = 0;
    for (std::uint32_t j = 0; j < count; ++j)
        sum += weights[j];
    // Defaults fill up missing weight only. A sum above 1 is not scaled back, and without defaults
    // a sum below 1 leaves positions, scales and floats short: a scale of 1 at weight 0.5 becomes
    // 0.5.
    const bool useDefaults = defaults != nullptr && sum < 1;
    const float rest = 1 - sum;

    for (std::uint32_t k = 0; k < output->m_PositionCount; ++k)
    {
        if (!Flag(mask->m_PositionValues, k))
            continue;
        math::float4 v(0, 0, 0, 0);
        for (std::uint32_t j = 0; j < count; ++j)
            v += inputs[j]->m_PositionValues[k] * weights[j];
        if (useDefaults)
            v += defaults->m_PositionValues[k] * rest;
        output->m_PositionValues[k] = v;
    }
    for (std::uint32_t k = 0; k < output->m_QuaternionCount; ++k)
    {
        if (!Flag(mask->m_QuaternionValues, k))
            continue;
        // q and -q are the same rotation but would cancel in a plain sum, so each term goes
        // through quatAlign against the sum so far before it is added.
        math::float4 a(0, 0, 0, 0);
        for (std::uint32_t j = 0; j < count; ++j)
            a += math::quatAlign(a, inputs[j]->m_QuaternionValues[k]) * weights[j];
        if (useDefaults)
            a += math::quatAlign(a, defaults->m_QuaternionValues[k]) * rest;
        // A weighted sum of unit quaternions is generally shorter than 1, so it is brought back to
        // unit length.
        output->m_QuaternionValues[k] = math::normalize(a);
    }
    for (std::uint32_t k = 0; k < output->m_ScaleCount; ++k)
    {
        if (!Flag(mask->m_ScaleValues, k))
            continue;
        // The sum starts at 0, not at the neutral scale 1: scales 1 and 3 at weights 0.5 each give
        // 2, where a start at 1 would give 3.
        math::float4 a = lsb::scaleInit();
        for (std::uint32_t j = 0; j < count; ++j)
            a = lsb::scaleAdd(a, inputs[j]->m_ScaleValues[k], weights[j]);
        if (useDefaults)
            a = lsb::scaleAdd(a, defaults->m_ScaleValues[k], rest);
        output->m_ScaleValues[k] = a;
    }
    for (std::uint32_t k = 0; k < output->m_FloatCount; ++k)
    {
        if (!Flag(mask->m_FloatValues, k))
            continue;
        float v = 0;
        for (std::uint32_t j = 0; j < count; ++j)
            v += inputs[j]->m_FloatValues[k] * weights[j];
        if (useDefaults)
            v += defaults->m_FloatValues[k] * rest;
        output->m_FloatValues[k] = v;
    }
    // Integers come whole from the heaviest input (the first one on ties).
    std::uint32_t heaviest = 0;
    // The strict comparison keeps the earlier input: weights 0.2, 0.5, 0.5 choose input 1.
    for (std::uint32_t j = 1; j < count; ++j)
        if (weights[j] > weights[heaviest])
            heaviest = j;
    // With no inputs there is no heaviest one to read, so the integers keep their values. Defaults
    // play no part here, even when weights are missing.
    for (std::uint32_t k = 0; count != 0 && k < output->m_IntCount; ++k)
        if (Flag(mask->m_IntValues, k))
            output->m_IntValues[k] = inputs[heaviest]->m_IntValues[k];
}

void ValueArrayAdd(const ValueArray* defaults, const ValueArray* values, const ValueArrayMask* readMask, float weight,
                   bool additive, ValueArray* output, ValueArrayMask* outputMask)
{
    // An override at weight 1 or more takes the value itself, so it can't overshoot: base 2 and
    // value 4 at weight 1.5 would otherwise give 5. Additive layers ignore this and apply the
    // weight as given.
    const bool full = weight >= 1;
    for (std::uint32_t k = 0; k < values->m_PositionCount; ++k)
    {
        if (!Flag(readMask->m_PositionValues, k))
            continue;
        // The flag has to be read before it is cleared below, since it decides where the layer
        // starts.
        const math::float4 base =
            Flag(outputMask->m_PositionValues, k) ? defaults->m_PositionValues[k] : output->m_PositionValues[k];
        const math::float4 v = values->m_PositionValues[k];
        output->m_PositionValues[k] = additive ? base + v * weight : (full ? v : base + (v - base) * weight);
        // Cleared even at weight 0, as the output now holds at least the base. Flags still true
        // after the last layer mark slots that no layer wrote.
        outputMask->m_PositionValues[k] = false;
    }
    for (std::uint32_t k = 0; k < values->m_QuaternionCount; ++k)
    {
        if (!Flag(readMask->m_QuaternionValues, k))
            continue;
        const math::float4 base =
            Flag(outputMask->m_QuaternionValues, k) ? defaults->m_QuaternionValues[k] : output->m_QuaternionValues[k];
        const math::float4 v = values->m_QuaternionValues[k];
        // The weighted difference is multiplied on the right of the base, the counterpart of
        // ValueArraySub, which puts the conjugate of the reference on the left. Quaternion
        // products don't commute, so both orders must change together.
        output->m_QuaternionValues[k] = additive ? math::normalize(math::quatMul(base, math::quatWeight(v, weight)))
                                                 : (full ? v : math::quatLerp(base, v, weight));
        outputMask->m_QuaternionValues[k] = false;
    }
    for (std::uint32_t k = 0; k < values->m_ScaleCount; ++k)
    {
        if (!Flag(readMask->m_ScaleValues, k))
            continue;
        const math::float4 base =
            Flag(outputMask->m_ScaleValues, k) ? defaults->m_ScaleValues[k] : output->m_ScaleValues[k];
        const math::float4 v = values->m_ScaleValues[k];
        // An additive scale is a difference, with 0 for no change: base 1 and value 0.5 at weight
        // 0.5 give 1.25.
        output->m_ScaleValues[k] =
            additive ? lsb::scaleAdd(base, v, weight) : (full ? v : lsb::scaleLerp(base, v, weight));
        outputMask->m_ScaleValues[k] = false;
    }
    for (std::uint32_t k = 0; k < values->m_FloatCount; ++k)
    {
        if (!Flag(readMask->m_FloatValues, k))
            continue;
        const float base = Flag(outputMask->m_FloatValues, k) ? defaults->m_FloatValues[k] : output->m_FloatValues[k];
        const float v = values->m_FloatValues[k];
        output->m_FloatValues[k] = additive ? base + v * weight : (full ? v : v * weight + (1 - weight) * base);
        outputMask->m_FloatValues[k] = false;
    }
    for (std::uint32_t k = 0; k < values->m_IntCount; ++k)
    {
        if (!Flag(readMask->m_IntValues, k))
            continue;
        const std::int32_t base = Flag(outputMask->m_IntValues, k) ? defaults->m_IntValues[k] : output->m_IntValues[k];
        // Integers switch instead of blending, additive or not: above 0.5 the layer's value is
        // taken, at exactly 0.5 the base stays. The base is written as well, so a slot not yet
        // written receives its default.
        output->m_IntValues[k] = weight > 0.5f ? values->m_IntValues[k] : base;
        outputMask->m_IntValues[k] = false;
    }
}

// Turns output into its difference from reference, in place, so a second call would subtract
// twice. Position 5 with reference 2 becomes 3, and adding that to base 2 at weight 1 gives 5
// again. Integers and bools keep their full values.
void ValueArraySub(const ValueArray& reference, ValueArray& output, const ValueArrayMask* mask)
{
    for (std::uint32_t k = 0; k < output.m_PositionCount; ++k)
        if (Flag(mask->m_PositionValues, k))
            output.m_PositionValues[k] = output.m_PositionValues[k] - reference.m_PositionValues[k];
    // Conjugate of the reference times the value is the rotation d for which reference * d gives
    // the value back.
    for (std::uint32_t k = 0; k < output.m_QuaternionCount; ++k)
        if (Flag(mask->m_QuaternionValues, k))
            output.m_QuaternionValues[k] = math::normalize(
                math::quatMul(math::quatConj(reference.m_QuaternionValues[k]), output.m_QuaternionValues[k]));
    // Subtracted, not divided: scale 1.5 against reference 1 leaves 0.5, the form in which
    // ValueArrayAdd adds it.
    for (std::uint32_t k = 0; k < output.m_ScaleCount; ++k)
        if (Flag(mask->m_ScaleValues, k))
            output.m_ScaleValues[k] = lsb::scaleSub(output.m_ScaleValues[k], reference.m_ScaleValues[k]);
    for (std::uint32_t k = 0; k < output.m_FloatCount; ++k)
        if (Flag(mask->m_FloatValues, k))
            output.m_FloatValues[k] = output.m_FloatValues[k] - reference.m_FloatValues[k];
}

// Adds the share weight of the gap from stop to start, so that at weight 1 a value equal to stop
// lands on start. With start 0 and stop 10, an output of 10 at weight 1 becomes 0, and an output
// of 5 at weight 0.5 also becomes 0. Integers and bools are not changed.
void ValueArrayLoop(const ValueArray& start, const ValueArray& stop, ValueArray& output, float weight,
                    const ValueArrayMask& mask)
{
    for (std::uint32_t k = 0; k < output.m_PositionCount; ++k)
        if (Flag(mask.m_PositionValues, k))
            output.m_PositionValues[k] += (start.m_PositionValues[k] - stop.m_PositionValues[k]) * weight;
    for (std::uint32_t k = 0; k < output.m_QuaternionCount; ++k)
        if (Flag(mask.m_QuaternionValues, k))
        {
            // The rotation from stop to start, weighted and then applied on the right: at full
            // weight, stop * conj(stop) * start leaves start.
            const math::float4 d = math::quatWeight(
                math::quatMul(math::quatConj(stop.m_QuaternionValues[k]), start.m_QuaternionValues[k]), weight);
            output.m_QuaternionValues[k] = math::normalize(math::quatMul(output.m_QuaternionValues[k], d));
        }
    for (std::uint32_t k = 0; k < output.m_ScaleCount; ++k)
        if (Flag(mask.m_ScaleValues, k))
            output.m_ScaleValues[k] =
                lsb::scaleLoop(output.m_ScaleValues[k], start.m_ScaleValues[k], stop.m_ScaleValues[k], weight);
    for (std::uint32_t k = 0; k < output.m_FloatCount; ++k)
        if (Flag(mask.m_FloatValues, k))
            output.m_FloatValues[k] += (start.m_FloatValues[k] - stop.m_FloatValues[k]) * weight;
}
} // namespace torvel
