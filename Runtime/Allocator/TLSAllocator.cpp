/*
 * Passes allocation calls to the calling thread's own allocator, found through a thread-local
 * pointer. A thread calls ThreadInitialize before its first use and ThreadCleanup on itself at the
 * end; without an allocator, Allocate returns null. Each allocator is also entered in a shared
 * table of atomic slots, which is how the memory totals and IsInAnyThreadBlock see the other
 * threads.
 */
#include "Runtime/Allocator/TLSAllocator.h"

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Allocator/StackAllocator.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
std::atomic<int> s_NumberOfInstances{0};
} // namespace

template <class U> TLSAllocator<U>::TLSAllocator(const char* name) : BaseAllocator(name)
{
    // t_UniqueThreadAllocator is one variable for all instances, so a second instance would find
    // the first one's stacks. The breach is reported, not prevented.
    if (s_NumberOfInstances.fetch_add(1) != 0)
        ErrorString("Only one instance of the TLS allocator is allowed because of TLS implementation");
}

template <class U> TLSAllocator<U>::~TLSAllocator()
{
    s_NumberOfInstances.fetch_sub(1);
}

// allocator must really be a U, as the cast is unchecked. A thread that finds all 128 slots taken
// still gets its allocator, but the totals do not include it.
template <class U> void TLSAllocator<U>::ThreadInitialize(BaseAllocator* allocator)
{
    U* stack = static_cast<U*>(allocator);
    t_UniqueThreadAllocator = stack;
    for (auto& entry : m_ThreadTempAllocators)
    {
        // Set afresh for each slot, because a failed exchange overwrites it with the value found
        // there.
        U* expected = nullptr;
        if (entry.compare_exchange_strong(expected, stack))
            break;
    }
}

template <class U> void TLSAllocator<U>::ThreadCleanup()
{
    U* stack = GetCurrentAllocator();
    if (stack == nullptr)
        return;
    // The pointer and the slot are cleared before the destructor runs, so later lookups no longer
    // find the stack.
    t_UniqueThreadAllocator = nullptr;
    for (auto& entry : m_ThreadTempAllocators)
    {
        U* expected = stack;
        if (entry.compare_exchange_strong(expected, nullptr))
            break;
    }
    // The destructor is called by hand and the memory released under kMemManager, so the stack
    // object must have been allocated with that label.
    stack->~U();
    GetMemoryManager().Deallocate(stack, kMemManager);
}

template <class U> bool TLSAllocator<U>::BelongsToCurrent(U* alloc, const void* p)
{
    if (p != nullptr && p == alloc->GetLastAllocation())
        return true;
    if (alloc->GetLastAllocation() != nullptr && alloc->InBlock(p))
        return true;
    return alloc->IsOverflowAllocation(p);
}

template <class U> void TLSAllocator<U>::FrameMaintenance(bool cleanup)
{
    if (U* current = GetCurrentAllocator())
        current->FrameMaintenance(cleanup);
}

template <class U> void* TLSAllocator<U>::Allocate(size_t size, int align)
{
    U* alloc = GetCurrentAllocator();
    return alloc != nullptr ? alloc->Allocate(size, align) : nullptr;
}

template <class U> void* TLSAllocator<U>::Reallocate(void* p, size_t size, int align)
{
    U* alloc = GetCurrentAllocator();
    if (alloc == nullptr)
        return nullptr;
    if (p == nullptr)
        return alloc->Allocate(size, align);
    // Null here means p belongs elsewhere and has not been touched; it does not mean that memory
    // ran out.
    if (!BelongsToCurrent(alloc, p))
        return nullptr;
    return alloc->Reallocate(p, size, align);
}

template <class U> void TLSAllocator<U>::Deallocate(void* p)
{
    U* alloc = GetCurrentAllocator();
    if (alloc != nullptr)
        alloc->Deallocate(p);
}

// Unlike Deallocate, which forwards p unchecked, this tests ownership first, and false leaves p
// for the caller to release another way.
template <class U> bool TLSAllocator<U>::TryDeallocate(void* p)
{
    U* alloc = GetCurrentAllocator();
    if (alloc == nullptr || !BelongsToCurrent(alloc, p))
        return false;
    alloc->Deallocate(p);
    return true;
}

template <class U> bool TLSAllocator<U>::Contains(const void* p)
{
    U* alloc = GetCurrentAllocator();
    return alloc != nullptr && BelongsToCurrent(alloc, p);
}

template <class U> bool TLSAllocator<U>::IsAssigned() const
{
    return GetCurrentAllocator() != nullptr;
}

template <class U> size_t TLSAllocator<U>::GetAllocatedMemorySize() const
{
    size_t total = 0;
    // The acquire load pairs with the exchange in ThreadInitialize, so a stack seen here is seen
    // fully constructed.
    for (const auto& entry : m_ThreadTempAllocators)
        if (U* a = entry.load(std::memory_order_acquire))
            total += a->GetAllocatedMemorySize();
    return total;
}

template <class U> size_t TLSAllocator<U>::GetAllocatorSizeTotalUsed() const
{
    size_t total = 0;
    for (const auto& entry : m_ThreadTempAllocators)
        if (U* a = entry.load(std::memory_order_acquire))
            total += a->GetAllocatorSizeTotalUsed();
    return total;
}

template <class U> size_t TLSAllocator<U>::GetReservedSizeTotal() const
{
    size_t total = 0;
    for (const auto& entry : m_ThreadTempAllocators)
        if (U* a = entry.load(std::memory_order_acquire))
            total += a->GetReservedSizeTotal();
    return total;
}

template <class U> size_t TLSAllocator<U>::GetPtrSize(void* p) const
{
    U* alloc = GetCurrentAllocator();
    return alloc != nullptr ? alloc->GetPtrSize(p) : 0;
}

// Only the stack blocks are searched; memory that overflowed from a stack is not found.
template <class U> bool TLSAllocator<U>::IsInAnyThreadBlock(const void* p) const
{
    for (const auto& entry : m_ThreadTempAllocators)
        if (U* a = entry.load(std::memory_order_acquire))
            if (a->InBlock(p))
                return true;
    return false;
}

// The member definitions are visible only here, so each underlying type in use needs an
// instantiation like this one to link.
template class TLSAllocator<StackAllocator>;
