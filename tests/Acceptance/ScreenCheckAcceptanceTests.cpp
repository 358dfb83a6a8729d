// The legibility check on real screens of the running player against the world the content
// server program serves: the lobby, its battle and manage pages, the day's calendar, the
// beginner-package box, the card sub-menu, the card screen's enchant tab and the gacha screen, each
// reached by taps through the player's touch
// input. One child process per screen logs in to the lobby, opens its screen, runs the check and
// writes what it found; the test prints the findings (the content's work list) and checks that the
// check saw the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "game/cards/CardManageMain.h"
#include "game/cards/EnchantTap.h"
#include "game/lobby/DailyEventPopup.h"
#include "game/lobby/MenuMain.h"
#include "game/shop/GachaScenePanel.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYN_BuyBeginnerPackage.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "tools/screencheck/ScreenCheck.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using screenaccept::Shown;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 120.0;
constexpr double kStepSeconds = 10.0;
// The frames after a screen's check, each checked beside a whole check of it.
constexpr int kSideBySideFrames = 20;

// Each screen's road from the lobby: true once the screen stands.
using Road = std::function<bool(game::MenuMain*)>;

bool CardSubMenu(game::MenuMain* menu)
{
    return lobbytaps::SlideToPage(menu, menu->leftArrow.Get(), game::eMAINPAGE::MAIN, menu->centerMenus.Get()) &&
           screenaccept::Tap(screenaccept::Child(menu->centerMenus.Get(), "BtnCardManage")) &&
           accept::RunPassesUntil([&] { return Shown(menu->CardManageSubMenu.Get()); }, kStepSeconds);
}

// The card menu's enchant button: the card screen on its enchant tab, with the card list.
bool EnchantTab(game::MenuMain* menu)
{
    return lobbytaps::TapCardMenuButton(menu, "EnchantBtn") && accept::RunPassesUntil(
                                                                   [] {
                                                                       game::EnchantTap* tab =
                                                                           game::EnchantTap::get_Instance();
                                                                       return brask::IsAlive(tab) && Shown(tab);
                                                                   },
                                                                   kStepSeconds * 2);
}

// The manage page's gacha button: the gacha screen on its rare tab.
bool Gacha(game::MenuMain* menu)
{
    return lobbytaps::TapManagePageButton(menu, "BtnGacha") &&
           accept::RunPassesUntil(
               [] {
                   game::GachaScenePanel* screen = game::GachaScenePanel::get_Instance();
                   return brask::IsAlive(screen) && Shown(screen->m_RareGachaTab.Get());
               },
               kStepSeconds * 2);
}

const std::map<std::string, Road>& Roads()
{
    static const std::map<std::string, Road> roads = {
        {"lobby", [](game::MenuMain*) { return true; }},
        {"battle-page",
         [](game::MenuMain* menu) {
             return lobbytaps::SlideToPage(menu, menu->leftArrow.Get(), game::eMAINPAGE::BATTLE, menu->leftMenus.Get());
         }},
        {"manage-page",
         [](game::MenuMain* menu) {
             return lobbytaps::SlideToPage(menu, menu->rightArrow.Get(), game::eMAINPAGE::MANAGE,
                                           menu->rightMenus.Get());
         }},
        {"calendar",
         [](game::MenuMain* menu) {
             return lobbytaps::TapHomeButton(menu, "BtnDailyEvent") &&
                    accept::RunPassesUntil([&] { return Shown(menu->m_DailyEventPopup.Get()); }, kStepSeconds);
         }},
        {"beginner-package",
         [](game::MenuMain* menu) {
             game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
             auto* box = brask::IsAlive(boxes) ? boxes->MsgBoxBuyBeginnerPackage.Get() : nullptr;
             return lobbytaps::TapHomeButton(menu, "BtnBeginnerPackage") && box != nullptr &&
                    accept::RunPassesUntil([&] { return Shown(box); }, kStepSeconds);
         }},
        {"card-menu", CardSubMenu},
        {"enchant", EnchantTab},
        {"gacha", Gacha},
    };
    return roads;
}

