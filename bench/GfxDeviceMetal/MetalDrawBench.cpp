// Frames of 1,000 draws of one small mesh on the Metal device, over the stand-in in counting-only
// mode (nothing logged, nothing kept per call), against the same frames on the OpenGL ES 3.0 device
// over the no-op GL table.
// - metal_vs_gles_per_draw: CPU time per draw of the Metal device over the OpenGL ES one, both
//   without programs (fixed-function; expected at most 2); metal_programs_vs_gles_per_draw the same
//   with a vertex and a fragment program on the Metal device.
// - heap_calls_per_frame: heap calls of the draws after the first frame with programs (expected 0);
//   heap_calls_per_frame_ffp the same for the fixed-function draws (expected 0: draws that change
//   no constant share one block, so a 1,000-draw frame stays inside the four 512 KiB buffers).
// - pipelines_after_frame_1: pipeline states made after the first frame (expected 0).
// - held_back_new_buffers / held_back_waits: with the completion handler held back for the whole
//   run, the frames make new scratch and constant buffers (counted) and never wait (expected 0).
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/metal/MetalContext.h"
#include "Runtime/GfxDevice/metal/MetalSupport.h"
#include "Runtime/GfxDevice/metal/RenderSurfaceMetal.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/Shaders/VBO.h"
#include "stand-ins/metal/Metal.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kDrawsPerFrame = 1000;

std::shared_ptr<MTLDevice>& Device()
{
    static std::shared_ptr<MTLDevice> device = MTLCreateSystemDefaultDevice();
    return device;
}
std::shared_ptr<MTLCommandQueue>& Queue()
{
    static std::shared_ptr<MTLCommandQueue> queue = Device()->newCommandQueue();
    return queue;
}

// A quad of four positions and six indices.
struct Quad
{
    float positions[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    uint16_t indices[6] = {0, 1, 2, 0, 2, 3};

    void Upload(VBO& vbo)
    {
        VertexBufferData data;
        data.channels[kShaderChannelVertex] = {0, 0, kChannelFormatFloat, 3};
        data.streams[0].channelMask = 1u << kShaderChannelVertex;
        data.streams[0].stride = 12;
        data.buffer = reinterpret_cast<uint8_t*>(positions);
        data.bufferSize = sizeof positions;
        data.vertexCount = 4;
        vbo.UpdateVertexData(data);
        IndexBufferData index;
        index.indices = indices;
        index.count = 6;
        vbo.UpdateIndexData(index);
    }
};

ChannelAssigns PositionChannels()
{
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    return channels;
}

// The Metal device as set-up makes it, with a 64 × 48 back buffer.
struct MetalScene
{
    GfxDeviceMetal* device = nullptr;
    RenderSurfaceMetal* color = nullptr; // the back buffer's colour
    RenderSurfaceMetal* depth = nullptr;
    VBO* vbo = nullptr;
    Quad quad;
    int frame = 0;
    bool programs = false;
    std::unique_ptr<GpuProgramMetal> vertexProgram, fragmentProgram;
    GpuProgramParameters vertexParams, fragmentParams;
    float tint[4] = {1, 0.5F, 0.25F, 1};
    long heapCalls = 0;
    double drawSeconds = 0;
    long draws = 0;

