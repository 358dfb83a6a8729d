// The special-match calendar in the running player, reached by taps through the player's input: the
// manage page's schedule button asks the game server for its date, whose answer loads the calendar over the lobby with
// its backdrop, the renewal time drawn (the loopback server's clock is the device's, so the server day renews at 00:00)
// and the rows of the design data's special chapters. A day cell's click opens the match information view-only; the
// boss row without end days reads as open; the back button's tap unloads the calendar. The frame of the standing
// calendar is written as a PNG file. The player runs in a child process on the loopback world, which writes what it saw
// to small files.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "game/lobby/MenuMain.h"
#include "game/modes/SpecialSchedule.h"
#include "game/modes/MainMatchInfo.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/subscenes/SubSceneManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Acceptance/FramePixels.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/Camera.h"
#include "zunda/TouchReach.h"
#include "zunda/UILabel.h"
#include "zunda/ZundaTools.h"

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using screenaccept::YesNo;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 180.0;
constexpr double kStepSeconds = 15.0;

game::SpecialSchedule* Calendar()
{
    game::SubSceneManager* manager = game::SubSceneManager::get_Instance();
    game::SubScene* loaded =
        brask::IsAlive(manager) ? manager->GetLoadedSubScene(game::eSUBSCENE::SPECIAL_SCHEDULE) : nullptr;
    auto* card = brask::IsAlive(loaded) ? brask::Cast<game::SubScene_SpecialSchedule>(loaded) : nullptr;
    return card != nullptr ? brask::Cast<game::SpecialSchedule>(card->m_SpecialSchedule.Get()) : nullptr;
}

// What the frame shows of the calendar: its backdrop and its renewal label drawn over it.
std::string CalendarFrame(game::SpecialSchedule* calendar, const std::string& path)
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (calendar == nullptr || frame == nullptr || !labelaccept::SavePresentedFrame(path))
        return "no frame";
    const std::array<uint8_t, 3> backdrop{31, 51, 66};
    std::string seen;
    // The backdrop at the screen's middle and along its top and bottom edges (a stretched flat
    // picture fades into its atlas neighbours along an edge that stands on the screen).
    if (framepixels::Shows(*frame, frame->width / 40, frame->height / 2, backdrop) &&
        framepixels::Shows(*frame, frame->width / 2, 1, backdrop) &&
        framepixels::Shows(*frame, frame->width / 2, frame->height - 2, backdrop))
        seen += "backdrop";
    framepixels::PixelRect rect{};
    if (framepixels::DrawnOnScreen(*frame, calendar->LabelTime.Get(), rect))
    {
        const int area = (rect.x1 - rect.x0) * (rect.y1 - rect.y0);
        if (framepixels::CountShown(*frame, rect, backdrop) < area)
            seen += seen.empty() ? "renewal" : " renewal";
    }
    return seen;
}

// The event row's running text and whether it is drawn (its blink never fades it out).
std::string EventRowText(game::SpecialSchedule* calendar)
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    for (int32_t i = 0; i < calendar->SpecialScheduleItemList->get_Count(); ++i)
    {
        game::SpecialScheduleItem* row = calendar->SpecialScheduleItemList->get_Item(i);
        if (screenaccept::LabelText(row->LabelType.Get()) != "Event")
            continue;
        framepixels::PixelRect rect{};
        const bool drawn = frame != nullptr && framepixels::DrawnOnScreen(*frame, row->LabelRemain_E.Get(), rect);
        return screenaccept::LabelText(row->LabelRemain_E.Get()) + (drawn ? " drawn" : " hidden");
    }
    return "no event row";
}

game::MainMatchInfo* MatchInfo()
{
    game::SubSceneManager* manager = game::SubSceneManager::get_Instance();
    game::SubScene* loaded = brask::IsAlive(manager) ? manager->GetLoadedSubScene(game::eSUBSCENE::MATCHINFO) : nullptr;
    auto* card = brask::IsAlive(loaded) ? brask::Cast<game::SubScene_MatchInfo>(loaded) : nullptr;
    return card != nullptr ? brask::Cast<game::MainMatchInfo>(card->m_MainMatchInfo.Get()) : nullptr;
}

// Whether a touch at the middle of the lobby's manager sub slot (under the calendar, near the
// screen's bottom edge) reaches that slot: the calendar's backdrop must take it.
std::string SubSlotTouched(game::SpecialSchedule* calendar)
{
    KestoEngine::Transform* root = calendar->get_transform();
    while (root->get_parent() != nullptr)
        root = root->get_parent();
    KestoEngine::Transform* slot =
        root->Find(brask::String::New("Panel/main/MainSceneRoot/management/Screen/ManagerSlots/SlotTRSub/SlotBtn"));
    KestoEngine::Collider* box = slot != nullptr ? slot->GetComponent<KestoEngine::Collider>() : nullptr;
    KestoEngine::Camera* camera =
        box != nullptr ? zunda::ZundaTools::FindCameraForLayer(slot->get_gameObject()->get_layer()) : nullptr;
    if (camera == nullptr)
        return "no slot";
    const KestoEngine::Vector3 at = camera->WorldToScreenPoint(box->get_bounds().center());
    return YesNo(zunda::TouchReaches(box, KestoEngine::Vector3(at.x, at.y, 0.0f)));
}

