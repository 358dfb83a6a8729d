// The mailbox in the running player: the battle page's mail button, tapped through the player's
// input, loads the mail level, whose panel slides in with its read tab, which asks the world for the
// mails; the six mails the world's players sent a new account are listed newest first, the first
// four (those the list shows whole or nearly) each drawn at full strength while it is new (read from
// the presented frame, written as a PNG file). The greeting's row, tapped, opens the open-mail box
// with the world's text, and the mail is read from then on: listed anew it is dimmed. The write tab
// opens the friend screen to choose a recipient. The receive button of the gold mail, tapped, sends
// the take request; the world's answer marks the mail taken, hides its button and opens the reward
// box, and the account's row holds the gold. The player runs in a child process on the content
// server program's own game world, and writes what it saw to small files.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/AsClass.h"
#include "game/lobby/FriendListPanel.h"
#include "game/lobby/MailListItem.h"
#include "game/lobby/MailPanel.h"
#include "game/lobby/MenuMain.h"
#include "game/messages/Messages.gen.h"
#include "game/player/MailManager.h"
#include "game/player/ScreenServices.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxOpenMail.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Acceptance/FramePixels.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/DailyRewardRows.h" // the first login's attendance gold
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using screenaccept::Child;
using screenaccept::Tap;
using screenaccept::YesNo;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 180.0;
constexpr double kStepSeconds = 15.0;
// The mails the world's players send a new account: a stone box, dimension stones, gold, crystals,
// friend points and a greeting without a reward, sent in that order a moment apart.
constexpr const char* kGoldMail = "Welcome to the league!";
constexpr const char* kCrystalMail = "A gift of crystals";
constexpr const char* kPointsMail = "Friend points";
constexpr const char* kTextMail = "See you on the pitch";
constexpr int64_t kWelcomeGold = 5000;
// A new row's background as the level paints it.
constexpr std::array<uint8_t, 3> kRowColour{82, 102, 143};

game::Mail_ReadTab* ReadTab()
{
    game::MailPanel* panel = game::MailPanel::OfLobby();
    if (panel == nullptr || !brask::IsAlive(panel->m_ReadMailTab.Get()))
        return nullptr;
    return panel->m_ReadMailTab->GetComponent<game::Mail_ReadTab>();
}

game::MailListItem* Row(const std::string& subject)
{
    game::Mail_ReadTab* tab = ReadTab();
    auto* rows = tab != nullptr && brask::IsAlive(tab->m_DragPanel.Get()) ? tab->m_DragPanel->mList.Get() : nullptr;
    for (int32_t i = 0; rows != nullptr && i < rows->get_Count(); ++i)
        if (auto* row = brask::Cast<game::MailListItem>(rows->get_Item(i).Get()))
            if (row->get_Mail() != nullptr && row->get_Mail()->Subject != nullptr &&
                row->get_Mail()->Subject->ToUTF8() == subject)
                return row;
    return nullptr;
}

// Whether the row's background shows its own colour in the presented frame (sampled at its middle
// height, right of its subject and left of its reward: clear of its texts and of the list's soft
// clipping at the top and bottom, where four rows do not fit whole).
std::string RowShown(const std::string& subject)
{
    game::MailListItem* row = Row(subject);
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    framepixels::PixelRect rect{};
    if (row == nullptr || frame == nullptr || !framepixels::DrawnOnScreen(*frame, row->m_Bg.Get(), rect))
        return "not drawn";
    const int x = rect.x0 + (rect.x1 - rect.x0) * 45 / 100;
    const int y = (rect.y0 + rect.y1) / 2;
    return framepixels::Shows(*frame, x, y, kRowColour) ? "full" : "dimmed";
}

// The list's subjects in order.
std::string Listed()
{
    std::string subjects;
    for (const game::MailManager::MailRef& mail : game::MailManager::Instance().MailList)
        subjects += (subjects.empty() ? "" : " | ") + (mail->Subject != nullptr ? mail->Subject->ToUTF8() : "-");
    return subjects;
}

