// Requests of the game world answered as the game server answers them: read with the codec, the
// change or the reads in one transaction, the reply made by the codec. In a world of 1,000 accounts
// holding 10,000 cards and 5,000 mails each kind takes at most twice what it takes in one of 10
// accounts, 100 cards and 50 mails: every row is found by its index, none by a scan (counter
// large_vs_small per kind, goal at most 2; goal_met 1 when every one holds). The kinds: a saved
// tutorial step (the account's columns read and written, its held cards counted), a character
// chain's start and a chain's partners (whether the account holds a card of the character, its
// completed chains), the colosseum's standing (the account's rank and the first page of ranks), and
// the mailbox's load and a mail's opening, answered by the world's own mail answers
// (tools/servers/MailWorld.h) through the server's answer of a request.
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
#include "game/messages/MailMessages.gen.h"
#include "game/messages/Records.gen.h"
#include "game/messages/MessageRegistry.h"
#include "game/messages/MissionsMessages.gen.h"
#include "stand-ins/brask/BraskApi.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/CharacterWorld.h"
#include "tools/servers/ColosseumReplies.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/MailWorld.h"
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
// account with a colosseum score; the player's is the middle one. Its server (on a port the system
// picks, never connected to) answers the mail requests from it; a request that no login names acts
// for the server's first account, which holds its mails as the others and whose first mail is
// `firstMail`.
struct World
{
    std::shared_ptr<WorldDatabase> db;
    std::unique_ptr<servers::LoopbackGameServer> server;
    int64_t player = 0;
    int64_t firstMail = 0;
};

World MakeWorld(int accounts)
{
    std::string note;
    World world;
    world.db = WorldDatabase::Open(WorldDatabase::kInMemory, note);
    WorldDatabase& db = *world.db;
    world.server = std::make_unique<servers::LoopbackGameServer>(0);
    world.server->SetWorld(world.db);
    servers::ServeMail(*world.server, db);
    const auto giveMails = [&db](int64_t id) {
        for (int m = 0; m < kMailsPerAccount; ++m)
            db.Prepare("INSERT INTO mails (account, sender, sender_name, subject, body, reward_type, amount, "
                       "sent_at) VALUES (?1, ?2, 'Rival', 'Hello', 'A match?', ?3, 100, ?4)")
                .BindAll(id, 1, m % 2 == 0 ? servers::kRewardGold : 0, m)
                .Run();
    };
    db.Transact([&] {
        // The account the requests act for (the server's first) is one of the world's.
        const int64_t asking = world.server->AccountOf(0);
        giveMails(asking);
        for (int a = 0; a < accounts; ++a)
        {
            servers::AccountBasics basics;
            basics.nickname = "player" + std::to_string(a);
            basics.homeLevel = static_cast<uint16_t>(1 + a % 30);
            const int64_t id = servers::MakeAccount(db, basics, "key" + std::to_string(a));
            std::vector<game::BasicCard> held(kCardsPerAccount);
            for (int c = 0; c < kCardsPerAccount; ++c)
            {
                held[static_cast<size_t>(c)].iHandle = c + 1;
                held[static_cast<size_t>(c)].iId = kCharacters[(a + c) % std::size(kCharacters)];
            }
            servers::SetHeldCardsOf(db, id, held);
            db.Prepare("UPDATE accounts SET colosseum_best = ?2 WHERE id = ?1").BindAll(id, (a * 37) % 500).Run();
            if (id != asking)
                giveMails(id);
            if (a == accounts / 2)
                world.player = id;
        }
        servers::Statement first = db.Prepare("SELECT min(id) FROM mails WHERE account = ?1");
        first.BindAll(asking);
        world.firstMail = first.Step() ? first.Int(0) : 0;
    });
    return world;
}

// An answer of one kind: the request's bytes, and the work from them to the reply's bytes.
struct Kind
{
    const char* name;
    FrameBytes request;
    std::function<FrameBytes(World& world, const FrameBytes& request, int i)> answer;
};

