// The game world's account core against a bare socket client: each sign-in's key is its own account,
// a match result sent again after a drop is applied once, a request that cannot be read or a
// database that fails leaves the account as it was, stamina is spent and comes back on the server's
// clock, the result's gains raise the level, every fifth won match past the tutorial asks a love
// question; and the world's database opened by the content server program (an old account file
// imported once) and peopled from its seed, its players' cards with the experience of played ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/messages/AccountMessages.gen.h"
#include "game/messages/CardCollectionMessages.gen.h" // the love event
#include "game/messages/ClubsMessages.gen.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/CardsMessages.gen.h"   // SC_UpdateCost
#include "game/messages/FriendsMessages.gen.h" // SC_UpdateFriendCount
#include "game/messages/LoginMessages.gen.h"
#include "game/messages/MatchesMessages.gen.h"
#include "game/messages/MissionsMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "tests/Support/TestFolders.h"
#include "game/tables/CharactersRows.gen.h" // Character
#include "game/tables/NumValCalculator.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/tools/servers/RawGameClient.h"
#include "tools/content/ContentDesignData.h"
#include "tools/servers/AccountFile.h"
#include "tools/servers/AccountGoods.h"
#include "tools/servers/AccountGrowth.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/AccountWorld.h"
#include "tools/servers/CharacterWorld.h"
#include "tools/servers/ClubWorld.h"
#include "tools/servers/ColosseumReplies.h" // the world players' ranking
#include "tools/servers/CommerceWorld.h"
#include "tools/servers/SocialWorld.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/MatchRoadReplies.h"
#include "tools/servers/WorldDatabase.h"
#include "tools/servers/WorldPlayers.h"

namespace
{
namespace fs = std::filesystem;
using game::MSG_COMMAND;
using rawgame::Frame;
using rawgame::RawClient;
using servers::FrameBytes;
using servers::LoopbackGameServer;

uint16_t Id(MSG_COMMAND command)
{
    return static_cast<uint16_t>(command);
}

template <class T> const T* Read(const Frame& f)
{
    return game::CNetConverter::ByteArrayToObject<T>(f.bytes.data(), f.bytes.size(), 0);
}

// A client signed in with a user key.
class Session
{
public:
    Session(LoopbackGameServer& server, const std::string& key) : m_Client(server.Port())
    {
        Frame f;
        EXPECT_TRUE(m_Client.Next(f) && f.id == rawgame::kScEncryption);
        game::CS_Login* login = game::CS_Login::New();
        login->szID.SetBytes(key);
        m_Client.Send(LoopbackGameServer::Frame(login));
        EXPECT_TRUE(Until(Id(MSG_COMMAND::SC_ALL_BASIC_DATA), f));
        account = Read<game::SC_AllBasicData>(f)->accountInfo;
        EXPECT_TRUE(Until(Id(MSG_COMMAND::SC_CHARACTER_CHAIN_LIST), f));
        // The login's last reply: the attendance day.
        EXPECT_TRUE(Until(Id(MSG_COMMAND::SC_PREPARE_DAILY_EVENT), f));
    }
    void Send(const game::NetMessage* message) { m_Client.Send(LoopbackGameServer::Frame(message)); }
    void SendBytes(FrameBytes bytes) { m_Client.Send(std::move(bytes)); }
    // Reads frames until one of `id` (false at the end of the stream or when none comes).
    bool Until(uint16_t id, Frame& f)
    {
        while (m_Client.Next(f))
            if (f.id == id)
                return true;
        return false;
    }
    // Every frame until the next of `last`, that one included.
    std::vector<Frame> Through(uint16_t last)
    {
        std::vector<Frame> frames;
        Frame f;
        while (m_Client.Next(f))
        {
            frames.push_back(f);
            if (f.id == last)
                break;
        }
        return frames;
    }
    // True when the server ended the connection (nothing more comes).
    bool Closed()
    {
        Frame f;
        return !m_Client.Next(f);
    }
    // True when a ping is the next thing answered: what came before it got no answer.
    bool AnswersAPingNext()
    {
        game::CS_Ping* ping = game::CS_Ping::New();
        ping->timestamp = 42;
        Send(ping);
        Frame f;
        return m_Client.Next(f) && f.id == Id(MSG_COMMAND::SC_PING);
    }

    game::Account account{};

private:
    RawClient m_Client;
};

class GameWorldAccount : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override
    {
        ASSERT_TRUE(server.Listening());
        server.SetClock([this] { return now.load(); });
    }

    servers::AccountBasics Player(int64_t account = servers::kPlayerAccount)
    {
        return servers::ReadAccount(server.World(), account).value_or(servers::AccountBasics{});
    }

    std::atomic<int64_t> now{0};
    LoopbackGameServer server{0};
};