    explicit MetalScene(bool withPrograms = false) : programs(withPrograms)
    {
        metal::ShellHooks hooks;
        hooks.initMainScreenRendering = [](int* w, int* h) { *w = 64, *h = 48; };
        hooks.getDevice = []() -> void* { return Device().get(); };
        hooks.getCommandQueue = []() -> void* { return Queue().get(); };
        metal::SetShellHooks(hooks);
        metal::SetCountingOnly(true);
        metal::ResetRecording();
        device = static_cast<GfxDeviceMetal*>(CreateMetalGfxDevice());
        SetGfxDevice(device);
        MTLTextureDescriptor d;
        d.width = 64;
        d.height = 48;
        const RenderSurfaceDescMetal desc{64, 48, 1, true};
        color =
            metal::CreateUpdateRenderSurface(nullptr, true, kTexDim2D, TextureID(), MTLPixelFormatBGRA8Unorm, 0, desc);
        color->texture = Device()->newTextureWithDescriptor(d);
        d.pixelFormat = MTLPixelFormatDepth32Float;
        depth = metal::CreateUpdateRenderSurface(nullptr, false, kTexDim2D, TextureID(), MTLPixelFormatDepth32Float, 0,
                                                 desc);
        depth->texture = Device()->newTextureWithDescriptor(d);
        vbo = device->CreateVBO();
        quad.Upload(*vbo);
        // A vertex program reading the model-view-projection matrix, a fragment program a colour.
        vertexProgram.reset(CreateMetalShaderSource(kShaderVertex, "vertex float4 vs() { }", "vs"));
        fragmentProgram.reset(CreateMetalShaderSource(kShaderFragment, "fragment half4 fs() { }", "fs"));
        vertexParams.AddConstantBuffer(Fennic::FastPropertyName("$Globals").index, 64, 0);
        vertexParams.AddMatrixParam(0, kShaderParamFloat, "glstate_matrix_mvp", 4, 4, 0, nullptr);
        vertexParams.MakeReady();
        fragmentParams.AddConstantBuffer(Fennic::FastPropertyName("$Globals").index, 16, 0);
        fragmentParams.AddVectorParam(0, kShaderParamFloat, 4, "_Color", 0, nullptr);
        fragmentParams.MakeReady();
    }
    ~MetalScene()
    {
        metal::WaitForCompletedBuffers();
        device->DeleteVBO(vbo);
        SetGfxDevice(nullptr);
        delete device;
        metal::DeallocRenderSurface(color);
        metal::DeallocRenderSurface(depth);
        metal::SetCountingOnly(false);
    }

    void Frame(bool count)
    {
        metal::StartFrame(color, depth, ++frame);
        device->BeginFrame();
        const ChannelAssigns channels = PositionChannels();
        if (programs)
        {
            GpuProgram* list[kShaderTypeCount] = {nullptr, vertexProgram.get(), fragmentProgram.get()};
            const GpuProgramParameters* params[kShaderTypeCount] = {nullptr, &vertexParams, &fragmentParams};
            const unsigned char* values[kShaderTypeCount] = {nullptr, nullptr,
                                                             reinterpret_cast<const unsigned char*>(tint)};
            device->SetShadersThreadable(&channels, list, params, values);
        }
        const long heapBefore = gProcessHeapCalls.load();
        const auto start = Clock::now();
        for (int i = 0; i < kDrawsPerFrame; ++i)
            vbo->DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4);
        const auto end = Clock::now();
        if (count)
        {
            heapCalls += gProcessHeapCalls.load() - heapBefore;
            drawSeconds += std::chrono::duration<double>(end - start).count();
            draws += kDrawsPerFrame;
        }
        device->EndFrame();
        device->PresentFrame();
        std::shared_ptr<MTLCommandBuffer> buffer = metal::PrepareEndFrame();
        const int finished = frame;
        buffer->addCompletedHandler([finished](MTLCommandBuffer*) { metal::FinishedFrame(finished); });
        buffer->commit();
    }
};

// The OpenGL ES 3.0 device on the no-op table, drawing the same frames.
struct GLESScene
{
    std::unique_ptr<GfxDeviceGLES30> device;
    VBO* vbo = nullptr;
    Quad quad;
    double drawSeconds = 0;
    long draws = 0;

    GLESScene()
    {
        SetGLNoOpFunctions();
        gGraphicsCaps = GraphicsCaps();
        g_GraphicsCapsGLES = &gGraphicsCaps.gles;
        device = std::make_unique<GfxDeviceGLES30>(nullptr);
        SetGfxDevice(device.get());
        vbo = device->CreateVBO();
        quad.Upload(*vbo);
    }
    ~GLESScene()
    {
        device->DeleteVBO(vbo);
        SetGfxDevice(nullptr);
        device.reset();
        RestoreGLFunctions();
    }

