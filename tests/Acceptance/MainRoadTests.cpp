// The game's start-up road in the real player program, as scripts/play runs it: the game's build
// (make-play-data --game), the content server program (kesto-content-server) on a free port named
// by the app's "Info.json", the player on the virtual clock writing its log, frames and mixed
// sound. Each row of the road table is one launch of the player; the rows share the player's home,
// so a row starts from what the rows before it saved, as launches on a device do. The server's
// fault switches provoke the road's failures; every failure ends in the player's own notice,
// never in a hang or a crash (a launch is stopped after a generous wall-time guard).
#include <gtest/gtest.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/Support/ContentServerProcess.h"
#include "tests/Support/ReadPNG.h"
#include "tests/Support/TestFolders.h"

namespace fs = std::filesystem;

namespace
{
constexpr int kPacks = 20;
// The road's end: the main menu's door, where the player quits two seconds later.
constexpr const char* kSeamReached = "Road main menu: reached";
// A launch that has not ended after this many seconds of wall time is stopped and fails: the road
// must never hang.
constexpr int kLaunchGuardSeconds = 180;
// The frames of a launch that ends by itself (at the main menu's door, or when its last notice is
// answered): a bound far past what the road takes. The downloads and the table load run on real
// threads while the frames follow the virtual clock, so on a loaded machine the road takes more
// frames than on an idle one.
constexpr long kUntilTheSeam = 3000;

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

// Each line of `expected` found in `lines` after the one before it (as a line's start, or with
// `anywhere` as any part of it); the first missing one is named.
::testing::AssertionResult InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected,
                                   bool anywhere = false)
{
    size_t at = 0;
    for (const std::string& want : expected)
    {
        while (at < lines.size() &&
               (anywhere ? lines[at].find(want) == std::string::npos : lines[at].rfind(want, 0) != 0))
            ++at;
        if (at == lines.size())
            return ::testing::AssertionFailure() << "no line \"" << want << "\" in its place";
        ++at;
    }
    return ::testing::AssertionSuccess();
}

int CountStarting(const std::vector<std::string>& lines, const std::string& start)
{
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; }));
}

// The launch of the player of one row.
struct Launch
{
    std::vector<std::string> faults; // the content server's --fault switches
    long frames = 0;                 // --frames
    bool frameFiles = false;         // --frame-dir and --audio-wav into the row's folder
    // The player's files may not grow past this many bytes (0: no limit): a full disk.
    long fileSizeLimit = 0;
    // Taps every half second from the end of the splash on, at the notice's button and the login
    // screen's buttons in turn, as a person answers the prompt, the notices and the login's
    // questions (elsewhere a tap touches the heroine: harmless).
    bool taps = false;
    // An empty home first: a fresh install.
    bool fresh = false;
    // The content server's other switches ("--terms-page", "--registration-error N").
    std::vector<std::string> serverOptions;
    // The points tapped in turn (empty: kTapPoints).
    std::vector<std::string> tapPoints;
    // The terms page's "Agree" link tapped once the page has stood a second.
    bool agreeTerms = false;
    // The device token (hex digits) the system answers the app's remote-notification
    // registration with, 200 ticks in (empty: none).
    std::string deviceToken;
    // A remote notification's payload (JSON text) 250 ticks in (empty: none).
    std::string remoteNotification;
    // Written as the kept push registration ("QelPush.dat") before the launch (empty: left).
    std::string pushState;
    // Taps on shown web pages ("TEXT:X,Y", the player's --tap-page): a person taps a notice
    // page's close button once the page has stood a second.
    std::vector<std::string> pageTaps;
    // "NAME:SECONDS" (the player's --background): the app goes to the background once the object
    // NAME has stood a second, and is opened again SECONDS later (empty: never).
    std::string background;
    // Environment of the player ("KESTO_DEVICE_CLOCK=..."; empty: the test's own).
    std::string environment;
};

struct Outcome
{
    int exitCode = -1;
    std::vector<std::string> log;
    std::string serverLog;
    std::string folder;
};

// A file of the player's documents folder and its size (-1: the file must not exist; kStored: it
// exists, of any size).
constexpr long kStored = -2;
struct Saved
{
    std::string name;
    long size;
};

