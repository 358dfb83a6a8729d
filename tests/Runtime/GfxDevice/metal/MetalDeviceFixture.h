/*
 * Runs the Metal device against process-wide state that is put back to a known start before each
 * test. Shell owns the Metal device and queue and lends them through hooks, which must be
 * installed before the graphics device is created; the back buffer and the first frame follow.
 * Tests then switch targets, build vertex buffers and draw through the helpers, and read the
 * outcome from the recording. Tear-down goes the other way: encoding is closed, the command buffer
 * is committed and waited for, and only then are the resources destroyed.
 */
#pragma once
// A Metal device made the way graphics set-up makes it, on the stand-in's device and a command
// queue, published as the real device, with a 64 × 48 back buffer (BGRA colour, separate depth and
// stencil) and a frame started. Draw helpers give a small vertex buffer of positions and the
// render textures the tests switch between.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/GfxDevice/metal/FrameBufferMetal.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/MetalContext.h"
#include "Runtime/GfxDevice/metal/MetalSupport.h"
#include "Runtime/GfxDevice/metal/MetalVBO.h"
#include "Runtime/GfxDevice/metal/RenderSurfaceMetal.h"
#include "Runtime/Shaders/VBO.h"
#include "stand-ins/metal/Metal.h"

namespace metaltest
{
// Function-local statics are made on first use and shared by all tests in the process. The device
// and queue are kept, while the version flag and the quad counter must be set again by SetUp.
struct Shell
{
    static std::shared_ptr<MTLDevice>& Device()
    {
        static std::shared_ptr<MTLDevice> device = MTLCreateSystemDefaultDevice();
        return device;
    }
    static std::shared_ptr<MTLCommandQueue>& Queue()
    {
        static std::shared_ptr<MTLCommandQueue> queue = Device()->newCommandQueue();
        return queue;
    }
    static bool& IOS81()
    {
        static bool ios81 = true;
        return ios81;
    }
    static int& ClearQuads()
    {
        static int quads = 0;
        return quads;
    }
    static void Install()
    {
        metal::ShellHooks hooks;
        // These must agree with the size of the textures made in MakeBackBuffer.
        hooks.initMainScreenRendering = [](int* w, int* h) { *w = 64, *h = 48; };
        // Lends a plain pointer; ownership stays with the static shared pointer, and the same goes
        // for the queue.
        hooks.getDevice = []() -> void* { return Device().get(); };
        hooks.getCommandQueue = []() -> void* { return Queue().get(); };
        // Reads the flag when it is called, so a test can change the answer after the hooks are
        // installed.
        hooks.isIOS81OrNewer = [] { return IOS81(); };
        metal::SetShellHooks(hooks);
        // Draws nothing and only counts, so that tests can tell how many clears were done with a
        // quad.
        metal::SetClearQuadFunction([](unsigned, const float*, float, int) { ++ClearQuads(); });
    }
};

class MetalDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        metal::SetCountingOnly(false);
        metal::ResetRecording();
        Shell::Install();
        Shell::IOS81() = true;
        Shell::ClearQuads() = 0;
        // The frame buffer state, command buffer and encoder are globals, so what the last test
        // left is cleared before a device is created on top of it.
        memset(&metal::g_KestoFBO, 0, sizeof metal::g_KestoFBO);
        metal::g_KestoFBOState = metal::kFBOTargetSet;
        metal::g_CurrentCommandBuffer.reset();
        metal::g_CurrentEncoder.reset();
        m_Device = static_cast<GfxDeviceMetal*>(CreateMetalGfxDevice());
        ASSERT_NE(nullptr, m_Device);
        SetGfxDevice(m_Device);
        MakeBackBuffer();
        StartFrame();
    }

    void TearDown() override
    {
        // Metal requires an encoder to be ended before its command buffer is committed. A test may
        // have ended the frame itself, so both are checked for null.
        if (metal::g_CurrentEncoder)
            metal::g_CurrentEncoder->endEncoding();
        metal::g_CurrentEncoder.reset();
        if (metal::g_CurrentCommandBuffer)
            metal::g_CurrentCommandBuffer->commit();
        metal::g_CurrentCommandBuffer.reset();
        // Submitted work may still use the buffers and surfaces, so nothing is destroyed until it
        // has completed.
        metal::WaitForCompletedBuffers();
        for (VBO* vbo : m_VBOs)
            m_Device->DeleteVBO(vbo);
        for (RenderSurfaceHandle& surface : m_Surfaces)
            m_Device->DestroyRenderSurface(surface);
        m_VBOs.clear();
        m_Surfaces.clear();
        // Withdrawn before deletion, so that the published pointer never refers to a deleted
        // device.
        SetGfxDevice(nullptr);
        delete m_Device;
        m_Device = nullptr;
        metal::DeallocRenderSurface(m_Color);
        metal::DeallocRenderSurface(m_Depth);
        m_Color = m_Depth = nullptr;
    }

    void MakeBackBuffer()
    {
        MTLTextureDescriptor d;
        d.width = 64;
        d.height = 48;
        m_ColorTexture = Shell::Device()->newTextureWithDescriptor(d);
        d.pixelFormat = MTLPixelFormatDepth32Float;
        m_DepthTexture = Shell::Device()->newTextureWithDescriptor(d);
        d.pixelFormat = MTLPixelFormatStencil8;
        m_StencilTexture = Shell::Device()->newTextureWithDescriptor(d);
        const RenderSurfaceDescMetal desc{64, 48, 1, true};
        m_Color =
            metal::CreateUpdateRenderSurface(nullptr, true, kTexDim2D, TextureID(), MTLPixelFormatBGRA8Unorm, 0, desc);
        // The surface is created first and its texture attached afterwards. Depth and stencil are
        // two textures on one surface, the stencil going into secondTexture.
        m_Color->texture = m_ColorTexture;
        m_Depth = metal::CreateUpdateRenderSurface(nullptr, false, kTexDim2D, TextureID(), MTLPixelFormatDepth32Float,
                                                   0, desc);
        m_Depth->texture = m_DepthTexture;
        m_Depth->secondTexture = m_StencilTexture;
    }

    void StartFrame()
    {
        // The number is raised before use, so the first frame is 1. The surfaces must already
        // exist, and the Metal layer's frame is started before the device's.
        metal::StartFrame(m_Color, m_Depth, ++m_Frame);
        m_Device->BeginFrame();
    }

    // Ends the frame the way the shell does: present, hand over, commit with the completion
    // handler.
    void EndFrame()
    {
        m_Device->EndFrame();
        m_Device->PresentFrame();
        std::shared_ptr<MTLCommandBuffer> buffer = metal::PrepareEndFrame();
        // Copied by value for the handler: m_Frame may have moved on by the time the buffer
        // completes. Metal wants completion handlers added before the commit.
        const int frame = m_Frame;
        buffer->addCompletedHandler([frame](MTLCommandBuffer*) { metal::FinishedFrame(frame); });
        buffer->commit();
    }

    RenderSurfaceHandle RenderTexture(int width, int height, RenderTextureFormat format, unsigned flags = 0,
                                      int samples = 1)
    {
        const TextureID id = m_Device->CreateTextureID();
        RenderSurfaceHandle handle =
            m_Device->CreateRenderColorSurface(id, width, height, samples, 0, kTexDim2D, format, flags);
        // Remembered for TearDown, which destroys it, so a test need not do so.
        m_Surfaces.push_back(handle);
        return handle;
    }

    void SetTarget(RenderSurfaceHandle color, RenderSurfaceHandle depth = RenderSurfaceHandle())
    {
        m_Device->SetRenderTargets(1, &color, depth, 0, kCubeFacePX);
    }

    void SetBackBuffer()
    {
        // Wraps the addresses of the global back buffer surfaces. These handles are not added to
        // m_Surfaces, so they are not destroyed with the render textures.
        RenderSurfaceHandle color(&metal::g_BackBufferColorSurface);
        m_Device->SetRenderTargets(1, &color, RenderSurfaceHandle(&metal::g_BackBufferDepthSurface), 0, kCubeFacePX);
    }

    // A buffer of `count` positions (float3, stride 12, stream 0) and indices 0 .. count - 1.
    MetalVBO& PositionVBO(int count, bool withIndices = true)
    {
        auto* vbo = static_cast<MetalVBO*>(m_Device->CreateVBO());
        m_VBOs.push_back(vbo);
        // Three positions make 9 floats, or 36 bytes at a stride of 12. The positions and indices
        // are members, so the pointers handed over outlast this call, but the next call rewrites
        // both arrays.
        m_Positions.assign(static_cast<size_t>(count) * 3, 0.5F);
        VertexBufferData data;
        data.channels[kShaderChannelVertex].stream = 0;
        data.channels[kShaderChannelVertex].offset = 0;
        data.channels[kShaderChannelVertex].format = kChannelFormatFloat;
        data.channels[kShaderChannelVertex].dimension = 3;
        data.streams[0].channelMask = 1u << kShaderChannelVertex;
        data.streams[0].stride = 12;
        data.buffer = reinterpret_cast<uint8_t*>(m_Positions.data());
        data.bufferSize = static_cast<uint32_t>(m_Positions.size() * sizeof(float));
        data.vertexCount = static_cast<uint32_t>(count);
        vbo->UpdateVertexData(data);
        m_Indices.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            m_Indices[static_cast<size_t>(i)] = static_cast<uint16_t>(i);
        IndexBufferData indices;
        // Without indices the pointer is null and the count zero, and the buffer is still given
        // this empty set.
        indices.indices = withIndices ? m_Indices.data() : nullptr;
        indices.count = withIndices ? count : 0;
        vbo->UpdateIndexData(indices);
        return *vbo;
    }

    static ChannelAssigns PositionChannels()
    {
        ChannelAssigns channels;
        channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        return channels;
    }

    // Draws three indexed triangles' worth of the buffer.
    void DrawTriangle(MetalVBO& vbo) { vbo.DrawVBO(PositionChannels(), 0, 3, kPrimitiveTriangles, 0, 3); }

    // Returns a snapshot by value; calls recorded afterwards appear only when it is fetched again,
    // as CallCount does each time.
    static metal::Recording Recording() { return metal::GetRecording(); }
    static int CallCount(const std::string& name) { return static_cast<int>(Recording().Calls(name).size()); }

    GfxDeviceMetal* m_Device = nullptr;
    RenderSurfaceMetal* m_Color = nullptr;
    RenderSurfaceMetal* m_Depth = nullptr;
    std::shared_ptr<MTLTexture> m_ColorTexture, m_DepthTexture, m_StencilTexture;
    std::vector<RenderSurfaceHandle> m_Surfaces;
    std::vector<VBO*> m_VBOs;
    std::vector<float> m_Positions;
    std::vector<uint16_t> m_Indices;
    int m_Frame = 0;
};
} // namespace metaltest
