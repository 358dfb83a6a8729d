/*
 * Checks the occlusion data from its bytes up to the queries that use it. Tomes are either written
 * by hand or baked from a described scene, loaded through Load, and then asked for contents,
 * visible objects, shadow casters or local lights. A visibility query fills an OcclusionBuffer as
 * well as its index lists, and the caster and light queries work from that result, so they have to
 * run after it. Gate states are bits in a caller's buffer that decide which doors a query passes
 * through.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "OcclusionKit.h"
#include "tools/occlusion/OcclusionBaker.h"

namespace
{
using Umbra::Tome;
using Umbra::TomeLoader;

// Lets a unique_ptr hand a tome back to the loader that made it, in place of calling delete on it.
struct TomeDeleter
{
    void operator()(Tome* tome) const { TomeLoader::freeTome(tome); }
};
using TomePtr = std::unique_ptr<Tome, TomeDeleter>;

// Refused data also gives a tome, so callers look at getStatus and not at the pointer. Several
// callers pass a temporary vector that is gone after the statement, so this relies on the tome no
// longer needing the caller's bytes once loading returns.
TomePtr Load(const std::vector<uint8_t>& bytes)
{
    return TomePtr(TomeLoader::loadFromBuffer(bytes.data(), bytes.size()));
}

// Two rooms side by side along x, the door between them (user id 7) and one object (user id 3) in
// the second room, written word by word so that the loader is checked against the layout itself.
std::vector<uint8_t> HandBakedTwoRooms()
{
    // The third word is the length of the whole buffer, hash included: 35 words * 4 = 140 = 0x8c.
    // A door takes nine words, two rooms, a user id and six box corners, so its last corner value,
    // 0.75, is the first word of the line marked object. Changing any word also means a new hash.
    const uint32_t words[] = {
        0x4d544b4f, 0x00000003, 0x0000008c, 0x00000002, 0x00000001, 0x00000001,                         // header
        0x00000000, 0x00000000, 0x00000000, 0x3f800000, 0x3f800000, 0x3f800000,                         // room 0
        0x3f800000, 0x00000000, 0x00000000, 0x40000000, 0x3f800000, 0x3f800000,                         // room 1
        0x00000000, 0x00000001, 0x00000007, 0x3f800000, 0x00000000, 0x3e800000, 0x3f800000, 0x3f000000, // door
        0x3f400000, 0x00000003, 0x3fa00000, 0x00000000, 0x00000000, 0x3fe00000, 0x3f000000, 0x3f000000, // object
        0x37d202e2,                                                                                     // hash
    };
    // Bytes go out lowest first by shifting, whatever the byte order of the host: 0x0000008c
    // becomes 8c 00 00 00.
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
    // One byte is enough for up to eight gates, so a single door still takes a whole byte.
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
    // Equal content at the full length, so the hash at the end is kept too and not just the
    // payload.
    EXPECT_EQ(0, std::memcmp(bytes.data(), tome->getBuffer(), bytes.size()));
}

TEST(TomeLoading, BakerWritesTheSameBytesAsTheHandBakedData)
{
    // Two rooms of length 1 whose doors are numbered from 7, plus the object, give the same scene
    // as the words above. The comparison covers every byte, so a change of layout or version in
    // the baker has to be matched there.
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
    // A row of n rooms has n - 1 doors, and the size is that count divided by 8, rounded up. The
    // cases sit on both sides of each step: 9 rooms have 8 doors and need 1 byte, 10 rooms have 9
    // doors and need 2.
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
    // Changes the lowest byte of the size field while the buffer keeps its length, so the two no
    // longer agree.
    sizeDisagrees[8] ^= 0x04;
    std::vector<uint8_t> trailingBytes = occlusionbake::Bake(rooms);
    // The opposite of the case before: the size field keeps its value and the buffer grows by four
    // bytes.
    trailingBytes.insert(trailingBytes.end(), 4, 0);
    std::vector<uint8_t> hugeCounts = occlusionbake::Bake(rooms);
    // Byte 15 is the top byte of the cell count, so 3 becomes 0xff000003. At 24 bytes a room the
    // needed size does not fit 32 bits, so a check that multiplies in 32 bits could wrap and let
    // it through.
    hugeCounts[15] = 0xff; // a cell count near four billion in a small buffer
    std::vector<uint8_t> nanBox = occlusionbake::Bake(rooms);
    const uint32_t nanBits = 0x7fc00000;
    // Overwrites the first value after the header, the lowest x of room 0.
    std::memcpy(nanBox.data() + Umbra::kTomeHeaderSize, &nanBits, 4);
    const size_t hashAt = nanBox.size() - Umbra::kTomeTrailerSize;
    // The hash is worked out again after the change. With the old one the loader would also answer
    // STATUS_CORRUPT, but for the hash, and the test would pass without the corner ever being
    // looked at.
    const uint32_t hash = Umbra::TomeHash(nanBox.data(), hashAt);
    for (int i = 0; i < 4; ++i)
        nanBox[hashAt + i] = static_cast<uint8_t>(hash >> (8 * i));

    // The expected codes also fix the order of the checks. Five bytes with a foreign start are
    // BAD_MAGIC although they are too short for a header, while three matching bytes are
    // TRUNCATED. The huge count keeps its old hash and is still TRUNCATED, so counts are compared
    // with the length before the hash. A newer version gets the same code as an older one.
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
        // Must be an assertion that stops, since the following lines read through the pointer.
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
    // The length claims 64 bytes, so the pointer has to be tested before anything is read.
    TomePtr tome(TomeLoader::loadFromBuffer(nullptr, 64));
    ASSERT_NE(nullptr, tome);
    EXPECT_EQ(Tome::STATUS_TRUNCATED, tome->getStatus());
}

TEST(TomeLoading, DoorJoiningARoomToItselfIsRefused)
{
    occlusionbake::Input input = occlusionbake::RoomsInARow(2, 1.0f, 0);
    // Both ends now name room 0, which exists, so the refusal is for the door joining a room to
    // itself and not for an index out of range. Bake writes the changed scene with a matching
    // hash.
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
    // The count comes from the buffer alone: 2 bytes give 16 gates, however many a tome has.
    Umbra::GateStateVector gates(buffer, sizeof buffer);
    EXPECT_EQ(16, gates.getGateCount());
    gates.setState(0, true);
    gates.setState(9, true);
    gates.setState(15, true);
    gates.setState(16, true); // past the buffer: nothing written
    gates.setState(-1, true);
    EXPECT_EQ(0x01, buffer[0]);
    // Gate g is bit g % 8 of byte g / 8. Gate 9 is bit 1 of byte 1 (0x02) and gate 15 is bit 7
    // (0x80), together 0x82; gates 16 and -1 changed neither byte.
    EXPECT_EQ(0x82, buffer[1]);
    gates.setState(9, false);
    // Only the bit of gate 9 is cleared, and its neighbour 15 stays set.
    EXPECT_EQ(0x80, buffer[1]);
    // Gates with no bit in the buffer, 16 and -3, read as open, although gate 1, whose bit exists
    // but was not set, reads as closed.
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
    // The same gate answers differently once states are attached: bit 1 is still 0 in the buffer,
    // so the door counts as closed.
    EXPECT_FALSE(query.isGateOpen(1));
}
} // namespace

namespace
{
// A box-shaped view: clip space -1..1 maps to the world box from `min` to `max`.
Umbra::CameraTransform BoxView(const float* position, const float* min, const float* max)
{
    // Builds a parallel projection, so the camera position has no effect on the matrix and is
    // passed on separately for the query to find its room.
    Umbra::CameraTransform camera;
    for (float& f : camera.worldToClip)
        f = 0;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float half = 0.5f * (max[axis] - min[axis]);
        const float centre = 0.5f * (max[axis] + min[axis]);
        // Scale on the diagonal, translation in elements 12 to 14. For x from 0 to 9, half and
        // centre are both 4.5, so 0 maps to -1 and 9 to 9 / 4.5 - 1 = 1. Each max must be greater
        // than its min, otherwise this divides by zero.
        camera.worldToClip[axis + axis * 4] = 1.0f / half;
        camera.worldToClip[axis + 12] = -centre / half;
        camera.position[axis] = position[axis];
    }
    // With the rest of the last row at 0, w stays 1 and there is no perspective division to
    // account for.
    camera.worldToClip[15] = 1;
    return camera;
}

// Three rooms of 10 along x joined by doors 0 (rooms 0-1) and 1 (rooms 1-2); an object in the
// middle of each room and one outside every room.
std::vector<uint8_t> ThreeRooms()
{
    occlusionbake::Input input = occlusionbake::RoomsInARow(3, 10.0f, 0);
    // The rooms cover x from 0 to 30, so the boxes centred at 5, 15 and 25 belong to rooms 0, 1
    // and 2 and the one at 50 to none. Object numbers follow this order.
    for (float x : {5.0f, 15.0f, 25.0f, 50.0f})
        input.objects.push_back({0, occlusionbake::MakeBox(x - 1, 4, 4, x + 1, 6, 6)});
    return occlusionbake::Bake(input);
}

TEST(PortalQuery, ClosedDoorsAndTheFrustumLimitWhatIsSeen)
{
    TomePtr tome = Load(ThreeRooms());
    ASSERT_EQ(Tome::STATUS_OK, tome->getStatus());
    const float inRoom0[3] = {5, 5, 5};
    const float outside[3] = {5, -5, 5};
    const float worldMin[3] = {-100, -100, -100}, worldMax[3] = {100, 100, 100};
    // The view ends at x = 9, short of the door plane at x = 10, so neither the door nor the
    // object at x = 50 is in it.
    const float room0Min[3] = {0, 0, 0}, room0Max[3] = {9, 10, 10};
    // Object 3 is in no room, so closing doors never hides it; only the view can. That is why it
    // stays listed with the first door closed and goes when the view shrinks to room 0. A camera
    // outside the rooms gives an error and leaves both lists empty.
    const struct
    {
        const char* name;
        const float* position;
        const float* viewMin;
        const float* viewMax;
        bool door0Open;
        bool door1Open;
        Umbra::QueryExt::ErrorCode code;
        std::vector<int> objects;
        std::vector<int> cells;
    } cases[] = {
        {"all open", inRoom0, worldMin, worldMax, true, true, Umbra::QueryExt::ERROR_OK, {0, 1, 2, 3}, {0, 1, 2}},
        {"first door closed", inRoom0, worldMin, worldMax, false, true, Umbra::QueryExt::ERROR_OK, {0, 3}, {0}},
        {"second door closed", inRoom0, worldMin, worldMax, true, false, Umbra::QueryExt::ERROR_OK, {0, 1, 3}, {0, 1}},
        {"door outside the view", inRoom0, room0Min, room0Max, true, true, Umbra::QueryExt::ERROR_OK, {0}, {0}},
        {"camera in no room", outside, worldMin, worldMax, true, true, Umbra::QueryExt::ERROR_OUTSIDE_SCENE, {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One byte covers both doors; it starts closed and each bit is set from the case.
        uint8_t bits[1] = {0};
        Umbra::GateStateVector gates(bits, 1);
        gates.setState(0, c.door0Open);
        gates.setState(1, c.door1Open);
        Umbra::QueryExt query(tome.get());
        query.setGateStates(&gates);
        // Room for 8 entries against 4 objects and 3 cells, so a full list cannot be what limits
        // the answer.
        int objectBuffer[8], cellBuffer[8];
        Umbra::IndexList objects(objectBuffer, 8), cells(cellBuffer, 8);
        Umbra::OcclusionBuffer buffer;
        Umbra::Visibility visibility(&objects, &buffer, &cells);
        EXPECT_EQ(c.code, query.queryPortalVisibility(0, visibility, BoxView(c.position, c.viewMin, c.viewMax)));
        EXPECT_EQ(c.objects, std::vector<int>(objectBuffer, objectBuffer + objects.getSize()));
        EXPECT_EQ(c.cells, std::vector<int>(cellBuffer, cellBuffer + cells.getSize()));
        // Box tests after the query agree with the object list.
        if (c.code == Umbra::QueryExt::ERROR_OK)
            for (int o = 0; o < tome->getObjectCount(); ++o)
            {
                const Umbra::Box& b = tome->getObjectBounds(o);
                // Taken from the expected list and not from the returned one, so the buffer is
                // checked on its own account.
                const bool listed = std::find(c.objects.begin(), c.objects.end(), o) != c.objects.end();
                EXPECT_EQ(listed, buffer.testAABBVisibility(b.min, b.max)) << o;
            }
    }
}

TEST(PortalQuery, ATooShortOutputListIsReported)
{
    TomePtr tome = Load(ThreeRooms());
    Umbra::QueryExt query(tome.get());
    const float position[3] = {5, 5, 5}, worldMin[3] = {-100, -100, -100}, worldMax[3] = {100, 100, 100};
    // All four objects are visible from here with no gate states attached, so two entries are too
    // few.
    int objectBuffer[2];
    Umbra::IndexList objects(objectBuffer, 2);
    Umbra::OcclusionBuffer buffer;
    Umbra::Visibility visibility(&objects, &buffer);
    EXPECT_EQ(Umbra::QueryExt::ERROR_OUT_OF_MEMORY,
              query.queryPortalVisibility(0, visibility, BoxView(position, worldMin, worldMax)));
    // The list is filled up to its capacity, so a caller that gets this error still has valid
    // entries to use.
    EXPECT_EQ(2, objects.getSize());
}
} // namespace

namespace
{
// Copies the entries a query wrote. Those past getSize are uninitialised in the callers' arrays
// and must not be compared.
std::vector<int> Listed(const int* buffer, const Umbra::IndexList& list)
{
    return std::vector<int>(buffer, buffer + list.getSize());
}

// Rooms in an L: room 0 and room 1 along x, room 2 beside room 1 along y. Door 0 (rooms 0-1) is a
// small opening in the plane x = 10, door 1 (rooms 1-2) one in the plane y = 10 well to the side
// of door 0. Objects: in room 1 in line with door 0, in room 1 off to the side, in room 2 in line
// with door 1 from the doorway of door 0.
std::vector<uint8_t> RoomAroundACorner()
{
    occlusionbake::Input input;
    input.rooms = {occlusionbake::MakeBox(0, 0, 0, 10, 10, 10), occlusionbake::MakeBox(10, 0, 0, 20, 10, 10),
                   occlusionbake::MakeBox(10, 10, 0, 20, 20, 10)};
    // Doors are flat: the first has no extent along x, the second none along y. A door lies in the
    // plane shared by its two rooms.
    input.doors = {{0, 1, 0, occlusionbake::MakeBox(10, 4, 4, 10, 6, 6)},
                   {1, 2, 1, occlusionbake::MakeBox(14, 10, 4, 16, 10, 6)}};
    input.objects = {{0, occlusionbake::MakeBox(14, 4, 4, 16, 6, 6)},
                     {1, occlusionbake::MakeBox(12, 8.5f, 4, 13, 9.5f, 6)},
                     {2, occlusionbake::MakeBox(15.5f, 11, 4, 17, 12, 6)}};
    return occlusionbake::Bake(input);
}

// What is seen through a door narrows to the lines from the camera through the door's edges: a
// room behind a second door out of that line is not reached, nor is an object of the first room
// beside the line. A camera standing in the doorway sees every way through it.
TEST(PortalQuery, TheViewNarrowsThroughEveryDoor)
{
    TomePtr tome = Load(RoomAroundACorner());
    ASSERT_EQ(Tome::STATUS_OK, tome->getStatus());
    const float worldMin[3] = {-100, -100, -100}, worldMax[3] = {100, 100, 100};
    const float inRoom0[3] = {1, 5, 5}, inDoorway[3] = {10, 5, 5};
    // From (1, 5, 5) the opening at x = 10 spans y 4 to 6, a slope of 1/9 to either side. At x =
    // 13 that reaches only y = 6.33, below object 1 at 8.5, and at x = 16, the far end of door 1,
    // only 6.67, below its plane at y = 10. So room 2 is not reached. At x = 10 the camera stands
    // in the door's own plane and nothing is cut away.
    const struct
    {
        const char* name;
        const float* position;
        std::vector<int> objects;
        std::vector<int> cells;
    } cases[] = {
        {"far inside the first room", inRoom0, {0}, {0, 1}},
        {"in the doorway", inDoorway, {0, 1, 2}, {0, 1, 2}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Umbra::QueryExt query(tome.get());
        int objectBuffer[8], cellBuffer[8];
        Umbra::IndexList objects(objectBuffer, 8), cells(cellBuffer, 8);
        Umbra::OcclusionBuffer buffer;
        // Passing a cell list as third argument makes the query report the rooms it reached as
        // well as the objects.
        Umbra::Visibility visibility(&objects, &buffer, &cells);
        ASSERT_EQ(Umbra::QueryExt::ERROR_OK,
                  query.queryPortalVisibility(0, visibility, BoxView(c.position, worldMin, worldMax)));
        EXPECT_EQ(c.objects, Listed(objectBuffer, objects));
        EXPECT_EQ(c.cells, Listed(cellBuffer, cells));
        for (int o = 0; o < tome->getObjectCount(); ++o)
        {
            const Umbra::Box& b = tome->getObjectBounds(o);
            const bool listed = std::find(c.objects.begin(), c.objects.end(), o) != c.objects.end();
            EXPECT_EQ(listed, buffer.testAABBVisibility(b.min, b.max)) << o;
        }
    }
}

// Shadow casters after a camera query in room 0 of three rooms in a row with the second door
// closed (rooms 0 and 1 reached). Static objects: one in each room and one outside every room;
// dynamic boxes: one in room 2 and one outside every room, which the camera may see.
TEST(ShadowCasterQuery, CastersAreKeptWhenTheirShadowMayFallOnWhatTheCameraSees)
{
    TomePtr tome = Load(ThreeRooms());
    uint8_t bits[1] = {0};
    Umbra::GateStateVector gates(bits, 1);
    gates.setState(0, true);
    gates.setState(1, false);
    Umbra::QueryExt query(tome.get());
    query.setGateStates(&gates);
    const float worldMin[3] = {-100, -100, -100}, worldMax[3] = {100, 100, 100};
    // Six numbers a box, lowest corner then highest: box 0 spans x from 22 to 23 in room 2, box 1
    // from 40 to 42 beyond the rooms.
    const float dynamicBoxes[12] = {22, 4, 4, 23, 6, 6, 40, 4, 4, 42, 6, 6};

    // The direction points to the light, so shadows run the other way. With light from -x, object
    // 2 (x 24 to 26) throws its shadow away from rooms 0 and 1 and is dropped. Once dynamic box 1
    // counts as visible, that shadow meets it at x = 40 on the way, so object 2 and dynamic box 0
    // are kept. Straight down, the shadow of object 2 stays within x 24 to 26 and meets neither.
    const struct
    {
        const char* name;
        float cameraPosition[3];
        float lightDir[3]; // towards the light
        std::vector<int> visibleDynamic;
        std::vector<int> statics;
        std::vector<int> dynamics;
    } cases[] = {
        {"shadows towards the camera", {5, 5, 5}, {1, 0, 0}, {}, {0, 1, 2, 3}, {0, 1}},
        {"shadows away from the camera", {5, 5, 5}, {-1, 0, 0}, {}, {0, 1, 3}, {1}},
        {"shadows away, onto a box the camera sees", {5, 5, 5}, {-1, 0, 0}, {1}, {0, 1, 2, 3}, {0, 1}},
        {"shadows straight down", {5, 5, 5}, {0, 1, 0}, {1}, {0, 1, 3}, {1}},
        {"camera in no room: nothing to judge by", {5, -5, 5}, {-1, 0, 0}, {}, {0, 1, 2, 3}, {0, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        int objectBuffer[8];
        Umbra::IndexList objects(objectBuffer, 8);
        Umbra::OcclusionBuffer buffer;
        Umbra::Visibility visibility(&objects, &buffer);
        // The result is not checked because the last case is meant to fail here. The culler still
        // gets this visibility and then keeps every caster, as it has nothing to rule one out
        // with.
        query.queryPortalVisibility(0, visibility, BoxView(c.cameraPosition, worldMin, worldMax));
        // Built only after the query has filled the visibility. The 2 counts the boxes, not the
        // floats, and the last two arguments list which of them the camera sees, as indices.
        const Umbra::ShadowCullerExt culler(tome.get(), &visibility, c.lightDir, dynamicBoxes, 2,
                                            c.visibleDynamic.data(), static_cast<int>(c.visibleDynamic.size()));
        int staticBuffer[8], dynamicBuffer[8];
        Umbra::IndexList statics(staticBuffer, 8), dynamics(dynamicBuffer, 8);
        EXPECT_EQ(Umbra::QueryExt::ERROR_OK, culler.queryStaticCasters(statics));
        EXPECT_EQ(Umbra::QueryExt::ERROR_OK, culler.queryDynamicCasters(dynamics));
        EXPECT_EQ(c.statics, Listed(staticBuffer, statics));
        EXPECT_EQ(c.dynamics, Listed(dynamicBuffer, dynamics));
    }

    // A caster list too short for the answer is reported and holds what fitted.
    int objectBuffer[8];
    Umbra::IndexList objects(objectBuffer, 8);
    Umbra::Visibility visibility(&objects, nullptr);
    const float position[3] = {5, 5, 5}, lightDir[3] = {1, 0, 0};
    Umbra::OcclusionBuffer buffer;
    Umbra::Visibility withBuffer(&objects, &buffer);
    query.queryPortalVisibility(0, withBuffer, BoxView(position, worldMin, worldMax));
    const Umbra::ShadowCullerExt culler(tome.get(), &withBuffer, lightDir, dynamicBoxes, 2, nullptr, 0);
    int shortBuffer[2];
    Umbra::IndexList shortList(shortBuffer, 2);
    // With light from +x all four static objects cast towards the rooms seen or are kept anyway,
    // as in the first case, so two entries are too few. The first two found remain in the list.
    EXPECT_EQ(Umbra::QueryExt::ERROR_OUT_OF_MEMORY, culler.queryStaticCasters(shortList));
    EXPECT_EQ((std::vector<int>{0, 1}), Listed(shortBuffer, shortList));
}

// Local lights against the rooms a camera in room 0 reached with the second door closed: a light
// in the hidden room goes, one reaching into room 1 through the closed door stays, as does one
// outside every room; lights of a query that did not run all stay.
TEST(LocalLightQuery, LightsTouchingOnlyRoomsNotReachedAreDropped)
{
    TomePtr tome = Load(ThreeRooms());
    uint8_t bits[1] = {0};
    Umbra::GateStateVector gates(bits, 1);
    gates.setState(0, true);
    gates.setState(1, false);
    Umbra::QueryExt query(tome.get());
    query.setGateStates(&gates);
    // Four lights as centre and radius. Light 1 spans x 24 to 26, inside room 2 only. Light 2 is
    // centred on the closed door at x = 20 and spans 18 to 22, so it touches room 1, which was
    // reached. Light 3 at x = 50 touches no room.
    const float spheres[16] = {5, 5, 5, 1, 25, 5, 5, 1, 20, 5, 5, 2, 50, 5, 5, 1};
    const float worldMin[3] = {-100, -100, -100}, worldMax[3] = {100, 100, 100};
    const struct
    {
        const char* name;
        float cameraPosition[3];
        std::vector<int> kept;
    } cases[] = {
        {"camera in room 0", {5, 5, 5}, {0, 2, 3}},
        {"camera in no room", {5, -5, 5}, {0, 1, 2, 3}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Umbra::OcclusionBuffer buffer;
        // No object list is asked for: the light test reads only the occlusion buffer.
        Umbra::Visibility visibility(nullptr, &buffer);
        query.queryPortalVisibility(0, visibility, BoxView(c.cameraPosition, worldMin, worldMax));
        int lightBuffer[4] = {0, 1, 2, 3};
        Umbra::IndexList lights(lightBuffer, 4);
        // The list is input and output at once. The array already holds the light numbers, but the
        // list starts without knowing that, so its size is set by hand; the query then leaves only
        // the kept numbers in it.
        lights.setSize(4);
        Umbra::QueryLocalLights(buffer, spheres, lights);
        EXPECT_EQ(c.kept, Listed(lightBuffer, lights));
    }
}
} // namespace

namespace
{
// True as soon as the two boxes overlap or touch; the first need not lie inside the second. A box
// from x 9 to 10 therefore counts as meeting both the room that ends at 10 and the one that starts
// there.
bool BoxInsideView(const Umbra::Box& box, const float* viewMin, const float* viewMax)
{
    for (int axis = 0; axis < 3; ++axis)
        if (box.max[axis] < viewMin[axis] || box.min[axis] > viewMax[axis])
            return false;
    return true;
}

// Over many views and door states: what the kit lists always meets the frustum, and it never
// hides an object the frustum shows in the camera's own room or outside every room.
TEST(PortalQuery, TheKitNeverHidesWhatTheFrustumShowsInTheCamerasRoomOrOutsideTheRooms)
{
    // A fixed seed makes every run draw the same scenes, so a failing round can be repeated.
    // Unsigned arithmetic wraps, which is well defined. Dropping the low 8 bits leaves 24, which a
    // float holds exactly, so the result runs from 0 to just below 1 and never reaches 1.
    uint32_t seed = 2024u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    occlusionbake::Input input = occlusionbake::RoomsInARow(3, 10.0f, 0);
    for (int i = 0; i < 60; ++i)
    {
        // x runs from -5 to 35 while the rooms end at 0 and 30, so some objects fall outside every
        // room or across a wall. The order of the calls decides the scene, so adding or moving one
        // changes all that follow.
        const float x = next() * 40.0f - 5.0f, y = next() * 10.0f, z = next() * 10.0f;
        input.objects.push_back({0, occlusionbake::MakeBox(x, y, z, x + 0.5f + next(), y + 0.5f, z + 0.5f)});
    }
    TomePtr tome = Load(occlusionbake::Bake(input));
    ASSERT_EQ(Tome::STATUS_OK, tome->getStatus());
    for (int round = 0; round < 200; ++round)
    {
        SCOPED_TRACE(round);
        // Each coordinate lies between 1 and 9, well inside room 0. That is what allows ERROR_OK
        // to be asserted below and cell 0 to be taken as the camera's room.
        const float position[3] = {1 + next() * 8, 1 + next() * 8, 1 + next() * 8};
        float viewMin[3], viewMax[3];
        for (int axis = 0; axis < 3; ++axis)
        {
            viewMin[axis] = next() * 30.0f - 10.0f;
            // At least 1 wide on each axis, which keeps BoxView from dividing by zero. The view is
            // drawn without regard to the camera, so it may leave the camera's own position out.
            viewMax[axis] = viewMin[axis] + 1.0f + next() * 30.0f;
        }
        uint8_t bits[1] = {0};
        Umbra::GateStateVector gates(bits, 1);
        gates.setState(0, next() < 0.5f);
        gates.setState(1, next() < 0.5f);
        Umbra::QueryExt query(tome.get());
        query.setGateStates(&gates);
        // 64 entries for 60 objects, so the query cannot run out of space even when it lists them
        // all.
        int objectBuffer[64];
        Umbra::IndexList objects(objectBuffer, 64);
        Umbra::OcclusionBuffer buffer;
        Umbra::Visibility visibility(&objects, &buffer);
        ASSERT_EQ(Umbra::QueryExt::ERROR_OK,
                  query.queryPortalVisibility(0, visibility, BoxView(position, viewMin, viewMax)));
        const std::vector<int> listed = Listed(objectBuffer, objects);
        for (int o = 0; o < tome->getObjectCount(); ++o)
        {
            const Umbra::Box& b = tome->getObjectBounds(o);
            const bool inFrustum = BoxInsideView(b, viewMin, viewMax);
            const bool isListed = std::find(listed.begin(), listed.end(), o) != listed.end();
            if (isListed)
            {
                EXPECT_TRUE(inFrustum) << o;
            }
            // ownRoomOnly starts true and falls as soon as the object meets a room other than 0.
            // For an object that meets no room it stays true, so anyRoom is what tells that case
            // apart.
            bool ownRoomOnly = true, anyRoom = false;
            for (int cell = 0; cell < tome->getClusterCount(); ++cell)
                if (BoxInsideView(b, tome->getClusterBounds(cell).min, tome->getClusterBounds(cell).max))
                {
                    anyRoom = true;
                    ownRoomOnly = ownRoomOnly && cell == 0;
                }
            // The check works in one direction only: an object that meets another room may be
            // missing from the list although the view shows it, since a closed or narrow door can
            // hide it. An object across the wall between rooms 0 and 1 is left out for the same
            // reason.
            if (inFrustum && (!anyRoom || ownRoomOnly))
            {
                EXPECT_TRUE(isListed) << o;
            }
            // Holds for every object, also for those the condition above leaves undecided: the box
            // test and the list must give the same answer.
            EXPECT_EQ(isListed, buffer.testAABBVisibility(b.min, b.max)) << o;
        }
    }
}
} // namespace
