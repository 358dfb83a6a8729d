#pragma once

#include <cstdint>

// LSD radix sort of 32-bit keys that produces ranks (indices into the keys) rather than moving
// the keys. Each pass is stable, so keys that compare equal keep the order of the ranks the
// call started with; successive calls on keys of the same count therefore sort by several keys
// (the last call's key is the primary one).
class RadixSorter
{
public:
    RadixSorter();
    ~RadixSorter();
    RadixSorter(const RadixSorter&) = delete;
    RadixSorter& operator=(const RadixSorter&) = delete;

    // Sorts count keys ascending, as signed or unsigned 32-bit values; the order is GetRanks().
    RadixSorter& Sort(const std::uint32_t* keys, std::uint32_t count, bool signedKeys = false);

    const std::uint32_t* GetRanks() const { return m_Ranks; }
    // Calls that found the keys already in rank order and returned at once.
    std::uint32_t GetAlreadySortedCount() const { return m_AlreadySortedCount; }

private:
    void ResetRanks(std::uint32_t count);

    std::uint32_t m_Histograms[4][256];
    std::uint32_t m_Offsets[256];
    std::uint32_t m_Capacity = 0;
    std::uint32_t m_CurrentCount = 0;
    std::uint32_t* m_Ranks = nullptr;
    std::uint32_t* m_Ranks2 = nullptr;
    std::uint32_t m_AlreadySortedCount = 0;
};
