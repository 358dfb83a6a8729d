/*
 * Serves temporary memory by bumping through one block, where a header before each allocation
 * links to the one below it. The free end is not stored but derived from the last allocation and
 * its size. Releasing the top follows the links down; a lower block only gets a flag and is
 * skipped later. What does not fit goes to the overflow allocator, and the peak of those bytes
 * tells ManageSize how much to grow the block once nothing is live.
 */
#include "Runtime/Allocator/StackAllocator.h"

#include "Runtime/Allocator/MemoryManager.h"

#include <algorithm>
#include <cstring>

namespace
{
const size_t kHeaderSize = 16;
const size_t kMaxStackRequest = 0x7fffffffu; // the size word holds 31 bits

struct Header
{
    void* previous;
    // A size of 100 is stored as 200 and becomes 201 on release, so the size stays readable from a
    // released block.
    uint32_t sizeWord; // size * 2 + released flag
    uint32_t unused;
};

// The header ends exactly where the user memory starts, whatever the alignment, so a fixed step
// back finds it.
inline Header* HeaderOf(const void* p)
{
    return reinterpret_cast<Header*>(const_cast<char*>(static_cast<const char*>(p)) - kHeaderSize);
}
inline size_t SizeOf(const void* p)
{
    return HeaderOf(p)->sizeWord >> 1;
}
inline bool IsReleased(const void* p)
{
    return (HeaderOf(p)->sizeWord & 1) != 0;
}
// align must be a power of two: 37 aligned to 16 becomes 48.
inline uintptr_t AlignUp(uintptr_t v, size_t align)
{
    return (v + align - 1) & ~(uintptr_t(align) - 1);
}
// Raises an alignment to at least 16 for the overflow allocator: 1 and 8 become 16, while 32 stays
// 32.
inline int RoundAlign16(int align)
{
    return ((align - 1) | 15) + 1;
}
} // namespace

StackAllocator::StackAllocator(size_t blockSize, const char* name) : BaseAllocator(name)
{
    m_Block = static_cast<char*>(MemoryManager::LowLevelAllocate(blockSize));
    m_BlockSize = m_Block != nullptr ? blockSize : 0;
    m_ReservedBytes = m_BlockSize;
}

StackAllocator::~StackAllocator()
{
    MemoryManager::LowLevelFree(m_Block);
}

BaseAllocator* StackAllocator::OverflowAllocator()
{
    return GetMemoryManager().GetAllocator(kMemTempOverflow);
}

char* StackAllocator::TopEnd() const
{
    if (m_LastAllocation == nullptr)
        return m_Block;
    return static_cast<char*>(m_LastAllocation) + SizeOf(m_LastAllocation);
}

void* StackAllocator::Allocate(size_t size, int align)
{
    // Every block is preceded by its header, which must itself be aligned: a smaller alignment
    // (token texts ask for 1) is raised to the header's.
    if (align < static_cast<int>(alignof(Header)))
        align = static_cast<int>(alignof(Header));
    if (size <= kMaxStackRequest && m_Block != nullptr)
    {
        const uintptr_t blockEnd = reinterpret_cast<uintptr_t>(m_Block) + m_BlockSize;
        const uintptr_t start = AlignUp(reinterpret_cast<uintptr_t>(TopEnd()), align);
        // For an alignment of 64 this area is 64 bytes and the header fills its last 16. For a
        // size of 100 at alignment 16, the test below asks for 16 + 112 = 128 bytes.
        const size_t headerArea = AlignUp(kHeaderSize, align);
        if (start < blockEnd && blockEnd - start >= headerArea + AlignUp(size, align))
        {
            char* p = reinterpret_cast<char*>(start + headerArea);
            Header* h = HeaderOf(p);
            h->previous = m_LastAllocation;
            h->sizeWord = static_cast<uint32_t>(size << 1);
            h->unused = 0;
            m_LastAllocation = p;
            RegisterAllocationData(size, kHeaderSize);
            return p;
        }
    }
    BaseAllocator* overflow = OverflowAllocator();
    void* p = overflow->Allocate(size, RoundAlign16(align));
    if (p != nullptr)
    {
        // Counts the size the overflow allocator reports, not the requested one, because
        // Deallocate can only subtract the reported size.
        m_OverflowBytes += static_cast<int64_t>(overflow->GetPtrSize(p));
        m_PeakOverflowBytes = std::max(m_PeakOverflowBytes, m_OverflowBytes);
    }
    return p;
}

