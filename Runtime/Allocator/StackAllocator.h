#pragma once
// A stack-like allocator over one block: allocation bumps a pointer, releasing the top pops it,
// releasing anything else marks it to be popped when it reaches the top. Requests that do not fit
// go to the allocator serving the TempOverflow label.
#include "Runtime/Allocator/BaseAllocator.h"

class StackAllocator final : public BaseAllocator
{
public:
    StackAllocator(size_t blockSize, const char* name);
    ~StackAllocator() override;

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* p, size_t size, int align) override;
    void Deallocate(void* p) override;
    bool Contains(const void* p) override;
    size_t GetPtrSize(void* p) const override;
    void FrameMaintenance(bool cleanup) override { ManageSize(); }

    void SetBlockSize(size_t size);
    // Grows the block after overflow, once the stack is empty.
    void ManageSize();
    bool IsOverflowAllocation(const void* p);

    size_t GetBlockSize() const { return m_BlockSize; }
    void* GetLastAllocation() const { return m_LastAllocation; }
    int64_t GetOverflowBytes() const { return m_OverflowBytes; }
    int64_t GetPeakOverflowBytes() const { return m_PeakOverflowBytes; }
    bool InBlock(const void* p) const { return m_Block != nullptr && p >= m_Block && p < m_Block + m_BlockSize; }

private:
    static BaseAllocator* OverflowAllocator();
    char* TopEnd() const;

    char* m_Block;
    size_t m_BlockSize;
    void* m_LastAllocation = nullptr;
    int64_t m_OverflowBytes = 0;
    int64_t m_PeakOverflowBytes = 0;
};
