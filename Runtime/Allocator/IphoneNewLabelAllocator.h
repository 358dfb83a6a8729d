#pragma once
// The plain system allocator behind operator new. The system allocator cannot say whether it owns
// a pointer or how large its block is, so this layer keeps both itself: a prefix in front of the
// block records the size and the prefix length, and a page tree records the live pointers.
#include "Runtime/Allocator/AllocationPageTree.h"
#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Threads/Mutex.h"

class IphoneNewLabelAllocator : public BaseAllocator
{
public:
    explicit IphoneNewLabelAllocator(const char* name = "IOS new_delete");

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* p, size_t size, int align) override;
    void Deallocate(void* p) override;
    bool Contains(const void* p) override;
    size_t GetPtrSize(void* p) const override;

private:
    bool Track(void* p);
    void Untrack(void* p);

    AllocationPageTree m_PageTree;
    size_t m_TreeBytes = 0; // page-tree nodes; the counters of this allocator stay at zero
    Mutex m_Mutex;
};
