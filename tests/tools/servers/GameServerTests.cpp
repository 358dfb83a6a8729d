// The loopback game server seen from a bare socket client that enciphers and splits by hand:
// the session key first, the default answers, holds, drops, closes, write modes, and how it
// treats keys it cannot use and frames it cannot split.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/messages/LoginAnswerFrames.h"
#include "tests/tools/servers/RawGameClient.h"
#include "tools/servers/WorldDatabase.h"
#include "tools/servers/ShopWorld.h"
#include "tools/servers/AccountGoods.h"
#include "game/messages/AccountMessages.gen.h" // SC_AllBasicData
#include "game/messages/CNetConverter.h"
#include "game/messages/MatchesMessages.gen.h" // SC_AllSpecialMatch
#include "game/messages/MsgCommand.gen.h"
#include "game/player/TailRecords.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/ThirtyDaysPass.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/PvpLeagueReplies.h"
#include "tools/servers/SpecialMatchWorld.h"

namespace
{
using rawgame::Frame;
using rawgame::kScEncryption;
using rawgame::RawClient;
using servers::FrameBytes;
using servers::LoopbackGameServer;

constexpr uint16_t kCsLogin = 1, kScLogin = 2, kCsDummyLogin = 37, kScDummyLogin = 40;
constexpr uint16_t kCsPing = 50001, kScPing = 50002;
constexpr uint16_t kScAllBasicData = 3, kScAllTeamData = 4, kCsSetNickName = 143, kScSetNickName = 144;
constexpr uint16_t kCsSponsorList = 48, kScSponsorList = 49;
constexpr uint16_t kCsDefaultCard = 99, kScDefaultCard = 100, kCsTutorial = 168, kScTutorial = 169;

// The frames of a login's answer: SC_LOGIN, the stones, the account and its card count, the six
// other replies that complete it and the attendance day.
constexpr int kLoginFrames = 11;

FrameBytes Ping(int64_t timestamp)
{
    return FrameBuilder(kCsPing).I64(timestamp).Finish();
}

FrameBytes Login(uint16_t id, const std::string& name)
{
    return FrameBuilder(id).Text(name, 16).Zeros(388 - 6 - 16).Finish();
}

int64_t TimestampOf(const Frame& f)
{
    int64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | f.bytes[6 + static_cast<size_t>(i)];
    return value;
}

class GameServerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override { ASSERT_TRUE(server.Listening()); }

    // A connected client past its SC_ENCRYPTION.
    std::unique_ptr<RawClient> Keyed()
    {
        auto client = std::make_unique<RawClient>(server.Port());
        Frame f;
        EXPECT_TRUE(client->Next(f));
        EXPECT_EQ(kScEncryption, f.id);
        return client;
    }

    LoopbackGameServer server{0};
};

TEST_F(GameServerTest, KeysEachConnectionThenAnswersPingsAndLogins)
{
    auto client = std::make_unique<RawClient>(server.Port());
    Frame f;
    ASSERT_TRUE(client->Next(f));
    ASSERT_EQ(kScEncryption, f.id);
    const std::string keyText = LoopbackGameServer::DefaultSessionKeyText();
    EXPECT_EQ(FrameBuilder(kScEncryption)
                  .I32(static_cast<int32_t>(keyText.size()))
                  .Raw(keyText.data(), keyText.size())
                  .Finish(),
              f.bytes);

    client->Send(Ping(0x0102030405060708));
    ASSERT_TRUE(client->Next(f));
    EXPECT_EQ(kScPing, f.id);
    EXPECT_EQ(0x0102030405060708, TimestampOf(f));

    client->Send(Login(kCsLogin, "guest"));
    // SC_LOGIN, the account's stones (before the cards that wear them), then the seven replies,
    // the account's with the count of its cards behind it, and the attendance day last.
    const std::vector<uint16_t> loginReplies = {2, 305, 3, 257, 4, 11, 26, 140, 58, 330, 226};
    EXPECT_EQ(loginReplies, client->NextIds(kLoginFrames));

    client->Send(Login(kCsDummyLogin, "guest"));
    ASSERT_TRUE(client->Next(f));
    EXPECT_EQ(kScDummyLogin, f.id);
    EXPECT_EQ(1, f.bytes[23]); // result

    // The sponsor missions the login's chain-mission list asks for: none.
    client->Send(FrameBuilder(kCsSponsorList).Finish());
    ASSERT_TRUE(client->Next(f));
    EXPECT_EQ(LoopbackGameServer::ZeroFrame(kScSponsorList), f.bytes);

    // The server read the requests deciphered, whole, on the first connection.
    ASSERT_TRUE(server.WaitForReceived(4, 10));
    const std::vector<servers::GameFrame> received = server.Received();
    ASSERT_EQ(4u, received.size());
    EXPECT_EQ(Ping(0x0102030405060708), received[0].bytes);
    EXPECT_EQ(Login(kCsLogin, "guest"), received[1].bytes);
    EXPECT_EQ(kCsDummyLogin, received[2].id);
    EXPECT_EQ(1, received[2].connection);
    EXPECT_EQ(1, server.Accepted());
}

