// The vertex-buffer pieces the back ends share: the CPU copy of a buffered VBO (which streams it
// copies, where they land, mapping), quad index expansion and the default channel layout.
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Shaders/VBO.h"

namespace
{
// A buffered VBO whose device side does nothing.
class TestVBO : public BufferedVBO
{
public:
    // The device calls do nothing, so what the tests observe comes from the CPU copy kept by the
    // base class.
    void UpdateVertexData(const VertexBufferData&) override {}
    void UpdateIndexData(const IndexBufferData&) override {}
    void DrawVBO(const ChannelAssigns&, uint32_t, uint32_t, GfxPrimitiveType, uint32_t, uint32_t) override {}
    void DrawCustomIndexed(const ChannelAssigns&, void*, uint32_t, GfxPrimitiveType, uint32_t, uint32_t,
                           uint32_t) override
    {
    }
};

// Three vertices: positions (12 bytes each) in stream 0, colours (4 bytes) in stream 1, the
// second stream right after the first in the source buffer.
struct TwoStreams
{
    std::vector<uint8_t> bytes;
    VertexBufferData info;

    TwoStreams()
    {
        bytes.resize(3 * 12 + 3 * 4);
        // Bytes 1 to 48, all different and none zero, so a stream copied from the wrong offset
        // fails the memcmp.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>(i + 1);
        // The first number is the stream the channel lives in and the last its dimension; a colour
        // counts as one four-byte element.
        info.channels[kShaderChannelVertex] = {0, 0, kChannelFormatFloat, 3};
        info.channels[kShaderChannelColor] = {1, 0, kChannelFormatColor, 1};
        info.streams[0].channelMask = 1u << kShaderChannelVertex;
        info.streams[0].stride = 12;
        info.streams[1].channelMask = 1u << kShaderChannelColor;
        info.streams[1].offset = 36;
        info.streams[1].stride = 4;
        info.vertexCount = 3;
        // Points into this object's own vector, so the object must outlive each use of info, and a
        // copy of it would still refer to the original's bytes.
        info.buffer = bytes.data();
        info.bufferSize = static_cast<uint32_t>(bytes.size());
    }
};
} // namespace

TEST(BufferedVBO, StreamsAreCopiedBySixteenByteSteps)
{
    TwoStreams source;
    TestVBO vbo;
    vbo.BufferAllVertexData(source.info);
    EXPECT_EQ(0u, vbo.GetStream(0).offset);
    EXPECT_EQ(48u, vbo.GetStream(1).offset) << "36 bytes rounded up to 16";
    // The second stream's 12 bytes are rounded up to 16 as well: 48 + 16 = 64.
    EXPECT_EQ(64u, vbo.GetDataSize());
    // The allocation is 16 bytes larger than the data, and the runtime memory size reports this
    // larger figure.
    EXPECT_EQ(80u, vbo.GetAllocatedSize());
    EXPECT_EQ(80, vbo.GetRuntimeMemorySize());
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(vbo.GetBufferPtr()) % 32) << "32-byte aligned";
    EXPECT_EQ(0, std::memcmp(vbo.GetStreamBuffer(0), source.bytes.data(), 36));
    EXPECT_EQ(0, std::memcmp(vbo.GetStreamBuffer(1), source.bytes.data() + 36, 12));

    uint32_t stride = 0;
    EXPECT_EQ(vbo.GetBufferPtr() + 48, vbo.GetChannelDataAndStride(kShaderChannelColor, stride));
    EXPECT_EQ(4u, stride);
    // The stride still holds 4 from the call before, so the zero below shows that a missing
    // channel resets it.
    EXPECT_EQ(nullptr, vbo.GetChannelDataAndStride(kShaderChannelNormal, stride)) << "absent channel";
    EXPECT_EQ(0u, stride);

    uint8_t* const block = vbo.GetBufferPtr();
    vbo.BufferAllVertexData(source.info);
    EXPECT_EQ(block, vbo.GetBufferPtr()) << "the same size reuses the block";
    // Drops the CPU copy: the pointer becomes null and the reported memory falls to zero.
    vbo.UnloadSourceVertices();
    EXPECT_EQ(nullptr, vbo.GetBufferPtr());
    EXPECT_EQ(0, vbo.GetRuntimeMemorySize());
}