// ---- The child. MB_HOME is the device, MB_INFO the app's settings, MB_OUT the results' folder.
TEST(MailboxChild, DISABLED_Run)
{
    const std::string out = Env("MB_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(road::StartAndLogInToTheLobby(Env("MB_HOME"), Env("MB_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    ASSERT_TRUE(road::CloseTheDaysCalendar(road::kCalendarCloseSeconds));
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_TRUE(brask::IsAlive(menu));
    ASSERT_TRUE(lobbytaps::TapBattlePageButton(menu, "BtnMail")) << "no mail button on the battle page";
    ASSERT_TRUE(
        accept::RunPassesUntil([] { return Row(kGoldMail) != nullptr && Row(kTextMail) != nullptr; }, kStepSeconds))
        << "the mail button brought no listed mails\n"
        << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(40));
    game::MailListItem* gold = Row(kGoldMail);
    road::WriteLines(out, "listed",
                     {Listed(), labelaccept::SavePresentedFrame(out + "/mailbox.png") ? "frame" : "no frame",
                      RowShown(kGoldMail), RowShown(kCrystalMail), RowShown(kPointsMail), RowShown(kTextMail),
                      YesNo(gold->m_ReceiveBtnObj->get_activeInHierarchy()),
                      YesNo(Row(kTextMail)->m_ReceiveBtnObj->get_activeInHierarchy())});

    // The read mail's row, tapped on the screen: the open-mail box shows the text the server sent.
    ASSERT_TRUE(Tap(Row(kTextMail)->get_transform()));
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    ASSERT_TRUE(brask::IsAlive(boxes));
    const auto openMail = [boxes] {
        return brask::IsAlive(boxes->MsgBoxOpenMail.Get()) &&
               brask::Ref<KestoEngine::GameObject>(boxes->MsgBoxOpenMail->get_gameObject())->get_activeSelf();
    };
    const bool opened = accept::RunPassesUntil(openMail, kStepSeconds);
    zunda::UILabel* body = opened ? boxes->MsgBoxOpenMail->m_DescLabel.Get() : nullptr;
    road::WriteLines(
        out, "opened",
        {YesNo(opened), body != nullptr && body->get_text() != nullptr ? body->get_text()->ToUTF8() : "-"});
    if (opened)
        Tap(Child(boxes->MsgBoxOpenMail.Get(), "BtnClose"));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !openMail(); }, kStepSeconds));
    ASSERT_TRUE(accept::RunPasses(10));

    // The write tab, tapped on the screen: the friend screen opens to choose the recipient; the
    // read tab tapped again closes it and lists the mails anew.
    game::MailPanel* panel = game::MailPanel::OfLobby();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Tap(panel->m_WriteMailRadioBtn->get_transform()));
    const auto friends = [] {
        game::LobbyScreen* lobby = game::LobbyScreen::get_Instance();
        auto* screen =
            lobby != nullptr ? game::As<game::FriendListPanel>(lobby->GetScreen("FriendListPanel")) : nullptr;
        return brask::IsAlive(screen) ? screen : nullptr;
    };
    const bool writing = accept::RunPassesUntil(
        [&] {
            game::FriendListPanel* screen = friends();
            return screen != nullptr && screen->get_gameObject()->get_activeSelf() &&
                   screen->CurState() == game::FriendListPanel::eState::WRITE_MAIL;
        },
        kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(20));
    ASSERT_TRUE(Tap(panel->m_ReadMailRadioBtn->get_transform()));
    const bool back = accept::RunPassesUntil(
        [&] {
            game::FriendListPanel* screen = friends();
            return (screen == nullptr || !screen->get_gameObject()->get_activeSelf()) && Row(kGoldMail) != nullptr;
        },
        kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(40));
    // Listed anew, the opened greeting is read: dimmed, the gold mail still new.
    road::WriteLines(out, "write", {YesNo(writing), YesNo(back), RowShown(kTextMail), RowShown(kGoldMail)});

    // The gold mail's receive button, tapped on the screen.
    // The list was made anew: its rows too.
    gold = Row(kGoldMail);
    ASSERT_NE(gold, nullptr);
    const int64_t goldHandle = gold->get_Mail()->Handle;
    ASSERT_TRUE(Tap(gold->m_ReceiveBtnObj->get_transform()));
    const bool taken = accept::RunPassesUntil(
        [goldHandle] {
            game::MailData* mail = game::MailManager::Instance().GetMail(goldHandle);
            return mail != nullptr && mail->SealState == game::eMailSealState::READ_AND_GET;
        },
        kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(10));
    const bool rewardBox = brask::IsAlive(boxes->MsgBoxReward.Get()) &&
                           brask::Ref<KestoEngine::GameObject>(boxes->MsgBoxReward->get_gameObject())->get_activeSelf();
    road::WriteLines(out, "taken",
                     {YesNo(taken), YesNo(Row(kGoldMail)->m_ReceiveBtnObj->get_activeInHierarchy()), YesNo(rewardBox)});
}

