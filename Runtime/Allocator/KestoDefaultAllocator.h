#pragma once
// The general allocator: system blocks with a 4-byte header, live pointers tracked in a page tree
// so that Contains is a few array reads.
#include "Runtime/Allocator/AllocationPageTree.h"
#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Threads/Mutex.h"

template <class LLAlloc> class KestoDefaultAllocator : public BaseAllocator
{
public:
    explicit KestoDefaultAllocator(const char* name);

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* p, size_t size, int align) override;
    void Deallocate(void* p) override;
    bool Contains(const void* p) override;
    size_t GetPtrSize(void* p) const override;
    bool KeepBlock(void* p) override;
    void TakeKeptBlock(void* p) override;
    void* GetProfilerHeader(void* p) const override { return p; }

private:
    bool RegisterAllocation(const void* p);
    void UnregisterAllocation(const void* p);

    AllocationPageTree m_PageTree;
    Mutex m_Mutex;
};
