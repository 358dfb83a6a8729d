// The stored mesh: hand-assembled bytes read into the layout they describe, the writer's byte
// positions, raw and compressed round trips, the in-memory copy keeping raw data, and malformed
// stored meshes refused with the field they break (each loads empty, nothing read out of bounds).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "tests/Support/MeshTestWorld.h"
#include "tests/Support/TransferBytes.h"

namespace
{
// Little-endian stream assembly.
struct Bytes
{
    std::vector<UInt8> b;
    // Bytes go out lowest first by shifting, so the stream is little-endian whatever the host:
    // 0x0b becomes 0b 00 00 00. Returning the object lets a whole record be chained in stored
    // order.
    Bytes& u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b.push_back(UInt8(v >> (8 * i)));
        return *this;
    }
    Bytes& f32(float f)
    {
        uint32_t v;
        // Copying the bits keeps the float's exact pattern, where a cast would convert the value:
        // 1.0F becomes 0x3f800000 and is stored as 00 00 80 3f.
        std::memcpy(&v, &f, 4);
        return u32(v);
    }
    Bytes& u8(uint8_t v)
    {
        b.push_back(v);
        return *this;
    }
    Bytes& align()
    {
        // Padding is counted from the start of the buffer, so it is right only while the buffer
        // holds the stream from its first byte. An already aligned buffer gains nothing.
        while (b.size() % 4 != 0)
            b.push_back(0);
        return *this;
    }
};

// Members are in stored order, one byte each, and the cases fill them by position, so reordering
// them would change every initialiser below.
struct Channel
{
    uint8_t stream, offset, format, dimension;
};
// Assemble follows the stride with three zero bytes, making each stored entry 12 bytes.
struct Stream
{
    uint32_t mask, offset;
    uint8_t stride;
};

// The parts of a stored mesh the cases vary; the default is a triangle of three vertices with
// positions, normals and uvs in one interleaved stream (all stream masks zero, channels 0x0b).
struct StoredMesh
{
    uint32_t subMeshCount = 1;
    uint32_t subMeshIndexCount = 3;
    std::vector<uint16_t> indices = {0, 1, 2};
    uint32_t skinCount = 0;
    uint32_t shapeVertexIndex = 0;
    uint32_t shapeFirstVertex = 0;
    bool withShape = false;
    uint8_t compression = 0;
    // Bits 0, 1 and 3: position, normal and first uv, matching entries 0, 1 and 3 of the channel
    // list.
    uint32_t currentChannels = 0x0b;
    uint32_t vertexCount = 3;
    std::vector<Channel> channels = std::vector<Channel>(6, Channel{0, 0, 0, 0});
    std::vector<Stream> streams = std::vector<Stream>(4, Stream{0, 0, 0});
    std::vector<float> data = std::vector<float>(24, 0.0F); // 3 × 32 bytes
    // Compressed form: the vertex vector's item count, bits and data bytes.
    uint32_t packedVertexItems = 0;
    uint8_t packedVertexBits = 0;
    uint32_t packedVertexBytes = 0;
    uint32_t packedTriangleItems = 0;

