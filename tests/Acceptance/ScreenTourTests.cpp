// The screen tour as scripts/play --tour runs it, on the virtual clock and this build: each section
// of scripts/tour.route alone (--section), against a world of its own (the script's own loopback
// address), on an account past the tutorial in the lobby; every screen of the section is reached by
// taps through the player's touch input, its picture written and decoded, the legibility check
// finds nothing on it, and every request of the run is answered. And the tour's index page, made by
// scripts/tourindex.py from a small fixture folder, loaded in headless Chromium: every picture
// decoded (naturalWidth > 0), every screen named, a missing picture, a picture that cannot be
// decoded and a screen not reached each said so.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Support/PlayScriptRun.h"
#include "tests/Support/ReadPNG.h"
#include "tests/Support/TestFolders.h"

namespace fs = std::filesystem;

namespace
{
using playscript::Lines;
using playscript::ReadText;

constexpr const char* kTourRoute = KESTO_SOURCE_DIR "/scripts/tour.route";
constexpr const char* kTourIndex = KESTO_SOURCE_DIR "/scripts/tourindex.py";

struct Shot
{
    int number;
    std::string name;
    std::string section;
};

// The shots of the tour's route in order, each with its number and section.
std::vector<Shot> TourShots()
{
    std::vector<Shot> shots;
    std::string section;
    for (std::string line : Lines(ReadText(kTourRoute)))
    {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;)
            fields.push_back(word);
        if (fields.size() == 2 && fields[0] == "section")
            section = fields[1];
        else if (fields.size() == 3 && fields[0] == "shot")
            shots.push_back({static_cast<int>(shots.size()) + 1, fields[1], section});
    }
    return shots;
}

std::vector<std::string> TourSections()
{
    std::vector<std::string> sections;
    for (const Shot& shot : TourShots())
        if (!shot.section.empty() && (sections.empty() || sections.back() != shot.section))
            sections.push_back(shot.section);
    return sections;
}

std::string PictureName(const Shot& shot)
{
    char number[16];
    std::snprintf(number, sizeof number, "%02d-", shot.number);
    return number + shot.name + ".png";
}

// The lines of `text` holding `part`, each ended by a newline.
std::string Holding(const std::string& text, const std::string& part)
{
    std::string found;
    for (const std::string& line : Lines(text))
        if (line.find(part) != std::string::npos)
            found += line + "\n";
    return found;
}

class ScreenTourSection : public ::testing::TestWithParam<std::string>
{
};

// The sections that need the tour's own account, and so run from a first start (--fresh) after
// the tutorial's section: the lose section plays the opening chapter's second match, which only
// the tutorial opens (an account past the tutorial alone has it locked).
bool AfterTheTutorial(const std::string& section)
{
    return section == "lose";
}

