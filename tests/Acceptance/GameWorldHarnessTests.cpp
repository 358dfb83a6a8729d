// The acceptances' game world: the content server program started with its own game server on the program's world
// address and its account database in the world's folder. The account options set the account up as the rows read back
// show (beside the world's other players), the world's options (on a clock standing still) its offers, buffs,
// missions, maintenance and notice, one out of its range is refused (and a stone for a card the account does not
// hold), a world without the game server has no database to read, and a world whose address another holds does not
// start, its log naming the address.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Support/WorldAddress.h"
#include "tools/content/ContentDesignData.h"
#include "tools/content/MatchFixture.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/CardWorld.h"   // the manager slots
#include "tools/servers/FriendWorld.h" // the recommended players
#include "tools/servers/MissionWorld.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/MatchRoadReplies.h"
#include "tools/servers/TutorialScreenReplies.h"
#include "tools/servers/WorldDatabase.h"

namespace accept
{
// Empty, since these tests register no scripts of their own.
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;

// The handles of the two cards the first test adds. They must differ from each other and from
// those of the account's other cards, because the checks look the cards up by handle.
constexpr int64_t kExtraHandle = 200;
constexpr int64_t kPartWayHandle = 201;

// The numbers given are mostly distinct (12, 777, 55, 33, 530, 30, 6), so a value stored in the
// wrong column shows as a mismatch instead of passing by chance. The checks read the rows the
// program wrote, not the options it was given.
TEST(GameWorldHarness, TheAccountOptionsSetUpTheWorldsAccountBesideItsOtherPlayers)
{
    // This card is given by handle and character alone, with no level; it is read back below at
    // level 1.
    std::vector<std::string> options = road::HeldCardOptions({{kExtraHandle, content::kEvolvingCharacter}});
    // One more at level 10, 60 % of the way through it.
    options.insert(options.end(), {"--held-card", std::to_string(kPartWayHandle) + ":" +
                                                      std::to_string(content::kEvolvingCharacter) + ":10:60"});
    // An option and its value are separate entries, so each value must stay right behind its
    // option. Compound values split at their colons: 7001:50101:4:6:3 is a stone's handle, item
    // id, level, option id and option value, and 2:1:7001 puts stone 7001 into place 1 of card 2.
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
                               "2:1:7001",
                               "--manager",
                               "4:200",
                               "--recommended",
                               "3"})
        options.push_back(option);
    // Passing a GameWorld, even one without options, is what gives the world its game server and
    // database; Rows() throws without it.
    const road::LoopbackWorld world("harness-account", road::GameWorld{options});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::unique_ptr<servers::WorldDatabase> db = world.Rows();
    // An ASSERT inside this lambda returns from the lambda only, so the test goes on after
    // Transact even when a check in here ends the reading early.
    db->Transact([&] {
        const std::optional<servers::AccountBasics> account = servers::ReadAccount(*db, servers::kPlayerAccount);
        // Must hold before the arrow reads below, since an empty optional has no account to read.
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
        // Exactly one: a stone left over from a new account's own would make the count larger, and
        // the reads at index 0 need at least one.
        ASSERT_EQ(stones.size(), 1u);
        EXPECT_EQ(stones[0].sid, 7001);
        EXPECT_EQ(stones[0].id, 50101);
        EXPECT_EQ(stones[0].level, 4);
        EXPECT_EQ(stones[0].option_id[0], 6);
        EXPECT_EQ(stones[0].option_value[0], 3);
        // The place in --card-stone counts from zero, so 2:1:7001 lands in the second entry of
        // card 2's handles.
        EXPECT_EQ(servers::HeldCardOf(*db, servers::kPlayerAccount, 2)->iItemHandle[1], 7001);
        // The fixture's eleven and the two more.
        EXPECT_EQ(servers::HeldCardsOf(*db, servers::kPlayerAccount).size(),
                  static_cast<size_t>(content::matchfixture::kCardCount + 2));
        const std::optional<game::BasicCard> partWay =
            servers::HeldCardOf(*db, servers::kPlayerAccount, kPartWayHandle);
        ASSERT_TRUE(partWay.has_value());
        EXPECT_EQ(partWay->iLv, 10);
        // The expected experience is worked out from the character design table instead of written
        // as a number, so a change of the table's values does not break the test.
        const servers::EnchantCharacters rows =
            servers::EnchantCharactersOf(content::DesignTableXml(game::eDB::CHARACTER));
        const servers::EnchantCharacter row = rows.at(content::kEvolvingCharacter);
        // The start of level 11 serves as the end of level 10, so these two values bound the
        // stretch the 60 % is taken of.
        const int32_t from = servers::ExpIntoLevel(content::kEvolvingCharacter, row, 10, 0);
        const int32_t to = servers::ExpIntoLevel(content::kEvolvingCharacter, row, 11, 0);
        // Guards the next check: with an empty stretch the formula would give the same experience
        // for every percentage and prove nothing.
        EXPECT_GT(to, from);
        // The multiplication comes before the division because these are integers; 60 / 100 on its
        // own would be 0. With from 1000 and to 1101, 101 * 60 is 6060, divided by 100 gives 60,
        // and the card holds 1060.
        EXPECT_EQ(partWay->iExp, from + (to - from) * 60 / 100);
        const std::optional<game::BasicCard> extra = servers::HeldCardOf(*db, servers::kPlayerAccount, kExtraHandle);
        ASSERT_TRUE(extra.has_value());
        EXPECT_EQ(extra->iId, content::kEvolvingCharacter);
        EXPECT_EQ(extra->iLv, 1);
        // The extra card in the trainer's sub slot, the others empty.
        std::vector<int64_t> slots;
        for (const servers::ManagerSlot& slot : servers::ManagerSlotsOf(*db, servers::kPlayerAccount))
            slots.push_back(slot.card);
        // Slots count from zero, so 4:200 fills the fifth of the six entries. An empty slot reads
        // as card 0.
        EXPECT_EQ(slots, (std::vector<int64_t>{0, 0, 0, 0, kExtraHandle, 0}));
        // Three of the world's players brought in by the account.
        EXPECT_EQ(servers::RecommendedCountOf(*db, servers::kPlayerAccount), 3);
        // The world's other players, made as the program makes them.
        servers::Statement others = db->Prepare("SELECT count(*) FROM accounts WHERE id <> ?1");
        others.BindAll(servers::kPlayerAccount);
        ASSERT_TRUE(others.Step());
        // Asks only for more than none, so the number of players the program makes can change
        // without touching this test.
        EXPECT_GT(others.Int(0), 0);
    });
    // The reader reads only.
    EXPECT_THROW(db->Transact([&] { db->Prepare("UPDATE accounts SET gold = 0").Run(); }), servers::DatabaseError);
}