// The nickname the login's account record carries (SC_ALL_BASIC_DATA: the header, the account id,
// then 40 bytes), up to its first zero.
std::string AccountNickName(const Frame& f)
{
    std::string name(f.bytes.begin() + 26, f.bytes.begin() + 66);
    return name.substr(0, name.find('\0'));
}

// The account record's nickname of a login on `client` (all nine replies read).
std::string LoginNickName(RawClient& client)
{
    client.Send(Login(kCsLogin, "guest"));
    Frame f;
    std::string nickname = "?";
    for (int i = 0; i < kLoginFrames && client.Next(f); ++i)
        if (f.id == kScAllBasicData)
            nickname = AccountNickName(f);
    EXPECT_NE("?", nickname) << "no account record in the login's replies";
    return nickname;
}

FrameBytes SetNickName(const std::string& nickname, const std::string& recommend)
{
    return FrameBuilder(kCsSetNickName).Text(nickname, 40).Text(recommend, 40).Finish();
}

TEST_F(GameServerTest, TheLoginCarriesThePlayersNicknameAndAnAcceptedOneIsKept)
{
    struct Case
    {
        const char* name;
        std::string known;     // the player's nickname before the run ("": a new player)
        int32_t result;        // the server's verdict on the nickname asked for
        std::string asked;     // UTF-8
        std::string afterward; // what the next login carries
    };
    const Case cases[] = {
        {"a new player's nickname accepted", "", 0, "Kesto", "Kesto"},
        {"a nickname of nine UTF-8 bytes kept whole", "", 0, "\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4",
         "\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4"},
        {"a refused nickname leaves the player without one", "", 3, "Kesto", ""},
        {"a refused change keeps the known nickname", "Kesto", 2, "Other", "Kesto"},
        {"an accepted change replaces it", "Kesto", 0, "Other", "Other"},
        {"all 40 bytes", "", 0, std::string(40, 'n'), std::string(40, 'n')},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server.SetPlayerNickName(c.known);
        server.SetNickNameResult(c.result);
        auto client = Keyed();
        EXPECT_EQ(c.known, LoginNickName(*client));
        // No recommender named (a recommender's rules: FriendWorldTests.cpp).
        client->Send(SetNickName(c.asked, ""));
        Frame f;
        ASSERT_TRUE(client->Next(f));
        ASSERT_EQ(kScSetNickName, f.id);
        ASSERT_EQ(50u, f.bytes.size());
        EXPECT_EQ(FrameBuilder(kScSetNickName).Text(c.asked, 40).I32(c.result).Finish(), f.bytes);
        EXPECT_EQ(c.afterward, server.PlayerNickName());
        auto again = Keyed();
        EXPECT_EQ(c.afterward, LoginNickName(*again));
    }
}

