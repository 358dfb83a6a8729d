// Applying the shop's price list after login: an SC_CashList tail of 1,000 BasicCash records is
// read into the price table linearly, within 12 times the time of a tail of 100 (the ratio is
// the counter).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/TenfoldRatio.h"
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
    return prices.PriceInfoList().size();
}

void BM_CashListOf1000AgainstCashListOf100(benchmark::State& state)
{
    brask_init("BRASK Root Domain");
    const int large = IsBenchmarkSmokeRun() ? 20 : 1000;
    const std::vector<uint8_t> smallFrame = CashListFrame(large / 10), largeFrame = CashListFrame(large);
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 50;
    const double ratio = TenfoldRatio(
        state, rounds, [&] { return ReadAndApply(smallFrame); }, [&] { return ReadAndApply(largeFrame); });
    ReportGoal(state, "time_1000_vs_100", ratio, Goal::AtMost, 12);
}
BENCHMARK(BM_CashListOf1000AgainstCashListOf100)->Iterations(5);
} // namespace
