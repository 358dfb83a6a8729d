/*
 * Serialises rooms, doors and objects into one little-endian block: six header words, the records
 * in that order, then a hash. Bake appends everything with the Put helpers and patches in the two
 * values known only at the end, the size and then the hash. Damaged starts from a Bake result and
 * alters chosen bytes, so its offsets must follow any change to the record layout in Bake.
 */
#include "OcclusionBaker.h"

#include <cstring>

namespace occlusionbake
{
namespace
{
// Shifting fixes the byte order whatever the host: 0x01020304 goes out as 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutFloat(std::vector<uint8_t>& out, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutU32(out, bits);
}

void PutBox(std::vector<uint8_t>& out, const Umbra::Box& box)
{
    for (float v : box.min)
        PutFloat(out, v);
    for (float v : box.max)
        PutFloat(out, v);
}

void SetU32(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The hash covers all bytes before the trailer, the size field included, so this must be the last
// change to the block.
void RewriteHash(std::vector<uint8_t>& bytes)
{
    const size_t at = bytes.size() - Umbra::kTomeTrailerSize;
    SetU32(bytes, at, Umbra::TomeHash(bytes.data(), at));
}
} // namespace

Umbra::Box MakeBox(float minX, float minY, float minZ, float maxX, float maxY, float maxZ)
{
    Umbra::Box box;
    box.min[0] = minX;
    box.min[1] = minY;
    box.min[2] = minZ;
    box.max[0] = maxX;
    box.max[1] = maxY;
    box.max[2] = maxZ;
    return box;
}

std::vector<uint8_t> Bake(const Input& input, uint32_t version)
{
    std::vector<uint8_t> out;
    PutU32(out, Umbra::kTomeMagic);
    PutU32(out, version);
    PutU32(out, 0); // total size, written below
    PutU32(out, static_cast<uint32_t>(input.rooms.size()));
    PutU32(out, static_cast<uint32_t>(input.doors.size()));
    PutU32(out, static_cast<uint32_t>(input.objects.size()));
    for (const Umbra::Box& room : input.rooms)
        PutBox(out, room);
    for (const Door& door : input.doors)
    {
        PutU32(out, door.roomA);
        PutU32(out, door.roomB);
        PutU32(out, door.userId);
        PutBox(out, door.bounds);
    }
    for (const Object& object : input.objects)
    {
        PutU32(out, object.userId);
        PutBox(out, object.bounds);
    }
    // Room for the hash. It is appended before the size is taken, so the total at offset 8 counts
    // it too.
    PutU32(out, 0);
    SetU32(out, 8, static_cast<uint32_t>(out.size()));
    RewriteHash(out);
    return out;
}

Input RoomsInARow(int roomCount, float roomSize, uint32_t firstDoorUserId)
{
    Input input;
    for (int i = 0; i < roomCount; ++i)
        input.rooms.push_back(MakeBox(i * roomSize, 0, 0, (i + 1) * roomSize, roomSize, roomSize));
    const float half = roomSize * 0.5f;
    for (int i = 0; i + 1 < roomCount; ++i)
    {
        const float wall = (i + 1) * roomSize;
        Door door;
        door.roomA = static_cast<uint32_t>(i);
        door.roomB = static_cast<uint32_t>(i + 1);
        door.userId = firstDoorUserId + static_cast<uint32_t>(i);
        // The door is flat in x and half a room wide and high: with rooms of 10, door 0 lies at x
        // 10, y 0 to 5, z 2.5 to 7.5.
        door.bounds = MakeBox(wall, 0, half - 0.25f * roomSize, wall, 0.5f * roomSize, half + 0.25f * roomSize);
        input.doors.push_back(door);
    }
    return input;
}

std::vector<uint8_t> Damaged(const Input& input, Damage damage)
{
    std::vector<uint8_t> bytes = Bake(input);
    const size_t payload = Umbra::kTomeHeaderSize;
    switch (damage)
    {
        case Damage::FlipPayloadByte:
            if (bytes.size() > payload + Umbra::kTomeTrailerSize)
                bytes[payload + 1] ^= 0x5a;
            else
                bytes[12] ^= 0x01; // nothing past the header: damage a count instead
            break;
        case Damage::Truncate: bytes.resize(bytes.size() - 3); break;
        case Damage::GateToMissingRoom:
            if (!input.doors.empty())
            {
                const size_t gate = payload + input.rooms.size() * Umbra::kTomeCellSize;
                // Offset 4 in a door record is roomB. Rooms count from 0, so with three rooms the
                // value 3 is the first index that names none.
                SetU32(bytes, gate + 4, static_cast<uint32_t>(input.rooms.size()));
                RewriteHash(bytes);
            }
            break;
        case Damage::InvertedBox:
            if (!input.rooms.empty())
            {
                std::vector<uint8_t> room;
                // Only x is inverted, min 1 over max 0.
                PutBox(room, MakeBox(1, 0, 0, 0, 1, 1));
                std::memcpy(bytes.data() + payload, room.data(), room.size());
                RewriteHash(bytes);
            }
            break;
    }
    return bytes;
}
} // namespace occlusionbake
