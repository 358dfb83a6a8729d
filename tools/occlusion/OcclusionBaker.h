#pragma once
// Writes the occlusion kit's baked data from rooms (cells), doors (gates joining two rooms) and
// objects, each door and object with its user id. Also writes the refused forms the loader must
// turn away: data of another layout version and damaged data.
#include <cstdint>
#include <vector>

#include "OcclusionKit.h"

namespace occlusionbake
{
struct Door
{
    uint32_t roomA = 0;
    uint32_t roomB = 0;
    uint32_t userId = 0;
    Umbra::Box bounds;
};

struct Object
{
    uint32_t userId = 0;
    Umbra::Box bounds;
};

struct Input
{
    std::vector<Umbra::Box> rooms;
    std::vector<Door> doors;
    std::vector<Object> objects;
};

Umbra::Box MakeBox(float minX, float minY, float minZ, float maxX, float maxY, float maxZ);

// The data as the loader accepts it; version other than the current one bakes an old-layout set
// (header and hash consistent, refused for its version).
std::vector<uint8_t> Bake(const Input& input, uint32_t version = Umbra::kTomeVersion);

// A row of `roomCount` rooms along +x, each `roomSize` wide (y and z from 0 to roomSize), joined by
// a door in every shared wall; door i joins rooms i and i + 1 and has user id `firstDoorUserId` + i.
Input RoomsInARow(int roomCount, float roomSize, uint32_t firstDoorUserId);

// Damaged forms of good data.
enum class Damage
{
    FlipPayloadByte,   // one byte of a cell, gate or object changed, hash left as it was
    Truncate,          // the last bytes cut off
    GateToMissingRoom, // a door names a room past the last, hash rewritten to match
    InvertedBox,       // a room's min above its max, hash rewritten to match
};
std::vector<uint8_t> Damaged(const Input& input, Damage damage);
} // namespace occlusionbake
