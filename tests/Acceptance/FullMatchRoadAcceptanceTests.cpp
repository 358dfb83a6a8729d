// A full match of the match fixture on the player's own road, each player a child process of
// this test on the virtual clock: the content server program serves the packs, the design tables
// and the platform (its game port left to this test), and this test's loopback game server logs
// the player in with the fixture's held cards and team 1. The patch scene loads the tables, the
// login scene logs in, the fixture fills the battle data from the held cards and the match row,
// and the "Battle" scene is asked for at one fixed virtual time; the random stream is fixed, so the
// match draws the same numbers whichever pass its scene's load ends at.
//   - Two players asking at that time, side by side, play the same match on auto play: the same states, goals,
//     engine lines and result report; each sends one CS_LoadingComplete and then one
//     CS_MatchComplete whose bytes are the ones stored before the send, and the server's answer
//     empties the store, gives the gains to the battle data and shows the result popup once.
//   - A player killed while the server holds the answer leaves the report stored; the next start
//     of the player on the same device sends it once at its lobby start.
// The game server listens on the game port at the program's own loopback address.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/battle-ui/BattleInfo.h"
#include "game/match/BattleAutoAIManager.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/User.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/MatchesMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/player/MatchManager.h"
#include "scripting-api/application/FixedRandomSeed.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/services/Application.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "tests/Acceptance/ChildTestProcess.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/MatchRoadReplies.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
using game::MSG_COMMAND;
using State = game::eSTATE_BATTLESCENE;
using Bytes = std::vector<uint8_t>;

// Wall-time bounds of the road's parts (downloads and the table load run on real threads).
constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kLoadSeconds = 120.0;
// The virtual time the login starts at: past the end of the road to the login scene on any
// machine (the road takes frames while the downloads run, more on a loaded machine).
constexpr double kLogInAt = 40.0;
// The virtual time the battle is asked for: past the lobby's start.
constexpr double kBattleAt = kLogInAt + 4.3;
// The frame rate the player is asked for once the road has reached the login scene: the clock,
// the fixed steps and the tweens run on the same virtual time in a sixth of the passes (and of the
// frames drawn), the same in every child.
constexpr int32_t kFramesPerSecond = 10;
constexpr int32_t kPlayersFramesPerSecond = 60;
// Ten virtual minutes of passes at that rate: a match of 45 game minutes ends well within them.
constexpr int kPassLimit = kFramesPerSecond * 60 * 10;
// The gains the server's answer gives.
constexpr uint16_t kExpGained = servers::kMatchRoadExp;
constexpr uint16_t kGoldGained = servers::kMatchRoadGold;
const Bytes kLoadingComplete = {0x09, 0x01, 0x06, 0x00, 0x00, 0x00};

// The children's fixed random stream (the player's --seed): the match seeds from the virtual time
// its scene starts at, and the scene's load takes as many passes as the loading thread's work and
// the downloads keep it waiting, one more on a loaded machine; with the stream fixed both matches
// draw the same numbers whichever pass they start at.
constexpr uint32_t kRandomSeed = 20270310;

// The last stretch of a wait for a fixed time, run at the player's own rate.
constexpr double kLastStretch = 0.3;

// Passes until the virtual clock reads `time`: at the low rate up to its last stretch, then at the
// player's own, so that every child comes to `time` on the same pass of the player's grid whatever
// pass of the low rate it started from; the low rate again after. False when the clock already read
// more.
bool ArriveAt(double time)
{
    KestoEngine::Application::set_targetFrameRate(kFramesPerSecond);
    if (KestoEngine::Time::get_time() < time - kLastStretch && !fullmatchroad::RunUntilTime(time - kLastStretch))
        return false;
    KestoEngine::Application::set_targetFrameRate(kPlayersFramesPerSecond);
    const bool arrived = fullmatchroad::RunUntilTime(time);
    KestoEngine::Application::set_targetFrameRate(kFramesPerSecond);
    return arrived;
}

uint16_t Id(MSG_COMMAND command)
{
    return static_cast<uint16_t>(command);
}

