/*
 * Serves allocations from TLSF heaps laid over pool blocks, with separate low-level allocations
 * for what the pools do not take. Allocate tries the front pool of a list, then the others, then a
 * new pool, and at last a LargeAllocation; Deallocate and Reallocate find the owner again from the
 * address through LookupPool. A pool sits both in a circular list, which gives the order of trial,
 * and in m_PoolIndex, sorted by address for the search, so the two must change together. The
 * AllocationHeader before a user pointer leads back to its size and block.
 */
#include "Runtime/Allocator/DynamicHeapAllocator.h"

#include "Runtime/Allocator/AllocationHeader.h"
#include "Runtime/Allocator/LowLevelDefaultAllocator.h"
#include "Runtime/Allocator/tlsf/tlsf.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>

namespace
{
// Charged and refunded as one fixed figure whatever the alignment, so the bookkeeping counter
// balances once a block is freed.
const size_t kHeaderOverhead = 19;

// Locks the mutex for the scope when asked to.
class ConditionalLock
{
public:
    ConditionalLock(Mutex& mutex, bool lock) : m_Mutex(lock ? &mutex : nullptr)
    {
        if (m_Mutex)
            m_Mutex->Lock();
    }
    ~ConditionalLock() { Release(); }
    void Release()
    {
        // A null m_Mutex means nothing is held; clearing it after the unlock keeps the destructor
        // from unlocking a second time.
        if (m_Mutex)
            m_Mutex->Unlock();
        m_Mutex = nullptr;
    }

private:
    Mutex* m_Mutex;
};

// Pre-rounds a padded request to the TLSF second-level granularity.
size_t RoundToTlsfClass(size_t need)
{
    // Above 32 the shift below cannot go negative. For 1000 the top bit is 9, the granularity 16
    // and the result 1008; 119 becomes 120.
    if (need > 32)
    {
        const int top = 63 - __builtin_clzll(need);
        const size_t granularity = size_t(1) << (top - 5);
        need = (need + granularity - 1) & ~(granularity - 1);
    }
    return need;
}
} // namespace

template <class LLAlloc>
DynamicHeapAllocator<LLAlloc>::DynamicHeapAllocator(uint32_t poolBlockSize, size_t splitLimit, bool useLocking,
                                                    const char* name)
    : BaseAllocator(name), m_SplitLimit(splitLimit), m_UseLocking(useLocking), m_PoolBlockSize(poolBlockSize)
{
    // An empty list is a head pointing at itself, so Unlink and PushFront need no null checks.
    m_SmallPools.prev = m_SmallPools.next = &m_SmallPools;
    m_LargePools.prev = m_LargePools.next = &m_LargePools;
}

template <class LLAlloc> DynamicHeapAllocator<LLAlloc>::~DynamicHeapAllocator()
{
    Mutex::AutoLock lock(m_Mutex);
    for (PoolElement* head : {&m_SmallPools, &m_LargePools})
    {
        while (head->next != head)
        {
            PoolElement* e = head->next;
            Unlink(e);
            tlsf_destroy(e->tlsf);
            LLAlloc::Free(e->memory);
            LLAlloc::Free(e);
        }
    }
    LLAlloc::Free(m_PoolIndex);
}

template <class LLAlloc>
typename DynamicHeapAllocator<LLAlloc>::PoolElement* DynamicHeapAllocator<LLAlloc>::LookupPool(const void* p) const
{
    // The cached pool is dereferenced before any search, so ReleasePool has to clear it when that
    // pool goes.
    if (m_LastPool != nullptr && m_LastPool->ContainsAddress(p))
        return m_LastPool;
    // The last pool starting at or below p is the only one that can hold it.
    size_t lo = 0, hi = m_PoolIndexCount;
    // Ends with lo as the number of pools starting at or below p. With starts 0x1000 and 0x9000, p
    // = 0x5000 gives lo = 1, so entry 0 is the candidate and its range decides.
    while (lo < hi)
    {
        const size_t mid = (lo + hi) / 2;
        if (m_PoolIndex[mid]->memory <= p)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == 0)
        return nullptr;
    PoolElement* e = m_PoolIndex[lo - 1];
    if (!e->ContainsAddress(p))
        return nullptr;
    m_LastPool = e;
    return e;
}

