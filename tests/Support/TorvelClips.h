#pragma once
// Clip containers and muscle clips for tests, benchmarks and fixture writers:
// - EncodeStream writes the streamed key stream (frames in time order, each a time, a key count and
//   its key records) from cubic segments, closing it with a frame past every sample time;
// - ClipSpec describes a clip (streamed segments, dense frames, constant values, the curve of each
//   muscle slot, times and loop settings) and BuildMuscleClip builds its blob in an allocator the
//   way the clip's reader lays it out, or in an AnimationClip's own blob allocator;
// - DirectCubic is the double-precision value of a curve's segments at a time, the reference of
//   the sampling tests;
// - HeapAllocator gives every block from the process heap and counts the live ones, so that a
//   sanitizer sees each block's bounds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/torvel/animation/clipmuscle.h"
#include "Runtime/torvel/memory.h"

namespace torvelclips
{
// A cubic segment of one streamed curve from `time` on: ((a·Δ + b)·Δ + c)·Δ + d, Δ = t − time.
struct StreamKey
{
    std::uint32_t curve;
    float time;
    float a, b, c, d;
};

inline std::uint32_t FloatWord(float value)
{
    std::uint32_t word;
    std::memcpy(&word, &value, sizeof(word));
    return word;
}

// The segment shifted to start h later: the same polynomial about the new origin.
inline StreamKey Rebase(const StreamKey& k, float time)
{
    const double h = double(time) - double(k.time);
    const double a = k.a, b = k.b, c = k.c, d = k.d;
    return StreamKey{k.curve,
                     time,
                     float(a),
                     float(3 * a * h + b),
                     float((3 * a * h + 2 * b) * h + c),
                     float(((a * h + b) * h + c) * h + d)};
}

// The words of the key stream: one frame per distinct key time, keys by curve index, then, unless
// closingTime is below 0, a closing frame at closingTime continuing every curve's last segment.
inline std::vector<std::uint32_t> EncodeStream(std::vector<StreamKey> keys, float closingTime)
{
    std::stable_sort(keys.begin(), keys.end(), [](const StreamKey& x, const StreamKey& y) {
        return x.time < y.time || (x.time == y.time && x.curve < y.curve);
    });
    if (closingTime >= 0)
    {
        std::vector<StreamKey> last;
        for (const StreamKey& k : keys)
        {
            auto found = std::find_if(last.begin(), last.end(), [&](const StreamKey& l) { return l.curve == k.curve; });
            if (found == last.end())
                last.push_back(k);
            else
                *found = k;
        }
        std::sort(last.begin(), last.end(), [](const StreamKey& x, const StreamKey& y) { return x.curve < y.curve; });
        for (const StreamKey& k : last)
            keys.push_back(Rebase(k, closingTime));
    }
    std::vector<std::uint32_t> words;
    for (std::size_t i = 0; i < keys.size();)
    {
        std::size_t end = i;
        while (end < keys.size() && keys[end].time == keys[i].time)
            ++end;
        words.push_back(FloatWord(keys[i].time));
        words.push_back(std::uint32_t(end - i));
        for (; i < end; ++i)
        {
            words.push_back(keys[i].curve);
            for (float v : {keys[i].a, keys[i].b, keys[i].c, keys[i].d})
                words.push_back(FloatWord(v));
        }
    }
    return words;
}

// The curve's value in double precision: its last segment starting at or before t.
inline double DirectCubic(const std::vector<StreamKey>& keys, std::uint32_t curve, double t)
{
    const StreamKey* found = nullptr;
    for (const StreamKey& k : keys)
        if (k.curve == curve && double(k.time) <= t && (found == nullptr || k.time >= found->time))
            found = &k;
    if (found == nullptr)
        return 0;
    const double delta = t - double(found->time);
    return ((double(found->a) * delta + double(found->b)) * delta + double(found->c)) * delta + double(found->d);
}

struct HeapAllocator : torvel::memory::Allocator
{
    // malloc's alignment covers every Torvel record (16 bytes).
    void* Allocate(std::size_t size, std::size_t) override
    {
        ++live;
        return std::malloc(size);
    }
    void Deallocate(void* p) override
    {
        if (p == nullptr)
            return;
        --live;
        std::free(p);
    }
    int live = 0;
};

struct ClipSpec
{
    std::vector<std::uint32_t> stream;
    std::uint32_t streamedCurves = 0;
    // Dense frames: frameCount × denseCurves values, frame after frame.
    std::vector<float> dense;
    std::uint32_t denseCurves = 0;
    float sampleRate = 30;
    float beginTime = 0;
    std::vector<float> constants;
    // Muscle slot → curve index (absent slots stay −1).
    std::vector<std::pair<std::uint32_t, std::int32_t>> slots;
    float startTime = 0;
    float stopTime = 1;
    bool loopTime = false;
    bool keepOriginalPositionY = true;
    // Called on the constant before it is returned (start transforms, delta pose, flags).
    void (*adjust)(torvel::animation::ClipMuscleConstant&) = nullptr;
};

template <class T> T* Take(torvel::memory::Allocator& allocator, std::size_t count, std::size_t alignment)
{
    if (count == 0)
        return nullptr;
    return static_cast<T*>(allocator.Allocate(sizeof(T) * count, alignment));
}

// The blob's bytes with the alignment slack of each allocation, for the clip's stored size.
inline std::uint32_t StoredSize(const ClipSpec& spec)
{
    using namespace torvel::animation;
    const std::size_t curves = spec.streamedCurves + spec.denseCurves + spec.constants.size();
    return std::uint32_t(sizeof(ClipMuscleConstant) + 16 + sizeof(Clip) + 8 + spec.stream.size() * 4 + 4 +
                         spec.dense.size() * 4 + 4 + spec.constants.size() * 4 + 4 +
                         sizeof(torvel::ValueArrayConstant) + 8 + curves * sizeof(ValueDelta) + 4);
}

inline torvel::animation::ClipMuscleConstant* BuildMuscleClip(torvel::memory::Allocator& allocator,
                                                              const ClipSpec& spec)
{
    using namespace torvel::animation;
    ClipMuscleConstant* muscle = new (allocator.Allocate(sizeof(ClipMuscleConstant), 16)) ClipMuscleConstant();
    Clip* clip = new (allocator.Allocate(sizeof(Clip), 8)) Clip();
    muscle->m_Clip.Set(clip);
    clip->m_StreamedClip.dataSize = std::uint32_t(spec.stream.size());
    std::uint32_t* words = Take<std::uint32_t>(allocator, spec.stream.size(), 4);
    if (words != nullptr)
        std::copy(spec.stream.begin(), spec.stream.end(), words);
    clip->m_StreamedClip.data.Set(words);
    clip->m_StreamedClip.curveCount = spec.streamedCurves;
    DenseClip& dense = clip->m_DenseClip;
    dense.m_CurveCount = spec.denseCurves;
    dense.m_FrameCount = spec.denseCurves != 0 ? std::int32_t(spec.dense.size() / spec.denseCurves) : 0;
    dense.m_SampleRate = spec.sampleRate;
    dense.m_BeginTime = spec.beginTime;
    dense.m_SampleArraySize = std::uint32_t(spec.dense.size());
    float* samples = Take<float>(allocator, spec.dense.size(), 4);
    if (samples != nullptr)
        std::copy(spec.dense.begin(), spec.dense.end(), samples);
    dense.m_SampleArray.Set(samples);
    clip->m_ConstantClip.curveCount = std::uint32_t(spec.constants.size());
    float* constants = Take<float>(allocator, spec.constants.size(), 4);
    if (constants != nullptr)
        std::copy(spec.constants.begin(), spec.constants.end(), constants);
    clip->m_ConstantClip.data.Set(constants);
    clip->m_Binding.Set(new (allocator.Allocate(sizeof(torvel::ValueArrayConstant), 8)) torvel::ValueArrayConstant());
    const std::uint32_t curves = spec.streamedCurves + spec.denseCurves + std::uint32_t(spec.constants.size());
    muscle->m_ValueArrayCount = curves;
    muscle->m_ValueArrayDelta.Set(allocator.ConstructArray<ValueDelta>(curves, 4));
    for (const auto& slot : spec.slots)
        muscle->m_IndexArray[slot.first] = slot.second;
    muscle->m_StartTime = spec.startTime;
    muscle->m_StopTime = spec.stopTime;
    muscle->m_LoopTime = spec.loopTime;
    muscle->m_KeepOriginalPositionY = spec.keepOriginalPositionY;
    if (spec.adjust != nullptr)
        spec.adjust(*muscle);
    return muscle;
}

// The muscle clip of an AnimationClip, in the clip's own blob allocator with its stored size.
inline torvel::animation::ClipMuscleConstant* BuildMuscleClip(AnimationClip& clip, const ClipSpec& spec)
{
    torvel::memory::ChainedAllocator& allocator = clip.GetBlobAllocator();
    allocator.Reset();
    allocator.Reserve(StoredSize(spec));
    torvel::animation::ClipMuscleConstant* muscle = BuildMuscleClip(allocator, spec);
    clip.SetMuscleClip(muscle, StoredSize(spec));
    return muscle;
}

// The rotation of yaw degrees about Y.
inline math::float4 YawRotation(float degrees)
{
    const float half = degrees * 0.0087266462f;
    return math::float4(0, std::sin(half), 0, std::cos(half));
}

// A humanoid walk of one second that moves the root `distance` straight ahead at constant speed,
// facing and walking yaw degrees turned from +z, root height 1, feet at (±0.1, −1, 0) under it in
// its own frame; no motion curves, looping. The root translation curves are streamed (slots
// 7-9), the root rotation and feet are constant.
inline ClipSpec WalkClip(float distance, float yawDegrees = 0)
{
    ClipSpec spec;
    const float yaw = yawDegrees * 0.017453292f;
    // Curve 0: root x, 1: root y = 1, 2: root z, moving along the facing.
    const std::vector<StreamKey> keys = {
        {0, 0, 0, 0, distance * std::sin(yaw), 0}, {1, 0, 0, 0, 0, 1}, {2, 0, 0, 0, distance * std::cos(yaw), 0}};
    spec.stream = EncodeStream(keys, 2.0f);
    spec.streamedCurves = 3;
    // Curves 3-6: root rotation; 7-13 left foot, 14-20 right foot.
    const math::float4 q = YawRotation(yawDegrees);
    spec.constants = {q.x, q.y, q.z, q.w, -0.1f, -1, 0, 0, 0, 0, 1, 0.1f, -1, 0, 0, 0, 0, 1};
    for (std::int32_t i = 0; i < 3; ++i)
        spec.slots.push_back({torvel::animation::s_RootSlot + std::uint32_t(i), i});
    for (std::int32_t i = 0; i < 4; ++i)
        spec.slots.push_back({torvel::animation::s_RootSlot + 3 + std::uint32_t(i), 3 + i});
    for (std::int32_t i = 0; i < 14; ++i)
        spec.slots.push_back({torvel::animation::s_GoalSlot + std::uint32_t(i), 7 + i});
    spec.loopTime = true;
    spec.keepOriginalPositionY = false;
    return spec;
}

// The start and stop measured on a walk of WalkClip: the root at (0, 1, 0) and distance ahead of
// it, the feet under it; the delta pose is the start relative to the stop.
inline void SetWalkMeasures(torvel::animation::ClipMuscleConstant& muscle, float distance, float yawDegrees = 0)
{
    muscle.m_StartX = math::xform(math::float4(0, 1, 0, 0), YawRotation(yawDegrees), math::float4(1, 1, 1, 1));
    muscle.m_LeftFootStartX =
        math::xform(math::float4(-0.1f, -1, 0, 0), math::float4(0, 0, 0, 1), math::float4(1, 1, 1, 1));
    muscle.m_RightFootStartX =
        math::xform(math::float4(0.1f, -1, 0, 0), math::float4(0, 0, 0, 1), math::float4(1, 1, 1, 1));
    // stop = start · inverse(delta): a delta of −distance on the start's z puts the stop distance
    // ahead.
    muscle.m_DeltaPose.m_RootX.t = math::float4(0, 0, -distance, 0);
}
} // namespace torvelclips
