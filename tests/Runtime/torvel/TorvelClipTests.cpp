// Clip sampling (streamed, dense and constant parts against a double-precision reference), the
// muscle-clip slots and their start-up tables, muscle clip evaluation with root motion across
// loops, and the blending of motion outputs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Animation/PlaceholderClasses.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Misc/EngineInitialization.h"
#include "Runtime/torvel/animation/clipmuscle.h"
#include "Runtime/torvel/animation/motionoutput.h"
#include "Runtime/torvel/crc32.h"
#include "Runtime/torvel/math/vecmath.h"
#include "tests/Support/TorvelClips.h"

using namespace torvel::animation;
using math::float4;
using math::xform;
using torvelclips::ClipSpec;
using torvelclips::StreamKey;

namespace
{
// Owns one built muscle clip with the sampling memory and output that go with it. All of them come
// from the one allocator, so the struct makes no Destroy calls.
struct Built
{
    explicit Built(const ClipSpec& spec) : allocator(1 << 16)
    {
        muscle = torvelclips::BuildMuscleClip(allocator, spec);
        // The count has to be read after the clip is built and before the next two calls, which
        // size the memory and the output by it.
        curves = std::int32_t(GetClipCurveCount(*muscle));
        memory = CreateClipMemory(*muscle->m_Clip, curves, allocator);
        output = CreateClipOutput(curves, allocator);
    }
    const Clip& clip() const { return *muscle->m_Clip; }
    // Samples a single curve through the same memory as a whole-clip evaluation. The stream
    // position one call leaves behind is therefore where the next one starts, whichever of the two
    // it is.
    float At(std::uint32_t index, float time)
    {
        ClipInput input;
        input.m_Time = time;
        return EvaluateClipAtIndex(clip(), input, *memory, index);
    }
    torvel::memory::ChainedAllocator allocator;
    ClipMuscleConstant* muscle;
    std::int32_t curves;
    ClipMemory* memory;
    ClipOutput* output;
};

// Five streamed curves (four lanes and one more) with keys on shared and on their own frames.
std::vector<StreamKey> StreamKeys()
{
    std::vector<StreamKey> keys;
    for (std::uint32_t c = 0; c < 5; ++c)
    {
        // Key spacing grows with the curve, from 0.1 s for curve 0 to 0.3 s for curve 4, so frames
        // carry differing numbers of keys.
        const float step = 0.1f + 0.05f * float(c);
        for (int k = 0; float(k) * step < 1.9f; ++k)
        {
            // Curve 2 gets its key count from a step of 0.2 but places the keys 0.1 apart. Its ten
            // keys share frames with curve 0 and end at 0.9 s, after which its last cubic has to
            // run on to the end of the clip.
            const float t = c == 2 ? float(k) * 0.1f : float(k) * step;
            // After curve and time come the cubic's coefficients, highest power first: ((a s + b)
            // s + c) s + d, with s the seconds since the key. Segments do not join: curve 0's
            // first one ends at -0.5 * 0.001 + 0.1 = 0.0995 while the next starts at 0.1, so a key
            // applied too late shows up well outside the 2e-5 tolerance.
            keys.push_back({c, t, 0.3f * float(c) - 0.5f, 0.25f * float(k % 3), 1.0f - 0.2f * float(c),
                            float(k) * 0.1f + float(c)});
        }
    }
    return keys;
}

// The curve count is fixed at five, so the keys passed in must name curves 0 to 4. The 2.0 closes
// the stream after the last key of StreamKeys.
ClipSpec StreamedSpec(const std::vector<StreamKey>& keys)
{
    ClipSpec spec;
    spec.stream = torvelclips::EncodeStream(keys, 2.0f);
    spec.streamedCurves = 5;
    return spec;
}

// The byte offset of the first frame after t, read from the stream directly.
std::int32_t OffsetAfter(const std::vector<std::uint32_t>& words, float t)
{
    std::size_t w = 0;
    // A frame starts with two header words, its time and its key count, and a header that does not
    // fit ends the scan.
    while (w + 2 <= words.size())
    {
        float time;
        // The time is stored as the bit pattern of a float inside an integer word, so it is copied
        // as bytes and not converted.
        std::memcpy(&time, &words[w], 4);
        // Strictly greater, so a frame exactly at t counts as already read.
        if (time > t)
            break;
        // Each key takes five words. A frame of three keys is 2 + 15 = 17 words, or 68 bytes.
        w += 2 + 5 * words[w + 1];
    }
    return std::int32_t(w * 4);
}

// Evaluating here also moves the stream position in built.memory, which callers may check
// afterwards. Curves are compared with a tolerance because the reference is computed in double
// precision.
void ExpectStreamMatchesReference(Built& built, const std::vector<StreamKey>& keys, float t)
{
    ClipInput input;
    input.m_Time = t;
    EvaluateClip(built.clip(), input, *built.memory, *built.output);
    for (std::uint32_t c = 0; c < 5; ++c)
        EXPECT_NEAR(built.output->m_Values[c], torvelclips::DirectCubic(keys, c, t), 2e-5)
            << "curve " << c << " t " << t;
}
} // namespace

TEST(TorvelClipContainers, DenseFramesInterpolateHoldAndExtrapolate)
{
    ClipSpec spec;
    spec.denseCurves = 2;
    // Frame f, curve c: (f² + 1)(c + 1).
    for (int f = 0; f < 3; ++f)
        for (int c = 0; c < 2; ++c)
            spec.dense.push_back(float((f * f + 1) * (c + 1)));
    Built built(spec);
    const struct
    {
        float time;
        int frame0, frame1;
        double fraction;
    } cases[] = {{0.05f, 1, 2, 0.5}, {1.0f, 2, 2, 0}, {-0.01f, 0, 1, -0.3}, {-0.5f, 0, 0, 0}, {0.0f, 0, 1, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.time);
        ClipInput input;
        input.m_Time = c.time;
        EvaluateClip(built.clip(), input, *built.memory, *built.output);
        for (int curve = 0; curve < 2; ++curve)
        {
            const double v0 = spec.dense[std::size_t(c.frame0 * 2 + curve)];
            const double v1 = spec.dense[std::size_t(c.frame1 * 2 + curve)];
            EXPECT_NEAR(built.output->m_Values[curve], v0 + c.fraction * (v1 - v0), 1e-5);
            // Exact equality: the single-curve path must do the same arithmetic as the whole-clip
            // path, not merely come close.
            EXPECT_EQ(built.At(std::uint32_t(curve), c.time), built.output->m_Values[curve]);
        }
    }

    // With one frame there is no second one to interpolate towards, so each time must give that
    // frame.
    ClipSpec single;
    single.denseCurves = 1;
    single.dense = {7.5f};
    Built one(single);
    for (float t : {-3.0f, 0.0f, 0.4f, 100.0f})
        EXPECT_EQ(one.At(0, t), 7.5f) << t;
}

