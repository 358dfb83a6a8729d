// The reward box, the card limit box and the mail-writing box in the running player, each reached
// from the lobby by a person's taps through the player's input against the loopback world. The
// manage page, reached by the lobby's right arrow, starts the manager tutorial of an account that
// has met no feature tutorial; touches take it to its end, the world pays its gold, and the reward
// box shows one gold item of 500 at the row's centre with the opening sound; its confirm button
// hides it with the confirm sound. An account holding eleven cards against a limit of seven: the
// manage page's gacha button opens the limit box, whose expansion button and the shop
// confirmation's yes buy three more slots of the world; the box stays, the cards still over the new
// limit. The battle page's mail button, the mailbox's write tab and the friend Winger's select
// button open the mail-writing box; "abc" typed on the keyboard and the send button send the mail,
// which the world delivers to Winger, and the send-complete notice shows. The player runs in a
// child process, which writes what it saw to small files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/core/AsClass.h"
#include "game/lobby/FriendListPanel.h"
#include "game/lobby/MailPanel.h"
#include "game/lobby/MenuFriendListItem.h"
#include "game/lobby/MenuMain.h"
#include "game/player/FriendInfo.h"
#include "game/player/Inventory.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui-widgets/boxes/MsgBoxLodgeLimitOver.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxWriteMail.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/TextInput.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/MessageBoxEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/RewardBoxesEngineSide.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Acceptance/TutorialPlay.h"
#include "tests/Support/TestFolders.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tools/servers/AccountGoods.h"
#include "tools/servers/AccountRows.h" // kPlayerAccount
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/ShopWorld.h" // kCardSlotsCrystals
#include "tools/servers/SocialPlayers.h"
#include "tools/servers/WorldDatabase.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIInput.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
namespace rw = rewardaccept;
using fullmatchroad::Env;
using screenaccept::Tap;
using screenaccept::YesNo;
using Lines = std::vector<std::string>;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 180.0;
constexpr double kStepSeconds = 15.0;
constexpr double kViewWidth = 568.0, kViewHeight = 320.0;
constexpr int kMostTouches = 40;
// The manager tutorial's first step, and its bit in the completed set.
constexpr int kManagerFirstStep = 201;
constexpr int32_t kManagerTutorial = 2;

constexpr uint16_t kCsMailWrite = 124;
constexpr uint16_t kCsExtendInven = 133;
// The fixture's eleven held cards against a limit of seven; one purchase adds three slots.
constexpr uint16_t kCardLimit = 7;
constexpr int64_t kSlotsBought = 3;
// The account's crystals, enough for one purchase.
constexpr int64_t kCrystals = 100;
// A new account's friend in the world, whom the mail is written to.
constexpr int64_t kWinger = servers::kFirstSocialPlayer + 2;

int TriggerKey()
{
    game::TutorialManager* m = game::TutorialManager::Existing();
    return m != nullptr ? m->m_TriggerCurrentStep : -1;
}

game::MenuMain* Lobby(const char* prefix, std::string& failure)
{
    return road::OpenTheLobby(Env((std::string(prefix) + "_HOME").c_str()),
                              Env((std::string(prefix) + "_INFO").c_str()), kRoadSeconds, kLoginSeconds, failure);
}

