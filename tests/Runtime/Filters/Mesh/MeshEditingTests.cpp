// Editing a mesh: the vertex and channel setters with their checks, indices and sub-meshes,
// clearing, bounds, triangle lists, transformed copies, derived skin data and the device waits
// that come before every change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/Support/MeshTestWorld.h"

namespace
{
// Fixture for the editing tests. Row gives positions (0, 0, 0), (1, 0, 0), (2, 0, 0) and so on,
// which the expected positions and bounds in the tests rest on.
class MeshEditing : public MeshTestWorld
{
protected:
    // A mesh of `count` positions along x with the given triangle indices in sub-mesh 0.
    Mesh* MeshWith(uint32_t count, std::vector<uint32_t> triangles = {})
    {
        Mesh* mesh = NewMesh();
        const std::vector<Vector3f> positions = Row(count);
        // Positions go in before indices, because indices are checked against the current vertex
        // count.
        mesh->SetVertices(positions.data(), count);
        if (!triangles.empty())
        {
            // EXPECT and not ASSERT, since ASSERT returns without a value and this helper returns
            // a pointer.
            EXPECT_TRUE(mesh->SetIndices(triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles));
        }
        return mesh;
    }
};

TEST_F(MeshEditing, VertexCountsUpTo65535AreTakenAndLargerOnesRefusedWithTheBoundMessage)
{
    struct Case
    {
        uint32_t count;
        int expectedCount;
        const char* error;
    };
    // 65535 is the last count accepted and 65536 the first refused. A refused call leaves the mesh
    // at the 4 vertices it began with.
    const Case cases[] = {
        {65535, 65535, nullptr},
        {65536, 4, "Mesh.vertices is too large. A mesh may not have more than 65000 vertices."},
        {100000, 4, "Mesh.vertices is too large. A mesh may not have more than 65000 vertices."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        Mesh* mesh = MeshWith(4);
        LogCapture::Lines().clear();
        const std::vector<Vector3f> positions = Row(c.count);
        mesh->SetVertices(positions.data(), c.count);
        EXPECT_EQ(c.expectedCount, mesh->GetVertexCount());
        if (c.error != nullptr)
        {
            EXPECT_EQ(1, LogCapture::Count(c.error)) << LogCapture::All();
            EXPECT_EQ(Vector3f(3, 0, 0), mesh->GetVertexBegin()[3]) << "the old positions stay";
        }
        else
        {
            EXPECT_EQ(0u, LogCapture::Size()) << LogCapture::All();
        }
    }
}

// The highest index in use, 5, needs at least 6 vertices: 4 are refused, 6 are just enough.
TEST_F(MeshEditing, ShrinkingBelowAnIndexInUseIsRefusedAndKeepsTheVertices)
{
    Mesh* mesh = MeshWith(8, {0, 1, 5});
    const std::vector<Vector3f> fewer = Row(4);
    mesh->SetVertices(fewer.data(), 4);
    EXPECT_EQ(1, LogCapture::Count("Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                                   "referenced by the triangles array."));
    EXPECT_EQ(8, mesh->GetVertexCount());
    const std::vector<Vector3f> six = Row(6);
    mesh->SetVertices(six.data(), 6);
    EXPECT_EQ(6, mesh->GetVertexCount()) << "index 5 still fits";
}

TEST_F(MeshEditing, GrowingGivesNewVerticesZeroNormalsAndWhiteAndSameCountPositionsKeepTheBounds)
{
    Mesh* mesh = MeshWith(4);
    const std::vector<Vector3f> normals(4, Vector3f(0, 0, 1));
    const std::vector<ColorRGBA32> colors(4, ColorRGBA32(10, 20, 30, 40));
    mesh->SetNormals(normals.data(), 4);
    mesh->SetColors(colors.data(), 4);
    const std::vector<Vector3f> six = Row(6);
    mesh->SetVertices(six.data(), 6);
    ASSERT_EQ(6, mesh->GetVertexCount());
    EXPECT_EQ(Vector3f(0, 0, 1), mesh->GetNormalBegin()[3]);
    EXPECT_EQ(ColorRGBA32(10, 20, 30, 40), mesh->GetColorBegin()[3]);
    // Vertices 4 and 5 had no data in the old channels. Their fill differs by channel: normals
    // become zero, colours become opaque white.
    for (int i : {4, 5})
    {
        EXPECT_EQ(Vector3f(0, 0, 0), mesh->GetNormalBegin()[i]) << i;
        EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), mesh->GetColorBegin()[i]) << i;
    }
    EXPECT_EQ(Vector3f(2.5F, 0, 0), mesh->GetBounds().GetCenter()) << "a new count recomputes the bounds";

    // Only y changes. Recomputed bounds would be centred at (2.5, 50, 0), so the unchanged centre
    // shows that a caller who moves vertices without changing their number has to ask for new
    // bounds.
    std::vector<Vector3f> moved = Row(6);
    for (Vector3f& p : moved)
        p.y = 50;
    mesh->SetVertices(moved.data(), 6);
    EXPECT_EQ(Vector3f(2.5F, 0, 0), mesh->GetBounds().GetCenter()) << "same count: the bounds stay";
    EXPECT_EQ(Vector3f(0, 50, 0), mesh->GetVertexBegin()[0]);
}

// Bounds given from kept extremes are those a recalculation gives, for the mesh and for each
// sub-mesh drawing every vertex; a sub-mesh drawing fewer is bounded from its own indices.
TEST_F(MeshEditing, BoundsOfEveryVertexAreTheRecalculatedOnesWhereEachSubMeshDrawsEveryVertex)
{
    struct Case
    {
        const char* name;
        std::vector<uint32_t> triangles;
    };
    // The x positions run from -5 to 16. The first quad covers -5 to 4 (centre -0.5) and the last
    // 7 to 16 (centre 11.5), so giving either of them the whole mesh's box (centre 5.5) would
    // show.
    const Case cases[] = {
        {"every vertex", {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}},
        {"the first quad alone", {0, 1, 2, 2, 3, 0}},
        {"the last quad alone", {4, 5, 6, 6, 7, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<Vector3f> positions(8);
        for (uint32_t i = 0; i < 8; ++i)
            positions[i] = Vector3f(float(i) * 3 - 5, float(i % 3), -float(i % 2));
        Mesh* kept = NewMesh();
        kept->SetVertices(positions.data(), 8);
        ASSERT_TRUE(kept->SetIndices(c.triangles.data(), uint32_t(c.triangles.size()), 0, kPrimitiveTriangles));
        Mesh* recalculated = NewMesh();
        recalculated->SetVertices(positions.data(), 8);
        ASSERT_TRUE(recalculated->SetIndices(c.triangles.data(), uint32_t(c.triangles.size()), 0, kPrimitiveTriangles));
        MinMaxAABB box;
        for (const Vector3f& p : positions)
            box.Encapsulate(p);
        // Both meshes are built alike and differ only here: one is handed the finished box, the
        // other works it out. The results are compared exactly, with no tolerance.
        kept->SetBoundsOfEveryVertex(box);
        recalculated->RecalculateBounds();
        EXPECT_EQ(recalculated->GetBounds().GetCenter(), kept->GetBounds().GetCenter());
        EXPECT_EQ(recalculated->GetBounds().GetExtent(), kept->GetBounds().GetExtent());
        EXPECT_EQ(recalculated->GetSubMesh(0).localAABB.GetCenter(), kept->GetSubMesh(0).localAABB.GetCenter());
        EXPECT_EQ(recalculated->GetSubMesh(0).localAABB.GetExtent(), kept->GetSubMesh(0).localAABB.GetExtent());
    }
}

// The bounds' loop takes four positions a step: each count's last few vertices, and an extreme at
// any place among them, with or without other channels between the positions.
TEST_F(MeshEditing, RecalculatedBoundsHoldEveryVertexWhateverTheCountAndLayout)
{
    for (bool interleaved : {false, true})
        for (uint32_t count = 1; count <= 9; ++count)
            for (uint32_t extreme = 0; extreme < count; ++extreme)
            {
                SCOPED_TRACE(testing::Message() << interleaved << " " << count << " " << extreme);
                std::vector<Vector3f> positions(count);
                for (uint32_t i = 0; i < count; ++i)
                    positions[i] = Vector3f(float(i % 3), -float(i % 2), 0.5F * float(i % 4));
                // Outside the others on all three axes (x 0 to 2, y -1 to 0, z 0 to 1.5), so
                // skipping this one vertex changes the box in each of them.
                positions[extreme] = Vector3f(-7, 9, -3);
                Mesh* mesh = NewMesh();
                mesh->SetVertices(positions.data(), count);
                if (interleaved)
                {
                    // Normals widen the stride, and at 100 they are far larger than any position,
                    // so reading one as a position would swell the box.
                    const std::vector<Vector3f> normals(count, Vector3f(100, 100, 100));
                    mesh->SetNormals(normals.data(), count);
                }
                mesh->RecalculateBounds();
                MinMaxAABB expected;
                for (const Vector3f& p : positions)
                    expected.Encapsulate(p);
                EXPECT_EQ(expected.GetCenter(), mesh->GetBounds().GetCenter());
                EXPECT_EQ(expected.GetExtent(), mesh->GetBounds().GetExtent());
            }
}

TEST_F(MeshEditing, ChannelSettersAddRemoveAndRefuseWrongCountsNamingTheChannel)
{
    struct Case
    {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture; that is why the arrays
        // they use are static. Eight elements are enough for both counts passed, 4 and 3.
        void (*set)(Mesh&, uint32_t count);
        uint32_t bit;
        const char* word;
    };
    static const std::vector<Vector3f> normals(8, Vector3f(1, 0, 0));
    static const std::vector<Vector4f> tangents(8, Vector4f(1, 0, 0, -1));
    static const std::vector<Vector2f> uvs(8, Vector2f(0.5F, 0.25F));
    static const std::vector<ColorRGBA32> colors(8, ColorRGBA32(1, 2, 3, 4));
    const Case cases[] = {
        {"normals", [](Mesh& m, uint32_t n) { m.SetNormals(n ? normals.data() : nullptr, n); }, 0x02, "normals"},
        {"tangents", [](Mesh& m, uint32_t n) { m.SetTangents(n ? tangents.data() : nullptr, n); }, 0x20, "tangents"},
        {"first uv", [](Mesh& m, uint32_t n) { m.SetUv(0, n ? uvs.data() : nullptr, n); }, 0x08, "uv"},
        {"second uv", [](Mesh& m, uint32_t n) { m.SetUv(1, n ? uvs.data() : nullptr, n); }, 0x10, "uv2"},
        {"colours", [](Mesh& m, uint32_t n) { m.SetColors(n ? colors.data() : nullptr, n); }, 0x04, "colors"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mesh* mesh = MeshWith(4);
        LogCapture::Lines().clear();
        c.set(*mesh, 4);
        // Bit 0x01 is the positions, present throughout; with the second uv set, for example, the
        // mask is 0x01 | 0x10 = 0x11.
        EXPECT_EQ(0x01u | c.bit, mesh->GetAvailableChannels());
        c.set(*mesh, 3);
        EXPECT_EQ(1, LogCapture::Count(std::string("Mesh.") + c.word +
                                       " is out of bounds. The supplied array needs to be the same size as the "
                                       "Mesh.vertices array."))
            << LogCapture::All();
        EXPECT_EQ(0x01u | c.bit, mesh->GetAvailableChannels()) << "a refused array changes nothing";
        // A count of 0 also differs from the vertex count, but it asks for removal and is not
        // reported as a wrong size.
        c.set(*mesh, 0);
        EXPECT_EQ(0x01u, mesh->GetAvailableChannels()) << "null or empty removes the channel";
    }
}

TEST_F(MeshEditing, StreamCompressedMeshesIgnoreTheSettersSilently)
{
    Mesh* mesh = MeshWith(4);
    // Set only after MeshWith has filled the mesh, since the setters do nothing from here on.
    mesh->SetStreamCompression(1);
    const std::vector<Vector3f> six = Row(6);
    mesh->SetVertices(six.data(), 6);
    // Six normals for four vertices would log an out-of-bounds error on an ordinary mesh. The
    // empty log shows that the compression test comes before the size check.
    mesh->SetNormals(six.data(), 6);
    EXPECT_EQ(4, mesh->GetVertexCount());
    EXPECT_EQ(0x01u, mesh->GetAvailableChannels());
    EXPECT_EQ(0u, LogCapture::Size()) << LogCapture::All();
}

TEST_F(MeshEditing, IndexChecksReportInOrderAndLeaveTheSubMeshAlone)
{
    struct Case
    {
        const char* name;
        std::vector<uint32_t> indices;
        bool nullIndices;
        uint32_t subMesh;
        GfxPrimitiveType topology;
        int flags;
        const char* error; // null: accepted
    };
    // Each refused case breaks one rule, so the message tells which check stopped it. Four indices
    // fail as triangles and pass as a strip, so the multiple-of-3 rule depends on the topology;
    // index 4 is the first one past four vertices.
    const Case cases[] = {
        {"null triangles", {}, true, 0, kPrimitiveTriangles, 0, "failed setting triangles. triangles is NULL"},
        {"null but reserve-only", {}, true, 0, kPrimitiveTriangles, kIndicesReserveOnly, nullptr},
        {"sub-mesh past the last",
         {0, 1, 2},
         false,
         1,
         kPrimitiveTriangles,
         0,
         "Failed setting triangles. Submesh index is out of bounds."},
        {"four triangle indices",
         {0, 1, 2, 3},
         false,
         0,
         kPrimitiveTriangles,
         0,
         "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3."},
        {"a strip of four", {0, 1, 2, 3}, false, 0, kPrimitiveTriangleStrip, 0, nullptr},
        {"an index past the vertices",
         {0, 1, 4},
         false,
         0,
         kPrimitiveTriangles,
         0,
         "Failed setting triangles. Some indices are referencing out of bounds vertices."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The old triangle begins with 3, unlike the lists below, which begin with 0, so reading a
        // 3 afterwards proves that the old indices were kept.
        Mesh* mesh = MeshWith(4, {3, 2, 1});
        LogCapture::Lines().clear();
        // The null cases still ask for 3 indices, so it is the pointer that is tested and not an
        // empty list.
        const uint32_t count = c.nullIndices ? 3 : uint32_t(c.indices.size());
        const bool ok = mesh->SetIndicesComplex(c.nullIndices ? nullptr : c.indices.data(), count, c.subMesh,
                                                c.topology, c.flags | kIndicesTouchCollision);
        EXPECT_EQ(c.error == nullptr, ok);
        if (c.error != nullptr)
        {
            EXPECT_EQ(1, LogCapture::Count(c.error)) << LogCapture::All();
            EXPECT_EQ(3u, mesh->GetTotalndexCount());
            EXPECT_EQ(3, mesh->GetSubMeshBuffer16(0)[0]) << "the old indices stay";
        }
        else
        {
            // This holds for the reserve-only case too: with no data given, the sub-mesh still
            // gets its 3 indices.
            EXPECT_EQ(count, mesh->GetSubMesh(0).indexCount);
        }
    }
}

TEST_F(MeshEditing, IndexListsOfAnyLengthGiveTheirExactRangeStoredIndicesAndBounds)
{
    // Lists longer and shorter than one eight-index step, with the extremes in the first step,
    // in a later lane or only in the tail, given as 32-bit and as 16-bit indices.
    const std::vector<std::vector<uint32_t>> lists = {
        {5},
        {9, 3, 7},
        {4, 4, 4, 4, 4, 4, 4, 4},
        {10, 11, 12, 13, 14, 15, 16, 2, 30},
        {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 1, 39},
        {39, 0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7},
        {33, 34, 35, 36, 32, 31, 38, 37, 33, 34, 35, 36, 32, 31, 38, 37, 33, 34, 35, 36, 32, 31, 38, 37, 33},
    };
    constexpr uint32_t kCount = 40;
    // y and z jump about with the index, so the box of the indices used differs from the box of
    // the whole range between them. List {9, 3, 7} spans y 0 to 5, while vertices 5 and 8, inside
    // the range but not drawn, lie at -3 and -4.
    std::vector<Vector3f> positions(kCount);
    for (uint32_t i = 0; i < kCount; ++i)
        positions[i] = Vector3f(float(i), float((i * 7) % 11) - 5, float((i * 13) % 17) * 0.5F);
    for (const bool sixteen : {false, true})
    {
        for (const std::vector<uint32_t>& list : lists)
        {
            SCOPED_TRACE(testing::Message() << (sixteen ? "16-bit, " : "32-bit, ") << list.size() << " indices");
            Mesh* mesh = NewMesh();
            mesh->SetVertices(positions.data(), kCount);
            // Narrowing loses nothing here, as all indices in the lists are below 40.
            const std::vector<uint16_t> narrow(list.begin(), list.end());
            const uint32_t n = uint32_t(list.size());
            // Points carry no multiple-of-3 rule, so lists of 1 or 25 indices are accepted. The
            // flag tells the call that the pointer leads to 16-bit values.
            ASSERT_TRUE(sixteen ? mesh->SetIndicesComplex(narrow.data(), n, 0, kPrimitivePoints, kIndicesAre16Bit)
                                : mesh->SetIndices(list.data(), n, 0, kPrimitivePoints));
            uint32_t lowest = list[0], highest = list[0];
            MinMaxAABB box;
            for (uint32_t index : list)
            {
                lowest = std::min(lowest, index);
                highest = std::max(highest, index);
                box.Encapsulate(positions[index]);
            }
            const SubMesh& sm = mesh->GetSubMesh(0);
            EXPECT_EQ(lowest, sm.firstVertex);
            // The count covers the span from lowest to highest, both included, and not the number
            // of distinct indices: {9, 3, 7} gives 9 - 3 + 1 = 7.
            EXPECT_EQ(highest - lowest + 1, sm.vertexCount);
            EXPECT_EQ(box.GetCenter(), sm.localAABB.GetCenter());
            EXPECT_EQ(box.GetExtent(), sm.localAABB.GetExtent());
            // The stored indices are 16-bit whichever width was passed in.
            EXPECT_EQ(narrow, std::vector<uint16_t>(mesh->GetSubMeshBuffer16(0), mesh->GetSubMeshBuffer16(0) + n));
        }
    }
}

TEST_F(MeshEditing, IndicesWhoseLowHalfIsAVertexAreStillRefused)
{
    // 65,537 and 2^32 - 1 narrow to vertices that exist; the check sees the whole index, in the
    // first eight-index step or later.
    const std::vector<std::vector<uint32_t>> lists = {
        {0, 1, 65537},
        {0, 1, 2, 3, 0xffffffffu, 1, 2, 3, 0},
        {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 0x10002u},
    };
    for (const std::vector<uint32_t>& list : lists)
    {
        SCOPED_TRACE(testing::Message() << list.size() << " indices");
        Mesh* mesh = MeshWith(4, {3, 2, 1});
        LogCapture::Lines().clear();
        // Drawn as points so that lists of 16 indices are not stopped by the multiple-of-3 rule
        // before the range check.
        EXPECT_FALSE(mesh->SetIndices(list.data(), uint32_t(list.size()), 0, kPrimitivePoints));
        EXPECT_EQ(1,
                  LogCapture::Count("Failed setting triangles. Some indices are referencing out of bounds vertices."));
        EXPECT_EQ(3u, mesh->GetTotalndexCount());
        EXPECT_EQ(3, mesh->GetSubMeshBuffer16(0)[0]);
    }
}

TEST_F(MeshEditing, SubMeshesStayBackToBackAndTrackTheirVertexRange)
{
    Mesh* mesh = MeshWith(8);
    // The count is raised first, because setting indices on a sub-mesh that does not exist is
    // refused.
    mesh->SetSubMeshCount(2, false);
    const uint32_t six[] = {0, 1, 2, 2, 1, 3};
    const uint32_t three[] = {5, 6, 7};
    ASSERT_TRUE(mesh->SetIndices(six, 6, 0, kPrimitiveTriangles));
    ASSERT_TRUE(mesh->SetIndices(three, 3, 1, kPrimitiveTriangles));
    // Offsets are in bytes: six 16-bit indices come before this sub-mesh, so it starts at 12. Once
    // the first is cut to three indices, it moves down to 6.
    EXPECT_EQ(12u, mesh->GetSubMesh(1).firstByte);
    // The range runs from 2 to 7, so 6 vertices, with the box centred at (2 + 7) / 2 = 4.5 and
    // reaching 2.5 to each side.
    const uint32_t shorter[] = {2, 7, 4};
    ASSERT_TRUE(mesh->SetIndices(shorter, 3, 0, kPrimitiveTriangles));
    EXPECT_EQ(6u, mesh->GetSubMesh(1).firstByte);
    EXPECT_EQ(6u, mesh->GetTotalndexCount());
    EXPECT_EQ(5, mesh->GetSubMeshBuffer16(1)[0]) << "the later sub-mesh's indices moved with it";
    EXPECT_EQ(2u, mesh->GetSubMesh(0).firstVertex);
    EXPECT_EQ(6u, mesh->GetSubMesh(0).vertexCount);
    EXPECT_EQ(Vector3f(4.5F, 0, 0), mesh->GetSubMesh(0).localAABB.GetCenter());
    EXPECT_EQ(Vector3f(2.5F, 0, 0), mesh->GetSubMesh(0).localAABB.GetExtent());

    mesh->SetSubMeshCount(1, false);
    EXPECT_EQ(3u, mesh->GetTotalndexCount()) << "the index buffer is cut at the dropped sub-mesh";
    // Added sub-meshes are empty and start where the index data ends: 3 indices of 2 bytes put
    // them at byte 6.
    mesh->SetSubMeshCount(3, false);
    EXPECT_EQ(6u, mesh->GetSubMesh(2).firstByte);
    EXPECT_EQ(0u, mesh->GetSubMesh(2).indexCount);
}

TEST_F(MeshEditing, TrianglesComeFromEveryTopologyThatHasThem)
{
    Mesh* mesh = MeshWith(8);
    mesh->SetSubMeshCount(4, false);
    const uint32_t triangle[] = {0, 1, 2};
    const uint32_t quad[] = {3, 4, 5, 6};
    const uint32_t strip[] = {0, 1, 2, 3};
    const uint32_t lines[] = {0, 1};
    ASSERT_TRUE(mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles));
    ASSERT_TRUE(mesh->SetIndices(quad, 4, 1, kPrimitiveQuads));
    ASSERT_TRUE(mesh->SetIndices(strip, 4, 2, kPrimitiveTriangleStrip));
    ASSERT_TRUE(mesh->SetIndices(lines, 2, 3, kPrimitiveLines));
    std::vector<uint32_t> list;
    mesh->GetTriangles(list);
    // The quad 3 4 5 6 splits into 3 4 5 and 3 5 6. The strip's second triangle is written 2 1 3
    // and not 1 2 3, which keeps its winding the same as the first's. The line sub-mesh adds
    // nothing and logs one error without stopping the rest.
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 3, 5, 6, 0, 1, 2, 2, 1, 3}), list);
    EXPECT_EQ(1, LogCapture::Count("Failed getting triangles. Submesh topology is lines or points."));
    // The sub-meshes are 0 to 3, so 4 is the first index out of range; the list keeps its 3 + 6 +
    // 6 = 15 entries.
    mesh->AppendTriangles(list, 4);
    EXPECT_EQ(1, LogCapture::Count("Failed getting triangles. Submesh index is out of bounds."));
    EXPECT_EQ(15u, list.size());
}

TEST_F(MeshEditing, ClearKeepsOrDropsTheLayoutAndLeavesOneEmptySubMesh)
{
    for (bool keep : {true, false})
    {
        SCOPED_TRACE(keep);
        Mesh* mesh = MeshWith(4, {0, 1, 2});
        const std::vector<Vector2f> uvs(4, Vector2f(1, 1));
        mesh->SetUv(0, uvs.data(), 4);
        mesh->Clear(keep);
        EXPECT_EQ(0, mesh->GetVertexCount());
        // 0x09 is positions (0x01) and the first uv set (0x08): the channels stay declared
        // although no vertex is left.
        EXPECT_EQ(keep ? 0x09u : 0u, mesh->GetAvailableChannels());
        EXPECT_EQ(1, mesh->GetSubMeshCount());
        EXPECT_EQ(0u, mesh->GetSubMesh(0).indexCount);
        EXPECT_EQ(0u, mesh->GetTotalndexCount());
    }
}

TEST_F(MeshEditing, EveryChangeWaitsOnTheRecordedFenceOnceEvenWhenRefused)
{
    // Fences are numbered from 7, so the first one inserted is 7 and the next is 8. The mesh is
    // built before any fence is recorded on it, so building it adds no wait.
    Device().SetNextCPUFence(7);
    Mesh* mesh = MeshWith(4);
    mesh->SetRenderFence(Device().InsertCPUFence());
    const uint32_t bad[] = {0, 1, 9};
    // Index 9 is out of range, yet the wait is still recorded: it comes before the checks, so even
    // a refused change has synchronised with the device.
    EXPECT_FALSE(mesh->SetIndices(bad, 3, 0, kPrimitiveTriangles));
    const std::vector<RecordingGfxDevice::Call> waits = Device().FindCalls("WaitOnCPUFence");
    ASSERT_EQ(1u, waits.size());
    EXPECT_EQ(7.0, waits[0].args[0]);
    mesh->SetVertices(Row(4).data(), 4);
    EXPECT_EQ(1, Device().CountCalls("WaitOnCPUFence")) << "the fence was passed once";
    // A new fence makes the next change wait again, here through Clear, and the recorded argument
    // shows that it waits on 8 and not on the old 7.
    mesh->SetRenderFence(Device().InsertCPUFence());
    mesh->Clear(false);
    ASSERT_EQ(2, Device().CountCalls("WaitOnCPUFence"));
    EXPECT_EQ(8.0, Device().FindCalls("WaitOnCPUFence")[1].args[0]);
}

TEST_F(MeshEditing, TransformedCopiesMovePointsAndKeepNormalsUnitLength)
{
    Mesh* source = MeshWith(3, {0, 1, 2});
    // The third normal is zero on purpose: bringing it back to unit length would mean dividing by
    // zero, so it has to be passed through.
    const std::vector<Vector3f> normals = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 0)};
    const std::vector<Vector4f> tangents(3, Vector4f(0, 1, 0, -1));
    source->SetNormals(normals.data(), 3);
    source->SetTangents(tangents.data(), 3);
    Matrix4x4f matrix;
    matrix.SetScale(Vector3f(2, 4, 1));
    matrix.SetPosition(Vector3f(0, 0, 5));
    Mesh* copy = NewMesh();
    copy->CopyTransformed(*source, matrix);
    ASSERT_EQ(3, copy->GetVertexCount());
    // Vertex 2 at (2, 0, 0) is scaled to x = 4 and then moved by 5 in z. The normals see the scale
    // of 2 and 4 as well but come out with length 1.
    EXPECT_EQ(Vector3f(4, 0, 5), copy->GetVertexBegin()[2]);
    EXPECT_EQ(Vector3f(1, 0, 0), copy->GetNormalBegin()[0]);
    EXPECT_EQ(Vector3f(0, 1, 0), copy->GetNormalBegin()[1]);
    EXPECT_EQ(Vector3f(0, 0, 0), copy->GetNormalBegin()[2]) << "a zero normal stays zero";
    // The direction is transformed, while w, here -1, is carried over as it is.
    EXPECT_EQ(Vector4f(0, 1, 0, -1), copy->GetTangentBegin()[0]);
    EXPECT_EQ(3u, copy->GetTotalndexCount());
    // The moved points are centred at (2, 0, 5), but the copy keeps the source's (1, 0, 0), so a
    // caller who needs bounds that fit has to recalculate them.
    EXPECT_EQ(source->GetBounds().GetCenter(), copy->GetBounds().GetCenter()) << "bounds are copied unchanged";
}

