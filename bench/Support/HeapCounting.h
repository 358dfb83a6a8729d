#pragma once
// Counting what a benchmark allocates: every heap call of the process (malloc, calloc, realloc;
// the engine's operator new ends in malloc), the live allocations of the engine's own allocators,
// which serve operator new from their pools so that malloc alone does not see them, and the bytes
// the script runtime's collected heap has handed out (script objects and arrays, which it takes
// from its own pages, not from malloc).
//
// Defines the process's malloc, calloc, realloc and free: include in exactly one source file of a
// benchmark program.
#include <atomic>
#include <cstddef>
#include <utility>

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"

// Heap calls of the process so far.
inline std::atomic<long> gProcessHeapCalls{0};

extern "C"
{
    void* __libc_malloc(size_t size);
    void* __libc_calloc(size_t count, size_t size);
    void* __libc_realloc(void* p, size_t size);
    void __libc_free(void* p);

    void* malloc(size_t size)
    {
        gProcessHeapCalls.fetch_add(1, std::memory_order_relaxed);
        return __libc_malloc(size);
    }
    void* calloc(size_t count, size_t size)
    {
        gProcessHeapCalls.fetch_add(1, std::memory_order_relaxed);
        return __libc_calloc(count, size);
    }
    void* realloc(void* p, size_t size)
    {
        gProcessHeapCalls.fetch_add(1, std::memory_order_relaxed);
        return __libc_realloc(p, size);
    }
    void free(void* p)
    {
        __libc_free(p);
    }
}

// The collector's count of bytes allocated since the process started (bdwgc).
extern "C" size_t GC_get_total_bytes(void);
inline long CollectedHeapBytes()
{
    return static_cast<long>(GC_get_total_bytes());
}

// Live allocations and bytes of the engine's allocators.
inline std::pair<long, long> EngineAllocatorState()
{
    MemoryManager& memory = GetMemoryManager();
    long count = 0, bytes = 0;
    for (int i = 0; i < memory.GetAllocatorCount(); ++i)
        if (BaseAllocator* allocator = memory.GetAllocatorAtIndex(i))
        {
            count += allocator->GetNumberOfAllocations();
            bytes += static_cast<long>(allocator->GetAllocatedMemorySize());
        }
    return {count, bytes};
}
