#pragma once
// Typed value arrays: everything a controller animates or exposes as a parameter, one array per
// kind of value, described by a constant that maps each value's id to its kind and slot; masks of
// the same shape select slots.
#include <cstddef>
#include <cstdint>

#include "Runtime/Serialize/Blobification/offsetptr.h"
#include "Runtime/torvel/math/xform.h"

namespace torvel
{
// The m_Type codes of values.
enum ValueType : std::uint32_t
{
    kFloatType = 1,
    kInt32Type = 3,
    kBoolType = 4,
    kPositionType = 6,
    kQuaternionType = 7,
    kScaleType = 8,
    kTriggerType = 9,
    kLastType = 10
};

struct ValueConstant
{
    std::uint32_t m_ID = 0;
    std::uint32_t m_TypeID = 0;
    std::uint32_t m_Type = kLastType;
    std::uint32_t m_Index = 0;

    static const char* GetTypeString() { return "ValueConstant"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_TypeID, "m_TypeID");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_Index, "m_Index");
    }
};

struct ValueArrayConstant
{
    std::uint32_t m_Count = 0;
    OffsetPtr<ValueConstant> m_ValueArray;

    static const char* GetTypeString() { return "ValueArrayConstant"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        OffsetPtrArrayTransfer<ValueConstant> values(m_ValueArray, m_Count, memory::TransferAllocator(transfer), false);
        transfer.Transfer(values, "m_ValueArray");
    }
};

struct ValueArray
{
    std::uint32_t m_BoolCount = 0;
    OffsetPtr<bool> m_BoolValues;
    std::uint32_t m_IntCount = 0;
    OffsetPtr<std::int32_t> m_IntValues;
    std::uint32_t m_FloatCount = 0;
    OffsetPtr<float> m_FloatValues;
    std::uint32_t m_PositionCount = 0;
    OffsetPtr<math::float4> m_PositionValues;
    std::uint32_t m_QuaternionCount = 0;
    OffsetPtr<math::float4> m_QuaternionValues;
    std::uint32_t m_ScaleCount = 0;
    OffsetPtr<math::float4> m_ScaleValues;

    static const char* GetTypeString() { return "ValueArray"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        auto* allocator = memory::TransferAllocator(transfer);
        OffsetPtrArrayTransfer<bool> bools(m_BoolValues, m_BoolCount, allocator, false);
        bools.arrayFlags = kAlignBytesFlag;
        transfer.Transfer(bools, "m_BoolValues", kAlignBytesFlag);
        OffsetPtrArrayTransfer<std::int32_t> ints(m_IntValues, m_IntCount, allocator, false);
        transfer.Transfer(ints, "m_IntValues");
        OffsetPtrArrayTransfer<float> floats(m_FloatValues, m_FloatCount, allocator, false);
        transfer.Transfer(floats, "m_FloatValues");
        OffsetPtrArrayTransfer<math::float4> positions(m_PositionValues, m_PositionCount, allocator, false);
        transfer.Transfer(positions, "m_PositionValues");
        OffsetPtrArrayTransfer<math::float4> quaternions(m_QuaternionValues, m_QuaternionCount, allocator, false);
        transfer.Transfer(quaternions, "m_QuaternionValues");
        OffsetPtrArrayTransfer<math::float4> scales(m_ScaleValues, m_ScaleCount, allocator, false);
        transfer.Transfer(scales, "m_ScaleValues");
    }
};

// A relative pointer of four bytes for data that lies near the pointer itself: a mask and its flags
// are made in one piece, and copies of a mask are made in one block.
template <class T> class NearOffsetPtr
{
public:
    NearOffsetPtr() = default;
    NearOffsetPtr(const NearOffsetPtr&) = delete; // the offset is relative to where the pointer lives
    NearOffsetPtr& operator=(const NearOffsetPtr&) = delete;

    // A target more than 2 GB away cannot be held: the pointer becomes null instead of wrong.
    void Set(T* target)
    {
        const std::intptr_t distance =
            target != nullptr ? reinterpret_cast<std::intptr_t>(target) - reinterpret_cast<std::intptr_t>(this) : 0;
        m_Offset = distance >= INT32_MIN && distance <= INT32_MAX ? std::int32_t(distance) : 0;
    }
    T* Get() const
    {
        return m_Offset == 0 ? nullptr
                             : reinterpret_cast<T*>(reinterpret_cast<std::intptr_t>(this) + std::intptr_t(m_Offset));
    }
    T& operator[](std::size_t i) const { return Get()[i]; }
    bool IsNull() const { return m_Offset == 0; }

    typedef T element_type;

private:
    std::int32_t m_Offset = 0;
};

