#pragma once
// A relocatable pointer: it stores the distance from its own address to its target (0 for none),
// so a block holding offset pointers can be copied anywhere and used in place. On the running
// system the offset is followed by a debugging pointer slot (16 bytes in all), which blobs for the
// running system reproduce.
#include <cstddef>
#include <cstdint>

template <class T> class OffsetPtr
{
public:
    OffsetPtr() : m_Offset(0), m_DebugPtr(nullptr) {}
    OffsetPtr(const OffsetPtr&) = delete; // the offset is relative to where the pointer lives
    OffsetPtr& operator=(const OffsetPtr&) = delete;

    void Set(T* target)
    {
        m_Offset = target ? reinterpret_cast<std::intptr_t>(target) - reinterpret_cast<std::intptr_t>(this) : 0;
        m_DebugPtr = nullptr;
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
// the structure. Structures transfer the count first, then this pairing:
//   transfer.Transfer(m_Count, "m_Count");
//   OffsetPtrArrayTransfer<T> data(m_Data, m_Count);
//   transfer.Transfer(data, "m_Data");
template <class T> struct OffsetPtrArrayTransfer
{
    OffsetPtrArrayTransfer(OffsetPtr<T>& d, std::uint32_t& c) : data(d), count(c) {}
    OffsetPtr<T>& data;
    std::uint32_t& count;
};
