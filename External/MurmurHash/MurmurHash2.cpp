/*
 * Hashes a byte range to 64 or 32 bits by folding in whole blocks, then the leftover bytes, then
 * scrambling the result. Blocks are assembled byte by byte, so the same key, length and seed give
 * the same hash on any byte order.
 */
#include "External/MurmurHash/MurmurHash2.h"

namespace
{
// Blocks are read as little-endian words regardless of the key's alignment.
inline uint64_t Load64(const unsigned char* p)
{
    // Starts at the last byte, so the first ends up lowest: 01 02 followed by zeros gives 0x0201.
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

inline uint32_t Load32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

const uint32_t kM32 = 0x5bd1e995u;
const int kR32 = 24;

inline void Mix32(uint32_t& h, uint32_t k)
{
    k *= kM32;
    k ^= k >> kR32;
    k *= kM32;
    h *= kM32;
    h ^= k;
}
} // namespace

uint64_t MurmurHash64A(const void* key, int length, uint64_t seed)
{
    const uint64_t m = 0xc6a4a7935bd1e995ull;
    const int r = 47;
    const unsigned char* data = static_cast<const unsigned char*>(key);
    uint64_t h = seed ^ (uint64_t(int64_t(length)) * m);

    int blocks = length / 8;
    for (int i = 0; i < blocks; ++i, data += 8)
    {
        uint64_t k = Load64(data);
        k *= m;
        k ^= k >> r;
        k *= m;
        h ^= k;
        h *= m;
    }

    // The loop left data at the first leftover byte. Length 13 means one block and five bytes,
    // entering at case 5 and falling through to the multiply in case 1.
    switch (length & 7)
    {
        case 7: h ^= uint64_t(data[6]) << 48; [[fallthrough]];
        case 6: h ^= uint64_t(data[5]) << 40; [[fallthrough]];
        case 5: h ^= uint64_t(data[4]) << 32; [[fallthrough]];
        case 4: h ^= uint64_t(data[3]) << 24; [[fallthrough]];
        case 3: h ^= uint64_t(data[2]) << 16; [[fallthrough]];
        case 2: h ^= uint64_t(data[1]) << 8; [[fallthrough]];
        case 1: h ^= uint64_t(data[0]); h *= m;
    }

    h ^= h >> r;
    h *= m;
    h ^= h >> r;
    return h;
}

uint32_t MurmurHash2A(const void* key, int length, uint32_t seed)
{
    const unsigned char* data = static_cast<const unsigned char*>(key);
    uint32_t h = seed;
    uint32_t l = uint32_t(length);
    int remaining = length;
    for (; remaining >= 4; remaining -= 4, data += 4)
        Mix32(h, Load32(data));

    uint32_t tail = 0;
    switch (remaining)
    {
        case 3: tail ^= uint32_t(data[2]) << 16; [[fallthrough]];
        case 2: tail ^= uint32_t(data[1]) << 8; [[fallthrough]];
        case 1: tail ^= uint32_t(data[0]);
    }
    // Mixed even when no bytes are left. A zero byte appended to a two-byte key gives the same
    // tail, so only the length mixed in next separates the two.
    Mix32(h, tail);
    Mix32(h, l);

    h ^= h >> 13;
    h *= kM32;
    h ^= h >> 15;
    return h;
}
