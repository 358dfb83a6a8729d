/*
 * Keeps a sparse bitmap of live addresses, one bit per 16 bytes, as a tree whose nodes are made on
 * demand. Register, Unregister and Contains split an address into its high half, which
 * ChooseRegion maps to a root, and its low half, whose bit fields pick the path down to a leaf.
 * Register wraps Insert and reports a region overflow afterwards. A leaf goes when its last bit is
 * cleared, while the upper nodes stay until Clear.
 */
#include "Runtime/Allocator/AllocationPageTree.h"

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
inline uint32_t RootIndex(uint32_t low)
{
    // Worked path for low = 0x12345670: root slot 9, second slot 13, third slot 2, then word 11
    // and bit 7 of the leaf. One leaf covers 8 KB, a third-level node 256 KB and a second-level
    // node 32 MB.
    return (low >> 25) & 127;
}
inline uint32_t SecondIndex(uint32_t low)
{
    return (low >> 18) & 127;
}
inline uint32_t ThirdIndex(uint32_t low)
{
    return (low >> 13) & 31;
}
inline uint32_t WordIndex(uint32_t low)
{
    return (low >> 9) & 15;
}
inline uint32_t BitIndex(uint32_t low)
{
    return (low >> 4) & 31;
}

void** NewNode(size_t bytes, size_t& bookkeeping)
{
    // The memory has to come zeroed: a null slot means a missing child, and a fresh leaf must
    // start with no bits and a count of 0.
    void** node = static_cast<void**>(MemoryManager::LowLevelCAllocate(1, bytes));
    if (node != nullptr)
        bookkeeping += bytes;
    return node;
}
} // namespace

AllocationPageTree::~AllocationPageTree()
{
    Clear();
}

AllocationPageTree::Region* AllocationPageTree::ChooseRegion(uint32_t high, bool registering, size_t& bookkeeping)
{
    // High half 0 always has slot 0; the other regions claim the remaining slots.
    if (high == 0)
        return &m_Regions[0];
    Region* found = nullptr;
    // Starts at 1, and high is not 0 here, so an unclaimed slot, whose high is 0, cannot match.
    for (int i = 1; i < kRegionCount; i++)
        if (m_Regions[i].high == high)
            found = &m_Regions[i];
    if (found != nullptr)
        return found;
    for (int i = 0; i < m_ExtraCount; i++)
        if (m_ExtraRegions[i].high == high)
            return &m_ExtraRegions[i];
    for (int i = 1; i < kRegionCount; i++)
    {
        // A null root marks a slot as free. A query can claim one without building nodes in it,
        // and such a slot stays open to the next unknown region.
        if (m_Regions[i].root == nullptr)
        {
            m_Regions[i].high = high;
            return &m_Regions[i];
        }
    }
    // A query stops here: the region holds no registered address, and a lookup must not grow the
    // list.
    if (!registering)
        return nullptr;
    // Register reports the first overflow region once the tree holds it.
    m_ReportedRegionOverflow = true;
    if (m_ExtraCount == m_ExtraCapacity)
    {
        // Capacity goes 8, 16, 32. The reallocation may move the array, so a Region pointer into
        // it is good only until the next growth.
        const int capacity = m_ExtraCapacity == 0 ? 8 : m_ExtraCapacity * 2;
        Region* grown = static_cast<Region*>(
            MemoryManager::LowLevelReallocate(m_ExtraRegions, sizeof(Region) * static_cast<size_t>(capacity)));
        if (grown == nullptr)
            return nullptr;
        // Counts just the added entries: going from 8 to 16 adds the size of 8.
        bookkeeping += sizeof(Region) * static_cast<size_t>(capacity - m_ExtraCapacity);
        m_ExtraRegions = grown;
        m_ExtraCapacity = capacity;
    }
    Region* region = &m_ExtraRegions[m_ExtraCount++];
    // Reallocated memory is not sure to be zero, so both fields are set; a stray root would be
    // followed as a node.
    region->high = high;
    region->root = nullptr;
    return region;
}

bool AllocationPageTree::Register(const void* p, size_t& bookkeeping)
{
    const bool reportedBefore = m_ReportedRegionOverflow;
    const bool registered = Insert(p, bookkeeping);
    // The report allocates, and those allocations come back to this tree when it belongs to the
    // allocator behind operator new: the same thread, under the owner's recursive lock. So it is
    // made only when the tree is whole again and nothing here points into it: a nested call in
    // the middle of the update would add the same region a second time, and a pointer registered
    // in the copy lookups never reach would be lost to Contains.
    if (!reportedBefore && m_ReportedRegionOverflow)
        ErrorString("Using memoryadresses from more that 16GB of memory");
    return registered;
}