// The account's held cards ride behind SC_ALL_BASIC_DATA's fixed part (its count last in it) and
// its line-ups behind SC_ALL_TEAM_DATA's; a server told nothing sends none.
TEST_F(GameServerTest, TheLoginCarriesTheHeldCardsAndLineUpsItWasGiven)
{
    CardBytes first;
    first.handle = 1;
    first.id = 20001;
    first.lv = 10;
    first.passive = {1, 0, 0, 0};
    CardBytes second = first;
    second.handle = 0x0102030405060708;
    second.id = 20011;
    second.skillLv = 3;
    TeamBytes team;
    team.teamId = 0;
    team.handles = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0x0102030405060708};
    team.ace = 0;
    auto record = [](const CardBytes& c) {
        game::BasicCard r{};
        r.iHandle = c.handle;
        r.iId = c.id;
        r.iLv = c.lv;
        r.iSkillLv = c.skillLv;
        r.iPassiveLv[0] = c.passive[0];
        return r;
    };
    game::Team line{};
    line.iTeamId = team.teamId;
    for (size_t i = 0; i < team.handles.size(); ++i)
        line.iCardHandle[i] = team.handles[i];
    line.iAceIndex = team.ace;

    struct Case
    {
        const char* name;
        std::vector<CardBytes> cards;
        std::vector<TeamBytes> teams;
        int32_t mainTeamIndex;
    };
    const Case cases[] = {
        {"nothing given", {}, {}, 0},
        {"two cards and team 1", {first, second}, {team}, 0},
        {"the main team is team 3", {first}, {team}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<game::BasicCard> cards;
        for (const CardBytes& card : c.cards)
            cards.push_back(record(card));
        server.SetHeldCards(cards, c.teams.empty() ? std::vector<game::Team>{} : std::vector<game::Team>{line},
                            c.mainTeamIndex);
        auto client = Keyed();
        client->Send(Login(kCsLogin, "guest"));
        Frame f, account, lineUps;
        for (int i = 0; i < 8 && client->Next(f); ++i)
        {
            if (f.id == kScAllBasicData)
                account = f;
            if (f.id == kScAllTeamData)
                lineUps = f;
        }
        ASSERT_EQ(kScAllBasicData, account.id);
        ASSERT_EQ(kScAllTeamData, lineUps.id);
        // The account frame: its fixed part ends with the count, the 81-byte records follow.
        FrameBuilder tail(0);
        tail.I32(static_cast<int32_t>(c.cards.size()));
        for (const CardBytes& card : c.cards)
            card.AppendTo(tail);
        const FrameBytes tailBytes = tail.Finish();
        const FrameBytes expectedTail(tailBytes.begin() + 6, tailBytes.end());
        ASSERT_GE(account.bytes.size(), expectedTail.size());
        EXPECT_EQ(expectedTail,
                  FrameBytes(account.bytes.end() - static_cast<long>(expectedTail.size()), account.bytes.end()));
        EXPECT_EQ(AllTeamDataFrame(0, c.mainTeamIndex, c.teams), lineUps.bytes);
    }
}

// The account record's tutorial step (16 bits at byte 199 of SC_ALL_BASIC_DATA: behind the ids,
// the counts, the home level and experience, the limits, GP, the refill times, the league results,
// the friend points, the login streak and the gacha tickets).
TEST_F(GameServerTest, TheLoginCarriesTheTutorialStepItWasGiven)
{
    for (uint16_t step : {uint16_t{0}, uint16_t{10000}})
    {
        SCOPED_TRACE(step);
        server.SetPlayerTutorial(step);
        auto client = Keyed();
        client->Send(Login(kCsLogin, "guest"));
        Frame f;
        uint16_t seen = 1;
        for (int i = 0; i < 8 && client->Next(f); ++i)
            if (f.id == kScAllBasicData && f.bytes.size() > 200)
                seen = static_cast<uint16_t>(f.bytes[199] | f.bytes[200] << 8);
        EXPECT_EQ(step, seen);
    }
}

