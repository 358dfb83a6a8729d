// The main road to a match as scripts/play runs it, on the virtual clock (--fast) and on the build
// this test belongs to: the content server program with its game server, the player following the
// repository's default route by its touch input, from the login through the lobby, the story list,
// the match information, the partner and the team view's start, the match played by hand to its
// result, the result and the clear screen, back to the lobby, where the route ends the run. The
// test reads the script's output folder: the player's Road lines, the game server's request lines,
// the frames and the sound.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/Support/PlayScriptRun.h"
#include "tests/Support/ReadPNG.h"
#include "tests/Support/RouteFrames.h"
#include "tests/Support/TestFolders.h"
#include "tools/servers/AccountFile.h"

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

using playscript::InOrder;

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

using routeframes::FrameAt;
using routeframes::kFrameEvery;
using routeframes::Rgb;
using routeframes::RouteTap;
using routeframes::ShareOf;
using routeframes::TapOf;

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
         "Road route: AlphaBtn on BattleClearPopup tapped", "Loading scene main", "Road main menu: reached",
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

TEST_F(MatchRoad, TheBattleAtlasIsMadeBeforeTheMatchAndTheSeasonThumbnailsComeBackAfterIt)
{
    // The loading screen's maker, read from its level, once gathered none of its widgets and waited
    // for card pictures that never come: the match then had neither atlas to draw its cards from.
    EXPECT_TRUE(InOrder(s_Run->player, {"Road route: BtnStart on main tapped",
                                        "Road battle atlas: ", "Loading scene Battle", "Road match: final score",
                                        "Road season thumbnails: loaded again, 2 atlases", "Loading scene main"}))
        << Road();
    for (const std::string& line : s_Run->player)
    {
        EXPECT_EQ(line.find("The battle atlas was not made"), std::string::npos) << line;
        EXPECT_EQ(line.find("The battle atlas could not be started"), std::string::npos) << line;
    }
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
    // A second device, the same seed: the same match, and the same bytes of the match's requests
    // (their digests in the server's lines).
    const std::string out = testfolders::NewFolder("play-again");
    const PlayRun again = Play("--fast --seed " + std::string(kSeed), out);
    EXPECT_EQ(again.exitCode, 0) << again.summary;
    EXPECT_EQ(Starting(again.player, "Road match: "), first) << again.summary;
    const std::string requests = Starting(s_Run->server, "game server: CS_MATCH");
    EXPECT_NE(requests.find("CS_MATCH_COMPLETE (24 bytes) match 1101 goals 1-0 digest "), std::string::npos)
        << requests;
    EXPECT_EQ(Starting(again.server, "game server: CS_MATCH"), requests);
}

TEST_F(MatchRoad, ASecondRunSignsTheSameAccountInAndPlaysTheNextMatch)
{
    // The first run: a new account database, the first story match played and won.
    EXPECT_TRUE(InOrder(s_Run->server, {"game server account: a new account database, 1 story records, 0 won",
                                        "game server: CS_MATCH_START (15 bytes) match 1101",
                                        "game server: CS_MATCH_COMPLETE (24 bytes) match 1101 goals 1-0"}))
        << Starting(s_Run->server, "game server");
    // The same device and account later: its home and the game server's account database as the
    // first run left them.
    const std::string out = testfolders::NewFolder("play-next");
    fs::copy(s_Out + "/home", out + "/home", fs::copy_options::recursive);
    for (const char* file : {"/account.db", "/account.db-wal", "/account.db-shm"})
        if (fs::exists(s_Out + file))
            fs::copy_file(s_Out + file, out + file);
    const PlayRun next = Play("--fast --seed " + std::string(kSeed), out);
    EXPECT_EQ(next.exitCode, 0) << next.summary;
    EXPECT_TRUE(InOrder(next.server, {"game server player: Kesto",
                                      "game server account: the account database's, 2 story records, 1 won",
                                      "game server: CS_LOGIN", "game server: CS_MATCH_START (15 bytes) match 1102",
                                      "game server: CS_MATCH_COMPLETE (24 bytes) match 1102"}))
        << Starting(next.server, "game server");
    for (const std::string& line : next.server)
        EXPECT_EQ(line.find("CS_SET_NICKNAME"), std::string::npos) << "the account has its nickname: " << line;
    std::string error;
    const std::optional<servers::AccountState> account = servers::ReadAccountDatabase(out + "/account.db", error);
    ASSERT_TRUE(account.has_value()) << error;
    EXPECT_EQ(account->nickname, "Kesto");
    std::vector<std::pair<int32_t, int>> records;
    for (const game::BasicMatch& match : account->matches)
        records.emplace_back(match.MatchId, match.MatchStatus);
    // The second match's result depends on the engine: won, it opens the third.
    const bool won = Starting(next.player, "Road match: final score").find(", won") != std::string::npos;
    const std::vector<std::pair<int32_t, int>> expected =
        won ? std::vector<std::pair<int32_t, int>>{{1101, 1}, {1102, 1}, {1103, 0}}
            : std::vector<std::pair<int32_t, int>>{{1101, 1}, {1102, 0}};
    EXPECT_EQ(records, expected) << Starting(next.player, "Road match: ");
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

// The lines of `lines` that start with `start`.
size_t Count(const std::vector<std::string>& lines, const std::string& start)
{
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; }));
}

