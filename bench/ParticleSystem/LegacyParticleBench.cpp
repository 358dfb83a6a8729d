// The legacy particle components on the OpenGL ES 3.0 device over the no-op GL table, one frame
// being the emitters' frame update (emission, animator) and the renderer's draw, then the device
// frame and the memory manager's upkeep, with an exact delta time of 1/60 s. Frames are timed
// from the update to the end of the draw:
// - full_over_tenth: a frame of a full emitter (16,250 live particles) against one of 1,625
//   (goal: at most 11).
// - full_over_plain_loop: the full frame against a plain loop over the same particles that ages,
//   moves and writes four billboard vertices per particle (goal: at most 3).
// - heap_calls_per_frame: process heap calls of a full frame after warm-up (goal: 0).
// - sorted_over_one_pass: the depth sort of an already sorted 16,250 against one pass computing
//   their depths (goal: at most 2).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Input/TimeManager.h"
#include "bench/ParticleSystem/ParticleBenchSupport.h"
#include "bench/ParticleSystem/ParticleDrawWorld.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "tests/Support/FrameManagers.h"

namespace
{

constexpr float kFrame = 1.0f / 60.0f;

struct LegacyWorld : particlebench::DeviceWorld
{
    LegacyWorld()
    {
        InstallFrameManagers();
        GetTimeManager().SetTime(0.0);
        GetTimeManager().SetTime(double(kFrame));
        ResetLegacyParticlesForTests();
    }
    ~LegacyWorld() { ResetLegacyParticlesForTests(); }

    // A full effect of `count` live particles of ten seconds' life, spread in front of the camera,
    // with an animator (force, colour) and a billboard renderer. The capacity reserve comes to count
    // slots (a product just below count); the rate, drawn between the two settings, is above
    // count / 10 a second, so the array stays full and each frame replaces the particles that died.
    ParticleRenderer& NewEffect(size_t count)
    {
        GameObject* go = NewGameObjectWithTransform("effect", false);
        auto* emitter = static_cast<EllipsoidParticleEmitter*>(AddComponent(*go, ClassID(EllipsoidParticleEmitter)));
        emitter->SetEmission(0.2f * float(count), 0.1f * float(count) - 0.05f);
        emitter->SetEnergy(10.0f, 10.0f);
        emitter->SetSize(0.05f, 0.1f);
        emitter->SetEllipsoid(Vector3f(1.0f, 1.0f, 1.0f));
        emitter->SetRndVelocity(Vector3f(0.5f, 0.5f, 0.5f));
        auto* animator = static_cast<ParticleAnimator*>(AddComponent(*go, ClassID(ParticleAnimator)));
        animator->SetForce(Vector3f(0.0f, -1.0f, 0.0f));
        auto* renderer = static_cast<ParticleRenderer*>(AddComponent(*go, ClassID(ParticleRenderer)));
        go->Activate();
        // Filled within about seven seconds; then each frame tops the array up again.
        for (int f = 0; f < 2000 && emitter->GetParticles().size() < count; ++f)
            Frame(*renderer);
        return *renderer;
    }
    // One frame: the emitters' update and the renderer's draw, then the device's frame end. Answers
    // the processor seconds of the update and the draw, whose heap calls go to ownHeapCalls.
    double Frame(ParticleRenderer& renderer)
    {
        const long before = gProcessHeapCalls.load();
        const double start = ThreadSeconds();
        ParticleEmitter::UpdateAllParticleSystems();
        renderer.Render(0, pass);
        const double seconds = ThreadSeconds() - start;
        ownHeapCalls += gProcessHeapCalls.load() - before;
        NextDeviceFrame();
        return seconds;
    }
    // Best seconds of update and draw per frame over `batches` of `frames`.
    double SecondsPerFrame(ParticleRenderer& renderer, int batches, int frames)
    {
        double best = 1e30;
        for (int b = 0; b < batches; ++b)
        {
            double seconds = 0.0;
            for (int f = 0; f < frames; ++f)
                seconds += Frame(renderer);
            best = std::min(best, seconds / frames);
        }
        return best;
    }
    long ownHeapCalls = 0;
};

ParticleEmitter& EmitterOf(ParticleRenderer& renderer)
{
    return *renderer.GetGameObject().QueryComponent<ParticleEmitter>();
}

// Ages, moves and writes a camera-facing square per particle: the least a frame must do.
void PlainLoop(std::vector<Particle>& particles, LegacyParticleVertex* out, const Matrix4x4f& view, float dt)
{
    for (Particle& p : particles)
    {
        p.energy -= dt;
        p.position += p.velocity * dt;
        const Vector3f c = view.MultiplyPoint3(p.position);
        const float h = p.size * 0.5f;
        const Vector3f corners[4] = {
            {c.x - h, c.y + h, c.z}, {c.x + h, c.y + h, c.z}, {c.x + h, c.y - h, c.z}, {c.x - h, c.y - h, c.z}};
        const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int k = 0; k < 4; ++k, ++out)
        {
            out->position = corners[k];
            out->normal = Vector3f(0.0f, 0.0f, 1.0f);
            out->color = p.color;
            out->u = uv[k][0];
            out->v = uv[k][1];
        }
    }
    benchmark::ClobberMemory();
}

