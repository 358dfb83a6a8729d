/*
 * Lets standard containers draw memory from the labelled allocation functions, with the label and
 * alignment fixed at compile time as template arguments. Instances hold no state, so those with
 * the same label and alignment compare equal and may release each other's memory.
 */
#pragma once
// The allocator of standard containers: allocates under a memory label and alignment.
#include "Runtime/Allocator/MemoryMacros.h"

#include <cstddef>
#include <new>
#include <utility>

template <typename T, MemLabelIdentifier LabelId = kMemSTLId, int Align = kDefaultMemoryAlignment> class stl_allocator
{
public:
    typedef T value_type;
    typedef size_t size_type;
    typedef ptrdiff_t difference_type;
    // The classic allocator members, for containers written against them (sparsehash).
    typedef T* pointer;
    typedef const T* const_pointer;
    typedef T& reference;
    typedef const T& const_reference;
    // Required here because allocator_traits can only derive a rebind for templates whose further
    // parameters are types, and LabelId and Align are values.
    template <typename U> struct rebind
    {
        typedef stl_allocator<U, LabelId, Align> other;
    };

    stl_allocator() noexcept = default;
    template <typename U> stl_allocator(const stl_allocator<U, LabelId, Align>&) noexcept {}

    T* allocate(size_t n)
    {
        // Without this check the byte count could wrap: for a 16-byte T, 2^60 elements would
        // multiply to 0 bytes and yield a far too small block.
        if (n > static_cast<size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        void* p = malloc_internal(n * sizeof(T), Align, MemLabelId{LabelId}, kAllocateOptionNone, __FILE__, __LINE__);
        if (p == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t) noexcept { free_alloc_internal(p, MemLabelId{LabelId}); }

    T* address(T& x) const noexcept { return &x; }
    const T* address(const T& x) const noexcept { return &x; }
    size_t max_size() const noexcept { return static_cast<size_t>(-1) / sizeof(T); }
    template <typename U, typename... Args> void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <typename U> void destroy(U* p) { p->~U(); }

    template <typename U> bool operator==(const stl_allocator<U, LabelId, Align>&) const noexcept { return true; }
    template <typename U> bool operator!=(const stl_allocator<U, LabelId, Align>&) const noexcept { return false; }
};
