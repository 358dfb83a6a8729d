// The stream cipher's costs, each against a baseline in the same run:
//  - enciphering 64 KiB in place (chunks through one scratch array) against one codeBlock pass
//    over the same bytes into a second buffer (goal: the ratio at most 1.15);
//  - the collected-heap bytes of one in-place call against one 1,024-byte array allocated
//    directly (goal: equal, whatever the length).
#include <benchmark/benchmark.h>
#include <gc.h>

#include <chrono>
#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "game/core/Cipher.h"
#include "stand-ins/brask/Brask.h"

using namespace game;

namespace
{
double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void BM_EncryptSelf64KiB(benchmark::State& state)
{
    brask_init("BRASK Root Domain");
    const size_t size = 64 * 1024;
    ByteArray* data = ByteArray::New(size);
    brask::GCHandle keep(data);
    Cipher cipher;
    for (auto _ : state)
    {
        cipher.EncryptSelf(data);
        benchmark::ClobberMemory();
    }

    const int rounds = IsBenchmarkSmokeRun() ? 2 : 200;
    std::vector<uint8_t> from(size, 1), to(size);
    XRC4 plain(Cipher::DEFAULT_W_KEY());
    const auto a = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
    {
        plain.codeBlock(from.data(), to.data(), size);
        benchmark::ClobberMemory();
    }
    const auto b = std::chrono::steady_clock::now();
    const size_t before = GC_get_total_bytes();
    for (int i = 0; i < rounds; ++i)
    {
        cipher.EncryptSelf(data);
        benchmark::ClobberMemory();
    }
    const auto c = std::chrono::steady_clock::now();
    const double perCall = static_cast<double>(GC_get_total_bytes() - before) / rounds;
    const size_t arraysBefore = GC_get_total_bytes();
    for (int i = 0; i < rounds; ++i)
        benchmark::DoNotOptimize(ByteArray::New(Cipher::kScratchSize));
    const double oneScratch = static_cast<double>(GC_get_total_bytes() - arraysBefore) / rounds;
    ReportGoal(state, "in_place_vs_one_pass", Seconds(c - b) / Seconds(b - a), Goal::AtMost, 1.15);
    ReportGoal(state, "heap_bytes_per_call", perCall, Goal::Exactly, oneScratch);
    state.counters["one_scratch_bytes"] = oneScratch;
}
BENCHMARK(BM_EncryptSelf64KiB);
} // namespace

BENCHMARK_MAIN();
