#pragma once

#include <cstddef>
#include <cstdint>

// Whether an allocator's block starts on the given alignment (a power of two).
inline bool IsAligned(const void* p, size_t align)
{
    return reinterpret_cast<uintptr_t>(p) % align == 0;
}
