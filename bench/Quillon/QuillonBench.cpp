// The image library's copies against plain baselines of the same run.
// - An equal-layout blit of 512 × 512 argb8888 pixels against memcpy of the same bytes
//   (ratio blit_vs_memcpy, expected at most 1.25).
// - The specialised rgb565 to argb8888 converter against the generic routine on the mirrored
//   layouts (blue on top, which no specialised routine knows) of the same sizes
//   (ratio specialised_vs_generic, expected at most 1).
#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "External/Quillon/src/qlcore/surface.h"
#include "bench/Support/BaselineRatio.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"

namespace
{
using qlcore::PixelFormat;
using qlcore::Surface;

int Side()
{
    return IsBenchmarkSmokeRun() ? 16 : 512;
}

void BM_EqualLayoutBlitAgainstMemcpy(benchmark::State& state)
{
    const int side = Side();
    std::vector<uint8_t> in(size_t(side) * side * 4, 0x5A), out(in.size());
    const Surface source(side, side, side * 4, qlcore::formats::argb8888(), in.data());
    Surface destination(side, side, side * 4, qlcore::formats::argb8888(), out.data());
    BaselineRatio measured;
    for (auto _ : state)
    {
        measured = MeasureAgainstBaseline(
            [&] {
                destination.BlitImage(source, Surface::kBlitCopy);
                benchmark::ClobberMemory();
            },
            [&] {
                for (int round = 0; round < 1000; ++round)
                {
                    std::memcpy(out.data(), in.data(), in.size());
                    benchmark::ClobberMemory();
                }
            },
            10, 1000);
    }
    ReportGoal(state, "blit_vs_memcpy", measured.ratio, Goal::AtMost, 1.25);
}
BENCHMARK(BM_EqualLayoutBlitAgainstMemcpy)->Iterations(3);

void BM_SpecialisedAgainstGeneric(benchmark::State& state)
{
    const int side = Side();
    std::vector<uint8_t> in(size_t(side) * side * 2), out(size_t(side) * side * 4);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = uint8_t(i * 37);
    const Surface named565(side, side, side * 2, qlcore::formats::rgb565(), in.data());
    Surface named8888(side, side, side * 4, qlcore::formats::argb8888(), out.data());
    const PixelFormat mirrored565(16, 0x001F, 0x07E0, 0xF800, 0, PixelFormat::kInteger);
    const PixelFormat mirrored8888(32, 0x0000FF, 0x00FF00, 0xFF0000, 0xFF000000, PixelFormat::kInteger);
    const Surface generic565(side, side, side * 2, mirrored565, in.data());
    Surface generic8888(side, side, side * 4, mirrored8888, out.data());
    BaselineRatio measured;
    for (auto _ : state)
    {
        measured = MeasureAgainstBaseline(
            [&] {
                named8888.BlitImage(named565, Surface::kBlitCopy);
                benchmark::ClobberMemory();
            },
            [&] {
                for (int round = 0; round < 100; ++round)
                {
                    generic8888.BlitImage(generic565, Surface::kBlitCopy);
                    benchmark::ClobberMemory();
                }
            },
            10, 100);
    }
    ReportGoal(state, "specialised_vs_generic", measured.ratio, Goal::AtMost, 1);
}
BENCHMARK(BM_SpecialisedAgainstGeneric)->Iterations(3);
} // namespace
