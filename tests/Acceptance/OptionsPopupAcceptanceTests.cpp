// The lobby's options popup in the running player: after the login road, the battle page's option
// button tapped through the screen opens the popup over the lobby, drawn on the basic tab with its
// switch rows' titles; the music row's "off" control tapped stores "off" at once; the language tab
// tapped and a language entry tapped store the language; the close button tapped closes the popup
// and opens the restart box titled for the language, without its close button; its "yes" goes back
// to the login scene. On a device whose language is followed, not chosen, the popup opened by its
// button, its tabs only switched by taps and closed asks for no restart and stores no language.
// The player runs in a child process on the loopback world, which writes what it saw to small
// files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/core/OptionManager.h"
#include "game/lobby/MenuMain.h"
#include "game/lobby/OptionInfoPopup.h"
#include "game/lobby/OptionItem.h"
#include "game/login/screen/LoginManager.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.PlayerPrefs
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "zunda/UICheckbox.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using KGameObject = KestoEngine::GameObject;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 420.0;
constexpr double kStepSeconds = 10.0;
// The French entry of the language tab.
constexpr int kFrenchEntry = 2;

using screenaccept::Child;
using screenaccept::LabelText;
using screenaccept::Tap;
using screenaccept::YesNo;

// The popup stands once its body's slide has ended.
bool PopupStands(game::OptionInfoPopup* popup)
{
    return popup->m_Parent->get_activeSelf() && !popup->m_TwPosPopup->get_enabled();
}

// The children's start: logs in to the lobby by the road and finds its options popup.
void LogInToTheLobbysPopup(game::MenuMain*& menu, game::OptionInfoPopup*& popup)
{
    std::string failure;
    ASSERT_TRUE(road::StartAndLogInToTheLobby(Env("OP_HOME"), Env("OP_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    menu = game::MenuMain::instance.Get();
    ASSERT_TRUE(brask::IsAlive(menu));
    popup = menu->OptionPopup.Get();
    ASSERT_TRUE(brask::IsAlive(popup)) << "the lobby holds no options popup";
}

// ---- The child. OP_HOME is the device, OP_INFO the app's settings, OP_OUT the results' folder.
TEST(OptionsPopupChild, DISABLED_Run)
{
    const std::string out = Env("OP_OUT");
    ASSERT_FALSE(out.empty());
    game::MenuMain* menu = nullptr;
    game::OptionInfoPopup* popup = nullptr;
    ASSERT_NO_FATAL_FAILURE(LogInToTheLobbysPopup(menu, popup));
    game::OptionManager::get_Instance()->SaveLanguageValue(game::eLanguage::en);

    // The battle page holds the left menu with the option button.
    menu->movePage(game::eMAINPAGE::BATTLE, nullptr, false);
    ASSERT_TRUE(accept::RunPasses(60));
    const std::vector<uint8_t> lobbyFrame = labelaccept::PresentedPixels();
    ASSERT_TRUE(Tap(Child(menu->leftMenus.Get(), "BtnOption")));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return PopupStands(popup); }, kStepSeconds))
        << "the option button's tap opened no popup";
    ASSERT_TRUE(accept::RunPasses(3));
    const bool saved = labelaccept::SavePresentedFrame(out + "/options.png");
    std::string titles;
    for (int i = 0; i < game::OptionInfoPopup::c_ItemCount; ++i)
    {
        game::OptionItem* row = (*popup->ItemList)[i].Get();
        if (brask::Ref<KGameObject>(row->get_gameObject())->get_activeSelf())
            titles += (titles.empty() ? "" : "|") + LabelText(row->LabelTitle.Get());
    }
    road::WriteLines(out, "opened",
                     {YesNo(saved), std::to_string(labelaccept::ChangedMiddlePixels(lobbyFrame)), titles,
                      YesNo(popup->m_TabBasic->get_activeSelf())});

    // The music row's "off" control.
    game::OptionItem* music = (*popup->ItemList)[0].Get();
    ASSERT_TRUE(Tap(Child(music, "BtnOff")));
    road::WriteLines(out, "music",
                     {KestoEngine::PlayerPrefs::GetString(brask::String::New("OptionBgm"))->ToUTF8(),
                      YesNo(game::OptionManager::get_Instance()->SndBGMOn), YesNo(music->OffObject->get_activeSelf())});

    // The language tab, then French.
    ASSERT_TRUE(Tap(popup->m_LanguageBtn->get_transform()));
    ASSERT_TRUE(accept::RunPasses(5));
    ASSERT_TRUE(Tap((*popup->LangItemList)[kFrenchEntry]->get_transform()));
    ASSERT_TRUE(accept::RunPasses(3));
    const bool languageSaved = labelaccept::SavePresentedFrame(out + "/language.png");
    road::WriteLines(out, "language",
                     {YesNo(popup->m_TabLanguage->get_activeSelf()),
                      std::to_string(KestoEngine::PlayerPrefs::GetInt(brask::String::New("OptionLang"), -1)),
                      YesNo(languageSaved)});

    // The close button: the popup slides out and the restart box asks.
    ASSERT_TRUE(Tap(Child(popup, "BtnClose")));
    game::MsgBoxYNBehaviour* box = game::MsgBoxManager::get_Instance()->MsgBoxNotice.Get();
    ASSERT_TRUE(
        accept::RunPassesUntil([&] { return !popup->m_Parent->get_activeSelf() && box->IsShown(); }, kStepSeconds))
        << "closing opened no restart box";
    ASSERT_TRUE(accept::RunPasses(3));
    const bool boxSaved = labelaccept::SavePresentedFrame(out + "/restart.png");
    road::WriteLines(out, "restart",
                     {box->get_TitleID()->ToUTF8(), box->get_DescID()->ToUTF8(),
                      YesNo(brask::Ref<KGameObject>(box->m_CloseBtn->get_gameObject())->get_activeSelf()),
                      YesNo(boxSaved)});

    // Its "yes" goes back to the login scene.
    ASSERT_TRUE(Tap(Child(box, "BtnYes")));
    const bool login = accept::RunPassesUntil(
        [] {
            return !brask::IsAlive(game::MenuMain::instance.Get()) &&
                   brask::IsAlive(game::LoginManager::get_Instance());
        },
        kStepSeconds * 3);
    road::WriteLines(out, "login", {YesNo(login)});
}