    void Frame(bool count)
    {
        device->BeginFrame();
        const ChannelAssigns channels = PositionChannels();
        const auto start = Clock::now();
        for (int i = 0; i < kDrawsPerFrame; ++i)
            vbo->DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4);
        const auto end = Clock::now();
        if (count)
        {
            drawSeconds += std::chrono::duration<double>(end - start).count();
            draws += kDrawsPerFrame;
        }
        device->EndFrame();
        device->PresentFrame();
    }
};

void BM_MetalDrawFrames(benchmark::State& state)
{
    const int frames = IsBenchmarkSmokeRun() ? 4 : 30;
    double ffpPerDraw = 0, programPerDraw = 0, glesPerDraw = 0;
    long heapCalls = 0, ffpHeapCalls = 0, pipelinesAfterFirst = 0, countedFrames = 0;
    for (auto _ : state)
    {
        {
            GLESScene gles;
            gles.Frame(false);
            for (int i = 0; i < frames; ++i)
                gles.Frame(true);
            glesPerDraw = gles.drawSeconds / static_cast<double>(gles.draws);
        }
        for (const bool programs : {false, true})
        {
            MetalScene metal(programs);
            metal.Frame(false);
            const int pipelines = metal::GetRecording().pipelineStatesMade;
            for (int i = 0; i < frames; ++i)
                metal.Frame(true);
            (programs ? programPerDraw : ffpPerDraw) = metal.drawSeconds / static_cast<double>(metal.draws);
            (programs ? heapCalls : ffpHeapCalls) += metal.heapCalls;
            pipelinesAfterFirst += metal::GetRecording().pipelineStatesMade - pipelines;
            if (metal::GetRecording().draws != (frames + 1) * kDrawsPerFrame)
                state.SkipWithError("a draw did not reach the encoder");
            if (metal::GetRecording().validationErrorCount != 0)
                state.SkipWithError("the stand-in reported a validation error");
        }
        countedFrames += frames;
    }
    state.counters["metal_ns_per_draw"] = ffpPerDraw * 1e9;
    state.counters["metal_programs_ns_per_draw"] = programPerDraw * 1e9;
    state.counters["gles_ns_per_draw"] = glesPerDraw * 1e9;
    ReportGoal(state, "metal_vs_gles_per_draw", glesPerDraw > 0 ? ffpPerDraw / glesPerDraw : 0, Goal::AtMost, 2);
    state.counters["metal_programs_vs_gles_per_draw"] = glesPerDraw > 0 ? programPerDraw / glesPerDraw : 0;
    const double frameCount = countedFrames > 0 ? static_cast<double>(countedFrames) : 1.0;
    ReportGoal(state, "heap_calls_per_frame", static_cast<double>(heapCalls) / frameCount, Goal::AtMost, 0);
    ReportGoal(state, "heap_calls_per_frame_ffp", static_cast<double>(ffpHeapCalls) / frameCount, Goal::AtMost, 0);
    ReportGoal(state, "pipelines_after_frame_1", static_cast<double>(pipelinesAfterFirst), Goal::AtMost, 0);
}
BENCHMARK(BM_MetalDrawFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

// The GPU never reports a frame finished: every frame's slots are still in use at their next turn,
// so they are replaced by new buffers, and nothing waits.
void BM_MetalHeldBackCompletion(benchmark::State& state)
{
    long newBuffers = 0, waits = 0;
    for (auto _ : state)
    {
        MetalScene metal;
        metal.Frame(false);
        metal.Frame(false);
        metal.Frame(false);
        metal::SetCompletionHeld(true);
        const int before = metal::GetRecording().buffersMade;
        const auto start = Clock::now();
        for (int i = 0; i < 6; ++i)
            metal.Frame(false);
        // A frame that waited for the GPU would never have returned while completion is held.
        waits += Clock::now() - start > std::chrono::seconds(5) ? 1 : 0;
        newBuffers += metal::GetRecording().buffersMade - before;
        metal::SetCompletionHeld(false);
    }
    state.counters["held_back_new_buffers"] = static_cast<double>(newBuffers);
    ReportGoal(state, "held_back_waits", static_cast<double>(waits), Goal::AtMost, 0);
    if (newBuffers == 0)
        state.SkipWithError("frames still in use reused their buffers");
}
BENCHMARK(BM_MetalHeldBackCompletion)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
