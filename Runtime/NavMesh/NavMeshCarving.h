#pragma once
// Carving: the boxes of carving obstacles cut out of the navigation mesh's tiles at run time. One
// tile's cut turns each obstacle into clipping planes grown by the agent's size, subtracts them in
// the editable mesh and puts the result back under the tile's reference.
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

class dtNavMesh;
struct dtMeshTile;

// What an obstacle hands over when it is cut: its local-to-world matrix and the box's
// half-extents along the local axes, before the matrix's scale.
struct NavMeshCarveData
{
    Matrix4x4f transform;
    Vector3f extents;
};

// The clipping planes of one obstacle relative to the tile centre, grown by the walkable radius
// sideways and the walkable height downwards: 6 slab planes plus two bevels per world axis the box
// is not aligned with (within 10 degrees). A degenerate obstacle (an axis of squared length below
// 1e-8) gets none. Returns the number of planes appended.
int CalculateCarvePlanes(dynamic_array<Plane>& planes, const Matrix4x4f& transform, const Vector3f& extents,
                         const MinMaxAABB& bounds, const Vector3f& centre, float radius, float height);

// The world box of the centre-origin box with these half-extents under the transform.
MinMaxAABB CarveBounds(const NavMeshCarveData& data);

// The cutting order of obstacles over one tile: smaller x first, then z, then y; at equal positions
// the larger box (squared length of the extents) first. Independent of registration order.
bool CarveDataSorter(const NavMeshCarveData& a, const NavMeshCarveData& b);

// Cuts one tile against `count` obstacles given as parallel arrays and replaces it under the same
// tile reference. Leaves the tile as it is when nothing is cut or the result cannot be written; when
// the tile mesh refuses the new data it is freed and the slot stays empty.
void CarveNavMeshTile(const dtMeshTile* tile, dtNavMesh& mesh, int count, const Matrix4x4f* transforms,
                      const Vector3f* extents, const MinMaxAABB* bounds);

class NavMeshObstacle;

// One record per carving obstacle; once per frame the tiles touched by obstacles that moved or were
// removed are restored from the asset's stored tiles and re-cut against every obstacle over them.
class NavMeshCarving
{
public:
    struct ObstacleCarveInfo
    {
        NavMeshCarveData carveData;
        MinMaxAABB bounds;
        NavMeshObstacle* obstacle;
    };

    NavMeshCarving();
    NavMeshCarving(const NavMeshCarving&) = delete;
    NavMeshCarving& operator=(const NavMeshCarving&) = delete;

    // The handle is the record's index; removing moves the last record into the gap.
    void AddObstacle(NavMeshObstacle& obstacle, int& handle);
    void RemoveObstacle(int& handle);

    // True when at least one tile was restored (and possibly re-cut).
    bool Carve();
    // The tile pass over `mesh` with the stored tile set `set`; `changed` are the re-cut records.
    bool UpdateTiles(dtNavMesh& mesh, const unsigned char* set, int setSize, const dynamic_array<int>& changed);

    size_t GetRecordCount() const { return m_Records.size(); }
    const ObstacleCarveInfo& GetRecord(size_t i) const { return m_Records[i]; }
    size_t GetDirtyBoundsCount() const { return m_DirtyBounds.size(); }
    // Tiles restored since the carving system was made.
    int GetRestoredTileCount() const { return m_RestoredTiles; }

private:
    int CollectCarveDataAndStatus(dynamic_array<Matrix4x4f>& transforms, dynamic_array<Vector3f>& extents,
                                  dynamic_array<MinMaxAABB>& bounds, const MinMaxAABB& tileBox,
                                  const dynamic_array<int>& changed) const;
    void CollectOverlappingCarveData(dynamic_array<Matrix4x4f>& transforms, dynamic_array<Vector3f>& extents,
                                     dynamic_array<MinMaxAABB>& bounds, const MinMaxAABB& tileBox) const;

    dynamic_array<ObstacleCarveInfo> m_Records;
    dynamic_array<MinMaxAABB> m_DirtyBounds;
    int m_RestoredTiles;
};