TEST_P(ScreenTourSection, ReachesEachScreenByTapsWithItsPictureNoFindingAndEveryRequestAnswered)
{
    const std::string section = GetParam();
    const std::string out = testfolders::NewFolder("tour");
    const std::string sections =
        AfterTheTutorial(section) ? "--fresh --section tutorial --section " + section : "--section " + section;
    const std::string command = std::string("KESTO_PLAY_PREBUILT=1 KESTO_BUILD_DIR=") + KESTO_BUILD_DIR +
                                " KESTO_PLAY_OUT=" + out + " timeout -s KILL " + std::to_string(KESTO_TOUR_SECONDS) +
                                " bash " + KESTO_SOURCE_DIR + "/scripts/play --tour " + sections + " > " + out +
                                "/console.txt 2>&1";
    const int status = std::system(command.c_str());
    const std::string console = ReadText(out + "/console.txt");
    const std::string player = ReadText(out + "/player.log");
    const std::string server = ReadText(out + "/content-server.log");
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << console;
    // The section's route numbers its own shots from 1.
    int number = 0;
    for (Shot shot : TourShots())
    {
        if (shot.section != section)
            continue;
        shot.number = ++number;
        EXPECT_NE(Holding(player, "Road route: shot " + shot.name + " of "), "") << shot.name << " not reached:\n"
                                                                                 << Holding(player, "Road route: ");
        const PNGPixels picture = ReadPNGFile(out + "/screens/" + PictureName(shot));
        EXPECT_GT(picture.width, 0) << PictureName(shot);
        if (picture.width == 0)
            continue;
        // A whole frame, drawn: not one colour from corner to corner.
        bool varied = false;
        for (int y = 0; y < picture.height && !varied; y += 7)
            for (int x = 0; x < picture.width && !varied; x += 7)
                varied = std::memcmp(picture.at(x, y), picture.at(0, 0), 3) != 0;
        EXPECT_TRUE(varied) << PictureName(shot) << " is one colour";
    }
    // Every finding is one of scripts/tour-known.txt, and every listed one of these screens still
    // found (the script's verdict, in the exit code above; its summary names the others).
    EXPECT_EQ(Holding(console, "tour: new finding on "), "");
    EXPECT_EQ(Holding(console, " mended: remove it from scripts/tour-known.txt"), "");
    EXPECT_EQ(Holding(server, ": not answered"), "");
    EXPECT_NE(Holding(server, "game server: answer #"), "") << "the game server logs its answers";
    EXPECT_TRUE(fs::exists(out + "/screens/index.html"));
}

std::string ParamName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Tour, ScreenTourSection, ::testing::ValuesIn(TourSections()), ParamName);

// A PNG file of `width` by `height` pixels of one colour with a darker band (an image to decode).
void WritePicture(const std::string& path, int width, int height, uint8_t red)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = y < height / 2 ? red : red / 2;
            p[1] = 40;
            p[2] = 90;
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    ASSERT_NE(png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr), 0) << path;
}

// The index page of `folder` as headless Chromium holds it once loaded (its DOM, the page's own
// script run).
std::string LoadedPage(const std::string& folder)
{
    const std::string profile = folder + "/chromium-profile";
    const std::string command = "HOME=" + folder +
                                " timeout -s KILL 60 chromium --headless --no-sandbox --disable-gpu " +
                                "--allow-file-access-from-files --user-data-dir=" + profile +
                                " --virtual-time-budget=5000 --dump-dom 'file://" + folder + "/screens/index.html' > " +
                                folder + "/dom.html 2> " + folder + "/chromium.log";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << ReadText(folder + "/chromium.log");
    return ReadText(folder + "/dom.html");
}

int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// A tour of four screens as its logs tell it: `taken` of them pictured (their files as the fixture
// writes them), the fourth given up with its section; one request of the game server answered.
struct IndexFixture
{
    std::string folder = testfolders::NewFolder("index");
    std::string Screens() const { return folder + "/screens"; }

