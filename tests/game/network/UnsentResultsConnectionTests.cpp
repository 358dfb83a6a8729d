// The unsent-result store over live loopback connections. A kill table: a child player saves and
// sends the result of a match and is killed at three moments (the server holding its ping answer,
// holding the reply, after the reply was applied); a second child on the same preferences file,
// at its lobby start, sends the result again exactly when it was not answered, and a third sends
// nothing. And a stored arena result, which the lobby start settles through CS_ArenaDummyLoad.
// The client's own reply handlers apply the answers; a receiver counts the completion replies.
// The server listens on the game port at the program's own loopback address (WorldAddress.h).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/Support/WorldAddress.h"
#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/messages/CNetConverter.h"
#include "game/player/MatchManager.h"
#include "game/player/PlayerState.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "tests/Acceptance/ChildTestProcess.h"
#include "tests/Support/TestFolders.h"
#include "tests/game/network/LoopbackPlayerConnection.h"
#include "tools/servers/LoopbackGameServer.h"

namespace UnsentResultsProbes
{
// Counts the completion replies the client received; the client's own handlers clear the store
// and settle a stored arena result. The child says so on its output after the frame that
// delivered the reply.
class CompletionReceiver : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CompletionReceiver, KestoEngine::ZedaDurerurod)
public:
    static int& Applied()
    {
        static int applied = 0;
        return applied;
    }
    void OnRecv_SC_MatchComplete(game::SC_MatchComplete*) { ++Applied(); }
};
void CompletionReceiver::Register(brask::ClassBuilder<CompletionReceiver>& c)
{
    c.Name("", "UnsentResultsCompletionReceiver")
        .Method("OnRecv_SC_MatchComplete", &CompletionReceiver::OnRecv_SC_MatchComplete);
}

// Prints once that a completion reply was applied.
void SayApplied(bool& said)
{
    if (said || CompletionReceiver::Applied() == 0)
        return;
    said = true;
    std::printf("completion reply applied\n");
    std::fflush(stdout);
}
} // namespace UnsentResultsProbes