// The popup opened on the battle page, its tabs only switched by taps (language, server when it
// shows, basic again) and closed by its close button. Writes the tabs' taps, whether the restart
// box shows, and the language in force, stored and chosen before and after.
TEST(OptionsPopupChild, DISABLED_TabsOnly)
{
    const std::string out = Env("OP_OUT");
    ASSERT_FALSE(out.empty());
    game::MenuMain* menu = nullptr;
    game::OptionInfoPopup* popup = nullptr;
    ASSERT_NO_FATAL_FAILURE(LogInToTheLobbysPopup(menu, popup));
    game::OptionManager* options = game::OptionManager::get_Instance();
    // The language as the device's settings leave it: followed, not chosen.
    const auto state = [options] {
        return std::to_string(static_cast<int>(options->Language)) + " " +
               std::to_string(KestoEngine::PlayerPrefs::GetInt(brask::String::New("OptionLang"), -1)) + " " +
               std::to_string(static_cast<int>(options->get_KnownLanguage())) + " " +
               std::to_string(static_cast<int>(options->Server));
    };
    const std::string before = state();
    menu->movePage(game::eMAINPAGE::BATTLE, nullptr, false);
    ASSERT_TRUE(accept::RunPasses(60));
    ASSERT_TRUE(Tap(Child(menu->leftMenus.Get(), "BtnOption")));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return PopupStands(popup); }, kStepSeconds))
        << "the option button's tap opened no popup";
    std::vector<std::string> taps;
    for (zunda::UICheckbox* tab : {popup->m_LanguageBtn.Get(), popup->m_ServerBtn.Get(), popup->m_BasicOptBtn.Get()})
    {
        if (!brask::IsAlive(tab) || !brask::Ref<KGameObject>(tab->get_gameObject())->get_activeInHierarchy())
            continue;
        taps.push_back(YesNo(Tap(tab->get_transform())));
        ASSERT_TRUE(accept::RunPasses(5));
    }
    ASSERT_TRUE(Tap(Child(popup, "BtnClose")));
    game::MsgBoxYNBehaviour* box = game::MsgBoxManager::get_Instance()->MsgBoxNotice.Get();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !popup->m_Parent->get_activeSelf(); }, kStepSeconds))
        << "the close button left the popup open";
    ASSERT_TRUE(accept::RunPasses(30));
    road::WriteLines(out, "taps", taps);
    road::WriteLines(out, "tabsonly",
                     {YesNo(box->IsShown()), box->IsShown() ? box->get_TitleID()->ToUTF8() : "", before, state()});
}

