#include "Runtime/Misc/WeldVertexArray.h"

#include <cmath>   // std::fabs
#include <cstring> // memcpy

#include "Runtime/Allocator/MemoryMacros.h"

namespace
{
constexpr uint32_t kEndOfChain = 0xffffffffu;
// First weights closer than this count as equal.
constexpr float kWeightTolerance = 0.000001F;

// The float's bits for hashing. The sign bit lands in bit 31 of every term (odd multipliers),
// which the hash masks off, so +0 and −0 meet in one chain and merge.
uint32_t HashBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

uint32_t HashPosition(const Vector3f& p)
{
    const uint32_t h = (HashBits(p.x) + 11u * HashBits(p.y) - 17u * HashBits(p.z)) & 0x7fffffffu;
    return h ^ (h >> 12) ^ (h >> 22);
}

bool SameInfluence(const BoneInfluence& a, const BoneInfluence& b)
{
    return std::fabs(a.weight[0] - b.weight[0]) < kWeightTolerance && a.boneIndex[0] == b.boneIndex[0] &&
           a.boneIndex[1] == b.boneIndex[1] && a.boneIndex[2] == b.boneIndex[2] && a.boneIndex[3] == b.boneIndex[3];
}
} // namespace

bool WeldVertexArray(dynamic_array<Vector3f>& positions, dynamic_array<BoneInfluence>& influences,
                     dynamic_array<uint16_t>& indices, dynamic_array<uint16_t>& remap)
{
    const size_t n = positions.size();
    const bool withInfluences = influences.size() != 0;
    size_t slots = 1;
    while (slots < n)
        slots <<= 1;
    // Slots first, then one chain link per kept vertex, in one block.
    uint32_t* table = static_cast<uint32_t*>(KESTO_MALLOC(kMemTempAlloc, (slots + n) * sizeof(uint32_t)));
    uint32_t* heads = table;
    uint32_t* links = table + slots;
    for (size_t s = 0; s < slots; ++s)
        heads[s] = kEndOfChain;
    remap.resize_uninitialized(n);

    size_t kept = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const Vector3f p = positions[i];
        const uint32_t slot = HashPosition(p) & uint32_t(slots - 1);
        uint32_t match = kEndOfChain;
        for (uint32_t g = heads[slot]; g != kEndOfChain; g = links[g])
        {
            const Vector3f& q = positions[g];
            if (q.x == p.x && q.y == p.y && q.z == p.z &&
                (!withInfluences || SameInfluence(influences[i], influences[g])))
            {
                match = g;
                break;
            }
        }
        if (match != kEndOfChain)
        {
            remap[i] = static_cast<uint16_t>(match);
            continue;
        }
        remap[i] = static_cast<uint16_t>(kept);
        positions[kept] = p;
        if (withInfluences)
            influences[kept] = influences[i];
        links[kept] = heads[slot];
        heads[slot] = static_cast<uint32_t>(kept);
        ++kept;
    }
    KESTO_FREE(kMemTempAlloc, table);

    if (kept == n)
        return false;
    positions.resize_uninitialized(kept);
    if (withInfluences)
        influences.resize_uninitialized(kept);
    // An index past the vertices names nothing to remap and stays as it is.
    for (size_t i = 0; i < indices.size(); ++i)
    {
        if (indices[i] < n)
            indices[i] = remap[indices[i]];
    }
    return true;
}

bool WeldVertexArray(dynamic_array<Vector3f>& positions, dynamic_array<uint16_t>& indices,
                     dynamic_array<uint16_t>& remap)
{
    dynamic_array<BoneInfluence> none;
    return WeldVertexArray(positions, none, indices, remap);
}
