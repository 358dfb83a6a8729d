// Edge cases of restoring tiles, the spatial queries, surface moves and raycasts, each on a small
// mesh whose answer is worked out by hand.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "tests/Runtime/NavMesh/NavMeshFixtures.h"

namespace
{
using namespace navmesh;

// A one-tile mesh of unit squares at the given cells (x, z), with its query object.
struct Cells
{
    NavMeshPtr mesh;
    NavQueryPtr query;
    dtPolyRef base = 0;
};

Cells MakeCells(TileInput t)
{
    Cells c;
    const dtNavMeshParams params = GridParams(8.0f, 1, 64);
    c.mesh = LoadSet(BuildTileSet(params, std::vector<TileInput>{t}));
    c.query.reset(dtAllocNavMeshQuery(c.mesh.get(), 256));
    c.base = c.mesh->getPolyRefBase(c.mesh->getTile(0));
    return c;
}

TileInput SquaresAt(std::initializer_list<std::pair<int, int>> cells)
{
    TileInput t;
    for (const auto& [x, z] : cells)
        t.polys.push_back(Square(t, static_cast<float>(x), static_cast<float>(z)));
    return t;
}

// ---- tile locations ---------------------------------------------------------------------------

// Tiles at both ends of the range of tile coordinates are no neighbours: the step past an end
// leads nowhere instead of wrapping round to the other.
TEST(NavMeshTiles, NoNeighbourBeyondTheRangeOfTileCoordinates)
{
    TileInput low = SquaresAt({{0, 0}}), high = SquaresAt({{0, 0}});
    low.x = INT_MIN;
    low.y = INT_MIN;
    high.x = INT_MAX;
    high.y = INT_MAX;
    NavMeshPtr mesh = LoadSet(BuildTileSet(GridParams(8.0f, 2, 64), std::vector<TileInput>{low, high}));
    ASSERT_EQ(mesh->getTileCount(), 2);
    ASSERT_NE(mesh->getTileAt(INT_MIN, INT_MIN, 0), nullptr);
    ASSERT_NE(mesh->getTileAt(INT_MAX, INT_MAX, 0), nullptr);
    dtMeshTile* found[4];
    for (int side = 0; side < 8; ++side)
    {
        EXPECT_EQ(mesh->getNeighbourTilesAt(INT_MAX, INT_MAX, side, found, 4), 0) << side;
        EXPECT_EQ(mesh->getNeighbourTilesAt(INT_MIN, INT_MIN, side, found, 4), 0) << side;
    }
}

// ---- restoring tiles --------------------------------------------------------------------------

TEST(NavMeshRestore, EmptySlotGoesToTheHeadOfTheFreeList)
{
    const dtNavMeshParams params = GridParams(1.0f, 9, 4);
    const std::vector<TileInput> tiles = TileGrid(3, 3);
    const std::vector<unsigned char> set = BuildTileSet(params, tiles);
    NavMeshPtr mesh = LoadSet(set);
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->removeTile(TileRefFor(params, 4), nullptr, nullptr), DT_SUCCESS);
    ASSERT_EQ(mesh->removeTile(TileRefFor(params, 2), nullptr, nullptr), DT_SUCCESS);

    // Slot 4 is already empty, so nothing is removed and tile 4 goes to slot 2, which heads the
    // free list, keeping the salt its removal gave it.
    EXPECT_EQ(mesh->restoreTile(set.data(), static_cast<int>(set.size()), 4), DT_SUCCESS);
    EXPECT_EQ(mesh->getTileCount(), 8);
    EXPECT_EQ(mesh->getTile(4)->header, nullptr);
    EXPECT_EQ(mesh->getTile(4)->salt, 2u);
    EXPECT_EQ(mesh->getTileAt(1, 1, 0), mesh->getTile(2));
    EXPECT_EQ(mesh->getTile(2)->salt, 2u);
    EXPECT_EQ(mesh->getTileAt(2, 0, 0), nullptr);

    // An index beyond the set removes nothing.
    EXPECT_EQ(mesh->restoreTile(set.data(), static_cast<int>(set.size()), 9), DT_FAILURE);
    EXPECT_EQ(mesh->getTileCount(), 8);
}

