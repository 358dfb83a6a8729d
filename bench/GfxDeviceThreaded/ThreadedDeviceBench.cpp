// The threaded device on the OpenGL ES 3.0 device over the no-op GL table.
// - A frame of 1,000 draws (pass state and DrawVBO), direct and through client and worker:
//   client_per_draw_vs_direct, the client thread's time per draw against the direct device's
//   (expected at most 1); end_to_end_vs_direct, the threaded frame until the worker has run it
//   against the direct frame (expected within 1.5); heap calls per frame after warm-up on either
//   thread (expected 0 each). The worker sits idle while the direct frame runs: when that takes
//   longer than the reader's watch before it sleeps, the threaded frame after it also pays the
//   worker's wake-up, which a busy machine makes long (the spread between runs).
// - Small state commands written and replayed, 10^5 and 10^6 in a row: ns per command for each and
//   commands_1e6_vs_1e5 (expected within 1.2: the cost per command does not grow with the count).
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/Shaders/VBO.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kDraws = 1000;

double Seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

GfxDevice* MakeNoOpGLES30()
{
    return new GfxDeviceGLES30(nullptr);
}

// A mesh of one triangle list, its channels and the pass's state objects on a device.
struct Pass
{
    VBO* vbo = nullptr;
    ChannelAssigns channels;
    const DeviceBlendState* blend = nullptr;
    const DeviceDepthState* depth = nullptr;
    std::vector<float> vertices = std::vector<float>(3 * 300, 0.5F);
    std::vector<uint16_t> indices = std::vector<uint16_t>(300);

    explicit Pass(GfxDevice& device)
    {
        GfxBlendState b = {};
        b.srcBlend = 1;
        GfxDepthState d = {};
        d.depthFunc = 4;
        blend = device.CreateBlendState(b);
        depth = device.CreateDepthState(d);
        vbo = device.CreateVBO();
        VertexBufferData data;
        data.channels[0].dimension = 3;
        data.streams[0].channelMask = 1;
        data.streams[0].stride = 12;
        data.buffer = reinterpret_cast<uint8_t*>(vertices.data());
        data.bufferSize = static_cast<uint32_t>(vertices.size() * 4);
        data.vertexCount = 300;
        vbo->UpdateVertexData(data);
        for (size_t i = 0; i < indices.size(); ++i)
            indices[i] = static_cast<uint16_t>(i);
        IndexBufferData index;
        index.indices = indices.data();
        index.count = static_cast<int>(indices.size());
        vbo->UpdateIndexData(index);
        channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    }

    void Frame(GfxDevice& device)
    {
        device.BeginFrame();
        Matrix4x4f world;
        for (int i = 0; i < kDraws; ++i)
        {
            world.m_Data[12] = static_cast<float>(i);
            device.SetBlendState(blend, 0.0F);
            device.SetDepthState(depth);
            device.SetWorldMatrix(world.m_Data);
            vbo->DrawVBO(channels, 0, 300, kPrimitiveTriangles, 0, 300);
        }
        device.EndFrame();
        device.PresentFrame();
    }
};

// The direct device and the threaded client side by side, on the no-op GL table.
struct Devices
{
    Devices()
    {
        SetGLNoOpFunctions();
        gGraphicsCaps = GraphicsCaps();
        g_GraphicsCapsGLES = &gGraphicsCaps.gles;
        direct = new GfxDeviceGLES30(nullptr);
        SetGfxDevice(direct);
        directPass = new Pass(*direct);
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES30, &MakeNoOpGLES30);
        SetGfxDeviceClientMaker(&MakeGfxDeviceClient);
        client = static_cast<GfxDeviceClient*>(
            CreateClientGfxDevice(kGfxRendererOpenGLES30, kGfxCreateThreaded, 0, nullptr));
        SetGfxDevice(client);
        clientPass = new Pass(*client);
        worker = &GetRealGfxDevice();
    }
    // The buffers draw through the process's real device: the direct device's own frames must
    // have it as the real device, or their draws would run part of the way on the worker's device.
    void UseDirect()
    {
        SetGfxDevice(direct);
        SetRealGfxDevice(direct);
    }
    void UseThreaded()
    {
        SetRealGfxDevice(worker);
        SetGfxDevice(client);
    }
    ~Devices()
    {
        client->DeleteVBO(clientPass->vbo);
        delete clientPass;
        SetGfxDevice(nullptr);
        delete client;
        direct->DeleteVBO(directPass->vbo);
        delete directPass;
        delete direct;
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES30, nullptr);
        SetGfxDeviceClientMaker(nullptr);
        RestoreGLFunctions();
    }

    GfxDevice* direct = nullptr;
    GfxDeviceClient* client = nullptr;
    GfxDevice* worker = nullptr; // the worker's real device
    Pass* directPass = nullptr;
    Pass* clientPass = nullptr;
};