void StackAllocator::Deallocate(void* p)
{
    if (p == nullptr)
        return;
    if (p == m_LastAllocation)
    {
        // The size is read from the header while p is still the top; after the pop that space may
        // be reused.
        RegisterDeallocationData(SizeOf(p), kHeaderSize);
        m_LastAllocation = HeaderOf(p)->previous;
        // Blocks released earlier are dropped too. With A, B, C stacked and B already released,
        // releasing C makes A the top.
        while (m_LastAllocation != nullptr && IsReleased(m_LastAllocation))
            m_LastAllocation = HeaderOf(m_LastAllocation)->previous;
        return;
    }
    if (InBlock(p))
    {
        // The release is counted now, so the loop that later pops this block only moves the
        // pointer.
        RegisterDeallocationData(SizeOf(p), kHeaderSize);
        HeaderOf(p)->sizeWord |= 1;
        return;
    }
    // The overflow allocator also holds blocks that never came from this stack (a temporary
    // reallocation that fell back to the default label); the count never goes below zero.
    BaseAllocator* overflow = OverflowAllocator();
    m_OverflowBytes = std::max<int64_t>(0, m_OverflowBytes - static_cast<int64_t>(overflow->GetPtrSize(p)));
    overflow->Deallocate(p);
}

void* StackAllocator::Reallocate(void* p, size_t size, int align)
{
    if (p == nullptr)
        return Allocate(size, align);
    if (align < 1)
        align = 1;
    if (InBlock(p))
    {
        const uintptr_t start = AlignUp(reinterpret_cast<uintptr_t>(TopEnd()), align);
        const uintptr_t blockEnd = reinterpret_cast<uintptr_t>(m_Block) + m_BlockSize;
        const size_t room = start < blockEnd ? blockEnd - start : 0;
        const size_t old = SizeOf(p);
        const bool aligned = (reinterpret_cast<uintptr_t>(p) & (static_cast<uintptr_t>(align) - 1)) == 0;
        // The top block may grow or shrink in place, but a lower one may only keep its size or
        // shrink, since its neighbour's header follows. A top block of 100 bytes with 50 bytes of
        // room can grow to 120 where it stands.
        if ((p == m_LastAllocation || old >= size) && aligned && room + old > size && size <= kMaxStackRequest)
        {
            Header* h = HeaderOf(p);
            h->sizeWord = static_cast<uint32_t>(size << 1) | (h->sizeWord & 1);
            m_RequestedBytes = m_RequestedBytes - old + size;
            m_PeakRequestedBytes = std::max(m_PeakRequestedBytes, m_RequestedBytes);
            return p;
        }
        return MoveToNewBlock(p, old, size, align);
    }
    BaseAllocator* overflow = OverflowAllocator();
    const size_t oldSize = overflow->GetPtrSize(p);
    void* moved = overflow->Reallocate(p, size, RoundAlign16(align));
    if (moved == nullptr)
        return nullptr;
    m_OverflowBytes += static_cast<int64_t>(overflow->GetPtrSize(moved)) - static_cast<int64_t>(oldSize);
    m_PeakOverflowBytes = std::max(m_PeakOverflowBytes, m_OverflowBytes);
    return moved;
}

bool StackAllocator::Contains(const void* p)
{
    if (p != nullptr && p == m_LastAllocation)
        return true;
    // With an empty stack no address inside the block counts as allocated.
    if (m_LastAllocation != nullptr && InBlock(p))
        return true;
    return OverflowAllocator()->Contains(p);
}

size_t StackAllocator::GetPtrSize(void* p) const
{
    if (InBlock(p))
        return SizeOf(p);
    return OverflowAllocator()->GetPtrSize(p);
}

bool StackAllocator::IsOverflowAllocation(const void* p)
{
    return OverflowAllocator()->Contains(p);
}

// Call this only while the stack is empty: the resized block may lie elsewhere, and
// m_LastAllocation and the header links are absolute addresses that are not adjusted.
void StackAllocator::SetBlockSize(size_t size)
{
    char* block = static_cast<char*>(MemoryManager::LowLevelReallocate(m_Block, size));
    if (block == nullptr)
        return;
    m_Block = block;
    m_BlockSize = size;
    m_ReservedBytes = size;
}

void StackAllocator::ManageSize()
{
    // Replacing the block would invalidate live allocations, and without past overflow there is no
    // reason to grow.
    if (m_LastAllocation != nullptr || m_OverflowBytes != 0 || m_PeakOverflowBytes <= 0)
        return;
    const size_t wanted = m_BlockSize + static_cast<size_t>(m_PeakOverflowBytes);
    const size_t oneMB = 1024 * 1024;
    size_t newSize = 1;
    // Doubles up to 2 MB, then adds 1 MB at a time: a 1 MB block with a 1.5 MB overflow peak wants
    // 2.5 MB and gets 3 MB.
    while (newSize < wanted)
        newSize = newSize <= oneMB ? newSize * 2 : newSize + oneMB;
    // The peak is reset before the allocation, so a failed attempt is not repeated until the stack
    // overflows again.
    m_OverflowBytes = 0;
    m_PeakOverflowBytes = 0;
    // Take the new block before giving up the old one, so a failure keeps a working stack.
    char* block = static_cast<char*>(MemoryManager::LowLevelAllocate(newSize));
    if (block == nullptr)
        return;
    MemoryManager::LowLevelFree(m_Block);
    m_Block = block;
    m_BlockSize = newSize;
    m_ReservedBytes = newSize;
}
