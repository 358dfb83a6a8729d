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

void BaseAllocator::RegisterAllocationData(size_t requestedSize, size_t overhead)
{
    m_RequestedBytes += requestedSize;
    m_BookkeepingBytes += overhead;
    if (m_RequestedBytes > m_PeakRequestedBytes)
        m_PeakRequestedBytes = m_RequestedBytes;
    m_AllocationCount++;
}

void BaseAllocator::RegisterDeallocationData(size_t requestedSize, size_t overhead)
{
    m_RequestedBytes -= requestedSize;
    m_BookkeepingBytes -= overhead;
    m_AllocationCount--;
}
