// The OpenGL ES 3.0 device's own behaviour on Mesa (what both devices share is in
// GLESDeviceTests.cpp, built into this program too): framebuffer objects without colour, streams
// mapped in buffer slots, streams updated in their buffer or a fresh one, chunks by mode and the
// frame-start clear.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "Runtime/GfxDevice/opengles30/DataBufferGLES30.h"
#include "Runtime/GfxDevice/opengles30/RenderTextureGLES30.h"
#include "Runtime/GfxDevice/opengles30/VBOGLES30.h"
#include "tests/Runtime/GfxDevice/opengles/GLESDeviceFixture.h"
#include "tests/Support/LogCapture.h"

using namespace glestest;
using GLES30Device = GLESDeviceFixture;

TEST_F(GLES30Device, WithoutAColourTargetTheMaskIsAllFalse)
{
    FramebufferObjectManagerGLES30& manager = GetFramebufferObjectManagerGLES30();
    DummyRenderSurfaceGLES30 noColor(GL_RGBA8, kSize, kSize);
    RenderBufferGLES30 depth(GL_DEPTH24_STENCIL8, kSize, kSize, 1, 0);
    FramebufferAttachmentsGLES30 key;
    key.colorCount = 1;
    key.color[0] = &noColor;
    key.depth = &depth;
    FramebufferObjectGLES30* depthOnly = manager.GetFramebufferObject(key);
    FramebufferObjectGLES30* shell = GetDefaultFramebufferObjectGLES30();
    m_Device->SetDefaultFBO(depthOnly);
    BindFramebufferObjectGLES30(depthOnly);
    m_Device->SetBlendState(m_Device->CreateBlendState(ZeroBlend()), 0.0F);
    GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    gGL.GetBooleanv(GL_COLOR_WRITEMASK, mask);
    for (GLboolean channel : mask)
        EXPECT_EQ(GL_FALSE, channel);
    LogCapture log;
    uint8_t pixel[4];
    EXPECT_FALSE(m_Device->CaptureScreenshot(0, 0, 1, 1, pixel));
    EXPECT_TRUE(LogCapture::Contains("Active FBO is not compatible with screenshots")) << LogCapture::All();
    m_Device->SetDefaultFBO(shell);
}

TEST_F(GLES30Device, MappingAStreamDrawnFromMovesItToAnotherSlot)
{
    gGraphicsCaps.gles.allowMapBufferForStreams = true;
    for (int i = 0; i < 3; ++i)
        GetBufferManagerGLES30()->AdvanceFrame();
    auto* vbo = static_cast<GLES3VBO*>(MakeTriangle(kLowerLeft));
    VertexStreamData stream;
    ASSERT_TRUE(vbo->MapVertexStream(stream, 0));
    vbo->UnmapVertexStream(0);
    EXPECT_EQ(0, vbo->GetCurrentSlot(0)) << "a fresh buffer is written in place";
    UseProgram(kColorVertex);
    vbo->DrawVBO(PositionOnly(), 0, 3, kPrimitiveTriangles, 0, 3);
    ASSERT_TRUE(vbo->MapVertexStream(stream, 0));
    EXPECT_EQ(3, stream.vertexCount);
    vbo->UnmapVertexStream(0);
    EXPECT_EQ(1, vbo->GetCurrentSlot(0));
    m_Device->DeleteVBO(vbo);
}

namespace
{
// A triangle's positions as a mesh gives them: one stream of three floats a vertex.
VertexBufferData TrianglePositions(float (&bytes)[9])
{
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
    data.streams[0].channelMask = 1u << kShaderChannelVertex;
    data.streams[0].stride = 12;
    data.buffer = reinterpret_cast<uint8_t*>(bytes);
    data.bufferSize = sizeof(bytes);
    data.vertexCount = 3;
    return data;
}
} // namespace