TEST_F(MeshEditing, DerivedSkinDataNeverDividesByZeroAndCountsEveryBone)
{
    Mesh* mesh = MeshWith(3);
    // Asked before there is a skin, so the answers are null and 0; they must not outlive the
    // SetSkin below, after which both change.
    EXPECT_EQ(nullptr, mesh->GetSkinInfluence(4));
    EXPECT_EQ(0, mesh->GetMaxBoneIndex());
    const BoneInfluence skin[3] = {
        {{0.75F, 0.25F, 0, 0}, {1, 2, 0, 0}},
        {{0, 0, 1, 0}, {3, 4, 5, 9}}, // no weight on the first two bones
        {{0.5F, 0.5F, 0, 0}, {6, 7, 0, 0}},
    };
    mesh->SetSkin(skin, 3);
    const auto* two = static_cast<const BoneInfluence2*>(mesh->GetSkinInfluence(2));
    ASSERT_NE(nullptr, two);
    EXPECT_EQ(0.75F, two[0].weight[0]);
    EXPECT_EQ(0.25F, two[0].weight[1]);
    // The first two weights of vertex 1 add up to 0, so they cannot be rescaled to a sum of 1. The
    // whole weight goes to its first bone, 3, instead.
    EXPECT_EQ(1.0F, two[1].weight[0]);
    EXPECT_EQ(0.0F, two[1].weight[1]);
    EXPECT_EQ(3, two[1].boneIndex[0]);
    // The one-bone form is a bare bone index for each vertex, with no weight. Vertex 2 has equal
    // weights on bones 6 and 7 and gives the first.
    const auto* one = static_cast<const int32_t*>(mesh->GetSkinInfluence(1));
    ASSERT_NE(nullptr, one);
    EXPECT_EQ(6, one[2]);
    EXPECT_EQ(nullptr, mesh->GetSkinInfluence(3));
    // Bone 9 appears only in the fourth slot of vertex 1, with weight 0.
    EXPECT_EQ(9, mesh->GetMaxBoneIndex()) << "zero-weight influences count too";
}

