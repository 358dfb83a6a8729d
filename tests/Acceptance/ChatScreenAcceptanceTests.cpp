// The chat screen and the friend invitation tab in the running player, each reached by taps through the player's input:
// in the lobby (a finished tutorial) the manage page's chat button gets the chat ready and opens the screen over the
// lobby; the line another player wrote while it was closed stands in its list, the normal channel's number and the
// switches come from the chat connection, a line the player types into the write field on the device's keyboard goes to
// the chat server as C2C_Talk and comes back into the list as the player's own line; the frame shows the screen, and
// its close button closes it. The manage page's friend button and the friend screen's invitation tab ask the world for
// the count and mark the tiers reached. The player runs in a child process on the content server program's own game
// world and writes what it saw (and the frame) to files; the chat server runs here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/Support/WorldAddress.h"
#include "game/cards/BasicStatDisplayBehaviour.h"
#include "game/cards/SkillInfoBehaviour.h"
#include "game/cards/SpecializeSlotBehaviour.h"
#include "game/core/AsClass.h"
#include "game/lobby/FriendListPanel.h"
#include "game/lobby/InvitePageBehaviour.h"
#include "game/lobby/MenuMain.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/ChatMessages.gen.h"
#include "game/network/ChatNetworkManager.h"
#include "game/player/ScreenServices.h"
#include "game/social/ChatMessage.h"
#include "game/ui-widgets/boxes/ChatInfoPopups.h"
#include "game/ui-widgets/boxes/ChatPanel.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/TextInput.h"
#include "tests/Acceptance/BattleSceneLoad.h" // TapButton
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/MatchFixture.h"
#include "tools/servers/GachaAnswers.h"
#include "tools/servers/LoopbackChatServer.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIInput.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
using game::MSG_COMMAND;
using screenaccept::Child;
using screenaccept::Shown;
using screenaccept::Tap;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 150.0;
constexpr double kChatSeconds = 20.0;
// Virtual seconds for the window's slide and the list's fade to end.
constexpr double kSettleSeconds = 1.0;

uint16_t Id(MSG_COMMAND c)
{
    return static_cast<uint16_t>(c);
}

game::ChatPanel* Screen()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) ? boxes->ChatPopup.Get() : nullptr;
}

std::vector<std::string> Rows(game::ChatPanel* panel)
{
    std::vector<std::string> rows;
    game::ChatPanel::RowList* items = panel != nullptr ? panel->get_ContentItems() : nullptr;
    for (int32_t i = 0; items != nullptr && i < items->get_Count(); ++i)
    {
        game::ChatListItem* row = items->get_Item(i);
        brask::String* shown = row->m_ChatMsg != nullptr ? row->m_ChatMsg->get_text() : nullptr;
        const bool mine = row->m_Mine != nullptr && row->m_Mine->get_activeSelf();
        rows.push_back((mine ? "mine " : "") + (shown != nullptr ? shown->ToUTF8() : std::string("-")));
    }
    return rows;
}

bool HasRow(game::ChatPanel* panel, const std::string& part)
{
    for (const std::string& row : Rows(panel))
        if (row.find(part) != std::string::npos)
            return true;
    return false;
}

void WaitVirtual(double seconds)
{
    const double from = uikit::GetClock().now();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return uikit::GetClock().now() >= from + seconds; }, 60.0));
}

// Logs in to the lobby of the device and settings the variables `home` and `info` name, waits
// for the chat to log in and keep a line, and opens the chat screen by the manage page's button;
// `panel` is the screen opened.
void LogInAndOpenTheChat(const char* home, const char* info, game::ChatPanel*& panel)
{
    std::string failure;
    ASSERT_TRUE(road::StartAndLogInToTheLobby(road::Env(home), road::Env(info), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    game::ChatNetworkManager* chat = game::ChatNetworkManager::get_Instance();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return chat->IsConnected() && chat->UnShowedMsg()->get_Count() > 0; },
                                       kChatSeconds))
        << "the chat did not log in or kept no line\n"
        << road::RoadLines();
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_TRUE(brask::IsAlive(menu));
    ASSERT_TRUE(lobbytaps::TapManagePageButton(menu, "BtnChat")) << "no chat button on the manage page";
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] { return Screen() != nullptr && Screen()->get_gameObject()->get_activeSelf(); }, kChatSeconds))
        << "the chat screen did not open" << (Screen() == nullptr ? " (the lobby holds none)" : "");
    panel = Screen();
}

