// Applying the shop's price list after login: an SC_CashList tail of 1,000 BasicCash records is
// read into the price table linearly, within 12 times the time of a tail of 100 (the ratio is
// the counter).
#include <benchmark/benchmark.h>

#include <algorithm> // std::min
#include <chrono>
#include <vector>

#include "bench/Support/Smoke.h"
#include "game/messages/CNetConverter.h"
#include "game/shop/ShopReplies.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "tests/game/messages/FrameBuilder.h"

using namespace game;

namespace
{
std::vector<uint8_t> CashListFrame(int entries)
{
    FrameBuilder b(140);
    for (int32_t p : {12, 5, 7, 10, 13, 0, 0, 0})
        b.I32(p);
    b.Zeros(2 * 8 * 4).U8(0).I32(entries);
    for (int i = 0; i < entries; ++i)
        b.U16(static_cast<uint16_t>(i)).U32(500).U32(300).U32(30).Zeros(145 - 14);
    return b.Finish();
}

size_t ReadAndApply(const std::vector<uint8_t>& frame)
{
    SC_CashList* m = CNetConverter::ByteArrayToObject<SC_CashList>(frame.data(), frame.size(), 0);
    CashPriceManager prices;
    ApplyCashList(*m, frame.data(), frame.size(), false, 0.0, prices);
    return prices.CashList().size();
}

void BM_CashListOf1000AgainstCashListOf100(benchmark::State& state)
{
    brask_init("BRASK Root Domain");
    const int large = IsBenchmarkSmokeRun() ? 20 : 1000;
    const std::vector<uint8_t> smallFrame = CashListFrame(large / 10), largeFrame = CashListFrame(large);
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 50;
    // The best of the runs on both sides, so a run slowed by other work on the machine does not
    // decide the ratio.
    double bestSmall = 0, bestLarge = 0;
    for (auto _ : state)
    {
        const auto a = std::chrono::steady_clock::now();
        for (int r = 0; r < rounds * 10; ++r)
            benchmark::DoNotOptimize(ReadAndApply(smallFrame));
        const auto b = std::chrono::steady_clock::now();
        for (int r = 0; r < rounds; ++r)
            benchmark::DoNotOptimize(ReadAndApply(largeFrame));
        const auto c = std::chrono::steady_clock::now();
        const double small = std::chrono::duration<double>(b - a).count();
        const double largeTime = std::chrono::duration<double>(c - b).count();
        bestSmall = bestSmall == 0 ? small : std::min(bestSmall, small);
        bestLarge = bestLarge == 0 ? largeTime : std::min(bestLarge, largeTime);
    }
    // Ten small lists hold as many records as one large one, so this is the time of one large
    // list over one small list: linear work gives about 10.
    const double ratio = 10.0 * bestLarge / bestSmall;
    state.counters["time_1000_vs_100"] = ratio; // goal: at most 12
}
BENCHMARK(BM_CashListOf1000AgainstCashListOf100)->Iterations(5);
} // namespace
