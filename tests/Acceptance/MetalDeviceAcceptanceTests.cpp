// The Metal device in the running player, and the OpenGL ES 3.0 player as its oracle for what the
// host sees. Each run is this program started again (one player a process): the Metal-profile player
// makes the Metal device once, runs 120 passes of the probe scene with one command buffer a frame,
// the safe frame following the completion thread and no validation error, and draws a fixed-function
// lit quad whose model-view-projection block is the device projection times view times world. Both
// players then load the scenes of make-metal-fixtures: a camera clearing a 16 × 16 render texture,
// ten cameras clearing the bands of a 100-row target whose rows 10 to 19 are read back, and one
// camera over three renderers whose draws, primitives and vertices the device counts. The two
// runs' bytes and counts must agree.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/GraphicsHelperClear.h" // kGfxClearColor
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/Shader.h"
#include "External/fennic/Library/SubProgram.h"
#include "External/fennic/Library/intshader.h"
#include "External/fennic/Library/pass.h"
#include "External/fennic/Library/program.h"
#include "External/fennic/Library/subshader.h"
#include "Runtime/Shaders/VBO.h"
#include "stand-ins/metal/Metal.h"
#include "tests/Acceptance/ChildTestProcess.h"
#include "tests/Acceptance/MetalFixtures.h"
#include "tests/Acceptance/ParticleFrames.h" // ComponentOf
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
constexpr const char* kFixturesVariable = "KESTO_METAL_RUN_FIXTURES";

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

// The camera's target read back through the device's `ReadbackImage`, the target active, in a
// frame of its own: `height` rows from row `bottom` (counted from the bottom), RGBA.
std::string ReadBack(RenderTexture& target, int bottom, int height)
{
    GfxDevice& device = GetGfxDevice();
    device.BeginFrame();
    RenderTexture* previous = RenderTexture::GetActive();
    RenderTexture::SetActive(&target);
    Image image(target.GetWidth(), height, kTexFormatRGBA32);
    const bool read = device.ReadbackImage(image, 0, bottom, target.GetWidth(), height, 0, 0);
    RenderTexture::SetActive(previous);
    device.EndFrame();
    EXPECT_TRUE(read);
    return Hex(image.GetImageData(), size_t(target.GetWidth()) * height * 4);
}

RenderTexture* TargetOf(const char* camera)
{
    Camera* component = accept::ComponentOf<Camera>(camera);
    return component != nullptr ? component->GetTargetTexture() : nullptr;
}

// The Metal stand-in does not rasterise, so the band cameras' partial clears (quads drawn with the
// clear shader) leave no pixels in its textures. The same bands are made by what it does execute:
// each camera's background cleared by the device into a target of the camera's size (the pass's
// Clear load action), then copied by the GPU's blit into the camera's rectangle of the shared
// target. Colours and rectangles come from the loaded cameras, so a band the scene got wrong shows.
void MakeBandsByClearsAndCopies(RenderTexture& target)
{
    GfxDevice& device = GetGfxDevice();
    metal::WaitForCompletedBuffers();
    auto* shared = static_cast<RenderSurfaceMetal*>(target.GetColorSurfaceHandle().object);
    ASSERT_TRUE(shared != nullptr && shared->texture) << "the band target has no Metal texture";
    for (int i = 0; i < accept::kMetalBands; ++i)
    {
        Camera* camera = accept::ComponentOf<Camera>(("Band " + std::to_string(i)).c_str());
        ASSERT_NE(nullptr, camera) << i;
        // Pixels counted from the bottom; Metal's texture rows run from the top.
        const Rectf rect = camera->GetCameraRect(false);
        const int x = int(std::lround(rect.x)), y = int(std::lround(rect.y));
        const int width = int(std::lround(rect.width)), height = int(std::lround(rect.height));
        ASSERT_TRUE(width > 0 && height > 0) << i;
        auto* band = static_cast<RenderTexture*>(Object::Produce(ClassID(RenderTexture)));
        band->SetWidth(width);
        band->SetHeight(height);
        band->SetColorFormat(target.GetColorFormat());
        band->SetDepthFormat(kDepthFormatNone);
        device.BeginFrame();
        RenderTexture* previous = RenderTexture::GetActive();
        RenderTexture::SetActive(band);
        const ColorRGBAf& c = camera->GetBackgroundColor();
        const float rgba[4] = {c.r, c.g, c.b, c.a};
        device.Clear(kGfxClearColor, rgba, 1.0F, 0);
        metal::FinishCurrentRenderTarget();
        auto* cleared = static_cast<RenderSurfaceMetal*>(band->GetColorSurfaceHandle().object);
        ASSERT_TRUE(cleared != nullptr && cleared->texture && metal::g_CurrentCommandBuffer) << i;
        std::shared_ptr<MTLBlitCommandEncoder> blit = metal::g_CurrentCommandBuffer->blitCommandEncoder();
        blit->copyFromTexture(
            cleared->texture, 0, 0, {0, 0, 0},
            {static_cast<unsigned long>(width), static_cast<unsigned long>(height), 1}, shared->texture, 0, 0,
            {static_cast<unsigned long>(x), static_cast<unsigned long>(target.GetHeight() - y - height), 0});
        blit->endEncoding();
        RenderTexture::SetActive(previous);
        device.EndFrame();
        DestroySingleObject(band);
    }
}

