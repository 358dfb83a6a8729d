// The Game Center bridge's hot paths, each against a baseline measured in the same run:
//   - the player loop's step on an empty result queue against an uncontended recursive-mutex lock
//     and unlock ("ratio", goal: within 1.5; "heap_calls" over the steps, goal: 0);
//   - a nested ScopedThreadAttach on an attached worker against the same lock and unlock
//     ("ratio", goal: within 2);
//   - a friends load with inline completions over 1,000 players against one over 100 ("ratio" of
//     the time per player, goal: within 1.5).
// The program reports an error when the empty step allocates.
#include <benchmark/benchmark.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "External/GameKit/GameCenter.h"
#include "Runtime/Scripting/ScriptingThreadAttach.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "scripting-api/social/GameCenterPlatform.h"
#include "tests/Support/GameCenterRecorder.h"
#include "stand-ins/gamekit/GameKit.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Support/PlayerScripting.h"

namespace
{
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

void EmptyQueueStep(benchmark::State& state)
{
    StartPlayerScriptingOnce();
    gamecenter_record::Install();
    GameCenter::ResetForTests();
    std::recursive_mutex baseline;
    // Alternating batches, so that both see the same state of the machine.
    const int batches = IsBenchmarkSmokeRun() ? 2 : 200;
    constexpr int kBatch = 5000;
    double bridge = 0.0, locks = 0.0;
    long heapCalls = 0;
    for (auto _ : state)
    {
        for (int b = 0; b < batches; ++b)
        {
            const long before = gProcessHeapCalls.load();
            const auto start = Clock::now();
            for (int i = 0; i < kBatch; ++i)
                GameCenter::ExecuteGameCenterCallbacks();
            const auto middle = Clock::now();
            heapCalls += gProcessHeapCalls.load() - before;
            for (int i = 0; i < kBatch; ++i)
            {
                baseline.lock();
                benchmark::ClobberMemory();
                baseline.unlock();
            }
            locks += Seconds(middle, Clock::now());
            bridge += Seconds(start, middle);
        }
    }
    ReportGoal(state, "ratio", bridge / locks, Goal::AtMost, 1.5);
    ReportGoal(state, "heap_calls", static_cast<double>(heapCalls), Goal::AtMost, 0);
    if (heapCalls != 0)
        state.SkipWithError("the empty queue's step allocated");
}
BENCHMARK(EmptyQueueStep)->Iterations(1)->UseRealTime();

void NestedAttach(benchmark::State& state)
{
    StartPlayerScriptingOnce();
    gamecenter_record::Install();
    const int rounds = IsBenchmarkSmokeRun() ? 100 : 200000;
    double nested = 0.0, locks = 0.0;
    for (auto _ : state)
    {
        std::thread worker([&] {
            ScopedThreadAttach outer(scripting_domain_get());
            std::recursive_mutex baseline;
            const auto start = Clock::now();
            for (int i = 0; i < rounds; ++i)
            {
                ScopedThreadAttach inner(scripting_domain_get());
                benchmark::DoNotOptimize(inner.Held());
            }
            const auto middle = Clock::now();
            for (int i = 0; i < rounds; ++i)
            {
                baseline.lock();
                benchmark::ClobberMemory();
                baseline.unlock();
            }
            locks += Seconds(middle, Clock::now());
            nested += Seconds(start, middle);
        });
        worker.join();
    }
    ReportGoal(state, "ratio", nested / locks, Goal::AtMost, 2);
}
BENCHMARK(NestedAttach)->Iterations(1)->UseRealTime();

// One friends load of `count` players, inline: seconds per player.
double FriendsLoad(int count, int loads)
{
    gamekit::ResetForTests();
    GameCenter::ResetForTests();
    gamekit::Scenario& s = gamekit::CurrentScenario();
    for (int i = 0; i < count; ++i)
    {
        gamekit::PlayerData p;
        p.playerID = "G:" + std::to_string(i);
        p.alias = "Player " + std::to_string(i);
        p.isFriend = true;
        p.photoSize = 4;
        s.players.push_back(p);
        s.friends.push_back(*p.playerID);
    }
    GameCenter::GcLocalUser::GetInstance()->Authenticate();
    while (GameCenter::QueuedCallbacksForTests() > 0)
        GameCenter::ExecuteGameCenterCallbacks();
    double seconds = 0.0;
    for (int l = 0; l < loads; ++l)
    {
        gamecenter_record::Clear();
        const auto start = Clock::now();
        GameCenter::GcLocalUser::GetInstance()->LoadFriends();
        seconds += Seconds(start, Clock::now());
        GameCenter::ExecuteGameCenterCallbacks();
    }
    return seconds / (static_cast<double>(count) * loads);
}

void FriendsPerPlayer(benchmark::State& state)
{
    StartPlayerScriptingOnce();
    gamecenter_record::Install();
    uikit::ResetShell();
    // Alternating rounds: the players' photos become textures that stay, so both sizes meet the
    // same growing world.
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 5;
    double small = 0.0, large = 0.0;
    for (auto _ : state)
        for (int r = 0; r < rounds; ++r)
        {
            small += FriendsLoad(100, 10) / rounds;
            large += FriendsLoad(1000, 1) / rounds;
        }
    state.counters["us_per_player_100"] = small * 1e6;
    state.counters["us_per_player_1000"] = large * 1e6;
    ReportGoal(state, "ratio", large / small, Goal::AtMost, 1.5);
    gamekit::ResetForTests();
    GameCenter::ResetForTests();
}
BENCHMARK(FriendsPerPlayer)->Iterations(1)->UseRealTime();
} // namespace
