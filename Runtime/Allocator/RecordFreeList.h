#pragma once
// Blocks for records of one type that code makes and drops all through a run (coroutine records,
// one-shot sounds): a dropped record's block serves the next one, so a steady frame makes no heap
// call for them. The blocks come from a MemoryPool, 64 records a chunk, and are never given back
// to the heap: the list is made on first use and never destroyed, so a record dropped late in the
// process's exit still finds it. Locked, so records may be made and dropped on any thread.
// Sanitizer builds give every record its own heap block instead, so that a record used after it
// was dropped is caught there rather than hidden by the block's reuse.
#include <mutex>
#include <new>

#include "Runtime/Allocator/MemoryPool.h"

template <class T> class RecordFreeList
{
public:
    // Whether a dropped record's block serves the next record (not in sanitizer builds).
#if KESTO_SANITIZE
    static constexpr bool kReusesBlocks = false;
#else
    static constexpr bool kReusesBlocks = true;
#endif

    static RecordFreeList& Get()
    {
        static RecordFreeList* s_List = new RecordFreeList();
        return *s_List;
    }

    // A block for one T; throws std::bad_alloc when no memory is left.
    void* Allocate()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
#if KESTO_SANITIZE
        ++m_InUse;
        return ::operator new(sizeof(T));
#else
        void* block = m_Pool.Allocate();
        if (block == nullptr)
            throw std::bad_alloc();
        return block;
#endif
    }
    void Deallocate(void* block)
    {
        if (block == nullptr)
            return;
        std::lock_guard<std::mutex> lock(m_Mutex);
#if KESTO_SANITIZE
        ::operator delete(block);
        --m_InUse;
#else
        m_Pool.Deallocate(block);
#endif
    }
    // Blocks handed out and not given back.
    int InUse()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
#if KESTO_SANITIZE
        return m_InUse;
#else
        return m_Pool.GetAllocatedCount();
#endif
    }

private:
    RecordFreeList() : m_Pool(false, "Records", static_cast<int>(sizeof(T)), static_cast<int>(64 * sizeof(T))) {}

    std::mutex m_Mutex;
    MemoryPool m_Pool;
    int m_InUse = 0; // blocks handed out, in sanitizer builds
};