bool AllocationPageTree::Insert(const void* p, size_t& bookkeeping)
{
    const uint64_t address = reinterpret_cast<uintptr_t>(p);
    const uint32_t low = static_cast<uint32_t>(address);
    Region* region = ChooseRegion(static_cast<uint32_t>(address >> 32), true, bookkeeping);
    if (region == nullptr)
        return false;
    // A reference to the parent's slot, as on the levels below: a new node is linked in by the
    // assignment itself. If a deeper node cannot be made, those already linked stay and serve a
    // later call.
    void**& root = region->root;
    if (root == nullptr && (root = NewNode(kUpperNodeBytes, bookkeeping)) == nullptr)
        return false;
    void**& second = reinterpret_cast<void**&>(root[RootIndex(low)]);
    if (second == nullptr && (second = NewNode(kUpperNodeBytes, bookkeeping)) == nullptr)
        return false;
    void**& third = reinterpret_cast<void**&>(second[SecondIndex(low)]);
    if (third == nullptr && (third = NewNode(kThirdNodeBytes, bookkeeping)) == nullptr)
        return false;
    Leaf*& leaf = reinterpret_cast<Leaf*&>(third[ThirdIndex(low)]);
    if (leaf == nullptr && (leaf = reinterpret_cast<Leaf*>(NewNode(kLeafBytes, bookkeeping))) == nullptr)
        return false;
    uint32_t& word = leaf->bits[WordIndex(low)];
    const uint32_t bit = 1u << BitIndex(low);
    // Registering an address twice must not raise count, or the leaf would not get back to 0 and
    // be freed.
    if ((word & bit) == 0)
    {
        word |= bit;
        leaf->count++;
    }
    return true;
}

void AllocationPageTree::Unregister(const void* p, size_t& bookkeeping)
{
    const uint64_t address = reinterpret_cast<uintptr_t>(p);
    const uint32_t low = static_cast<uint32_t>(address);
    // Stays 0, since ChooseRegion adds to its counter only when registering.
    size_t unused = 0;
    Region* region = ChooseRegion(static_cast<uint32_t>(address >> 32), false, unused);
    if (region == nullptr || region->root == nullptr)
        return;
    void** second = static_cast<void**>(region->root[RootIndex(low)]);
    if (second == nullptr)
        return;
    void** third = static_cast<void**>(second[SecondIndex(low)]);
    if (third == nullptr)
        return;
    Leaf* leaf = static_cast<Leaf*>(third[ThirdIndex(low)]);
    if (leaf == nullptr)
        return;
    uint32_t& word = leaf->bits[WordIndex(low)];
    const uint32_t bit = 1u << BitIndex(low);
    if ((word & bit) == 0)
        return;
    word &= ~bit;
    // The parent's slot is cleared along with the leaf, so the next Insert here builds a new one
    // instead of writing to freed memory.
    if (--leaf->count == 0)
    {
        MemoryManager::LowLevelFree(leaf);
        bookkeeping -= kLeafBytes;
        third[ThirdIndex(low)] = nullptr;
    }
}

bool AllocationPageTree::Contains(const void* p)
{
    const uint64_t address = reinterpret_cast<uintptr_t>(p);
    // 0x1008 would map to the same bit as 0x1000, so an address off the 16-byte grid is turned
    // away first.
    if ((address & 15) != 0)
        return false;
    const uint32_t low = static_cast<uint32_t>(address);
    size_t unused = 0;
    Region* region = ChooseRegion(static_cast<uint32_t>(address >> 32), false, unused);
    if (region == nullptr || region->root == nullptr)
        return false;
    void** second = static_cast<void**>(region->root[RootIndex(low)]);
    if (second == nullptr)
        return false;
    void** third = static_cast<void**>(second[SecondIndex(low)]);
    if (third == nullptr)
        return false;
    const Leaf* leaf = static_cast<const Leaf*>(third[ThirdIndex(low)]);
    if (leaf == nullptr)
        return false;
    return (leaf->bits[WordIndex(low)] >> BitIndex(low)) & 1;
}

namespace
{
void FreeRegionNodes(void** root)
{
    if (root == nullptr)
        return;
    // Children go before their node, which holds the pointers to them. The bounds 128, 128 and 32
    // match the masks of the index functions.
    for (int a = 0; a < 128; a++)
    {
        void** second = static_cast<void**>(root[a]);
        if (second == nullptr)
            continue;
        for (int b = 0; b < 128; b++)
        {
            void** third = static_cast<void**>(second[b]);
            if (third == nullptr)
                continue;
            for (int c = 0; c < 32; c++)
                MemoryManager::LowLevelFree(third[c]);
            MemoryManager::LowLevelFree(third);
        }
        MemoryManager::LowLevelFree(second);
    }
    MemoryManager::LowLevelFree(root);
}
} // namespace

void AllocationPageTree::Clear()
{
    for (Region& region : m_Regions)
    {
        FreeRegionNodes(region.root);
        // Back to an unclaimed slot, so the tree can be filled again after Clear.
        region = Region{};
    }
    for (int i = 0; i < m_ExtraCount; i++)
        FreeRegionNodes(m_ExtraRegions[i].root);
    MemoryManager::LowLevelFree(m_ExtraRegions);
    m_ExtraRegions = nullptr;
    m_ExtraCount = m_ExtraCapacity = 0;
}