// A new player: the nickname box, then the tutorial over the lobby, which the default route taps
// through (the select screen's start, the event match's story skipped, the coach's captions in
// the event match the tutorial starts, its kick-off pass and twice the skill and its OK through the
// tutorial's holes, the match played by hand and home; the story of the tutorial's first match
// skipped, the coach's way to the battle page, the story's first chapter and the chapter's second
// match, the only one its hole leaves open; that match with its captions and the commands through
// their holes, played by hand to its result and home; the enchantment on the card screens, the
// second match's story skipped, the gacha's draw and its result, the closing words, where the course
// completes at its last step, once) and ends in the lobby's story list with the tutorial complete on
// the account. A second new device with the same seed plays the same matches with the same request
// bytes. The two devices play side by side, each on its own world.
TEST(MatchRoadFresh, ANewPlayerTapsThroughTheTutorialToTheFirstMatchAndTheSameSeedPlaysItAlike)
{
    const std::string outs[2] = {testfolders::NewFolder("fresh"), testfolders::NewFolder("fresh")};
    PlayRun runs[2];
    {
        std::thread second([&] { runs[1] = Play("--fast --fresh --seed " + std::string(kSeed), outs[1]); });
        runs[0] = Play("--fast --fresh --seed " + std::string(kSeed), outs[0]);
        second.join();
    }
    std::string firstMatch;
    std::string firstRequests;
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run == 0 ? "the first device" : "the second device");
        const std::string& out = outs[run];
        const PlayRun& fresh = runs[run];
        const std::string road = Starting(fresh.player, "Road ") + fresh.summary;
        EXPECT_EQ(fresh.exitCode, 0) << road;
        // The route picks the first player itself: no start-up tap lands on the select screen
        // between its coming and the route's look (one picked the left player, whose buttons the
        // route does not tap, and the run stalled there).
        EXPECT_TRUE(InOrder(fresh.player, {"Road main menu: reached",
                                           "Road route: BtnMainRight on STEP_CHARACTER_SEL(Clone) tapped",
                                           "Road route: BtnRightSelect on STEP_CHARACTER_SEL(Clone) tapped",
                                           "Road route: SkipBtnClick on StoryEventMenu(Clone) tapped",
                                           "Road route: TT_DescLeft on TT_DescLeft tapped",
                                           "Road route: CommandPass on CommandPanel tapped",
                                           "Road match: kick-off",
                                           "Road route: CommandSkill on CommandPanel tapped",
                                           "Road route: UseBtn on CardInfoPopup tapped",
                                           "Road route: CommandSkill on CommandPanel tapped",
                                           "Road route: UseBtn on CardInfoPopup tapped",
                                           "Road match: final score",
                                           "Road route: BtnHome on BattleClearPopup tapped",
                                           "Road route: SkipBtnClick on StoryEventMenu(Clone) tapped",
                                           "Road route: TT_DescLeft on TT_DescLeft tapped",
                                           "Road route: leftArrow on main tapped",
                                           "Road route: ContentButton_0 reached, the stretch's end",
                                           "Road route: ContentButton_0 on main tapped",
                                           "Road route: ScrollItem0 on main tapped",
                                           "Road route: MatchListItem1 on main tapped",
                                           "Road route: BtnGo on main tapped",
                                           "Road route: FriendItem_0 on main tapped",
                                           "Road route: BtnStart on main tapped",
                                           "Road route: CommandPass on CommandPanel tapped",
                                           "Road match: kick-off",
                                           "Road route: CommandSkill on CommandPanel tapped",
                                           "Road route: UseBtn on CardInfoPopup tapped",
                                           "Road match: final score",
                                           "Road route: BtnCardManage on main tapped",
                                           "Road route: EnchantBtn on CardManageSubMenu tapped",
                                           "Road route: Content0 on CardManagePanel tapped",
                                           "Road route: MainBtn on CardManagePopup tapped",
                                           "on CardManagePanel tapped",
                                           "Road route: EnchantBtn on EnchantPage tapped",
                                           "Road route: BackBtn on CardManagePanel tapped",
                                           "Road route: SkipBtnClick on StoryEventMenu(Clone) tapped",
                                           "Road route: rightArrow on main tapped",
                                           "Road route: BtnGacha on main tapped",
                                           "Road route: Go1 on GachaScenePanel tapped",
                                           "Road route: PerformPage on PerformPage tapped",
                                           "Road route: PrevBtn on GachaScenePanel tapped",
                                           "PartytrackManager.SendEventClearTutorial",
                                           "Road route: MatchListItem0 reached",
                                           "Road route: the route's end"}))
            << road;
        // The course completes once, at its last step, and the ad-tracking service hears of it once.
        EXPECT_EQ(Count(fresh.player, "PartytrackManager.SendEventClearTutorial"), 1u) << road;
        EXPECT_NE(fresh.summary.find("summary: reached the lobby after the match"), std::string::npos) << fresh.summary;
        EXPECT_TRUE(InOrder(fresh.server,
                            {"game server: CS_SET_NICKNAME", "game server: CS_TUTORIAL",
                             "game server: CS_MATCH_START (15 bytes) match 10000",
                             "game server: CS_MATCH_COMPLETE (24 bytes) match 10000",
                             "game server: CS_MATCH_START (15 bytes) match 10101",
                             "game server: CS_MATCH_COMPLETE (24 bytes) match 10101",
                             "game server: CS_TUTORIAL (14 bytes) value 75 ", "game server: CS_ENCHANT (78 bytes)",
                             "game server: CS_TUTORIAL (14 bytes) value 90 ", "game server: CS_GACHA_PAGE (6 bytes)",
                             "game server: CS_GACHA (18 bytes)", "game server: CS_TUTORIAL (14 bytes) value 98 ",
                             "game server: CS_TUTORIAL (14 bytes) value 102 ",
                             "game server: CS_TUTORIAL (14 bytes) value 10000 "}))
            << Starting(fresh.server, "game server");
        EXPECT_EQ(Count(fresh.server, "game server: CS_TUTORIAL (14 bytes) value 10000 "), 1u)
            << Starting(fresh.server, "game server");
        EXPECT_EQ(Count(fresh.server, "game server: CS_GACHA (18 bytes)"), 1u) << "the tutorial's draw is made once";
        std::string error;
        const std::optional<servers::AccountState> account = servers::ReadAccountDatabase(out + "/account.db", error);
        ASSERT_TRUE(account.has_value()) << error;
        EXPECT_EQ(account->tutorial, 10000) << "the course ran to its end";
        for (const std::string& line : fresh.player)
            EXPECT_EQ(line.find("Exception"), std::string::npos) << line;
        const std::string match = Starting(fresh.player, "Road match: ");
        const std::string requests = Starting(fresh.server, "game server: CS_MATCH");
        if (run == 0)
        {
            firstMatch = match;
            firstRequests = requests;
            continue;
        }
        EXPECT_EQ(match, firstMatch);
        EXPECT_EQ(requests, firstRequests);
    }
}

