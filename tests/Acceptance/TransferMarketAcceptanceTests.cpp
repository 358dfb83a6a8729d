// The transfer market in the running player, reached by taps through the player's input: after the
// login road the manage page's market button opens the market menu, whose GP scout button opens the market screen on
// the normal tab; the world's game server's line-up fills its slots (two card offers, an empty slot and two locked
// slots) and the frame is written as a PNG; the refresh button's free refresh turns the line-up; the first offer bought
// through its buy button and the question's yes is revealed in the card popup, and the lobby's top bar shows the GP the
// world left. The player runs in a child process on the content server program's own game world, which writes what it
// saw to small files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/cards/CardInfoPopup.h"
#include "game/lobby/DailyEventPopup.h"
#include "game/lobby/FriendListPanel.h" // MenuFriendListItem
#include "game/lobby/MenuMain.h"
#include "game/lobby/TopUserInfo.h"
#include "game/shop/TransferMarketMenuPopup.h"
#include "game/shop/TransferMarketPanel.h"
#include "game/shop/TransferMarketRefresh.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UICheckbox.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestFolders.h"
#include "game/messages/MsgCommand.gen.h"
#include "tools/servers/TransferMarketReplies.h"
#include "zunda/UILabel.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using screenaccept::LabelText;
using screenaccept::Shown;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 150.0;
constexpr double kPageSeconds = 10.0;

bool Tap(KestoEngine::Transform* from, const char* path)
{
    KestoEngine::Transform* at = from->Find(brask::String::New(path));
    return at != nullptr && battleaccept::TapOn(at, uikit::DeviceProfile{}.screen.scale);
}

// Each slot as "state cost" (the active child of its state parent, and its buy or opening cost).
std::vector<std::string> Slots(game::TransferMarketPanel* panel)
{
    std::vector<std::string> lines;
    for (size_t i = 0; i < panel->m_PlayerListItems->Length(); ++i)
    {
        game::MenuFriendListItem* slot = (*panel->m_PlayerListItems)[i].Get();
        if (!Shown(slot->get_gameObject()))
        {
            lines.push_back("hidden");
            continue;
        }
        std::string line = "-";
        KestoEngine::Transform* info = slot->m_AdditionalInfoObj->get_transform();
        for (int32_t c = 0; c < info->get_childCount(); ++c)
            if (info->GetChild(c)->get_gameObject()->get_activeSelf())
                line = info->GetChild(c)->get_gameObject()->get_name()->ToUTF8();
        if (line == "AVAILABLE")
            line += " " + LabelText(slot->m_BuyCostLabel.Get());
        if (line == "LOCK")
            line += " " + LabelText(slot->m_OpenCostLabel.Get());
        lines.push_back(line);
    }
    return lines;
}

