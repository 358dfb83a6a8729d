// scripts/play as a person runs it, on the build it is given (KESTO_PLAY_PREBUILT): one run per
// fault switch of the content server, each passed through to the server and met on the road, and
// the exit code and summary telling whether the run reached its end; a content server that ends
// badly at its stop fails the run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/Support/PlayScriptRun.h"
#include "tests/Support/ReadPNG.h"
#include "tests/Support/TestFolders.h"

namespace
{
using playscript::Play;
using playscript::PlayIn;
using playscript::PlayRun;
using playscript::ReadText;

// The summary of a run that reached the road's end: the lobby.
const char kReachedTheEnd[] = "summary: reached the lobby";

TEST(PlayScript, EachFaultSwitchReachesTheContentServerAndTheSummaryTellsWhereTheRoadEnded)
{
    struct Case
    {
        const char* arguments;
        std::string inServerLog; // what the server's request log shows of the switch
        std::string inPlayerLog;
        std::string summary; // the start of the summary line's account of the end
        // Whether the run reaches its end (exit code 0): a notice whose button ends the player
        // stops it before.
        bool reachesItsEnd = true;
    };
    const Case cases[] = {
        {"--fault unanswered:1", "not answered", "Notice error_network_1_title: error_network_1", kReachedTheEnd},
        {"--fault corrupt-pack:5", "corrupt bytes", "Notice error_network_1_title: error_network_5", kReachedTheEnd},
        {"--fault large-entry:7", "", "Road pack 7/20 unpacked: 2 files, 1048602 bytes", kReachedTheEnd},
        {"--frames 900 --fault corrupt-table:3", "corrupt bytes", "Road tables: a table could not be loaded",
         "summary: "},
        {"--frames 900 --fault unlisted-table:3", "", "Road tables: a table the patch list does not name",
         "summary: stopped before the road's end, after \"Road tables:", false},
        {"--pack-bytes 300000", "", "Road pack 20/20 unpacked", kReachedTheEnd},
    };
    // The runs go side by side, each in its own folder on a world of its own.
    std::vector<std::string> folders;
    for (size_t i = 0; i < std::size(cases); ++i)
        folders.push_back(testfolders::NewFolder("play"));
    std::vector<PlayRun> runs(std::size(cases));
    {
        std::vector<std::thread> players;
        for (size_t i = 0; i < std::size(cases); ++i)
            players.emplace_back(
                [&, i] { runs[i] = PlayIn(folders[i], std::string("--fresh ") + cases[i].arguments); });
        for (std::thread& player : players)
            player.join();
    }
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        const PlayRun& run = runs[i];
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(run.exitCode == 0, c.reachesItsEnd) << run.console;
        if (!c.inServerLog.empty())
        {
            EXPECT_NE(run.serverLog.find(c.inServerLog), std::string::npos) << run.serverLog;
        }
        EXPECT_NE(run.playerLog.find(c.inPlayerLog), std::string::npos) << run.console;
        EXPECT_NE(run.console.find(c.summary), std::string::npos) << run.console;
    }
    // A switch that is not one of the server's is refused before anything starts.
    const PlayRun refused = Play("--fault lost-pack:1");
    EXPECT_EQ(refused.exitCode, 2) << refused.console;
}
// The value of `name` in a log's line "name: value", or empty.
std::string LineValue(const std::string& log, const std::string& name)
{
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(name + ": ", 0) == 0)
            return line.substr(name.size() + 2);
    return {};
}

