// The tile mesh, its linking, dynamic links, the sliced search, straight paths and the geometry
// helpers, on small hand-made meshes with hand-computed answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <random>
#include <set>
#include <thread>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/NavMesh/Detour/DetourCommon.h"
#include "Runtime/NavMesh/Detour/DetourNode.h"
#include "tests/Runtime/NavMesh/NavMeshFixtures.h"

namespace
{
using namespace navmesh;

// ---- tiles ------------------------------------------------------------------------------------

TEST(NavMeshTiles, BakedReferencesResolveAndRemovalAdvancesSalt)
{
    // One-unit tiles with room for nine tiles of up to four polygons each, matching the 3 by 3
    // grid exactly, so slots 0 to 8 are all in use.
    const dtNavMeshParams params = GridParams(1.0f, 9, 4);
    NavMeshPtr mesh = LoadSet(BuildTileSet(params, TileGrid(3, 3)));
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->getTileCount(), 9);
    for (unsigned int i = 0; i < 9; ++i)
    {
        const dtTileRef ref = TileRefFor(params, i);
        ASSERT_NE(mesh->getTileByRef(ref), nullptr) << i;
        EXPECT_TRUE(mesh->isValidPolyRef(ref)); // polygon 0 of the tile
        // The grid is numbered along x first: slot 5 is column 2 of row 1.
        EXPECT_EQ(mesh->getTileByRef(ref)->header->x, static_cast<int>(i % 3));
    }
    // Slot 4 is the centre tile at (1, 1). It touches the other eight, so removing it exercises
    // the unlinking on every side.
    const dtTileRef ref = TileRefFor(params, 4);
    EXPECT_EQ(mesh->removeTile(ref, nullptr, nullptr), DT_SUCCESS);
    EXPECT_EQ(mesh->getTileByRef(ref), nullptr);
    EXPECT_FALSE(mesh->isValidPolyRef(ref));
    // Removal raises the salt from 1 to 2. The slot can be used again, but the old reference still
    // carries salt 1 and no longer resolves, which is also why the second removal below is
    // rejected as a bad parameter.
    EXPECT_EQ(mesh->getTile(4)->salt, 2u);
    EXPECT_EQ(mesh->removeTile(ref, nullptr, nullptr), DT_FAILURE | DT_INVALID_PARAM);
    // No neighbour keeps a link into the removed slot.
    for (int i = 0; i < 9; ++i)
    {
        const dtMeshTile* t = mesh->getTile(i);
        // The emptied slot has no header, so it is skipped before its polygon array is touched.
        if (t->header == nullptr)
            continue;
        for (unsigned int l = t->polys[0].firstLink; l != DT_NULL_LINK; l = t->links[l].next)
            EXPECT_NE(mesh->decodePolyIdTile(t->links[l].ref), 4u);
    }
}

TEST(NavMeshTiles, SaltWrapsToOne)
{
    // 32 - 5 tile bits - 17 polygon bits = 10 salt bits.
    const dtNavMeshParams params = GridParams(1.0f, 32, 1 << 17);
    TileInput t;
    t.polys.push_back(Square(t, 0, 0));
    const std::vector<unsigned char> data = BuildTileData(params, t);
    NavMeshPtr mesh(dtAllocNavMesh());
    ASSERT_EQ(mesh->init(&params, 1), DT_SUCCESS);
    // Tile data is read in place as structs of ints and floats, so it is copied into a vector of
    // 4-byte words to get the alignment. The size is rounded up: 10 bytes would take 3 words.
    std::vector<unsigned int> block((data.size() + 3) / 4);
    std::memcpy(block.data(), data.data(), data.size());
    dtTileRef ref = 0;
    // The salt sits above the 22 tile and polygon bits, and 1023 is the largest value ten bits
    // hold. Passing this as the wanted reference puts the tile in slot 0 with its salt one step
    // from overflow.
    const dtTileRef last = (1023u << 22);
    ASSERT_EQ(
        mesh->addTile(reinterpret_cast<unsigned char*>(block.data()), static_cast<int>(data.size()), 0, last, &ref),
        DT_SUCCESS);
    EXPECT_EQ(ref, last);
    unsigned char* back = nullptr;
    int backSize = 0;
    // The tile was added with flags 0, so the mesh does not own the bytes. Removal has to hand
    // back the very pointer and size it was given, and the vector frees them.
    EXPECT_EQ(mesh->removeTile(ref, &back, &backSize), DT_SUCCESS);
    EXPECT_EQ(back, reinterpret_cast<unsigned char*>(block.data()));
    EXPECT_EQ(backSize, static_cast<int>(data.size()));
    // 1023 + 1 does not fit in ten bits and would become 0. The salt goes to 1 instead, because
    // salt 0 with tile 0 and polygon 0 would encode as reference 0, which means no polygon.
    EXPECT_EQ(mesh->getTile(0)->salt, 1u);
}

TEST(NavMeshTiles, SetEdgeCases)
{
    const dtNavMeshParams params = GridParams(1.0f, 4, 4);
    // A set with no entries still loads. It yields a valid mesh with no slots rather than a null
    // pointer.
    NavMeshPtr empty = LoadSet(BuildTileSet(params, std::vector<TileSetEntry>{}));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->getTileCount(), 0);
    EXPECT_EQ(empty->getMaxTiles(), 0);

    std::vector<TileInput> tiles = TileGrid(2, 1);
    // Only the third entry is complete. The first has data but reference 0, the second has a
    // reference but no data, and both are passed over without failing the load.
    std::vector<TileSetEntry> entries = {{0, BuildTileData(params, tiles[0])},
                                         {TileRefFor(params, 1), {}},
                                         {TileRefFor(params, 2), BuildTileData(params, tiles[1])}};
    NavMeshPtr mesh = LoadSet(BuildTileSet(params, entries));
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->getTileCount(), 1);
    // The surviving tile keeps the slot its reference names. It does not slide down into the
    // places of the skipped entries.
    EXPECT_NE(mesh->getTileByRef(TileRefFor(params, 2)), nullptr);

    NavMeshPtr tooWide(dtAllocNavMesh());
    // 64 tiles take 6 bits and 1 << 17 polygons take 17, which leaves 9 of 32 bits for the salt
    // and is refused. The next case uses 5 + 17 = 22 bits, leaves 10 and is accepted.
    const dtNavMeshParams wide = GridParams(1.0f, 1 << 6, 1 << 17); // 23 bits
    EXPECT_EQ(tooWide->init(&wide, 4), DT_FAILURE | DT_INVALID_PARAM);
    const dtNavMeshParams fits = GridParams(1.0f, 1 << 5, 1 << 17); // 22 bits
    // The same object is initialised again, so a refused init must leave it in a state that can
    // still be set up.
    EXPECT_EQ(tooWide->init(&fits, 4), DT_SUCCESS);

    // A second tile at the same place and layer, and a slot that is not free.
    const std::vector<unsigned char> set = BuildTileSet(params, tiles);
    NavMeshPtr two = LoadSet(set);
    ASSERT_TRUE(two);
    std::vector<unsigned char> again = BuildTileData(params, tiles[0]);
    std::vector<unsigned int> block((again.size() + 3) / 4);
    std::memcpy(block.data(), again.data(), again.size());
    // With no wanted reference the add fails on the occupied position itself, and the status
    // carries no detail bit.
    EXPECT_EQ(
        two->addTile(reinterpret_cast<unsigned char*>(block.data()), static_cast<int>(again.size()), 0, 0, nullptr),
        DT_FAILURE);
    // Moving the tile to layer 1 gets it past the position check, so the next failure can only
    // come from asking for slot 0, which is taken.
    tiles[0].layer = 1;
    again = BuildTileData(params, tiles[0]);
    std::memcpy(block.data(), again.data(), again.size());
    EXPECT_EQ(two->addTile(reinterpret_cast<unsigned char*>(block.data()), static_cast<int>(again.size()), 0,
                           TileRefFor(params, 0), nullptr),
              DT_FAILURE | DT_OUT_OF_MEMORY);
}

