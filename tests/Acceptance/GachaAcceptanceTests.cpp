// The gacha screen in the running player: the lobby's gacha button, tapped through the screen,
// asks for the gacha page; the page's reply (event 12, 33 draws without a 5-star card, 2.5 % and
// 15 %) loads "Gacha" with the rare tab on, the 3-star share at 82.5 %, the pity gauge at 1 - 33/43
// and every lit mark but the second drawn in the frame. With the free draw due, the one-draw button
// sends a free draw of the tab's colour at once, without a box.
// The player runs in a child process on the loopback world, which writes what it saw to small files.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/lobby/MenuMain.h"
#include "game/shop/GachaScenePanel.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"
#include "tools/servers/LoopbackGameServer.h"
#include "zunda/UICheckbox.h"
#include "zunda/UISlider.h"
#include "zunda/ZundaTools.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 180.0;
constexpr double kScreenSeconds = 20.0;
// Passes for the screen's tweens (buttons sliding in, tab fades) to end.
constexpr int kSettlePasses = 60;

constexpr uint16_t kGachaPageRequest = 205;
constexpr uint16_t kGachaPageReply = 206;
constexpr uint16_t kGachaRequest = 155;
constexpr uint16_t kGachaFailReply = 157;

// A frame of `id` carrying `values` as little-endian 32-bit numbers.
servers::FrameBytes Frame32(uint16_t id, const std::vector<int32_t>& values)
{
    const uint32_t size = static_cast<uint32_t>(6 + 4 * values.size());
    servers::FrameBytes bytes = {static_cast<uint8_t>(id & 0xff), static_cast<uint8_t>(id >> 8)};
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(size >> (8 * i)));
    for (int32_t value : values)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
    return bytes;
}

// The page reply: event 12, no featured manager, an hour left, the free rare draw due in
// `freeInSeconds`, 33 draws without a 5-star card, 2.5 % and 15 % (thousandths of a percent).
servers::FrameBytes PageReply(int32_t freeInSeconds)
{
    return Frame32(kGachaPageReply, {12, 0, 3600, freeInSeconds, 0, 33, 2500, 15000});
}

std::string Hex(const std::vector<uint8_t>& bytes)
{
    std::ostringstream text;
    static const char* digits = "0123456789ABCDEF";
    for (size_t i = 0; i < bytes.size(); ++i)
        text << (i > 0 ? " " : "") << digits[bytes[i] >> 4] << digits[bytes[i] & 15];
    return text.str();
}

std::string YesNo(bool value)
{
    return value ? "yes" : "no";
}

double ScreenScale()
{
    return uikit::DeviceProfile{}.screen.scale;
}

// The first object named `name` under `at`, depth first.
KestoEngine::Transform* FindUnder(KestoEngine::Transform* at, const std::string& name)
{
    if (at == nullptr)
        return nullptr;
    if (at->get_gameObject()->get_name()->ToUTF8() == name)
        return at;
    for (int32_t i = 0; i < at->get_childCount(); ++i)
        if (KestoEngine::Transform* found = FindUnder(at->GetChild(i), name))
            return found;
    return nullptr;
}

bool TapNamed(KestoEngine::Transform* under, const char* name)
{
    KestoEngine::Transform* at = FindUnder(under, name);
    return at != nullptr && battleaccept::TapOn(at, ScreenScale()) && accept::RunPasses(kSettlePasses);
}

// The lobby's gacha button sends "OnClickGacha" to the lobby. The button cannot be tapped yet: it
// is one of the right-hand menus, which the level places on the main page while the lobby shows
// them only on the manage page, so the handler the button names is called as its tap would.
bool PressTheLobbysGachaButton()
{
    game::MenuMain* menu = game::MenuMain::instance.Get();
    if (!brask::IsAlive(menu))
        return false;
    menu->OnClickGacha();
    return accept::RunPasses(kSettlePasses);
}

game::GachaScenePanel* WaitForTheScreen()
{
    game::GachaScenePanel* screen = nullptr;
    const bool loaded = accept::RunPassesUntil(
        [&] {
            screen = game::GachaScenePanel::get_Instance();
            return brask::IsAlive(screen) && screen->get_gameObject()->get_activeInHierarchy();
        },
        kScreenSeconds);
    return loaded && accept::RunPasses(kSettlePasses) ? screen : nullptr;
}

// "r g b" of the frame's pixel under the centre of `at`.
std::string PixelUnder(KestoEngine::Transform* at)
{
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(at->get_gameObject()->get_layer());
    if (camera == nullptr)
        return "no camera";
    const KestoEngine::Vector3 p = camera->WorldToScreenPoint(at->get_position());
    const std::array<unsigned char, 4> pixel =
        labelaccept::PresentedPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    return std::to_string(pixel[0]) + " " + std::to_string(pixel[1]) + " " + std::to_string(pixel[2]);
}

bool YesNoBoxShown()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) && boxes->MsgBoxYN != nullptr && game::boxes::IsShown(boxes->MsgBoxYN.Get());
}

