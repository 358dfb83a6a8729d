// Software decoding of compressed textures against memcpy of the decoded pixels, at 1024 × 1024
// and 2048 × 2048, in the same run.
// - decode_vs_memcpy_1024, decode_vs_memcpy_2048: decoding time over the time of copying the
//   32-bit output once. The baseline's 16 MB copy at 2048 no longer runs from the cache, so the
//   two ratios differ even for a linear decoder.
// - growth: time of the large image over four times the time of the small one (1 is linear; goal at most 1.1).
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/Graphics/S3Decompression.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "bench/Support/BaselineRatio.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"

namespace
{
struct Timed
{
    double ratio;   // decode / memcpy of the output
    double seconds; // one decode
};

// Random blocks reach every mode of the ETC2 blocks and every modulation mode of PVRTC.
std::vector<uint8_t> RandomImage(TextureFormat format, int side)
{
    std::vector<uint8_t> bytes(CalculateImageSize(side, side, format));
    uint32_t state = 0x9E3779B9u;
    for (uint8_t& b : bytes)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = uint8_t(state >> 24);
    }
    return bytes;
}

Timed MeasureDecode(TextureFormat format, int side, int rounds)
{
    const std::vector<uint8_t> compressed = RandomImage(format, side);
    std::vector<uint8_t> decoded(size_t(side) * side * 4), copy(decoded.size());
    BaselineRatio measured;
    const auto start = std::chrono::steady_clock::now();
    measured = MeasureAgainstBaseline(
        [&] {
            DecompressNativeTextureFormat(format, side, side, compressed.data(), side, side, decoded.data());
            benchmark::ClobberMemory();
        },
        [&] {
            for (int round = 0; round < rounds; ++round)
            {
                std::memcpy(copy.data(), decoded.data(), decoded.size());
                benchmark::ClobberMemory();
            }
        },
        1, rounds);
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The total holds 1 + rounds decodes and the baseline; the ratio splits it.
    const double decodes = total * measured.ratio / (measured.ratio + 1.0);
    return {measured.ratio, decodes / (rounds + 1)};
}

void BM_DecodeAgainstMemcpy(benchmark::State& state)
{
    const auto format = static_cast<TextureFormat>(state.range(0));
    const int small = IsBenchmarkSmokeRun() ? 16 : 1024;
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 5;
    Timed atSmall{}, atLarge{};
    for (auto _ : state)
    {
        atSmall = MeasureDecode(format, small, rounds * 4);
        atLarge = MeasureDecode(format, small * 2, rounds);
    }
    state.counters["decode_vs_memcpy_1024"] = atSmall.ratio;
    state.counters["decode_vs_memcpy_2048"] = atLarge.ratio;
    ReportGoal(state, "growth", atLarge.seconds / (4.0 * atSmall.seconds), Goal::AtMost, 1.1);
}
BENCHMARK(BM_DecodeAgainstMemcpy)
    ->ArgName("format")
    ->Arg(kTexFormatPVRTC_RGB2)
    ->Arg(kTexFormatPVRTC_RGBA4)
    ->Arg(kTexFormatETC2_RGB)
    ->Arg(kTexFormatETC2_RGBA1)
    ->Arg(kTexFormatETC2_RGBA8)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
} // namespace