// ---- The children. RB_HOME is the device, RB_INFO the app's settings, RB_OUT the results' folder.
TEST(RewardBoxesChild, DISABLED_TriggerReward)
{
    const std::string out = Env("RB_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    game::MenuMain* menu = Lobby("RB", failure);
    ASSERT_NE(menu, nullptr) << failure;
    ASSERT_TRUE(accept::RunPassesUntil([] { return boxaccept::BoxesReady(); }, kStepSeconds)) << "no sound manager";
    boxaccept::PrepareSounds();

    // The right arrow slides the strip to the manage page, which starts the manager tutorial.
    ASSERT_TRUE(lobbytaps::SlideToPage(menu, menu->rightArrow.Get(), game::eMAINPAGE::MANAGE, menu->rightMenus.Get()) ||
                TriggerKey() == kManagerFirstStep)
        << "the right arrow brought no manage page";
    ASSERT_TRUE(accept::RunPassesUntil([] { return TriggerKey() == kManagerFirstStep; }, kStepSeconds))
        << "the manage page started no manager tutorial";
    int touches = 0;
    while (TriggerKey() > 0 && touches < kMostTouches)
    {
        ++touches;
        ASSERT_TRUE(tutorialplay::Tap(CGPoint{kViewWidth / 2, kViewHeight / 2}));
        ASSERT_TRUE(accept::RunPasses(40));
    }
    ASSERT_EQ(TriggerKey(), 0) << "the tutorial never ended after " << touches << " touches";

    // Tutorial done: the world's answer names its gold, 500 (mission reward kind 0, sent as 1).
    const bool shown = accept::RunPassesUntil([] { return rw::ShowsOneGold("*500", 0.0f); }, kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(2));
    const rw::TextInk ink = rw::RewardGoldInk();
    road::WriteLines(out, "shown",
                     {YesNo(shown), std::to_string(ink.quads), std::to_string(ink.inked),
                      std::to_string(boxaccept::Played("snd_button_open1")),
                      YesNo(labelaccept::SavePresentedFrame(out + "/reward.png")),
                      std::to_string(game::PlayerState::Instance().assets.get_Gold())});

    rw::Confirm();
    const bool hidden = accept::RunPassesUntil([] { return !rw::RewardBoxShown(); }, kStepSeconds);
    road::WriteLines(out, "confirmed", {YesNo(hidden), std::to_string(boxaccept::Played("snd_button_confirm"))});
}

TEST(RewardBoxesChild, DISABLED_LimitBox)
{
    const std::string out = Env("RB_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    game::MenuMain* menu = Lobby("RB", failure);
    ASSERT_NE(menu, nullptr) << failure;

    // Over the limit, the gacha button opens the limit box instead of the gacha.
    ASSERT_TRUE(lobbytaps::TapManagePageButton(menu, "BtnGacha")) << "no gacha button on the manage page";
    const bool opened = accept::RunPassesUntil([] { return rw::LimitBoxShown(); }, kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(20));
    game::MsgBoxLodgeLimitOver* box = game::MsgBoxManager::get_Instance()->MsgBoxLodgeLimitOver.Get();
    road::WriteLines(out, "opened",
                     {YesNo(opened), rw::LimitLine(), YesNo(labelaccept::SavePresentedFrame(out + "/limit.png")),
                      screenaccept::LabelText(box->m_TitleLabel.Get()),
                      screenaccept::LabelText(box->m_DescLabel.Get())});
    ASSERT_TRUE(opened) << "cards " << game::PlayerState::Instance().inventory.CurCardCnt() << " of "
                        << game::Inventory::MaxCardCnt() << "\n"
                        << road::RoadLines();

    rw::TapLimitExpansion();
    const bool asked = accept::RunPassesUntil([] { return rw::ShopBoxShown(); }, kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(10));
    rw::TapShopYes();
    // The world's answer: the limit after the purchase, and the limit box opened anew with it.
    const std::string bought = "/" + std::to_string(kCardLimit + kSlotsBought) + "[-]";
    const bool raised = accept::RunPassesUntil(
        [&] { return rw::LimitBoxShown() && rw::LimitLine().find(bought) != std::string::npos; }, kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(10));
    road::WriteLines(out, "bought", {YesNo(asked), YesNo(raised), YesNo(rw::LimitBoxShown()), rw::LimitLine()});
}

game::FriendListPanel* FriendScreen()
{
    game::LobbyScreen* lobby = game::LobbyScreen::get_Instance();
    auto* screen = lobby != nullptr ? game::As<game::FriendListPanel>(lobby->GetScreen("FriendListPanel")) : nullptr;
    return brask::IsAlive(screen) && screen->get_gameObject()->get_activeSelf() ? screen : nullptr;
}

// The friend screen's shown row of the player `sid`.
game::MenuFriendListItem* FriendRow(int64_t sid)
{
    game::FriendListPanel* screen = FriendScreen();
    for (int i = 0; screen != nullptr && i < screen->FriendCntPerPage(); ++i)
    {
        game::MenuFriendListItem* row = (*screen->m_FriendListItems)[i].Get();
        if (brask::IsAlive(row) && row->get_gameObject()->get_activeSelf() && row->FriendInfo != nullptr &&
            row->FriendInfo->SID == sid)
            return row;
    }
    return nullptr;
}

game::MsgBoxWriteMail* WriteBox()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) && screenaccept::Shown(boxes->MsgBoxWriteMail.Get()) ? boxes->MsgBoxWriteMail.Get()
                                                                                      : nullptr;
}