    // Writes the fields strictly in stored order. Counts and contents can be set apart from each
    // other, which is how a case makes a stream that contradicts itself.
    std::vector<UInt8> Assemble() const
    {
        Bytes s;
        s.u32(1).u8('m').align(); // m_Name
        s.u32(subMeshCount);
        // A count of 8 or more is written without any records, so the case claiming 0x7fffffff
        // sub-meshes doesn't make this loop build gigabytes of data. Each record written is 44
        // bytes: five integers and six floats.
        for (uint32_t i = 0; i < (subMeshCount < 8 ? subMeshCount : 0); ++i)
        {
            s.u32(0).u32(subMeshIndexCount).u32(0).u32(0).u32(3);
            for (int k = 0; k < 6; ++k)
                s.f32(0);
        }
        // A mesh without shapes still stores the four lists, as four zero counts, so the fields
        // after them keep their place.
        if (withShape)
        {
            s.u32(1); // vertices
            for (int k = 0; k < 9; ++k)
                s.f32(0.5F);
            s.u32(shapeVertexIndex);
            // The range is a first vertex and a count of one. With the default first vertex 0 it
            // covers exactly the single vertex written above.
            s.u32(1).u32(shapeFirstVertex).u32(1).u8(0).u8(0).align();                            // shapes
            // The name is a length of 5 and its characters, then three pad bytes so that the
            // integers after it start on a multiple of four.
            s.u32(1).u32(5).u8('S').u8('m').u8('i').u8('l').u8('e').align().u32(7).u32(0).u32(1); // channels
            s.u32(1).f32(100);                                                                    // fullWeights
        }
        else
            s.u32(0).u32(0).u32(0).u32(0);
        s.u32(0);                                          // m_BindPose
        s.u32(0);                                          // m_BoneNameHashes
        s.u32(0);                                          // m_RootBoneNameHash
        s.u8(compression).u8(0).u8(1).u8(0).u8(0).align(); // the five flags
        // The length is in bytes, not indices: three 16-bit indices store 6, and the align after
        // them adds two zero bytes.
        s.u32(uint32_t(indices.size() * 2));               // m_IndexBuffer
        for (uint16_t index : indices)
            s.u8(uint8_t(index)).u8(uint8_t(index >> 8));
        s.align();
        s.u32(skinCount);
        // Each influence is 32 bytes: four weights, then four bone indices. Here bone 0 carries
        // the full weight.
        for (uint32_t i = 0; i < skinCount; ++i)
            s.f32(1).f32(0).f32(0).f32(0).u32(0).u32(0).u32(0).u32(0);
        s.u32(currentChannels).u32(vertexCount);
        s.u32(uint32_t(channels.size()));
        for (const Channel& c : channels)
            s.u8(c.stream).u8(c.offset).u8(c.format).u8(c.dimension);
        s.u32(uint32_t(streams.size()));
        for (const Stream& st : streams)
            s.u32(st.mask).u32(st.offset).u8(st.stride).u8(0).u8(0).u8(0);
        // Also a byte length: the default 24 floats store 96.
        s.u32(uint32_t(data.size() * 4));
        for (float f : data)
            s.f32(f);
        // m_CompressedMesh: five float vectors, then six int vectors.
        s.u32(packedVertexItems).f32(packedVertexItems != 0 ? 1.0F : 0.0F).f32(0).u32(packedVertexBytes);
        // The data bytes are all zero, since the cases using them vary only the item count, the
        // bit width and the length.
        for (uint32_t i = 0; i < packedVertexBytes; ++i)
            s.u8(0);
        s.align().u8(packedVertexBits).align();
        // An empty float vector takes 20 bytes: item count, two floats, byte length, and the bit
        // width padded to four.
        for (int v = 1; v < 5; ++v)
            s.u32(0).f32(0).f32(0).u32(0).u8(0).align();
        for (int v = 0; v < 6; ++v)
        {
            // The fifth int vector holds the triangles. Only its item count can vary; its byte
            // length and bit width stay zero.
            const bool triangles = v == 4;
            s.u32(triangles ? packedTriangleItems : 0).u32(0).u8(0).align();
        }
        // The first three floats are the centre, which the first test reads back as (1, 2, 3).
        s.f32(1).f32(2).f32(3).f32(4).f32(5).f32(6); // m_LocalAABB
        s.u32(0);                                    // m_MeshUsageFlags
        return s.b;
    }
};

