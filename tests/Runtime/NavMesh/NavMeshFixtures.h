/*
 * Turns squares into tile inputs, loads the built bytes into an owned mesh and wraps two common
 * queries. Inputs from Square or TileGrid go through the tile builder with GridParams, and LoadSet
 * takes the resulting bytes.
 */
#pragma once
// Small hand-made meshes for the navigation core's tests, written by the tile builder.
#include <memory>
#include <vector>

#include "Runtime/NavMesh/Detour/DetourNavMesh.h"
#include "Runtime/NavMesh/Detour/DetourNavMeshQuery.h"
#include "tools/navmesh/NavMeshTileBuilder.h"

// Detour's objects must go back through its own free functions, so plain delete would not do; the
// overloads let one type serve both pointers.
struct NavMeshDeleter
{
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;
using NavQueryPtr = std::unique_ptr<dtNavMeshQuery, NavMeshDeleter>;

inline dtNavMeshParams GridParams(float tileSize, int maxTiles, int maxPolys)
{
    dtNavMeshParams p{};
    p.orig[0] = p.orig[1] = p.orig[2] = 0.0f;
    p.tileWidth = tileSize;
    p.tileHeight = tileSize;
    p.maxTiles = maxTiles;
    p.maxPolys = maxPolys;
    return p;
}

// Appends four vertices to the tile but not the polygon, which the caller must push itself.
// Neighbouring squares share no vertices: the second square in a tile starts at 12 / 3 = 4 and
// uses indices 4 to 7.
inline navmesh::TilePolygon Square(navmesh::TileInput& tile, float x, float z, float size = 1.0f, float y = 0.0f)
{
    const unsigned short base = static_cast<unsigned short>(tile.verts.size() / 3);
    const float v[] = {x, y, z, x, y, z + size, x + size, y, z + size, x + size, y, z};
    tile.verts.insert(tile.verts.end(), v, v + 12);
    navmesh::TilePolygon p;
    p.verts = {base, static_cast<unsigned short>(base + 1), static_cast<unsigned short>(base + 2),
               static_cast<unsigned short>(base + 3)};
    return p;
}

inline NavMeshPtr LoadSet(const std::vector<unsigned char>& set)
{
    NavMeshPtr mesh(dtAllocNavMesh());
    if (dtStatusFailed(mesh->initTiles(set.data(), static_cast<int>(set.size()))))
        return nullptr;
    return mesh;
}

// Searches in one slice and returns the corridor with the finaliser's status.
inline dtStatus FindPath(dtNavMeshQuery& q, dtPolyRef s, dtPolyRef e, const float* sp, const float* ep,
                         const dtQueryFilter& f, std::vector<dtPolyRef>& path, int maxPath = 256)
{
    // Sized for the longest corridor, then cut to the count written, so the path ends empty if n
    // stays 0.
    path.assign(maxPath, 0);
    dtStatus st = q.initSlicedFindPath(s, e, sp, ep, &f);
    if (dtStatusInProgress(st))
        st = q.updateSlicedFindPath(1 << 20, nullptr);
    int n = 0;
    st = q.finalizeSlicedFindPath(path.data(), &n, maxPath);
    path.resize(n);
    return st;
}

inline dtPolyRef NearestRef(const dtNavMeshQuery& q, float x, float y, float z)
{
    const float c[3] = {x, y, z};
    const float ext[3] = {0.1f, 1.0f, 0.1f};
    dtQueryFilter f;
    dtPolyRef r = 0;
    q.findNearestPoly(c, ext, &f, &r, nullptr);
    return r;
}

// Tiles of one unit square each, tile (x, y) holding the square at (x, y), row by row.
inline std::vector<navmesh::TileInput> TileGrid(int columns, int rows)
{
    std::vector<navmesh::TileInput> tiles;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
        {
            navmesh::TileInput t;
            t.x = x;
            t.y = y;
            // Squares lie at world positions, so the tile size given to GridParams has to be 1. In
            // a 3 by 3 grid, tile (1, 1) is entry 1 * 3 + 1 = 4.
            t.polys.push_back(Square(t, static_cast<float>(x), static_cast<float>(y)));
            tiles.push_back(t);
        }
    return tiles;
}
