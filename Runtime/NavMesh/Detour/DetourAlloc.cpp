/*
 * Forwards the navigation core's allocations to the engine allocator with an option that requests
 * null on failure, so callers must check the result.
 */
#include "Runtime/NavMesh/Detour/DetourAlloc.h"

#include "Runtime/Allocator/MemoryMacros.h"

void* dtAlloc(size_t size)
{
    return malloc_internal(size, 16, kMemNavigation, kAllocateOptionReturnNull, __FILE__, __LINE__);
}

void* dtRealloc(void* pointer, size_t size)
{
    return realloc_internal(pointer, size, 16, kMemNavigation, kAllocateOptionReturnNull, __FILE__, __LINE__);
}

void dtFree(void* pointer)
{
    if (pointer != nullptr)
        free_alloc_internal(pointer, kMemNavigation);
}