TEST(TorvelClipContainers, DamagedTablesAndSlotsReadNothingPastTheirData)
{
    // A dense table with fewer samples than frames × curves, and one without frames.
    for (std::int32_t frames : {4, 0})
    {
        SCOPED_TRACE(frames);
        ClipSpec spec;
        spec.denseCurves = 2;
        spec.dense = {1, 2, 3, 4};
        Built built(spec);
        // The count is changed after building, so the table still holds four samples. Four frames
        // of two curves would need eight, and the sampler must answer 0 instead of reading on.
        built.muscle->m_Clip->m_DenseClip.m_FrameCount = frames;
        EXPECT_EQ(built.At(1, 0.5f), 0.0f);
        ClipInput input;
        EvaluateClip(built.clip(), input, *built.memory, *built.output);
        EXPECT_EQ(built.output->m_Values[0], 0.0f);
    }
    // Times far outside the table hold its end frames.
    ClipSpec spec;
    spec.denseCurves = 1;
    spec.dense = {1, 2, 3};
    Built dense(spec);
    // At 30 frames a second this is frame 3e31, far beyond a 32-bit index, yet the result must
    // still be the last frame.
    EXPECT_EQ(dense.At(0, 1e30f), 3.0f);
    EXPECT_EQ(dense.At(0, -1e30f), 1.0f);

    // Slots naming curves past the clip's read as missing ones.
    ClipSpec slots;
    // Two constants make curves 0 and 1 the valid ones. Index 2 below is the first one past the
    // end.
    slots.constants = {1, 2};
    // Each entry pairs a slot with a curve index. The largest, 1 << 30, times four bytes a value
    // is 2^32, which wraps to 0 in 32 bits, so a check made on such a byte offset would let it
    // through.
    slots.slots = {{s_RootSlot, 0},
                   {s_RootSlot + 1, 2},
                   {s_RootSlot + 6, 5000},
                   {s_BodyMuscleSlot, 1},
                   {s_BodyMuscleSlot + 1, 1 << 30}};
    Built built(slots);
    torvel::human::HumanPose pose;
    GetHumanPose<float>(*built.muscle, slots.constants.data(), pose);
    EXPECT_EQ(pose.m_RootX.t, float4(1, 0, 0, 0));
    // The slot of the rotation's w names curve 5000. Reading it as 0 would leave a zero
    // quaternion, so the default for w is 1 and the result is the identity.
    EXPECT_EQ(pose.m_RootX.q, float4(0, 0, 0, 1));
    EXPECT_EQ(pose.m_DoFArray[0], 2.0f);
    EXPECT_EQ(pose.m_DoFArray[1], 0.0f);
    // The same limits apply when the root is sampled from the clip instead of read from an array
    // of values.
    EXPECT_EQ(EvaluateRoot(*built.muscle, *built.memory, 0).t, float4(1, 0, 0, 0));
    // This overload takes its values from the deltas' start values, which are still zero here.
    GetHumanPose(*built.muscle, built.muscle->m_ValueArrayDelta.Get(), pose);
    EXPECT_EQ(pose.m_RootX.t, float4(0, 0, 0, 0));
}

// Playback is checked by position as well as by value: the offset after each step shows that the
// stream was neither read ahead nor left behind.
TEST(TorvelClipContainers, StreamedPlayForwardReadsEachFrameOnceAndBackwardEqualsFresh)
{
    const std::vector<StreamKey> keys = StreamKeys();
    const ClipSpec spec = StreamedSpec(keys);
    Built built(spec);
    // 115 samples at 60 a second run from 0 to 1.9 s, so the clip is played past the last keys of
    // the slower curves.
    for (int step = 0; step <= 114; ++step)
    {
        const float t = float(step) / 60.0f;
        ExpectStreamMatchesReference(built, keys, t);
        // Exactly the frames up to t are applied: the stream stands at the first frame after t.
        ASSERT_EQ(built.memory->m_StreamedClipCache.readByteOffset, OffsetAfter(spec.stream, t)) << t;
    }
    // A step back reads again from the start and gives what a fresh memory gives.
    for (float t : {0.37f, 1.2f, 0.05f})
    {
        SCOPED_TRACE(t);
        // A new instance for each time has read nothing before, while built carries on from the
        // previous sample: back to 0.37, forward to 1.2, back to 0.05.
        Built fresh(spec);
        ClipInput input;
        input.m_Time = t;
        EvaluateClip(built.clip(), input, *built.memory, *built.output);
        EvaluateClip(fresh.clip(), input, *fresh.memory, *fresh.output);
        // Both memories end up with the same keys in force, so the results must match bit for bit.
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(built.output->m_Values[c], fresh.output->m_Values[c]) << c;
    }
}

TEST(TorvelClipContainers, StreamedSeekToTheLastTimeReadsNothingAndKeysTakeEffectAtTheirTime)
{
    // Curve 0 follows the time until 0.5 s and then jumps to a constant 10. Curve 1 is a constant
    // 3.
    const std::vector<StreamKey> keys = {{0, 0, 0, 0, 1, 0}, {0, 0.5f, 0, 0, 0, 10}, {1, 0, 0, 0, 0, 3}};
    ClipSpec spec;
    spec.stream = torvelclips::EncodeStream(keys, 1.0f);
    spec.streamedCurves = 2;
    Built built(spec);
    StreamedClipMemory& memory = built.memory->m_StreamedClipCache;
    // A key exactly at the sample time is in force there.
    EXPECT_EQ(built.At(0, 0.5f), 10.0f);
    // Just before the key, and a step back from the sample above, so the earlier segment has to be
    // found again from the start.
    EXPECT_NEAR(built.At(0, 0.4999f), 0.4999f, 1e-6);
    SeekClip(built.clip().m_StreamedClip, memory, 0.75f);
    const std::int32_t offset = memory.readByteOffset;
    // A marker in the cached key of curve 0. If the repeated seek read the stream again, the key
    // at 0.5 s would put 10 back over it.
    memory.caches[0].d = 99;
    SeekClip(built.clip().m_StreamedClip, memory, 0.75f);
    EXPECT_EQ(memory.caches[0].d, 99.0f);
    EXPECT_EQ(memory.readByteOffset, offset);
}