// The world's clock standing at 2027-01-04 10:00:00 UTC, so that every moment the options set is one of it.
constexpr const char* kStillMoment = "2027-01-04 10:00:00";
// The moment above in Unix seconds: 1799020800 at the start of that day plus 36000 for ten hours.
// The two constants must be changed together, or every time expected below is off.
constexpr int64_t kStillSeconds = 1799056800;

// The clock has to stand still because the end times are compared exactly; on a running clock the
// seconds the program takes to start would shift them.
TEST(GameWorldHarness, TheWorldsOptionsSetUpItsOffersBuffsMissionsMaintenanceAndNotice)
{
    // The parts carry different units. A package offer is slot, package, minutes left and
    // purchases left; a buff is its id and the minutes since it was granted; maintenance is the
    // seconds until it starts.
    const road::LoopbackWorld world("harness-world",
                                    road::GameWorld{{"--clock",
                                                     kStillMoment,
                                                     "--still-clock",
                                                     "--package-offer",
                                                     "1:20:60:2",
                                                     "--package-offer",
                                                     "2:13:120:4",
                                                     "--buff",
                                                     "1:1260",
                                                     "--buff",
                                                     "2:1380",
                                                     "--maintenance",
                                                     "119",
                                                     "--notice",
                                                     "First\\.Second",
                                                     "--sponsor-count",
                                                     std::to_string(static_cast<int>(game::eMissionType::WIN)) + ":5",
                                                     "--story-record",
                                                     "10000:1:10101:1:10:0:3",
                                                     "--vorn",
                                                     "2/2"}});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::unique_ptr<servers::WorldDatabase> db = world.Rows();
    db->Transact([&] {
        // The offers given in place of a new account's, from the world's moment, none bought yet.
        const servers::PackageOffers offers = servers::PackageOffersOf(*db, servers::kPlayerAccount);
        // Keeps the reads at index 0 and 1 within the list, and shows that no offer of a new
        // account stayed beside the two given.
        ASSERT_EQ(offers.offers.size(), 2u);
        EXPECT_TRUE(offers.bonusFirstPurchase);
        // Offer ends are in milliseconds, unlike the buff and maintenance times below. The 60
        // minutes of 1:20:60:2 give (1799056800 + 3600) * 1000 = 1799060400000. Comparing the four
        // values as one vector prints them all when one differs.
        EXPECT_EQ((std::vector<int64_t>{offers.offers[0].slot, offers.offers[0].package, offers.offers[0].endsAt,
                                        offers.offers[0].buysLeft}),
                  (std::vector<int64_t>{1, 20, (kStillSeconds + 3600) * 1000, 2}));
        EXPECT_EQ((std::vector<int64_t>{offers.offers[1].slot, offers.offers[1].package, offers.offers[1].endsAt,
                                        offers.offers[1].buysLeft}),
                  (std::vector<int64_t>{2, 13, (kStillSeconds + 7200) * 1000, 4}));
        // The buffs granted 21 and 23 hours before the world's moment (72 and 24 hours long).
        std::vector<std::pair<int64_t, int64_t>> buffs;
        // Ordered by id, since SQLite promises no row order without it and the comparison below
        // depends on the order.
        servers::Statement granted =
            db->Prepare("SELECT buff_id, ends_at FROM buffs WHERE account_id = ?1 ORDER BY id");
        granted.BindAll(servers::kPlayerAccount);
        while (granted.Step())
            buffs.emplace_back(granted.Int(0), granted.Int(1));
        // A buff's end is its length less the time already run. Buff 1 ran 1260 minutes, or 21 of
        // its 72 hours, so 51 hours remain; buff 2 ran 1380 minutes, or 23 of 24, so one hour, or
        // 3600 seconds, remains.
        EXPECT_EQ(buffs, (std::vector<std::pair<int64_t, int64_t>>{{1, kStillSeconds + (72 - 21) * 3600},
                                                                   {2, kStillSeconds + 3600}}));
        servers::Statement maintenance = db->Prepare("SELECT starts_at FROM maintenances");
        ASSERT_TRUE(maintenance.Step());
        // In seconds from the world's moment: 1799056800 + 119 = 1799056919.
        EXPECT_EQ(maintenance.Int(0), kStillSeconds + 119);
        servers::Statement notice = db->Prepare("SELECT text FROM notices WHERE kind = 'notice'");
        ASSERT_TRUE(notice.Step());
        // The doubled backslash is C++ escaping for one. The stored text keeps that backslash and
        // the dot just as the option gave them.
        EXPECT_EQ(notice.Text(0), "First\\.Second");
        // The daily sponsor's five-win mission complete.
        servers::Statement wins = db->Prepare("SELECT count(*) FROM sponsor_missions WHERE account_id = ?1 AND "
                                              "sponsor_id = ?2 AND status = 1");
        wins.BindAll(servers::kPlayerAccount, servers::kDailySponsor);
        ASSERT_TRUE(wins.Step());
        EXPECT_EQ(wins.Int(0), 1);
        servers::Statement vorn = db->Prepare("SELECT vorn, max_vorn FROM account_goods WHERE account_id = ?1");
        vorn.BindAll(servers::kPlayerAccount);
        ASSERT_TRUE(vorn.Step());
        EXPECT_EQ(vorn.Int(0), 2);
        EXPECT_EQ(vorn.Int(1), 2);
        // The story record with its mission states and values.
        const std::vector<game::BasicMatch> records = servers::StoryMatchesOf(*db, servers::kPlayerAccount);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].MatchId, 10000);
        EXPECT_EQ(records[0].MatchStatus, 1);
        EXPECT_EQ(records[0].sMission.MissionId, 10101);
        // The option gives its mission parts as pairs of state and value, 1:10 and then 0:3, while
        // the record keeps states and values in two arrays. The expected order is therefore both
        // states first, 1 and 0, then both values, 10 and 3.
        EXPECT_EQ((std::vector<int>{records[0].sMission.MissionStatus[0], records[0].sMission.MissionStatus[1],
                                    records[0].sMission.Value[0], records[0].sMission.Value[1]}),
                  (std::vector<int>{1, 0, 10, 3}));
    });
}