TEST(BufferedVBO, OnlyReadableStreamsAreCopiedForAccess)
{
    TwoStreams source;
    TestVBO vbo;
    // Modes are set before buffering, because the accessible copy picks its streams by them.
    vbo.SetVertexStreamMode(0, kStreamModeStatic);
    vbo.SetVertexStreamMode(1, kStreamModeStreamed);
    vbo.BufferAccessibleVertexData(source.info);
    // A skipped stream is left with an empty channel mask.
    EXPECT_EQ(0u, vbo.GetStream(0).channelMask);
    EXPECT_EQ(0u, vbo.GetStream(1).offset) << "the colour stream is first in the copy";
    // Only the colours are held, 12 bytes rounded up to 16; no gap is kept for the positions.
    EXPECT_EQ(16u, vbo.GetDataSize());
    EXPECT_EQ(0, std::memcmp(vbo.GetStreamBuffer(1), source.bytes.data() + 36, 12));
    EXPECT_TRUE(vbo.HasStreamWithMode(kStreamModeStreamed));
    EXPECT_FALSE(vbo.HasStreamWithMode(kStreamModeStatic)) << "its stream was not copied";

    VertexStreamData mapped;
    EXPECT_FALSE(vbo.MapVertexStream(mapped, 0)) << "mode 0 streams stay on the device";
    EXPECT_FALSE(vbo.IsVertexStreamMapped(0));
    // Mapping hands out the CPU copy itself, not a second buffer, and the stream counts as mapped
    // until it is unmapped.
    ASSERT_TRUE(vbo.MapVertexStream(mapped, 1));
    EXPECT_TRUE(vbo.IsVertexStreamMapped(1));
    EXPECT_EQ(vbo.GetStreamBuffer(1), mapped.buffer);
    EXPECT_EQ(4, mapped.stride);
    EXPECT_EQ(3, mapped.vertexCount);
    vbo.UnmapVertexStream(1);
    EXPECT_FALSE(vbo.IsVertexStreamMapped(1));

    // The full copy ignores the modes, so the static stream is back and the size is 64 again.
    vbo.BufferAllVertexData(source.info);
    EXPECT_EQ(64u, vbo.GetDataSize()) << "both streams";
}

TEST(FillIndexBufferForQuads, WritesTwoTrianglesPerQuadThatFit)
{
    const uint16_t quads[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    struct Case
    {
        int destBytes;
        int quadCount;
        int written;
    };
    // A quad takes six 16-bit indices, 12 bytes. So 30 bytes hold two whole quads with 6 bytes
    // left over, and 11 bytes hold none; a zero or negative quad count writes nothing.
    const Case cases[] = {{30, 5, 2}, {120, 5, 5}, {120, 2, 2}, {11, 5, 0}, {120, 0, 0}, {120, -1, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.destBytes) + " bytes, " + std::to_string(c.quadCount) + " quads");
        // The source indices stop at 19, so 0xFFFF marks untouched slots. Five quads fill 30 of
        // the 32, which leaves index 30 for the check after the last quad.
        std::vector<uint16_t> dest(32, 0xFFFF);
        FillIndexBufferForQuads(dest.data(), c.destBytes, quads, c.quadCount);
        for (int quad = 0; quad < c.written; ++quad)
        {
            const uint16_t a = quads[quad * 4], b = quads[quad * 4 + 1], cc = quads[quad * 4 + 2],
                           d = quads[quad * 4 + 3];
            // Both triangles share the a-c diagonal and keep the quad's winding: 0 1 2 3 becomes 0
            // 1 2, 0 2 3.
            const std::vector<uint16_t> expected = {a, b, cc, a, cc, d};
            EXPECT_EQ(expected, std::vector<uint16_t>(dest.begin() + quad * 6, dest.begin() + quad * 6 + 6));
        }
        EXPECT_EQ(0xFFFF, dest[c.written * 6]) << "nothing past the last quad";
    }
}

