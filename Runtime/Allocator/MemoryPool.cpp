/*
 * Hands out equal-sized blocks by popping the head of a free list threaded through the unused
 * blocks themselves, so a free block needs no bookkeeping memory of its own. When the list runs
 * dry, a new bubble is cut into blocks and chained in front of it. Single releases push blocks
 * back; the bubbles go back to the heap only all together. Registered pools sit in a list made on
 * demand and are destroyed with it by the clean-up callback.
 */
#include "Runtime/Allocator/MemoryPool.h"

#include "Runtime/Allocator/STLAllocator.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdio>
#include <vector>

namespace
{
typedef std::vector<MemoryPool*, stl_allocator<MemoryPool*, kMemPoolAllocId>> MemoryPoolList;
MemoryPoolList* s_MemoryPools = nullptr;
} // namespace

static RegisterRuntimeInitializeAndCleanup s_MemoryPoolCallbacks(&MemoryPool::StaticInitialize,
                                                                 &MemoryPool::StaticDestroy);

// Blocks are at least 8 bytes because a free block stores the link to the next one. A block size
// of 24 with a bubble size of 100 gives 4 blocks, and the last 4 bytes stay unused.
MemoryPool::MemoryPool(bool, const char*, int blockSize, int bubbleSize, MemLabelId label)
    : m_BlockSize(blockSize < 8 ? 8u : static_cast<uint32_t>(blockSize)), m_BubbleSize(bubbleSize),
      m_BlocksPerBubble(bubbleSize / static_cast<int>(blockSize < 8 ? 8 : blockSize)), m_Bubbles(label), m_Label(label)
{
}

MemoryPool::~MemoryPool()
{
    DeallocateAll();
    m_Bubbles.clear_dealloc();
}

void* MemoryPool::Allocate()
{
    return Allocate(m_BlockSize);
}

void* MemoryPool::Allocate(size_t size)
{
    if (size > m_BlockSize)
    {
        char text[128];
        std::snprintf(text, sizeof(text), "requested larger amount than block size! requested: %d, blocksize: %d",
                      static_cast<int>(size), static_cast<int>(m_BlockSize));
        ErrorString(text);
        return nullptr;
    }
    if (m_FreeHead == nullptr)
        AllocNewBubble();
    if (m_FreeHead == nullptr)
        return nullptr;
    void* block = m_FreeHead;
    m_FreeHead = *static_cast<void**>(block);
    ++m_AllocatedCount;
    return block;
}

// ptr must be a block of this pool that is still handed out: its first word is overwritten with
// the list link at once.
void MemoryPool::Deallocate(void* ptr)
{
    if (ptr == nullptr)
        return;
    *static_cast<void**>(ptr) = m_FreeHead;
    m_FreeHead = ptr;
    --m_AllocatedCount;
}

void MemoryPool::AllocNewBubble()
{
    // A bubble smaller than one block (32 bytes for blocks of 64) divides to 0; nothing is chained
    // and Allocate returns null.
    if (m_BlocksPerBubble <= 0)
        return;
    char* bubble =
        static_cast<char*>(malloc_internal(m_BubbleSize, 16, m_Label, kAllocateOptionReturnNull, __FILE__, __LINE__));
    if (bubble == nullptr)
    {
        ErrorString("out of memory!");
        return;
    }
    m_Bubbles.push_back(bubble);
    // Blocks chain in address order; the last one leads to the previous free list.
    for (int i = 0; i < m_BlocksPerBubble - 1; i++)
        *reinterpret_cast<void**>(bubble + i * m_BlockSize) = bubble + (i + 1) * m_BlockSize;
    *reinterpret_cast<void**>(bubble + (m_BlocksPerBubble - 1) * m_BlockSize) = m_FreeHead;
    m_FreeHead = bubble;
}

// Every block handed out becomes invalid and no destructors run for their contents. The pool stays
// usable, since the next Allocate fetches a new bubble.
void MemoryPool::DeallocateAll()
{
    for (void* bubble : m_Bubbles)
        free_alloc_internal(bubble, m_Label);
    m_Bubbles.clear();
    m_FreeHead = nullptr;
    m_AllocatedCount = 0;
}

void MemoryPool::RegisterStaticMemoryPool(MemoryPool* pool)
{
    // A pool may register before the start-up callback has run; StaticInitialize then keeps the
    // list it finds.
    if (s_MemoryPools == nullptr)
        StaticInitialize();
    s_MemoryPools->push_back(pool);
}

void MemoryPool::StaticInitialize()
{
    if (s_MemoryPools == nullptr)
        s_MemoryPools = new (kMemPoolAlloc, true, kDefaultMemoryAlignment, __FILE__, __LINE__) MemoryPoolList();
}

void MemoryPool::StaticDestroy()
{
    if (s_MemoryPools == nullptr)
        return;
    for (MemoryPool* pool : *s_MemoryPools)
    {
        // The pool is destroyed in place and its memory released separately, so a registered pool
        // must have been allocated under kMemPoolAlloc.
        pool->~MemoryPool();
        free_alloc_internal(pool, kMemPoolAlloc);
    }
    KESTO_DELETE(s_MemoryPools, kMemPoolAlloc);
}
