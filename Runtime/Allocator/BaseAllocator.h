#pragma once
// The interface every allocator of the memory manager implements, with the counters they share.
#include <cstddef>
#include <cstdint>

class BaseAllocator
{
public:
    explicit BaseAllocator(const char* name);
    virtual ~BaseAllocator() {}

    virtual void* Allocate(size_t size, int align) = 0;
    virtual void* Reallocate(void* p, size_t size, int align);
    virtual void Deallocate(void* p) = 0;
    // Whether p is a live block of this allocator.
    virtual bool Contains(const void* p) = 0;
    // Whether the allocator can serve the calling thread.
    virtual bool IsAssigned() const { return true; }
    virtual bool CheckIntegrity() { return true; }
    virtual bool ValidatePointer(void* p) { return true; }

    virtual size_t GetAllocatedMemorySize() const { return m_RequestedBytes; }
    virtual size_t GetAllocatorSizeTotalUsed() const { return m_RequestedBytes + m_BookkeepingBytes; }
    virtual size_t GetReservedSizeTotal() const { return m_ReservedBytes; }
    virtual size_t GetPeakAllocatedMemorySize() const { return m_PeakRequestedBytes; }
    virtual void GetFreeBlockCount(int* counts, int n) {}
    virtual void GetUsedBlockCount(int* counts, int n) {}
    // Requested size of a live block.
    virtual size_t GetPtrSize(void* p) const { return 0; }
    virtual void* GetProfilerHeader(void* p) const { return nullptr; }
    virtual const char* GetName() const { return m_Name; }

    // Keeping a live block for reuse instead of freeing it (see MemoryManager::KeepBlock): its
    // bytes and count leave the allocated memory for the kept memory, and come back when the block
    // is taken again; no heap call either way. False when this allocator keeps no blocks or p is
    // not one of its live blocks. A kept block is taken again before it is deallocated.
    virtual bool KeepBlock(void* p) { return false; }
    virtual void TakeKeptBlock(void* p) {}
    size_t GetKeptMemorySize() const { return m_KeptBytes; }
    uint32_t GetNumberOfKeptBlocks() const { return m_KeptCount; }

    virtual void ThreadInitialize(BaseAllocator* allocator) {}
    virtual void ThreadCleanup() {}
    virtual void FrameMaintenance(bool cleanup) {}

    uint32_t GetAllocatorIdentifier() const { return m_AllocatorIdentifier; }
    uint32_t GetNumberOfAllocations() const { return m_AllocationCount; }
    size_t GetBookkeepingMemorySize() const { return m_BookkeepingBytes; }

protected:
    // Reallocation by copy: a new block of this allocator gets the first min(oldSize, size) bytes
    // of p, then p is freed. Null, with p left as it was, when no new block is available.
    void* MoveToNewBlock(void* p, size_t oldSize, size_t size, int align);

    void RegisterAllocationData(size_t requestedSize, size_t overhead)
    {
        m_RequestedBytes += requestedSize;
        m_BookkeepingBytes += overhead;
        if (m_RequestedBytes > m_PeakRequestedBytes)
            m_PeakRequestedBytes = m_RequestedBytes;
        m_AllocationCount++;
    }
    void RegisterDeallocationData(size_t requestedSize, size_t overhead)
    {
        m_RequestedBytes -= requestedSize;
        m_BookkeepingBytes -= overhead;
        m_AllocationCount--;
    }

    void RegisterKeptData(size_t requestedSize)
    {
        m_RequestedBytes -= requestedSize;
        m_AllocationCount--;
        m_KeptBytes += requestedSize;
        m_KeptCount++;
    }
    void RegisterTakenKeptData(size_t requestedSize)
    {
        m_KeptBytes -= requestedSize;
        m_KeptCount--;
        m_RequestedBytes += requestedSize;
        if (m_RequestedBytes > m_PeakRequestedBytes)
            m_PeakRequestedBytes = m_RequestedBytes;
        m_AllocationCount++;
    }

    const char* m_Name;
    uint32_t m_AllocatorIdentifier;
    size_t m_RequestedBytes = 0;
    size_t m_ReservedBytes = 0;
    size_t m_BookkeepingBytes = 0;
    size_t m_PeakRequestedBytes = 0;
    uint32_t m_AllocationCount = 0;
    size_t m_KeptBytes = 0;
    uint32_t m_KeptCount = 0;
};
