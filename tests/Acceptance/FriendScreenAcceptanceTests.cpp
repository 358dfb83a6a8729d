// The friend screen in the running player: the lobby's friend button, drawn and tapped on the
// manage page it stands on, opens the managing view, whose list tab shows the world's friend of a new account on a row
// drawn in the presented frame (written as a PNG file) with the friend counter; the requests tab, tapped on the screen,
// shows the two requests the world's players sent; the first one's accept button, tapped, answers it, and the screen
// asks for the friend list again and shows the same tab once the new list has come: that request is gone and the
// friends are one more, in the world's database too. The invitations tab, tapped, shows the invitation
// page once the world's count has come, the reward tiers that count reaches marked; its KakaoTalk
// button, tapped, says the link cannot be sent on this platform. The player runs in a child process
// on the content server program's own game world, and writes what it saw to small files.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/core/AsClass.h"
#include "game/lobby/FriendListPanel.h"
#include "game/lobby/InvitePageBehaviour.h"
#include "game/lobby/MenuFriendListItem.h"
#include "game/lobby/MenuMain.h"
#include "game/messages/Messages.gen.h"
#include "game/player/FriendInfo.h"
#include "game/player/ScreenServices.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Acceptance/FramePixels.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/FrameDigest.h"
#include "tools/servers/SocialPlayers.h"
#include "tools/servers/WorldDatabase.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using game::FriendListPanel;
using screenaccept::Tap;
using screenaccept::YesNo;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 180.0;
constexpr double kStepSeconds = 15.0;
// A new account's friends in the world: Winger, and Rival and Keeper waiting for an answer.
constexpr int64_t kRival = servers::kFirstSocialPlayer;
constexpr int64_t kKeeper = servers::kFirstSocialPlayer + 1;
constexpr int64_t kWinger = servers::kFirstSocialPlayer + 2;

std::string Sid(int64_t account)
{
    return std::to_string(account);
}
// A row's background as the friend level paints it; the lobby's menu buttons' colour.
constexpr std::array<uint8_t, 3> kRowColour{71, 87, 117};
constexpr std::array<uint8_t, 3> kMenuButtonColour{242, 191, 64};

FriendListPanel* Screen()
{
    game::LobbyScreen* lobby = game::LobbyScreen::get_Instance();
    auto* screen = lobby != nullptr ? game::As<FriendListPanel>(lobby->GetScreen("FriendListPanel")) : nullptr;
    return brask::IsAlive(screen) && screen->get_gameObject()->get_activeSelf() ? screen : nullptr;
}

game::MenuFriendListItem* Row(FriendListPanel* screen, int i)
{
    return (*screen->m_FriendListItems)[i].Get();
}

// The players of the shown rows, by id, and whether the screen shows its empty-list text.
std::string Shown(FriendListPanel* screen)
{
    std::string sids;
    for (int i = 0; i < screen->FriendCntPerPage(); ++i)
        if (Row(screen, i)->get_gameObject()->get_activeSelf())
            sids += (sids.empty() ? "" : " ") + std::to_string(Row(screen, i)->FriendInfo->SID);
    return sids.empty() ? (screen->m_NoFriendObject->get_activeSelf() ? "none" : "nothing") : sids;
}

std::string CounterText(FriendListPanel* screen)
{
    zunda::UILabel* label = screen->m_FriendCounterObj->GetComponentInChildren<zunda::UILabel>();
    return label != nullptr && label->get_text() != nullptr ? label->get_text()->ToUTF8() : "-";
}

// Whether the picture "Bg" or "Background" under `at` shows `colour` in the presented frame,
// sampled `across` of its width from its left edge (a row's clear of its texts).
std::string BackgroundDrawn(KestoEngine::Transform* at, const char* name, const std::array<uint8_t, 3>& colour,
                            int across)
{
    brask::Ref<KestoEngine::Transform> bg = at->Find(brask::String::New(name));
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    framepixels::PixelRect rect{};
    zunda::UISprite* sprite = bg != nullptr ? bg->GetComponent<zunda::UISprite>() : nullptr;
    if (sprite == nullptr || frame == nullptr || !framepixels::DrawnOnScreen(*frame, sprite, rect))
        return "not drawn";
    const int x = rect.x0 + (rect.x1 - rect.x0) * across / 100;
    const int y = rect.y0 + (rect.y1 - rect.y0) / 2;
    return framepixels::Shows(*frame, x, y, colour) ? "drawn" : "covered";
}

std::string RowDrawn(game::MenuFriendListItem* row)
{
    return BackgroundDrawn(row->get_transform(), "Bg", kRowColour, 5);
}

std::string Text(zunda::UILabel* label)
{
    return label != nullptr && label->get_text() != nullptr ? label->get_text()->ToUTF8() : "-";
}