std::string Hex(const Bytes& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (uint8_t b : bytes)
    {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

using fullmatchroad::Env;

std::string JournalTail(size_t count)
{
    const std::vector<std::string> lines = accept::JournalLines();
    std::string text;
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        if (lines[i].rfind("== pass", 0) != 0 && lines[i].rfind("-- ", 0) != 0)
            text += lines[i] + "\n";
    return text;
}

// The engine's lines of a match, journal lines [from, to): the pass markers, numbered from the
// match's first pass, and their times from the match's first one, to the millisecond (the road
// before the match takes as many passes as its downloads and its load keep it waiting, which moves
// the count and the clock by a pass or two),
// and every report but what depends on the wall clock:
//   - the unload's reports of the time it took and of the objects it found unused (what the
//     collector had freed by then), with the empty lines around them: the unload is queued to the
//     loading thread and runs at whatever pass that thread hands it back by;
//   - the frames that came in from the server and every report made while one was handled (a
//     report is its line, its stack trace up to its "(Filename:" line and the empty line after
//     it; a handler's frame names "OnRecv_"), which arrive at whatever pass the answer is in by:
//     a request held for its ping (CS_LoadingComplete) goes out from the ping's answer.
std::vector<std::string> MatchLines(const std::vector<std::string>& journal, size_t from, size_t to)
{
    const std::string passMarker = "== pass ";
    const std::string timeMarker = "-- time ";
    const auto isReportEnd = [](const std::string& line) { return line.rfind("(Filename:", 0) == 0; };
    long firstPass = -1;
    double firstTime = -1.0;
    std::vector<std::string> lines;
    // Where the report being read began in `lines`: after a marker, a whole report or a line left out.
    size_t reportStart = 0;
    // Skips the rest of the report at journal line i: to its "(Filename:" line and the empty one after.
    const auto skipReport = [&](size_t& i) {
        while (i + 1 < to && !isReportEnd(journal[i]))
            ++i;
        if (i + 1 < to && journal[i + 1].empty())
            ++i;
    };
    for (size_t i = from; i < to && i < journal.size(); ++i)
    {
        const std::string& line = journal[i];
        if (line.rfind(passMarker, 0) == 0)
        {
            const long pass = std::strtol(line.c_str() + passMarker.size(), nullptr, 10);
            if (firstPass < 0)
                firstPass = pass;
            lines.push_back(passMarker + std::to_string(pass - firstPass));
        }
        else if (line.rfind(timeMarker, 0) == 0)
        {
            const double at = std::strtod(line.c_str() + timeMarker.size(), nullptr);
            if (firstTime < 0.0)
                firstTime = at;
            char time[32];
            std::snprintf(time, sizeof(time), "%.3f", at - firstTime);
            lines.push_back(timeMarker + time);
        }
        else if (line.rfind("-- ", 0) == 0)
        {
            lines.push_back(line);
        }
        else if (line.rfind("UnloadTime: ", 0) == 0)
        {
        }
        else if (line.rfind("Unloading ", 0) == 0)
        {
            // Its report starts with an empty line (one that ends no report).
            if (lines.size() > reportStart && lines.back().empty() &&
                (lines.size() < 2 || !isReportEnd(lines[lines.size() - 2])))
                lines.pop_back();
        }
        else if (line.rfind("Total: ", 0) == 0)
        {
            // ... and ends with one.
            if (i + 1 < to && journal[i + 1].empty())
                ++i;
        }
        else if (line.rfind("[MsgBase: ", 0) == 0)
        {
            skipReport(i);
        }
        else if (line.find(":OnRecv_") != std::string::npos)
        {
            lines.resize(reportStart);
            skipReport(i);
        }
        else
        {
            lines.push_back(line);
            if (!line.empty() || lines.size() < 2 || !isReportEnd(lines[lines.size() - 2]))
                continue; // within a report
        }
        reportStart = lines.size();
    }
    return lines;
}

int CountOf(const std::vector<std::string>& lines, const std::string& line)
{
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// ---- The child: FULLMATCH_ROLE "match" plays the match and waits for its answer; "kill" ends
// it as its turns begin and waits to be killed once the report is out; "lobby" starts the player
// and opens the lobby. FULLMATCH_HOME is the device (the shell's home), FULLMATCH_INFO the app's settings,
// FULLMATCH_OUT the folder of the results.
class FullMatchChild : public ::testing::Test
{
protected:
    void Write(const std::string& name, const std::vector<std::string>& lines)
    {
        road::WriteLines(Env("FULLMATCH_OUT"), name, lines);
    }
};

TEST_F(FullMatchChild, DISABLED_Run)
{
    const std::string role = Env("FULLMATCH_ROLE");
    ASSERT_FALSE(role.empty());
    // Every child starts on the suite's date: the loading screen draws its tip from the date's
    // seconds, and a character tip fetches that card's picture on demand, a picture more to load
    // before the match; each child's own start date would let two players draw different tips.
    static const int64_t startTicks = std::strtoll(Env("FULLMATCH_DATE").c_str(), nullptr, 10);
    ASSERT_GT(startTicks, 0);
    System::SetDateTimeNowSource([] { return startTicks; });
    KestoEngine::FixScriptRandomSeed(kRandomSeed);
    ASSERT_TRUE(road::LaunchFromTheSettingsFile(Env("FULLMATCH_HOME"), Env("FULLMATCH_INFO")))
        << "the player did not start";
    ASSERT_TRUE(road::ReachTheLoginScene(kRoadSeconds)) << "the road never reached the login scene with its tables:\n"
                                                        << road::RoadLines();
    // What the device holds of an earlier start: a result left unanswered.
    Write("stored-before", {game::MatchManager::StoredFailMatchText()});
    // The login scene stands still until the fixed time, the login starts there.
    ASSERT_TRUE(ArriveAt(kLogInAt)) << "the road took past " << kLogInAt << " s";
    ASSERT_TRUE(road::LogInToTheLobby(kLoginSeconds)) << "the login never reached the lobby with the fixture's cards:\n"
                                                      << road::RoadLines();

    Write("lobby", {"yes"});
    if (role == "lobby")
    {
        // The lobby's start resends a stored result and waits for its answer: the empty store is
        // said as soon as it holds.
        accept::RunPassesUntil(
            [this] {
                const bool empty = game::MatchManager::StoredFailMatchText().empty();
                if (empty)
                    Write("stored-after", {""});
                return empty;
            },
            30.0);
        return;
    }

    // The login's answers come in wall time, which may move the pass the lobby stands at by one or
    // two: the battle is asked for at the next fixed time, so the match seeds the same.
    ASSERT_TRUE(ArriveAt(kBattleAt)) << "the lobby came after " << kBattleAt << " s";
    ASSERT_TRUE(road::FillTheFixturesBattle()) << "the fixture's cards or match row are missing";
    game::MatchManager::InitSendFailCompleteMsg();
    const size_t linesBefore = accept::JournalLines().size();
    ASSERT_TRUE(road::LoadTheBattle(kLoadSeconds)) << "the battle scene never came:\n" << road::RoadLines();
    game::BattleSceneManager* scene = game::BattleSceneManager::get_Instance();
    ASSERT_NE(scene, nullptr);
    // The match's lines start with its first state: the loading screen before it draws its tip
    // from the wall clock.
    const int opening =
        accept::FindLine(accept::JournalLines(), "BattleState_InitBackGround", static_cast<int>(linesBefore));
    ASSERT_GE(opening, 0);

    // Each state with its time from the first one's, to the millisecond.
    const double started = KestoEngine::Time::get_time();
    const auto stateLine = [started](State state) {
        char at[32];
        std::snprintf(at, sizeof(at), "%.3f", KestoEngine::Time::get_time() - started);
        return std::to_string(static_cast<int>(state)) + " at " + at;
    };
    std::vector<State> states = {scene->m_CurrentBattleState};
    std::vector<std::string> stateLines = {stateLine(states.back())};
    for (int passes = 0; passes < kPassLimit && scene->m_CurrentBattleState != State::STATE_STAGEEND; ++passes)
    {
        // Automatic play, as the scene's auto button asks for it, from before the kick-off on.
        if (game::BattleAutoAIManager* autoPlay = game::BattleAutoAIManager::get_Instance())
            autoPlay->m_ReserveAuto = true;
        ASSERT_TRUE(accept::RunPasses(1));
        if (scene->m_CurrentBattleState != states.back())
        {
            states.push_back(scene->m_CurrentBattleState);
            stateLines.push_back(stateLine(states.back()));
        }
        // A player to be killed needs a report, not a whole match: its end comes as the turns begin.
        if (role == "kill" && scene->m_CurrentBattleState == State::STATE_FIGHT)
            scene->ChangeBattleState(State::STATE_STAGEEND);
    }
    Write("states", stateLines);
    const size_t linesAtTheEnd = accept::JournalLines().size();
    ASSERT_EQ(scene->m_CurrentBattleState, State::STATE_STAGEEND);
    game::BattleInfo* battle = game::BattleInfo::get_Instance();
    game::BattlePlayManager* play = game::BattlePlayManager::get_Instance();
    ASSERT_NE(play, nullptr);
    Write("goals", {std::to_string(play->GetGameContent(game::ePLAYER::PLAYER_USER)->get_Score()),
                    std::to_string(play->GetGameContent(game::ePLAYER::PLAYER_RIVAL)->get_Score())});
    // The end state starts on the next pass: it stores the report, then sends it.
    ASSERT_TRUE(accept::RunPassesUntil([] { return !game::MatchManager::StoredFailMatchText().empty(); }));
    const std::string stored = game::MatchManager::StoredFailMatchText();
    Write("stored", {stored});
    const std::vector<std::string> journal = accept::JournalLines();
    const size_t endLines = journal.size();
    Write("lines", MatchLines(journal, static_cast<size_t>(opening), linesAtTheEnd));
    Write("reported", {"yes"});

    if (role == "kill")
    {
        // Until the kill.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (std::chrono::steady_clock::now() < end && accept::RunPasses(1))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return;
    }
    // The answer: the store emptied, the gains, the result popup.
    ASSERT_TRUE(accept::RunPassesUntil([] { return game::MatchManager::StoredFailMatchText().empty(); }, 120.0))
        << "the server's answer never emptied the store:\n"
        << JournalTail(200);
    ASSERT_TRUE(accept::RunPasses(30));
    const std::vector<std::string> after = accept::JournalLines();
    Write("answer",
          {std::to_string(battle->ExpAccountGained), std::to_string(battle->GoldGained),
           std::to_string(CountOf(std::vector<std::string>(after.begin() + static_cast<long>(endLines), after.end()),
                                  "ShowResultPopup")),
           std::to_string(static_cast<int>(scene->m_CurrentBattleState))});
}

// ---- The tests: the worlds and the children.
class FullMatchRoad : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_World = new road::LoopbackWorld("road");
        s_StartTicks = System::DateTime::get_Now().get_Ticks();
    }
    static void TearDownTestSuite()
    {
        delete s_World;
        s_World = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_World->Ready()) << "the content server did not start: " << s_World->Log();
        // The game server runs here: its answers to the result are held back, and the test counts the
        // connections it accepted, which the content server program's world does not tell. The result is
        // answered by the world's match road, as the content server program answers it.
        server = road::StartTheGameServer();
        ASSERT_NE(server, nullptr) << "the game port is held";
        servers::MatchRoadAccount account;
        account.newAccount = false;
        servers::ServeTheMatchRoad(*server, account);
    }
    void TearDown() override { server.reset(); }

    struct Child
    {
        std::string out;
        std::unique_ptr<accept::ChildTestProcess> process;
    };
    // A child of `role` on the device `home`, its results in a fresh folder.
    Child Start(const std::string& role, const std::string& home, const std::string& name)
    {
        Child child;
        child.out = testfolders::NewFolder(name);
        std::filesystem::create_directories(home);
        child.process = std::make_unique<accept::ChildTestProcess>(
            "FullMatchChild.DISABLED_Run",
            std::vector<std::string>{"FULLMATCH_ROLE=" + role, "FULLMATCH_HOME=" + home,
                                     "FULLMATCH_INFO=" + s_World->InfoPath(), "FULLMATCH_OUT=" + child.out,
                                     "FULLMATCH_DATE=" + std::to_string(s_StartTicks)},
            child.out + "/child.log");
        return child;
    }
    static bool WaitFor(const std::function<bool()>& until, double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!until())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    // The requests (pings left out) of the connections accepted after `accepted`.
    std::vector<servers::GameFrame> RequestsAfter(int accepted) const
    {
        std::vector<servers::GameFrame> frames;
        for (const servers::GameFrame& f : server->Received())
            if (f.connection > accepted && f.id != Id(MSG_COMMAND::CS_PING))
                frames.push_back(f);
        return frames;
    }
    std::string RequestIds(int accepted) const
    {
        std::string text = "requests:";
        for (const servers::GameFrame& f : server->Received())
            text += " " + std::to_string(f.id) + "@" + std::to_string(f.connection);
        text += " accepted " + std::to_string(server->Accepted()) + " after " + std::to_string(accepted);
        return text;
    }
    static std::vector<Bytes> Of(const std::vector<servers::GameFrame>& frames, MSG_COMMAND id)
    {
        std::vector<Bytes> bytes;
        for (const servers::GameFrame& f : frames)
            if (f.id == Id(id))
                bytes.push_back(f.bytes);
        return bytes;
    }

    std::unique_ptr<servers::LoopbackGameServer> server;
    static inline road::LoopbackWorld* s_World = nullptr;
    // The date every child starts on.
    static inline int64_t s_StartTicks = 0;
};

