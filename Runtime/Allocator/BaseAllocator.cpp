#include "Runtime/Allocator/BaseAllocator.h"

#include <atomic>

namespace
{
std::atomic<uint32_t> s_NumAllocators{0};
}

BaseAllocator::BaseAllocator(const char* name) : m_Name(name), m_AllocatorIdentifier(++s_NumAllocators)
{
}

void* BaseAllocator::Reallocate(void*, size_t, int)
{
    return nullptr;
}
