// The legacy animation component's frame step: UpdateAnimation of 8 looping states over 100 bound
// float curves (each state samples every curve), against a plain loop that evaluates the same
// curves clamped and sums them weighted (goal: update_over_plain <= 2.5, in curves sampled per
// microsecond); the optimized blend against the generic one forced by the test hook (goal:
// optimized_over_generic >= 1.5); and the process heap calls and curve binds of a steady frame
// (goal: both 0).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/ThreadTime.h"
#include "tests/Support/AnimationClipFixtures.h"
#include "tests/Support/FrameManagers.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
// One lazily built world is shared by all iterations, and its clock only moves forward. Each
// iteration times the component's update, then the plain loop over the same curves, then the
// update with the generic blend forced and again without it, and last inspects a single frame. The
// step of 1/64 is exact in binary, so the clock gathers no rounding error, and 256 steps make 4
// seconds, or four passes over the one-second clips.
constexpr int kStates = 8;
constexpr int kCurves = 100;
constexpr int kFrames = 256;
constexpr double kFrame = 1.0 / 64;

// State kept between calls: now is the time last given to the component, and clips lets the plain
// loop reach the curves that the states play.
struct World
{
    GameObject* root = nullptr;
    Animation* animation = nullptr;
    std::vector<AnimationClip*> clips;
    double now = 16;
};

// The static local is built on the first call, outside any timed section, and returned by
// reference so that changes to now persist.
World& TheWorld()
{
    static World world = [] {
        InitializeEngineClassesOnce(false);
        InstallFrameManagers();
        World w;
        w.root = NewGameObjectWithTransform("Root");
        for (int c = 0; c < kCurves; ++c)
            NewGameObjectWithTransform(("c" + std::to_string(c)).c_str(), true, w.root);
        w.animation = static_cast<Animation*>(AddComponent(*w.root, ClassID(Animation)));
        Animation::Animations references;
        for (int s = 0; s < kStates; ++s)
        {
            auto* clip = static_cast<AnimationClip*>(Object::Produce(ClassID(AnimationClip)));
            clip->Reset();
            clip->SetName(("s" + std::to_string(s)).c_str());
            clip->SetWrapMode(kWrapModeLoop);
            for (int c = 0; c < kCurves; ++c)
            {
                AnimationClip::FloatCurve curve;
                // Must equal the name of a child made above. All eight clips animate the same 100
                // properties, so each property blends eight curves.
                curve.path = "c" + std::to_string(c);
                curve.classID = ClassID(Transform);
                curve.attribute = "m_LocalPosition.x";
                // Five keys from 0 to 1 second, offset by curve and state: for s = 2 and c = 3 the
                // values run from 5 to 9.
                for (int k = 0; k < 5; ++k)
                    curve.curve.GetKeys().push_back(KeyframeTpl<float>(0.25F * float(k), float(k + c + s)));
                clip->GetFloatCurves().push_back(curve);
            }
            // Called once the curves and the wrap mode are in place.
            clip->AwakeFromLoad(kDefaultAwakeFromLoad);
            w.clips.push_back(clip);
            references.push_back(PPtr<AnimationClip>(clip));
        }
        w.animation->SetClips(references);
        for (int s = 0; s < kStates; ++s)
        {
            AnimationState& state = *w.animation->GetStateAtIndex(s);
            state.SetEnabled(true);
            // Eight weights of 1/8 add up to exactly 1, the same weights the plain loop uses.
            state.SetWeight(1.0F / kStates);
        }
        // Takes the first sample during setup, so that it falls outside the measurements.
        w.animation->Sample();
        return w;
    }();
    return world;
}

template <class F> double Seconds(F&& f)
{
    const double start = ThreadSeconds();
    f();
    return ThreadSeconds() - start;
}

