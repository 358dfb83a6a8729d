// The friend-point box in the running player: a login answer carrying 30 friend points earned from 6 joins and a total
// of 530 makes the lobby's start show the box with 500 and 530, drawn over the lobby, queued at its priority; its close
// button, tapped through the screen, hides it, clears the counters, lets the lobby's popup queue show the popup queued
// behind it and asks the lobby for the attendance popups, of which the daily one joins the queue. Then the manage page
// loads the management level, and the lobby opens the manager skill popup it brought. The player runs in a child
// process on the content server program's own game world, which writes what it saw to small files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/lobby/DailyEventPopup.h"
#include "game/lobby/ManagementMain.h"
#include "game/lobby/MenuMain.h"
#include "game/player/FriendInfo.h"
#include "game/player/ScreenServices.h"
#include "game/subscenes/MainDirectShowPopupManager.h"
#include "scripting-api/application/TimeAndRandom.h" // PlayerPrefs
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/ManagerUseSkillPopup.h"
#include "game/ui-widgets/boxes/MsgBoxFP.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "zunda/UILabel.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 150.0;
constexpr double kBoxSeconds = 10.0;
// The popup queued behind the box: the daily rewards' priority.
constexpr int32_t kNextPriority = 4;
constexpr double kManagementSeconds = 20.0;
// The character whose skill the manager skill popup is opened with.
constexpr int32_t kSkillCharacter = 4321;

using fullmatchroad::Env;

using screenaccept::LabelText;
using screenaccept::YesNo;

// ---- The child: logs in to the lobby, reads the box its start showed, queues a popup behind it,
// taps its close button and reads the queue's turn. FP_HOME is the device, FP_INFO the app's
// settings, FP_OUT the folder of the results.
TEST(FriendPointsLobbyChild, DISABLED_Run)
{
    const std::string out = Env("FP_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(road::StartAndLogInToTheLobby(Env("FP_HOME"), Env("FP_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    // The package box the lobby opens at its arrival comes first; the friend-point box after it.
    ASSERT_TRUE(road::CloseThePackageBox(kBoxSeconds)) << road::RoadLines();
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    ASSERT_TRUE(brask::IsAlive(boxes));
    game::MsgBoxFP* box = boxes->MsgBoxFP.Get();
    ASSERT_TRUE(brask::IsAlive(box));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return game::boxes::IsShown(box); }, kBoxSeconds))
        << "the lobby's start showed no friend-point box (gain " << game::FriendListManager::Instance().JoinFP << ")\n"
        << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(3));
    game::MainDirectShowPopupManager* queue = game::MainDirectShowPopupManager::get_Instance();
    ASSERT_TRUE(brask::IsAlive(queue));
    game::PopupObjectData* entry = queue->GetPopupObjectData(box->get_gameObject());
    game::FriendListManager& friends = game::FriendListManager::Instance();
    road::WriteLines(out, "box",
                     {LabelText(box->m_PrevLabel.Get()), LabelText(box->m_NextLabel.Get()),
                      entry != nullptr ? std::to_string(entry->Priority) : "not queued",
                      std::to_string(friends.JoinFP) + " " + std::to_string(friends.JoinCount)});
    const std::vector<uint8_t> boxFrame = labelaccept::PresentedPixels();

    // A popup queued behind the box waits hidden while the box is up.
    brask::Ref<KestoEngine::GameObject> next(KestoEngine::GameObject::New(brask::String::New("QueuedPopup")));
    queue->AddObject(next.Get(), kNextPriority);
    queue->PlayShowPopup();
    ASSERT_TRUE(accept::RunPasses(2));
    const bool nextHiddenBehind = !next->get_activeSelf() && game::boxes::IsShown(box);

    // The attendance popups the lobby's start offered, hidden again and the day they showed
    // forgotten, so that only the close can bring them back.
    game::MenuMain* lobbyMenu = game::MenuMain::instance.Get();
    ASSERT_TRUE(brask::IsAlive(lobbyMenu));
    KestoEngine::GameObject* attendance[] = {lobbyMenu->m_DailyEventPopup->get_gameObject(),
                                             lobbyMenu->m_QuietDailyEventPopup->get_gameObject()};
    for (KestoEngine::GameObject* popup : attendance)
        brask::Ref<KestoEngine::GameObject>(popup)->SetActive(false);
    KestoEngine::PlayerPrefs::DeleteKey(game::DailyEventPopup::get_SaveUserDaily());

    // The close button, tapped as a person taps it.
    KestoEngine::Transform* close = box->get_transform()->Find(brask::String::New("BtnClose"));
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(battleaccept::TapOn(close, uikit::DeviceProfile{}.screen.scale));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !game::boxes::IsShown(box); }, kBoxSeconds))
        << "the close tap did not close the box";
    ASSERT_TRUE(accept::RunPasses(3));
    road::WriteLines(
        out, "closed",
        {YesNo(nextHiddenBehind), YesNo(next->get_activeSelf()), YesNo(queue->IsHaveObject(box->get_gameObject())),
         std::to_string(labelaccept::ChangedMiddlePixels(boxFrame)), YesNo(queue->IsHaveObject(attendance[0])),
         YesNo(brask::Ref<KestoEngine::GameObject>(attendance[1])->get_activeSelf())});

    // The manage page loads the management level, which hands the lobby its manager skill popup;
    // the lobby's seam opens it with the skill's character.
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_TRUE(brask::IsAlive(menu));
    menu->movePage(game::eMAINPAGE::MANAGE, nullptr, false);
    game::LobbyScreen* lobby = game::LobbyScreen::get_Instance();
    ASSERT_NE(lobby, nullptr);
    game::ManagerUseSkillPopup* popup = nullptr;
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            KestoEngine::ZedaDurerurod* screen = lobby->GetScreen("ManagerUseSkillPopup");
            popup = brask::IsAlive(screen) ? brask::Ref<KestoEngine::GameObject>(screen->get_gameObject())
                                                 ->GetComponent<game::ManagerUseSkillPopup>()
                                           : nullptr;
            return brask::IsAlive(popup) && brask::IsAlive(game::ManagementMain::get_Instance());
        },
        kManagementSeconds))
        << "the management level never handed the lobby its skill popup\n"
        << road::RoadLines();
    const bool hiddenBefore = !game::boxes::IsShown(popup);
    lobby->OpenManagerUseSkillPopup(kSkillCharacter, 3, 77, 2);
    ASSERT_TRUE(accept::RunPasses(3));
    road::WriteLines(out, "skill-popup",
                     {YesNo(hiddenBefore), YesNo(game::boxes::IsShown(popup)), std::to_string(popup->get_CharID())});
}

