// The Metal device in the running player, and the OpenGL ES 3.0 player as its oracle for what the
// host sees. Each run is this program started again (one player a process): the Metal-profile player
// makes the Metal device once, runs 120 passes of the probe scene with one command buffer a frame,
// the safe frame following the completion thread and no validation error, and draws a fixed-function
// lit quad whose model-view-projection block is the device projection times view times world; both
// players clear a 16 × 16 render texture, read back rows 10 to 19 of a 100-row target of ten bands,
// and count the same draws, primitives and vertices for three meshes. The two runs' bytes and
// counts must agree.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Classes/RenderingSurfaceMTL.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceUtils.h" // GfxVertexLight
#include "Runtime/GfxDevice/metal/FrameBufferMetal.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/metal/MetalContext.h"
#include "Runtime/GfxDevice/metal/MetalSupport.h"
#include "Runtime/GfxDevice/metal/RenderSurfaceMetal.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Shaders/Shader.h"
#include "External/fennic/Library/SubProgram.h"
#include "External/fennic/Library/intshader.h"
#include "External/fennic/Library/pass.h"
#include "External/fennic/Library/program.h"
#include "External/fennic/Library/subshader.h"
#include "Runtime/Shaders/VBO.h"
#include "stand-ins/metal/Metal.h"
#include "tests/Acceptance/ChildTestProcess.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
constexpr const char* kRunTest = "MetalPlayerRun.DISABLED_RunsAndWritesWhatTheHostSees";
constexpr const char* kApiVariable = "KESTO_METAL_RUN_API";
constexpr const char* kOutVariable = "KESTO_METAL_RUN_OUT";

int CountLines(const std::string& prefix)
{
    int count = 0;
    for (const std::string& line : accept::JournalLines())
        count += line.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
    return count;
}

std::string Hex(const uint8_t* bytes, size_t size)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < size; ++i)
        text += {kDigits[bytes[i] >> 4], kDigits[bytes[i] & 15]};
    return text;
}

// A mesh of positions and normals with its indices.
struct Mesh
{
    std::vector<float> vertices; // x y z nx ny nz
    std::vector<uint16_t> indices;

    void Upload(VBO& vbo) const
    {
        VertexBufferData data;
        data.channels[kShaderChannelVertex] = {0, 0, kChannelFormatFloat, 3};
        data.channels[kShaderChannelNormal] = {0, 12, kChannelFormatFloat, 3};
        data.streams[0].channelMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal);
        data.streams[0].stride = 24;
        data.buffer = reinterpret_cast<uint8_t*>(const_cast<float*>(vertices.data()));
        data.bufferSize = static_cast<uint32_t>(vertices.size() * sizeof(float));
        data.vertexCount = static_cast<uint32_t>(vertices.size() / 6);
        vbo.UpdateVertexData(data);
        IndexBufferData index;
        index.indices = indices.data();
        index.count = static_cast<int>(indices.size());
        vbo.UpdateIndexData(index);
    }
};

Mesh Grid(int columns)
{
    Mesh mesh;
    for (int x = 0; x <= columns; ++x)
        for (int y = 0; y <= 1; ++y)
            mesh.vertices.insert(mesh.vertices.end(), {float(x), float(y), 0, 0, 0, -1});
    for (int x = 0; x < columns; ++x)
    {
        const uint16_t v = static_cast<uint16_t>(x * 2);
        mesh.indices.insert(mesh.indices.end(),
                            {v, uint16_t(v + 1), uint16_t(v + 2), uint16_t(v + 1), uint16_t(v + 3), uint16_t(v + 2)});
    }
    return mesh;
}

ChannelAssigns LitChannels()
{
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelNormal, kVertexCompNormal);
    return channels;
}

// Fixed-function lighting with one directional light and a grey material.
void LightUp(GfxDevice& device)
{
    const float grey[4] = {0.5F, 0.5F, 0.5F, 1.0F};
    device.SetMaterial(grey, grey, grey, grey, 0.2F);
    device.SetFFLighting(true, false, kColorMatDisabled);
    GfxVertexLight light;
    light.type = GfxVertexLight::kTypeDirectional;
    light.position = Vector4f(0, 0, -1, 0);
    light.color = Vector4f(1, 1, 1, 1);
    device.SetLight(0, light);
    device.DisableLights(1);
}