// ---- The child: logs in to the lobby, opens the chat, writes a line. CS_HOME is the device,
// CS_INFO the app's settings, CS_OUT the folder of the results.
TEST(ChatScreenChild, DISABLED_Run)
{
    const std::string out = road::Env("CS_OUT");
    ASSERT_FALSE(out.empty());
    game::ChatPanel* panel = nullptr;
    ASSERT_NO_FATAL_FAILURE(LogInAndOpenTheChat("CS_HOME", "CS_INFO", panel));
    WaitVirtual(kSettleSeconds);
    const std::vector<std::string> opened = Rows(panel);
    // The write field tapped, the line typed on the device's keyboard and sent with its Done key.
    ASSERT_TRUE(Tap(panel->m_Write->get_transform()));
    ASSERT_TRUE(accept::RunPassesUntil([] { return uikit::IsKeyboardShown(); }, kChatSeconds))
        << "the write field opened no keyboard";
    ASSERT_TRUE(uikit::TypeText("hello all"));
    ASSERT_TRUE(accept::RunPasses(1));
    ASSERT_TRUE(uikit::TapBarButtonItem(UIBarButtonSystemItemDone));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return HasRow(panel, "hello all"); }, kChatSeconds))
        << "the own line did not come back into the list";
    WaitVirtual(kSettleSeconds);
    const std::vector<std::string> rows = Rows(panel);
    const bool saved = labelaccept::SavePresentedFrame(out + "/chat-screen.png");
    road::WriteLines(
        out, "screen",
        {std::to_string(opened.size()), opened.empty() ? "-" : opened.front(), rows.empty() ? "-" : rows.back(),
         panel->m_EnableChNum != nullptr && panel->m_EnableChNum->get_text() != nullptr
             ? panel->m_EnableChNum->get_text()->ToUTF8()
             : "-",
         panel->m_ChatNormalChk->get_isChecked() ? "normal on" : "normal off", saved ? "saved" : "no frame"});
    // The close button closes the screen.
    ASSERT_TRUE(Tap(Child(panel, "Window/BtnClose")));
    WaitVirtual(kSettleSeconds);
    road::WriteLines(out, "closed", {panel->get_gameObject()->get_activeSelf() ? "open" : "closed"});
}

