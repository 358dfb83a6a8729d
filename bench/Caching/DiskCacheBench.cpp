// Disk-cache file stream benchmark: a 50 MB stored container written into the bundle cache in
// 128 KiB portions (as the web stream hands them over).
// - held_ratio: bytes the stream holds (its staging buffer and any data blocks) over the container
//   size; the goal is one 256 KiB buffer whatever the size (ratio ~0.005 for 50 MB), against
//   memory_ratio, the same figure of the memory stream fed the same bytes (~1).
// - time_ratio: time against writing the same bytes to one file with fwrite.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "PlatformDependent/CommonWebPlugin/UncompressedFileStreamDiskCache.h"
#include "Runtime/File/File.h"
#include "Runtime/File/PathNameUtility.h"
#include "Runtime/Misc/CachingManager.h"
#include "bench/Support/BenchFolder.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "tools/webstream/WebStreamWriter.h"

namespace
{
using Clock = std::chrono::steady_clock;
const size_t kPortion = 128 * 1024;

// 50 MB (an eighth of that in the smoke run).
const std::vector<uint8_t>& Data()
{
    const uint32_t megabyte = IsBenchmarkSmokeRun() ? 1u << 17 : 1u << 20;
    static const std::vector<uint8_t> data = BuildWebStreamData(
        {{"CAB-a", MakeWebStreamTestBytes(30 * megabyte, 1)}, {"CAB-b", MakeWebStreamTestBytes(20 * megabyte, 2)}});
    return data;
}

void Feed(FileStream& stream, const std::vector<uint8_t>& data)
{
    for (size_t at = 0; at < data.size(); at += kPortion)
        stream.Feed(data.data() + at, std::min(kPortion, data.size() - at));
}

void BM_DiskCacheStoredContainer(benchmark::State& state)
{
    // A fresh library folder for each run of the benchmark.
    const std::string library = benchfolder::Path("library");
    DeleteFileOrDirectory(library);
    if (!CreateDirectory(library))
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    iphone::SetLibraryDirectory(library);
    // The disk-cache hooks, as the engine's start-up installs them: without them the stream finds
    // no cache to write into.
    InstallCachingManagerHooks();
    const std::vector<uint8_t>& data = Data();

    double streamSeconds = 0, baselineSeconds = 0;
    uint64_t held = 0, memoryHeld = 0;
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        {
            UncompressedFileStreamDiskCache stream("http://bench.test/big.kesto", 0);
            stream.SetTotalSize(data.size());
            Feed(stream, data);
            held = stream.GetBufferBytes() + stream.GetBlocks().GetAllocatedBlockCount() * kFileStreamBlockSize;
            stream.Finish();
            if (stream.HasError())
                state.SkipWithError(stream.GetError().c_str());
        }
        auto t1 = Clock::now();
        {
            FILE* file = std::fopen((library + "/baseline").c_str(), "wb");
            for (size_t at = 0; at < data.size(); at += kPortion)
                std::fwrite(data.data() + at, 1, std::min(kPortion, data.size() - at), file);
            std::fclose(file);
        }
        auto t2 = Clock::now();
        streamSeconds += std::chrono::duration<double>(t1 - t0).count();
        baselineSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    {
        UncompressedFileStream memory;
        memory.SetTotalSize(data.size());
        Feed(memory, data);
        memoryHeld = memory.GetBlocks().GetAllocatedBlockCount() * kFileStreamBlockSize;
    }
    state.counters["held_bytes"] = double(held);
    // At most one staging buffer.
    ReportGoal(state, "held_ratio", double(held) / double(data.size()), Goal::AtMost,
               double(256 * 1024) / double(data.size()));
    state.counters["memory_ratio"] = double(memoryHeld) / double(data.size());
    state.counters["time_ratio"] = baselineSeconds > 0 ? streamSeconds / baselineSeconds : 0;
    ReleaseCachingManager();
    iphone::SetLibraryDirectory("");
    DeleteFileOrDirectory(library);
}
BENCHMARK(BM_DiskCacheStoredContainer)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

BENCHMARK_MAIN();
