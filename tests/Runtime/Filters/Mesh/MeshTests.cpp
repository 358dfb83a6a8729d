// The mesh asset on the recording device: the shared buffer and what reaches it (channels, the
// second UV set read from the first, colours added for draws), non-readable and skinned uploads,
// instantiated copies, primitive counts, ids and the one-frame draws told about changes.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Shaders/VBO.h"
#include "tests/Support/MeshTestWorld.h"

namespace
{
class MeshAsset : public MeshTestWorld
{
protected:
    // A quad: four positions, first UVs, two triangles.
    Mesh* Quad(bool readable = true, bool keepVertices = false)
    {
        Mesh* mesh = Make<Mesh>();
        // Both flags are set before any upload, because the upload decides by them which data to
        // free afterwards. Quad itself sends nothing; a test starts the upload with AwakeFromLoad
        // or GetSharedVBO.
        mesh->SetIsReadable(readable);
        mesh->SetKeepVertices(keepVertices);
        const Vector3f positions[4] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(0, 1, 0)};
        const Vector2f uvs[4] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(1, 1), Vector2f(0, 1)};
        const uint32_t triangles[6] = {0, 1, 2, 0, 2, 3};
        mesh->SetVertices(positions, 4);
        mesh->SetUv(0, uvs, 4);
        mesh->SetIndices(triangles, 6, 0, kPrimitiveTriangles);
        return mesh;
    }
    // Finds whole-buffer uploads only; partial ones are recorded as UpdateVertexRange. In the
    // arguments, 0 is the vertex count, 1 the bytes per vertex and 5 the channel mask.
    std::vector<RecordingGfxDevice::Call> VertexUploads() { return Device().FindCalls("UpdateVertexData"); }
};

TEST_F(MeshAsset, ANewMeshHasOneEmptySubMeshAndNoBuffer)
{
    Mesh* mesh = NewMesh();
    EXPECT_EQ(1, mesh->GetSubMeshCount());
    EXPECT_EQ(0, mesh->GetVertexCount());
    EXPECT_EQ(0u, mesh->GetTotalndexCount());
    EXPECT_TRUE(mesh->CanAccessFromScript());
    // Asking for the buffer of a mesh without vertices gives null and creates nothing on the
    // device.
    EXPECT_EQ(nullptr, mesh->GetSharedVBO(0));
    EXPECT_EQ(0, Device().CountCalls("CreateVBO"));
    EXPECT_NE(0u, mesh->GetInternalID());
}

TEST_F(MeshAsset, AReadableUploadSendsItsChannelsAndLaterAddsWhiteColoursForADraw)
{
    Mesh* mesh = Quad();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    ASSERT_NE(nullptr, mesh->GetVBO());
    // Channel masks hold one bit per channel: 0x01 position, 0x02 normal, 0x04 colour, 0x08 first
    // UV and 0x10 second UV. Position and first UV make 0x09.
    EXPECT_EQ(0x09u, mesh->GetVBOChannels());
    std::vector<RecordingGfxDevice::Call> uploads = VertexUploads();
    ASSERT_EQ(1u, uploads.size());
    EXPECT_EQ(4.0, uploads[0].args[0]);
    // A position of 12 bytes and a UV of 8.
    EXPECT_EQ(20.0, uploads[0].args[1]) << "position and first UV";
    // 0x19 is 0x09 plus the bit of the second UV set. That set has no data of its own, so the
    // vertex stays at 20 bytes.
    EXPECT_EQ(double(0x19), uploads[0].args[5]) << "the second UV set reads the first";
    EXPECT_EQ(1, Device().CountCalls("UpdateIndexData"));

    EXPECT_EQ(mesh->GetVBO(), mesh->GetSharedVBO(0x09));
    EXPECT_EQ(1u, VertexUploads().size()) << "nothing changed: nothing is sent";
    // 0x0d asks for colour on top of what the buffer holds. The mesh has none, so white is added
    // to its own vertex data and the vertices are sent again.
    mesh->GetSharedVBO(0x0d);
    uploads = VertexUploads();
    ASSERT_EQ(2u, uploads.size());
    EXPECT_EQ(24.0, uploads[1].args[1]) << "colours joined the vertices";
    EXPECT_EQ(0x0du, mesh->GetAvailableChannels() & 0x0d);
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), mesh->GetColorBegin()[3]);
    EXPECT_EQ(1, Device().CountCalls("UpdateIndexData")) << "the indices did not change";
}

