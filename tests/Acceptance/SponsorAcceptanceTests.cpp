// The sponsor screen in the running player: after the login road, the battle page's sponsor button
// tapped through the screen asks the loopback game server for the chain missions, whose answer
// asks for the sponsors, whose answer opens the screen's level over the lobby: the chain sponsor
// selected with its two chain missions listed, the waiting one first, the logos named "Chain" and
// "Daily" (the season sponsor has no table row and keeps its empty name), the season bar at three
// quarters. A tap on the daily logo lists the daily
// sponsor's missions; its claim-all tap sends CS_SponsorMissionRewardAll for it (the reward box of
// its answer closed by its confirm); the free-crystal
// tap reaches the offerwall wrapper, which does nothing here; the close tap hides the screen and
// brings the lobby's page back, and the world holds the claim. The player runs in a child process on the content
// server program's world.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/lobby/DailyEventPopup.h"
#include "game/lobby/MenuMain.h"
#include "game/messages/MissionsMessages.gen.h"
#include "game/shop/SponsorManager.h"
#include "game/shop/SponsorMissionLists.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/shop/SponsorMissionPopup.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "tools/servers/AccountRows.h" // kPlayerAccount
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/MissionWorld.h" // the world's sponsors and season
#include "tools/servers/WorldDatabase.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UITexture.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using KGameObject = KestoEngine::GameObject;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 420.0;
constexpr double kStepSeconds = 10.0;
constexpr uint16_t kSponsorMissionRewardAll = 145;
constexpr int32_t kDailySponsor = servers::kDailySponsor;
// 2027-03-21 12:00:00 UTC: 1805630400 seconds, three quarters into the season of fourteen days it falls in.
constexpr const char* kThreeQuartersIntoASeason = "2027-03-21 12:00:00";
// Past this the lobby's left menu has slid away (it rests at -480, away at -700).
constexpr float kMenuAwayX = -690.0f;

using screenaccept::Child;
using screenaccept::LabelText;
using screenaccept::Tap;
using screenaccept::YesNo;

game::UIDraggablePanel2* Panel(game::SponsorMissionPopup* popup)
{
    return popup->m_ScrollParent->GetComponent<game::UIDraggablePanel2>();
}

// The object as T when it is one, else null (a list holds one kind or the other).
template <class T> T* As(brask::Object* o)
{
    return o != nullptr && brask_class_is_subclass_of(o->GetClass(), T::StaticClass(), true) ? static_cast<T*>(o)
                                                                                             : nullptr;
}

// The listed data objects: chain ids, or a sponsor's entry positions.
std::string Listed(game::SponsorMissionPopup* popup)
{
    std::string line;
    auto* data = Panel(popup)->DataObjectList.Get();
    for (int32_t i = 0; data != nullptr && i < data->get_Count(); ++i)
    {
        std::string item;
        if (auto* chain = As<game::CMissionItemListData>(data->get_Item(i).Get()))
            item = std::to_string(chain->mission_id);
        else if (auto* entry = As<game::SMissionItemListData>(data->get_Item(i).Get()))
            item = std::to_string(entry->index);
        line += (line.empty() ? "" : " ") + item;
    }
    return line;
}

// The manager's card picture: its texture's name and the size the widget draws it at, "none"
// while it shows no picture.
std::string CardPicture(game::SponsorMissionPopup* popup)
{
    zunda::UITexture* card = popup->m_TexCard.Get();
    if (!brask::IsAlive(card) || !card->get_enabled() || card->get_mainTexture() == nullptr)
        return "none";
    const KestoEngine::Vector3 size = card->get_transform()->get_localScale();
    return card->get_mainTexture()->get_name()->ToUTF8() + " " + std::to_string(static_cast<int>(size.x)) + "x" +
           std::to_string(static_cast<int>(size.y));
}

