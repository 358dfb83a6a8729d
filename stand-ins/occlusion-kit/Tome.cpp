/*
 * Turns a serialized byte buffer into a Tome of cells, gates and objects. The loader checks the
 * header, the total length and the trailing hash before it reads any record, then parses the three
 * record arrays in their stored order and works out which objects lie in which cells. Bad input
 * still yields a Tome, whose status names the failure, so the caller owns a result either way and
 * hands it back through freeTome.
 */
#include "OcclusionKit.h"

#include <cmath>
#include <cstring>

namespace Umbra
{
uint32_t TomeHash(const uint8_t* bytes, size_t size)
{
    // An empty input returns this starting value. Each byte is XORed in before the multiply
    // (FNV-1a order); swapping the two steps would change every stored hash.
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i)
    {
        hash ^= bytes[i];
        hash *= 16777619u;
    }
    return hash;
}

namespace
{
uint32_t ReadU32(const uint8_t* p)
{
    // Assembled byte by byte, so the data is little-endian on any host and p needs no alignment.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

float ReadFloat(const uint8_t* p)
{
    const uint32_t bits = ReadU32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Reads six floats as a box; false when a value is not finite or the box is inverted.
bool ReadBox(const uint8_t* p, Box& box)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        box.min[axis] = ReadFloat(p + 4 * axis);
        box.max[axis] = ReadFloat(p + 12 + 4 * axis);
        // Equal min and max pass, so a flat box is valid.
        if (!std::isfinite(box.min[axis]) || !std::isfinite(box.max[axis]) || box.min[axis] > box.max[axis])
            return false;
    }
    return true;
}

bool BoxesOverlap(const Box& a, const Box& b)
{
    // Boxes that only touch count as overlapping: [0, 1] and [1, 2] meet at 1.
    for (int axis = 0; axis < 3; ++axis)
        if (a.max[axis] < b.min[axis] || a.min[axis] > b.max[axis])
            return false;
    return true;
}
} // namespace

Tome* TomeLoader::loadFromBuffer(const uint8_t* buffer, size_t size)
{
    Tome* tome = new Tome();
    // A null buffer is handled as an empty one and ends up as truncated.
    if (buffer == nullptr)
        size = 0;
    if (size < kTomeHeaderSize + kTomeTrailerSize)
    {
        // With four bytes or more the magic can still be judged, so a short foreign file reports a
        // bad magic rather than truncation.
        tome->m_Status = size >= 4 && ReadU32(buffer) != kTomeMagic ? Tome::STATUS_BAD_MAGIC : Tome::STATUS_TRUNCATED;
        return tome;
    }
    if (ReadU32(buffer) != kTomeMagic)
    {
        tome->m_Status = Tome::STATUS_BAD_MAGIC;
        return tome;
    }
    if (ReadU32(buffer + 4) != kTomeVersion)
    {
        tome->m_Status = Tome::STATUS_OLD_VERSION;
        return tome;
    }
    // Widened to 64 bits so that the products of 32-bit counts below do not wrap.
    const uint64_t declared = ReadU32(buffer + 8);
    const uint64_t cellCount = ReadU32(buffer + 12);
    const uint64_t gateCount = ReadU32(buffer + 16);
    const uint64_t objectCount = ReadU32(buffer + 20);
    const uint64_t needed = kTomeHeaderSize + cellCount * kTomeCellSize + gateCount * kTomeGateSize +
                            objectCount * kTomeObjectSize + kTomeTrailerSize;
    if (needed > size)
    {
        tome->m_Status = Tome::STATUS_TRUNCATED;
        return tome;
    }
    // Too few bytes was truncation; surplus bytes are corruption. The hash covers everything
    // before the trailer.
    if (needed != size || declared != size ||
        ReadU32(buffer + size - kTomeTrailerSize) != TomeHash(buffer, size - kTomeTrailerSize))
    {
        tome->m_Status = Tome::STATUS_CORRUPT;
        return tome;
    }

    const uint8_t* p = buffer + kTomeHeaderSize;
    // The length check above ties the counts to the buffer's real size, so these allocations stay
    // in proportion to it.
    std::vector<Box> cells(cellCount);
    for (Box& cell : cells)
    {
        if (!ReadBox(p, cell))
        {
            tome->m_Status = Tome::STATUS_CORRUPT;
            return tome;
        }
        p += kTomeCellSize;
    }
    std::vector<Tome::Gate> gates(gateCount);
    for (Tome::Gate& gate : gates)
    {
        const uint32_t a = ReadU32(p);
        const uint32_t b = ReadU32(p + 4);
        gate.userId = ReadU32(p + 8);
        // A gate must join two different, existing cells.
        if (a >= cellCount || b >= cellCount || a == b || !ReadBox(p + 12, gate.bounds))
        {
            tome->m_Status = Tome::STATUS_CORRUPT;
            return tome;
        }
        gate.cellA = static_cast<int>(a);
        gate.cellB = static_cast<int>(b);
        p += kTomeGateSize;
    }
    std::vector<Tome::Object> objects(objectCount);
    for (Tome::Object& object : objects)
    {
        object.userId = ReadU32(p);
        if (!ReadBox(p + 4, object.bounds))
        {
            tome->m_Status = Tome::STATUS_CORRUPT;
            return tome;
        }
        p += kTomeObjectSize;
    }

    // Which objects each cell holds, so a query tests only the objects of the cells it reaches.
    tome->m_CellObjects.assign(cells.size(), {});
    for (size_t object = 0; object < objects.size(); ++object)
    {
        bool inCell = false;
        for (size_t cell = 0; cell < cells.size(); ++cell)
            if (BoxesOverlap(cells[cell], objects[object].bounds))
            {
                // An object spanning several cells is listed in each, so a query reaching more
                // than one of them can meet it twice.
                tome->m_CellObjects[cell].push_back(static_cast<int>(object));
                inCell = true;
            }
        if (!inCell)
            tome->m_OutsideObjects.push_back(static_cast<int>(object));
    }
    // Filled only after every record has passed; an early return leaves these members untouched.
    tome->m_Bytes.assign(buffer, buffer + size);
    tome->m_Cells = std::move(cells);
    tome->m_Gates = std::move(gates);
    tome->m_Objects = std::move(objects);
    return tome;
}

void TomeLoader::freeTome(Tome* tome)
{
    delete tome;
}
} // namespace Umbra
