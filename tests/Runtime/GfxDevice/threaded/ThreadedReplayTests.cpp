// Replay equality: one frame of device work on the recording device directly and through the
// client and its worker, with the default 8 MiB queue and with a 64 KiB one that wraps many times
// (and streams the larger uploads): the same calls with the same arguments and uploaded bytes.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Shaders/VBO.h"
#include "tests/Runtime/GfxDevice/threaded/ThreadedDeviceRig.h"

using threadedtest::ThreadedRig;

namespace
{
// Runs one fixed frame on a device directly, then through a threaded client, and compares the two
// recordings call by call. DriveFrame takes any GfxDevice and uses no time or random input, so
// differences come from the path and not from the frame. The direct run is the reference; for each
// queue size a new ThreadedRig is built, its start-up calls are cleared, the frame is driven, and
// rig.Device() waits for the worker before ExpectSameCalls reads. Vertex is the layout of both the
// mesh and the dynamic chunk, so its size is also the mesh's stream stride.
struct Vertex
{
    float x, y, z;
};

std::vector<uint8_t> Pattern(size_t size, unsigned seed)
{
    std::vector<uint8_t> bytes(size);
    // The byte depends on the position, so data that is moved or repeated on its way is unlikely
    // to compare equal. With seed 0 the first bytes are 0, 187 and 119.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>((i * 2654435761u + seed) >> 13);
    return bytes;
}

// One frame: state objects, matrices, uploads (a texture larger than half the small queue), a
// mesh drawn two ways, dynamic and immediate geometry, a render target with a grab and a
// read-back, then the present.
void DriveFrame(GfxDevice& device)
{
    device.BeginFrame();
    GfxBlendState blend = {};
    blend.srcBlend = 5;
    blend.dstBlend = 10;
    GfxDepthState depth = {};
    depth.depthWrite = true;
    depth.depthFunc = 4;
    GfxRasterState raster = {};
    raster.cullMode = 2;
    device.SetBlendState(device.CreateBlendState(blend), 0.5F);
    device.SetDepthState(device.CreateDepthState(depth));
    device.SetRasterState(device.CreateRasterState(raster));
    device.SetViewport(0, 0, 320, 240);
    const float clear[4] = {0.25F, 0.5F, 0.75F, 1.0F};
    device.Clear(7, clear, 1.0F, 0);
    Matrix4x4f view;
    view.m_Data[14] = -10.0F;
    Matrix4x4f projection;
    projection.SetOrtho(-1.0F, 1.0F, -1.0F, 1.0F, 0.1F, 100.0F);
    device.SetViewMatrix(view.m_Data);
    device.SetProjectionMatrix(projection);

    for (int t = 0; t < 6; ++t)
    {
        // Sizes run from 24,000 to 69,000 bytes. Half of the 64 KiB queue is 32,768, which all but
        // the first exceed, and the last is larger than the whole queue. The vector dies at the
        // end of each pass, so the device must be done with the memory when the upload returns.
        const std::vector<uint8_t> pixels = Pattern(static_cast<size_t>(24000 + 9000 * t), 17u * t);
        const TextureID texture(1000 + t);
        device.UploadTexture2D(texture, kTexDim2D, const_cast<uint8_t*>(pixels.data()), static_cast<int>(pixels.size()),
                               64, 64, 4, 1, 0, 0, kTexUsageNone, kTexColorSpaceLinear);
        device.SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, 0.0F);
        device.SetTextureParams(texture, kTexDim2D, kTexFilterBilinear, kTexWrapClamp, 1, false, kTexColorSpaceLinear);
    }
    // 4,096 bytes are 32 by 32 texels of 4 bytes. The target is texture 1000, so this has to
    // follow the loop that uploads it.
    const std::vector<uint8_t> sub = Pattern(4096, 3);
    device.UploadTextureSubData2D(TextureID(1000), const_cast<uint8_t*>(sub.data()), 4096, 0, 8, 8, 32, 32, 4,
                                  kTexColorSpaceLinear);

    VBO* vbo = device.CreateVBO();
    std::vector<Vertex> vertices(2000);
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {static_cast<float>(i), static_cast<float>(i % 7), 0.5F};
    VertexBufferData data;
    data.channels[0].stream = 0;
    data.channels[0].offset = 0;
    data.channels[0].format = 0;
    data.channels[0].dimension = 3;
    // Bit 0 stands for channel 0, the one channel filled in above. The stride is three floats, 12
    // bytes, so the 2,000 vertices make 24,000 bytes.
    data.streams[0].channelMask = 1;
    data.streams[0].stride = sizeof(Vertex);
    data.buffer = reinterpret_cast<uint8_t*>(vertices.data());
    data.bufferSize = static_cast<uint32_t>(vertices.size() * sizeof(Vertex));
    data.vertexCount = static_cast<uint32_t>(vertices.size());
    vbo->UpdateVertexData(data);
    std::vector<uint16_t> indices(3000);
    // The remainder keeps the 3,000 indices below 2,000, so each names an existing vertex.
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<uint16_t>(i % vertices.size());
    IndexBufferData index;
    index.indices = indices.data();
    index.count = static_cast<int>(indices.size());
    vbo->UpdateIndexData(index);
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    for (int draw = 0; draw < 50; ++draw)
    {
        Matrix4x4f world;
        // A different matrix for each draw ties the draws to their place in the sequence; a stale
        // or reordered matrix shows in the recorded arguments.
        world.m_Data[12] = static_cast<float>(draw);
        device.SetWorldMatrix(world.m_Data);
        vbo->DrawVBO(channels, static_cast<uint32_t>(draw * 6), 300, kPrimitiveTriangles, 0, 2000);
    }
    // Here the indices come from the caller's memory and not from the index buffer, so 2,400 of
    // them, 4,800 bytes, have to travel with the draw.
    vbo->DrawCustomIndexed(channels, indices.data(), 2400, kPrimitiveTriangles, 0, 2000, 2000);

