// The VIP store in the running player: the header's dimension stone button's click asks the loopback game server for
// the store's counts, whose reply loads the store over the lobby with an entry per category (the last one bought out);
// the box category's buy button, tapped on the screen, opens the confirmation, whose yes sends the purchase; the
// server's answer plays the reveal of the received stone and the entry shows the category bought out. The frames of the
// three moments are written as PNG files. The player runs in a child process on the content server program's own game
// world, which writes what it saw to small files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/cards/ShowEffect.h"
#include "game/player/VornStone.h"
#include "game/lobby/MenuMain.h"
#include "game/lobby/TopUserInfo.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/VipStoreMessages.gen.h"
#include "game/shop/MsgBoxVipStore.h"
#include "game/shop/MsgBoxYN_VipStoreBuy.h"
#include "game/shop/VipStoreItem.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "tools/servers/LoopbackGameServer.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"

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
constexpr double kChildSeconds = 150.0;
constexpr double kStoreSeconds = 15.0;
// The account's dimension stones: enough for the box category (200).
constexpr int32_t kStones = 500;

bool Active(KestoEngine::Component* c)
{
    return brask::IsAlive(c) && brask::Ref<KestoEngine::GameObject>(c->get_gameObject())->get_activeInHierarchy();
}

bool Active(KestoEngine::GameObject* go)
{
    return brask::IsAlive(go) && go->get_activeInHierarchy();
}

game::VipStoreItem* Entry(game::MsgBoxVipStore* store, int32_t category)
{
    for (uintptr_t i = 0; i < store->m_Items->Length(); ++i)
        if ((*store->m_Items)[i]->m_Index == category)
            return (*store->m_Items)[i].Get();
    return nullptr;
}

// "<name>|<price>|<count>|<buy shown>" of an entry.
std::string EntryLine(game::VipStoreItem* entry)
{
    return LabelText(entry->m_NameLabel.Get()) + "|" + LabelText(entry->m_PriceLabel.Get()) + "|" +
           LabelText(entry->m_RemainCntLabel.Get()) + "|" + YesNo(Active(entry->m_BuyBtnObj.Get()));
}

// ---- The child: logs in to the lobby, taps the header's dimension stone button, reads the store,
// taps the box category's buy button and the confirmation's yes, and reads the answer. VS_HOME is
// the device, VS_INFO the app's settings, VS_OUT the folder of the results.
TEST(VipStoreChild, DISABLED_Run)
{
    const std::string out = Env("VS_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    game::TopUserInfo* bar =
        road::LogInToTheTopBar(Env("VS_HOME"), Env("VS_INFO"), kRoadSeconds, kLoginSeconds, failure);
    ASSERT_NE(bar, nullptr) << failure;
    ASSERT_TRUE(road::TapTheTopBarsButton(bar, "BtnDimensionStone"));
    ASSERT_TRUE(accept::RunPassesUntil([] { return Active(game::LobbyVipStore()); }, kStoreSeconds))
        << "the dimension stone button opened no store\n"
        << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(30));
    game::MsgBoxVipStore* store = game::LobbyVipStore();
    std::vector<std::string> entries;
    for (int32_t category : {1, 2, 3, 4})
        entries.push_back(EntryLine(Entry(store, category)));
    entries.push_back(LabelText(store->m_RemainTimeLabel.Get()));
    road::WriteLines(out, "store", entries);
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/store.png"));

    game::VipStoreItem* box = Entry(store, 2);
    ASSERT_TRUE(Tap(Child(box, "BuyBtn")));
    game::MsgBoxYN_VipStoreBuy* confirm = store->m_MsgBoxBuy.Get();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return Active(confirm); }, kStoreSeconds)) << "the buy tap did nothing";
    ASSERT_TRUE(accept::RunPasses(10));
    road::WriteLines(out, "confirm", {LabelText(confirm->m_TitleLabel.Get()), LabelText(confirm->m_DescLabel.Get())});
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/confirm.png"));

    ASSERT_TRUE(Tap(Child(confirm, "BtnYes")));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !Active(box->m_BuyBtnObj.Get()); }, kStoreSeconds))
        << "the purchase was not answered";
    ASSERT_TRUE(accept::RunPasses(30));
    road::WriteLines(out, "bought",
                     {EntryLine(box), YesNo(Active(confirm)),
                      YesNo(store->m_ShowEffect->m_VornStone.Get() != nullptr && !store->m_ShowEffect->m_CardF)});
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/reveal.png"));
}

