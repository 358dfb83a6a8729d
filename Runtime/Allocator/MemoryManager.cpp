// Thin first form of the memory manager: labels route straight to the system allocator with
// 16-byte alignment. The full manager (label routing table, heap and stack allocators) replaces
// this file.
#include "Runtime/Allocator/MemoryMacros.h"

#include <cstdlib>
#include <cstring>

namespace
{
const char* const kLabelNames[] = {
#define KESTO_MEM_LABEL(name) #name,
#include "Runtime/Allocator/MemoryLabels.def"
#undef KESTO_MEM_LABEL
};

size_t RoundAlignment(size_t align) { return ((align - 1) | 15) + 1; }
} // namespace

const char* GetMemoryLabelName(int identifier)
{
    if (identifier < 0 || identifier >= kMemLabelCount)
        return "Custom";
    return kLabelNames[identifier];
}

void* malloc_internal(size_t size, size_t align, MemLabelId, int, const char*, int)
{
    void* p = nullptr;
    if (posix_memalign(&p, RoundAlignment(align), size == 0 ? 1 : size) != 0)
        return nullptr;
    return p;
}

void* realloc_internal(void* ptr, size_t size, size_t align, MemLabelId label, int options, const char* file,
                       int line)
{
    if (RoundAlignment(align) <= 16)
        return std::realloc(ptr, size);
    void* p = malloc_internal(size, align, label, options, file, line);
    if (p == nullptr || ptr == nullptr)
        return p;
    // Without a size record the thin form cannot move over-aligned blocks safely.
    std::abort();
}

void free_alloc_internal(void* ptr, MemLabelId) { std::free(ptr); }

void* operator new(size_t size, MemLabelId label, bool, int align, const char* file, int line)
{
    void* p = malloc_internal(size, align, label, 0, file, line);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void operator delete(void* p, MemLabelId label, bool, int, const char*, int) { free_alloc_internal(p, label); }
