/*
 * Stores one plane with two tags per pair of space cell and main axis direction, in a sparsehash
 * dense map. Replace and Find both build the key through ComputeKey, which hashes the cell and
 * mixes in the direction code, so they agree only if the caller passes the same cell size to both.
 * One key value is reserved as the map's empty-bucket marker, and both methods turn it away before
 * they touch the map.
 */
#include "Runtime/Utilities/SpatialHash.h"

#include "External/MurmurHash/MurmurHash2.h"
#include "Runtime/Allocator/STLAllocator.h"

#include <sparsehash/dense_hash_map>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace
{
const std::uint64_t kCellHashSeed = 0xDEADBEEF186726FEull;

// Floors to an int without the undefined behaviour that C++ gives an out-of-range float
// conversion: large values stick at the int limits and NaN becomes 0.
std::int32_t SaturatingFloorToInt(float v)
{
    const float f = std::floor(v);
    if (std::isnan(f))
        return 0;
    // As a float this constant rounds up to 2^31, so whatever passes the test fits the cast below.
    if (f >= 2147483647.0F)
        return std::numeric_limits<std::int32_t>::max();
    if (f <= -2147483648.0F)
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(f);
}

// The engine's container allocator with the older allocator vocabulary sparsehash expects.
template <class T> class HashMapAllocator : public stl_allocator<T, kMemSTLId>
{
public:
    typedef T* pointer;
    typedef const T* const_pointer;
    typedef T& reference;
    typedef const T& const_reference;
    template <class U> struct rebind
    {
        typedef HashMapAllocator<U> other;
    };
    HashMapAllocator() noexcept = default;
    template <class U> HashMapAllocator(const HashMapAllocator<U>&) noexcept {}
    size_t max_size() const noexcept { return size_t(-1) / sizeof(T); }
    void construct(pointer p, const T& value) { new (p) T(value); }
    void destroy(pointer p) { p->~T(); }
    // Instances always compare equal, so a container may free through one what it allocated
    // through another.
    template <class U> bool operator==(const HashMapAllocator<U>&) const noexcept { return true; }
    template <class U> bool operator!=(const HashMapAllocator<U>&) const noexcept { return false; }
};

// The key of the cell at the upper int limit on all three axes. As +x has direction code 0, a
// position saturated on every axis and heading that way produces exactly this key.
std::uint64_t EmptyKey()
{
    const std::int32_t cell[3] = {2147483647, 2147483647, 2147483647};
    return PlaneColliderCache_dense_hashmap::HashCell(cell);
}
} // namespace

// Defined here so that the header needs no sparsehash types. The marker is kept beside the map for
// the checks in Replace and Find.
struct PlaneColliderCache_dense_hashmap::Map
{
    typedef google::dense_hash_map<std::uint64_t, PlaneData, UInt64HashFunctor, std::equal_to<std::uint64_t>,
                                   HashMapAllocator<std::pair<const std::uint64_t, PlaneData>>>
        HashMap;
    HashMap map;
    std::uint64_t emptyKey;
};

PlaneColliderCache_dense_hashmap::PlaneColliderCache_dense_hashmap() : m_Map(new Map)
{
    m_Map->emptyKey = EmptyKey();
    // dense_hash_map needs its empty key before the first insert, and that key may never be
    // inserted.
    m_Map->map.set_empty_key(m_Map->emptyKey);
    // No deleted-key marker: entries are never erased one by one, and the hash of cell (0, 0, 0)
    // that would serve as the marker is also the key of that cell for direction +x, which the map
    // would then treat as erased.
}

PlaneColliderCache_dense_hashmap::~PlaneColliderCache_dense_hashmap()
{
    delete m_Map;
}

void PlaneColliderCache_dense_hashmap::ComputeCell(const Vector3f& position, float cellSize, std::int32_t cell[3])
{
    // Floor rather than truncation keeps the cells around zero the same size. With cell size 2, x
    // = -3 falls in cell -2 and y = 10 in cell 1, as cells are 8 high.
    cell[0] = SaturatingFloorToInt(position.x / cellSize);
    cell[1] = SaturatingFloorToInt(position.y / (4.0F * cellSize));
    cell[2] = SaturatingFloorToInt(position.z / cellSize);
}

std::uint64_t PlaneColliderCache_dense_hashmap::HashCell(const std::int32_t cell[3])
{
    unsigned char bytes[12];
    for (int i = 0; i < 3; ++i)
    {
        // Each coordinate is laid out low byte first, so the buffer doesn't depend on the
        // machine's byte order.
        const std::uint32_t v = std::uint32_t(cell[i]);
        bytes[i * 4 + 0] = (unsigned char)(v);
        bytes[i * 4 + 1] = (unsigned char)(v >> 8);
        bytes[i * 4 + 2] = (unsigned char)(v >> 16);
        bytes[i * 4 + 3] = (unsigned char)(v >> 24);
    }
    return MurmurHash64A(bytes, 12, kCellHashSeed);
}

int PlaneColliderCache_dense_hashmap::DirectionCode(const Vector3f& d)
{
    const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    // Ties go to x, then y. (0.5, -2, 1) gives 3; a zero vector gives 1, because its x isn't above
    // 0.
    if (ax >= ay && ax >= az)
        return d.x > 0.0F ? 0 : 1;
    if (ay >= az)
        return d.y > 0.0F ? 2 : 3;
    return d.z > 0.0F ? 4 : 5;
}

std::uint64_t PlaneColliderCache_dense_hashmap::ComputeKey(const Vector3f& position, const Vector3f& direction,
                                                           float cellSize)
{
    std::int32_t cell[3];
    ComputeCell(position, cellSize, cell);
    // The code changes only the low three bits. The map hashes by the upper 32, so all directions
    // of a cell share a hash value and are told apart by comparing the full key.
    return HashCell(cell) ^ std::uint64_t(DirectionCode(direction));
}

bool PlaneColliderCache_dense_hashmap::Replace(const Vector3f& position, const Vector3f& direction, const Plane& plane,
                                               int tag1, int tag2, float cellSize)
{
    const std::uint64_t key = ComputeKey(position, direction, cellSize);
    if (key == m_Map->emptyKey)
        return false;
    PlaneData data;
    data.plane = plane;
    data.tag1 = tag1;
    data.tag2 = tag2;
    // Asks for room for one more entry before the insert.
    m_Map->map.resize(m_Map->map.size() + 1);
    std::pair<Map::HashMap::iterator, bool> inserted = m_Map->map.insert(std::make_pair(key, data));
    // insert leaves an existing entry as it was, so a repeated key is overwritten here.
    if (!inserted.second)
        inserted.first->second = data;
    return true;
}

bool PlaneColliderCache_dense_hashmap::Find(const Vector3f& position, const Vector3f& direction, Plane& plane,
                                            int& tag1, int& tag2, float cellSize) const
{
    const std::uint64_t key = ComputeKey(position, direction, cellSize);
    if (key == m_Map->emptyKey)
        return false;
    Map::HashMap::const_iterator it = m_Map->map.find(key);
    if (it == m_Map->map.end())
        return false;
    plane = it->second.plane;
    tag1 = it->second.tag1;
    tag2 = it->second.tag2;
    return true;
}

void PlaneColliderCache_dense_hashmap::clear()
{
    m_Map->map.clear();
}

size_t PlaneColliderCache_dense_hashmap::size() const
{
    return m_Map->map.size();
}