Matrix4x4f Projection()
{
    Matrix4x4f projection;
    projection.SetPerspective(60.0F, 1.5F, 0.3F, 100.0F);
    return projection;
}

// The host-visible results both players write: the 16 × 16 clear, the band rows, the counts.
void WriteOracleResults(std::ostream& out)
{
    GfxDevice& device = GetRealGfxDevice();
    device.BeginFrame();
    const float red[4] = {1, 0, 0, 1};
    RenderSurfaceHandle small =
        device.CreateRenderColorSurface(device.CreateTextureID(), 16, 16, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    device.SetRenderTargets(1, &small, RenderSurfaceHandle(), 0, kCubeFacePX);
    device.SetViewport(0, 0, 16, 16);
    device.DisableScissor();
    device.Clear(1, red, 1.0F, 0);
    Image cleared(16, 16, kTexFormatRGBA32);
    device.ReadbackImage(cleared, 0, 0, 16, 16, 0, 0);
    out << "clear " << Hex(cleared.GetImageData(), 16 * 16 * 4) << "\n";

    // Ten bands of ten rows, band 0 at the top.
    RenderSurfaceHandle tall =
        device.CreateRenderColorSurface(device.CreateTextureID(), 4, 100, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    device.SetRenderTargets(1, &tall, RenderSurfaceHandle(), 0, kCubeFacePX);
    device.SetViewport(0, 0, 4, 100);
    auto band = [](int i) { return std::vector<uint8_t>{uint8_t(i * 20), uint8_t(255 - i * 20), uint8_t(i * 7), 255}; };
    if (device.GetRenderer() == kGfxRendererMetal)
    {
        // The stand-in's textures run top-down: band i is rows 10i to 10i + 9 of its bytes (BGRA).
        auto* record = static_cast<RenderSurfaceMetal*>(tall.object);
        std::vector<uint8_t> bytes(4 * 100 * 4);
        for (int row = 0; row < 100; ++row)
            for (int x = 0; x < 4; ++x)
            {
                const std::vector<uint8_t> c = band(row / 10);
                uint8_t* p = &bytes[(row * 4 + x) * 4];
                p[0] = c[2], p[1] = c[1], p[2] = c[0], p[3] = c[3];
            }
        record->texture->replaceRegion(MTLRegionMake2D(0, 0, 4, 100), 0, bytes.data(), 16);
    }
    else
        for (int i = 0; i < 10; ++i)
        {
            // OpenGL rows go upwards: band i is y 90 - 10i to 99 - 10i.
            const std::vector<uint8_t> c = band(i);
            const float color[4] = {c[0] / 255.0F, c[1] / 255.0F, c[2] / 255.0F, 1.0F};
            device.SetScissorRect(0, 90 - 10 * i, 4, 10);
            device.Clear(1, color, 1.0F, 0);
        }
    device.DisableScissor();
    Image rows(4, 10, kTexFormatRGBA32);
    device.ReadbackImage(rows, 0, 10, 4, 10, 0, 0);
    out << "bands " << Hex(rows.GetImageData(), 4 * 10 * 4) << "\n";

    // Three meshes drawn into the back buffer with fixed-function lighting.
    RenderSurfaceHandle back(device.GetBackBufferColorSurface());
    device.SetRenderTargets(1, &back, RenderSurfaceHandle(device.GetBackBufferDepthSurface()), 0, kCubeFacePX);
    LightUp(device);
    device.SetProjectionMatrix(Projection());
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0, 0, -10));
    device.SetViewMatrix(view.m_Data);
    const GfxDeviceStats::DrawStats before = device.GetFrameStats().GetDrawStats();
    for (int columns : {1, 4, 9})
    {
        VBO* vbo = device.CreateVBO();
        const Mesh mesh = Grid(columns);
        mesh.Upload(*vbo);
        vbo->DrawVBO(LitChannels(), 0, static_cast<uint32_t>(mesh.indices.size()), kPrimitiveTriangles, 0,
                     static_cast<uint32_t>(mesh.vertices.size() / 6));
        device.DeleteVBO(vbo);
    }
    const GfxDeviceStats::DrawStats& after = device.GetFrameStats().GetDrawStats();
    out << "stats " << after.calls - before.calls << " " << after.triangles - before.triangles << " "
        << after.vertices - before.vertices << "\n";
    device.EndFrame();
    device.DestroyRenderSurface(small);
    device.DestroyRenderSurface(tall);
}

