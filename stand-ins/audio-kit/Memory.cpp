// The kit's memory: every block of its own goes through the installed memory callbacks (the C
// library's until some are installed), with a small header that keeps the block's size and type
// so the test hooks can tell what is still held.
#include "stand-ins/audio-kit/KitInternal.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace audiokit
{
namespace
{
void* DefaultAlloc(unsigned int size, FMOD_MEMORY_TYPE, const char*)
{
    return std::malloc(size);
}
void* DefaultRealloc(void* block, unsigned int size, FMOD_MEMORY_TYPE, const char*)
{
    return std::realloc(block, size);
}
void DefaultFree(void* block, FMOD_MEMORY_TYPE, const char*)
{
    std::free(block);
}

FMOD_MEMORY_ALLOCCALLBACK gAlloc = &DefaultAlloc;
FMOD_MEMORY_REALLOCCALLBACK gRealloc = &DefaultRealloc;
FMOD_MEMORY_FREECALLBACK gFree = &DefaultFree;
std::atomic<long long> gLive[5];

// 16 bytes keep the caller's block aligned as the callbacks' is.
struct alignas(16) Header
{
    size_t size;
    FMOD_MEMORY_TYPE type;
};
static_assert(sizeof(Header) == 16);

int TypeIndex(FMOD_MEMORY_TYPE type)
{
    switch (type)
    {
        case FMOD_MEMORY_STREAM_FILE: return 1;
        case FMOD_MEMORY_STREAM_DECODE: return 2;
        case FMOD_MEMORY_SAMPLEDATA: return 3;
        case FMOD_MEMORY_DSP_OUTPUTBUFFER: return 4;
        default: return 0;
    }
}
} // namespace

void* KitAlloc(size_t size, FMOD_MEMORY_TYPE type)
{
    if (size > 0xffffffffu - sizeof(Header))
        return nullptr;
    void* block = gAlloc(unsigned(size + sizeof(Header)), type, nullptr);
    if (block == nullptr)
        return nullptr;
    Header* header = static_cast<Header*>(block);
    header->size = size;
    header->type = type;
    gLive[TypeIndex(type)] += (long long)size;
    return header + 1;
}

void* KitRealloc(void* block, size_t size, FMOD_MEMORY_TYPE type)
{
    if (block == nullptr)
        return KitAlloc(size, type);
    if (size > 0xffffffffu - sizeof(Header))
        return nullptr;
    Header* header = static_cast<Header*>(block) - 1;
    const size_t before = header->size;
    void* moved = gRealloc(header, unsigned(size + sizeof(Header)), type, nullptr);
    if (moved == nullptr)
        return nullptr;
    header = static_cast<Header*>(moved);
    header->size = size;
    gLive[TypeIndex(type)] += (long long)size - (long long)before;
    return header + 1;
}

void KitFree(void* block, FMOD_MEMORY_TYPE type)
{
    if (block == nullptr)
        return;
    Header* header = static_cast<Header*>(block) - 1;
    gLive[TypeIndex(header->type)] -= (long long)header->size;
    gFree(header, type, nullptr);
}

long long LiveBytes(int typeIndex)
{
    return typeIndex >= 0 && typeIndex < 5 ? gLive[typeIndex].load() : 0;
}

void ResetMemoryCallbacks()
{
    gAlloc = &DefaultAlloc;
    gRealloc = &DefaultRealloc;
    gFree = &DefaultFree;
}

void InstallMemoryCallbacks(FMOD_MEMORY_ALLOCCALLBACK alloc, FMOD_MEMORY_REALLOCCALLBACK realloc,
                            FMOD_MEMORY_FREECALLBACK free)
{
    gAlloc = alloc;
    gRealloc = realloc;
    gFree = free;
}
} // namespace audiokit