TEST(TorvelClipContainers, FourLaneAndSingleCurveSamplingAgreeExactly)
{
    // Seven curves: one group of four lanes and three sampled one by one.
    std::vector<StreamKey> keys = StreamKeys();
    // Loops over a second copy of the keys, because appending to the vector being iterated would
    // invalidate its iterators. Curves 0 and 1 are repeated as curves 5 and 6.
    for (StreamKey k : StreamKeys())
        if (k.curve < 2)
        {
            k.curve += 5;
            keys.push_back(k);
        }
    ClipSpec spec;
    spec.stream = torvelclips::EncodeStream(keys, 2.0f);
    spec.streamedCurves = 7;
    // Six dense curves likewise make one group of four and two left over, and 18 samples give them
    // three frames.
    spec.denseCurves = 6;
    for (int i = 0; i < 18; ++i)
        spec.dense.push_back(std::sin(float(i)));
    // Two instances, so that the single-curve calls do not find the stream already moved by the
    // whole-clip call. The last time, 0.2, also makes both go back.
    Built all(spec), single(spec);
    for (float t : {0.0f, 0.013f, 0.4f, 1.37f, 0.2f})
    {
        SCOPED_TRACE(t);
        ClipInput input;
        input.m_Time = t;
        EvaluateClip(all.clip(), input, *all.memory, *all.output);
        // Curves 0 to 6 are streamed and 7 to 12 dense.
        for (std::uint32_t c = 0; c < 13; ++c)
            EXPECT_EQ(all.output->m_Values[c], single.At(c, t)) << c;
    }
}

// A key for a curve outside the clip still has to be stepped over by its full size, or the keys
// behind it would be misread.
TEST(TorvelClipContainers, KeysOfCurvesTheClipLacksArePassedOver)
{
    // A damaged stream: its first frame also keys curve 5 of a clip of two streamed curves.
    const std::vector<StreamKey> keys = {{0, 0, 0, 0, 1, 0}, {5, 0, 0, 0, 0, 9}, {1, 0, 0, 0, 0, 3}};
    ClipSpec spec;
    spec.stream = torvelclips::EncodeStream(keys, 1.0f);
    spec.streamedCurves = 2;
    Built built(spec);
    // The memory's cache in a block of its own, so that a write past it is a heap overflow.
    torvelclips::HeapAllocator heap;
    // Made for two curves, so the key of curve 5 has no cache entry to go to.
    ClipMemory* memory = CreateClipMemory(built.clip(), 2, heap);
    ClipInput input;
    input.m_Time = 0.5f;
    EXPECT_NEAR(EvaluateClipAtIndex(built.clip(), input, *memory, 0), 0.5f, 1e-7);
    // Curve 1 is keyed in the same frame as the stray key, so its value shows that the rest of the
    // frame was still applied.
    EXPECT_EQ(EvaluateClipAtIndex(built.clip(), input, *memory, 1), 3.0f);
    // The block has to go back to the allocator it came from, which is heap and not
    // built.allocator.
    DestroyClipMemory(memory, heap);
}

TEST(TorvelClipContainers, StreamWithoutItsClosingFrameHoldsItsLastKeys)
{
    const std::vector<StreamKey> keys = {{0, 0, 0, 0, 2, 1}, {0, 0.5f, 0, 0, 0, 4}};
    ClipSpec spec;
    // With an end time of -1 the stream is encoded without the closing frame, so the reader has to
    // stop at the end of the data.
    spec.stream = torvelclips::EncodeStream(keys, -1);
    // And a frame cut short after its header: not applied.
    spec.stream.push_back(torvelclips::FloatWord(0.8f));
    // The header promises three keys, which is fifteen words, but a single word follows.
    spec.stream.push_back(3);
    spec.stream.push_back(0);
    spec.streamedCurves = 1;
    Built built(spec);
    EXPECT_EQ(built.At(0, 5.0f), 4.0f);
    // The position stops at the start of the cut frame: two whole frames of one key each are 2 *
    // (2 + 5) words, or 56 bytes.
    EXPECT_EQ(built.memory->m_StreamedClipCache.readByteOffset, std::int32_t(2 * (2 + 5) * 4));
    // Going back after reaching the end still works: 1 + 2 * 0.25 = 1.5.
    EXPECT_NEAR(built.At(0, 0.25f), 1.5f, 1e-6);
}

