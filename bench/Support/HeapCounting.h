#pragma once
// Counting what a benchmark allocates: every heap call of the process (malloc, calloc, realloc;
// the engine's operator new ends in malloc), the live allocations of the engine's own allocators,
// which serve operator new from their pools so that malloc alone does not see them, and the bytes
// the script runtime's collected heap has handed out (script objects and arrays, which it takes
// from its own pages, not from malloc).
//
// Heap calls made straight from the software GL stack (Mesa's driver and its EGL and GL ES
// libraries, which stand in for the device's driver) can be counted apart while gSortHeapCallers
// is on.
//
// Defines the process's malloc, calloc, realloc and free: include in exactly one source file of a
// benchmark program (its other sources define KESTO_HEAP_COUNTING_SHARED first, which leaves out
// the definitions and keeps the counters). Not in the sanitized builds: their runtime owns malloc
// and free, and memory taken past it from the C library cannot be given back through it, so every
// program crashed at its first free; there the heap-call counts stay at zero (those builds time
// nothing).
#include <dlfcn.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <utility>

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"

// Heap calls of the process so far.
inline std::atomic<long> gProcessHeapCalls{0};
// While on, heap calls whose caller lies in the GL driver are also counted here.
inline std::atomic<bool> gSortHeapCallers{false};
inline std::atomic<long> gGLDriverHeapCalls{0};

inline void CountHeapCall(void* caller)
{
    gProcessHeapCalls.fetch_add(1, std::memory_order_relaxed);
    if (!gSortHeapCallers.load(std::memory_order_relaxed))
        return;
    // dladdr looks the address up in the loaded objects' tables without allocating. The GL stack:
    // the driver ("swrast_dri.so", or "libgallium-*.so" in newer Mesa) and its EGL and GL ES
    // front libraries.
    Dl_info info;
    if (dladdr(caller, &info) == 0 || info.dli_fname == nullptr)
        return;
    for (const char* part : {"_dri.so", "libgallium", "libEGL", "libGLES", "libglapi"})
        if (std::strstr(info.dli_fname, part) != nullptr)
        {
            gGLDriverHeapCalls.fetch_add(1, std::memory_order_relaxed);
            return;
        }
}

#if !defined(KESTO_SANITIZE) && !defined(KESTO_HEAP_COUNTING_SHARED)
extern "C"
{
    void* __libc_malloc(size_t size);
    void* __libc_calloc(size_t count, size_t size);
    void* __libc_realloc(void* p, size_t size);
    void __libc_free(void* p);

    void* malloc(size_t size)
    {
        CountHeapCall(__builtin_return_address(0));
        return __libc_malloc(size);
    }
    void* calloc(size_t count, size_t size)
    {
        CountHeapCall(__builtin_return_address(0));
        return __libc_calloc(count, size);
    }
    void* realloc(void* p, size_t size)
    {
        CountHeapCall(__builtin_return_address(0));
        return __libc_realloc(p, size);
    }
    void free(void* p)
    {
        __libc_free(p);
    }
}
#endif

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