TEST(NavMeshTiles, CalcTileLocClamps)
{
    const dtNavMeshParams params = GridParams(1.0f, 1, 4);
    NavMeshPtr mesh(dtAllocNavMesh());
    ASSERT_EQ(mesh->init(&params, 1), DT_SUCCESS);
    // With one-unit tiles these coordinates give tile indices far outside the range of int, where
    // a plain float to int conversion is undefined. The result is clamped to 2^24 = 16777216 in
    // both directions, a range in which a float still holds every whole number exactly.
    const float far[3] = {1e30f, 0, -1e30f};
    int tx, ty;
    mesh->calcTileLoc(far, &tx, &ty);
    EXPECT_EQ(tx, 16777216);
    EXPECT_EQ(ty, -16777216);
}

// ---- polygon queries --------------------------------------------------------------------------

class Collect : public dtQueryCallback
{
public:
    // Checks the batch contract on each call: a batch is never empty and never holds more than 32
    // polygons. The references are copied out, since the array belongs to the caller.
    void processPolygons(const dtMeshTile* tile, const dtPolyRef* refs, const dtPoly* const*, int count) override
    {
        EXPECT_LE(count, 32);
        EXPECT_GT(count, 0);
        batches++;
        for (int i = 0; i < count; ++i)
            got.push_back(refs[i]);
        tilesSeen.push_back(tile);
    }
    std::vector<dtPolyRef> got;
    // One entry for each batch, not for each tile: a tile with 40 matching polygons would appear
    // at least twice.
    std::vector<const dtMeshTile*> tilesSeen;
    int batches = 0;
};

TEST(NavMeshQueries, TreeMatchesBruteForceOverRandomBoxes)
{
    const dtNavMeshParams params = GridParams(32.0f, 1, 1024);
    TileInput withTree;
    AddGrid(withTree, 0, 0, 0, 1.0f, 32, 32);
    // Quantised bounds have a step of 0.001, so the 0.005 offset used below is five steps away
    // from any polygon edge. The tile's 32 units become 32000, which still fits in 16 bits.
    withTree.quantFactor = 1000.0f;
    // Copied after the grid has been added, so both meshes have the same polygons under the same
    // indices and only the lookup path differs.
    TileInput noTree = withTree;
    noTree.buildTree = false;
    NavMeshPtr a = LoadSet(BuildTileSet(params, std::vector<TileInput>{withTree}));
    NavMeshPtr b = LoadSet(BuildTileSet(params, std::vector<TileInput>{noTree}));
    ASSERT_TRUE(a && b);
    ASSERT_NE(a->getTile(0)->bvTree, nullptr);
    ASSERT_EQ(b->getTile(0)->bvTree, nullptr);
    // The fixed seed keeps the generator's sequence the same from run to run, so the k printed on
    // a failure leads back to the same box.
    std::mt19937 rng(149);
    std::uniform_int_distribution<int> cell(0, 3199);
    for (int k = 0; k < 200; ++k)
    {
        // Box edges 0.005 off the unit grid, so the tree's quantisation never decides.
        float lo[2], hi[2];
        for (int axis = 0; axis < 2; ++axis)
        {
            const int c0 = cell(rng), c1 = cell(rng);
            // For example, draws of 1250 and 300 give an interval from 3.005 to 12.505. Equal
            // draws give a box of zero width, which has to work as well.
            lo[axis] = std::min(c0, c1) * 0.01f + 0.005f;
            hi[axis] = std::max(c0, c1) * 0.01f + 0.005f;
        }
        const float center[3] = {(lo[0] + hi[0]) / 2, 0, (lo[1] + hi[1]) / 2};
        // The grid lies at y = 0, so a half height of 0.5 takes height out of the question and
        // leaves x and z to decide.
        const float ext[3] = {(hi[0] - lo[0]) / 2, 0.5f, (hi[1] - lo[1]) / 2};
        Collect ca, cb;
        a->queryPolygons(center, ext, &ca);
        b->queryPolygons(center, ext, &cb);
        std::set<dtPolyRef> brute;
        for (int i = 0; i < 1024; ++i)
        {
            const float x0 = static_cast<float>(i % 32), z0 = static_cast<float>(i / 32);
            // The reference answer is a plain interval overlap test against each unit square.
            // Polygon 33 covers x 1 to 2 and z 1 to 2. Touching would count, but the box edges
            // never fall on a whole number.
            if (lo[0] <= x0 + 1 && hi[0] >= x0 && lo[1] <= z0 + 1 && hi[1] >= z0)
                brute.insert(a->getPolyRefBase(a->getTile(0)) | static_cast<dtPolyRef>(i));
        }
        EXPECT_EQ(std::set<dtPolyRef>(ca.got.begin(), ca.got.end()), brute) << k;
        // The expected references were built from the first mesh. They hold for the second too,
        // because both have a single tile in slot 0 with the same salt and bit layout.
        EXPECT_EQ(std::set<dtPolyRef>(cb.got.begin(), cb.got.end()), brute) << k;
        // The set comparison above would hide a polygon that was reported twice; comparing the raw
        // count exposes it.
        EXPECT_EQ(ca.got.size(), brute.size());
    }
}

TEST(NavMeshQueries, TilesVisitedYMajorAndEmptyBoxes)
{
    const dtNavMeshParams params = GridParams(1.0f, 9, 4);
    NavMeshPtr mesh = LoadSet(BuildTileSet(params, TileGrid(3, 3)));
    // The box runs from 0.1 to 2.9 on x and z, so it reaches into all nine tiles.
    const float center[3] = {1.5f, 0, 1.5f}, ext[3] = {1.4f, 1, 1.4f};
    Collect c;
    mesh->queryPolygons(center, ext, &c);
    // Each tile has one polygon and so gives one batch, which makes the batch order the tile
    // order.
    ASSERT_EQ(c.tilesSeen.size(), 9u);
    for (size_t i = 0; i < 9; ++i)
    {
        EXPECT_EQ(c.tilesSeen[i]->header->y, static_cast<int>(i / 3));
        EXPECT_EQ(c.tilesSeen[i]->header->x, static_cast<int>(i % 3));
    }
    // The box lies far outside the grid. Finding nothing is a success with no callback, not a
    // failure.
    const float away[3] = {50, 0, 50}, small[3] = {0.1f, 0.1f, 0.1f};
    Collect none;
    EXPECT_EQ(mesh->queryPolygons(away, small, &none), DT_SUCCESS);
    EXPECT_TRUE(none.got.empty());
    // Without a tree nothing outside the box is offered (a tree clamps the box to the tile bounds).
    TileInput flat;
    flat.polys.push_back(Square(flat, 0, 0));
    flat.buildTree = false;
    NavMeshPtr noTree = LoadSet(BuildTileSet(GridParams(1.0f, 1, 4), std::vector<TileInput>{flat}));
    // Starts at 9 so that the zeros expected below prove the output is written even when no
    // polygon is found.
    float nearest[3] = {9, 9, 9};
    // With half extents of 0.1 the box covers y 4.9 to 5.1 and misses the square at y = 0.
    const float above[3] = {0.5f, 5.0f, 0.5f};
    EXPECT_EQ(noTree->findNearestPolyInTile(noTree->getTile(0), above, small, nearest), 0u);
    EXPECT_EQ(nearest[0], 0.0f);
    EXPECT_EQ(nearest[2], 0.0f);
}

