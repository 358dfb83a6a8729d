// The particle modules' per-particle loops, in the calling thread's processor time (best of
// several batches):
// - velocity_<form>_per_ms_10k, _100k: velocity over lifetime, particles per millisecond in each
//   evaluation form (constant, one polynomial, two polynomials, keyed curves) at 10,000 and
//   100,000 particles; ratio_<form> the 100k rate over the 10k one (goal: at least 0.8, linear).
// - keyed_over_polynomial: the keyed form's time per particle over the one-polynomial form's on
//   the same curve shape (goal: at least 3, the fast path is taken).
// - triangle_placement_64k_over_1k: mesh triangle placement's time per particle on a mesh of
//   about 64,000 triangles over one of 1,000 (goal: at most 2).
// - heap_calls_per_frame: a frame of a system with every motion and look module on, updated and
//   prepared for drawing, after warm-up (goal: 0).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ClampVelocityModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ColorModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ForceModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemCurveEval.h"
#include "Runtime/Graphics/ParticleSystem/Modules/RotationModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/SizeModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/VelocityModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "bench/ParticleSystem/ParticleBenchSupport.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "tests/Runtime/Graphics/ParticleSystem/Modules/ModuleTestParticles.h"
#include "tests/Support/ParticleFrameDriver.h"
#include "tests/Support/TestGameObjects.h"

using particlebench::NewSteadySystem;

