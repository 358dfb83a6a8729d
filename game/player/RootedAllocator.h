#pragma once
// RootedAllocator: storage for native containers that hold script objects (cards and their parts
// on the collected heap): the collector scans it as a root and never frees it on its own, so what
// the container holds stays alive while it holds it.
#include <cstddef>

#include "stand-ins/brask/Brask.h"

namespace game
{
template <class T> struct RootedAllocator
{
    using value_type = T;
    RootedAllocator() = default;
    template <class U> RootedAllocator(const RootedAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(brask::gc::AllocUncollectable(n * sizeof(T))); }
    void deallocate(T* p, size_t) { brask::gc::FreeUncollectable(p); }
    template <class U> bool operator==(const RootedAllocator<U>&) const { return true; }
};
} // namespace game