// The server's whole answer of `request` (every frame of it, one after the other).
FrameBytes Answered(World& world, const FrameBytes& request)
{
    const servers::GameFrame frame{static_cast<uint16_t>(request[0] | request[1] << 8), request, 1};
    FrameBytes bytes;
    for (const FrameBytes& reply : world.server->Answer(frame))
        bytes.insert(bytes.end(), reply.begin(), reply.end());
    return bytes;
}

std::vector<Kind> Kinds(int64_t firstMail)
{
    game::CS_MailOpen* open = game::CS_MailOpen::New();
    open->mail_sid = firstMail;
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
         [](World& world, const FrameBytes& request, int i) {
             WorldDatabase& db = *world.db;
             const int64_t player = world.player;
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
         [](World& world, const FrameBytes& request, int) {
             WorldDatabase& db = *world.db;
             const int64_t player = world.player;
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
         [](World& world, const FrameBytes& request, int) {
             WorldDatabase& db = *world.db;
             const int64_t player = world.player;
             const auto* asked =
                 game::CNetConverter::ByteArrayToObject<game::CS_MiniCollection>(request.data(), request.size(), 0);
             const bool held = db.Transact([&] { return servers::HoldsCardOf(db, player, asked->card_base_id); });
             game::SC_MiniCollection* reply = game::SC_MiniCollection::New();
             reply->card_base_id = asked->card_base_id;
             std::fill(std::begin(reply->collection_history), std::end(reply->collection_history), held ? 1 : 0);
             return servers::LoopbackGameServer::Frame(reply);
         }},
        {"rank", servers::LoopbackGameServer::Frame(game::CS_ColosseumInfo::New()),
         [](World& world, const FrameBytes& request, int) {
             WorldDatabase& db = *world.db;
             const int64_t player = world.player;
             game::CNetConverter::ByteArrayToObject<game::CS_ColosseumInfo>(request.data(), request.size(), 0);
             game::SC_ColosseumInfo* reply = game::SC_ColosseumInfo::New();
             db.Transact([&] {
                 reply->now_rank = servers::ColosseumRankOf(db, player);
                 reply->max_list = servers::ColosseumRankedCount(db);
                 servers::ColosseumRankPage(db, 0, reply->Rank);
             });
             return servers::LoopbackGameServer::Frame(reply);
         }},
        {"mail_load", servers::LoopbackGameServer::Frame(game::CS_MailLoad::New()),
         [](World& world, const FrameBytes& request, int) { return Answered(world, request); }},
        {"mail_open", servers::LoopbackGameServer::Frame(open),
         [](World& world, const FrameBytes& request, int) { return Answered(world, request); }},
    };
}

// The seconds of the fastest of `rounds` rounds of `requests` answers of one kind.
double AnswerSeconds(World& world, const Kind& kind, int requests, int rounds)
{
    double best = 0;
    for (int round = 0; round < rounds; ++round)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < requests; ++i)
            benchmark::DoNotOptimize(kind.answer(world, kind.request, i));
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
    World small = MakeWorld(10);
    World large = MakeWorld(smoke ? 100 : 1000);
    const int requests = smoke ? 20 : 500;
    const std::vector<Kind> smallKinds = Kinds(small.firstMail);
    const std::vector<Kind> largeKinds = Kinds(large.firstMail);
    const std::vector<Kind>& kinds = smallKinds;
    std::vector<double> smallSeconds(kinds.size()), largeSeconds(kinds.size());
    // The mail answers measured are those of a mailbox that holds the mails, not a refusal.
    const size_t listed = game::SC_MailLoad::kPackedSize + kMailsPerAccount * game::BasicMailListNode::kPackedSize;
    const FrameBytes load = servers::LoopbackGameServer::Frame(game::CS_MailLoad::New());
    for (World* world : {&small, &large})
        if (world->firstMail == 0 || Answered(*world, load).size() < listed)
            state.SkipWithError("the mailbox's answer lists no mails");
    for (auto _ : state)
        for (size_t k = 0; k < kinds.size(); ++k)
        {
            smallSeconds[k] = AnswerSeconds(small, smallKinds[k], requests, 5);
            largeSeconds[k] = AnswerSeconds(large, largeKinds[k], requests, 5);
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