namespace
{
using namespace UnsentResultsProbes;
using game::MSG_COMMAND;
using Bytes = std::vector<uint8_t>;
using loopback_player::Id;

constexpr int32_t kUser = 42;
constexpr const char* kTextKey = "K_42_SendFailMatchComplete";
constexpr const char* kKindKey = "K_42_SendFailMatchType";
// The match of the example: 10101, point 3, lose point 0, score 1000, first score 0, team 1.
const Bytes kExampleReport = {0x0D, 0x00, 0x18, 0x00, 0x00, 0x00, 0x75, 0x27, 0x00, 0x00, 0x03, 0x00,
                              0xE8, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00};

game::CS_MatchComplete* ExampleReport()
{
    game::CS_MatchComplete* m = game::CS_MatchComplete::New();
    m->match_id = 10101;
    m->point = 3;
    m->score = 1000;
    m->team_id = 1;
    return m;
}

// The player with its game connection to a server elsewhere (in the test that started the child,
// or in this test), the store on a preferences file, the completion receiver registered.
class UnsentResultsPlayer : public loopback_player::LoopbackPlayerConnection
{
protected:
    void SetUp() override
    {
        loopback_player::LoopbackPlayerConnection::SetUp();
        game::services::SetUserHandle(kUser);
        game::PlayerState::Instance().assets.AssetInfo().Tutorial = game::MatchManager::c_nTutorialComplete;
        CompletionReceiver::Applied() = 0;
        receiver = KestoEngine::GameObject::New(Str("CompletionReceiver"))->AddComponent<CompletionReceiver>();
        manager->RegMsgReceiver(MSG_COMMAND::SC_MATCH_COMPLETE, receiver.Get());
    }
    void TearDown() override
    {
        ::PlayerPrefs::SetPreferencesFile("");
        loopback_player::LoopbackPlayerConnection::TearDown();
    }
    // Frames of 1/64 s of game time for `seconds` of it.
    void RunFor(double seconds)
    {
        for (double t = 0; t < seconds; t += testsupport::ShellClockLoop::kFrame)
            loop->Frame();
    }
    // Frames of no game time until `until` holds or `wallSeconds` of wall time have passed (the
    // server's answers take wall time).
    bool WallFramesUntil(const std::function<bool()>& until, double wallSeconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!until())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            loop->Frame(0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    brask::Ref<CompletionReceiver> receiver;
};

// The child: run by the kill table with UNSENT_PREFS (the preferences file) and UNSENT_ROLE:
// "match" plays the end of a match and waits to be killed; "lobby" opens the lobby and ends once
// it has run a second of game time.
class UnsentResultsChild : public UnsentResultsPlayer
{
protected:
    bool StartsServer() const override { return false; }
};

TEST_F(UnsentResultsChild, DISABLED_Run)
{
    const char* prefs = std::getenv("UNSENT_PREFS");
    const char* role = std::getenv("UNSENT_ROLE");
    ASSERT_NE(prefs, nullptr);
    ASSERT_NE(role, nullptr);
    ::PlayerPrefs::SetPreferencesFile(prefs);
    if (std::string(role) == "match")
    {
        // The end state: clear, build, save, register, send.
        game::MatchManager::InitSendFailCompleteMsg();
        game::CS_MatchComplete* report = ExampleReport();
        game::MatchManager::SaveFailMatchComplete(game::eFAILMATCH::MATCH, report);
        manager->RegMsgReceiver(MSG_COMMAND::SC_MATCH_COMPLETE, receiver.Get());
        ASSERT_TRUE(manager->ReqSendMsg(report, false));
        std::printf("report saved and sent\n");
        std::fflush(stdout);
        // Until the kill.
        bool said = false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end)
        {
            loop->Frame(0.0);
            SayApplied(said);
        }
        return;
    }
    // The lobby's start: the play-start flag cleared, the resend 0.1 s later.
    game::PlayerState::Instance().matches.m_PlayBattle = false;
    receiver->StartCoroutine(game::SendCompleteFailMsgCoroutine(game::c_fSendCompleteFailMsgDelay));
    RunFor(0.25);
    // A resent result waits for its reply; with nothing to send the wait ends empty.
    WallFramesUntil([] { return CompletionReceiver::Applied() > 0; }, 2.0);
    bool said = false;
    SayApplied(said);
    std::printf("lobby done\n");
    std::fflush(stdout);
}

class UnsentResultsKillTable : public ScriptApiTest
{
protected:
    static void SetUpTestSuite()
    {
        ScriptApiTest::SetUpTestSuite();
        network_test::SetUpConnectionSuite();
    }
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        m_Folder = testfolders::NewFolder("unsent");
        server =
            std::make_unique<servers::LoopbackGameServer>(servers::LoopbackGameServer::kPort, testworld::Address());
        ASSERT_TRUE(server->Listening());
        server->Respond(Id(MSG_COMMAND::CS_MATCH_COMPLETE),
                        {servers::LoopbackGameServer::ZeroFrame(Id(MSG_COMMAND::SC_MATCH_COMPLETE))});
    }
    void TearDown() override
    {
        server.reset();
        ::PlayerPrefs::SetPreferencesFile("");
        ScriptApiTest::TearDown();
    }
    std::unique_ptr<accept::ChildTestProcess> Child(const std::string& prefs, const char* role, const std::string& log)
    {
        return std::make_unique<accept::ChildTestProcess>(
            "UnsentResultsChild.DISABLED_Run",
            std::vector<std::string>{"UNSENT_PREFS=" + prefs, std::string("UNSENT_ROLE=") + role},
            m_Folder + "/" + log);
    }
    // Waits (wall time) for `until`, at most `seconds`.
    static bool WaitFor(const std::function<bool()>& until, double seconds = 30.0)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!until())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    bool ReceivedSince(size_t from, MSG_COMMAND id) const
    {
        const std::vector<servers::GameFrame> frames = server->Received();
        for (size_t i = from; i < frames.size(); ++i)
            if (frames[i].id == Id(id))
                return true;
        return false;
    }
    std::vector<Bytes> ReportsSince(size_t from) const
    {
        std::vector<Bytes> reports;
        const std::vector<servers::GameFrame> frames = server->Received();
        for (size_t i = from; i < frames.size(); ++i)
            if (frames[i].id == Id(MSG_COMMAND::CS_MATCH_COMPLETE))
                reports.push_back(frames[i].bytes);
        return reports;
    }
    // The stored text and kind as the preferences file holds them.
    static std::pair<std::string, int> Stored(const std::string& prefs)
    {
        ::PlayerPrefs::SetPreferencesFile("");
        ::PlayerPrefs::SetPreferencesFile(prefs);
        return {::PlayerPrefs::GetString(kTextKey), ::PlayerPrefs::GetInt(kKindKey, -1)};
    }
    static int Count(const std::string& log, const std::string& text)
    {
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++n;
        return n;
    }

    std::string m_Folder;
    std::unique_ptr<servers::LoopbackGameServer> server;
};

