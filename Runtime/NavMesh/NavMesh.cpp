/*
 * Turns serialized tile bytes into a live Detour mesh with its query object, and answers height
 * lookups for points on that mesh. `Create` runs on load, building the mesh first, then the query,
 * then a height query that is attached only when the first tile has a height mesh or terrains are
 * listed. A height lookup raises the point, asks the detail triangles and the terrains separately,
 * and keeps the nearer answer. The height query reads the terrain list through a pointer into the
 * owning object, and `Cleanup` releases all three objects together.
 */
#include "Runtime/NavMesh/NavMesh.h"

#include <cmath>
#include <limits>
#include <new>

#include "Runtime/Interfaces/ITerrainManager.h"
#include "Runtime/NavMesh/Detour/DetourAlloc.h"
#include "Runtime/NavMesh/Detour/DetourCommon.h"
#include "Runtime/NavMesh/Detour/DetourNavMeshQuery.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS(NavMesh)
IMPLEMENT_OBJECT_SERIALIZE(NavMesh)

namespace
{
const int kQueryNodes = 2048;
// The type-tree flag of the heightmap's corner position.
constexpr TransferMetaFlags kPositionFlags = 0x200000;
const float kInfinity = std::numeric_limits<float>::infinity();
} // namespace

template <class TransferFunction> void HeightmapData::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(position, "position", kPositionFlags);
    transfer.Transfer(terrainData, "terrainData");
}

// Keeps the pointer, not a copy, so the vector must outlive this query; later edits to the list
// are seen by the next lookup.
void HeightMeshQuery::Init(const std::vector<HeightmapData>* heightmaps, float verticalOffset)
{
    m_Heightmaps = heightmaps;
    m_VerticalOffset = verticalOffset;
}

// With pos y 1.0 and an offset of 0.42 the probe is at 1.42; a detail height of 1.1 is 0.32 away
// and a terrain height of 1.5 is 0.08 away, so 1.5 is returned. A tie goes to the terrain. When
// neither source has a height, the caller gets the unraised pos y along with the failure status.
dtStatus HeightMeshQuery::getHeight(const dtMeshTile* tile, const dtPoly* poly, const float* pos, float* height) const
{
    const Vector3f probe(pos[0], pos[1] + m_VerticalOffset, pos[2]);
    float geometry = probe.y, terrain = probe.y;
    const bool hasGeometry = GetGeometryHeight(tile, poly, probe, &geometry);
    const bool hasTerrain = GetTerrainHeight(probe, &terrain);
    if (hasGeometry && hasTerrain)
    {
        *height = std::fabs(geometry - probe.y) < std::fabs(terrain - probe.y) ? geometry : terrain;
        return DT_SUCCESS;
    }
    if (hasGeometry || hasTerrain)
    {
        *height = hasGeometry ? geometry : terrain;
        return DT_SUCCESS;
    }
    *height = pos[1];
    return DT_FAILURE;
}

bool HeightMeshQuery::GetGeometryHeight(const dtMeshTile* tile, const dtPoly* poly, const Vector3f& probe,
                                        float* height) const
{
    *height = probe.y;
    if (tile == nullptr || poly == nullptr || tile->detailMeshes == nullptr)
        return false;
    // Detail meshes run parallel to the polygons, so `poly` must point into this tile's own array
    // for the index to mean anything.
    const unsigned int ip = static_cast<unsigned int>(poly - tile->polys);
    const dtPolyDetail& detail = tile->detailMeshes[ip];
    const float p[3] = {probe.x, probe.y, probe.z};
    float bestDistance = kInfinity;
    bool found = false;
    for (int j = 0; j < detail.triCount; ++j)
    {
        // Triangles are stored four values apart; the first three are vertex indices and the
        // fourth is not read here. With triBase 10, j = 2 starts at element 48.
        const unsigned short* t = &tile->detailTris[(detail.triBase + j) * 4];
        const float* v[3];
        for (int k = 0; k < 3; ++k)
        {
            // Indices below vertCount are the polygon's own corners, the rest count into the
            // detail vertices. With vertCount 5 and vertBase 20, index 7 is detail vertex 22, at
            // float 66.
            if (t[k] < poly->vertCount)
                v[k] = &tile->verts[poly->verts[t[k]] * 3];
            else
                v[k] = &tile->detailVerts[(detail.vertBase + (t[k] - poly->vertCount)) * 3];
        }
        float h = 0.0f;
        // Fails when the point lies outside the triangle in the x-z plane, so only triangles above
        // or below the probe compete.
        if (!dtClosestHeightPointTriangle(p, v[0], v[1], v[2], h))
            continue;
        const float distance = std::fabs(h - probe.y);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            *height = h;
            found = true;
        }
    }
    return found;
}