TEST_F(MeshAsset, EditsResendOnlyWhatChanged)
{
    Mesh* mesh = Quad();
    mesh->MarkDynamic();
    mesh->GetSharedVBO(0x09);
    // Clears the record of the first fill, so that the counts below show only what the edits
    // caused.
    Device().ClearRecording();
    const Vector2f uvs[4] = {};
    mesh->SetUv(0, uvs, 4);
    mesh->GetSharedVBO(0x09);
    EXPECT_EQ(1u, VertexUploads().size());
    EXPECT_EQ(0, Device().CountCalls("UpdateIndexData"));
    EXPECT_EQ(kStreamModeStreamed, mesh->GetVBO()->GetVertexStreamMode(0)) << "a dynamic mesh streams its vertices";
    const uint32_t triangles[3] = {0, 1, 2};
    mesh->SetIndices(triangles, 3, 0, kPrimitiveTriangles);
    mesh->GetSharedVBO(0x09);
    // Still the one upload from the UV edit: the recording was not cleared in between, and new
    // indices send no vertices.
    EXPECT_EQ(1u, VertexUploads().size());
    EXPECT_EQ(1, Device().CountCalls("UpdateIndexData"));
    EXPECT_TRUE(mesh->GetVBO()->AreIndicesDynamic());
}

// Vertices written over a range of a mesh that keeps its count and channels: the buffer's next fill
// sends that range alone (the ranges of several writes joined), and any other change since the
// last fill sends the whole. A range that does not fit writes nothing.
TEST_F(MeshAsset, AVertexRangeWriteSendsOnlyItsRangeUntilAnotherChangeSendsTheWhole)
{
    Mesh* mesh = Quad();
    const ColorRGBA32 white[4] = {ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255),
                                  ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255)};
    // A range write can change a channel only if the mesh already has it, so the colours are set
    // first. The mesh named bare below shows the refusal.
    mesh->SetColors(white, 4);
    mesh->GetSharedVBO(0x0d);
    Device().ClearRecording();
    const auto ranges = [&] { return Device().FindCalls("UpdateVertexRange"); };

    const Vector3f moved[2] = {Vector3f(5, 0, 0), Vector3f(5, 5, 0)};
    const ColorRGBA32 red(255, 0, 0, 255);
    // A null pointer leaves its channel as it was. This call writes positions only and the next
    // one a colour only, as the checks on vertices 2 and 3 confirm.
    ASSERT_TRUE(mesh->SetVertexRange(1, 2, moved, nullptr, nullptr));
    ASSERT_TRUE(mesh->SetVertexRange(3, 1, nullptr, nullptr, &red));
    EXPECT_EQ(Vector3f(5, 5, 0), mesh->GetVertexBegin()[2]);
    EXPECT_EQ(Vector3f(0, 1, 0), mesh->GetVertexBegin()[3]);
    EXPECT_EQ(red, mesh->GetColorBegin()[3]);
    EXPECT_EQ(Vector2f(1, 1), mesh->GetUvBegin(0)[2]);
    mesh->GetSharedVBO(0x0d);
    std::vector<RecordingGfxDevice::Call> sent = ranges();
    ASSERT_EQ(1u, sent.size());
    // The arguments are the vertex count, the first vertex and the length of the range. Writes to
    // vertices 1 to 2 and to vertex 3 join into first 1, length 3.
    EXPECT_EQ((std::vector<double>{4, 1, 3}), sent[0].args) << "vertices 1 to 3 of 4";
    EXPECT_TRUE(VertexUploads().empty());
    mesh->GetSharedVBO(0x0d);
    EXPECT_EQ(1u, ranges().size()) << "nothing changed since";

    struct Refused
    {
        const char* name;
        uint32_t first, count;
    };
    // For a mesh of four vertices, 3 + 2 = 5 runs one past the end, and an empty range is refused
    // as well instead of counting as a write that does nothing.
    for (const Refused& r : {Refused{"past the end", 3, 2}, Refused{"no vertices", 0, 0}, Refused{"far past", 9, 1}})
    {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(mesh->SetVertexRange(r.first, r.count, moved, nullptr, nullptr));
    }
    const Vector3f origin[1] = {Vector3f(0, 0, 0)};
    Mesh* bare = Quad();
    EXPECT_FALSE(bare->SetVertexRange(0, 1, nullptr, nullptr, &red)) << "a mesh without colours";
    // The refused writes must not mark the vertices as changed, or the next fill would send data
    // for nothing.
    EXPECT_FALSE(mesh->AreVerticesDirty());

    // Another change since the last fill: the whole goes up, the range with it.
    mesh->SetNormals(nullptr, 0);
    // SetNormals came since the last fill, so the range alone would not bring the buffer up to
    // date. The range count below stays at the 1 from before, and one whole upload appears.
    ASSERT_TRUE(mesh->SetVertexRange(0, 1, origin, nullptr, nullptr));
    mesh->GetSharedVBO(0x0d);
    EXPECT_EQ(1u, ranges().size());
    ASSERT_EQ(1u, VertexUploads().size());
    EXPECT_EQ(4.0, VertexUploads()[0].args[0]);
}