// ---- The child. SC_HOME is the device, SC_INFO the app's settings, SC_OUT the results' folder,
// SC_SCREEN the screen it opens.
TEST(ScreenCheckChild, DISABLED_Run)
{
    const std::string out = Env("SC_OUT");
    ASSERT_FALSE(out.empty());
    const std::string screen = Env("SC_SCREEN");
    const auto road = Roads().find(screen);
    ASSERT_NE(road, Roads().end()) << "no screen " << screen;
    std::string failure;
    game::MenuMain* menu = road::OpenTheLobby(Env("SC_HOME"), Env("SC_INFO"), kRoadSeconds, kLoginSeconds, failure);
    ASSERT_NE(menu, nullptr) << failure;
    ASSERT_TRUE(accept::RunPasses(30));
    const bool reached = road->second(menu);
    // The screen's slides and fades come to rest.
    accept::RunPasses(60);
    screencheck::Seen seen;
    std::vector<std::string> found;
    // How long one check takes is printed, not checked.
    const auto start = std::chrono::steady_clock::now();
    const std::vector<screencheck::Finding> findings = screencheck::CheckUnder(screen, nullptr, &seen);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    for (const screencheck::Finding& finding : findings)
        found.push_back(screencheck::Describe(finding));
    road::WriteLines(out, "reached",
                     {screenaccept::YesNo(reached), std::to_string(seen.texts), std::to_string(seen.widgets),
                      std::to_string(seen.buttons), std::to_string(took.count())});
    road::WriteLines(out, "findings", found);
    labelaccept::SavePresentedFrame(out + "/" + screen + ".png");
    // A check after each of the next frames, the screen's animations running on, beside a whole
    // check of the same frame (which tests every widget anew): the frames where the two differ.
    const auto described = [](const std::vector<screencheck::Finding>& of) {
        std::string lines;
        for (const screencheck::Finding& finding : of)
            lines += screencheck::Describe(finding) + "; ";
        return lines;
    };
    // Its first line counts the frames checked so.
    std::vector<std::string> apart{""};
    int frames = 0;
    for (int frame = 1; frame <= kSideBySideFrames && accept::RunPasses(1); ++frame)
    {
        ++frames;
        const std::string taken = described(screencheck::CheckUnder(screen, nullptr, nullptr));
        const std::string whole = described(screencheck::CheckUnder(screen, nullptr, nullptr, true));
        if (taken != whole)
            apart.push_back("frame " + std::to_string(frame) + ": " + taken + "against a whole check's " + whole);
    }
    apart[0] = std::to_string(frames) + " frames";
    road::WriteLines(out, "apart", apart);
}

class ScreenCheckOn : public ::testing::TestWithParam<const char*>
{
};

TEST_P(ScreenCheckOn, SeesTheScreenAndListsWhatIsUnreadable)
{
    const std::string screen = GetParam();
    road::LoopbackWorld world("screen-check-" + screen, road::GameWorld{});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("screen-check-child-" + screen);
    std::string log;
    ASSERT_TRUE(world.RunChild("ScreenCheckChild.DISABLED_Run", "SC", out, kChildSeconds, log, {"SC_SCREEN=" + screen}))
        << "the child did not end in time:\n"
        << log;
    const std::vector<std::string> reached = road::ReadLines(out, "reached");
    ASSERT_EQ(reached.size(), 5u) << log;
    EXPECT_EQ(reached[0], "yes") << "the screen did not come\n" << log;
    // The check saw the screen's texts, widgets and buttons.
    EXPECT_GT(std::stoi(reached[1]), 0);
    EXPECT_GT(std::stoi(reached[2]), 0);
    EXPECT_GT(std::stoi(reached[3]), 0);
    // What it found is the content's work list, not a failure of this test.
    const std::vector<std::string> findings = road::ReadLines(out, "findings");
    std::cout << screen << ": " << reached[1] << " texts, " << reached[2] << " widgets, " << reached[3] << " buttons, "
              << findings.size() << " findings (one check: " << reached[4] << " us)\n";
    for (const std::string& line : findings)
        std::cout << "  " << line << "\n";
    // Each check after a frame found what a whole check of that frame finds.
    EXPECT_EQ(road::ReadLines(out, "apart"), std::vector<std::string>{std::to_string(kSideBySideFrames) + " frames"})
        << log;
    // SCREENCHECK_KEEP_FRAMES names a folder that keeps the screen's frame, to look at.
    if (const char* keep = std::getenv("SCREENCHECK_KEEP_FRAMES"))
        std::filesystem::copy_file(out + "/" + screen + ".png", std::string(keep) + "/" + screen + ".png",
                                   std::filesystem::copy_options::overwrite_existing);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenCheckOn,
                         ::testing::Values("lobby", "battle-page", "manage-page", "calendar", "beginner-package",
                                           "card-menu", "enchant", "gacha"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });
} // namespace
