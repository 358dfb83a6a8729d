// The club screen in the running player: the manage page's club button, tapped, loads the club level, whose
// list tab shows the clubs the game server recommends. Joining the first one on the screen (its
// join button, then yes in the club box) moves the screen to the my-club tab with the club's card
// and emblem (read from the presented frame, written as a PNG file), its tabs and buttons captioned
// in the player's language. The my-club view's members
// button opens the members panel with the club's members ranked by their points; its close
// button and then the board button open the club board with the club's posts. A tap on a building
// opens its popup on a backdrop that hides the club's card; with the board closed by its close button, the top bar's
// chat button, with no chat server, shows the screen's broken-chat marker flashing red; the navigation bar's back
// button hides the screen, which slides out before its level unloads. The player runs in a child
// process on the content server program's own game world (its chat server away), and writes what
// it saw to small files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/lobby/ClubBuildPanel.h"
#include "game/lobby/ClubListItem.h"
#include "game/lobby/ClubMainPanel.h"
#include "game/lobby/MenuMain.h"
#include "game/lobby/MyInClub.h"
#include "game/player/ClubManager.h"
#include "game/social/BBSData.h"
#include "game/social/ClubBoardListItem.h"
#include "game/social/ClubBoardPanel.h"
#include "game/social/ClubInfoBehaviour.h"
#include "game/social/ClubMember.h"
#include "game/social/ClubMemberListItem.h"
#include "game/social/ClubMemeberHisPanel.h"
#include "game/social/EmblemBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ClubMsgBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/Camera.h"
#include "tests/Acceptance/ShellTap.h"
#include "tests/Acceptance/FramePixels.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/NavigationBar.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITable.h"
#include "zunda/ZundaTools.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using screenaccept::Child;
using screenaccept::LabelText;
using screenaccept::Tap;
using screenaccept::YesNo;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 180.0;
constexpr double kStepSeconds = 15.0;
// The free club's emblem flag (2003: flag 2) as the atlas paints it; the chat's broken marker.
constexpr std::array<uint8_t, 3> kFlagColour{51, 115, 217};
constexpr std::array<uint8_t, 3> kBrokenColour{230, 38, 38};

game::ClubMainPanel* Screen()
{
    game::ClubMainPanel* screen = game::ClubMainPanel::get_Instance();
    return brask::IsAlive(screen) ? screen : nullptr;
}

// The list tab's shown rows' club names, in row order.
std::string ListedClubs()
{
    std::string names;
    game::ClubMainPanel* screen = Screen();
    for (int32_t i = 0; screen != nullptr && i < screen->m_ClubListItems->get_Count(); ++i)
    {
        game::ClubListItem* row = screen->m_ClubListItems->get_Item(i).Get();
        if (!brask::IsAlive(row) || !row->get_gameObject()->get_activeInHierarchy())
            continue;
        auto* card = row->GetComponent<game::ClubInfoBehaviour>();
        names += (names.empty() ? "" : " ") + LabelText(card->m_ClubName.Get());
    }
    return names;
}

bool Active(KestoEngine::Component* c)
{
    return brask::IsAlive(c) && c->get_gameObject()->get_activeInHierarchy();
}

// The rows of a panel's table with their component, in their table order (by name).
template <class Row> std::vector<Row*> Rows(zunda::UITable* table)
{
    std::vector<std::pair<std::string, Row*>> named;
    KestoEngine::Transform* t = table->get_transform();
    for (int32_t i = 0; i < t->get_childCount(); ++i)
    {
        brask::Ref<KestoEngine::Transform> child = t->GetChild(i);
        if (auto* row = child->get_gameObject()->GetComponent<Row>(); brask::IsAlive(row) && Active(row))
            named.emplace_back(child->get_gameObject()->get_name()->ToUTF8(), row);
    }
    std::sort(named.begin(), named.end());
    std::vector<Row*> rows;
    for (const auto& [name, row] : named)
        rows.push_back(row);
    return rows;
}

std::string MemberNames()
{
    game::ClubMainPanel* screen = Screen();
    if (screen == nullptr || !Active(screen->m_ClubMemberHisPanel.Get()))
        return "";
    std::string names;
    for (game::ClubMemberListItem* row :
         Rows<game::ClubMemberListItem>(screen->m_ClubMemberHisPanel->m_DragTable.Get()))
        names += (names.empty() ? "" : " ") + LabelText(row->m_Nickname.Get());
    return names;
}

std::string BoardPosts()
{
    game::ClubMainPanel* screen = Screen();
    if (screen == nullptr || !Active(screen->m_ClubBoardPanel.Get()))
        return "";
    std::string posts;
    for (game::ClubBoardListItem* row : Rows<game::ClubBoardListItem>(screen->m_ClubBoardPanel->m_DragTable.Get()))
        if (Active(row->m_DescLabel.Get()))
            posts += (posts.empty() ? "" : " | ") + LabelText(row->m_DescLabel.Get());
    return posts;
}

