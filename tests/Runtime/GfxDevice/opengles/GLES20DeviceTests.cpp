// The OpenGL ES 2.0 device's own behaviour on Mesa, on an OpenGL ES 2 context (what both devices
// share is in GLESDeviceTests.cpp, built into this program too): the shared dynamic buffer lent to
// immediate geometry, chunk statistics, render targets through the 2.0 surface code, and the quad
// index buffer after a lost context.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/opengles20/RenderTextureGLES20.h"
#include "Runtime/GfxDevice/opengles20/VBOGLES20.h"
#include "tests/Runtime/GfxDevice/opengles/GLESDeviceFixture.h"
#include "tests/Support/LogCapture.h"

using namespace glestest;
using GLES20Device = GLESDeviceFixture;

// Each case builds a new device, writes 100 bytes through the lock and unlock pair, then draws a
// quad with immediate calls. Unlock returns 0 when the data stays in client memory and a buffer
// name when it went into a ring.
TEST_F(GLES20Device, TheSharedBufferLendsClientMemoryOrRingBuffers)
{
    struct Case
    {
        const char* name;
        bool clientGeometry;
    };
    for (const Case& c : {Case{"client geometry", true}, Case{"rings of buffer objects", false}})
    {
        SCOPED_TRACE(c.name);
        // The dynamic buffer reads the capability when it is made, at its first use.
        m_Programs.clear();
        m_Params.clear();
        // The old device's programs, parameters and surfaces are let go while that device still
        // exists; only then is it destroyed and replaced.
        m_Shell->DestroySurfaces();
        CleanupGfxDevice();
        MakeDevice();
        UseFullView();
        // The value is set after the new device is made and before the first lock, so the dynamic
        // buffer is created with it.
        gGraphicsCaps.gles.useClientSideDynamicGeometry = c.clientGeometry;

        EXPECT_EQ(0u, UnlockSharedBufferGLES20(64, false)) << "nothing was locked";
        void* memory = LockSharedBufferGLES20(GL_ARRAY_BUFFER, 100, false);
        ASSERT_NE(nullptr, memory);
        memset(memory, 0x5A, 100);
        const unsigned buffer = UnlockSharedBufferGLES20(100, false);
        auto& dynamic = static_cast<DynamicGLES2VBO&>(m_Device->GetDynamicVBO());
        if (c.clientGeometry)
        {
            EXPECT_EQ(0u, buffer) << "drawn from the memory lent";
            // Asking for the same size again returns the same address, which shows that the lent
            // memory is the dynamic buffer's own vertex memory.
            EXPECT_EQ(dynamic.GetVertexMemory(100), memory);
        }
        else
        {
            EXPECT_NE(0u, buffer);
            EXPECT_TRUE(gGL.IsBuffer(buffer));
        }

        // Immediate geometry goes through the same buffer and draws.
        UseProgram(kColorVertex);
        m_Device->BeginFrame();
        const float blue[4] = {0.0F, 0.0F, 1.0F, 1.0F};
        m_Device->Clear(7, blue, 1.0F, 0);
        // Counting starts after the clear, so the statistics hold the quad alone: one call and two
        // triangles.
        m_Device->ResetFrameStats();
        m_Device->ImmediateBegin(kPrimitiveQuads);
        // The corners cover the lower left quarter of the view, so pixel (4, 4) is inside and (24,
        // 24) outside. The blue clear has no red, so red at the first pixel can only come from the
        // quad.
        for (const auto& corner : {std::array<float, 2>{-1.0F, -1.0F}, {0.0F, -1.0F}, {0.0F, 0.0F}, {-1.0F, 0.0F}})
            m_Device->ImmediateVertex(corner[0], corner[1], 0.0F);
        m_Device->ImmediateEnd();
        EXPECT_EQ(1, m_Device->GetFrameStats().GetDrawStats().calls);
        EXPECT_EQ(2, m_Device->GetFrameStats().GetDrawStats().triangles);
        const std::vector<uint8_t> pixels = Capture();
        EXPECT_EQ(255, Pixel(pixels, 4, 4)[0]) << "inside the quad";
        EXPECT_EQ(255, Pixel(pixels, 24, 24)[2]) << "outside";
        m_Device->EndFrame();
    }
}

TEST_F(GLES20Device, ChunksRecordTheirDraws)
{
    UseProgram(kColorVertex);
    // The last number is the triangles expected: 6 / 3 = 2 for the indexed chunk, 8 / 4 * 2 = 4
    // for the quads, and 5 - 2 = 3 for the strip.
    const ChunkCase cases[] = {
        {"16 vertices, 6 indices", DynamicVBO::kChunkTriangles, 16, 6, 2},
        {"8 vertices as quads", DynamicVBO::kChunkQuadsNoIndices, 8, 0, 4},
        {"a strip of 5", DynamicVBO::kChunkStripNoIndices, 5, 0, 3},
    };
    DynamicVBO& dynamic = m_Device->GetDynamicVBO();
    for (const ChunkCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteZeroChunk(dynamic, c));
        ExpectChunkDraw(dynamic, c);
    }
}

