#pragma once
// BlobWrite lays a structure and everything its offset pointers point to into one contiguous,
// relocatable byte block: a blob. Inside a blob a pointer is the distance from its own position to
// its target, so the block can be copied anywhere and used in place. Blobs for the running system
// (target -2) have the in-memory layout of the structures, offset pointers included.
#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Serialize/Blobification/offsetptr.h"
#include "Runtime/Serialize/TransferFunctions/TransferBase.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <type_traits>

typedef dynamic_array<std::uint8_t, 16> BlobContainer;

// The build targets whose blobs hold 8-byte offset pointers: -2 (the running system), 19, 22, 24, 25.
bool IsBuildTarget64BitBlob(int targetPlatform);

// Where the last offset pointer went (all 0xfffff without a target).
struct ReduceCopyData
{
    std::uint64_t ptrPosition;
    std::uint64_t dataStart;
    std::uint64_t blobSize;
};

namespace BlobDetail
{
template <class T> struct IsOffsetPtr : std::false_type
{
};
template <class T> struct IsOffsetPtr<OffsetPtr<T>> : std::true_type
{
};
template <class T> struct IsOffsetPtrArray : std::false_type
{
};
template <class T> struct IsOffsetPtrArray<OffsetPtrArrayTransfer<T>> : std::true_type
{
};
template <class T> constexpr bool IsScalar()
{
    return (std::is_arithmetic_v<T> || std::is_enum_v<T>)&&(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 ||
                                                            sizeof(T) == 8);
}
inline std::uint64_t AlignUp(std::uint64_t v, std::uint64_t alignment)
{
    return (v + alignment - 1) & ~(alignment - 1);
}
template <class T> std::uint64_t Max(std::uint64_t a, T b)
{
    return a > std::uint64_t(b) ? a : std::uint64_t(b);
}
} // namespace BlobDetail

// Computes the size and alignment a structure takes in a blob, by the same layout rules as BlobWrite.
class BlobSize : public TransferBase
{
public:
    BlobSize(bool use64BitPointers, bool debugPointerSlot)
        : m_Size(0), m_Alignment(1), m_64Bit(use64BitPointers), m_DebugSlot(debugPointerSlot)
    {
    }

    std::uint64_t GetPointerSize() const { return (m_64Bit ? 8 : 4) + (m_DebugSlot ? 8 : 0); }
    void SetVersion(int) {}
    void Align() {}

    template <class T> void Transfer(T& data, const char* = nullptr, TransferMetaFlags = kNoTransferFlags)
    {
        using namespace BlobDetail;
        if constexpr (IsScalar<T>())
            Add(sizeof(T), sizeof(T));
        else if constexpr (IsOffsetPtr<T>::value || IsOffsetPtrArray<T>::value)
            Add(GetPointerSize(), 8);
        else if constexpr (std::is_array_v<T>)
        {
            for (auto& element : data)
                Transfer(element);
        }
        else
        {
            std::uint64_t size, alignment;
            Of(data, size, alignment);
            Add(size, alignment);
        }
    }

    // Blob size (rounded up to the alignment) and alignment of a structure.
    template <class T> void Of(T& data, std::uint64_t& size, std::uint64_t& alignment) const
    {
        if constexpr (BlobDetail::IsScalar<T>())
        {
            size = alignment = sizeof(T);
        }
        else
        {
            BlobSize inner(m_64Bit, m_DebugSlot);
            inner.m_Alignment = alignof(T) >= 16 ? 16 : 1; // structures holding 16-byte vectors
            data.Transfer(inner);
            alignment = inner.m_Alignment;
            size = BlobDetail::AlignUp(inner.m_Size, alignment);
        }
    }

private:
    void Add(std::uint64_t size, std::uint64_t alignment)
    {
        m_Size = BlobDetail::AlignUp(m_Size, alignment) + size;
        m_Alignment = BlobDetail::Max(m_Alignment, alignment);
    }

    std::uint64_t m_Size;
    std::uint64_t m_Alignment;
    bool m_64Bit;
    bool m_DebugSlot;
};

class BlobWrite : public TransferBase
{
public:
    // Flag bit of the instruction flags that asks for byte-swapped values.
    static constexpr int kSwapEndianessFlag = 1 << 9;

    struct TypeContext
    {
        std::uint64_t m_Offset; // where the structure starts in the blob
        std::uint64_t m_Cursor; // write position relative to the offset
        const void* m_Data;     // the structure being copied
        std::uint64_t m_Size;   // the structure's size in the blob
    };

    BlobWrite(BlobContainer& blob, int flags, int targetPlatform);

    bool HasOffsetPtrWithDebugPtr() const { return m_TargetPlatform == -2; }
    bool Uses64BitPointers() const { return m_Use64Ptr; }
    bool SwapsEndianess() const { return m_SwapEndianess; }
    std::uint64_t GetPointerSize() const { return (m_Use64Ptr ? 8 : 4) + (HasOffsetPtrWithDebugPtr() ? 8 : 0); }
    BlobContainer& GetBlob() { return m_Blob; }
    size_t GetContextDepth() const { return m_Context.size(); }
    const TypeContext& GetTopContext() const { return m_Context.back(); }

