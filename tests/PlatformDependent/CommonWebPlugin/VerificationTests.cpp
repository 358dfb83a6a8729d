/*
 * Checks the stream's checksum against a known value and zlib, and its hash against known SHA-1
 * digests.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "PlatformDependent/CommonWebPlugin/Verification.h"
#include "tools/webstream/WebStreamWriter.h"

TEST(WebStreamCRC, MatchesKnownValueAndZlibAcrossLengthsAndSplits)
{
    const uint8_t abc[] = {'a', 'b', 'c'};
    EXPECT_EQ(CRCDone(CRCFeed(CRCBegin(), abc, 3)), 0x352441C2u);
    // With no bytes fed the starting state goes straight to CRCDone, which gives 0.
    EXPECT_EQ(CRCDone(CRCFeed(CRCBegin(), abc, 0)), 0u);

    const std::vector<uint8_t> bytes = MakeWebStreamTestBytes(70000, 7);
    const size_t lengths[] = {1, 2, 15, 255, 256, 4097, 70000};
    for (size_t length : lengths)
    {
        const uint32_t expected = uint32_t(crc32(crc32(0, nullptr, 0), bytes.data(), uInt(length)));
        EXPECT_EQ(CRCDone(CRCFeed(CRCBegin(), bytes.data(), length)), expected) << "length " << length;
        // Fed in two pieces, as the check feeds one inner file after another.
        uint32_t crc = CRCFeed(CRCBegin(), bytes.data(), length / 3);
        // Carries on from the unfinished value of the first piece; CRCDone comes once, at the end.
        // A length of 255 splits into 85 and 170, while 1 and 2 give an empty first piece.
        crc = CRCFeed(crc, bytes.data() + length / 3, length - length / 3);
        EXPECT_EQ(CRCDone(crc), expected) << "split length " << length;
    }
}

TEST(WebStreamHash, IsLowercaseHexSHA1)
{
    struct Case
    {
        std::string input;
        // Null where only the form is checked: 40 characters, all lowercase hex digits.
        const char* digest;
    } cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"http://example.invalid/bundle.kesto3d", nullptr},
    };
    for (const Case& c : cases)
    {
        const std::string hash = GenerateHash(reinterpret_cast<const uint8_t*>(c.input.data()), c.input.size());
        ASSERT_EQ(hash.size(), 40u) << c.input;
        EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos) << c.input;
        if (c.digest)
        {
            EXPECT_EQ(hash, c.digest) << c.input;
        }
    }
}
