// Torvel clip sampling and the per-frame controller driver:
// - a streamed clip of 200 curves played forward in 1/60 s steps over 10 s, against a plain loop
//   over the same cubic segments (goal: forward_ratio <= 2, the streamed time over the loop's;
//   curves sampled per microsecond in streamed_curves_per_us and plain_curves_per_us), and against
//   seeking from the stream's start at every step (goal: seek_ratio >= 10, the seeking time over
//   the forward time);
// - a 200-curve dense clip against a plain lerp over its two frame rows (goal: dense_ratio <= 1.5);
// - 10,000 frames of EvaluateAvatarSM on a two-layer controller with a 2D blend tree: the calls
//   on a counting Torvel allocator (allocator_calls == 0, checked) and the process heap calls
//   (heap_calls == 0, checked).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/torvel/animation/avatar.h"
#include "Runtime/torvel/animation/curvedata.h"
#include "Runtime/torvel/memory.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "bench/torvel/TorvelBenchSupport.h"
#include "tests/Support/TorvelClips.h"
#include "tests/Support/TorvelControllers.h"

namespace
{
using namespace torvel::animation;

using torvelbench::CountingAllocator;
using torvelbench::Seconds;

constexpr std::uint32_t kCurves = 200;
constexpr float kLength = 10.0f;
constexpr float kStep = 1.0f / 60.0f;

// Keys every 0.1 to 0.35 s per curve, the curves' frames interleaved.
std::vector<torvelclips::StreamKey> StreamKeys()
{
    // Keys are added curve by curve with rising times, and each curve gets one at time 0.
    // PlainCurves relies on both: no curve is empty, and no sampled time lies before the first
    // key.
    std::vector<torvelclips::StreamKey> keys;
    for (std::uint32_t c = 0; c < kCurves; ++c)
    {
        // Eleven spacings shared out by curve number: curve 0 has a key every 0.1 s, curve 5 every
        // 0.225 s, curve 10 every 0.35 s, and curve 11 starts again at 0.1 s.
        const float spacing = 0.1f + 0.25f * float(c % 11) / 10.0f;
        for (float t = 0; t < kLength; t += spacing)
            keys.push_back({c, t, 0.01f * float(c % 7), -0.2f, 0.5f + 0.001f * float(c), std::sin(t + float(c))});
    }
    return keys;
}

// The same segments per curve, read with one cursor per curve.
struct PlainCurves
{
    explicit PlainCurves(const std::vector<torvelclips::StreamKey>& keys) : segments(kCurves), cursor(kCurves, 0)
    {
        // Splitting by curve keeps the order of the keys, so each list stays sorted by time, as
        // the cursor search needs.
        for (const torvelclips::StreamKey& k : keys)
            segments[k.curve].push_back(k);
    }
    // Cursors only move forward, so successive calls must not go back in time unless the cursors
    // are reset first.
    void Sample(float t, float* values)
    {
        for (std::uint32_t c = 0; c < kCurves; ++c)
        {
            const std::vector<torvelclips::StreamKey>& s = segments[c];
            std::size_t& i = cursor[c];
            // Stops at the last key not later than t: with keys every 0.1 s, t = 0.25 settles on
            // the key near 0.2. A key exactly at t starts its own segment, and the size test keeps
            // the last segment in use past the final key.
            while (i + 1 < s.size() && s[i + 1].time <= t)
                ++i;
            // The polynomial is in time since the segment's key, so at the key itself the value is
            // just d.
            const float delta = t - s[i].time;
            values[c] = ((s[i].a * delta + s[i].b) * delta + s[i].c) * delta + s[i].d;
        }
    }
    std::vector<std::vector<torvelclips::StreamKey>> segments;
    std::vector<std::size_t> cursor;
};

// Each iteration times three loops over the same clip: streamed forward, plain forward, and
// streamed with a rewind before every sample. The clip memory is shared by the streamed loops, so
// each resets it before use.
void BM_StreamedClipPlayedForward(benchmark::State& state)
{
    const std::vector<torvelclips::StreamKey> keys = StreamKeys();
    torvelclips::ClipSpec spec;
    spec.stream = torvelclips::EncodeStream(keys, kLength + 1);
    spec.streamedCurves = kCurves;
    torvel::memory::ChainedAllocator allocator(1 << 20);
    ClipMuscleConstant* muscle = torvelclips::BuildMuscleClip(allocator, spec);
    const Clip& clip = *muscle->m_Clip;
    ClipMemory* memory = CreateClipMemory(clip, kCurves, allocator);
    ClipOutput* output = CreateClipOutput(kCurves, allocator);
    std::vector<float> plain(kCurves);
    PlainCurves curves(keys);
    // In single precision the quotient lands just below 600 and the cast truncates, giving 599
    // steps; the last sampled time is 598/60, about 9.97 s.
    const int steps = int(kLength / kStep);
    const int seekSteps = IsBenchmarkSmokeRun() ? 20 : steps;
    double streamed = 0, baseline = 0, seeking = 0;
    long samples = 0;
    for (auto _ : state)
    {
        streamed += Seconds([&] {
            ClipInput input;
            // Puts the cache back at the start of the stream, before any sample time. The seeking
            // loop of the previous iteration leaves it elsewhere. Within this loop it is not
            // touched again, so each step continues from the one before.
            memory->m_StreamedClipCache.time = -std::numeric_limits<float>::infinity();
            memory->m_StreamedClipCache.readByteOffset = 0;
            for (int i = 0; i < steps; ++i)
            {
                input.m_Time = float(i) * kStep;
                EvaluateClip(clip, input, *memory, *output);
                benchmark::DoNotOptimize(output->m_Values[i % kCurves]);
            }
        });
        // The previous iteration left the cursors at the end of the clip, and Sample cannot move
        // them back. The reset stays outside the timed part.
        std::fill(curves.cursor.begin(), curves.cursor.end(), 0);
        baseline += Seconds([&] {
            for (int i = 0; i < steps; ++i)
            {
                curves.Sample(float(i) * kStep, plain.data());
                benchmark::DoNotOptimize(plain[std::size_t(i) % kCurves]);
            }
        });
        seeking += Seconds([&] {
            ClipInput input;
            for (int i = 0; i < seekSteps; ++i)
            {
                // Rewinding before every sample makes each one read the stream from its beginning.
                memory->m_StreamedClipCache.time = -std::numeric_limits<float>::infinity();
                memory->m_StreamedClipCache.readByteOffset = 0;
                // Walks from the last step back to the first. With 599 seeks, i maps to step 598 -
                // i; with 20 seeks the steps are spread over the clip, as 598, 569, 539 and so on.
                input.m_Time = float(steps - 1 - (i * steps / seekSteps)) * kStep;
                EvaluateClip(clip, input, *memory, *output);
                benchmark::DoNotOptimize(output->m_Values[i % kCurves]);
            }
        });
        // Counts the forward samples only, which the streamed and plain loops take in equal
        // number; seeking is left out.
        samples += long(steps) * kCurves;
    }
    // Seeking may use fewer steps than forward play, so both are brought to time per step before
    // they are compared.
    const double perCallForward = streamed / double(steps), perCallSeek = seeking / double(seekSteps);
    // Seconds times 1e6 are microseconds: one pass of 599 x 200 = 119,800 samples in 1 ms gives
    // 119.8 curves per microsecond.
    state.counters["streamed_curves_per_us"] = streamed > 0 ? double(samples) / (streamed * 1e6) : 0.0;
    state.counters["plain_curves_per_us"] = baseline > 0 ? double(samples) / (baseline * 1e6) : 0.0;
    ReportGoal(state, "forward_ratio", baseline > 0 ? streamed / baseline : 0.0, Goal::AtMost, 2);
    ReportGoal(state, "seek_ratio", perCallForward > 0 ? perCallSeek / perCallForward : 0.0, Goal::AtLeast, 10);
}
BENCHMARK(BM_StreamedClipPlayedForward)->Unit(benchmark::kMillisecond);

void BM_DenseClipAgainstPlainLerp(benchmark::State& state)
{
    torvelclips::ClipSpec spec;
    spec.denseCurves = kCurves;
    // 301 rows bound 300 intervals, which is 10 s at the 30 frames per second used in the
    // baseline.
    const int frames = 301;
    // Frames outside, curves inside: one frame's 200 values lie next to each other, the layout the
    // baseline's row pointers depend on.
    for (int f = 0; f < frames; ++f)
        for (std::uint32_t c = 0; c < kCurves; ++c)
            spec.dense.push_back(std::sin(float(f) * 0.1f + float(c)));
    torvel::memory::ChainedAllocator allocator(1 << 20);
    ClipMuscleConstant* muscle = torvelclips::BuildMuscleClip(allocator, spec);
    const DenseClip& dense = muscle->m_Clip->m_DenseClip;
    std::vector<float> values(kCurves);
    const int rounds = IsBenchmarkSmokeRun() ? 100 : 20000;
    double sampled = 0, baseline = 0;
    for (auto _ : state)
    {
        sampled += Seconds([&] {
            for (int i = 0; i < rounds; ++i)
            {
                // Steps of 1/900 s put 30 samples in each frame interval, so most fall between two
                // rows. The time wraps after 9000 samples, just short of 10 s.
                SampleClip(dense, float(i % 9000) * (1.0f / 900.0f), values.data());
                benchmark::DoNotOptimize(values[std::size_t(i) % kCurves]);
            }
        });
        baseline += Seconds([&] {
            const float* rows = spec.dense.data();
            for (int i = 0; i < rounds; ++i)
            {
                const float x = float(i % 9000) * (1.0f / 900.0f) * 30.0f;
                // Keeps the second row inside the data: the highest frame is 299, whose partner is
                // row 300, the last. As an example, i = 465 gives x = 15.5, so rows 15 and 16 are
                // mixed half and half.
                const int frame = std::min(int(x), frames - 2);
                const float f = x - float(frame);
                const float* r0 = rows + std::size_t(frame) * kCurves;
                const float* r1 = r0 + kCurves;
                for (std::uint32_t c = 0; c < kCurves; ++c)
                    values[c] = r0[c] + f * (r1[c] - r0[c]);
                benchmark::DoNotOptimize(values[std::size_t(i) % kCurves]);
            }
        });
    }
    ReportGoal(state, "dense_ratio", baseline > 0 ? sampled / baseline : 0.0, Goal::AtMost, 1.5);
}
BENCHMARK(BM_DenseClipAgainstPlainLerp)->Unit(benchmark::kMillisecond);

// Builds a controller whose layers, blend trees and trigger keep changing state, then checks that
// evaluating it calls neither the counting allocator nor the process heap. All building is done
// before the first count is taken.
void BM_EvaluateAvatarSMAllocates(benchmark::State& state)
{
    using namespace torvelcontrollers;
    constexpr std::uint32_t kX = 1, kY = 2, kTurn = 3, kSpeed = 4;
    torvel::memory::ChainedAllocator blocks(1 << 16);
    CountingAllocator counting(blocks);
    // Layer 0: a directional 2D tree of five clips, exiting to a single clip and back.
    NodeSpec root;
    root.blendType = 1;
    root.xID = kX;
    root.yID = kY;
    root.positions = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(0, 1), Vector2f(-1, 0), Vector2f(0, -1)};
    // The root is copied in here, so its children have to be added to directional[0]; changing
    // root afterwards would have no effect.
    std::vector<NodeSpec> directional = {root};
    for (std::uint32_t i = 0; i < 5; ++i)
    {
        // Children are named by their position in the node list. The root takes position 0, so the
        // leaf for clip i sits at i + 1.
        directional[0].children.push_back(i + 1);
        NodeSpec leaf;
        leaf.clip = i;
        directional.push_back(leaf);
    }
    const TransitionSpec toSingle{1, {Condition{5, 0, 0, 0.9f}}, 0.2f, 0, false};
    const TransitionSpec toTree{0, {Condition{5, 0, 0, 0.9f}}, 0.2f, 0, true};
    const TransitionSpec turn{1, {Condition{1, kTurn}}, 0.1f, 0, true};
    // The number beside each tree is its lowest clip index: 0 for the five-clip tree, 5 for the
    // single clip, and 6 for the upper layer's tree.
    StateMachineConstant* locomotion = BuildMachine(
        counting, {StateSpec{10, {{directional, 0}}, {toSingle}}, StateSpec{20, {{Leaf(5), 5}}, {toTree}, 1, true}},
        {turn});
    // Layer 1: a 1D tree of two clips.
    NodeSpec line;
    line.xID = kSpeed;
    line.thresholds = {0, 1};
    // Positions of slow and fast in the list passed to BuildMachine below, where line comes first.
    line.children = {1, 2};
    NodeSpec slow, fast;
    slow.clip = 6;
    fast.clip = 7;
    StateMachineConstant* upper = BuildMachine(counting, {StateSpec{30, {{{line, slow, fast}, 6}}, {}}}, {});
    ControllerConstant* controller =
        BuildController(counting, {locomotion, upper}, {LayerSpec{0, 0, 1}, LayerSpec{1, 0, 0.5f}},
                        {{kX, torvel::kFloatType},
                         {kY, torvel::kFloatType},
                         {kTurn, torvel::kTriggerType},
                         {kSpeed, torvel::kFloatType}});
    // Sized once for clip indices 0 to 7. The pointers collected below aim into this vector, so it
    // must not grow afterwards.
    std::vector<ClipMuscleConstant> clips(8);
    std::vector<const ClipMuscleConstant*> pointers;
    for (std::size_t i = 0; i < clips.size(); ++i)
    {
        // Lengths run from 0.5 s to 1.2 s, so no two clips being blended last equally long.
        clips[i].m_StopTime = 0.5f + 0.1f * float(i);
        pointers.push_back(&clips[i]);
    }
    Instance* instance = BuildInstance(counting, *controller, pointers);

