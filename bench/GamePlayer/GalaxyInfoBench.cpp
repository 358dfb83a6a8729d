// The league information's cost: SC_GalaxyInfo (16 bracket slots) read and turned into the league
// state with its three rounds, against the codec's read alone, in one run. Goal: the ratio
// counter stays within 3 (each slot is read once by the codec and copied once into the state).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "bench/Support/GoalCounter.h"
#include "game/messages/CNetConverter.h"
#include "game/player/MatchTables.h"
#include "game/player/PvpModeReplies.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "tests/game/core/GameCoreTestSupport.h"

using namespace game;

namespace
{
constexpr int32_t kOwnHandle = 4242;

std::vector<uint8_t> GalaxyInfoFrame()
{
    std::vector<uint8_t> frame(static_cast<size_t>(SC_GalaxyInfo::kPackedSize), 0);
    const uint16_t id = static_cast<uint16_t>(SC_GalaxyInfo::kId);
    const int32_t size = SC_GalaxyInfo::kPackedSize;
    std::memcpy(frame.data(), &id, 2);
    std::memcpy(frame.data() + 2, &size, 4);
    const uint8_t finals[] = {16, 8, 4, 2, 16, 8, 16, 16, 4, 16, 8, 16, 2, 16, 16, 8};
    for (int32_t i = 0; i < 16; ++i)
    {
        uint8_t* slot = frame.data() + 35 + i * GalaxySlot::kPackedSize;
        const int32_t sid = i == 6 ? kOwnHandle : 1000 + i;
        std::memcpy(slot, &sid, 4);
        slot[8] = finals[i];
        slot[9] = static_cast<uint8_t>(i);
    }
    return frame;
}

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void BM_GalaxyInfoReadAndRounds(benchmark::State& state)
{
    // The league information logs the score: the scripting runtime answers the log calls.
    StartGameCoreScripting();
    const std::vector<uint8_t> frame = GalaxyInfoFrame();
    // The season's row, as the design data holds it.
    static brask::Ref<Pvpseason> s_Season;
    s_Season = Pvpseason::New();
    s_Season->set_Pr_season(1);
    MatchTables::Lookups lookups{};
    lookups.pvpSeason = [](int32_t) { return s_Season.Get(); };
    MatchTables::Install(&lookups);
    PVPLeagueManager league;
    ReplyOutcomes out;
    const auto apply = [&] {
        SC_GalaxyInfo* msg = CNetConverter::ByteArrayToObject<SC_GalaxyInfo>(frame.data(), frame.size(), 0);
        out.Clear();
        ApplyGalaxyInfo(*msg, true, league, out);
        benchmark::DoNotOptimize(league.List2.data());
    };
    for (auto _ : state)
        apply();

    // Baseline in the same run: the codec's read alone. Each side is timed three times and its
    // best kept, so a cold first pass does not decide the ratio.
    constexpr int kRounds = 2000;
    double readBest = 1e9, applyBest = 1e9;
    for (int pass = 0; pass < 3; ++pass)
    {
        const auto a = std::chrono::steady_clock::now();
        for (int i = 0; i < kRounds; ++i)
            benchmark::DoNotOptimize(CNetConverter::ByteArrayToObject<SC_GalaxyInfo>(frame.data(), frame.size(), 0));
        const auto b = std::chrono::steady_clock::now();
        for (int i = 0; i < kRounds; ++i)
            apply();
        const auto c = std::chrono::steady_clock::now();
        readBest = std::min(readBest, Seconds(b - a));
        applyBest = std::min(applyBest, Seconds(c - b));
    }
    ReportGoal(state, "apply_vs_read", applyBest / readBest, Goal::AtMost, 3);
    state.counters["round8"] = static_cast<double>(league.List8.size());
    MatchTables::Install(nullptr);
}
BENCHMARK(BM_GalaxyInfoReadAndRounds);
} // namespace