template <class LLAlloc> bool DynamicHeapAllocator<LLAlloc>::IndexPool(PoolElement* e)
{
    // Capacity goes 16, 32, 64. The members change only after the reallocation succeeded; on
    // failure the old index stays in use and CreatePool gives the new pool back.
    if (m_PoolIndexCount == m_PoolIndexCapacity)
    {
        const size_t capacity = m_PoolIndexCapacity == 0 ? 16 : m_PoolIndexCapacity * 2;
        PoolElement** grown =
            static_cast<PoolElement**>(LLAlloc::Realloc(m_PoolIndex, capacity * sizeof(PoolElement*)));
        if (grown == nullptr)
            return false;
        m_PoolIndex = grown;
        m_PoolIndexCapacity = capacity;
    }
    // Shifts pools with higher addresses up by one and puts e into the gap, keeping the order the
    // binary search depends on. e->memory must be set beforehand.
    size_t at = m_PoolIndexCount;
    while (at > 0 && m_PoolIndex[at - 1]->memory > e->memory)
    {
        m_PoolIndex[at] = m_PoolIndex[at - 1];
        at--;
    }
    m_PoolIndex[at] = e;
    m_PoolIndexCount++;
    return true;
}

template <class LLAlloc> void DynamicHeapAllocator<LLAlloc>::UnindexPool(PoolElement* e)
{
    for (size_t i = 0; i < m_PoolIndexCount; i++)
    {
        if (m_PoolIndex[i] == e)
        {
            for (size_t k = i + 1; k < m_PoolIndexCount; k++)
                m_PoolIndex[k - 1] = m_PoolIndex[k];
            m_PoolIndexCount--;
            return;
        }
    }
}

template <class LLAlloc> void DynamicHeapAllocator<LLAlloc>::Unlink(PoolElement* e)
{
    e->prev->next = e->next;
    e->next->prev = e->prev;
    e->prev = e->next = e;
}

template <class LLAlloc> void DynamicHeapAllocator<LLAlloc>::PushFront(PoolElement* head, PoolElement* e)
{
    e->prev = head;
    e->next = head->next;
    head->next->prev = e;
    head->next = e;
}

template <class LLAlloc>
typename DynamicHeapAllocator<LLAlloc>::PoolElement* DynamicHeapAllocator<LLAlloc>::CreatePool(size_t size)
{
    size_t poolSize = m_PoolBlockSize;
    void* memory = nullptr;
    // Halves the pool size until the low-level allocator can supply it, giving up once it is no
    // more than twice the request. With a block size of 1 MB and a size of 100000, the tries are
    // 1048576, 524288 and 262144 bytes.
    while (poolSize > 2 * size)
    {
        memory = LLAlloc::AllocatePool(poolSize);
        if (memory != nullptr)
            break;
        poolSize /= 2;
    }
    if (memory == nullptr)
        return nullptr;
    PoolElement* e = static_cast<PoolElement*>(LLAlloc::Malloc(sizeof(PoolElement)));
    // One failure path serves three steps: tlsf is null when the record, the heap or the index
    // entry could not be made.
    void* tlsf = e != nullptr ? tlsf_create(memory, poolSize) : nullptr;
    if (tlsf != nullptr)
    {
        e->memory = memory;
        e->size = static_cast<uint32_t>(poolSize);
        if (!IndexPool(e))
            tlsf = nullptr;
    }
    if (tlsf == nullptr)
    {
        LLAlloc::Free(e);
        LLAlloc::FreePool(memory, poolSize);
        return nullptr;
    }
    // The pool is indexed but in no list yet; the caller has to PushFront it, which also sets prev
    // and next.
    e->tlsf = tlsf;
    e->allocationCount = 0;
    m_ReservedBytes += poolSize;
    return e;
}

