/*
 * Installs callbacks that put a header holding the size class ahead of each pooled block, so a
 * free, which is given no size, knows which list the block returns to. An empty list falls back to
 * malloc, and blocks on the lists are not handed back to the heap.
 */
#include "stand-ins/raknet/EnetMemory.h"

#include <enet/enet.h>

#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <new>

namespace RakNet
{
namespace
{
constexpr int kClassCount = 9; // 16 bytes to 4 KiB
constexpr size_t kSmallest = 16;
constexpr int kLargeClass = kClassCount;

// Ahead of every block: its size class (kLargeClass for heap blocks), padded to keep the payload
// aligned as malloc's.
union Header
{
    int sizeClass;
    std::max_align_t align;
};

struct FreeBlock
{
    FreeBlock* next;
};

std::mutex gLock;
FreeBlock* gFree[kClassCount] = {};

// Doubles the capacity from 16 until the size fits: 100 passes 16, 32 and 64 and lands in class 3
// (128 bytes), while 4097 fits no class and gets kLargeClass.
int ClassOf(size_t size)
{
    size_t capacity = kSmallest;
    for (int c = 0; c < kClassCount; ++c, capacity *= 2)
        if (size <= capacity)
            return c;
    return kLargeClass;
}

void* PooledMalloc(size_t size)
{
    if (!kEnetMemoryReusesBlocks)
        return std::malloc(size != 0 ? size : 1);
    const int sizeClass = ClassOf(size);
    Header* header = nullptr;
    if (sizeClass != kLargeClass)
    {
        std::lock_guard<std::mutex> guard(gLock);
        if (FreeBlock* block = gFree[sizeClass])
        {
            gFree[sizeClass] = block->next;
            header = reinterpret_cast<Header*>(block);
        }
    }
    if (header == nullptr)
    {
        // Allocates the full capacity of the class, not the size asked for, so the block can later
        // serve any request of that class.
        const size_t bytes = sizeClass != kLargeClass ? kSmallest << sizeClass : size;
        header = static_cast<Header*>(std::malloc(sizeof(Header) + bytes));
        if (header == nullptr)
            return nullptr;
    }
    // Must be written again on reuse, since the list's `next` pointer overlaid the header.
    header->sizeClass = sizeClass;
    return header + 1;
}

void PooledFree(void* memory)
{
    if (!kEnetMemoryReusesBlocks)
    {
        std::free(memory);
        return;
    }
    if (memory == nullptr)
        return;
    Header* header = static_cast<Header*>(memory) - 1;
    const int sizeClass = header->sizeClass;
    if (sizeClass == kLargeClass)
    {
        std::free(header);
        return;
    }
    FreeBlock* block = reinterpret_cast<FreeBlock*>(header);
    std::lock_guard<std::mutex> guard(gLock);
    block->next = gFree[sizeClass];
    gFree[sizeClass] = block;
}

void NoMemory()
{
    throw std::bad_alloc();
}
} // namespace

void InitializeEnetWithPooledMemory()
{
    ENetCallbacks callbacks = {};
    callbacks.malloc = &PooledMalloc;
    callbacks.free = &PooledFree;
    callbacks.no_memory = &NoMemory;
    enet_initialize_with_callbacks(ENET_VERSION, &callbacks);
}
} // namespace RakNet