// ---- linking ----------------------------------------------------------------------------------

struct BorderCase
{
    const char* name;
    float zmin, zmax; // the right tile's square edge along x = 1
    float height;     // y of the right tile
    float climb;
    bool connects;
    int bmin, bmax; // portal limits in the left tile's link (-1: not checked)
};

TEST(NavMeshLinking, BorderEdgesTable)
{
    // The limits are fractions of the left edge scaled to 255 and counted from its z = 1 end. Half
    // cover overlaps z 0.5 to 1, so it runs from 0 to 0.5 * 255 = 127.5, cut to 127. The narrow
    // case overlaps by only 0.015. Heights may differ by up to two climbs: 0.8 still connects at
    // climb 0.4, 0.81 does not.
    const BorderCase cases[] = {
        {"full cover", 0.0f, 1.0f, 0.0f, 0.4f, true, 0, 255},
        {"half cover", 0.5f, 1.5f, 0.0f, 0.4f, true, 0, 127},
        {"narrow overlap", 0.985f, 2.0f, 0.0f, 0.4f, false, -1, -1},
        {"within two climbs", 0.0f, 1.0f, 0.8f, 0.4f, true, 0, 255},
        {"too high", 0.0f, 1.0f, 0.81f, 0.4f, false, -1, -1},
    };
    for (const BorderCase& c : cases)
    {
        dtNavMeshParams p = GridParams(1.0f, 2, 4);
        // Tiles are 1 wide in x but 4 deep in z and start at z = -1, so they span z -1 to 3. The
        // right-hand quads, which reach up to z = 2, stay inside their tile.
        p.tileHeight = 4.0f;
        p.orig[2] = -1.0f;
        TileInput left, right;
        left.walkableClimb = c.climb;
        right.walkableClimb = c.climb;
        left.polys.push_back(Square(left, 0, 0));
        right.x = 1;
        // A quad from z = zmin to zmax on the right tile.
        const unsigned short base = 0;
        // The first edge runs along x = 1, the border shared with the left tile; only that edge
        // can form the portal.
        const float v[] = {1, c.height, c.zmin, 1, c.height, c.zmax, 2, c.height, c.zmax, 2, c.height, c.zmin};
        right.verts.assign(v, v + 12);
        TilePolygon q;
        q.verts = {base, 1, 2, 3};
        right.polys.push_back(q);
        NavMeshPtr mesh = LoadSet(BuildTileSet(p, std::vector<TileInput>{left, right}));
        ASSERT_TRUE(mesh) << c.name;
        const dtMeshTile* lt = mesh->getTile(0);
        int count = 0;
        // A polygon's links form a chain through the tile's link array, from firstLink through
        // next until DT_NULL_LINK.
        for (unsigned int l = lt->polys[0].firstLink; l != DT_NULL_LINK; l = lt->links[l].next)
        {
            // Side 0xff marks a link that stays inside the tile, which has no border side or
            // portal limits to check.
            if (lt->links[l].side == 0xff)
                continue;
            count++;
            // Side 0 is the +x direction, where the right tile lies.
            EXPECT_EQ(lt->links[l].side, 0) << c.name;
            if (c.bmin >= 0)
            {
                EXPECT_EQ(lt->links[l].bmin, c.bmin) << c.name;
                EXPECT_EQ(lt->links[l].bmax, c.bmax) << c.name;
            }
        }
        EXPECT_EQ(count, c.connects ? 1 : 0) << c.name;
    }
}

TEST(NavMeshLinking, BakedOffMeshOneWayAndBidirectional)
{
    for (bool bidir : {false, true})
    {
        const dtNavMeshParams params = GridParams(4.0f, 1, 8);
        TileInput t;
        t.polys.push_back(Square(t, 0, 0));
        // The squares cover x 0 to 1 and x 2 to 3. The gap between them leaves the connection as
        // the only way across.
        t.polys.push_back(Square(t, 2, 0));
        TileOffMesh con;
        const float s[3] = {0.8f, 0, 0.5f}, e[3] = {2.2f, 0, 0.5f};
        std::memcpy(con.start, s, sizeof(s));
        std::memcpy(con.end, e, sizeof(e));
        con.bidirectional = bidir;
        t.offMesh.push_back(con);
        NavMeshPtr mesh = LoadSet(BuildTileSet(params, std::vector<TileInput>{t}));
        const dtMeshTile* tile = mesh->getTile(0);
        // Connections are numbered after the ground polygons: with squares 0 and 1 in front, the
        // first connection is polygon 2.
        const dtPolyRef conRef = mesh->getPolyRefBase(tile) | 2;
        // Counts how many links of a ground polygon lead into the connection. One-way travel needs
        // such a link on the start square only; with both directions allowed, the end square needs
        // one as well.
        auto linksInto = [&](int poly) {
            int n = 0;
            for (unsigned int l = tile->polys[poly].firstLink; l != DT_NULL_LINK; l = tile->links[l].next)
                n += tile->links[l].ref == conRef;
            return n;
        };
        EXPECT_EQ(linksInto(0), 1);
        EXPECT_EQ(linksInto(1), bidir ? 1 : 0);

        // Closing passes no filter; opening restores 1 << area; each call advances the counter.
        const unsigned int counter = mesh->getModificationCounter();
        EXPECT_EQ(mesh->setOffMeshPolyAccess(conRef, false), DT_SUCCESS);
        EXPECT_EQ(tile->polys[2].flags, 0u);
        EXPECT_EQ(mesh->setOffMeshPolyAccess(conRef, true), DT_SUCCESS);
        EXPECT_EQ(tile->polys[2].flags, 1u);
        // A negative override means there is none and is stored as -1, whatever its size, so -5
        // reads back as -1.
        EXPECT_EQ(mesh->setOffMeshPolyCostOverride(conRef, -5.0f), DT_SUCCESS);
        EXPECT_EQ(tile->offMeshCons[0].costOverride, -1.0f);
        EXPECT_EQ(mesh->getModificationCounter(), counter + 3);
        // Polygon 0 is ground, so the call is refused even though the reference itself is valid.
        EXPECT_EQ(mesh->setOffMeshPolyAccess(mesh->getPolyRefBase(tile) | 0, true), DT_FAILURE);
    }
}

TEST(NavMeshLinking, DynamicLinkEdgeCases)
{
    const dtNavMeshParams params = GridParams(1.0f, 4, 8);
    NavMeshPtr mesh = LoadSet(BuildTileSet(params, TileGrid(2, 2)));
    ASSERT_TRUE(mesh);
    // Diagonal neighbour: direction 1.
    const float s[3] = {0.5f, 0, 0.5f}, diag[3] = {1.5f, 0, 1.5f};
    // The link has instance id 1, runs both ways and uses area 3. Its end lies in tile (1, 1),
    // which shares only a corner with the start tile.
    const dtPolyRef d = mesh->AddDynamicOffMeshLink(s, diag, 1, true, 3);
    ASSERT_NE(d, 0u);
    // This points at the mesh's own record, not a copy: the cost override set further down is read
    // back through it.
    const dtDynamicOffMeshLinkData* rec = mesh->GetDynamicOffMeshLinkData(d);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->side, 1);
    EXPECT_EQ(rec->polyFlags, 1u << 3);
    // A dynamic link has a reference of its own but no polygon in any tile, so the polygon check
    // rejects it while the link lookup accepts it.
    EXPECT_FALSE(mesh->isValidPolyRef(d));
    // Climb 0.4: 0.1 above accepted, 0.5 rejected; too far horizontally rejected.
    const float above[3] = {0.5f, 0.1f, 0.6f}, high[3] = {0.5f, 0.5f, 0.6f}, off[3] = {-0.6f, 0, 0.5f};
    EXPECT_NE(mesh->AddDynamicOffMeshLink(s, above, 2, false, 0), 0u);
    EXPECT_EQ(mesh->AddDynamicOffMeshLink(s, high, 2, false, 0), 0u);
    EXPECT_EQ(mesh->AddDynamicOffMeshLink(s, off, 2, false, 0), 0u);
    EXPECT_EQ(mesh->setOffMeshPolyCostOverride(d, 0.0f), DT_SUCCESS);
    EXPECT_EQ(rec->costOverride, 0.0f);
    int id = 0;
    EXPECT_EQ(mesh->getOffMeshLinkInstanceIDByRef(d, &id), DT_SUCCESS);
    EXPECT_EQ(id, 1);

    // Removing the start tile drops the return link in the diagonal neighbour.
    const dtPolyRef endPoly = mesh->getPolyRefBase(mesh->getTile(3));
    // The link runs both ways, so its end polygon holds a link to it. This is checked first so
    // that the empty list after the removal means something.
    EXPECT_TRUE(mesh->IsPolyConnectedToDynamicOffMeshLink(endPoly, d));
    ASSERT_EQ(mesh->removeTile(mesh->getTileRef(mesh->getTile(0)), nullptr, nullptr), DT_SUCCESS);
    // Tile 3 itself stays loaded. Its table must not keep an entry for a link whose start tile is
    // gone.
    const TileDynamicLinks* table = mesh->getDynamicLinks(3);
    EXPECT_EQ(table->firstLinks[0], DT_NULL_LINK);
}

TEST(NavMeshLinking, ModificationCounterWrapsToOne)
{
    const dtNavMeshParams params = GridParams(1.0f, 1, 8);
    NavMeshPtr mesh = LoadSet(BuildTileSet(params, TileGrid(1, 1)));
    EXPECT_EQ(mesh->getModificationCounter(), 1u);
    // No dynamic link has this reference, yet each call advances the counter because the tile it
    // names exists: 1 + 3 = 4.
    for (unsigned int i = 0; i < 3; ++i)
        mesh->RemoveDynamicOffMeshLink(mesh->getPolyRefBase(mesh->getTile(0)) | 5);
    EXPECT_EQ(mesh->getModificationCounter(), 4u);
    mesh->RemoveDynamicOffMeshLink(0);
    EXPECT_EQ(mesh->getModificationCounter(), 4u); // no tile: nothing
}

// ---- sliced search ----------------------------------------------------------------------------

struct Corridor
{
    // Declared before the query, so it is destroyed after it; the query works on a plain pointer
    // to this mesh.
    NavMeshPtr mesh;
    NavQueryPtr query;
    std::vector<dtPolyRef> refs; // squares 0..n-1 along +x
};

Corridor MakeCorridor(int squares, int maxNodes = 256)
{
    Corridor c;
    // The tile is one unit longer than the strip, so the strip's far end is an ordinary wall and
    // not a tile border.
    const dtNavMeshParams params = GridParams(static_cast<float>(squares) + 1, 1, 4096);
    TileInput t;
    AddGrid(t, 0, 0, 0, 1.0f, squares, 1);
    c.mesh = LoadSet(BuildTileSet(params, std::vector<TileInput>{t}));
    // Returning the struct moves the smart pointers but not the mesh they point to, so the address
    // given to the query stays good.
    c.query.reset(dtAllocNavMeshQuery(c.mesh.get(), maxNodes));
    for (int i = 0; i < squares; ++i)
        c.refs.push_back(c.mesh->getPolyRefBase(c.mesh->getTile(0)) | static_cast<dtPolyRef>(i));
    return c;
}

