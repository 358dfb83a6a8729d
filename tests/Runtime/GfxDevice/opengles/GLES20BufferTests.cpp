// The OpenGL ES 2.0 back end's vertex buffers on Mesa (run with MESA_GLES_VERSION_OVERRIDE set to
// 2.0): which data stays in client memory, the names a mesh keeps as its streams change, lost
// buffers, quads drawn as triangles, chunks of single-draw geometry and the rings of shared buffers.
#include <gtest/gtest.h>

#include <algorithm> // std::copy
#include <vector>

#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/ExtensionsGLES.h"
#include "Runtime/GfxDevice/opengles20/VBOGLES20.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Runtime/GfxDevice/opengles/GLES20TestFixture.h"
#include "tests/Support/LogCapture.h"

namespace
{
// Tests that look at draws point gGL.DrawElements at RecordDraw and then read s_Draws. The list is
// static because a GL entry point is a plain function pointer and cannot carry the fixture.
class GLES20Buffers : public GLES20MesaFixture
{
protected:
    void SetUp() override
    {
        GLES20MesaFixture::SetUp();
        // The list outlives each fixture object, so draws of an earlier test would otherwise be
        // counted in this one.
        s_Draws.clear();
    }
    void TearDown() override
    {
        // The real entry points go back before the base class tears down, so its GL calls do not
        // reach RecordDraw. The vertex input cache is global and is dropped so that the next test
        // does not start from this test's bindings.
        RestoreGLFunctions();
        InvalidateVertexInputCacheGLES20();
        GLES20MesaFixture::TearDown();
    }

    struct Draw
    {
        GLenum mode;
        GLsizei count;
        GLint elementBuffer;
        std::vector<uint16_t> indices; // read from client memory
    };
    static std::vector<Draw> s_Draws;
    // Takes the place of the driver's call and draws nothing. The binding is asked of the driver's
    // own table. With an element buffer bound, the last argument is an offset and must not be
    // dereferenced, so indices are copied only when none is bound. The index type is ignored, and
    // 16-bit indices are assumed.
    static void GL_APIENTRY RecordDraw(GLenum mode, GLsizei count, GLenum, const void* indices)
    {
        GLint elementBuffer = 0;
        GetDriverGLFunctions().GetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
        Draw draw{mode, count, elementBuffer, {}};
        if (elementBuffer == 0 && indices != nullptr)
            draw.indices.assign(static_cast<const uint16_t*>(indices), static_cast<const uint16_t*>(indices) + count);
        s_Draws.push_back(draw);
    }
};
std::vector<GLES20Buffers::Draw> GLES20Buffers::s_Draws;

// One stream holding positions, stride bytes a vertex.
struct Positions
{
    // The data member points into this vector, so the object must outlive any mesh that draws from
    // its source vertices, and a copy of it would still point at the original's bytes.
    std::vector<uint8_t> bytes;
    VertexBufferData data;

    Positions(int vertexCount, int stride, int format = kChannelFormatFloat, int dimension = 3)
        : bytes(size_t(vertexCount) * stride, 0x11)
    {
        data.channels[kShaderChannelVertex] =
            ChannelInfo{0, 0, static_cast<uint8_t>(format), static_cast<uint8_t>(dimension)};
        data.streams[0].channelMask = 1u << kShaderChannelVertex;
        // The stride is stored in one byte, so it must stay at or below 255.
        data.streams[0].stride = static_cast<uint8_t>(stride);
        data.buffer = bytes.data();
        data.bufferSize = static_cast<uint32_t>(bytes.size());
        data.vertexCount = static_cast<uint32_t>(vertexCount);
    }
};

// Leaves the target unbound, not restored to what it was. A failed query shows up as -1, since
// size is then left untouched.
GLint BufferSize(GLenum target, GLuint name)
{
    GLint size = -1;
    gGL.BindBuffer(target, name);
    gGL.GetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
    gGL.BindBuffer(target, 0);
    return size;
}
} // namespace

