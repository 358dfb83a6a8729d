// Particle drawing on the OpenGL ES 3.0 device over the no-op GL table, one renderer's Render per
// device frame, the device frames and the memory manager's upkeep advanced between draws as the
// player does, under an orthographic current camera:
// - quads_per_ms_10k, quads_per_ms_100k: billboard quads written and drawn per millisecond of the
//   calling thread's processor time (best of several batches); ratio_100k_over_10k their ratio
//   (goal: at least 0.8, linear cost).
// - mode_spread: the slowest of the four quad modes (billboard, stretched, horizontal, vertical)
//   over the fastest at 10,000 particles (goal: at most 2).
// - over_memcpy: the 100,000-particle draw's time against memcpy of the same 208 bytes per
//   particle (printed).
// - particles_per_draw: particles per GL draw call at 100,000 (goal: 5,333 for every full chunk;
//   the figure is the count over the draws); heap_calls_per_frame: process heap calls of a draw
//   after warm-up (goal: 0).
// - sort_over_baseline: Sort of 10,000 particles by depth against std::sort of (key, index) pairs
//   plus one permutation pass over the same arrays (goal: at most 3).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "bench/ParticleSystem/ParticleBenchSupport.h"
#include "bench/ParticleSystem/ParticleDrawWorld.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Support/TestGameObjects.h"

