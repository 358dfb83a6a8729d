// A request of the game world answered as the game server answers it: read with the codec, its
// change in one transaction (the account's columns read and written, its held cards read), its reply
// made by the codec. In a world of 1,000 accounts holding 10,000 cards it takes at most twice what it
// takes in one of 10 accounts and 100 cards: every row is found by its index, none by a scan
// (counter large_vs_small, goal at most 2; goal_met 1 when it holds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "bench/Support/Smoke.h"
#include "game/messages/AccountMessages.gen.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/MessageRegistry.h"
#include "stand-ins/brask/BraskApi.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/WorldDatabase.h"

namespace
{
using servers::WorldDatabase;

// A world of `accounts` accounts with `cards` cards each; the player's is the middle one.
std::unique_ptr<WorldDatabase> MakeWorld(int accounts, int cards, int64_t& player)
{
    std::string note;
    std::unique_ptr<WorldDatabase> db = WorldDatabase::Open(WorldDatabase::kInMemory, note);
    db->Transact([&] {
        for (int a = 0; a < accounts; ++a)
        {
            servers::AccountBasics basics;
            basics.nickname = "player" + std::to_string(a);
            const int64_t id = servers::MakeAccount(*db, basics, "key" + std::to_string(a));
            std::vector<game::BasicCard> held(static_cast<size_t>(cards));
            for (int c = 0; c < cards; ++c)
            {
                held[static_cast<size_t>(c)].iHandle = c + 1;
                held[static_cast<size_t>(c)].iId = 10101;
            }
            servers::SetHeldCardsOf(*db, id, held);
            if (a == accounts / 2)
                player = id;
        }
    });
    return db;
}

// The seconds of the fastest of `rounds` rounds of `requests` answers of a saved tutorial step.
double AnswerSeconds(WorldDatabase& db, int64_t player, int requests, int rounds)
{
    game::CS_Tutorial* asked = game::CS_Tutorial::New();
    asked->value = 5;
    const servers::FrameBytes request = servers::LoopbackGameServer::Frame(asked);
    double best = 0;
    for (int round = 0; round < rounds; ++round)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < requests; ++i)
        {
            const auto* step =
                game::CNetConverter::ByteArrayToObject<game::CS_Tutorial>(request.data(), request.size(), 0);
            size_t held = 0;
            db.Transact([&] {
                servers::AccountBasics a = servers::ReadAccount(db, player).value();
                a.tutorial = static_cast<uint16_t>(step->value + i % 2);
                servers::WriteAccount(db, player, a);
                held = servers::HeldCardsOf(db, player).size();
            });
            game::SC_Tutorial* reply = game::SC_Tutorial::New();
            reply->value = step->value;
            reply->trigger = static_cast<int32_t>(held);
            benchmark::DoNotOptimize(servers::LoopbackGameServer::Frame(reply));
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = round == 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

void BM_ARequestInALargeWorldAgainstASmallOne(benchmark::State& state)
{
    brask_init("BRASK Root Domain");
    for (const game::MessageType& type : game::kMessageTypes)
        type.scriptClass();
    const bool smoke = IsBenchmarkSmokeRun();
    int64_t smallPlayer = 0, largePlayer = 0;
    std::unique_ptr<WorldDatabase> small = MakeWorld(10, 10, smallPlayer);
    std::unique_ptr<WorldDatabase> large = MakeWorld(smoke ? 100 : 1000, 10, largePlayer);
    const int requests = smoke ? 20 : 500;
    double smallSeconds = 0, largeSeconds = 0;
    for (auto _ : state)
    {
        smallSeconds = AnswerSeconds(*small, smallPlayer, requests, 5);
        largeSeconds = AnswerSeconds(*large, largePlayer, requests, 5);
    }
    const double ratio = largeSeconds / smallSeconds;
    state.counters["small_answer_us"] = 1e6 * smallSeconds / requests;
    state.counters["large_answer_us"] = 1e6 * largeSeconds / requests;
    state.counters["large_vs_small"] = ratio; // goal: at most 2
    state.counters["goal_met"] = ratio <= 2.0 ? 1 : 0;
}
BENCHMARK(BM_ARequestInALargeWorldAgainstASmallOne)->Iterations(3);
} // namespace
