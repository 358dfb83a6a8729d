#include "Runtime/NavMesh/NavMeshCarving.h"

#include <cmath>

#include "Runtime/NavMesh/Detour/DetourAlloc.h"
#include "Runtime/NavMesh/Detour/DetourNavMesh.h"
#include "Runtime/NavMesh/DynamicMesh.h"
#include "Runtime/NavMesh/NavMeshTileConversion.h"

namespace
{
const float kDegenerateAxis = 1e-8F;
const float kAlignedCosine = 0.9848077F; // cos 10 degrees
const int kTileDataOwned = 1;            // addTile takes ownership of the data
} // namespace

int CalculateCarvePlanes(dynamic_array<Plane>& planes, const Matrix4x4f& transform, const Vector3f& extents,
                         const MinMaxAABB& bounds, const Vector3f& centre, float radius, float height)
{
    const Vector3f axes[3] = {transform.GetAxisX(), transform.GetAxisY(), transform.GetAxisZ()};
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
        const Vector3f w = axes[i] * e[i];
        const Vector3f lowOffset(n.x > 0.0F ? -radius : radius, n.y > 0.0F ? -height : 0.0F,
                                 n.z > 0.0F ? -radius : radius);
        const Vector3f highOffset(n.x < 0.0F ? -radius : radius, n.y < 0.0F ? -height : 0.0F,
                                  n.z < 0.0F ? -radius : radius);
        planes.push_back(Plane(-n, Dot(n, p - w + lowOffset)));
        planes.push_back(Plane(n, -Dot(n, p + w + highOffset)));
    }
    const Vector3f lo = bounds.GetMin() - centre;
    const Vector3f hi = bounds.GetMax() - centre;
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

MinMaxAABB CarveBounds(const NavMeshCarveData& data)
{
    AABB box;
    TransformAABBSlow(AABB(Vector3f(0, 0, 0), data.extents), data.transform, box);
    return MinMaxAABB(box);
}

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

void CarveNavMeshTile(const dtMeshTile* tile, dtNavMesh& mesh, int count, const Matrix4x4f* transforms,
                      const Vector3f* extents, const MinMaxAABB* bounds)
{
    if (count == 0 || tile == nullptr || tile->header == nullptr)
        return;
    const dtMeshHeader& h = *tile->header;
    const Vector3f lo(h.bmin[0], h.bmin[1], h.bmin[2]);
    const Vector3f hi(h.bmax[0], h.bmax[1], h.bmax[2]);
    const Vector3f centre = (lo + hi) * 0.5F;

    DynamicMesh::HullContainer hulls(kMemTempAlloc);
    DynamicMesh::Hull planes(kMemTempAlloc);
    for (int k = 0; k < count; ++k)
    {
        planes.clear();
        planes.reserve(12);
        if (CalculateCarvePlanes(planes, transforms[k], extents[k], bounds[k], centre, h.walkableRadius,
                                 h.walkableHeight) > 0)
            hulls.push_back(planes);
    }

    DynamicMesh dm((hi.x - lo.x) * (1.0F / 16384.0F));
    if (!TileToDynamicMesh(tile, dm, centre))
        return;
    if (!dm.ClipPolys(hulls))
        return;
    // A cut needing more than 16-bit vertex indices is abandoned: the tile stays restored.
    if (dm.Overflowed())
        return;
    dm.FindNeighbors();
    int size = 0;
    unsigned char* data = DynamicMeshToTile(&size, dm, tile, centre);
    if (data == nullptr)
        return;
    const dtTileRef ref = mesh.getTileRef(tile);
    mesh.removeTile(ref, nullptr, nullptr);
    if (dtStatusFailed(mesh.addTile(data, size, kTileDataOwned, ref, nullptr)))
        dtFree(data);
}
