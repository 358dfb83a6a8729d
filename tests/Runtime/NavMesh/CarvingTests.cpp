/*
 * Tests obstacle carving at two levels: first the planes computed for one box and the order in
 * which obstacles sort, then the cutting of a real one-tile mesh. CarveBox makes the obstacles for
 * both levels. The mesh tests build a fresh CarveTileFixture, carve it, and look the tile up again
 * to compare its reference, bytes or polygons with the state before. Where several obstacles are
 * carved, the test sorts them first, because the fixture passes them on in the order given.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include "Runtime/Math/Quaternion.h"
#include "Runtime/NavMesh/Detour/DetourAlloc.h"
#include "Runtime/NavMesh/Detour/DetourNavMesh.h"
#include "Runtime/NavMesh/NavMeshCarving.h"
#include "tests/Runtime/NavMesh/NavMeshFixtures.h"

namespace
{
// The extents are half sizes in the box's own space: position y 1 with extent 1 covers y 0 to 2.
// Scale goes into the transform and leaves the extents as given.
NavMeshCarveData CarveBox(const Vector3f& position, float yawDegrees, const Vector3f& scale, const Vector3f& extents)
{
    NavMeshCarveData d;
    d.transform.SetTRS(position, AxisAngleToQuaternion(Vector3f(0, 1, 0), yawDegrees * 3.14159265F / 180.0F), scale);
    d.extents = extents;
    return d;
}

int PlaneCount(const NavMeshCarveData& d)
{
    dynamic_array<Plane> planes;
    return CalculateCarvePlanes(planes, d.transform, d.extents, CarveBounds(d), Vector3f(0, 0, 0), 0.5F, 2.0F);
}

// A point exactly on a plane counts as blocked. An empty plane list blocks every point, so check
// the plane count before relying on the result.
bool Blocked(const dynamic_array<Plane>& planes, const Vector3f& p)
{
    for (const Plane& plane : planes)
        if (plane.GetDistanceToPoint(p) > 0.0F)
            return false;
    return true;
}
} // namespace

TEST(CarvingPlanesTest, BevelsOnlyForWorldAxesTheBoxIsNotAlignedWith)
{
    struct Case
    {
        float yaw;
        Vector3f scale;
        int planes;
    };
    // Six planes are the box's own faces; ten add two for each horizontal axis, since yaw leaves y
    // aligned. The 9 and 11 degree rows bracket the angle where the extra planes appear. A box
    // flattened by a zero scale yields no planes.
    const Case cases[] = {
        {0.0F, Vector3f(1, 1, 1), 6},   {45.0F, Vector3f(1, 1, 1), 10}, {9.0F, Vector3f(1, 1, 1), 6},
        {11.0F, Vector3f(1, 1, 1), 10}, {0.0F, Vector3f(1, 0, 1), 0},   {30.0F, Vector3f(2, 1, 0.5F), 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.yaw);
        EXPECT_EQ(PlaneCount(CarveBox(Vector3f(1, 0, 2), c.yaw, c.scale, Vector3f(1, 1, 1))), c.planes);
    }
}

TEST(CarvingPlanesTest, FloorBelowTheBoxIsBlockedDownToTheWalkableHeight)
{
    // A box from y 0 to 2 and x, z -1 to 1; radius 0.5, walkable height 2.
    const NavMeshCarveData d = CarveBox(Vector3f(0, 1, 0), 0.0F, Vector3f(1, 1, 1), Vector3f(1, 1, 1));
    dynamic_array<Plane> planes;
    ASSERT_EQ(CalculateCarvePlanes(planes, d.transform, d.extents, CarveBounds(d), Vector3f(0, 0, 0), 0.5F, 2.0F), 6);
    struct Case
    {
        Vector3f point;
        bool blocked;
    };
    // The points sit just either side of the expected limits: x and z reach 1 + 0.5 = 1.5, the
    // bottom drops to 0 - 2 = -2, and the top stays at 2.
    const Case cases[] = {
        {Vector3f(0, 0, 0), true},     {Vector3f(1.4F, -1.9F, 0), true}, {Vector3f(0, -2.1F, 0), false},
        {Vector3f(0, 2.1F, 0), false}, {Vector3f(1.6F, 0, 0), false},    {Vector3f(0, 0, -1.45F), true},
        {Vector3f(0, 1.9F, 0), true},  {Vector3f(0, 0, 1.55F), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Blocked(planes, c.point), c.blocked) << c.point.x << " " << c.point.y << " " << c.point.z;
}

TEST(CarvingPlanesTest, SorterOrdersByXThenZThenYThenLargerBox)
{
    std::vector<NavMeshCarveData> items = {
        CarveBox(Vector3f(1, 0, 2), 0, Vector3f(1, 1, 1), Vector3f(1, 1, 1)),
        CarveBox(Vector3f(1, 0, 1), 0, Vector3f(1, 1, 1), Vector3f(1, 1, 1)),
        CarveBox(Vector3f(0, 5, 9), 0, Vector3f(1, 1, 1), Vector3f(1, 1, 1)),
        CarveBox(Vector3f(1, 1, 1), 0, Vector3f(1, 1, 1), Vector3f(1, 1, 1)),
        CarveBox(Vector3f(1, 0, 1), 0, Vector3f(1, 1, 1), Vector3f(2, 1, 1)),
    };
    std::sort(items.begin(), items.end(), CarveDataSorter);
    // Columns are x, y, z and extents.x. The last column tells apart the two boxes at (1, 0, 1),
    // where the one with extent 2 must come first.
    const float expect[][4] = {{0, 5, 9, 1}, {1, 0, 1, 2}, {1, 0, 1, 1}, {1, 1, 1, 1}, {1, 0, 2, 1}};
    for (size_t i = 0; i < items.size(); ++i)
    {
        const Vector3f p = items[i].transform.GetPosition();
        EXPECT_EQ(p.x, expect[i][0]) << i;
        EXPECT_EQ(p.y, expect[i][1]) << i;
        EXPECT_EQ(p.z, expect[i][2]) << i;
        EXPECT_EQ(items[i].extents.x, expect[i][3]) << i;
    }
}

namespace
{
// One 8-unit tile of 4 x 4 squares, owned by the mesh.
struct CarveTileFixture
{
    dtNavMeshParams params = GridParams(8.0F, 4, 4096);
    NavMeshPtr mesh{dtAllocNavMesh()};

    CarveTileFixture()
    {
        navmesh::TileInput in;
        navmesh::AddGrid(in, 0.0F, 0.0F, 0.0F, 2.0F, 4, 4);
        const std::vector<unsigned char> bytes = navmesh::BuildTileData(params, in);
        // DT_TILE_FREE_DATA hands this buffer to the mesh, which frees it with Detour's allocator,
        // so the vector's own memory can't be passed.
        unsigned char* data = static_cast<unsigned char*>(dtAlloc(bytes.size()));
        std::memcpy(data, bytes.data(), bytes.size());
        // These are EXPECT checks because gtest's ASSERT macros return from the function and don't
        // compile in a constructor.
        EXPECT_TRUE(dtStatusSucceed(mesh->init(&params, 4)));
        EXPECT_TRUE(
            dtStatusSucceed(mesh->addTile(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA, 0, nullptr)));
    }
    const dtMeshTile* Tile() const { return mesh->getTileAt(0, 0, 0); }

    // Index i in the three arrays must describe the same obstacle.
    void Carve(const std::vector<NavMeshCarveData>& obstacles)
    {
        std::vector<Matrix4x4f> transforms;
        std::vector<Vector3f> extents;
        std::vector<MinMaxAABB> bounds;
        for (const NavMeshCarveData& d : obstacles)
        {
            transforms.push_back(d.transform);
            extents.push_back(d.extents);
            bounds.push_back(CarveBounds(d));
        }
        CarveNavMeshTile(Tile(), *mesh, static_cast<int>(obstacles.size()), transforms.data(), extents.data(),
                         bounds.data());
    }

    // Returns a copy, so a snapshot taken before carving stays valid if the tile's data is
    // replaced.
    std::vector<unsigned char> Bytes() const
    {
        const dtMeshTile* t = Tile();
        return std::vector<unsigned char>(t->data, t->data + t->dataSize);
    }
};
} // namespace

TEST(CarveNavMeshTileTest, BoxIsCutOutUnderTheSameReference)
{
    CarveTileFixture f;
    const dtTileRef before = f.mesh->getTileRef(f.Tile());
    f.Carve({CarveBox(Vector3f(4, 0.5F, 4), 0, Vector3f(1, 1, 1), Vector3f(1, 1, 1))});
    ASSERT_NE(f.Tile(), nullptr);
    EXPECT_EQ(f.mesh->getTileRef(f.Tile()), before);
    // The grid starts with 4 x 4 = 16 squares; cutting a hole across the middle ones leaves pieces
    // that must be split further.
    EXPECT_GT(f.Tile()->header->polyCount, 16);
    EXPECT_EQ(f.Tile()->header->bvNodeCount, 0);
    NavQueryPtr q(dtAllocNavMeshQuery(f.mesh.get(), 64));
    ASSERT_NE(q, nullptr);
    // The box from 3 to 5 grown by the radius 0.5: nothing left inside, the floor around stays.
    const float centre[3] = {4, 0, 4};
    // The hole spans 2.5 to 5.5, and this search spans 2.6 to 5.4, so it stays clear of the
    // surrounding floor by 0.1.
    const float ext[3] = {1.4F, 1.0F, 1.4F};
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    q->findNearestPoly(centre, ext, &filter, &ref, nullptr);
    EXPECT_EQ(ref, 0U);
    EXPECT_NE(NearestRef(*q, 2.0F, 0.0F, 2.0F), 0U);
    EXPECT_NE(NearestRef(*q, 7.0F, 0.0F, 7.0F), 0U);
}

TEST(CarveNavMeshTileTest, DegenerateOrDistantObstaclesLeaveTheTile)
{
    // The first box has zero height scale; the second spans y 8 to 10, well above the floor.
    for (const NavMeshCarveData& d : {CarveBox(Vector3f(4, 0.5F, 4), 0, Vector3f(1, 0, 1), Vector3f(1, 1, 1)),
                                      CarveBox(Vector3f(4, 9.0F, 4), 0, Vector3f(1, 1, 1), Vector3f(1, 1, 1))})
    {
        CarveTileFixture f;
        const std::vector<unsigned char> before = f.Bytes();
        // Equal bytes alone would also pass for a tile rebuilt identically, so the data address is
        // compared too.
        const unsigned char* data = f.Tile()->data;
        f.Carve({d});
        EXPECT_EQ(f.Tile()->data, data);
        EXPECT_EQ(f.Bytes(), before);
    }
}

TEST(CarveNavMeshTileTest, RegistrationOrderDoesNotChangeTheCut)
{
    const NavMeshCarveData a = CarveBox(Vector3f(3, 0.5F, 3), 30, Vector3f(1, 1, 1), Vector3f(1, 1, 1));
    const NavMeshCarveData b = CarveBox(Vector3f(4.5F, 0.5F, 4), 0, Vector3f(1, 1, 1), Vector3f(0.8F, 1, 1.5F));
    std::vector<NavMeshCarveData> first = {a, b};
    std::vector<NavMeshCarveData> second = {b, a};
    // Both lists end up as a, b, since x 3 sorts before 4.5.
    std::sort(first.begin(), first.end(), CarveDataSorter);
    std::sort(second.begin(), second.end(), CarveDataSorter);
    CarveTileFixture f1;
    CarveTileFixture f2;
    f1.Carve(first);
    f2.Carve(second);
    // Without this check, two uncarved tiles would also compare equal.
    EXPECT_GT(f1.Tile()->header->polyCount, 16);
    EXPECT_EQ(f1.Bytes(), f2.Bytes());
}