// ---- The child. SP_HOME is the device, SP_INFO the app's settings, SP_OUT the results' folder.
TEST(SponsorChild, DISABLED_Run)
{
    const std::string out = Env("SP_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(road::StartAndLogInToTheLobby(Env("SP_HOME"), Env("SP_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_TRUE(brask::IsAlive(menu));
    ASSERT_TRUE(accept::RunPasses(60));
    // The lobby's start may show the attendance calendar; a player closes it first.
    game::DailyEventPopup* calendar = menu->m_DailyEventPopup.Get();
    if (brask::IsAlive(calendar) && brask::Ref<KGameObject>(calendar->get_gameObject())->get_activeInHierarchy())
    {
        ASSERT_TRUE(Tap(Child(calendar, "BtnClose")));
        ASSERT_TRUE(accept::RunPassesUntil(
            [&] { return !brask::Ref<KGameObject>(calendar->get_gameObject())->get_activeInHierarchy(); },
            kStepSeconds))
            << "the calendar's close tap did nothing";
        ASSERT_TRUE(accept::RunPasses(30));
    }
    // The battle page, by a tap on the left arrow.
    ASSERT_TRUE(lobbytaps::SlideToPage(menu, menu->leftArrow.Get(), game::eMAINPAGE::BATTLE, menu->leftMenus.Get()))
        << "the left arrow brought no battle page";
    ASSERT_TRUE(accept::RunPasses(30));
    const std::vector<uint8_t> lobbyFrame = labelaccept::PresentedPixels();

    ASSERT_TRUE(Tap(Child(menu->leftMenus.Get(), "BtnSponsor")));
    game::SponsorMissionPopup* popup = nullptr;
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            game::SponsorMissionUI* screen = game::SponsorMissionUI::get_Instance();
            popup = screen != nullptr ? screen->Popup() : nullptr;
            return popup != nullptr && popup->IsShow;
        },
        kStepSeconds * 2))
        << "the sponsor button's tap opened no sponsor screen (request " << game::SponsorManager::get_ReqShowPopup()
        << ", chain records " << game::SponsorManager::CMissionList().size() << ", sponsors "
        << game::SponsorManager::SMissionList().size() << ", level "
        << (game::SubSceneManager::get_Instance()->GetLoadedSubScene(game::eSUBSCENE::SPONSOR) != nullptr)
        << ", screen " << (game::SponsorMissionUI::get_Instance() != nullptr) << ", popup " << (popup != nullptr)
        << ", shown " << (popup != nullptr && popup->IsShow) << ", sliding "
        << (popup != nullptr && brask::IsAlive(popup->PopupTwPos.Get()) && popup->PopupTwPos->get_enabled()) << ")\n"
        << road::RoadLines();
    // The slides take their time (0.3 s); a player taps once the body has come up.
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !popup->PopupTwPos->get_enabled(); }, kStepSeconds))
        << "the popup's body slide did not end (at " << popup->PopupTwPos->get_tweenFactor() << ")";
    ASSERT_TRUE(accept::RunPasses(5));
    ASSERT_TRUE(brask::Ref<KGameObject>(popup->get_gameObject())->get_activeInHierarchy())
        << "the shown popup was switched off again (screen "
        << brask::Ref<KGameObject>(game::SponsorMissionUI::get_Instance()->get_gameObject())->get_activeInHierarchy()
        << ", sliding " << popup->PopupTwPos->get_enabled() << ")";
    const bool saved = labelaccept::SavePresentedFrame(out + "/sponsor.png");
    std::string logos;
    for (int32_t i = 0; i < popup->m_LogoList->get_Count(); ++i)
        logos += (i ? "|" : "") + LabelText(popup->m_LogoList->get_Item(i)->LabelName.Get());
    road::WriteLines(out, "opened",
                     {YesNo(saved), std::to_string(labelaccept::ChangedMiddlePixels(lobbyFrame)),
                      std::to_string(popup->SelectSponsorId), Listed(popup), logos,
                      std::to_string(popup->m_SliderTime->get_sliderValue()),
                      YesNo(menu->leftMenus->get_transform()->get_localPosition().x > kMenuAwayX), CardPicture(popup)});

    // The daily logo, then its claim-all and the free-crystal button.
    ASSERT_TRUE(Tap(popup->m_LogoList->get_Item(1)->get_transform()));
    ASSERT_TRUE(accept::RunPasses(5));
    const std::string dailyListed = Listed(popup);
    const int32_t selected = popup->SelectSponsorId;
    ASSERT_TRUE(Tap(Child(popup, "Body/BtnAllReceive")));
    // The reward box the claim's answer opens, closed by its confirm as a person closes it: its shade
    // takes the taps that miss it.
    game::MsgBoxRewardBehaviour* reward = game::MsgBoxManager::get_Instance()->MsgBoxReward.Get();
    const auto rewardShown = [&] {
        return brask::IsAlive(reward) && brask::Ref<KGameObject>(reward->get_gameObject())->get_activeInHierarchy();
    };
    ASSERT_TRUE(accept::RunPassesUntil(rewardShown, kStepSeconds)) << "the claim's answer opened no reward box";
    ASSERT_TRUE(accept::RunPasses(30));
    ASSERT_TRUE(Tap(Child(reward, "BtnConfirm")));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !rewardShown(); }, kStepSeconds)) << "the reward box stayed open";
    ASSERT_TRUE(Tap(popup->m_BtnFreeCry->get_transform()));
    ASSERT_TRUE(accept::RunPasses(10));
    road::WriteLines(out, "daily", {std::to_string(selected), dailyListed});

    // The close button hides the screen and shows the lobby's page again.
    ASSERT_TRUE(Tap(Child(popup, "BtnClose")));
    const bool closed = accept::RunPassesUntil(
        [&] { return game::SponsorMissionUI::get_Instance() == nullptr || !popup->IsShow || !brask::IsAlive(popup); },
        kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(10));
    road::WriteLines(out, "closed", {YesNo(closed), YesNo(menu->pageObj->get_activeSelf())});
}