TEST_F(UnsentResultsKillTable, AResultIsSentAgainExactlyWhenItsReplyWasNotApplied)
{
    enum class Kill
    {
        HoldingPing,
        HoldingReply,
        AfterReply,
    };
    struct Case
    {
        const char* name;
        Kill kill;
        size_t resent;
    };
    const Case cases[] = {
        {"killed after the save, its ping answer held", Kill::HoldingPing, 1},
        {"killed with the report at the server, its reply held", Kill::HoldingReply, 1},
        {"killed after the reply was applied", Kill::AfterReply, 0},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string prefs = m_Folder + "/prefs" + std::to_string(index) + ".json";
        const std::string tag = std::to_string(index++);
        if (c.kill == Kill::HoldingPing)
            server->Hold(Id(MSG_COMMAND::SC_PING));
        if (c.kill == Kill::HoldingReply)
            server->Hold(Id(MSG_COMMAND::SC_MATCH_COMPLETE));

        size_t from = server->Received().size();
        auto match = Child(prefs, "match", "match" + tag + ".log");
        ASSERT_TRUE(match->Started());
        switch (c.kill)
        {
            case Kill::HoldingPing:
                // Saved and handed to the connection, which sent its ping first: the report itself
                // waits for the ping answer the server holds.
                ASSERT_TRUE(WaitFor([&] { return Count(match->Log(), "report saved and sent") == 1; })) << match->Log();
                break;
            case Kill::HoldingReply:
                ASSERT_TRUE(WaitFor([&] { return ReceivedSince(from, MSG_COMMAND::CS_MATCH_COMPLETE); }))
                    << match->Log();
                break;
            case Kill::AfterReply:
                ASSERT_TRUE(WaitFor([&] { return Count(match->Log(), "completion reply applied") == 1; }))
                    << match->Log();
                break;
        }
        const std::string matchLog = match->Log();
        match.reset(); // SIGKILL
        // Nothing went out behind a held ping.
        if (c.kill == Kill::HoldingPing)
        {
            EXPECT_TRUE(ReportsSince(from).empty());
        }
        server->Release(Id(MSG_COMMAND::SC_PING));
        server->Release(Id(MSG_COMMAND::SC_MATCH_COMPLETE));
        const auto [textAtKill, kindAtKill] = Stored(prefs);
        EXPECT_EQ(textAtKill.empty(), c.kill == Kill::AfterReply);

        from = server->Received().size();
        auto lobby = Child(prefs, "lobby", "lobby" + tag + ".log");
        ASSERT_TRUE(WaitFor([&] { return !lobby->Running(); }, 60.0));
        const std::string lobbyLog = lobby->Log();
        EXPECT_EQ(lobby->ExitCode(), 0) << lobbyLog;
        const std::vector<Bytes> resent = ReportsSince(from);
        ASSERT_EQ(resent.size(), c.resent) << lobbyLog;
        if (c.resent == 1)
        {
            EXPECT_EQ(resent[0], kExampleReport);
        }
        EXPECT_EQ(Stored(prefs), (std::pair<std::string, int>{"", 0}));
        // Applied once over both runs.
        EXPECT_EQ(Count(matchLog, "completion reply applied") + Count(lobbyLog, "completion reply applied"), 1);

        from = server->Received().size();
        auto third = Child(prefs, "lobby", "third" + tag + ".log");
        ASSERT_TRUE(WaitFor([&] { return !third->Running(); }, 60.0));
        EXPECT_EQ(third->ExitCode(), 0) << third->Log();
        EXPECT_TRUE(ReportsSince(from).empty());
    }
}

