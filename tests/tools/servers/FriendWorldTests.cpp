// The loopback world's friends against its database: a new account's friend and waiting requests,
// the recommended players, a search by nickname, requests sent, accepted and refused, a friendship
// ended, the friend limit on both sides; and two players against one world meeting: the first's
// friend request and mail reach the second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/messages/AccountMessages.gen.h" // SC_AllBasicData, SC_SetNickName
#include "game/messages/FriendsMessages.gen.h"
#include "game/messages/MailMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/ProfileMessages.gen.h"
#include "game/messages/ShopMessages.gen.h"
#include "tests/tools/servers/SocialWorldClient.h"
#include "tools/servers/FriendWorld.h"
#include "tools/servers/AccountGoods.h"
#include "tools/servers/AccountRows.h" // SetHeldCardsOf
#include "tools/servers/CardWorld.h"   // ServeTheCards: the client reports its teams' ratings
#include "tools/servers/ShopWorld.h"
#include "tools/servers/SocialPlayers.h"
#include "tools/servers/WorldPlayers.h"

namespace friendworld
{
using game::MSG_COMMAND;
using namespace socialworld;
using servers::Id;

// An entry as "nickname(agree,type)".
std::string Entry(const game::BasicFriendInfo& f)
{
    return std::string(f.friend_info.friend_nickname.View()) + "(" + std::to_string(f.agree_ck) + "," +
           std::to_string(f.friend_type) + ")";
}

std::string Describe(const FrameBytes& frame)
{
    const auto id = static_cast<MSG_COMMAND>(frame[0] | frame[1] << 8);
    switch (id)
    {
        case MSG_COMMAND::SC_FRIEND:
            return "friends " + Words<game::SC_Friend, game::BasicFriendInfo>(
                                    frame, Read<game::SC_Friend>(frame)->my_friend_count, Entry);
        case MSG_COMMAND::SC_FRIEND_AND_RECOMMEND:
            return "recommended " + Words<game::SC_FriendAndRecommend, game::BasicFriendInfo>(
                                        frame, Read<game::SC_FriendAndRecommend>(frame)->count, Entry);
        case MSG_COMMAND::SC_FRIEND_FIND:
        {
            const auto* r = Read<game::SC_FriendFind>(frame);
            if (r->result != 0)
                return "found none, result " + std::to_string(r->result);
            const auto found = game::CNetConverter::ByteArrayToObject<game::BasicFriendFindInfo>(
                frame.data(), frame.size(), game::SC_FriendFind::kPackedSize);
            return "found " + std::string(found.friend_info.friend_nickname.View()) + " " +
                   std::to_string(found.friend_info.friend_sid) + " lv " + std::to_string(found.friend_info.friend_lv) +
                   " relation " + std::to_string(found.relation);
        }
        case MSG_COMMAND::SC_FRIEND_REQUEST:
            return "request result " + std::to_string(Read<game::SC_FriendRequest>(frame)->result);
        case MSG_COMMAND::SC_FRIEND_RESPONSE:
            return "response result " + std::to_string(Read<game::SC_FriendResponse>(frame)->result);
        case MSG_COMMAND::SC_EXTEND_FRIEND:
        {
            const auto* r = Read<game::SC_ShopExtendFriend>(frame);
            return "slots result " + std::to_string(r->result) + " limit " + std::to_string(r->limit);
        }
        case MSG_COMMAND::SC_FRIEND_DELETE:
            return "delete result " + std::to_string(Read<game::SC_FriendDelete>(frame)->result);
        case MSG_COMMAND::SC_SET_NICKNAME:
        {
            const auto* r = Read<game::SC_SetNickName>(frame);
            return "nickname " + std::string(r->nickname.View()) + " result " + std::to_string(r->result);
        }
        case MSG_COMMAND::SC_RECOMMEND_COUNT:
            return "brought in " + std::to_string(Read<game::SC_RecommendCount>(frame)->count);
        default: return "reply " + std::to_string(static_cast<int>(id));
    }
}

void Walk(World& world, Client& client, const std::vector<Step>& steps)
{
    WalkSteps(world, client, steps, Describe);
}

FrameBytes Find(const std::string& nickname)
{
    return FrameBuilder(Id(MSG_COMMAND::CS_FRIEND_FIND)).Text(nickname, 40).Finish();
}

FrameBytes Request(int64_t account)
{
    return FrameBuilder(Id(MSG_COMMAND::CS_FRIEND_REQUEST)).I32(static_cast<int32_t>(account)).Finish();
}

FrameBytes Response(int64_t account, uint8_t agree)
{
    return FrameBuilder(Id(MSG_COMMAND::CS_FRIEND_RESPONSE)).I32(static_cast<int32_t>(account)).U8(agree).Finish();
}

FrameBytes Delete(int64_t account)
{
    return FrameBuilder(Id(MSG_COMMAND::CS_FRIEND_DELETE)).I32(static_cast<int32_t>(account)).Finish();
}

int64_t Player(int index)
{
    return servers::SocialPlayers()[static_cast<size_t>(index)].account;
}

constexpr const char* kLinks =
    "SELECT group_concat(link, ' ') FROM (SELECT asker || '>' || answerer || ':' || agreed AS link FROM friend_links "
    "ORDER BY asker, answerer)";

TEST(FriendWorld, ANewAccountAnswersRequestsAsksOthersAndEndsAFriendship)
{
    World world;
    const auto client = world.Connect();
    const std::vector<Step> steps = {
        {"one friend and two requests waiting", Bare(MSG_COMMAND::CS_FRIEND),
         "friends [Winger(1,1) Rival(0,1) Keeper(0,1)]", kLinks, "7001>1:0 7002>1:0 7003>1:1"},
        {"the players with no link", Bare(MSG_COMMAND::CS_FRIEND_AND_RECOMMEND),
         "recommended [Libero(0,0) Striker(0,0) Captain(0,0) Sweeper(0,0) Playmaker(0,0)]"},
        {"found by nickname", Find("Libero"), "found Libero 7004 lv 25 relation 1"},
        {"a friend found", Find("Winger"), "found Winger 7003 lv 15 relation 2"},
        {"one who asked", Find("Rival"), "found Rival 7001 lv 21 relation 4"},
        {"no such nickname", Find("Nobody"), "found none, result 1"},
        {"no nickname", Find(""), "found none, result 1"},
        {"Rival accepted", Response(Player(0), 1), "response result 0", kLinks, "7001>1:1 7002>1:0 7003>1:1"},
        {"Keeper refused", Response(Player(1), 2), "response result 0", kLinks, "7001>1:1 7003>1:1"},
        {"no request to answer", Response(Player(1), 1), "response result 1"},
        {"an answer neither yes nor no", Response(Player(0), 7), "response result 1"},
        {"asked", Request(Player(3)), "request result 0", kLinks, "1>7004:0 7001>1:1 7003>1:1"},
        {"asked again", Request(Player(3)), "request result 6"},
        {"a friend already", Request(Player(2)), "request result 2"},
        {"nobody", Request(4711), "request result 1"},
        {"oneself", Request(1), "request result 1"},
        {"the one asked is found as asked", Find("Libero"), "found Libero 7004 lv 25 relation 3"},
        {"Winger no longer", Delete(Player(2)), "delete result 0", kLinks, "1>7004:0 7001>1:1"},
        {"no friendship to end", Delete(Player(2)), "delete result 1"},
        {"the list after", Bare(MSG_COMMAND::CS_FRIEND), "friends [Rival(1,1)]"},
    };
    Walk(world, *client, steps);
}

TEST(FriendWorld, TheFriendLimitHoldsOnBothSides)
{
    World world;
    const auto client = world.Connect();
    Walk(world, *client,
         {{"the first list", Bare(MSG_COMMAND::CS_FRIEND), "friends [Winger(1,1) Rival(0,1) Keeper(0,1)]"}});
    // Libero has a full list; then the account has one.
    world.Run("WITH RECURSIVE n(v) AS (SELECT 9001 UNION ALL SELECT v + 1 FROM n WHERE v < 9030) INSERT INTO accounts "
              "(id, nickname) SELECT v, 'Fan' FROM n");
    world.Run("WITH RECURSIVE n(v) AS (SELECT 9001 UNION ALL SELECT v + 1 FROM n WHERE v < 9030) INSERT INTO "
              "friend_links (asker, answerer, agreed) SELECT v, ?1, 1 FROM n",
              Player(3));
    Walk(world, *client, {{"the other's list is full", Request(Player(3)), "request result 4"}});
    // Rival, whose request waits for the account, has a full list; Striker has as many requests
    // waiting as he takes.
    world.Run("WITH RECURSIVE n(v) AS (SELECT 9001 UNION ALL SELECT v + 1 FROM n WHERE v < 9030) INSERT INTO "
              "friend_links (asker, answerer, agreed) SELECT v, ?1, 1 FROM n",
              Player(0));
    world.Run("WITH RECURSIVE n(v) AS (SELECT 9001 UNION ALL SELECT v + 1 FROM n WHERE v < 9030) INSERT INTO "
              "friend_links (asker, answerer, agreed) SELECT v, ?1, 0 FROM n",
              Player(4));
    constexpr const char* kAccountsLinks =
        "SELECT group_concat(link, ' ') FROM (SELECT asker || '>' || answerer || ':' || agreed AS link FROM "
        "friend_links WHERE asker = 1 OR answerer = 1 ORDER BY asker, answerer)";
    const std::string links = world.Rows(kAccountsLinks);
    Walk(world, *client,
         {{"an accept the asker's full list refuses", Response(Player(0), 1), "response result 4", kAccountsLinks,
           links},
          {"too many requests wait for him", Request(Player(4)), "request result 5", kAccountsLinks, links}});
    world.Run("DELETE FROM friend_links WHERE asker BETWEEN 9001 AND 9030 AND answerer IN (?1, ?2)", Player(0),
              Player(4));
    world.Run("WITH RECURSIVE n(v) AS (SELECT 9001 UNION ALL SELECT v + 1 FROM n WHERE v < 9029) INSERT INTO "
              "friend_links (asker, answerer, agreed) SELECT v, 1, 1 FROM n");
    Walk(world, *client,
         {{"the account's list is full", Request(Player(4)), "request result 3",
           "SELECT COUNT(*) FROM friend_links WHERE asker = 1", "0"},
          {"an accept past the limit", Response(Player(0), 1), "response result 3"},
          {"a refusal still goes", Response(Player(0), 2), "response result 0"}});
}

// The friend limit a login reports (SC_AllBasicData's iMaxFriend) for the account signed in anew.
int LoginsFriendLimit(World& world, int64_t account)
{
    const auto client = world.Connect();
    if (!world.SignIn(*client, account))
        return -1;
    const auto again = world.Connect();
    game::CS_Login* login = game::CS_Login::New();
    login->szID.SetBytes("user-" + std::to_string(account));
    for (const FrameBytes& f : again->Ask(servers::LoopbackGameServer::Frame(login), World::kLoginReplies))
        if (static_cast<MSG_COMMAND>(f[0] | f[1] << 8) == MSG_COMMAND::SC_ALL_BASIC_DATA)
            return Read<game::SC_AllBasicData>(f)->accountInfo.iMaxFriend;
    return -1;
}

// Friend slots bought in the shop are the limit the friend world holds the account to and the one
// the next login reports: one store of the limit, so bought slots neither vanish at a login nor
// stay unusable.
TEST(FriendWorld, BoughtFriendSlotsRaiseTheLimitTheFriendWorldAndTheLoginRead)
{
    World world;
    servers::ServeTheShop(world.Server());
    const auto client = world.Connect();
    Walk(world, *client,
         {{"the first list", Bare(MSG_COMMAND::CS_FRIEND), "friends [Winger(1,1) Rival(0,1) Keeper(0,1)]"}});
    EXPECT_EQ(LoginsFriendLimit(world, 1), servers::kFirstFriendLimit);
    // Winger and 29 fans: a full list of 30.
    world.Run("WITH RECURSIVE n(v) AS (SELECT 9001 UNION ALL SELECT v + 1 FROM n WHERE v < 9029) INSERT INTO accounts "
              "(id, nickname) SELECT v, 'Fan' FROM n");
    world.Run("WITH RECURSIVE n(v) AS (SELECT 9001 UNION ALL SELECT v + 1 FROM n WHERE v < 9029) INSERT INTO "
              "friend_links (asker, answerer, agreed) SELECT v, 1, 1 FROM n");
    world.Run("UPDATE accounts SET crystals = 15 WHERE id = 1");
    constexpr const char* kHeld = "SELECT a.crystals || ' ' || g.friend_limit || ' ' || "
                                  "(SELECT COUNT(*) FROM friend_links WHERE asker = 1) FROM accounts a "
                                  "JOIN account_goods g ON g.account_id = a.id WHERE a.id = 1";
    const std::string raised = std::to_string(servers::kFirstFriendLimit + servers::kFriendSlotsPerPurchase);
    Walk(world, *client,
         {{"the account's list is full", Request(Player(3)), "request result 3", kHeld, "15 30 0"},
          {"five slots bought", Bare(MSG_COMMAND::CS_EXTEND_FRIEND), "slots result 0 limit " + raised, kHeld,
           "5 " + raised + " 0"},
          {"too few crystals for more", Bare(MSG_COMMAND::CS_EXTEND_FRIEND), "slots result 2 limit " + raised, kHeld,
           "5 " + raised + " 0"},
          {"asked within the bought slots", Request(Player(3)), "request result 0", kHeld, "5 " + raised + " 1"}});
    EXPECT_EQ(LoginsFriendLimit(world, 1), std::stoi(raised)) << "the next login shows the bought slots";
}

TEST(FriendWorld, TwoPlayersAgainstOneWorldMeetByAFriendRequestAndAMail)
{
    World world;
    world.Run("UPDATE accounts SET nickname = 'Alice', home_level = 5 WHERE id = 1");
    world.Run("INSERT INTO accounts (id, nickname, home_level) VALUES (2, 'Bob', 7)");
    const auto alice = world.Connect();
    const auto bob = world.Connect();
    ASSERT_TRUE(world.SignIn(*bob, 2));
    // Alice finds Bob, asks him and writes to him.
    Walk(world, *alice,
         {{"Bob found", Find("Bob"), "found Bob 2 lv 7 relation 1"}, {"asked", Request(2), "request result 0"}});
    const std::vector<FrameBytes> written = alice->Ask(
        FrameBuilder(Id(MSG_COMMAND::CS_MAIL_WRITE)).I32(2).Text("Want to play a match?", 600).U16(21).Finish());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(Read<game::SC_MailWrite>(written[0])->result, 0);
    // Bob looks an hour later. His friend list lists her request; his mailbox her mail, above the
    // world's welcome mails, which it finds waiting at his first look but which greeted him before.
    world.Advance(3600);
    Walk(
        world, *bob,
        {{"Alice's request", Bare(MSG_COMMAND::CS_FRIEND), "friends [Winger(1,1) Alice(0,1) Rival(0,1) Keeper(0,1)]"}});
    const std::vector<FrameBytes> box = bob->Ask(Bare(MSG_COMMAND::CS_MAIL_LOAD));
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ((Words<game::SC_MailLoad, game::BasicMailListNode>(
                  box[0], Read<game::SC_MailLoad>(box[0])->count,
                  [](const game::BasicMailListNode& m) { return std::string(m.nickname.View()); })),
              "[Alice Winger Captain Keeper Rival Rival Keeper]");
    // Bob accepts: each is on the other's list.
    Walk(world, *bob, {{"accepted", Response(1, 1), "response result 0"}});
    Walk(world, *alice,
         {{"Bob on Alice's list", Bare(MSG_COMMAND::CS_FRIEND),
           "friends [Bob(1,1) Winger(1,1) Rival(0,1) Keeper(0,1)]"}});
}
// The recommended list is short (kRecommendedPlayers): a player who signed in on another device
// after the world's players were made, with an account id past theirs, leads it.
TEST(FriendWorld, AnotherDevicesPlayerLeadsTheRecommendedListAheadOfTheWorldsOwn)
{
    World world;
    for (int64_t id = 8001; id <= 8000 + servers::kRecommendedPlayers; ++id)
        world.Run("INSERT INTO accounts (id, nickname, home_level) VALUES (?1, 'Local' || ?1, 3)", id);
    world.Run("INSERT INTO accounts (id, nickname, home_level) VALUES (9000, 'Bob', 7)");
    const auto alice = world.Connect();
    const auto bob = world.Connect();
    ASSERT_TRUE(world.SignIn(*bob, 9000));
    const std::vector<FrameBytes> list = alice->Ask(Bare(MSG_COMMAND::CS_FRIEND_AND_RECOMMEND));
    ASSERT_EQ(list.size(), 1u);
    const std::string names = Words<game::SC_FriendAndRecommend, game::BasicFriendInfo>(
        list[0], Read<game::SC_FriendAndRecommend>(list[0])->count,
        [](const game::BasicFriendInfo& f) { return std::string(f.friend_info.friend_nickname.View()); });
    EXPECT_EQ(names.rfind("[Bob ", 0), 0u) << names;
    EXPECT_EQ(Read<game::SC_FriendAndRecommend>(list[0])->count, servers::kRecommendedPlayers) << names;
}

FrameBytes Named(const std::string& nickname, const std::string& recommender)
{
    return FrameBuilder(Id(MSG_COMMAND::CS_SET_NICKNAME)).Text(nickname, 40).Text(recommender, 40).Finish();
}

// A new player names the player who brought him in beside his nickname: the world keeps it, and the one named counts
// him among the players he brought in (the invitation page's count); a name no player has, or his own, is refused with
// the nickname left unset.
TEST(FriendWorld, ANewPlayersRecommenderCountsHimAmongThePlayersItBroughtIn)
{
    World world;
    world.Run("UPDATE accounts SET nickname = 'Alice' WHERE id = 1");
    world.Run("INSERT INTO accounts (id, nickname, home_level) VALUES (2, '', 1)");
    const auto alice = world.Connect();
    const auto bob = world.Connect();
    ASSERT_TRUE(world.SignIn(*bob, 2));
    constexpr const char* kNamed = "SELECT coalesce((SELECT group_concat(account || '>' || recommender, ' ') FROM "
                                   "recommendations), '') || ' / ' || "
                                   "(SELECT nickname FROM accounts WHERE id = 2)";
    Walk(world, *alice, {{"none brought in", Bare(MSG_COMMAND::CS_RECOMMEND_COUNT), "brought in 0"}});
    Walk(world, *bob,
         {{"a recommender no player is", Named("Bob", "Nobody"), "nickname Bob result 3", kNamed, " / "},
          {"no recommender", Named("Bob", ""), "nickname Bob result 0", kNamed, " / Bob"},
          {"his own name", Named("Bobby", "Bob"), "nickname Bobby result 4", kNamed, " / Bob"},
          {"Alice named", Named("Bobby", "Alice"), "nickname Bobby result 0", kNamed, "2>1 / Bobby"},
          {"another named later: the first stays", Named("Bobby", "Rival"), "nickname Bobby result 0", kNamed,
           "2>1 / Bobby"},
          {"Bob brought in none", Bare(MSG_COMMAND::CS_RECOMMEND_COUNT), "brought in 0"}});
    Walk(world, *alice, {{"Alice brought in Bob", Bare(MSG_COMMAND::CS_RECOMMEND_COUNT), "brought in 1"}});
}

// A world set up with players who named the account: the first of the world's own players.
TEST(FriendWorld, AWorldSetUpWithRecommendedPlayersCountsThem)
{
    World world;
    servers::WorldDatabase& db = world.Db();
    servers::PopulateWorld(db, 5);
    servers::SetRecommendedBy(db, servers::kPlayerAccount, 7, 0);
    const auto alice = world.Connect();
    Walk(world, *alice, {{"seven", Bare(MSG_COMMAND::CS_RECOMMEND_COUNT), "brought in 7"}});
    servers::SetRecommendedBy(db, servers::kPlayerAccount, servers::kWorldPlayerCount + 1, 0);
    Walk(world, *alice,
         {{"no more than the world holds", Bare(MSG_COMMAND::CS_RECOMMEND_COUNT),
           "brought in " + std::to_string(servers::kWorldPlayerCount)}});
}

// The invitation rewards (the design data's rows, tools/content/InvitationTierRows.h) come by mail as
// the players a player brought in name him: 100 gold for each one, 300 crystals at the fifth and a
// card at the tenth, each once; a player who names him again brings nothing more. A world set up with
// players who named him pays what they earn too.
TEST(FriendWorld, TheInvitationRewardsComeByMailAsTheCountReachesTheirRows)
{
    World world;
    world.Run("UPDATE accounts SET nickname = 'Alice' WHERE id = 1");
    // Alice's invitation mails: the reward kind (1 gold, 2 crystals, 3 a card) and amount, oldest first.
    constexpr const char* kRewards =
        "SELECT coalesce(group_concat(reward_type || 'x' || amount, ' '), '') FROM (SELECT reward_type, amount "
        "FROM mails WHERE account = 1 AND sender_name = 'Invitations' ORDER BY id)";
    const auto golds = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += (text.empty() ? "" : " ") + std::string("1x100");
        return text;
    };
    struct Case
    {
        int count; // the players who named Alice so far
        std::string mails;
    };
    const std::vector<Case> cases = {
        {1, golds(1)},
        {4, golds(4)},
        {5, golds(5) + " 2x300"},
        {9, golds(5) + " 2x300 " + golds(4)},
        {10, golds(5) + " 2x300 " + golds(5) + " 3x10101"},
        {11, golds(5) + " 2x300 " + golds(5) + " 3x10101 1x100"},
    };
    int named = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE("brought in " + std::to_string(c.count));
        for (; named < c.count; ++named)
        {
            const int64_t player = 100 + named;
            world.Run("INSERT INTO accounts (id, nickname, home_level) VALUES (?1, '', 1)", player);
            const auto client = world.Connect();
            ASSERT_TRUE(world.SignIn(*client, player));
            Walk(world, *client,
                 {{"named", Named("P" + std::to_string(player), "Alice"),
                   "nickname P" + std::to_string(player) + " result 0"}});
        }
        EXPECT_EQ(world.Rows(kRewards), c.mails);
    }
    const auto again = world.Connect();
    ASSERT_TRUE(world.SignIn(*again, 100));
    Walk(world, *again,
         {{"named again", Named("P100", "Alice"), "nickname P100 result 0", kRewards, cases.back().mails}});

    World seeded;
    servers::PopulateWorld(seeded.Db(), 5);
    servers::SetRecommendedBy(seeded.Db(), servers::kPlayerAccount, 7, 0);
    EXPECT_EQ(seeded.Rows(kRewards), golds(5) + " 2x300 " + golds(2));
}
// A profile is the asked account's, from its rows: the player's own (asked by the handle 0 its login
// gives it) with its first card, its characters and cards held, its matches, its main team's rating
// as its client reported it and its club; another player's its own; an account the world has not
// only the id asked for.
TEST(FriendWorld, AProfileTellsTheAskedAccountFromItsRows)
{
    World world;
    servers::ServeTheCards(world.Server());
    const auto client = world.Connect();
    world.Run("UPDATE accounts SET nickname = 'Kesto', home_level = 7, memo = 'hello', matches_started = 4 "
              "WHERE id = 1");
    const auto card = [](int64_t handle, int32_t id, uint16_t level) {
        game::BasicCard c{};
        c.iHandle = handle;
        c.iId = id;
        c.iLv = level;
        c.iPOWplusCnt = 2;
        return c;
    };
    world.Db().Transact([&] {
        servers::SetHeldCardsOf(world.Db(), 1, {card(11, 10201, 5), card(12, 10201, 1), card(13, 10301, 1)});
    });
    world.Run("DELETE FROM club_members WHERE account = 1");
    world.Run("INSERT INTO clubs (name, master, emblem) VALUES ('Kesto FC', 1, 2003)");
    world.Run("INSERT INTO club_members (account, club) SELECT 1, sid FROM clubs WHERE name = 'Kesto FC'");
    // The second team is the main one; the client reports every team's rating, which nothing answers.
    world.Run("UPDATE accounts SET main_team = 1 WHERE id = 1");
    FrameBuilder ratings(Id(MSG_COMMAND::CS_TEAM_ABILITY));
    for (const int32_t rating : {900, 1496, 0, 0, 300})
        ratings.I32(rating);
    client->Ask(ratings.Finish(), 0);
    const auto profile = [&](int64_t target) {
        const std::vector<FrameBytes> frames =
            client->Ask(FrameBuilder(Id(MSG_COMMAND::CS_PROFILE)).I64(target).I64(target).Finish(), 1);
        if (frames.size() != 1)
            return std::string("no answer");
        const game::BasicProfile& p = Read<game::SC_Profile>(frames[0])->info;
        const game::BasicProfileAccount& a = p.accountinfo;
        return std::to_string(a.sid) + " " + std::string(a.nickname.View()) + " lv" + std::to_string(a.rank) +
               " card " + std::to_string(a.card_id) + " lv" + std::to_string(a.card_lv) + "+" +
               std::to_string(a.plus_pow) + " collection " + std::to_string(a.collection) + " cards " +
               std::to_string(p.value[static_cast<size_t>(game::ePROFILE::CARD)]) + " matches " +
               std::to_string(p.value[static_cast<size_t>(game::ePROFILE::MATCH)]) + " club '" +
               std::string(a.club_name.View()) + "' " + std::to_string(a.emblem) + " '" + std::string(p.memo.View()) +
               "' rating " + std::to_string(a.ability);
    };
    EXPECT_EQ(profile(0),
              "0 Kesto lv7 card 10201 lv5+2 collection 2 cards 3 matches 4 club 'Kesto FC' 2003 'hello' rating 1496");
    // Another player: its own name, level, card and holdings (not the asker's).
    const servers::SocialPlayer& rival = servers::SocialPlayers()[0];
    const std::string got = profile(rival.account);
    EXPECT_EQ(got.substr(0, got.find(" lv", got.find(" card "))), std::to_string(rival.account) + " " + rival.nickname +
                                                                      " lv" + std::to_string(rival.level) + " card " +
                                                                      std::to_string(servers::kSocialPlayerCard));
    EXPECT_NE(got.find(" collection 1 cards 1 matches 0 club "), std::string::npos) << got;
    EXPECT_EQ(profile(999999), "999999  lv0 card 0 lv0+0 collection 0 cards 0 matches 0 club '' 0 '' rating 0");
}
} // namespace friendworld