TEST_F(GLES30Device, NewVertexDataKeepsTheStreamsBufferUnlessADrawMayStillReadIt)
{
    // Gives the buffer the triangle's positions as a mesh's update does.
    const auto update = [](VBO& vbo, const float(&positions)[9]) {
        float bytes[9];
        memcpy(bytes, positions, sizeof(bytes));
        vbo.UpdateVertexData(TrianglePositions(bytes));
    };
    const float upperRight[9] = {1.0F, 1.0F, 0.0F, -1.0F, 1.0F, 0.0F, 1.0F, -1.0F, 0.0F};
    BufferManagerGLES30& pool = *GetBufferManagerGLES30();
    for (int i = 0; i < 3; ++i)
        pool.AdvanceFrame();
    auto* vbo = static_cast<GLES3VBO*>(MakeTriangle(kLowerLeft));
    DataBufferGLES30* first = vbo->GetStreamBuffer(0);
    ASSERT_NE(nullptr, first);
    const size_t freeBefore = pool.GetFreeCount(DataBufferGLES30::kBufferUsageStaticVertices);

    // Not drawn from: the same buffer takes the new bytes, the pool is not touched.
    update(*vbo, upperRight);
    EXPECT_EQ(first, vbo->GetStreamBuffer(0));
    EXPECT_EQ(freeBefore, pool.GetFreeCount(DataBufferGLES30::kBufferUsageStaticVertices));

    // Drawn from in this frame: the stream keeps that buffer aside (nothing goes to the pool)
    // and another one takes the bytes.
    const float green[4] = {0.0F, 1.0F, 0.0F, 1.0F};
    const float blue[4] = {0.0F, 0.0F, 1.0F, 1.0F};
    m_Device->SetColor(green);
    m_Device->BeginFrame();
    vbo->DrawVBO(PositionOnly(), 0, 3, kPrimitiveTriangles, 0, 3);
    const size_t pendingBefore = pool.GetPendingCount();
    update(*vbo, kLowerLeft);
    DataBufferGLES30* second = vbo->GetStreamBuffer(0);
    EXPECT_NE(first, second);
    EXPECT_EQ(pendingBefore, pool.GetPendingCount());
    m_Device->Clear(7, blue, 1.0F, 0);
    vbo->DrawVBO(PositionOnly(), 0, 3, kPrimitiveTriangles, 0, 3);
    m_Device->EndFrame();
    const std::vector<uint8_t> pixels = Capture();
    EXPECT_EQ(255, Pixel(pixels, 4, 4)[1]) << "the new buffer holds the new triangle";
    EXPECT_EQ(255, Pixel(pixels, 28, 28)[2]);

    // Frames later, with the second buffer drawn from in this frame, an update takes the first
    // one back (no draw may read it any more) and the two keep alternating; the pool's lists
    // are not touched.
    for (int i = 0; i < 3; ++i)
        pool.AdvanceFrame();
    const size_t freeNow = pool.GetFreeCount(DataBufferGLES30::kBufferUsageStaticVertices);
    const size_t pendingNow = pool.GetPendingCount();
    for (DataBufferGLES30* expected : {first, second, first})
    {
        vbo->DrawVBO(PositionOnly(), 0, 3, kPrimitiveTriangles, 0, 3);
        update(*vbo, upperRight);
        EXPECT_EQ(expected, vbo->GetStreamBuffer(0));
        for (int i = 0; i < 3; ++i)
            pool.AdvanceFrame();
    }
    EXPECT_EQ(freeNow, pool.GetFreeCount(DataBufferGLES30::kBufferUsageStaticVertices));
    EXPECT_EQ(pendingNow, pool.GetPendingCount());
    m_Device->DeleteVBO(vbo);
}

// A range of the vertices given again: only those vertices are written into the stream's buffer,
// which keeps the others; a buffer a draw of this frame may still read is left for another that
// takes the whole of what is given, as a full update does (here zeros past the range: nothing is
// drawn).
TEST_F(GLES30Device, AVertexRangeIsWrittenOverTheBuffersOtherVertices)
{
    // The first vertex moved to the upper right corner; the others given as zeros, which the buffer
    // must not take: its second and third vertices stay the lower-left triangle's.
    float bytes[9] = {1.0F, 1.0F, 0.0F};
    const VertexBufferData data = TrianglePositions(bytes);
    BufferManagerGLES30& pool = *GetBufferManagerGLES30();
    for (int i = 0; i < 3; ++i)
        pool.AdvanceFrame();
    const float blue[4] = {0.0F, 0.0F, 1.0F, 1.0F};
    const float green[4] = {0.0F, 1.0F, 0.0F, 1.0F};
    for (const bool drawnBefore : {false, true})
    {
        SCOPED_TRACE(drawnBefore ? "drawn from this frame" : "not drawn from");
        auto* vbo = static_cast<GLES3VBO*>(MakeTriangle(kLowerLeft));
        DataBufferGLES30* first = vbo->GetStreamBuffer(0);
        m_Device->SetColor(green);
        m_Device->BeginFrame();
        if (drawnBefore)
            vbo->DrawVBO(PositionOnly(), 0, 3, kPrimitiveTriangles, 0, 3);
        vbo->UpdateVertexRange(data, 0, 1);
        EXPECT_EQ(drawnBefore, first != vbo->GetStreamBuffer(0));
        m_Device->Clear(7, blue, 1.0F, 0);
        vbo->DrawVBO(PositionOnly(), 0, 3, kPrimitiveTriangles, 0, 3);
        m_Device->EndFrame();
        const std::vector<uint8_t> pixels = Capture();
        EXPECT_EQ(drawnBefore ? 0 : 255, Pixel(pixels, 28, 28)[1]) << "the upper-right triangle";
        EXPECT_EQ(255, Pixel(pixels, 4, 4)[2]);
        m_Device->DeleteVBO(vbo);
        for (int i = 0; i < 3; ++i)
            pool.AdvanceFrame();
    }
}