// ---- The tests.
// Runs the child case `child` in a world of its own named `name`, against the game server; its
// lines go to `out`, its output to `log`.
void RunOptionsChild(const std::string& name, const std::string& child, std::string& out, std::string& log)
{
    road::LoopbackWorld world(name, road::GameWorld{});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    out = testfolders::NewFolder(name + "-child");
    ASSERT_TRUE(world.RunChild(child, "OP", out, kChildSeconds, log)) << "the child did not end in time:\n" << log;
}

TEST(OptionsPopupAcceptance, TheOptionButtonOpensThePopupItsSwitchesStoreAtOnceAndALanguageChangeRestarts)
{
    std::string out, log;
    ASSERT_NO_FATAL_FAILURE(RunOptionsChild("options-popup", "OptionsPopupChild.DISABLED_Run", out, log));

    const std::vector<std::string> opened = road::ReadLines(out, "opened");
    ASSERT_EQ(opened.size(), 4u) << log;
    EXPECT_EQ(opened[0], "yes");
    EXPECT_GT(std::stoul(opened[1]), 1000u) << "the popup is drawn over the lobby";
    // The device of the road is an iPhone: five rows, read from the design texts.
    EXPECT_EQ(opened[2], "Music|Sound effects|Voice|Vibration|Speech bubbles");
    EXPECT_EQ(opened[3], "yes") << "the popup opens on the basic tab";

    const std::vector<std::string> music = road::ReadLines(out, "music");
    ASSERT_EQ(music.size(), 3u) << log;
    EXPECT_EQ(music[0], "off");
    EXPECT_EQ(music[1], "no");
    EXPECT_EQ(music[2], "yes");

    const std::vector<std::string> language = road::ReadLines(out, "language");
    ASSERT_EQ(language.size(), 3u) << log;
    EXPECT_EQ(language[0], "yes");
    EXPECT_EQ(language[1], std::to_string(static_cast<int>(game::eLanguage::fr)));

    const std::vector<std::string> restart = road::ReadLines(out, "restart");
    ASSERT_EQ(restart.size(), 4u) << log;
    EXPECT_EQ(restart[0], "option_setup_language");
    EXPECT_EQ(restart[1], "option_setup_restart");
    EXPECT_EQ(restart[2], "no") << "the restart box can only be confirmed";

    const std::vector<std::string> login = road::ReadLines(out, "login");
    ASSERT_EQ(login.size(), 1u) << log;
    EXPECT_EQ(login[0], "yes") << "the restart goes through the login scene";
}
} // namespace

namespace
{
// Switching the tabs only chooses nothing: closing asks for no restart, and the language the
// device's settings gave stays as it was, neither stored nor changed.
TEST(OptionsPopupAcceptance, TabsOnlySwitchedAndClosedAskForNoRestartAndKeepTheLanguage)
{
    std::string out, log;
    ASSERT_NO_FATAL_FAILURE(RunOptionsChild("options-tabs", "OptionsPopupChild.DISABLED_TabsOnly", out, log));
    const std::vector<std::string> taps = road::ReadLines(out, "taps");
    EXPECT_GE(taps.size(), 2u) << "the language and basic tabs show\n" << log;
    for (size_t i = 0; i < taps.size(); ++i)
        EXPECT_EQ(taps[i], "yes") << "tab " << i << " takes a tap";
    const std::vector<std::string> lines = road::ReadLines(out, "tabsonly");
    ASSERT_EQ(lines.size(), 4u) << log;
    EXPECT_EQ(lines[0], "no") << "no restart notice after only switching tabs: " << lines[1];
    EXPECT_EQ(lines[3], lines[2]) << "language, stored language, language in force and server stay as they were";
}
} // namespace
