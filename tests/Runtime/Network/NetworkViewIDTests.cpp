// View ids against hand-built bit strings, and the owner lookup of the batch allocator.
#include <gtest/gtest.h>

#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/Network/NetworkViewIDAllocator.h"
#include "tests/Support/BitStrings.h"

namespace
{
NetworkViewID Scene(uint32_t id, uint32_t prefix)
{
    NetworkViewID v;
    v.SetSceneID(id);
    v.ReplaceLevelPrefix(prefix);
    return v;
}

NetworkViewID Allocated(uint32_t id)
{
    NetworkViewID v;
    v.SetAllocatedID(id);
    return v;
}

struct EncodingCase
{
    const char* name;
    NetworkViewID id;
    // Fields are the value's bytes low byte first, each from its top bit, the last partial byte's low bits.
    const char* bits;
};

const EncodingCase kEncodings[] = {
    {"short scene id 5, prefix 3", Scene(5, 3), "0 0 0011 00000101 00"},
    {"scene id 1024 takes the long form", Scene(1024, 0), "1 0 0 00000000 0000000 00000000 000100"},
    {"prefix 16 takes the long form", Scene(1, 16), "1 0 0 00010000 0000000 00000001 000000"},
    {"allocated 16383 is short", Allocated(16383), "0 1 11111111 111111"},
    {"allocated 16384 is long", Allocated(16384), "1 0 1 00000000 01000000 00000000 00000"},
    {"unassigned id", NetworkViewID(), "0 1 00000000 000000"},
};
} // namespace

TEST(NetworkViewIDTests, WritesAndReadsTheHandBuiltForms)
{
    for (const EncodingCase& c : kEncodings)
    {
        SCOPED_TRACE(c.name);
        RakNet::BitStream written;
        ASSERT_TRUE(c.id.Write(written));
        EXPECT_EQ(WithoutSpaces(c.bits), BitStringOf(written));

        RakNet::BitStream built;
        AppendBitString(built, c.bits);
        AppendBitString(built, "1"); // what follows the id stays unread
        NetworkViewID read;
        ASSERT_TRUE(read.Read(built));
        EXPECT_EQ(c.id, read);
        EXPECT_EQ(1u, built.GetNumberOfUnreadBits());
    }
}

TEST(NetworkViewIDTests, ShortOrCutStreamsReadAsFailure)
{
    struct Case
    {
        const char* name;
        std::string bits;
        bool ok;
    };
    const Case cases[] = {
        {"15 bits", std::string(15, '0'), false},
        {"long form with 29 bits after its header", "10" + std::string(29, '1'), false},
        {"64-bit form with 61 bits after its header", "11" + std::string(61, '1'), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RakNet::BitStream stream;
        AppendBitString(stream, c.bits);
        NetworkViewID id = Scene(7, 2);
        EXPECT_EQ(c.ok, id.Read(stream));
        EXPECT_TRUE(id.IsUnassigned());
    }
}

TEST(NetworkViewIDTests, SixtyFourBitHeaderReadsAsIdZeroAndStopsAfterTheKindBit)
{
    RakNet::BitStream stream;
    AppendBitString(stream, "11"
                            "0" +
                                std::string(61, '1'));
    NetworkViewID id;
    ASSERT_TRUE(id.Read(stream));
    EXPECT_EQ(0u, id.m_ID);
    EXPECT_EQ(0u, id.m_LevelPrefix);
    EXPECT_EQ(1u, id.m_Type);
    EXPECT_EQ(61u, stream.GetNumberOfUnreadBits());
}

TEST(NetworkViewIDTests, IdsOutsideTheWrittenFormsWriteNothing)
{
    const NetworkViewID tooLarge[] = {Scene(16384, 0), Scene(1, 32768), Allocated(1u << 29)};
    for (const NetworkViewID& id : tooLarge)
    {
        SCOPED_TRACE(id.ToString());
        RakNet::BitStream stream;
        EXPECT_FALSE(id.IsEncodable());
        EXPECT_FALSE(id.Write(stream));
        EXPECT_EQ(0u, stream.GetNumberOfBitsUsed());
    }
}

TEST(NetworkViewIDTests, TextsAndEquality)
{
    EXPECT_EQ("AllocatedID: 0", NetworkViewID().ToString());
    EXPECT_EQ("SceneID: 5 Level Prefix: 3", Scene(5, 3).ToString());
    EXPECT_EQ("AllocatedID: 120", Allocated(120).ToString());
    EXPECT_NE(Scene(5, 3), Scene(5, 4));
    EXPECT_FALSE(Scene(5, 3) != Scene(5, 3));
}

TEST(NetworkViewIDAllocatorTests, FindsOwnersOnServerAndClient)
{
    NetworkViewIDAllocator server;
    EXPECT_EQ(0u, server.AllocateBatch(3));
    EXPECT_EQ(1u, server.AllocateBatch(3));
    EXPECT_EQ(2u, server.AllocateBatch(7));
    EXPECT_EQ(7, server.FindOwner(Allocated(120)));
    EXPECT_EQ(-1, server.FindOwner(Allocated(150)));
    EXPECT_EQ(3, server.FindOwner(Allocated(0)));

    NetworkViewIDAllocator client;
    client.Clear(50, 100, 1, 4);
    client.FeedAvailableBatchOnClient(2);
    EXPECT_EQ(4, client.FindOwner(Allocated(100)));
    EXPECT_EQ(4, client.FindOwner(Allocated(149)));
    EXPECT_EQ(1, client.FindOwner(Allocated(99)));
    EXPECT_EQ(1, client.FindOwner(Scene(100, 0)));
    ASSERT_EQ(1u, client.GetAvailableBatches().size());
    EXPECT_EQ(100u, client.GetAvailableBatches()[0].first);
    EXPECT_EQ(50u, client.GetAvailableBatches()[0].count);
}

TEST(NetworkViewIDAllocatorTests, BatchSizeZeroCountsEveryIdInBatchZero)
{
    NetworkViewIDAllocator server;
    server.Clear(0, 100, 0, -1);
    server.AllocateBatch(5);
    EXPECT_EQ(5, server.FindOwner(Allocated(12345)));
}
