#pragma once
// Fixed-size blocks handed out from larger chunks ("bubbles") and taken back onto a free list.
// A pool has no lock: each pool is used from one thread at a time.
#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class MemoryPool
{
public:
    struct Bubble;

    // The flag and the name are accepted and not kept.
    MemoryPool(bool threadCheck, const char* name, int blockSize, int bubbleSize, MemLabelId label = kMemPoolAlloc);
    ~MemoryPool();
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    void* Allocate();
    // Null (reported) for a request larger than the block size.
    void* Allocate(size_t size);
    void Deallocate(void* ptr);
    void DeallocateAll();

    uint32_t GetBlockSize() const { return m_BlockSize; }
    int GetBubbleSize() const { return m_BubbleSize; }
    int GetBlocksPerBubble() const { return m_BlocksPerBubble; }
    size_t GetBubbleCount() const { return m_Bubbles.size(); }
    // Blocks handed out and not yet given back.
    int GetAllocatedCount() const { return m_AllocatedCount; }

    // Pools that live for the whole run, destroyed at run-time clean-up.
    static void RegisterStaticMemoryPool(MemoryPool* pool);
    static void StaticInitialize();
    static void StaticDestroy();

private:
    void AllocNewBubble();

    uint32_t m_BlockSize;
    int m_BubbleSize;
    int m_BlocksPerBubble;
    dynamic_array<void*> m_Bubbles;
    void* m_FreeHead = nullptr;
    int m_AllocatedCount = 0;
    MemLabelId m_Label;
};