void BM_FullEmitterFrame(benchmark::State& state)
{
    const bool smoke = IsBenchmarkSmokeRun();
    const int batches = smoke ? 1 : 20, frames = smoke ? 2 : 30;
    LegacyWorld world;
    double full = 0.0, tenth = 0.0, plain = 1e30, heapPerFrame = 0.0, ownHeapPerFrame = 0.0;
    size_t fullCount = 0, tenthCount = 0;
    for (auto _ : state)
    {
        // One effect at a time: the device's buffer pool then sees one chunk size, as in play.
        ParticleRenderer& large = world.NewEffect(kMaxNumParticles);
        full = world.SecondsPerFrame(large, batches, frames);
        fullCount = EmitterOf(large).GetParticles().size();
        const long heapBefore = gProcessHeapCalls.load();
        world.ownHeapCalls = 0;
        for (int f = 0; f < frames; ++f)
            world.Frame(large);
        heapPerFrame = double(gProcessHeapCalls.load() - heapBefore) / double(frames);
        ownHeapPerFrame = double(world.ownHeapCalls) / double(frames);
        std::vector<Particle> copy(EmitterOf(large).GetParticles().begin(), EmitterOf(large).GetParticles().end());
        DestroyObjectHighLevel(large.GetGameObjectPtr());

        std::vector<LegacyParticleVertex> vertices(copy.size() * 4);
        const Matrix4x4f view = world.camera->GetWorldToCameraMatrix();
        for (int b = 0; b < batches; ++b)
        {
            const double start = ThreadSeconds();
            for (int f = 0; f < frames; ++f)
                PlainLoop(copy, vertices.data(), view, kFrame);
            plain = std::min(plain, (ThreadSeconds() - start) / frames);
        }

        ParticleRenderer& small = world.NewEffect(kMaxNumParticles / 10);
        tenth = world.SecondsPerFrame(small, batches, frames);
        tenthCount = EmitterOf(small).GetParticles().size();
        DestroyObjectHighLevel(small.GetGameObjectPtr());
    }
    state.counters["full_particles"] = double(fullCount);
    state.counters["tenth_particles"] = double(tenthCount);
    state.counters["full_frame_us"] = full * 1e6;
    state.counters["tenth_frame_us"] = tenth * 1e6;
    state.counters["plain_loop_us"] = plain * 1e6;
    ReportGoal(state, "full_over_tenth", tenth > 0.0 ? full / tenth : 0.0, Goal::AtMost, 11);
    ReportGoal(state, "full_over_plain_loop", plain > 0.0 ? full / plain : 0.0, Goal::AtMost, 3);
    // The whole frame, the device's frame end included, and the emitters' update and the draw alone.
    ReportGoal(state, "heap_calls_per_frame", heapPerFrame, Goal::AtMost, 0);
    state.counters["update_and_draw_heap_calls_per_frame"] = ownHeapPerFrame;
}
BENCHMARK(BM_FullEmitterFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SortedInputCostsOnePass(benchmark::State& state)
{
    const int rounds = IsBenchmarkSmokeRun() ? 2 : 50;
    const Matrix4x4f view = Matrix4x4f::identity;
    ParticleArray particles(kMemParticles);
    for (size_t i = 0; i < kMaxNumParticles; ++i)
    {
        Particle p{};
        p.position = Vector3f(float(i % 100), 0.0f, float(i) * 0.001f);
        particles.push_back(p);
    }
    std::vector<float> depths(particles.size());
    double sortSeconds = 1e30, passSeconds = 1e30;
    for (auto _ : state)
    {
        for (int r = 0; r < rounds; ++r)
        {
            double start = ThreadSeconds();
            SortParticlesByDepth(particles, view);
            sortSeconds = std::min(sortSeconds, ThreadSeconds() - start);
            start = ThreadSeconds();
            for (size_t i = 0; i < particles.size(); ++i)
            {
                const Vector3f& p = particles[i].position;
                depths[i] = view.Get(2, 0) * p.x + view.Get(2, 1) * p.y + view.Get(2, 2) * p.z;
            }
            benchmark::DoNotOptimize(depths.data());
            benchmark::ClobberMemory();
            passSeconds = std::min(passSeconds, ThreadSeconds() - start);
        }
    }
    ParticleRenderer::ReleaseDepthScratch();
    ReportGoal(state, "sorted_over_one_pass", passSeconds > 0.0 ? sortSeconds / passSeconds : 0.0, Goal::AtMost, 2);
}
BENCHMARK(BM_SortedInputCostsOnePass)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
