#pragma once
// Allocation of Torvel data. Every create function of the library takes an allocator; the chained
// allocator is the bump arena that assets holding a blob use: allocation moves a pointer through
// large blocks, nothing is freed on its own, and Reset drops every block in one sweep.
#include <cstddef>
#include <cstdint>
#include <new>

#include "Runtime/Allocator/MemoryMacros.h"

namespace torvel
{
namespace memory
{
class Allocator
{
public:
    virtual ~Allocator() = default;
    // size bytes at a power-of-two alignment, or null.
    virtual void* Allocate(std::size_t size, std::size_t alignment) = 0;
    virtual void Deallocate(void* pointer) = 0;

    // count default-constructed elements; null for count 0 or a failed allocation.
    template <class T> T* ConstructArray(std::size_t count, std::size_t alignment = alignof(T))
    {
        if (count == 0 || count > SIZE_MAX / sizeof(T))
            return nullptr;
        T* elements = static_cast<T*>(Allocate(count * sizeof(T), alignment));
        if (elements == nullptr)
            return nullptr;
        for (std::size_t i = 0; i < count; ++i)
            new (elements + i) T();
        return elements;
    }
    // One default-constructed T; null when the allocation fails.
    template <class T> T* Construct(std::size_t alignment = alignof(T))
    {
        void* memory = Allocate(sizeof(T), alignment);
        return memory != nullptr ? new (memory) T() : nullptr;
    }
};

// Passes allocations through to another allocator and remembers whether one failed: a blob read
// in part is no blob, and its owner drops it.
class WatchedAllocator : public Allocator
{
public:
    explicit WatchedAllocator(Allocator& allocator) : m_Allocator(allocator) {}
    void* Allocate(std::size_t size, std::size_t alignment) override
    {
        void* memory = m_Allocator.Allocate(size, alignment);
        m_Failed = m_Failed || memory == nullptr;
        return memory;
    }
    void Deallocate(void* pointer) override { m_Allocator.Deallocate(pointer); }
    bool Failed() const { return m_Failed; }

private:
    Allocator& m_Allocator;
    bool m_Failed = false;
};

// The memory profiler object of the library, alive from the animator's class initialization to
// its clean-up.
class Profiler
{
public:
    static Profiler* s_Profiler;
};

// Forwards to the engine's memory manager under one memory label; Deallocate really frees.
class TorvelAllocator : public Allocator
{
public:
    explicit TorvelAllocator(MemLabelId label) : m_Label(label) {}
    void* Allocate(std::size_t size, std::size_t alignment) override;
    void Deallocate(void* pointer) override;

private:
    MemLabelId m_Label;
};

// Carves aligned pieces out of a caller's buffer; null once the buffer is exhausted. Nothing is
// given back on its own.
class InPlaceAllocator : public Allocator
{
public:
    InPlaceAllocator(void* buffer, std::size_t size)
        : m_Current(static_cast<std::uint8_t*>(buffer)), m_End(static_cast<std::uint8_t*>(buffer) + size)
    {
    }
    void* Allocate(std::size_t size, std::size_t alignment) override;
    void Deallocate(void*) override {}

private:
    std::uint8_t* m_Current;
    std::uint8_t* m_End;
};

// The allocator that the owner of a blob puts into a transfer's user-data slot.
template <class TransferFunction> Allocator* TransferAllocator(TransferFunction& transfer)
{
    return static_cast<Allocator*>(transfer.GetUserData());
}

class ChainedAllocator : public Allocator
{
public:
    explicit ChainedAllocator(std::size_t blockSize) : m_BlockSize(blockSize) {}
    ~ChainedAllocator() override { Reset(); }
    ChainedAllocator(const ChainedAllocator&) = delete;
    ChainedAllocator& operator=(const ChainedAllocator&) = delete;

    // Allocates the first block (of the block size) when there is none.
    void Init();
    // Makes the next size bytes of allocations land in one block: the first block gets exactly
    // that capacity, a later one max(block size, size). Nothing for 0.
    void Reserve(std::size_t size);
    // Reserve for a size read from a file (a blob's stored size), taken as a hint up to
    // kStoredReserveLimit bytes: past it the blocks grow as the blob's own allocations ask, so a
    // damaged size never asks for gigabytes that the blob's data does not fill.
    static constexpr std::size_t kStoredReserveLimit = std::size_t(16) << 20;
    void ReserveStored(std::size_t stored) { Reserve(stored < kStoredReserveLimit ? stored : kStoredReserveLimit); }
    void* Allocate(std::size_t size, std::size_t alignment) override;
    // Memory comes back only through Reset.
    void Deallocate(void*) override {}
    // Frees every block.
    void Reset();
    // Exchanges the blocks and the block size with another allocator.
    void Swap(ChainedAllocator& other);

    std::size_t GetBlockSize() const { return m_BlockSize; }
    // Diagnostics: how many blocks the allocator holds now.
    std::size_t GetBlockCount() const;
    // The bytes handed out since the last Reset, alignment padding included: what Reserve needs
    // for the same allocations to land in one block.
    std::size_t GetUsedSize() const { return m_Used; }
    // For tests of the failure paths: every allocator refuses blocks above limit bytes the way a
    // failed engine allocation would; SIZE_MAX (the start value) lifts the limit.
    static void SetBlockLimitForTests(std::size_t limit);

private:
    struct Block
    {
        Block* next;
        std::uint8_t* data;
        std::size_t capacity;
    };
    // A new block of that capacity appended after the last one; null when the engine allocation
    // fails, and then nothing changes.
    Block* AppendBlock(std::size_t capacity);

    Block* m_First = nullptr;
    Block* m_Last = nullptr;
    std::uint8_t* m_Current = nullptr;
    std::size_t m_Used = 0;
    std::size_t m_BlockSize;
};
} // namespace memory
} // namespace torvel