// The text of the caption label under `path` of `of`, or "-" without one.
std::string Caption(KestoEngine::Component* of, const char* path)
{
    KestoEngine::Transform* at = Child(of, path);
    auto* label = at != nullptr ? at->GetComponent<zunda::UILabel>() : nullptr;
    return label != nullptr ? LabelText(label) : "-";
}

// Whether the widget drew itself in the presented frame.
std::string Drawn(zunda::UIWidget* widget)
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    framepixels::PixelRect rect{};
    return frame != nullptr && brask::IsAlive(widget) && framepixels::DrawnOnScreen(*frame, widget, rect) ? "drawn"
                                                                                                          : "not drawn";
}

// Whether the emblem's flag shows its colour in the frame, left of its mark.
std::string FlagShown(game::EmblemBehaviour* emblem)
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    framepixels::PixelRect rect{};
    if (frame == nullptr || !brask::IsAlive(emblem) ||
        !framepixels::QuadOnScreen(*frame, emblem->m_EmblemFlagBg.Get(), rect))
        return "not drawn";
    const int y = (rect.y0 + rect.y1) / 2;
    const int x = rect.x0 + (rect.x1 - rect.x0) * 15 / 100;
    return framepixels::Shows(*frame, x, y, kFlagColour) ? "flag" : "other colour";
}

// Whether the chat's broken marker shows its red in the middle of its square in the frame (the
// square as drawn whole: a sliced marker's first quad is only its corner).
std::string MarkShown(zunda::UISprite* mark)
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    framepixels::PixelRect rect{};
    if (frame == nullptr || !brask::IsAlive(mark) || !framepixels::DrawnOnScreen(*frame, mark, rect))
        return "not drawn";
    return framepixels::Shows(*frame, (rect.x0 + rect.x1) / 2, (rect.y0 + rect.y1) / 2, kBrokenColour) ? "red"
                                                                                                       : "other colour";
}

// A tap on the screen at the middle of a touch area.
bool TapTheMiddleOf(KestoEngine::BoxCollider* box)
{
    KestoEngine::Transform* at = box->get_transform();
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(at->get_gameObject()->get_layer());
    if (camera == nullptr)
        return false;
    const KestoEngine::Vector3 p = camera->WorldToScreenPoint(at->TransformPoint(box->get_center()));
    accept::TapScreenPixel(p.x, p.y, static_cast<float>(camera->get_pixelHeight()),
                           uikit::DeviceProfile{}.screen.scale);
    return accept::RunPasses(2);
}