// The boss row's object (its kind label reads "Boss"), or null.
KestoEngine::GameObject* BossRow(game::SpecialSchedule* calendar)
{
    for (int32_t i = 0; i < calendar->SpecialScheduleItemList->get_Count(); ++i)
    {
        game::SpecialScheduleItem* row = calendar->SpecialScheduleItemList->get_Item(i);
        if (screenaccept::LabelText(row->LabelType.Get()) == "Boss")
            return row->get_gameObject();
    }
    return nullptr;
}

// ---- The child. SC_HOME is the device, SC_INFO the app's settings, SC_OUT the results' folder.
TEST(SpecialScheduleChild, DISABLED_Run)
{
    const std::string out = Env("SC_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    game::MenuMain* menu = road::OpenTheLobby(Env("SC_HOME"), Env("SC_INFO"), kRoadSeconds, kLoginSeconds, failure);
    ASSERT_NE(menu, nullptr) << failure;
    ASSERT_TRUE(lobbytaps::TapManagePageButton(menu, "BtnSchedule")) << "no schedule button on the manage page";
    ASSERT_TRUE(accept::RunPassesUntil([] { return Calendar() != nullptr; }, kStepSeconds))
        << "the schedule button brought no calendar\n"
        << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(70)); // past a refresh
    game::SpecialSchedule* calendar = Calendar();
    ASSERT_NE(calendar, nullptr);
    KestoEngine::GameObject* boss = BossRow(calendar);
    ASSERT_NE(boss, nullptr);
    road::WriteLines(
        out, "opened",
        {CalendarFrame(calendar, out + "/calendar.png"), screenaccept::LabelText(calendar->LabelTime.Get()),
         std::to_string(calendar->ScheduleChapterDataList->get_Count()), EventRowText(calendar),
         screenaccept::LabelText(boss->GetComponent<game::SpecialScheduleItem>()->LabelRemain_E.Get()),
         SubSlotTouched(calendar),
         screenaccept::LabelText(screenaccept::Child(boss, "Day0/LabelDay")->GetComponent<zunda::UILabel>())});

    // Today's cell of the boss row, tapped, sends its click to the row: the match information opens
    // for the boss match, without its home button.
    ASSERT_TRUE(screenaccept::Tap(screenaccept::Child(boss, "Day0"))) << "the boss row's first day cell";
    const bool info = accept::RunPassesUntil([] { return MatchInfo() != nullptr; }, kStepSeconds);
    game::MainMatchInfo* shown = MatchInfo();
    road::WriteLines(out, "clicked",
                     {YesNo(info), std::to_string(shown != nullptr ? shown->m_nMatchId : 0),
                      YesNo(shown != nullptr && brask::IsAlive(shown->HomeBtnObject.Get()) &&
                            shown->HomeBtnObject->get_activeSelf())});

    // The match information goes as the device's back key takes it; then the calendar's back
    // button, tapped through the screen, leaves the calendar.
    if (shown != nullptr)
        shown->AppBackButtonClick();
    ASSERT_TRUE(accept::RunPassesUntil([] { return MatchInfo() == nullptr; }, kStepSeconds));
    ASSERT_TRUE(accept::RunPasses(5));
    KestoEngine::Transform* back = calendar->get_transform()->Find(brask::String::New("BtnBack"));
    const bool tapped = back != nullptr && screenaccept::Tap(back);
    const bool gone = tapped && accept::RunPassesUntil([] { return Calendar() == nullptr; }, kStepSeconds);
    road::WriteLines(out, "closed", {YesNo(tapped), YesNo(gone)});
}

// ---- The test.
TEST(SpecialScheduleAcceptance,
     TheScheduleButtonOpensTheCalendarOverTheLobbyItsCellsOpenTheMatchAndTheBackButtonClosesIt)
{
    road::LoopbackWorld world("special-schedule", road::GameWorld{});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("special-schedule-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("SpecialScheduleChild.DISABLED_Run", "SC", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    if (std::getenv("KESTO_CALENDAR_FRAMES") != nullptr)
        std::filesystem::copy_file(out + "/calendar.png",
                                   std::string(std::getenv("KESTO_CALENDAR_FRAMES")) + "/calendar.png",
                                   std::filesystem::copy_options::overwrite_existing);

    const std::vector<std::string> opened = road::ReadLines(out, "opened");
    ASSERT_EQ(opened.size(), 7u) << log;
    EXPECT_EQ(opened[0], "backdrop renewal");
    EXPECT_EQ(opened[1], "Renews daily at 00:00");
    EXPECT_EQ(opened[2], "3") << "the design data's unkinded chapters share a row; the boss and event rows";
    EXPECT_EQ(opened[3], "Open now drawn") << "the event chapter is open every day";
    EXPECT_EQ(opened[4], "Open now") << "the boss chapter has no end days: it is open, not counting to a far end";
    EXPECT_EQ(opened[5], "no") << "a touch on the calendar's backdrop reaches the lobby's manager slot under it";
    EXPECT_EQ(opened[6], "Today") << "the first day cell's caption";

    const std::vector<std::string> clicked = road::ReadLines(out, "clicked");
    ASSERT_EQ(clicked.size(), 3u) << log;
    EXPECT_EQ(clicked[0], "yes") << "a day cell's click opens the match information";
    EXPECT_EQ(clicked[1], "5301") << "the boss chapter's match";
    EXPECT_EQ(clicked[2], "no") << "shown without its home button";

    const std::vector<std::string> closed = road::ReadLines(out, "closed");
    ASSERT_EQ(closed.size(), 2u) << log;
    EXPECT_EQ(closed[0], "yes") << "the calendar shows its back button";
    EXPECT_EQ(closed[1], "yes") << "the back button's tap unloads the calendar";
}
} // namespace