// The colours of the road's screens as its frames show them.
constexpr Rgb kStoryRow{51, 61, 91};         // a match row of the story list (its dark plate)
constexpr Rgb kStartButton{242, 153, 38};    // the team view's start button
constexpr Rgb kSlotPicture{175, 96, 164};    // the keeper's thumbnail ("20011_CI") on its slot of the team view
constexpr Rgb kPitch{46, 140, 62};           // the pitch
constexpr Rgb kGoalRewardBox{204, 77, 230};  // the goal popup's box of the match's 5-star drop ("gotchaBox_4")
constexpr Rgb kResultPicture{179, 157, 166}; // the result's card picture: the scorer's thumbnail ("20006_CI")
constexpr Rgb kBoxButton{77, 217, 115};      // a message box's button
constexpr Rgb kBoxBackdrop{237, 242, 255};   // a message box's panel

TEST_F(MatchRoad, EachScreenShowsItsWidgetsWhereThePersonTapsAndTheGoalShowsOnThePitch)
{
    // Each screen in the frame before the route's tap on it (the tap came once its button had
    // stood half a second), its widgets at their places.
    const struct
    {
        const char* name;
        const char* button;
        const char* screen;
        // A point of the game view and the colour around it: the tapped button's own, or another
        // widget's of the same screen (-1: the tap's point).
        int x, y;
        Rgb colour;
        double share; // at least
    } cases[] = {
        {"the lobby's story list: the first match row", "MatchListItem0", "main", -1, -1, kStoryRow, 0.8},
        {"the team view: its start button", "BtnStart", "main", -1, -1, kStartButton, 0.8},
        // A card's picture is its colour around a portrait's face, so a little less of it is the colour.
        {"the team view: the keeper's slot shows its card's picture", "BtnStart", "main", 284, 235, kSlotPicture, 0.6},
        {"the pitch beside the command panel", "CommandShoot", "CommandPanel", 100, 160, kPitch, 0.9},
        {"the result: the card's picture", "MoveBtn", "BattleResultPopup", 174, 115, kResultPicture, 0.6},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RouteTap tap = TapOf(s_Run->player, c.button, c.screen);
        ASSERT_GT(tap.tick, 0) << Road();
        const PNGPixels frame = FrameAt(s_Out, tap.tick);
        ASSERT_GT(frame.width, 0) << "no frame before tick " << tap.tick;
        const int x = c.x < 0 ? tap.x : c.x;
        const int y = c.y < 0 ? tap.y : c.y;
        EXPECT_GE(ShareOf(frame, x, y, 6, c.colour), c.share) << "at " << x << "," << y << ", tick " << tap.tick;
    }
    // The goal: its popup with the box of the card the match drops stands over the pitch in a frame
    // after the shot and before the result's close, where the frame of the shot shows none.
    const RouteTap shot = TapOf(s_Run->player, "CommandShoot", "CommandPanel");
    const RouteTap close = TapOf(s_Run->player, "MoveBtn", "BattleResultPopup");
    ASSERT_GT(shot.tick, 0) << Road();
    ASSERT_GT(close.tick, shot.tick) << Road();
    constexpr int kBoxX = 374;
    constexpr int kBoxY = 190;
    EXPECT_LT(ShareOf(FrameAt(s_Out, shot.tick), kBoxX, kBoxY, 6, kGoalRewardBox), 0.2);
    bool shown = false;
    for (long tick = shot.tick + kFrameEvery; tick <= close.tick && !shown; tick += kFrameEvery)
        shown = ShareOf(FrameAt(s_Out, tick), kBoxX, kBoxY, 6, kGoalRewardBox) >= 0.8;
    EXPECT_TRUE(shown) << "no goal popup between ticks " << shot.tick << " and " << close.tick;
}

