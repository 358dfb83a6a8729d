#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "OcclusionKit.h"
#include "tools/occlusion/OcclusionBaker.h"

namespace
{
using Umbra::Tome;
using Umbra::TomeLoader;

struct TomeDeleter
{
    void operator()(Tome* tome) const { TomeLoader::freeTome(tome); }
};
using TomePtr = std::unique_ptr<Tome, TomeDeleter>;

TomePtr Load(const std::vector<uint8_t>& bytes)
{
    return TomePtr(TomeLoader::loadFromBuffer(bytes.data(), bytes.size()));
}

// Two rooms side by side along x, the door between them (user id 7) and one object (user id 3) in
// the second room, written word by word so that the loader is checked against the layout itself.
std::vector<uint8_t> HandBakedTwoRooms()
{
    const uint32_t words[] = {
        0x4d544b4f, 0x00000003, 0x0000008c, 0x00000002, 0x00000001, 0x00000001,                         // header
        0x00000000, 0x00000000, 0x00000000, 0x3f800000, 0x3f800000, 0x3f800000,                         // room 0
        0x3f800000, 0x00000000, 0x00000000, 0x40000000, 0x3f800000, 0x3f800000,                         // room 1
        0x00000000, 0x00000001, 0x00000007, 0x3f800000, 0x00000000, 0x3e800000, 0x3f800000, 0x3f000000, // door
        0x3f400000,
        0x00000003, 0x3fa00000, 0x00000000, 0x00000000, 0x3fe00000, 0x3f000000, 0x3f000000, // object
        0x37d202e2,                                                                         // hash
    };
    std::vector<uint8_t> bytes;
    for (uint32_t word : words)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
    return bytes;
}

TEST(TomeLoading, HandBakedDataReadsBackItsCellsGatesAndObjects)
{
    const std::vector<uint8_t> bytes = HandBakedTwoRooms();
    TomePtr tome = Load(bytes);
    ASSERT_EQ(Tome::STATUS_OK, tome->getStatus());
    EXPECT_EQ(2, tome->getClusterCount());
    EXPECT_EQ(1, tome->getGateCount());
    EXPECT_EQ(1, tome->getObjectCount());
    EXPECT_EQ(1, tome->getGateStateSize());
    EXPECT_EQ(7u, tome->getGateUserID(0));
    EXPECT_EQ(0, tome->getGateCluster(0, 0));
    EXPECT_EQ(1, tome->getGateCluster(0, 1));
    EXPECT_EQ(3u, tome->getObjectUserID(0));
    EXPECT_FLOAT_EQ(1.25f, tome->getObjectBounds(0).min[0]);
    EXPECT_FLOAT_EQ(1.75f, tome->getObjectBounds(0).max[0]);
    EXPECT_FLOAT_EQ(2.0f, tome->getClusterBounds(1).max[0]);
    EXPECT_FLOAT_EQ(0.75f, tome->getGateBounds(0).max[2]);
    // The tome keeps the bytes it came from, so that the settings can write them back unchanged.
    ASSERT_EQ(bytes.size(), tome->getSize());
    EXPECT_EQ(0, std::memcmp(bytes.data(), tome->getBuffer(), bytes.size()));
}

TEST(TomeLoading, BakerWritesTheSameBytesAsTheHandBakedData)
{
    occlusionbake::Input input = occlusionbake::RoomsInARow(2, 1.0f, 7);
    input.objects.push_back({3, occlusionbake::MakeBox(1.25f, 0, 0, 1.75f, 0.5f, 0.5f)});
    EXPECT_EQ(HandBakedTwoRooms(), occlusionbake::Bake(input));
}

TEST(TomeLoading, GateStateSizeHoldsOneBitPerGate)
{
    const struct
    {
        int rooms;
        int gateBytes;
    } cases[] = {{1, 0}, {2, 1}, {9, 1}, {10, 2}, {17, 2}, {18, 3}};
    for (const auto& c : cases)
    {
        TomePtr tome = Load(occlusionbake::Bake(occlusionbake::RoomsInARow(c.rooms, 2.0f, 100)));
        ASSERT_EQ(Tome::STATUS_OK, tome->getStatus()) << c.rooms;
        EXPECT_EQ(c.rooms - 1, tome->getGateCount()) << c.rooms;
        EXPECT_EQ(c.gateBytes, tome->getGateStateSize()) << c.rooms;
        for (int g = 0; g < tome->getGateCount(); ++g)
            EXPECT_EQ(100u + g, tome->getGateUserID(g));
    }
}

TEST(TomeLoading, RefusedDataGivesANonZeroStatusAndNothingInside)
{
    occlusionbake::Input rooms = occlusionbake::RoomsInARow(3, 4.0f, 10);
    rooms.objects.push_back({0, occlusionbake::MakeBox(1, 1, 1, 2, 2, 2)});
    std::vector<uint8_t> notATome = occlusionbake::Bake(rooms);
    notATome[0] = 'X';
    std::vector<uint8_t> sizeDisagrees = occlusionbake::Bake(rooms);
    sizeDisagrees[8] ^= 0x04;
    std::vector<uint8_t> trailingBytes = occlusionbake::Bake(rooms);
    trailingBytes.insert(trailingBytes.end(), 4, 0);
    std::vector<uint8_t> hugeCounts = occlusionbake::Bake(rooms);
    hugeCounts[15] = 0xff; // a cell count near four billion in a small buffer
    std::vector<uint8_t> nanBox = occlusionbake::Bake(rooms);
    const uint32_t nanBits = 0x7fc00000;
    std::memcpy(nanBox.data() + Umbra::kTomeHeaderSize, &nanBits, 4);
    const size_t hashAt = nanBox.size() - Umbra::kTomeTrailerSize;
    const uint32_t hash = Umbra::TomeHash(nanBox.data(), hashAt);
    for (int i = 0; i < 4; ++i)
        nanBox[hashAt + i] = static_cast<uint8_t>(hash >> (8 * i));

    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        Tome::Status status;
    } cases[] = {
        {"empty", {}, Tome::STATUS_TRUNCATED},
        {"three bytes", {'O', 'K', 'T'}, Tome::STATUS_TRUNCATED},
        {"short, other magic", {'a', 'b', 'c', 'd', 'e'}, Tome::STATUS_BAD_MAGIC},
        {"other magic", notATome, Tome::STATUS_BAD_MAGIC},
        {"older version", occlusionbake::Bake(rooms, Umbra::kTomeVersion - 1), Tome::STATUS_OLD_VERSION},
        {"newer version", occlusionbake::Bake(rooms, Umbra::kTomeVersion + 1), Tome::STATUS_OLD_VERSION},
        {"cut short", occlusionbake::Damaged(rooms, occlusionbake::Damage::Truncate), Tome::STATUS_TRUNCATED},
        {"huge counts", hugeCounts, Tome::STATUS_TRUNCATED},
        {"byte flipped", occlusionbake::Damaged(rooms, occlusionbake::Damage::FlipPayloadByte), Tome::STATUS_CORRUPT},
        {"size field wrong", sizeDisagrees, Tome::STATUS_CORRUPT},
        {"bytes after the hash", trailingBytes, Tome::STATUS_CORRUPT},
        {"door to a missing room", occlusionbake::Damaged(rooms, occlusionbake::Damage::GateToMissingRoom),
         Tome::STATUS_CORRUPT},
        {"inverted room", occlusionbake::Damaged(rooms, occlusionbake::Damage::InvertedBox), Tome::STATUS_CORRUPT},
        {"not-a-number corner", nanBox, Tome::STATUS_CORRUPT},
    };
    for (const auto& c : cases)
    {
        TomePtr tome = Load(c.bytes);
        ASSERT_NE(nullptr, tome) << c.name;
        EXPECT_EQ(c.status, tome->getStatus()) << c.name;
        EXPECT_EQ(0, tome->getClusterCount()) << c.name;
        EXPECT_EQ(0, tome->getGateCount()) << c.name;
        EXPECT_EQ(0, tome->getObjectCount()) << c.name;
        EXPECT_EQ(0u, tome->getSize()) << c.name;
    }
}