template <class LLAlloc> void DynamicHeapAllocator<LLAlloc>::ReleasePool(PoolElement* e)
{
    if (m_LastPool == e)
        m_LastPool = nullptr;
    Unlink(e);
    UnindexPool(e);
    // The record is freed last, since the steps before it still read its heap, memory and size.
    tlsf_destroy(e->tlsf);
    LLAlloc::FreePool(e->memory, e->size);
    m_ReservedBytes -= e->size;
    LLAlloc::Free(e);
}

template <class LLAlloc> void* DynamicHeapAllocator<LLAlloc>::Allocate(size_t size, int align)
{
    if (size > AllocationHeader::kMaxRequestSize)
        return nullptr;
    ConditionalLock scoped(m_Mutex, m_UseLocking);
    // List changes always happen under the mutex; it is recursive, so taking it again is fine.
    Mutex::AutoLock listLock(m_Mutex);

    // Header and worst-case padding are added before rounding: 100 bytes at alignment 16 need 119,
    // rounded to 120. The same figure picks the list and is asked of the heap.
    const size_t need = RoundToTlsfClass(AllocationHeader::BlockSizeFor(size, align));
    PoolElement* head = ListFor(need);
    PoolElement* pool = nullptr;
    void* block = nullptr;

    // PushFront leaves the pool that last served the walk, or was just created, in front; it gets
    // the first try, even for sizes that skip the walk.
    if (head->next != head)
    {
        block = tlsf_malloc(head->next->tlsf, need);
        if (block != nullptr)
            pool = head->next;
    }
    // With 1 MB pool blocks, a request of 262144 bytes or more goes from the front pool straight
    // to a large allocation.
    if (block == nullptr && size < m_PoolBlockSize / 4)
    {
        for (PoolElement* e = head->prev; e != head; e = e->prev)
        {
            block = tlsf_malloc(e->tlsf, need);
            if (block != nullptr)
            {
                pool = e;
                // Relinking inside the loop works because of the break: e->prev is not read again.
                Unlink(e);
                PushFront(head, e);
                break;
            }
        }
        if (block == nullptr && m_PoolBlockSize > 2 * size)
        {
            PoolElement* e = CreatePool(size);
            if (e != nullptr)
            {
                PushFront(head, e);
                block = tlsf_malloc(e->tlsf, need);
                if (block != nullptr)
                    pool = e;
            }
        }
    }

    LargeAllocation* large = nullptr;
    if (block == nullptr)
    {
        // The record comes before the block, so that no block is handed out without the entry
        // Deallocate needs to find it.
        large = static_cast<LargeAllocation*>(LLAlloc::Malloc(sizeof(LargeAllocation)));
        block = large != nullptr ? LLAlloc::Malloc(need) : nullptr;
        if (block == nullptr)
        {
            LLAlloc::Free(large);
            printf_console("DynamicHeapAllocator out of memory - Could not get memory for large allocation");
            return nullptr;
        }
        m_ReservedBytes += size;
        large->next = m_LargeAllocations;
        large->block = block;
        large->size = size;
        m_LargeAllocations = large;
    }
    if (pool != nullptr)
        pool->allocationCount++;

    void* p = AllocationHeader::Set(block, size, align);
    RegisterAllocationData(size, kHeaderOverhead);
    // Known only once Set has placed the header; Deallocate and Contains match large allocations
    // by this pointer.
    if (large != nullptr)
        large->userPtr = p;
    return p;
}

