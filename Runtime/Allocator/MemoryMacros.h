#pragma once
// Memory labels and the allocation entry points. Every engine allocation names a label; the
// memory manager routes the label to the allocator that serves it.
#include <cstddef>
#include <new>

enum MemLabelIdentifier
{
#define KESTO_MEM_LABEL(name) kMem##name##Id,
#include "Runtime/Allocator/MemoryLabels.def"
#undef KESTO_MEM_LABEL
    kMemLabelCount
};

struct MemLabelId
{
    MemLabelIdentifier label;
    constexpr bool operator==(const MemLabelId& o) const { return label == o.label; }
    constexpr bool operator!=(const MemLabelId& o) const { return label != o.label; }
};

// One global constant per label, named kMem plus the label's name (kMemDefault, kMemTempAlloc, ...).
#define KESTO_MEM_LABEL(name) inline constexpr MemLabelId kMem##name{kMem##name##Id};
#include "Runtime/Allocator/MemoryLabels.def"
#undef KESTO_MEM_LABEL

// The label's name for messages; "Custom" for identifiers outside the table.
const char* GetMemoryLabelName(int identifier);

enum AllocateOptions
{
    kAllocateOptionNone = 0,
    kAllocateOptionReturnNull = 1, // null on failure, without any report
};

void* malloc_internal(size_t size, size_t align, MemLabelId label, int allocateOptions, const char* file, int line);
void* realloc_internal(void* ptr, size_t size, size_t align, MemLabelId label, int allocateOptions, const char* file,
                       int line);
void free_alloc_internal(void* ptr, MemLabelId label);
// Memory that is freed and asked for again all through a run, served from and given back to the
// memory manager's kept blocks (MemoryManager::KeepBlock). The size is rounded up to 16 bytes and
// the block aligned to 16, so that blocks of one rounded size serve one another: sizes passed to
// malloc_kept_internal are those rounded sizes. Null when no memory is left (reported as
// malloc_internal reports it). free_kept_internal keeps the block or frees it.
inline constexpr size_t RoundKeptSize(size_t size)
{
    return (size + 15) & ~size_t(15);
}
void* malloc_kept_internal(size_t size, MemLabelId label, const char* file, int line);
void free_kept_internal(void* ptr, MemLabelId label);

// Labelled operator new/delete: placement forms used by KESTO_NEW / KESTO_DELETE.
void* operator new(size_t size, MemLabelId label, bool set, int align, const char* file, int line);
void operator delete(void* p, MemLabelId label, bool set, int align, const char* file, int line);

#define kDefaultMemoryAlignment 16

#define KESTO_MALLOC(label, size) malloc_internal(size, kDefaultMemoryAlignment, label, 0, __FILE__, __LINE__)
#define KESTO_MALLOC_NULL(label, size) \
    malloc_internal(size, kDefaultMemoryAlignment, label, kAllocateOptionReturnNull, __FILE__, __LINE__)
#define KESTO_MALLOC_ALIGNED(label, size, align) malloc_internal(size, align, label, 0, __FILE__, __LINE__)
#define KESTO_REALLOC_(label, ptr, size) \
    realloc_internal(ptr, size, kDefaultMemoryAlignment, label, 0, __FILE__, __LINE__)
#define KESTO_REALLOC_ALIGNED(label, ptr, size, align) realloc_internal(ptr, size, align, label, 0, __FILE__, __LINE__)
#define KESTO_FREE(label, ptr) free_alloc_internal(ptr, label)

#define KESTO_NEW(type, label) new (label, true, kDefaultMemoryAlignment, __FILE__, __LINE__) type
#define KESTO_NEW_ALIGNED(type, label, align) new (label, true, align, __FILE__, __LINE__) type

template <typename T> inline void delete_internal(T* ptr, MemLabelId label)
{
    if (ptr != nullptr)
    {
        ptr->~T();
        free_alloc_internal(ptr, label);
    }
}
#define KESTO_DELETE(ptr, label) \
    do \
    { \
        delete_internal(ptr, label); \
        ptr = nullptr; \
    } while (0)
