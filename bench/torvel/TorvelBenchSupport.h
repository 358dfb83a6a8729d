#pragma once
// What the Torvel benchmark programs share: a wall-clock timer and an allocator that counts every
// call reaching it.
#include <chrono>
#include <cstddef>

#include "Runtime/torvel/memory.h"

namespace torvelbench
{
template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Counts every call that reaches it and passes it on.
class CountingAllocator : public torvel::memory::Allocator
{
public:
    explicit CountingAllocator(torvel::memory::Allocator& allocator) : m_Allocator(allocator) {}
    void* Allocate(std::size_t size, std::size_t alignment) override
    {
        ++calls;
        return m_Allocator.Allocate(size, alignment);
    }
    void Deallocate(void* pointer) override
    {
        ++calls;
        m_Allocator.Deallocate(pointer);
    }
    long calls = 0;

private:
    torvel::memory::Allocator& m_Allocator;
};
} // namespace torvelbench