struct Row
{
    const char* name;
    Launch launch;
    std::vector<std::string> roadInOrder; // lines (their starts) of the player's log, in order
    std::vector<std::string> absent;      // no line starts with any of these
    int exitCode = 0;
    // Requests of packs in the content server's log (-1: not checked; a restarted download may
    // fetch the packs after a failed one again).
    int packRequests = 0;
    // Every pack unpacked exactly once ("Road pack n/20 unpacked").
    bool everyPackOnce = false;
    std::vector<Saved> saved;
    // Paths of the content server and how often each is asked for.
    std::vector<std::pair<std::string, int>> requests;
    // Lines (their starts) of the content server's log, in order, and lines it must not have.
    std::vector<std::string> serverInOrder;
    std::vector<std::string> serverAbsent;
    // Lines (their starts) of the player's log anywhere, before or after the road's.
    std::vector<std::string> present;
};

// The close buttons of the notice views on the 568 x 320 points of the screen: the framed view
// ("wratio" 9, "margin" 10) is a panel of 157.9 x 288.4 at (205.0, 15.8), its close image (112 x 80
// at the panel's scale 288.4 / 900) at the outline's right below it (492 x 820 at that scale); the
// full-screen page's close image (30 x 30) is 1.5 from the right edge and 2.5 from the top.
constexpr const char* kFramedClose = "344,291";
constexpr const char* kFullScreenClose = "551,17";

// The points a person taps in turn, in the game view's points (the screen is 1136 × 640 pixels at
// scale 2, landscape), as scripts/play taps them: a notice's one button (100 below the screen's
// centre), the first of a question's two buttons (the guest-or-member question's guest button),
// the login screen's guest button and the nickname box's field.
constexpr const char* kTapPoints[] = {"284,210", "209,210", "359,250", "284,135"};

// The seconds from the login until 10 of 50 stamina is full: 40 points of 5 minutes (the first of
// them running, 5 minutes still to go).
constexpr long kStaminaFullSeconds = 40 * 300;

// The device's clock of a launch (the player's KESTO_DEVICE_CLOCK, the suite's day) set so that
// the moment `seconds` after the launch is midday: the game announces only a full moment between
// 08:00 and midnight, and the notices' once-a-day rule counts the device's days, so no day ends
// between two launches at midday.
std::string DeviceClockWithMiddayAfter(long seconds)
{
    const long start = 12 * 3600 - seconds;
    char moment[64];
    std::snprintf(moment, sizeof moment, "KESTO_DEVICE_CLOCK='2027-03-10 %02ld:%02ld:%02ld'", start / 3600,
                  start / 60 % 60, start % 60);
    return moment;
}

