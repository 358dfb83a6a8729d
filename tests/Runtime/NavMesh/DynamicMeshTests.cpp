/*
 * Checks a mesh that is built from vertices and convex polygons, cut by hulls and then linked by
 * neighbours. The tests lay polygons on the floor plane, where areas can be worked out by hand,
 * cut them with boxes and measure what is left with a shared helper. That helper also checks
 * convexity and vertex count as it sums, so an area test covers the shape of the pieces too.
 * Winding matters throughout, because the same sign convention decides what counts as area and
 * what counts as a convex corner. No state passes between tests: those that need a mesh build
 * their own.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "Runtime/NavMesh/DynamicMesh.h"
#include "tests/Runtime/NavMesh/CarvingFixtures.h"

namespace
{
typedef DynamicMesh::Polygon Polygon;

// A tile 16 units wide welds on 1/1024.
const float kQuantum = 16.0F / 16384.0F;

// Points are kept in the order given, so the caller decides the winding.
Polygon Poly(std::initializer_list<Vector3f> points)
{
    Polygon p;
    for (const Vector3f& v : points)
        p.push_back(v);
    return p;
}

// A square of half-size h on the floor, wound so that the x-z turn area is positive.
Polygon Square(float h)
{
    return Poly({Vector3f(-h, 0, -h), Vector3f(-h, 0, h), Vector3f(h, 0, h), Vector3f(h, 0, -h)});
}

// Twice the signed x-z area of the triangle p, o, r: positive when the path turns at o in the
// winding of Square, zero when the three are in line. For the first corners of Square(1), (-1,
// -1), (-1, 1), (1, 1), it is 2 * 2 - 0 * 2 = 4. Height is ignored.
float TurnArea(const Vector3f& p, const Vector3f& o, const Vector3f& r)
{
    return (o.z - p.z) * (r.x - p.x) - (o.x - p.x) * (r.z - p.z);
}

// Total x-z area of the mesh, checking on the way that every polygon is convex with 3 to 6 vertices.
float CheckedArea(const DynamicMesh& mesh)
{
    float total = 0.0F;
    Polygon p;
    for (size_t i = 0; i < mesh.PolyCount(); ++i)
    {
        mesh.FromPoly(p, mesh.GetPoly(i));
        const int n = static_cast<int>(p.size());
        EXPECT_GE(n, 3);
        EXPECT_LE(n, 6);
        float area = 0.0F;
        for (int k = 0; k < n; ++k)
        {
            const Vector3f& a = p[k];
            const Vector3f& b = p[(k + 1) % n];
            // Shoelace sum in the order that makes Square positive. Square(4) gives 32 for each of
            // its four edges, 128 in all, and half of that is the area 64.
            area += a.z * b.x - a.x * b.z;
            // Zero is accepted, so a vertex lying on a straight side passes. What fails is a
            // corner that turns the other way.
            EXPECT_GE(TurnArea(p[(k + n - 1) % n], p[k], p[(k + 1) % n]), 0.0F) << "polygon " << i;
        }
        total += area * 0.5F;
    }
    return total;
}

DynamicMesh::HullContainer Hulls(const std::vector<DynamicMesh::Hull>& hulls)
{
    DynamicMesh::HullContainer c;
    for (const DynamicMesh::Hull& h : hulls)
        c.push_back(h);
    return c;
}
} // namespace

TEST(DynamicMeshTest, QuantumIsTheReciprocalOfAnInteger)
{
    DynamicMesh mesh(kQuantum);
    EXPECT_FLOAT_EQ(mesh.Quantum(), 1.0F / 1024.0F);
    DynamicMesh odd(0.3F); // 1 / 0.3 = 3.33 -> 1/3
    EXPECT_FLOAT_EQ(odd.Quantum(), 1.0F / 3.0F);
    // Snapping rounds to the nearest grid point instead of cutting off: 0.0006 * 1024 = 0.61 goes
    // up to one step, -0.0004 * 1024 = -0.41 goes to zero.
    const Vector3f s = mesh.Snap(Vector3f(0.0006F, -0.0004F, 1.0F));
    EXPECT_FLOAT_EQ(s.x, 1.0F / 1024.0F);
    EXPECT_FLOAT_EQ(s.y, 0.0F);
    EXPECT_FLOAT_EQ(s.z, 1.0F);
}

TEST(DynamicMeshTest, WeldsPositionsOnOneGridPointAndKeepsOthersApart)
{
    DynamicMesh mesh(kQuantum);
    const uint16_t a = mesh.AddVertexChecked(Vector3f(1.0F, 2.0F, 3.0F));
    // Both offsets are 0.41 of a grid step, under half, so they round back to the point of the
    // first vertex and return its index.
    EXPECT_EQ(mesh.AddVertexChecked(Vector3f(1.0F + 0.0004F, 2.0F - 0.0004F, 3.0F)), a);
    EXPECT_NE(mesh.AddVertex(Vector3f(1.0F, 2.0F, 3.0F)), a); // the unchecked form never looks

    // More distinct points than buckets: some share a bucket, and all stay apart.
    DynamicMesh grid(kQuantum);
    // 70 * 70 = 4900 points, one grid step apart, which is the closest that two distinct points
    // can be. New vertices are appended, so the point (x, z) must get the index x * 70 + z.
    const int side = 70;
    for (int x = 0; x < side; ++x)
        for (int z = 0; z < side; ++z)
            ASSERT_EQ(grid.AddVertexChecked(Vector3f(x * kQuantum, 0, z * kQuantum)), x * side + z);
    EXPECT_EQ(grid.VertCount(), static_cast<size_t>(side * side));
    // The second pass must find the earlier vertices by the same formula and leave the count
    // alone. A lookup that stopped at the first vertex of a shared bucket would add duplicates or
    // return a wrong index here.
    for (int x = 0; x < side; ++x)
        for (int z = 0; z < side; ++z)
            ASSERT_EQ(grid.AddVertexChecked(Vector3f(x * kQuantum, 0, z * kQuantum)), x * side + z);
    EXPECT_EQ(grid.VertCount(), static_cast<size_t>(side * side));
}

// Removal closes the gap at index 0, so the triangle's vertices move from 1, 2, 3 to 0, 1, 2. The
// weld lookup has to follow them, or it would return stale indices or add the same points again.
TEST(DynamicMeshTest, WeldingAfterUnusedVerticesAreRemovedFindsTheMovedVertices)
{
    DynamicMesh mesh(kQuantum);
    mesh.AddVertexChecked(Vector3f(9, 0, 9)); // used by no polygon: removed
    const uint16_t triangle[3] = {mesh.AddVertexChecked(Vector3f(0, 0, 0)), mesh.AddVertexChecked(Vector3f(1, 0, 0)),
                                  mesh.AddVertexChecked(Vector3f(0, 0, 1))};
    mesh.AddPolygon(triangle, 3, 0);
    mesh.RemoveUnusedVertices();
    ASSERT_EQ(mesh.VertCount(), 3u);
    EXPECT_EQ(mesh.AddVertexChecked(Vector3f(0, 0, 0)), 0);
    EXPECT_EQ(mesh.AddVertexChecked(Vector3f(1, 0, 0)), 1);
    EXPECT_EQ(mesh.AddVertexChecked(Vector3f(0, 0, 1)), 2);
    EXPECT_EQ(mesh.AddVertexChecked(Vector3f(9, 0, 9)), 3); // gone, so added again
    EXPECT_EQ(mesh.VertCount(), 4u);
}

// The mesh may be filled to exactly kMaxVertices without the overflow flag. One vertex more
// returns kNoIndex, sets the flag and leaves the vertex count as it was, so no index wraps round
// to an existing vertex.
TEST(DynamicMeshTest, MoreVerticesThanSixteenBitIndicesAreRefusedNotWrapped)
{
    DynamicMesh mesh(kQuantum);
    for (int i = 0; i < DynamicMesh::kMaxVertices; ++i)
        ASSERT_EQ(mesh.AddVertex(Vector3f(static_cast<float>(i), 0, 0)), i);
    EXPECT_FALSE(mesh.Overflowed());
    EXPECT_EQ(mesh.AddVertex(Vector3f(-1, 0, 0)), DynamicMesh::kNoIndex);
    EXPECT_TRUE(mesh.Overflowed());
    EXPECT_EQ(mesh.VertCount(), static_cast<size_t>(DynamicMesh::kMaxVertices));
}

TEST(DynamicMeshTest, ClipTable)
{
    struct Case
    {
        const char* name;
        std::vector<DynamicMesh::Hull> hulls;
        bool cut;
        float area;
    };
    // The uncut square has area 64. The hole takes 2 * 2 = 4. The side box overlaps it for x from
    // 3 to 4 over the full depth of 8, which takes 8. The two overlapping boxes cover x from -2 to
    // 1, so they take 3 * 2 = 6 and not 4 + 4. The last box starts at height 0.5, so it misses the
    // floor although it covers it in x and z.
    const Case cases[] = {
        {"outside", {BoxHull(Vector3f(5, -1, -1), Vector3f(6, 1, 1))}, false, 64.0F},
        {"covering", {BoxHull(Vector3f(-5, -1, -5), Vector3f(5, 1, 5))}, true, 0.0F},
        {"hole in the middle", {BoxHull(Vector3f(-1, -1, -1), Vector3f(1, 1, 1))}, true, 60.0F},
        {"across one side", {BoxHull(Vector3f(3, -1, -6), Vector3f(6, 1, 6))}, true, 56.0F},
        {"two overlapping",
         {BoxHull(Vector3f(-2, -1, -1), Vector3f(0, 1, 1)), BoxHull(Vector3f(-1, -1, -1), Vector3f(1, 1, 1))},
         true,
         58.0F},
        {"above the floor", {BoxHull(Vector3f(-1, 0.5F, -1), Vector3f(1, 2, 1))}, false, 64.0F},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DynamicMesh mesh(kQuantum);
        mesh.AddPolygon(Square(4), 7, 0);
        EXPECT_EQ(mesh.ClipPolys(Hulls(c.hulls)), c.cut);
        EXPECT_NEAR(CheckedArea(mesh), c.area, 1e-3F);
        for (size_t i = 0; i < mesh.PolyCount(); ++i)
        {
            // Pieces of a cut polygon carry status 1, an untouched polygon keeps 0, and both keep
            // the data value 7. The covering hull has no pieces to check here.
            EXPECT_EQ(mesh.GetPoly(i).m_Status, c.cut ? 1 : 0);
            EXPECT_EQ(mesh.GetData(i), 7);
        }
        if (!c.cut)
        {
            EXPECT_EQ(mesh.PolyCount(), 1U);
        }
    }
}

// The box shares just the corner (1, 1) with the square, so no area is lost, yet the clip counts
// as a cut. The pieces must join up again into a single quad that is marked as carved.
TEST(DynamicMeshTest, TouchingAtOneVertexLeavesTheFanMergedAndCarved)
{
    DynamicMesh mesh(kQuantum);
    mesh.AddPolygon(Square(1), 3, 0);
    EXPECT_TRUE(mesh.ClipPolys(Hulls({BoxHull(Vector3f(1, -1, 1), Vector3f(2, 1, 2))})));
    ASSERT_EQ(mesh.PolyCount(), 1U);
    EXPECT_EQ(mesh.GetPoly(0).m_VertexCount, 4);
    EXPECT_EQ(mesh.GetPoly(0).m_Status, 1);
    EXPECT_NEAR(CheckedArea(mesh), 4.0F, 1e-4F);
}

TEST(DynamicMeshTest, CutsKeepOtherPolygonsAndTheirOrder)
{
    DynamicMesh mesh(kQuantum);
    mesh.AddPolygon(Poly({Vector3f(-4, 0, -1), Vector3f(-4, 0, 1), Vector3f(-2, 0, 1), Vector3f(-2, 0, -1)}), 0, 0);
    mesh.AddPolygon(Square(1), 1, 0);
    mesh.AddPolygon(Poly({Vector3f(2, 0, -1), Vector3f(2, 0, 1), Vector3f(4, 0, 1), Vector3f(4, 0, -1)}), 2, 0);
    // The box spans the middle square in z and takes x from -0.5 to 0.5, leaving two strips of 0.5
    // * 2. Its neighbours start at a distance of 2 and are not reached.
    EXPECT_TRUE(mesh.ClipPolys(Hulls({BoxHull(Vector3f(-0.5F, -1, -2), Vector3f(0.5F, 1, 2))})));
    // The uncut polygons stay, the cut one's pieces come last and keep its data.
    ASSERT_GE(mesh.PolyCount(), 4U);
    EXPECT_EQ(mesh.GetPoly(0).m_Status, 0);
    EXPECT_EQ(mesh.GetPoly(1).m_Status, 0);
    // The sum holds for either order of the two uncut polygons, whose data values are 0 and 2.
    EXPECT_EQ(mesh.GetData(0) + mesh.GetData(1), 2);
    for (size_t i = 2; i < mesh.PolyCount(); ++i)
    {
        EXPECT_EQ(mesh.GetPoly(i).m_Status, 1);
        EXPECT_EQ(mesh.GetData(i), 1);
    }
    EXPECT_NEAR(CheckedArea(mesh), 4.0F + 4.0F + 2.0F, 1e-3F);
}

TEST(DynamicMeshTest, MergeRefusesLargeOrNearlyStraightUnions)
{
    Polygon out;
    // Two quads sharing an edge make a 6-gon; a pentagon and a quad would make 7.
    const Polygon left = Poly({Vector3f(-2, 0, 0), Vector3f(-1, 0, 1), Vector3f(0, 0, 1), Vector3f(0, 0, 0)});
    // The union would have 4 + 4 - 2 = 6 vertices, which is within the limit. It is refused
    // because (-1, 1), (0, 1), (1, 1) are in line, as are the points along z = 0.
    const Polygon right = Poly({Vector3f(0, 0, 0), Vector3f(0, 0, 1), Vector3f(1, 0, 1), Vector3f(2, 0, 0)});
    EXPECT_FALSE(DynamicMesh::MergePolygons(out, left, right)); // straight at the shared edge's ends
    const Polygon a = Poly({Vector3f(0, 0, 0), Vector3f(0, 0, 1), Vector3f(1, 0, 0)});
    const Polygon b = Poly({Vector3f(0, 0, 1), Vector3f(1, 0, 1), Vector3f(1, 0, 0)});
    ASSERT_TRUE(DynamicMesh::MergePolygons(out, a, b));
    EXPECT_EQ(out.size(), 4U);
    // Joining along one edge drops two vertices, so this union would have 5 + 4 - 2 = 7, one more
    // than the six a polygon may have.
    const Polygon pentagon =
        Poly({Vector3f(0, 0, 0), Vector3f(-1, 0, 1), Vector3f(0, 0, 2), Vector3f(1, 0, 2), Vector3f(1, 0, 0)});
    const Polygon quad = Poly({Vector3f(1, 0, 0), Vector3f(1, 0, 2), Vector3f(2, 0, 2), Vector3f(3, 0, 1)});
    EXPECT_FALSE(DynamicMesh::MergePolygons(out, pentagon, quad));

    // The offset bends the union at (0, 1), between (0, 0) and (offset, 2). The turn area there is
    // 1 * offset - 0 * 2 = offset, so 0.004 counts as straight and is refused, while 0.02 is
    // enough of a corner.
    struct Case
    {
        float offset;
        bool merges;
    };
    for (const Case c : {Case{0.004F, false}, Case{0.02F, true}})
    {
        const Polygon t1 = Poly({Vector3f(0, 0, 0), Vector3f(0, 0, 1), Vector3f(1, 0, 0)});
        const Polygon t2 = Poly({Vector3f(0, 0, 1), Vector3f(c.offset, 0, 2), Vector3f(1, 0, 0)});
        Polygon merged;
        EXPECT_EQ(DynamicMesh::MergePolygons(merged, t1, t2), c.merges) << c.offset;
    }
}

TEST(DynamicMeshTest, NeighboursAreOneBasedAfterUnusedVerticesGo)
{
    DynamicMesh mesh(kQuantum);
    mesh.AddVertex(Vector3f(9, 0, 9)); // unused
    const uint16_t v0 = mesh.AddVertex(Vector3f(0, 0, 0));
    const uint16_t v1 = mesh.AddVertex(Vector3f(0, 0, 1));
    const uint16_t v2 = mesh.AddVertex(Vector3f(1, 0, 1));
    const uint16_t v3 = mesh.AddVertex(Vector3f(1, 0, 0));
    const uint16_t v4 = mesh.AddVertex(Vector3f(2, 0, 1));
    const uint16_t v5 = mesh.AddVertex(Vector3f(2, 0, 0));
    const uint16_t first[] = {v0, v1, v2, v3};
    const uint16_t second[] = {v3, v2, v4, v5};
    mesh.AddPolygon(first, 4, 0);
    mesh.AddPolygon(second, 4, 1);
    // Finding neighbours also drops the unused vertex, so the polygons' indices move down by one:
    // v0 was 1 and is 0 afterwards.
    mesh.FindNeighbors();
    EXPECT_EQ(mesh.VertCount(), 6U);
    EXPECT_EQ(mesh.GetPoly(0).m_VertexIDs[0], 0);
    EXPECT_FLOAT_EQ(mesh.GetVertex(0).x, 0.0F);
    // Entry e belongs to the edge from vertex e to the next one and holds the neighbour's polygon
    // index plus one, with 0 for a border. The shared edge is v2 to v3, which is edge 2 of the
    // first polygon and edge 0 of the second, so they hold 1 + 1 = 2 and 0 + 1 = 1.
    const uint16_t expectFirst[] = {0, 0, 2, 0};
    const uint16_t expectSecond[] = {1, 0, 0, 0};
    for (int e = 0; e < 4; ++e)
    {
        EXPECT_EQ(mesh.GetPoly(0).m_Neighbours[e], expectFirst[e]) << e;
        EXPECT_EQ(mesh.GetPoly(1).m_Neighbours[e], expectSecond[e]) << e;
    }
}
