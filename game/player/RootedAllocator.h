#pragma once
// RootedAllocator: storage for native containers that hold script objects (cards and their parts
// on the collected heap): the collector scans it as a root and never frees it on its own, so what
// the container holds stays alive while it holds it. RootedNew: a native object that holds script
// objects in its own fields (a manager's rival team), made in the same rooted storage.
#include <cstddef>
#include <new>
#include <utility>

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

// A native object in rooted storage, for the life of the process (never deleted): the collector
// sees the script objects its fields hold. Plain `new` storage is not scanned, so a card held
// only there is freed by the next collection and its memory reused.
template <class T, class... Args> T* RootedNew(Args&&... args)
{
    static_assert(alignof(T) <= 2 * sizeof(void*), "the collector's storage is aligned to two words");
    return new (brask::gc::AllocUncollectable(sizeof(T))) T(std::forward<Args>(args)...);
}
} // namespace game
