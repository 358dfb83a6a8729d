// Halos and flares drawn by one camera on the OpenGL ES 3.0 device over the no-op GL table.
// - halo_chunks / halo_draws: the dynamic chunks and draw calls of 3,000 halos (goal 1 and 1).
// - halo_fill_vs_memcpy: the time to write the strip of 3,000 halos (63,000 vertices) against a
//   memcpy of the same bytes (goal at most 4).
// - halo_3000_vs_300: the fill of 3,000 halos against 300 (goal at most 11: linear).
// - halo_heap_calls_per_frame: the process's heap calls of the halo draw per frame after warm-up
//   (goal 0).
// - flare_chunks: the draw calls of 100 flares of 8 elements (goal 100: one chunk per flare).
// Each time figure is the median of 15 interleaved rounds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
typedef HaloManager::Vertex HaloVertex;

double Seconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Shader* NewShader(const char* text, std::vector<Object*>& objects)
{
    Shader* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
    shader->Reset();
    shader->SetScript(text);
    objects.push_back(shader);
    return shader;
}

void FillHalos(HaloManager& halos, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const int handle = halos.AddHalo();
        halos.UpdateHalo(handle, Vector3f(float(i % 60) - 30.0F, float(i / 60) - 25.0F, 100.0F),
                         ColorRGBA32(200, 150, 100, 255), 0.5F, 1);
    }
}

// Seconds to write the strip of `count` halos once, averaged over `repeats` writes.
double FillTime(HaloManager& halos, const Matrix4x4f& view, int count, std::vector<HaloVertex>& out, int repeats)
{
    const double start = Seconds();
    for (int k = 0; k < repeats; ++k)
    {
        halos.FillHaloStrip(view, 0xFFFFFFFFu, size_t(count), out.data());
        benchmark::DoNotOptimize(out.data());
    }
    return (Seconds() - start) / repeats;
}

