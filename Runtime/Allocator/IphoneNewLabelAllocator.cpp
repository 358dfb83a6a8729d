/*
 * Serves blocks from the system heap with a small record directly before each pointer handed out.
 * Allocation writes the record and then enters the pointer in the page tree under the mutex;
 * freeing removes it from the tree first and then finds the system block through the record. Size
 * queries read the record without taking the lock.
 */
#include "Runtime/Allocator/IphoneNewLabelAllocator.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace
{
const size_t kMinPrefix = 16;

struct Prefix
{
    size_t size;
    size_t prefixBytes;
};

inline Prefix* PrefixOf(const void* p)
{
    return reinterpret_cast<Prefix*>(const_cast<char*>(static_cast<const char*>(p)) - sizeof(Prefix));
}

inline void* BlockOf(const void* p)
{
    return const_cast<char*>(static_cast<const char*>(p)) - PrefixOf(p)->prefixBytes;
}
} // namespace

IphoneNewLabelAllocator::IphoneNewLabelAllocator(const char* name) : BaseAllocator(name) {}

bool IphoneNewLabelAllocator::Track(void* p)
{
    Mutex::AutoLock lock(m_Mutex);
    return m_PageTree.Register(p, m_TreeBytes);
}

void IphoneNewLabelAllocator::Untrack(void* p)
{
    Mutex::AutoLock lock(m_Mutex);
    m_PageTree.Unregister(p, m_TreeBytes);
}

void* IphoneNewLabelAllocator::Allocate(size_t size, int align)
{
    // The prefix is a multiple of the alignment, so the pointer behind it stays aligned: align 64
    // gives a 64-byte prefix with the record in its last bytes.
    const size_t prefix = std::max<size_t>(kMinPrefix, static_cast<size_t>(align));
    if (size > SIZE_MAX - prefix)
        return nullptr;
    void* block = nullptr;
    if (align > 8)
    {
        if (posix_memalign(&block, prefix, size + prefix) != 0)
            return nullptr;
    }
    else
    {
        block = std::malloc(size + prefix);
        if (block == nullptr)
            return nullptr;
    }
    void* p = static_cast<char*>(block) + prefix;
    PrefixOf(p)->size = size;
    PrefixOf(p)->prefixBytes = prefix;
    if (!Track(p))
    {
        std::free(block);
        return nullptr;
    }
    return p;
}

void* IphoneNewLabelAllocator::Reallocate(void* p, size_t size, int align)
{
    if (p == nullptr)
        return Allocate(size, align);
    // Take and track the new block before giving up the old one: once the system has moved a
    // block, a tracking that fails could not give the caller its data back.
    return MoveToNewBlock(p, PrefixOf(p)->size, size, align);
}

void IphoneNewLabelAllocator::Deallocate(void* p)
{
    if (p == nullptr)
        return;
    // Untracked while the block is still held: once it is freed, another thread could be given the
    // same address and track it.
    Untrack(p);
    std::free(BlockOf(p));
}

bool IphoneNewLabelAllocator::Contains(const void* p)
{
    if (p == nullptr)
        return false;
    Mutex::AutoLock lock(m_Mutex);
    return m_PageTree.Contains(p);
}

size_t IphoneNewLabelAllocator::GetPtrSize(void* p) const
{
    return PrefixOf(p)->size;
}