// ---- The test.
TEST(MailboxAcceptance, TheMailButtonListsTheServersMailsAndATappedReceiveButtonTakesTheItem)
{
    road::LoopbackWorld world("mailbox", road::GameWorld{});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const int64_t goldBefore = world.Account().gold;
    const std::string out = testfolders::NewFolder("mailbox-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("MailboxChild.DISABLED_Run", "MB", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    if (std::getenv("KESTO_MAILBOX_FRAMES") != nullptr)
        std::filesystem::copy_file(out + "/mailbox.png",
                                   std::string(std::getenv("KESTO_MAILBOX_FRAMES")) + "/mailbox.png",
                                   std::filesystem::copy_options::overwrite_existing);

    // Newest first, every new mail at full strength; only a mail with an item has a receive button.
    const std::vector<std::string> listed = road::ReadLines(out, "listed");
    ASSERT_EQ(listed.size(), 8u) << log;
    EXPECT_EQ(listed[0],
              "See you on the pitch | Friend points | A gift of crystals | Welcome to the league! | Dimension stones | "
              "A box of stones");
    EXPECT_EQ(listed[1], "frame");
    EXPECT_EQ(listed[2], "full");
    EXPECT_EQ(listed[3], "full");
    EXPECT_EQ(listed[4], "full");
    EXPECT_EQ(listed[5], "full");
    EXPECT_EQ(listed[6], "yes");
    EXPECT_EQ(listed[7], "no");

    // The opened mail's text, in the open-mail box.
    const std::vector<std::string> opened = road::ReadLines(out, "opened");
    ASSERT_EQ(opened.size(), 2u) << log;
    EXPECT_EQ(opened[0], "yes");
    EXPECT_EQ(opened[1], "Our club trains on Sunday. Come along!");

    // The write tab opened the friend screen for a recipient; the read tab closed it again and the
    // list came anew, the read greeting dimmed.
    EXPECT_EQ(road::ReadLines(out, "write"), (std::vector<std::string>{"yes", "yes", "dimmed", "full"})) << log;

    // The answer marked the mail taken, its button went and the reward box opened.
    const std::vector<std::string> taken = road::ReadLines(out, "taken");
    ASSERT_EQ(taken.size(), 3u) << log;
    EXPECT_EQ(taken[0], "yes");
    EXPECT_EQ(taken[1], "no");
    EXPECT_EQ(taken[2], "yes");
    // The world handed the mail's gold to the account, once.
    EXPECT_EQ(world.Account().gold, goldBefore + content::dailyrewards::kFirstLoginGold + kWelcomeGold)
        << "the mail's gold beside the first login's attendance gold";
}
} // namespace