TEST(TomeLoading, NullBufferReadsAsEmpty)
{
    TomePtr tome(TomeLoader::loadFromBuffer(nullptr, 64));
    ASSERT_NE(nullptr, tome);
    EXPECT_EQ(Tome::STATUS_TRUNCATED, tome->getStatus());
}

TEST(TomeLoading, DoorJoiningARoomToItselfIsRefused)
{
    occlusionbake::Input input = occlusionbake::RoomsInARow(2, 1.0f, 0);
    input.doors[0].roomB = 0;
    TomePtr tome = Load(occlusionbake::Bake(input));
    EXPECT_EQ(Tome::STATUS_CORRUPT, tome->getStatus());
}
} // namespace

namespace
{
TEST(GateStates, BitsFollowTheirGatesAndIgnoreGatesPastTheBuffer)
{
    uint8_t buffer[2] = {0, 0};
    Umbra::GateStateVector gates(buffer, sizeof buffer);
    EXPECT_EQ(16, gates.getGateCount());
    gates.setState(0, true);
    gates.setState(9, true);
    gates.setState(15, true);
    gates.setState(16, true); // past the buffer: nothing written
    gates.setState(-1, true);
    EXPECT_EQ(0x01, buffer[0]);
    EXPECT_EQ(0x82, buffer[1]);
    gates.setState(9, false);
    EXPECT_EQ(0x80, buffer[1]);
    const struct
    {
        int gate;
        bool open;
    } cases[] = {{0, true}, {1, false}, {9, false}, {15, true}, {16, true}, {-3, true}};
    for (const auto& c : cases)
        EXPECT_EQ(c.open, gates.isOpen(c.gate)) << c.gate;

    TomePtr tome = Load(occlusionbake::Bake(occlusionbake::RoomsInARow(3, 1.0f, 0)));
    Umbra::QueryExt query(tome.get());
    EXPECT_TRUE(query.isGateOpen(1)) << "without gate states every gate is open";
    query.setGateStates(&gates);
    EXPECT_FALSE(query.isGateOpen(1));
}
} // namespace