// ---- The child. MARKET_HOME is the device, MARKET_INFO the app's settings, MARKET_OUT the results.
TEST(TransferMarketChild, DISABLED_Run)
{
    const std::string out = Env("MARKET_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(
        road::StartAndLogInToTheLobby(Env("MARKET_HOME"), Env("MARKET_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_TRUE(brask::IsAlive(menu));
    game::DailyEventPopup* daily = menu->m_DailyEventPopup.Get();
    if (accept::RunPassesUntil([&] { return brask::IsAlive(daily) && Shown(daily->get_gameObject()); }, kPageSeconds))
    {
        ASSERT_TRUE(accept::RunPasses(60));
        ASSERT_TRUE(Tap(daily->get_transform(), "BtnClose"));
        ASSERT_TRUE(accept::RunPassesUntil([&] { return !Shown(daily->get_gameObject()); }, kPageSeconds));
    }
    ASSERT_TRUE(accept::RunPasses(30));

    // The lines the client logs from here on: a reply it drops is one.
    LogCapture console;

    // The market menu, then its GP scout button.
    ASSERT_TRUE(lobbytaps::TapManagePageButton(menu, "BtnTransferMarket")) << "no market button on the manage page";
    game::TransferMarketMenuPopup* popup = menu->TransMarketPopup.Get();
    ASSERT_TRUE(brask::IsAlive(popup));
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] { return Shown(popup->m_GPInfoBox.Get()) && Shown(popup->m_EVInfoBox.Get()) && !popup->m_IsWaiting; },
        kPageSeconds))
        << "the market menu's boxes did not come";
    ASSERT_TRUE(accept::RunPasses(30));
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/menu.png"));
    ASSERT_TRUE(Tap(popup->m_GPInfoBox->get_transform(), "BtnGo"));

    game::TransferMarketPanel* panel = nullptr;
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            panel = brask::Cast<game::TransferMarketPanel>(menu->Slot("TransferMarketPanel"));
            return brask::IsAlive(panel) && Shown(panel->get_gameObject()) &&
                   Shown((*panel->m_PlayerListItems)[0]->get_gameObject());
        },
        kPageSeconds))
        << "the market screen did not show its line-up: "
        << (brask::IsAlive(panel)
                ? "panel " + std::to_string(static_cast<int>(panel->m_CurType)) + " shown " +
                      std::to_string(Shown(panel->get_gameObject())) + " open " + std::to_string(panel->m_IsOpen) +
                      " normal tab " + std::to_string(panel->m_NormalScoutRadioBtn->get_isChecked()) + " update " +
                      std::to_string(panel->get_EndTime().has_value()) + " slot0 self " +
                      std::to_string((*panel->m_PlayerListItems)[0]->get_gameObject()->get_activeSelf()) + " part1 " +
                      std::to_string(panel->m_ComeOutObjList->get_Item(1)->get_gameObject()->get_activeSelf())
                : std::string("no panel, menu shown ") + std::to_string(Shown(popup->get_gameObject())));
    ASSERT_TRUE(accept::RunPasses(60));
    road::WriteLines(out, "slots", Slots(panel));
    road::WriteLines(out, "refresh", {std::to_string(panel->m_TransferMarketRefresh->get_RefreshFreeCnt())});
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/market.png"));

    // A free refresh, by the refresh button once it takes touches again (it rests a moment after a
    // line-up comes), turns the line-up.
    KestoEngine::GameObject* refreshButton = panel->m_TransferMarketRefresh->m_RefreshBtn.Get();
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            auto* box = refreshButton->GetComponent<KestoEngine::BoxCollider>();
            return Shown(refreshButton) && box != nullptr && box->get_enabled();
        },
        kPageSeconds))
        << "the refresh button never took touches";
    ASSERT_TRUE(accept::RunPasses(5));
    ASSERT_TRUE(Tap(panel->m_TransferMarketRefresh->get_transform(), "BtnRefresh"))
        << "the refresh button takes no tap";
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] { return panel->m_TransferMarketRefresh->get_RefreshFreeCnt() == servers::kMarketFreeRefreshes - 1; },
        kPageSeconds))
        << "the refresh did not come back";
    ASSERT_TRUE(accept::RunPasses(30));
    road::WriteLines(out, "refreshed", Slots(panel));

    // The first offer bought by its buy button and the question's yes: the card popup reveals the
    // bought card.
    ASSERT_TRUE(Tap((*panel->m_PlayerListItems)[0]->get_transform(), "AdditionalInfo/AVAILABLE/BtnBuy"))
        << "the first slot's buy button takes no tap";
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return Shown(boxes->MsgBoxYN->get_gameObject()); }, kPageSeconds))
        << "the buy's question did not come";
    ASSERT_TRUE(accept::RunPasses(30));
    ASSERT_TRUE(Tap(boxes->MsgBoxYN->get_transform(), "BtnYes")) << "the question's yes takes no tap";
    auto* reveal = brask::Cast<game::CardInfoPopup>(boxes->CardInfoPopup.Get());
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] { return brask::IsAlive(reveal) && Shown(reveal->get_gameObject()) && reveal->get_CardInfo() != nullptr; },
        kPageSeconds))
        << "the bought card was not revealed";
    ASSERT_TRUE(accept::RunPasses(30));
    // The GP the world tells after the purchase, in the top bar's counter.
    game::TopUserInfo* bar = menu->MainTopUserInfo->GetComponent<game::TopUserInfo>();
    road::WriteLines(out, "bought",
                     {std::to_string(reveal->get_CardInfo()->get_ID()),
                      brask::IsAlive(bar) && bar->LabelGP != nullptr && bar->LabelGP->get_text() != nullptr
                          ? bar->LabelGP->get_text()->ToUTF8()
                          : "-"});
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/bought.png"));
    std::vector<std::string> dropped;
    for (const std::string& line : LogCapture::Lines())
        if (line.find("No handler for reply") != std::string::npos)
            dropped.push_back(line.substr(0, line.find('\n')));
    road::WriteLines(out, "dropped", dropped);
}