// Plays the next 256 frames from wherever the clock stands. The time manager is moved first, so it
// and the component agree on the time of each frame.
double UpdateSeconds(World& w)
{
    return Seconds([&] {
        for (int f = 0; f < kFrames; ++f)
        {
            w.now += kFrame;
            GetTimeManager().SetTime(w.now);
            w.animation->UpdateAnimation(w.now);
        }
    });
}

double PlainSeconds(World& w, float& sink)
{
    // Flattened clip by clip before timing starts, so the curve of state s and target c sits at s
    // * kCurves + c: state 2, target 5 is entry 205. The pointers lead into the clips' own lists,
    // which must not grow meanwhile.
    std::vector<AnimationCurve*> curves;
    for (AnimationClip* clip : w.clips)
        for (AnimationClip::FloatCurve& record : clip->GetFloatCurves())
            curves.push_back(&record.curve);
    float t = 0;
    return Seconds([&] {
        for (int f = 0; f < kFrames; ++f)
        {
            // Wraps by hand to stay below 1: after 63/64 comes 0. The 256 frames thus make four
            // passes, as in the update.
            t = t + float(kFrame) >= 1.0F ? 0.0F : t + float(kFrame);
            for (int c = 0; c < kCurves; ++c)
            {
                float sum = 0;
                for (int s = 0; s < kStates; ++s)
                    sum += curves[size_t(s * kCurves + c)]->EvaluateClamp(t) * (1.0F / kStates);
                // Feeding every sum into the caller's sink keeps the evaluations from being
                // optimized away.
                sink += sum;
            }
        }
    });
}

void BM_LegacyAnimationUpdate(benchmark::State& state)
{
    World& w = TheWorld();
    std::vector<double> ratios, blends;
    float sink = 0;
    long heapCalls = 0;
    int binds = 0;
    for (auto _ : state)
    {
        const double update = UpdateSeconds(w);
        const double plain = PlainSeconds(w, sink);
        ratios.push_back(update / plain);
        // The switch is static, so it must be turned off again before the next update is timed.
        Animation::SetForceGenericBlendForTests(true);
        const double generic = UpdateSeconds(w);
        Animation::SetForceGenericBlendForTests(false);
        // Generic time over optimized time, so a value above 1 means the optimized blend is
        // faster.
        blends.push_back(generic / UpdateSeconds(w));

        // By now this iteration has played 768 frames, so the one inspected here is no first
        // frame. It repeats the step of UpdateSeconds by hand to keep the counters around a single
        // update.
        const long heapBefore = gProcessHeapCalls.load();
        const int bindsBefore = Animation::GetBindCountForTests();
        w.now += kFrame;
        GetTimeManager().SetTime(w.now);
        w.animation->UpdateAnimation(w.now);
        heapCalls = gProcessHeapCalls.load() - heapBefore;
        binds = Animation::GetBindCountForTests() - bindsBefore;
        // 256 frames of 8 states and 100 curves make 204,800 samples, the same number for both
        // loops.
        const double curvesSampled = double(kFrames) * kStates * kCurves;
        state.counters["update_curves_per_us"] = curvesSampled / (update * 1e6);
        state.counters["plain_curves_per_us"] = curvesSampled / (plain * 1e6);
    }
    benchmark::DoNotOptimize(sink);
    // The median of the per-iteration ratios, so one disturbed iteration does not decide the
    // result. The heap and bind counts below come from the last iteration.
    ReportGoal(state, "update_over_plain", Median(ratios), Goal::AtMost, 2.5);
    ReportGoal(state, "optimized_over_generic", Median(blends), Goal::AtLeast, 1.5);
    ReportGoal(state, "steady_frame_heap_calls", double(heapCalls), Goal::AtMost, 0);
    ReportGoal(state, "steady_frame_binds", double(binds), Goal::AtMost, 0);
}
// Five iterations give the medians five ratios each.
BENCHMARK(BM_LegacyAnimationUpdate)->Iterations(5)->Unit(benchmark::kMillisecond);
} // namespace
