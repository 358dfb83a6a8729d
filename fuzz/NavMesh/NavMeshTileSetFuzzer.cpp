// Fuzz target: a navigation tile set as a navigation mesh asset hands it to the tile mesh
// (initTiles), then a nearest-polygon query, a short search and a straight path over whatever
// loaded. Seeds: tile sets the tile builder writes (a grid, an L over two tiles with an off-mesh
// connection, a tile without a tree).
#include <cstring>

#include "Runtime/NavMesh/Detour/DetourNavMeshQuery.h"
#include "fuzz/Common/FuzzTarget.h"
#include "tools/navmesh/NavMeshTileBuilder.h"

namespace
{
size_t g_Loaded = 0;
}

void KestoFuzzInitialize()
{
    SilenceFuzzConsole();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    dtNavMesh* mesh = dtAllocNavMesh();
    if (dtStatusSucceed(mesh->initTiles(data, static_cast<int>(size))) && mesh->getTileCount() > 0)
    {
        g_Loaded++;
        dtNavMeshQuery* query = dtAllocNavMeshQuery(mesh, 128);
        if (query != nullptr)
        {
            dtQueryFilter f;
            const float a[3] = {0.5f, 0, 0.5f}, b[3] = {2.5f, 0, 1.5f}, ext[3] = {2, 2, 2};
            dtPolyRef ra = 0, rb = 0;
            query->findNearestPoly(a, ext, &f, &ra, nullptr);
            query->findNearestPoly(b, ext, &f, &rb, nullptr);
            if (ra != 0 && rb != 0 && dtStatusInProgress(query->initSlicedFindPath(ra, rb, a, b, &f)))
            {
                query->updateSlicedFindPath(256, nullptr);
                dtPolyRef path[64];
                int n = 0;
                query->finalizeSlicedFindPath(path, &n, 64);
                float pts[16 * 3];
                int m = 0;
                if (n > 0)
                    query->findStraightPath(a, b, path, n, pts, nullptr, nullptr, &m, 16);
            }
            dtFreeNavMeshQuery(query);
        }
    }
    dtFreeNavMesh(mesh);
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    using namespace navmesh;
    std::vector<std::vector<uint8_t>> seeds;
    dtNavMeshParams p{};
    p.tileWidth = p.tileHeight = 4.0f;
    p.maxTiles = 4;
    p.maxPolys = 64;
    TileInput grid;
    AddGrid(grid, 0, 0, 0, 1.0f, 4, 4);
    seeds.push_back(BuildTileSet(p, std::vector<TileInput>{grid}));
    TileInput left, right;
    AddGrid(left, 0, 0, 0, 1.0f, 4, 2);
    right.x = 1;
    AddGrid(right, 4, 0, 0.2f, 1.0f, 2, 2);
    TileOffMesh con;
    const float s[3] = {1.5f, 0, 1.5f}, e[3] = {4.5f, 0.2f, 0.5f};
    std::memcpy(con.start, s, sizeof(s));
    std::memcpy(con.end, e, sizeof(e));
    left.offMesh.push_back(con);
    seeds.push_back(BuildTileSet(p, std::vector<TileInput>{left, right}));
    grid.buildTree = false;
    grid.heightMesh = true;
    seeds.push_back(BuildTileSet(p, std::vector<TileInput>{grid}));
    return seeds;
}

bool KestoFuzzReplayReached()
{
    return g_Loaded > 0;
}
