// The OpenGL ES 3.0 device's own behaviour on Mesa (what both devices share is in
// GLESDeviceTests.cpp, built into this program too): framebuffer objects without colour, streams
// mapped in buffer slots, chunks by mode and the frame-start clear.
#include <gtest/gtest.h>

#include <cstring>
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
