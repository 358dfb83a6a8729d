#pragma once
// Holds the calling thread's own allocator in thread-local storage: each engine thread gets a
// stack allocator for temporary memory, used without a lock. Only one instance may exist.
#include "Runtime/Allocator/BaseAllocator.h"

#include <atomic>

class StackAllocator;
// The calling thread's temporary allocator. A plain pointer in static thread-local storage: reading
// it never allocates, so it is usable from inside operator new.
constinit inline thread_local void* t_UniqueThreadAllocator = nullptr;

template <class UnderlyingAllocator> class TLSAllocator final : public BaseAllocator
{
public:
    enum
    {
        kMaxThreadAllocators = 128
    };

    explicit TLSAllocator(const char* name);
    ~TLSAllocator() override;

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* p, size_t size, int align) override;
    void Deallocate(void* p) override;
    // Frees p when it belongs to the calling thread's allocator.
    bool TryDeallocate(void* p);
    bool Contains(const void* p) override;
    bool IsAssigned() const override;
    bool CheckIntegrity() override { return true; }
    size_t GetAllocatedMemorySize() const override;
    size_t GetAllocatorSizeTotalUsed() const override;
    size_t GetReservedSizeTotal() const override;
    size_t GetPtrSize(void* p) const override;
    void* GetProfilerHeader(void* p) const override { return nullptr; }
    void ThreadInitialize(BaseAllocator* allocator) override;
    void ThreadCleanup() override;
    // Maintains the calling thread's stack (the player loop calls it on the main thread once a
    // frame): a stack that overflowed into the heap grows to the frame's need once it is empty, so
    // a frame that needs more than the stack holds takes its overflow from the heap once, not
    // every frame.
    void FrameMaintenance(bool cleanup) override;

    UnderlyingAllocator* GetCurrentAllocator() const
    {
        return static_cast<UnderlyingAllocator*>(t_UniqueThreadAllocator);
    }
    // Whether p lies in any thread's stack block (for reporting a release on the wrong thread).
    bool IsInAnyThreadBlock(const void* p) const;

private:
    bool BelongsToCurrent(UnderlyingAllocator* alloc, const void* p);

    std::atomic<UnderlyingAllocator*> m_ThreadTempAllocators[kMaxThreadAllocators] = {};
};