class MainRoad : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Bundle = testfolders::SuitePath("bundle");
        s_Home = testfolders::SuitePath("player-home");
        fs::create_directories(s_Bundle);
        fs::create_directories(s_Home);
        const std::string command =
            std::string(KESTO_MAKE_PLAY_DATA) + " --game " + s_Bundle + " > " + s_Bundle + ".log 2>&1";
        s_Built = std::system(command.c_str()) == 0;
    }
    void SetUp() override { ASSERT_TRUE(s_Built) << ReadText(s_Bundle + ".log"); }

    static Outcome Run(const Row& row)
    {
        Outcome outcome;
        outcome.folder = testfolders::NewFolder("launch");
        if (row.launch.fresh)
        {
            fs::remove_all(s_Home);
            fs::create_directories(s_Home);
        }
        std::vector<std::string> options = {"--packs", std::to_string(kPacks)};
        for (const std::string& fault : row.launch.faults)
            options.insert(options.end(), {"--fault", fault});
        options.insert(options.end(), row.launch.serverOptions.begin(), row.launch.serverOptions.end());
        ContentServerProcess server(KESTO_CONTENT_SERVER, outcome.folder + "/content-server.log", options);
        if (server.Url().empty())
        {
            ADD_FAILURE() << "the content server did not start: " << server.Log();
            return outcome;
        }
        const std::string settings = server.InfoJson();
        if (settings.empty())
        {
            ADD_FAILURE() << "the content server's gateway did not start: " << server.Log();
            return outcome;
        }
        // A road run: the lobby, the road's end, quits the player two seconds after its start.
        std::ofstream(s_Bundle + "/Info.json") << "{\n  \"RoadRun\": true," << settings.substr(1);
        std::string player = std::string("timeout -s KILL ") + std::to_string(kLaunchGuardSeconds) + " " +
                             KESTO_PLAYER + " --virtual-clock --frames " + std::to_string(row.launch.frames);
        if (row.launch.taps)
        {
            const std::vector<std::string> points =
                row.launch.tapPoints.empty() ? std::vector<std::string>(std::begin(kTapPoints), std::end(kTapPoints))
                                             : row.launch.tapPoints;
            size_t turn = 0;
            for (long tick = 150; tick < row.launch.frames; tick += 30, ++turn)
                player += " --tap " + std::to_string(tick) + ":" + points[turn % points.size()];
        }
        if (row.launch.agreeTerms)
            player += " --tap-link 150:Agree";
        if (!row.launch.deviceToken.empty())
            player += " --device-token 200:" + row.launch.deviceToken;
        if (!row.launch.remoteNotification.empty())
        {
            // In single quotes for the shell that runs the player, its double quotes escaped for
            // the double-quoted command around it.
            std::string payload;
            for (char c : row.launch.remoteNotification)
                payload += c == '"' ? std::string("\\\"") : std::string(1, c);
            player += " --remote-notification '250:" + payload + "'";
        }
        for (const std::string& tap : row.launch.pageTaps)
            player += " --tap-page '" + tap + "'";
        if (!row.launch.background.empty())
            player += " --background " + row.launch.background;
        if (!row.launch.pushState.empty())
            std::ofstream(s_Home + "/Documents/QelPush.dat", std::ios::binary) << row.launch.pushState;
        if (row.launch.frameFiles)
            fs::create_directories(outcome.folder + "/frames");
        if (row.launch.frameFiles)
            player += " --frame-dir " + outcome.folder + "/frames --audio-wav " + outcome.folder + "/audio.wav";
        // A file-size limit makes the system refuse a write past it as a full disk does; the
        // signal that would end the process is ignored, so the write reports its failure.
        std::string limit;
        if (row.launch.fileSizeLimit > 0)
            limit = "trap '' XFSZ; ulimit -f " + std::to_string(row.launch.fileSizeLimit / 512) + "; ";
        const std::string command = "cd " + s_Bundle + " && " + row.launch.environment + " KESTO_HOME=" + s_Home +
                                    " LIBGL_ALWAYS_SOFTWARE=1" + " EGL_PLATFORM=surfaceless sh -c \"" + limit +
                                    "exec " + player + "\" > " + outcome.folder + "/player.log 2>&1";
        const int status = std::system(command.c_str());
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.log = Lines(ReadText(outcome.folder + "/player.log"));
        outcome.serverLog = server.Log();
        return outcome;
    }

    static void Check(const Row& row, const Outcome& outcome)
    {
        SCOPED_TRACE(row.name);
        std::string log;
        for (const std::string& line : outcome.log)
            if (line.rfind("Road ", 0) == 0 || line.rfind("Notice ", 0) == 0 || line.rfind("Loading scene", 0) == 0)
                log += line + "\n";
        EXPECT_EQ(row.exitCode, outcome.exitCode) << log;
        EXPECT_TRUE(InOrder(outcome.log, row.roadInOrder)) << log;
        for (const std::string& start : row.absent)
            EXPECT_EQ(0, CountStarting(outcome.log, start)) << start << "\n" << log;
        for (const std::string& start : row.present)
            EXPECT_LT(0, CountStarting(outcome.log, start)) << start << "\n" << log;
        const int packRequests = CountStarting(Lines(outcome.serverLog), "content server: GET /iOS/ZipFiles/");
        EXPECT_TRUE(row.packRequests < 0 || row.packRequests == packRequests) << outcome.serverLog;
        for (int n = 1; row.everyPackOnce && n <= kPacks; ++n)
        {
            const std::string unpacked = "Road pack " + std::to_string(n) + "/" + std::to_string(kPacks) + " unpacked";
            EXPECT_EQ(1, CountStarting(outcome.log, unpacked)) << log;
        }
        for (const Saved& file : row.saved)
        {
            const std::string path = s_Home + "/Documents/" + file.name;
            std::error_code error;
            const long size = fs::is_regular_file(path, error) ? static_cast<long>(fs::file_size(path, error)) : -1;
            if (file.size == kStored)
            {
                EXPECT_LE(0, size) << file.name;
            }
            else
            {
                EXPECT_EQ(file.size, size) << file.name;
            }
        }
        // A road that reached the main menu logged in on the way: the platform's device check on
        // the content server's platform host, then the game server's login.
        const std::vector<std::string> serverLines = Lines(outcome.serverLog);
        if (std::find(row.roadInOrder.begin(), row.roadInOrder.end(), kSeamReached) != row.roadInOrder.end())
        {
            EXPECT_TRUE(InOrder(serverLines, {"platform: POST device/registered", "game server: CS_LOGIN "}))
                << outcome.serverLog;
        }
        EXPECT_TRUE(InOrder(serverLines, row.serverInOrder, true)) << outcome.serverLog;
        for (const std::string& part : row.serverAbsent)
            EXPECT_FALSE(InOrder(serverLines, {part}, true)) << part << "\n" << outcome.serverLog;
        for (const auto& [path, times] : row.requests)
            EXPECT_EQ(times, CountStarting(Lines(outcome.serverLog), "content server: GET " + path + " "))
                << path << "\n"
                << outcome.serverLog;
    }

    static std::string s_Bundle;
    static std::string s_Home;
    static bool s_Built;
};
std::string MainRoad::s_Bundle;
std::string MainRoad::s_Home;
bool MainRoad::s_Built = false;