// ---- The test.
TEST(FriendPointsLobbyAcceptance, TheLoginsFriendPointsShowTheBoxAtTheLobbysStartAndItsCloseTapLetsTheQueueGoOn)
{
    road::LoopbackWorld world("friend-points-lobby", {{"--friend-points", "530:30:6"}});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("friend-points-lobby-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("FriendPointsLobbyChild.DISABLED_Run", "FP", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    // The total before the gain and after it, the box queued at its priority, the counters cleared.
    const std::vector<std::string> box = road::ReadLines(out, "box");
    ASSERT_EQ(box.size(), 4u) << log;
    EXPECT_EQ(box[0], "500");
    EXPECT_EQ(box[1], "530");
    EXPECT_EQ(box[2], std::to_string(game::MsgBoxFP::c_PopupPriority));
    EXPECT_EQ(box[3], "0 0") << "the gain is shown once";

    // The popup behind it waited hidden, and shows once the box is closed by its tap; the box left
    // the queue, and the lobby drawn without it differs from the frame that held it.
    const std::vector<std::string> closed = road::ReadLines(out, "closed");
    ASSERT_EQ(closed.size(), 6u) << log;
    EXPECT_EQ(closed[0], "yes") << "the queued popup waits behind the box";
    EXPECT_EQ(closed[1], "yes") << "the close tap shows the next queued popup";
    EXPECT_EQ(closed[2], "no") << "the closed box leaves the queue";
    EXPECT_GT(std::stoul(closed[3]), 1000u) << "the box was drawn over the lobby";
    // The close asked the lobby for the attendance popups: the daily one, for a day it has not
    // shown, joins the queue (behind the popup queued first at its priority); no returning-user
    // event runs.
    EXPECT_EQ(closed[4], "yes") << "the daily attendance popup";
    EXPECT_EQ(closed[5], "no") << "the returning-user popup";

    // The lobby's seam reached the popup the management level brought, with the skill's character.
    const std::vector<std::string> skill = road::ReadLines(out, "skill-popup");
    ASSERT_EQ(skill.size(), 3u) << log;
    EXPECT_EQ(skill[0], "yes") << "the popup waits hidden";
    EXPECT_EQ(skill[1], "yes") << "the lobby opened it";
    EXPECT_EQ(skill[2], std::to_string(kSkillCharacter));
}
} // namespace