TEST_F(GLES30Device, ChunksDrawByTheirMode)
{
    UseProgram(kColorVertex);
    struct Case
    {
        ChunkCase chunk;
        bool inBuffer;
    };
    const Case cases[] = {
        {{"16 vertices of 12 bytes from client memory", DynamicVBO::kChunkTriangles, 16, 6, 2}, false},
        {{"8 vertices as quads", DynamicVBO::kChunkQuadsNoIndices, 8, 0, 4}, false},
        {{"a strip", DynamicVBO::kChunkStripNoIndices, 5, 0, 3}, false},
        {{"100 vertices in a buffer", DynamicVBO::kChunkTriangles, 100, 30, 10}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.chunk.name);
        auto& dynamic = static_cast<DynamicGLES3VBO&>(m_Device->GetDynamicVBO());
        ASSERT_TRUE(WriteZeroChunk(dynamic, c.chunk));
        EXPECT_EQ(c.inBuffer, dynamic.GetChunkVertexBuffer() != nullptr);
        ExpectChunkDraw(dynamic, c.chunk);
    }
}

// ---- frame, clear and immediate geometry -----------------------------------------------------

TEST_F(GLES30Device, TheFrameStartsOnTheShellsFramebufferCleared)
{
    const float red[4] = {1.0F, 0.0F, 0.0F, 1.0F};
    m_Device->Clear(1, red, 1.0F, 0);
    m_Device->SetScissorRect(0, 0, 4, 4);
    m_Device->BeginFrame();
    const std::vector<uint8_t> pixels = Capture();
    // Cleared to black everywhere, whatever the scissor.
    EXPECT_EQ(0, Pixel(pixels, 20, 20)[0]);
    EXPECT_EQ(255, Pixel(pixels, 20, 20)[3]);
    EXPECT_TRUE(gGL.IsEnabled(GL_SCISSOR_TEST)) << "the scissor comes back";
    m_Device->EndFrame();
    EXPECT_TRUE(m_Device->IsValidState());
}

// ---- vertex input ----------------------------------------------------------------------------