TEST_F(MeshAsset, ANonReadableUploadFreesTheVerticesKeepsTheBufferWithColourAndRefillsNothing)
{
    Mesh* mesh = Quad(false);
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    VBO* vbo = mesh->GetVBO();
    ASSERT_NE(nullptr, vbo);
    // The vertex memory is gone after the upload, while the count remains available to callers.
    EXPECT_EQ(nullptr, mesh->GetVertexData().m_DataPtr);
    EXPECT_EQ(4, mesh->GetVertexCount()) << "the count stays";
    // Quad sets no colours. They have to go in with the first upload, because once the vertex data
    // is freed a later request could no longer add them.
    EXPECT_EQ(0x04u, mesh->GetVBOChannels() & 0x04) << "colour is uploaded before the data goes";
    EXPECT_EQ(0u, mesh->GetTotalndexCount()) << "indices are released too";
    EXPECT_FALSE(mesh->CanAccessFromScript());
    Device().ClearRecording();
    // 0x3f asks for more channels than the buffer has. With nothing left to refill it from, the
    // same buffer is returned as it is.
    EXPECT_EQ(vbo, mesh->GetSharedVBO(0x3f));
    EXPECT_EQ(0u, VertexUploads().size());
    EXPECT_EQ(0, Device().CountCalls("UpdateIndexData"));
}

TEST_F(MeshAsset, AMeshThatKeepsItsVerticesButNotItsIndicesStillDrawsAfterANewChannelIsAsked)
{
    Mesh* mesh = Quad(false, true);
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    VBO* vbo = mesh->GetVBO();
    ASSERT_NE(nullptr, vbo);
    EXPECT_NE(nullptr, mesh->GetVertexData().m_DataPtr);
    EXPECT_EQ(0u, mesh->GetTotalndexCount());
    // 0x0f adds normal and colour to the request. The vertices could be sent again, but the
    // indices now exist only in the buffer, so replacing it would leave the mesh with nothing to
    // draw.
    EXPECT_EQ(vbo, mesh->GetSharedVBO(0x0f)) << "the buffer still holds the indices";
    EXPECT_EQ(0, Device().CountCalls("DeleteVBO"));
}

TEST_F(MeshAsset, ASkinnedMeshIsLaidOutHotAndColdWithoutASharedBuffer)
{
    Mesh* mesh = Quad();
    const Vector3f normals[4] = {Vector3f(0, 0, 1), Vector3f(0, 0, 1), Vector3f(0, 0, 1), Vector3f(0, 0, 1)};
    const ColorRGBA32 colors[4] = {ColorRGBA32(1, 2, 3, 4), ColorRGBA32(), ColorRGBA32(), ColorRGBA32()};
    mesh->SetNormals(normals, 4);
    mesh->SetColors(colors, 4);
    const BoneInfluence skin[4] = {};
    // The skin has to be set before AwakeFromLoad: it makes the mesh split its streams and do
    // without a shared buffer. The influences are all zero, as only their presence matters here.
    mesh->SetSkin(skin, 4);
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    EXPECT_EQ(nullptr, mesh->GetVBO());
    const VertexData& data = mesh->GetVertexData();
    // Stream 0 holds position and normal (0x01 and 0x02); stream 1 holds colour and first UV (0x04
    // and 0x08).
    EXPECT_EQ(0x03u, data.m_Streams[0].channelMask);
    EXPECT_EQ(0x0cu, data.m_Streams[1].channelMask);
    EXPECT_EQ(ColorRGBA32(1, 2, 3, 4), mesh->GetColorBegin()[0]) << "re-laid out with its values";
    EXPECT_EQ(Vector3f(1, 1, 0), mesh->GetVertexBegin()[2]);
    EXPECT_EQ(0, Device().CountCalls("CreateVBO"));
}

