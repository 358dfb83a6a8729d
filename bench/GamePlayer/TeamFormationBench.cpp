// Automatic line-up filling (TeamFormation::AutoDeploy, as the formation screen runs it: the
// inventory's cards in deploy order under the player's cost limit) over 510 held cards, the
// inventory's largest size, against the same over 100 cards in the same run. The counter is the
// ratio of the two times (goal: at most 8). No card reaches the cost limit, so both walks visit
// every card in both passes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "game/player/TeamFormation.h"
#include "tests/Support/PlayerCardWorld.h"

using namespace game;

namespace
{
constexpr int kLargest = 510;
constexpr int kSmall = 100;

// Characters 1..510: each plays one of the ten field slots, costs 1 to 4 and has its own number;
// values fall with the id so the deploy order is fixed.
void MakeTables()
{
    static const char* const kExperts[] = {"LWF", "ST", "RWF", "LM", "CM", "RM", "LB", "CB", "RB", "GK"};
    std::vector<player_world::CharSpec> specs;
    for (int i = 1; i <= kLargest; ++i)
        specs.push_back({i, i, 1 + i % 4, 10000 - i, "FW", {kExperts[i % 10]}});
    player_world::SetCharacters(specs);
    player_world::SetFieldPositions();
}

// The player holding cards 1..count, with a cost limit no line-up reaches.
void HoldCards(int count)
{
    PlayerState::ResetForTests();
    for (int i = 1; i <= count; ++i)
        player_world::Hold(i, i);
    PlayerState::Instance().assets.AssetInfo().Cost = 65535; // the highest limit: cost never stops it
}

double SecondsToDeploy(TeamFormation& team, int rounds)
{
    const auto a = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
    {
        team.AutoDeploy();
        benchmark::DoNotOptimize(team.GetValidCardsCount());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

void BM_AutoDeployGrowsLinearly(benchmark::State& state)
{
    brask_init("BRASK Root Domain");
    MakeTables();
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 50;
    TeamFormation team;
    team.set_TeamIdx(5);
    // The best time of each size over the iterations keeps a pause of the machine from deciding
    // the figure.
    double bestSmall = 1e30, bestLarge = 1e30;
    for (auto _ : state)
    {
        HoldCards(kSmall);
        bestSmall = std::min(bestSmall, SecondsToDeploy(team, rounds));
        HoldCards(kLargest);
        bestLarge = std::min(bestLarge, SecondsToDeploy(team, rounds));
    }
    ReportGoal(state, "time_510_vs_100", bestLarge / bestSmall, Goal::AtMost, 8);
    state.counters["us_per_deploy_510"] = bestLarge / rounds * 1e6;
}
// Ten alternations of both sizes (one in the smoke run, which only checks that the program runs).
BENCHMARK(BM_AutoDeployGrowsLinearly)->Iterations(IsBenchmarkSmokeRun() ? 1 : 10)->Unit(benchmark::kMillisecond);
} // namespace