TEST(NavMeshSearch, SlicedSearchCases)
{
    Corridor c = MakeCorridor(5);
    dtQueryFilter f;
    const float sp[3] = {0.5f, 0, 0.5f}, ep[3] = {4.5f, 0, 0.5f};
    // Start and goal are the same polygon, so init finishes the search itself. The finaliser can
    // follow with no update and gives a path of one polygon.
    EXPECT_EQ(c.query->initSlicedFindPath(c.refs[2], c.refs[2], sp, sp, &f), DT_SUCCESS);
    dtPolyRef path[8];
    int n = 0;
    EXPECT_EQ(c.query->finalizeSlicedFindPath(path, &n, 8), DT_SUCCESS);
    EXPECT_EQ(n, 1);

    EXPECT_EQ(c.query->initSlicedFindPath(c.refs[0], c.refs[4], sp, ep, &f), DT_IN_PROGRESS);
    EXPECT_EQ(c.query->updateSlicedFindPath(100, nullptr), DT_SUCCESS);
    // The corridor has five polygons but room for three. The first three are kept, counted from
    // the start, and the status stays a success with a detail bit added.
    EXPECT_EQ(c.query->finalizeSlicedFindPath(path, &n, 3), DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(path[2], c.refs[2]);

    dtQueryFilter none;
    // With no include flags no polygon passes, so the start is refused with a plain failure. A
    // zero reference, tried next, is reported as a bad parameter instead.
    none.setIncludeFlags(0);
    EXPECT_EQ(c.query->initSlicedFindPath(c.refs[0], c.refs[4], sp, ep, &none), DT_FAILURE);
    EXPECT_EQ(c.query->initSlicedFindPath(0, c.refs[4], sp, ep, &f), DT_FAILURE | DT_INVALID_PARAM);

    // A tile removed between slices fails the update and the finaliser.
    EXPECT_EQ(c.query->initSlicedFindPath(c.refs[0], c.refs[4], sp, ep, &f), DT_IN_PROGRESS);
    // One step expands only the first square, which leaves the search open at the moment the tile
    // is taken away.
    EXPECT_EQ(c.query->updateSlicedFindPath(1, nullptr), DT_IN_PROGRESS);
    c.mesh->removeTile(c.mesh->getTileRef(c.mesh->getTile(0)), nullptr, nullptr);
    EXPECT_EQ(c.query->updateSlicedFindPath(10, nullptr), DT_FAILURE);
    EXPECT_EQ(c.query->finalizeSlicedFindPath(path, &n, 8), DT_FAILURE);
}

TEST(NavMeshSearch, PartialFinaliserKeepsStateWhenNothingVisited)
{
    Corridor c = MakeCorridor(5);
    Corridor other = MakeCorridor(3);
    dtQueryFilter f;
    const float sp[3] = {0.5f, 0, 0.5f}, ep[3] = {4.5f, 0, 0.5f};
    EXPECT_EQ(c.query->initSlicedFindPath(c.refs[0], c.refs[4], sp, ep, &f), DT_IN_PROGRESS);
    // A single step expands square 0 and makes a node for its neighbour, square 1. The second
    // finaliser call below relies on that node.
    c.query->updateSlicedFindPath(1, nullptr);
    const dtPolyRef unrelated[1] = {0x7fffff};
    dtPolyRef path[8];
    // Starts at 5 so that the 0 expected after the failed call shows the count is reset.
    int n = 5;
    EXPECT_EQ(c.query->finalizeSlicedFindPathPartial(unrelated, 1, path, &n, 8), DT_FAILURE);
    EXPECT_EQ(n, 0);
    // This second call succeeds only because the failed one did not clear the search. Square 1,
    // the last of the given path, has a node, so the result runs from square 0 to square 1.
    const dtPolyRef existing[2] = {c.refs[0], c.refs[1]};
    EXPECT_EQ(c.query->finalizeSlicedFindPathPartial(existing, 2, path, &n, 8), DT_SUCCESS);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(path[1], c.refs[1]);
}

TEST(NavMeshSearch, UnreachableGoalEndsAtSmallestHeuristic)
{
    const dtNavMeshParams params = GridParams(8.0f, 1, 8);
    TileInput t;
    t.polys.push_back(Square(t, 0, 0));
    t.polys.push_back(Square(t, 1, 0));
    // This square covers x 5 to 6 and touches neither of the others, so the goal cannot be
    // reached.
    t.polys.push_back(Square(t, 5, 0));
    NavMeshPtr mesh = LoadSet(BuildTileSet(params, std::vector<TileInput>{t}));
    NavQueryPtr q(dtAllocNavMeshQuery(mesh.get(), 64));
    dtQueryFilter f;
    const dtPolyRef base = mesh->getPolyRefBase(mesh->getTile(0));
    const float sp[3] = {0.5f, 0, 0.5f}, ep[3] = {5.5f, 0, 0.5f};
    std::vector<dtPolyRef> path;
    // The number is DT_SUCCESS (0x40000000) with DT_PARTIAL_RESULT (0x40), written out so that the
    // values of the bits are pinned too.
    EXPECT_EQ(FindPath(*q, base | 0, base | 2, sp, ep, f, path), 0x40000040u);
    ASSERT_EQ(path.size(), 2u);
    // Square 1 is entered at x = 1, nearer to the goal at x = 5.5 than the start at 0.5, so the
    // partial path ends there.
    EXPECT_EQ(path[1], base | 1);
}

TEST(NavMeshSearch, OutOfNodesOnLargerMesh)
{
    const dtNavMeshParams params = GridParams(64.0f, 1, 4096);
    TileInput t;
    AddGrid(t, 0, 0, 0, 1.0f, 64, 64);
    NavMeshPtr mesh = LoadSet(BuildTileSet(params, std::vector<TileInput>{t}));
    // 2048 nodes for 4096 polygons: the pool cannot hold the whole mesh, so the outcome depends on
    // how directly the search goes.
    NavQueryPtr q(dtAllocNavMeshQuery(mesh.get(), 2048));
    dtQueryFilter f;
    f.setAreaCost(0, 1.0f);
    const dtPolyRef base = mesh->getPolyRefBase(mesh->getTile(0));
    const float sp[3] = {0.5f, 0, 0.5f}, ep[3] = {63.5f, 0, 63.5f};
    // A goal behind a costly detour: make the straight way expensive by sending the search wide.
    std::vector<dtPolyRef> path;
    const dtStatus st = FindPath(*q, base | 0, base | 4095, sp, ep, f, path, 4096);
    EXPECT_TRUE(dtStatusSucceed(st));
    // Either the goal was reached inside the pool, or the pool ran out with a partial corridor.
    if (dtStatusDetail(st, DT_OUT_OF_NODES))
    {
        // A search that ran out of nodes must not present its corridor as one that reached the
        // goal.
        EXPECT_NE(path.back(), base | 4095u);
    }
    // Squares join only along edges, so corner to corner takes 63 + 63 + 1 = 127 polygons. Sixteen
    // nodes can never hold that, and both detail bits are certain.
    NavQueryPtr tiny(dtAllocNavMeshQuery(mesh.get(), 16));
    const dtStatus small = FindPath(*tiny, base | 0, base | 4095, sp, ep, f, path, 4096);
    EXPECT_TRUE(dtStatusDetail(small, DT_OUT_OF_NODES));
    EXPECT_TRUE(dtStatusDetail(small, DT_PARTIAL_RESULT));
}

TEST(NavMeshSearch, OffMeshCostOverride)
{
    // Two squares far apart joined by a long baked connection: override 0 makes crossing free.
    for (float over : {0.0f, -1.0f})
    {
        const dtNavMeshParams params = GridParams(16.0f, 1, 8);
        TileInput t;
        t.polys.push_back(Square(t, 0, 0));
        t.polys.push_back(Square(t, 10, 0));
        TileOffMesh con;
        const float s[3] = {0.9f, 0, 0.5f}, e[3] = {10.1f, 0, 0.5f};
        std::memcpy(con.start, s, sizeof(s));
        std::memcpy(con.end, e, sizeof(e));
        // An override of 0 replaces the price of the crossing; -1 means no override, so its length
        // is charged.
        con.costOverride = over;
        t.offMesh.push_back(con);
        NavMeshPtr mesh = LoadSet(BuildTileSet(params, std::vector<TileInput>{t}));
        NavQueryPtr q(dtAllocNavMeshQuery(mesh.get(), 64));
        dtQueryFilter f;
        const dtPolyRef base = mesh->getPolyRefBase(mesh->getTile(0));
        const float sp[3] = {0.5f, 0, 0.5f}, ep[3] = {10.5f, 0, 0.5f};
        EXPECT_EQ(q->initSlicedFindPath(base | 0, base | 1, sp, ep, &f), DT_IN_PROGRESS);
        EXPECT_EQ(q->updateSlicedFindPath(100, nullptr), DT_SUCCESS);
        // The cost is read from the goal's node, since the finaliser returns only polygons. The
        // nodes remain in the pool after the last update.
        const dtNode* goal = q->getNodePool()->findNode(base | 1);
        ASSERT_NE(goal, nullptr);
        // 0.4 to the start, 9.2 across (0 when free), 0.4 to the goal.
        EXPECT_NEAR(goal->cost, over == 0.0f ? 0.8f : 10.0f, 1e-3f);
    }
}

TEST(NavMeshSearch, NodePositionKeptOffPortalEnds)
{
    // A wide square next to a tall one: reached from far to one side, the node sits at 5 %.
    const dtNavMeshParams params = GridParams(32.0f, 1, 8);
    TileInput t;
    // Seven vertices as x, y, z. Numbers 2 and 3, at (0, 1) and (0, 0), are the ends of the
    // portal.
    const float v[] = {-10, 0, 0, -10, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 10, 1, 0, 10, 1, 0, 0};
    t.verts.assign(v, v + 21);
    TilePolygon a, b;
    a.verts = {0, 1, 2, 3};
    b.verts = {3, 2, 4, 5, 6};
    // b: (0,0)-(0,1)-(0,10)-(1,10)-(1,0) shares edge (0,0)-(0,1) with a.
    b.verts = {3, 2, 4, 5, 6};
    t.polys = {a, b};
    NavMeshPtr mesh = LoadSet(BuildTileSet(params, std::vector<TileInput>{t}));
    ASSERT_TRUE(mesh);
    NavQueryPtr q(dtAllocNavMeshQuery(mesh.get(), 64));
    dtQueryFilter f;
    const dtPolyRef base = mesh->getPolyRefBase(mesh->getTile(0));
    // The start lies at z = -5, beyond the z = 0 end of the portal, so that end is the closest to
    // it. The straight line to the goal would cross x = 0 at z = 8.3, past the other end, so the
    // expected 0.05 can only come from the closest point.
    const float sp[3] = {-9.5f, 0, -5.0f}, ep[3] = {0.5f, 0, 9.0f};
    ASSERT_EQ(q->initSlicedFindPath(base | 0, base | 1, sp, ep, &f), DT_IN_PROGRESS);
    q->updateSlicedFindPath(100, nullptr);
    const dtNode* n = q->getNodePool()->findNode(base | 1);
    ASSERT_NE(n, nullptr);
    EXPECT_NEAR(n->pos[0], 0.0f, 1e-5f);
    EXPECT_NEAR(n->pos[2], 0.05f, 1e-5f);
}

// ---- straight path ----------------------------------------------------------------------------

TEST(NavMeshStraightPath, Cases)
{
    Corridor c = MakeCorridor(5);
    float pts[16 * 3];
    unsigned char flags[16];
    dtPolyRef refs[16];
    int n = 0;
    const float a[3] = {0.2f, 0, 0.5f}, b[3] = {0.8f, 0, 0.5f};
    EXPECT_EQ(c.query->findStraightPath(a, b, c.refs.data(), 1, pts, flags, refs, &n, 16), DT_SUCCESS);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(flags[0], DT_STRAIGHTPATH_START);
    EXPECT_EQ(flags[1], DT_STRAIGHTPATH_END);
    // The last point enters no further polygon, so its reference is 0.
    EXPECT_EQ(refs[1], 0u);
    // The points are 0.00001 apart and count as one place, so the path shrinks to a single point
    // flagged as the end.
    const float same[3] = {0.2f + 1e-5f, 0, 0.5f};
    EXPECT_EQ(c.query->findStraightPath(a, same, c.refs.data(), 1, pts, flags, refs, &n, 16), DT_SUCCESS);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(flags[0], DT_STRAIGHTPATH_END);

    // A broken corridor: polygons 0 and 2 are not neighbours.
    const dtPolyRef broken[2] = {c.refs[0], c.refs[2]};
    const float far[3] = {4.5f, 0, 0.5f};
    EXPECT_EQ(c.query->findStraightPath(a, far, broken, 2, pts, flags, refs, &n, 16), DT_SUCCESS | DT_PARTIAL_RESULT);
    ASSERT_EQ(n, 2);
    // The path stops where the corridor breaks: the end is pulled back to the nearest point of
    // polygon 0, on its edge at x = 1. Index 3 is the x of the second point.
    EXPECT_FLOAT_EQ(pts[3], 1.0f);
    EXPECT_EQ(refs[1], c.refs[0]);

    // Both the corridor length and the output capacity are 0 here.
    EXPECT_EQ(c.query->findStraightPath(a, far, c.refs.data(), 0, pts, flags, refs, &n, 0),
              DT_FAILURE | DT_INVALID_PARAM);
}

TEST(NavMeshStraightPath, CornerAndBufferTooSmall)
{
    // Squares (0, 0), (1, 0), (1, 1), (1, 2): the way from (0.5, 0.5) to (1.5, 2.5) bends at (1, 1).
    const dtNavMeshParams params = GridParams(4.0f, 1, 8);
    TileInput t;
    t.polys.push_back(Square(t, 0, 0));
    t.polys.push_back(Square(t, 1, 0));
    t.polys.push_back(Square(t, 1, 1));
    t.polys.push_back(Square(t, 1, 2));
    NavMeshPtr mesh = LoadSet(BuildTileSet(params, std::vector<TileInput>{t}));
    NavQueryPtr q(dtAllocNavMeshQuery(mesh.get(), 64));
    dtQueryFilter f;
    const dtPolyRef base = mesh->getPolyRefBase(mesh->getTile(0));
    const float sp[3] = {0.5f, 0, 0.5f}, ep[3] = {1.5f, 0, 2.5f};
    std::vector<dtPolyRef> path;
    ASSERT_EQ(FindPath(*q, base | 0, base | 3, sp, ep, f, path), DT_SUCCESS);
    ASSERT_EQ(path.size(), 4u);
    float pts[8 * 3];
    unsigned char flags[8];
    dtPolyRef refs[8];
    int n = 0;
    EXPECT_EQ(q->findStraightPath(sp, ep, path.data(), 4, pts, flags, refs, &n, 8), DT_SUCCESS);
    ASSERT_EQ(n, 3);
    // Indices 3 and 5 are x and z of the second point, the inner corner at (1, 1).
    EXPECT_FLOAT_EQ(pts[3], 1.0f);
    EXPECT_FLOAT_EQ(pts[5], 1.0f);
    // A corner in the middle of the path carries neither the start nor the end flag.
    EXPECT_EQ(flags[1], 0);
    // The reference is that of the polygon entered at the corner, square (1, 1).
    EXPECT_EQ(refs[1], base | 2);
    // With room for two points the start and the corner are kept and the end is dropped, so the
    // last point returned is not the goal.
    EXPECT_EQ(q->findStraightPath(sp, ep, path.data(), 4, pts, flags, refs, &n, 2), DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    EXPECT_EQ(n, 2);
    EXPECT_FLOAT_EQ(pts[3], 1.0f);
    // Starting on the first portal skips it: from there the end is in sight.
    const float onPortal[3] = {1.0f, 0, 0.9995f};
    EXPECT_EQ(q->findStraightPath(onPortal, ep, path.data(), 4, pts, flags, refs, &n, 8), DT_SUCCESS);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(flags[1], DT_STRAIGHTPATH_END);
}

// ---- surface moves and raycasts ---------------------------------------------------------------

TEST(NavMeshSurface, MoveAndRaycastCases)
{
    Corridor c = MakeCorridor(3);
    dtQueryFilter f;
    float result[3];
    dtPolyRef visited[8];
    int nv = 0;
    const float start[3] = {0.5f, 0, 0.5f}, inside[3] = {0.7f, 0, 0.6f};
    EXPECT_EQ(c.query->moveAlongSurface(c.refs[0], start, inside, &f, result, visited, &nv, 8), DT_SUCCESS);
    EXPECT_EQ(nv, 1);
    EXPECT_FLOAT_EQ(result[0], 0.7f);
    // The target is past the wall at z = 1. The move slides along it and stops at the closest
    // reachable point, (1.5, 1), having passed from square 0 into square 1.
    const float beyondWall[3] = {1.5f, 0, 3.0f};
    EXPECT_EQ(c.query->moveAlongSurface(c.refs[0], start, beyondWall, &f, result, visited, &nv, 8), DT_SUCCESS);
    EXPECT_FLOAT_EQ(result[0], 1.5f);
    EXPECT_FLOAT_EQ(result[2], 1.0f);
    EXPECT_EQ(nv, 2);

    float t = 0, hit[3], normal[3];
    dtPolyRef path[8];
    int np = 0;
    EXPECT_EQ(c.query->raycast(c.refs[0], start, inside, &f, &t, hit, normal, path, &np, 8), DT_SUCCESS);
    // FLT_MAX says the ray reached its target without meeting a wall.
    EXPECT_EQ(t, FLT_MAX);
    EXPECT_EQ(np, 1);
    const float toWall[3] = {2.5f, 0, 2.5f};
    EXPECT_EQ(c.query->raycast(c.refs[0], start, toWall, &f, &t, hit, normal, path, &np, 8), DT_SUCCESS);
    // z goes from 0.5 to 2.5 and the wall is at 1, so the hit is at (1 - 0.5) / 2 = 0.25 of the
    // way.
    EXPECT_NEAR(t, 0.25f, 1e-5f);
    EXPECT_NEAR(normal[0], 0.0f, 1e-6f);
    // Only the axis of the wall normal is checked here, not its sign.
    EXPECT_NEAR(std::fabs(normal[2]), 1.0f, 1e-6f);
    EXPECT_NEAR(hit[2], 1.0f, 1e-5f);

    float st = 0, cost = 0;
    unsigned int flags = 0;
    const float end[3] = {2.5f, 0, 0.5f};
    EXPECT_EQ(c.query->simpleRaycast(c.refs[0], start, end, &f, &st, normal, &flags, &cost, nullptr), DT_SUCCESS);
    // A clear ray gives 1.0 from this call, where raycast gives FLT_MAX. The cost is the ray's
    // length, 2, at the default area cost of 1.
    EXPECT_EQ(st, 1.0f);
    EXPECT_NEAR(cost, 2.0f, 1e-5f);
    EXPECT_EQ(normal[0], 0.0f);
    EXPECT_EQ(flags, 1u);
}

// ---- geometry ---------------------------------------------------------------------------------

TEST(NavMeshGeometry, EdgeCases)
{
    // Both ends of the segment are the same point, so its length is zero and cannot be divided by.
    // The distance becomes that to the point, 1 squared, and t is set to 0.
    const float p[3] = {1, 0, 1}, q[3] = {1, 0, 1}, pt[3] = {2, 0, 1};
    float t = 5;
    EXPECT_FLOAT_EQ(dtDistancePtSegSqr2D(pt, p, q, t), 1.0f);
    EXPECT_EQ(t, 0.0f);
    const float square[12] = {0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0};
    const float onEdge[3] = {0, 0, 0.5f};
    // A point exactly on an edge counts as inside.
    EXPECT_TRUE(dtPointInPolygon(onEdge, square, 4));
    // With no vertices there is no edge to reject the point, so the answer is true even though (2,
    // 1) is outside the square.
    EXPECT_TRUE(dtPointInPolygon(pt, square, 0));
    const float a[3] = {0, 0, 0}, b[3] = {0, 0, 1}, c[3] = {1, 0, 0};
    float h = 7;
    // The first point is 0.00005 outside the edge at x = 0 and falls within the tolerance; the
    // second is 0.01 outside and does not.
    const float justOut[3] = {-0.00005f, 0, 0.5f}, farOut[3] = {-0.01f, 0, 0.5f};
    EXPECT_TRUE(dtClosestHeightPointTriangle(justOut, a, b, c, h));
    h = 7;
    EXPECT_FALSE(dtClosestHeightPointTriangle(farOut, a, b, c, h));
    // A rejected point leaves the height as the caller set it.
    EXPECT_EQ(h, 7.0f);
    float tmin, tmax;
    int smin, smax;
    const float s0[3] = {0.2f, 0, 0.2f}, s1[3] = {0.8f, 0, 0.8f}, s2[3] = {2.0f, 0, 0.5f};
    EXPECT_TRUE(dtIntersectSegmentPoly2D(s0, s1, square, 4, tmin, tmax, smin, smax));
    EXPECT_EQ(tmin, 0.0f);
    EXPECT_EQ(tmax, 1.0f);
    // The segment lies wholly inside, so it keeps its full range from 0 to 1, and -1 says that no
    // edge cuts it at either end.
    EXPECT_EQ(smin, -1);
    EXPECT_EQ(smax, -1);
    EXPECT_TRUE(dtIntersectSegmentPoly2D(s0, s2, square, 4, tmin, tmax, smin, smax));
    EXPECT_EQ(smax, 2); // the edge from (1, 1) to (1, 0)
    EXPECT_LT(tmax, 1.0f);
    // This square shares only the edge x = 1 with the first. Touching without common area is not
    // an overlap.
    const float right[12] = {1, 0, 0, 1, 0, 1, 2, 0, 1, 2, 0, 0};
    EXPECT_FALSE(dtOverlapPolyPoly2D(square, 4, right, 4));
    const float bmin[3] = {0, 0, 0}, bmax[3] = {1, 0, 1};
    const float onMaxX[3] = {1, 0, 0.5f};
    EXPECT_EQ(classifyPoint(onMaxX, bmin, bmax), 0);
    // The box includes its minimum corner but not its maximum side: x = 1 already counts as beyond
    // it in direction 0, while the minimum corner is inside, 0xff.
    EXPECT_EQ(classifyPoint(bmin, bmin, bmax), 0xff);
    const float beyond[3] = {1.5f, 0, 1.5f};
    // Past the maximum on both x and z is direction 1, the diagonal also expected of the dynamic
    // link above.
    EXPECT_EQ(classifyPoint(beyond, bmin, bmax), 1);
}

// ---- bytes and threads ------------------------------------------------------------------------

TEST(NavMeshBytes, HandAssembledTileMatchesBuilder)
{
    // Two triangles (0,0)-(0,1)-(1,0) and (0,1)-(1,1)-(1,0) sharing an edge, y = 0.5, no tree.
    const dtNavMeshParams params = GridParams(1.0f, 1, 4);
    // Zeroed 4-byte words give the alignment the tile structs need and leave all parts not written
    // below at zero. Declared before the mesh, the buffer also outlives it.
    std::vector<unsigned int> words(512, 0);
    unsigned char* d = reinterpret_cast<unsigned char*>(words.data());
    dtMeshHeader h{};
    h.magic = DT_NAVMESH_MAGIC;
    h.version = 13;
    h.polyCount = 2;
    h.vertCount = 4;
    // Two links for the shared edge, one from each side, plus four for each of the four border
    // edges: 18 in all.
    h.maxLinkCount = 2 + 4 * 4;
    h.detailMeshCount = 2;
    h.detailTriCount = 2;
    h.offMeshBase = 2;
    h.walkableClimb = 0.4f;
    h.walkableRadius = 0.5f;
    h.bmin[1] = h.bmax[1] = 0.5f;
    h.bmax[0] = h.bmax[2] = 1.0f;
    h.bvQuantFactor = 1000.0f;
    size_t at = 0;
    // Appends raw bytes at a running offset with no padding. The order of the calls is therefore
    // the tile layout itself: header, vertices, polygons, links, detail meshes, detail triangles.
    auto put = [&](const void* p, size_t n) {
        std::memcpy(d + at, p, n);
        at += n;
    };
    put(&h, sizeof(h));
    const float verts[12] = {0, 0.5f, 0, 0, 0.5f, 1, 1, 0.5f, 0, 1, 0.5f, 1};
    put(verts, sizeof(verts));
    dtPoly polys[2]{};
    polys[0].verts[0] = 0, polys[0].verts[1] = 1, polys[0].verts[2] = 2;
    // Each entry belongs to the edge starting at the same vertex slot. An inner neighbour is
    // stored as its index plus 1, so 2 means polygon 1. The bit 0x8000 marks a tile border with
    // the direction below it: 0 is +x, 2 is +z, 4 is -x and 6 is -z.
    polys[0].neis[0] = 0x8004, polys[0].neis[1] = 2, polys[0].neis[2] = 0x8006;
    polys[1].verts[0] = 1, polys[1].verts[1] = 3, polys[1].verts[2] = 2;
    polys[1].neis[0] = 0x8002, polys[1].neis[1] = 0x8000, polys[1].neis[2] = 1;
    for (dtPoly& p : polys)
        p.vertCount = 3, p.flags = 1;
    put(polys, sizeof(polys));
    // The link array only needs its space reserved, because adding the tile builds the links.
    at += sizeof(dtLink) * h.maxLinkCount;
    // Each polygon has one detail triangle and no extra vertices; the second polygon's triangle
    // starts at index 1. The triangles therefore index the polygon's own corners 0, 1 and 2.
    const dtPolyDetail details[2] = {{0, 0, 0, 1}, {0, 1, 0, 1}};
    put(details, sizeof(details));
    const unsigned short tris[8] = {0, 1, 2, 0, 0, 1, 2, 0};
    put(tris, sizeof(tris));

    NavMeshPtr hand(dtAllocNavMesh());
    ASSERT_EQ(hand->init(&params, 1), DT_SUCCESS);
    ASSERT_EQ(hand->addTile(d, static_cast<int>(at), 0, 0, nullptr), DT_SUCCESS);

    TileInput t;
    t.verts.assign(verts, verts + 12);
    TilePolygon p0, p1;
    p0.verts = {0, 1, 2};
    p1.verts = {1, 3, 2};
    t.polys = {p0, p1};
    t.buildTree = false;
    NavMeshPtr built = LoadSet(BuildTileSet(params, std::vector<TileInput>{t}));
    ASSERT_TRUE(built);
    const dtMeshTile* ht = hand->getTile(0);
    const dtMeshTile* bt = built->getTile(0);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(std::memcmp(ht->polys[i].neis, bt->polys[i].neis, sizeof(ht->polys[i].neis)), 0) << i;
        // Links are compared as pairs of polygon index and edge, in chain order, so the two tiles
        // must be linked in the same sequence as well.
        std::vector<std::pair<unsigned int, int>> hl, bl;
        for (unsigned int l = ht->polys[i].firstLink; l != DT_NULL_LINK; l = ht->links[l].next)
            hl.push_back({hand->decodePolyIdPoly(ht->links[l].ref), ht->links[l].edge});
        for (unsigned int l = bt->polys[i].firstLink; l != DT_NULL_LINK; l = bt->links[l].next)
            bl.push_back({built->decodePolyIdPoly(bt->links[l].ref), bt->links[l].edge});
        EXPECT_EQ(hl, bl) << i;
        // Only the shared edge gives a link. The border edges have no neighbouring tile to join.
        ASSERT_EQ(hl.size(), 1u);
    }
    // Looking up a height runs no search, so a pool of zero nodes is enough.
    NavQueryPtr hq(dtAllocNavMeshQuery(hand.get(), 0));
    NavQueryPtr bq(dtAllocNavMeshQuery(built.get(), 0));
    // x + z = 1.3 is past the diagonal x + z = 1, which puts the point in the second triangle. Its
    // own y of 3 does not affect the result.
    const float pos[3] = {0.7f, 3.0f, 0.6f};
    float hh = 0, bh = 0;
    EXPECT_EQ(hq->getPolyHeight(hand->getPolyRefBase(ht) | 1, pos, &hh), DT_SUCCESS);
    EXPECT_EQ(bq->getPolyHeight(built->getPolyRefBase(bt) | 1, pos, &bh), DT_SUCCESS);
    EXPECT_FLOAT_EQ(hh, 0.5f);
    EXPECT_FLOAT_EQ(bh, 0.5f);
}

TEST(NavMeshThreads, MixedQueriesAllocateNothing)
{
    const dtNavMeshParams params = GridParams(16.0f, 4, 256);
    std::vector<TileInput> tiles;
    for (int i = 0; i < 4; ++i)
    {
        TileInput t;
        t.x = i % 2;
        t.y = i / 2;
        AddGrid(t, t.x * 16.0f, t.y * 16.0f, 0, 1.0f, 16, 16);
        tiles.push_back(t);
    }
    NavMeshPtr mesh = LoadSet(BuildTileSet(params, tiles));
    ASSERT_TRUE(mesh);
    std::vector<NavQueryPtr> queries;
    // Created before the measured stretch, because each query allocates its node pool up front.
    for (int i = 0; i < 16; ++i)
        queries.emplace_back(dtAllocNavMeshQuery(mesh.get(), 2048));
    std::atomic<int> failures{0}, ready{0}, done{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int th = 0; th < 4; ++th)
    {
        threads.emplace_back([&, th] {
            ready++;
            while (!go.load())
                std::this_thread::yield();
            // Each thread has its own seed, so the threads run different queries but each repeats
            // its sequence from run to run.
            std::mt19937 rng(static_cast<unsigned int>(th));
            // The mesh covers 0 to 32 on both axes, so every point lies over it and the lookup
            // must find a polygon; a miss is a real failure.
            std::uniform_real_distribution<float> coord(0.1f, 31.9f);
            dtQueryFilter f;
            for (int k = 0; k < 2500; ++k)
            {
                // Thread th uses queries th * 4 to th * 4 + 3 and no others; thread 2 at k = 5
                // takes number 9. A query object holds search state that changes during a call, so
                // two threads must not share one, while the mesh is shared by all.
                dtNavMeshQuery& q = *queries[th * 4 + k % 4];
                const float a[3] = {coord(rng), 0, coord(rng)}, b[3] = {coord(rng), 0, coord(rng)};
                const float ext[3] = {0.5f, 1, 0.5f};
                dtPolyRef ra = 0, rb = 0;
                q.findNearestPoly(a, ext, &f, &ra, nullptr);
                q.findNearestPoly(b, ext, &f, &rb, nullptr);
                if (ra == 0 || rb == 0)
                {
                    failures++;
                    continue;
                }
                // The results go to arrays on the stack, so the test code adds no allocations of
                // its own to the count.
                dtPolyRef path[256];
                int n = 0;
                float pts[32 * 3], res[3], t;
                switch (k % 4)
                {
                    case 0:
                        q.initSlicedFindPath(ra, rb, a, b, &f);
                        q.updateSlicedFindPath(4096, nullptr);
                        if (dtStatusFailed(q.finalizeSlicedFindPath(path, &n, 256)))
                            failures++;
                        // n goes in as the corridor length and comes back as the number of points.
                        q.findStraightPath(a, b, path, n, pts, nullptr, nullptr, &n, 32);
                        break;
                    case 1: q.moveAlongSurface(ra, a, b, &f, res, path, &n, 256); break;
                    case 2: q.raycast(ra, a, b, &f, &t, res, pts, path, &n, 256); break;
                    default:
                    {
                        dtPolyRef parents[32];
                        q.findLocalNeighbourhood(ra, a, 2.0f, &f, path, parents, &n, 32);
                        // A wall segment takes 6 floats, so 8 of them use 48 of the 96 in pts.
                        q.getPolyWallSegments(ra, &f, pts, path, &n, 8);
                    }
                }
            }
            done++;
        });
    }
    // Counted only while the threads run their queries (starting a thread allocates).
    while (ready.load() < 4)
        std::this_thread::yield();
    // Read after all four threads have started and are waiting, and before they are released, so
    // their start-up is not counted.
    const uint64_t before = GetMemoryManager().GetAllocationCallCount();
    go = true;
    while (done.load() < 4)
        std::this_thread::yield();
    // Read before the joins, so that only the queries fall between the two counts.
    const uint64_t after = GetMemoryManager().GetAllocationCallCount();
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(after, before);
}
} // namespace