// The host-visible results both players write, each from a fixture scene loaded into the running
// player and drawn by its passes: the 16 × 16 clear, the band rows, the three renderers' counts.
void WriteOracleResults(std::ostream& out, const std::string& fixtures)
{
    GfxDevice& device = GetGfxDevice();
    const bool metal = device.GetRenderer() == kGfxRendererMetal;
    auto fixture = [&](const char* name) { return (std::filesystem::path(fixtures) / name).string(); };

    accept::LoadScene(fixture(accept::kMetalClearScene));
    ASSERT_TRUE(accept::RunPasses(1));
    RenderTexture* cleared = TargetOf("Clear Camera");
    ASSERT_NE(nullptr, cleared);
    ASSERT_EQ(accept::kMetalClearSize, cleared->GetWidth());
    out << "clear " << ReadBack(*cleared, 0, accept::kMetalClearSize) << "\n";

    // The ten band cameras clear their tenths of one target: on OpenGL ES as scissored clears.
    accept::LoadScene(fixture(accept::kMetalBandsScene));
    ASSERT_TRUE(accept::RunPasses(1));
    RenderTexture* bands = TargetOf("Band 0");
    ASSERT_NE(nullptr, bands);
    for (int i = 1; i < accept::kMetalBands; ++i)
        ASSERT_EQ(bands, TargetOf(("Band " + std::to_string(i)).c_str())) << i;
    if (metal)
        MakeBandsByClearsAndCopies(*bands);
    out << "bands " << ReadBack(*bands, 10, 10) << "\n";

    // One render of the camera over the three renderers, counted by the device.
    accept::LoadScene(fixture(accept::kMetalRenderersScene));
    ASSERT_TRUE(accept::RunPasses(1));
    Camera* camera = accept::ComponentOf<Camera>("Stats Camera");
    ASSERT_NE(nullptr, camera);
    device.BeginFrame();
    const GfxDeviceStats::DrawStats before = device.GetFrameStats().GetDrawStats();
    {
        CullResults results;
        GetRenderManager().SetCurrentCamera(camera);
        camera->Cull(results);
        camera->Render(results, 2);
    }
    const GfxDeviceStats::DrawStats& after = device.GetFrameStats().GetDrawStats();
    out << "stats " << after.calls - before.calls << " " << after.triangles - before.triangles << " "
        << after.vertices - before.vertices << "\n";
    device.EndFrame();
    ASSERT_TRUE(accept::RunPasses(1));
    if (metal)
    {
        metal::WaitForCompletedBuffers();
        const metal::Recording r = metal::GetRecording();
        EXPECT_EQ(0, r.validationErrorCount);
        for (const std::string& error : r.validationErrors)
            ADD_FAILURE() << error;
    }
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

bool RunChild(const std::string& api, const std::string& out, const std::string& fixtures)
{
    accept::ChildTestProcess child(kRunTest,
                                   {std::string(kApiVariable) + "=" + api, std::string(kOutVariable) + "=" + out,
                                    std::string(kFixturesVariable) + "=" + fixtures},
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
    const char* fixtures = std::getenv(kFixturesVariable);
    ASSERT_NE(nullptr, fixtures);
    std::ofstream results(out);
    WriteOracleResults(results, fixtures);
}

TEST(MetalPlayer, RunsCleanAndTheHostSeesWhatTheOpenGLESPlayerShows)
{
    const std::string metalOut = testfolders::SuitePath("metal.txt");
    const std::string glesOut = testfolders::SuitePath("gles.txt");
    const std::string fixtures = testfolders::SuitePath("fixtures");
    ASSERT_EQ(0, std::system((std::string(KESTO_MAKE_METAL_FIXTURES) + " '" + fixtures + "'").c_str()));
    ASSERT_TRUE(RunChild("metal", metalOut, fixtures));
    ASSERT_TRUE(RunChild("gles", glesOut, fixtures));
    const std::map<std::string, std::string> metal = ReadResults(metalOut);
    const std::map<std::string, std::string> gles = ReadResults(glesOut);
    for (const char* key : {"clear", "bands", "stats"})
    {
        SCOPED_TRACE(key);
        ASSERT_EQ(1u, gles.count(key));
        ASSERT_EQ(1u, metal.count(key));
        EXPECT_EQ(gles.at(key), metal.at(key));
    }
    auto repeated = [](const std::string& pixel, int count) {
        std::string text = " ";
        for (int i = 0; i < count; ++i)
            text += pixel;
        return text;
    };
    // Every pixel of the clear is red; rows 10 to 19 from the bottom are rows 80 to 89 from the
    // top: band 8 alone, so a band shifted by a row shows.
    EXPECT_EQ(repeated("ff0000ff", 16 * 16), gles.at("clear"));
    EXPECT_EQ(repeated("a05f38ff", 4 * 10), gles.at("bands"));
    EXPECT_EQ(" 3 28 34", gles.at("stats"));
}