TEST_F(GLES20Device, RenderTargetsGoThroughTheSurfaceCode)
{
    // The colour surface gets a texture ID of its own, while the depth surface is given an empty
    // one.
    RenderSurfaceHandle color = m_Device->CreateRenderColorSurface(CreateTextureIDFromCounter(), kSize, kSize, 1, 0,
                                                                   kTexDim2D, kRTFormatARGB32, 0);
    RenderSurfaceHandle depth =
        m_Device->CreateRenderDepthSurface(TextureID(), kSize, kSize, 1, kTexDim2D, kDepthFormat24, 0);
    ASSERT_NE(nullptr, color.object);
    m_Device->SetRenderTargets(1, &color, depth, 0, kCubeFaceUnknown);
    EXPECT_EQ(color.object, m_Device->GetActiveRenderColorSurface(0).object);
    const float red[4] = {1.0F, 0.0F, 0.0F, 1.0F};
    m_Device->Clear(1, red, 1.0F, 0);
    EXPECT_EQ(255, Capture()[0]) << "the clear and the read reached the texture's framebuffer";

    // Destroying the active target's surface goes back to the back buffer and forgets the state.
    m_Device->SetScissorRect(0, 0, 4, 4);
    LogCapture log;
    m_Device->DestroyRenderSurface(color);
    EXPECT_EQ(nullptr, color.object);
    EXPECT_TRUE(LogCapture::Contains("Destroying active render texture")) << LogCapture::All();
    EXPECT_EQ(m_Device->GetBackBufferColorSurface(), m_Device->GetActiveRenderColorSurface(0).object);
    EXPECT_FALSE(m_Device->IsScissorEnabled()) << "the state was invalidated";
    // The depth surface goes last, when the back buffer is active again and this surface is no
    // longer part of the target.
    m_Device->DestroyRenderSurface(depth);
}

TEST_F(GLES20Device, WithoutAColourBufferTheMaskIsAllFalseAndNothingIsCaptured)
{
    if (!gGraphicsCaps.supportsRenderTextureFormat[kRTFormatDepth])
        GTEST_SKIP() << "no depth render textures on this driver";
    // A depth format is asked for through the colour surface call, which gives a target whose only
    // texture holds depth and which has no colour to write or read.
    RenderSurfaceHandle depthTexture = m_Device->CreateRenderColorSurface(CreateTextureIDFromCounter(), kSize, kSize, 1,
                                                                          0, kTexDim2D, kRTFormatDepth, 0);
    ASSERT_NE(nullptr, depthTexture.object);
    RenderSurfaceHandle depth =
        m_Device->CreateRenderDepthSurface(TextureID(), kSize, kSize, 1, kTexDim2D, kDepthFormat24, 0);
    m_Device->SetRenderTargets(1, &depthTexture, depth, 0, kCubeFaceUnknown);
    // The blend state is applied after the targets are set, because the colour mask it produces
    // depends on the active target.
    m_Device->SetBlendState(m_Device->CreateBlendState(ZeroBlend()), 0.0F);
    // Starting from GL_TRUE means that a query that wrote nothing would fail the checks below.
    GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    gGL.GetBooleanv(GL_COLOR_WRITEMASK, mask);
    for (GLboolean channel : mask)
        EXPECT_EQ(GL_FALSE, channel);
    LogCapture log;
    uint8_t pixel[4];
    EXPECT_FALSE(m_Device->CaptureScreenshot(0, 0, 1, 1, pixel));
    EXPECT_TRUE(LogCapture::Contains("Active FBO is not compatible with screenshots")) << LogCapture::All();
    // The back buffer is made active first, so that neither surface is destroyed while it is the
    // active target.
    RenderSurfaceHandle backColor(m_Device->GetBackBufferColorSurface());
    m_Device->SetRenderTargets(1, &backColor, RenderSurfaceHandle(m_Device->GetBackBufferDepthSurface()), 0,
                               kCubeFaceUnknown);
    m_Device->DestroyRenderSurface(depthTexture);
    m_Device->DestroyRenderSurface(depth);
}

TEST_F(GLES20Device, AfterALostContextTheOldQuadIndexBufferNameIsNotDeleted)
{
    UseProgram(kColorVertex);
    // Drawing a quad is what makes the device create its quad index buffer. All corners coincide,
    // since only the buffer matters here and not the pixels.
    m_Device->ImmediateBegin(kPrimitiveQuads);
    for (int i = 0; i < 4; ++i)
        m_Device->ImmediateVertex(0.0F, 0.0F, 0.0F);
    m_Device->ImmediateEnd();
    const unsigned oldName = m_Device->GetState().quadIndexBuffer;
    ASSERT_NE(0u, oldName);
    m_Programs.clear();
    ASSERT_TRUE(m_Shell->LoseContext());
    // A buffer of the new context that was given the dead buffer's name.
    std::vector<GLuint> made;
    GLuint name = 0;
    // Names are generated until the old one comes up; if the driver counts up from 1 and the old
    // name was 5, five buffers are made. The limit of 64 stops the loop on a driver that does not
    // hand the name out again, and the assertion after it then fails.
    while (name < oldName && made.size() < 64)
    {
        gGL.GenBuffers(1, &name);
        // A generated name becomes a buffer object only once it is bound; without this, IsBuffer
        // would be false below even if nothing had been deleted.
        gGL.BindBuffer(GL_ARRAY_BUFFER, name);
        made.push_back(name);
    }
    gGL.BindBuffer(GL_ARRAY_BUFFER, 0);
    ASSERT_EQ(oldName, name);
    ASSERT_TRUE(m_Device->HandleInvalidState());
    EXPECT_TRUE(gGL.IsBuffer(oldName)) << "the new context's buffer survives the reload";
    // The device has dropped the old name without deleting it, so the name now belongs to the
    // test's buffer alone.
    EXPECT_EQ(0u, m_Device->GetState().quadIndexBuffer);
    gGL.DeleteBuffers(static_cast<GLsizei>(made.size()), made.data());
}
