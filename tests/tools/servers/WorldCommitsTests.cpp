// The game world's answers cost the database one transaction each: every request kind the codec
// knows, answered by the whole world as the content server program installs it, commits at most once,
// and a request that changes rows commits them in that one transaction (never a statement of its own
// beside it, which a kill between the two would leave half-written).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/messages/MessageRegistry.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tools/servers/AccountAnswers.h"
#include "tools/servers/AllStarRoomReplies.h"
#include "tools/servers/CardWorld.h"
#include "tools/servers/CharacterWorld.h"
#include "tools/servers/ColosseumReplies.h"
#include "tools/servers/CommerceWorld.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/MatchRoadReplies.h"
#include "tools/servers/PvpLeagueReplies.h"
#include "tools/servers/RecallWorld.h"
#include "tools/servers/SocialWorld.h"
#include "tools/servers/TransferMarketReplies.h"
#include "tools/servers/TutorialScreenReplies.h"
#include "tools/servers/WorldDatabase.h"

namespace worldcommits
{
using servers::FrameBytes;
using servers::LoopbackGameServer;

// The world's areas as the content server program installs them, its clock standing still.
void ServeTheWholeWorld(LoopbackGameServer& server)
{
    servers::ServeTheMatchRoad(server);
    servers::ServeTheTutorialScreens(server);
    servers::ServeTheRecall(server, {});
    servers::ServeTheColosseum(server);
    servers::ServeTheSocialWorld(server, [] { return int64_t{1799056800}; });
    servers::ServeTheAllStarRooms(server);
    servers::ServeTheTransferMarket(server);
    servers::ServeThePvpLeague(server);
    servers::ServeThePvpArena(server);
    servers::ServeTheCommerce(server);
    servers::ServeTheCards(server);
    servers::ServeTheCharacters(server);
    servers::ServeTheAccount(server);
}

struct Cost
{
    int64_t commits = 0;
    int64_t rows = 0;
};

// Every kind the client can send (CS_), asked `rounds` times in turn with a body of zeros, as one
// connection that signed in to no account asks (the world's player account answers it); what each
// answer cost, by kind.
std::map<std::string, Cost> CostsOfEveryKind(int rounds)
{
    StartGameCoreScripting();
    LoopbackGameServer server(0);
    ServeTheWholeWorld(server);
    servers::WorldDatabase& db = server.World();
    std::map<std::string, Cost> costs;
    for (int round = 0; round < rounds; ++round)
        for (const game::MessageType& type : game::kMessageTypes)
        {
            const std::string name = type.name;
            if (name.rfind("CS_", 0) != 0)
                continue;
            const FrameBytes bytes = LoopbackGameServer::Frame(type.newMessage());
            const servers::GameFrame request{static_cast<uint16_t>(type.id), bytes, 1};
            const int64_t commits = db.Commits();
            const int64_t rows = db.RowsChanged();
            try
            {
                server.Answer(request);
            }
            catch (const std::exception&)
            {
                // A body the answer cannot read: the connection would close; what it cost still counts.
            }
            Cost& cost = costs[name];
            cost.commits = std::max(cost.commits, db.Commits() - commits);
            cost.rows += db.RowsChanged() - rows;
        }
    return costs;
}

TEST(WorldCommits, EveryRequestKindIsAnsweredInOneTransactionAtMost)
{
    // Twice round: the first answers make an account's rows (its mailbox, its market, its missions),
    // the second meets them made.
    const std::map<std::string, Cost> costs = CostsOfEveryKind(2);
    std::string overspent;
    std::vector<std::string> changing;
    for (const auto& [name, cost] : costs)
    {
        if (cost.commits > 1)
            overspent += "\n  " + name + ": " + std::to_string(cost.commits) + " commits";
        if (cost.rows > 0)
        {
            changing.push_back(name);
            EXPECT_EQ(cost.commits, 1) << name << " changed " << cost.rows << " rows";
        }
    }
    EXPECT_TRUE(overspent.empty()) << "kinds answered in more than one transaction:" << overspent;
    // The zero bodies reach the world's changes: a mailbox filled, a check-in, a market's state.
    EXPECT_GE(changing.size(), 10u) << "kinds that changed rows: " << testing::PrintToString(changing);
}
} // namespace worldcommits
