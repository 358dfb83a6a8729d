// Bounded, deterministic mutation run over the serialized-file reader through the fuzz target's
// own entry function: the writer's seed files (valid and corrupt) mutated tens of thousands of
// times. Any crash, hang or sanitizer report fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "fuzz/Serialize/SerializedFileFuzzEntry.h"

namespace
{
class XorShift
{
public:
    explicit XorShift(uint64_t seed) : m_State(seed) {}
    uint64_t Next()
    {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 7;
        m_State ^= m_State << 17;
        return m_State;
    }
    size_t Below(size_t n) { return n == 0 ? 0 : (size_t)(Next() % n); }

private:
    uint64_t m_State;
};

const uint32_t kInteresting[] = {0,          1,          2,          4,          7,      8,      9,      10,
                                 0x7F,       0x80,       0xFF,       0x100,      0x7FFF, 0x8000, 0xFFFF, 0x10000,
                                 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFE, 1012,   114};

// Mutates bytes at or after low (the data area when the caller wants the object reader reached).
void Mutate(std::vector<uint8_t>& bytes, XorShift& rng, size_t low)
{
    low = std::min(low, bytes.size());
    int steps = 1 + (int)rng.Below(4);
    for (int s = 0; s < steps; s++)
    {
        switch (rng.Below(7))
        {
            case 0: // flip a bit
                if (bytes.size() > low)
                    bytes[low + rng.Below(bytes.size() - low)] ^= (uint8_t)(1u << rng.Below(8));
                break;
            case 1: // random byte
                if (bytes.size() > low)
                    bytes[low + rng.Below(bytes.size() - low)] = (uint8_t)rng.Next();
                break;
            case 2: // interesting 32-bit value, either byte order
                if (bytes.size() >= 4)
                {
                    uint32_t v = kInteresting[rng.Below(sizeof(kInteresting) / sizeof(kInteresting[0]))];
                    size_t at = std::max(low, rng.Below(bytes.size() - 3));
                    if (at + 4 > bytes.size())
                        break;
                    bool big = rng.Below(2) != 0;
                    for (int i = 0; i < 4; i++)
                        bytes[at + i] = (uint8_t)(big ? v >> (24 - 8 * i) : v >> (8 * i));
                }
                break;
            case 3: // truncate
                bytes.resize(low + rng.Below(bytes.size() - low + 1));
                break;
            case 4: // insert bytes
            {
                size_t at = low + rng.Below(bytes.size() - low + 1);
                bytes.insert(bytes.begin() + (long)at, 1 + rng.Below(8), (uint8_t)rng.Next());
                break;
            }
            case 5: // erase bytes
                if (bytes.size() > low)
                {
                    size_t at = low + rng.Below(bytes.size() - low);
                    size_t n = std::min(bytes.size() - at, 1 + rng.Below(8));
                    bytes.erase(bytes.begin() + (long)at, bytes.begin() + (long)(at + n));
                }
                break;
            case 6: // copy a chunk over another place
                if (bytes.size() > 8)
                {
                    size_t from = rng.Below(bytes.size()), to = std::max(low, rng.Below(bytes.size()));
                    if (to >= bytes.size())
                        break;
                    size_t n = std::min({bytes.size() - from, bytes.size() - to, 1 + rng.Below(16)});
                    std::memmove(&bytes[to], &bytes[from], n);
                }
                break;
        }
    }
}
} // namespace

TEST(SerializedFileFuzzLoop, SeedsAndMutationsNeverCrashTheReader)
{
    std::vector<std::vector<uint8_t>> seeds = BuildSerializedFileFuzzSeeds();
    ASSERT_GE(seeds.size(), 10u);
    for (const std::vector<uint8_t>& seed : seeds)
        SerializedFileFuzzOne(seed.data(), seed.size());

    XorShift rng(0x5EED5EEDull);
    const int kIterations = 50000;
    for (int i = 0; i < kIterations; i++)
    {
        std::vector<uint8_t> input = seeds[rng.Below(seeds.size())];
        // Half of the runs keep the header and metadata intact and damage the objects' data.
        size_t low = 0;
        if (rng.Below(2) && input.size() >= 16)
            low = ((size_t)input[12] << 24) | ((size_t)input[13] << 16) | ((size_t)input[14] << 8) | input[15];
        Mutate(input, rng, low);
        SerializedFileFuzzOne(input.data(), input.size());
    }
    // The loop must reach the object reader, not stop at the header.
    const SerializedFileFuzzStats& stats = GetSerializedFileFuzzStats();
    EXPECT_GT(stats.openedFiles, stats.inputs / 10) << stats.openedFiles << " of " << stats.inputs;
    EXPECT_GT(stats.objectsRead, stats.inputs / 10) << stats.objectsRead;
    std::printf("inputs %llu, opened %llu, objects %llu\n", (unsigned long long)stats.inputs,
                (unsigned long long)stats.openedFiles, (unsigned long long)stats.objectsRead);
}