    // Construction has already called the allocator many times, so only the change from here on
    // counts.
    const long allocatorBefore = counting.calls;
    long heapCalls = 0, transitions = 0;
    for (auto _ : state)
    {
        const long heapBefore = gProcessHeapCalls.load();
        for (int frame = 0; frame < 10000; ++frame)
        {
            const float angle = float(frame) * 0.01f;
            // Moves the blend point round a circle of radius 0.8, inside the four outer clip
            // positions. 10,000 frames cover 100 radians, nearly 16 turns, so every direction is
            // visited.
            instance->Float(kX) = std::cos(angle) * 0.8f;
            instance->Float(kY) = std::sin(angle) * 0.8f;
            // Stays between 0 and 1, the two thresholds of the upper layer's tree.
            instance->Float(kSpeed) = 0.5f + 0.5f * std::sin(angle * 3);
            // Sets the trigger 20 times per iteration, starting with frame 0, so that transitions
            // fall inside the counted frames too.
            if (frame % 500 == 0)
                instance->Bool(kTurn) = true;
            instance->Evaluate(1.0f / 60.0f);
            transitions += instance->Machine().m_InTransition ? 1 : 0;
        }
        heapCalls += gProcessHeapCalls.load() - heapBefore;
        benchmark::DoNotOptimize(instance->Output().m_BlendFactor);
    }
    const long allocatorCalls = counting.calls - allocatorBefore;
    if (allocatorCalls != 0)
        state.SkipWithError("EvaluateAvatarSM called its allocator");
    if (heapCalls != 0)
        state.SkipWithError("EvaluateAvatarSM called the process heap");
    ReportGoal(state, "allocator_calls", double(allocatorCalls), Goal::AtMost, 0);
    ReportGoal(state, "heap_calls", double(heapCalls), Goal::AtMost, 0);
    // Added up over all iterations, so it grows with their number; a value above 0 shows that
    // transitions were part of the measured work.
    state.counters["frames_in_transition"] = double(transitions);
}
BENCHMARK(BM_EvaluateAvatarSMAllocates)->Unit(benchmark::kMillisecond);
} // namespace