TEST_F(GameWorldAccount, EachSignInKeyIsItsOwnAccountAndASecondSignInOfAKeyFindsIt)
{
    server.SetPlayerNickName("Kesto");
    server.SetPlayerGold(500);
    const struct
    {
        const char* key;
        const char* nicknameSet;  // set by the session (empty: none)
        const char* nicknameSeen; // the login carries
        int64_t account;
    } cases[] = {
        // The first key takes the player's account the server was set up with.
        {"5000", "", "Kesto", servers::kPlayerAccount},
        // A new key is a new player of its own, with the player's allowances.
        {"6000", "Second", "", servers::kPlayerAccount + 1},
        {"5000", "", "Kesto", servers::kPlayerAccount},
        {"6000", "", "Second", servers::kPlayerAccount + 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        Session session(server, c.key);
        EXPECT_EQ(std::string(session.account.strNickName.View()), c.nicknameSeen);
        EXPECT_EQ(session.account.iGold, 500);
        if (*c.nicknameSet != '\0')
        {
            game::CS_SetNickName* name = game::CS_SetNickName::New();
            name->nickname.SetBytes(c.nicknameSet);
            session.Send(name);
            Frame f;
            ASSERT_TRUE(session.Until(Id(MSG_COMMAND::SC_SET_NICKNAME), f));
        }
        EXPECT_EQ(server.AccountOf(server.Accepted()), c.account);
    }
    EXPECT_EQ(Player().nickname, "Kesto") << "the second player's nickname is its own";
    EXPECT_EQ(Player(servers::kPlayerAccount + 1).nickname, "Second");
}

// A club joined is the joining account's, in its row: another account has none, and the next sign-in
// of the same key finds it.
TEST_F(GameWorldAccount, AClubJoinedIsTheJoiningAccountsAlone)
{
    servers::ServeTheSocialWorld(server);
    const auto clubOf = [this](const std::string& key) {
        Session session(server, key);
        session.Send(game::CS_Club_Mem_ClubInfo::New());
        Frame f;
        EXPECT_TRUE(session.Until(Id(MSG_COMMAND::SC_CLUB_MEM_CLUBINFO), f));
        return Read<game::SC_Club_Mem_ClubInfo>(f)->club_info.club_sid;
    };
    {
        Session joining(server, "5000");
        game::CS_Club_Join* join = game::CS_Club_Join::New();
        join->club_sid = servers::kFreeClub;
        joining.Send(join);
        Frame f;
        ASSERT_TRUE(joining.Until(Id(MSG_COMMAND::SC_CLUB_JOIN), f));
        EXPECT_EQ(Read<game::SC_Club_Join>(f)->result, 0);
    }
    EXPECT_EQ(clubOf("6000"), 0) << "another account is in no club";
    EXPECT_EQ(clubOf("5000"), servers::kFreeClub);
    EXPECT_EQ(Player().clubSid, servers::kFreeClub);
}

// The result after a match: one report applies once however often it comes; the same report of
// the match played again is a new result.
TEST_F(GameWorldAccount, AMatchResultSentAgainIsAnsweredTheSameAndAppliedOnce)
{
    enum Step
    {
        Start,
        Result,
        Reconnect,
    };
    const struct
    {
        const char* name;
        std::vector<Step> steps;
        int applied;
    } cases[] = {
        {"a result", {Start, Result}, 1},
        {"the result sent again after a drop", {Start, Result, Reconnect, Result}, 1},
        {"the result sent twice on one connection", {Start, Result, Result}, 1},
        {"the match played again with the same result", {Start, Result, Start, Result}, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoopbackGameServer world(0);
        // The first match's chapter holds another match, open (the tutorial's first, which its event
        // match opens): one win leaves its league running, so the record goes on counting the plays.
        servers::MatchRoadAccount account;
        account.records = servers::AfterResult(servers::FirstStoryRecords(), servers::kTutorialEventMatch, false);
        servers::ServeTheMatchRoad(world, account);
        world.SetPlayerGold(1000);
        auto session = std::make_unique<Session>(world, "5000");
        FrameBytes firstAnswer;
        int32_t plays = 0;
        int32_t lastPlays = 0, lastExp = 0;
        for (Step step : c.steps)
        {
            if (step == Reconnect)
            {
                session = std::make_unique<Session>(world, "5000");
                continue;
            }
            if (step == Start)
            {
                game::CS_MatchStart* start = game::CS_MatchStart::New();
                start->match_id = servers::kStoryMatches[0];
                session->Send(start);
                Frame f;
                // The start's answer, then the stamina it left.
                ASSERT_TRUE(session->Until(Id(MSG_COMMAND::SC_UPDATE_STSP), f));
                ++plays;
                continue;
            }
            game::CS_MatchComplete* report = game::CS_MatchComplete::New();
            report->match_id = servers::kStoryMatches[0];
            report->point = 2;
            report->lose_point = 1;
            session->Send(report);
            // The answer and the records it changed (the frames before a ping's answer).
            game::CS_Ping* ping = game::CS_Ping::New();
            session->Send(ping);
            std::vector<Frame> frames = session->Through(Id(MSG_COMMAND::SC_PING));
            ASSERT_FALSE(frames.empty());
            frames.pop_back();
            // The account's experience and money, then the answer.
            ASSERT_GE(frames.size(), 4u);
            ASSERT_EQ(frames[0].id, Id(MSG_COMMAND::SC_UPDATE_USER_EXP));
            ASSERT_EQ(frames[1].id, Id(MSG_COMMAND::SC_UPDATE_MONEY));
            EXPECT_EQ(Read<game::SC_UpdateMoney>(frames[1])->gold, 1000 + plays * servers::kMatchRoadGold);
            ASSERT_EQ(frames[3].id, Id(MSG_COMMAND::SC_MATCH_COMPLETE));
            // The experience counts each play once as well: a result sent again tells the same, a
            // match played again more.
            const int32_t exp = Read<game::SC_UpdateUserExp>(frames[0])->current_exp;
            if (plays == lastPlays)
                EXPECT_EQ(exp, lastExp) << "the same experience";
            else
                EXPECT_GT(exp, lastExp) << "the next play's gains";
            lastPlays = plays;
            lastExp = exp;
            // The league record the answer carries counts each play once: a result sent again
            // carries the same, a match played again one more win.
            const int32_t record = Read<game::SC_MatchComplete>(frames[3])->league_result_my;
            EXPECT_EQ(record, servers::PackLeagueResult(plays, 0, 0));
            EXPECT_EQ(Read<game::SC_MatchComplete>(frames[3])->league_result_t1, servers::PackLeagueResult(0, 0, plays))
                << "the rival played, beaten as often";
            // The match's drop box's card is new at the first play only: the next one finds it held.
            auto* same = const_cast<game::SC_MatchComplete*>(Read<game::SC_MatchComplete>(frames[3]));
            EXPECT_EQ(same->isnewcard[0], plays == 1 ? 1 : 0);
            // The rest of the answer, read again (a message of its own) without the records and the
            // new mark.
            same->league_result_my = 0;
            same->league_result_t1 = 0;
            same->isnewcard[0] = 0;
            const FrameBytes answer = LoopbackGameServer::Frame(same);
            if (firstAnswer.empty())
                firstAnswer = answer;
            else
                EXPECT_EQ(answer, firstAnswer) << "the same answer";
        }
        const servers::AccountBasics after = servers::ReadAccount(world.World(), servers::kPlayerAccount).value();
        EXPECT_EQ(after.gold, 1000 + c.applied * servers::kMatchRoadGold);
        const std::vector<game::BasicMatch> records = servers::StoryMatchesOf(world.World(), servers::kPlayerAccount);
        ASSERT_EQ(records.size(), 3u) << "the first match won opens the second once";
        EXPECT_EQ(records[0].MatchStatus, servers::kMatchWon);
    }
}

// Plays one match of the story's first through: its start, then its result of `goals` to `against`;
// the kinds of the frames the result brings before a ping's answer, and the love event among them.
std::string PlayOneMatch(Session& session, int32_t goals, int32_t against, game::SC_LoveEvent& event)
{
    game::CS_MatchStart* start = game::CS_MatchStart::New();
    start->match_id = servers::kStoryMatches[0];
    session.Send(start);
    Frame f;
    if (!session.Until(Id(MSG_COMMAND::SC_UPDATE_STSP), f))
        return "no start";
    game::CS_MatchComplete* report = game::CS_MatchComplete::New();
    report->match_id = servers::kStoryMatches[0];
    report->point = goals;
    report->lose_point = against;
    session.Send(report);
    session.Send(game::CS_Ping::New());
    std::string kinds;
    for (const Frame& frame : session.Through(Id(MSG_COMMAND::SC_PING)))
    {
        if (frame.id == Id(MSG_COMMAND::SC_PING))
            break;
        if (frame.id == Id(MSG_COMMAND::SC_LOVE_EVENT))
        {
            event = *Read<game::SC_LoveEvent>(frame);
            kinds += "love ";
        }
        else if (frame.id == Id(MSG_COMMAND::SC_MATCH_COMPLETE))
            kinds += "result ";
    }
    return kinds;
}

TEST_F(GameWorldAccount, EveryFifthWonMatchAsksALoveQuestionOfTheMainLineUpsFirstCard)
{
    servers::ServeTheMatchRoad(server);
    servers::ServeTheCharacters(server);
    server.SetPlayerTutorial(servers::kTutorialFinished);
    server.SetPlayerStamina(100, 100);
    game::BasicCard first{}, second{};
    first.iHandle = 7;
    first.iId = 10201;
    second.iHandle = 8;
    second.iId = 10301;
    game::Team main{};
    main.iTeamId = 0;
    main.iCardHandle[0] = 8;
    main.iCardHandle[1] = 7;
    server.SetHeldCards({first, second}, {main});
    Session session(server, "5000");
    const struct
    {
        const char* name;
        int32_t goals, against;
        const char* frames;
    } matches[] = {
        {"the first win", 1, 0, "result "},
        {"a loss counts for nothing", 0, 2, "result "},
        {"the second win", 3, 1, "result "},
        {"the third", 2, 0, "result "},
        {"a draw", 1, 1, "result "},
        {"the fourth", 1, 0, "result "},
        {"the fifth asks", 2, 1, "love result "},
    };
    game::SC_LoveEvent event{};
    for (const auto& m : matches)
    {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(PlayOneMatch(session, m.goals, m.against, event), m.frames);
    }
    EXPECT_EQ(event.love_card_tid, 10301) << "the main line-up's first card's character";
    EXPECT_EQ(event.love_id, servers::kLoveEventRow);
    // Five more wins while the question waits bring no second one; answered, the next fifth does.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(PlayOneMatch(session, 1, 0, event), "result ") << "win " << i + 6;
    game::CS_LoveResult* answer = game::CS_LoveResult::New();
    answer->card_tid = event.love_card_tid;
    answer->love_id = event.love_id;
    answer->love_answer = 2;
    session.Send(answer);
    Frame f;
    ASSERT_TRUE(session.Until(Id(MSG_COMMAND::SC_LOVE_RESULT), f));
    EXPECT_EQ(Read<game::SC_LoveResult>(f)->error_code, 0);
    EXPECT_EQ(Read<game::SC_LoveResult>(f)->earn_point, servers::LovePoints(2));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(PlayOneMatch(session, 1, 0, event), "result ") << "win " << i + 11;
    EXPECT_EQ(PlayOneMatch(session, 1, 0, event), "love result ") << "win 15";
}

// An account's wins set part of the way: the win that makes them a multiple of five asks, and a
// question waiting when they are set is dropped, so the set count is the one that decides.
TEST_F(GameWorldAccount, WinsSetTowardTheNextLoveEventDecideWhichWinAsks)
{
    servers::ServeTheMatchRoad(server);
    servers::ServeTheCharacters(server);
    server.SetPlayerTutorial(servers::kTutorialFinished);
    server.SetPlayerStamina(100, 100);
    game::BasicCard card{};
    card.iHandle = 7;
    card.iId = 10201;
    server.SetHeldCards({card}, {});
    Session session(server, "5000");
    const int64_t account = servers::kPlayerAccount;
    game::SC_LoveEvent event{};
    const struct
    {
        const char* name;
        int64_t wins;
        const char *first, *second;
    } cases[] = {
        {"four: the next win asks", servers::kWinsPerLoveEvent - 1, "love result ", "result "},
        {"three: the second win asks", servers::kWinsPerLoveEvent - 2, "result ", "love result "},
        {"none: neither", 0, "result ", "result "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The question the case before may have left waiting goes with the set count.
        servers::SetWinsTowardLoveEvent(server.World(), account, c.wins);
        event = {};
        EXPECT_EQ(PlayOneMatch(session, 1, 0, event), c.first);
        EXPECT_EQ(PlayOneMatch(session, 1, 0, event), c.second);
        EXPECT_EQ(event.love_card_tid, event.love_id != 0 ? 10201 : 0) << "the held card's character";
    }
}

TEST_F(GameWorldAccount, NoLoveQuestionInTheTutorial)
{
    servers::ServeTheMatchRoad(server);
    servers::ServeTheCharacters(server);
    server.SetPlayerTutorial(100);
    server.SetPlayerStamina(100, 100);
    game::BasicCard card{};
    card.iHandle = 7;
    card.iId = 10201;
    server.SetHeldCards({card}, {});
    Session session(server, "5000");
    game::SC_LoveEvent event{};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(PlayOneMatch(session, 1, 0, event), "result ") << "win " << i + 1;
}

// A request the server cannot read is stepped over unanswered (the frame splitter skips a frame
// shorter than its kind's fixed part), a change the database cannot write ends the connection; either
// leaves every row of the account as it was.
TEST_F(GameWorldAccount, ARequestThatCannotBeReadOrWrittenLeavesTheAccountUnchanged)
{
    servers::ServeTheMatchRoad(server);
    server.SetPlayerNickName("Kesto");
    server.SetPlayerGold(1000);
    server.SetPlayerTutorial(3);
    const auto cut = [](game::NetMessage* message, size_t keep) {
        FrameBytes bytes = LoopbackGameServer::Frame(message);
        // A frame whose size field says what it holds, shorter than its kind's fixed part.
        bytes.resize(keep);
        bytes[2] = static_cast<uint8_t>(keep);
        bytes[3] = bytes[4] = bytes[5] = 0;
        return bytes;
    };
    const struct
    {
        const char* name;
        std::function<FrameBytes()> request;
        bool fullDisk;
    } cases[] = {
        {"a nickname cut short", [&] { return cut(game::CS_SetNickName::New(), 10); }, false},
        {"a tutorial step cut short", [&] { return cut(game::CS_Tutorial::New(), 8); }, false},
        {"a match result cut short", [&] { return cut(game::CS_MatchComplete::New(), 9); }, false},
        {"a nickname on a full disk",
         [] {
             game::CS_SetNickName* name = game::CS_SetNickName::New();
             name->nickname.SetBytes("Other");
             return LoopbackGameServer::Frame(name);
         },
         true},
        {"a match start on a full disk",
         [] {
             game::CS_MatchStart* start = game::CS_MatchStart::New();
             start->match_id = servers::kStoryMatches[0];
             return LoopbackGameServer::Frame(start);
         },
         true},
    };
    const servers::AccountBasics before = Player();
    const std::vector<game::BasicMatch> records = servers::StoryMatchesOf(server.World(), servers::kPlayerAccount);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Session session(server, "5000");
        if (c.fullDisk)
            server.World().FailNextWrite();
        session.SendBytes(c.request());
        if (c.fullDisk)
            EXPECT_TRUE(session.Closed());
        else
            EXPECT_TRUE(session.AnswersAPingNext());
        const servers::AccountBasics after = Player();
        EXPECT_EQ(after.nickname, before.nickname);
        EXPECT_EQ(after.gold, before.gold);
        EXPECT_EQ(after.tutorial, before.tutorial);
        EXPECT_EQ(after.stamina, before.stamina);
        EXPECT_EQ(after.exp, before.exp);
        EXPECT_EQ(servers::StoryMatchesOf(server.World(), servers::kPlayerAccount).size(), records.size());
    }
    // The server goes on answering.
    Session again(server, "5000");
    EXPECT_EQ(std::string(again.account.strNickName.View()), "Kesto");
}

// Stamina: a match start spends the match's five, too little is refused, and a point comes back
// every five minutes of the server's clock up to the maximum. The result's experience raises the
// level by the content's level rows, and each level the maximum by one.
TEST_F(GameWorldAccount, MatchesSpendStaminaTheClockBringsItBackAndResultsRaiseTheLevel)
{
    servers::ServeTheMatchRoad(server);
    server.SetPlayerStamina(7, 12);
    const struct
    {
        const char* name;
        int64_t clock;
        bool play; // a start (and its result when it is accepted)
        bool started;
        int32_t stamina, maxStamina; // the next login's
        uint16_t level;
        uint32_t exp; // as the login tells it: the design data's total for the level and what is inside it
    } cases[] = {
        // 120 experience from level 0: levels 1 to 4 take 10, 10, 25 and 40, 35 left inside level 4,
        // whose total the design data counts from level 1: 10 + 25 + 40. Levels 2 to 4 raise the 12 by 3.
        {"the first match", 0, true, true, 2, 15, 4, 75 + 35},
        {"too little stamina", 0, true, false, 2, 15, 4, 75 + 35},
        {"five minutes later", servers::kStaminaPointMs, false, false, 3, 15, 4, 75 + 35},
        {"fifteen more minutes", 4 * servers::kStaminaPointMs, false, false, 6, 15, 4, 75 + 35},
        // 155: levels 5 and 6 take 55 and 70, 30 left inside level 6.
        {"the second match", 4 * servers::kStaminaPointMs, true, true, 1, 17, 6, 75 + 55 + 70 + 30},
        {"long after: full and no further", 100 * servers::kStaminaPointMs, false, false, 17, 17, 6, 75 + 55 + 70 + 30},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        now = c.clock;
        {
            Session session(server, "5000");
            if (c.play)
            {
                game::CS_MatchStart* start = game::CS_MatchStart::New();
                start->match_id = servers::kStoryMatches[0];
                session.Send(start);
                Frame f;
                ASSERT_TRUE(session.Until(
                    c.started ? Id(MSG_COMMAND::SC_MATCH_START) : Id(MSG_COMMAND::SC_MATCHSTART_FAIL), f));
                if (!c.started)
                    EXPECT_EQ(Read<game::SC_MatchStartFail>(f)->reason, 1) << "not enough stamina";
                else
                {
                    ASSERT_TRUE(session.Until(Id(MSG_COMMAND::SC_UPDATE_STSP), f));
                    EXPECT_EQ(Read<game::SC_UpdateSTSP>(f)->stamina, c.stamina) << "the stamina left";
                    game::CS_MatchComplete* report = game::CS_MatchComplete::New();
                    report->match_id = servers::kStoryMatches[0];
                    report->point = 1;
                    session.Send(report);
                    ASSERT_TRUE(session.Until(Id(MSG_COMMAND::SC_MATCH_COMPLETE), f));
                }
            }
        }
        Session next(server, "5000");
        EXPECT_EQ(next.account.iStamina, c.stamina);
        EXPECT_EQ(next.account.iMaxStamina, c.maxStamina);
        EXPECT_EQ(next.account.iHomeLv, c.level);
        EXPECT_EQ(next.account.iHomeExp, c.exp);
    }
}

// An account of the road starts with the maxima its level's row grants, as the design data's
// Ranks table the client reads writes them, its stamina and Vorn full: the level-up popup's
// "before" of its next level-up is what the top bar and the friend list showed. A new account's
// level 0 holds the first level's row; a level past the table's top its top row; a level given
// before the road is served (as the world program makes its account) or after it, the same.
TEST_F(GameWorldAccount, AnAccountsMaximaAreItsLevelsRowOfTheContentsRanks)
{
    const struct
    {
        const char* name;
        int level; // -1: none given
        bool beforeTheRoad;
        int row; // the Ranks row whose maxima it holds
    } cases[] = {
        {"a new account", -1, false, 1},
        {"level 1", 1, false, 1},
        {"level 10", 10, false, 10},
        {"level 10 given before the road", 10, true, 10},
        {"the top level", content::kTopRank, false, content::kTopRank},
        {"past the top", 45, true, content::kTopRank},
    };
    const std::string& ranks = content::DesignTableXml(game::eDB::RANK);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string key = "Pl_Rank=\"" + std::to_string(c.row) + "\"";
        const size_t at = ranks.find(key);
        ASSERT_NE(at, std::string::npos);
        const size_t begin = ranks.rfind("<Rank ", at);
        const std::string row = ranks.substr(begin, ranks.find("/>", begin) - begin);
        const auto column = [&row](const std::string& name) {
            const size_t found = row.find(" " + name + "=\"");
            return found == std::string::npos ? -1 : std::stoi(row.substr(found + name.size() + 3));
        };
        LoopbackGameServer world(0);
        if (c.level >= 0 && c.beforeTheRoad)
            world.SetPlayerHomeLevel(static_cast<uint16_t>(c.level));
        servers::ServeTheMatchRoad(world);
        if (c.level >= 0 && !c.beforeTheRoad)
            world.SetPlayerHomeLevel(static_cast<uint16_t>(c.level));
        Session session(world, "5000");
        EXPECT_EQ(session.account.iHomeLv, std::max(c.level, 0));
        EXPECT_EQ(session.account.iMaxStamina, column("Pl_Max_St"));
        EXPECT_EQ(session.account.iStamina, column("Pl_Max_St")) << "full";
        EXPECT_EQ(session.account.iMaxVorn, column("Pl_Max_Sp"));
        EXPECT_EQ(session.account.iVorn, column("Pl_Max_Sp")) << "full";
        EXPECT_EQ(session.account.iMaxFriend, column("Pl_Max_Friend"));
        EXPECT_EQ(session.account.iCost, column("Pl_Max_Cost"));
    }
}

// A result's answer tells the account's experience and level as its gains left them, and its money,
// ahead of the result itself (the clear screen compares that level with the one the match started
// at, and counts the gold held up to the money told): 120
// experience on the content's level rows, where level L needs 10 + 15 (L - 1) to reach the next.
// The experience is the total the client reads: what the levels before took and what is inside.
// Each level gained raises the account's maximum stamina, Vorn, friends and team cost by its row's
// steps (1, 1, 2 and 2 a level over the first level's 50, 10, 30 and 1000; an account given its
// level holds that level's row), told behind the answer; the stamina itself is not refilled.
TEST_F(GameWorldAccount, AResultsAnswerTellsTheExperienceAndTheLevelItsGainsReachedBeforeTheResult)
{
    const struct
    {
        const char* name;
        uint16_t level;
        int64_t inside; // the experience inside the level before
        int32_t match;
        uint16_t levelAfter;
        int32_t exp, maxExp;                        // the answer's current_exp and max_exp
        int32_t maxStamina, maxVorn, friends, cost; // after the result
    } cases[] = {
        // 0 + 120 of level 10's 145; the levels before took 630.
        {"no level", 10, 0, servers::kStoryMatches[0], 10, 630 + 120, 630 + 145, 59, 19, 48, 1018},
        // 0 + 120 of level 8's 115: 5 inside level 9, after 500.
        {"one level", 8, 0, servers::kStoryMatches[0], 9, 500 + 5, 500 + 130, 58, 18, 46, 1016},
        // 30 + 120: level 3's 40 and level 4's 55, 55 inside level 5 (the special matches' level).
        {"two levels, up to the special matches", 3, 30, servers::kStoryMatches[0], 5, 130 + 55, 130 + 70, 54, 14, 38,
         1008},
        // A new account's first match, the tutorial's: levels 0 to 3 take 10, 10, 25 and 40; level 0
        // holds level 1's maxima, so three levels raise them.
        {"a new account's first clear", 0, 0, servers::kTutorialFirstMatch, 4, 75 + 35, 75 + 55, 53, 13, 36, 1006},
        // The top level grows no further: its experience goes on, its next total is its own.
        {"the top level", 30, 0, servers::kStoryMatches[0], 30, 6380 + 120, 6380, 79, 39, 88, 1058},
        // 370 + 120 of level 29's 430: the top level, 60 inside it, its row's maxima.
        {"up to the top level", 29, 370, servers::kStoryMatches[0], 30, 6380 + 60, 6380, 79, 39, 88, 1058},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoopbackGameServer world(0);
        servers::ServeTheMatchRoad(world);
        world.SetPlayerHomeLevel(c.level);
        world.World().Transact([&] {
            world.World()
                .Prepare("UPDATE accounts SET exp = ?2 WHERE id = ?1")
                .BindAll(servers::kPlayerAccount, c.inside)
                .Run();
        });
        Session session(world, "5000");
        const int64_t goldBefore = session.account.iGold;
        game::CS_MatchStart* start = game::CS_MatchStart::New();
        start->match_id = c.match;
        session.Send(start);
        Frame f;
        ASSERT_TRUE(session.Until(Id(MSG_COMMAND::SC_UPDATE_STSP), f));
        game::CS_MatchComplete* report = game::CS_MatchComplete::New();
        report->match_id = c.match;
        report->point = 1;
        session.Send(report);
        session.Send(game::CS_Ping::New());
        std::vector<uint16_t> kinds;
        const game::SC_UpdateUserExp* exp = nullptr;
        const game::SC_UpdateMoney* money = nullptr;
        const game::SC_UpdateSTSP* stamina = nullptr;
        const game::SC_UpdateFriendCount* friends = nullptr;
        const game::SC_UpdateCost* cost = nullptr;
        std::vector<Frame> frames = session.Through(Id(MSG_COMMAND::SC_PING));
        for (const Frame& frame : frames)
        {
            kinds.push_back(frame.id);
            if (frame.id == Id(MSG_COMMAND::SC_UPDATE_USER_EXP))
                exp = Read<game::SC_UpdateUserExp>(frame);
            if (frame.id == Id(MSG_COMMAND::SC_UPDATE_STSP))
                stamina = Read<game::SC_UpdateSTSP>(frame);
            if (frame.id == Id(MSG_COMMAND::SC_UPDATE_FRIEND_COUNT))
                friends = Read<game::SC_UpdateFriendCount>(frame);
            if (frame.id == Id(MSG_COMMAND::SC_UPDATE_COST))
                cost = Read<game::SC_UpdateCost>(frame);
            // The first: the league a first story match completes pays its own after the result.
            if (frame.id == Id(MSG_COMMAND::SC_UPDATE_MONEY) && money == nullptr)
                money = Read<game::SC_UpdateMoney>(frame);
        }
        ASSERT_GE(kinds.size(), 4u);
        EXPECT_EQ(kinds[0], Id(MSG_COMMAND::SC_UPDATE_USER_EXP)) << "the experience first";
        EXPECT_EQ(kinds[1], Id(MSG_COMMAND::SC_UPDATE_MONEY)) << "the money";
        EXPECT_EQ(kinds[3], Id(MSG_COMMAND::SC_MATCH_COMPLETE)) << "then the result";
        ASSERT_NE(money, nullptr);
        EXPECT_EQ(money->gold, goldBefore + servers::kMatchRoadGold);
        ASSERT_NE(exp, nullptr);
        EXPECT_EQ(exp->earned_exp, servers::kMatchRoadExp);
        EXPECT_EQ(exp->current_level, c.levelAfter);
        EXPECT_EQ(exp->current_exp, c.exp);
        EXPECT_EQ(exp->max_exp, c.maxExp);
        // A level-up's new maxima, each in the update the client reads it from; none without one.
        if (c.levelAfter == c.level)
        {
            EXPECT_EQ(stamina, nullptr);
            EXPECT_EQ(friends, nullptr);
            EXPECT_EQ(cost, nullptr);
        }
        else
        {
            ASSERT_NE(stamina, nullptr);
            ASSERT_NE(friends, nullptr);
            ASSERT_NE(cost, nullptr);
            EXPECT_EQ(stamina->max_stamina, c.maxStamina);
            EXPECT_EQ(stamina->stamina,
                      content::RankOf(std::max<int32_t>(c.level, 1)).maxStamina - servers::kMatchStamina)
                << "not refilled";
            EXPECT_GT(stamina->stamimna_remain_next_refill_time, 0) << "the next point on its way";
            EXPECT_EQ(stamina->max_vorn, c.maxVorn);
            EXPECT_EQ(friends->fri, c.friends);
            EXPECT_EQ(cost->cost, c.cost);
        }
        // The account holds what the answer told: the next sign-in says the same.
        Session next(world, "5000");
        EXPECT_EQ(next.account.iHomeLv, c.levelAfter);
        EXPECT_EQ(static_cast<int32_t>(next.account.iHomeExp), c.exp);
        EXPECT_EQ(static_cast<int32_t>(next.account.iHomeMaxExp), c.maxExp);
        EXPECT_EQ(next.account.iMaxStamina, c.maxStamina);
        EXPECT_EQ(next.account.iMaxVorn, c.maxVorn);
        EXPECT_EQ(next.account.iMaxFriend, c.friends);
        EXPECT_EQ(next.account.iCost, c.cost);
    }
}

// A won match completes the missions it meets: the answer's record update shows them, and the
// mission screen's claim of one pays its reward once.
TEST_F(GameWorldAccount, AWonMatchCompletesItsMissionsWhoseRewardsAreThenClaimed)
{
    servers::ServeTheMatchRoad(server);
    servers::ServeTheCommerce(server);
    server.SetPlayerGold(1000);
    Session session(server, "5000");
    game::CS_MatchStart* start = game::CS_MatchStart::New();
    start->match_id = servers::kStoryMatches[0];
    session.Send(start);
    Frame f;
    ASSERT_TRUE(session.Until(Id(MSG_COMMAND::SC_UPDATE_STSP), f));
    game::CS_MatchComplete* report = game::CS_MatchComplete::New();
    report->match_id = servers::kStoryMatches[0];
    report->point = 2;
    report->lose_point = 1;
    session.Send(report);
    ASSERT_TRUE(session.Until(Id(MSG_COMMAND::SC_UPDATE_MATCH), f));
    const game::BasicMatch& won = Read<game::SC_UpdateMatch>(f)->updateMatch;
    EXPECT_EQ(won.MatchId, servers::kStoryMatches[0]);
    EXPECT_EQ(won.sMission.MissionId, servers::kStoryMatches[0]);
    EXPECT_EQ(std::vector<uint8_t>(std::begin(won.sMission.MissionStatus), std::end(won.sMission.MissionStatus)),
              (std::vector<uint8_t>{servers::kMatchMissionComplete, 0, servers::kMatchMissionComplete}))
        << "won with the match's two goals, but with a goal against";
    const int64_t gold = Player().gold;
    for (int claim = 0; claim < 2; ++claim)
    {
        SCOPED_TRACE(claim == 0 ? "the win's reward" : "claimed again");
        game::CS_MissionReward* ask = game::CS_MissionReward::New();
        ask->match_id = servers::kStoryMatches[0];
        ask->mission_index = 0;
        session.Send(ask);
        ASSERT_TRUE(session.Until(
            claim == 0 ? Id(MSG_COMMAND::SC_MISSION_REWARD) : Id(MSG_COMMAND::SC_MISSION_REWARD_FAIL), f));
        EXPECT_EQ(Player().gold, gold + 200);
    }
}

// The story league's results count into the player's league record of the match's chapter,
// packed as the match information reads it (points x 1000 + wins x 100 + draws x 10 + losses), and
// the other side of each into the record of the rival played (the one at the match's place in the
// chapter's list), a first meeting with the rivals' own match of its round: the result's answer carries the standings
// after it, a match of another chapter starts that chapter's league, a match outside the league leaves them as they
// were, a result sent again counts once, and a sign-in carries the standings kept; a league won whole (every match of
// its chapter the records hold) shows its final standings in its last answer and starts over.
TEST_F(GameWorldAccount, StoryLeagueResultsCountIntoTheirChaptersRecordTheAnswersAndTheSignInCarry)
{
    servers::ServeTheMatchRoad(server);
    server.SetPlayerStamina(100, 100);
    struct Standings
    {
        int32_t mine, first, second, third; // league_result_my, _t1, _t2, _t3
    };
    const struct
    {
        const char* name;
        int32_t match;
        uint8_t goals, against;
        int sends;
        Standings answer; // the result's answer
        Standings kept;   // a sign-in's after
    } steps[] = {
        // The first meeting of the first chapter's three rivals' league: the other two meet, the third's
        // win over the second.
        {"the first chapter's one match held, won: its league won whole",
         servers::kStoryMatches[0],
         2,
         1,
         1,
         {3100, 1, 1, 3100},
         {0, 0, 0, 0}},
        // The next chapter's league of three rivals: each first meeting with a rival is a round
        // in which the other two meet (the world's outcome for each pair).
        {"the next chapter's first drawn: a new league, its second and third meet",
         servers::kStoryMatches[1],
         1,
         1,
         1,
         {1010, 1010, 1, 3100},
         {1010, 1010, 1, 3100}},
        {"lost, sent twice: counted once",
         servers::kStoryMatches[1],
         0,
         2,
         2,
         {1011, 4110, 1, 3100},
         {1011, 4110, 1, 3100}},
        {"a match outside the league: not counted",
         servers::kBossChapterMatch,
         2,
         0,
         1,
         {0, 0, 0, 0},
         {1011, 4110, 1, 3100}},
        {"won, the chapter's other match open",
         servers::kStoryMatches[1],
         3,
         0,
         1,
         {4111, 4111, 1, 3100},
         {4111, 4111, 1, 3100}},
        {"the second won, its rival's loss: the first and third meet",
         servers::kStoryMatches[2],
         1,
         0,
         1,
         {7211, 7211, 2, 3101},
         {7211, 7211, 2, 3101}},
        {"the third won too: the first and second meet, the league won whole",
         servers::kStoryMatches[3],
         1,
         0,
         1,
         {10311, 7212, 3102, 3102},
         {0, 0, 0, 0}},
    };
    Standings kept{0, 0, 0, 0};
    const auto expectStandings = [](int32_t mine, int32_t first, int32_t second, int32_t third, const Standings& s) {
        EXPECT_EQ(mine, s.mine);
        EXPECT_EQ(first, s.first);
        EXPECT_EQ(second, s.second);
        EXPECT_EQ(third, s.third);
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.name);
        Session session(server, "5000");
        const game::Account& signIn = session.account;
        expectStandings(signIn.iLeague_Result_My, signIn.iLeague_Result_T1, signIn.iLeague_Result_T2,
                        signIn.iLeague_Result_T3, kept);
        game::CS_MatchStart* start = game::CS_MatchStart::New();
        start->match_id = step.match;
        session.Send(start);
        Frame f;
        ASSERT_TRUE(session.Until(Id(MSG_COMMAND::SC_UPDATE_STSP), f));
        for (int send = 0; send < step.sends; ++send)
        {
            game::CS_MatchComplete* report = game::CS_MatchComplete::New();
            report->match_id = step.match;
            report->point = step.goals;
            report->lose_point = step.against;
            session.Send(report);
            ASSERT_TRUE(session.Until(Id(MSG_COMMAND::SC_MATCH_COMPLETE), f));
            const auto* answer = Read<game::SC_MatchComplete>(f);
            expectStandings(answer->league_result_my, answer->league_result_t1, answer->league_result_t2,
                            answer->league_result_t3, step.answer);
        }
        kept = step.kept;
    }
    Session again(server, "5000");
    expectStandings(again.account.iLeague_Result_My, again.account.iLeague_Result_T1, again.account.iLeague_Result_T2,
                    again.account.iLeague_Result_T3, kept);
}

