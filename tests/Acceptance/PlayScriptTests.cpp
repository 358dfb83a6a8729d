// scripts/play as a person runs it, on the build it is given (KESTO_PLAY_PREBUILT): one run per
// fault switch of the content server, each passed through to the server and met on the road, and
// the exit code and summary telling whether the run reached its end.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Support/TestFolders.h"

namespace
{
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct PlayRun
{
    int exitCode = -1;
    std::string console;
    std::string playerLog;
    std::string serverLog;
};

PlayRun Play(const std::string& arguments)
{
    const std::string out = testfolders::NewFolder("play");
    const std::string command = std::string("KESTO_PLAY_PREBUILT=1 KESTO_BUILD_DIR=") + KESTO_BUILD_DIR +
                                " KESTO_PLAY_OUT=" + out + " timeout -s KILL 300 bash " + KESTO_SOURCE_DIR +
                                "/scripts/play --fresh " + arguments + " > " + out + "/console.txt 2>&1";
    const int status = std::system(command.c_str());
    PlayRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.console = ReadText(out + "/console.txt");
    run.playerLog = ReadText(out + "/player.log");
    run.serverLog = ReadText(out + "/content-server.log");
    return run;
}

TEST(PlayScript, EachFaultSwitchReachesTheContentServerAndTheSummaryTellsWhereTheRoadEnded)
{
    struct Case
    {
        const char* arguments;
        std::string inServerLog; // what the server's request log shows of the switch
        std::string inPlayerLog;
        std::string summary; // the start of the summary line's account of the end
    };
    const Case cases[] = {
        {"--fault unanswered:1", "not answered", "Notice error_network_1_title: error_network_1",
         "summary: reached the login scene's door"},
        {"--fault corrupt-pack:5", "corrupt bytes", "Notice error_network_1_title: error_network_5",
         "summary: reached the login scene's door"},
        {"--fault large-entry:7", "", "Road pack 7/20 unpacked: 2 files, 1048602 bytes",
         "summary: reached the login scene's door"},
        {"--frames 900 --fault corrupt-table:3", "corrupt bytes", "Road tables: a table could not be loaded",
         "summary: "},
        {"--frames 900 --fault unlisted-table:3", "", "Road tables: a table could not be loaded",
         "summary: stopped before the road's end, after \"Road tables:"},
        {"--pack-bytes 300000", "", "Road pack 20/20 unpacked", "summary: reached the login scene's door"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        const PlayRun run = Play(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.console;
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
} // namespace