TEST(RewardBoxesChild, DISABLED_WriteMail)
{
    const std::string out = Env("RB_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    game::MenuMain* menu = Lobby("RB", failure);
    ASSERT_NE(menu, nullptr) << failure;

    // The mailbox's write tab opens the friend screen to choose the recipient.
    ASSERT_TRUE(lobbytaps::TapBattlePageButton(menu, "BtnMail")) << "no mail button on the battle page";
    ASSERT_TRUE(accept::RunPassesUntil([] { return game::MailPanel::OfLobby() != nullptr; }, kStepSeconds))
        << "the mail button opened no mailbox\n"
        << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(40));
    ASSERT_TRUE(Tap(game::MailPanel::OfLobby()->m_WriteMailRadioBtn->get_transform()));
    ASSERT_TRUE(accept::RunPassesUntil(
        [] {
            return FriendScreen() != nullptr &&
                   FriendScreen()->CurState() == game::FriendListPanel::eState::WRITE_MAIL &&
                   FriendRow(kWinger) != nullptr;
        },
        kStepSeconds))
        << "the write tab listed no friend to write to";
    ASSERT_TRUE(accept::RunPasses(20));
    ASSERT_TRUE(Tap(lobbytaps::ShownDescendant(FriendRow(kWinger), "SelectBtn"))) << "the row shows no select button";
    const bool writing = accept::RunPassesUntil([] { return WriteBox() != nullptr; }, kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(10));
    const bool frame = labelaccept::SavePresentedFrame(out + "/write-mail.png");
    ASSERT_TRUE(writing) << "the select button opened no mail-writing box";

    // The text typed on the device's keyboard, confirmed with its Done key, then the send button.
    ASSERT_TRUE(Tap(WriteBox()->m_Input->get_transform()));
    ASSERT_TRUE(accept::RunPassesUntil([] { return uikit::IsKeyboardShown(); }, kStepSeconds))
        << "the text field opened no keyboard";
    ASSERT_TRUE(uikit::TypeText("abc"));
    ASSERT_TRUE(accept::RunPasses(1));
    ASSERT_TRUE(uikit::TapBarButtonItem(UIBarButtonSystemItemDone));
    ASSERT_TRUE(accept::RunPasses(10));
    ASSERT_TRUE(Tap(screenaccept::Child(WriteBox(), "Btn1st")));
    // The world's answer (result 0) shows the send-complete notice; its close button closes it.
    const bool sent = accept::RunPassesUntil([] { return rw::NoticeSays("ui_mail_send_complete"); }, kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(10));
    rw::CloseNotice();
    const bool closed = accept::RunPassesUntil([] { return !boxaccept::NoticeShown(); }, kStepSeconds);
    road::WriteLines(out, "sent", {YesNo(frame), YesNo(sent), YesNo(closed)});
}

// ---- The tests.
class RewardBoxesAcceptance : public testing::Test
{
protected:
    // The world, its game server, and the child `test` run on them; false (with the log) when the
    // child did not end in time.
    void RunChild(const std::string& suite, const char* test,
                  const std::function<void(servers::LoopbackGameServer&)>& setUp)
    {
        m_World = std::make_unique<road::LoopbackWorld>(suite);
        ASSERT_TRUE(m_World->Ready()) << "the content server did not start: " << m_World->Log();
        m_Server = road::StartTheGameServer();
        ASSERT_NE(m_Server, nullptr) << "the game port is held";
        setUp(*m_Server);
        m_Out = testfolders::NewFolder(suite + "-child");
        ASSERT_TRUE(m_World->RunChild(test, "RB", m_Out, kChildSeconds, m_Log)) << "the child did not end in time:\n"
                                                                                << m_Log;
        if (const char* frames = std::getenv("KESTO_REWARD_BOX_FRAMES"))
            for (const auto& png : std::filesystem::directory_iterator(m_Out))
                if (png.path().extension() == ".png")
                    std::filesystem::copy_file(png.path(), std::string(frames) + "/" + png.path().filename().string(),
                                               std::filesystem::copy_options::overwrite_existing);
    }
    std::unique_ptr<road::LoopbackWorld> m_World;
    std::unique_ptr<servers::LoopbackGameServer> m_Server;
    std::string m_Out;
    std::string m_Log;
};

TEST_F(RewardBoxesAcceptance, TheManagerTutorialsEndPaysItsGoldOnTheRewardBox)
{
    int64_t goldBefore = 0;
    RunChild("reward-box-trigger", "RewardBoxesChild.DISABLED_TriggerReward", [&](servers::LoopbackGameServer& s) {
        s.SetPlayerTriggerTutorials(0);
        goldBefore = s.PlayerGold();
    });
    if (HasFatalFailure())
        return;
    const int64_t reward = servers::LoopbackGameServer::kTriggerTutorialGold;
    const Lines shown = road::ReadLines(m_Out, "shown");
    ASSERT_EQ(shown.size(), 6u) << m_Log;
    EXPECT_EQ(shown[0], "yes") << "the reward box never showed one gold item of 500 at the row's centre";
    // Drawn: every glyph of "*500" stands out of the box in the presented frame.
    EXPECT_EQ(shown[1], "4");
    EXPECT_EQ(shown[2], shown[1]) << "glyphs of the gold amount drawn";
    EXPECT_EQ(shown[3], "1") << "the opening sound";
    EXPECT_EQ(shown[4], "yes");
    EXPECT_EQ(shown[5], std::to_string(goldBefore + reward)) << "the lobby holds the gold paid";
    EXPECT_EQ(road::ReadLines(m_Out, "confirmed"), (Lines{"yes", "1"})) << "hidden, with the confirm sound";
    EXPECT_EQ(m_Server->PlayerTriggerTutorials(), kManagerTutorial);
    EXPECT_EQ(m_Server->PlayerGold(), goldBefore + reward) << "paid once";
}