TEST(NavMeshRestore, EmptyEntryLeavesTheSlotEmpty)
{
    const dtNavMeshParams params = GridParams(1.0f, 4, 4);
    TileInput a, b;
    a.polys.push_back(Square(a, 0, 0));
    b.x = 1;
    b.polys.push_back(Square(b, 1, 0));
    const std::vector<TileSetEntry> entries = {{TileRefFor(params, 0), BuildTileData(params, a)},
                                               {TileRefFor(params, 1), {}},
                                               {TileRefFor(params, 2), BuildTileData(params, b)}};
    const std::vector<unsigned char> set = BuildTileSet(params, entries);
    NavMeshPtr mesh = LoadSet(set);
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->getTileCount(), 2);
    EXPECT_EQ(mesh->restoreTile(set.data(), static_cast<int>(set.size()), 1), DT_FAILURE);
    EXPECT_EQ(mesh->getTileCount(), 2);
    EXPECT_EQ(mesh->getTile(1)->header, nullptr);
    // Restoring an occupied slot replaces its tile with a salt one higher.
    const unsigned int salt = mesh->getTile(2)->salt;
    EXPECT_EQ(mesh->restoreTile(set.data(), static_cast<int>(set.size()), 2), DT_SUCCESS);
    EXPECT_EQ(mesh->getTile(2)->salt, salt + 1);
    EXPECT_EQ(mesh->getTileCount(), 2);
}

// ---- spatial queries --------------------------------------------------------------------------

TEST(NavMeshSpatial, EdgeCases)
{
    // Two squares, the second a storey up, joined by an off-mesh connection whose ends lie on them
    // (linking snaps the ends onto the polygons they land on).
    TileInput t;
    AddGrid(t, 0, 0, 0, 1.0f, 1, 1);
    AddGrid(t, 2, 0, 1.0f, 1.0f, 1, 1);
    TileOffMesh con{};
    con.start[0] = 0.5f, con.start[1] = 0.0f, con.start[2] = 0.5f;
    con.end[0] = 2.5f, con.end[1] = 1.0f, con.end[2] = 0.5f;
    t.offMesh.push_back(con);
    Cells c = MakeCells(t);
    dtQueryFilter f;

    // No polygon in the box: success, reference 0 and the origin.
    const float away[3] = {6.0f, 0, 6.0f}, ext[3] = {0.5f, 0.5f, 0.5f};
    dtPolyRef ref = 99;
    float pt[3] = {7, 7, 7};
    EXPECT_EQ(c.query->findNearestPoly(away, ext, &f, &ref, pt), DT_SUCCESS);
    EXPECT_EQ(ref, 0u);
    EXPECT_EQ(pt[0], 0.0f);
    EXPECT_EQ(pt[1], 0.0f);
    EXPECT_EQ(pt[2], 0.0f);

    // The off-mesh polygon follows its ground polygons: its closest point is always an end.
    const dtPolyRef link = c.base | 2;
    const dtMeshTile* linkTile = nullptr;
    const dtPoly* linkPoly = nullptr;
    ASSERT_EQ(c.mesh->getTileAndPolyByRef(link, &linkTile, &linkPoly), DT_SUCCESS);
    ASSERT_EQ(linkPoly->getType(), DT_POLYTYPE_OFFMESH_CONNECTION);
    struct Case
    {
        float pos[3];
        float expected[3];
    };
    const Case cases[] = {{{0.9f, 0, 0.5f}, {0.5f, 0, 0.5f}}, {{2.0f, 0, 0.5f}, {2.5f, 1.0f, 0.5f}}};
    for (const Case& k : cases)
    {
        float closest[3];
        EXPECT_EQ(c.query->closestPointOnPoly(link, k.pos, closest), DT_SUCCESS);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(closest[i], k.expected[i]) << k.pos[0];
    }
    // Its height: the start's at the start, the mean of both halfway.
    float h = -1;
    const float atStart[3] = {0.5f, 0, 0.5f}, halfway[3] = {1.5f, 0.5f, 0.5f};
    EXPECT_EQ(c.query->getPolyHeight(link, atStart, &h), DT_SUCCESS);
    EXPECT_FLOAT_EQ(h, 0.0f);
    EXPECT_EQ(c.query->getPolyHeight(link, halfway, &h), DT_SUCCESS);
    EXPECT_FLOAT_EQ(h, 0.5f);

    // No room for results: count 0 and buffer too small.
    dtPolyRef result[1], parents[1];
    int n = 5;
    EXPECT_EQ(c.query->findLocalNeighbourhood(c.base, atStart, 2.0f, &f, result, parents, &n, 0),
              DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    EXPECT_EQ(n, 0);
}

TEST(NavMeshSpatial, HeightMeshWithoutHeightSourceUsesTheFan)
{
    // One sloped square, y = x; its detail triangles would be the same plane, so a wrong height
    // shows as a height off the plane (or the query position's own).
    TileInput t;
    const float v[] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0};
    t.verts.assign(v, v + 12);
    TilePolygon p;
    p.verts = {0, 1, 2, 3};
    t.polys.push_back(p);
    t.heightMesh = true;
    Cells c = MakeCells(t);
    const float pos[3] = {0.25f, 5.0f, 0.5f};
    float closest[3];
    EXPECT_EQ(c.query->closestPointOnPoly(c.base, pos, closest), DT_SUCCESS);
    EXPECT_NEAR(closest[0], 0.25f, 1e-6f);
    EXPECT_NEAR(closest[1], 0.25f, 1e-5f);
    EXPECT_NEAR(closest[2], 0.5f, 1e-6f);
}

