#pragma once
// A walk over one vertex channel: a pointer to the first element and the bytes from one vertex
// to the next, so code that reads or writes a channel works the same for interleaved and split
// stream layouts. A null pointer stands for an absent channel.
#include <cstddef> // size_t, ptrdiff_t
#include <cstdint>
#include <cstring> // memcpy
#include <type_traits>

template <class T> class StrideIterator
{
    using Byte = std::conditional_t<std::is_const_v<T>, const std::uint8_t, std::uint8_t>;
    using VoidPtr = std::conditional_t<std::is_const_v<T>, const void*, void*>;

public:
    StrideIterator() = default;
    StrideIterator(VoidPtr data, size_t stride) : m_Data(static_cast<Byte*>(data)), m_Stride(stride) {}
    // A read-only walk from a writable one.
    template <class U, class = std::enable_if_t<std::is_same_v<const U, T> && !std::is_same_v<U, T>>>
    StrideIterator(const StrideIterator<U>& other) : m_Data(other.GetBytes()), m_Stride(other.GetStride())
    {
    }

    T& operator*() const { return *GetPointer(); }
    T* operator->() const { return GetPointer(); }
    T& operator[](size_t i) const { return *reinterpret_cast<T*>(m_Data + i * m_Stride); }
    StrideIterator& operator++()
    {
        m_Data += m_Stride;
        return *this;
    }
    StrideIterator operator++(int)
    {
        StrideIterator before = *this;
        m_Data += m_Stride;
        return before;
    }
    StrideIterator operator+(size_t n) const { return StrideIterator(m_Data + n * m_Stride, m_Stride); }
    StrideIterator& operator+=(size_t n)
    {
        m_Data += n * m_Stride;
        return *this;
    }
    bool operator==(const StrideIterator& o) const { return m_Data == o.m_Data; }
    bool operator!=(const StrideIterator& o) const { return m_Data != o.m_Data; }
    // Compared against the end pointer of a channel (VertexDataInfo::GetEndPointer).
    bool operator==(const T* end) const { return reinterpret_cast<const std::uint8_t*>(end) == m_Data; }
    bool operator!=(const T* end) const { return !(*this == end); }

    T* GetPointer() const { return reinterpret_cast<T*>(m_Data); }
    Byte* GetBytes() const { return m_Data; }
    size_t GetStride() const { return m_Stride; }
    bool IsPresent() const { return m_Data != nullptr; }

private:
    Byte* m_Data = nullptr;
    size_t m_Stride = 0;
};

// Copies count values into a channel. Each value moves as one fixed-size copy through a local
// cursor, so the loop keeps its count in a register and a packed channel becomes one memcpy.
template <class T> void CopyToStrided(StrideIterator<T> out, const T* values, size_t count)
{
    std::uint8_t* to = out.GetBytes();
    const size_t stride = out.GetStride();
    if (stride == sizeof(T))
    {
        std::memcpy(to, values, count * sizeof(T));
        return;
    }
    const std::uint8_t* from = reinterpret_cast<const std::uint8_t*>(values);
    size_t i = 0;
    for (; i + 4 <= count; i += 4, from += 4 * sizeof(T), to += 4 * stride)
    {
        std::memcpy(to, from, sizeof(T));
        std::memcpy(to + stride, from + sizeof(T), sizeof(T));
        std::memcpy(to + 2 * stride, from + 2 * sizeof(T), sizeof(T));
        std::memcpy(to + 3 * stride, from + 3 * sizeof(T), sizeof(T));
    }
    for (; i < count; ++i, from += sizeof(T), to += stride)
        std::memcpy(to, from, sizeof(T));
}