// ---- The child. CS_HOME is the device, CS_INFO the app's settings, CS_OUT the results' folder.
TEST(ClubScreenChild, DISABLED_Run)
{
    const std::string out = Env("CS_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(road::StartAndLogInToTheLobby(Env("CS_HOME"), Env("CS_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    ASSERT_TRUE(road::CloseTheDaysCalendar(road::kCalendarCloseSeconds));
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_TRUE(brask::IsAlive(menu));
    ASSERT_TRUE(lobbytaps::TapManagePageButton(menu, "BtnClub")) << "no club button on the manage page";
    ASSERT_TRUE(accept::RunPassesUntil([] { return !ListedClubs().empty(); }, kStepSeconds))
        << "the club button brought no listed clubs\n"
        << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(40));
    game::ClubMainPanel* screen = Screen();
    game::ClubListItem* first = screen->m_ClubListItems->get_Item(0).Get();
    road::WriteLines(out, "listed",
                     {ListedClubs(), labelaccept::SavePresentedFrame(out + "/club-list.png") ? "frame" : "no frame",
                      Drawn(first->GetComponent<game::ClubInfoBehaviour>()->m_ClubName.Get()),
                      YesNo(game::ClubManager::get_Instance()->get_IsMyClubExist())});

    // The first club's join button, tapped on the screen, then yes in the club box.
    ASSERT_TRUE(Tap(first->m_Join->get_transform()));
    game::MsgBoxYN_ClubMsgBehaviour* box = screen->m_ClubMsg.Get();
    const bool asked = accept::RunPassesUntil([box] { return Active(box); }, kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(10));
    // Its yes button, tapped on the screen: the touch reaches it, not the no button beside it.
    KestoEngine::Transform* yes = box->m_YBtnLabel->get_transform()->get_parent();
    if (asked)
    {
        ASSERT_TRUE(Tap(yes));
    }
    const bool joined = accept::RunPassesUntil(
        [screen] {
            return game::ClubManager::get_Instance()->get_IsMyClubExist() &&
                   screen->m_MyClubCntsObj->get_activeInHierarchy() && Active(screen->m_MyInClubPanel.Get());
        },
        kStepSeconds);
    // The joined box closes with its one button, tapped.
    if (Active(box))
    {
        ASSERT_TRUE(Tap(yes));
    }
    ASSERT_TRUE(accept::RunPasses(40));
    game::ClubInfoBehaviour* own = screen->m_MyClubNotice.Get();
    road::WriteLines(
        out, "joined",
        {YesNo(asked), YesNo(joined), labelaccept::SavePresentedFrame(out + "/my-club.png") ? "frame" : "no frame",
         LabelText(own->m_ClubName.Get()), LabelText(own->m_ClubNotice.Get()), FlagShown(own->m_Emblem.Get())});
    // The tabs' and the my-club view's captions, the first drawn.
    game::MyInClub* actions = screen->m_MyInClubPanel.Get();
    KestoEngine::Transform* listTab = Child(screen, "Top/TabClubList/Label");
    road::WriteLines(out, "captions",
                     {Caption(screen, "Top/TabClubList/Label"), Caption(screen, "Top/TabMyClub/Label"),
                      Caption(screen, "Top/BtnChat/Label"), Caption(actions, "BtnAttendReward/Label"),
                      Caption(actions, "BtnClubUsers/Label"), Caption(actions, "BtnClubBoard/Label"),
                      Caption(actions, "BtnClubBattle/Label"), Caption(actions, "PointInfo/Label"),
                      listTab != nullptr ? Drawn(listTab->GetComponent<zunda::UILabel>()) : "no tab"});

    // The first building, tapped in the middle of its touch area: its popup opens.
    game::ClubBuildItem* building = (*screen->m_ClubBuildPanel->BuildItemList)[0].Get();
    ASSERT_TRUE(brask::IsAlive(building->ColliderBuild.Get()));
    ASSERT_TRUE(TapTheMiddleOf(building->ColliderBuild.Get()));
    game::ClubBuildInfoPopup* buildPopup = screen->m_ClubBuildPanel->ClubBuildInfoPopupObject.Get();
    const bool built = accept::RunPassesUntil([buildPopup] { return Active(buildPopup); }, kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(20));
    // The popup's backdrop hides the club's card behind it; its buttons carry their captions.
    road::WriteLines(out, "building",
                     {YesNo(built), built ? LabelText(buildPopup->LabelLevel.Get()) : "-",
                      labelaccept::SavePresentedFrame(out + "/building.png") ? "frame" : "no frame",
                      FlagShown(own->m_Emblem.Get()), Drawn(buildPopup->LabelTitle.Get()),
                      Caption(buildPopup, "BtnOK/Label"), LabelText(buildPopup->StaticLabelNextPoint.Get())});
    ASSERT_TRUE(built);
    // Closed by its OK button (a member's one button), tapped.
    ASSERT_TRUE(Tap(Child(buildPopup, "BtnOK")));
    ASSERT_TRUE(accept::RunPassesUntil([buildPopup] { return !Active(buildPopup); }, kStepSeconds));
    ASSERT_TRUE(accept::RunPasses(10));

    // The my-club view's members button, tapped on the screen.
    ASSERT_TRUE(Tap(Child(screen->m_MyInClubPanel.Get(), "BtnClubUsers")));
    const bool members = accept::RunPassesUntil([] { return !MemberNames().empty(); }, kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(40));
    game::ClubMemeberHisPanel* panel = screen->m_ClubMemberHisPanel.Get();
    const std::vector<game::ClubMemberListItem*> memberRows = Rows<game::ClubMemberListItem>(panel->m_DragTable.Get());
    road::WriteLines(out, "members",
                     {YesNo(members), MemberNames(),
                      labelaccept::SavePresentedFrame(out + "/members.png") ? "frame" : "no frame",
                      memberRows.empty() ? "no rows" : Drawn(memberRows.front()->m_Nickname.Get()),
                      LabelText(panel->m_ClubMemberRadioLabel.Get()),
                      LabelText(panel->GetComponent<game::ClubInfoBehaviour>()->m_ClubName.Get())});

    // The panel's close button, then the board button.
    ASSERT_TRUE(Tap(Child(panel, "BtnClose")));
    const bool closed = accept::RunPassesUntil([panel] { return !Active(panel); }, kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(10));
    ASSERT_TRUE(Tap(Child(screen->m_MyInClubPanel.Get(), "BtnClubBoard")));
    const bool board = accept::RunPassesUntil([] { return !BoardPosts().empty(); }, kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(40));
    road::WriteLines(out, "board",
                     {YesNo(closed), YesNo(board), BoardPosts(),
                      labelaccept::SavePresentedFrame(out + "/board.png") ? "frame" : "no frame"});

    // The board stands over the top bar's corner: closed first by its close button, tapped.
    game::ClubBoardPanel* boardPanel = screen->m_ClubBoardPanel.Get();
    ASSERT_TRUE(Tap(Child(boardPanel, "BtnClose")));
    ASSERT_TRUE(accept::RunPassesUntil([boardPanel] { return !Active(boardPanel); }, kStepSeconds))
        << "the board's close button left the board open";
    ASSERT_TRUE(accept::RunPasses(10));

    // The top bar's chat button, tapped: with no chat server the connect fails, the chat client
    // shows the screen's broken marker flashing and the chat's error box opens over the screen.
    ASSERT_TRUE(Tap(Child(screen, "Top/BtnChat")));
    KestoEngine::GameObject* broken = screen->m_ChatBrokenState.Get();
    const bool marked = accept::RunPassesUntil([broken] { return broken->get_activeInHierarchy(); }, kStepSeconds);
    // The marker flashes between faint and full: read as a person sees it, at a frame of full red.
    auto* mark = broken->GetComponentInChildren<zunda::UISprite>();
    const bool red = accept::RunPassesUntil([mark] { return MarkShown(mark) == "red"; }, kStepSeconds);
    road::WriteLines(out, "chat",
                     {YesNo(marked), red ? "red" : MarkShown(mark),
                      labelaccept::SavePresentedFrame(out + "/chat-broken.png") ? "frame" : "no frame"});

    // The back step (the screen's own back button, the screen covering the navigation bar): the lobby's back step
    // on the manage page hides the screen, whose parts slide out, and the level unloads only when the first has
    // left the screen.
    KestoEngine::Transform* body = Child(screen, "Body");
    const KestoEngine::Vector3 rest = body->get_localPosition();
    ASSERT_TRUE(navigationbar::BackStep()) << "no back button to tap";
    ASSERT_TRUE(accept::RunPasses(3));
    const bool sliding = Screen() != nullptr && !(body->get_localPosition() == rest);
    const bool unloaded = accept::RunPassesUntil([] { return Screen() == nullptr; }, kStepSeconds);
    road::WriteLines(out, "closed", {YesNo(sliding), YesNo(unloaded)});
}