// The result report the player keeps until its answer comes (its preferences' hexadecimal frame),
// empty when none waits.
std::string StoredResult(const std::string& out)
{
    const std::string prefs = ReadText(out + "/home/Library/Preferences/KestoPlayerPrefs.json");
    const size_t key = prefs.find("SendFailMatchComplete\"");
    if (key == std::string::npos)
        return {};
    const size_t value = prefs.find("\"value\": \"", key);
    if (value == std::string::npos)
        return {};
    const size_t start = value + std::string("\"value\": \"").size();
    return prefs.substr(start, prefs.find('"', start) - start);
}

// scripts/play with `options` into `out`, its player killed (SIGKILL) once `file` of the run holds
// lines with each of `lines` in order, or left to end by itself when that never comes. `killed`
// tells whether it was killed.
PlayRun PlayKilledAt(const std::string& options, const std::string& out, const std::string& file,
                     const std::vector<std::string>& lines, bool& killed)
{
    constexpr int kLooks = 6000; // ten minutes, a tenth of a second apart
    return playscript::PlayKilledWhen(
        [&] { return Play(options, out); },
        [&] { return static_cast<bool>(InOrder(Lines(ReadText(out + "/" + file)), lines)); },
        [&] { return std::vector<pid_t>{playscript::PlayerOf(out)}; }, kLooks, killed);
}

// The next start on the device of `out`, the server sound again: the kept report goes once, at
// the lobby's start, before the next match; the account had taken it, so that match is the
// story's second; the report is no longer kept.
void ExpectTheKeptReportSentOnceAtTheNextStart(const std::string& out)
{
    const PlayRun next = Play("--fast --seed " + std::string(kSeed), out);
    EXPECT_EQ(next.exitCode, 0) << next.summary;
    EXPECT_TRUE(InOrder(next.server, {"game server: CS_LOGIN", "game server: CS_MATCH_COMPLETE (24 bytes) match 1101",
                                      "game server: CS_MATCH_START (15 bytes) match 1102",
                                      "game server: CS_MATCH_COMPLETE (24 bytes) match 1102"}))
        << Starting(next.server, "game server");
    EXPECT_EQ(Count(next.server, "game server: CS_MATCH_COMPLETE (24 bytes) match 1101"), 1u)
        << Starting(next.server, "game server");
    EXPECT_EQ(StoredResult(out), "");
}

// The default route up to the team view's start, then the match played by its own stretch (the
// same choices) until the network error box stands, its yes button, the title's touch, the package
// box the lobby opens by itself at the new login's arrival (over the rest), the box of the kept
// result's answer in the lobby (its reward popup), and the end: the route of a person whose result
// is never answered.
std::string RouteThroughTheErrorBox(const std::string& out)
{
    const std::vector<std::string> lines = Lines(ReadText(KESTO_SOURCE_DIR "/scripts/play.route"));
    std::string route;
    auto line = lines.begin();
    for (; line != lines.end() && *line != "during BattleResultPopup"; ++line)
        route += *line + "\n";
    route += "during NetworkMsgBox(Clone)\n";
    for (++line; line != lines.end() && *line != "end"; ++line)
        route += *line + "\n";
    route += "BattleResultPopup MoveBtn\nMsgBoxReqFriend BtnNo\nBattleClearPopup BtnHome\nend\n"
             "NetworkMsgBox(Clone) BtnYes\nBtnScreen BtnScreen\nMsgBox1YearPackage BtnClose\n"
             "MainMatchRewardPopup(Clone) BtnOk\nmain quit\n";
    const std::string path = out + "/error-box.route";
    std::ofstream(path) << route;
    return path;
}