// What only the Metal player checks: one device, clean frames, the lit quad's block.
void CheckMetalPlayer()
{
    EXPECT_EQ(4, KestoSelectedRenderingAPI());
    EXPECT_EQ(kGfxRendererMetal, GetRealGfxDevice().GetRenderer());
    EXPECT_EQ(1, CountLines("Initializing Metal device caps"));
    EXPECT_EQ(1, CountLines("Init: screen size "));

    metal::ResetRecording();
    const int passes = 120;
    ASSERT_TRUE(accept::RunPasses(passes));
    metal::WaitForCompletedBuffers();
    const metal::Recording r = metal::GetRecording();
    EXPECT_EQ(passes, r.commandBuffersCommitted) << "one command buffer a frame";
    EXPECT_EQ(passes, r.buffersCompleted);
    EXPECT_EQ(static_cast<int>(CurrentMetalFrameNumber()), metal::buffer::g_SafeFrame.load())
        << "the safe frame follows the completion thread";
    EXPECT_EQ(0, r.validationErrorCount);
    for (const std::string& error : r.validationErrors)
        ADD_FAILURE() << error;

    // The built-in error shader runs its Metal programs: its first sub-shader's vertex and fragment
    // programs are Metal functions.
    Shader* error = Shader::GetDefault();
    ASSERT_NE(nullptr, error);
    Fennic::Pass* errorPass = error->GetShaderLabShader()->GetActiveSubShader().GetPass(0);
    for (ShaderType stage : {kShaderVertex, kShaderFragment})
    {
        Fennic::Program* program = errorPass->GetState().GetProgram(stage);
        ASSERT_TRUE(program != nullptr && program->GetSubProgramCount() > 0) << stage;
        auto* gpu = dynamic_cast<GpuProgramMetal*>(program->GetSubProgram(0)->GetGpuProgram());
        ASSERT_NE(nullptr, gpu) << stage;
        EXPECT_EQ(stage, gpu->GetStage());
        EXPECT_TRUE(gpu->IsSupported());
    }

    // A fixed-function lit quad into the back buffer, in a frame of its own.
    auto& device = static_cast<GfxDeviceMetal&>(GetRealGfxDevice());
    metal::ResetRecording();
    metal::StartFrameRendering();
    device.InvalidateState();
    RenderSurfaceHandle back(&metal::g_BackBufferColorSurface);
    device.SetRenderTargets(1, &back, RenderSurfaceHandle(&metal::g_BackBufferDepthSurface), 0, kCubeFacePX);
    const float black[4] = {0, 0, 0, 1};
    device.Clear(7, black, 1.0F, 0);
    LightUp(device);
    const Matrix4x4f projection = Projection();
    Matrix4x4f view, world;
    view.SetTranslate(Vector3f(0, 0, -10));
    world.SetTranslate(Vector3f(1, -2, 0.5F));
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view.m_Data);
    device.SetWorldMatrix(world.m_Data);
    VBO* vbo = device.CreateVBO();
    const Mesh quad = Grid(1);
    quad.Upload(*vbo);
    vbo->DrawVBO(LitChannels(), 0, 6, kPrimitiveTriangles, 0, 4);
    metal::FinishCurrentRenderTarget();
    std::shared_ptr<MTLCommandBuffer> buffer = metal::PrepareEndFrame();
    ASSERT_TRUE(buffer);
    buffer->commit();
    buffer->waitUntilCompleted();
    device.DeleteVBO(vbo);
    const metal::Recording q = metal::GetRecording();
    ASSERT_EQ(1u, q.passes.size());
    EXPECT_EQ(MTLLoadActionClear, q.passes[0].colorLoad[0]);
    EXPECT_EQ(1u, q.Calls("setRenderPipelineState").size());
    const std::vector<metal::EncoderCall> draws = q.Calls("drawIndexedPrimitives");
    ASSERT_EQ(1u, draws.size());
    EXPECT_EQ(6, draws[0].args[1]);
    EXPECT_EQ(0, q.validationErrorCount);
    const metal::EncoderCall* block = nullptr;
    const std::vector<metal::EncoderCall> binds = q.Calls("setVertexBuffer");
    for (const metal::EncoderCall& call : binds)
        if (call.args[1] == 0)
            block = &call;
    ASSERT_NE(nullptr, block);
    const float* mvp = reinterpret_cast<const float*>(
        static_cast<const uint8_t*>(const_cast<MTLBuffer*>(static_cast<const MTLBuffer*>(block->object))->contents()) +
        block->args[0]);
    Matrix4x4f expected = projection * view * world;
    for (int column = 0; column < 4; ++column)
        expected.Get(2, column) = 0.5F * expected.Get(2, column) + 0.5F * expected.Get(3, column);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected.m_Data[i], mvp[i], 1e-5F) << "element " << i;
}

