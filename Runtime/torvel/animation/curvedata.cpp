/*
 * Evaluates an animation clip at a given time, writing one float per curve or returning a single
 * curve's value. EvaluateClip runs the streamed, dense and constant samplers in that order over
 * one output array, and EvaluateClipAtIndex sends an index to the same three ranges. Only the
 * streamed part carries state between calls: SeekClip applies key frames to a cache of cubic
 * segments and remembers where it stopped, so rising times read each frame once. That memory must
 * be created before sampling and belongs to one playing instance, since every streamed sample
 * moves it.
 */
#include "Runtime/torvel/animation/curvedata.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace torvel
{
namespace animation
{
namespace
{
// Four float lanes; the compiler maps it onto the target's vector registers.
typedef float lanes4 __attribute__((vector_size(16)));

// Frame header and key record of the key stream, as 32-bit words.
constexpr std::uint32_t kFrameHeaderWords = 2;
// Word 0 of a key is its curve index and words 1 to 4 are a, b, c and d. The key's time comes from
// the frame header, so a frame with 3 keys takes 2 + 3 × 5 = 17 words.
constexpr std::uint32_t kKeyWords = 5;

// Copies the bits rather than casting the pointer, which would break the aliasing rules.
float WordAsFloat(std::uint32_t word)
{
    float value;
    std::memcpy(&value, &word, sizeof(value));
    return value;
}

float EvaluateCache(const StreamedCacheItem& cache, float time)
{
    // Coefficients are relative to the key's own time, not the clip's. With a = 0, b = 1, c = 0, d
    // = 3 and delta = 2 the nested form gives ((0 + 1)·2 + 0)·2 + 3 = 7.
    const float delta = time - cache.time;
    return ((cache.a * delta + cache.b) * delta + cache.c) * delta + cache.d;
}

// The two frame rows around the time and the fraction between them; false for a table that
// does not hold its frames (none, or fewer samples than frames × curves), which samples as 0.
inline __attribute__((always_inline)) bool PrepareBlendValues(const DenseClip& clip, float time, const float*& frame0,
                                                              const float*& frame1, float& fraction)
{
    // The frame count is tested first so that its unsigned cast is valid, and the product is taken
    // in 64 bits so that it cannot wrap and pass the size test.
    if (clip.m_FrameCount <= 0 ||
        clip.m_SampleArraySize < std::uint64_t(std::uint32_t(clip.m_FrameCount)) * clip.m_CurveCount)
        return false;
    // Time in units of frames: at 30 samples per second from 0, time 0.05 gives x = 1.5, so index
    // 1 and fraction 0.5.
    const float x = (time - clip.m_BeginTime) * clip.m_SampleRate;
    const std::int32_t last = clip.m_FrameCount - 1;
    std::int32_t index;
    // Between −1 and 0 truncation gives index 0 with a negative fraction, which is what
    // extrapolates before the first frame. A NaN fails both comparisons and takes the other
    // branch.
    if (x > -1.0f && x < float(last))
    {
        // Inside the table truncation splits x as modf does (the difference is exact).
        index = std::int32_t(x);
        fraction = x - float(index);
    }
    else
    {
        // Frames past either end read as the end frame anyway: the integral part is kept inside
        // them before it becomes an integer (a time far out, or not a number, would not fit one).
        float integral;
        fraction = std::modf(x, &integral);
        index = !(integral >= -1.0f) ? -1 : integral > float(last) ? last : std::int32_t(integral);
    }
    // With 5 frames, index −1 makes both rows 0 and index 4 makes both rows 4. Equal rows cancel
    // the difference, so a finite fraction has no effect there.
    const std::int32_t index0 = std::min(last, std::max(index, 0));
    const std::int32_t index1 = std::min(last, std::max(index + 1, 0));
    const float* samples = clip.m_SampleArray.Get();
    frame0 = samples + std::size_t(index0) * clip.m_CurveCount;
    frame1 = samples + std::size_t(index1) * clip.m_CurveCount;
    return true;
}
} // namespace

void CreateStreamedClipMemory(const StreamedClip& clip, StreamedClipMemory& memory, memory::Allocator& alloc)
{
    memory.caches =
        clip.curveCount > 0
            ? static_cast<StreamedCacheItem*>(alloc.Allocate(sizeof(StreamedCacheItem) * clip.curveCount, 4))
            : nullptr;
    memory.cacheCount = std::int32_t(clip.curveCount);
    // Any finite time is later than this, so the first seek reads forward from offset 0.
    memory.time = -std::numeric_limits<float>::infinity();
    memory.readByteOffset = 0;
}

void DestroyStreamedClipMemory(StreamedClipMemory& memory, memory::Allocator& alloc)
{
    alloc.Deallocate(memory.caches);
    memory.caches = nullptr;
}

ClipMemory* CreateClipMemory(const Clip& clip, std::int32_t curveCount, memory::Allocator& alloc)
{
    ClipMemory* memory = alloc.Construct<ClipMemory>(8);
    // The constant part gets what the other two leave: 10 curves with 4 streamed and 3 dense leave
    // 3. curveCount must therefore be the total over all three parts, never less than streamed
    // plus dense.
    memory->m_ConstantClipValueCount =
        curveCount - std::int32_t(clip.m_StreamedClip.curveCount) - std::int32_t(clip.m_DenseClip.m_CurveCount);
    CreateStreamedClipMemory(clip.m_StreamedClip, memory->m_StreamedClipCache, alloc);
    return memory;
}

void DestroyClipMemory(ClipMemory* memory, memory::Allocator& alloc)
{
    if (memory == nullptr)
        return;
    // The cache goes first, because its pointer is stored inside the block freed next.
    DestroyStreamedClipMemory(memory->m_StreamedClipCache, alloc);
    alloc.Deallocate(memory);
}

ClipOutput* CreateClipOutput(std::int32_t curveCount, memory::Allocator& alloc)
{
    ClipOutput* output = alloc.Construct<ClipOutput>(8);
    // Needs the same total as CreateClipMemory was given, since EvaluateClip fills that many
    // floats without checking.
    output->m_Values =
        curveCount > 0 ? static_cast<float*>(alloc.Allocate(sizeof(float) * std::size_t(curveCount), 4)) : nullptr;
    return output;
}

void DestroyClipOutput(ClipOutput* output, memory::Allocator& alloc)
{
    if (output == nullptr)
        return;
    alloc.Deallocate(output->m_Values);
    alloc.Deallocate(output);
}

void SeekClip(const StreamedClip& clip, StreamedClipMemory& memory, float time)
{
    // Lets many single-curve samples at one time share one seek.
    if (time == memory.time)
        return;
    if (time < memory.time)
    {
        // Applied keys overwrite the segments before them, so an earlier state can only be rebuilt
        // by replaying from the start.
        memory.time = -std::numeric_limits<float>::infinity();
        memory.readByteOffset = 0;
    }
    const std::uint32_t* words = clip.data.Get();
    const std::uint32_t wordCount = clip.dataSize;
    std::uint32_t word = std::uint32_t(memory.readByteOffset) / 4;
    while (word + kFrameHeaderWords <= wordCount)
    {
        const float frameTime = WordAsFloat(words[word]);
        // Frames must be in ascending time, as the first later one ends the loop. A frame exactly
        // at the time is applied, and the negated test also stops on a NaN frame time.
        if (!(frameTime <= time))
            break;
        // The count is checked against the words left before any key is read. The loop condition
        // guarantees room for the header, so that subtraction cannot wrap.
        const std::uint32_t keyCount = words[word + 1];
        // A frame cut short by the stream's end is not applied: the curves keep their keys.
        if (std::uint64_t(keyCount) * kKeyWords > wordCount - word - kFrameHeaderWords)
            break;
        const std::uint32_t* key = words + word + kFrameHeaderWords;
        for (std::uint32_t k = 0; k < keyCount; ++k, key += kKeyWords)
        {
            // A key of a curve the clip does not have would write past the cache: passed over.
            if (key[0] >= std::uint32_t(memory.cacheCount))
                continue;
            StreamedCacheItem& cache = memory.caches[key[0]];
            cache.time = frameTime;
            cache.a = WordAsFloat(key[1]);
            cache.b = WordAsFloat(key[2]);
            cache.c = WordAsFloat(key[3]);
            cache.d = WordAsFloat(key[4]);
        }
        // Steps over the whole frame, including keys that were passed over.
        word += kFrameHeaderWords + keyCount * kKeyWords;
    }
    // Time and offset are stored together: the offset names the first frame not applied at this
    // time, where a later seek resumes.
    memory.time = time;
    memory.readByteOffset = std::int32_t(word * 4);
}

void SampleClip(const StreamedClip& clip, StreamedClipMemory& memory, float time, float* values)
{
    SeekClip(clip, memory, time);
    const std::uint32_t count = clip.curveCount;
    const StreamedCacheItem* caches = memory.caches;
    const lanes4 t = {time, time, time, time};
    std::uint32_t i = 0;
    // Gathers the same field of four curves into each vector, then runs EvaluateCache's formula on
    // all lanes. With 10 curves, 0 to 7 go through here and 8 and 9 through the scalar loop.
    for (; i + 4 <= count; i += 4)
    {
        const StreamedCacheItem* c = caches + i;
        const lanes4 keyTime = {c[0].time, c[1].time, c[2].time, c[3].time};
        const lanes4 a = {c[0].a, c[1].a, c[2].a, c[3].a};
        const lanes4 b = {c[0].b, c[1].b, c[2].b, c[3].b};
        const lanes4 cc = {c[0].c, c[1].c, c[2].c, c[3].c};
        const lanes4 d = {c[0].d, c[1].d, c[2].d, c[3].d};
        const lanes4 delta = t - keyTime;
        const lanes4 v = ((a * delta + b) * delta + cc) * delta + d;
        std::memcpy(values + i, &v, sizeof(v));
    }
    for (; i < count; ++i)
        values[i] = EvaluateCache(caches[i], time);
}

float SampleClipAtIndex(const StreamedClip& clip, StreamedClipMemory& memory, std::int32_t index, float time)
{
    // Seeks the whole clip even for one curve, so the shared memory moves for all of them.
    SeekClip(clip, memory, time);
    return EvaluateCache(memory.caches[index], time);
}

void SampleClip(const DenseClip& clip, float time, float* values)
{
    const float *frame0, *frame1;
    float fraction;
    if (!PrepareBlendValues(clip, time, frame0, frame1, fraction))
    {
        // The range is still written, so no values from an earlier evaluation remain in it.
        std::fill(values, values + clip.m_CurveCount, 0.0f);
        return;
    }
    // Four curves per vector operation, the rest one by one with the same arithmetic.
    const std::uint32_t count = clip.m_CurveCount;
    const lanes4 f = {fraction, fraction, fraction, fraction};
    std::uint32_t c = 0;
    auto lerp4 = [&](std::uint32_t at) {
        lanes4 a, b;
        std::memcpy(&a, frame0 + at, sizeof(a));
        std::memcpy(&b, frame1 + at, sizeof(b));
        const lanes4 v = a + f * (b - a);
        std::memcpy(values + at, &v, sizeof(v));
    };
    // With 15 curves this loop takes 8, the next takes 4 and the scalar loop the last 3.
    for (; c + 8 <= count; c += 8)
    {
        lerp4(c);
        lerp4(c + 4);
    }
    for (; c + 4 <= count; c += 4)
        lerp4(c);
    for (; c < count; ++c)
        values[c] = frame0[c] + fraction * (frame1[c] - frame0[c]);
}

float SampleClipAtIndex(const DenseClip& clip, std::int32_t index, float time)
{
    const float *frame0, *frame1;
    float fraction;
    if (!PrepareBlendValues(clip, time, frame0, frame1, fraction))
        return 0;
    return frame0[index] + fraction * (frame1[index] - frame0[index]);
}

void SampleClip(const ConstantClip& clip, std::int32_t count, float* values)
{
    std::memcpy(values, clip.data.Get(), sizeof(float) * std::size_t(count));
}

float SampleClipAtIndex(const ConstantClip& clip, std::int32_t index)
{
    return clip.data[std::size_t(index)];
}

void EvaluateClip(const Clip& clip, const ClipInput& input, ClipMemory& memory, ClipOutput& output)
{
    float* values = output.m_Values;
    // Each part advances values by its own curve count, so this order has to match the index
    // ranges in EvaluateClipAtIndex.
    if (clip.m_StreamedClip.curveCount > 0)
    {
        SampleClip(clip.m_StreamedClip, memory.m_StreamedClipCache, input.m_Time, values);
        values += clip.m_StreamedClip.curveCount;
    }
    if (clip.m_DenseClip.m_CurveCount > 0)
    {
        SampleClip(clip.m_DenseClip, input.m_Time, values);
        values += clip.m_DenseClip.m_CurveCount;
    }
    if (memory.m_ConstantClipValueCount != 0)
        SampleClip(clip.m_ConstantClip, memory.m_ConstantClipValueCount, values);
}

float EvaluateClipAtIndex(const Clip& clip, const ClipInput& input, ClipMemory& memory, std::uint32_t index)
{
    if (index < clip.m_StreamedClip.curveCount)
        return SampleClipAtIndex(clip.m_StreamedClip, memory.m_StreamedClipCache, std::int32_t(index), input.m_Time);
    // Cannot wrap, as smaller indices have returned. With 4 streamed and 3 dense curves, index 5
    // is dense curve 1, and index 8 becomes 4 here and constant curve 1 below.
    const std::uint32_t dense = index - clip.m_StreamedClip.curveCount;
    if (dense < clip.m_DenseClip.m_CurveCount)
        return SampleClipAtIndex(clip.m_DenseClip, std::int32_t(dense), input.m_Time);
    return SampleClipAtIndex(clip.m_ConstantClip, std::int32_t(dense - clip.m_DenseClip.m_CurveCount));
}
} // namespace animation
} // namespace torvel
