/*
 * Hands out raw memory in three ways: through the engine's memory manager, out of a caller's
 * buffer, or from a chain of large blocks. The chained allocator bumps m_Current through the last
 * block of its list and appends another when a request does not fit, so space in earlier blocks is
 * not used again. Its pieces live until Reset, which the destructor also runs. A request that
 * cannot be met comes back as null.
 */
#include "Runtime/torvel/memory.h"

#include <atomic>
#include <utility>

#include "Runtime/Allocator/MemoryMacros.h"

namespace torvel
{
namespace memory
{
namespace
{
constexpr std::size_t kBlockAlignment = 16;
std::atomic<std::size_t> gBlockLimit{SIZE_MAX};

// The alignment must be a power of two for the mask to work: 40 at alignment 16 gives 55 with the
// low four bits cleared, 48.
std::uintptr_t AlignUp(std::uintptr_t value, std::size_t alignment)
{
    return (value + alignment - 1) & ~std::uintptr_t(alignment - 1);
}
} // namespace

ChainedAllocator::Block* ChainedAllocator::AppendBlock(std::size_t capacity)
{
    // One engine allocation holds header, padding and data; the 15 spare bytes cover the worst
    // padding after the header.
    const std::size_t overhead = sizeof(Block) + kBlockAlignment - 1;
    if (capacity > SIZE_MAX - overhead || capacity > gBlockLimit.load(std::memory_order_relaxed))
        return nullptr;
    void* memory = malloc_internal(capacity + overhead, kBlockAlignment, kMemAnimation, kAllocateOptionReturnNull,
                                   __FILE__, __LINE__);
    if (memory == nullptr)
        return nullptr;
    Block* block = static_cast<Block*>(memory);
    block->next = nullptr;
    block->data = reinterpret_cast<std::uint8_t*>(
        AlignUp(reinterpret_cast<std::uintptr_t>(memory) + sizeof(Block), kBlockAlignment));
    block->capacity = capacity;
    if (m_Last != nullptr)
        m_Last->next = block;
    else
        m_First = block;
    m_Last = block;
    // Whatever was left of the previous block is given up here, and m_Used does not count it.
    m_Current = block->data;
    return block;
}

void ChainedAllocator::Init()
{
    if (m_First == nullptr)
        AppendBlock(m_BlockSize);
}

void ChainedAllocator::Reserve(std::size_t size)
{
    if (size == 0)
        return;
    // Appends even when the current block still has room. A failed append is not reported; a later
    // Allocate asks for a block itself if it needs one.
    AppendBlock(m_First == nullptr ? size : (size > m_BlockSize ? size : m_BlockSize));
}

void* ChainedAllocator::Allocate(std::size_t size, std::size_t alignment)
{
    Init();
    // The bound on size keeps size + slack below from wrapping around.
    if (m_First == nullptr || alignment == 0 || size > SIZE_MAX / 2)
        return nullptr;
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(m_Last->data) + m_Last->capacity;
    const std::uintptr_t aligned = AlignUp(reinterpret_cast<std::uintptr_t>(m_Current), alignment);
    // Exact: a block reserved for what an earlier run took holds the same run to its last byte.
    if (aligned > end || size > end - aligned)
    {
        // A block's data starts 16-aligned; a larger alignment needs its slack in the block.
        const std::size_t slack = alignment > kBlockAlignment ? alignment - kBlockAlignment : 0;
        // Alignment 64 gives a slack of 48, the most that AlignUp can skip in a fresh block.
        const std::size_t needed = size + slack;
        if (AppendBlock(needed > m_BlockSize ? needed : m_BlockSize) == nullptr)
            return nullptr;
    }
    std::uint8_t* result =
        reinterpret_cast<std::uint8_t*>(AlignUp(reinterpret_cast<std::uintptr_t>(m_Current), alignment));
    // From an aligned start, 10 bytes and then 8 at alignment 8 count as 10 + 6 + 8 = 24.
    m_Used += std::size_t(result + size - m_Current);
    m_Current = result + size;
    return result;
}

void ChainedAllocator::Reset()
{
    for (Block* block = m_First; block != nullptr;)
    {
        // The header lies inside the memory being freed, so the link is read first.
        Block* next = block->next;
        free_alloc_internal(block, kMemAnimation);
        block = next;
    }
    m_First = m_Last = nullptr;
    m_Current = nullptr;
    m_Used = 0;
}

void ChainedAllocator::Swap(ChainedAllocator& other)
{
    // All chained blocks share one memory label, so either allocator may free them; pointers
    // already handed out stay valid.
    std::swap(m_First, other.m_First);
    std::swap(m_Last, other.m_Last);
    std::swap(m_Current, other.m_Current);
    std::swap(m_Used, other.m_Used);
    std::swap(m_BlockSize, other.m_BlockSize);
}

void ChainedAllocator::SetBlockLimitForTests(std::size_t limit)
{
    gBlockLimit.store(limit, std::memory_order_relaxed);
}

Profiler* Profiler::s_Profiler = nullptr;

void* TorvelAllocator::Allocate(std::size_t size, std::size_t alignment)
{
    return malloc_internal(size, alignment < 16 ? 16 : alignment, m_Label, kAllocateOptionReturnNull, __FILE__,
                           __LINE__);
}

void TorvelAllocator::Deallocate(void* pointer)
{
    if (pointer != nullptr)
        free_alloc_internal(pointer, m_Label);
}

void* InPlaceAllocator::Allocate(std::size_t size, std::size_t alignment)
{
    if (alignment == 0)
        return nullptr;
    const std::uintptr_t start = AlignUp(reinterpret_cast<std::uintptr_t>(m_Current), alignment);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(m_End);
    // start > end is tested first because end - start would wrap. A refusal leaves m_Current in
    // place, so a smaller request can still succeed.
    if (start > end || size > end - start)
        return nullptr;
    m_Current = reinterpret_cast<std::uint8_t*>(start + size);
    return reinterpret_cast<void*>(start);
}

std::size_t ChainedAllocator::GetBlockCount() const
{
    std::size_t count = 0;
    for (const Block* block = m_First; block != nullptr; block = block->next)
        ++count;
    return count;
}
} // namespace memory
} // namespace torvel