// Whether the invitation page's tier `i` shows its reached mark, and its count's text.
std::string Tier(game::InvitePageBehaviour* page, int i)
{
    KestoEngine::Transform* slot = page->m_RewardContentList->get_Item(i)->get_transform();
    brask::Ref<KestoEngine::Transform> check = slot->Find(brask::String::New("GetCheck"));
    brask::Ref<KestoEngine::Transform> count = slot->Find(brask::String::New("InviteLabel"));
    return Text(count != nullptr ? count->GetComponent<zunda::UILabel>() : nullptr) + " " +
           (check != nullptr && check->get_gameObject()->get_activeSelf() ? "reached" : "not reached");
}

// The button `path` under a row (its relation block's button).
KestoEngine::Transform* RowButton(game::MenuFriendListItem* row, const char* path)
{
    return row->m_AdditionalInfoObj->get_transform()->Find(brask::String::New(path));
}

// ---- The child. FS_HOME is the device, FS_INFO the app's settings, FS_OUT the results' folder.
TEST(FriendScreenChild, DISABLED_Run)
{
    const std::string out = Env("FS_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(road::StartAndLogInToTheLobby(Env("FS_HOME"), Env("FS_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    ASSERT_TRUE(road::CloseTheDaysCalendar(road::kCalendarCloseSeconds));
    // The friend button is one of the manage page's menus: the right arrow turns the lobby to that
    // page, whose menus slide in, and the button is tapped on the screen.
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_TRUE(brask::IsAlive(menu));
    ASSERT_TRUE(Tap(menu->rightArrow->get_transform()));
    ASSERT_TRUE(accept::RunPassesUntil([menu] { return menu->CurPage == game::eMAINPAGE::MANAGE; }, kStepSeconds));
    ASSERT_TRUE(accept::RunPasses(40));
    KestoEngine::Transform* button = menu->rightMenus->get_transform()->Find(brask::String::New("BtnFriend"));
    ASSERT_NE(button, nullptr);
    // Its face sampled beside the icon and caption at its middle.
    road::WriteLines(out, "button",
                     {YesNo(screenaccept::Shown(button->get_gameObject())),
                      labelaccept::SavePresentedFrame(out + "/manage-page.png") ? "frame" : "no frame",
                      BackgroundDrawn(button, "Background", kMenuButtonColour, 10)});
    ASSERT_TRUE(Tap(button));
    const bool listed = accept::RunPassesUntil(
        [] {
            FriendListPanel* screen = Screen();
            return screen != nullptr && screen->CurState() == FriendListPanel::eState::MANAGEMENT &&
                   screen->CurSubState() == FriendListPanel::eSubState::LIST &&
                   Row(screen, 0)->get_gameObject()->get_activeSelf();
        },
        kStepSeconds);
    ASSERT_TRUE(listed) << "the friend list never showed\n" << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(40));
    FriendListPanel* screen = Screen();
    road::WriteLines(out, "listed",
                     {Shown(screen), labelaccept::SavePresentedFrame(out + "/friends.png") ? "frame" : "no frame",
                      RowDrawn(Row(screen, 0)), CounterText(screen), YesNo(screen->m_ReqCounterObj->get_activeSelf())});

    // The requests tab, tapped on the screen.
    ASSERT_TRUE(Tap(screen->m_FriendReqRadioBtn->get_transform()));
    const bool requests = accept::RunPassesUntil(
        [] {
            FriendListPanel* s = Screen();
            return s != nullptr && s->CurSubState() == FriendListPanel::eSubState::REQ &&
                   Row(s, 0)->get_gameObject()->get_activeSelf();
        },
        kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(20));
    screen = Screen();
    road::WriteLines(out, "requests", {YesNo(requests), screen != nullptr ? Shown(screen) : "-"});
    ASSERT_TRUE(requests);

    // The request's accept button, tapped: answered, the list asked for again and the tab shown anew.
    KestoEngine::Transform* accept = RowButton(Row(screen, 0), "MANAGEMENT/REQUEST/AcceptBtn");
    ASSERT_NE(accept, nullptr);
    ASSERT_TRUE(Tap(accept));
    const bool reloaded = accept::RunPassesUntil(
        [] {
            FriendListPanel* s = Screen();
            return s != nullptr && s->CurSubState() == FriendListPanel::eSubState::REQ &&
                   game::FriendListManager::Instance().GetFriendCnt() == 2 && Shown(s) == std::to_string(kKeeper);
        },
        kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(20));
    screen = Screen();
    road::WriteLines(
        out, "answered",
        {YesNo(reloaded), screen != nullptr ? Shown(screen) : "-", screen != nullptr ? CounterText(screen) : "-"});
    ASSERT_NE(screen, nullptr);

    // The invitations tab, tapped: the page shows once the world's count has come.
    ASSERT_TRUE(Tap(screen->m_FriendInviteRadioBtn->get_transform()));
    const bool invitations = accept::RunPassesUntil(
        [] {
            FriendListPanel* s = Screen();
            return s != nullptr && s->CurSubState() == FriendListPanel::eSubState::INVITE &&
                   s->m_InviteObj->get_activeSelf();
        },
        kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(20));
    screen = Screen();
    ASSERT_TRUE(invitations && screen != nullptr);
    auto* page = screen->m_InviteObj->GetComponent<game::InvitePageBehaviour>();
    ASSERT_TRUE(brask::IsAlive(page));
    road::WriteLines(out, "invitations",
                     {Text(page->m_RewardSubTitleLabel.Get()), Text(page->m_InviteCountLabel.Get()), Tier(page, 0),
                      Tier(page, 1), YesNo(page->m_FriendBox->get_activeSelf()),
                      YesNo(screen->m_PrevBtn->get_gameObject()->get_activeSelf()),
                      labelaccept::SavePresentedFrame(out + "/invitations.png") ? "frame" : "no frame"});

    // Its KakaoTalk button, tapped: the link is not sent on this platform, and the notice says so.
    brask::Ref<KestoEngine::Transform> kakao =
        page->m_RewardBox->get_transform()->Find(brask::String::New("KakaoInviteBtn"));
    ASSERT_NE(kakao, nullptr);
    ASSERT_TRUE(Tap(kakao.Get()));
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    ASSERT_TRUE(brask::IsAlive(boxes));
    const bool noticed = accept::RunPassesUntil(
        [boxes] { return boxes->MsgBoxNotice->get_gameObject()->get_activeInHierarchy(); }, kStepSeconds);
    road::WriteLines(out, "kakaotalk", {YesNo(noticed), Text(boxes->MsgBoxNotice->m_DescLabel.Get())});
}