// ---- surface moves and raycasts ---------------------------------------------------------------

TEST(NavMeshSurface, SearchCircleCutsTheLongWayRound)
{
    // A U: the target's square lies two cells above the start's, reachable only round the right.
    Cells c = MakeCells(SquaresAt({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}}));
    dtQueryFilter f;
    const float start[3] = {0.5f, 0, 0.5f}, target[3] = {0.5f, 0, 2.5f};
    float result[3];
    dtPolyRef visited[16];
    int nv = 0;
    // The circle (centre (0.5, 1.5), radius 1.001) takes in the first portal but not the second,
    // so the move ends on the start square's top wall below the target.
    EXPECT_EQ(c.query->moveAlongSurface(c.base, start, target, &f, result, visited, &nv, 16), DT_SUCCESS);
    EXPECT_FLOAT_EQ(result[0], 0.5f);
    EXPECT_FLOAT_EQ(result[2], 1.0f);
    ASSERT_EQ(nv, 1);
    EXPECT_EQ(visited[0], c.base);
}

TEST(NavMeshSurface, TargetBeyondAnExcludedPortal)
{
    TileInput t;
    AddGrid(t, 0, 0, 0, 1.0f, 3, 1);
    t.polys[1].flags = 2;
    Cells c = MakeCells(t);
    dtQueryFilter f;
    f.setIncludeFlags(1);
    const float start[3] = {0.5f, 0, 0.5f}, target[3] = {1.5f, 0, 0.3f};
    float result[3];
    dtPolyRef visited[8];
    int nv = 0;
    EXPECT_EQ(c.query->moveAlongSurface(c.base, start, target, &f, result, visited, &nv, 8), DT_SUCCESS);
    EXPECT_FLOAT_EQ(result[0], 1.0f);
    EXPECT_FLOAT_EQ(result[2], 0.3f);
    EXPECT_EQ(nv, 1);
}

TEST(NavMeshSurface, SimpleRaycastTieBetweenWallAndPortal)
{
    // Squares (0, 0), (1, 0) and (1, 1): the diagonal leaves the first square through its corner
    // (1, 1), where the top wall and the portal to the right cross the line at the same t.
    Cells c = MakeCells(SquaresAt({{0, 0}, {1, 0}, {1, 1}}));
    dtQueryFilter f;
    struct Case
    {
        const char* name;
        float end[3];
        float t;
        unsigned int flags;
        float normalZ;
        float cost;
    };
    const Case cases[] = {
        {"through the corner", {1.5f, 0, 1.5f}, 1.0f, 1u, 0.0f, std::sqrt(2.0f)},
        {"into the top wall", {0.5f, 0, 1.5f}, 0.5f, 0u, -1.0f, 0.5f},
    };
    const float start[3] = {0.5f, 0, 0.5f};
    for (const Case& k : cases)
    {
        float t = -1, normal[3] = {9, 9, 9}, cost = 0;
        unsigned int flags = 99;
        EXPECT_EQ(c.query->simpleRaycast(c.base, start, k.end, &f, &t, normal, &flags, &cost, nullptr), DT_SUCCESS)
            << k.name;
        EXPECT_NEAR(t, k.t, 1e-6f) << k.name;
        EXPECT_EQ(flags, k.flags) << k.name;
        EXPECT_EQ(normal[0], 0.0f) << k.name;
        EXPECT_EQ(normal[1], 0.0f) << k.name;
        EXPECT_NEAR(normal[2], k.normalZ, 1e-6f) << k.name;
        EXPECT_NEAR(cost, k.cost, 1e-5f) << k.name;
    }
}
} // namespace