// The game server failing along the match: each fault ends in the player's own handling, the
// result is never lost and the account takes it once.
TEST(MatchRoadFaults, EachFaultOfTheGameServerEndsAsThePlayerHandlesItAndTheResultCountsOnce)
{
    const struct
    {
        const char* fault;
        // Whether the report's first answer comes; otherwise the error box's way signs in again.
        bool answeredInTheRun;
        std::vector<std::string> serverInOrder;
        std::vector<std::string> playerInOrder;
        // What the player's log never shows (none: empty).
        std::string notInPlayer;
    } cases[] = {
        // The connection closes as the match starts: the match is played, the player logs in again
        // (CS_DUMMY_LOGIN) and sends the result, which is answered.
        {"dropped-in-match:1",
         true,
         {"game server fault: dropped-in-match for 1", "game server: CS_MATCH_START (15 bytes) match 1101",
          "game server: CS_LOADINGCOMPLETE", "game server: CS_DUMMY_LOGIN",
          "game server: CS_MATCH_COMPLETE (24 bytes) match 1101 goals 1-0"},
         {"Road match: final score", "Road route: BattleResultPopup reached", "Road route: the route's end"}},
        // The answer never comes: the watchdog ends the session after its five seconds with the
        // network error box over the pitch; its button goes back to the title, whose touch signs
        // the account in again to the lobby, which sends the kept report once more, and this time
        // its answer comes. An answer that cannot be read opens the same box at once, saying so
        // (not that the server does not answer), and goes on the same way.
        {"unanswered-result:1",
         false,
         {"game server fault: unanswered-result for 1", "game server: CS_MATCH_COMPLETE (24 bytes) match 1101",
          "game server: CS_LOGIN", "game server: CS_MATCH_COMPLETE (24 bytes) match 1101"},
         {"Road match: final score", "No reply from the game server within 5 seconds; the session ends",
          "Road route: NetworkMsgBox(Clone) reached", "Road route: BtnYes on NetworkMsgBox(Clone) tapped",
          "Loading scene Login", "Road route: BtnScreen on BtnScreen tapped", "Road main menu: reached",
          "Road route: BtnOk on MainMatchRewardPopup(Clone) tapped", "Road route: the route's end"}},
        {"malformed-result:1",
         false,
         {"game server fault: malformed-result for 1", "game server: CS_MATCH_COMPLETE (24 bytes) match 1101",
          "game server: CS_LOGIN", "game server: CS_MATCH_COMPLETE (24 bytes) match 1101"},
         {"Road match: final score", "The awaited reply SC_MATCH_COMPLETE could not be read; the session ends",
          "Road route: NetworkMsgBox(Clone) reached", "Road route: BtnYes on NetworkMsgBox(Clone) tapped",
          "Loading scene Login", "Road route: BtnScreen on BtnScreen tapped", "Road main menu: reached",
          "Road route: BtnOk on MainMatchRewardPopup(Clone) tapped", "Road route: the route's end"},
         "No reply from the game server"},
    };
    // The faults' runs go side by side, each on its own world.
    constexpr size_t kCases = std::size(cases);
    std::string outs[kCases];
    PlayRun runs[kCases];
    {
        std::vector<std::thread> players;
        for (size_t i = 0; i < kCases; ++i)
        {
            outs[i] = testfolders::NewFolder("fault");
            // A run whose answer never comes follows the route of a person who taps the error box.
            std::string options = "--fast --seed " + std::string(kSeed) + " --fault " + cases[i].fault;
            if (!cases[i].answeredInTheRun)
                options += " --route " + RouteThroughTheErrorBox(outs[i]);
            players.emplace_back([&runs, &outs, i, options] { runs[i] = Play(options, outs[i]); });
        }
        for (std::thread& player : players)
            player.join();
    }
    for (size_t i = 0; i < kCases; ++i)
    {
        const auto& c = cases[i];
        const std::string& out = outs[i];
        const PlayRun& run = runs[i];
        SCOPED_TRACE(c.fault);
        EXPECT_EQ(run.exitCode, 0) << run.summary;
        EXPECT_TRUE(InOrder(run.server, c.serverInOrder)) << Starting(run.server, "game server");
        EXPECT_TRUE(InOrder(run.player, c.playerInOrder)) << Starting(run.player, "Road ") << run.summary;
        EXPECT_EQ(Count(run.server, "game server: CS_MATCH_COMPLETE"), c.answeredInTheRun ? 1u : 2u)
            << Starting(run.server, "game server");
        for (const std::string& line : run.player)
        {
            EXPECT_EQ(line.find("Exception"), std::string::npos) << line;
            if (!c.notInPlayer.empty())
            {
                EXPECT_EQ(line.find(c.notInPlayer), std::string::npos) << line;
            }
        }
        if (c.answeredInTheRun)
        {
            EXPECT_EQ(StoredResult(out), "") << "the answered report is no longer kept";
            continue;
        }
        // The box over the pitch in the frame before its button's tap: its panel and its button.
        const RouteTap yes = TapOf(run.player, "BtnYes", "NetworkMsgBox(Clone)");
        ASSERT_GT(yes.tick, 0) << Starting(run.player, "Road ");
        const PNGPixels box = FrameAt(out, yes.tick);
        EXPECT_GE(ShareOf(box, yes.x, yes.y, 6, kBoxButton), 0.5) << "the box's button at tick " << yes.tick;
        EXPECT_GE(ShareOf(box, 284, 180, 6, kBoxBackdrop), 0.8) << "the box's panel at tick " << yes.tick;
        // The account took the result once: the first match won, the second open.
        EXPECT_EQ(StoredResult(out), "") << "the report answered after the new login is no longer kept";
        std::string error;
        const std::optional<servers::AccountState> account = servers::ReadAccountDatabase(out + "/account.db", error);
        ASSERT_TRUE(account.has_value()) << error;
        std::vector<std::pair<int32_t, int>> records;
        for (const game::BasicMatch& match : account->matches)
            records.emplace_back(match.MatchId, match.MatchStatus);
        EXPECT_EQ(records, (std::vector<std::pair<int32_t, int>>{{1101, 1}, {1102, 0}}));
    }
}

