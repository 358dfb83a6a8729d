// Particle systems in the world, in the calling thread's processor time:
// - procedural_over_incremental: Simulate(10, true) of a system of about 1,000 particles stepped
//   one fixed step at a time (barred from the closed form by an inert external-forces module)
//   over the same system fast-forwarded in closed form (goal: at least 10).
// - world collisions of 10,000 particles at medium quality (1) against a real box collider:
//   rays_per_frame (never above raycast_budget), particles_per_ms of the collision step, and
//   cache_share, the share of particles served from the plane cache instead of a ray.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Graphics/ParticleSystem/Modules/CollisionModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ExternalForcesModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "bench/Dynamics/PhysicsBenchWorld.h"
#include "bench/ParticleSystem/ParticleBenchSupport.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
// A stopped local-space system reaching about 1,000 particles: rate 100, lifetime 10, speed 1.
ParticleSystem& NewForwardSystem(bool barred)
{
    GameObject* go = NewGameObjectWithTransform("particles");
    auto* system = static_cast<ParticleSystem*>(Object::Produce(ClassID(ParticleSystem)));
    system->Reset();
    go->AddComponentInternal(system);
    system->GetReadOnlyState().randomSeed = 7;
    system->GetReadOnlyState().playOnAwake = false;
    system->GetReadOnlyState().lengthInSec = 20.0f;
    system->GetEmissionModule().GetEmissionData().rate.scalar = 100.0f;
    system->GetInitialModule().GetLifeTimeCurve().scalar = 10.0f;
    system->GetInitialModule().GetSpeedCurve().scalar = 1.0f;
    system->GetExternalForcesModule().SetEnabled(barred);
    system->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return *system;
}

double SecondsOfSimulate(ParticleSystem& system, int rounds)
{
    double best = 1e30;
    for (int r = 0; r < rounds; ++r)
    {
        const double start = ThreadSeconds();
        system.Simulate(10.0f, true);
        best = std::min(best, ThreadSeconds() - start);
        benchmark::DoNotOptimize(system.GetParticleCount());
    }
    return best;
}

void BM_SimulateProceduralAgainstIncremental(benchmark::State& state)
{
    SetUpPhysicsBenchWorld();
    ParticleSystem& procedural = NewForwardSystem(false);
    ParticleSystem& stepped = NewForwardSystem(true);
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 5;
    double fast = 0.0, slow = 0.0;
    for (auto _ : state)
    {
        fast = SecondsOfSimulate(procedural, rounds);
        slow = SecondsOfSimulate(stepped, rounds);
    }
    state.counters["particles"] = double(procedural.GetParticleCount());
    state.counters["procedural_ms"] = fast * 1e3;
    state.counters["incremental_ms"] = slow * 1e3;
    ReportGoal(state, "procedural_over_incremental", fast > 0.0 ? slow / fast : 0.0, Goal::AtLeast, 10);
    DestroyObjectHighLevel(&procedural.GetGameObject());
    DestroyObjectHighLevel(&stepped.GetGameObject());
}
BENCHMARK(BM_SimulateProceduralAgainstIncremental)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WorldCollisionsAtMediumQuality(benchmark::State& state)
{
    SetUpPhysicsBenchWorld();
    constexpr int kBudget = 4096; // the quality level's particle ray budget of a frame
    const int count = IsBenchmarkSmokeRun() ? 1000 : 10000;
    const int frames = IsBenchmarkSmokeRun() ? 3 : 30;
    GameObject* boxObject = NewGameObjectWithTransform("box");
    boxObject->GetTransformPtr()->SetPosition(Vector3f(0.0f, 0.0f, 1.0f));
    auto* box = static_cast<BoxCollider*>(AddComponent(*boxObject, ClassID(BoxCollider)));
    box->SetSize(Vector3f(20.0f, 20.0f, 0.1f));
    GameObject* go = NewGameObjectWithTransform("particles");
    auto* system = static_cast<ParticleSystem*>(AddComponent(*go, ClassID(ParticleSystem)));
    system->GetReadOnlyState().moveWithTransform = false;
    CollisionModule& collision = system->GetCollisionModule();
    collision.SetEnabled(true);
    collision.type = CollisionModule::kWorldCollision;
    collision.quality = 1;
    collision.energyLossOnCollision = 0.0f;
    collision.collisionMessages = false;
    ParticleSystemParticles& ps = system->GetParticles();
    ParticleSystemState& st = system->GetState();
    size_t maxRays = 0, rays = 0, cached = 0, stepped = 0;
    double seconds = 0.0;
    for (auto _ : state)
    {
        for (int f = 0; f < frames; ++f)
        {
            // A fresh sheet of particles a little short of the box each frame, moving at it.
            ps.array_resize(size_t(count));
            for (int i = 0; i < count; ++i)
            {
                ps.position[i] = Vector3f(0.05f * float(i % 100) - 2.5f, 0.05f * float(i / 100) - 2.5f, 0.9f);
                ps.velocity[i] = Vector3f(0.0f, 0.0f, 5.0f);
                ps.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
                ps.startLifetime[i] = 5.0f;
                ps.lifetime[i] = 4.0f;
            }
            st.rayBudget = kBudget;
            const double start = ThreadSeconds();
            collision.Update(system->GetReadOnlyState(), st, ps, 0, 0.02f);
            seconds += ThreadSeconds() - start;
            maxRays = std::max(maxRays, collision.GetLastRayCount());
            rays += collision.GetLastRayCount();
            cached += collision.GetLastCacheCount();
            stepped += size_t(count);
        }
    }
    state.counters["raycast_budget"] = kBudget;
    state.counters["rays_per_frame_max"] = double(maxRays);
    state.counters["rays_per_frame"] = double(rays) / double(frames);
    state.counters["cache_share"] = stepped > 0 ? double(cached) / double(stepped) : 0.0;
    state.counters["particles_per_ms"] = seconds > 0.0 ? double(stepped) / (seconds * 1e3) : 0.0;
    DestroyObjectHighLevel(go);
    DestroyObjectHighLevel(boxObject);
}
BENCHMARK(BM_WorldCollisionsAtMediumQuality)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