// A curve's index is its place within its part plus the sizes of the parts before it. Leaving
// parts out shows that an absent part takes up no indices.
TEST(TorvelClipContainers, CurveIndexSpaceRunsStreamedDenseConstant)
{
    const struct
    {
        const char* name;
        bool streamed, dense;
        std::vector<float> constants;
    } cases[] = {{"all three", true, true, {5, 6, 7}},
                 {"no streamed", false, true, {5, 6}},
                 {"constant only", false, false, {5, 6, 7}},
                 {"no constant", true, true, {}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClipSpec spec;
        if (c.streamed)
        {
            spec.stream = torvelclips::EncodeStream({{0, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, -2}}, 3.0f);
            spec.streamedCurves = 2;
        }
        if (c.dense)
        {
            spec.denseCurves = 1;
            spec.dense = {10, 20};
        }
        spec.constants = c.constants;
        Built built(spec);
        const std::uint32_t s = spec.streamedCurves, d = spec.denseCurves;
        ASSERT_EQ(built.curves, std::int32_t(s + d + c.constants.size()));
        // One element more than the clip has curves, all filled with a marker, so that both an
        // unwritten curve and a write past the end can be seen.
        std::vector<float> values(std::size_t(built.curves) + 1, -1000.0f);
        // The values belong to the vector, so this output must not be passed to DestroyClipOutput.
        ClipOutput output;
        output.m_Values = values.data();
        ClipInput input;
        // Half a frame at 30 samples a second, which puts the dense curve midway between 10 and
        // 20.
        input.m_Time = 1.0f / 60.0f;
        EvaluateClip(built.clip(), input, *built.memory, output);
        if (c.streamed)
        {
            EXPECT_NEAR(values[0], input.m_Time, 1e-7);
            EXPECT_EQ(values[1], -2.0f);
            EXPECT_EQ(built.At(s - 1, input.m_Time), -2.0f);
        }
        if (c.dense)
        {
            EXPECT_NEAR(values[s], 15.0f, 1e-5);
        }
        for (std::size_t j = 0; j < c.constants.size(); ++j)
        {
            EXPECT_EQ(values[s + d + j], c.constants[j]);
            EXPECT_EQ(built.At(std::uint32_t(s + d + j), 0.0f), c.constants[j]);
        }
        // Nothing past the clip's curves.
        EXPECT_EQ(values[std::size_t(built.curves)], -1000.0f);
    }
    // A memory made for fewer curves than the constant part holds copies only those.
    ClipSpec spec;
    spec.constants = {1, 2, 3};
    Built built(spec);
    // Its constant count is cut to the one curve asked for, so the second of the three constants
    // is not copied and its output stays 0.
    ClipMemory* partial = CreateClipMemory(built.clip(), 1, built.allocator);
    float values[3] = {0, 0, 0};
    ClipOutput output;
    output.m_Values = values;
    EvaluateClip(built.clip(), ClipInput(), *partial, output);
    EXPECT_EQ(values[0], 1.0f);
    EXPECT_EQ(values[1], 0.0f);
    ClipMemory* none = CreateClipMemory(built.clip(), 0, built.allocator);
    // Cleared again because the evaluation above wrote 1 here. With a memory for no curves it has
    // to stay 0.
    values[0] = 0;
    EvaluateClip(built.clip(), ClipInput(), *none, output);
    EXPECT_EQ(values[0], 0.0f);
}

// The clip itself is built in another allocator, so the count covers just the blocks of the create
// and destroy calls.
TEST(TorvelClipContainers, CreateAndDestroyGiveBackEveryBlock)
{
    ClipSpec spec = StreamedSpec(StreamKeys());
    spec.constants = {1};
    torvel::memory::ChainedAllocator blob(1 << 14);
    ClipMuscleConstant* muscle = torvelclips::BuildMuscleClip(blob, spec);
    torvelclips::HeapAllocator counting;
    ClipMemory* memory = CreateClipMemory(*muscle->m_Clip, 6, counting);
    ClipOutput* output = CreateClipOutput(6, counting);
    // An output without curves is still an object to be destroyed, but it has no value array.
    ClipOutput* empty = CreateClipOutput(0, counting);
    EXPECT_EQ(empty->m_Values, nullptr);
    EXPECT_EQ(memory->m_ConstantClipValueCount, 1);
    // An infinite last time matches no real sample time, so the first seek cannot be taken for a
    // repeat that needs no reading.
    EXPECT_TRUE(std::isinf(memory->m_StreamedClipCache.time));
    DestroyClipMemory(memory, counting);
    DestroyClipOutput(output, counting);
    DestroyClipOutput(empty, counting);
    // Destroying null is allowed and must not change the count.
    DestroyClipMemory(nullptr, counting);
    DestroyClipOutput(nullptr, counting);
    EXPECT_EQ(counting.live, 0);
}

// The engine's start-up, as the player runs it, fills the slot tables.
TEST(TorvelMuscleClips, StartUpFillsTheSlotTables)
{
    // Must come before the lookups below, which read what start-up has written.
    InitializeEngineNoGraphics(&RegisterAllClasses);
    // The samples sit at the edges of the blocks. Motion and root take seven slots each, 0 to 13,
    // the four goals take 28, 14 to 41, then come the body muscles, and the two hands share the
    // last 40, 94 to 133.
    const struct
    {
        std::uint32_t slot;
        const char* name;
    } names[] = {{0, "MotionT.x"},
                 {13, "RootQ.w"},
                 {14, "LeftFootT.x"},
                 {41, "RightHandQ.w"},
                 {42, "Spine Front-Back"},
                 {94, "LeftHand.Thumb.1 Stretched"},
                 {95, "LeftHand.Thumb.Spread"},
                 {133, "RightHand.Little.3 Stretched"}};
    for (const auto& n : names)
        EXPECT_STREQ(GetMuscleCurveName(n.slot), n.name) << n.slot;
    const MuscleIndexId* ids = GetMuscleIndexIdArray();
    std::vector<bool> seen(s_ClipMuscleCurveCount, false);
    for (std::uint32_t i = 0; i < s_ClipMuscleCurveCount; ++i)
    {
        if (i > 0)
        {
            // Strictly rising, so the table can be searched by bisection and no two names share an
            // id.
            EXPECT_LT(ids[i - 1].m_ID, ids[i].m_ID) << i;
        }
        // Fatal on failure, because the index is used on seen right below.
        ASSERT_LT(ids[i].m_Index, std::uint32_t(s_ClipMuscleCurveCount));
        // As many entries as slots, all in range and none repeated, means that each slot appears
        // exactly once.
        EXPECT_FALSE(seen[ids[i].m_Index]);
        seen[ids[i].m_Index] = true;
        EXPECT_EQ(ids[i].m_ID, torvel::processCRC32(GetMuscleCurveName(ids[i].m_Index)));
    }
}

TEST(TorvelMuscleClips, SlotReadersFillPosesAndTransforms)
{
    ClipSpec spec;
    // Curves: 0-2 root position, 3 MotionT.x, 4 muscle 5, 5 right hand muscle 19.
    spec.constants = {1, 2, 3, 0.5f, 0.25f, -0.75f};
    spec.slots = {{s_RootSlot, 0},   {s_RootSlot + 1, 1},       {s_RootSlot + 2, 2},
                  {s_MotionSlot, 3}, {s_BodyMuscleSlot + 5, 4}, {s_RightHandMuscleSlot + 19, 5}};
    Built built(spec);
    EXPECT_TRUE(HasMotionCurves(*built.muscle));
    torvel::human::HumanPose pose;
    // Values other than the defaults show what the reader touches. The goal's scale and weight
    // have no slots and must survive, while muscle 6 has a slot without a curve and must be reset
    // to 0.
    pose.m_GoalArray[2].m_X.s = float4(2, 2, 2, 2);
    pose.m_GoalArray[2].m_WeightT = 0.7f;
    pose.m_DoFArray[6] = 9;
    GetHumanPose<float>(*built.muscle, spec.constants.data(), pose);
    EXPECT_EQ(pose.m_RootX.t, float4(1, 2, 3, 0));
    // Rotation slots missing: exactly the identity.
    EXPECT_EQ(pose.m_RootX.q, float4(0, 0, 0, 1));
    EXPECT_EQ(pose.m_DoFArray[5], 0.25f);
    EXPECT_EQ(pose.m_DoFArray[6], 0.0f);
    EXPECT_EQ(pose.m_RightHandPose.m_DoFArray[19], -0.75f);
    EXPECT_EQ(pose.m_GoalArray[2].m_X.s, float4(2, 2, 2, 2));
    EXPECT_EQ(pose.m_GoalArray[2].m_WeightT, 0.7f);
    // The curves are constant, so 0.3 is an arbitrary time. MotionT.x is the one motion slot in
    // use and the others fall back to the identity.
    const xform motion = EvaluateMotion(*built.muscle, *built.memory, 0.3f);
    EXPECT_EQ(motion.t, float4(0.5f, 0, 0, 0));
    EXPECT_EQ(motion.q, float4(0, 0, 0, 1));
    EXPECT_EQ(EvaluateGoal(*built.muscle, *built.memory, 0.3f, 3), xform());

    // The start pose comes from the deltas' start values.
    for (std::uint32_t i = 0; i < 6; ++i)
        built.muscle->m_ValueArrayDelta[i].m_Start = float(i) + 10;
    // Slots still go through the curve index: muscle 5 uses curve 4, whose start is 4 + 10 = 14.
    GetHumanPose(*built.muscle, built.muscle->m_ValueArrayDelta.Get(), pose);
    EXPECT_EQ(pose.m_RootX.t, float4(10, 11, 12, 0));
    EXPECT_EQ(pose.m_DoFArray[5], 14.0f);

    ClipSpec empty;
    Built nothing(empty);
    EXPECT_FALSE(HasMotionCurves(*nothing.muscle));
    EXPECT_EQ(GetClipCurveCount(*nothing.muscle), 0u);
}

TEST(TorvelMuscleClips, ClipTimeWrapsClampsAndReverses)
{
    const struct
    {
        float time, offset;
        bool loop, reverse;
        float seconds, normalized, cycles;
    } cases[] = {{-1.3f, 0, true, false, 1.0f + 2.0f * -0.3f, -0.3f, -1},
                 {-1.0f, 0, true, false, 1.0f, 0, -1},
                 {1.7f, 0, false, false, 3.0f, 1, 1},
                 {-0.2f, 0, false, false, 1.0f, 0, -0.0f},
                 {0.25f, 0, true, true, 2.5f, 0.75f, 0},
                 {0.9f, 0.2f, true, false, 1.0f + 2.0f * 0.1f, 0.1f, 1},
                 {1.2f, 0.5f, false, false, 3.0f, 1, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.time);
        // Neither value is a possible result here, so an output left unwritten fails the
        // comparison.
        float normalized = -9, cycles = -9;
        const float seconds = ComputeClipTime(c.time, 1.0f, 3.0f, c.offset, c.loop, c.reverse, normalized, cycles);
        EXPECT_NEAR(seconds, c.seconds, 1e-6);
        EXPECT_NEAR(normalized, c.normalized, 1e-6);
        // Compared as numbers, so the -0.0 in the table also accepts 0.
        EXPECT_EQ(cycles, c.cycles);
    }
}

namespace
{
// A walk constant (1 m a cycle, looping, no motion curves) with its measures.
struct Walk : Built
{
    // The base builds the clip first, since the measures are written into the finished constant.
    explicit Walk(float yaw = 0) : Built(torvelclips::WalkClip(1.0f, yaw))
    {
        torvelclips::SetWalkMeasures(*muscle, 1.0f, yaw);
    }
    // The delta from previous to current normalized time, as the layer code drives it.
    MotionOutput Step(float previous, float current, ClipMuscleInput input = ClipMuscleInput())
    {
        input.m_PreviousTime = previous;
        input.m_Time = current;
        MotionOutput out;
        // Has to run first: it stores the previous root in out, and the evaluation of the current
        // time below needs it to form the delta.
        EvaluateClipMusclePrevTime(*muscle, input, out, *memory);
        float normalized, cycles;
        ClipInput clipInput;
        // The clip's own cycle offset and the caller's are added before the time is wrapped.
        clipInput.m_Time = ComputeClipTime(current, muscle->m_StartTime, muscle->m_StopTime,
                                           muscle->m_CycleOffset + input.m_CycleOffset, muscle->m_LoopTime,
                                           input.m_Reverse, normalized, cycles);
        EvaluateClip(clip(), clipInput, *memory, *output);
        // Takes the curve values just sampled, completes out with the delta and the current
        // motion, and fills the pose.
        EvaluateClipMuscle(*muscle, input, output->m_Values, out, pose, *memory);
        return out;
    }
    // Kept as a member so that a test can look at the pose of the latest Step.
    torvel::human::HumanPose pose;
};
} // namespace

TEST(TorvelMuscleClips, LoopCrossingContinuesTheMotionAndEqualTimesStandStill)
{
    // The delta is in the previous motion's frame: straight ahead whichever way the walk faces.
    for (float yaw : {0.0f, 90.0f, -30.0f})
    {
        SCOPED_TRACE(yaw);
        Walk walk(yaw);
        const MotionOutput before = walk.Step(0.8f, 0.9f);
        // The wrapped times are 0.9 and 0.1. Subtracting their positions would give -0.8, whereas
        // the way through the loop point is 0.1 + 0.1 = 0.2.
        const MotionOutput across = walk.Step(0.9f, 1.1f);
        EXPECT_NEAR(before.m_DX.t.z, 0.1f, 1e-5);
        EXPECT_NEAR(across.m_DX.t.z, 0.2f, 1e-5);
        EXPECT_NEAR(across.m_DX.t.x, 0.0f, 1e-5);
        // A quaternion and its negative are the same rotation, so only the size of w counts.
        EXPECT_NEAR(std::fabs(across.m_DX.q.w), 1.0f, 1e-6);
        const MotionOutput back = walk.Step(1.1f, 0.9f);
        EXPECT_NEAR(back.m_DX.t.z, -0.2f, 1e-5);
        // The pose root sits on the motion: no horizontal offset, no turn.
        EXPECT_NEAR(walk.pose.m_RootX.t.x, 0.0f, 1e-5);
        EXPECT_NEAR(walk.pose.m_RootX.t.z, 0.0f, 1e-5);
        EXPECT_NEAR(std::fabs(walk.pose.m_RootX.q.w), 1.0f, 1e-6);
        // Exact identity, even at the loop point and in a later cycle, so a paused walk does not
        // creep.
        for (float t : {0.4f, 1.0f, 2.3f})
            EXPECT_EQ(walk.Step(t, t).m_DX, xform()) << t;
    }

    // Not looping: equal raw times give the identity; past the end the stop is sampled.
    Walk walk;
    walk.muscle->m_LoopTime = false;
    // Both times are past the end of a clip that no longer loops.
    EXPECT_EQ(walk.Step(1.7f, 1.7f).m_DX, xform());
    ClipMuscleInput input;
    input.m_PreviousTime = 1.7f;
    MotionOutput out;
    EvaluateClipMusclePrevTime(*walk.muscle, input, out, *walk.memory);
    // 1.7 is clamped to the end, where the walk has covered its one metre.
    EXPECT_NEAR(out.m_PrevRootX.t.z, 1.0f, 1e-6);
}

TEST(TorvelMuscleClips, ImportSettingsShapeTheDerivedMotion)
{
    // The walk's root at 0.3 is (0, 1, 0.3), its feet one metre below it.
    const struct
    {
        const char* name;
        void (*set)(ClipMuscleConstant&);
        // Motion height and pose root height add up to the root's 1 m in each row, for example
        // 1.25 - 0.25 or 0 + 1. What the motion does not take stays in the pose.
        float4 motion;
        float rootHeight;
    } cases[] = {
        {"flags clear, level 0.25", [](ClipMuscleConstant& c) { c.m_Level = 0.25f; }, float4(0, 1.25f, 0.3f, 0),
         -0.25f},
        {"position XZ fixed and relative",
         [](ClipMuscleConstant& c) {
             c.m_LoopBlendPositionXZ = true;
             c.m_KeepOriginalPositionXZ = true;
         },
         float4(0, 1, 0, 0), 0},
        {"height from the feet", [](ClipMuscleConstant& c) { c.m_HeightFromFeet = true; }, float4(0, 0, 0.3f, 0), 1},
        {"height relative to the start", [](ClipMuscleConstant& c) { c.m_KeepOriginalPositionY = true; },
         float4(0, 0, 0.3f, 0), 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Walk walk;
        c.set(*walk.muscle);
        const MotionOutput out = walk.Step(0.2f, 0.3f);
        EXPECT_EQ(out.m_MotionX.t, c.motion);
        EXPECT_EQ(out.m_MotionX.q, float4(0, 0, 0, 1));
        EXPECT_NEAR(walk.pose.m_RootX.t.x, 0.0f, 1e-6);
        // Only x and y are compared. In the row with XZ fixed the motion stays at z 0, so the
        // forward offset is left to the pose.
        EXPECT_NEAR(walk.pose.m_RootX.t.y, c.rootHeight, 1e-6);
    }
    // An orientation offset of 90 degrees turns the motion's yaw by a quarter turn.
    Walk turned;
    turned.muscle->m_OrientationOffsetY = 90;
    const float4 q = turned.Step(0.2f, 0.3f).m_MotionX.q;
    EXPECT_NEAR(q.y, std::sqrt(0.5f), 1e-6);
    EXPECT_NEAR(q.w, std::sqrt(0.5f), 1e-6);
}

TEST(TorvelMuscleClips, ReverseTargetsAndLoopBlend)
{
    Walk walk;
    ClipMuscleInput reverse;
    reverse.m_Reverse = true;
    // Reversed, 0.9 → 1.1 runs 0.1 → 0.9: the loop is crossed backwards, two tenths back.
    EXPECT_NEAR(walk.Step(0.9f, 1.1f, reverse).m_DX.t.z, -0.2f, 1e-5);
    // Reversed, 0.2 to 0.3 runs from 0.8 to 0.7, a tenth of a metre back.
    EXPECT_NEAR(walk.Step(0.2f, 0.3f, reverse).m_DX.t.z, -0.1f, 1e-5);

    // The root as match target: at time exactly 1 the stop root, just before it the sampled one.
    ClipMuscleInput target;
    target.m_TargetIndex = 1;
    target.m_TargetTime = 1;
    // The target is relative to the current motion at 0.3: 1 - 0.3 = 0.7. Were time 1 wrapped to
    // 0, the start root would give -0.3 instead.
    EXPECT_NEAR(walk.Step(0.2f, 0.3f, target).m_TargetX.t.z, 0.7f, 1e-6);
    target.m_TargetTime = 0.999f;
    EXPECT_NEAR(walk.Step(0.2f, 0.3f, target).m_TargetX.t.z, 0.699f, 1e-5);

    // Loop blend moves the muscles by the delta pose weighted with the normalized time.
    walk.muscle->m_LoopBlend = true;
    walk.muscle->m_DeltaPose.m_DoFArray[3] = 0.5f;
    walk.Step(0.3f, 0.4f);
    // The weight is the current time, not the step: 0.5 * 0.4 = 0.2.
    EXPECT_NEAR(walk.pose.m_DoFArray[3], 0.2f, 1e-6);
    EXPECT_NEAR(walk.pose.m_RootX.t.z, 0.0f, 1e-6);
}

TEST(TorvelMuscleClips, UpsideDownRootHasNoYawAndKeepsFiniteMotion)
{
    Walk walk;
    // The root rotation curves (constant curves 0-3): half a turn about X, Y pointing down.
    float* rotation = walk.muscle->m_Clip->m_ConstantClip.data.Get();
    rotation[0] = 1;
    rotation[1] = rotation[2] = rotation[3] = 0;
    const MotionOutput out = walk.Step(0.2f, 0.3f);
    // With the root's up axis pointing down no heading can be taken from it, and the motion falls
    // back to the identity. Both ends of the step do so, which leaves the plain 0.1 m forward.
    EXPECT_EQ(out.m_MotionX.q, float4(0, 0, 0, 1));
    EXPECT_EQ(out.m_DX.q, float4(0, 0, 0, 1));
    EXPECT_NEAR(out.m_DX.t.z, 0.1f, 1e-5);
}

// Target 2 is the left foot and 3 the right one. Mirroring swaps the feet and reflects the result
// across the plane x = 0.
TEST(TorvelMuscleClips, MirroredMatchTargetOfTheLeftFootSamplesTheRightFoot)
{
    Walk walk;
    ClipMuscleInput input;
    input.m_TargetIndex = 3;
    input.m_TargetTime = 0.5f;
    const MotionOutput right = walk.Step(0.2f, 0.3f, input);
    input.m_TargetIndex = 2;
    input.m_Mirror = true;
    const MotionOutput mirrored = walk.Step(0.2f, 0.3f, input);
    EXPECT_NEAR(mirrored.m_TargetX.t.x, -right.m_TargetX.t.x, 1e-6);
    EXPECT_NEAR(mirrored.m_TargetX.t.z, right.m_TargetX.t.z, 1e-6);
    EXPECT_NEAR(right.m_TargetX.t.x, 0.1f, 1e-6);
    // Reflecting across x = 0 negates y and z of the quaternion. The half turn about Y multiplied
    // on the right then brings the foot's own axes back into place.
    const float4 turned =
        math::quatMul(float4(right.m_TargetX.q.x, -right.m_TargetX.q.y, -right.m_TargetX.q.z, right.m_TargetX.q.w),
                      float4(0, 1, 0, 0));
    // No absolute value here, so the sign of the quaternion has to match as well.
    EXPECT_NEAR(math::dot(mirrored.m_TargetX.q, turned), 1.0f, 1e-6);
    // Mirrored on both sides: no mirroring.
    walk.muscle->m_Mirror = true;
    // The clip's flag and the input's cancel out, so target 3 is again the right foot, bit for
    // bit.
    input.m_TargetIndex = 3;
    EXPECT_EQ(walk.Step(0.2f, 0.3f, input).m_TargetX, right.m_TargetX);
}

TEST(TorvelMuscleClips, GenericLoopDeltaIsTheStepAcrossTheLoopAboutY)
{
    // Motion curves: t.x 0, t.z = t (one metre a cycle), a tilted constant rotation.
    ClipSpec spec;
    // Curve 1 rises by one metre a second and curve 0 stays at 0. The constants follow as curves 2
    // to 5.
    spec.stream = torvelclips::EncodeStream({{0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 1, 0}}, 2.0f);
    spec.streamedCurves = 2;
    spec.constants = {0.1f, 0.3f, 0, 0.95f};
    // MotionT.y is left without a curve and reads as 0.
    spec.slots = {{s_MotionSlot, 0},     {s_MotionSlot + 2, 1}, {s_MotionSlot + 3, 2},
                  {s_MotionSlot + 4, 3}, {s_MotionSlot + 5, 4}, {s_MotionSlot + 6, 5}};
    spec.loopTime = true;
    spec.keepOriginalPositionY = false;
    spec.adjust = [](ClipMuscleConstant& c) {
        // The squares of the constants add up to 1.0025, so the measures need the normalized
        // rotation.
        const float4 q = math::normalize(float4(0.1f, 0.3f, 0, 0.95f));
        c.m_MotionStartX = xform(float4(0, 0, 0, 0), q, float4(1, 1, 1, 1));
        c.m_MotionStopX = xform(float4(0, 0, 1, 0), q, float4(1, 1, 1, 1));
        c.m_LoopBlendPositionY = true;
    };
    Built built(spec);
    ClipMuscleInput input;
    input.m_PreviousTime = 0.95f;
    input.m_Time = 1.05f;
    MotionOutput out;
    EvaluateClipRootMotionDeltaX(*built.muscle, input, out, *built.memory);
    // The way through the loop is 0.05 + 0.05 metres. The length is compared because the step is
    // expressed in the turned frame of the previous motion, where it is not along z alone.
    EXPECT_NEAR(math::length3(out.m_DX.t), 0.1f, 1e-5);
    EXPECT_EQ(out.m_DX.t.y, 0.0f);
    // Exactly zero: the tilt of the motion must not leak into the delta, which turns about Y
    // alone.
    EXPECT_EQ(out.m_DX.q.x, 0.0f);
    EXPECT_EQ(out.m_DX.q.z, 0.0f);
    EXPECT_NEAR(out.m_MotionX.t.z, 0.05f, 1e-6);
    EXPECT_EQ(out.m_MotionStopX.t.z, 1.0f);

    // Without "MotionT.x" nothing moves, and the start and stop stay as they were.
    built.muscle->m_IndexArray[s_MotionSlot] = -1;
    MotionOutput still;
    // A marker to show that the stop is not written on the early way out.
    still.m_MotionStopX.t = float4(7, 7, 7, 0);
    EvaluateClipRootMotionDeltaX(*built.muscle, input, still, *built.memory);
    EXPECT_EQ(still.m_DX, xform());
    EXPECT_EQ(still.m_MotionX, xform());
    EXPECT_EQ(still.m_MotionStopX.t, float4(7, 7, 7, 0));
}

TEST(TorvelMuscleClips, TurningGenericLoopStepsAlikeAcrossTheLoopPoint)
{
    // A motion that walks one metre a cycle while turning one radian, from a start turned by 0.7
    // radians at (2, 0, 1): cubic Hermite segments every 1/32 s through the double-precision path's
    // values and slopes (off by less than 1e-8 between keys).
    const double turn = 1.0, speed = 1.0, baseYaw = 0.7, baseX = 2, baseZ = 1;
    auto motion = [&](double t) {
        const double angle = turn * t;
        // The heading integrated over time: speed * sin(angle) along x and speed * cos(angle)
        // along z, which traces a circle of radius speed / turn.
        const double lx = speed / turn * (1 - std::cos(angle)), lz = speed / turn * std::sin(angle);
        // The base turn applied to the local path, then its position.
        const double x = baseX + std::cos(baseYaw) * lx + std::sin(baseYaw) * lz;
        const double z = baseZ - std::sin(baseYaw) * lx + std::cos(baseYaw) * lz;
        const double yaw = baseYaw + angle;
        // Seven channels in slot order, position then quaternion, with a turn about Y as sin and
        // cos of half the yaw.
        return std::vector<double>{x, 0, z, 0, std::sin(yaw / 2), 0, std::cos(yaw / 2)};
    };
    std::vector<StreamKey> keys;
    const double h = 1.0 / 32, eps = 1e-6;
    for (int k = 0; k < 32; ++k)
    {
        const double t0 = k * h;
        const std::vector<double> p0 = motion(t0), p1 = motion(t0 + h);
        const std::vector<double> a0 = motion(t0 - eps), b0 = motion(t0 + eps);
        const std::vector<double> a1 = motion(t0 + h - eps), b1 = motion(t0 + h + eps);
        for (std::uint32_t c = 0; c < 7; ++c)
        {
            // Central differences give the slopes at both ends of the segment. Neighbouring
            // segments share them, so the curves stay smooth at the keys.
            const double m0 = (b0[c] - a0[c]) / (2 * eps), m1 = (b1[c] - a1[c]) / (2 * eps);
            const double slope = (p1[c] - p0[c]) / h;
            // Hermite form turned into powers of the time since the key. At s = h the terms add up
            // to h * slope, which lands on p1.
            keys.push_back({c, float(t0), float((m0 + m1 - 2 * slope) / (h * h)), float((3 * slope - 2 * m0 - m1) / h),
                            float(m0), float(p0[c])});
        }
    }
    ClipSpec spec;
    spec.stream = torvelclips::EncodeStream(keys, 2.0f);
    spec.streamedCurves = 7;
    for (std::int32_t c = 0; c < 7; ++c)
        spec.slots.push_back({s_MotionSlot + std::uint32_t(c), c});
    spec.loopTime = true;
    spec.keepOriginalPositionY = false;
    Built built(spec);
    auto toX = [](const std::vector<double>& m) {
        return xform(float4(float(m[0]), float(m[1]), float(m[2]), 0),
                     float4(float(m[3]), float(m[4]), float(m[5]), float(m[6])), float4(1, 1, 1, 1));
    };
    // The start and stop let a step across the loop be joined: from the previous pose to the stop,
    // then from the start to the current pose. Without them the base turn and position would be
    // counted wrongly at the loop.
    built.muscle->m_MotionStartX = toX(motion(0));
    built.muscle->m_MotionStopX = toX(motion(1));
    // One step of 1/32: the turn and the chord in the previous motion's frame.
    const double step = 1.0 / 32, angle = turn * step;
    // For a turn of 1/32 radian this is about 0.00049 to the side and 0.03125 forward, the same
    // for each step because speed and turn are constant.
    const double chordX = speed / turn * (1 - std::cos(angle)), chordZ = speed / turn * std::sin(angle);
    // Two full cycles, so the loop is crossed at i = 31, from 0.984 to 1.016, and again at i = 63.
    for (int i = 0; i < 64; ++i)
    {
        SCOPED_TRACE(i);
        // Half a step off the keys, so that one step straddles the loop point.
        ClipMuscleInput input;
        input.m_PreviousTime = (float(i) + 0.5f) / 32;
        input.m_Time = (float(i) + 1.5f) / 32;
        MotionOutput out;
        EvaluateClipRootMotionDeltaX(*built.muscle, input, out, *built.memory);
        EXPECT_NEAR(out.m_DX.t.x, chordX, 1e-5);
        EXPECT_NEAR(out.m_DX.t.z, chordZ, 1e-5);
        EXPECT_NEAR(out.m_DX.q.y, std::sin(angle / 2), 1e-5);
        EXPECT_NEAR(out.m_DX.q.w, std::cos(angle / 2), 1e-5);
    }
}

namespace
{
// Gives the four blended transforms one rotation and position, so a single expected value serves
// for all of them. Scale and the other members keep their defaults.
MotionOutput WithRotation(const float4& q, float gravity)
{
    MotionOutput out;
    for (xform* x : {&out.m_DX, &out.m_MotionX, &out.m_PrevRootX, &out.m_TargetX})
    {
        x->q = q;
        x->t = float4(1, 2, 3, 0);
    }
    out.m_GravityWeight = gravity;
    return out;
}
} // namespace

TEST(TorvelMotionOutput, BlendAddsTheMissingWeightAsIdentityAndMeansGravity)
{
    torvel::human::HumanPoseMask all(true);
    const float4 qa = math::normalize(float4(0.2f, 0.1f, 0, 1)), qb = math::normalize(float4(0, 0.5f, 0.1f, 1));
    const MotionOutput a = WithRotation(qa, 1), b = WithRotation(qb, 2);
    const MotionOutput* inputs[] = {&a, &b};
    const float weights[] = {0.3f, 0.3f};
    MotionOutput out;
    MotionOutputBlend(&out, inputs, weights, 2, true, true, all);
    // The weights add up to 0.6, and the other 0.4 goes to the identity, which has only a w.
    const float4 expected = math::normalize(qa * 0.3f + qb * 0.3f + float4(0, 0, 0, 0.4f));
    for (const xform* x : {&out.m_DX, &out.m_MotionX, &out.m_PrevRootX, &out.m_TargetX})
    {
        EXPECT_NEAR(math::dot(x->q, expected), 1.0f, 1e-6);
        // Positions miss their weight the same way: 2 * 0.6 = 1.2.
        EXPECT_NEAR(x->t.y, 1.2f, 1e-6);
        EXPECT_EQ(x->s, float4(1, 1, 1, 1));
    }
    // Gravity is divided by the weights given and not pulled down: (0.3 * 1 + 0.3 * 2) / 0.6 =
    // 1.5.
    EXPECT_NEAR(out.m_GravityWeight, 1.5f, 1e-6);

    // Opposite signs of one rotation blend to it, not to nothing.
    const MotionOutput c = WithRotation(-qa, 1);
    const MotionOutput* pair[] = {&a, &c};
    const float halves[] = {0.5f, 0.5f};
    MotionOutputBlend(&out, pair, halves, 2, true, false, all);
    EXPECT_NEAR(std::fabs(math::dot(out.m_DX.q, qa)), 1.0f, 1e-6);

    // Weights above 1: no pull towards the identity.
    const float heavy[] = {1.0f, 1.0f};
    // The weights add up to 2. Filling up with 1 - 2 = -1 of the identity would push the result
    // away from it, so the remainder must not go below 0.
    MotionOutputBlend(&out, inputs, heavy, 2, true, false, all);
    EXPECT_NEAR(math::dot(out.m_DX.q, math::normalize(qa + qb)), 1.0f, 1e-6);
}

TEST(TorvelMotionOutput, MasksSelectTheGroups)
{
    torvel::human::HumanPoseMask noLeg(true);
    // Clearing a single muscle of the left leg is enough to take the leg out of the mask.
    noLeg.reset(int(torvel::human::kMaskDoFStartIndex) + int(torvel::human::kLeftLegDoFStart) + 3);
    const MotionOutput in = WithRotation(math::normalize(float4(0, 1, 0, 1)), 0.8f);
    MotionOutput out;
    out.m_PrevRootX.t = float4(9, 9, 9, 0);
    // Without the root motion flag and with the leg masked out, the human flag still brings over
    // the delta, the target and the gravity weight. The previous root and the motion are left as
    // they were.
    MotionOutputCopy(&out, &in, false, true, noLeg);
    EXPECT_EQ(out.m_PrevRootX.t, float4(9, 9, 9, 0));
    EXPECT_EQ(out.m_DX, in.m_DX);
    EXPECT_EQ(out.m_TargetX, in.m_TargetX);
    EXPECT_EQ(out.m_MotionX, xform());
    EXPECT_EQ(out.m_GravityWeight, 0.8f);

    const MotionOutput* inputs[] = {&in};
    const float weights[] = {1};
    MotionOutputBlend(&out, inputs, weights, 1, false, true, noLeg);
    // Blending differs from copying here: the position of a group that is not selected is reset
    // instead of kept.
    EXPECT_EQ(out.m_PrevRootX.t, float4(0, 0, 0, 0));
    EXPECT_NEAR(math::dot(out.m_DX.q, in.m_DX.q), 1.0f, 1e-6);

    MotionOutput untouched;
    untouched.m_DX.t = float4(4, 0, 0, 0);
    // With both flags off nothing is written, and the old delta stays.
    MotionOutputCopy(&untouched, &in, false, false, noLeg);
    EXPECT_EQ(untouched.m_DX.t, float4(4, 0, 0, 0));
    MotionOutputClear(&untouched);
    EXPECT_EQ(untouched.m_DX, xform());
    EXPECT_EQ(untouched.m_GravityWeight, 0.0f);
}

TEST(TorvelMotionOutput, OverrideOfOneCopiesAndBelowBlends)
{
    torvel::human::HumanPoseMask all(true);
    const MotionOutput layer = WithRotation(math::normalize(float4(0, 1, 0, 1)), 2);
    MotionOutput out;
    MotionAddOverrideLayer(&out, &layer, 1.0f, true, false, all);
    // At full weight the layer is copied, so equality is exact and no rounding from a blend comes
    // in.
    EXPECT_EQ(out.m_DX, layer.m_DX);
    EXPECT_EQ(out.m_GravityWeight, 2.0f);
    MotionOutput blended;
    MotionAddOverrideLayer(&blended, &layer, 0.999f, true, false, all);
    // Just below 1 the blend path runs. The output starts as the identity, so x is 0.999 * 1 and
    // gravity 0.999 * 2 = 1.998.
    EXPECT_FALSE(blended.m_DX == layer.m_DX);
    EXPECT_NEAR(blended.m_DX.t.x, 0.999f, 1e-6);
    EXPECT_NEAR(blended.m_GravityWeight, 1.998f, 1e-6);
    MotionOutput still;
    // Half weight with both flags off, so the layer must leave no trace.
    MotionAddOverrideLayer(&still, &layer, 0.5f, false, false, all);
    EXPECT_EQ(still.m_DX, xform());
}