// ---- The test.
TEST(ChatScreenAcceptance, TheLobbysChatButtonOpensTheScreenWithTheKeptLineAndTheOwnLineComesBack)
{
    // The content server program's game world; the chat server is this test's, which pushes its line
    // and keeps what it read.
    road::LoopbackWorld world("chat-screen", {{"--no-chat-server"}});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    servers::LoopbackChatServer chat(servers::LoopbackChatServer::kPort, testworld::Address());
    ASSERT_TRUE(chat.Listening()) << "the chat port is held";
    chat.SetClubSwitchLine("Rival", "good game");
    const std::string out = testfolders::NewFolder("chat-screen-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("ChatScreenChild.DISABLED_Run", "CS", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    const std::vector<std::string> screen = road::ReadLines(out, "screen");
    ASSERT_EQ(screen.size(), 6u) << log;
    EXPECT_GE(std::stoul(screen[0]), 1u) << "the kept line entered the list at the opening";
    EXPECT_NE(screen[1].find("good game"), std::string::npos) << screen[1];
    EXPECT_EQ(screen[1].rfind("mine ", 0), std::string::npos) << "another player's line is not marked";
    EXPECT_EQ(screen[2].rfind("mine ", 0), 0u) << "the own line is marked: " << screen[2];
    EXPECT_NE(screen[2].find("hello all"), std::string::npos);
    EXPECT_EQ(screen[4], "normal on");
    EXPECT_EQ(screen[5], "saved");
    EXPECT_TRUE(std::filesystem::exists(out + "/chat-screen.png"));
    const std::vector<std::string> closed = road::ReadLines(out, "closed");
    ASSERT_EQ(closed.size(), 1u) << log;
    EXPECT_EQ(closed[0], "closed");

    const std::vector<servers::GameFrame> talks = chat.ReceivedOf(Id(MSG_COMMAND::C2C_TALK));
    ASSERT_EQ(talks.size(), 1u) << log;
    const auto* sent =
        game::CNetConverter::ByteArrayToObject<game::C2C_Talk>(talks[0].bytes.data(), talks[0].bytes.size(), 0);
    EXPECT_EQ(sent->type, 0) << "the normal channel";
    EXPECT_EQ(std::string(sent->chat.View()), "hello all");
}
// ---- The friend screen's invitation tab: opened in its sub-state from the lobby, it asks the game
// server for the count and marks the tiers the count reached. CI_HOME, CI_INFO, CI_OUT as above.
game::InvitePageBehaviour* ShownInvitePage()
{
    brask::Array<brask::Ref<KestoEngine::Object>>* pages =
        KestoEngine::Object::FindObjectsOfType(KestoEngine::TypeOfClass(game::InvitePageBehaviour::StaticClass()));
    for (uintptr_t i = 0; pages != nullptr && i < pages->Length(); ++i)
    {
        auto* page = reinterpret_cast<game::InvitePageBehaviour*>((*pages)[i].Get());
        if (brask::IsAlive(page) && page->get_gameObject()->get_activeInHierarchy())
            return page;
    }
    return nullptr;
}

std::string TierPart(game::InvitePageBehaviour* page, int slot, const char* path, bool label)
{
    KestoEngine::Transform* t =
        page->m_RewardContentList->get_Item(slot)->get_transform()->Find(brask::String::New(path));
    if (t == nullptr)
        return "missing";
    if (!label)
        return t->get_gameObject()->get_activeSelf() ? "shown" : "hidden";
    zunda::UILabel* text = t->get_gameObject()->GetComponent<zunda::UILabel>();
    return text != nullptr && text->get_text() != nullptr ? text->get_text()->ToUTF8() : "-";
}

TEST(ChatInviteChild, DISABLED_Run)
{
    const std::string out = road::Env("CI_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(
        road::StartAndLogInToTheLobby(road::Env("CI_HOME"), road::Env("CI_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    ASSERT_TRUE(road::CloseTheDaysCalendar(road::kCalendarCloseSeconds));
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_TRUE(brask::IsAlive(menu));
    // The manage page's friend button, then the friend screen's invitation tab once it stands.
    ASSERT_TRUE(lobbytaps::TapManagePageButton(menu, "BtnFriend")) << "no friend button on the manage page";
    game::FriendListPanel* friends = nullptr;
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            game::LobbyScreen* lobby = game::LobbyScreen::get_Instance();
            friends = lobby != nullptr ? game::As<game::FriendListPanel>(lobby->GetScreen("FriendListPanel")) : nullptr;
            return brask::IsAlive(friends) && Shown(friends->m_FriendInviteRadioBtn.Get());
        },
        kChatSeconds))
        << "the friend button opened no friend screen";
    ASSERT_TRUE(accept::RunPasses(30));
    ASSERT_TRUE(Tap(friends->m_FriendInviteRadioBtn->get_transform()));
    ASSERT_TRUE(accept::RunPassesUntil([] { return ShownInvitePage() != nullptr; }, kChatSeconds))
        << "the invitation tab did not show";
    game::InvitePageBehaviour* page = ShownInvitePage();
    road::WriteLines(out, "invite",
                     {TierPart(page, 0, "RewardInfo/CntLabel", true), TierPart(page, 0, "GetCheck", false),
                      TierPart(page, 1, "RewardInfo/CntLabel", true), TierPart(page, 1, "GetCheck", false),
                      page->m_FriendBox->get_activeSelf() ? "friends shown" : "friends hidden"});
}

TEST(ChatScreenAcceptance, TheFriendScreensInvitationTabMarksTheTiersTheServersCountReached)
{
    // Seven of the world's players named the account their recommender.
    road::LoopbackWorld world("chat-invite", road::GameWorld{{"--recommended", "7"}});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("chat-invite-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("ChatInviteChild.DISABLED_Run", "CI", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    const std::vector<std::string> invite = road::ReadLines(out, "invite");
    ASSERT_EQ(invite.size(), 5u) << log;
    // The world counts the 7: the tier at 5 is reached, the one at 10 not.
    EXPECT_EQ(invite[0], "x 300");
    EXPECT_EQ(invite[1], "shown");
    EXPECT_EQ(invite[2], "x 1");
    EXPECT_EQ(invite[3], "hidden");
    EXPECT_EQ(invite[4], "friends hidden");
    EXPECT_EQ(world.Requests(Id(MSG_COMMAND::CS_RECOMMEND_COUNT)).size(), 1u) << "the count is asked once";
}

// ---- The chat's card popup: the card line the chat server pushed stands in the list; a tap on its
// link opens the card's popup with its name, stats and specialized skills; a tap on a skill's slot
// opens the strip of that skill at every level, the slot's level in focus, and the strip's right
// arrow moves the focus on. CC_HOME, CC_INFO, CC_OUT as above.
namespace cardpopup
{
std::string Text(zunda::UILabel* label)
{
    return brask::IsAlive(label) && label->get_text() != nullptr ? label->get_text()->ToUTF8() : "-";
}

// The entry in focus: the one standing nearest the middle of the carousel's window (its panel's
// clip rectangle, which keeps its place on the screen as the panel moves).
int CentredEntry(game::ChatCardInfoPopup* popup)
{
    auto* window = popup->m_CurSkScrollPanel->GetComponent<zunda::UIPanel>();
    const KestoEngine::Vector4 clip = window->mClipRange;
    const float middle = window->get_transform()->TransformPoint(KestoEngine::Vector3(clip.x, clip.y, 0)).x;
    int best = -1;
    float nearest = 1e9f;
    for (int32_t k = 0; k < popup->m_CurSkInfoList->get_Count(); ++k)
    {
        const float off = std::fabs(popup->m_CurSkInfoList->get_Item(k)->get_transform()->get_position().x - middle);
        if (off < nearest)
        {
            nearest = off;
            best = k;
        }
    }
    return best;
}
} // namespace cardpopup

TEST(ChatCardChild, DISABLED_Run)
{
    const std::string out = road::Env("CC_OUT");
    ASSERT_FALSE(out.empty());
    game::ChatPanel* panel = nullptr;
    ASSERT_NO_FATAL_FAILURE(LogInAndOpenTheChat("CC_HOME", "CC_INFO", panel));
    WaitVirtual(kSettleSeconds);
    // The card line's link: its underline's touch box, tapped where a person taps it.
    KestoEngine::Transform* link = nullptr;
    game::ChatPanel::RowList* rows = panel->get_ContentItems();
    for (int32_t i = 0; rows != nullptr && i < rows->get_Count() && link == nullptr; ++i)
    {
        game::ChatMessage* line = rows->get_Item(i)->get_ChatMessage();
        if (line != nullptr && line->Card != nullptr)
            link = Child(rows->get_Item(i).Get(), "0000/Line");
    }
    ASSERT_NE(link, nullptr) << "no card line with its link in the list: " << ::testing::PrintToString(Rows(panel));
    ASSERT_TRUE(battleaccept::TapButton(link)) << "the link takes no tap";
    game::ChatCardInfoPopup* popup = panel->m_ChatCardInfoPopup.Get();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return Shown(popup); }, kChatSeconds)) << "the link opened no card popup";
    WaitVirtual(kSettleSeconds);
    std::vector<std::string> card{cardpopup::Text(popup->m_NameLabel.Get())};
    for (game::BasicStatDisplayBehaviour* row : {popup->m_POWDisplayer.Get(), popup->m_TECDisplayer.Get(),
                                                 popup->m_PHYDisplayer.Get(), popup->m_SPDDisplayer.Get()})
        card.push_back(cardpopup::Text(row->m_ValLabel.Get()));
    for (int32_t i = 0; i < popup->m_SpecializeSlots->get_Count(); ++i)
        card.push_back(cardpopup::Text(popup->m_SpecializeSlots->get_Item(i)->m_NameLabel.Get()));
    road::WriteLines(out, "card", card);
    const bool closedStrip = !Shown(popup->m_CurSkObj.Get());

    // The second slot's skill (a passive, specialized to level 2): its strip, the slot at its head.
    ASSERT_TRUE(battleaccept::TapButton(popup->m_SpecializeSlots->get_Item(1)->get_transform()))
        << "the slot takes no tap";
    ASSERT_TRUE(accept::RunPassesUntil([&] { return Shown(popup->m_CurSkObj.Get()); }, kChatSeconds))
        << "the slot opened no strip";
    WaitVirtual(kSettleSeconds);
    std::vector<std::string> strip{screenaccept::YesNo(closedStrip),
                                   cardpopup::Text(popup->m_SeletedSpecializeSlot->m_NameLabel.Get())};
    for (int32_t k = 0; k < popup->m_CurSkInfoList->get_Count(); ++k)
    {
        game::SkillInfoBehaviour* entry = popup->m_CurSkInfoList->get_Item(k);
        strip.push_back(entry->get_gameObject()->get_name()->ToUTF8() + " " +
                        cardpopup::Text(entry->m_NameLabel.Get()) + " " + cardpopup::Text(entry->m_LvLabel.Get()));
    }
    strip.push_back(std::to_string(cardpopup::CentredEntry(popup)));
    labelaccept::SavePresentedFrame(out + "/chat-card.png");
    ASSERT_TRUE(battleaccept::TapButton(Child(popup->m_CurSkObj.Get(), "RightArrow")))
        << "the right arrow takes no tap";
    WaitVirtual(kSettleSeconds);
    strip.push_back(std::to_string(cardpopup::CentredEntry(popup)));
    ASSERT_TRUE(battleaccept::TapButton(Child(popup->m_CurSkObj.Get(), "BtnSubClose")));
    WaitVirtual(kSettleSeconds);
    strip.push_back(Shown(popup->m_CurSkObj.Get()) ? "strip shown" : "strip closed");
    road::WriteLines(out, "strip", strip);
}