    void Write(const std::string& route, const std::string& player, const std::string& server)
    {
        fs::create_directories(Screens());
        std::ofstream(folder + "/tour.route") << route;
        std::ofstream(folder + "/player.log") << player;
        std::ofstream(folder + "/content-server.log") << server;
    }
    // The index made with the list of known findings `known` (none when empty), for a run of the
    // kind `run` (none when empty).
    int Index(const std::string& known = "", const std::string& run = "") const
    {
        if (!known.empty())
            std::ofstream(folder + "/tour-known.txt") << known;
        const std::string command = "python3 " + std::string(kTourIndex) +
                                    (known.empty() ? std::string() : " --known " + folder + "/tour-known.txt") +
                                    (run.empty() ? std::string() : " --run " + run) + " " + folder + "/tour.route " +
                                    folder + "/player.log " + folder + "/content-server.log " + Screens() + " > " +
                                    folder + "/summary.txt 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

constexpr const char* kRoute = "section lobby\n"
                               "shot lobby-main MainPageCtrls\n"
                               "main leftArrow\n"
                               "shot mailbox MailPanel # the mail\n"
                               "section cards\n"
                               "shot card-menu CardManageSubMenu\n"
                               "shot card-enchant EnchantPage\n";

// The route's first section alone, as a shard runs it: the list's findings of other sections'
// screens are not judged there.
constexpr const char* kLobbyRoute = "section lobby\n"
                                    "shot lobby-main MainPageCtrls\n"
                                    "shot mailbox MailPanel\n";

std::string ShotLine(const std::string& name, const std::string& screen, int number, double at)
{
    char line[256];
    std::snprintf(line, sizeof line,
                  "Road route: shot %s of %s taken: %02d-%s.png, 0 finding(s) (step 2/7, tick 900, still after 9 "
                  "ticks, monotonic %.6f) at 12.00 s\n",
                  name.c_str(), screen.c_str(), number, name.c_str(), at);
    return line;
}

TEST(ScreenTourIndex, EveryPictureIsDecodedInChromiumAndEveryScreenNamed)
{
    IndexFixture fixture;
    fixture.Write(
        kRoute,
        "Road route: section lobby (step 1/7) at 10.00 s\n" + ShotLine("lobby-main", "MainPageCtrls", 1, 100) +
            "Road route: leftArrow on main tapped at 20,160, tick 960 (step 3/7) at 13.00 s\n" +
            ShotLine("mailbox", "MailPanel", 2, 110) + "Road route: section cards (step 5/7) at 14.00 s\n" +
            ShotLine("card-menu", "CardManageSubMenu", 3, 120) + ShotLine("card-enchant", "EnchantPage", 4, 130),
        "game server: CS_LOGIN (388 bytes) szID \"5000\"\n"
        "game server: CS_MAIL_LIST (6 bytes) digest 0123\n"
        "game server: answer #1 to CS_LOGIN: SC_LOGIN (received at monotonic 90.000000)\n"
        "game server: answer #2 to CS_MAIL_LIST: SC_MAIL_LIST (received at monotonic 105.000000)\n");
    WritePicture(fixture.Screens() + "/01-lobby-main.png", 64, 36, 200);
    WritePicture(fixture.Screens() + "/02-mailbox.png", 64, 36, 120);
    WritePicture(fixture.Screens() + "/03-card-menu.png", 48, 27, 60);
    WritePicture(fixture.Screens() + "/04-card-enchant.png", 48, 27, 250);
    EXPECT_EQ(fixture.Index(), 0) << ReadText(fixture.folder + "/summary.txt");
    const std::string page = LoadedPage(fixture.folder);
    EXPECT_NE(page.find("data-loaded=\"yes\""), std::string::npos) << "the page's script ran:\n" << page;
    EXPECT_EQ(Count(page, "data-decoded=\"yes\""), 4) << page;
    EXPECT_EQ(Count(page, "data-decoded=\"no\""), 0) << page;
    for (const char* heading :
         {"<h2>01 lobby-main</h2>", "<h2>02 mailbox</h2>", "<h2>03 card-menu</h2>", "<h2>04 card-enchant</h2>"})
        EXPECT_NE(page.find(heading), std::string::npos) << heading;
    // The mail's request and reply stand with the mailbox, the tap that led there too.
    const size_t mailbox = page.find("<h2>02 mailbox</h2>");
    const size_t cards = page.find("<h2>03 card-menu</h2>");
    const size_t reply = page.find("CS_MAIL_LIST → SC_MAIL_LIST");
    EXPECT_TRUE(reply > mailbox && reply < cards) << page;
    const size_t tap = page.find("leftArrow on main at 20,160");
    EXPECT_TRUE(tap > mailbox && tap < cards) << page;
}

std::string FindingLine(const std::string& screen, const std::string& path, const std::string& rule)
{
    return "Road route: finding on " + screen + ": " + path + " breaks \"" + rule +
           "\": what the check saw at 12.00 s\n";
}

// The list of known findings against what the tour found: a listed finding is known and fails
// nothing, one not listed is new, a listed one its screen no longer shows is mended and must leave
// the list, and a malformed list is refused naming its line.
TEST(ScreenTourIndex, FindingsAreJudgedAgainstTheListOfKnownOnes)
{
    const std::string blank = FindingLine("lobby-main", "UI Root/MainPageCtrls/Left/Btn Mission", "blank-button");
    const std::string rawKey = FindingLine("mailbox", "MailPanel/Title", "raw-key");
    const std::string listHead = "# The lobby's menu buttons show nothing.\n";
    const struct
    {
        const char* name;
        std::string findings;
        std::string known;
        int status;
        std::vector<std::string> said; // in the summary (or the error)
        std::vector<std::string> page; // in the index page
        std::string run = "whole";     // the kind of run (--run)
    } cases[] = {
        {"known",
         blank,
         listHead + "lobby-main UI Root/MainPageCtrls/Left/Btn Mission blank-button\n",
         0,
         {"legibility findings: 0 new, 1 known, 0 mended",
          "known finding on lobby-main: UI Root/MainPageCtrls/Left/Btn Mission breaks \"blank-button\""},
         {"[known] UI Root/MainPageCtrls/Left/Btn Mission breaks &quot;blank-button&quot;"}},
        {"new beside a known one",
         blank + rawKey,
         listHead + "lobby-main UI Root/MainPageCtrls/Left/Btn Mission blank-button\n",
         1,
         {"legibility findings: 1 new, 1 known, 0 mended; new on mailbox",
          "new finding on mailbox: MailPanel/Title breaks \"raw-key\""},
         {"[new] MailPanel/Title breaks &quot;raw-key&quot;", "[known] UI Root"}},
        {"the same path under another rule is new",
         blank,
         listHead + "lobby-main UI Root/MainPageCtrls/Left/Btn Mission empty-caption\n",
         1,
         {"legibility findings: 1 new, 0 known, 1 mended",
          "lobby-main UI Root/MainPageCtrls/Left/Btn Mission empty-caption (line 2) mended: remove it from "
          "scripts/tour-known.txt"},
         {"[new] UI Root"}},
        {"mended",
         "",
         listHead + "lobby-main UI Root/MainPageCtrls/Left/Btn Mission blank-button\n",
         1,
         {"legibility findings: 0 new, 0 known, 1 mended",
          "lobby-main UI Root/MainPageCtrls/Left/Btn Mission blank-button (line 2) mended: remove it from "
          "scripts/tour-known.txt"},
         {}},
        {"a finding that comes and goes is known when it appears",
         blank,
         listHead + "~ lobby-main UI Root/MainPageCtrls/Left/Btn Mission blank-button\n",
         0,
         {"legibility findings: 0 new, 1 known, 0 mended"},
         {"[known] UI Root/MainPageCtrls/Left/Btn Mission"}},
        {"and not mended when it does not",
         "",
         listHead + "~ lobby-main UI Root/MainPageCtrls/Left/Btn Mission blank-button\n",
         0,
         {"legibility findings: 0 new, 0 known, 0 mended"},
         {}},
        {"another section's screen is not judged",
         "",
         "card-menu CardManageSubMenu/Btn blank-button\n",
         0,
         {"legibility findings: 0 new, 0 known, 0 mended"},
         {}},
        {"a finding marked for this kind of run is known",
         blank,
         listHead + "whole: lobby-main UI Root/MainPageCtrls/Left/Btn Mission blank-button\n",
         0,
         {"legibility findings: 0 new, 1 known, 0 mended"},
         {"[known] UI Root/MainPageCtrls/Left/Btn Mission"}},
        {"and mended when it no longer appears",
         "",
         listHead + "whole: lobby-main UI Root/MainPageCtrls/Left/Btn Mission blank-button\n",
         1,
         {"lobby-main UI Root/MainPageCtrls/Left/Btn Mission blank-button (line 2) mended"},
         {}},
        {"a finding marked for the other kind of run is new in this one",
         blank,
         listHead + "sections: lobby-main UI Root/MainPageCtrls/Left/Btn Mission blank-button\n",
         1,
         {"legibility findings: 1 new, 0 known, 0 mended"},
         {"[new] UI Root/MainPageCtrls/Left/Btn Mission"}},
        {"and not mended when it does not appear",
         "",
         listHead + "sections: lobby-main UI Root/MainPageCtrls/Left/Btn Mission blank-button\n",
         0,
         {"legibility findings: 0 new, 0 known, 0 mended"},
         {}},
        {"a marked finding that comes and goes",
         "",
         "~ sections: lobby-main UI Root/MainPageCtrls/Left/Btn Mission blank-button\n",
         0,
         {"legibility findings: 0 new, 0 known, 0 mended"},
         {},
         "sections"},
        {"one finding marked for each kind of run",
         blank,
         "whole: lobby-main UI Root/MainPageCtrls/Left/Btn Mission blank-button\n"
         "sections: lobby-main UI Root/MainPageCtrls/Left/Btn Mission blank-button\n",
         0,
         {"legibility findings: 0 new, 1 known, 0 mended"},
         {},
         "sections"},
        {"a line without its rule",
         blank,
         listHead + "\nlobby-main UI/Btn\n",
         2,
         {"tour-known.txt line 3: a known finding is \"SCREEN PATH RULE\", not \"lobby-main UI/Btn\""},
         {}},
        {"a rule the check does not have",
         blank,
         "lobby-main UI/Btn blank\n",
         2,
         {"tour-known.txt line 1: \"blank\" is no rule of the check"},
         {}},
        {"a finding listed twice",
         blank,
         "lobby-main UI/Btn blank-button\n# again\nlobby-main UI/Btn blank-button\n",
         2,
         {"tour-known.txt line 3: the same finding as line 1"},
         {}},
        {"a finding listed for every run and for one",
         blank,
         "lobby-main UI/Btn blank-button\nsections: lobby-main UI/Btn blank-button\n",
         2,
         {"tour-known.txt line 2: the same finding as line 1"},
         {}},
        {"a kind of run the tour does not have",
         blank,
         "fresh: lobby-main UI/Btn blank-button\n",
         2,
         {"tour-known.txt line 1: \"fresh:\" is no kind of run (whole:, sections:)"},
         {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        IndexFixture fixture;
        fixture.Write(kLobbyRoute,
                      c.findings + ShotLine("lobby-main", "MainPageCtrls", 1, 100) +
                          ShotLine("mailbox", "MailPanel", 2, 110),
                      "game server: CS_LOGIN (388 bytes) szID \"5000\"\n"
                      "game server: answer #1 to CS_LOGIN: SC_LOGIN (received at monotonic 90.000000)\n");
        WritePicture(fixture.Screens() + "/01-lobby-main.png", 16, 9, 200);
        WritePicture(fixture.Screens() + "/02-mailbox.png", 16, 9, 120);
        EXPECT_EQ(fixture.Index(c.known, c.run), c.status);
        const std::string summary = ReadText(fixture.folder + "/summary.txt");
        for (const std::string& said : c.said)
            EXPECT_NE(summary.find(said), std::string::npos) << said << " not in:\n" << summary;
        const std::string page = ReadText(fixture.Screens() + "/index.html");
        for (const std::string& part : c.page)
            EXPECT_NE(page.find(part), std::string::npos) << part << " not in:\n" << page;
    }
}

// A section without a shot (the tutorial's, run alone) is judged by its requests; a route that
// cannot be read is refused.
TEST(ScreenTourIndex, ARouteWithoutAShotPassesOnItsRequestsAndAMissingRouteIsRefused)
{
    IndexFixture fixture;
    fixture.Write("section tutorial\nmain leftArrow\n",
                  "Road route: section tutorial (step 1/2) at 2.00 s\n"
                  "Road route: leftArrow on main tapped at 20,160, tick 960 (step 2/2) at 13.00 s\n",
                  "game server: CS_LOGIN (388 bytes) szID \"5000\"\n"
                  "game server: answer #1 to CS_LOGIN: SC_LOGIN (received at monotonic 90.000000)\n");
    EXPECT_EQ(fixture.Index(), 0) << ReadText(fixture.folder + "/summary.txt");
    EXPECT_NE(ReadText(fixture.folder + "/summary.txt").find("screens: 0 of 0 taken"), std::string::npos);
    fs::remove(fixture.folder + "/tour.route");
    EXPECT_EQ(fixture.Index(), 2);
    EXPECT_NE(ReadText(fixture.folder + "/summary.txt").find("tour.route cannot be read"), std::string::npos);
}

TEST(ScreenTourIndex, AMissingPictureABrokenOneAScreenNotReachedAndAnUnansweredRequestAreEachSaid)
{
    IndexFixture fixture;
    fixture.Write(kRoute,
                  ShotLine("lobby-main", "MainPageCtrls", 1, 100) + ShotLine("mailbox", "MailPanel", 2, 110) +
                      ShotLine("card-menu", "CardManageSubMenu", 3, 120) +
                      "Road route: section cards: the screen EnchantPage of the shot card-enchant not reached within "
                      "45 s (step 7/7), on to the next section at 40.00 s\n"
                      "Road route: shot card-enchant not taken (section cards given up) at 40.00 s\n",
                  "game server: CS_LOGIN (388 bytes) szID \"5000\"\n"
                  "game server: CS_CARD_LIST (6 bytes) digest 0123\n"
                  "game server: answer #1 to CS_LOGIN: SC_LOGIN (received at monotonic 90.000000)\n"
                  "game server: answer #2 to CS_CARD_LIST: not answered (received at monotonic 115.000000)\n");
    WritePicture(fixture.Screens() + "/01-lobby-main.png", 64, 36, 200);
    // The mailbox's file is missing; the card menu's holds no picture.
    std::ofstream(fixture.Screens() + "/03-card-menu.png") << "not a picture";
    EXPECT_EQ(fixture.Index(), 1);
    const std::string summary = ReadText(fixture.folder + "/summary.txt");
    EXPECT_NE(summary.find("screens: 3 of 4 taken; not reached: card-enchant"), std::string::npos) << summary;
    EXPECT_NE(summary.find("missing pictures: 02-mailbox.png"), std::string::npos) << summary;
    EXPECT_NE(summary.find("not answered: 1 (#2 CS_CARD_LIST (not answered))"), std::string::npos) << summary;
    EXPECT_NE(summary.find("section given up: cards"), std::string::npos) << summary;
    const std::string page = LoadedPage(fixture.folder);
    EXPECT_EQ(Count(page, "data-decoded=\"yes\""), 1) << page;
    EXPECT_EQ(Count(page, "data-decoded=\"no\""), 1) << page;
    EXPECT_NE(page.find("The picture 02-mailbox.png is missing."), std::string::npos) << page;
    EXPECT_NE(page.find("The picture 03-card-menu.png could not be shown."), std::string::npos) << page;
    EXPECT_NE(page.find("Not reached: section cards given up"), std::string::npos) << page;
    EXPECT_NE(page.find("[NOT ANSWERED]"), std::string::npos) << page;
    for (const char* heading :
         {"<h2>01 lobby-main</h2>", "<h2>02 mailbox</h2>", "<h2>03 card-menu</h2>", "<h2>04 card-enchant</h2>"})
        EXPECT_NE(page.find(heading), std::string::npos) << heading;
}
} // namespace