TEST_F(GLES20Buffers, SmallStreamedDataStaysInClientMemory)
{
    ASSERT_TRUE(gGraphicsCaps.gles.useClientSideDynamicGeometry);
    struct Case
    {
        const char* name;
        int vertexCount, stride;
        bool clientMemory;
    };
    // The sizes are 125 * 8 = 1,000 and 25 * 41 = 1,025 bytes, which puts the limit for client
    // memory somewhere between them.
    const Case cases[] = {
        {"1,000 bytes", 125, 8, true},
        {"1,025 bytes", 25, 41, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GLES2VBO vbo;
        // The mode is set before the first upload, because the upload is what chooses between
        // client memory and buffers.
        vbo.SetVertexStreamMode(0, kStreamModeStreamed);
        Positions positions(c.vertexCount, c.stride);
        vbo.UpdateVertexData(positions.data);
        EXPECT_EQ(c.clientMemory, vbo.IsUsingSourceVertices());
        // Name 0 is never a buffer to IsBuffer, so the client memory case needs all three slots
        // empty, while the other case needs all three filled.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(!c.clientMemory, gGL.IsBuffer(vbo.GetVertexBufferName(i)) == GL_TRUE) << i;
        EXPECT_NE(nullptr, vbo.GetBufferPtr()) << "a streamed mesh keeps its copy";
    }
}

TEST_F(GLES20Buffers, NamesFollowTheStreamModes)
{
    GLES2VBO vbo;
    // 100 * 12 = 1,200 bytes is above the client memory limit, so the mesh stays in buffer objects
    // after it becomes streamed too.
    Positions positions(100, 12);
    vbo.UpdateVertexData(positions.data);
    EXPECT_FALSE(vbo.IsUsingSourceVertices());
    EXPECT_EQ(0u, vbo.GetVertexBufferName(1));
    EXPECT_EQ(nullptr, vbo.GetBufferPtr()) << "static data keeps no copy";
    const GLuint first = vbo.GetVertexBufferName(0);

    vbo.SetVertexStreamMode(0, kStreamModeStreamed);
    vbo.UpdateVertexData(positions.data);
    // Switching to streamed keeps the existing buffer as the first of the three and adds two more.
    // Their names are saved here because the mesh reports 0 for slot 1 once it is static again.
    EXPECT_EQ(first, vbo.GetVertexBufferName(0));
    const GLuint second = vbo.GetVertexBufferName(1);
    const GLuint third = vbo.GetVertexBufferName(2);
    EXPECT_TRUE(gGL.IsBuffer(second));
    EXPECT_TRUE(gGL.IsBuffer(third));

    // Each write of a streamed stream goes to the next of the three.
    for (int expected : {1, 2, 0})
    {
        VertexStreamData mapped;
        ASSERT_TRUE(vbo.MapVertexStream(mapped, 0));
        EXPECT_EQ(100, mapped.vertexCount);
        vbo.UnmapVertexStream(0);
        // Buffer 0 is current after the upload, so the first mapping moves on to 1 and the third
        // wraps back to 0.
        EXPECT_EQ(expected, vbo.GetCurrentVertexBuffer());
    }

    vbo.SetVertexStreamMode(0, kStreamModeStatic);
    vbo.UpdateVertexData(positions.data);
    EXPECT_EQ(0u, vbo.GetVertexBufferName(1));
    EXPECT_FALSE(gGL.IsBuffer(second));
    EXPECT_FALSE(gGL.IsBuffer(third));
    EXPECT_EQ(first, vbo.GetVertexBufferName(0));
}

TEST_F(GLES20Buffers, LostBuffersAreMadeAgainByTheNextUpload)
{
    GLES2VBO vbo;
    Positions positions(4, 12);
    const uint16_t indices[] = {0, 1, 2};
    IndexBufferData indexData;
    indexData.indices = indices;
    indexData.count = 3;
    vbo.UpdateVertexData(positions.data);
    vbo.UpdateIndexData(indexData);
    EXPECT_FALSE(vbo.IsVertexBufferLost());
    EXPECT_FALSE(vbo.IsIndexBufferLost());
    // The names are saved before the loss, because the mesh forgets them and the test then has to
    // delete the buffers itself.
    GLuint dead[2] = {vbo.GetVertexBufferName(0), vbo.GetIndexBufferName()};

    vbo.MarkBuffersLost();
    EXPECT_TRUE(vbo.IsVertexBufferLost());
    EXPECT_TRUE(vbo.IsIndexBufferLost());
    EXPECT_TRUE(gGL.IsBuffer(dead[0])) << "forgotten, not deleted";
    // The context is in fact still alive, so the buffers exist until they are deleted here.
    gGL.DeleteBuffers(2, dead);

    vbo.UpdateVertexData(positions.data);
    vbo.UpdateIndexData(indexData);
    EXPECT_FALSE(vbo.IsVertexBufferLost());
    EXPECT_FALSE(vbo.IsIndexBufferLost());
}

TEST_F(GLES20Buffers, QuadsAreDrawnAsTwoTrianglesEach)
{
    GLES2VBO vbo;
    Positions positions(40, 12);
    std::vector<uint16_t> quads;
    for (uint16_t v = 0; v < 40; ++v)
        quads.push_back(v);
    IndexBufferData indexData;
    indexData.indices = quads.data();
    indexData.count = static_cast<int>(quads.size());
    vbo.UpdateVertexData(positions.data);
    vbo.UpdateIndexData(indexData);
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    gGL.DrawElements = &RecordDraw;

    vbo.DrawVBO(channels, 0, 40, kPrimitiveQuads, 0, 40);
    ASSERT_EQ(1u, s_Draws.size());
    EXPECT_EQ(static_cast<GLenum>(GL_TRIANGLES), s_Draws[0].mode);
    // Ten quads at six indices each make 60. RecordDraw copies indices only when no element buffer
    // is bound, so this also shows that the converted list is read from client memory.
    ASSERT_EQ(60u, s_Draws[0].indices.size());
    for (int q = 0; q < 10; ++q)
    {
        SCOPED_TRACE(q);
        // Quad 1 starts at vertex 4 and becomes 4, 5, 6 and 4, 6, 7, with both triangles sharing
        // the diagonal from the first corner to the third.
        const uint16_t a = static_cast<uint16_t>(4 * q);
        const std::vector<uint16_t> expected = {a, uint16_t(a + 1), uint16_t(a + 2),
                                                a, uint16_t(a + 2), uint16_t(a + 3)};
        EXPECT_EQ(expected,
                  std::vector<uint16_t>(s_Draws[0].indices.begin() + 6 * q, s_Draws[0].indices.begin() + 6 * q + 6));
    }
}

TEST_F(GLES20Buffers, ChannelsOfAnUnknownFormatAreReportedAndDrawn)
{
    struct Case
    {
        const char* name;
        int dimension;
        int reports;
    };
    // Both cases use the same format, but with dimension 0 the channel counts as absent, so its
    // format is not reported.
    const Case cases[] = {{"format 5, dimension 2", 2, 1}, {"format 5, dimension 0", 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GLES2VBO vbo;
        Positions positions(4, 12, 5, c.dimension);
        vbo.UpdateVertexData(positions.data);
        ChannelAssigns channels;
        channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        uint16_t indices[] = {0, 1, 2};
        gGL.DrawElements = &RecordDraw;
        // SetUp clears the list once per test, so each case has to clear it again before counting
        // its own draw.
        s_Draws.clear();
        LogCapture log;
        vbo.DrawCustomIndexed(channels, indices, 3, kPrimitiveTriangles, 0, 3, 3);
        EXPECT_EQ(c.reports, LogCapture::Count("Vertex channel has invalid type for GLES")) << LogCapture::All();
        EXPECT_EQ(1u, s_Draws.size()) << "the draw goes on";
        RestoreGLFunctions();
    }
}

TEST_F(GLES20Buffers, SharedBuffersWriteInTurnAndGrowWhenNeeded)
{
    // Three buffers with a starting size of 100 bytes, which rounds up to 13 * 8 = 104.
    SharedBuffer ring(GL_ARRAY_BUFFER, 100, 3, false);
    EXPECT_EQ(0u, ring.GetLastBuffer()) << "nothing written yet";
    EXPECT_EQ(104u, ring.GetNextBufferSize()) << "rounded to 8 bytes";

    std::vector<GLuint> written;
    // The writes of 50, 300 and 80 bytes go to three buffers in turn, and 60 returns to the first.
    // The second grows to exactly 300, and the first keeps its 104 bytes through both of its
    // writes.
    for (size_t bytes : {size_t(50), size_t(300), size_t(80), size_t(60)})
    {
        SCOPED_TRACE(bytes);
        auto* staging = static_cast<uint8_t*>(ring.Lock(bytes));
        ASSERT_NE(nullptr, staging);
        // Touching the last byte asked for checks that the staging memory covers the whole
        // request, even when it is larger than the ring's starting size.
        staging[bytes - 1] = 7;
        ring.Unlock();
        written.push_back(ring.GetLastBuffer());
    }
    EXPECT_NE(written[0], written[1]);
    EXPECT_NE(written[1], written[2]);
    EXPECT_EQ(written[0], written[3]) << "the ring wraps around";
    EXPECT_EQ(104, BufferSize(GL_ARRAY_BUFFER, written[0])) << "smaller writes keep the store";
    EXPECT_EQ(300, BufferSize(GL_ARRAY_BUFFER, written[1])) << "a larger write grows it";
}

TEST_F(GLES20Buffers, ChunksDrawWhatWasReleased)
{
    struct Case
    {
        const char* name;
        DynamicVBO::RenderMode mode;
        uint32_t vertices, indices;
        int draws;
        GLsizei count;
        bool quadIndexBuffer;
    };
    // Vertices and indices are the amounts released, and count is what the draw should pass. Eight
    // vertices make two quads, hence 12 indices taken from the quad index buffer.
    const Case cases[] = {
        {"indexed triangles", DynamicVBO::kChunkTriangles, 3, 3, 1, 3, false},
        {"quads without indices", DynamicVBO::kChunkQuadsNoIndices, 8, 0, 1, 12, true},
        {"no indices in an indexed mode", DynamicVBO::kChunkTriangles, 3, 0, 0, 0, false},
        {"no vertices", DynamicVBO::kChunkQuadsNoIndices, 0, 0, 0, 0, false},
    };
    DynamicGLES2VBO dynamic;
    ASSERT_TRUE(dynamic.UsesClientMemory());
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    gGL.DrawElements = &RecordDraw;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        s_Draws.clear();
        void* vertices = nullptr;
        void* indices = nullptr;
        // Every case reserves the same room, 8 vertices and 3 indices; the release then says how
        // much of it was used. Index memory is handed out only for the indexed mode.
        ASSERT_TRUE(dynamic.GetChunk(1u << kShaderChannelVertex, 8, 3, c.mode, &vertices, &indices));
        ASSERT_NE(nullptr, vertices);
        EXPECT_EQ(c.mode == DynamicVBO::kChunkTriangles, indices != nullptr);
        if (indices != nullptr)
        {
            // The reversed order cannot be mistaken for a generated 0, 1, 2 sequence when the
            // recorded indices are compared.
            const uint16_t triangle[] = {2, 1, 0};
            std::copy(triangle, triangle + 3, static_cast<uint16_t*>(indices));
        }
        // A chunk with nothing to draw is still released and passed to DrawChunk, which must then
        // make no GL draw.
        dynamic.ReleaseChunk(c.vertices, c.indices);
        dynamic.DrawChunk(channels);
        ASSERT_EQ(static_cast<size_t>(c.draws), s_Draws.size());
        if (c.draws == 0)
            continue;
        EXPECT_EQ(c.count, s_Draws[0].count);
        EXPECT_EQ(c.quadIndexBuffer, s_Draws[0].elementBuffer != 0);
        if (!c.quadIndexBuffer)
        {
            EXPECT_EQ((std::vector<uint16_t>{2, 1, 0}), s_Draws[0].indices);
        }
    }
}

TEST_F(GLES20Buffers, ChunksGoThroughRingsWithoutClientGeometry)
{
    // This has to come before the dynamic buffer is constructed, since the choice is made at that
    // point.
    gGraphicsCaps.gles.useClientSideDynamicGeometry = false;
    DynamicGLES2VBO dynamic;
    ASSERT_FALSE(dynamic.UsesClientMemory());
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    gGL.DrawElements = &RecordDraw;
    std::vector<GLint> elementBuffers;
    for (int round = 0; round < 2; ++round)
    {
        void* vertices = nullptr;
        void* indices = nullptr;
        // The chunk's memory is left unwritten, which does no harm because RecordDraw never draws
        // from it.
        ASSERT_TRUE(
            dynamic.GetChunk(1u << kShaderChannelVertex, 3, 3, DynamicVBO::kChunkTriangles, &vertices, &indices));
        ASSERT_NE(nullptr, indices);
        dynamic.ReleaseChunk(3, 3);
        dynamic.DrawChunk(channels);
        // The list is not cleared between rounds, so it holds one draw after the first and two
        // after the second.
        ASSERT_EQ(static_cast<size_t>(round + 1), s_Draws.size());
        EXPECT_NE(0, s_Draws.back().elementBuffer);
        elementBuffers.push_back(s_Draws.back().elementBuffer);
    }
    EXPECT_NE(elementBuffers[0], elementBuffers[1]) << "the next chunk writes the next buffer of the ring";
}