void BM_ThreadedFrameOf1000Draws(benchmark::State& state)
{
    Devices devices;
    // Warm-up: programs, buffers and the queue's pages exist before anything is counted.
    for (int i = 0; i < 3; ++i)
    {
        devices.UseDirect();
        devices.directPass->Frame(*devices.direct);
        devices.UseThreaded();
        devices.clientPass->Frame(*devices.client);
        devices.client->FinishRendering();
    }
    double direct = 0.0, clientSide = 0.0, endToEnd = 0.0;
    long directHeap = 0, threadedHeap = 0, frames = 0;
    for (auto _ : state)
    {
        devices.UseDirect();
        long heap = gProcessHeapCalls.load();
        const auto d0 = Clock::now();
        devices.directPass->Frame(*devices.direct);
        const auto d1 = Clock::now();
        directHeap += gProcessHeapCalls.load() - heap;

        devices.UseThreaded();
        heap = gProcessHeapCalls.load();
        const auto t0 = Clock::now();
        devices.clientPass->Frame(*devices.client);
        const auto t1 = Clock::now();
        devices.client->FinishRendering();
        const auto t2 = Clock::now();
        threadedHeap += gProcessHeapCalls.load() - heap;
        direct += Seconds(d0, d1);
        clientSide += Seconds(t0, t1);
        endToEnd += Seconds(t0, t2);
        ++frames;
    }
    ReportGoal(state, "client_per_draw_vs_direct", direct > 0.0 ? clientSide / direct : 0.0, Goal::AtMost, 1);
    ReportGoal(state, "end_to_end_vs_direct", direct > 0.0 ? endToEnd / direct : 0.0, Goal::AtMost, 1.5);
    ReportGoal(state, "direct_heap_calls_per_frame", frames > 0 ? static_cast<double>(directHeap) / frames : 0.0,
               Goal::AtMost, 0);
    ReportGoal(state, "threaded_heap_calls_per_frame", frames > 0 ? static_cast<double>(threadedHeap) / frames : 0.0,
               Goal::AtMost, 0);
}
BENCHMARK(BM_ThreadedFrameOf1000Draws)->Unit(benchmark::kMillisecond);

// ns per small state command written by the client and replayed by the worker.
double StateCommands(GfxDeviceClient& client, int count)
{
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i)
        client.SetViewport(i & 63, 0, 320, 240);
    client.FinishRendering();
    return Seconds(start, Clock::now()) * 1e9 / count;
}

void BM_StateCommandsWrittenAndReplayed(benchmark::State& state)
{
    Devices devices;
    SetGfxDevice(devices.client);
    StateCommands(*devices.client, 100000);
    double small = 0.0, large = 0.0;
    for (auto _ : state)
    {
        small = StateCommands(*devices.client, 100000);
        large = StateCommands(*devices.client, 1000000);
    }
    state.counters["ns_per_command_1e5"] = small;
    state.counters["ns_per_command_1e6"] = large;
    ReportGoal(state, "commands_1e6_vs_1e5", small > 0.0 ? large / small : 0.0, Goal::AtMost, 1.2);
}
BENCHMARK(BM_StateCommandsWrittenAndReplayed)->Unit(benchmark::kMillisecond);
} // namespace
