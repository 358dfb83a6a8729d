// The lobby's small widgets in the running player: the world holds two buffs of a home-level-3
// player past the tutorial, which the login answer lists; the world answers the home page's notice request with the
// account's gift box (three boxes, none cooling down) and the maintenance it has two minutes off. The
// lobby shows the buff row with both buffs, the gift box with its count, the maintenance banner
// under the screen's anchor and the beginner's guide arrow at the direct-league button; the
// banner's line shows the world's notices; the gift box's tap, through the screen, opens the
// gift-box box. The frame is written as a PNG file.
// The player runs in a child process on the content server program's world, its clock standing still at the test's
// moment, and writes what it saw to small files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/lobby/BeginnerManager.h"
#include "game/lobby/CMainBuffItemList.h"
#include "game/lobby/DailyEventPopup.h"
#include "game/lobby/EventBanner.h"
#include "game/lobby/GiftBoxBehaviour.h"
#include "game/ui-widgets/boxes/MainBuffItem.h"
#include "game/lobby/MenuMain.h"
#include "game/lobby/NoticeBubble.h"
#include "game/messages/Messages.gen.h"
#include "game/ui-widgets/boxes/CMaintenanceItem.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxOpenGiftBoxBehaviour.h"
#include "scripting-api/gameobjects/Component.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 150.0;
constexpr double kWidgetSeconds = 10.0;
constexpr uint16_t kHomeLevel = 3;
// The design data's buffs: 1 the experience buff (x2), 2 the gold buff (x3).
constexpr int32_t kExpBuff = 1;
constexpr int32_t kGoldBuff = 2;
// The world's clock in this test, standing still: 2027-01-04 10:00:00 UTC.
constexpr const char* kWorldMoment = "2027-01-04 10:00:00";

std::string LabelText(zunda::UILabel* label)
{
    return label != nullptr && label->get_text() != nullptr ? label->get_text()->ToUTF8() : "-";
}

std::string YesNo(bool value)
{
    return value ? "yes" : "no";
}

bool Active(KestoEngine::Component* c)
{
    return brask::IsAlive(c) && brask::Ref<KestoEngine::GameObject>(c->get_gameObject())->get_activeInHierarchy();
}

game::CMaintenanceItem* ShownMaintenanceBanner()
{
    brask::Array<brask::Ref<KestoEngine::Object>>* found =
        KestoEngine::Object::FindObjectsOfType(KestoEngine::TypeOf<game::CMaintenanceItem>());
    for (uintptr_t i = 0; found != nullptr && i < found->Length(); ++i)
        if (auto* banner = reinterpret_cast<game::CMaintenanceItem*>((*found)[i].Get()); Active(banner))
            return banner;
    return nullptr;
}