// ---- The test.
TEST(VipStoreAcceptance, TheHeadersStoneButtonOpensTheStoreWhoseBoxPurchaseIsConfirmedAnsweredAndRevealed)
{
    road::LoopbackWorld world("vip-store", {{"--dimension-stones", std::to_string(kStones)}});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("vip-store-child");
    const std::string home = world.Folder() + "/home";
    std::filesystem::create_directories(home);
    std::string log;
    ASSERT_TRUE(road::RunChildToItsEnd("VipStoreChild.DISABLED_Run",
                                       {"VS_HOME=" + home, "VS_INFO=" + world.InfoPath(), "VS_OUT=" + out}, out,
                                       kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    // Each category's name, price and count; the bought-out one without its buy button; the
    // period's ten days.
    EXPECT_EQ(world.Requests(static_cast<uint16_t>(game::MSG_COMMAND::CS_VIP_STORE_BUYABLE)).size(), 1u);
    const std::vector<std::string> store = road::ReadLines(out, "store");
    ASSERT_EQ(store.size(), 5u) << log;
    EXPECT_EQ(store[0], "Chosen star|100|3 left|yes");
    EXPECT_EQ(store[1], "Mystery box|200|1 left|yes");
    EXPECT_EQ(store[2], "Star card|300|1 left|yes");
    EXPECT_EQ(store[3], "Boost pack|50|0 left|no");
    EXPECT_EQ(store[4], "Season ends in 9 days");

    const std::vector<std::string> confirm = road::ReadLines(out, "confirm");
    ASSERT_EQ(confirm.size(), 2u) << log;
    EXPECT_EQ(confirm[0], "Mystery box");
    EXPECT_EQ(confirm[1], "Buy for 200 dimension stones?");

    // The server took the category with no selection; the entry is bought out and the stone's
    // reveal plays.
    // (The world's log tells the request's bytes by their digest: category 2, selection 0.)
    const std::vector<road::LoggedRequest> sent =
        world.Requests(static_cast<uint16_t>(game::MSG_COMMAND::CS_BUY_VIP_STORE));
    ASSERT_EQ(sent.size(), 1u) << log;
    game::CS_BuyVipStore* asked = game::CS_BuyVipStore::New();
    asked->vip_category_id = 2;
    asked->selection_id = 0;
    EXPECT_EQ(sent[0], road::LoggedAs(servers::LoopbackGameServer::Frame(asked)));
    const std::vector<std::string> bought = road::ReadLines(out, "bought");
    ASSERT_EQ(bought.size(), 3u) << log;
    EXPECT_EQ(bought[0], "Mystery box|200|0 left|no");
    EXPECT_EQ(bought[1], "no") << "the confirmation closed on yes";
    EXPECT_EQ(bought[2], "yes") << "the received stone is revealed";
    for (const char* png : {"store.png", "confirm.png", "reveal.png"})
        EXPECT_TRUE(std::filesystem::exists(out + "/" + png)) << png;
    // KESTO_VIP_FRAMES names a folder that keeps the frames for a person to look at.
    if (const char* keep = std::getenv("KESTO_VIP_FRAMES"); keep != nullptr)
        for (const char* png : {"store.png", "confirm.png", "reveal.png"})
            std::filesystem::copy_file(out + "/" + png, std::filesystem::path(keep) / png,
                                       std::filesystem::copy_options::overwrite_existing);
}
} // namespace