// ---- The test.
TEST(TransferMarketAcceptance, TheMarketScreenOpensFromTheMenuWithTheServersLineUpAndRefreshesIt)
{
    road::LoopbackWorld world("transfer-market", road::GameWorld{});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("transfer-market-child");
    const std::string home = world.Folder() + "/home";
    std::filesystem::create_directories(home);
    std::string log;
    ASSERT_TRUE(road::RunChildToItsEnd("TransferMarketChild.DISABLED_Run",
                                       {"MARKET_HOME=" + home, "MARKET_INFO=" + world.InfoPath(), "MARKET_OUT=" + out},
                                       out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    // The design data's offers 62 (1,200) and 63 (2,500) in the first and third slots, the fourth
    // and fifth locked at 40 and 80 crystals, the sixth slot the event market's only.
    std::string asked;
    for (const std::string& name : world.RequestNames())
        for (const uint16_t id : {102, 319, 105})
            if (name == game::MsgCommandName(id))
                asked += std::to_string(id) + " ";
    EXPECT_EQ(asked, "319 102 319 102 105 ") << "the market's requests";
    // Each reply the world sent was taken: the market's first answer only completes the wait for its
    // line-up, and is no dropped reply.
    EXPECT_EQ(road::ReadLines(out, "dropped"), std::vector<std::string>{}) << log;
    const std::vector<std::string> slots = {"AVAILABLE 1200", "EMPTY",   "AVAILABLE 2500",
                                            "LOCK 40",        "LOCK 80", "hidden"};
    EXPECT_EQ(road::ReadLines(out, "slots"), slots) << log;
    EXPECT_EQ(road::ReadLines(out, "refresh"), std::vector<std::string>{"2"}) << log;
    EXPECT_EQ(road::ReadLines(out, "refreshed"),
              (std::vector<std::string>{"AVAILABLE 2500", "EMPTY", "AVAILABLE 1200", "LOCK 40", "LOCK 80", "hidden"}))
        << log;
    // The card bought for its 2,500 GP of the new account's 3,000.
    EXPECT_EQ(road::ReadLines(out, "bought"),
              (std::vector<std::string>{std::to_string(servers::kMarketOfferBCard), "500"}))
        << log;
    for (const char* png : {"menu.png", "market.png", "bought.png"})
        EXPECT_TRUE(std::filesystem::exists(out + "/" + png)) << png;
    // KESTO_MARKET_FRAMES names a folder that keeps the frames for a person to look at.
    if (const char* keep = std::getenv("KESTO_MARKET_FRAMES"); keep != nullptr)
        for (const char* png : {"menu.png", "market.png", "bought.png"})
            std::filesystem::copy_file(out + "/" + png, std::filesystem::path(keep) / png,
                                       std::filesystem::copy_options::overwrite_existing);
}
} // namespace
