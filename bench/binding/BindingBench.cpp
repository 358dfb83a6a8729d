// Costs of the binding frame, each against a baseline measured in the same run: an internal-call
// round trip through its resolved slot against calling the body directly, the null test of a live
// engine-object reference against a plain pointer test, and value-type operators against the
// same float arithmetic written out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/Math/Vector3.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/math/Quaternion.h"
#include "scripting-api/math/Vector.h"

namespace
{
using Clock = std::chrono::steady_clock;

// A stand-in engine transform: a game object with a position.
class StandInTransform : public GameObject
{
public:
    StandInTransform() : GameObject(kMemBaseObject, kCreateObjectDefault) {}
    Vector3f m_Position{1, 2, 3};
};

// The Transform getter body: unwrap `this`, copy the position out.
__attribute__((noinline)) void Transform_CUSTOM_INTERNAL_get_position(BraskObject* self, Vector3f* value)
{
    *value = static_cast<StandInTransform&>(ReadOnlyScriptingObjectOfType<GameObject>(self).GetReference()).m_Position;
}

// Shared by the two benchmarks that need an engine object. Nothing deletes the transform, so its
// pointer holds for the whole run.
struct Setup
{
    StandInTransform* transform;
    KestoEngine::Object* handle;
};
// The local static runs its lambda on the first call only, so the runtime is started and the
// getter registered once, whichever benchmark asks first.
Setup& GetSetup()
{
    static Setup setup = [] {
        brask_init("BRASK Root Domain");
        KestoEngine::RegisterCoreScriptingClasses();
        // Registered under the bare method name, while the slot in the round-trip benchmark adds a
        // parameter list: the part before the parenthesis must stay the same in both, and this
        // must run before that slot resolves.
        InternalCalls::Add("KestoEngine.Transform::INTERNAL_get_position",
                           (const void*)&Transform_CUSTOM_INTERNAL_get_position);
        Setup s;
        s.transform = new StandInTransform;
        s.handle = brask::NewObject<KestoEngine::Object>();
        // The getter body reaches m_Position by unwrapping the handle, so the wrapper has to be
        // tied to the transform before any call.
        Scripting::SetCachedPtrOnScriptingWrapper(s.handle, s.transform);
        Scripting::SetInstanceIDOnScriptingWrapper(s.handle, -12);
        return s;
    }();
    return setup;
}

// Runs both loops batch by batch and reports the ratio of the fastest batches.
template <class Measured, class Baseline> void Compare(benchmark::State& state, Measured measured, Baseline baseline)
{
    constexpr int kBatch = 4096;
    double best = 1e30, bestBase = 1e30;
    for (auto _ : state)
    {
        // t1 ends one loop and starts the other, so each baseline batch runs right after its
        // measured batch and under much the same machine load.
        auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            measured();
        auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            baseline();
        auto t2 = Clock::now();
        // The two minima are kept apart and may come from different iterations.
        best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count());
        bestBase = std::min(bestBase, std::chrono::duration<double, std::nano>(t2 - t1).count());
    }
    state.counters["ns_per_call"] = best / kBatch;
    state.counters["baseline_ns"] = bestBase / kBatch;
    // The batch size cancels out here: fastest batches of 8192 ns and 4096 ns give 2 ns and 1 ns
    // per call and a ratio of 2.
    state.counters["ratio"] = best / bestBase;
}

void BM_InternalCallRoundTripVsDirectBody(benchmark::State& state)
{
    Setup& s = GetSetup();
    static ICallSlot<void (*)(BraskObject*, Vector3f*)> slot{
        nullptr, "KestoEngine.Transform::INTERNAL_get_position(KestoEngine.Vector3&)"};
    // Resolves the slot before timing starts, so the name lookup is not charged to the first
    // batch.
    slot.Get();
    Vector3f out;
    Compare(
        state,
        [&] {
            // Makes the compiler assume the slot's pointer may have changed, so it cannot carry
            // the value over from the previous pass.
            benchmark::DoNotOptimize(slot.function);
            slot.Get()(s.handle, &out);
            benchmark::DoNotOptimize(out);
        },
        [&] {
            Transform_CUSTOM_INTERNAL_get_position(s.handle, &out);
            benchmark::DoNotOptimize(out);
        });
}
BENCHMARK(BM_InternalCallRoundTripVsDirectBody)->Iterations(200);

void BM_LiveHandleNullTestVsPointerTest(benchmark::State& state)
{
    Setup& s = GetSetup();
    // Holds the same object as raw, so the two loops differ only in which comparison runs.
    brask::Ref<KestoEngine::Object> ref = s.handle;
    KestoEngine::Object* raw = s.handle;
    Compare(
        state,
        [&] {
            benchmark::DoNotOptimize(ref);
            bool isNull = ref == nullptr;
            benchmark::DoNotOptimize(isNull);
        },
        [&] {
            benchmark::DoNotOptimize(raw);
            bool isNull = raw == nullptr;
            benchmark::DoNotOptimize(isNull);
        });
}
BENCHMARK(BM_LiveHandleNullTestVsPointerTest)->Iterations(200);

void BM_VectorAndQuaternionOperatorsVsWrittenOut(benchmark::State& state)
{
    using namespace KestoEngine;
    Vector3 a(1, 2, 3), b(0.5f, 0.25f, 2);
    Quaternion q(0.1f, 0.2f, 0.3f, 0.927f);
    float x = 1, y = 2, z = 3;
    Compare(
        state,
        [&] {
            // Hiding a in both loops stops either result from being computed once and reused. With
            // these inputs the vector to rotate is (0.25, 0.875, 0.5).
            benchmark::DoNotOptimize(a);
            Vector3 r = q * ((a + b) * 0.5f - b);
            benchmark::DoNotOptimize(r);
        },
        [&] {
            benchmark::DoNotOptimize(a);
            const float px = (a.x + b.x) * 0.5f - b.x, py = (a.y + b.y) * 0.5f - b.y, pz = (a.z + b.z) * 0.5f - b.z;
            const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
            const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2, xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
            const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
            // Each of the three lines is one row of the rotation matrix built from the doubled
            // products above, which holds for a quaternion of about unit length; q's squared
            // length is about 0.999.
            x = (1.0f - (yy + zz)) * px + (xy - wz) * py + (xz + wy) * pz;
            y = (xy + wz) * px + (1.0f - (xx + zz)) * py + (yz - wx) * pz;
            z = (xz - wy) * px + (yz + wx) * py + (1.0f - (xx + yy)) * pz;
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(y);
            benchmark::DoNotOptimize(z);
        });
}
BENCHMARK(BM_VectorAndQuaternionOperatorsVsWrittenOut)->Iterations(200);
} // namespace
