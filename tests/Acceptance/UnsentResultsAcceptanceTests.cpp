// The unsent-result store in the running player, each player a child process of this test logged
// in by the player's own road (the game's build launched on the content server program's loopback
// world, its download prompt and the login scene's guest login, on to the lobby), the children of
// a test on one device, so each start finds what the one before left in its preferences.
//   - A kill table: from the lobby a child plays the fixture's match, whose end stores and sends its
//     result, and is killed at three moments (the server holding its ping answer, holding the reply,
//     after the reply was applied); the next start, at its lobby start, sends the result again
//     exactly when it was not answered, and a third start sends nothing.
//   - A stored arena result, which the lobby start settles through CS_ArenaDummyLoad as the
//     server's answer says: the world's, then a refusal and a broken tag scripted.
// The world answers the results (the content server program's match road and PvP matches); the
// client's own reply handlers apply the answers; a receiver counts the completion replies. The
// game server listens on the game port at the program's own loopback address.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/match/BattleAutoAIManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/network/NetworkManager.h"
#include "game/player/MatchManager.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "tests/Acceptance/ChildTestProcess.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"
#include "tools/servers/FriendWorld.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/MatchRoadReplies.h"

namespace UnsentResultsProbes
{
// Counts the completion replies the player received; the player's own handlers clear the store.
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
} // namespace UnsentResultsProbes