template <class LLAlloc> void DynamicHeapAllocator<LLAlloc>::Deallocate(void* p)
{
    if (p == nullptr)
        return;
    ConditionalLock scoped(m_Mutex, m_UseLocking);
    Mutex::AutoLock listLock(m_Mutex);

    // Both are read while the block is live, as the heap may reuse the header bytes after
    // tlsf_free.
    void* block = AllocationHeader::GetBlock(p);
    const size_t size = AllocationHeader::GetRequestedSize(p);
    PoolElement* pool = FindPoolFromPtr(block);
    if (pool != nullptr)
    {
        RegisterDeallocationData(size, kHeaderOverhead);
        pool->allocationCount--;
        tlsf_free(pool->tlsf, block);
        // An empty pool is released at once, memory included, so pool must not be used afterwards.
        if (pool->allocationCount == 0)
            ReleasePool(pool);
        return;
    }
    // link is the address of the pointer that leads to the entry, so removing the first one needs
    // no special case.
    for (LargeAllocation** link = &m_LargeAllocations; *link != nullptr; link = &(*link)->next)
    {
        LargeAllocation* large = *link;
        if (large->userPtr == p)
        {
            RegisterDeallocationData(size, kHeaderOverhead);
            m_ReservedBytes -= large->size;
            *link = large->next;
            LLAlloc::Free(large->block);
            LLAlloc::Free(large);
            return;
        }
    }
    ErrorString("Could not find reallocpointer in LargeAllocationlist");
}

template <class LLAlloc> void* DynamicHeapAllocator<LLAlloc>::Reallocate(void* p, size_t size, int align)
{
    if (p == nullptr)
        return Allocate(size, align);
    if (size > AllocationHeader::kMaxRequestSize)
        return nullptr;
    ConditionalLock scoped(m_Mutex, m_UseLocking);
    const size_t oldSize = AllocationHeader::GetRequestedSize(p);
    {
        Mutex::AutoLock listLock(m_Mutex);
        void* block = AllocationHeader::GetBlock(p);
        PoolElement* pool = FindPoolFromPtr(block);
        if (pool != nullptr)
        {
            // Saved now, because tlsf_realloc may move the block, after which the header at p can
            // no longer be read.
            const size_t oldPad = AllocationHeader::GetPadding(p);
            // Refunded before the new size is charged, so the peak does not see the sum of both; a
            // failed attempt charges it back below.
            RegisterDeallocationData(oldSize, kHeaderOverhead);
            // The pool keeps the block's leading bytes: cover the data at the old padding too.
            const size_t keepEnd = 4 + oldPad + std::min(oldSize, size);
            // A lower alignment can make keepEnd the larger one: padding 60 from alignment 64 with
            // 100 bytes kept gives 164, while BlockSizeFor at alignment 16 gives 119.
            void* newBlock =
                tlsf_realloc(pool->tlsf, block, std::max(AllocationHeader::BlockSizeFor(size, align), keepEnd));
            if (newBlock != nullptr)
            {
                const size_t newPad = AllocationHeader::Padding(newBlock, align);
                char* base = static_cast<char*>(newBlock);
                // The data still sits at its old offset. It moves before Set runs, whose header
                // could land on it, and the two ranges may overlap, hence memmove.
                if (newPad != oldPad)
                    std::memmove(base + 4 + newPad, base + 4 + oldPad, std::min(oldSize, size));
                void* result = AllocationHeader::Set(newBlock, size, align);
                RegisterAllocationData(size, kHeaderOverhead);
                return result;
            }
            RegisterAllocationData(oldSize, kHeaderOverhead);
        }
    }
    // Reached for large allocations and when the pool cannot resize. p is still live; Allocate and
    // Deallocate take the locks again themselves.
    scoped.Release();
    return MoveToNewBlock(p, oldSize, size, align);
}

template <class LLAlloc>
typename DynamicHeapAllocator<LLAlloc>::PoolElement* DynamicHeapAllocator<LLAlloc>::FindPoolFromPtr(const void* p)
{
    Mutex::AutoLock lock(m_Mutex);
    return LookupPool(p);
}

