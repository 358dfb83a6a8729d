#pragma once
// Records which 16-byte-aligned addresses are live user pointers of one allocator.
// A region is one 4-GB range of addresses (one value of the high 32 bits); within a region the
// low 32 bits index four levels: 128 children by bits 25-31, 128 by bits 18-24, 32 by bits 13-17,
// then a leaf of 16 bitmap words indexed by bits 9-12 with the bit chosen by bits 4-8.
// The tree has no lock: its owner serializes the calls. The one report it makes may allocate
// through the owner again on the same thread, so it is made with the tree complete.
#include <cstddef>
#include <cstdint>

class AllocationPageTree
{
public:
    enum
    {
        kRegionCount = 5,
        kUpperNodeBytes = 129 * sizeof(void*),
        kThirdNodeBytes = 33 * sizeof(void*),
        kLeafBytes = 17 * sizeof(void*),
    };

    AllocationPageTree() = default;
    ~AllocationPageTree();
    AllocationPageTree(const AllocationPageTree&) = delete;
    AllocationPageTree& operator=(const AllocationPageTree&) = delete;

    // Sets the bit of p, creating missing nodes. bookkeeping grows by the size of new nodes.
    // Regions beyond the five slots are reported once and then tracked in an overflow list, so
    // that they never disturb the other regions. False only when a node cannot be allocated.
    bool Register(const void* p, size_t& bookkeeping);
    // Clears the bit of p; a leaf left empty is freed. bookkeeping shrinks by freed nodes.
    void Unregister(const void* p, size_t& bookkeeping);
    bool Contains(const void* p);

    // Frees every node (the tree forgets everything).
    void Clear();

private:
    struct Leaf
    {
        uint32_t bits[16];
        uint32_t count;
    };
    struct Region
    {
        uint32_t high;
        void** root;
    };

    // The region of an address; a query may claim a free slot, a registration also an overflow entry.
    Region* ChooseRegion(uint32_t high, bool registering, size_t& bookkeeping);
    // Register without the overflow report.
    bool Insert(const void* p, size_t& bookkeeping);

    Region m_Regions[kRegionCount] = {};
    Region* m_ExtraRegions = nullptr;
    int m_ExtraCount = 0;
    int m_ExtraCapacity = 0;
    bool m_ReportedRegionOverflow = false;
};