std::map<std::string, std::string> ReadResults(const std::string& path)
{
    std::map<std::string, std::string> results;
    std::ifstream in(path);
    std::string key, value;
    while (in >> key && std::getline(in, value))
        results[key] = value;
    return results;
}

bool RunChild(const std::string& api, const std::string& out)
{
    accept::ChildTestProcess child(kRunTest,
                                   {std::string(kApiVariable) + "=" + api, std::string(kOutVariable) + "=" + out},
                                   testfolders::SuitePath(api + ".log"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    while (child.Running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(child.Running()) << api << ": the player did not end";
    EXPECT_EQ(0, child.ExitCode()) << child.Log();
    return !child.Running() && child.ExitCode() == 0;
}
} // namespace

// One player run (started by the test below): Metal or OpenGL ES 3.0 by the variable.
TEST(MetalPlayerRun, DISABLED_RunsAndWritesWhatTheHostSees)
{
    const char* api = std::getenv(kApiVariable);
    const char* out = std::getenv(kOutVariable);
    ASSERT_TRUE(api != nullptr && out != nullptr);
    const bool metal = std::string(api) == "metal";
    accept::DeviceOptions options;
    options.metal = metal;
    ASSERT_TRUE(accept::LaunchPlayer(options)) << "the player did not start";
    if (metal)
        CheckMetalPlayer();
    else
    {
        EXPECT_EQ(kGfxRendererOpenGLES30, GetRealGfxDevice().GetRenderer());
        // The OpenGL ES device passes over the Metal sub-shader to its own.
        ASSERT_NE(nullptr, Shader::GetDefault());
        Fennic::Pass* pass = Shader::GetDefault()->GetShaderLabShader()->GetActiveSubShader().GetPass(0);
        Fennic::Program* vertex = pass->GetState().GetProgram(kShaderVertex);
        ASSERT_TRUE(vertex != nullptr && vertex->GetSubProgramCount() > 0);
        EXPECT_EQ(nullptr, dynamic_cast<GpuProgramMetal*>(vertex->GetSubProgram(0)->GetGpuProgram()));
        ASSERT_TRUE(accept::RunPasses(2));
    }
    std::ofstream results(out);
    WriteOracleResults(results);
}

TEST(MetalPlayer, RunsCleanAndTheHostSeesWhatTheOpenGLESPlayerShows)
{
    const std::string metalOut = testfolders::SuitePath("metal.txt");
    const std::string glesOut = testfolders::SuitePath("gles.txt");
    ASSERT_TRUE(RunChild("metal", metalOut));
    ASSERT_TRUE(RunChild("gles", glesOut));
    const std::map<std::string, std::string> metal = ReadResults(metalOut);
    const std::map<std::string, std::string> gles = ReadResults(glesOut);
    for (const char* key : {"clear", "bands", "stats"})
    {
        SCOPED_TRACE(key);
        ASSERT_EQ(1u, gles.count(key));
        ASSERT_EQ(1u, metal.count(key));
        EXPECT_EQ(gles.at(key), metal.at(key));
    }
    // The red clear as bytes, and the first band row (band 8, y 10 from the bottom).
    EXPECT_EQ(" ff0000ff", gles.at("clear").substr(0, 9));
    // Band 8 (rows 80 to 89 from the top) is the region's bottom row.
    EXPECT_EQ(" a05f38ff", gles.at("bands").substr(0, 9));
    EXPECT_EQ(" 3 28 34", gles.at("stats"));
}
