#pragma once
// The system interface under the engine's heap allocators.
#include "Runtime/Allocator/MemoryManager.h"

class LowLevelAllocator
{
public:
    static void* Malloc(size_t size) { return MemoryManager::LowLevelAllocate(size); }
    static void* Realloc(void* ptr, size_t size) { return MemoryManager::LowLevelReallocate(ptr, size); }
    static void Free(void* ptr) { MemoryManager::LowLevelFree(ptr); }
    // A heap pool's memory, given back with the size it was asked for.
    static void* AllocatePool(size_t size) { return MemoryManager::LowLevelAllocatePool(size); }
    static void FreePool(void* pool, size_t size) { MemoryManager::LowLevelFreePool(pool, size); }
};
