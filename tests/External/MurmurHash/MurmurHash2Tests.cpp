/*
 * Checks the two MurmurHash functions from three sides. A checksum over 256 keys of growing length
 * is compared with known values, zero-length keys must give a result set by the seed alone, and
 * keys that start on an odd address must hash like aligned copies. The tests share no state and
 * call the hashes directly.
 */
#include "External/MurmurHash/MurmurHash2.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// The published verification scheme of the hash test suite: hash the keys {}, {0}, {0,1}, ...
// {0..254} with seed 256 - length, hash the concatenated results with seed 0, and read the first
// four bytes of that as a little-endian number.
template <int HashBytes, typename HashFunction> uint32_t VerificationValue(HashFunction hash)
{
    unsigned char key[256] = {};
    unsigned char hashes[HashBytes * 256] = {};
    for (int i = 0; i < 256; ++i)
    {
        // Byte i is stored before the call but lies just past the i bytes hashed. Pass 0 hashes
        // nothing with seed 256, and pass 255 hashes 0 to 254 with seed 1.
        key[i] = static_cast<unsigned char>(i);
        auto h = hash(key, i, 256 - i);
        memcpy(&hashes[i * HashBytes], &h, HashBytes);
    }
    auto final = hash(hashes, HashBytes * 256, 0);
    unsigned char bytes[HashBytes];
    memcpy(bytes, &final, HashBytes);
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}
} // namespace

TEST(MurmurHash, MatchesThePublishedVerificationValues)
{
    EXPECT_EQ(VerificationValue<8>([](const void* k, int n, uint32_t s) { return MurmurHash64A(k, n, s); }),
              0x1F0D3804u);
    EXPECT_EQ(VerificationValue<4>([](const void* k, int n, uint32_t s) { return MurmurHash2A(k, n, s); }),
              0x7FBD4396u);
}

TEST(MurmurHash, EmptyKeyDependsOnlyOnTheSeed)
{
    const char a[] = "abc";
    const char b[] = "xyz";
    EXPECT_EQ(MurmurHash64A(a, 0, 0xDEADBEEF186726FEull), MurmurHash64A(b, 0, 0xDEADBEEF186726FEull));
    EXPECT_NE(MurmurHash64A(a, 0, 1), MurmurHash64A(a, 0, 2));
    EXPECT_EQ(MurmurHash2A(a, 0, 0x9747B28Cu), MurmurHash2A(nullptr, 0, 0x9747B28Cu));
    EXPECT_NE(MurmurHash2A(a, 0, 0x9747B28Cu), MurmurHash2A(a, 0, 0xD00DD00Du));
}

TEST(MurmurHash, UnalignedKeysHashLikeAlignedOnes)
{
    alignas(16) unsigned char buffer[64];
    for (int i = 0; i < 64; ++i)
        buffer[i] = static_cast<unsigned char>(i * 37 + 11);
    // The extra byte leaves room for the one-byte shift, and the 16-byte alignment guarantees that
    // shifted + 1 is misaligned.
    alignas(16) unsigned char shifted[65];
    memcpy(shifted + 1, buffer, 64);
    for (int length : {1, 3, 4, 7, 8, 9, 31, 63})
    {
        EXPECT_EQ(MurmurHash64A(buffer, length, 5), MurmurHash64A(shifted + 1, length, 5)) << length;
        EXPECT_EQ(MurmurHash2A(buffer, length, 5), MurmurHash2A(shifted + 1, length, 5)) << length;
    }
}
