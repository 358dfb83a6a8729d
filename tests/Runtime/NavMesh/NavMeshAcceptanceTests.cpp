// The navigation core end to end on meshes written by the tile builder: an L corridor in one and
// two tiles, a 3 x 3 tile set with removal and restoring, broken tiles and sets, and dynamic links
// between islands.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/Runtime/NavMesh/NavMeshFixtures.h"

namespace
{
using namespace navmesh;

// Five unit squares: (0..3, 0..1) along +x, then (2..3, 1..3) along +z.
void AddL(TileInput& tile, int fromIndex, int toIndex)
{
    // Lower corners in walking order. A caller takes the half-open range from fromIndex to
    // toIndex, so several tiles can share out the L without repeating a square. The coordinates
    // stay those of the whole L whichever tile receives them.
    const float squares[5][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};
    for (int i = fromIndex; i < toIndex; ++i)
        tile.polys.push_back(Square(tile, squares[i][0], squares[i][1]));
}

// Expects the same route however the L is divided into tiles. Polygons are looked up by position
// instead of by fixed reference, because the references depend on the tile that holds them.
void ExpectLPath(dtNavMesh* mesh)
{
    NavQueryPtr q(dtAllocNavMeshQuery(mesh, 256));
    dtQueryFilter f;
    const float sp[3] = {0.5f, 0, 0.5f}, ep[3] = {2.5f, 0, 2.5f};
    const dtPolyRef s = NearestRef(*q, 0.5f, 0, 0.5f), e = NearestRef(*q, 2.5f, 0, 2.5f);
    ASSERT_NE(s, 0u);
    ASSERT_NE(e, 0u);
    std::vector<dtPolyRef> path;
    const dtStatus st = FindPath(*q, s, e, sp, ep, f, path);
    // Compared for equality, so a partial result or another detail bit beside success would fail
    // too.
    EXPECT_EQ(st, DT_SUCCESS);
    ASSERT_EQ(path.size(), 5u);
    // The path must visit the squares in order, from the start through the bend to the end, and
    // each square's centre finds its polygon.
    const float centres[5][2] = {{0.5f, 0.5f}, {1.5f, 0.5f}, {2.5f, 0.5f}, {2.5f, 1.5f}, {2.5f, 2.5f}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(path[i], NearestRef(*q, centres[i][0], 0, centres[i][1])) << i;

    float pts[16 * 3];
    unsigned char flags[16];
    dtPolyRef refs[16];
    int n = 0;
    EXPECT_EQ(q->findStraightPath(sp, ep, path.data(), 5, pts, flags, refs, &n, 16), DT_SUCCESS);
    // Three points: the start, the inner corner of the L at (2, 1) and the end. The direct line
    // would leave the corridor, since at x = 2 it is already at z = 2, so the string is pulled
    // tight around that corner.
    ASSERT_EQ(n, 3);
    EXPECT_FLOAT_EQ(pts[0], 0.5f);
    EXPECT_FLOAT_EQ(pts[2], 0.5f);
    EXPECT_EQ(flags[0], DT_STRAIGHTPATH_START);
    EXPECT_EQ(refs[0], s);
    EXPECT_FLOAT_EQ(pts[3], 2.0f);
    EXPECT_FLOAT_EQ(pts[4], 0.0f);
    EXPECT_FLOAT_EQ(pts[5], 1.0f);
    // A plain corner has neither the start nor the end flag.
    EXPECT_EQ(flags[1], 0);
    EXPECT_FLOAT_EQ(pts[6], 2.5f);
    EXPECT_FLOAT_EQ(pts[8], 2.5f);
    EXPECT_EQ(flags[2], DT_STRAIGHTPATH_END);
    // The end point has no polygon to go on to, so its reference is 0.
    EXPECT_EQ(refs[2], 0u);
}

TEST(NavMeshAcceptance, LCorridorInOneTileAndSplitOverTwo)
{
    {
        const dtNavMeshParams params = GridParams(3.0f, 1, 8);
        TileInput tile;
        AddL(tile, 0, 5);
        NavMeshPtr mesh = LoadSet(BuildTileSet(params, std::vector<TileInput>{tile}));
        ASSERT_TRUE(mesh);
        ExpectLPath(mesh.get());
    }
    {
        // Tiles of 3 x 1.5: the first two squares and a half below z = 1.5 ... here split at z = 1.
        dtNavMeshParams params = GridParams(3.0f, 4, 8);
        // Tiles 3 wide and 1 deep have borders at z = 1 and z = 2. Squares 0 to 2 fall in row 0,
        // square 3 in row 1 and square 4 in row 2, so the last two steps of the path need links
        // between tiles.
        params.tileHeight = 1.0f;
        TileInput low, high, higher;
        AddL(low, 0, 3);
        high.y = 1;
        AddL(high, 3, 4);
        higher.y = 2;
        AddL(higher, 4, 5);
        NavMeshPtr mesh = LoadSet(BuildTileSet(params, std::vector<TileInput>{low, high, higher}));
        ASSERT_TRUE(mesh);
        ExpectLPath(mesh.get());
    }
}

std::vector<TileInput> ThreeByThree()
{
    return TileGrid(3, 3);
}

// Removing a tile must make its old references invalid for good, even after the same tile returns
// to the same slot. Paths have to avoid the hole in the meantime and use the centre again
// afterwards.
TEST(NavMeshAcceptance, ThreeByThreeTilesRemoveAndRestoreCentre)
{
    const dtNavMeshParams params = GridParams(1.0f, 9, 4);
    const std::vector<unsigned char> set = BuildTileSet(params, ThreeByThree());
    NavMeshPtr mesh = LoadSet(set);
    ASSERT_TRUE(mesh);
    NavQueryPtr q(dtAllocNavMeshQuery(mesh.get(), 256));
    dtQueryFilter f;
    const float sp[3] = {0.5f, 0, 0.5f}, ep[3] = {2.5f, 0, 2.5f};
    const dtPolyRef s = NearestRef(*q, 0.5f, 0, 0.5f), e = NearestRef(*q, 2.5f, 0, 2.5f);
    std::vector<dtPolyRef> path;
    EXPECT_EQ(FindPath(*q, s, e, sp, ep, f, path), DT_SUCCESS);
    // Tiles join at sides and not at corners, so two steps along x and two along z visit five
    // polygons. The same number is possible around the outside, which is why the length stays 5
    // once the centre is gone.
    EXPECT_EQ(path.size(), 5u);

    const dtPolyRef centre = NearestRef(*q, 1.5f, 0, 1.5f);
    ASSERT_EQ(mesh->decodePolyIdTile(centre), 4u);
    // The salt is part of a reference, so it shows whether a reference dates from before the
    // removal. It is read now because the slot's salt will have moved on.
    const unsigned int oldSalt = mesh->getTile(4)->salt;
    ASSERT_EQ(mesh->removeTile(mesh->getTileRef(mesh->getTile(4)), nullptr, nullptr), DT_SUCCESS);
    EXPECT_EQ(mesh->getTileByRef(centre), nullptr);
    EXPECT_FALSE(mesh->isValidPolyRef(centre));
    EXPECT_EQ(FindPath(*q, s, e, sp, ep, f, path), DT_SUCCESS); // around the hole
    EXPECT_EQ(path.size(), 5u);

    // Restoring takes the bytes of the whole set plus the index of the tile to bring back, and
    // puts it in slot 4 again.
    EXPECT_EQ(mesh->restoreTile(set.data(), static_cast<int>(set.size()), 4), DT_SUCCESS);
    const dtPolyRef restored = NearestRef(*q, 1.5f, 0, 1.5f);
    EXPECT_EQ(mesh->decodePolyIdTile(restored), 4u);
    // One removal and one restoring raise the salt by one in total. The slot number matches the
    // old reference but the salt does not, so that reference stays invalid.
    EXPECT_EQ(mesh->getTile(4)->salt, oldSalt + 1);
    EXPECT_FALSE(mesh->isValidPolyRef(centre));
    EXPECT_EQ(FindPath(*q, s, restored, sp, ep, f, path), DT_SUCCESS);
    // The start, one side neighbour and the centre.
    EXPECT_EQ(path.size(), 3u);
}

// Two refusals: a tile with another version number, and a set whose entry is longer than its data.
// The expected statuses differ, so the reason is checked as well as the failure, and neither mesh
// may hold a tile afterwards.
TEST(NavMeshAcceptance, BrokenTileAndSetAreRefused)
{
    const dtNavMeshParams params = GridParams(1.0f, 1, 4);
    TileInput t;
    t.polys.push_back(Square(t, 0, 0));
    t.version = 12;
    std::vector<unsigned char> old = BuildTileData(params, t);
    NavMeshPtr mesh(dtAllocNavMesh());
    ASSERT_EQ(mesh->init(&params, 1), DT_SUCCESS);
    // Backed by whole ints so that the tile's header and arrays are aligned, with the byte count
    // rounded up to full words: 5 bytes would take 2. The flags passed below are 0, so the mesh
    // does not take ownership and the vector keeps the memory.
    std::vector<unsigned int> aligned((old.size() + 3) / 4);
    std::memcpy(aligned.data(), old.data(), old.size());
    EXPECT_EQ(
        mesh->addTile(reinterpret_cast<unsigned char*>(aligned.data()), static_cast<int>(old.size()), 0, 0, nullptr),
        0x80000002u);
    EXPECT_EQ(mesh->getTileCount(), 0);

    t.version = DT_NAVMESH_VERSION;
    std::vector<unsigned char> set = BuildTileSet(params, std::vector<TileInput>{t});
    const int size = static_cast<int>(set.size());
    int entrySize;
    // Copied out and back with memcpy, since the bytes in the set need not be aligned for an int.
    std::memcpy(&entrySize, set.data() + 44, 4);
    entrySize += 1; // runs one byte past the set
    std::memcpy(set.data() + 44, &entrySize, 4);
    NavMeshPtr broken(dtAllocNavMesh());
    EXPECT_EQ(broken->initTiles(set.data(), size), 0x80000008u);
    EXPECT_EQ(broken->getTileCount(), 0);
}

// Two squares with a gap from x = 1 to x = 2. The search reaches the second one just while the
// link exists.
TEST(NavMeshAcceptance, DynamicLinkJoinsTwoIslands)
{
    const dtNavMeshParams params = GridParams(4.0f, 1, 8);
    TileInput t;
    t.polys.push_back(Square(t, 0, 0));
    t.polys.push_back(Square(t, 2, 0));
    NavMeshPtr mesh = LoadSet(BuildTileSet(params, std::vector<TileInput>{t}));
    ASSERT_TRUE(mesh);
    NavQueryPtr q(dtAllocNavMeshQuery(mesh.get(), 256));
    dtQueryFilter f;
    const float sp[3] = {0.5f, 0, 0.5f}, ep[3] = {2.5f, 0, 0.5f};
    const dtPolyRef s = NearestRef(*q, 0.5f, 0, 0.5f), e = NearestRef(*q, 2.5f, 0, 0.5f);
    std::vector<dtPolyRef> path;
    // With no way across, the search still succeeds but reports that its path stops short of the
    // end.
    EXPECT_EQ(FindPath(*q, s, e, sp, ep, f, path), DT_SUCCESS | DT_PARTIAL_RESULT);

    const unsigned int counter = mesh->getModificationCounter();
    // The link's ends lie 0.1 inside the facing sides, so each one lands on a polygon of its own
    // island.
    const float a[3] = {0.9f, 0, 0.5f}, b[3] = {2.1f, 0, 0.5f};
    const dtPolyRef link = mesh->AddDynamicOffMeshLink(a, b, 77, true, 0);
    ASSERT_NE(link, 0u);
    EXPECT_EQ(FindPath(*q, s, e, sp, ep, f, path), DT_SUCCESS);
    // The link counts as a polygon of the path, between the two squares.
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[1], link);
    float pts[8 * 3];
    unsigned char flags[8];
    dtPolyRef refs[8];
    int n = 0;
    EXPECT_EQ(q->findStraightPath(sp, ep, path.data(), 3, pts, flags, refs, &n, 8), DT_SUCCESS);
    bool found = false;
    for (int i = 0; i < n; ++i)
    {
        // The point where the path enters the link is marked with this flag. It must be the link's
        // near end, with the link's own reference.
        if (flags[i] == DT_STRAIGHTPATH_OFFMESH_CONNECTION)
        {
            found = true;
            EXPECT_FLOAT_EQ(pts[i * 3 + 0], 0.9f);
            EXPECT_FLOAT_EQ(pts[i * 3 + 2], 0.5f);
            EXPECT_EQ(refs[i], link);
        }
    }
    EXPECT_TRUE(found);

    mesh->RemoveDynamicOffMeshLink(link);
    EXPECT_EQ(FindPath(*q, s, e, sp, ep, f, path), DT_SUCCESS | DT_PARTIAL_RESULT);
    // Adding and removing the link each count as one modification. The searches in between do not
    // count.
    EXPECT_EQ(mesh->getModificationCounter(), counter + 2);
}
} // namespace