// Each entry starts a program of its own, so one refusal cannot hide another. A refusal shows in
// three ways: the world is not ready, its log holds the usage line, and the program ends with exit
// code 2.
TEST(GameWorldHarness, AnAccountOptionOutOfItsRangeIsRefusedWithTheUsage)
{
    // The entries cover missing values, missing parts, text that is no number and values past a
    // limit. For instance 2027-02-29 is no day, as 2027 is not a leap year, 3/2 holds more than
    // its maximum, manager slot 6 lies past the last slot, 5, and 100 % of level 10 would already
    // be level 11. A new option needs its refused forms here as well.
    const std::vector<std::vector<std::string>> refused = {{"--level", "1000"},
                                                           {"--gold", "-1"},
                                                           {"--crystals", "many"},
                                                           {"--held-card", "5:60101"},
                                                           {"--held-card", "200"},
                                                           {"--friend-points", "5:9:1"},
                                                           {"--friend-points", "5:1"},
                                                           {"--dimension-stones"},
                                                           {"--nickname", ""},
                                                           {"--stone", "7001:50101:0"},
                                                           {"--stone", "7001:50101"},
                                                           {"--card-stone", "2:5:7001"},
                                                           {"--tutorial", "70000"},
                                                           {"--default-card", "3"},
                                                           {"--collection", "41:3"},
                                                           {"--trigger-tutorials", "-2"},
                                                           {"--clock", "2027-02-29 10:00:00"},
                                                           {"--clock", "tomorrow"},
                                                           {"--package-offer", "8:20:60:2"},
                                                           {"--package-offer", "1:20:60"},
                                                           {"--buff", "1"},
                                                           {"--maintenance", "0"},
                                                           {"--notice", ""},
                                                           {"--sponsor-count", "3"},
                                                           {"--story-record", "10000:1:10101:1"},
                                                           {"--vorn", "3/2"},
                                                           {"--held-card", "201:10121:0"},
                                                           {"--held-card", "201:10121:10:100"},
                                                           {"--manager", "6:1"},
                                                           {"--manager", "1"},
                                                           {"--recommended", "25"}};
    for (const std::vector<std::string>& options : refused)
    {
        // The inner braces make the game world's options from this entry, so the program is
        // started with its game server and meets the option as in the tests above.
        road::LoopbackWorld world("harness-refused", {options});
        EXPECT_FALSE(world.Ready()) << options[0];
        EXPECT_NE(world.Log().find("usage: kesto-content-server"), std::string::npos) << options[0] << world.Log();
        const childend::End end = world.StopContent();
        // Exit code 2 marks options the program will not accept, both here and for a card the
        // account does not hold; an address already taken ends with 1 instead.
        EXPECT_TRUE(end.ended && end.sent == 0 && end.exitCode == 2) << options[0] << ": " << end.Describe();
    }
}