template <class LLAlloc> bool DynamicHeapAllocator<LLAlloc>::Contains(const void* p)
{
    if (p == nullptr)
        return false;
    ConditionalLock scoped(m_Mutex, m_UseLocking || !MemoryManager::IsMainThread());
    if (LookupPool(p) != nullptr)
        return true;
    // Large blocks match by their exact user pointer, so an address inside one is not found here.
    for (LargeAllocation* large = m_LargeAllocations; large != nullptr; large = large->next)
        if (large->userPtr == p)
            return true;
    return false;
}

template <class LLAlloc> size_t DynamicHeapAllocator<LLAlloc>::GetPtrSize(void* p) const
{
    return AllocationHeader::GetRequestedSize(p);
}

template <class LLAlloc> bool DynamicHeapAllocator<LLAlloc>::CheckIntegrity()
{
    Mutex::AutoLock lock(m_Mutex);
    // A flag rather than an early return, so every pool is checked before Assert reports.
    bool sound = true;
    for (PoolElement* head : {&m_SmallPools, &m_LargePools})
    {
        for (PoolElement* e = head->next; e != head; e = e->next)
        {
            if (tlsf_check_heap(e->tlsf) != 0)
                sound = false;
            tlsf_walk_heap(
                e->tlsf, [](void*, size_t, int, void*) {}, nullptr);
        }
    }
    Assert(sound);
    return true;
}

template <class LLAlloc> void DynamicHeapAllocator<LLAlloc>::CountBlocks(int* counts, int n, bool used)
{
    // Carries the state through the user argument, since a lambda with captures would not convert
    // to a plain function pointer.
    struct Walk
    {
        int* counts;
        int n;
        bool used;
    } walk{counts, n, used};
    Mutex::AutoLock lock(m_Mutex);
    for (PoolElement* head : {&m_SmallPools, &m_LargePools})
    {
        for (PoolElement* e = head->next; e != head; e = e->next)
        {
            tlsf_walk_heap(
                e->tlsf,
                [](void*, size_t blockSize, int isUsed, void* user) {
                    Walk* w = static_cast<Walk*>(user);
                    // Size 0 is skipped, as __builtin_clzll(0) is undefined.
                    if ((isUsed != 0) != w->used || blockSize == 0)
                        return;
                    // Buckets by the floor of log2: 100 bytes go to bucket 6. The last bucket
                    // gathers everything larger, so n must be at least 1, which both callers
                    // ensure.
                    const int index = std::min(63 - __builtin_clzll(blockSize), w->n - 1);
                    w->counts[index]++;
                },
                &walk);
        }
    }
}

template <class LLAlloc> void DynamicHeapAllocator<LLAlloc>::GetFreeBlockCount(int* counts, int n)
{
    if (n <= 0)
        return;
    std::fill(counts, counts + n, 0);
    CountBlocks(counts, n, false);
}

template <class LLAlloc> void DynamicHeapAllocator<LLAlloc>::GetUsedBlockCount(int* counts, int n)
{
    if (n <= 0)
        return;
    CountBlocks(counts, n, true);
}

template <class LLAlloc> int DynamicHeapAllocator<LLAlloc>::GetPoolCount()
{
    Mutex::AutoLock lock(m_Mutex);
    int count = 0;
    for (PoolElement* head : {&m_SmallPools, &m_LargePools})
        for (PoolElement* e = head->next; e != head; e = e->next)
            count++;
    return count;
}

template <class LLAlloc> int DynamicHeapAllocator<LLAlloc>::GetLargeAllocationCount()
{
    Mutex::AutoLock lock(m_Mutex);
    int count = 0;
    for (LargeAllocation* large = m_LargeAllocations; large != nullptr; large = large->next)
        count++;
    return count;
}

// The members are defined here and not in a header, so this line makes them available to other
// code; another LLAlloc type would need its own.
template class DynamicHeapAllocator<LowLevelAllocator>;