namespace
{

// The device, the camera and the pass of every draw here.
struct DrawWorld : particlebench::DeviceWorld
{
    // A renderer's system with `count` particles spread in front of the camera, moving.
    ParticleSystem& NewSystem(size_t count, int mode)
    {
        GameObject* go = NewGameObjectWithTransform("particles", false);
        auto* system = static_cast<ParticleSystem*>(AddComponent(*go, ClassID(ParticleSystem)));
        system->GetReadOnlyState().playOnAwake = false;
        system->GetReadOnlyState().moveWithTransform = false;
        auto* renderer = static_cast<ParticleSystemRenderer*>(AddComponent(*go, ClassID(ParticleSystemRenderer)));
        renderer->SetRenderModeSetting(mode);
        go->Activate();
        ParticleSystemParticles& ps = system->GetParticles();
        ps.array_resize(count);
        for (size_t i = 0; i < count; ++i)
        {
            ps.position[i] = Vector3f(float(i % 100) * 0.01f, float(i / 100 % 100) * 0.01f, float(i % 7));
            ps.velocity[i] = Vector3f(0.5f, float(i % 3), 0.0f);
            ps.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
            ps.rotation[i] = float(i % 13) * 0.1f;
            ps.size[i] = 0.05f;
            ps.color[i] = ColorRGBA32(255, uint8_t(i), 0, 255);
            ps.randomSeed[i] = uint32_t(i * 2654435761u);
            ps.startLifetime[i] = 5.0f;
            ps.lifetime[i] = 5.0f - float(i % 500) * 0.01f;
        }
        return *system;
    }
    static ParticleSystemRenderer& RendererOf(ParticleSystem& system)
    {
        return *system.GetGameObject().QueryComponent<ParticleSystemRenderer>();
    }
    // One draw as a frame of the player: the draw, then the device's frame end and the memory
    // manager's upkeep.
    void Frame(ParticleSystem& system)
    {
        RendererOf(system).Render(0, pass);
        NextDeviceFrame();
    }
    // Best of `batches` of `frames` draws: particles per millisecond.
    double PerMs(ParticleSystem& system, int batches, int frames)
    {
        double best = 0.0;
        for (int b = 0; b < batches; ++b)
        {
            const double start = ThreadSeconds();
            for (int f = 0; f < frames; ++f)
                Frame(system);
            const double seconds = ThreadSeconds() - start;
            if (seconds > 0.0)
                best = std::max(best, double(system.GetParticleCount()) * frames / (seconds * 1e3));
        }
        return best;
    }
};

void BM_BillboardQuads100kAgainst10k(benchmark::State& state)
{
    const bool smoke = IsBenchmarkSmokeRun();
    const size_t small = smoke ? 1000 : 10000, large = smoke ? 10000 : 100000;
    const int batches = smoke ? 2 : 8, frames = smoke ? 2 : 20;
    DrawWorld world;
    double perMsSmall = 0.0, perMsLarge = 0.0, memcpyPerMs = 0.0, spread = 0.0;
    double modePerMs[4] = {};
    for (auto _ : state)
    {
        ParticleSystem& a = world.NewSystem(small, kSRMBillboard);
        ParticleSystem& b = world.NewSystem(large, kSRMBillboard);
        for (int f = 0; f < 3; ++f)
        {
            world.Frame(a);
            world.Frame(b);
        }
        perMsSmall = world.PerMs(a, batches, frames);
        perMsLarge = world.PerMs(b, batches, frames);
        double fastest = 0.0, slowest = 0.0;
        for (int mode = kSRMBillboard; mode <= kSRMBillboardFixedVertical; ++mode)
        {
            DrawWorld::RendererOf(a).SetRenderModeSetting(mode);
            world.Frame(a);
            const double perMs = world.PerMs(a, batches, frames);
            modePerMs[mode] = perMs;
            fastest = std::max(fastest, perMs);
            slowest = slowest == 0.0 ? perMs : std::min(slowest, perMs);
        }
        spread = slowest > 0.0 ? fastest / slowest : 0.0;

        // The same bytes copied: 208 a particle.
        const size_t bytes = large * 4 * sizeof(ParticleSystemVertex);
        std::vector<unsigned char> from(bytes, 1), to(bytes);
        for (int b2 = 0; b2 < batches; ++b2)
        {
            const double start = ThreadSeconds();
            for (int f = 0; f < frames; ++f)
            {
                std::memcpy(to.data(), from.data(), bytes);
                benchmark::ClobberMemory();
            }
            const double seconds = ThreadSeconds() - start;
            if (seconds > 0.0)
                memcpyPerMs = std::max(memcpyPerMs, double(large) * frames / (seconds * 1e3));
        }
        DestroyObjectHighLevel(a.GetGameObjectPtr());
        DestroyObjectHighLevel(b.GetGameObjectPtr());
    }
    state.counters["quads_per_ms_10k"] = perMsSmall;
    state.counters["quads_per_ms_100k"] = perMsLarge;
    state.counters["ratio_100k_over_10k"] = perMsSmall > 0.0 ? perMsLarge / perMsSmall : 0.0;
    state.counters["ratio_100k_over_10k_goal"] = 0.8; // at least
    state.counters["mode_spread"] = spread;
    state.counters["mode0_billboard_per_ms"] = modePerMs[0];
    state.counters["mode1_stretched_per_ms"] = modePerMs[1];
    state.counters["mode2_horizontal_per_ms"] = modePerMs[2];
    state.counters["mode3_vertical_per_ms"] = modePerMs[3];
    state.counters["mode_spread_goal"] = 2; // at most
    state.counters["over_memcpy"] = perMsLarge > 0.0 ? memcpyPerMs / perMsLarge : 0.0;
}
BENCHMARK(BM_BillboardQuads100kAgainst10k)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DrawsAndHeapCallsPerFrame(benchmark::State& state)
{
    const size_t count = IsBenchmarkSmokeRun() ? 10000 : 100000;
    DrawWorld world;
    ParticleSystem& system = world.NewSystem(count, kSRMBillboard);
    for (int f = 0; f < 10; ++f)
        world.Frame(system);
    long frames = 0;
    const long heapBefore = gProcessHeapCalls.load();
    MemoryManager& memory = GetMemoryManager();
    const uint64_t callsBefore = memory.GetAllocationCallCount();
    const uint64_t tempBefore = memory.GetTempAllocationCallCount();
    ResetGLCallCounts();
    SetGLCallCounting(true);
    for (auto _ : state)
    {
        world.Frame(system);
        ++frames;
    }
    SetGLCallCounting(false);
    const long heapCalls = gProcessHeapCalls.load() - heapBefore;
    const double draws = double(GetGLCallCount(kGL_DrawArrays) + GetGLCallCount(kGL_DrawElements)) / double(frames);
    state.counters["draws_per_frame"] = draws;
    state.counters["particles_per_draw"] = draws > 0.0 ? double(count) / draws : 0.0;
    state.counters["full_chunk_goal"] = double(kMaxParticlesPerQuadChunk);
    state.counters["heap_calls_per_frame"] = double(heapCalls) / double(frames);
    state.counters["heap_calls_goal"] = 0;
    const uint64_t temp = memory.GetTempAllocationCallCount() - tempBefore;
    state.counters["engine_allocations_outside_temp_per_frame"] =
        double(memory.GetAllocationCallCount() - callsBefore - temp) / double(frames);
    DestroyObjectHighLevel(system.GetGameObjectPtr());
}
BENCHMARK(BM_DrawsAndHeapCallsPerFrame)->Unit(benchmark::kMillisecond);

void BM_SortAgainstStdSortAndPermutation(benchmark::State& state)
{
    const size_t count = 10000;
    const int rounds = IsBenchmarkSmokeRun() ? 2 : 30;
    DrawWorld world;
    ParticleSystem& system = world.NewSystem(count, kSRMBillboard);
    const ParticleSystemParticles original = system.GetParticles();
    const Matrix4x4f& view = world.camera->GetWorldToCameraMatrix();
    double sortSeconds = 0.0, baselineSeconds = 0.0;
    for (auto _ : state)
    {
        for (int r = 0; r < rounds; ++r)
        {
            ParticleSystemParticles ps = original;
            const double start = ThreadSeconds();
            ParticleSystemRenderer::Sort(view, ps, kSSMByDistance, nullptr, false);
            sortSeconds += ThreadSeconds() - start;
            benchmark::DoNotOptimize(ps.position.data());
        }
        for (int r = 0; r < rounds; ++r)
        {
            ParticleSystemParticles ps = original;
            ParticleSystemParticles out = original;
            const double start = ThreadSeconds();
            std::vector<std::pair<int, int>> keys(count);
            const float* m = view.GetPtr();
            for (size_t i = 0; i < count; ++i)
            {
                const Vector3f& p = ps.position[i];
                keys[i] = {int(40000.0f * (m[2] * p.x + m[6] * p.y + m[10] * p.z)), int(i)};
            }
            std::sort(keys.begin(), keys.end());
            // One pass gathering every particle's arrays into its sorted place.
            for (size_t j = 0; j < count; ++j)
            {
                const size_t i = size_t(keys[j].second);
                out.position[j] = ps.position[i];
                out.velocity[j] = ps.velocity[i];
                out.animatedVelocity[j] = ps.animatedVelocity[i];
                out.rotation[j] = ps.rotation[i];
                out.size[j] = ps.size[i];
                out.color[j] = ps.color[i];
                out.randomSeed[j] = ps.randomSeed[i];
                out.lifetime[j] = ps.lifetime[i];
                out.startLifetime[j] = ps.startLifetime[i];
            }
            baselineSeconds += ThreadSeconds() - start;
            benchmark::DoNotOptimize(out.position.data());
        }
    }
    state.counters["sort_over_baseline"] = baselineSeconds > 0.0 ? sortSeconds / baselineSeconds : 0.0;
    state.counters["sort_over_baseline_goal"] = 3; // at most
    DestroyObjectHighLevel(system.GetGameObjectPtr());
}
BENCHMARK(BM_SortAgainstStdSortAndPermutation)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