TEST_F(MeshEditing, BoneBoundsCoverTheWeightedVerticesInBindPose)
{
    Mesh* mesh = MeshWith(3);
    // Bone 0 has weight on vertices 0 and 1, bone 1 on vertices 1 and 2. The zero-weight slots
    // name the other bone on purpose: if they counted, both boxes would run over x 0 to 2.
    const BoneInfluence skin[3] = {
        {{1, 0, 0, 0}, {0, 1, 0, 0}},
        {{0.5F, 0.5F, 0, 0}, {0, 1, 0, 0}},
        {{1, 0, 0, 0}, {1, 0, 0, 0}},
    };
    mesh->SetSkin(skin, 3);
    Matrix4x4f shifted;
    shifted.SetTranslate(Vector3f(0, 10, 0));
    // Vertices are taken through each bone's bind pose before they are boxed, so bone 1's box lies
    // at y = 10 while the mesh itself stays at y = 0.
    mesh->SetBindPoses({Matrix4x4f::identity, shifted});
    const std::vector<MinMaxAABB>& bounds = mesh->GetCachedBonesBounds();
    // One box for each bind pose; checked with ASSERT because the lines after it index both.
    ASSERT_EQ(2u, bounds.size());
    EXPECT_EQ(Vector3f(0, 0, 0), bounds[0].GetMin());
    EXPECT_EQ(Vector3f(1, 0, 0), bounds[0].GetMax());
    EXPECT_EQ(Vector3f(1, 10, 0), bounds[1].GetMin());
    EXPECT_EQ(Vector3f(2, 10, 0), bounds[1].GetMax());
}
} // namespace
