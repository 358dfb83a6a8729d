/*
 * Cuts obstacle boxes out of navigation mesh tiles and undoes those cuts when obstacles move or
 * go. Carve refreshes the records whose obstacles ask for it and notes the boxes they left, then
 * UpdateTiles checks each occupied tile slot against both. A touched tile is rebuilt from its
 * stored bytes rather than from its live, already cut form, so old cuts do not pile up. The cut
 * itself runs from planes through a DynamicMesh back to tile data. Record indices serve as
 * obstacle handles, and m_DirtyBounds collects vacated boxes until a tile pass has used them.
 */
#include "Runtime/NavMesh/NavMeshCarving.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/NavMesh/Detour/DetourAlloc.h"
#include "Runtime/NavMesh/Detour/DetourNavMesh.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/NavMesh/DynamicMesh.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/NavMeshTileConversion.h"

namespace
{
// Compared with a squared length, so it corresponds to an axis length of 0.0001.
const float kDegenerateAxis = 1e-8F;
const float kAlignedCosine = 0.9848077F; // cos 10 degrees
const int kTileDataOwned = 1;            // addTile takes ownership of the data
} // namespace

// Normals point out of the box, so a point inside gives a negative value for every plane. Up to 12
// planes are appended, and existing entries in the array are kept.
int CalculateCarvePlanes(dynamic_array<Plane>& planes, const Matrix4x4f& transform, const Vector3f& extents,
                         const MinMaxAABB& bounds, const Vector3f& centre, float radius, float height)
{
    const Vector3f axes[3] = {transform.GetAxisX(), transform.GetAxisY(), transform.GetAxisZ()};
    // Checked before anything is appended, so a rejected obstacle leaves the array untouched, and
    // the division by the axis length below cannot hit zero.
    for (const Vector3f& a : axes)
        if (SqrMagnitude(a) < kDegenerateAxis)
            return 0;
    const size_t first = planes.size();
    const Vector3f p = transform.GetPosition() - centre;
    const float e[3] = {extents.x, extents.y, extents.z};
    Vector3f unit[3];
    for (int i = 0; i < 3; ++i)
    {
        const Vector3f n = axes[i] / Magnitude(axes[i]);
        unit[i] = n;
        // The axis is not normalised here, so it still carries the matrix's scale: an axis of
        // length 2 with half-extent 0.5 gives a half-width of 1.
        const Vector3f w = axes[i] * e[i];
        // Picks the corner of the agent's box (radius to each side, height downwards) that reaches
        // furthest against n; highOffset picks the one furthest along n. For an upright box
        // spanning y 0 to 2 and a height of 2, the planes land at y -2 and 2, so ground below the
        // box without headroom is cut as well.
        const Vector3f lowOffset(n.x > 0.0F ? -radius : radius, n.y > 0.0F ? -height : 0.0F,
                                 n.z > 0.0F ? -radius : radius);
        const Vector3f highOffset(n.x < 0.0F ? -radius : radius, n.y < 0.0F ? -height : 0.0F,
                                  n.z < 0.0F ? -radius : radius);
        planes.push_back(Plane(-n, Dot(n, p - w + lowOffset)));
        planes.push_back(Plane(n, -Dot(n, p + w + highOffset)));
    }
    const Vector3f lo = bounds.GetMin() - centre;
    const Vector3f hi = bounds.GetMax() - centre;
    // Slab planes of a turned box meet in a point well beyond the grown shape, and the bevels cut
    // that point off. Take half-extents of 1, a turn of 45 degrees about y and radius 1: the slabs
    // alone reach x = 3.41, while the world box plus radius stops at 2.41. Here x and z get bevels
    // and y does not, which makes 10 planes.
    for (int axis = 0; axis < 3; ++axis)
    {
        bool aligned = false;
        for (const Vector3f& n : unit)
            aligned = aligned || std::fabs((&n.x)[axis]) > kAlignedCosine;
        if (aligned)
            continue;
        if (axis == 0)
        {
            planes.push_back(Plane(-1, 0, 0, lo.x - radius));
            planes.push_back(Plane(1, 0, 0, -(hi.x + radius)));
        }
        else if (axis == 1)
        {
            planes.push_back(Plane(0, -1, 0, lo.y - height));
            planes.push_back(Plane(0, 1, 0, -hi.y));
        }
        else
        {
            planes.push_back(Plane(0, 0, -1, lo.z - radius));
            planes.push_back(Plane(0, 0, 1, -(hi.z + radius)));
        }
    }
    return static_cast<int>(planes.size() - first);
}