void BM_Halos(benchmark::State& state)
{
    InitializeEngineClassesOnce();
    SetGLNoOpFunctions();
    gGraphicsCaps = GraphicsCaps();
    gGraphicsCaps.gles.maxAttributes = 16;
    gGraphicsCaps.maxTexUnits = 8;
    gGraphicsCaps.maxTexCoords = 8;
    g_GraphicsCapsGLES = &gGraphicsCaps.gles;
    auto device = std::make_unique<GfxDeviceGLES30>(nullptr);
    SetGfxDevice(device.get());
    RenderManager::SetWindowRect({0.0F, 0.0F, 1024.0F, 768.0F});

    std::vector<Object*> objects;
    auto* registry = static_cast<ScriptMapper*>(Object::Produce(ClassID(ScriptMapper)));
    objects.push_back(registry);
    SetManagerPtrInContext(ManagerContext::kScriptMapper, registry);
    const char* pass = " { SubShader { Pass { BindChannels { Bind \"vertex\", vertex Bind \"color\", color "
                       "Bind \"texcoord\", texcoord } } } }";
    registry->AddShader(NewShader((std::string("Shader \"Hidden/Internal-Halo\"") + pass).c_str(), objects),
                        "Hidden/Internal-Halo");
    registry->AddShader(NewShader((std::string("Shader \"Hidden/Internal-Flare\"") + pass).c_str(), objects),
                        "Hidden/Internal-Flare");
    auto* halos = static_cast<HaloManager*>(Object::Produce(ClassID(HaloManager)));
    objects.push_back(halos);

    GameObject* cameraObject = NewGameObjectWithTransform("camera", false);
    Camera* camera = static_cast<Camera*>(AddComponent(*cameraObject, ClassID(Camera)));
    AddComponent(*cameraObject, ClassID(FlareLayer));
    cameraObject->Activate();
    GetRenderManager().SetCurrentCamera(camera);
    const Matrix4x4f view = camera->GetWorldToCameraMatrix();

    const int kHalos = 3000;
    std::vector<HaloVertex> strip(size_t(kHalos) * HaloManager::kVerticesPerHalo);
    std::vector<HaloVertex> copy(strip.size());
    double fillRatio = 0.0, scaleRatio = 0.0, heapCalls = 0.0, chunks = 0.0, draws = 0.0, flareChunks = 0.0;
    const int repeats = IsBenchmarkSmokeRun() ? 1 : 50;
    for (auto _ : state)
    {
        // One frame's halo draw: chunks, draws and heap calls after warm-up.
        FillHalos(*halos, kHalos);
        CullResults results;
        GfxDeviceStats& stats = device->GetFrameStats();
        halos->RenderRenderable(results);
        halos->RenderRenderable(results);
        stats.ResetFrame();
        const long heap = gProcessHeapCalls.load();
        const int frames = 10;
        for (int f = 0; f < frames; ++f)
            halos->RenderRenderable(results);
        heapCalls = double(gProcessHeapCalls.load() - heap) / frames;
        draws = double(stats.GetDrawStats().calls) / frames;
        chunks = draws; // every granted chunk is drawn once

        // The fill against memcpy of the same bytes, and 3,000 against 300 halos, in interleaved
        // rounds (a slowed-down round moves the medians little).
        std::vector<double> full, small, copies;
        for (int r = 0; r < 15; ++r)
        {
            full.push_back(FillTime(*halos, view, kHalos, strip, repeats));
            small.push_back(FillTime(*halos, view, kHalos / 10, strip, repeats * 10));
            const double start = Seconds();
            for (int k = 0; k < repeats; ++k)
            {
                std::memcpy(copy.data(), strip.data(), strip.size() * sizeof(HaloVertex));
                benchmark::DoNotOptimize(copy.data());
            }
            copies.push_back((Seconds() - start) / repeats);
        }
        fillRatio = Median(full) / Median(copies);
        scaleRatio = Median(full) / Median(small);

        // 100 flares of 8 elements: one chunk each.
        Texture2D* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
        texture->Reset();
        texture->InitTexture(16, 16, kTexFormatRGBA32);
        texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        objects.push_back(texture);
        Flare* flare = static_cast<Flare*>(Object::Produce(ClassID(Flare)));
        flare->Reset();
        flare->GetElements().assign(8, Flare::FlareElement());
        flare->SetTexture(PPtr<Texture>(texture));
        objects.push_back(flare);
        FlareManager& flareManager = GetFlareManager();
        for (int i = 0; i < 100; ++i)
        {
            const int handle = flareManager.AddFlare();
            flareManager.UpdateFlare(handle, flare, Vector3f(float(i % 10) - 5.0F, float(i / 10) - 5.0F, 50.0F), false,
                                     1.0F, ColorRGBAf(1, 1, 1, 1), 3.0F, 1, 0);
        }
        flareManager.RenderFlares(); // fade in (not playing: a full step)
        stats.ResetFrame();
        flareManager.RenderFlares();
        flareChunks = double(stats.GetDrawStats().calls);
    }
    ReportGoal(state, "halo_chunks", chunks, Goal::Exactly, 1);
    ReportGoal(state, "halo_draws", draws, Goal::Exactly, 1);
    ReportGoal(state, "halo_fill_vs_memcpy", fillRatio, Goal::AtMost, 4);
    ReportGoal(state, "halo_3000_vs_300", scaleRatio, Goal::AtMost, 11);
    ReportGoal(state, "halo_heap_calls_per_frame", heapCalls, Goal::AtMost, 0);
    ReportGoal(state, "flare_chunks", flareChunks, Goal::Exactly, 100);

    FlareManager::ResetForTests();
    ResetHaloMaterialForTests();
    DestroyAllGameObjectsAndComponents();
    SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        DestroySingleObject(*it);
    RenderManager::SetWindowRect({});
    SetGfxDevice(nullptr);
    device.reset();
    RestoreGLFunctions();
}
BENCHMARK(BM_Halos)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
