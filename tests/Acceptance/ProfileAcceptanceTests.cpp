// The profile popup in the running player: after the login road the top bar's name button asks the world's game server
// for the player's own profile; the answer loads the profile level, whose popup slides in over the lobby with its
// backdrop, the player's name and level, the memo's placeholder and the history's first page. The frame of the standing
// popup is written as a PNG file. A tap on its close button slides it out and the level is unloaded. The player runs in
// a child process on the content server program's own game world, which writes what it saw to small files.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "game/lobby/MenuMain.h"
#include "game/lobby/ProfileHistory.h"
#include "game/lobby/ProfileInfoPopup.h"
#include "game/lobby/TopUserInfo.h"
#include "game/player/ScreenServices.h"
#include "game/core/AsClass.h"
#include "game/subscenes/SubSceneManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Acceptance/FramePixels.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "zunda/UILabel.h"

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using screenaccept::Child;
using screenaccept::Shown;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 180.0;
constexpr double kStepSeconds = 15.0;

game::ProfileInfoPopup* Popup()
{
    game::LobbyScreen* lobby = game::LobbyScreen::get_Instance();
    game::ProfileInfoPopup* popup =
        lobby != nullptr ? game::As<game::ProfileInfoPopup>(lobby->GetScreen("ProfileInfoPopup")) : nullptr;
    return brask::IsAlive(popup) ? popup : nullptr;
}

std::string Text(zunda::UILabel* label)
{
    return brask::IsAlive(label) && label->get_text() != nullptr ? label->get_text()->ToUTF8() : "<none>";
}

// What the frame shows of the popup: its backdrop and its drawn name label.
std::string PopupFrame(game::ProfileInfoPopup* popup, const std::string& path)
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (frame == nullptr || !labelaccept::SavePresentedFrame(path))
        return "no frame";
    // The backdrop's colour as the level paints it.
    const std::array<uint8_t, 3> backdrop{31, 41, 61};
    std::string seen;
    if (framepixels::Shows(*frame, frame->width / 40, frame->height / 2, backdrop))
        seen += "backdrop";
    framepixels::PixelRect rect{};
    zunda::UILabel* name = popup->m_CNextRankup->LabelNameRank.Get();
    if (framepixels::DrawnOnScreen(*frame, name, rect))
    {
        const int area = (rect.x1 - rect.x0) * (rect.y1 - rect.y0);
        if (framepixels::CountShown(*frame, rect, backdrop) < area)
            seen += seen.empty() ? "name" : " name";
    }
    return seen;
}

// ---- The child. PF_HOME is the device, PF_INFO the app's settings, PF_OUT the results' folder.
TEST(ProfileChild, DISABLED_Run)
{
    const std::string out = Env("PF_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    game::MenuMain* menu = road::OpenTheLobby(Env("PF_HOME"), Env("PF_INFO"), kRoadSeconds, kLoginSeconds, failure);
    ASSERT_NE(menu, nullptr) << failure;
    // The top bar's name button, tapped once the bar has slid in.
    KestoEngine::Transform* name = Child(menu->MainTopUserInfo.Get(), "BtnNickName");
    ASSERT_NE(name, nullptr) << "the top bar has no name button";
    ASSERT_TRUE(accept::RunPassesUntil([&] { return Shown(name->get_gameObject()); }, kStepSeconds));
    ASSERT_TRUE(accept::RunPasses(30));
    ASSERT_TRUE(screenaccept::Tap(name));
    ASSERT_TRUE(accept::RunPassesUntil([] { return Popup() != nullptr; }, kStepSeconds))
        << "the profile answer brought no popup\n"
        << road::RoadLines();
    // The slide in.
    ASSERT_TRUE(accept::RunPasses(40));
    game::ProfileInfoPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    road::WriteLines(out, "opened",
                     {PopupFrame(popup, out + "/profile.png"), Text(popup->m_CNextRankup->LabelNameRank.Get()),
                      Text(popup->m_CMemo->LabelMemo.Get()), Text(popup->m_CHistory->LabelPage.Get()),
                      std::to_string(popup->m_CMemo->EditMemoBtnObject->get_activeSelf())});
    // Its close button, tapped.
    ASSERT_TRUE(lobbytaps::TapNamed(popup, "BtnClose")) << "the popup's close button is not on the screen";
    const bool gone = accept::RunPassesUntil([] { return Popup() == nullptr; }, kStepSeconds);
    road::WriteLines(out, "closed", {gone ? "yes" : "no"});
}

// ---- The test.
TEST(ProfileAcceptance, TheLobbysOwnProfileOpensOverTheLobbyAndClosesAgain)
{
    road::LoopbackWorld world("profile", road::GameWorld{});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("profile-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("ProfileChild.DISABLED_Run", "PF", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    if (std::getenv("KESTO_PROFILE_FRAMES") != nullptr)
        std::filesystem::copy_file(out + "/profile.png",
                                   std::string(std::getenv("KESTO_PROFILE_FRAMES")) + "/profile.png",
                                   std::filesystem::copy_options::overwrite_existing);

    const std::vector<std::string> opened = road::ReadLines(out, "opened");
    ASSERT_EQ(opened.size(), 5u) << log;
    EXPECT_EQ(opened[0], "backdrop name");
    EXPECT_EQ(opened[1].rfind("[Lv.", 0), 0u) << opened[1];
    EXPECT_EQ(opened[2], "No greeting yet.");
    EXPECT_EQ(opened[3], "1/1");
    EXPECT_EQ(opened[4], "1") << "one's own profile offers the memo editor";
    const std::vector<std::string> closed = road::ReadLines(out, "closed");
    ASSERT_EQ(closed.size(), 1u) << log;
    EXPECT_EQ(closed[0], "yes") << "the close button slides the popup out and unloads its level";
}
} // namespace
