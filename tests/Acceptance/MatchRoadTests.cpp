// The main road to a match as scripts/play runs it, on the virtual clock (--fast) and on the build
// this test belongs to: the content server program with its game server, the player following the
// repository's default route by its touch input, from the login through the lobby, the story list,
// the match information, the partner and the team view's start, the match played by hand to its
// result, the result and the clear screen, back to the lobby, where the route ends the run. The
// test reads the script's output folder: the player's Road lines, the game server's request lines,
// the frames and the sound.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Support/TestFolders.h"

namespace fs = std::filesystem;

namespace
{
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Each of `expected` as a part of a line of `lines`, each after the one before; the first missing
// one is named.
::testing::AssertionResult InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected)
{
    size_t at = 0;
    for (const std::string& want : expected)
    {
        while (at < lines.size() && lines[at].find(want) == std::string::npos)
            ++at;
        if (at == lines.size())
            return ::testing::AssertionFailure() << "no line with \"" << want << "\" in its place";
        ++at;
    }
    return ::testing::AssertionSuccess();
}

std::string Starting(const std::vector<std::string>& lines, const std::string& start)
{
    std::string text;
    for (const std::string& line : lines)
        if (line.rfind(start, 0) == 0)
            text += line + "\n";
    return text;
}

struct PlayRun
{
    int exitCode = -1;
    std::string out;
    std::string summary;
    std::vector<std::string> player;
    std::vector<std::string> server;
};

// scripts/play with `options` on this build, its output in a fresh folder.
PlayRun Play(const std::string& options, const std::string& out)
{
    PlayRun run;
    run.out = out;
    const std::string command =
        "cd " KESTO_SOURCE_DIR " && KESTO_PLAY_PREBUILT=1 KESTO_BUILD_DIR=" KESTO_BUILD_DIR " KESTO_PLAY_OUT=" + out +
        " timeout -s KILL 600 bash scripts/play " + options + " > " + out + "/summary.txt 2>&1";
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.summary = ReadText(out + "/summary.txt");
    run.player = Lines(ReadText(out + "/player.log"));
    run.server = Lines(ReadText(out + "/content-server.log"));
    return run;
}

// The seed of the suite's runs, and the match lines it gives (regenerated only on purpose, from a
// run's player.log: its "Road match:" lines).
constexpr const char* kSeed = "7";
constexpr const char* kGoldenMatch = KESTO_SOURCE_DIR "/tests/Acceptance/golden/matchroad-seed7.txt";

// The known account's whole road on a new device with a fixed seed, run once for the suite.
class MatchRoad : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A first start on this device: nothing kept from an earlier run of the suite.
        s_Out = testfolders::SuitePath("play");
        fs::remove_all(s_Out);
        fs::create_directories(s_Out);
        s_Run = new PlayRun(Play("--fast --seed " + std::string(kSeed), s_Out));
    }
    static void TearDownTestSuite()
    {
        delete s_Run;
        s_Run = nullptr;
    }
    static std::string Road() { return Starting(s_Run->player, "Road ") + s_Run->summary; }

    static inline std::string s_Out;
    static inline PlayRun* s_Run = nullptr;
};

TEST_F(MatchRoad, TheRouteTapsItsWayThroughAWholeMatchBackToTheLobbyAndEndsWithExitZero)
{
    EXPECT_EQ(s_Run->exitCode, 0) << Road();
    EXPECT_TRUE(InOrder(
        s_Run->player,
        {"Road main menu: reached", "Road route: leftArrow on main tapped",
         "Road route: ContentButton_0 on main tapped", "Road route: ScrollItem0 on main tapped",
         "Road route: MatchListItem0 on main tapped", "Road route: BtnGo on main tapped",
         "Road route: FriendItem_0 on main tapped", "Road route: BtnStart on main tapped", "Loading scene Battle",
         "Road match: kick-off", "Road route: CommandShoot on CommandPanel tapped", "Road match: final score",
         "Road route: BattleResultPopup reached, the stretch's end", "Road route: MoveBtn on BattleResultPopup tapped",
         "Road route: BtnHome on BattleClearPopup tapped", "Loading scene main", "Road main menu: reached",
         "Road route: MatchListItem0 reached", "Road route: the route's end"}))
        << Road();
    EXPECT_NE(s_Run->summary.find("summary: reached the lobby after the match"), std::string::npos) << s_Run->summary;
    EXPECT_NE(s_Run->summary.find("result reports sent: 1"), std::string::npos) << s_Run->summary;
}