// The default vertex array's set-up on Mesa: every attribute reads from its own buffer (client
// memory's 0 included) whatever the array buffer held before, one bind per change of buffer, and
// the binding left behind is the last attribute's (0 with none enabled).
TEST_F(GLES30Device, EachAttributeReadsItsOwnBufferWithOneBindPerChange)
{
    GLuint buffers[3] = {};
    gGL.GenBuffers(3, buffers);
    for (GLuint buffer : buffers)
    {
        gGL.BindBuffer(GL_ARRAY_BUFFER, buffer);
        gGL.BufferData(GL_ARRAY_BUFFER, 64, nullptr, GL_STATIC_DRAW);
    }
    const GLuint a = buffers[0], b = buffers[1], stale = buffers[2];
    static const float kClient[16] = {};
    struct Case
    {
        const char* name;
        std::vector<GLuint> attributes; // buffer of locations 0, 1, ...; 0 is client memory
        uint64_t binds;
        GLuint boundAfter;
        uint64_t bindsAgain; // the same set-up again, from the binding it left
    };
    const Case cases[] = {
        {"one buffer", {a, a, a}, 1, a, 0},       {"two buffers", {a, b, b}, 2, b, 2},
        {"client memory first", {0, a}, 2, a, 2}, {"client memory between", {a, 0, a}, 3, a, 2},
        {"client memory only", {0, 0}, 1, 0, 0},  {"nothing enabled", {}, 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VertexArrayInfoGLES30 info;
        for (size_t i = 0; i < c.attributes.size(); ++i)
        {
            info.enabledMask |= 1u << i;
            info.buffers[i] = c.attributes[i];
            info.pointers[i] = c.attributes[i] == 0 ? static_cast<const void*>(kClient) : nullptr;
            info.componentCounts[i] = 4;
            info.strides[i] = 16;
        }
        // A raw bind behind the device's binding cache, which is therefore told to forget.
        gGL.BindBuffer(GL_ARRAY_BUFFER, stale);
        InvalidateBufferBindingsGLES30();
        SetGLCallCounting(true);
        ResetGLCallCounts();
        SetupDefaultVertexArrayStateGLES30(info);
        const uint64_t binds = GetGLCallCount(kGL_BindBuffer);
        // The same set-up again finds every buffer bound.
        SetupDefaultVertexArrayStateGLES30(info);
        const uint64_t bindsAgain = GetGLCallCount(kGL_BindBuffer) - binds;
        SetGLCallCounting(false);
        EXPECT_EQ(c.binds, binds);
        EXPECT_EQ(c.bindsAgain, bindsAgain);
        for (size_t i = 0; i < c.attributes.size(); ++i)
        {
            GLint source = -1;
            gGL.GetVertexAttribiv(static_cast<GLuint>(i), GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &source);
            EXPECT_EQ(static_cast<GLint>(c.attributes[i]), source) << "location " << i;
        }
        GLint bound = -1;
        gGL.GetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
        EXPECT_EQ(static_cast<GLint>(c.boundAfter), bound);
    }
    InvalidateVertexInputCacheGLES30();
    gGL.BindBuffer(GL_ARRAY_BUFFER, 0);
    gGL.DeleteBuffers(3, buffers);
}

// The array and element bindings the back end's binds keep: a bind of what is bound makes no
// call, another buffer one; a buffer deleted while bound, or a forgotten binding after a raw call,
// makes the next bind a call, and the driver then holds that buffer.
TEST_F(GLES30Device, BindingTheBoundBufferMakesNoCall)
{
    BufferManagerGLES30 manager;
    const uint8_t bytes[16] = {};
    for (const unsigned usage :
         {DataBufferGLES30::kBufferUsageDynamicVertices, DataBufferGLES30::kBufferUsageDynamicIndices})
    {
        const GLenum target =
            usage == DataBufferGLES30::kBufferUsageDynamicVertices ? GL_ARRAY_BUFFER : GL_ELEMENT_ARRAY_BUFFER;
        const GLenum query = target == GL_ARRAY_BUFFER ? GL_ARRAY_BUFFER_BINDING : GL_ELEMENT_ARRAY_BUFFER_BINDING;
        SCOPED_TRACE(target == GL_ARRAY_BUFFER ? "array buffer" : "element buffer");
        DataBufferGLES30* a = manager.AcquireBuffer(16, static_cast<DataBufferGLES30::BufferUsage>(usage));
        DataBufferGLES30* b = manager.AcquireBuffer(16, static_cast<DataBufferGLES30::BufferUsage>(usage));
        a->RecreateWithData(16, bytes);
        b->RecreateWithData(16, bytes);
        InvalidateBufferBindingsGLES30();
        SetGLCallCounting(true);
        ResetGLCallCounts();
        struct Step
        {
            const char* name;
            DataBufferGLES30* buffer;
            bool forgetFirst; // a raw bind of 0 and the cache told to forget, before the upload
            uint64_t bindsSoFar;
        } steps[] = {
            {"first upload", a, false, 1},      {"same buffer again", a, false, 1}, {"another buffer", b, false, 2},
            {"back to the first", a, false, 3}, {"after a raw bind", a, true, 5},
        };
        for (const Step& step : steps)
        {
            SCOPED_TRACE(step.name);
            if (step.forgetFirst)
            {
                gGL.BindBuffer(target, 0);
                InvalidateBufferBindingsGLES30();
            }
            step.buffer->UploadRange(0, 16, bytes);
            EXPECT_EQ(step.bindsSoFar, GetGLCallCount(kGL_BindBuffer));
            GLint bound = -1;
            gGL.GetIntegerv(query, &bound);
            EXPECT_EQ(static_cast<GLint>(step.buffer->GetBuffer()), bound);
        }
        // Deleted while bound: GL binds 0 in its place, and so does the cache.
        b->Release();
        a->Release();
        manager.DeleteAll();
        ResetGLCallCounts();
        BindBufferGLES30(target, 0);
        EXPECT_EQ(0u, GetGLCallCount(kGL_BindBuffer));
        GLint bound = -1;
        gGL.GetIntegerv(query, &bound);
        EXPECT_EQ(0, bound);
        SetGLCallCounting(false);
    }
}

// A mesh's buffer draws through a vertex array of its own: its attributes are given once, and a
// later draw of the same input binds that array alone, after draws of other meshes and after index
// uploads, which go to the default array and leave the mesh's index binding alone. A deleted
// buffer (its name may come back on another buffer while the array still reads the old one), the
// device's forgotten state and new vertex data in another buffer each set the array up again, and
// so does another channel assignment, even one made at the same address as the one before.
// Each draw is checked on the picture: the triangle the mesh holds, in green over blue.
TEST_F(GLES30Device, AMeshGivesItsAttributesOnceAndDrawsThroughItsOwnVertexArray)
{
    const float upperRight[9] = {1.0F, 1.0F, 0.0F, -1.0F, 1.0F, 0.0F, 1.0F, -1.0F, 0.0F};
    BufferManagerGLES30& pool = *GetBufferManagerGLES30();
    for (int i = 0; i < 3; ++i)
        pool.AdvanceFrame();
    VBO* mesh = MakeTriangle(kLowerLeft);
    VBO* other = MakeTriangle(upperRight);
    float moved[9];
    memcpy(moved, upperRight, sizeof(moved));
    const uint16_t zeros[3] = {};
    struct Step
    {
        const char* name;
        std::function<void()> before;
        uint64_t pointers;         // attribute pointers given by the mesh's draw
        uint64_t arrayBinds;       // vertex arrays bound by it
        bool lowerLeftDrawn;       // else the upper right
        bool texCoordsToo = false; // the position feeds the first texture coordinates as well
    };
    const Step steps[] = {
        {"the first draw", [] {}, 1, 1, true},
        {"the same draw again", [] {}, 0, 0, true},
        {"after another mesh's draw", [&] { other->DrawVBO(PositionOnly(), 0, 3, kPrimitiveTriangles, 0, 3); }, 0, 1,
         true},
        {"after an upload of other indices",
         [&] {
             DataBufferGLES30* indices = pool.AcquireBuffer(6, DataBufferGLES30::kBufferUsageDynamicIndices);
             indices->RecreateWithData(6, zeros);
             indices->Release();
         },
         0, 1, true},
        {"after a buffer was deleted",
         [] {
             GLuint name = 0;
             gGL.GenBuffers(1, &name);
             ForgetBufferGLES30(name);
             gGL.DeleteBuffers(1, &name);
         },
         1, 0, true},
        {"after the device forgot its state", [&] { m_Device->InvalidateState(); }, 1, 1, true},
        {"with new vertices in another buffer", [&] { mesh->UpdateVertexData(TrianglePositions(moved)); }, 1, 0, false},
        {"with the position feeding the texture coordinates too", [] {}, 2, 0, false, true},
        {"with that assignment again", [] {}, 0, 0, false, true},
        {"with the position alone again", [] {}, 1, 0, false},
    };
    const float green[4] = {0.0F, 1.0F, 0.0F, 1.0F};
    const float blue[4] = {0.0F, 0.0F, 1.0F, 1.0F};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        m_Device->BeginFrame();
        step.before();
        m_Device->Clear(7, blue, 1.0F, 0);
        m_Device->SetColor(green);
        SetGLCallCounting(true);
        ResetGLCallCounts();
        {
            // Made here for each draw: every step's assignment lies at the same address.
            ChannelAssigns channels = PositionOnly();
            if (step.texCoordsToo)
                channels.Bind(kShaderChannelVertex, kVertexCompTexCoord0);
            mesh->DrawVBO(channels, 0, 3, kPrimitiveTriangles, 0, 3);
        }
        SetGLCallCounting(false);
        EXPECT_EQ(step.pointers, GetGLCallCount(kGL_VertexAttribPointer));
        EXPECT_EQ(step.arrayBinds, GetGLCallCount(kGL_BindVertexArray));
        m_Device->EndFrame();
        const std::vector<uint8_t> pixels = Capture();
        EXPECT_EQ(step.lowerLeftDrawn ? 255 : 0, Pixel(pixels, 4, 4)[1]) << "the lower-left corner";
        EXPECT_EQ(step.lowerLeftDrawn ? 0 : 255, Pixel(pixels, 28, 28)[1]) << "the upper-right corner";
    }
    // A draw from client memory after it goes through the default array.
    ChunkCase chunk{"a chunk from client memory", DynamicVBO::kChunkTriangles, 16, 6, 2};
    auto& dynamic = static_cast<DynamicGLES3VBO&>(m_Device->GetDynamicVBO());
    ASSERT_TRUE(WriteZeroChunk(dynamic, chunk));
    ASSERT_EQ(nullptr, dynamic.GetChunkVertexBuffer());
    ExpectChunkDraw(dynamic, chunk);
    GLint array = -1;
    gGL.GetIntegerv(GL_VERTEX_ARRAY_BINDING, &array);
    EXPECT_EQ(0, array);
    m_Device->DeleteVBO(other);
    m_Device->DeleteVBO(mesh);
}