// A league of three rivals is a round robin of four: each first meeting of the player's with a
// rival is a round in which the other two meet, so after each round every side has played as many
// matches as rounds were played, the wins of all sides as many as their losses, the draws in pairs;
// a rival met again (a lost match played again) plays the player alone. Each rivals' match ends as
// the world's outcome for that pair tells, the same every time the league is played.
TEST(GameWorldLeague, ALeaguesRivalsPlayTheirOwnMatchesOfEachRound)
{
    std::string note;
    std::unique_ptr<servers::WorldDatabase> db = servers::WorldDatabase::Open(servers::WorldDatabase::kInMemory, note);
    ASSERT_NE(db, nullptr) << note;
    constexpr int64_t kAccount = 7;
    constexpr int32_t kChapter = 101;
    const struct
    {
        const char* name;
        int32_t rival;
        int32_t goals, against;
        int games[4];    // the player's and each rival's matches played after it
        int32_t meet[2]; // the rivals who meet in its round; -1: none
    } rounds[] = {
        {"round one, the first rival beaten: the second and third meet", 0, 2, 0, {1, 1, 1, 1}, {1, 2}},
        {"round two, lost to the second: the first and third meet", 1, 0, 1, {2, 2, 2, 2}, {0, 2}},
        {"the second met again, a draw: no rivals' match", 1, 1, 1, {3, 2, 3, 2}, {-1, -1}},
        {"round three, the third beaten: the first and second meet", 2, 3, 1, {4, 3, 4, 3}, {0, 1}},
    };
    const auto unpack = [](int32_t packed) {
        return std::array<int, 3>{packed / 100 % 10, packed / 10 % 10, packed % 10};
    };
    servers::LeagueStandings last;
    for (const auto& round : rounds)
    {
        SCOPED_TRACE(round.name);
        const servers::LeagueStandings before = last;
        db->Transact([&] {
            last = servers::CountLeagueResult(*db, kAccount, kChapter, 3, round.rival, round.goals, round.against);
        });
        const std::array<int32_t, 4> records{last.mine, last.rivals[0], last.rivals[1], last.rivals[2]};
        int wins = 0, draws = 0, losses = 0;
        for (size_t side = 0; side < records.size(); ++side)
        {
            const std::array<int, 3> wdl = unpack(records[side]);
            EXPECT_EQ(wdl[0] + wdl[1] + wdl[2], round.games[side]) << "side " << side;
            EXPECT_EQ(records[side] / 1000, 3 * wdl[0] + wdl[1]) << "side " << side << "'s points";
            wins += wdl[0];
            draws += wdl[1];
            losses += wdl[2];
        }
        EXPECT_EQ(wins, losses);
        EXPECT_EQ(draws % 2, 0);
        // The rivals' own match of the round: each side took its side of the outcome the world
        // gives that pair (win, draw or loss: the packed record's hundreds, tens or ones).
        if (round.meet[0] >= 0)
        {
            const int outcome = servers::LeagueRivalsOutcome(kAccount, kChapter, round.meet[0], round.meet[1]);
            const int32_t step[3] = {100, 10, 1};
            EXPECT_EQ(last.rivals[round.meet[0]] % 1000 - before.rivals[round.meet[0]] % 1000, step[1 - outcome]);
            EXPECT_EQ(last.rivals[round.meet[1]] % 1000 - before.rivals[round.meet[1]] % 1000, step[1 + outcome]);
        }
    }
    // The same league played again from its start plays its rivals' matches alike.
    servers::LeagueStandings again;
    db->Transact([&] {
        servers::StartLeagueOver(*db, kAccount);
        for (const auto& round : rounds)
            again = servers::CountLeagueResult(*db, kAccount, kChapter, 3, round.rival, round.goals, round.against);
    });
    EXPECT_EQ(again.rivals, last.rivals);
    EXPECT_EQ(again.mine, last.mine);
}

