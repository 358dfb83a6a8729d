#pragma once
// A cache of collision planes keyed by cell of space and main direction of travel: a particle in a
// cell moving the same way as an earlier one reuses the plane that the earlier ray query found.
#include "Runtime/Geometry/Plane.h"

#include <cstddef>
#include <cstdint>

struct PlaneData
{
    Plane plane;
    int tag1; // stored and returned unchanged
    int tag2;
};

class PlaneColliderCache_dense_hashmap
{
public:
    // The map hashes a key by its upper 32 bits (the key already is a hash).
    struct UInt64HashFunctor
    {
        size_t operator()(std::uint64_t key) const { return size_t(std::uint32_t(key >> 32)); }
    };

    PlaneColliderCache_dense_hashmap();
    ~PlaneColliderCache_dense_hashmap();
    PlaneColliderCache_dense_hashmap(const PlaneColliderCache_dense_hashmap&) = delete;
    PlaneColliderCache_dense_hashmap& operator=(const PlaneColliderCache_dense_hashmap&) = delete;

    // Stores (or overwrites) the plane and tags of the position's cell and direction. False only for
    // the one key that coincides with the map's empty-bucket marker, which cannot be stored.
    bool Replace(const Vector3f& position, const Vector3f& direction, const Plane& plane, int tag1, int tag2,
                 float cellSize);
    // The stored plane and tags; false (outputs untouched) when nothing is stored for the key.
    bool Find(const Vector3f& position, const Vector3f& direction, Plane& plane, int& tag1, int& tag2,
              float cellSize) const;

    void clear();
    size_t size() const;

    // The key parts: the cell (x and z of size c, y of size 4c), its hash, the direction code.
    static void ComputeCell(const Vector3f& position, float cellSize, std::int32_t cell[3]);
    static std::uint64_t HashCell(const std::int32_t cell[3]);
    static int DirectionCode(const Vector3f& direction);
    static std::uint64_t ComputeKey(const Vector3f& position, const Vector3f& direction, float cellSize);

private:
    struct Map;
    Map* m_Map;
};