TEST(MatchRoadFaults, APlayerKilledWhileItsResultWaitsSendsItOnceAtTheNextStart)
{
    const std::string out = testfolders::NewFolder("killed");
    bool wasKilled = false;
    // Killed once the server has the report (the player has kept it before sending).
    const PlayRun killed = PlayKilledAt("--fast --seed " + std::string(kSeed) + " --fault unanswered-result:1", out,
                                        "content-server.log", {"game server: CS_MATCH_COMPLETE"}, wasKilled);
    ASSERT_TRUE(wasKilled) << killed.summary;
    EXPECT_NE(killed.exitCode, 0) << killed.summary;
    EXPECT_NE(killed.summary.find("summary: stopped before the road's end"), std::string::npos) << killed.summary;
    EXPECT_NE(StoredResult(out), "") << "the report is kept through the kill";
    ExpectTheKeptReportSentOnceAtTheNextStart(out);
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
        {"shot main\n", 1},                                          // a shot without its screen
        {"shot lobby main extra\n", 1},                              // a shot of four words
        {"shot Lobby main\n", 1},                                    // a shot's name in capitals
        {"shot ../lobby main\n", 1},                                 // a shot's name as a path
        {"shot -lobby main\n", 1},                                   // a shot's name as an option
        {"shot lobby main\nshot lobby MailPanel\n", 2},              // a second shot of one name
        {"during main\nshot lobby main\nend\n", 2},                  // a shot in a stretch
        {"section\n", 1},                                            // a section without its name
        {"section home extra\n", 1},                                 // a section of three words
        {"during main\nsection home\nend\n", 2},                     // a section in a stretch
        {"main quit\nsection home\n", 2},                            // a section after the end
        {"until main Lock\nmain BtnGo\nagain\n", 1},                 // a repeat without its bound
        {"until main Lock 0\nmain BtnGo\nagain\n", 1},               // a repeat of no round
        {"until main Lock 100\nmain BtnGo\nagain\n", 1},             // a bound past 99
        {"until main Lock x3\nmain BtnGo\nagain\n", 1},              // a bound that is no number
        {"until main Lock 3\nmain BtnGo\n", 1},                      // a repeat without its again
        {"main BtnGo\nagain\n", 2},                                  // an again outside a repeat
        {"until main Lock 3\nagain\n", 2},                           // a repeat of nothing
        {"until main Lock 3\nuntil main Key 2\n", 2},                // a repeat in a repeat
        {"until main Lock 3\nshot lobby main\nagain\n", 2},          // a shot in a repeat
        {"until main Lock 3\nsection home\nagain\n", 2},             // a section in a repeat
        {"until main Lock 3\nmain quit\nagain\n", 2},                // a quit in a repeat
        {"during main\nuntil main Lock 3\nend\n", 2},                // a repeat in a stretch
        {"until main Lock 3\nduring main\nagain\nend\n", 3},         // an again in a stretch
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
// A repeat's rounds: one whose object already stands on its screen ends at once and the route goes
// on after it; one whose object never comes gives its section up after its bound, naming the
// object, and the next section is followed.
TEST(MatchRoadOptions, ARepeatEndsWhenItsObjectStandsAndGivesItsSectionUpAfterItsRounds)
{
    const std::string out = testfolders::NewFolder("repeat");
    const std::string route = out + "/repeat.route";
    std::ofstream(route) << "section shown\nuntil main MainSceneRoot 2\nmain -\nagain\n"
                            "section missing\nuntil main NoSuchControl 2\nmain -\nagain\n"
                            "section after\nmain -\n";
    const PlayRun run = Play("--fast --route " + route + " --frames 6000", out);
    EXPECT_NE(run.exitCode, 0) << run.summary;
    EXPECT_TRUE(InOrder(run.player,
                        {"Road route: MainSceneRoot under main stands after 0 round(s), the repeat's end (step 2/10)",
                         "Road route: section missing (step 5/10)",
                         "Road route: NoSuchControl under main not yet shown: round 1 of at most 2 (step 6/10)",
                         "Road route: NoSuchControl under main not yet shown: round 2 of at most 2 (step 6/10)",
                         "Road route: section missing: NoSuchControl under main not reached within 2 round(s) "
                         "(step 6/10), on to the next section",
                         "Road route: section after (step 9/10)", "Road route: main reached (step 10/10)",
                         "Road route: the route's end"}))
        << Starting(run.player, "Road route");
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

// A route of `text` in a file of `out`.
std::string RouteFile(const std::string& out, const std::string& text)
{
    const std::string path = out + "/faults.route";
    std::ofstream(path) << text;
    return path;
}

// The lobby's first tap answers: a route whose first step is a stretch taps the card button at its
// first look after the lobby stands, once (a second tap would hide a lost first one). The start-up's
// own taps, which press the download prompt's and the login's buttons before the lobby, once went on
// until the route's first tap and fell on its tick, so the card screen never opened. The package box
// and the day's calendar the lobby opens at its arrival are closed as they come: their backdrop and
// shade take the taps that miss them.
TEST(MatchRoadGameFaults, TheCardButtonTappedAsTheLobbyStandsOpensTheCardScreen)
{
    const std::string out = testfolders::NewFolder("first-tap");
    const std::string route =
        RouteFile(out, "during CardManageSubMenu\nMsgBox1YearPackage BtnClose once\nDailyEventPopup BtnClose once\n"
                       "main BtnCardManage once\nend\nCardManageSubMenu quit\n");
    const PlayRun run = Play("--fast --route " + route + " --frames 3000", out);
    EXPECT_EQ(run.exitCode, 0) << run.summary;
    EXPECT_TRUE(InOrder(run.player,
                        {"Road main menu: reached", "Road route: BtnCardManage on main tapped",
                         "Road route: CardManageSubMenu reached, the stretch's end", "Road route: the route's end"}))
        << Starting(run.player, "Road ");
    EXPECT_NE(run.summary.find("summary: reached the route's end"), std::string::npos) << run.summary;
}

// The campaign goes on past its first league: an account that has won the second league's first
// match plays it again from the story list (the route's first match row): its match information
// shows the match's missions and the Battle button, and the match is played to its result.
TEST(MatchRoadGameFaults, TheSecondLeaguesFirstMatchIsPlayedFromTheStoryList)
{
    const std::string out = testfolders::NewFolder("second-league");
    servers::AccountState account;
    account.nickname = "Kesto";
    account.tutorial = 10000;
    for (const auto& [id, status] : {std::pair<int32_t, uint8_t>{1101, 1}, {1102, 1}, {1103, 0}})
    {
        game::BasicMatch match{};
        match.MatchId = id;
        match.MatchStatus = status;
        account.matches.push_back(match);
    }
    ASSERT_TRUE(servers::WriteAccountFile(out + "/account.json", account));
    const PlayRun run = Play("--fast --seed " + std::string(kSeed), out);
    EXPECT_EQ(run.exitCode, 0) << run.summary;
    // The account file beside the world's database is imported once, its records with it.
    EXPECT_TRUE(
        InOrder(run.server, {"imported (it is kept as " + out + "/account.json.imported), 3 story records, 2 won",
                             "game server: CS_MATCH_START (15 bytes) match 1102",
                             "game server: CS_MATCH_COMPLETE (24 bytes) match 1102"}))
        << Starting(run.server, "game server") << Starting(run.player, "Road ");
}

// Back from a match, the next one started at once: the default road up to the lobby its clear
// screen leads back to, then, as the lobby stands, the story list's match row, the match
// information's go button, the partner and the team view's start tapped as soon as each takes a
// touch, while the loads of the lobby's arrival may still run; the start's level load goes in
// behind them and the second match comes and is played to its result. (A level load asked for
// while the loading screen's own load waited to be let in hung the player; no touch reaches a match
// start while that screen shows. The match acceptances, which ask for the battle while it shows,
// and the preload manager's test show that fault.)
TEST(MatchRoadAgain, BackFromAMatchTheNextStartTappedAtOnceReachesTheNextMatch)
{
    const std::string out = testfolders::NewFolder("again");
    std::string route;
    for (const std::string& line : Lines(ReadText(KESTO_SOURCE_DIR "/scripts/play.route")))
    {
        if (line == "MatchListItem0 quit")
            break;
        route += line + "\n";
    }
    // The league's standings (with the finished league's reward box) and the day's package box the
    // lobby opens back from a match (the box's backdrop takes every tap that misses it) are closed as
    // they come; a finished league's standings leave the story list on its chapters, whose newest row
    // shows its matches.
    route += "during BtnStart\nMsgBoxReward BtnConfirm\nMatchRankingPopup BtnOk\nMsgBox1YearPackage BtnClose once\n"
             "MsgBoxDailyPackage BtnClose once\nMsgBoxDailyPackage BtnYes once\nmain MatchListItem0 once\n"
             "main BtnGo once\nmain FriendItem_0 once\nmain ScrollItem0 once\nend\n"
             "main BtnStart\n"
             "during BattleResultPopup\nCommandPanel CommandShoot\nCommandPanel CommandAttack\n"
             "CommandPanel CommandPass\nCommandPanel CommandWait\nCommandPanel CommandSkill\nCardInfoPopup UseBtn\n"
             "end\nBattleResultPopup quit\n";
    const PlayRun run = Play("--fast --seed " + std::string(kSeed) + " --route " + RouteFile(out, route), out);
    EXPECT_EQ(run.exitCode, 0) << run.summary;
    EXPECT_TRUE(InOrder(run.player, {"Road route: BtnStart on main tapped", "Loading scene Battle",
                                     "Road match: final score", "Road route: AlphaBtn on BattleClearPopup tapped",
                                     "Loading scene main", "Road main menu: reached",
                                     "Road route: MatchListItem0 on main tapped", "Road route: BtnGo on main tapped",
                                     "Road route: FriendItem_0 on main tapped", "Road route: BtnStart on main tapped",
                                     "Loading scene Battle", "Road match: kick-off", "Road match: final score",
                                     "Road route: BattleResultPopup reached", "Road route: the route's end"}))
        << Starting(run.player, "Road ") << run.summary;
    EXPECT_TRUE(InOrder(run.server, {"game server: CS_MATCH_START", "game server: CS_MATCH_COMPLETE",
                                     "game server: CS_MATCH_START", "game server: CS_MATCH_COMPLETE"}))
        << Starting(run.server, "game server");
}

// The default route without the taps of `dropped` (every line equal to one of them), in a file of
// `out`: the route of a person who stops where the tutorial waits for one of them. Outside a
// match's play the tutorial moves on only by the taps it waits for, so a player killed once its
// route stands there waiting (its "still waiting" line) has saved the same steps however late the
// kill comes.
std::string RouteStoppingAt(const std::string& out, const std::vector<std::string>& dropped)
{
    std::string route;
    for (const std::string& line : Lines(ReadText(KESTO_SOURCE_DIR "/scripts/play.route")))
        if (std::find(dropped.begin(), dropped.end(), line) == dropped.end())
            route += line + "\n";
    const std::string path = out + "/stopping.route";
    std::ofstream(path) << route;
    return path;
}

// A new player's run ended inside the tutorial (the player killed in the event match, at the
// coach's first caption before the kick-off, where the person stopped touching the captions: the
// match waits for the touch, so the server keeps the saved step 3 and no later save comes before
// the kill, however late it falls). The next start on that device asks in the lobby whether to go
// on; the default route answers as a person would, with the question's "OK", and the course goes on
// from the kept step: the event match is built and played anew, and the course on through the
// tutorial's first match to its end; the road ends with exit code 0. The account never asks for a
// reset of its tutorial.
TEST(MatchRoadResume, ARunEndedInsideTheTutorialGoesOnAtTheNextStartByTheRoutesAnswer)
{
    const std::string out = testfolders::NewFolder("resume");
    bool killed = false;
    const PlayRun first =
        PlayKilledAt("--fast --fresh --seed " + std::string(kSeed) + " --route " +
                         RouteStoppingAt(out, {"TT_DescLeft TT_DescLeft", "TT_TouchScreen TT_TouchScreen"}),
                     out, "player.log", {"Loading scene Battle", "Road route: still waiting for a button"}, killed);
    ASSERT_TRUE(killed) << Starting(first.player, "Road ") << first.summary;
    std::string error;
    const std::optional<servers::AccountState> kept = servers::ReadAccountDatabase(out + "/account.db", error);
    ASSERT_TRUE(kept.has_value()) << error;
    EXPECT_EQ(kept->tutorial, 3) << "the event match's step is the one the server keeps";

    const PlayRun next = Play("--fast --seed " + std::string(kSeed), out);
    const std::string road = Starting(next.player, "Road ") + next.summary;
    EXPECT_EQ(next.exitCode, 0) << road;
    EXPECT_TRUE(InOrder(next.player, {"Road main menu: reached", "Road route: Btn1st on MsgBox2Btn tapped",
                                      "Loading scene Battle", "Road route: CommandPass on CommandPanel tapped",
                                      "Road match: final score", "Road route: BtnHome on BattleClearPopup tapped",
                                      "Road route: leftArrow on main tapped", "Road route: BtnStart on main tapped",
                                      "Road match: final score", "Road route: the route's end"}))
        << road;
    EXPECT_EQ(Count(next.player, "Road route: BtnRightSelect on STEP_CHARACTER_SEL(Clone) tapped"), 0u)
        << "the course does not start over";
    EXPECT_TRUE(InOrder(next.server, {"game server: CS_LOGIN", "game server: CS_TUTORIAL",
                                      "game server: CS_MATCH_START (15 bytes) match 10000",
                                      "game server: CS_MATCH_COMPLETE (24 bytes) match 10000",
                                      "game server: CS_MATCH_START (15 bytes) match 10101"}))
        << Starting(next.server, "game server");
    EXPECT_EQ(Count(next.server, "game server: CS_TUTORIAL_RESET"), 0u) << Starting(next.server, "game server");
    const std::optional<servers::AccountState> after = servers::ReadAccountDatabase(out + "/account.db", error);
    ASSERT_TRUE(after.has_value()) << error;
    EXPECT_EQ(after->tutorial, 10000) << "the resumed course ran to its end";
}

// A new player's run ended in the tutorial's last part, after its draw (the player killed while the
// draw's result is shown, where the person stopped before the gacha screen's back button, which
// the next step waits for: the server keeps the saved step 98, and no later save comes before the
// kill, however late it falls). The next start goes on by the
// route's "OK" from there: in the lobby the gacha's step moves on to the closing words, so no draw
// is made again; the course completes once, and the road goes on to a story match and ends with exit
// code 0.
TEST(MatchRoadResume, ARunEndedAfterTheTutorialsDrawGoesOnToItsClosingWordsWithoutDrawingAgain)
{
    const std::string out = testfolders::NewFolder("resume-draw");
    bool killed = false;
    const PlayRun first = PlayKilledAt(
        "--fast --fresh --seed " + std::string(kSeed) + " --route " +
            RouteStoppingAt(out, {"GachaScenePanel PrevBtn once"}),
        out, "player.log", {"Road route: CloseBtn on CardInfoPopup tapped", "Road route: still waiting for a button"},
        killed);
    ASSERT_TRUE(killed) << Starting(first.player, "Road ") << first.summary;
    std::string error;
    const std::optional<servers::AccountState> kept = servers::ReadAccountDatabase(out + "/account.db", error);
    ASSERT_TRUE(kept.has_value()) << error;
    EXPECT_EQ(kept->tutorial, 98) << "the draw's step is the one the server keeps";

    const PlayRun next = Play("--fast --seed " + std::string(kSeed), out);
    const std::string road = Starting(next.player, "Road ") + next.summary;
    EXPECT_EQ(next.exitCode, 0) << road;
    EXPECT_TRUE(InOrder(next.player, {"Road main menu: reached", "Road route: Btn1st on MsgBox2Btn tapped",
                                      "Road route: TT_DescLeft on TT_DescLeft tapped",
                                      "PartytrackManager.SendEventClearTutorial", "Road route: BtnStart on main tapped",
                                      "Road match: final score", "Road route: the route's end"}))
        << road;
    EXPECT_EQ(Count(next.player, "PartytrackManager.SendEventClearTutorial"), 1u) << road;
    EXPECT_EQ(Count(next.player, "Road route: Go1 on GachaScenePanel tapped"), 0u) << road;
    EXPECT_TRUE(InOrder(next.server, {"game server: CS_LOGIN", "game server: CS_TUTORIAL (14 bytes) value 102 ",
                                      "game server: CS_TUTORIAL (14 bytes) value 10000 "}))
        << Starting(next.server, "game server");
    EXPECT_EQ(Count(next.server, "game server: CS_GACHA"), 0u) << Starting(next.server, "game server");
    EXPECT_EQ(Count(next.server, "game server: CS_TUTORIAL (14 bytes) value 10000 "), 1u);
    const std::optional<servers::AccountState> after = servers::ReadAccountDatabase(out + "/account.db", error);
    ASSERT_TRUE(after.has_value()) << error;
    EXPECT_EQ(after->tutorial, 10000) << "the resumed course ran to its end";
}
} // namespace