class MeshSerializationTest : public MeshTestWorld
{
protected:
    // The mesh is returned whether or not the load succeeded, so callers look at the log and the
    // counts to tell which happened.
    Mesh* Read(const std::vector<UInt8>& bytes)
    {
        Mesh* mesh = Make<Mesh>();
        ReadBackFromBytes(*mesh, bytes);
        return mesh;
    }
    // A two-bone skinned strip of four vertices with a blend shape and a bind pose.
    Mesh* SkinnedStrip()
    {
        Mesh* mesh = NewMesh();
        const Vector3f positions[4] = {{0, 0, 0}, {1, 0, 0}, {2, 0.5F, 0}, {0.5F, -1, 3}};
        mesh->SetVertices(positions, 4);
        const Vector2f uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        mesh->SetUv(0, uvs, 4);
        // Two triangles sharing the edge between vertices 1 and 2; six indices make 12 stored
        // bytes.
        const uint32_t indices[6] = {0, 1, 2, 2, 1, 3};
        mesh->SetIndices(indices, 6, 0, kPrimitiveTriangles);
        // Weights of each vertex add up to one. Vertex 1 has three unequal weights, so its 0.3 on
        // bone 1 shows up any slot that is lost or swapped.
        const BoneInfluence skin[4] = {{{1, 0, 0, 0}, {0, 0, 0, 0}},
                                       {{0.5F, 0.3F, 0.2F, 0}, {0, 1, 0, 0}},
                                       {{0.5F, 0.5F, 0, 0}, {1, 0, 0, 0}},
                                       {{0, 1, 0, 0}, {0, 1, 0, 0}}};
        mesh->SetSkin(skin, 4);
        Matrix4x4f pose;
        // Three different components let a test tell from the bytes where each one lands.
        pose.SetTranslate(Vector3f(1, 2, 3));
        mesh->SetBindPoses({pose, Matrix4x4f()});
        BlendShapeData& shapes = mesh->GetBlendShapeData();
        BlendShapeVertex offset;
        offset.vertex = Vector3f(0, 1, 0);
        // The lists are linked by position: the channel covers frame 0, that frame covers entry 0
        // of the vertex list, and that entry moves mesh vertex 2.
        offset.index = 2;
        shapes.vertices.push_back(offset);
        shapes.shapes.push_back(BlendShape{0, 1, false, false});
        shapes.channels.push_back(BlendShapeChannel{"Smile", BlendShapeNameHash("Smile"), 0, 1});
        shapes.fullWeights.push_back(100.0F);
        return mesh;
    }
    // Copying avoids an unaligned read, but the value comes out in host byte order and the
    // position isn't checked: four bytes must remain from it.
    static uint32_t U32At(const std::vector<UInt8>& bytes, size_t at)
    {
        uint32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    }
};

TEST_F(MeshSerializationTest, ZeroStreamsWithChannels0x0bReadAsOneInterleavedStreamOfStride32)
{
    StoredMesh stored;
    for (int v = 0; v < 3; ++v)
    {
        // A vertex is eight floats: position at 0 to 2, normal at 3 to 5, uv at 6 and 7. For
        // vertex 2, x is data[16] = 2 and v is data[23] = 0.5.
        stored.data[v * 8 + 0] = float(v);         // position x
        stored.data[v * 8 + 5] = 1.0F;             // normal z
        stored.data[v * 8 + 7] = 0.25F * float(v); // uv v
    }
    Mesh* mesh = Read(stored.Assemble());
    // The streamed message is evaluated only when the expectation fails, so front() isn't called
    // on an empty log.
    EXPECT_TRUE(m_Log->Lines().empty()) << m_Log->Lines().front();
    ASSERT_EQ(3, mesh->GetVertexCount());
    const VertexData& data = mesh->GetVertexData();
    EXPECT_EQ(0x0bu, data.GetChannelMask());
    EXPECT_EQ(32, data.GetStream(0).stride);
    // Every stored channel offset is zero, so 12 and 24 can only come from a layout worked out
    // from the mask: 12 + 12 + 8 gives the stride of 32.
    EXPECT_EQ(12, data.GetChannel(kShaderChannelNormal).offset);
    EXPECT_EQ(24, data.GetChannel(kShaderChannelTexCoord0).offset);
    EXPECT_EQ(2.0F, mesh->GetVertexBegin()[2].x);
    EXPECT_EQ(1.0F, mesh->GetNormalBegin()[1].z);
    EXPECT_EQ(0.5F, mesh->GetUvBegin(0)[2].y);
    ASSERT_EQ(3u, mesh->GetTotalndexCount());
    EXPECT_EQ(2, mesh->GetIndexBuffer16()[2]);
    // The vertices lie at x = 0, 1 and 2, so recomputed bounds would be centred on (1, 0, 0).
    EXPECT_EQ(Vector3f(1, 2, 3), mesh->GetBounds().GetCenter()) << "stored bounds are kept, not recomputed";
}

