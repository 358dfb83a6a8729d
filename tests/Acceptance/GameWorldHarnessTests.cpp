// The acceptances' game world: the content server program started with its own game server on the program's world
// address and its account database in the world's folder. The account options set the account up as the rows read back
// show (beside the world's other players), one out of its range is refused (and a stone for a card the account does not
// hold), a world without the game server has no database to read, and a world whose address another holds does not
// start, its log naming the address.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Support/WorldAddress.h"
#include "tools/content/ContentDesignData.h"
#include "tools/content/MatchFixture.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/MatchRoadReplies.h"
#include "tools/servers/WorldDatabase.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;

constexpr int64_t kExtraHandle = 200;

TEST(GameWorldHarness, TheAccountOptionsSetUpTheWorldsAccountBesideItsOtherPlayers)
{
    std::vector<std::string> options = road::HeldCardOptions({{kExtraHandle, content::kEvolvingCharacter}});
    for (const char* option : {"--level",
                               "12",
                               "--gold",
                               "777",
                               "--crystals",
                               "55",
                               "--nickname",
                               "Striker",
                               "--dimension-stones",
                               "33",
                               "--friend-points",
                               "530:30:6",
                               "--trigger-tutorials",
                               "0",
                               "--default-card",
                               "2",
                               "--stone",
                               "7001:50101:4:6:3",
                               "--card-stone",
                               "2:1:7001"})
        options.push_back(option);
    const road::LoopbackWorld world("harness-account", road::GameWorld{options});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::unique_ptr<servers::WorldDatabase> db = world.Rows();
    db->Transact([&] {
        const std::optional<servers::AccountBasics> account = servers::ReadAccount(*db, servers::kPlayerAccount);
        ASSERT_TRUE(account.has_value());
        EXPECT_EQ(account->nickname, "Striker");
        EXPECT_EQ(account->homeLevel, 12);
        EXPECT_EQ(account->gold, 777);
        EXPECT_EQ(account->crystals, 55);
        EXPECT_EQ(account->tutorial, servers::kTutorialFinished);
        EXPECT_EQ(account->dimensionStones, 33);
        EXPECT_EQ(account->friendPoints, 530);
        EXPECT_EQ(account->joinFriendPoints, 30);
        EXPECT_EQ(account->joinCount, 6);
        EXPECT_EQ(account->triggerTutorials, 0);
        EXPECT_EQ(account->defaultCard, 2);
        // The stone given in place of a new account's, worn by the second card.
        const std::vector<game::BasicItem> stones = servers::StonesOf(*db, servers::kPlayerAccount);
        ASSERT_EQ(stones.size(), 1u);
        EXPECT_EQ(stones[0].sid, 7001);
        EXPECT_EQ(stones[0].id, 50101);
        EXPECT_EQ(stones[0].level, 4);
        EXPECT_EQ(stones[0].option_id[0], 6);
        EXPECT_EQ(stones[0].option_value[0], 3);
        EXPECT_EQ(servers::HeldCardOf(*db, servers::kPlayerAccount, 2)->iItemHandle[1], 7001);
        // The fixture's eleven and the one more.
        EXPECT_EQ(servers::HeldCardsOf(*db, servers::kPlayerAccount).size(),
                  static_cast<size_t>(content::matchfixture::kCardCount + 1));
        const std::optional<game::BasicCard> extra = servers::HeldCardOf(*db, servers::kPlayerAccount, kExtraHandle);
        ASSERT_TRUE(extra.has_value());
        EXPECT_EQ(extra->iId, content::kEvolvingCharacter);
        EXPECT_EQ(extra->iLv, 1);
        // The world's other players, made as the program makes them.
        servers::Statement others = db->Prepare("SELECT count(*) FROM accounts WHERE id <> ?1");
        others.BindAll(servers::kPlayerAccount);
        ASSERT_TRUE(others.Step());
        EXPECT_GT(others.Int(0), 0);
    });
    // The reader reads only.
    EXPECT_THROW(db->Transact([&] { db->Prepare("UPDATE accounts SET gold = 0").Run(); }), servers::DatabaseError);
}

TEST(GameWorldHarness, AnAccountOptionOutOfItsRangeIsRefusedWithTheUsage)
{
    const std::vector<std::vector<std::string>> refused = {
        {"--level", "1000"},          {"--gold", "-1"},          {"--crystals", "many"},
        {"--held-card", "5:60101"},   {"--held-card", "200"},    {"--friend-points", "5:9:1"},
        {"--friend-points", "5:1"},   {"--dimension-stones"},    {"--nickname", ""},
        {"--stone", "7001:50101:0"},  {"--stone", "7001:50101"}, {"--card-stone", "2:5:7001"},
        {"--tutorial", "70000"},      {"--default-card", "3"},   {"--collection", "41:3"},
        {"--trigger-tutorials", "-2"}, {"--clock", "2027-02-29 10:00:00"}, {"--clock", "tomorrow"}};
    for (const std::vector<std::string>& options : refused)
    {
        const road::LoopbackWorld world("harness-refused", {options});
        EXPECT_FALSE(world.Ready()) << options[0];
        EXPECT_NE(world.Log().find("usage: kesto-content-server"), std::string::npos) << options[0] << world.Log();
    }
}

TEST(GameWorldHarness, AStoneOnACardTheAccountDoesNotHoldEndsTheProgramWithAnError)
{
    const road::LoopbackWorld world("harness-no-card", {{"--stone", "7001:50101:1", "--card-stone", "99:1:7001"}});
    EXPECT_FALSE(world.Ready());
    EXPECT_NE(world.Log().find("--card-stone names the card 99, which the account does not hold"), std::string::npos)
        << world.Log();
}

TEST(GameWorldHarness, AWorldWithoutItsGameServerHasNoRowsToRead)
{
    const road::LoopbackWorld world("harness-no-game");
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    EXPECT_THROW(world.Rows(), servers::DatabaseError);
}

TEST(GameWorldHarness, AWorldWhoseAddressIsHeldDoesNotStartAndItsLogNamesTheAddress)
{
    servers::LoopbackGameServer holder(servers::LoopbackGameServer::kPort, testworld::Address());
    ASSERT_TRUE(holder.Listening()) << "the game port is held";
    const road::LoopbackWorld world("harness-held", road::GameWorld{});
    EXPECT_FALSE(world.Ready());
    EXPECT_NE(world.Log().find("cannot listen on " + testworld::Address() + " port " +
                               std::to_string(servers::LoopbackGameServer::kPort) +
                               ": another world holds that address"),
              std::string::npos)
        << world.Log();
}
} // namespace
