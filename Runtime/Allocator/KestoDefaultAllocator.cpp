#include "Runtime/Allocator/KestoDefaultAllocator.h"

#include "Runtime/Allocator/AllocationHeader.h"
#include "Runtime/Allocator/LowLevelDefaultAllocator.h"

#include <algorithm>
#include <cstring>

namespace
{
// The header and up to 15 bytes of padding.
const size_t kHeaderOverhead = 19;
} // namespace

template <class LLAlloc> KestoDefaultAllocator<LLAlloc>::KestoDefaultAllocator(const char* name) : BaseAllocator(name)
{
}

template <class LLAlloc> bool KestoDefaultAllocator<LLAlloc>::RegisterAllocation(const void* p)
{
    Mutex::AutoLock lock(m_Mutex);
    if (!m_PageTree.Register(p, m_BookkeepingBytes))
        return false;
    const size_t size = AllocationHeader::GetRequestedSize(p);
    RegisterAllocationData(size, kHeaderOverhead);
    m_ReservedBytes += size + kHeaderOverhead;
    return true;
}

template <class LLAlloc> void KestoDefaultAllocator<LLAlloc>::UnregisterAllocation(const void* p)
{
    Mutex::AutoLock lock(m_Mutex);
    const size_t size = AllocationHeader::GetRequestedSize(p);
    RegisterDeallocationData(size, kHeaderOverhead);
    m_ReservedBytes -= size + kHeaderOverhead;
    m_PageTree.Unregister(p, m_BookkeepingBytes);
}

template <class LLAlloc> void* KestoDefaultAllocator<LLAlloc>::Allocate(size_t size, int align)
{
    // The size word holds 31 bits; larger requests cannot be recorded and fail.
    if (size > AllocationHeader::kMaxRequestSize)
        return nullptr;
    void* block = LLAlloc::Malloc(AllocationHeader::BlockSizeFor(size, align));
    if (block == nullptr)
        return nullptr;
    void* p = AllocationHeader::Set(block, size, align);
    if (!RegisterAllocation(p))
    {
        // An address the page tree cannot track would be lost to Contains: give it back.
        LLAlloc::Free(block);
        return nullptr;
    }
    return p;
}

template <class LLAlloc> void KestoDefaultAllocator<LLAlloc>::Deallocate(void* p)
{
    if (p == nullptr)
        return;
    UnregisterAllocation(p);
    LLAlloc::Free(AllocationHeader::GetBlock(p));
}

template <class LLAlloc> void* KestoDefaultAllocator<LLAlloc>::Reallocate(void* p, size_t size, int align)
{
    if (p == nullptr)
        return Allocate(size, align);
    // Take and register the new block before giving up the old one: once the system has moved a
    // block, a registration that fails could not give the caller its data back.
    return MoveToNewBlock(p, AllocationHeader::GetRequestedSize(p), size, align);
}

template <class LLAlloc> bool KestoDefaultAllocator<LLAlloc>::Contains(const void* p)
{
    Mutex::AutoLock lock(m_Mutex);
    return m_PageTree.Contains(p);
}

template <class LLAlloc> size_t KestoDefaultAllocator<LLAlloc>::GetPtrSize(void* p) const
{
    return AllocationHeader::GetRequestedSize(p);
}

template <class LLAlloc> bool KestoDefaultAllocator<LLAlloc>::KeepBlock(void* p)
{
    Mutex::AutoLock lock(m_Mutex);
    if (!m_PageTree.Contains(p))
        return false;
    RegisterKeptData(AllocationHeader::GetRequestedSize(p));
    return true;
}

template <class LLAlloc> void KestoDefaultAllocator<LLAlloc>::TakeKeptBlock(void* p)
{
    Mutex::AutoLock lock(m_Mutex);
    RegisterTakenKeptData(AllocationHeader::GetRequestedSize(p));
}

template class KestoDefaultAllocator<LowLevelAllocator>;