TEST_F(MeshSerializationTest, StoredStreamMasksGiveTheHotColdLayoutWhateverTheChannelMaskSays)
{
    StoredMesh stored;
    // Contradicts the stream masks on purpose: they name all six channels, this names position
    // alone.
    stored.currentChannels = 0x01;
    // In list order: position, normal, colour, uv0, uv1, tangent. The tangent comes last but
    // belongs to stream 0, after the normal.
    stored.channels = {{0, 0, 0, 3}, {0, 12, 0, 3}, {1, 0, 2, 1}, {1, 4, 0, 2}, {1, 12, 0, 2}, {0, 24, 0, 4}};
    // Stored offsets and strides are nonsense on purpose: the layout is recomputed.
    stored.streams = {{0x23, 99, 7}, {0x1c, 5, 3}, {0, 0, 0}, {0, 0, 0}};
    // Stream 0 takes 120 bytes, rounded up to 128, and stream 1 adds 60, so 188 bytes make 47
    // floats.
    stored.data.assign((128 + 3 * 20) / 4, 0.0F); // 3 × 40, padded to 16, then 3 × 20
    stored.data[6] = 7.0F;                        // tangent x of vertex 0 (after position and normal)
    // 32 floats skip stream 0, 5 skip vertex 0 of stream 1, and 3 skip the 12 bytes of colour and
    // uv0.
    stored.data[32 + 5 + 3] = 0.75F;              // uv1 u of vertex 1 (after colour and uv0)
    Mesh* mesh = Read(stored.Assemble());
    const VertexData& data = mesh->GetVertexData();
    EXPECT_EQ(0x3fu, data.GetChannelMask());
    EXPECT_EQ(40, data.GetStream(0).stride);
    EXPECT_EQ(20, data.GetStream(1).stride);
    EXPECT_EQ(128u, data.GetStream(1).offset);
    EXPECT_EQ(7.0F, mesh->GetTangentBegin()[0].x);
    EXPECT_EQ(0.75F, mesh->GetUvBegin(1)[1].x);
}

TEST_F(MeshSerializationTest, WriterPutsBindPoseTranslationInTheLastColumnAndPadsTheFlags)
{
    Mesh* mesh = SkinnedStrip();
    const std::vector<UInt8> bytes = WriteToBytes(*mesh);
    // Empty name (4), one sub-mesh (4 + 44), blend shapes (4 + 40, 4 + 12, 4 + 4 + 8 + 12, 4 + 4).
    const size_t bindPose = 4 + 48 + 44 + 16 + 28 + 8;
    ASSERT_EQ(2u, U32At(bytes, bindPose));
    float e[16];
    std::memcpy(e, bytes.data() + bindPose + 4, sizeof(e));
    // Element (row, column) is at row * 4 + column, so the translation sits at 3, 7 and 11 rather
    // than at 12 to 14.
    EXPECT_EQ(1.0F, e[3]);  // e03
    EXPECT_EQ(2.0F, e[7]);  // e13
    EXPECT_EQ(3.0F, e[11]); // e23
    // Past the pose count, two 64-byte matrices, the empty bone-name list's count and the root
    // bone hash.
    const size_t flags = bindPose + 4 + 2 * 64 + 4 + 4;
    EXPECT_EQ(1, bytes[flags + 2]) << "m_IsReadable";
    // Five flags fill bytes 0 to 4, so 5 to 7 are padding.
    EXPECT_EQ(0, bytes[flags + 5]);
    EXPECT_EQ(0, bytes[flags + 6]);
    EXPECT_EQ(0, bytes[flags + 7]);
    EXPECT_EQ(12u, U32At(bytes, flags + 8)) << "the index array count follows the three zero bytes";
}

