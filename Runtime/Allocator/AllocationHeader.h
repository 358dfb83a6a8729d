#pragma once
// The 4-byte header in front of a block of the default allocator and the dynamic heap.
// A block of size + align - 1 + 4 bytes is taken; the user pointer is the first address at least
// 4 bytes in that is a multiple of the alignment. The word before it holds size * 2 plus a flag
// for padding; with padding, the word before that holds the padding.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace AllocationHeader
{
// Requests must fit in 31 bits: the size word holds the size shifted left by one.
inline constexpr size_t kMaxRequestSize = 0x7fffffffu;

inline size_t BlockSizeFor(size_t size, size_t align)
{
    return size + align - 1 + 4;
}

inline size_t Padding(const void* block, size_t align)
{
    return (align - 1) - ((reinterpret_cast<uintptr_t>(block) + 3) & (align - 1));
}

inline void* Set(void* block, size_t size, size_t align)
{
    const size_t pad = Padding(block, align);
    char* p = static_cast<char*>(block) + 4 + pad;
    const uint32_t word = static_cast<uint32_t>(size << 1) | (pad != 0 ? 1u : 0u);
    std::memcpy(p - 4, &word, 4);
    if (pad != 0)
    {
        const uint32_t padWord = static_cast<uint32_t>(pad);
        std::memcpy(p - 8, &padWord, 4);
    }
    return p;
}

inline uint32_t Word(const void* p)
{
    uint32_t word;
    std::memcpy(&word, static_cast<const char*>(p) - 4, 4);
    return word;
}

inline size_t GetRequestedSize(const void* p)
{
    return Word(p) >> 1;
}

inline size_t GetPadding(const void* p)
{
    if ((Word(p) & 1) == 0)
        return 0;
    uint32_t pad;
    std::memcpy(&pad, static_cast<const char*>(p) - 8, 4);
    return pad;
}

inline void* GetBlock(const void* p)
{
    return const_cast<char*>(static_cast<const char*>(p)) - 4 - GetPadding(p);
}
} // namespace AllocationHeader
