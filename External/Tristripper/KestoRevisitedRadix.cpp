#include "External/Tristripper/KestoRevisitedRadix.h"

#include <cstring>
#include <utility>

RadixSorter::RadixSorter()
{
    std::memset(m_Histograms, 0, sizeof m_Histograms);
    std::memset(m_Offsets, 0, sizeof m_Offsets);
}

RadixSorter::~RadixSorter()
{
    delete[] m_Ranks;
    delete[] m_Ranks2;
}

void RadixSorter::ResetRanks(std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i)
        m_Ranks[i] = i;
}

RadixSorter& RadixSorter::Sort(const std::uint32_t* keys, std::uint32_t count, bool signedKeys)
{
    if (count == 0)
    {
        m_CurrentCount = 0;
        return *this;
    }

    if (count > m_Capacity)
    {
        delete[] m_Ranks;
        delete[] m_Ranks2;
        m_Ranks = new std::uint32_t[count];
        m_Ranks2 = new std::uint32_t[count];
        m_Capacity = count;
        ResetRanks(count);
    }
    else if (count != m_CurrentCount)
    {
        // Ranks left by a call on a different number of keys would index past these keys.
        ResetRanks(count);
    }
    m_CurrentCount = count;

    // Histograms of the four bytes, and a check whether the keys are already in rank order.
    std::memset(m_Histograms, 0, sizeof m_Histograms);
    bool alreadySorted = true;
    std::uint32_t previous = keys[m_Ranks[0]];
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const std::uint32_t key = keys[i];
        m_Histograms[0][key & 0xFF]++;
        m_Histograms[1][(key >> 8) & 0xFF]++;
        m_Histograms[2][(key >> 16) & 0xFF]++;
        m_Histograms[3][key >> 24]++;

        const std::uint32_t ranked = keys[m_Ranks[i]];
        const bool inOrder =
            signedKeys ? static_cast<std::int32_t>(ranked) >= static_cast<std::int32_t>(previous) : ranked >= previous;
        alreadySorted = alreadySorted && inOrder;
        previous = ranked;
    }
    if (alreadySorted)
    {
        ++m_AlreadySortedCount;
        return *this;
    }

    for (int pass = 0; pass < 4; ++pass)
    {
        const std::uint32_t* histogram = m_Histograms[pass];
        const int shift = pass * 8;
        // All keys share this byte: the pass would not change the order.
        if (histogram[(keys[0] >> shift) & 0xFF] == count)
            continue;

        if (signedKeys && pass == 3)
        {
            // Negative keys (top byte 128–255) first, in ascending order, then 0–127.
            std::uint32_t negativeCount = 0;
            for (int b = 128; b < 256; ++b)
                negativeCount += histogram[b];
            m_Offsets[128] = 0;
            for (int b = 129; b < 256; ++b)
                m_Offsets[b] = m_Offsets[b - 1] + histogram[b - 1];
            m_Offsets[0] = negativeCount;
            for (int b = 1; b < 128; ++b)
                m_Offsets[b] = m_Offsets[b - 1] + histogram[b - 1];
        }
        else
        {
            m_Offsets[0] = 0;
            for (int b = 1; b < 256; ++b)
                m_Offsets[b] = m_Offsets[b - 1] + histogram[b - 1];
        }

        for (std::uint32_t i = 0; i < count; ++i)
        {
            const std::uint32_t id = m_Ranks[i];
            m_Ranks2[m_Offsets[(keys[id] >> shift) & 0xFF]++] = id;
        }
        std::swap(m_Ranks, m_Ranks2);
    }
    return *this;
}
