#pragma once
// The allocator of standard containers: allocates under a memory label and alignment.
#include "Runtime/Allocator/MemoryMacros.h"

#include <cstddef>
#include <new>

template <typename T, MemLabelIdentifier LabelId = kMemSTLId, int Align = kDefaultMemoryAlignment> class stl_allocator
{
public:
    typedef T value_type;
    typedef size_t size_type;
    typedef ptrdiff_t difference_type;
    template <typename U> struct rebind
    {
        typedef stl_allocator<U, LabelId, Align> other;
    };

    stl_allocator() noexcept = default;
    template <typename U> stl_allocator(const stl_allocator<U, LabelId, Align>&) noexcept {}

    T* allocate(size_t n)
    {
        if (n > static_cast<size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        void* p = malloc_internal(n * sizeof(T), Align, MemLabelId{LabelId}, kAllocateOptionNone, __FILE__, __LINE__);
        if (p == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t) noexcept { free_alloc_internal(p, MemLabelId{LabelId}); }

    template <typename U> bool operator==(const stl_allocator<U, LabelId, Align>&) const noexcept { return true; }
    template <typename U> bool operator!=(const stl_allocator<U, LabelId, Align>&) const noexcept { return false; }
};