// The box is not grown by the agent's size. CalculateCarvePlanes adds that for the bevels, and
// UpdateTiles widens the tile's box instead.
MinMaxAABB CarveBounds(const NavMeshCarveData& data)
{
    AABB box;
    TransformAABBSlow(AABB(Vector3f(0, 0, 0), data.extents), data.transform, box);
    return MinMaxAABB(box);
}

// Coordinates are compared exactly, since a tolerance could break the consistent ordering
// std::sort needs. Records that tie on everything compare false both ways.
bool CarveDataSorter(const NavMeshCarveData& a, const NavMeshCarveData& b)
{
    const Vector3f pa = a.transform.GetPosition();
    const Vector3f pb = b.transform.GetPosition();
    if (pa.x != pb.x)
        return pa.x < pb.x;
    if (pa.z != pb.z)
        return pa.z < pb.z;
    if (pa.y != pb.y)
        return pa.y < pb.y;
    return SqrMagnitude(a.extents) > SqrMagnitude(b.extents);
}

namespace
{
// The cut of `tile` against the obstacles as new tile data the caller owns, or null when nothing
// was cut or the result cannot be written.
unsigned char* CutTileData(const dtMeshTile& tile, int count, const Matrix4x4f* transforms, const Vector3f* extents,
                           const MinMaxAABB* bounds, int* size)
{
    if (count == 0 || tile.header == nullptr)
        return nullptr;
    const dtMeshHeader& h = *tile.header;
    const Vector3f lo(h.bmin[0], h.bmin[1], h.bmin[2]);
    const Vector3f hi(h.bmax[0], h.bmax[1], h.bmax[2]);
    // The planes, the conversion to the editable mesh and the conversion back must all use this
    // same centre, or the cut would land in the wrong place.
    const Vector3f centre = (lo + hi) * 0.5F;

    DynamicMesh::HullContainer hulls(kMemTempAlloc);
    DynamicMesh::Hull planes(kMemTempAlloc);
    for (int k = 0; k < count; ++k)
    {
        planes.clear();
        planes.reserve(12);
        // An obstacle without planes encloses nothing, so it adds no hull.
        if (CalculateCarvePlanes(planes, transforms[k], extents[k], bounds[k], centre, h.walkableRadius,
                                 h.walkableHeight) > 0)
            hulls.push_back(planes);
    }

    DynamicMesh dm((hi.x - lo.x) * (1.0F / 16384.0F));
    if (!TileToDynamicMesh(&tile, dm, centre))
        return nullptr;
    if (!dm.ClipPolys(hulls))
        return nullptr;
    // A cut needing more than 16-bit vertex indices is abandoned: the tile stays as it is.
    if (dm.Overflowed())
        return nullptr;
    // Clipping changes the polygons, so neighbours are worked out only after it and before the
    // tile is written.
    dm.FindNeighbors();
    return DynamicMeshToTile(size, dm, &tile, centre);
}
} // namespace

// The new data is complete before the live tile is removed, so a cut that yields nothing never
// disturbs the mesh.
void CarveNavMeshTile(const dtMeshTile* tile, dtNavMesh& mesh, int count, const Matrix4x4f* transforms,
                      const Vector3f* extents, const MinMaxAABB* bounds)
{
    if (tile == nullptr)
        return;
    int size = 0;
    unsigned char* data = CutTileData(*tile, count, transforms, extents, bounds, &size);
    if (data == nullptr)
        return;
    // Taken while the tile is still in place, because removal invalidates it; addTile needs it to
    // put the result back under the same reference.
    const dtTileRef ref = mesh.getTileRef(tile);
    mesh.removeTile(ref, nullptr, nullptr);
    if (dtStatusFailed(mesh.addTile(data, size, kTileDataOwned, ref, nullptr)))
        dtFree(data);
}