// A stored arena result in the player of this test.
class UnsentArenaResult : public UnsentResultsPlayer
{
protected:
    void SetUp() override
    {
        UnsentResultsPlayer::SetUp();
        ::PlayerPrefs::SetPreferencesFile(testfolders::NewFolder("arena") + "/prefs.json");
        server->Respond(Id(MSG_COMMAND::CS_ARENA_MATCH_COMPLETE),
                        {servers::LoopbackGameServer::ZeroFrame(Id(MSG_COMMAND::SC_ARENA_MATCH_COMPLETE))});
    }
};

TEST_F(UnsentArenaResult, TheLobbyStartAsksTheServerHowToSettleIt)
{
    struct Case
    {
        const char* name;
        uint8_t checksum;
        uint8_t error;
        bool sent;
        uint8_t result;
    };
    const Case cases[] = {
        {"an error: sent as not won", 0, 5, true, 2},
        {"no error: sent as stored", 0, 0, true, 1},
        {"another checksum: nothing", 2, 0, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The previous case's requests answered.
        ASSERT_TRUE(WallFramesUntil([] { return game::services::WaitResponseMsgListCount() == 0; }, 5.0));
        game::CS_ArenaMatchComplete* report = game::CS_ArenaMatchComplete::New();
        report->target_sid = 777;
        report->match_score = 1200;
        report->result = 1;
        game::MatchManager::SaveFailMatchComplete(game::eFAILMATCH::PVPARENA, report);
        game::ByteArray* storedArray = game::CNetConverter::ObjectToByteArray(report);
        const Bytes stored(storedArray->begin(), storedArray->end());
        game::SC_ArenaDummyLoad* answer = game::SC_ArenaDummyLoad::New();
        answer->client_checksum = c.checksum;
        answer->error_code = c.error;
        server->Respond(Id(MSG_COMMAND::CS_ARENA_DUMMY_LOAD), {servers::LoopbackGameServer::Frame(answer)});

        const size_t from = server->Received().size();
        receiver->StartCoroutine(game::SendCompleteFailMsgCoroutine(game::c_fSendCompleteFailMsgDelay));
        auto requestsSince = [&] {
            std::vector<servers::GameFrame> frames;
            const std::vector<servers::GameFrame> all = server->Received();
            for (size_t i = from; i < all.size(); ++i)
                if (all[i].id != Id(MSG_COMMAND::CS_PING))
                    frames.push_back(all[i]);
            return frames;
        };
        RunFor(0.25);
        // The dummy load goes out behind its ping, the stored result behind the answer's.
        WallFramesUntil([&] { return requestsSince().size() >= 2; }, c.sent ? 5.0 : 0.5);
        const std::vector<servers::GameFrame> requests = requestsSince();
        ASSERT_GE(requests.size(), 1u);
        EXPECT_EQ(requests[0].bytes, (Bytes{0xFA, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00}));
        if (!c.sent)
        {
            EXPECT_EQ(requests.size(), 1u);
            continue;
        }
        ASSERT_EQ(requests.size(), 2u);
        Bytes expected = stored;
        expected[18] = c.result;
        EXPECT_EQ(requests[1].bytes, expected);
    }
}
} // namespace
