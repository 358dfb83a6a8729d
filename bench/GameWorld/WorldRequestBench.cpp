// Requests of the game world answered as the game server answers them: read with the codec, the
// change or the reads in one transaction, the reply made by the codec. In a world of 1,000 accounts
// holding 10,000 cards and 5,000 mails each kind takes at most twice what it takes in one of 10
// accounts, 100 cards and 50 mails: every row is found by its index, none by a scan (counter
// large_vs_small per kind, goal at most 2; goal_met 1 when every one holds). The kinds: a saved
// tutorial step (the account's columns read and written, its held cards counted), a character
// chain's start and a chain's partners (whether the account holds a card of the character, its
// completed chains), and the colosseum's standing (the account's rank and the first page of ranks).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "game/messages/AccountMessages.gen.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/CardCollectionMessages.gen.h"
#include "game/messages/ColosseumMessages.gen.h"
#include "game/messages/MessageRegistry.h"
#include "game/messages/MissionsMessages.gen.h"
#include "stand-ins/brask/BraskApi.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/CharacterWorld.h"
#include "tools/servers/ColosseumReplies.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/WorldDatabase.h"

namespace
{
using servers::FrameBytes;
using servers::WorldDatabase;

constexpr int kCardsPerAccount = 10;
constexpr int kMailsPerAccount = 5;
// The characters the accounts' cards are of, in turn; the chain's is the first.
constexpr int32_t kCharacters[] = {10101, 10102, 10201, 10301, 20001};

// A world of `accounts` accounts with kCardsPerAccount cards and kMailsPerAccount mails each, every
// account with a colosseum score; the player's is the middle one.
std::unique_ptr<WorldDatabase> MakeWorld(int accounts, int64_t& player)
{
    std::string note;
    std::unique_ptr<WorldDatabase> db = WorldDatabase::Open(WorldDatabase::kInMemory, note);
    db->Transact([&] {
        db->Exec("CREATE TABLE IF NOT EXISTS mails (id INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER NOT NULL, "
                 "sender INTEGER NOT NULL, sender_name TEXT NOT NULL, subject TEXT NOT NULL, body TEXT NOT NULL, "
                 "seal INTEGER NOT NULL DEFAULT 0, sent_at INTEGER NOT NULL);"
                 "CREATE INDEX IF NOT EXISTS mails_by_account ON mails (account, seal);");
        for (int a = 0; a < accounts; ++a)
        {
            servers::AccountBasics basics;
            basics.nickname = "player" + std::to_string(a);
            basics.homeLevel = static_cast<uint16_t>(1 + a % 30);
            const int64_t id = servers::MakeAccount(*db, basics, "key" + std::to_string(a));
            std::vector<game::BasicCard> held(kCardsPerAccount);
            for (int c = 0; c < kCardsPerAccount; ++c)
            {
                held[static_cast<size_t>(c)].iHandle = c + 1;
                held[static_cast<size_t>(c)].iId = kCharacters[(a + c) % std::size(kCharacters)];
            }
            servers::SetHeldCardsOf(*db, id, held);
            db->Prepare("UPDATE accounts SET colosseum_best = ?2 WHERE id = ?1").BindAll(id, (a * 37) % 500).Run();
            for (int m = 0; m < kMailsPerAccount; ++m)
                db->Prepare("INSERT INTO mails (account, sender, sender_name, subject, body, sent_at) VALUES "
                            "(?1, ?2, 'Rival', 'Hello', 'A match?', ?3)")
                    .BindAll(id, 1, m)
                    .Run();
            if (a == accounts / 2)
                player = id;
        }
    });
    return db;
}

// An answer of one kind: the request's bytes, and the work from them to the reply's bytes.
struct Kind
{
    const char* name;
    FrameBytes request;
    std::function<FrameBytes(WorldDatabase& db, int64_t player, const FrameBytes& request, int i)> answer;
};

std::vector<Kind> Kinds()
{
    game::CS_Tutorial* step = game::CS_Tutorial::New();
    step->value = 5;
    game::CS_CharacterChain* chain = game::CS_CharacterChain::New();
    chain->card_base_id = kCharacters[0];
    chain->chain_position = 1;
    game::CS_MiniCollection* partners = game::CS_MiniCollection::New();
    partners->card_base_id = kCharacters[0];
    partners->chain_position = 1;
    return {
        {"tutorial", servers::LoopbackGameServer::Frame(step),
         [](WorldDatabase& db, int64_t player, const FrameBytes& request, int i) {
             const auto* asked =
                 game::CNetConverter::ByteArrayToObject<game::CS_Tutorial>(request.data(), request.size(), 0);
             const int64_t held = db.Transact([&] {
                 servers::AccountBasics a = servers::ReadAccount(db, player).value();
                 a.tutorial = static_cast<uint16_t>(asked->value + i % 2);
                 servers::WriteAccount(db, player, a);
                 return servers::CountOf(db, servers::AccountList::Cards, player);
             });
             game::SC_Tutorial* reply = game::SC_Tutorial::New();
             reply->value = asked->value;
             reply->trigger = static_cast<int32_t>(held);
             return servers::LoopbackGameServer::Frame(reply);
         }},
        {"chain", servers::LoopbackGameServer::Frame(chain),
         [](WorldDatabase& db, int64_t player, const FrameBytes& request, int) {
             const auto* asked =
                 game::CNetConverter::ByteArrayToObject<game::CS_CharacterChain>(request.data(), request.size(), 0);
             const bool may = db.Transact([&] {
                 return servers::HoldsCardOf(db, player, asked->card_base_id) &&
                        servers::CompletedChainsOf(db, player).size() < 4;
             });
             game::SC_CharacterChain* reply = game::SC_CharacterChain::New();
             reply->card_base_id = asked->card_base_id;
             reply->chain_position = asked->chain_position;
             reply->error_code = may ? 0 : 1;
             return servers::LoopbackGameServer::Frame(reply);
         }},
        {"partners", servers::LoopbackGameServer::Frame(partners),
         [](WorldDatabase& db, int64_t player, const FrameBytes& request, int) {
             const auto* asked =
                 game::CNetConverter::ByteArrayToObject<game::CS_MiniCollection>(request.data(), request.size(), 0);
             const bool held = db.Transact([&] { return servers::HoldsCardOf(db, player, asked->card_base_id); });
             game::SC_MiniCollection* reply = game::SC_MiniCollection::New();
             reply->card_base_id = asked->card_base_id;
             std::fill(std::begin(reply->collection_history), std::end(reply->collection_history), held ? 1 : 0);
             return servers::LoopbackGameServer::Frame(reply);
         }},
        {"rank", servers::LoopbackGameServer::Frame(game::CS_ColosseumInfo::New()),
         [](WorldDatabase& db, int64_t player, const FrameBytes& request, int) {
             game::CNetConverter::ByteArrayToObject<game::CS_ColosseumInfo>(request.data(), request.size(), 0);
             game::SC_ColosseumInfo* reply = game::SC_ColosseumInfo::New();
             db.Transact([&] {
                 reply->now_rank = servers::ColosseumRankOf(db, player);
                 reply->max_list = servers::ColosseumRankedCount(db);
                 servers::ColosseumRankPage(db, 0, reply->Rank);
             });
             return servers::LoopbackGameServer::Frame(reply);
         }},
    };
}

// The seconds of the fastest of `rounds` rounds of `requests` answers of one kind.
double AnswerSeconds(WorldDatabase& db, int64_t player, const Kind& kind, int requests, int rounds)
{
    double best = 0;
    for (int round = 0; round < rounds; ++round)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < requests; ++i)
            benchmark::DoNotOptimize(kind.answer(db, player, kind.request, i));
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
    std::unique_ptr<WorldDatabase> small = MakeWorld(10, smallPlayer);
    std::unique_ptr<WorldDatabase> large = MakeWorld(smoke ? 100 : 1000, largePlayer);
    const int requests = smoke ? 20 : 500;
    const std::vector<Kind> kinds = Kinds();
    std::vector<double> smallSeconds(kinds.size()), largeSeconds(kinds.size());
    for (auto _ : state)
        for (size_t k = 0; k < kinds.size(); ++k)
        {
            smallSeconds[k] = AnswerSeconds(*small, smallPlayer, kinds[k], requests, 5);
            largeSeconds[k] = AnswerSeconds(*large, largePlayer, kinds[k], requests, 5);
        }
    BenchGoals goals(state);
    for (size_t k = 0; k < kinds.size(); ++k)
    {
        const std::string name = kinds[k].name;
        state.counters[name + "_small_us"] = 1e6 * smallSeconds[k] / requests;
        state.counters[name + "_large_us"] = 1e6 * largeSeconds[k] / requests;
        goals.AtMost(name + "_large_vs_small", largeSeconds[k] / smallSeconds[k], 2.0);
    }
}
BENCHMARK(BM_ARequestInALargeWorldAgainstASmallOne)->Iterations(3);
} // namespace