TEST_F(MeshSerializationTest, RawRoundTripKeepsFieldsAndBytesWithAnEmptyCompressedForm)
{
    Mesh* mesh = SkinnedStrip();
    const std::vector<UInt8> bytes = WriteToBytes(*mesh);
    Mesh* read = Read(bytes);
    EXPECT_TRUE(m_Log->Lines().empty());
    ASSERT_EQ(4, read->GetVertexCount());
    const VertexData& a = mesh->GetVertexData();
    const VertexData& b = read->GetVertexData();
    // Must hold before the comparison below, which reads the first mesh's size from both buffers.
    ASSERT_EQ(a.GetDataSize(), b.GetDataSize());
    EXPECT_EQ(0, std::memcmp(a.GetDataPtr(), b.GetDataPtr(), a.GetDataSize()));
    EXPECT_EQ(6u, read->GetTotalndexCount());
    ASSERT_EQ(4u, read->GetSkin().size());
    EXPECT_EQ(0.3F, read->GetSkin()[1].weight[1]);
    EXPECT_EQ(1, read->GetSkin()[1].boneIndex[1]);
    ASSERT_EQ(2u, read->GetBindPoses().size());
    EXPECT_EQ(3.0F, read->GetBindPoses()[0].Get(2, 3));
    ASSERT_EQ(1u, read->GetBlendShapeChannelCount());
    EXPECT_EQ("Smile", read->GetBlendShapeData().channels[0].name);
    EXPECT_EQ(2u, read->GetBlendShapeData().vertices[0].index);
    // The compressed form is eleven empty vectors: 5 × 20 + 6 × 12 bytes of zeros before the bounds.
    const size_t compressedEnd = bytes.size() - 28;
    // The 28 bytes left out at the end are the bounds (24) and the usage flags (4); the 172
    // checked are 100 + 72.
    for (size_t i = compressedEnd - 172; i < compressedEnd; ++i)
        ASSERT_EQ(0, bytes[i]) << i;
}

TEST_F(MeshSerializationTest, LevelTwoStoresOnlyTheCompressedFormButAnInMemoryCopyStaysRaw)
{
    Mesh* mesh = SkinnedStrip();
    mesh->SetMeshCompression(2);
    const std::vector<UInt8> bytes = WriteToBytes(*mesh);
    // The same mesh at the same level, written with the cloning flag, keeps its raw arrays and so
    // comes out larger.
    const std::vector<UInt8> raw = WriteToBytes(*mesh, kIsCloningObject);
    EXPECT_LT(bytes.size(), raw.size());
    Mesh* read = Read(bytes);
    // Only counts are checked here, because packing may round the values; exact values are
    // expected of the copy below.
    ASSERT_EQ(4, read->GetVertexCount());
    EXPECT_EQ(6u, read->GetTotalndexCount());
    EXPECT_EQ(4u, read->GetSkin().size());

    Mesh* copy = NewMesh();
    CopySerialized(*mesh, *copy);
    ASSERT_EQ(4, copy->GetVertexCount());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(mesh->GetVertexBegin()[i], copy->GetVertexBegin()[i]) << "exact, not quantised: " << i;
    EXPECT_EQ(0.3F, copy->GetSkin()[1].weight[1]);
}

