// Single producer, single consumer through the threaded ring: 64 KiB chunks copied in by the
// writer thread and out by the reader thread. Reports bytes per second and the ratio against a
// one-thread memcpy in and out of the same sizes measured in the same run (goal: GB/s order, at least 1).
#include "Runtime/Threads/ThreadedStreamBuffer.h"
#include "bench/Support/GoalCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
const std::uint32_t kChunk = 64 * 1024;
const std::uint32_t kRing = 1024 * 1024;
const int kChunksPerIteration = 256; // 16 MiB

// One pass of the baseline: every chunk copied into a plain ring and out again, on one thread.
void MemcpyPass(const std::vector<std::uint8_t>& source, std::vector<std::uint8_t>& ring,
                std::vector<std::uint8_t>& sink)
{
    std::uint32_t pos = 0;
    for (int i = 0; i < kChunksPerIteration; ++i)
    {
        std::memcpy(ring.data() + pos, source.data(), kChunk);
        std::memcpy(sink.data(), ring.data() + pos, kChunk);
        pos = (pos + kChunk) % kRing;
    }
    benchmark::DoNotOptimize(sink.data());
}

// Seconds for one pass of the same bytes through memcpy in and out on one thread (best of 5).
double MemcpyPassSeconds()
{
    std::vector<std::uint8_t> source(kChunk, 0x5A), ring(kRing), sink(kChunk);
    double best = 1e9;
    for (int rep = 0; rep < 5; ++rep)
    {
        const auto start = std::chrono::steady_clock::now();
        MemcpyPass(source, ring, sink);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void BM_RingSingleProducerConsumer(benchmark::State& state)
{
    double ringSeconds = 0.0;
    std::vector<std::uint8_t> source(kChunk, 0x5A), sink(kChunk);
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        ThreadedStreamBuffer s;
        s.Create(ThreadedStreamBuffer::kModeThreaded, kRing);
        std::thread writer([&] {
            for (int i = 0; i < kChunksPerIteration; ++i)
            {
                std::memcpy(s.GetWriteDataPointer(kChunk, 16), source.data(), kChunk);
                s.WriteSubmitData();
            }
        });
        for (int i = 0; i < kChunksPerIteration; ++i)
        {
            std::memcpy(sink.data(), s.GetReadDataPointer(kChunk, 16), kChunk);
            s.ReadReleaseData();
        }
        writer.join();
        benchmark::DoNotOptimize(sink.data());
        ringSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kChunk * kChunksPerIteration);
    const double perPass = ringSeconds / double(state.iterations());
    ReportGoal(state, "GB_per_s", double(kChunk) * kChunksPerIteration / perPass / 1e9, Goal::AtLeast, 1);
    state.counters["time_vs_memcpy"] = perPass / MemcpyPassSeconds();
}

void BM_MemcpyBaseline(benchmark::State& state)
{
    std::vector<std::uint8_t> source(kChunk, 0x5A), ring(kRing), sink(kChunk);
    for (auto _ : state)
        MemcpyPass(source, ring, sink);
    state.SetBytesProcessed(int64_t(state.iterations()) * kChunk * kChunksPerIteration);
}
} // namespace

BENCHMARK(BM_MemcpyBaseline)->UseRealTime();
BENCHMARK(BM_RingSingleProducerConsumer)->UseRealTime();
