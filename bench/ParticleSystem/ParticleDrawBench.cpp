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
// - particles_per_draw: particles per GL draw call at 100,000 (5,333 for every full chunk:
//   the count over the draws); draws_per_frame (goal: the full chunks and one for the rest); heap_calls_per_frame:
//   process heap calls of a draw after warm-up (goal: 0).
// - geometry_over_bare_loop: the billboard geometry of 100,000 particles written into memory
//   against the bare vertex loop writing the same bytes from the same particles without turning the
//   corners (goal: at most 1.5).
// - sort_over_baseline: Sort of 10,000 particles by depth against std::sort of (key, index) pairs
//   plus one permutation pass over the same arrays (goal: at most 3).
// Each goal is printed beside its figure ("_goal_max", "_goal_min", or "_goal" for an exact count),
// and goal_met is 1 when the run met them all.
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
#include "bench/Support/GoalCounter.h"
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
    BenchGoals goals(state);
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
    goals.AtLeast("ratio_100k_over_10k", perMsSmall > 0.0 ? perMsLarge / perMsSmall : 0.0, 0.8);
    goals.AtMost("mode_spread", spread, 2);
    state.counters["mode0_billboard_per_ms"] = modePerMs[0];
    state.counters["mode1_stretched_per_ms"] = modePerMs[1];
    state.counters["mode2_horizontal_per_ms"] = modePerMs[2];
    state.counters["mode3_vertical_per_ms"] = modePerMs[3];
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
    BenchGoals goals(state);
    for (auto _ : state)
    {
        world.Frame(system);
        ++frames;
    }
    SetGLCallCounting(false);
    const long heapCalls = gProcessHeapCalls.load() - heapBefore;
    const double draws = double(GetGLCallCount(kGL_DrawArrays) + GetGLCallCount(kGL_DrawElements)) / double(frames);
    // Every chunk full but the last: as many draws as full chunks, and one for the rest.
    goals.Exactly("draws_per_frame", draws,
                  double((count + kMaxParticlesPerQuadChunk - 1) / kMaxParticlesPerQuadChunk));
    state.counters["particles_per_draw"] = draws > 0.0 ? double(count) / draws : 0.0;
    goals.AtMost("heap_calls_per_frame", double(heapCalls) / double(frames), 0);
    const uint64_t temp = memory.GetTempAllocationCallCount() - tempBefore;
    state.counters["engine_allocations_outside_temp_per_frame"] =
        double(memory.GetAllocationCallCount() - callsBefore - temp) / double(frames);
    DestroyObjectHighLevel(system.GetGameObjectPtr());
}
BENCHMARK(BM_DrawsAndHeapCallsPerFrame)->Unit(benchmark::kMillisecond);

// The bare vertex loop: each particle's view-space centre and its four corners at half its size,
// with its colour, one normal and the corners' texture coordinates, the same 208 bytes a particle
// as the geometry writes, without turning the corners.
void BareVertexLoop(ParticleSystemVertex* out, const ParticleSystemParticles& ps,
                    const ParticleSystemParticlesTempData& temp, size_t count, const Matrix4x4f& worldView,
                    const Vector3f& normal)
{
    const Vector2f uv[4] = {Vector2f(0.0f, 1.0f), Vector2f(1.0f, 1.0f), Vector2f(1.0f, 0.0f), Vector2f(0.0f, 0.0f)};
    const Vector3f corner[4] = {Vector3f(-1.0f, 1.0f, 0.0f), Vector3f(1.0f, 1.0f, 0.0f), Vector3f(1.0f, -1.0f, 0.0f),
                                Vector3f(-1.0f, -1.0f, 0.0f)};
    for (size_t i = 0; i < count; ++i, out += 4)
    {
        const Vector3f p = worldView.MultiplyPoint3(ps.position[i]);
        const float h = temp.size[i] * 0.5f;
        for (int k = 0; k < 4; ++k)
        {
            out[k].vert = p + corner[k] * h;
            out[k].normal = normal;
            out[k].color = temp.color[i];
            out[k].uv = uv[k];
            out[k].tangent = Vector4f(uv[k].x, uv[k].y, 0.0f, 0.0f);
        }
    }
}

// The billboard geometry of a renderer's particles, written into memory as a frame's draw writes it
// (every particle turned by its rotation), against the bare vertex loop over the same particles
// (goal: at most 1.5), the best of alternating batches of each.
void BM_GeometryAgainstBareVertexLoop(benchmark::State& state)
{
    const bool smoke = IsBenchmarkSmokeRun();
    const size_t count = smoke ? 10000 : 100000;
    const int batches = smoke ? 2 : 10, frames = smoke ? 2 : 10;
    DrawWorld world;
    ParticleSystem& system = world.NewSystem(count, kSRMBillboard);
    const ParticleSystemParticles& ps = system.GetParticles();
    std::vector<ColorRGBA32> colors(count);
    std::vector<float> sizes(count);
    for (size_t i = 0; i < count; ++i)
    {
        colors[i] = ps.color[i];
        sizes[i] = ps.size[i];
    }
    ParticleSystemParticlesTempData temp;
    temp.color = colors.data();
    temp.size = sizes.data();
    temp.particleCount = count;
    ParticleSystemRendererData data;
    data.renderMode = kSRMBillboard;
    ParticleSystemCameraInput camera;
    camera.viewMatrix = world.camera->GetWorldToCameraMatrix();
    camera.farPlaneWidth = world.camera->CalculateFarPlaneWorldSpaceLength();
    camera.farClip = world.camera->GetFar();
    camera.orthographic = true;
    ParticleSystemGeomConstInputData constants;
    FillParticleSystemGeomConstInputData(constants, camera, data, 1, 1, false);
    Matrix4x4f viewToWorld;
    InvertMatrix4x4_General3D(camera.viewMatrix.GetPtr(), viewToWorld.GetPtr());
    ParticleRotationCache rotations;
    std::vector<ParticleSystemVertex> out(count * 4);
    double geometry = 0.0, bare = 0.0;
    BenchGoals goals(state);
    for (auto _ : state)
    {
        for (int b = 0; b < batches; ++b)
        {
            double start = ThreadSeconds();
            for (int f = 0; f < frames; ++f)
            {
                DrawParticlesInternal(out.data(), constants, data, ps, temp, 0, count, camera.viewMatrix, viewToWorld,
                                      &rotations);
                benchmark::ClobberMemory();
            }
            const double g = ThreadSeconds() - start;
            start = ThreadSeconds();
            for (int f = 0; f < frames; ++f)
            {
                BareVertexLoop(out.data(), ps, temp, count, camera.viewMatrix, constants.normalBase);
                benchmark::ClobberMemory();
            }
            const double l = ThreadSeconds() - start;
            geometry = b == 0 ? g : std::min(geometry, g);
            bare = b == 0 ? l : std::min(bare, l);
        }
        goals.AtMost("geometry_over_bare_loop", bare > 0.0 ? geometry / bare : 0.0, 1.5);
        state.counters["geometry_ns_per_particle"] = geometry / (double(frames) * double(count)) * 1e9;
    }
    DestroyObjectHighLevel(system.GetGameObjectPtr());
}
BENCHMARK(BM_GeometryAgainstBareVertexLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SortAgainstStdSortAndPermutation(benchmark::State& state)
{
    const size_t count = 10000;
    const int rounds = IsBenchmarkSmokeRun() ? 2 : 30;
    DrawWorld world;
    ParticleSystem& system = world.NewSystem(count, kSRMBillboard);
    const ParticleSystemParticles original = system.GetParticles();
    const Matrix4x4f& view = world.camera->GetWorldToCameraMatrix();
    double sortSeconds = 0.0, baselineSeconds = 0.0;
    BenchGoals goals(state);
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
    goals.AtMost("sort_over_baseline", baselineSeconds > 0.0 ? sortSeconds / baselineSeconds : 0.0, 3);
    DestroyObjectHighLevel(system.GetGameObjectPtr());
}
BENCHMARK(BM_SortAgainstStdSortAndPermutation)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