TEST(ChatScreenAcceptance, ACardLinesLinkOpensTheCardWithItsSkillsAndASlotOpensItsSkillAtEveryLevel)
{
    road::LoopbackWorld world("chat-card", {{"--no-chat-server"}});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    servers::LoopbackChatServer chat(servers::LoopbackChatServer::kPort, testworld::Address());
    ASSERT_TRUE(chat.Listening()) << "the chat port is held";
    // Another player's gain of the fixture's first character at level 10, its three passive
    // skills specialized to levels 1, 2 and 0, goes to the chat once the player has logged in to it.
    game::BasicCard drawn{};
    drawn.iHandle = 77;
    drawn.iId = content::matchfixture::kHeldFirstId;
    drawn.iLv = 10;
    drawn.iSkillLv = 1;
    drawn.iPassiveLv[0] = 1;
    drawn.iPassiveLv[1] = 2;
    servers::FrameBytes notice = servers::GachaGainNotice("Rival", 1, drawn);
    const uint16_t id = Id(MSG_COMMAND::SC_SYSTEM_MESSAGE);
    notice[0] = static_cast<uint8_t>(id & 0xff);
    notice[1] = static_cast<uint8_t>(id >> 8);
    std::thread pusher([&] {
        if (chat.WaitForReceived(1, kChildSeconds))
            chat.Push({notice});
    });
    const std::string out = testfolders::NewFolder("chat-card-child");
    std::string log;
    const bool ended = world.RunChild("ChatCardChild.DISABLED_Run", "CC", out, kChildSeconds, log);
    pusher.join();
    ASSERT_TRUE(ended) << "the child did not end in time:\n" << log;
    // KESTO_CHAT_FRAMES names a folder that keeps the popup's frame with its strip, to look at.
    if (const char* keep = std::getenv("KESTO_CHAT_FRAMES"); keep != nullptr && *keep != '\0')
    {
        std::error_code ignored;
        std::filesystem::copy_file(out + "/chat-card.png", std::string(keep) + "/chat-card.png",
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }

    const std::vector<std::string> card = road::ReadLines(out, "card");
    ASSERT_EQ(card.size(), 9u) << log;
    EXPECT_NE(card[0].find("10"), std::string::npos) << "the name line gives the level: " << card[0];
    EXPECT_NE(card[0].find("Leo"), std::string::npos) << card[0];
    for (int i = 1; i <= 4; ++i)
        EXPECT_NE(card[i], "-") << "stat row " << i;
    EXPECT_EQ(std::vector<std::string>(card.begin() + 5, card.end()),
              (std::vector<std::string>{"Power drive", "Iron wall", "Quick feet", "Sharp eye"}));
    const std::vector<std::string> strip = road::ReadLines(out, "strip");
    ASSERT_EQ(strip.size(), 11u) << log;
    EXPECT_EQ(strip[0], "yes") << "the strip stays closed until a slot is tapped";
    EXPECT_EQ(strip[1], "Iron wall") << "the tapped slot heads the strip";
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(strip[2 + k], std::to_string(k) + " Iron wall " + std::to_string(k)) << "entry " << k;
    EXPECT_EQ(strip[8], "2") << "the slot's level is in focus";
    EXPECT_EQ(strip[9], "3") << "the right arrow moves the focus on";
    EXPECT_EQ(strip[10], "strip closed");
}
} // namespace