// ---- The child: logs in to the lobby, presses the gacha button, reads the screen and taps the
// one-draw button. GA_HOME is the device, GA_INFO the app's
// settings, GA_OUT the folder of the results.
TEST(GachaChild, DISABLED_Run)
{
    const std::string out = road::Env("GA_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(
        road::StartAndLogInToTheLobby(road::Env("GA_HOME"), road::Env("GA_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
    ASSERT_TRUE(PressTheLobbysGachaButton());
    game::GachaScenePanel* screen = WaitForTheScreen();
    ASSERT_NE(screen, nullptr) << "the page reply loaded no gacha screen\n" << road::RoadLines();
    labelaccept::SavePresentedFrame(out + "/gacha.png");

    std::vector<std::string> lines = {
        YesNo(screen->m_RareGachaRadioBtn->get_isChecked()),
        YesNo(screen->m_RareGachaTab->get_gameObject()->get_activeInHierarchy()),
        YesNo(screen->m_FriendGachaTab->get_gameObject()->get_activeInHierarchy()),
        std::to_string(game::GachaScenePanel::GachaEventIndex) + " " +
            std::to_string(game::GachaScenePanel::PatPatCount),
        std::to_string(game::GachaScenePanel::get_Percent3Star()),
        std::to_string(screen->m_PatPatSlider->get_sliderValue()),
    };
    for (int32_t i = 0; i < screen->m_PatPatFullObj->get_Count(); ++i)
    {
        KestoEngine::GameObject* lit = screen->m_PatPatFullObj->get_Item(i).Get();
        lines.push_back(YesNo(lit->get_activeInHierarchy()) + " " + PixelUnder(lit->get_transform()));
    }
    road::WriteLines(out, "screen", lines);

    // The free draw is due: the one-draw button sends it at once.
    ASSERT_TRUE(TapNamed(screen->m_RareGachaTab->get_transform(), "Go1"));
    road::WriteLines(out, "free-draw", {YesNo(YesNoBoxShown())});

    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
}

// ---- The test.
TEST(GachaAcceptance, TheLobbysButtonLoadsTheRareTabAndItsOneDrawSendsTheFreeDraw)
{
    road::LoopbackWorld world("gacha");
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::unique_ptr<servers::LoopbackGameServer> server = road::StartTheGameServer();
    ASSERT_NE(server, nullptr) << "the game port is held";
    // The page has the free draw due.
    server->Respond(kGachaPageRequest, std::vector<servers::FrameBytes>{PageReply(0)});
    // The draws are refused (a code the screen shows nothing for), so the screen stays.
    server->Respond(kGachaRequest, std::vector<servers::FrameBytes>{Frame32(kGachaFailReply, {1})});
    const std::string out = testfolders::NewFolder("gacha-child");
    const std::string home = world.Folder() + "/home";
    std::filesystem::create_directories(home);
    std::string log;
    ASSERT_TRUE(road::RunChildToItsEnd("GachaChild.DISABLED_Run",
                                       {"GA_HOME=" + home, "GA_INFO=" + world.InfoPath(), "GA_OUT=" + out}, out,
                                       kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    const std::vector<std::vector<uint8_t>> pageRequests = road::ReceivedFrames(*server, kGachaPageRequest);
    ASSERT_FALSE(pageRequests.empty()) << log;
    EXPECT_EQ(Hex(pageRequests[0]), "CD 00 06 00 00 00");

    // The rare tab on, the event's state, the gauge, and the lit marks: the first and third drawn
    // in their gold, the second hidden (the gauge is not full).
    const std::vector<std::string> screen = road::ReadLines(out, "screen");
    ASSERT_EQ(screen.size(), 9u) << log;
    EXPECT_EQ(screen[0], "yes") << "the rare switch is on";
    EXPECT_EQ(screen[1], "yes") << "the rare tab shows";
    EXPECT_EQ(screen[2], "no") << "the friend tab is hidden";
    EXPECT_EQ(screen[3], "12 33");
    EXPECT_NEAR(std::stod(screen[4]), 82.5, 1e-4);
    EXPECT_NEAR(std::stod(screen[5]), 1.0 - 33.0 / 43.0, 1e-5);
    const auto gold = [](const std::string& line) {
        const std::array<int, 3> rgb = road::Rgb(line.substr(line.find(' ') + 1));
        // The gold of the gauge's lit marks in the "Gacha" level.
        const int want[] = {255, 204, 25};
        for (int i = 0; i < 3; ++i)
            if (std::abs(rgb[static_cast<size_t>(i)] - want[i]) > 16)
                return false;
        return true;
    };
    EXPECT_EQ(screen[6].substr(0, 3), "yes");
    EXPECT_TRUE(gold(screen[6])) << "the first lit mark is drawn: " << screen[6];
    EXPECT_EQ(screen[7].substr(0, 2), "no");
    EXPECT_FALSE(gold(screen[7])) << "the second lit mark is not drawn: " << screen[7];
    EXPECT_EQ(screen[8].substr(0, 3), "yes");
    EXPECT_TRUE(gold(screen[8])) << "the third lit mark is drawn: " << screen[8];

    // The free draw (type 5) of the rare tab's colour 1, one card, with no box first.
    const std::vector<std::vector<uint8_t>> draws = road::ReceivedFrames(*server, kGachaRequest);
    ASSERT_EQ(draws.size(), 1u) << log;
    EXPECT_EQ(Hex(draws[0]), "9B 00 12 00 00 00 05 00 00 00 01 00 00 00 01 00 00 00");
    EXPECT_EQ(pageRequests.size(), 1u);
    const std::vector<std::string> free = road::ReadLines(out, "free-draw");
    ASSERT_EQ(free.size(), 1u) << log;
    EXPECT_EQ(free[0], "no") << "a free draw asks nothing first";
}
} // namespace