namespace
{
// With all axes zero, CalculateCarvePlanes returns no planes, so a record that has not been filled
// in cuts nothing.
NavMeshCarveData ZeroCarveData()
{
    NavMeshCarveData d;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            d.transform.Get(row, column) = 0.0F;
    d.extents = Vector3f(0, 0, 0);
    return d;
}

bool Overlaps(const MinMaxAABB& a, const MinMaxAABB& b)
{
    return IntersectAABBAABB(AABB(a), AABB(b));
}

enum StoredCut
{
    // The slot is settled and the caller has nothing left to do, even when addTile refused the cut
    // and the stored form was put back.
    kStoredTileCut,
    // The slot has not been touched, so it may still hold an earlier cut and the caller has to
    // restore it.
    kStoredTileUncut,
    // The caller must restore the slot first and then cut the live tile.
    kStoredTileUnreadable,
};

// The restore and re-cut of slot `slot` in one step: the stored tile is cut where it lies in the
// set and only the result enters the mesh, so the neighbours are unlinked and linked once, and the
// slot ends with the salt a restore would have given it. When nothing is cut, or the stored tile
// cannot be read in place, the slot is left as it is.
StoredCut ReplaceWithCutOfStoredTile(dtNavMesh& mesh, const unsigned char* set, int setSize, int slot,
                                     const dynamic_array<Matrix4x4f>& transforms,
                                     const dynamic_array<Vector3f>& extents, const dynamic_array<MinMaxAABB>& bounds)
{
    int storedSize = 0;
    const unsigned char* stored = dtNavMesh::findSetTile(set, setSize, slot, &storedSize);
    dtMeshTile view;
    // The view only reads the stored bytes.
    if (stored == nullptr ||
        dtStatusFailed(dtNavMesh::viewTileData(const_cast<unsigned char*>(stored), storedSize, &view)))
        return kStoredTileUnreadable;
    int size = 0;
    unsigned char* data =
        CutTileData(view, static_cast<int>(transforms.size()), transforms.data(), extents.data(), bounds.data(), &size);
    if (data == nullptr)
        return kStoredTileUncut;
    // Reached only once the cut data exists; the earlier returns leave the live tile in place.
    mesh.removeTile(mesh.getTileRef(mesh.getTile(slot)), nullptr, nullptr);
    // The freed slot heads the free list: the cut tile takes it with its new salt.
    if (dtStatusFailed(mesh.addTile(data, size, kTileDataOwned, 0, nullptr)))
    {
        // Refused: the slot gets its stored form back rather than staying empty, which no later
        // pass would see.
        dtFree(data);
        mesh.restoreTile(set, setSize, slot);
    }
    return kStoredTileCut;
}
} // namespace

NavMeshCarving::NavMeshCarving() : m_Records(kMemNavigation), m_DirtyBounds(kMemNavigation), m_RestoredTiles(0) {}

// Only registers the obstacle; no tile changes until a later Carve finds that it needs a rebuild.
// The record keeps a plain pointer, so the obstacle must be removed before it is destroyed.
void NavMeshCarving::AddObstacle(NavMeshObstacle& obstacle, int& handle)
{
    handle = static_cast<int>(m_Records.size());
    ObstacleCarveInfo info;
    info.carveData = ZeroCarveData();
    info.bounds = MinMaxAABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    info.obstacle = &obstacle;
    m_Records.push_back(info);
}

void NavMeshCarving::RemoveObstacle(int& handle)
{
    if (handle < 0 || handle >= static_cast<int>(m_Records.size()))
        return;
    // Saved before the record is overwritten, so that the next pass can restore the tiles this
    // obstacle had cut.
    m_DirtyBounds.push_back(m_Records[handle].bounds);
    if (handle != static_cast<int>(m_Records.size()) - 1)
    {
        // With four records, removing handle 1 moves record 3 into slot 1 and tells its obstacle
        // that its handle is now 1. Without that call the obstacle would keep an index past the
        // end.
        m_Records[handle] = m_Records.back();
        m_Records[handle].obstacle->SetCarveHandle(handle);
    }
    m_Records.pop_back();
    // Makes a second removal with the same variable a no-op, as negative handles are rejected
    // above.
    handle = -1;
}

// Without a loaded mesh it returns before looking at any record, so dirty boxes stay queued for a
// later call.
bool NavMeshCarving::Carve()
{
    NavMeshSettings* settings = GetNavMeshSettingsPtr();
    NavMesh* asset = settings != nullptr ? settings->GetNavMesh() : nullptr;
    if (asset == nullptr || asset->GetInternalNavMesh() == nullptr)
        return false;
    dynamic_array<int> changed(kMemTempAlloc);
    for (size_t i = 0; i < m_Records.size(); ++i)
    {
        ObstacleCarveInfo& record = m_Records[i];
        if (!record.obstacle->NeedsRebuild())
            continue;
        // The old box goes in before it is replaced, so the tiles the obstacle is leaving are
        // redone too. The new box is found through the index in changed.
        m_DirtyBounds.push_back(record.bounds);
        NavMeshCarveData data = ZeroCarveData();
        record.obstacle->WillRebuildNavmesh(data);
        record.carveData = data;
        record.bounds = CarveBounds(data);
        changed.push_back(static_cast<int>(i));
    }
    if (changed.empty() && m_DirtyBounds.empty())
        return false;
    const std::vector<unsigned char>& set = asset->GetMeshData();
    return UpdateTiles(*asset->GetInternalNavMesh(), set.data(), static_cast<int>(set.size()), changed);
}