// ---- The child: logs in to the lobby, waits for the gift box and the maintenance banner, reads
// the widgets, saves the frame, gives the banner its notices and taps the gift box. LW_HOME is the
// device, LW_INFO the app's settings, LW_OUT the folder of the results.
TEST(LobbyWidgetsChild, DISABLED_Run)
{
    const std::string out = Env("LW_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(road::StartAndLogInToTheLobby(Env("LW_HOME"), Env("LW_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_TRUE(brask::IsAlive(menu));
    game::GiftBoxBehaviour* giftBox = menu->GiftBox.Get();
    ASSERT_TRUE(brask::IsAlive(giftBox));
    ASSERT_TRUE(
        accept::RunPassesUntil([&] { return Active(giftBox) && ShownMaintenanceBanner() != nullptr; }, kWidgetSeconds))
        << "the home page's answer showed no gift box or maintenance banner\n"
        << road::RoadLines();
    // The day's attendance calendar the lobby's start opens over the page is closed, as a person
    // closes it; the slides and blinks settle.
    ASSERT_TRUE(accept::RunPasses(90));
    if (game::DailyEventPopup* daily = menu->m_DailyEventPopup.Get(); Active(daily))
    {
        KestoEngine::Transform* close = daily->get_transform()->Find(brask::String::New("BtnClose"));
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(battleaccept::TapOn(close, uikit::DeviceProfile{}.screen.scale));
        ASSERT_TRUE(accept::RunPassesUntil([&] { return !Active(daily); }, kWidgetSeconds));
        ASSERT_TRUE(accept::RunPasses(30));
    }

    auto* row = menu->BuffItemListObject->GetComponent<game::CMainBuffItemList>();
    ASSERT_TRUE(brask::IsAlive(row));
    std::vector<std::string> buffs;
    for (int i = 0; i < game::CMainBuffItemList::c_nMaxBuffCount; ++i)
    {
        auto* icon = (*row->arBuffItem)[i]->GetComponent<game::MainBuffItem>();
        buffs.push_back(Active(icon) ? LabelText(icon->LabelDouble.Get()) + " " + LabelText(icon->LabelDay.Get())
                                     : "hidden");
    }
    road::WriteLines(out, "buffs", buffs);
    road::WriteLines(out, "giftbox",
                     {LabelText(giftBox->m_InfoLabel.Get()), std::to_string(static_cast<int>(giftBox->m_State))});
    game::CMaintenanceItem* banner = ShownMaintenanceBanner();
    KestoEngine::GameObject* arrow = game::BeginnerManager::get_Instance()->BattleArrowObject.Get();
    brask::Ref<KestoEngine::Transform> arrowParent =
        brask::IsAlive(arrow) ? brask::Ref<KestoEngine::Transform>(arrow->get_transform())->get_parent() : nullptr;
    road::WriteLines(
        out, "notices",
        {LabelText(banner->LabelText.Get()),
         brask::IsAlive(arrow) ? arrow->get_name()->ToUTF8() + " " + YesNo(arrow->get_activeInHierarchy()) : "no arrow",
         arrowParent != nullptr ? brask::Ref<brask::String>(arrowParent->get_name())->ToUTF8() : "-"});
    // The arrow's flip-book picture, and where it stands beside the home page's direct-league
    // button (in the screen's units): left of it, on its row, and the button's caption.
    KestoEngine::Transform* league = menu->MainPageCtrls->get_transform()->Find(brask::String::New("BtnDirectLeague"));
    brask::Ref<KestoEngine::Transform> arrowPicture =
        brask::IsAlive(arrow)
            ? brask::Ref<KestoEngine::Transform>(arrow->get_transform())->Find(brask::String::New("SprAnim"))
            : nullptr;
    zunda::UISprite* arrowSprite =
        arrowPicture != nullptr ? arrowPicture->get_gameObject()->GetComponent<zunda::UISprite>() : nullptr;
    zunda::UILabel* leagueCaption =
        league != nullptr ? league->get_gameObject()->GetComponentInChildren<zunda::UILabel>() : nullptr;
    std::vector<std::string> pointing{brask::IsAlive(arrowSprite) ? arrowSprite->mSpriteName->ToUTF8() : "-",
                                      brask::IsAlive(leagueCaption) ? LabelText(leagueCaption) : "-"};
    if (league != nullptr && arrowPicture != nullptr)
    {
        const KestoEngine::Vector3 at = arrowPicture->get_position();
        const KestoEngine::Vector3 button = league->get_position();
        const float unit = menu->MainPageCtrls->get_transform()->get_lossyScale().x;
        pointing.push_back(std::to_string((button.x - at.x) / unit));
        pointing.push_back(std::to_string((button.y - at.y) / unit));
    }
    road::WriteLines(out, "pointing", pointing);
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/lobby-widgets.png"));

    // The banner's line with the world's notices, which the notice bubble handed it with the home
    // page's answer, from the first.
    game::EventBanner* eventBanner = menu->eventBanner->GetComponent<game::EventBanner>();
    ASSERT_TRUE(brask::IsAlive(eventBanner));
    const std::string first = LabelText(eventBanner->LabelNotice.Get());
    ASSERT_TRUE(accept::RunPasses(60 * 7));
    road::WriteLines(out, "banner", {first, LabelText(eventBanner->LabelNotice.Get())});

    // The gift box, tapped as a person taps it.
    ASSERT_TRUE(battleaccept::TapOn(giftBox->get_transform(), uikit::DeviceProfile{}.screen.scale));
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    ASSERT_TRUE(brask::IsAlive(boxes));
    ASSERT_TRUE(accept::RunPasses(5));
    road::WriteLines(out, "tap", {YesNo(Active(boxes->MsgBoxOpenGiftBox.Get()))});
}

// ---- The test.
TEST(LobbyWidgetsAcceptance, TheHomePageShowsBuffsGiftBoxMaintenanceBannerAndTheBeginnersArrow)
{
    // The content server program's world on a clock standing at the test's moment, whose login lists the account's
    // buffs still running: the experience buff (72 hours) granted 21 hours before has two days and three hours left,
    // the gold buff (24 hours) granted 23 hours before an hour. The new account's gift box (three openings left
    // today, none cooling down) and a maintenance two minutes off come with the home page's notices, and the
    // world's notice of the day: two notices, as the notice bubble separates them.
    const road::LoopbackWorld world(
        "lobby-widgets",
        road::GameWorld{
            {"--clock", kWorldMoment, "--still-clock", "--level", std::to_string(kHomeLevel), "--buff",
             std::to_string(kExpBuff) + ":" + std::to_string(21 * 60), "--buff",
             std::to_string(kGoldBuff) + ":" + std::to_string(23 * 60), "--maintenance", "119", "--notice",
             std::string("Double gold weekend") + game::NoticeBubble::c_strSeparator + "New league season"}});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("lobby-widgets-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("LobbyWidgetsChild.DISABLED_Run", "LW", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    // The two buffs in the order they came, with their multipliers and times; the rest hidden.
    const std::vector<std::string> buffs = road::ReadLines(out, "buffs");
    ASSERT_EQ(buffs.size(), 4u) << log;
    EXPECT_EQ(buffs[0], "x2 2 Day");
    EXPECT_EQ(buffs[1].rfind("x3 00:", 0), 0u) << buffs[1];
    EXPECT_EQ(buffs[2], "hidden");
    EXPECT_EQ(buffs[3], "hidden");
    // Three boxes left and none cooling down: the count, ready to open.
    const std::vector<std::string> giftbox = road::ReadLines(out, "giftbox");
    ASSERT_EQ(giftbox.size(), 2u) << log;
    EXPECT_EQ(giftbox[0], "3/10");
    EXPECT_EQ(giftbox[1], std::to_string(static_cast<int>(game::eGiftBoxState::CAN_OPEN)));
    // The maintenance in one whole minute; the beginner's arrow on the home page's strip content.
    const std::vector<std::string> notices = road::ReadLines(out, "notices");
    ASSERT_EQ(notices.size(), 3u) << log;
    EXPECT_EQ(notices[0], "Maintenance in 1 min");
    EXPECT_EQ(notices[1], "BeginnerArrow yes");
    EXPECT_EQ(notices[2], "1");
    // The arrow steps through its own frames only (not every picture of the atlas) and stands
    // left of the captioned direct-league button, its middle 69 units left of the button's (half
    // the button, the tip's gap and the arrow's middle to its tip), on the button's row; the strip
    // under the arrow may rest a unit or two from the page, which springs it into place.
    const std::vector<std::string> pointing = road::ReadLines(out, "pointing");
    ASSERT_EQ(pointing.size(), 4u) << log;
    EXPECT_EQ(pointing[0].rfind("guideArrow_", 0), 0u) << pointing[0];
    EXPECT_EQ(pointing[1], "League");
    EXPECT_NEAR(std::stod(pointing[2]), 69.0, 2.0);
    EXPECT_NEAR(std::stod(pointing[3]), 0.0, 2.0);
    // The banner's line: the first notice; the battle page, and the banner with it, is hidden
    // while the home page shows, so its cycle waits.
    const std::vector<std::string> banner = road::ReadLines(out, "banner");
    ASSERT_EQ(banner.size(), 2u) << log;
    EXPECT_EQ(banner[0], "Double gold weekend");
    EXPECT_EQ(banner[1], "Double gold weekend");
    const std::vector<std::string> tap = road::ReadLines(out, "tap");
    ASSERT_EQ(tap.size(), 1u) << log;
    EXPECT_EQ(tap[0], "yes") << "the gift box's tap opens the gift-box box";
    EXPECT_TRUE(std::filesystem::exists(out + "/lobby-widgets.png"));
    // KESTO_LOBBY_FRAMES names a folder that keeps the frame for a person to look at.
    if (const char* keep = std::getenv("KESTO_LOBBY_FRAMES"); keep != nullptr)
        std::filesystem::copy_file(out + "/lobby-widgets.png", std::filesystem::path(keep) / "lobby-widgets.png",
                                   std::filesystem::copy_options::overwrite_existing);
}
} // namespace