TEST(PlayScript, AFreshRunMeetsANewPlayerOnTheGameServerAndTheSettingsNameThePlatformHost)
{
    const PlayRun run = Play("--frames 240");
    EXPECT_EQ(run.exitCode, 0) << run.console;
    // The game server listens on the port the player's server entries name, and a first start
    // meets a player the server knows no nickname for.
    EXPECT_EQ(LineValue(run.serverLog, "game server port"), "16230") << run.serverLog;
    EXPECT_EQ(LineValue(run.serverLog, "game server player"), "a new player, no nickname") << run.serverLog;
    // By default the gateway asks for the terms on its page.
    EXPECT_EQ(LineValue(run.serverLog, "terms"), "agreed on the gateway's page") << run.serverLog;
    // The account platform's hosts are the loopback host's: its port in the second domain, and
    // the host table sending both names to it.
    const std::string port = LineValue(run.serverLog, "platform port");
    ASSERT_FALSE(port.empty()) << run.serverLog;
    EXPECT_NE(run.infoJson.find("\"SmeldDomainNerrow\": \"nerrow.test:" + port + "\""), std::string::npos)
        << run.infoJson;
    EXPECT_NE(run.infoJson.find("\"api.nerrow.test\": \"127.0.0.1\""), std::string::npos) << run.infoJson;
    // The summary tells what the platform and the game server were asked.
    EXPECT_NE(run.console.find("account platform: "), std::string::npos) << run.console;
    EXPECT_NE(run.console.find("game server: "), std::string::npos) << run.console;
}

// A content server that ends badly at the run's stop, as a sanitized server with a leak does (a
// stand-in that runs the build's own and, at the stop's SIGTERM, stops it, then prints a report
// and exits 1): the run fails, and its summary names the end and the log's last lines.
TEST(PlayScript, AContentServerThatEndsBadlyAtItsStopFailsTheRunAndTheSummarySaysHow)
{
    namespace fs = std::filesystem;
    const std::string build = testfolders::TestPath("build");
    for (const std::string program : {"tools/playdata/make-play-data", "Classes/kesto-player"})
    {
        fs::create_directories(fs::path(build + "/" + program).parent_path());
        fs::create_symlink(std::string(KESTO_BUILD_DIR) + "/" + program, build + "/" + program);
    }
    fs::create_directories(build + "/tools/servers");
    const std::string server = build + "/tools/servers/kesto-content-server";
    std::ofstream(server)
        << "#!/bin/bash\n"
        << KESTO_BUILD_DIR << "/tools/servers/kesto-content-server \"$@\" &\n"
        << "pid=$!\n"
           "trap 'kill $pid; wait $pid; echo \"ERROR: LeakSanitizer: detected memory leaks\"; exit 1' "
           "TERM\n"
           "wait\n";
    fs::permissions(server, fs::perms::owner_all);
    const PlayRun run = PlayIn(testfolders::NewFolder("play"), "--fresh --frames 240", build);
    EXPECT_EQ(run.exitCode, 1) << run.console;
    EXPECT_NE(run.console.find("the content server exited with 1, not by the stop's SIGTERM; log: "), std::string::npos)
        << run.console;
    EXPECT_NE(run.console.find("\n  ERROR: LeakSanitizer: detected memory leaks\n"), std::string::npos) << run.console;
    EXPECT_NE(run.console.find("; exit 1\n"), std::string::npos) << run.console;
}