// The patch screen of a frame: pixel rectangles of its labels (landscape, 1136 × 640) and the row
// of the upper progress bar.
struct LabelBox
{
    const char* label;
    int left, top, right, bottom;
    bool paleText; // pale text on a dark ground, else dark text on a pale one
};
const LabelBox kLabels[] = {
    {"LabelHeroin", 350, 200, 866, 260, false},
    {"GameTip", 120, 440, 1016, 468, true},
    {"SliderDesc", 120, 472, 1016, 503, true},
};

// Pixels in the rectangle standing out from its ground as text does.
int TextPixels(const PNGPixels& frame, const LabelBox& box)
{
    int count = 0;
    for (int y = box.top; y < box.bottom && y < frame.height; ++y)
        for (int x = box.left; x < box.right && x < frame.width; ++x)
        {
            const uint8_t* p = frame.at(x, y);
            const int light = (p[0] + p[1] + p[2]) / 3;
            count += box.paleText ? light > 200 : light < 80;
        }
    return count;
}

// "Road pack n/20 unpacked" with the bytes of its one file, for packs `from`..`to`: packs are
// committed strictly in order (downloads run a few packs ahead).
std::vector<std::string> Unpacked(int from, int to)
{
    std::vector<std::string> lines;
    for (int n = from; n <= to; ++n)
    {
        // The last pack also carries the first heroine atlas.
        if (n == kPacks)
            lines.push_back("Road pack " + std::to_string(n) + "/" + std::to_string(kPacks) + " unpacked: 2 files, ");
        else
            lines.push_back("Road pack " + std::to_string(n) + "/" + std::to_string(kPacks) + " unpacked: 1 files, " +
                            std::to_string(n < 10 ? 26 : 27) + " bytes");
    }
    return lines;
}

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (std::vector<std::string>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The filled width of the upper progress bar (its green fill along its middle row).
int UpperBarFill(const PNGPixels& frame)
{
    constexpr int kRow = 542;
    int filled = 0;
    for (int x = 0; x < frame.width; ++x)
    {
        const uint8_t* p = frame.at(x, kRow);
        filled += p[1] > 150 && p[0] < 140 && p[2] < 160;
    }
    return filled;
}
constexpr int kFullBar = 900;

std::string FramePath(const std::string& folder, long frame)
{
    char name[48];
    std::snprintf(name, sizeof name, "/frames/frame-%06ld.png", frame);
    return folder + name;
}

// The rows of the road's launches, in order.
std::vector<Row> TheRows()
{
    // After the packs: the patch list naming the design tables, the music and the atlases, every
    // table loaded, then the login scene (the loading screen has loaded the thumbnail and icon
    // atlases and the title backgrounds on the way, and the heroine atlases are scanned: the one
    // the patch list alone announces arrives after the packs' one on a fresh home; a later start
    // has both stored), the login against the content server's platform host and game server,
    // and the main menu's door, where the player quits with exit code 0.
    const std::vector<std::string> afterPacks = {"Road patch list: ",
                                                 "Road bundles: ",
                                                 "Road tables: loading the downloaded rows",
                                                 "Road start-up music: asked for",
                                                 "Road tables: 75 of 75 loaded",
                                                 "Road LoadScene(LOGIN): asked",
                                                 "Loading scene Login",
                                                 "Loading scene main",
                                                 kSeamReached};
    const std::string middayClock = DeviceClockWithMiddayAfter(0);
    const Row rows[] = {
        {"a first start checks the app-info file and asks before downloading the packs",
         {{}, 300, true, 0, false, true},
         {"Loading scene UpdatePatch", "Road app-info: 226 bytes", "Notice ui_wifi_title: ui_wifi_contents"},
         {"Road pack", "Notice error"}},
        {"the content server not answering at first: the retry notice, then the whole road once it answers",
         {{"unanswered:1"}, kUntilTheSeam, true, 0, true, true},
         Join({{"Loading scene UpdatePatch", "Notice error_network_1_title: error_network_1",
                "Road app-info: 226 bytes", "Notice ui_wifi_title: ui_wifi_contents"},
               Unpacked(1, kPacks),
               afterPacks}),
         {},
         0,
         kPacks,
         true,
         {{"FirstStart_1.txt", 26}, {"FirstStart_20.txt", 27}, {"HeroineAtlas1", kStored}, {"HeroineAtlas2", kStored}},
         {{"/iOS/Live/ver0/Texture/HeroineAtlas2.scab", 1}},
         // The guest-or-member question answered "guest": a new guest, and the game server's login
         // with its uid.
         {"platform: POST device/registered", "platform: POST guest/create",
          "CS_LOGIN (388 bytes) szID \"5000\" szDID \"20240001\" isGuest 1 game_index 2590 session key none"}},
        {"a second start downloads nothing: the saved pack count and version hold",
         {{}, kUntilTheSeam, false, 0, true, false},
         Join({{"Road app-info: 226 bytes"}, afterPacks}),
         {"Road pack", "Notice"},
         0,
         0,
         false,
         {},
         {},
         // The login asks the notice service for its start notices with the device id (nothing
         // to show here: the login goes on).
         {"notice: POST init showtype -11 act \"init\" additionalInfo \"{\\\"server\\\":1}\" with the device id"}},
        // The notice service answering the login's request with text that is no JSON: the notice
        // flow ends with -19 and the login still reaches the main menu.
        {"the notice service's reply to the login is no JSON: -19, and the road reaches the main menu",
         {{}, kUntilTheSeam, false, 0, true, false, {"--notice-init-text", "not json"}},
         {"PellowCallback Result : -19", "Loading scene main", kSeamReached},
         {"PellowCallback Result : -7"},
         0,
         0,
         false,
         {},
         {},
         {"notice: POST init showtype -11 act \"init\""}},
        // The notice service answering the login with a framed main notice and a full-screen
        // event: both pages are POSTed with their descriptors and the "mq_" cookies; the login
        // hears -6, a person taps the framed close, then the event's close, the login hears -7
        // and goes on to the main menu.
        {"the login's notices: a framed main notice, then a full-screen event, each closed by a tap",
         {{},
          kUntilTheSeam,
          false,
          0,
          true,
          false,
          {"--notice-views"},
          {},
          false,
          "",
          "",
          "",
          {std::string("notice main:") + kFramedClose, std::string("notice event:") + kFullScreenClose},
          "",
          middayClock},
         {"PellowCallback Result : -6", std::string("tapped ") + kFramedClose + " on \"notice main\"",
          std::string("tapped ") + kFullScreenClose + " on \"notice event\"", "PellowCallback Result : -7",
          "Loading scene main", kSeamReached},
         {"PellowCallback Result : -19"},
         0,
         0,
         false,
         {},
         {},
         {"notice: POST init showtype -11 act \"init\"",
          "notice: POST pellow/main mq_webview=descriptor, mq_uid, mq_did",
          "notice: POST pellow/event mq_webview=descriptor, mq_uid, mq_did"}},
        // The same answer at the next launch that day: the once-a-day rule ends the flow at once
        // (both launches at midday on the device's clock, so no day ends between them).
        {"a second launch that day: the notices are not shown again, -7 at once",
         {{}, kUntilTheSeam, false, 0, true, false, {"--notice-views"}, {}, false, "", "", "", {}, "", middayClock},
         {"PellowCallback Result : -7", "Loading scene main", kSeamReached},
         {"PellowCallback Result : -6", "tapped"},
         0,
         0,
         false,
         {},
         {},
         {"notice: POST init showtype -11 act \"init\""},
         {"notice: POST pellow/"}},
        {"a corrupt pack: its error notice, the download again, then every pack once",
         {{"corrupt-pack:5"}, kUntilTheSeam, false, 0, true, true},
         Join({{"Notice ui_wifi_title: ui_wifi_contents"},
               Unpacked(1, 4),
               {"Pack 5 is not a readable zip pack", "Notice error_network_1_title: error_network_5"},
               Unpacked(5, kPacks),
               afterPacks}),
         {},
         0,
         -1,
         true},
        {"a full disk: the storage notice, no half-written file, and the player ends when it is answered",
         {{"large-entry:7"}, kUntilTheSeam, false, 512 * 1024, true, true},
         Join({Unpacked(1, 6), {"Notice : ui_compress_capacity"}}),
         {"Road pack 7/20 unpacked", "Road patch list"},
         0,
         -1,
         false,
         {{"FirstStart_6.txt", 26}, {"FirstStart_7_large.bin", -1}}},
        {"after the full disk the next start takes pack 7 again, whole, and goes on",
         {{"large-entry:7"}, kUntilTheSeam, false, 0, true, false},
         Join({{"Road pack 7/20 unpacked: 2 files, 1048602 bytes"}, Unpacked(8, kPacks), afterPacks}),
         {"Road pack 6/20", "Notice error"},
         0,
         kPacks - 6,
         false,
         {{"FirstStart_7.txt", 26}, {"FirstStart_7_large.bin", 1 << 20}}},
        {"a design table that fails its check after every download: the retry notice, then it loads once asked "
         "again",
         {{"corrupt-table:3"}, kUntilTheSeam, false, 0, true, true},
         {"Road patch list: ", "Road tables: loading the downloaded rows",
          "Road tables: a table could not be loaded; the player is asked to try again",
          "Notice error_network_1_title: error_network_1", "Road tables: asked for again",
          "Road tables: 75 of 75 loaded", "Road LoadScene(LOGIN): asked", kSeamReached},
         {},
         0,
         kPacks,
         true,
         {},
         {{"/iOS/Live/ver0.4/DB/Characters.scab", 4}, {"/iOS/Live/ver0.4/DB/Positions.scab", 1}}},
        {"a design table the patch list leaves out: the data notice once, never a retry that cannot fetch it, and "
         "the player ends when it is answered",
         {{"unlisted-table:3"}, kUntilTheSeam, false, 0, true, true},
         {"Road patch list: ", "Road tables: loading the downloaded rows",
          "Road tables: a table the patch list does not name could not be loaded; the app ends",
          "Notice : ui_data_incomplete"},
         {"Road tables: 75 of 75 loaded", "Road LoadScene(LOGIN)", kSeamReached, "Road tables: asked for again",
          "Notice error_network_1_title: error_network_1"},
         0,
         kPacks,
         true,
         {},
         {{"/iOS/Live/ver0.4/DB/Characters.scab", 0}, {"/iOS/Live/ver0.4/DB/Positions.scab", 1}}},
        // A first start whose player logs in as a platform member: the terms agreed on the
        // gateway's page, the login screen's guest button, then the question's second button: the
        // platform's hidden login page answers unseen, the member's profile is fetched, and the
        // game server's login carries the member's uid, the device id and the member's session key.
        {"a first start agrees to the terms and logs in as a platform member through the question's second button",
         {{}, kUntilTheSeam, false, 0, true, true, {"--terms-page"}, {"284,210", "359,250", "359,210"}, true},
         // The terms are decided when the login's account manager starts, after the patch road.
         {"Loading scene UpdatePatch", "Notice ui_wifi_title: ui_wifi_contents",
          "Road patch list: ", "Road tables: 75 of 75 loaded", "Loading scene Login", "tapped the link \"Agree\"",
          "Loading scene main", kSeamReached},
         {"Notice error"},
         0,
         kPacks,
         true,
         {},
         {},
         {"platform: POST device/registered", "gateway: POST /gateway.php api \"agreement\"",
          "platform: POST guest/create", "platform: GET auth", "platform: POST user/me",
          "CS_LOGIN (388 bytes) szID \"7001\" szDID \"20240001\" isGuest 0 game_index 2590 session key the member's"},
         {"platform: POST guest/auth", "CS_SET_NICKNAME"}},
        // The platform refusing the device's registration: the quit box with the code, whose one
        // button ends the player, and no login reaches the game server.
        {"the platform refusing the device's registration with 1100: the quit box, and no game server login",
         {{}, kUntilTheSeam, false, 0, true, false, {"--registration-error", "1100"}, {"284,210"}},
         {"Loading scene Login", "Device Registered Error.", "ErrorCode : 1100",
          "The platform's registration failed with 1100: the quit box is shown"},
         {"Loading scene main", kSeamReached, "ReqSendMsg CS_Login"},
         0,
         0,
         false,
         {},
         {},
         {"platform device check: refused with error 1100", "platform: POST device/registered"},
         {"platform: POST guest/", "platform: GET auth"}},
        // A 32-byte device token from the system: the push service gets it as 64 hex digits with
        // no "vid" and the device id, and its "0|ok" is kept in QelPush.dat.
        {"a device token registers with the push service and the accepted registration is kept",
         {{},
          kUntilTheSeam,
          false,
          0,
          true,
          false,
          {},
          {},
          false,
          "0a11181f262d343b424950575e656c737a81888f969da4abb2b9c0c7ced5dce3"},
         {"Loading scene main", kSeamReached},
         {},
         0,
         0,
         false,
         {{"QelPush.dat", kStored}},
         {},
         {"notice: POST api/register.php token of 64 hex digits, vid null, with the device id, QEL_DATA_VERIFY the "
          "body's SHA-1"}},
        // The next launch registers the kept token again, before any new one comes; the push
        // service refusing it ("1|fail") leaves the kept registration as it was.
        {"the next launch registers the kept token again, and a refusal keeps the registration",
         {{}, kUntilTheSeam, false, 0, true, false, {"--push-reply", "1|fail"}},
         {kSeamReached},
         {},
         0,
         0,
         false,
         {{"QelPush.dat", kStored}},
         {},
         {"notice: POST api/register.php token of 64 hex digits, vid null, with the device id"}},
        // A remote notification of the push service (the system set the badge it carries): the shell
        // zeroes the badge, and its id and type are confirmed.
        {"a remote notification zeroes the badge and its id and type are confirmed to the push service",
         {{},
          kUntilTheSeam,
          false,
          0,
          true,
          false,
          {},
          {},
          false,
          "",
          R"({"aps":{"badge":3},"qel":{"id":"15","t":2}})"},
         {kSeamReached},
         {},
         0,
         0,
         false,
         {},
         {},
         {"notice: POST api/confirm.php id 15 type 2, QEL_DATA_VERIFY the body's SHA-1"},
         {},
         {"remote notification handled, application badge 0"}},
        // A kept registration that is no JSON: the launch sends nothing to the push service.
        {"a kept registration that is no JSON: nothing goes to the push service",
         {{}, kUntilTheSeam, false, 0, true, false, {}, {}, false, "", "", "{bad"},
         {kSeamReached},
         {},
         0,
         0,
         false,
         {{"QelPush.dat", 4}},
         {},
         {},
         {"notice: POST api/"}},
        // The login's account holds 10 of 50 stamina with push on (the device's clock set so that the
        // moment it is full falls at midday): the stamina notice is scheduled. In the background its fire
        // time passes; opening the app from it reaches the shell's callback with its id and no
        // other notice pending.
        {"the stamina notice fires in the background and opening the app from it reaches the shell's callback",
         {{},
          kUntilTheSeam,
          false,
          0,
          true,
          false,
          {"--stamina", "10/50"},
          {},
          false,
          "",
          "",
          "",
          {},
          std::string("MainNavigation:") + std::to_string(kStaminaFullSeconds + 600),
          DeviceClockWithMiddayAfter(kStaminaFullSeconds)},
         {kSeamReached, "to the background at tick",
          "back from the background: the system shows 1 notification(s), badge 1", "opened from the notification",
          "Push ID : 1 , remainPushCallback : 0"},
         {},
         0,
         0,
         false,
         {},
         {},
         {"CS_LOGIN "}},
    };
    return std::vector<Row>(std::begin(rows), std::end(rows));
}

// The rows in runs that each begin on a fresh home: a run's later rows go on from the home its
// earlier rows left and the runs share nothing, so each run is a test of its own (and a CTest
// entry of its own).
constexpr int kRowRuns = 7;
std::vector<std::vector<Row>> RowRuns()
{
    std::vector<std::vector<Row>> runs;
    for (const Row& row : TheRows())
    {
        if (runs.empty() || row.launch.fresh)
            runs.emplace_back();
        runs.back().push_back(row);
    }
    return runs;
}

class MainRoadRun : public MainRoad, public ::testing::WithParamInterface<int>
{
};

TEST_P(MainRoadRun, TheRoadRunsInThePlayerProgramAndEveryFailureEndsInItsOwnNotice)
{
    const std::vector<std::vector<Row>> runs = RowRuns();
    ASSERT_EQ(runs.size(), static_cast<size_t>(kRowRuns)) << "every row runs in one of the tests";
    for (const Row& row : runs[static_cast<size_t>(GetParam())])
    {
        const Outcome outcome = Run(row);
        Check(row, outcome);
        if (!row.launch.frameFiles)
            continue;
        // The run ends at the main menu's door or after its frames, whichever comes first.
        long frames = 0;
        for ([[maybe_unused]] const fs::directory_entry& file : fs::directory_iterator(outcome.folder + "/frames"))
            ++frames;
        ASSERT_GT(frames, 100) << row.name;
        // The upper bar starts empty and is filled to the end while the packs arrive and the tables
        // load (a run without taps stops at the prompt: its bar stays empty).
        std::vector<int> fills;
        for (long frame = 1; frame <= frames; ++frame)
            fills.push_back(UpperBarFill(ReadPNGFile(FramePath(outcome.folder, frame))));
        EXPECT_EQ(0, fills[100]) << row.name << ": the bar before the road";
        long shown = frames;
        if (row.launch.taps)
        {
            const auto full = std::find_if(fills.rbegin(), fills.rend(), [](int fill) { return fill >= kFullBar; });
            ASSERT_NE(full, fills.rend()) << row.name << ": the bar never reached its end";
            // The last frame of the patch screen: after it the loading scene takes the screen.
            shown = static_cast<long>(fills.rend() - full);
            // While the tables load the bar grows through widths between empty and full.
            std::vector<int> partial;
            for (int fill : fills)
                if (fill > 0 && fill < kFullBar && std::find(partial.begin(), partial.end(), fill) == partial.end())
                    partial.push_back(fill);
            EXPECT_GE(partial.size(), 3u) << row.name << ": the bar never grew frame by frame";
        }
        // The screen shows its texts: each label's rectangle holds text pixels.
        const PNGPixels last = ReadPNGFile(FramePath(outcome.folder, shown));
        ASSERT_EQ(1136, last.width) << row.name;
        ASSERT_EQ(640, last.height) << row.name;
        for (const LabelBox& box : kLabels)
            EXPECT_GT(TextPixels(last, box), 40) << row.name << ": " << box.label << " in frame " << shown;
    }
}
INSTANTIATE_TEST_SUITE_P(Runs, MainRoadRun, ::testing::Range(0, kRowRuns));
} // namespace