// Each case breaks one stored field; the mesh is refused naming it and loads empty.
TEST_F(MeshSerializationTest, MalformedStoredMeshesAreRefusedAndLoadEmpty)
{
    // Each case alters a fresh valid mesh and gives the text the log must contain; an empty text
    // asks only that something is logged. The data size must match exactly: against a layout of 96
    // bytes, both 23 floats (92) and 25 (100) are refused.
    struct Case
    {
        const char* what;
        std::function<void(StoredMesh&)> breakIt;
        const char* message;
    } cases[] = {
        {"data short of the layout", [](StoredMesh& s) { s.data.resize(23); }, "(m_DataSize)"},
        {"data beyond the layout", [](StoredMesh& s) { s.data.resize(25); }, "(m_DataSize)"},
        {"vertex count far past the data", [](StoredMesh& s) { s.vertexCount = 0xffffffffu; }, "(m_DataSize)"},
        {"channel format 7",
         [](StoredMesh& s) {
             s.channels[0] = {0, 0, 7, 3};
             // A non-zero stream mask is needed for the bad channel to count: with all masks zero
             // the layout comes from the channel mask instead.
             s.streams[0] = {0x1, 0, 12};
         },
         "(m_Channels)"},
        {"dimension 200",
         [](StoredMesh& s) {
             s.channels[0] = {0, 0, 0, 200};
             s.streams[0] = {0x1, 0, 12};
         },
         "(m_Channels)"},
        {"index past the vertices",
         [](StoredMesh& s) {
             // With three vertices, 3 is the first index out of range.
             s.indices = {0, 1, 3};
         },
         "(m_IndexBuffer)"},
        {"sub-mesh past the indices", [](StoredMesh& s) { s.subMeshIndexCount = 4; }, "(m_SubMeshes)"},
        {"skin short of the vertices", [](StoredMesh& s) { s.skinCount = 2; }, "(m_Skin)"},
        {"blend-shape vertex past the vertices",
         [](StoredMesh& s) {
             s.withShape = true;
             s.shapeVertexIndex = 3;
         },
         "(m_Shapes)"},
        {"blend-shape frame past its list",
         [](StoredMesh& s) {
             s.withShape = true;
             // First vertex 1 plus a count of one ends at 2, past the list's single entry.
             s.shapeFirstVertex = 1;
         },
         "(m_Shapes)"},
        {"packed vertices above 32 bits",
         [](StoredMesh& s) {
             s.compression = 2;
             s.packedVertexItems = 3;
             s.packedVertexBits = 40;
             // 3 items of 40 bits need exactly 15 bytes, so the length is consistent and only the
             // bit width is wrong.
             s.packedVertexBytes = 15;
         },
         "(m_Vertices)"},
        {"packed vertices short of data",
         [](StoredMesh& s) {
             s.compression = 2;
             s.packedVertexItems = 3;
             s.packedVertexBits = 16;
             // 3 items of 16 bits need 6 bytes, so this is one short.
             s.packedVertexBytes = 5;
         },
         "(m_Vertices)"},
        {"zero-bit triangles of two billion items",
         [](StoredMesh& s) {
             s.compression = 2;
             s.packedVertexItems = 3;
             s.packedVertexBits = 16;
             s.packedVertexBytes = 6;
             // Zero bits times any count needs zero bytes, so a check of the data length alone
             // would accept this. The vertex vector is given its full 6 bytes so that the
             // triangles are what gets refused.
             s.packedTriangleItems = 0x80000000u;
         },
         "(m_Triangles)"},
        {"sub-mesh count past the bytes left", [](StoredMesh& s) { s.subMeshCount = 0x7fffffffu; }, ""},
    };
    for (const Case& c : cases)
    {
        StoredMesh stored;
        c.breakIt(stored);
        // Without this, a message left by an earlier case could satisfy the checks for this one.
        LogCapture::Lines().clear();
        Mesh* mesh = Read(stored.Assemble());
        EXPECT_FALSE(LogCapture::Lines().empty()) << c.what;
        if (*c.message != 0)
        {
            EXPECT_TRUE(LogCapture::Contains(c.message))
                << c.what << ": " << (LogCapture::Lines().empty() ? "" : LogCapture::Lines()[0]);
        }
        if (*c.message == 0)
            continue; // a count reaching past the object: reported, the rest read without a crash
        EXPECT_EQ(0u, mesh->GetTotalndexCount()) << c.what;
        EXPECT_TRUE(mesh->GetSkin().empty()) << c.what;
        EXPECT_EQ(0, mesh->GetVertexCount()) << c.what;
    }
}
} // namespace
