// Applying the account after login: an SC_AllBasicData tail of 1,000 BasicCard records is read and
// applied linearly, within 12 times the time of a tail of 100 (the ratio is the counter).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/TenfoldRatio.h"
#include "game/messages/CNetConverter.h"
#include "game/player/AccountReplies.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "tests/game/messages/LoginAnswerFrames.h"

using namespace game;

namespace
{
// Handles are distinct while ids repeat every 50 cards and clover every 200: card 120 gets handle
// 1120, id 1120 and clover 120, card 999 gets 1999, 1149 and 199.
std::vector<uint8_t> AccountFrame(int cards)
{
    std::vector<CardBytes> records(static_cast<size_t>(cards));
    for (int i = 0; i < cards; ++i)
    {
        records[static_cast<size_t>(i)].handle = 1000 + i;
        records[static_cast<size_t>(i)].id = 1100 + i % 50;
        records[static_cast<size_t>(i)].clover = static_cast<uint16_t>(i % 200);
    }
    return AllBasicDataFrame(0, 0, records);
}

// Each call starts from an empty inventory and fresh assets, so no round meets cards left by an
// earlier one. The returned card count depends on the applied tail.
size_t ReadAndApply(const std::vector<uint8_t>& frame)
{
    SC_AllBasicData* m = CNetConverter::ByteArrayToObject<SC_AllBasicData>(frame.data(), frame.size(), 0);
    PlayerAssetManager assets;
    Inventory inventory;
    ReplyOutcomes out;
    ApplyAllBasicData(*m, frame.data(), frame.size(), assets, inventory, out);
    return inventory.Cards().size();
}

void BM_AccountTailOf1000AgainstTailOf100(benchmark::State& state)
{
    brask_init("BRASK Root Domain");
    const int large = IsBenchmarkSmokeRun() ? 20 : 1000;
    // Both frames are built before the measurement, so it leaves out their construction. The sizes
    // keep a factor of ten: 100 and 1000, or 2 and 20 in a smoke run.
    const std::vector<uint8_t> smallFrame = AccountFrame(large / 10), largeFrame = AccountFrame(large);
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 50;
    const double ratio = TenfoldRatio(
        state, rounds, [&] { return ReadAndApply(smallFrame); }, [&] { return ReadAndApply(largeFrame); });
    // Linear work gives about 10, quadratic work would approach 100; 12 leaves a fifth of slack.
    ReportGoal(state, "time_1000_vs_100", ratio, Goal::AtMost, 12);
}
BENCHMARK(BM_AccountTailOf1000AgainstTailOf100)->Iterations(5);
} // namespace
