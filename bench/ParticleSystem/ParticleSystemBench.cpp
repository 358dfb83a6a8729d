// The particle system's frame update on one looping system at steady population (rate x
// lifetime = count = maxNumParticles), each frame one sub-step of 1/60 s:
// - particles_per_ms_10k, particles_per_ms_100k: particles updated per millisecond (particle x
//   sub-step) of the calling thread's processor time, the system updated on that thread, best of
//   several batches; ratio_100k_over_10k is their ratio (goal: at least 0.8, linear cost).
// - over_plain_soa_integrate: the 100,000-particle update's time per particle against a plain
//   structure-of-arrays update of the same steady population doing the same required work
//   (lifetime down, the dead killed and replaced, position along velocity, the bounds; goal: at
//   most 2).
// - heap_calls_per_frame, engine_allocations_outside_temp_per_frame: through BeginUpdateAll and
//   EndUpdateAll with 4 workers, after warm-up (goal: 0 each).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/ParticleSystem/ParticleBenchSupport.h"
#include "bench/Support/Smoke.h"
#include "tests/Support/ParticleFrameDriver.h"
#include "tests/Support/TestGameObjects.h"

using particlebench::NewSteadySystem;

namespace
{
constexpr float kFrame = 1.0f / 60.0f;

void DestroySystem(ParticleSystem& system)
{
    DestroyObjectHighLevel(system.GetGameObjectPtr());
}

// Best of `batches` of `frames` one-step updates on this thread: particles per millisecond.
double ParticlesPerMs(ParticleSystem& system, int batches, int frames)
{
    double best = 0.0;
    for (int b = 0; b < batches; ++b)
    {
        size_t particles = 0;
        const double start = ThreadSeconds();
        for (int f = 0; f < frames; ++f)
        {
            particles += system.GetParticleCount();
            ParticleSystem::Update(system, kFrame, false, false);
        }
        const double seconds = ThreadSeconds() - start;
        if (seconds > 0.0)
            best = std::max(best, double(particles) / (seconds * 1e3));
    }
    return best;
}

// The plain structure-of-arrays update of `count` particles at the same steady population, the
// same batches, doing the work the system's step requires of it: lifetime down, the dead killed by
// moving the last particle in, position along velocity, the dead replaced by new particles (the
// system's emission), and the bounds of all positions.
double PlainIntegratePerMs(int count, int batches, int frames)
{
    const size_t n = size_t(count);
    std::vector<Vector3f> position(n, Vector3f(0.0f, 0.0f, 0.0f));
    std::vector<Vector3f> velocity(n, Vector3f(0.0f, 1.0f, 0.5f));
    std::vector<float> lifetime(n);
    for (size_t i = 0; i < n; ++i)
        lifetime[i] = float(i + 1) / float(count); // ages spread over one lifetime of 1 s
    double best = 0.0;
    for (int b = 0; b < batches; ++b)
    {
        size_t particles = 0;
        const double start = ThreadSeconds();
        for (int f = 0; f < frames; ++f)
        {
            size_t alive = position.size();
            particles += alive;
            for (size_t i = 0; i < alive; ++i)
                lifetime[i] -= kFrame;
            for (size_t i = 0; i < alive;)
            {
                if (lifetime[i] < 0.0f)
                {
                    --alive;
                    position[i] = position[alive];
                    velocity[i] = velocity[alive];
                    lifetime[i] = lifetime[alive];
                }
                else
                    ++i;
            }
            for (size_t i = 0; i < alive; ++i)
                position[i] += velocity[i] * kFrame;
            for (size_t i = alive; i < n; ++i)
            {
                position[i] = Vector3f(0.0f, 0.0f, 0.0f);
                velocity[i] = Vector3f(0.0f, 1.0f, 0.5f);
                lifetime[i] = 1.0f;
            }
            Vector3f lo = position[0], hi = lo;
            for (size_t i = 1; i < n; ++i)
            {
                lo = Vector3f(std::min(lo.x, position[i].x), std::min(lo.y, position[i].y),
                              std::min(lo.z, position[i].z));
                hi = Vector3f(std::max(hi.x, position[i].x), std::max(hi.y, position[i].y),
                              std::max(hi.z, position[i].z));
            }
            benchmark::DoNotOptimize(lo);
            benchmark::DoNotOptimize(hi);
            benchmark::DoNotOptimize(position.data());
            benchmark::DoNotOptimize(lifetime.data());
        }
        const double seconds = ThreadSeconds() - start;
        if (seconds > 0.0)
            best = std::max(best, double(particles) / (seconds * 1e3));
    }
    return best;
}

void BM_SteadySystem100kAgainst10k(benchmark::State& state)
{
    InitializeEngineClassesOnce();
    const bool smoke = IsBenchmarkSmokeRun();
    const int small = smoke ? 1000 : 10000, large = smoke ? 10000 : 100000;
    const int batches = smoke ? 2 : 8, frames = smoke ? 3 : 30;
    double perMsSmall = 0.0, perMsLarge = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        // The frame driver gives the systems the time manager and an empty update list.
        testsupport::ParticleFrameDriver driver(0);
        ParticleSystem& a = NewSteadySystem(small);
        ParticleSystem& b = NewSteadySystem(large);
        a.RemoveFromManager();
        b.RemoveFromManager();
        // Past one lifetime: the population is steady.
        for (int f = 0; f < 90; ++f)
        {
            ParticleSystem::Update(a, kFrame, false, false);
            ParticleSystem::Update(b, kFrame, false, false);
        }
        perMsSmall = ParticlesPerMs(a, batches, frames);
        perMsLarge = ParticlesPerMs(b, batches, frames);
        plain = PlainIntegratePerMs(large, batches, frames);
        DestroySystem(a);
        DestroySystem(b);
    }
    state.counters["particles_per_ms_10k"] = perMsSmall;
    state.counters["particles_per_ms_100k"] = perMsLarge;
    ReportGoal(state, "ratio_100k_over_10k", perMsSmall > 0.0 ? perMsLarge / perMsSmall : 0.0, Goal::AtLeast, 0.8);
    state.counters["plain_soa_integrate_per_ms"] = plain;
    ReportGoal(state, "over_plain_soa_integrate", perMsLarge > 0.0 ? plain / perMsLarge : 0.0, Goal::AtMost, 2);
}
BENCHMARK(BM_SteadySystem100kAgainst10k)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FrameWithFourWorkersAllocatesNothing(benchmark::State& state)
{
    InitializeEngineClassesOnce();
    const int count = IsBenchmarkSmokeRun() ? 1000 : 10000;
    testsupport::ParticleFrameDriver driver(4);
    ParticleSystem& system = NewSteadySystem(count);
    MemoryManager& memory = GetMemoryManager();
    for (int f = 0; f < 90; ++f)
    {
        driver.Frame(kFrame);
        memory.FrameMaintenance(false);
    }
    long frames = 0;
    const long heapBefore = gProcessHeapCalls.load();
    const uint64_t callsBefore = memory.GetAllocationCallCount();
    const uint64_t tempBefore = memory.GetTempAllocationCallCount();
    for (auto _ : state)
    {
        driver.Frame(kFrame);
        ++frames;
    }
    const long heapCalls = gProcessHeapCalls.load() - heapBefore;
    const uint64_t calls = memory.GetAllocationCallCount() - callsBefore;
    const uint64_t temp = memory.GetTempAllocationCallCount() - tempBefore;
    state.counters["particles"] = double(system.GetParticleCount());
    ReportGoal(state, "heap_calls_per_frame", double(heapCalls) / double(frames), Goal::AtMost, 0);
    ReportGoal(state, "engine_allocations_outside_temp_per_frame", double(calls - temp) / double(frames), Goal::AtMost,
               0);
    DestroySystem(system);
}
BENCHMARK(BM_FrameWithFourWorkersAllocatesNothing)->Unit(benchmark::kMicrosecond);
} // namespace
