// The arithmetic of batching: merged strip indices with their degenerate joins, rebased indices,
// vertices and sprites transformed into the packed batch layout, and the mesh library's skinning
// record the device's skinning jobs run.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/Filters/Mesh/TransformVertex.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/GfxDevice/BatchedGeometry.h"
#include "Runtime/Math/Matrix4x4.h"

namespace
{
// These tests run the batching functions on small hand-made buffers and compare the output with
// values worked out by hand. Index functions append or rebase 16-bit indices, vertex and sprite
// functions write tightly packed vertices, and the skinning test blends one vertex between two
// bones. Output buffers are mostly longer than the expected result and filled with a marker value,
// so a write past the end shows up as a changed marker.
typedef std::vector<uint16_t> Indices;

// Copying the bytes avoids reading a T through a pointer that may be misaligned. There is no
// bounds check: offset + sizeof(T) must lie within the vector.
template <class T> T ReadAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, y, z));
    return m;
}
} // namespace

TEST(BatchedGeometry, StripsJoinWithDegenerateIndices)
{
    const Indices four = {0, 1, 2, 3}, three = {4, 5, 6};
    struct Case
    {
        const char* name;
        bool strip;
        Indices expected;
    };
    // Triangles in a strip alternate their winding, so a mesh must begin at an even position to
    // keep its facing. The second mesh begins at position 6, and the final repeat makes the total
    // 10, even again for the next join.
    const Case cases[] = {
        // 4 + 2 + 3 + 1: the join repeats 3 and 4, the odd mesh repeats its last index.
        {"strip", true, {0, 1, 2, 3, 3, 4, 4, 5, 6, 6}},
        {"triangles", false, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Indices buffer(16, 0xFFFF);
        // The result is the new total, not the number added, and it serves as the write position
        // of the next call.
        size_t count = AppendMeshIndices(buffer.data(), 0, four.data(), four.size(), c.strip);
        EXPECT_EQ(4u, count) << "the first mesh is not joined to anything";
        count = AppendMeshIndices(buffer.data(), count, three.data(), three.size(), c.strip);
        EXPECT_EQ(c.expected, Indices(buffer.begin(), buffer.begin() + count));
        EXPECT_EQ(0xFFFF, buffer[count]);
    }
}

TEST(BatchedGeometry, TransformIndicesRebasesOntoTheBatch)
{
    // The leading 99 must never appear in the output. The calls pass a start offset of
    // sizeof(uint16_t), counted in bytes, which skips exactly this entry.
    const Indices source = {99, 10, 11, 12, 13, 14};
    struct Case
    {
        const char* name;
        size_t firstVertex, baseVertex, count;
        bool strip;
        Indices expected; // after the previous mesh's last index 7
    };
    // An index moves by baseVertex - firstVertex. In the wrap case that is -12, so 10 becomes
    // 65534. A strip is joined when its base vertex is not 0: the previous index 7 and the new
    // first index 4 come first, and an odd strip repeats its last index.
    const Case cases[] = {
        {"delta -6", 10, 4, 3, false, {4, 5, 6}},
        {"delta +2", 10, 12, 4, false, {12, 13, 14, 15}},
        {"first strip mesh is not joined", 10, 0, 4, true, {0, 1, 2, 3}},
        {"16-bit wrap", 12, 0, 2, false, {65534, 65535}},
        {"joined odd strip", 10, 4, 3, true, {7, 4, 4, 5, 6, 6}},
        {"joined even strip", 10, 4, 4, true, {7, 4, 4, 5, 6, 7}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Indices out(12, 0xEEEE);
        // The join reads the index just before the destination, so the output pointer passed in is
        // one past this element.
        out[0] = 7;
        const size_t written = TransformIndices(out.data() + 1, source.data(), sizeof(uint16_t), c.count, c.firstVertex,
                                                c.baseVertex, c.strip);
        ASSERT_EQ(c.expected.size(), written);
        EXPECT_EQ(c.expected, Indices(out.begin() + 1, out.begin() + 1 + written));
        EXPECT_EQ(0xEEEE, out[1 + written]);
    }

    // Long runs go eight indices at a time; every index still gets exactly the delta.
    for (size_t count : {8u, 19u, 64u})
    {
        // 8 and 64 are whole groups of eight; 19 is two groups and three left over, which
        // exercises the remainder.
        SCOPED_TRACE(count);
        Indices longSource(count + 1), out(count + 4, 0xEEEE);
        // The largest value is 64 * 1000 + 3 = 64003, which still fits in 16 bits. The delta is 1
        // - 5 = -4, so 1003 becomes 999.
        for (size_t i = 0; i < longSource.size(); ++i)
            longSource[i] = static_cast<uint16_t>(i * 1000 + 3);
        ASSERT_EQ(count, TransformIndices(out.data(), longSource.data(), 2, count, 5, 1, false));
        for (size_t i = 0; i < count; ++i)
            EXPECT_EQ(static_cast<uint16_t>(longSource[i + 1] - 4), out[i]) << i;
        EXPECT_EQ(0xEEEE, out[count]);
    }
}

TEST(BatchedGeometry, VerticesArePackedInChannelOrder)
{
    // Two vertices: position and normal interleaved in stream 0, uv0 in stream 1.
    struct Interleaved
    {
        Vector3f position, normal;
    };
    // The first vertex is all nines and must be skipped, as the calls below start at vertex 1.
    const Interleaved streamZero[3] = {{{9, 9, 9}, {9, 9, 9}}, {{1, 2, 3}, {0, 0, 1}}, {{4, 5, 6}, {1, 0, 0}}};
    const Vector2f uvs[3] = {{9, 9}, {0.25F, 0.5F}, {0.75F, 1}};
    std::vector<uint8_t> source(sizeof(streamZero) + sizeof(uvs));
    std::memcpy(source.data(), streamZero, sizeof(streamZero));
    std::memcpy(source.data() + sizeof(streamZero), uvs, sizeof(uvs));

    VertexBufferData data;
    data.channels[kShaderChannelVertex] = {0, 0, kChannelFormatFloat, 3};
    data.channels[kShaderChannelNormal] = {0, 12, kChannelFormatFloat, 3};
    data.channels[kShaderChannelTexCoord0] = {1, 0, kChannelFormatFloat, 2};
    // The normal follows the 12-byte position, giving a stride of 24. Stream 1 begins where the
    // three interleaved vertices end, 72 bytes into the same buffer.
    data.streams[0] = {(1u << kShaderChannelVertex) | (1u << kShaderChannelNormal), 0, 0, 24, 0};
    data.streams[1] = {1u << kShaderChannelTexCoord0, static_cast<uint32_t>(sizeof(streamZero)), 0, 8, 0};
    data.buffer = source.data();
    data.vertexCount = 3;

    // A uniform scale of 2 with a move: normals keep unit length.
    Matrix4x4f xform = Translation(10, 0, 0);
    // The scale is applied before the move: (1, 2, 3) becomes (2, 4, 6) and then (12, 4, 6).
    xform.Scale(Vector3f(2, 2, 2));
    const uint32_t mask = data.streams[0].channelMask | data.streams[1].channelMask;
    // A packed vertex is 12 + 12 + 8 = 32 bytes; the four extra bytes are the guard checked at
    // offset 64.
    std::vector<uint8_t> out(2 * 32 + 4, 0xEE);
    EXPECT_EQ(2u, TransformVertices(out.data(), xform, data, 1, 2, mask));

    EXPECT_EQ(Vector3f(12, 4, 6), ReadAt<Vector3f>(out, 0));
    EXPECT_EQ(Vector3f(0, 0, 1), ReadAt<Vector3f>(out, 12));
    EXPECT_EQ(Vector2f(0.25F, 0.5F), ReadAt<Vector2f>(out, 24));
    EXPECT_EQ(Vector3f(18, 10, 12), ReadAt<Vector3f>(out, 32));
    EXPECT_EQ(Vector3f(1, 0, 0), ReadAt<Vector3f>(out, 44));
    EXPECT_EQ(Vector2f(0.75F, 1), ReadAt<Vector2f>(out, 56));
    EXPECT_EQ(0xEE, out[64]);

    // Only the channels of the mask are written.
    std::vector<uint8_t> positions(2 * 12);
    TransformVertices(positions.data(), Matrix4x4f::identity, data, 1, 2, 1u << kShaderChannelVertex);
    // With positions alone the stride drops to 12, so the second vertex begins there.
    EXPECT_EQ(Vector3f(4, 5, 6), ReadAt<Vector3f>(positions, 12));
}

TEST(BatchedGeometry, SpritesTakeTheColourAndRebasedIndices)
{
    const SpriteVertex sprite[2] = {{{1, 0, 0}, {0, 0}}, {{0, 1, 0}, {1, 1}}};
    const uint16_t indices[3] = {0, 1, 0};
    const ColorRGBA32 color(10, 20, 30, 40);
    struct Case
    {
        const char* name;
        uint32_t mask;
        size_t stride;
        size_t colorOffset;
    };
    // Bits 0, 2 and 3 are position, colour and uv: 12 + 4 + 8 = 24 bytes. Bit 1 inserts a 12-byte
    // normal before the colour, and bit 5 appends a 16-byte tangent after the uv, but only
    // together with the normal.
    const Case cases[] = {
        {"position, colour, uv", 0x0D, 24, 12},
        {"with normal", 0x0F, 36, 24},
        {"with normal and tangent", 0x2F, 52, 24},
        {"tangent without normal is not written", 0x2D, 24, 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> vertices(2 * 52 + 1, 0xEE);
        uint16_t out[4] = {0, 0, 0, 0xEEEE};
        TransformSprite(vertices.data(), out, c.mask, Translation(0, 0, 5), sprite, 2, indices, 3, color, 8);
        // The second vertex is the one checked, so a wrong stride fails as well as a wrong
        // transform.
        EXPECT_EQ(Vector3f(0, 1, 5), ReadAt<Vector3f>(vertices, c.stride));
        EXPECT_EQ(color.m_Packed, ReadAt<uint32_t>(vertices, c.stride + c.colorOffset));
        EXPECT_EQ(Vector2f(1, 1), ReadAt<Vector2f>(vertices, c.stride + c.colorOffset + 4));
        if (c.colorOffset == 24)
        {
            EXPECT_EQ(Vector3f(0, 0, -1), ReadAt<Vector3f>(vertices, 12)) << "the negated third axis";
        }
        if (c.stride == 52)
        {
            EXPECT_EQ(Vector4f(1, 0, 0, -1), ReadAt<Vector4f>(vertices, 36));
        }
        EXPECT_EQ(0xEE, vertices[2 * c.stride]);
        EXPECT_EQ(8, out[0]);
        EXPECT_EQ(9, out[1]);
        EXPECT_EQ(0xEEEE, out[3]);
    }
}

TEST(MeshSkinning, DeformsPositionsNormalsAndTangents)
{
    // One vertex: position, normal, tangent (40 bytes).
    const float source[10] = {1, 0, 0, 0, 1, 0, 1, 0, 0, -1};
    float dest[10] = {};
    Matrix4x4f poses[2];
    poses[0] = Translation(1, 0, 0);
    poses[1] = Translation(3, 0, 0);
    // Equal weights on moves of 1 and 3 give a move of 2, so x goes from 1 to 3. Directions ignore
    // translation, which is why normal and tangent come out unchanged, the tangent's w of -1
    // included.
    const BoneInfluence2 influence = {{0.5F, 0.5F}, {0, 1}};

    SkinMeshInfo info;
    info.bonesPerVertex = 2;
    info.influences = &influence;
    info.boneCount = 2;
    info.Allocate();
    // The matrices are copied in after Allocate, which provides the memory that poses points to.
    std::memcpy(info.poses, poses, sizeof(poses));
    info.sourceVertices = reinterpret_cast<const uint8_t*>(source);
    info.destVertices = reinterpret_cast<uint8_t*>(dest);
    info.sourceStride = info.destStride = 40;
    info.normalOffset = 12;
    info.tangentOffset = 24;
    info.skinNormals = info.skinTangents = true;
    info.vertexCount = 1;

    EXPECT_EQ(nullptr, DeformSkinnedMeshJob(&info));
    const float expected[10] = {3, 0, 0, 0, 1, 0, 1, 0, 0, -1};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(expected[i], dest[i]) << i;

    // Three bones per vertex skins nothing.
    info.bonesPerVertex = 3;
    // Clearing first tells the outcomes apart: a copy of the source would put 1 in dest[0],
    // skinning would put 3.
    std::memset(dest, 0, sizeof(dest));
    DeformSkinnedMesh(info);
    EXPECT_EQ(0.0F, dest[0]);

    // Without bones the destination is a copy of the source.
    info.boneCount = 0;
    // bonesPerVertex is still 3, so the copy for zero bones does not depend on a supported
    // influence count.
    DeformSkinnedMesh(info);
    EXPECT_EQ(0, std::memcmp(source, dest, sizeof(source)));
    info.Release();
    EXPECT_EQ(nullptr, info.poseBlock);
    // A second Release finds poseBlock already null and must do nothing.
    info.Release();
}
