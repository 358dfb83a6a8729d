// The device's batching operations on the recording device: a static batch draws its merged
// index list once and reports into the frame statistics; a dynamic batch fills one chunk of the
// dynamic buffer with rebased indices and transformed vertices, quads turned into triangles, and
// refuses a mesh that would pass the maxima it asked the chunk for.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Filters/Mesh/TransformVertex.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Shaders/VBO.h"
#include "tests/Support/LogCapture.h"

namespace
{
// Indices are 16 bits wide, so the byte offsets passed to the batching calls are twice the index
// position.
typedef std::vector<uint16_t> Indices;

// Publishes its own recording device for the length of one test. GoogleTest builds a new fixture
// for each test, so recordings and statistics don't carry over from one to the next.
class GfxDeviceBatchingTest : public ::testing::Test
{
protected:
    void SetUp() override { SetGfxDevice(&m_Device); }
    // Runs before the fixture's members are destroyed, so the global pointer is cleared while
    // m_Device still exists.
    void TearDown() override { SetGfxDevice(nullptr); }

    // Binds the position channel alone, matching the channel mask of 1u << kShaderChannelVertex
    // that the dynamic batches ask for.
    ChannelAssigns PositionChannels() const
    {
        ChannelAssigns channels;
        channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        return channels;
    }

    RecordingGfxDevice m_Device;
};

// A mesh of `count` positions (x = its index) in one stream.
struct PositionMesh
{
    // Owns the memory that data.buffer points into. Growing this vector after construction could
    // move it and leave the pointer dangling, and a copy of the struct would still point at the
    // original's positions.
    std::vector<Vector3f> positions;
    VertexBufferData data;

    explicit PositionMesh(int count)
    {
        for (int i = 0; i < count; ++i)
            positions.push_back(Vector3f(float(i), 0, 0));
        data.channels[kShaderChannelVertex] = {0, 0, kChannelFormatFloat, 3};
        data.streams[0].channelMask = 1u << kShaderChannelVertex;
        // Three 4-byte floats for each vertex, tightly packed.
        data.streams[0].stride = 12;
        // Taken only after the loop, since push_back may reallocate while the vector grows.
        data.buffer = reinterpret_cast<uint8_t*>(positions.data());
        data.bufferSize = static_cast<uint32_t>(positions.size() * sizeof(Vector3f));
        data.vertexCount = static_cast<uint32_t>(count);
    }
};

// Compares bytes, with no tolerance: the matrix must arrive exactly as it was passed, and even 0
// and -0 would differ.
bool SameMatrix(const Matrix4x4f& a, const Matrix4x4f& b)
{
    return std::memcmp(a.m_Data, b.m_Data, sizeof(a.m_Data)) == 0;
}

// Only borrows the pointer, so the vector has to outlive the returned data and must not be resized
// meanwhile.
IndexBufferData IndexData(const Indices& indices)
{
    IndexBufferData data;
    data.indices = indices.data();
    data.count = static_cast<int>(indices.size());
    return data;
}
} // namespace

// Acceptance: a static strip batch of meshes with 4 and 3 indices issues one DrawCustomIndexed
// of 10 indices and adds 1 batch and 8 batched primitives.
TEST_F(GfxDeviceBatchingTest, StaticStripBatchDrawsOnceWithJoinedIndices)
{
    VBO* vbo = m_Device.CreateVBO();
    const Indices indices = {0, 1, 2, 3, 4, 5, 6};
    const IndexBufferData data = IndexData(indices);
    // Taken by value on purpose: `after` below is a reference to the live counters, and a
    // reference here would follow them, leaving no difference to check.
    const GfxDeviceStats::DrawStats before = m_Device.GetFrameStats().GetDrawStats();

    m_Device.BeginStaticBatching(PositionChannels(), kPrimitiveTriangleStrip);
    m_Device.StaticBatchMesh(10, 4, data, 0, 4);
    // The offset is in bytes: 4 * 2 = 8 starts this mesh at the fifth index, so it reads 4, 5, 6.
    m_Device.StaticBatchMesh(2, 3, data, 4 * sizeof(uint16_t), 3);
    Matrix4x4f world;
    world.SetTranslate(Vector3f(1, 2, 3));
    m_Device.EndStaticBatching(*vbo, world, TransformType(0), 0);

    ASSERT_EQ(1, m_Device.CountCalls("DrawCustomIndexed"));
    ASSERT_EQ(1u, m_Device.GetDraws().size());
    const RecordingGfxDevice::DrawState& draw = m_Device.GetDraws()[0];
    EXPECT_EQ(HostDraw::kDrawCustomIndexed, draw.kind);
    EXPECT_EQ(kPrimitiveTriangleStrip, draw.topology);
    EXPECT_EQ(10u, draw.indexCount);
    // The first mesh gives 0 1 2 3 and a repeated 3, the second a doubled 4, then 5 and a doubled
    // 6: 5 + 5 = 10 indices. The repeats form triangles without area, which draw nothing but let
    // one strip run across both meshes.
    EXPECT_EQ((Indices{0, 1, 2, 3, 3, 4, 4, 5, 6, 6}), draw.indices);
    EXPECT_TRUE(SameMatrix(world, draw.world));

    const GfxDeviceStats::DrawStats& after = m_Device.GetFrameStats().GetDrawStats();
    EXPECT_EQ(before.batches + 1, after.batches);
    // A strip of n indices counts n - 2 primitives, so 10 give 8; the triangles without area in
    // the join are counted as well.
    EXPECT_EQ(before.batchedTriangles + 8, after.batchedTriangles);
    EXPECT_EQ(before.batchedMeshes + 2, after.batchedMeshes);
    EXPECT_EQ(before.batchedVertices + 7, after.batchedVertices);
    m_Device.DeleteVBO(vbo);
}