// The tutorial's two requests: the starting card is accepted as asked, and a saved step is
// echoed and becomes the step the next login carries; a step beyond the record's 16 bits is
// echoed but not kept. A feature tutorial finished for the first time earns its gold: the money
// the account then holds comes first, then the answer naming the reward; one finished before
// earns nothing again.
TEST_F(GameServerTest, TheStartingCardIsAcceptedAndASavedTutorialStepIsKept)
{
    constexpr uint16_t kScUpdateMoney = 24;
    constexpr int64_t kGold = 1000;
    server.SetPlayerTutorial(0);
    server.SetPlayerTriggerTutorials(0);
    server.SetPlayerGold(kGold);
    auto client = Keyed();
    client->Send(FrameBuilder(kCsDefaultCard).I32(2).Finish());
    Frame f;
    ASSERT_TRUE(client->Next(f));
    EXPECT_EQ(kScDefaultCard, f.id);
    EXPECT_EQ(FrameBuilder(kScDefaultCard).I32(0).I32(2).Finish(), f.bytes);

    struct Case
    {
        int32_t value, trigger;
        uint16_t kept;
        int32_t triggersKept; // the completed feature tutorials only grow
        int64_t goldAfter;    // a reward for each request that finishes one for the first time
    };
    constexpr int64_t kReward = servers::LoopbackGameServer::kTriggerTutorialGold;
    for (const Case& c :
         {Case{2, 0, 2, 0, kGold}, Case{10000, 3, 10000, 3, kGold + kReward}, Case{10000, 3, 10000, 3, kGold + kReward},
          Case{70000, 8, 10000, 11, kGold + 2 * kReward}, Case{-1, 0, 10000, 11, kGold + 2 * kReward},
          // A bit of no feature tutorial is kept, but earns nothing.
          Case{10000, 16, 10000, 27, kGold + 2 * kReward}})
    {
        SCOPED_TRACE(std::to_string(c.value) + " " + std::to_string(c.trigger));
        const int64_t goldBefore = server.PlayerGold();
        const bool rewarded = c.goldAfter != goldBefore;
        client->Send(FrameBuilder(kCsTutorial).I32(c.value).I32(c.trigger).Finish());
        if (rewarded)
        {
            ASSERT_TRUE(client->Next(f));
            EXPECT_EQ(kScUpdateMoney, f.id);
            // The gold, then the crystals as held.
            const std::vector<uint8_t> gold = FrameBuilder(kScUpdateMoney).I64(c.goldAfter).I64(0).Finish();
            ASSERT_EQ(f.bytes.size(), gold.size());
            EXPECT_TRUE(std::equal(gold.begin(), gold.begin() + 14, f.bytes.begin()));
        }
        ASSERT_TRUE(client->Next(f));
        EXPECT_EQ(kScTutorial, f.id);
        EXPECT_EQ(FrameBuilder(kScTutorial)
                      .I32(c.value)
                      .I32(c.triggersKept)
                      .I32(rewarded ? servers::LoopbackGameServer::kTriggerRewardGold : 0)
                      .I32(rewarded ? static_cast<int32_t>(kReward) : 0)
                      .Finish(),
                  f.bytes);
        EXPECT_EQ(server.PlayerTriggerTutorials(), c.triggersKept);
        EXPECT_EQ(server.PlayerGold(), c.goldAfter);
        auto again = Keyed();
        again->Send(Login(kCsLogin, "guest"));
        uint16_t seen = 1;
        for (int i = 0; i < 8 && again->Next(f); ++i)
            if (f.id == kScAllBasicData && f.bytes.size() > 200)
                seen = static_cast<uint16_t>(f.bytes[199] | f.bytes[200] << 8);
        EXPECT_EQ(c.kept, seen);
    }
}

// The card limit the login reports is the one the shop raises: set to 7, the login says 7; three
// slots bought (for crystals), the next login says 10, and the world's holdings keep 10.
TEST_F(GameServerTest, TheLoginsCardLimitIsTheOneTheShopsSlotsRaised)
{
    constexpr uint16_t kCsExtendInven = 133, kScExtendInven = 134;
    // SC_AllBasicData's iMaxInven: the header, then the account record's fields before it.
    constexpr size_t kMaxInvenAt = 112;
    servers::ServeTheShop(server);
    server.SetPlayerCardCapacity(7);
    {
        servers::WorldDatabase& db = server.World();
        std::lock_guard<std::recursive_mutex> lock(db.Lock());
        db.Prepare("UPDATE accounts SET crystals = 100 WHERE id = 1").Run();
    }
    const auto limitAtLogin = [this] {
        auto client = Keyed();
        client->Send(Login(kCsLogin, "guest"));
        Frame f;
        for (int i = 0; i < 8 && client->Next(f); ++i)
            if (f.id == kScAllBasicData && f.bytes.size() > kMaxInvenAt + 1)
                return f.bytes[kMaxInvenAt] | f.bytes[kMaxInvenAt + 1] << 8;
        return -1;
    };
    EXPECT_EQ(limitAtLogin(), 7);
    auto buyer = Keyed();
    buyer->Send(Login(kCsLogin, "guest"));
    buyer->NextIds(kLoginFrames);
    buyer->Send(FrameBuilder(kCsExtendInven).Finish());
    Frame f;
    ASSERT_TRUE(buyer->Next(f));
    EXPECT_EQ(FrameBuilder(kScExtendInven).I32(0).I32(10).Finish(), f.bytes) << "bought, the limit after";
    EXPECT_EQ(limitAtLogin(), 10);
    servers::WorldDatabase& db = server.World();
    std::lock_guard<std::recursive_mutex> lock(db.Lock());
    EXPECT_EQ(servers::ReadGoods(db, servers::kPlayerAccount).cardCapacity, 10);
}