bool HeightMeshQuery::GetTerrainHeight(const Vector3f& probe, float* height) const
{
    *height = probe.y;
    ITerrainManager* terrains = GetITerrainManager();
    if (m_Heightmaps == nullptr || terrains == nullptr || m_Heightmaps->empty())
        return false;
    float bestDistance = kInfinity;
    bool found = false;
    for (const HeightmapData& heightmap : *m_Heightmaps)
    {
        // Resolved by instance ID through the thread-safe lookup, because height queries may run
        // concurrently.
        const Object* data = InstanceIDToObjectThreadSafe(heightmap.terrainData.GetInstanceID());
        float h = 0.0f;
        if (!terrains->GetInterpolatedHeight(data, heightmap.position, probe, h))
            continue;
        const float distance = std::fabs(h - probe.y);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            *height = h;
            found = true;
        }
    }
    return found;
}

NavMesh::NavMesh(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

NavMesh::~NavMesh()
{
    Cleanup();
}

void NavMesh::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Level managers wake before assets: when the scene's settings already built this mesh in the
    // same load and the crowd runs on it, building it again would tear that crowd down.
    NavMeshManager* manager = GetNavMeshManagerPtr();
    if (m_NavMesh != nullptr && manager != nullptr && manager->GetInternalNavMesh() == m_NavMesh)
        return;
    Create();
}

void NavMesh::Create()
{
    Cleanup();
    if (m_MeshData.empty())
        return;
    m_NavMesh = dtAllocNavMesh();
    bool failed = m_NavMesh == nullptr ||
                  dtStatusFailed(m_NavMesh->initTiles(m_MeshData.data(), static_cast<int>(m_MeshData.size())));
    // Data that loads but holds no tiles is treated like an absent mesh: everything is released
    // and no error is logged.
    if (!failed && m_NavMesh->getTileCount() == 0)
    {
        Cleanup();
        return;
    }
    if (!failed)
    {
        m_NavMeshQuery = dtAllocNavMeshQuery(m_NavMesh, kQueryNodes);
        failed = m_NavMeshQuery == nullptr;
    }
    if (failed)
    {
        ErrorString("Creating NavMesh failed");
        Cleanup();
        return;
    }
    // The first tile speaks for the whole mesh: its flags and its climb decide the height query
    // for all tiles.
    const dtMeshTile* tile = m_NavMesh->getMaxTiles() > 0 ? m_NavMesh->getTile(0) : nullptr;
    if (tile == nullptr || tile->header == nullptr)
        return;
    if ((tile->header->flags & DT_MESH_HEIGHT_MESH) == 0 && m_Heightmaps.empty())
        return;
    // Memory from dtAlloc needs placement new here and an explicit destructor call plus dtFree in
    // `Cleanup`. If the allocation fails, the mesh stays usable without a height query.
    void* memory = dtAlloc(sizeof(HeightMeshQuery));
    if (memory == nullptr)
        return;
    m_HeightMeshQuery = new (memory) HeightMeshQuery;
    m_HeightMeshQuery->Init(&m_Heightmaps, tile->header->walkableClimb * 1.05f);
    m_NavMeshQuery->setHeightQuery(m_HeightMeshQuery);
}

void NavMesh::Cleanup()
{
    // The manager has to drop whatever depends on this mesh while the mesh still exists, so this
    // comes before the frees.
    if (NavMeshManager* manager = GetNavMeshManagerPtr())
        manager->CleanupMeshDependencies(m_NavMesh);
    dtFreeNavMesh(m_NavMesh);
    m_NavMesh = nullptr;
    dtFreeNavMeshQuery(m_NavMeshQuery);
    m_NavMeshQuery = nullptr;
    if (m_HeightMeshQuery != nullptr)
    {
        m_HeightMeshQuery->~HeightMeshQuery();
        dtFree(m_HeightMeshQuery);
        m_HeightMeshQuery = nullptr;
    }
}

template <class TransferFunction> void NavMesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_MeshData, "m_MeshData");
    // The byte array can have any length, so the stream is realigned before the heightmaps.
    transfer.Align();
    transfer.Transfer(m_Heightmaps, "m_Heightmaps");
}