TEST_F(MeshAsset, InstantiatingGivesTheObjectItsOwnNamedCopyOnce)
{
    Mesh* rock = Quad();
    rock->SetName("Rock");
    rock->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    Mesh* owner = Make<Mesh>(); // any object stands for the owner
    Mesh* copy = Mesh::GetInstantiatedMesh(rock, owner);
    // The copy was not created through Make, so it is added by hand to the list of objects that
    // the fixture looks after.
    m_Objects.push_back(copy);
    ASSERT_NE(rock, copy);
    EXPECT_STREQ("Rock Instance", copy->GetName());
    EXPECT_EQ(owner->GetInstanceID(), copy->GetOwnerID());
    EXPECT_EQ(4, copy->GetVertexCount());
    EXPECT_EQ(6u, copy->GetTotalndexCount());
    EXPECT_NE(rock->GetInternalID(), copy->GetInternalID());
    // Asking again with the copy and the same owner returns the copy itself, so repeated calls do
    // not pile up instances.
    EXPECT_EQ(copy, Mesh::GetInstantiatedMesh(copy, owner));
    EXPECT_EQ(0, rock->GetOwnerID());
}

TEST_F(MeshAsset, PrimitiveCountsFollowTheTopology)
{
    struct Case
    {
        GfxPrimitiveType topology;
        uint32_t indices;
        uint32_t primitives;
    };
    // A strip gives two fewer primitives than indices and a line strip one fewer. Quads count as
    // two triangles each, so 8 indices make 4.
    const Case cases[] = {
        {kPrimitiveTriangles, 6, 2}, {kPrimitiveTriangleStrip, 5, 3}, {kPrimitiveQuads, 8, 4},
        {kPrimitiveLines, 6, 3},     {kPrimitiveLineStrip, 6, 5},     {kPrimitivePoints, 7, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.topology));
        Mesh* mesh = NewMesh();
        // Eight vertices cover the highest index used, 7 in the quad case. The temporary row lives
        // only until the end of this statement.
        mesh->SetVertices(Row(8).data(), 8);
        std::vector<uint32_t> indices(c.indices);
        for (uint32_t i = 0; i < c.indices; ++i)
            indices[i] = i;
        ASSERT_TRUE(mesh->SetIndices(indices.data(), c.indices, 0, c.topology));
        EXPECT_EQ(c.primitives, mesh->GetPrimitiveCount());
    }
}

// A one-frame draw that remembers what it was told.
struct Listener : IntermediateUser
{
    // Kept in order, so a test can check the sequence of notifications as well as their number.
    std::vector<int> told;
    void OnAssetNotify(IntermediateNotify notify) override { told.push_back(int(notify)); }
};

TEST_F(MeshAsset, DestroyingTellsItsDrawsAndFreesItsBufferAndId)
{
    Mesh* mesh = Quad();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    Listener draw;
    mesh->GetIntermediateUsers().Add(draw);
    mesh->RecalculateBounds();
    // Read before the mesh is destroyed, to compare with the id of the next mesh.
    const uint32_t id = mesh->GetInternalID();
    // The list still names the mesh, which is destroyed by hand on the next line. Left there, the
    // tear-down would reach a dead object.
    m_Objects.clear();
    DestroySingleObject(mesh);
    // The first notification comes from RecalculateBounds, the second from the destruction.
    EXPECT_EQ((std::vector<int>{kImNotifyBoundsChanged, kImNotifyAssetDeleted}), draw.told);
    EXPECT_EQ(1, Device().CountCalls("DeleteVBO"));
    EXPECT_EQ(id, NewMesh()->GetInternalID()) << "the id is reused by the next mesh";
}

TEST_F(MeshAsset, AChangeOfDeviceGivesTheMeshANewBufferOnTheNewDevice)
{
    Mesh* mesh = Quad();
    mesh->GetSharedVBO(0x09);
    RecordingGfxDevice other;
    SetGfxDevice(&other);
    // The mesh has a buffer from the first device, but that one is of no use on the new device, so
    // vertices and indices are both sent again.
    EXPECT_NE(nullptr, mesh->GetSharedVBO(0x09));
    EXPECT_EQ(1, other.CountCalls("UpdateVertexData"));
    EXPECT_EQ(1, other.CountCalls("UpdateIndexData"));
    // Destroyed while the second device is still current, so that the deletion of the buffer is
    // recorded there.
    DestroySingleObject(mesh);
    m_Objects.clear();
    EXPECT_EQ(1, other.CountCalls("DeleteVBO"));
    // The second device is a local variable, so the fixture's own device has to be current again
    // before it goes out of scope.
    SetGfxDevice(m_Device.get());
}
} // namespace