TEST_F(RewardBoxesAcceptance, TheLimitBoxsExpansionBuysTheWorldsCardSlots)
{
    RunChild("reward-box-limit", "RewardBoxesChild.DISABLED_LimitBox", [](servers::LoopbackGameServer& s) {
        s.SetPlayerCardCapacity(kCardLimit);
        servers::WorldDatabase& db = s.World();
        std::lock_guard<std::recursive_mutex> lock(db.Lock());
        db.Prepare("UPDATE accounts SET crystals = ?2 WHERE id = ?1").BindAll(servers::kPlayerAccount, kCrystals).Run();
    });
    if (HasFatalFailure())
        return;
    const Lines opened = road::ReadLines(m_Out, "opened");
    ASSERT_EQ(opened.size(), 5u) << m_Log;
    EXPECT_EQ(opened[0], "yes");
    // The design texts, not their keys.
    EXPECT_EQ(opened[3], "Too many cards");
    EXPECT_EQ(opened[4], "Add card slots, or enhance or sell cards.");
    EXPECT_EQ(opened[1].rfind("[FEF2A2]", 0), 0u) << opened[1];
    EXPECT_NE(opened[1].find("[-] 11[C5FE00]/7[-]"), std::string::npos) << opened[1];
    EXPECT_EQ(opened[2], "yes");
    const Lines bought = road::ReadLines(m_Out, "bought");
    ASSERT_EQ(bought.size(), 4u) << m_Log;
    EXPECT_EQ(bought[0], "yes") << "the expansion button asked the shop's confirmation";
    EXPECT_EQ(bought[1], "yes") << "the limit box never showed the new limit: " << bought[3];
    EXPECT_EQ(bought[2], "yes") << "the limit box stays";
    EXPECT_EQ(road::ReceivedFrames(*m_Server, kCsExtendInven),
              (std::vector<std::vector<uint8_t>>{{0x85, 0x00, 0x06, 0x00, 0x00, 0x00}}));
    servers::WorldDatabase& db = m_Server->World();
    std::lock_guard<std::recursive_mutex> lock(db.Lock());
    EXPECT_EQ(servers::ReadGoods(db, servers::kPlayerAccount).cardCapacity, kCardLimit + kSlotsBought);
    EXPECT_EQ(servers::ReadAccount(db, servers::kPlayerAccount)->crystals, kCrystals - servers::kCardSlotsCrystals)
        << "the slots' crystals spent once";
}

TEST_F(RewardBoxesAcceptance, TheMailWritingBoxSendsTheMailToTheFriend)
{
    RunChild("reward-box-mail", "RewardBoxesChild.DISABLED_WriteMail", [](servers::LoopbackGameServer&) {});
    if (HasFatalFailure())
        return;
    EXPECT_EQ(road::ReadLines(m_Out, "sent"), (Lines{"yes", "yes", "yes"}))
        << "the frame, the send-complete notice, its close\n"
        << m_Log;
    const std::vector<std::vector<uint8_t>> got = road::ReceivedFrames(*m_Server, kCsMailWrite);
    ASSERT_EQ(got.size(), 1u) << m_Log;
    EXPECT_EQ(got[0], FrameBuilder(kCsMailWrite).I32(static_cast<int32_t>(kWinger)).Text("abc", 600).U16(3).Finish());
    ASSERT_EQ(got[0].size(), 612u);
    EXPECT_EQ(std::vector<uint8_t>(got[0].begin(), got[0].begin() + 6),
              (std::vector<uint8_t>{0x7C, 0x00, 0x64, 0x02, 0x00, 0x00}));
    // Delivered: Winger's mailbox holds it, from the player.
    servers::WorldDatabase& db = m_Server->World();
    std::lock_guard<std::recursive_mutex> lock(db.Lock());
    servers::Statement mails = db.Prepare("SELECT sender, body FROM mails WHERE account = ?1 AND body = 'abc'");
    mails.BindAll(kWinger);
    ASSERT_TRUE(mails.Step()) << "Winger's mailbox holds no such mail";
    EXPECT_EQ(mails.Int(0), servers::kPlayerAccount);
}
} // namespace
