#include "Runtime/Utilities/GUID.h"
#include "Runtime/Utilities/UniqueIDGenerator.h"

#include <gtest/gtest.h>

#include <set>

TEST(KestoGUID, TextWritesEachWordLeastSignificantDigitFirst)
{
    KestoGUID guid(0x12345678u, 0x9abcdef0u, 0x0000000fu, 0xf0000000u);
    EXPECT_EQ(GUIDToString(guid), "876543210fedcba9f00000000000000f");
    char text[33];
    text[32] = '#';
    GUIDToString(guid, text);
    EXPECT_EQ(text[32], '#'); // no terminator written
}

TEST(KestoGUID, InitMakesDistinctRandomUUIDs)
{
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i)
    {
        KestoGUID guid;
        EXPECT_FALSE(guid.IsValid());
        guid.Init();
        EXPECT_TRUE(guid.IsValid());
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(guid.data);
        EXPECT_EQ(bytes[6] >> 4, 4); // version 4
        EXPECT_EQ(bytes[8] >> 6, 2); // RFC 4122 variant
        seen.insert(GUIDToString(guid));
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST(UniqueIDGenerator, ReusesFreedIdsLastInFirstOut)
{
    UniqueIDGenerator ids;
    EXPECT_EQ(ids.AllocateID(), 1u);
    EXPECT_EQ(ids.AllocateID(), 2u);
    EXPECT_EQ(ids.AllocateID(), 3u);
    ids.RemoveID(2);
    EXPECT_EQ(ids.AllocateID(), 2u);
    EXPECT_EQ(ids.AllocateID(), 4u);
    ids.RemoveID(1);
    ids.RemoveID(3);
    EXPECT_EQ(ids.AllocateID(), 3u);
    EXPECT_EQ(ids.AllocateID(), 1u);
    EXPECT_EQ(ids.AllocateID(), 5u);
    // An id that was never handed out leaves the list intact.
    ids.RemoveID(0);
    ids.RemoveID(100);
    EXPECT_EQ(ids.AllocateID(), 6u);
}