TEST_F(GfxDeviceBatchingTest, DynamicQuadsBecomeTriangles)
{
    const PositionMesh mesh(8);
    struct Case
    {
        const char* name;
        Indices quads;
        Indices expected;
    };
    // Each quad a b c d becomes the triangles a b c and a c d, so 4 5 6 7 gives 4 5 6 and 4 6 7.
    // Six indices hold one whole quad, and the two left over are ignored.
    const Case cases[] = {
        {"two quads", {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}},
        {"a trailing partial quad is dropped", {0, 1, 2, 3, 4, 5}, {0, 1, 2, 0, 2, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears the draws of the previous case, so that the draw at position 0 belongs to this
        // one.
        m_Device.ClearRecording();
        // The index maximum is given in quad indices: 8 are enough here although 12 triangle
        // indices come out.
        ASSERT_TRUE(
            m_Device.BeginDynamicBatching(PositionChannels(), 1u << kShaderChannelVertex, 8, 8, kPrimitiveQuads));
        m_Device.DynamicBatchMesh(Matrix4x4f::identity, mesh.data, 0, 8, IndexData(c.quads), 0,
                                  static_cast<unsigned>(c.quads.size()));
        m_Device.EndDynamicBatching(TransformType(0));
        ASSERT_EQ(1u, m_Device.GetDraws().size());
        EXPECT_EQ(c.expected, m_Device.GetDraws()[0].indices);
    }
}

TEST_F(GfxDeviceBatchingTest, DynamicMeshesShareOneChunk)
{
    const PositionMesh mesh(6);
    // The offset of 2 * 4 bytes used below skips four entries, 9 0 1 2, so both calls read 3 4 5.
    // The 9 lies outside the six vertices and would stand out if the offset were taken wrongly.
    const Indices triangles = {9, 0, 1, 2, 3, 4, 5};
    const GfxDeviceStats::DrawStats before = m_Device.GetFrameStats().GetDrawStats();
    ASSERT_TRUE(
        m_Device.BeginDynamicBatching(PositionChannels(), 1u << kShaderChannelVertex, 64, 64, kPrimitiveTriangles));
    Matrix4x4f moved;
    moved.SetTranslate(Vector3f(0, 5, 0));
    // Vertices 3 to 5 of the mesh with the indices after the first (skipped) one, twice.
    m_Device.DynamicBatchMesh(Matrix4x4f::identity, mesh.data, 3, 3, IndexData(triangles), 2 * 4, 3);
    // The source indices 3 4 5 lose the first vertex, 3, and gain the vertices already in the
    // chunk. That is 0 for the first mesh and 3 for this one, giving 0 1 2 and then 3 4 5.
    m_Device.DynamicBatchMesh(moved, mesh.data, 3, 3, IndexData(triangles), 2 * 4, 3);
    m_Device.EndDynamicBatching(TransformType(0));

    ASSERT_EQ(1u, m_Device.GetDraws().size());
    const RecordingGfxDevice::DrawState& draw = m_Device.GetDraws()[0];
    EXPECT_EQ(HostDraw::kDrawDynamicChunk, draw.kind);
    EXPECT_EQ((Indices{0, 1, 2, 3, 4, 5}), draw.indices) << "each mesh rebased onto its place in the chunk";
    EXPECT_EQ(6u, draw.vertexCount);
    // Each mesh has a matrix of its own, yet there is a single draw. The matrices must therefore
    // be applied while the chunk is filled, and the draw itself uses the identity.
    EXPECT_TRUE(SameMatrix(Matrix4x4f::identity, draw.world)) << "the vertices are already in world space";

    const GfxDeviceStats::DrawStats& after = m_Device.GetFrameStats().GetDrawStats();
    EXPECT_EQ(before.batches + 1, after.batches);
    EXPECT_EQ(before.batchedTriangles + 2, after.batchedTriangles);
    EXPECT_EQ(before.batchedVertices + 6, after.batchedVertices);
}

TEST_F(GfxDeviceBatchingTest, DynamicBatchStatisticsCountPrimitivesByTopology)
{
    struct Case
    {
        const char* name;
        GfxPrimitiveType topology;
        int primitives;
    };
    // The same 12 indices count as 12 / 3 = 4 separate triangles but as 12 - 2 = 10 strip
    // primitives.
    const Case cases[] = {{"triangles", kPrimitiveTriangles, 4}, {"strip", kPrimitiveTriangleStrip, 10}};
    const PositionMesh mesh(12);
    Indices indices(12);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<uint16_t>(i);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Read anew for each case, because the counters keep adding up across the loop.
        const int before = m_Device.GetFrameStats().GetDrawStats().batchedTriangles;
        ASSERT_TRUE(m_Device.BeginDynamicBatching(PositionChannels(), 1u << kShaderChannelVertex, 12, 15, c.topology));
        m_Device.DynamicBatchMesh(Matrix4x4f::identity, mesh.data, 0, 12, IndexData(indices), 0, 12);
        m_Device.EndDynamicBatching(TransformType(0));
        EXPECT_EQ(before + c.primitives, m_Device.GetFrameStats().GetDrawStats().batchedTriangles);
    }
}

TEST_F(GfxDeviceBatchingTest, MeshBeyondTheRequestedMaximaIsRefused)
{
    const PositionMesh mesh(4);
    const Indices indices = {0, 1, 2, 2, 3, 0};
    LogCapture log;
    ASSERT_TRUE(
        m_Device.BeginDynamicBatching(PositionChannels(), 1u << kShaderChannelVertex, 6, 9, kPrimitiveTriangles));
    // Fits with room to spare: 4 of 6 vertices and 6 of 9 indices. The empty log proves that the
    // refusals below come from the later calls.
    m_Device.DynamicBatchMesh(Matrix4x4f::identity, mesh.data, 0, 4, IndexData(indices), 0, 6);
    EXPECT_EQ(0u, log.Size());
    // Four more vertices would pass the six asked for.
    m_Device.DynamicBatchMesh(Matrix4x4f::identity, mesh.data, 0, 4, IndexData(indices), 0, 6);
    EXPECT_EQ(1, log.Count("Dynamic batch refused a mesh of 4 vertices and 6 indices"));
    // Sprites are held to the same maxima.
    const SpriteVertex sprite[4] = {};
    // Two more vertices would just fit, 4 + 2 = 6, but 6 + 6 = 12 indices pass the nine asked for,
    // so here the index maximum alone is what refuses.
    m_Device.DynamicBatchSprite(&Matrix4x4f::identity, sprite, 2, indices.data(), 6, ColorRGBA32());
    EXPECT_EQ(2, log.Count("Dynamic batch refused"));
    // A refusal doesn't end or spoil the batch: what was accepted earlier is still drawn, with its
    // indices unchanged as it sits at the start of the chunk.
    m_Device.EndDynamicBatching(TransformType(0));

    ASSERT_EQ(1u, m_Device.GetDraws().size());
    EXPECT_EQ(4u, m_Device.GetDraws()[0].vertexCount) << "only the mesh that fitted";
    EXPECT_EQ(indices, m_Device.GetDraws()[0].indices);
}

TEST_F(GfxDeviceBatchingTest, AddBatchingStatsCountsOneBatchWithoutTime)
{
    // A reference to the live counters, while the next line copies them; the call's effect shows
    // up as the difference between the two.
    GfxDeviceStats::DrawStats& stats = m_Device.GetFrameStats().GetDrawStats();
    const GfxDeviceStats::DrawStats before = stats;
    // The arguments are triangles, vertices and meshes, in that order; three different values
    // expose a mix-up. The batch count goes up by one whatever they are.
    m_Device.AddBatchingStats(7, 9, 3);
    EXPECT_EQ(before.batches + 1, stats.batches);
    EXPECT_EQ(before.batchedTriangles + 7, stats.batchedTriangles);
    EXPECT_EQ(before.batchedVertices + 9, stats.batchedVertices);
    EXPECT_EQ(before.batchedMeshes + 3, stats.batchedMeshes);
    EXPECT_EQ(before.batchTime, stats.batchTime);
    EXPECT_EQ(49152u, GfxDevice::GetMaxStaticBatchIndices());
}