TEST_F(MatchRoad, NoScriptExceptionOnTheWay)
{
    // A match side short of its eleven cards, or a lobby screen kept past its scene, showed here as
    // an exception and a road that stood still.
    for (const std::string& line : s_Run->player)
        EXPECT_EQ(line.find("Exception"), std::string::npos) << line;
}

TEST_F(MatchRoad, TheGameServerHearsTheRoadsRequestsInOrder)
{
    EXPECT_TRUE(InOrder(s_Run->server,
                        {"game server: CS_LOGIN", "game server: CS_FRIEND_AND_RECOMMEND", "game server: CS_MATCH_START",
                         "game server: CS_LOADINGCOMPLETE", "game server: CS_MATCH_COMPLETE"}))
        << Starting(s_Run->server, "game server: ");
}

TEST_F(MatchRoad, TheSeedFixesTheMatchGoalForGoal)
{
    const std::string golden = ReadText(kGoldenMatch);
    ASSERT_FALSE(golden.empty()) << kGoldenMatch;
    const std::string first = Starting(s_Run->player, "Road match: ");
    EXPECT_EQ(first, golden) << Road();
    // A second device, the same seed: the same match, and the same result report's size.
    const std::string out = testfolders::NewFolder("play-again");
    const PlayRun again = Play("--fast --seed " + std::string(kSeed), out);
    EXPECT_EQ(again.exitCode, 0) << again.summary;
    EXPECT_EQ(Starting(again.player, "Road match: "), first) << again.summary;
    EXPECT_EQ(Starting(again.server, "game server: CS_MATCH_COMPLETE"),
              Starting(s_Run->server, "game server: CS_MATCH_COMPLETE"));
}

TEST_F(MatchRoad, TheRunLeavesFramesAndSound)
{
    size_t frames = 0;
    for (const auto& entry : fs::directory_iterator(s_Out + "/frames"))
        frames += entry.path().extension() == ".png" ? 1 : 0;
    EXPECT_GT(frames, 10u);
    std::error_code error;
    EXPECT_GT(fs::file_size(s_Out + "/audio.wav", error), 44u) << error.message();
}

TEST(MatchRoadOptions, ARouteThatCannotBeReadEndsThePlayerWithItsError)
{
    // Each route names the line at fault before the player starts.
    const struct
    {
        const char* text;
        int line;
    } cases[] = {
        {"main\n", 1},                                               // a screen without its button
        {"main BtnGo extra\n", 1},                                   // three words
        {"main quit\nmain BtnGo\n", 2},                              // a step after the end
        {"during BattleResultPopup\nCommandPanel CommandPass\n", 1}, // a stretch without its end
        {"main BtnGo\nend\n", 2},                                    // an end outside a stretch
        {"during BattleResultPopup\nend\n", 2},                      // a stretch with no button
        {"during BattleResultPopup\nCommandPanel -\nend\n", 2},      // a stretch only waiting
        {"during BattleResultPopup\nduring main\nend\n", 2},         // a stretch in a stretch
        {"main during\n", 1},                                        // "during" as a button
    };
    for (const auto& c : cases)
    {
        const std::string out = testfolders::NewFolder("bad-route");
        const std::string route = out + "/route.txt";
        std::ofstream(route) << c.text;
        const std::string command = std::string(KESTO_PLAYER) + " --route " + route + " > " + out + "/log.txt 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << c.text;
        const std::string at = route + " line " + std::to_string(c.line) + ": ";
        EXPECT_NE(ReadText(out + "/log.txt").find(at), std::string::npos) << c.text << ReadText(out + "/log.txt");
    }
}
TEST(MatchRoadOptions, ASeedThatIsNoWholeNumberEndsThePlayerWithItsError)
{
    for (const char* seed : {"abc", "-1", "7x", "4294967296"})
    {
        const std::string out = testfolders::NewFolder("bad-seed");
        const std::string command = std::string(KESTO_PLAYER) + " --seed '" + seed + "' > " + out + "/log.txt 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << seed;
        EXPECT_NE(ReadText(out + "/log.txt").find("--seed needs a whole number"), std::string::npos)
            << seed << ReadText(out + "/log.txt");
    }
}
} // namespace