// ---- The test.
TEST(FriendScreenAcceptance, TheManagingViewListsFriendsAndAnAnsweredRequestReloadsItsTab)
{
    // Seven of the world's players named the account their recommender.
    road::LoopbackWorld world("friendscreen", road::GameWorld{{"--recommended", "7"}});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    using game::MSG_COMMAND;
    const std::string out = testfolders::NewFolder("friendscreen-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("FriendScreenChild.DISABLED_Run", "FS", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    if (const char* frames = std::getenv("KESTO_FRIEND_FRAMES"))
        for (const char* png : {"manage-page.png", "friends.png", "invitations.png"})
            if (std::filesystem::exists(out + "/" + png))
                std::filesystem::copy_file(out + "/" + png, std::string(frames) + "/" + png,
                                           std::filesystem::copy_options::overwrite_existing);

    // The friend button on the lobby's manage page, drawn where it is tapped.
    EXPECT_EQ(road::ReadLines(out, "button"), (std::vector<std::string>{"yes", "frame", "drawn"})) << log;
    // The list tab: the world's friend on a drawn row, the counter against the world's cap, the
    // requests badged.
    EXPECT_EQ(road::ReadLines(out, "listed"),
              (std::vector<std::string>{Sid(kWinger), "frame", "drawn", "[9CD800]1[-] / 30", "yes"}))
        << log;
    EXPECT_EQ(road::ReadLines(out, "requests"), (std::vector<std::string>{"yes", Sid(kRival) + " " + Sid(kKeeper)}))
        << log;
    // Answered: the tab shown again with the other request left and two friends.
    EXPECT_EQ(road::ReadLines(out, "answered"), (std::vector<std::string>{"yes", Sid(kKeeper), "[9CD800]2[-] / 30"}))
        << log;
    // The invitation page: the design data's subtitle and tiers, the world's count of the 7 reaching the
    // first tier (5) and not the second (10); the invitable friends' box and the list's page buttons
    // hidden.
    EXPECT_EQ(road::ReadLines(out, "invitations"),
              (std::vector<std::string>{"Each friend who joins brings you 100 gold", "Friends who joined: 7",
                                        "5 friends reached", "10 friends not reached", "no", "no", "frame"}))
        << log;
    EXPECT_EQ(road::ReadLines(out, "kakaotalk"), (std::vector<std::string>{"yes", "The invitation could not be sent."}))
        << log;
    EXPECT_EQ(world.Requests("CS_RECOMMEND_COUNT").size(), 1u);
    // The answer sent once, accepting the first request (its bytes, as the world's log tells them:
    // the asker's sid and agree_ck 1); the friend list asked for twice (opening and reload).
    const std::vector<road::LoggedRequest> answers = world.Requests("CS_FRIEND_RESPONSE");
    ASSERT_EQ(answers.size(), 1u);
    const std::vector<uint8_t> accepting =
        FrameBuilder(static_cast<uint16_t>(MSG_COMMAND::CS_FRIEND_RESPONSE)).I32(kRival).U8(1).Finish();
    EXPECT_EQ(answers[0].bytes, accepting.size());
    EXPECT_EQ(answers[0].digest, servers::FrameDigest(accepting)) << "agree_ck";
    EXPECT_EQ(world.Requests("CS_FRIEND").size(), 2u);
    // The world holds the new friendship.
    const std::unique_ptr<servers::WorldDatabase> db = world.Rows();
    servers::Statement link = db->Prepare("SELECT agreed FROM friend_links WHERE asker = ?1 AND answerer = ?2");
    link.BindAll(kRival, servers::kPlayerAccount);
    ASSERT_TRUE(link.Step()) << "no link of the answered request";
    EXPECT_EQ(link.Int(0), 1);
}
} // namespace
