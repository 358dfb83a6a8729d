// Web-stream benchmarks. Each prints its figure as a ratio against a baseline measured in the
// same run:
// - LZMA decoding through CompressedFileStreamMemory (256 KiB output buffer copied into 102,400-byte
//   blocks) against a direct LzmaDec_DecodeToBuf loop on the same bytes; the goal is ratio <= 2.
// - A 20 MB container handed to a web stream at once: the stream must never hold more than 9 pool
//   buffers (peak_buffers) and the pool keeps at most 4 afterwards (pooled_after); time against a
//   memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "LzmaDec.h"
#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamMemory.h"
#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "tools/webstream/WebStreamWriter.h"

namespace
{
using Clock = std::chrono::steady_clock;

// 8 MB of output (256 KB in the smoke run: compressing takes far longer than decoding).
uint32_t SectionBytes()
{
    return IsBenchmarkSmokeRun() ? 256u << 10 : 8u << 20;
}

const std::vector<uint8_t>& CompressedSection()
{
    static const std::vector<uint8_t> section =
        CompressWebStreamLZMA(MakeWebStreamTestBytes(SectionBytes(), 42), 1u << 23);
    return section;
}

void* Alloc(void*, size_t size)
{
    return std::malloc(size);
}
void Free(void*, void* p)
{
    std::free(p);
}

uint64_t DirectLzmaDecode(const std::vector<uint8_t>& section)
{
    ISzAlloc alloc = {&Alloc, &Free};
    CLzmaDec dec;
    LzmaDec_Construct(&dec);
    LzmaDec_Allocate(&dec, section.data(), LZMA_PROPS_SIZE, &alloc);
    LzmaDec_Init(&dec);
    std::vector<uint8_t> out(0x40000);
    const uint8_t* in = section.data() + 13;
    size_t left = section.size() - 13;
    uint64_t produced = 0;
    for (;;)
    {
        SizeT outLen = out.size();
        SizeT inLen = left;
        ELzmaStatus status;
        if (LzmaDec_DecodeToBuf(&dec, out.data(), &outLen, in, &inLen, LZMA_FINISH_ANY, &status) != SZ_OK ||
            outLen == 0)
            break;
        benchmark::DoNotOptimize(out.data());
        produced += outLen;
        in += inLen;
        left -= inLen;
    }
    LzmaDec_Free(&dec, &alloc);
    return produced;
}

uint64_t StreamDecode(const std::vector<uint8_t>& section)
{
    CompressedFileStreamMemory stream;
    // Pieces of one pool buffer, as the decompression thread feeds them.
    for (size_t at = 0; at < section.size(); at += 131072)
        stream.Feed(section.data() + at, std::min<size_t>(131072, section.size() - at));
    return stream.GetProcessedBytes();
}

void BM_LzmaThroughFileStreamVsDirect(benchmark::State& state)
{
    const std::vector<uint8_t>& section = CompressedSection();
    double direct = 0, stream = 0;
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(DirectLzmaDecode(section));
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(StreamDecode(section));
        auto t2 = Clock::now();
        direct += std::chrono::duration<double>(t1 - t0).count();
        stream += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    ReportGoal(state, "ratio_vs_direct_lzma", stream / direct, Goal::AtMost, 2);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SectionBytes()));
}
BENCHMARK(BM_LzmaThroughFileStreamVsDirect)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FeedTwentyMegabytesAtOnce(benchmark::State& state)
{
    InitializeKestoWebStreams();
    WebStreamContainerOptions options;
    options.compressed = false;
    static const std::vector<uint8_t> container = BuildWebStreamContainer(
        std::vector<WebStreamInnerFile>{{"CAB-big", MakeWebStreamTestBytes(20u << 20, 7)}}, options);
    std::vector<uint8_t> copy(container.size());
    double baseline = 0, fed = 0;
    int peak = 0;
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        std::memcpy(copy.data(), container.data(), container.size());
        benchmark::DoNotOptimize(copy.data());
        auto t1 = Clock::now();
        KestoWebStream* stream = KestoWebStream::Create(nullptr, 0, 0);
        stream->Retain();
        stream->FeedDownloadData(container.data(), int(container.size()), true);
        stream->WaitForThreadDecompression();
        auto t2 = Clock::now();
        peak = std::max(peak, stream->GetPeakOutstandingBuffers());
        if (!stream->IsFinished() || stream->IsBroken())
            state.SkipWithError("stream did not finish");
        stream->Release();
        baseline += std::chrono::duration<double>(t1 - t0).count();
        fed += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    ReportGoal(state, "peak_buffers", peak, Goal::AtMost, 9);
    ReportGoal(state, "pooled_after", CacheDownloadBuffers::GetFreeBufferCount(), Goal::AtMost, 4);
    state.counters["ratio_vs_memcpy"] = fed / baseline;
    CleanupKestoWebStreams();
}
BENCHMARK(BM_FeedTwentyMegabytesAtOnce)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace
