// A tile whose header measures cannot describe a tile is refused when it is added, before a query
// quantises a box with them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <limits>

#include "tests/Runtime/NavMesh/NavMeshFixtures.h"

namespace
{
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// One change to the header of an otherwise good tile. The name is shown on failure and also picks
// out the undamaged case.
struct HeaderDamage
{
    const char* name;
    std::function<void(dtMeshHeader&)> apply;
};

TEST(NavMeshTileHeader, DamagedMeasuresAreRefusedAndSoundOnesKept)
{
    const dtNavMeshParams params = GridParams(4.0f, 1, 16);
    navmesh::TileInput t;
    navmesh::AddGrid(t, 0, 0, 0, 1.0f, 2, 2);
    const std::vector<unsigned char> tile = navmesh::BuildTileData(params, t);

    // In the extent case both bounds are finite, but their difference of 6e38 is beyond the
    // largest float, about 3.4e38, and becomes infinite. Checking the bounds one by one would not
    // catch it.
    const HeaderDamage cases[] = {
        {"sound", [](dtMeshHeader&) {}},
        {"quantisation NaN", [](dtMeshHeader& h) { h.bvQuantFactor = kNaN; }},
        {"quantisation infinite", [](dtMeshHeader& h) { h.bvQuantFactor = kInf; }},
        {"quantisation negative", [](dtMeshHeader& h) { h.bvQuantFactor = -1.0f; }},
        {"quantisation past 16 bits", [](dtMeshHeader& h) { h.bvQuantFactor = 1e9f; }},
        {"bound NaN", [](dtMeshHeader& h) { h.bmin[0] = kNaN; }},
        {"bound infinite", [](dtMeshHeader& h) { h.bmax[2] = kInf; }},
        {"bounds reversed", [](dtMeshHeader& h) { h.bmin[1] = h.bmax[1] + 1.0f; }},
        {"extent beyond float", [](dtMeshHeader& h) { h.bmin[0] = -3e38f, h.bmax[0] = 3e38f; }},
        {"climb NaN", [](dtMeshHeader& h) { h.walkableClimb = kNaN; }},
        {"radius negative", [](dtMeshHeader& h) { h.walkableRadius = -0.5f; }},
    };
    for (const HeaderDamage& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case damages a fresh copy. Whole unsigned ints give the header its alignment, and
        // the size is rounded up: 10 bytes would take 3 words.
        std::vector<unsigned int> aligned((tile.size() + 3) / 4);
        std::memcpy(aligned.data(), tile.data(), tile.size());
        auto* data = reinterpret_cast<unsigned char*>(aligned.data());
        c.apply(*reinterpret_cast<dtMeshHeader*>(data));
        NavMeshPtr mesh(dtAllocNavMesh());
        ASSERT_EQ(mesh->init(&params, 1), DT_SUCCESS);
        // The expected result hangs on this name, so renaming the case in the table would turn it
        // into one that must fail.
        const bool sound = std::strcmp(c.name, "sound") == 0;
        EXPECT_EQ(mesh->addTile(data, static_cast<int>(tile.size()), 0, 0, nullptr),
                  sound ? DT_SUCCESS : (DT_FAILURE | DT_INVALID_PARAM));
        // A refused tile must not take up a slot.
        EXPECT_EQ(mesh->getTileCount(), sound ? 1 : 0);
        if (sound)
        {
            NavQueryPtr q(dtAllocNavMeshQuery(mesh.get(), 64));
            EXPECT_NE(NearestRef(*q, 1.5f, 0, 1.5f), 0u);
        }
    }
}
// A position that is not a number (from a damaged tile) maps to the lowest column, where no tile
// lies, as a position far below the mesh does.
TEST(NavMeshTileHeader, TileOfAPositionThatIsNotANumber)
{
    const dtNavMeshParams params = GridParams(4.0f, 1, 16);
    NavMeshPtr mesh(dtAllocNavMesh());
    ASSERT_EQ(mesh->init(&params, 1), DT_SUCCESS);
    // Just the bad axis is affected: a NaN in z still gives column 0 for x = 1. The last case is
    // an ordinary one, with 5 / 4 rounded down to 1 and 9 / 4 to 2.
    const float cases[][3] = {{kNaN, 0, 1}, {1, 0, kNaN}, {-kInf, 0, 1}, {-1e30f, 0, 1}, {5, 0, 9}};
    const int expected[][2] = {{-16777216, 0}, {0, -16777216}, {-16777216, 0}, {-16777216, 0}, {1, 2}};
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // 7 is not among the expected values, so an output left unwritten would show.
        int tx = 7, ty = 7;
        mesh->calcTileLoc(cases[i], &tx, &ty);
        EXPECT_EQ(tx, expected[i][0]) << i;
        EXPECT_EQ(ty, expected[i][1]) << i;
    }
}
} // namespace