// Unlike the refusals above, both options are well formed here. The card can only be judged
// against the account's cards, so the log must name the option and the card instead of just
// failing.
TEST(GameWorldHarness, AStoneOnACardTheAccountDoesNotHoldEndsTheProgramWithAnError)
{
    // Stone 7001 is given in the same options, which leaves card 99 as the one thing that cannot
    // be found.
    road::LoopbackWorld world("harness-no-card", {{"--stone", "7001:50101:1", "--card-stone", "99:1:7001"}});
    EXPECT_FALSE(world.Ready());
    EXPECT_NE(world.Log().find("--card-stone names the card 99, which the account does not hold"), std::string::npos)
        << world.Log();
    const childend::End end = world.StopContent();
    EXPECT_TRUE(end.ended && end.sent == 0 && end.exitCode == 2) << end.Describe();
}

// The same rule for the manager slots: slot 1 is within range, so the refusal rests on card 99
// alone.
TEST(GameWorldHarness, AManagerSlotOfACardTheAccountDoesNotHoldEndsTheProgramWithAnError)
{
    road::LoopbackWorld world("harness-no-manager", {{"--manager", "1:99"}});
    EXPECT_FALSE(world.Ready());
    // The message names --manager, which tells this refusal from the stone's, whose exit code is
    // the same.
    EXPECT_NE(world.Log().find("--manager names the card 99, which the account does not hold"), std::string::npos)
        << world.Log();
    const childend::End end = world.StopContent();
    EXPECT_TRUE(end.ended && end.sent == 0 && end.exitCode == 2) << end.Describe();
}

// Readiness and rows are separate: the content server starts on its own, but only a world with a
// game server has a database.
TEST(GameWorldHarness, AWorldWithoutItsGameServerHasNoRowsToRead)
{
    // No GameWorld is passed, which is the difference from the worlds above.
    const road::LoopbackWorld world("harness-no-game");
    // Must hold first, so that the exception below comes from the missing database and not from a
    // program that failed to start.
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    // Rows() reports the missing database by throwing, so a caller gets no null pointer to test
    // for.
    EXPECT_THROW(world.Rows(), servers::DatabaseError);
}

// Takes the address with a server inside the test itself, then starts a world that wants the same
// one.
TEST(GameWorldHarness, AWorldWhoseAddressIsHeldDoesNotStartAndItsLogNamesTheAddress)
{
    // Has to be declared before the world and stay alive through the test: locals are destroyed in
    // reverse order, so the address remains held until the world is gone.
    servers::LoopbackGameServer holder(servers::LoopbackGameServer::kPort, testworld::Address());
    // Without this the test would not know that its own server is the one in the way.
    ASSERT_TRUE(holder.Listening()) << "the game port is held";
    // An empty GameWorld still asks for the game server, and with it for the held address and
    // port; leaving it out would let the world start.
    road::LoopbackWorld world("harness-held", road::GameWorld{});
    EXPECT_FALSE(world.Ready());
    EXPECT_NE(world.Log().find("cannot listen on " + testworld::Address() + " port " +
                               std::to_string(servers::LoopbackGameServer::kPort) +
                               ": another world holds that address"),
              std::string::npos)
        << world.Log();
    const childend::End end = world.StopContent();
    // Exit code 1, not 2: the options were in order and the start itself failed.
    EXPECT_TRUE(end.ended && end.sent == 0 && end.exitCode == 1) << end.Describe();
}
} // namespace
