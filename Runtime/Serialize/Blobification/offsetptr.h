#pragma once
// A relocatable pointer: it stores the distance from its own address to its target (0 for none),
// so a block holding offset pointers can be copied anywhere and used in place. On the running
// system the offset is followed by a debugging pointer slot (16 bytes in all), which blobs for the
// running system reproduce; resolving never reads the slot.
//
// In serialized files an offset pointer is stored as its target inline ("OffsetPtr" with the child
// "data"); an offset-pointer array (a 32-bit count member and an offset pointer) as a vector; a
// fixed-capacity array ("staticvector") as a count and that many elements. Reading allocates the
// targets from the allocator the owner of the blob put into the transfer's user-data slot.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/torvel/memory.h"

template <class T> class OffsetPtr
{
public:
    OffsetPtr() : m_Offset(0), m_DebugPtr(nullptr) {}
    OffsetPtr(const OffsetPtr&) = delete; // the offset is relative to where the pointer lives
    OffsetPtr& operator=(const OffsetPtr&) = delete;

    void Set(T* target)
    {
        m_Offset = target ? reinterpret_cast<std::intptr_t>(target) - reinterpret_cast<std::intptr_t>(this) : 0;
        m_DebugPtr = target;
    }
    OffsetPtr& operator=(T* target)
    {
        Set(target);
        return *this;
    }
    T* Get() const
    {
        return m_Offset == 0 ? nullptr
                             : reinterpret_cast<T*>(reinterpret_cast<std::intptr_t>(this) + std::intptr_t(m_Offset));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    T& operator[](size_t i) const { return Get()[i]; }
    bool IsNull() const { return m_Offset == 0; }
    std::int64_t GetOffset() const { return m_Offset; }

    typedef T element_type;

private:
    std::int64_t m_Offset;
    T* m_DebugPtr;
};

// An array behind an offset pointer, with its element count held in a separate 32-bit field of
// the structure. The blob writer takes the count as a field of its own, then this pairing:
//   transfer.Transfer(m_Count, "m_Count");
//   OffsetPtrArrayTransfer<T> data(m_Data, m_Count);
//   transfer.Transfer(data, "m_Data");
// Serialized files carry the pair as one vector (count, then the elements); reading allocates
// the storage from `allocator`, zeroed first when `clear` is set. Storage read earlier is left in
// the allocator.
template <class T> struct OffsetPtrArrayTransfer
{
    OffsetPtrArrayTransfer(OffsetPtr<T>& d, std::uint32_t& c, torvel::memory::Allocator* a = nullptr,
                           bool clearData = false)
        : data(d), count(c), allocator(a), clear(clearData)
    {
    }
    // Sets the count to n and points the array at n new elements from the allocator (null for 0):
    // zero-filled when `clear` is set, records constructed, plain numbers left as allocated since
    // they are read over at once. Without storage neither elements nor a count are kept.
    T* resize(std::uint32_t n);

    OffsetPtr<T>& data;
    std::uint32_t& count;
    torvel::memory::Allocator* allocator;
    bool clear;
    // Meta flags of the type tree's "Array" node and of its element node.
    TransferMetaFlags arrayFlags = kNoTransferFlags;
    TransferMetaFlags elementFlags = kNoTransferFlags;
};

// A fixed-capacity array of N elements with its count. The writer always stores N elements; the
// reader keeps at most N and passes over the rest, so the fields after it stay in place.
template <class T, std::size_t N> struct StaticArrayTransfer
{
    StaticArrayTransfer(T (&d)[N], std::uint32_t& s) : data(d), size(s) {}
    T* data;
    std::uint32_t& size;
};

namespace BlobTransferDetail
{
template <class TF> constexpr bool IsStreamReader()
{
    return requires(TF & t, void* p)
    {
        t.ReadArraySize(std::size_t(0));
        t.ReadDirect(p, 0);
    };
}
template <class TF> constexpr bool IsStreamWriter()
{
    return requires(TF & t)
    {
        t.GetCachedWriter();
    };
}
template <class TF> constexpr bool IsTypeTreeBuilder()
{
    return requires(TF & t)
    {
        t.GetActiveNode();
    };
}

template <class T> constexpr std::size_t StorageAlignment()
{
    return alignof(T);
}

// Reads count elements into storage: plain numbers as one block of bytes, records field by field.
template <class T, class TF> void ReadElements(T* storage, std::uint32_t count, TF& transfer)
{
    if constexpr (std::is_same_v<T, bool>)
    {
        // Raw bytes, each made 0 or 1: any other value would be a bool the compiler may assume
        // never holds it.
        std::uint8_t* bytes = reinterpret_cast<std::uint8_t*>(storage);
        transfer.ReadDirect(bytes, int(count));
        for (std::uint32_t i = 0; i < count; ++i)
            bytes[i] = bytes[i] != 0 ? 1 : 0;
    }
    else if constexpr (std::is_arithmetic_v<T>)
        transfer.ReadDirect(storage, int(count * sizeof(T)));
    else
        for (std::uint32_t i = 0; i < count; ++i)
            transfer.Transfer(storage[i], "data");
}
// Passes over count stored elements that have nowhere to go.
template <class T, class TF> void SkipElements(std::uint32_t count, TF& transfer)
{
    for (std::uint32_t i = 0; i < count; ++i)
    {
        T scratch{};
        transfer.Transfer(scratch, "data");
    }
}
template <class T, class TF> void WriteElements(T* elements, std::uint32_t count, TF& transfer)
{
    if constexpr (std::is_arithmetic_v<T>)
    {
        if (count != 0)
            transfer.GetCachedWriter().Write(elements, std::size_t(count) * sizeof(T));
    }
    else
        for (std::uint32_t i = 0; i < count; ++i)
            transfer.Transfer(elements[i], "data");
}
// The "Array" node of a vector-like field, described on its first element or on a default one.
template <class T, class TF>
void DescribeArray(T* first, std::uint32_t count, TF& transfer, TransferMetaFlags arrayFlags = kNoTransferFlags,
                   TransferMetaFlags elementFlags = kNoTransferFlags)
{
    SInt32 size = SInt32(count);
    transfer.BeginArrayTransfer("Array", "Array", size, arrayFlags & ~TransferMetaFlags(kAlignBytesFlag));
    if (first != nullptr)
        transfer.Transfer(*first, "data", elementFlags);
    else
    {
        T element{};
        transfer.Transfer(element, "data", elementFlags);
    }
    transfer.EndArrayTransfer();
    // The array's own node carries an alignment that follows its elements.
    if (arrayFlags & kAlignBytesFlag)
        transfer.Align();
}
} // namespace BlobTransferDetail

template <class T> struct SerializeTraits<OffsetPtr<T>>
{
    static const char* GetTypeString(const OffsetPtr<T>*) { return "OffsetPtr"; }
    static constexpr bool MightContainPPtr() { return false; }
    static constexpr std::size_t MinimumStreamedSize() { return 0; }
    template <class TF> static void Transfer(OffsetPtr<T>& data, TF& transfer)
    {
        using namespace BlobTransferDetail;
        if constexpr (IsStreamReader<TF>() || IsStreamWriter<TF>())
        {
            // A missing target is made (zeroed, then constructed) from the slot's allocator, so a
            // blob always carries the record; without storage a scratch record takes its place.
            if (data.IsNull())
            {
                auto* allocator = static_cast<torvel::memory::Allocator*>(transfer.GetUserData());
                void* memory =
                    allocator != nullptr ? allocator->Allocate(sizeof(T), alignof(T) > 8 ? alignof(T) : 8) : nullptr;
                if (memory != nullptr)
                {
                    std::memset(memory, 0, sizeof(T));
                    data.Set(new (memory) T());
                }
            }
            if (T* target = data.Get())
                transfer.Transfer(*target, "data");
            else
            {
                T scratch{};
                transfer.Transfer(scratch, "data");
            }
        }
        else if constexpr (IsTypeTreeBuilder<TF>())
        {
            if (T* target = data.Get())
                transfer.Transfer(*target, "data");
            else
            {
                T scratch{};
                transfer.Transfer(scratch, "data");
            }
        }
    }
};

template <class T> struct SerializeTraits<OffsetPtrArrayTransfer<T>>
{
    static const char* GetTypeString(const OffsetPtrArrayTransfer<T>*) { return "vector"; }
    static constexpr bool MightContainPPtr() { return false; }
    static constexpr std::size_t MinimumStreamedSize() { return 4; }
    template <class TF> static void Transfer(OffsetPtrArrayTransfer<T>& array, TF& transfer)
    {
        using namespace BlobTransferDetail;
        if constexpr (IsStreamReader<TF>())
        {
            const std::uint32_t count =
                std::uint32_t(transfer.ReadArraySize(SerializeTraits<T>::MinimumStreamedSize()));
            T* storage = array.resize(count);
            if (storage == nullptr)
            {
                // No storage: the bytes are passed over.
                SkipElements<T>(count, transfer);
                return;
            }
            ReadElements(storage, count, transfer);
        }
        else if constexpr (IsStreamWriter<TF>())
        {
            T* elements = array.data.Get();
            SInt32 count = elements != nullptr ? SInt32(array.count) : 0;
            transfer.TransferBasicData(count);
            WriteElements(elements, std::uint32_t(count), transfer);
        }
        else if constexpr (IsTypeTreeBuilder<TF>())
            DescribeArray<T>(array.count != 0 ? array.data.Get() : nullptr, array.count, transfer, array.arrayFlags,
                             array.elementFlags);
    }
};

template <class T> T* OffsetPtrArrayTransfer<T>::resize(std::uint32_t n)
{
    count = 0;
    data.Set(nullptr);
    if (n == 0 || allocator == nullptr || n > SIZE_MAX / sizeof(T))
        return nullptr;
    T* storage = static_cast<T*>(allocator->Allocate(n * sizeof(T), BlobTransferDetail::StorageAlignment<T>()));
    if (storage == nullptr)
        return nullptr;
    if (clear)
        std::memset(static_cast<void*>(storage), 0, n * sizeof(T));
    if constexpr (!std::is_arithmetic_v<T>)
        for (std::uint32_t i = 0; i < n; ++i)
            new (storage + i) T();
    data.Set(storage);
    count = n;
    return storage;
}

template <class T, std::size_t N> struct SerializeTraits<StaticArrayTransfer<T, N>>
{
    static const char* GetTypeString(const StaticArrayTransfer<T, N>*) { return "staticvector"; }
    static constexpr bool MightContainPPtr() { return false; }
    static constexpr std::size_t MinimumStreamedSize() { return 4; }
    template <class TF> static void Transfer(StaticArrayTransfer<T, N>& array, TF& transfer)
    {
        using namespace BlobTransferDetail;
        if constexpr (IsStreamReader<TF>())
        {
            const std::uint32_t stored =
                std::uint32_t(transfer.ReadArraySize(SerializeTraits<T>::MinimumStreamedSize()));
            const std::uint32_t kept = std::min<std::uint32_t>(stored, std::uint32_t(N));
            array.size = kept;
            ReadElements(array.data, kept, transfer);
            SkipElements<T>(stored - kept, transfer);
        }
        else if constexpr (IsStreamWriter<TF>())
        {
            SInt32 count = SInt32(N);
            transfer.TransferBasicData(count);
            WriteElements(array.data, std::uint32_t(N), transfer);
        }
        else if constexpr (IsTypeTreeBuilder<TF>())
            DescribeArray<T>(array.data, std::uint32_t(N), transfer);
    }
};