// The Vorn, the globes, the GP and the limits the login reports are the account's holdings, the row
// the shop, the market, the PvP matches and the friend world change; an account of an older database, whose own row
// kept its Vorn, globes and card limit and that has no holdings yet, keeps them in its first holdings.
TEST_F(GameServerTest, TheLoginReportsTheHoldingsTheOtherAnswersChange)
{
    const auto atLogin = [this] {
        auto client = Keyed();
        client->Send(Login(kCsLogin, "guest"));
        Frame f;
        for (int i = 0; i < 8 && client->Next(f); ++i)
            if (f.id == kScAllBasicData)
            {
                const game::Account& a =
                    game::CNetConverter::ByteArrayToObject<game::SC_AllBasicData>(f.bytes.data(), f.bytes.size(), 0)
                        ->accountInfo;
                return std::to_string(a.iVorn) + "/" + std::to_string(a.iMaxVorn) + " globes " +
                       std::to_string(a.iGlobe) + " cards " + std::to_string(a.iMaxInven) + " friends " +
                       std::to_string(a.iMaxFriend) + " gp " + std::to_string(a.iGP);
            }
        return std::string("no account");
    };
    servers::WorldDatabase& db = server.World();
    const auto run = [&db](const char* sql) {
        db.Transact([&] {
            servers::EnsureAccountGoods(db);
            db.Prepare(sql).Run();
        });
    };
    const auto rows = [&db] {
        return db.Transact([&] {
            servers::Statement s = db.Prepare("SELECT vorn || '/' || max_vorn || ' ' || globes || ' ' || "
                                              "card_capacity || ' ' || friend_limit FROM account_goods "
                                              "WHERE account_id = 1");
            return s.Step() ? s.Text(0) : std::string("no row");
        });
    };
    // An older database: the account's own row holds the values, no holdings' row yet.
    run("UPDATE accounts SET vorn = 4, max_vorn = 12, globes = 7, card_capacity = 60 WHERE id = 1");
    run("DELETE FROM account_goods WHERE account_id = 1");
    EXPECT_EQ(atLogin(), "4/12 globes 7 cards 60 friends 30 gp 3000");
    EXPECT_EQ(rows(), "4/12 7 60 30");
    // The holdings changed (a Vorn refill, a globe spent, slots bought): the next login shows them,
    // whatever the account's own row still says.
    run("UPDATE account_goods SET vorn = 12, globes = 6, card_capacity = 63, friend_limit = 35, gp = 1200 "
        "WHERE account_id = 1");
    EXPECT_EQ(atLogin(), "12/12 globes 6 cards 63 friends 35 gp 1200");
    // The world's set-up writes the same row.
    server.SetPlayerVorn(2, 10);
    server.SetPlayerGlobes(3, 0);
    EXPECT_EQ(atLogin(), "2/10 globes 3 cards 63 friends 35 gp 1200");
    EXPECT_EQ(rows(), "2/10 3 63 35");
}

TEST_F(GameServerTest, APlayersNicknameIsCutToTheFieldsFortyBytes)
{
    server.SetPlayerNickName(std::string(41, 'x'));
    EXPECT_EQ(std::string(40, 'x'), server.PlayerNickName());
    auto client = Keyed();
    EXPECT_EQ(std::string(40, 'x'), LoginNickName(*client));
}

TEST_F(GameServerTest, HeldRepliesWaitForReleaseAndDroppedRequestsGetNone)
{
    server.Hold(kScPing);
    server.Drop(kCsDummyLogin);
    server.Respond(kCsLogin, {LoopbackGameServer::ZeroFrame(kScLogin)});
    auto client = Keyed();
    client->Send(Ping(7));
    client->Send(Login(kCsDummyLogin, "a"));
    client->Send(Login(kCsLogin, "a"));
    Frame f;
    // The ping's reply is held and the dummy login's dropped: the canned login reply comes first.
    ASSERT_TRUE(client->Next(f));
    EXPECT_EQ(kScLogin, f.id);
    EXPECT_EQ(0, f.bytes[23]);
    server.Release(kScPing);
    ASSERT_TRUE(client->Next(f));
    EXPECT_EQ(kScPing, f.id);
    EXPECT_EQ(7, TimestampOf(f));
    // Released means no longer held.
    client->Send(Ping(8));
    ASSERT_TRUE(client->Next(f));
    EXPECT_EQ(8, TimestampOf(f));
}

