// The colosseum information with its friends' ranking: SC_ColosseumInfo with 500 attached friend
// records against the same reply with 10, in one run (a frame holds at most 502). Each record is
// read once and the list sorted once, so the time per record of the large reply stays within 3
// times that of the small one (counter "per_record_500_vs_10", goal: at most 3).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "game/player/PVPManager.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/player/PvpFrames.h"

using namespace game;

namespace
{
// Friends of spread matches and scores (the order of arrival is not the ranking's).
std::vector<uint8_t> InfoWith(int friends)
{
    std::vector<std::array<int32_t, 3>> records;
    records.reserve(static_cast<size_t>(friends));
    for (int i = 0; i < friends; ++i)
        records.push_back({1000 + i, (i * 7919) % 37, (i * 104729) % 5000});
    return pvp_frames::ColosseumInfoFrame(records);
}

size_t Apply(const std::vector<uint8_t>& frame)
{
    ColosseumManager& c = ColosseumManager::Instance();
    SC_ColosseumInfo* msg = pvp_frames::Read<SC_ColosseumInfo>(frame);
    c.SetColosseumInfo(*msg, frame.data(), frame.size());
    return c.arFriendRankList.size();
}

// The best of three timings of `rounds` applications of one frame, in seconds.
double Best(const std::vector<uint8_t>& frame, int rounds)
{
    double best = 1e9;
    for (int pass = 0; pass < 3; ++pass)
    {
        const auto a = std::chrono::steady_clock::now();
        for (int r = 0; r < rounds; ++r)
            benchmark::DoNotOptimize(Apply(frame));
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count());
    }
    return best;
}

void BM_ColosseumInfoOf500AgainstInfoOf10(benchmark::State& state)
{
    StartGameCoreScripting();
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 200;
    const std::vector<uint8_t> small = InfoWith(10), large = InfoWith(500);
    double ratio = 0;
    for (auto _ : state)
    {
        const double perSmall = Best(small, rounds * 50) / (10.0 * rounds * 50);
        const double perLarge = Best(large, rounds) / (500.0 * rounds);
        ratio = perSmall > 0 ? perLarge / perSmall : 0;
    }
    ReportGoal(state, "per_record_500_vs_10", ratio, Goal::AtMost, 3);
    ColosseumManager::ResetForTests();
}
BENCHMARK(BM_ColosseumInfoOf500AgainstInfoOf10)->Iterations(1);
} // namespace
