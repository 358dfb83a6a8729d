/*
 * Checks the way a navigation tile takes through carving: it is unpacked into a DynamicMesh,
 * optionally clipped by a box, given its neighbours and packed into a new tile block. The fixture
 * keeps the source tile loaded, because packing also reads that tile. Positions in the dynamic
 * mesh are relative to a centre, and the same centre must be passed when unpacking and packing.
 * Where neighbours matter, FindNeighbors runs after the last change to the polygons and before
 * packing. Some results are read straight from the block, others after loading it into a second
 * mesh.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "Runtime/NavMesh/Detour/DetourAlloc.h"
#include "Runtime/NavMesh/DynamicMesh.h"
#include "Runtime/NavMesh/NavMeshTileConversion.h"
#include "tests/Runtime/NavMesh/CarvingFixtures.h"
#include "tests/Runtime/NavMesh/NavMeshFixtures.h"
#include "tests/Support/LogCapture.h"

namespace
{
// One 8-unit tile cut into 4 x 4 squares, optionally with off-mesh connections, loaded into a mesh.
struct TileFixture
{
    dtNavMeshParams params = GridParams(8.0F, 4, 4096);
    std::vector<unsigned char> data;
    NavMeshPtr mesh{dtAllocNavMesh()};
    // Points into mesh, so it is valid no longer than the fixture itself.
    const dtMeshTile* tile = nullptr;
    Vector3f centre;

    explicit TileFixture(int offMeshCount = 0)
    {
        navmesh::TileInput in;
        navmesh::AddGrid(in, 0.0F, 0.0F, 0.0F, 2.0F, 4, 4);
        for (int k = 0; k < offMeshCount; ++k)
        {
            navmesh::TileOffMesh link;
            // Link k runs along x = 1 + 2k from z = 1 to z = 7, between the middles of the first
            // and last squares of a column: x = 1, 3 and 5 for three links.
            const float start[3] = {1.0F + 2.0F * k, 0.0F, 1.0F};
            const float end[3] = {1.0F + 2.0F * k, 0.0F, 7.0F};
            std::memcpy(link.start, start, sizeof(start));
            std::memcpy(link.end, end, sizeof(end));
            in.offMesh.push_back(link);
        }
        data = navmesh::BuildTileData(params, in);
        EXPECT_TRUE(dtStatusSucceed(mesh->init(&params, 4)));
        EXPECT_TRUE(dtStatusSucceed(mesh->addTile(data.data(), static_cast<int>(data.size()), 0, 0, nullptr)));
        tile = mesh->getTileAt(0, 0, 0);
        const dtMeshHeader& h = *tile->header;
        centre =
            Vector3f((h.bmin[0] + h.bmax[0]) * 0.5F, (h.bmin[1] + h.bmax[1]) * 0.5F, (h.bmin[2] + h.bmax[2]) * 0.5F);
    }
};

// Owns a packed block and releases it with dtFree. The size starts at -1, which is also what the
// test of a refused tile expects to find, and Header may be called only once data is known to be
// non-null.
struct TileData
{
    unsigned char* data = nullptr;
    int size = -1;
    ~TileData() { dtFree(data); }
    const dtMeshHeader& Header() const { return *reinterpret_cast<const dtMeshHeader*>(data); }
};

// Loads a converted block into a mesh of its own and returns its tile (null when refused).
const dtMeshTile* Load(dtNavMesh& into, const dtNavMeshParams& params, TileData& block)
{
    // The flags argument of 0 leaves the block with TileData; with Detour's free-data flag the
    // mesh would release it as well.
    if (dtStatusFailed(into.init(&params, 4)) || dtStatusFailed(into.addTile(block.data, block.size, 0, 0, nullptr)))
        return nullptr;
    return into.getTileAt(0, 0, 0);
}

DynamicMesh::HullContainer OneBox(const Vector3f& lo, const Vector3f& hi)
{
    DynamicMesh::HullContainer hulls;
    hulls.push_back(BoxHull(lo, hi));
    return hulls;
}

// About 0.0005 units, well below the 0.005 and 0.02 offsets that the border test has to tell
// apart.
const float kTileQuantum = 8.0F / 16384.0F;
} // namespace

TEST(TileConversionTest, UncutTileRoundTripsWithoutTreeOrOffMeshSections)
{
    TileFixture f;
    DynamicMesh dm(kTileQuantum);
    ASSERT_TRUE(TileToDynamicMesh(f.tile, dm, f.centre));
    // A null tile is refused and leaves dm as it was: the 16 polygons from the call before are
    // still packed below.
    EXPECT_FALSE(TileToDynamicMesh(nullptr, dm, f.centre));
    dm.FindNeighbors();
    TileData out;
    out.data = DynamicMeshToTile(&out.size, dm, f.tile, f.centre);
    ASSERT_NE(out.data, nullptr);
    const dtMeshHeader& h = out.Header();
    const dtMeshHeader& s = *f.tile->header;
    EXPECT_EQ(h.polyCount, 16);
    EXPECT_EQ(h.offMeshBase, 16);
    EXPECT_EQ(h.offMeshConCount, 0);
    EXPECT_EQ(h.bvNodeCount, 0);
    EXPECT_EQ(h.vertCount, s.vertCount);
    EXPECT_EQ(h.magic, s.magic);
    EXPECT_EQ(h.detailTriCount, s.detailTriCount);

    // Declared after the block, so it is destroyed first, while the data it was given still
    // exists.
    dtNavMesh loaded;
    const dtMeshTile* t = Load(loaded, f.params, out);
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(t->polys[i].vertCount, f.tile->polys[i].vertCount);
        // Neighbours are compared in all six slots, the unused ones included, but vertices just up
        // to vertCount.
        for (int k = 0; k < 6; ++k)
        {
            EXPECT_EQ(t->polys[i].neis[k], f.tile->polys[i].neis[k]) << i << " " << k;
            if (k < t->polys[i].vertCount) // renumbered in first-use order, same positions
            {
                // The 12 bytes are one point of three floats. Comparing bytes shows that moving to
                // the centre and back did not change a single bit.
                EXPECT_EQ(0, std::memcmp(&t->verts[t->polys[i].verts[k] * 3],
                                         &f.tile->verts[f.tile->polys[i].verts[k] * 3], 12));
            }
        }
        // Uncut polygons keep their detail bytes.
        const dtPolyDetail& a = t->detailMeshes[i];
        const dtPolyDetail& b = f.tile->detailMeshes[i];
        ASSERT_EQ(a.triCount, b.triCount);
        // A detail triangle is four 16-bit values, so 8 bytes. Each side uses its own triBase, as
        // the two tiles need not store the triangles at the same place.
        EXPECT_EQ(0, std::memcmp(&t->detailTris[a.triBase * 4], &f.tile->detailTris[b.triBase * 4],
                                 8 * static_cast<size_t>(a.triCount)));
    }
}

TEST(TileConversionTest, CutTileKeepsOffMeshConnectionsAndFansTheCutPieces)
{
    TileFixture f(3);
    DynamicMesh dm(kTileQuantum);
    ASSERT_TRUE(TileToDynamicMesh(f.tile, dm, f.centre));
    EXPECT_EQ(dm.PolyCount(), 16U); // the connection polygons are not copied
    // Around the centre (4, 4) this box covers 3 to 5 in x and z, so it takes a 1 x 1 corner out
    // of each of the four middle squares.
    ASSERT_TRUE(dm.ClipPolys(OneBox(Vector3f(-1, -1, -1), Vector3f(1, 1, 1))));
    dm.FindNeighbors();
    TileData out;
    out.data = DynamicMeshToTile(&out.size, dm, f.tile, f.centre);
    ASSERT_NE(out.data, nullptr);
    dtNavMesh loaded;
    const dtMeshTile* t = Load(loaded, f.params, out);
    ASSERT_NE(t, nullptr);
    const int p = static_cast<int>(dm.PolyCount());
    const int v = static_cast<int>(dm.VertCount());
    const dtMeshHeader& h = *t->header;
    const dtMeshHeader& s = *f.tile->header;
    EXPECT_EQ(h.offMeshConCount, 3);
    EXPECT_EQ(h.offMeshBase, p);
    EXPECT_EQ(h.polyCount, p + 3);
    // Two end points for each of the three connections follow the ground vertices.
    EXPECT_EQ(h.vertCount, v + 6);
    for (int k = 0; k < 3; ++k)
    {
        const dtPoly& con = t->polys[p + k];
        EXPECT_EQ(con.verts[0], v + 2 * k);
        EXPECT_EQ(con.verts[1], v + 2 * k + 1);
        EXPECT_EQ(t->offMeshCons[k].poly, p + k);
        // The source tile also keeps the link ends as its last six vertices. The 24 bytes are both
        // ends of link k, three floats each.
        const float* src = &f.tile->verts[(s.vertCount - 6 + 2 * k) * 3];
        EXPECT_EQ(0, std::memcmp(&t->verts[(v + 2 * k) * 3], src, 24));
    }
    int carved = 0;
    for (int i = 0; i < p; ++i)
    {
        // Status 0 marks a polygon the box did not touch; those keep their stored detail and are
        // not fanned.
        if (dm.GetPoly(i).m_Status == 0)
            continue;
        ++carved;
        const int n = dm.GetPoly(i).m_VertexCount;
        const dtPolyDetail& d = t->detailMeshes[i];
        EXPECT_EQ(d.vertCount, 0);
        // A fan from corner 0 splits n corners into n - 2 triangles and needs no extra detail
        // vertices.
        ASSERT_EQ(d.triCount, n - 2);
        for (int k = 0; k < n - 2; ++k)
        {
            const unsigned short* tri = &t->detailTris[(d.triBase + k) * 4];
            EXPECT_EQ(tri[0], 0);
            EXPECT_EQ(tri[1], k + 1);
            EXPECT_EQ(tri[2], k + 2);
            // The bits tell which triangle sides are sides of the polygon: 4 for the side between
            // k + 1 and k + 2, which is one in every triangle, 1 for the first triangle's side
            // from corner 0, and 16 for the last one's side back to it. Five corners give 5, 4,
            // 20; a single triangle gives 21.
            EXPECT_EQ(tri[3], 4 | (k == 0 ? 1 : 0) | (k == n - 3 ? 16 : 0));
        }
    }
    // Without this the loop would pass even if clipping had produced no pieces.
    EXPECT_GT(carved, 0);
    // Nothing walkable is left inside the box.
    NavQueryPtr q(dtAllocNavMeshQuery(&loaded, 64));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(NearestRef(*q, 4.0F, 0.0F, 4.0F), 0U);
    EXPECT_NE(NearestRef(*q, 1.0F, 0.0F, 1.0F), 0U);
}

TEST(TileConversionTest, BorderEdgesNearTheTileSidesGetTheirCodes)
{
    struct Case
    {
        float offset;
        bool towardsSmallerZ;
        unsigned short code;
    };
    // A side gets its code only when it is both close enough and runs the right way: 0.005 from
    // the larger-x side counts, 0.02 does not, and neither does 0.005 with the edge reversed.
    const Case cases[] = {{0.005F, true, 0x8000}, {0.02F, true, 0}, {0.005F, false, 0}};
    TileFixture f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.offset);
        DynamicMesh dm(kTileQuantum);
        // A triangle whose edge 0 runs along x = max - offset (relative to the centre at 4, 4).
        const float x = 4.0F - c.offset;
        DynamicMesh::Polygon tri;
        if (c.towardsSmallerZ)
        {
            tri.push_back(Vector3f(x, 0, 1));
            tri.push_back(Vector3f(x, 0, -1));
            tri.push_back(Vector3f(x - 1, 0, 0));
        }
        else
        {
            // The same triangle with its first two corners swapped, which reverses the winding and
            // the direction of edge 0.
            tri.push_back(Vector3f(x, 0, -1));
            tri.push_back(Vector3f(x, 0, 1));
            tri.push_back(Vector3f(x - 1, 0, 0));
        }
        dm.AddPolygon(tri, 0, 1);
        dm.FindNeighbors();
        TileData out;
        // With this centre, an offset of 0.005 puts the edge at x = 7.995, just short of the
        // tile's side at 8.
        out.data = DynamicMeshToTile(&out.size, dm, f.tile, Vector3f(4, 0, 4));
        ASSERT_NE(out.data, nullptr);
        // Polygons follow the 104-byte header and the three vertices of 12 bytes. The offset is
        // written out by hand, so a change of that layout has to be followed here.
        const dtPoly* polys = reinterpret_cast<const dtPoly*>(out.data + 104 + 12 * 3);
        EXPECT_EQ(polys[0].neis[0], c.code);
    }
}

TEST(TileConversionTest, MoreThan4096PolygonsAreRefusedWithTheCount)
{
    TileFixture f;
    for (int count : {4096, 4097})
    {
        SCOPED_TRACE(count);
        DynamicMesh dm(kTileQuantum);
        // All the polygons share these three vertices, so the polygon count grows alone and
        // nothing else can cause the refusal.
        const uint16_t ids[3] = {dm.AddVertex(Vector3f(0, 0, 0)), dm.AddVertex(Vector3f(0, 0, 1)),
                                 dm.AddVertex(Vector3f(1, 0, 0))};
        for (int i = 0; i < count; ++i)
            dm.AddPolygon(ids, 3, 0);
        LogCapture log;
        TileData out;
        // FindNeighbors is left out because this test looks at the count and not at the
        // neighbours.
        out.data = DynamicMeshToTile(&out.size, dm, f.tile, f.centre);
        if (count == 4096)
        {
            ASSERT_NE(out.data, nullptr);
            EXPECT_EQ(out.Header().polyCount, 4096);
            EXPECT_EQ(LogCapture::Size(), 0U);
        }
        else
        {
            EXPECT_EQ(out.data, nullptr);
            EXPECT_EQ(out.size, -1);
            EXPECT_EQ(LogCapture::Count("NavMesh carving failed. Too many polygons created (4097 where maximum is "
                                        "4096)"),
                      1);
        }
    }
}