// One flag byte (0 or 1) per slot of the value array of the same shape. Masks are only ever made
// at run time, never stored: the counts come first and the pointers are short, so that a mask of
// a small rig, flags included, fits one cache line.
struct ValueArrayMask
{
    std::uint32_t m_BoolCount = 0;
    std::uint32_t m_IntCount = 0;
    std::uint32_t m_FloatCount = 0;
    std::uint32_t m_PositionCount = 0;
    std::uint32_t m_QuaternionCount = 0;
    std::uint32_t m_ScaleCount = 0;
    NearOffsetPtr<bool> m_BoolValues;
    NearOffsetPtr<bool> m_IntValues;
    NearOffsetPtr<bool> m_FloatValues;
    NearOffsetPtr<bool> m_PositionValues;
    NearOffsetPtr<bool> m_QuaternionValues;
    NearOffsetPtr<bool> m_ScaleValues;
};

void SetupValueArrayConstant(ValueArrayConstant* constant, ValueType type, std::uint32_t count,
                             memory::Allocator& allocator);
ValueArrayConstant* CreateValueArrayConstant(ValueType type, std::uint32_t count, memory::Allocator& allocator);
ValueArrayConstant* CreateValueArrayConstantCopy(const ValueArrayConstant* source, std::uint32_t count,
                                                 memory::Allocator& allocator);
void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator);

ValueArray* CreateValueArray(const ValueArrayConstant* constant, memory::Allocator& allocator);
void DestroyValueArray(ValueArray* array, memory::Allocator& allocator);

// The mask and its flags in one allocation, the flags right after the mask (all false).
ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant* constant, memory::Allocator& allocator);
void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator);

// Position of the first value with that id, or −1.
std::int32_t FindValueIndex(const ValueArrayConstant* constant, std::uint32_t id);

void SetValueMask(ValueArrayMask* mask, bool value);
void CopyValueMask(ValueArrayMask* destination, const ValueArrayMask* source);
void OrValueMask(ValueArrayMask* destination, const ValueArrayMask* source);
void AndValueMask(ValueArrayMask* destination, const ValueArrayMask* source);
void InvertValueMask(ValueArrayMask* mask);

void ValueArrayCopy(const ValueArray* source, ValueArray* destination);
void ValueArrayCopy(const ValueArrayConstant* sourceConstant, const ValueArray* source,
                    const ValueArrayConstant* destinationConstant, ValueArray* destination, const std::int32_t* index);
void ValueArrayReverseCopy(const ValueArrayConstant* sourceConstant, const ValueArray* source,
                           const ValueArrayConstant* destinationConstant, ValueArray* destination,
                           const std::int32_t* index);
void ValueArrayCopy(const ValueArray* source, ValueArray* destination, const ValueArrayMask* mask);

void ValueArrayBlend(const ValueArray* defaults, ValueArray* output, const ValueArray* const* inputs,
                     const float* weights, std::uint32_t count, const ValueArrayMask* mask);
void ValueArrayAdd(const ValueArray* defaults, const ValueArray* values, const ValueArrayMask* readMask, float weight,
                   bool additive, ValueArray* output, ValueArrayMask* outputMask);
void ValueArraySub(const ValueArray& reference, ValueArray& output, const ValueArrayMask* mask);
void ValueArrayLoop(const ValueArray& start, const ValueArray& stop, ValueArray& output, float weight,
                    const ValueArrayMask& mask);
} // namespace torvel