bool NavMeshCarving::UpdateTiles(dtNavMesh& mesh, const unsigned char* set, int setSize,
                                 const dynamic_array<int>& changed)
{
    dynamic_array<Matrix4x4f> transforms(kMemTempAlloc);
    dynamic_array<Vector3f> extents(kMemTempAlloc);
    dynamic_array<MinMaxAABB> bounds(kMemTempAlloc);
    transforms.reserve(m_Records.size());
    extents.reserve(m_Records.size());
    bounds.reserve(m_Records.size());
    int restored = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
    {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile == nullptr || tile->header == nullptr)
            continue;
        // Refers to the live tile's header, so it is used only before the slot is rewritten below.
        const dtMeshHeader& h = *tile->header;
        const float r = h.walkableRadius;
        // Record boxes are not grown, so the tile's is widened sideways: with a radius of 0.5, an
        // obstacle ending 0.3 short of the tile still counts, because its grown planes reach
        // inside.
        const MinMaxAABB tileBox(Vector3f(h.bmin[0] - r, h.bmin[1], h.bmin[2] - r),
                                 Vector3f(h.bmax[0] + r, h.bmax[1] + r, h.bmax[2] + r));
        const int status = CollectCarveDataAndStatus(transforms, extents, bounds, tileBox, changed);
        if (status == 0)
            continue;
        ++restored;
        // Status 1 means no obstacle is left over the tile, so it skips the cut and goes straight
        // to the plain restore.
        const StoredCut cut = status == 2
                                  ? ReplaceWithCutOfStoredTile(mesh, set, setSize, i, transforms, extents, bounds)
                                  : kStoredTileUncut;
        if (cut == kStoredTileCut)
            continue;
        mesh.restoreTile(set, setSize, i);
        if (cut == kStoredTileUncut)
            continue;
        CarveNavMeshTile(mesh.getTile(i), mesh, static_cast<int>(transforms.size()), transforms.data(), extents.data(),
                         bounds.data());
        // CarveNavMeshTile can leave the slot empty, and the loop skips empty slots, so without
        // this the tile would be gone for later passes as well.
        if (mesh.getTile(i)->header == nullptr)
            mesh.restoreTile(set, setSize, i);
    }
    // Cleared only after the loop, because one vacated box can touch several tiles.
    m_DirtyBounds.clear();
    m_RestoredTiles += restored;
    return restored > 0;
}

// Returns 0 for a tile to leave alone, 1 to restore it, and 2 to restore and cut it. If an
// obstacle moves from tile A to tile B and nothing else is near, A gets 1 and B gets 2. On 0 the
// arrays are not cleared and may still hold the previous tile's obstacles.
int NavMeshCarving::CollectCarveDataAndStatus(dynamic_array<Matrix4x4f>& transforms, dynamic_array<Vector3f>& extents,
                                              dynamic_array<MinMaxAABB>& bounds, const MinMaxAABB& tileBox,
                                              const dynamic_array<int>& changed) const
{
    for (size_t i = 0; i < changed.size(); ++i)
        if (Overlaps(m_Records[changed[i]].bounds, tileBox))
        {
            CollectOverlappingCarveData(transforms, extents, bounds, tileBox);
            // No check for an empty result is needed: the changed record passed the same overlap
            // test that the collection uses, so it is in the arrays.
            return 2;
        }
    for (size_t i = 0; i < m_DirtyBounds.size(); ++i)
        if (Overlaps(m_DirtyBounds[i], tileBox))
        {
            CollectOverlappingCarveData(transforms, extents, bounds, tileBox);
            return transforms.empty() ? 1 : 2;
        }
    return 0;
}

void NavMeshCarving::CollectOverlappingCarveData(dynamic_array<Matrix4x4f>& transforms,
                                                 dynamic_array<Vector3f>& extents, dynamic_array<MinMaxAABB>& bounds,
                                                 const MinMaxAABB& tileBox) const
{
    dynamic_array<int> order(kMemTempAlloc);
    for (size_t i = 0; i < m_Records.size(); ++i)
        if (Overlaps(m_Records[i].bounds, tileBox))
            order.push_back(static_cast<int>(i));
    // Sorts indices rather than the records themselves, since moving records would break the
    // handles their obstacles hold.
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return CarveDataSorter(m_Records[a].carveData, m_Records[b].carveData); });
    transforms.clear();
    extents.clear();
    bounds.clear();
    // The three arrays are filled in step, so entry k of each describes the same obstacle.
    for (size_t k = 0; k < order.size(); ++k)
    {
        const ObstacleCarveInfo& record = m_Records[order[k]];
        transforms.push_back(record.carveData.transform);
        extents.push_back(record.carveData.extents);
        bounds.push_back(record.bounds);
    }
}
