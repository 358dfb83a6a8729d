// The all-star rooms in the running player: the battle page's all-star entry, tapped through the
// player's input, asks for the rooms; the world's answer opens the all-star list with the three listed rooms (the
// joined one first) and its information panel's tile; a tap on an open room loads the all-star level, whose panel
// enters the room for joining with the reserved position focused and the countdown running. The frames of the room list
// and of the room are written as PNG files; the room's empty places show their positions' backgrounds. The player runs
// in a child process on the loopback world, which writes what it saw to small files.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "game/cards/FormationUIContent.h"
#include "game/core/AsClass.h"
#include "game/modes/MenuAllStarRoomListItem.h"
#include "game/lobby/MenuMain.h"
#include "game/modes/AllStarRoomPanel.h"
#include "game/modes/GameList.h"
#include "game/modes/MatchButtonInfo.h"
#include "game/player/ScreenServices.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Acceptance/FramePixels.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using screenaccept::Tap;
using screenaccept::YesNo;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 180.0;
constexpr double kStepSeconds = 15.0;

game::GameListALLSTAR* OpenList()
{
    game::MenuMain* menu = game::MenuMain::instance.Get();
    return brask::IsAlive(menu) && menu->eGameContent == game::eCONTENT::ALLSTAR
               ? game::As<game::GameListALLSTAR>(menu->get_CurGameList())
               : nullptr;
}

game::AllStarRoomPanel* RoomPanel()
{
    game::LobbyScreen* lobby = game::LobbyScreen::get_Instance();
    KestoEngine::ZedaDurerurod* screen = lobby != nullptr ? lobby->GetScreen("AllStarRoomPanel") : nullptr;
    return brask::IsAlive(screen) ? game::As<game::AllStarRoomPanel>(screen) : nullptr;
}

// The colour of a place's background in the presented frame, halfway between its left edge and
// its middle (clear of the lock icon): the position's ("FW" red, "MF" green, "DF" blue, "GK"
// yellow, dark tiles as the atlas paints them), or what else shows there.
std::string PlaceLook(KestoEngine::Transform* place)
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    brask::Ref<KestoEngine::Transform> bg = place != nullptr ? place->Find(brask::String::New("Bg")) : nullptr;
    zunda::UISprite* sprite = bg != nullptr ? bg->GetComponent<zunda::UISprite>() : nullptr;
    framepixels::PixelRect rect{};
    if (frame == nullptr || sprite == nullptr || !framepixels::QuadOnScreen(*frame, sprite, rect))
        return "not drawn";
    const int x = rect.x0 + (rect.x1 - rect.x0) / 4;
    const int y = (rect.y0 + rect.y1) / 2;
    const std::pair<const char*, std::array<uint8_t, 3>> tiles[] = {
        {"red", {69, 23, 19}}, {"green", {23, 57, 27}}, {"blue", {19, 38, 73}}, {"yellow", {73, 57, 15}}};
    for (const auto& [name, colour] : tiles)
        if (framepixels::Shows(*frame, x, y, colour))
            return name;
    return "other colour";
}