TEST(VBO, DefaultChannelLayout)
{
    struct Case
    {
        int channel;
        const char* name;
        int bytes, format, dimension;
    };
    const Case cases[] = {
        {kShaderChannelVertex, "VERTEX", 12, kChannelFormatFloat, 3},
        {kShaderChannelNormal, "NORMAL", 12, kChannelFormatFloat, 3},
        {kShaderChannelColor, "COLOR", 4, kChannelFormatColor, 1},
        {kShaderChannelTexCoord0, "TEXCOORD", 8, kChannelFormatFloat, 2},
        {kShaderChannelTexCoord1, "TEXCOORD1", 8, kChannelFormatFloat, 2},
        {kShaderChannelTangent, "TANGENT", 16, kChannelFormatFloat, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.name, kShaderChannelName[c.channel]);
        EXPECT_EQ(c.bytes, VBO::GetDefaultChannelByteSize(c.channel));
        EXPECT_EQ(c.format, VBO::GetDefaultChannelFormat(c.channel));
        EXPECT_EQ(c.dimension, VBO::GetDefaultChannelDimension(c.channel));
        // Ties the three defaults together: the size must equal the format's element size times
        // the dimension, as in 4 * 3 = 12 for a position.
        EXPECT_EQ(c.bytes, kVertexChannelFormatSizes[c.format] * c.dimension);
    }
    // 13 is binary 1101, a mask of three channels: 12 + 4 + 8 = 24 bytes.
    EXPECT_EQ(24u, DynamicVBO::GetChannelStride(13)) << "position, colour, first UV set";
}

TEST(VBO, NewBufferIsStaticUnmappedWithFixedIndices)
{
    TestVBO vbo;
    for (unsigned stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        SCOPED_TRACE(stream);
        EXPECT_EQ(kStreamModeStatic, vbo.GetVertexStreamMode(stream));
        EXPECT_FALSE(vbo.IsVertexStreamMapped(stream));
    }
    EXPECT_FALSE(vbo.AreIndicesDynamic());
    EXPECT_FALSE(vbo.GetLiveLink().IsLinked());
}

TEST(VBOList, DestroyedBuffersLeaveTheList)
{
    VBOList live;
    auto first = std::make_unique<TestVBO>();
    auto second = std::make_unique<TestVBO>();
    auto third = std::make_unique<TestVBO>();
    live.PushBack(*first);
    live.PushBack(*second);
    live.PushBack(*third);
    // Destroying the middle buffer unlinks it, and its neighbours must stay reachable in the order
    // they were added.
    second.reset();

    std::vector<VBO*> visited;
    live.ForEach([&](VBO& vbo) { visited.push_back(&vbo); });
    EXPECT_EQ((std::vector<VBO*>{first.get(), third.get()}), visited);

    // A walk may unlink the buffer it visits (a device deleting buffers while it recreates them).
    live.ForEach([&](VBO& vbo) { vbo.GetLiveLink().Unlink(); });
    EXPECT_TRUE(live.IsEmpty());
    // A buffer unlinked during the walk is not spent: it can be added again.
    live.PushBack(*first);
    EXPECT_FALSE(live.IsEmpty());
}

TEST(VBOList, BuffersOutlivingTheListAreUnlinked)
{
    TestVBO vbo;
    {
        // The list ends first here. Its buffers must be unlinked as it goes, or the surviving one
        // would keep a link into a list that no longer exists.
        VBOList live;
        live.PushBack(vbo);
        EXPECT_TRUE(vbo.GetLiveLink().IsLinked());
    }
    EXPECT_FALSE(vbo.GetLiveLink().IsLinked());
}