    // Starts a context at the blob's length rounded up to alignment; the blob grows (zeroed) to
    // its end.
    void Push(std::uint64_t size, const void* data, std::uint64_t alignment);
    void Pop() { m_Context.pop_back(); }
    void AlignCursor(std::uint64_t alignment);

    void TransferPtrImpl(bool hasTarget, ReduceCopyData* reduceCopyData, std::uint64_t alignment);
    void WritePtrValueAtLocation(std::uint64_t location, std::int64_t value);
    void ReduceCopyImpl(ReduceCopyData* reduceCopyData, std::uint64_t alignment);

    void SetVersion(int) {}
    void Align() {}
    bool IsWriting() const { return true; }

    template <class T> void Transfer(T& data, const char* = nullptr, TransferMetaFlags = kNoTransferFlags)
    {
        using namespace BlobDetail;
        if constexpr (IsScalar<T>())
            TransferScalar(data);
        else if constexpr (IsOffsetPtr<T>::value)
            TransferOffsetPtr(data);
        else if constexpr (IsOffsetPtrArray<T>::value)
            TransferOffsetPtrArray(data);
        else if constexpr (std::is_array_v<T>)
        {
            for (auto& element : data)
                Transfer(element);
        }
        else
            TransferStructure(data);
    }

    // The blob's layout of T for this writer.
    template <class T> void GetBlobSize(T& data, std::uint64_t& size, std::uint64_t& alignment) const
    {
        BlobSize(m_Use64Ptr, HasOffsetPtrWithDebugPtr()).Of(data, size, alignment);
    }

private:
    std::uint64_t Position() const { return m_Context.back().m_Offset + m_Context.back().m_Cursor; }
    void WriteBytes(std::uint64_t position, const void* bytes, size_t size);

    template <class T> void TransferScalar(T& data)
    {
        const bool pushed = m_PushNext;
        if (pushed)
            Push(sizeof(T), &data, sizeof(T));
        AlignCursor(sizeof(T));
        WriteBytes(Position(), &data, sizeof(T));
        m_Context.back().m_Cursor += sizeof(T);
        if (pushed)
            Pop();
    }

    template <class T> void TransferStructure(T& data)
    {
        std::uint64_t size, alignment;
        GetBlobSize(data, size, alignment);
        const bool pushed = m_PushNext;
        if (pushed)
            Push(size, &data, alignment);
        AlignCursor(alignment);
        const std::uint64_t start = m_Context.back().m_Cursor;
        data.Transfer(*this);
        // Trailing padding up to the structure's size, as in arrays of it.
        m_Context.back().m_Cursor = start + size;
        if (pushed)
            Pop();
    }

    template <class T> void TransferOffsetPtr(OffsetPtr<T>& ptr)
    {
        const bool pushed = m_PushNext;
        if (pushed)
            Push(GetPointerSize(), &ptr, 8);
        AlignCursor(8);
        T* target = ptr.Get();
        std::uint64_t size = 0, alignment = 8;
        if (target)
        {
            GetBlobSize(*target, size, alignment);
            alignment = BlobDetail::Max(alignment, 8);
        }
        ReduceCopyData record;
        TransferPtrImpl(target != nullptr, &record, alignment);
        if (target)
        {
            Push(size, target, alignment);
            Transfer(*target);
            Pop();
        }
        ReduceCopyImpl(&record, alignment);
        if (pushed)
            Pop();
    }

    template <class T> void TransferOffsetPtrArray(OffsetPtrArrayTransfer<T>& array)
    {
        const bool pushed = m_PushNext;
        if (pushed)
            Push(GetPointerSize(), &array.data, 8);
        AlignCursor(8);
        const std::uint32_t count = array.count;
        T* elements = count ? array.data.Get() : nullptr;
        std::uint64_t size = 0, alignment = 1;
        if (elements)
            GetBlobSize(elements[0], size, alignment);
        ReduceCopyData record;
        TransferPtrImpl(elements != nullptr, &record, alignment);
        if (elements)
        {
            Push(size * count, elements, alignment);
            for (std::uint32_t i = 0; i < count; ++i)
                Transfer(elements[i]);
            Pop();
        }
        ReduceCopyImpl(&record, alignment);
        if (pushed)
            Pop();
    }

    BlobContainer& m_Blob;
    int m_TargetPlatform;
    bool m_PushNext;
    bool m_ReduceCopy;
    bool m_Use64Ptr;
    bool m_SwapEndianess;
    std::deque<TypeContext> m_Context;
};

// Lays data into a blob for the running system and copies it into one block allocated with
// alignment 16 under the label; size receives the block's length. The caller frees the block.
template <class T> T* CopyBlob(T& data, MemLabelId label, size_t& size)
{
    BlobContainer blob(kMemTempAlloc);
    BlobWrite writer(blob, 0, -2);
    std::uint64_t blobSize, alignment;
    writer.GetBlobSize(data, blobSize, alignment);
    writer.Push(blobSize, &data, 16);
    writer.AlignCursor(16);
    writer.Transfer(data);
    writer.Pop();
    size = blob.size();
    void* block = KESTO_MALLOC_ALIGNED(label, size, 16);
    if (block)
        std::memcpy(block, blob.data(), size);
    return static_cast<T*>(block);
}