// ---- The child. AS_HOME is the device, AS_INFO the app's settings, AS_OUT the results' folder.
TEST(AllStarChild, DISABLED_Run)
{
    const std::string out = Env("AS_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(road::StartAndLogInToTheLobby(Env("AS_HOME"), Env("AS_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    ASSERT_TRUE(road::CloseTheDaysCalendar(road::kCalendarCloseSeconds));
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_TRUE(brask::IsAlive(menu));
    // The battle page by the lobby's left arrow, then its all-star entry tapped as a person taps
    // it: the content tiles close and the rooms' answer opens the list.
    ASSERT_TRUE(lobbytaps::SlideToPage(menu, menu->leftArrow.Get(), game::eMAINPAGE::BATTLE, menu->gameContents.Get()))
        << "the left arrow brought no battle page";
    KestoEngine::Transform* entry = screenaccept::Child(menu->gameContents.Get(), "ContentButton_4");
    ASSERT_NE(entry, nullptr) << "no all-star entry on the battle page";
    ASSERT_TRUE(Tap(entry));
    ASSERT_TRUE(accept::RunPassesUntil(
        [] {
            game::GameListALLSTAR* list = OpenList();
            return list != nullptr && list->m_ItemList != nullptr && list->m_ItemList->get_Count() == 3;
        },
        kStepSeconds))
        << "the room list's answer opened no list of three rooms\n"
        << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(60));
    game::GameListALLSTAR* list = OpenList();
    std::vector<std::string> rows;
    for (int32_t i = 0; i < list->m_ItemList->get_Count(); ++i)
    {
        auto* row = list->m_ItemList->get_Item(i)->GetComponent<game::MenuAllStarRoomListItem>();
        rows.push_back(std::to_string(row->get_RoomInfo().room_sid) + " " +
                       game::MenuAllStarRoomListItem::StateName(row->get_CurState()));
    }
    game::MatchButtonInfoALLSTAR* tile =
        list->GameListInfoObject->GetComponentInChildren<game::MatchButtonInfoALLSTAR>();
    rows.push_back(YesNo(tile != nullptr && tile->m_AllCtrlsObj->get_activeSelf()));
    rows.push_back(YesNo(labelaccept::SavePresentedFrame(out + "/rooms.png")));
    road::WriteLines(out, "rooms", rows);

    // The open room tapped on the screen: the all-star level loads and its panel enters the room.
    ASSERT_TRUE(Tap(list->m_ItemList->get_Item(1)->get_transform()));
    ASSERT_TRUE(accept::RunPassesUntil(
        [] {
            game::AllStarRoomPanel* panel = RoomPanel();
            return panel != nullptr && panel->m_Formation->m_State == game::AllStarFormationState::JOIN;
        },
        kStepSeconds))
        << "the tap on the open room brought no room to join\n"
        << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(60));
    game::AllStarFormation* formation = RoomPanel()->m_Formation.Get();
    std::string focused;
    brask::Ref<KestoEngine::Transform> slots = formation->m_FormationParentObj->get_transform();
    for (int32_t i = 0; i < slots->get_childCount(); ++i)
    {
        brask::Ref<KestoEngine::GameObject> child =
            brask::Ref<KestoEngine::Transform>(slots->GetChild(i))->get_gameObject();
        if (child->GetComponent<game::FormationUIContent>()->get_IsFocused())
            focused += child->get_name()->ToUTF8();
    }
    const int32_t seconds = std::stoi(formation->m_RemainTimeLabel->get_text()->ToUTF8());
    road::WriteLines(
        out, "room",
        {focused, YesNo(seconds > 0 && seconds < 20), YesNo(labelaccept::SavePresentedFrame(out + "/room.png"))});
    // The empty places' backgrounds in their positions' pictures, beside the lock icon.
    std::vector<std::string> looks;
    for (const char* place : {"FW1", "MF0", "DF0", "GK0"})
        looks.push_back(std::string(place) + " " + PlaceLook(slots->Find(brask::String::New(place))));
    road::WriteLines(out, "places", looks);
}

// ---- The test.
TEST(AllStarAcceptance, TheRoomListOpensOnItsAnswerAndAnOpenRoomIsEnteredForJoining)
{
    road::LoopbackWorld world("all-star", road::GameWorld{});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("all-star-child");
    const std::string home = world.Folder() + "/home";
    std::filesystem::create_directories(home);
    std::string log;
    ASSERT_TRUE(road::RunChildToItsEnd("AllStarChild.DISABLED_Run",
                                       {"AS_HOME=" + home, "AS_INFO=" + world.InfoPath(), "AS_OUT=" + out}, out,
                                       kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    if (std::getenv("KESTO_ALLSTAR_FRAMES") != nullptr)
        for (const char* frame : {"rooms.png", "room.png"})
            std::filesystem::copy_file(out + "/" + frame,
                                       std::string(std::getenv("KESTO_ALLSTAR_FRAMES")) + "/" + frame,
                                       std::filesystem::copy_options::overwrite_existing);

    // The rooms in the answer's order, the joined one first; the panel's tile drawn its summary.
    const std::vector<std::string> rooms = road::ReadLines(out, "rooms");
    ASSERT_EQ(rooms.size(), 5u) << log;
    EXPECT_EQ(rooms[0], "9001 JOIN_COMPLETE");
    EXPECT_EQ(rooms[1], "9002 NONE_JOIN");
    EXPECT_EQ(rooms[2], "9003 NONE_JOIN");
    EXPECT_EQ(rooms[3], "yes") << "the information panel's tile shows the all-star summary";
    EXPECT_EQ(rooms[4], "yes");

    // The reserved position (server slot 4, the second midfielder) focused, the countdown running.
    const std::vector<std::string> room = road::ReadLines(out, "room");
    ASSERT_EQ(room.size(), 3u) << log;
    EXPECT_EQ(room[0], "MF1");
    EXPECT_EQ(room[1], "yes");
    EXPECT_EQ(room[2], "yes");
    EXPECT_EQ(road::ReadLines(out, "places"),
              (std::vector<std::string>{"FW1 red", "MF0 green", "DF0 blue", "GK0 yellow"}))
        << log;
}
} // namespace
