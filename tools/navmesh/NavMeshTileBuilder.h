#pragma once
// Writes navigation tile data and tile sets in the byte layout the tile mesh loads: convex polygons
// (at most six vertices) per tile with their neighbour codes, link capacity, detail triangles (a fan
// per polygon unless given), the bounding-volume tree and off-mesh connections. Tests, benchmarks
// and the scene writers of the navigation module make their meshes with it.
#include <cstdint>
#include <vector>

#include "Runtime/NavMesh/Detour/DetourNavMesh.h"

namespace navmesh
{
struct TilePolygon
{
    std::vector<unsigned short> verts; // indices into TileInput::verts, either winding
    unsigned char area = 0;
    unsigned int flags = 1;
    // Optional detail mesh: extra vertices (x, y, z) and triangles of three indices, an index below
    // the polygon's vertex count naming that polygon vertex (in the order given above).
    std::vector<float> detailVerts;
    std::vector<unsigned short> detailTris;
};

struct TileOffMesh
{
    float start[3];
    float end[3];
    float radius = 0.5f;
    bool bidirectional = true;
    unsigned char area = 0;
    unsigned int flags = 1;
    float costOverride = -1.0f;
};

struct TileInput
{
    int x = 0;
    int y = 0;
    int layer = 0;
    std::vector<float> verts; // x, y, z per vertex
    std::vector<TilePolygon> polys;
    std::vector<TileOffMesh> offMesh;
    float walkableHeight = 2.0f;
    float walkableRadius = 0.5f;
    float walkableClimb = 0.4f;
    bool buildTree = true;
    bool heightMesh = false;  // header flag: detail triangles are a height mesh
    int linkCapacity = -1;    // -1: enough for every internal edge, four per border edge and off-mesh connection
    float quantFactor = 0.0f; // 0: the finest that keeps the tile within 16 bits
    int version = DT_NAVMESH_VERSION;
};

// The tile's data block (header and sections).
std::vector<unsigned char> BuildTileData(const dtNavMeshParams& params, const TileInput& tile);

struct TileSetEntry
{
    dtTileRef ref;
    std::vector<unsigned char> data;
};

// A tile set: header, parameters and the entries in order.
std::vector<unsigned char> BuildTileSet(const dtNavMeshParams& params, const std::vector<TileSetEntry>& entries);
// A tile set of these tiles, tile i baked into slot i with salt 1.
std::vector<unsigned char> BuildTileSet(const dtNavMeshParams& params, const std::vector<TileInput>& tiles);
// The reference of slot `slot` with salt `salt` under these parameters.
dtTileRef TileRefFor(const dtNavMeshParams& params, unsigned int slot, unsigned int salt = 1);

// An open grid of `columns` x `rows` unit squares with its lower corner at (x0, y, z0), as one tile's
// vertices and polygons appended to `tile`.
void AddGrid(TileInput& tile, float x0, float z0, float y, float cell, int columns, int rows);

// An open flat field at height y of tilesX x tilesZ square tiles of `tileSize`, each cut into
// cells x cells square polygons, with its corner at the origin; the parameters it was baked with
// are returned through `params`.
std::vector<unsigned char> BuildOpenField(int tilesX, int tilesZ, float tileSize, int cells, float y = 0.0f,
                                          dtNavMeshParams* params = nullptr);

// Two islands of unit squares in one tile of 20 units, x 0..8 and x 12..20 (z 0..20), with room in
// the polygon references for carved pieces; with `bakedLink` an off-mesh connection from
// (7.5, 0, 10) to (12.5, 0, 10) joins them.
std::vector<unsigned char> BuildTwoIslands(bool bakedLink);
} // namespace navmesh