namespace
{
using namespace moduletests;

// Particles per millisecond of `work` over `count` particles, best of `batches` of `rounds`.
template <class Work> double PerMs(size_t count, int batches, int rounds, Work work)
{
    // Stays 0 when every batch measures no time, so callers test a rate for being above 0 before
    // they divide by it.
    double best = 0.0;
    for (int b = 0; b < batches; ++b)
    {
        const double start = ThreadSeconds();
        // The clock is read around the whole run of rounds, not around each one, so its resolution
        // and its own cost are spread over many calls.
        for (int r = 0; r < rounds; ++r)
            work();
        const double seconds = ThreadSeconds() - start;
        // Seconds times 1e3 is milliseconds: 10,000 particles over 200 rounds in 0.004 s give
        // 2,000,000 / 4 = 500,000 per ms. The highest rate is kept because a disturbance from
        // outside can only make a batch slower.
        if (seconds > 0.0)
            best = std::max(best, double(count) * rounds / (seconds * 1e3));
    }
    return best;
}

// The same rising shape in each form.
void SetForm(VelocityModule& m, ParticleSystemCurveEvalMode form)
{
    const AnimationCurve lo = Curve({{0, 0, 1}, {1, 1, 1}}), hi = Curve({{0, 1, 2}, {1, 3, 2}});
    // All three axes take the same form, so no axis is evaluated in another way than the one being
    // timed.
    for (MinMaxCurve* c : {&m.x, &m.y, &m.z})
    {
        switch (form)
        {
            case kEMScalar: SetScalar(*c, 2.0f); break;
            case kEMOptimized: SetCurve(*c, hi); break;
            case kEMOptimizedMinMax: SetTwoCurves(*c, lo, hi); break;
            // The keyed form uses the same curve as kEMOptimized and differs only in the flag. The
            // flag is cleared after SetCurve, so whatever that call leaves in it is overwritten.
            default:
                SetCurve(*c, hi);
                c->isOptimizedCurve = false;
                break;
        }
    }
}

void BM_VelocityFormsAt10kAnd100k(benchmark::State& state)
{
    const bool smoke = IsBenchmarkSmokeRun();
    const size_t small = smoke ? 1000 : 10000, large = smoke ? 10000 : 100000;
    const int batches = smoke ? 1 : 7;
    // Indexed by the numeric value of ParticleSystemCurveEvalMode, as perMsLarge is: the order
    // here has to follow the enum, or rates are reported under the wrong name.
    const char* names[4] = {"constant", "polynomial", "two_polynomials", "keyed"};
    double perMsLarge[4] = {};
    for (auto _ : state)
    {
        for (int form = 0; form < 4; ++form)
        {
            VelocityModule velocity;
            SetForm(velocity, ParticleSystemCurveEvalMode(form));
            ParticleSystemReadOnlyState ro;
            ParticleSystemState st;
            double perMs[2] = {};
            for (int k = 0; k < 2; ++k)
            {
                // A smoke run uses 1,000 and 10,000 particles, yet the counters keep their 10k and
                // 100k names.
                const size_t n = k == 0 ? small : large;
                std::vector<float> ages;
                // 97 evenly spaced ages from 0 to 96/97, so the curves are evaluated at many
                // points and never at exactly 1.
                for (int a = 0; a < 97; ++a)
                    ages.push_back(float(a) / 97.0f);
                ParticleSystemParticles ps;
                MakeParticles(ps, n, 1.0f, ages);
                // Both sizes do the same total work in a batch: 2,000,000 / 10,000 = 200 rounds
                // against 2,000,000 / 100,000 = 20. The lower bound of 1 keeps a batch from being
                // empty if n ever exceeds the total.
                const int rounds = int(std::max<size_t>(1, (smoke ? 20000 : 2000000) / n));
                perMs[k] = PerMs(n, batches, rounds, [&] {
                    velocity.Update(ro, st, ps, 0, n);
                    // Makes the result count as used, so the compiler cannot drop the update being
                    // timed.
                    benchmark::DoNotOptimize(ps.animatedVelocity.data());
                });
            }
            perMsLarge[form] = perMs[1];
            const std::string name = std::string("velocity_") + names[form];
            state.counters[name + "_per_ms_10k"] = perMs[0];
            state.counters[name + "_per_ms_100k"] = perMs[1];
            // Both values are rates, so linear cost gives about 1 and a large population that
            // costs more per particle gives less: 450 over 500 is 0.9.
            ReportGoal(state, std::string("ratio_") + names[form], perMs[0] > 0.0 ? perMs[1] / perMs[0] : 0.0,
                       Goal::AtLeast, 0.8);
        }
    }
    // Time per particle is the inverse of the rate, so the polynomial rate goes on top: 600 per ms
    // against 150 per ms means the keyed form takes 4 times as long.
    ReportGoal(state, "keyed_over_polynomial",
               perMsLarge[kEMSlow] > 0.0 ? perMsLarge[kEMOptimized] / perMsLarge[kEMSlow] : 0.0, Goal::AtLeast, 3);
}
BENCHMARK(BM_VelocityFormsAt10kAnd100k)->Iterations(1)->Unit(benchmark::kMillisecond);

// A grid mesh of about `triangles` triangles of varied sizes.
Mesh* GridMesh(int triangles)
{
    // Two triangles a cell, with the side rounded up, so the mesh has a little more than was
    // asked: 1,000 gives side 23 and 1,058 triangles, 64,000 gives side 179 and 64,082.
    const int side = int(std::sqrt(double(triangles) / 2.0)) + 1;
    std::vector<Vector3f> positions;
    // A fixed seed, so a mesh of a given size does not change from run to run.
    Rand r(5);
    // Both loops include `side` itself, since a row of `side` cells needs side + 1 vertices.
    for (int y = 0; y <= side; ++y)
        for (int x = 0; x <= side; ++x)
            positions.push_back(Vector3f(float(x) + 0.4f * r.GetFloat(), 0.0f, float(y) + 0.4f * r.GetFloat()));
    std::vector<uint32_t> indices;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            // The row stride is side + 1. With side 23, the cell at x = 2, y = 1 has a = 26, b =
            // 27, c = 50, d = 51; its triangles (a, b, c) and (b, d, c) share the edge b-c and
            // wind the same way.
            const uint32_t a = uint32_t(y * (side + 1) + x), b = a + 1, c = a + uint32_t(side + 1), d = c + 1;
            for (uint32_t i : {a, b, c, b, d, c})
                indices.push_back(i);
        }
    // The caller has to destroy the returned mesh.
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    mesh->SetIndices(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles);
    return mesh;
}