    DynamicVBO& dynamic = device.GetDynamicVBO();
    void* chunkVertices = nullptr;
    void* chunkIndices = nullptr;
    // The pointers may be written only between a successful GetChunk and ReleaseChunk, and the
    // draw comes after the release. The quad is two triangles, 0-1-2 and 0-2-3.
    if (dynamic.GetChunk(1, 4, 6, DynamicVBO::kChunkTriangles, &chunkVertices, &chunkIndices))
    {
        const Vertex quad[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        const uint16_t quadIndices[6] = {0, 1, 2, 0, 2, 3};
        std::memcpy(chunkVertices, quad, sizeof(quad));
        std::memcpy(chunkIndices, quadIndices, sizeof(quadIndices));
        dynamic.ReleaseChunk(4, 6);
        dynamic.DrawChunk(channels);
    }

    device.ImmediateBegin(kPrimitiveQuads);
    for (int i = 0; i < 4; ++i)
    {
        device.ImmediateColor(1.0F, 0.5F, 0.25F, 1.0F);
        // i & 1 and i >> 1 give the corners (0,0), (1,0), (0,1) and (1,1). Colour and texture
        // coordinate are set first because they apply to the vertex that follows.
        device.ImmediateTexCoordAll(static_cast<float>(i & 1), static_cast<float>(i >> 1), 0.0F);
        device.ImmediateVertex(static_cast<float>(i & 1), static_cast<float>(i >> 1), 0.0F);
    }
    device.ImmediateEnd();

    RenderSurfaceHandle color =
        device.CreateRenderColorSurface(TextureID(2000), 128, 128, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    RenderSurfaceHandle depthSurface =
        device.CreateRenderDepthSurface(TextureID(), 128, 128, 1, kTexDim2D, kDepthFormat24, 0);
    device.SetRenderTargets(1, &color, depthSurface, 0, kCubeFaceUnknown);
    device.Clear(1, clear, 1.0F, 0);
    vbo->DrawVBO(channels, 0, 300, kPrimitiveTriangles, 0, 2000);
    // 16 by 16 pixels of 4 bytes. The read-back needs an answer, so the threaded run has to wait
    // for the worker in mid-frame. The pixels themselves are not compared.
    unsigned char readBack[16 * 16 * 4];
    device.CaptureScreenshot(0, 0, 16, 16, readBack);
    RenderSurfaceHandle back(device.GetBackBufferColorSurface());
    RenderSurfaceHandle backDepth(device.GetBackBufferDepthSurface());
    // The back buffer becomes the target again before the grab writes into color and before both
    // surfaces are destroyed, so neither is bound by then.
    device.SetRenderTargets(1, &back, backDepth, 0, kCubeFaceUnknown);
    device.GrabIntoRenderTexture(color, depthSurface, 0, 0, 64, 64);
    device.DestroyRenderSurface(color);
    device.DestroyRenderSurface(depthSurface);

    // On the client, earlier draws may still be queued here, so the deletions have to stay behind
    // them in the queue.
    device.DeleteVBO(vbo);
    for (int t = 0; t < 6; ++t)
        device.DeleteTexture(TextureID(1000 + t));
    device.EndFrame();
    device.PresentFrame();
}

void ExpectSameCalls(const std::vector<RecordingGfxDevice::Call>& expected,
                     const std::vector<RecordingGfxDevice::Call>& actual)
{
    // Stops the helper on a length mismatch, since the loop indexes both lists by the same i.
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].name, actual[i].name);
        EXPECT_EQ(expected[i].args, actual[i].args) << expected[i].name;
        // Compared through EXPECT_TRUE so that a failure names the call without printing the
        // bytes.
        EXPECT_TRUE(expected[i].bytes == actual[i].bytes) << expected[i].name;
    }
}
} // namespace

TEST(ThreadedReplay, AFrameThroughClientAndWorkerMakesTheSameCalls)
{
    RecordingGfxDevice direct(kGfxRendererOpenGLES20);
    SetGfxDevice(&direct);
    SetRealGfxDevice(&direct);
    DriveFrame(direct);
    direct.FinishRendering(); // the threaded run's read waits on it too
    SetRealGfxDevice(nullptr);
    SetGfxDevice(nullptr);
    // Guards against a pass by comparing two nearly empty recordings; the loop in DriveFrame alone
    // makes 50 draws.
    ASSERT_LT(50u, direct.GetCalls().size());

    // 0 selects the default queue size.
    for (size_t ring : {size_t(0), size_t(64 * 1024)})
    {
        SCOPED_TRACE(ring);
        ThreadedRig rig(kGfxCreateThreaded, ring);
        ASSERT_NE(nullptr, rig.client);
        // Device() waits before the clear; otherwise start-up commands still in the queue could be
        // recorded afterwards and shift the comparison.
        rig.Device().ClearRecording(); // what the start-up sent
        DriveFrame(*rig.client);
        ExpectSameCalls(direct.GetCalls(), rig.Device().GetCalls());
    }
}