namespace accept
{
void RegisterTestScripts()
{
    UnsentResultsProbes::CompletionReceiver::StaticClass();
}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
using namespace UnsentResultsProbes;
using game::MSG_COMMAND;
using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

// Wall-time bounds: the first start downloads the packs, the others find them on the device.
constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 300.0;
// How long a child waits for the test's word, and a lobby start for its stored result's answer.
constexpr double kGoSeconds = 60.0;
constexpr double kSettleSeconds = 5.0;
// How long the battle scene may take to load and begin its turns.
constexpr double kLoadSeconds = 60.0;

uint16_t Id(MSG_COMMAND command)
{
    return static_cast<uint16_t>(command);
}

// The bytes of a stored result (upper-case hexadecimal, two digits a byte).
Bytes FromHex(const std::string& text)
{
    Bytes bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

// An arena result won against 777 with 1200.
game::CS_ArenaMatchComplete* ArenaReport()
{
    game::CS_ArenaMatchComplete* report = game::CS_ArenaMatchComplete::New();
    report->target_sid = 777;
    report->match_score = 1200;
    report->result = 1;
    return report;
}

// The store as the device holds it: the text and the kind.
Lines Stored()
{
    return {game::MatchManager::StoredFailMatchText(),
            std::to_string(static_cast<int>(game::MatchManager::StoredFailMatchType()))};
}

// ---- The child. UR_ROLE "match" plays the fixture's match from the lobby, ends it once the test
// says so (the file "go"), its end storing and sending its result, and waits to be killed; "arena" stores the arena
// result in the lobby and ends; "lobby" opens the lobby, whose start sends what is stored, and ends once its answer is
// applied (or a few seconds passed). UR_HOME is the device, UR_INFO the app's settings, UR_OUT the folder of the
// results: "stored-before" (the store at the login scene), "lobby", "match" (the turns begun), "sent" (the stored
// report), "applied" (the completion replies received), "stored-after".
TEST(UnsentResultsChild, DISABLED_Run)
{
    const std::string role = road::Env("UR_ROLE");
    const std::string out = road::Env("UR_OUT");
    ASSERT_FALSE(role.empty());
    ASSERT_FALSE(out.empty());
    ASSERT_TRUE(road::LaunchFromTheSettingsFile(road::Env("UR_HOME"), road::Env("UR_INFO")))
        << "the player did not start";
    ASSERT_TRUE(road::ReachTheLoginScene(kRoadSeconds)) << "the road never reached the login scene with its tables:\n"
                                                        << road::RoadLines();
    // What the device holds of the start before.
    road::WriteLines(out, "stored-before", Stored());
    // The receiver counts from before the login on: the lobby's start sends the stored result.
    game::NetworkManager* manager = game::NetworkManager::get_Instance();
    ASSERT_NE(manager, nullptr);
    brask::Ref<KestoEngine::GameObject> holder = KestoEngine::GameObject::New(brask::String::New("CompletionReceiver"));
    KestoEngine::Object::DontDestroyOnLoad(holder.Get());
    brask::Ref<CompletionReceiver> receiver = holder->AddComponent<CompletionReceiver>();
    manager->RegMsgReceiver(MSG_COMMAND::SC_MATCH_COMPLETE, receiver.Get());
    ASSERT_TRUE(road::LogInToTheLobby(kLoginSeconds)) << "the login never reached the lobby:\n" << road::RoadLines();
    road::WriteLines(out, "lobby", {"yes"});

    if (role == "match")
    {
        // The fixture's match, ended as its turns begin once the test says so (a report, not a whole
        // match, is what the kill needs): the end state stores its report and sends it, as every
        // match's end does.
        ASSERT_TRUE(road::FillTheFixturesBattle()) << "the fixture's cards or match row are missing";
        game::MatchManager::InitSendFailCompleteMsg();
        ASSERT_TRUE(road::LoadTheBattle(kLoadSeconds)) << "the battle scene never came:\n" << road::RoadLines();
        game::BattleSceneManager* scene = game::BattleSceneManager::get_Instance();
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(accept::RunPassesUntil(
            [scene] {
                // Automatic play, as the scene's auto button asks for it, from before the kick-off on.
                if (game::BattleAutoAIManager* autoPlay = game::BattleAutoAIManager::get_Instance())
                    autoPlay->m_ReserveAuto = true;
                return scene->m_CurrentBattleState == game::eSTATE_BATTLESCENE::STATE_FIGHT;
            },
            kLoadSeconds))
            << "the match's turns never began: state " << static_cast<int>(scene->m_CurrentBattleState) << "\n"
            << road::RoadLines();
        road::WriteLines(out, "match", {"yes"});
        ASSERT_TRUE(accept::RunPassesUntil([&] { return std::filesystem::exists(out + "/go"); }, kGoSeconds))
            << "the test never said go";
        scene->ChangeBattleState(game::eSTATE_BATTLESCENE::STATE_STAGEEND);
        ASSERT_TRUE(accept::RunPassesUntil([] { return !game::MatchManager::StoredFailMatchText().empty(); }))
            << "the end stored no report";
        road::WriteLines(out, "sent", {game::MatchManager::StoredFailMatchText()});
        // Until the kill; an applied reply is said after the pass that delivered it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        bool said = false;
        while (std::chrono::steady_clock::now() < end && accept::RunPasses(1))
        {
            if (!said && CompletionReceiver::Applied() > 0)
            {
                said = true;
                road::WriteLines(out, "applied", {std::to_string(CompletionReceiver::Applied())});
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return;
    }
    if (role == "arena")
    {
        game::MatchManager::InitSendFailCompleteMsg();
        game::MatchManager::SaveFailMatchComplete(game::eFAILMATCH::PVPARENA, ArenaReport());
        road::WriteLines(out, "stored-after", Stored());
        return;
    }
    // The lobby's start: a resent result waits for its answer; with nothing to send, or nothing the
    // server asks to send, the wait ends at its bound.
    accept::RunPassesUntil(
        [manager] {
            return game::MatchManager::StoredFailMatchText().empty() && manager->GetWaitResponseMsgListCount() == 0;
        },
        kSettleSeconds);
    ASSERT_TRUE(accept::RunPasses(30));
    road::WriteLines(out, "applied", {std::to_string(CompletionReceiver::Applied())});
    road::WriteLines(out, "stored-after", Stored());
}

// ---- The tests: one world, a device for each test, its children in turn.
class UnsentResults : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_World = new road::LoopbackWorld("unsent"); }
    static void TearDownTestSuite()
    {
        delete s_World;
        s_World = nullptr;
    }
    void SetUp() override
    {
        // Each test's device of its own: a result one test leaves stored is no other's.
        m_Home = testfolders::NewFolder("device");
        ASSERT_TRUE(s_World->Ready()) << "the content server did not start: " << s_World->Log();
        // The game server runs here: it holds answers back and drops the connection, the faults the unsent results
        // meet.
        server = road::StartTheGameServer();
        ASSERT_NE(server, nullptr) << "the game port is held";
        // The world answers the results as the content server program's does: a match result by its
        // match road (applied once, a report sent again answered as the first time), on the account
        // as the harness made it; an arena result by its PvP matches. The road also answers the
        // friend list with its one partner: the social world's friend answers go back on after it,
        // as the program installs them after the road.
        servers::MatchRoadAccount account;
        account.newAccount = false;
        servers::ServeTheMatchRoad(*server, account);
        servers::ServeFriends(*server, server->World());
    }
    void TearDown() override { server.reset(); }

    struct Child
    {
        std::string out;
        std::unique_ptr<accept::ChildTestProcess> process;
    };
    // A child of `role` on the test's device, its results in a fresh folder.
    Child Start(const std::string& role, const std::string& name) const
    {
        Child child;
        child.out = testfolders::NewFolder(name);
        const std::string& home = m_Home;
        child.process = std::make_unique<accept::ChildTestProcess>(
            "UnsentResultsChild.DISABLED_Run",
            std::vector<std::string>{"UR_ROLE=" + role, "UR_HOME=" + home, "UR_INFO=" + s_World->InfoPath(),
                                     "UR_OUT=" + child.out},
            child.out + "/child.log");
        return child;
    }
    // Waits (wall time) for `until`, at most `seconds`.
    static bool WaitFor(const std::function<bool()>& until, double seconds = kChildSeconds)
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
    // A child run to its end; false when it did not end in time.
    static bool RunToTheEnd(Child& child)
    {
        return WaitFor([&] { return !child.process->Running(); });
    }
    static bool Has(const Child& child, const char* name) { return std::filesystem::exists(child.out + "/" + name); }
    static int AppliedIn(const Child& child)
    {
        const Lines applied = road::ReadLines(child.out, "applied");
        return applied.empty() ? 0 : std::stoi(applied[0]);
    }
    // The requests of these ids the server read after the first `from` frames, in order.
    std::vector<servers::GameFrame> RequestsSince(size_t from, const std::vector<MSG_COMMAND>& ids) const
    {
        std::vector<servers::GameFrame> frames;
        const std::vector<servers::GameFrame> all = server->Received();
        for (size_t i = from; i < all.size(); ++i)
            for (MSG_COMMAND id : ids)
                if (all[i].id == Id(id))
                    frames.push_back(all[i]);
        return frames;
    }
    std::vector<Bytes> ReportsSince(size_t from) const
    {
        std::vector<Bytes> reports;
        for (const servers::GameFrame& f : RequestsSince(from, {MSG_COMMAND::CS_MATCH_COMPLETE}))
            reports.push_back(f.bytes);
        return reports;
    }

    std::unique_ptr<servers::LoopbackGameServer> server;
    std::string m_Home;
    static inline road::LoopbackWorld* s_World = nullptr;
};

// The kill table: the moment the player is killed at, and how many times the next start sends
// the result again.
enum class Kill
{
    HoldingPing,
    HoldingReply,
    AfterReply,
};
struct KillCase
{
    const char* name;
    Kill kill;
    size_t resent;
};
const KillCase kKillCases[] = {
    {"HoldingPing", Kill::HoldingPing, 1},   // killed after the save, its ping answer held
    {"HoldingReply", Kill::HoldingReply, 1}, // killed with the report at the server, its reply held
    {"AfterReply", Kill::AfterReply, 0},     // killed after the reply was applied
};

// Each moment a test of its own, so that each runs on a device of its own and its starts fit
// their time.
class UnsentResultsKilled : public UnsentResults, public ::testing::WithParamInterface<KillCase>
{
};

TEST_P(UnsentResultsKilled, AResultIsSentAgainExactlyWhenItsReplyWasNotApplied)
{
    const KillCase& c = GetParam();
    Child match = Start("match", "match");
    ASSERT_TRUE(WaitFor([&] { return Has(match, "match") || !match.process->Running(); })) << match.process->Log();
    ASSERT_TRUE(Has(match, "match")) << match.process->Log();
    // The match's turns have begun: the server holds what the case asks for, then the match ends.
    if (c.kill == Kill::HoldingPing)
        server->Hold(Id(MSG_COMMAND::SC_PING));
    if (c.kill == Kill::HoldingReply)
        server->Hold(Id(MSG_COMMAND::SC_MATCH_COMPLETE));
    size_t from = server->Received().size();
    road::WriteLines(match.out, "go", {"yes"});
    switch (c.kill)
    {
        case Kill::HoldingPing:
            // Saved and handed to the connection, which sent its ping first: the report itself
            // waits for the ping answer the server holds.
            ASSERT_TRUE(WaitFor([&] { return Has(match, "sent"); })) << match.process->Log();
            break;
        case Kill::HoldingReply:
            ASSERT_TRUE(WaitFor([&] { return !ReportsSince(from).empty(); })) << match.process->Log();
            break;
        case Kill::AfterReply:
            ASSERT_TRUE(WaitFor([&] { return Has(match, "applied"); })) << match.process->Log();
            break;
    }
    ASSERT_TRUE(match.process->Running()) << match.process->Log();
    ASSERT_TRUE(WaitFor([&] { return Has(match, "sent"); })) << match.process->Log();
    // The report the match's end stored before it went out.
    const Lines sent = road::ReadLines(match.out, "sent");
    ASSERT_EQ(sent.size(), 1u);
    const std::string stored = sent[0];
    match.process.reset(); // SIGKILL
    const int appliedInTheMatch = AppliedIn(match);
    // Nothing went out behind a held ping.
    if (c.kill == Kill::HoldingPing)
    {
        EXPECT_TRUE(ReportsSince(from).empty());
    }
    server->Release(Id(MSG_COMMAND::SC_PING));
    server->Release(Id(MSG_COMMAND::SC_MATCH_COMPLETE));

    from = server->Received().size();
    Child lobby = Start("lobby", "lobby");
    ASSERT_TRUE(RunToTheEnd(lobby)) << lobby.process->Log();
    EXPECT_EQ(lobby.process->ExitCode(), 0) << lobby.process->Log();
    // The store as the kill left it: the result kept exactly when its reply was not applied.
    const Lines atKill = road::ReadLines(lobby.out, "stored-before");
    ASSERT_EQ(atKill.size(), 2u) << lobby.process->Log();
    EXPECT_EQ(atKill[0].empty(), c.kill == Kill::AfterReply) << atKill[0];
    const std::vector<Bytes> resent = ReportsSince(from);
    ASSERT_EQ(resent.size(), c.resent) << lobby.process->Log();
    if (c.resent == 1)
    {
        EXPECT_EQ(resent[0], FromHex(stored));
    }
    EXPECT_EQ(road::ReadLines(lobby.out, "stored-after"), (Lines{"", "0"}));
    // Applied once over both runs.
    EXPECT_EQ(appliedInTheMatch + AppliedIn(lobby), 1);

    from = server->Received().size();
    Child third = Start("lobby", "third");
    ASSERT_TRUE(RunToTheEnd(third)) << third.process->Log();
    EXPECT_EQ(third.process->ExitCode(), 0) << third.process->Log();
    EXPECT_TRUE(ReportsSince(from).empty());
    EXPECT_EQ(road::ReadLines(third.out, "stored-before"), (Lines{"", "0"}));
}

INSTANTIATE_TEST_SUITE_P(Moments, UnsentResultsKilled, ::testing::ValuesIn(kKillCases),
                         [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

TEST_F(UnsentResults, TheLobbyStartAsksTheServerHowToSettleAStoredArenaResult)
{
    struct Case
    {
        const char* name;
        // The world's own answer (its tag back, no error), or the scripted one of a server that
        // refuses the result or breaks the tag.
        bool world;
        uint8_t checksum;
        uint8_t error;
        bool sent;
        uint8_t result;
    };
    // The world's case first: the scripted ones stand in for the world's answer from then on. The
    // last case leaves the result stored: nothing settles it.
    const Case cases[] = {
        {"the world's answer, no error: sent as stored", true, 0, 0, true, 1},
        {"an error: sent as not won", false, 0, 5, true, 2},
        {"another checksum: nothing", false, 2, 0, false, 0},
    };
    game::ByteArray* storedArray = game::CNetConverter::ObjectToByteArray(ArenaReport());
    const Bytes stored(storedArray->begin(), storedArray->end());
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string tag = std::to_string(index++);
        if (!c.world)
        {
            // A fault the world does not give: a server that refuses the stored result or breaks its tag.
            game::SC_ArenaDummyLoad* answer = game::SC_ArenaDummyLoad::New();
            answer->client_checksum = c.checksum;
            answer->error_code = c.error;
            server->Respond(Id(MSG_COMMAND::CS_ARENA_DUMMY_LOAD), {servers::LoopbackGameServer::Frame(answer)});
        }

        // A start that stores the arena result in its lobby, as the arena's end does.
        Child store = Start("arena", "arena" + tag);
        ASSERT_TRUE(RunToTheEnd(store)) << store.process->Log();
        ASSERT_EQ(store.process->ExitCode(), 0) << store.process->Log();
        ASSERT_EQ(road::ReadLines(store.out, "stored-after").size(), 2u) << store.process->Log();
        EXPECT_FALSE(road::ReadLines(store.out, "stored-after")[0].empty());

        // The next start's lobby: the dummy load goes out behind its ping, the stored result
        // behind the answer's.
        const size_t from = server->Received().size();
        Child lobby = Start("lobby", "settle" + tag);
        ASSERT_TRUE(RunToTheEnd(lobby)) << lobby.process->Log();
        EXPECT_EQ(lobby.process->ExitCode(), 0) << lobby.process->Log();
        const std::vector<servers::GameFrame> requests =
            RequestsSince(from, {MSG_COMMAND::CS_ARENA_DUMMY_LOAD, MSG_COMMAND::CS_ARENA_MATCH_COMPLETE});
        ASSERT_GE(requests.size(), 1u) << lobby.process->Log();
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