// Each request's answer is recorded beside it, in the requests' order: the replies' ids as sent
// (a login's eleven), the moment it came on the monotonic clock, and a dropped request, whose sender
// awaits a reply, as not answered.
TEST_F(GameServerTest, EachAnswerIsRecordedWithItsRepliesAndADroppedRequestAsNotAnswered)
{
    server.Drop(kCsDummyLogin);
    auto client = Keyed();
    client->Send(Ping(1));
    client->Send(Login(kCsLogin, "a"));
    client->Send(Login(kCsDummyLogin, "a"));
    client->Send(Ping(2));
    const std::vector<uint16_t> loginReplies = {2, 305, 3, 257, 4, 11, 26, 140, 58, 330, 226};
    Frame f;
    ASSERT_TRUE(client->Next(f));
    EXPECT_EQ(loginReplies, client->NextIds(kLoginFrames));
    // The second ping's reply comes after the dropped request was done with (one connection's
    // requests are answered in order).
    ASSERT_TRUE(client->Next(f));
    EXPECT_EQ(2, TimestampOf(f));
    const std::vector<servers::GameAnswer> answers = server.Answers();
    ASSERT_EQ(4u, answers.size());
    const struct
    {
        bool failed;
        std::vector<uint16_t> replies;
    } expected[] = {{false, {kScPing}}, {false, loginReplies}, {true, {}}, {false, {kScPing}}};
    for (size_t i = 0; i < answers.size(); ++i)
    {
        EXPECT_TRUE(answers[i].done) << i;
        EXPECT_EQ(expected[i].failed, answers[i].failed) << i;
        EXPECT_EQ(expected[i].replies, answers[i].replies) << i;
        EXPECT_GT(answers[i].receivedAt, 0) << i;
        if (i > 0)
        {
            EXPECT_GE(answers[i].receivedAt, answers[i - 1].receivedAt) << i;
        }
    }
}

// Requests the client writes but never reads (their ids are not in its receive table) are read,
// recorded and answered like any other.
TEST_F(GameServerTest, RequestsOnlyTheClientWritesAreRecordedAndAnswered)
{
    const struct
    {
        const char* name;
        FrameBytes request;
        uint16_t reply;
    } cases[] = {
        {"CS_MissionReward", FrameBuilder(43).I32(10101).I32(1).Finish(), 31},
        {"CS_TeamAbility", FrameBuilder(555).Zeros(20).Finish(), kScPing},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const uint16_t id = static_cast<uint16_t>(c.request[0] | c.request[1] << 8);
        server.Respond(id, {LoopbackGameServer::ZeroFrame(c.reply)});
        auto client = Keyed();
        client->Send(c.request);
        Frame f;
        ASSERT_TRUE(client->Next(f));
        EXPECT_EQ(c.reply, f.id);
        std::vector<FrameBytes> seen;
        for (const servers::GameFrame& r : server.Received())
            if (r.id == id)
                seen.push_back(r.bytes);
        EXPECT_EQ(seen, std::vector<FrameBytes>{c.request});
    }
}

TEST_F(GameServerTest, EveryWriteModeDeliversTheSameFrames)
{
    struct Case
    {
        const char* name;
        LoopbackGameServer::WriteMode mode;
        size_t chunk;
    };
    const Case cases[] = {
        {"coalesced", LoopbackGameServer::WriteMode::Coalesced, 0},
        {"byte by byte", LoopbackGameServer::WriteMode::ByteWise, 0},
        {"ten per write", LoopbackGameServer::WriteMode::Chunks, 10},
    };
    std::vector<FrameBytes> first;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server.SetWriteMode(c.mode, c.chunk);
        auto client = Keyed();
        client->Send(Login(kCsLogin, "same"));
        std::vector<FrameBytes> frames;
        Frame f;
        while (frames.size() < 8 && client->Next(f))
            frames.push_back(f.bytes);
        ASSERT_EQ(8u, frames.size());
        if (first.empty())
            first = frames;
        EXPECT_EQ(first, frames);
    }
}