// The generous wall-time bound of one child's whole run (about a minute on a busy machine).
constexpr double kChildSeconds = 240.0;

TEST_F(FullMatchRoad, TwoPlayersAskingAtOneTimePlayTheSameMatchAndTheAnswerSettlesIt)
{
    // Each player on a device of its own; the second starts once the first stands in the lobby, so
    // that their logins do not wait for each other's answers, and then both play side by side on
    // their own virtual clocks.
    const int accepted = server->Accepted();
    std::vector<Child> children;
    for (const char* name : {"first", "second"})
    {
        if (!children.empty())
        {
            ASSERT_TRUE(WaitFor(
                [&] {
                    return !road::ReadLines(children.back().out, "lobby").empty() ||
                           !children.back().process->Running();
                },
                kChildSeconds));
        }
        children.push_back(Start("match", s_World->Folder() + "/" + name + "-home", name));
        ASSERT_TRUE(children.back().process->Started()) << name;
    }
    // Each answer waits until the players that sent their reports so far have read their stores:
    // over the loopback connection it would otherwise come within the pass of the send.
    auto reportsAnswered = std::make_shared<std::atomic<size_t>>(0);
    std::vector<std::string> outs;
    for (const Child& child : children)
        outs.push_back(child.out);
    // A slow answer: the world's, held until then.
    const servers::LoopbackGameServer::Responder answer = server->Answering(Id(MSG_COMMAND::CS_MATCH_COMPLETE));
    ASSERT_TRUE(answer) << "the world answers no result";
    server->Respond(Id(MSG_COMMAND::CS_MATCH_COMPLETE), [=](const servers::GameFrame& request) {
        const size_t reports = ++*reportsAnswered;
        WaitFor(
            [&] {
                size_t read = 0;
                for (const std::string& out : outs)
                    read += road::ReadLines(out, "reported").empty() ? 0 : 1;
                return read >= reports;
            },
            kChildSeconds);
        return answer(request);
    });
    for (Child& child : children)
    {
        SCOPED_TRACE(child.out);
        ASSERT_TRUE(WaitFor([&] { return !child.process->Running(); }, kChildSeconds)) << child.process->Log();
        ASSERT_EQ(child.process->ExitCode(), 0) << child.process->Log() << RequestIds(accepted);
    }
    // Each player sent one loading report and, after it, one result report: the bytes stored
    // before the send.
    const std::vector<servers::GameFrame> requests = RequestsAfter(accepted);
    const std::vector<Bytes> loading = Of(requests, MSG_COMMAND::CS_LOADINGCOMPLETE);
    ASSERT_EQ(loading.size(), children.size()) << RequestIds(accepted);
    for (const Bytes& bytes : loading)
        EXPECT_EQ(bytes, kLoadingComplete);
    const std::vector<Bytes> reports = Of(requests, MSG_COMMAND::CS_MATCH_COMPLETE);
    ASSERT_EQ(reports.size(), children.size()) << RequestIds(accepted);
    size_t loadingsSeen = 0, reportsSeen = 0;
    for (const servers::GameFrame& f : requests)
    {
        loadingsSeen += f.id == Id(MSG_COMMAND::CS_LOADINGCOMPLETE) ? 1 : 0;
        if (f.id == Id(MSG_COMMAND::CS_MATCH_COMPLETE))
        {
            EXPECT_LE(++reportsSeen, loadingsSeen) << "a result report before its loading report";
        }
    }

    for (const Child& child : children)
    {
        SCOPED_TRACE(child.out);
        const std::vector<std::string> states = road::ReadLines(child.out, "states");
        ASSERT_GE(states.size(), 5u);
        EXPECT_EQ(states.front().rfind(std::to_string(static_cast<int>(State::STATE_INITBACKGROUND)) + " ", 0), 0u)
            << states.front();
        EXPECT_EQ(states.back().rfind(std::to_string(static_cast<int>(State::STATE_STAGEEND)) + " ", 0), 0u);
        // A match played: its turns were fought before it ended.
        const std::string fight = std::to_string(static_cast<int>(State::STATE_FIGHT)) + " ";
        EXPECT_NE(std::find_if(states.begin(), states.end(),
                               [&](const std::string& line) { return line.rfind(fight, 0) == 0; }),
                  states.end());
        const std::vector<std::string> stored = road::ReadLines(child.out, "stored");
        ASSERT_EQ(stored.size(), 1u);
        for (const Bytes& report : reports)
            EXPECT_EQ(Hex(report), stored[0]);
        // The answer: the store empty (the child waited for it), the gains, one result popup, and
        // the end state stays.
        EXPECT_EQ(road::ReadLines(child.out, "answer"),
                  (std::vector<std::string>{std::to_string(kExpGained), std::to_string(kGoldGained), "1",
                                            std::to_string(static_cast<int>(State::STATE_STAGEEND))}));
    }
    // The same match twice.
    for (const char* file : {"states", "goals", "stored", "lines"})
    {
        SCOPED_TRACE(file);
        const std::vector<std::string> first = road::ReadLines(children[0].out, file);
        const std::vector<std::string> second = road::ReadLines(children[1].out, file);
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(first.size(), second.size());
        const auto differ = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
        if (differ.first != first.end() || differ.second != second.end())
            ADD_FAILURE() << "line " << differ.first - first.begin() << " differs: \""
                          << (differ.first != first.end() ? *differ.first : "(none)") << "\" against \""
                          << (differ.second != second.end() ? *differ.second : "(none)") << "\"";
    }
}