// ---- The test.
TEST(SponsorAcceptance, TheSponsorButtonOpensTheScreenOnTheChainSponsorAndItsLogosAndButtonsAct)
{
    // The content server program's world, on a clock three quarters into a season (seasons of fourteen days one after
    // the other from 1970): its sponsor list tells a quarter left. The world's new account has achievement 31
    // complete and waiting for its reward and 32 (no design row) open. The player has checked in at its club and
    // won five matches today, as the world counts them: the daily sponsor's two missions are complete, waiting for
    // the claim-all.
    const road::LoopbackWorld world(
        "sponsor",
        road::GameWorld{{"--clock", kThreeQuartersIntoASeason, "--sponsor-count",
                         std::to_string(static_cast<int>(game::eMissionType::CCHECK)) + ":1", "--sponsor-count",
                         std::to_string(static_cast<int>(game::eMissionType::WIN)) + ":5"}});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("sponsor-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("SponsorChild.DISABLED_Run", "SP", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    const std::vector<std::string> opened = road::ReadLines(out, "opened");
    ASSERT_EQ(opened.size(), 8u) << log;
    EXPECT_EQ(opened[0], "yes");
    EXPECT_GT(std::stoul(opened[1]), 1000u) << "the screen is drawn over the lobby";
    EXPECT_EQ(opened[2], "101") << "the chain sponsor is selected";
    EXPECT_EQ(opened[3], "31 32 33 34 35") << "the waiting chain mission first, then the open ones (the design "
                                              "data's achievements of gold among them)";
    // The world's season sponsor has no table row: its logo keeps the prefab's own caption.
    EXPECT_EQ(opened[4], "Chain|Daily|No sponsor");
    EXPECT_NEAR(std::stof(opened[5]), 0.75f, 0.01f) << "the season bar";
    EXPECT_EQ(opened[6], "no") << "the lobby's menu slides away behind the screen";
    EXPECT_EQ(opened[7], "40182_CS 184x253") << "the chain sponsor's manager card, drawn in its frame";

    const std::vector<std::string> daily = road::ReadLines(out, "daily");
    ASSERT_EQ(daily.size(), 2u) << log;
    EXPECT_EQ(daily[0], std::to_string(kDailySponsor));
    // The daily row's two missions (the design data's, tools/content/SponsorMissionRows.h), the
    // waiting first.
    EXPECT_EQ(daily[1], "0 1");
    game::CS_SponsorMissionRewardAll* claim = game::CS_SponsorMissionRewardAll::New();
    claim->sponsor_id = kDailySponsor;
    EXPECT_EQ(world.Requests(kSponsorMissionRewardAll),
              (std::vector<road::LoggedRequest>{road::LoggedAs(servers::LoopbackGameServer::Frame(claim))}))
        << "one claim-all for the daily sponsor";
    // The world took the claim: none of the daily sponsor's missions waits for it any more.
    const std::unique_ptr<servers::WorldDatabase> rows = world.Rows();
    servers::Statement waiting =
        rows->Prepare("SELECT count(*) FROM sponsor_missions WHERE account_id = ?1 AND sponsor_id = ?2 AND status = 1");
    waiting.BindAll(servers::kPlayerAccount, kDailySponsor);
    ASSERT_TRUE(waiting.Step());
    EXPECT_EQ(waiting.Int(0), 0);

    const std::vector<std::string> closed = road::ReadLines(out, "closed");
    ASSERT_EQ(closed.size(), 2u) << log;
    EXPECT_EQ(closed[0], "yes");
    EXPECT_EQ(closed[1], "yes") << "the lobby's page is back";
}
} // namespace