// ---- The test.
TEST(ClubScreenAcceptance, TheClubButtonListsClubsAndAJoinedClubShowsItsCardMembersAndBoard)
{
    // The world's chat server away, so the chat button meets a broken chat.
    road::LoopbackWorld world("clubscreen", {{"--no-chat-server"}});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("clubscreen-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("ClubScreenChild.DISABLED_Run", "CS", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    if (const char* frames = std::getenv("KESTO_CLUB_FRAMES"))
        for (const char* png :
             {"club-list.png", "my-club.png", "building.png", "members.png", "board.png", "chat-broken.png"})
            if (std::filesystem::exists(out + "/" + png))
                std::filesystem::copy_file(out + "/" + png, std::string(frames) + "/" + png,
                                           std::filesystem::copy_options::overwrite_existing);

    // The server's three clubs, drawn; the player is in none yet.
    EXPECT_EQ(road::ReadLines(out, "listed"), (std::vector<std::string>{"Lions Eagles Sharks", "frame", "drawn", "no"}))
        << log;
    // Joined at once: the my-club tab with the club's card, its notice and its emblem's flag.
    EXPECT_EQ(road::ReadLines(out, "joined"),
              (std::vector<std::string>{"yes", "yes", "frame", "Lions", "Training on Sunday.", "flag"}))
        << log;
    // The members ranked by their points, the player last, on the panel's card of the club; four of twenty.
    EXPECT_EQ(road::ReadLines(out, "members"), (std::vector<std::string>{"yes", "Rival Keeper Winger Kesto", "frame",
                                                                         "drawn", "Members(4/20)", "Lions"}))
        << log;
    // The board's two posts, newest first.
    EXPECT_EQ(road::ReadLines(out, "board"),
              (std::vector<std::string>{"yes", "yes", "Training at nine. | Welcome, new members!", "frame"}))
        << log;
    // The first building's popup at the club's level of it; the chat's broken marker drawn.
    // The tabs and the my-club view's buttons captioned; the list tab's caption drawn.
    EXPECT_EQ(road::ReadLines(out, "captions"),
              (std::vector<std::string>{"Clubs", "My club", "Chat", "Check in", "Members", "Club board", "Club battle",
                                        "Points", "drawn"}))
        << log;
    EXPECT_EQ(road::ReadLines(out, "building"),
              (std::vector<std::string>{"yes", "Lv.1", "frame", "other colour", "drawn", "OK", "Cost"}))
        << log;
    EXPECT_EQ(road::ReadLines(out, "chat"), (std::vector<std::string>{"yes", "red", "frame"})) << log;
    // Closed: sliding out first, then unloaded.
    EXPECT_EQ(road::ReadLines(out, "closed"), (std::vector<std::string>{"yes", "yes"})) << log;
}
} // namespace