void BM_TrianglePlacement64kAgainst1k(benchmark::State& state)
{
    // Comes before the first Object::Produce, which creates objects by class id.
    InitializeEngineClassesOnce();
    const bool smoke = IsBenchmarkSmokeRun();
    const size_t n = smoke ? 1000 : 20000;
    const int batches = smoke ? 1 : 7, rounds = smoke ? 1 : 20;
    double perMs[2] = {};
    double triangles[2] = {};
    for (auto _ : state)
    {
        for (int k = 0; k < 2; ++k)
        {
            Mesh* mesh = GridMesh(k == 0 ? 1000 : 64000);
            auto* system = static_cast<ParticleSystem*>(Object::Produce(ClassID(ParticleSystem)));
            ShapeModule& shape = system->GetShapeModule();
            // The shape is fully set before AwakeFromLoad, and all of this stays outside PerMs, so
            // building the mesh is not part of the measured time.
            shape.type = kShapeMesh;
            shape.placementMode = kPlacementTriangle;
            shape.m_Mesh = mesh;
            shape.AwakeFromLoad(system, system->GetReadOnlyState());
            // Read from the module's table, not from the requested number, because GridMesh rounds
            // up.
            triangles[k] = double(shape.GetTriangleTable().size());
            ParticleSystemParticles ps;
            MakeParticles(ps, n, 1.0f, {0.0f});
            ParticleSystemState st;
            perMs[k] = PerMs(n, batches, rounds, [&] {
                shape.Start(system->GetReadOnlyState(), st, ps, Matrix4x4f(), 0, 0.0f);
                benchmark::DoNotOptimize(ps.position.data());
            });
            // The system goes first, as its shape module still points at the mesh. It was never
            // added to a game object, so it is destroyed directly.
            DestroySingleObject(system);
            DestroySingleObject(mesh);
        }
    }
    state.counters["triangles_small"] = triangles[0];
    state.counters["triangles_large"] = triangles[1];
    state.counters["placements_per_ms_1k"] = perMs[0];
    state.counters["placements_per_ms_64k"] = perMs[1];
    // Small rate over large rate is large time over small time: 3,000 against 2,000 placements per
    // ms gives 1.5.
    ReportGoal(state, "triangle_placement_64k_over_1k", perMs[1] > 0.0 ? perMs[0] / perMs[1] : 0.0, Goal::AtMost, 2);
}
BENCHMARK(BM_TrianglePlacement64kAgainst1k)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FrameWithEveryModuleAllocatesNothing(benchmark::State& state)
{
    InitializeEngineClassesOnce();
    const int count = IsBenchmarkSmokeRun() ? 1000 : 10000;
    testsupport::ParticleFrameDriver driver(0);
    ParticleSystem* system = &NewSteadySystem(count);
    // The modules are changed while the system is stopped and cleared, so the particles of the
    // warm-up start with every curve in place.
    system->Stop();
    system->Clear();
    const AnimationCurve rising = Curve({{0, 0, 1}, {1, 1, 1}});
    // The same curve serves as both bounds: this selects the two-curve form without spreading the
    // values.
    SetTwoCurves(system->GetVelocityModule().x, rising, rising);
    SetCurve(system->GetForceModule().y, rising);
    SetCurve(system->GetClampVelocityModule().magnitude, rising, 3.0f);
    SetCurve(system->GetRotationModule().curve, rising);
    SetCurve(system->GetSizeModule().curve, rising);
    system->GetColorModule().gradient.minMaxState = kMMGGradient;
    for (ParticleSystemModule* m : std::initializer_list<ParticleSystemModule*>{
             &system->GetVelocityModule(), &system->GetForceModule(), &system->GetClampVelocityModule(),
             &system->GetRotationModule(), &system->GetSizeModule(), &system->GetColorModule()})
        m->SetEnabled(true);
    system->Play();
    // Off the update list, the system is stepped only by the frame lambda below.
    system->RemoveFromManager();
    // Allocated once, before counting starts, because the lambda hands out raw pointers into these
    // buffers. They must hold at least the live particle count; 64 entries are spare.
    std::vector<ColorRGBA32> colours(size_t(count) + 64);
    std::vector<float> sizes(size_t(count) + 64);
    auto frame = [&] {
        ParticleSystem::Update(*system, 1.0f / 60, false, false);
        ParticleSystemParticlesTempData temp;
        temp.color = colours.data();
        temp.size = sizes.data();
        // The count is read after Update, which can both add and remove particles.
        temp.particleCount = system->GetParticleCount();
        system->UpdateModulesNonIncremental(system->GetParticles(), temp, 0, system->GetParticleCount());
    };
    // 90 frames of 1/60 s are 1.5 s of simulation, so buffers that grow with the population do so
    // before the heap count is first read.
    for (int f = 0; f < 90; ++f)
        frame();
    long frames = 0;
    const long heapBefore = gProcessHeapCalls.load();
    for (auto _ : state)
    {
        frame();
        ++frames;
    }
    // Taken before the counters are filled in, since adding entries to their map allocates too.
    const long heapCalls = gProcessHeapCalls.load() - heapBefore;
    state.counters["particles"] = double(system->GetParticleCount());
    // Divided as doubles, so one call in 1,000 frames shows as 0.001 and still misses the goal of
    // 0.
    ReportGoal(state, "heap_calls_per_frame", double(heapCalls) / double(frames), Goal::AtMost, 0);
    DestroyObjectHighLevel(system->GetGameObjectPtr());
}
// With no fixed iteration count the library chooses how many frames to run and may call the
// function several times, so each call builds and destroys its own system.
BENCHMARK(BM_FrameWithEveryModuleAllocatesNothing)->Unit(benchmark::kMicrosecond);
} // namespace