// A story league won whole pays its chapter's reward of the design data (the first chapter's gold,
// the second's card) behind the result's answer, the first time only: a result sent again brings the
// same answer and no second payment, a league of the chapter won again pays nothing, and a league
// not yet won whole nothing either.
TEST_F(GameWorldAccount, ALeagueWonWholePaysItsChaptersRewardOnce)
{
    servers::ServeTheMatchRoad(server);
    server.SetPlayerStamina(100, 100);
    server.SetPlayerGold(1000);
    const int64_t win = servers::kMatchRoadGold;
    const struct
    {
        const char* name;
        int32_t match;
        int sends;
        std::string paid;  // what the answer tells of the account after it (its money, cards handed)
        std::string after; // the account's gold, league rewards had and cards the leagues gave
    } steps[] = {
        // Each answer tells the money the match's gold left ahead of the result, then the card of
        // the match's drop box, then the league's money.
        {"the first chapter's league won whole: its gold", servers::kStoryMatches[0], 1,
         "money " + std::to_string(1000 + win) + " card 10101 money " + std::to_string(1000 + win + 3000),
         "gold " + std::to_string(1000 + win + 3000) + " [101] cards 0"},
        {"the first chapter's league won again: no second reward", servers::kStoryMatches[0], 1,
         "money " + std::to_string(1000 + 2 * win + 3000) + " card 10101",
         "gold " + std::to_string(1000 + 2 * win + 3000) + " [101] cards 0"},
        {"the second chapter's first match: its league not whole", servers::kStoryMatches[1], 1,
         "money " + std::to_string(1000 + 3 * win + 3000),
         "gold " + std::to_string(1000 + 3 * win + 3000) + " [101] cards 0"},
        // The match's own drops: its box's three cards (tools/content/MatchRewardRows.h).
        {"its second match won: its box's cards, the league not whole", servers::kStoryMatches[2], 1,
         "money " + std::to_string(1000 + 4 * win + 3000) + " card 10101 card 10201 card 10301",
         "gold " + std::to_string(1000 + 4 * win + 3000) + " [101] cards 0"},
        {"its third match won, the result sent twice: the league's card once", servers::kStoryMatches[3], 2,
         "money " + std::to_string(1000 + 5 * win + 3000) + " card 10301",
         "gold " + std::to_string(1000 + 5 * win + 3000) + " [101 102] cards 1"},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.name);
        Session session(server, "5000");
        game::CS_MatchStart* start = game::CS_MatchStart::New();
        start->match_id = step.match;
        session.Send(start);
        Frame f;
        ASSERT_TRUE(session.Until(Id(MSG_COMMAND::SC_UPDATE_STSP), f));
        for (int send = 0; send < step.sends; ++send)
        {
            game::CS_MatchComplete* report = game::CS_MatchComplete::New();
            report->match_id = step.match;
            report->point = 2;
            report->lose_point = 0;
            session.Send(report);
            session.Send(game::CS_Ping::New());
            std::string paid;
            for (const Frame& frame : session.Through(Id(MSG_COMMAND::SC_PING)))
            {
                if (frame.id == Id(MSG_COMMAND::SC_UPDATE_MONEY))
                    paid += (paid.empty() ? "" : " ") + std::string("money ") +
                            std::to_string(Read<game::SC_UpdateMoney>(frame)->gold);
                if (frame.id == Id(MSG_COMMAND::SC_CARD))
                    paid += (paid.empty() ? "" : " ") + std::string("card ") +
                            std::to_string(Read<game::SC_Card>(frame)->card.iId);
            }
            EXPECT_EQ(paid, step.paid) << "send " << send + 1;
        }
        servers::WorldDatabase& db = server.World();
        const std::string after = db.Transact([&] {
            std::string text = "gold " + std::to_string(Player().gold) + " [";
            servers::Statement had =
                db.Prepare("SELECT chapter FROM story_league_rewards WHERE account_id = ?1 ORDER BY chapter");
            had.BindAll(servers::kPlayerAccount);
            for (bool first = true; had.Step(); first = false)
                text += (first ? "" : " ") + std::to_string(had.Int(0));
            servers::Statement cards =
                db.Prepare("SELECT count(*) FROM bought_goods WHERE account_id = ?1 AND source = 'league'");
            cards.BindAll(servers::kPlayerAccount);
            return text + "] cards " + std::to_string(cards.Step() ? cards.Int(0) : -1);
        });
        EXPECT_EQ(after, step.after);
    }
}