TEST_F(GameServerTest, ClosesOnRequestOrOnAFrameItCannotSplit)
{
    struct Case
    {
        const char* name;
        FrameBytes request;
    };
    server.CloseOn(kCsDummyLogin);
    const Case cases[] = {
        {"a request chosen to close", Login(kCsDummyLogin, "x")},
        {"a size below the header", FrameBuilder(kCsPing).I64(1).Finish(3)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto client = Keyed();
        client->Send(c.request);
        Frame f;
        EXPECT_FALSE(client->Next(f)); // the end of the stream
    }
    // The server goes on serving new connections.
    auto client = Keyed();
    client->Send(Ping(9));
    Frame f;
    ASSERT_TRUE(client->Next(f));
    EXPECT_EQ(kScPing, f.id);
}

TEST_F(GameServerTest, KeysItCannotUseLeaveBothSidesOnTheDefaultKeys)
{
    struct Case
    {
        const char* name;
        bool sendsKey;
        std::string keyText;
    };
    const Case cases[] = {
        {"no SC_ENCRYPTION", false, ""},
        {"an empty key", true, ""},
        {"a key that is not Base64", true, "not base64!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server.SetSendsSessionKey(c.sendsKey);
        server.SetSessionKeyText(c.keyText);
        RawClient client(server.Port());
        Frame f;
        if (c.sendsKey)
        {
            ASSERT_TRUE(client.Next(f));
            ASSERT_EQ(kScEncryption, f.id);
            EXPECT_EQ(std::string(f.bytes.begin() + 10, f.bytes.end()), c.keyText);
        }
        client.Send(Ping(11));
        ASSERT_TRUE(client.Next(f));
        EXPECT_EQ(kScPing, f.id);
        EXPECT_EQ(11, TimestampOf(f));
    }
}

TEST_F(GameServerTest, PushesReachEveryOpenConnection)
{
    auto a = Keyed();
    auto b = Keyed();
    server.Push({LoopbackGameServer::ZeroFrame(kScDummyLogin)});
    for (RawClient* client : {a.get(), b.get()})
    {
        Frame f;
        ASSERT_TRUE(client->Next(f));
        EXPECT_EQ(kScDummyLogin, f.id);
    }
    server.CloseConnections();
    Frame f;
    EXPECT_FALSE(a->Next(f));
}

// The world's special matches: each with the whole minutes left of its own period on the server's
// clock, open, and its plays.
TEST_F(GameServerTest, TheSpecialMatchesTellTheMinutesLeftOfTheirPeriods)
{
    servers::ServeTheSpecialMatches(server);
    struct Case
    {
        const char* name;
        int64_t seconds;
        std::vector<uint32_t> minutes; // quest (a day), boss (two days), event (a week)
    };
    const std::vector<Case> cases = {
        {"at the clock's zero, whole periods", 0, {1440, 2880, 10080}},
        {"a minute less a second in", 59, {1439, 2879, 10079}},
        {"half an hour before the week's end", 7 * 86400 - 1800, {30, 1470, 30}},
        {"the event's next week, the boss halfway through its fourth period", 7 * 86400, {1440, 1440, 10080}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server.SetClock([ms = c.seconds * 1000] { return ms; });
        auto client = Keyed();
        client->Send(FrameBuilder(static_cast<uint16_t>(game::MSG_COMMAND::CS_REFRESH_SPECIAL_MATCH)).Finish());
        Frame f;
        ASSERT_TRUE(client->Next(f));
        ASSERT_EQ(static_cast<uint16_t>(game::MSG_COMMAND::SC_ALL_SPECIAL_MATCH), f.id);
        const auto* reply =
            game::CNetConverter::ByteArrayToObject<game::SC_AllSpecialMatch>(f.bytes.data(), f.bytes.size(), 0);
        ASSERT_EQ(reply->match_count, 3);
        std::vector<uint32_t> minutes;
        game::ForEachTailRecord<game::BasicSpecialMatch>(*reply, f.bytes.data(), f.bytes.size(), reply->match_count,
                                                         [&](const game::BasicSpecialMatch& m) {
                                                             EXPECT_TRUE(m.isOpen);
                                                             EXPECT_EQ(m.remain_count, servers::kSpecialPlays);
                                                             minutes.push_back(m.remain_time);
                                                         });
        EXPECT_EQ(minutes, c.minutes);
    }
}

// The packages the world offers the account: the login's package list and the main page's package
// request carry each in its slot, with the seconds its offer still runs on the server's clock and its
// purchases left; an account offered none gets empty slots.
TEST_F(GameServerTest, TheLoginAndTheMainPageCarryThePackagesTheAccountIsOffered)
{
    constexpr uint16_t kScCashList = 140, kCsDefaultPackage = 263, kScDefaultPackage = 264;
    // The slots' arrays start behind the header: packages, remaining seconds, purchases left, the flag.
    auto slots = [](const Frame& f) {
        std::string text;
        for (size_t slot = 0; slot < 8; ++slot)
        {
            auto at = [&](size_t array) {
                const size_t offset = 6 + array * 32 + slot * 4;
                return static_cast<int32_t>(f.bytes[offset] | f.bytes[offset + 1] << 8 | f.bytes[offset + 2] << 16 |
                                            f.bytes[offset + 3] << 24);
            };
            if (at(0) != 0)
                text += std::to_string(slot) + ":" + std::to_string(at(0)) + " " + std::to_string(at(1)) + "s " +
                        std::to_string(at(2)) + " left; ";
        }
        return text + (f.bytes[6 + 96] != 0 ? "first" : "bought");
    };
    struct Case
    {
        const char* name;
        servers::PackageOffers offers;
        int64_t nowMs;
        std::string expected;
        int64_t passBoughtAt = 0; // a pass bought then, when not 0
    };
    // The pass's slot is the pass's own: the day stood on plus one, and the seconds to its payment
    // time (past while its payment waits).
    const Case cases[] = {
        {"none offered", {}, 0, "bought"},
        {"the bonus package and the 30-day pass not bought",
         {{{1, 3, 3'600'000, 2}, {2, 13, 7'200'000, 4}}, true},
         0,
         "1:3 3600s 2 left; 2:13 0s 0 left; first"},
        {"a new account's: the one-year, bonus and monthly packages and the 30-day pass not bought",
         servers::NewAccountPackageOffers(0), 0,
         "0:12 31536000s 1 left; 1:3 2592000s 3 left; 2:10 432000s 1 left; 3:13 0s 0 left; first"},
        {"half an hour on, one ended",
         {{{0, 12, 1'000'000, 1}, {3, 20, 3'600'000, 1}}, false},
         1'800'000,
         "0:12 0s 1 left; 3:20 1800s 1 left; bought"},
        {"the pass bought 25 hours ago: its second day's payment due an hour ago",
         {{{3, 13, 7'200'000, 0}}, false},
         90'000'000,
         "3:13 -3600s 3 left; bought",
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        servers::SetPackageOffersOf(server.World(), servers::kPlayerAccount, c.offers);
        if (c.passBoughtAt != 0)
        {
            ASSERT_TRUE(servers::StartPass(server.World(), servers::kPlayerAccount, c.passBoughtAt));
        }
        server.SetClock([ms = c.nowMs] { return ms; });
        auto client = Keyed();
        client->Send(Login(kCsLogin, "guest"));
        Frame f, cash;
        for (int i = 0; i < kLoginFrames && client->Next(f); ++i)
            if (f.id == kScCashList)
                cash = f;
        ASSERT_EQ(kScCashList, cash.id);
        EXPECT_EQ(slots(cash), c.expected);
        client->Send(FrameBuilder(kCsDefaultPackage).Finish());
        ASSERT_TRUE(client->Next(f));
        ASSERT_EQ(kScDefaultPackage, f.id);
        EXPECT_EQ(slots(f), c.expected);
    }
}

// The league information brings a run's rewards (the away wins, the finished league's result, the
// promotion) before an account's first answer only: a screen asking again shows no popup twice.
TEST_F(GameServerTest, TheLeaguesRunRewardsComeWithAnAccountsFirstInformationOnly)
{
    servers::ServeThePvpLeague(server);
    const LoopbackGameServer::Responder answer =
        server.Answering(static_cast<uint16_t>(game::MSG_COMMAND::CS_GALAXY_INFO));
    ASSERT_TRUE(answer);
    const auto ids = [&] {
        std::vector<game::MSG_COMMAND> kinds;
        for (const FrameBytes& f :
             answer({static_cast<uint16_t>(game::MSG_COMMAND::CS_GALAXY_INFO),
                     FrameBuilder(static_cast<uint16_t>(game::MSG_COMMAND::CS_GALAXY_INFO)).Finish(), 1}))
            kinds.push_back(static_cast<game::MSG_COMMAND>(f[0] | f[1] << 8));
        return kinds;
    };
    using K = game::MSG_COMMAND;
    EXPECT_EQ(ids(), (std::vector<K>{K::SC_GALAXY_AWAY_REWARD, K::SC_GALAXY_LEAGUE_COMPLETE,
                                     K::SC_GALAXY_PROMOTE_REWARD, K::SC_GALAXY_INFO}));
    EXPECT_EQ(ids(), std::vector<K>{K::SC_GALAXY_INFO});
    EXPECT_EQ(ids(), std::vector<K>{K::SC_GALAXY_INFO});
}
} // namespace
