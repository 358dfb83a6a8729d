// Animation clips, each against what it is measured by in the same iteration:
// - reading a compressed clip (100 rotation curves of 60 keys and a 64 KiB dense muscle clip)
//   against a memcpy of its stored bytes plus the decompression of its curves alone (goal:
//   read_over_copy_and_decompression <= 2); the read clip's blob lies in one block (blob_blocks
//   == 1, checked), and reading a clip that holds the blob alone makes no more engine allocation
//   calls than reading an empty clip, whose default muscle clip takes its one block too
//   (blob_read_allocations == empty_read_allocations, checked);
// - the clip range of 500 curves, cached, against its first call after an awake (goal:
//   first_over_cached >= 100);
// - sampling the loaded rotation curves against the same keys built directly (goal:
//   loaded_over_built samples per microsecond within 0.9 .. 1.1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/torvel/animation/clipmuscle.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "tests/Support/AnimationClipFixtures.h"
#include "tests/Support/TransferBytes.h"

namespace
{
constexpr int kRotationCurves = 100;
constexpr int kRotationKeys = 60;
constexpr uint32_t kMuscleCurves = 16;
constexpr int32_t kMuscleFrames = 1024; // 16 × 1024 floats: 64 KiB of samples
constexpr int kRangeCurves = 500;

template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

AnimationClip* NewClip()
{
    InitializeEngineClassesOnce(false);
    auto* clip = static_cast<AnimationClip*>(Object::Produce(ClassID(AnimationClip)));
    clip->Reset();
    return clip;
}

// The source clip: compressed rotation curves a frame apart and the dense muscle clip.
AnimationClip* NewSourceClip()
{
    AnimationClip* clip = NewClip();
    clip->SetName("Bench");
    clip->SetCompressed(true);
    clip->SetAnimationType(2);
    for (int i = 0; i < kRotationCurves; ++i)
        clip->GetRotationCurves().push_back(
            animfixtures::RotationCurve(("Bone" + std::to_string(i)).c_str(), kRotationKeys, 1.0F / 30.0F));
    animfixtures::BuildDenseMuscleClip(*clip, kMuscleCurves, kMuscleFrames, 0.0F, float(kMuscleFrames) / 30.0F);
    return clip;
}

// The stored bytes with the reader's spare room behind them, read without copying them again.
struct StoredClip
{
    std::vector<UInt8> bytes;
    size_t size = 0;
    explicit StoredClip(AnimationClip& clip) : bytes(WriteToBytes(clip)), size(bytes.size())
    {
        bytes.resize(size + 64);
    }
    void ReadInto(AnimationClip& clip)
    {
        UInt8* block = bytes.data();
        MemoryCacherReadBlocks blocks(&block, bytes.size(), bytes.size());
        StreamedBinaryRead<false> read;
        read.Init(0).InitRead(blocks, 0, size);
        clip.VirtualRedirectTransfer(read);
    }
};

void BM_ReadClipAgainstCopyAndDecompression(benchmark::State& state)
{
    AnimationClip* source = NewSourceClip();
    StoredClip stored(*source);
    std::vector<CompressedAnimationCurve> compressed;
    source->CompressCurves(compressed);
    std::vector<UInt8> copy(stored.size);
    AnimationClip::QuaternionCurves decompressed(kMemAnimation);
    double read = 0, baseline = 0;
    size_t blocks = 0;
    for (auto _ : state)
    {
        AnimationClip* clip = NewClip();
        read += Seconds([&] { stored.ReadInto(*clip); });
        blocks = clip->GetBlobAllocator().GetBlockCount();
        benchmark::DoNotOptimize(clip->GetRuntimeAsset());
        DestroySingleObject(clip);
        baseline += Seconds([&] {
            std::memcpy(copy.data(), stored.bytes.data(), stored.size);
            decompressed.resize(compressed.size());
            for (size_t i = 0; i < compressed.size(); ++i)
                compressed[i].DecompressQuatCurve(decompressed[i]);
        });
        benchmark::DoNotOptimize(copy.data());
        decompressed.clear();
    }
    DestroySingleObject(source);

    // The engine allocation calls of reading a clip that holds the blob alone, and of reading an
    // empty clip (whose default muscle clip takes one block too): the blob's 64 KiB add none.
    auto readingAllocations = [](bool withBlob) {
        AnimationClip* stored = NewClip();
        stored->SetAnimationType(2);
        if (withBlob)
            animfixtures::BuildDenseMuscleClip(*stored, kMuscleCurves, kMuscleFrames, 0.0F, 1.0F);
        StoredClip bytes(*stored);
        DestroySingleObject(stored);
        AnimationClip* target = NewClip();
        const uint64_t before = GetMemoryManager().GetAllocationCallCount();
        bytes.ReadInto(*target);
        const uint64_t calls = GetMemoryManager().GetAllocationCallCount() - before;
        DestroySingleObject(target);
        return calls;
    };
    const uint64_t blobReadCalls = readingAllocations(true);
    const uint64_t emptyReadCalls = readingAllocations(false);
    if (blocks != 1 || blobReadCalls != emptyReadCalls)
        state.SkipWithError("the read blob takes more than its one block");
    state.counters["blob_read_allocations"] = double(blobReadCalls);
    state.counters["empty_read_allocations"] = double(emptyReadCalls);
    ReportGoal(state, "read_over_copy_and_decompression", baseline > 0 ? read / baseline : 0.0, Goal::AtMost, 2);
    state.counters["blob_blocks"] = double(blocks);
    state.counters["stored_bytes"] = double(stored.size);
}
BENCHMARK(BM_ReadClipAgainstCopyAndDecompression)->Unit(benchmark::kMicrosecond);

void BM_CachedRangeAgainstFirstCall(benchmark::State& state)
{
    AnimationClip* clip = NewClip();
    for (int i = 0; i < kRangeCurves; ++i)
    {
        AnimationClip::FloatCurve record;
        record.curve.GetKeys().push_back(KeyframeTpl<float>(0.01F * float(i % 7), 0.0F));
        record.curve.GetKeys().push_back(KeyframeTpl<float>(1.0F + 0.01F * float(i % 11), 1.0F));
        clip->GetFloatCurves().push_back(record);
    }
    constexpr int kCachedCalls = 1000;
    double first = 0, cached = 0;
    for (auto _ : state)
    {
        clip->AwakeFromLoad(kDefaultAwakeFromLoad); // drops the cache
        first += Seconds([&] { benchmark::DoNotOptimize(clip->GetRange()); });
        cached += Seconds([&] {
                      for (int i = 0; i < kCachedCalls; ++i)
                          benchmark::DoNotOptimize(clip->GetRange());
                  }) /
                  kCachedCalls;
    }
    DestroySingleObject(clip);
    ReportGoal(state, "first_over_cached", cached > 0 ? first / cached : 0.0, Goal::AtLeast, 100);
}
BENCHMARK(BM_CachedRangeAgainstFirstCall);

// Every curve sampled at `samples` times over the clip, clamped.
double SampleAll(const AnimationClip::QuaternionCurves& curves, int samples, float length)
{
    float sum = 0;
    const double seconds = Seconds([&] {
        for (const AnimationClip::QuaternionCurve& record : curves)
            for (int s = 0; s < samples; ++s)
                sum += record.curve.EvaluateClamp(length * float(s) / float(samples)).y;
    });
    benchmark::DoNotOptimize(sum);
    return seconds;
}

void BM_SampleLoadedAgainstBuiltRotationCurves(benchmark::State& state)
{
    AnimationClip* source = NewSourceClip();
    StoredClip stored(*source);
    AnimationClip* loaded = NewClip();
    stored.ReadInto(*loaded);
    // The loaded keys as they came out of the file, built directly as new curves.
    AnimationClip::QuaternionCurves built(kMemAnimation);
    for (const AnimationClip::QuaternionCurve& record : loaded->GetRotationCurves())
    {
        AnimationClip::QuaternionCurve copy;
        copy.path = record.path;
        for (int k = 0; k < record.curve.GetKeyCount(); ++k)
            copy.curve.GetKeys().push_back(record.curve.GetKey(k));
        built.push_back(copy);
    }
    const int samples = IsBenchmarkSmokeRun() ? 10 : 600;
    const float length = float(kRotationKeys - 1) / 30.0F;
    double loadedSeconds = 0, builtSeconds = 0;
    for (auto _ : state)
    {
        loadedSeconds += SampleAll(loaded->GetRotationCurves(), samples, length);
        builtSeconds += SampleAll(built, samples, length);
    }
    const double count = double(state.iterations()) * kRotationCurves * samples;
    const double loadedRate = loadedSeconds > 0 ? count / (loadedSeconds * 1e6) : 0.0;
    const double builtRate = builtSeconds > 0 ? count / (builtSeconds * 1e6) : 0.0;
    state.counters["loaded_samples_per_us"] = loadedRate;
    state.counters["built_samples_per_us"] = builtRate;
    const double loadedOverBuilt = builtRate > 0 ? loadedRate / builtRate : 0.0;
    ReportGoal(state, "loaded_over_built", loadedOverBuilt, Goal::AtLeast, 0.9);
    ReportGoal(state, "loaded_over_built", loadedOverBuilt, Goal::AtMost, 1.1);
    DestroySingleObject(loaded);
    DestroySingleObject(source);
}
BENCHMARK(BM_SampleLoadedAgainstBuiltRotationCurves)->Unit(benchmark::kMicrosecond);
} // namespace