TEST(GameWorldLeagueRecord, EachCountIsOneDigitOfThePackingAndStopsAtNine)
{
    EXPECT_EQ(servers::PackLeagueResult(0, 2, 1), 2021);
    EXPECT_EQ(servers::PackLeagueResult(1, 0, 0), 3100);
    EXPECT_EQ(servers::PackLeagueResult(12, 0, 10), 27909) << "9 wins, 9 losses";
}

// A won match's answer carries what the result screens read of it, paid into the account in the
// result's one transaction: the boss chapter's match its event points, a match whose design row
// names a drop box the first card of each of the box's drop tables (new or not as the account held
// its character); a loss or a match without either carries none, and a result sent again brings
// the same answer and pays once.
TEST_F(GameWorldAccount, AWonMatchCarriesItsBossPointsAndItsDropBoxsCardsPaidOnce)
{
    // The special quest chapter's match, whose drop box is the boss match's.
    constexpr int32_t kQuestMatch = 5201;
    const struct
    {
        const char* name;
        int32_t match;
        int32_t goals, against;
        bool sentTwice;
        bool holdsTheFirst; // the account holds a card of 10101 before
        std::string told;   // the start's rewards: "cards kind:id:new ... lv L"
        std::string answer; // "boss B cards kind:id:new ... lv L | handed N"
        int64_t pointsGained;
        int64_t cardsGained;
    } cases[] = {
        {"the boss match won", servers::kBossChapterMatch, 2, 1, false, false, "cards 0:10101:1 0:10201:1 lv 1",
         "boss 30 cards 0:10101:1 0:10201:1 lv 1 | handed 2", servers::kBossMatchPoints, 2},
        {"won holding the first drop's character", servers::kBossChapterMatch, 1, 0, false, true,
         "cards 0:10101:0 0:10201:1 lv 1", "boss 30 cards 0:10101:0 0:10201:1 lv 1 | handed 2",
         servers::kBossMatchPoints, 2},
        {"the boss match lost", servers::kBossChapterMatch, 0, 1, false, false, "cards 0:10101:1 0:10201:1 lv 1",
         "boss 0 cards lv 0 | handed 0", 0, 0},
        {"a draw", servers::kBossChapterMatch, 1, 1, false, false, "cards 0:10101:1 0:10201:1 lv 1",
         "boss 0 cards lv 0 | handed 0", 0, 0},
        {"a story match won: no box, no event points", servers::kStoryMatches[4], 2, 0, false, false, "cards lv 0",
         "boss 0 cards lv 0 | handed 0", 0, 0},
        {"the story's first match won: its box's one card, no event points", servers::kStoryMatches[0], 2, 0, false,
         false, "cards 0:10101:1 lv 1", "boss 0 cards 0:10101:1 lv 1 | handed 1", 0, 1},
        {"the quest match won: its box's two cards, no event points", kQuestMatch, 1, 0, false, true,
         "cards 0:10101:0 0:10201:1 lv 1", "boss 0 cards 0:10101:0 0:10201:1 lv 1 | handed 2", 0, 2},
        {"the boss match's result sent again", servers::kBossChapterMatch, 2, 1, true, false,
         "cards 0:10101:1 0:10201:1 lv 1", "boss 30 cards 0:10101:1 0:10201:1 lv 1 | handed 2",
         servers::kBossMatchPoints, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoopbackGameServer world(0);
        servers::ServeTheMatchRoad(world);
        if (c.holdsTheFirst)
        {
            game::BasicCard held{};
            held.iHandle = 1;
            held.iId = 10101;
            held.iLv = 1;
            world.SetHeldCards({held}, {});
        }
        Session session(world, "5000");
        const int64_t account = servers::kPlayerAccount;
        const int64_t pointsBefore = world.World().Transact([&] {
            servers::EnsureAccountGoods(world.World());
            return servers::ReadGoods(world.World(), account).eventPoints;
        });
        const size_t heldBefore = world.HeldCards().size();
        game::CS_MatchStart* start = game::CS_MatchStart::New();
        start->match_id = c.match;
        session.Send(start);
        // The start tells the cards a win will bring, so the match's loading draws their pictures.
        const auto cards = [](const auto& r, const auto& ids, uint32_t level) {
            std::string text = "cards";
            for (size_t i = 0; i < std::size(ids); ++i)
                if (ids[i] != 0)
                    text += " " + std::to_string(r.reward_type[i]) + ":" + std::to_string(ids[i]) + ":" +
                            std::to_string(r.isnewcard[i]);
            return text + " lv " + std::to_string(level);
        };
        Frame f;
        ASSERT_TRUE(session.Until(Id(MSG_COMMAND::SC_MATCH_START), f));
        const auto* started = Read<game::SC_MatchStart>(f);
        EXPECT_EQ(cards(*started, started->reward_card_id, started->reward_card_lv), c.told);
        ASSERT_TRUE(session.Until(Id(MSG_COMMAND::SC_UPDATE_STSP), f));
        std::string first;
        for (int send = 0; send < (c.sentTwice ? 2 : 1); ++send)
        {
            game::CS_MatchComplete* report = game::CS_MatchComplete::New();
            report->match_id = c.match;
            report->point = static_cast<uint8_t>(c.goals);
            report->lose_point = static_cast<uint8_t>(c.against);
            session.Send(report);
            session.Send(game::CS_Ping::New());
            std::string answer;
            int handed = 0;
            for (const Frame& frame : session.Through(Id(MSG_COMMAND::SC_PING)))
            {
                if (frame.id == Id(MSG_COMMAND::SC_CARD))
                    ++handed;
                if (frame.id != Id(MSG_COMMAND::SC_MATCH_COMPLETE))
                    continue;
                const auto* r = Read<game::SC_MatchComplete>(frame);
                answer = "boss " + std::to_string(r->get_boss_mileage) + " " +
                         cards(*r, r->get_card_id, static_cast<uint32_t>(r->get_card_lv));
            }
            answer += " | handed " + std::to_string(handed);
            if (send == 0)
            {
                EXPECT_EQ(answer, c.answer);
                first = answer;
            }
            else
                EXPECT_EQ(answer, first) << "the same answer again";
        }
        const int64_t pointsAfter = world.World().Transact([&] {
            servers::EnsureAccountGoods(world.World());
            return servers::ReadGoods(world.World(), account).eventPoints;
        });
        EXPECT_EQ(pointsAfter - pointsBefore, c.pointsGained);
        EXPECT_EQ(world.HeldCards().size() - heldBefore, static_cast<size_t>(c.cardsGained))
            << "the cards are held once (the next login lists them)";
    }
}

// The content server program's world file: a new one imports an account file found beside it once;
// a kept one opens as it stands; one that cannot be read is moved aside.
TEST(GameWorldDatabaseFile, ANewWorldImportsTheAccountFileBesideItOnceAndAKeptOneResumes)
{
    const struct
    {
        const char* name;
        const char* database;    // the bytes of account.db at first (null: none; "world": a kept world)
        const char* accountFile; // the bytes of account.json at first (null: none)
        bool isNew;
        const char* nickname;    // the player's after the set-up (an import), or the kept world's
        const char* besideAfter; // the account file's name afterwards (null: none)
        int errors;
    } cases[] = {
        {"nothing yet", nullptr, nullptr, true, "", nullptr, 0},
        {"an old account file", nullptr,
         R"({"nickname": "Old", "tutorial": 10000, "matches": [{"id": 1101, "status": 1}]})", true, "Old",
         "account.json.imported", 0},
        {"an account file that is no account", nullptr, "not json", true, "", "account.json.unreadable", 1},
        {"a kept world beside an old account file", "world", R"({"nickname": "Old", "tutorial": 1, "matches": []})",
         false, "Kept", "account.json", 0},
        {"a database that is no database", "garbage bytes, not SQLite", nullptr, true, "", nullptr, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string folder = testfolders::NewFolder("gameworld-import");
        const std::string path = folder + "/account.db";
        if (c.database != nullptr && std::string(c.database) == "world")
        {
            std::string note;
            auto kept = servers::WorldDatabase::Open(path, note);
            servers::AccountBasics basics;
            basics.nickname = "Kept";
            servers::MakeAccount(*kept, basics, "5000");
        }
        else if (c.database != nullptr)
            std::ofstream(path) << c.database;
        if (c.accountFile != nullptr)
            std::ofstream(folder + "/account.json") << c.accountFile;
        const servers::AccountWorld world = servers::OpenAccountWorld(path, false);
        EXPECT_EQ(world.isNew, c.isNew);
        EXPECT_EQ(static_cast<int>(world.errors.size()), c.errors);
        const std::string nickname = c.isNew
                                         ? (world.imported ? world.imported->nickname : "")
                                         : servers::ReadAccount(*world.db, servers::kPlayerAccount).value().nickname;
        EXPECT_EQ(nickname, c.nickname);
        for (const char* name : {"account.json", "account.json.imported", "account.json.unreadable"})
            EXPECT_EQ(fs::exists(folder + "/" + name), c.besideAfter != nullptr && std::string(name) == c.besideAfter)
                << name;
        if (c.database != nullptr && std::string(c.database) != "world")
        {
            EXPECT_TRUE(fs::exists(path + ".unreadable"));
        }
    }
}

// A new device's guest uid: past every numeric sign-in key an account holds (a key of other
// characters, or too long for a number, counts for none), never below the floor asked for.
TEST(GameWorldGuests, ANewGuestUidIsPastEveryUidSignedInAndTheFloor)
{
    const struct
    {
        const char* what;
        std::vector<std::string> signedIn;
        int64_t atLeast;
        int64_t expected;
    } cases[] = {
        {"a new world", {}, 5000, 5000},
        {"the first device signed in", {"5000"}, 5001, 5001},
        {"a floor past the signed-in", {"5000"}, 5003, 5003},
        {"a member's uid past the guests", {"5000", "7001"}, 5001, 7002},
        {"keys that are no uid", {"guest", "12ab", "99999999999999999999"}, 5000, 5000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string note;
        auto db = servers::WorldDatabase::Open(servers::WorldDatabase::kInMemory, note);
        ASSERT_EQ(note, "");
        for (const std::string& key : c.signedIn)
            servers::SignIn(*db, key);
        EXPECT_EQ(servers::FreeGuestUid(*db, c.atLeast), c.expected);
    }
}

// A new sign-in's account is offered the player account's packages: the world's offers to a new
// account reach every device that signs in to it, and a sign-in again changes no offer.
TEST(GameWorldGuests, ANewSignInIsOfferedThePlayerAccountsPackages)
{
    std::string note;
    auto db = servers::WorldDatabase::Open(servers::WorldDatabase::kInMemory, note);
    ASSERT_EQ(note, "");
    const auto slots = [&db](int64_t account) {
        std::string text;
        for (const servers::PackageOffer& o : servers::PackageOffersOf(*db, account).offers)
            text += std::to_string(o.slot) + ":" + std::to_string(o.package) + "@" + std::to_string(o.endsAt) + "x" +
                    std::to_string(o.buysLeft) + " ";
        return text;
    };
    ASSERT_EQ(servers::SignIn(*db, "5000"), servers::kPlayerAccount);
    servers::SetPackageOffersOf(*db, servers::kPlayerAccount, servers::NewAccountPackageOffers(1000));
    const std::string offered = slots(servers::kPlayerAccount);
    EXPECT_EQ(offered, "0:12@31536001000x1 1:3@2592001000x3 2:10@432001000x1 3:13@2592001000x0 ");
    const int64_t second = servers::SignIn(*db, "5001");
    EXPECT_NE(second, servers::kPlayerAccount);
    EXPECT_EQ(slots(second), offered);
    // Bought out on the first device, the second keeps its own offers.
    servers::SetPackageOffersOf(*db, servers::kPlayerAccount, {});
    EXPECT_EQ(servers::SignIn(*db, "5001"), second);
    EXPECT_EQ(slots(second), offered);
}

// The world's other players: the same for the same seed, made once, every role with rows, none a
// sign-in can take.
TEST(GameWorldPlayers, AWorldIsPeopledOnceFromItsSeedWithEveryRole)
{
    const auto names = [](servers::WorldDatabase& db) {
        std::vector<std::string> nicknames;
        for (const servers::WorldPlayer& player : servers::WorldPlayers(db))
            nicknames.push_back(player.nickname + "/" + std::to_string(player.level));
        return nicknames;
    };
    std::string note;
    auto first = servers::WorldDatabase::Open(servers::WorldDatabase::kInMemory, note);
    auto same = servers::WorldDatabase::Open(servers::WorldDatabase::kInMemory, note);
    auto other = servers::WorldDatabase::Open(servers::WorldDatabase::kInMemory, note);
    servers::PopulateWorld(*first, 7);
    servers::PopulateWorld(*first, 7);
    servers::PopulateWorld(*same, 7);
    servers::PopulateWorld(*other, 8);
    EXPECT_EQ(servers::WorldPlayers(*first).size(), static_cast<size_t>(servers::kWorldPlayerCount));
    EXPECT_EQ(names(*first), names(*same));
    EXPECT_NE(names(*first), names(*other));
    for (uint32_t role : {servers::kFriendToBe, servers::kRecommendedPlayer, servers::kClubMember, servers::kClubMaster,
                          servers::kMailSender, servers::kMarketSeller, servers::kPvpOpponent, servers::kArenaOpponent,
                          servers::kAllStarHost})
    {
        const std::vector<servers::WorldPlayer> players = servers::WorldPlayers(*first, role);
        EXPECT_GE(players.size(), 2u) << "role " << role;
        for (const servers::WorldPlayer& player : players)
        {
            EXPECT_NE(player.roles & role, 0u);
            EXPECT_EQ(servers::WorldPlayerCards(*first, player.account).size(),
                      static_cast<size_t>(servers::kWorldPlayerCards));
        }
    }
    // Their cards hold the experience of played cards: above none, some way into their levels.
    for (const servers::WorldPlayer& player : servers::WorldPlayers(*first))
        for (const game::BasicCard& card : servers::WorldPlayerCards(*first, player.account))
            EXPECT_GT(card.iExp, 0) << player.nickname << "'s card " << card.iHandle;
    // They have played the colosseum's season: its ranking's first page shows five of them with
    // their best scores, best first, each having reached the season's match.
    game::BasicColosseumRank page[servers::kColosseumRanksPerPage] = {};
    servers::ColosseumRankPage(*first, 0, page);
    for (int i = 0; i < servers::kColosseumRanksPerPage; ++i)
    {
        EXPECT_GT(page[i].score, 0) << "rank " << page[i].rank;
        EXPECT_EQ(page[i].match, servers::kColosseumMatchNumber) << "rank " << page[i].rank;
        if (i > 0)
        {
            EXPECT_LE(page[i].score, page[i - 1].score) << "rank " << page[i].rank;
        }
    }
    // A sign-in never takes one of them.
    const int64_t signedIn = servers::SignIn(*first, "5000");
    for (const servers::WorldPlayer& player : servers::WorldPlayers(*first))
        EXPECT_NE(player.account, signedIn);
}

// A played card's experience lies inside its level on the client's curve, whatever its grade: the
// card screens' experience bars start part way, not empty and not past full.
TEST(GameWorldPlayers, APlayedCardsExperienceLiesInsideItsLevel)
{
    StartGameCoreScripting();
    const struct
    {
        uint16_t level;
        int32_t grade;
    } cases[] = {{1, 3}, {2, 3}, {10, 3}, {10, 5}, {30, 6}, {59, 4}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("level " + std::to_string(c.level) + " grade " + std::to_string(c.grade));
        game::Character* row = game::Character::New();
        row->set_Ch_Value(c.grade);
        const int32_t exp = servers::PlayedCardExp(c.level, c.grade);
        EXPECT_GT(exp, game::NumValCalculator::CalcReqExp(c.level - 1, row, 0));
        EXPECT_LT(exp, game::NumValCalculator::CalcReqExp(c.level, row, 0));
    }
}
} // namespace
