/*
 * Numbers the allocators and supplies the copying fallback for reallocation.
 */
#include "Runtime/Allocator/BaseAllocator.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace
{
// Atomic, so allocators constructed on different threads get distinct identifiers; the first one
// is 1.
std::atomic<uint32_t> s_NumAllocators{0};
}

BaseAllocator::BaseAllocator(const char* name) : m_Name(name), m_AllocatorIdentifier(++s_NumAllocators) {}

void* BaseAllocator::Reallocate(void*, size_t, int)
{
    return nullptr;
}

void* BaseAllocator::MoveToNewBlock(void* p, size_t oldSize, size_t size, int align)
{
    void* moved = Allocate(size, align);
    if (moved == nullptr)
        return nullptr;
    std::memcpy(moved, p, std::min(oldSize, size));
    Deallocate(p);
    return moved;
}
