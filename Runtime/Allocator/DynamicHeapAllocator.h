#pragma once
// A heap of TLSF pools: requests are served from pools of a fixed block size, created when no pool
// can serve a request and released when their last allocation is freed. Requests of a quarter of the
// pool size or more that the front pool cannot hold become separate large allocations.
#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Threads/Mutex.h"

template <class LLAlloc> class DynamicHeapAllocator : public BaseAllocator
{
public:
    DynamicHeapAllocator(uint32_t poolBlockSize, size_t splitLimit, bool useLocking, const char* name);
    ~DynamicHeapAllocator() override;

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* p, size_t size, int align) override;
    void Deallocate(void* p) override;
    bool Contains(const void* p) override;
    bool CheckIntegrity() override;
    bool ValidatePointer(void* p) override { return true; }
    size_t GetPtrSize(void* p) const override;
    void* GetProfilerHeader(void* p) const override { return p; }
    void GetFreeBlockCount(int* counts, int n) override;
    void GetUsedBlockCount(int* counts, int n) override;

    struct PoolElement
    {
        PoolElement* prev;
        PoolElement* next;
        void* tlsf;
        void* memory;
        uint32_t size;
        uint32_t allocationCount;
        bool ContainsAddress(const void* p) const { return p >= memory && p < static_cast<const char*>(memory) + size; }
    };
    struct LargeAllocation
    {
        LargeAllocation* next;
        void* block;
        void* userPtr;
        size_t size;
    };

    PoolElement* FindPoolFromPtr(const void* p);
    // Number of pools in both lists and of large allocations (for statistics and tests).
    int GetPoolCount();
    int GetLargeAllocationCount();

private:
    PoolElement* ListFor(size_t need) { return need < m_SplitLimit ? &m_SmallPools : &m_LargePools; }
    static void Unlink(PoolElement* e);
    static void PushFront(PoolElement* head, PoolElement* e);
    PoolElement* CreatePool(size_t minimumSize);
    void ReleasePool(PoolElement* e);
    void CountBlocks(int* counts, int n, bool used);
    // Pools sorted by address, so that finding the pool of a pointer is a binary search; the pool
    // found last is asked first.
    PoolElement* LookupPool(const void* p) const;
    bool IndexPool(PoolElement* e);
    void UnindexPool(PoolElement* e);

    size_t m_SplitLimit;
    PoolElement m_SmallPools; // sentinel heads: next is the front
    PoolElement m_LargePools;
    Mutex m_Mutex;
    bool m_UseLocking;
    uint32_t m_PoolBlockSize;
    LargeAllocation* m_LargeAllocations = nullptr;
    PoolElement** m_PoolIndex = nullptr;
    size_t m_PoolIndexCount = 0;
    size_t m_PoolIndexCapacity = 0;
    // The pool LookupPool found last (read and written where the index is read), cleared when that
    // pool is released: frees and checks come in runs over one pool (a collection frees its objects
    // in address order), and the search's steps, each a read through a pool record, grow with the
    // number of pools.
    mutable PoolElement* m_LastPool = nullptr;
};