TEST_F(FullMatchRoad, AReportWhoseAnswerWasHeldWhenThePlayerWasKilledIsSentOnceAtTheNextLobbyStart)
{
    const std::string home = s_World->Folder() + "/killed-home";
    server->Hold(Id(MSG_COMMAND::SC_MATCH_COMPLETE));
    int accepted = server->Accepted();
    Child match = Start("kill", home, "killed");
    ASSERT_TRUE(match.process->Started());
    ASSERT_TRUE(WaitFor(
        [&] {
            return !Of(RequestsAfter(accepted), MSG_COMMAND::CS_MATCH_COMPLETE).empty() || !match.process->Running();
        },
        kChildSeconds))
        << match.process->Log();
    const std::vector<Bytes> sent = Of(RequestsAfter(accepted), MSG_COMMAND::CS_MATCH_COMPLETE);
    ASSERT_EQ(sent.size(), 1u) << match.process->Log();
    // The report is in the store before it goes out.
    ASSERT_TRUE(WaitFor([&] { return !road::ReadLines(match.out, "reported").empty(); }, 30.0));
    match.process.reset(); // SIGKILL
    server->Release(Id(MSG_COMMAND::SC_MATCH_COMPLETE));
    EXPECT_EQ(road::ReadLines(match.out, "stored"), std::vector<std::string>{Hex(sent[0])});

    accepted = server->Accepted();
    Child lobby = Start("lobby", home, "lobby");
    ASSERT_TRUE(WaitFor([&] { return !lobby.process->Running(); }, kChildSeconds)) << lobby.process->Log();
    EXPECT_EQ(lobby.process->ExitCode(), 0) << lobby.process->Log();
    EXPECT_EQ(road::ReadLines(lobby.out, "stored-before"), std::vector<std::string>{Hex(sent[0])});
    const std::vector<Bytes> resent = Of(RequestsAfter(accepted), MSG_COMMAND::CS_MATCH_COMPLETE);
    ASSERT_EQ(resent.size(), 1u) << lobby.process->Log();
    EXPECT_EQ(resent[0], sent[0]);
    EXPECT_EQ(road::ReadLines(lobby.out, "stored-after"), std::vector<std::string>{""});
}
} // namespace