// The widest run of dark (text) pixels across the nickname field (its inner rectangle in the
// landscape frame, 1136 x 640) of each frame of the folder that shows the field's white ground.
std::vector<int> NicknameFieldTextWidths(const std::string& frames)
{
    constexpr int kLeft = 362, kRight = 774, kTop = 252, kBottom = 288;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(frames))
        files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    std::vector<int> widths;
    for (const std::string& file : files)
    {
        const PNGPixels frame = ReadPNGFile(file);
        if (frame.width != 1136 || frame.height != 640)
            continue;
        const uint8_t* ground = frame.at(kLeft + 2, kTop + 2);
        if (ground[0] < 240 || ground[1] < 240 || ground[2] < 240)
            continue;
        int first = kRight, last = kLeft - 1;
        for (int y = kTop; y < kBottom; ++y)
            for (int x = kLeft; x < kRight; ++x)
            {
                const uint8_t* p = frame.at(x, y);
                if ((p[0] + p[1] + p[2]) / 3 < 100)
                {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        widths.push_back(last >= first ? last - first + 1 : 0);
    }
    return widths;
}

TEST(PlayScript, AFirstStartLogsInAsANewGuestWithANicknameAndTheNextStartLogsInWithTheStoredGuest)
{
    const std::string out = testfolders::NewFolder("login");
    struct Case
    {
        const char* arguments;
        std::vector<std::string> inConsole; // summary lines (their parts)
        std::vector<std::string> notInConsole;
    };
    const Case cases[] = {
        // A first start: the terms agreed on their page, the guest-or-member question answered
        // "guest", a new guest account, the game server's login, then the nickname box with the
        // typed nickname.
        {"--fresh",
         {"summary: reached the lobby", "tapped the link \"Agree\"", "api \"agreement\"",
          "account platform: device/registered,guest/create;", "isGuest 1", "nickname asked for: nickname \"Kesto\"",
          "guestuid 5000"},
         {"guest/auth"}},
        // The next start: the stored guest logs in by itself, no question and no nickname box.
        {"",
         {"summary: reached the lobby", "account platform: device/registered,guest/auth;",
          "game server login: szID \"5000\" szDID", "isGuest 1 game_index 2590"},
         {"guest/create", "nickname asked for", "CS_SET_NICKNAME"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        const PlayRun run = PlayIn(out, c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.console;
        for (const std::string& part : c.inConsole)
            EXPECT_NE(run.console.find(part), std::string::npos) << part << "\n" << run.console;
        for (const std::string& part : c.notInConsole)
            EXPECT_EQ(run.console.find(part), std::string::npos) << part << "\n" << run.console;
        if (std::string(c.arguments) != "--fresh")
            continue;
        // The typed nickname is seen in the field before Done: a frame whose field shows a text
        // narrower than its placeholder ("Enter a nickname") and wider than the caret alone.
        const std::vector<int> widths = NicknameFieldTextWidths(out + "/frames");
        EXPECT_TRUE(std::any_of(widths.begin(), widths.end(), [](int w) { return w >= 40 && w <= 140; }))
            << ::testing::PrintToString(widths);
    }
}

TEST(PlayScript, ThePlayerRefusesATypingALinkTapOrADeviceTokenItCannotRead)
{
    struct Case
    {
        const char* option;
        const char* complaint;
    };
    const Case cases[] = {
        {"--type 5", "--type needs TICK:TEXT"},
        {"--type 5:", "--type needs TICK:TEXT"},
        {"--type :Kesto", "--type needs TICK:TEXT"},
        {"--type x:Kesto", "--type needs TICK:TEXT"},
        {"--type -1:Kesto", "--type needs TICK:TEXT"},
        {"--type 99999999999999999999999:Kesto", "--type needs TICK:TEXT"},
        {"--type", "--type needs TICK:TEXT"},
        {"--tap-link 5", "--tap-link needs TICK:TEXT"},
        {"--tap-link 5:", "--tap-link needs TICK:TEXT"},
        {"--tap-link Agree", "--tap-link needs TICK:TEXT"},
        {"--tap-link", "--tap-link needs TICK:TEXT"},
        {"--device-token 5", "--device-token needs TICK:HEX"},
        {"--device-token 5:0a1", "--device-token needs TICK:HEX"},
        {"--device-token 5:zz", "--device-token needs TICK:HEX"},
        {"--device-token :0a", "--device-token needs TICK:HEX"},
        {"--device-token 99999999999999999999999:0a", "--device-token needs TICK:HEX"},
        {"--device-token", "--device-token needs TICK:HEX"},
        {"--tap-page notice", "--tap-page needs TEXT:X,Y"},
        {"--tap-page :3,4", "--tap-page needs TEXT:X,Y"},
        {"--tap-page notice:3", "--tap-page needs TEXT:X,Y"},
        {"--background MainNavigation", "--background needs NAME:SECONDS"},
        {"--background MainNavigation:", "--background needs NAME:SECONDS"},
        {"--background :60", "--background needs NAME:SECONDS"},
        {"--background MainNavigation:-1", "--background needs NAME:SECONDS"},
        {"--background MainNavigation:nan", "--background needs NAME:SECONDS"},
        {"--background MainNavigation:60s", "--background needs NAME:SECONDS"},
        {"--background", "--background needs NAME:SECONDS"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.option);
        const std::string out = testfolders::NewFolder("type");
        const std::string command = std::string("cd ") + out + " && timeout -s KILL 60 " + KESTO_BUILD_DIR +
                                    "/Classes/kesto-player " + c.option + " > " + out + "/console.txt 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
        EXPECT_NE(ReadText(out + "/console.txt").find(c.complaint), std::string::npos);
    }
}
} // namespace
