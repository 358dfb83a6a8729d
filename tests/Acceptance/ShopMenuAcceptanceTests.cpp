// The lobby's shop in the running player, reached by taps through the player's input: after the
// login road the battle page's shop button slides out the category menu; a tap on its crystal button opens the crystal
// page with the design data's normal product, whose frame is written as a PNG; the page's back tap closes it; the gold
// button asks the world for its date and opens the gold page with the design data's gold pack; the manage page's market
// button opens the transfer market's menu, which slides in both markets' boxes with the world's seasons' times. The
// player runs in a child process on the loopback world, which writes what it saw to small files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/lobby/DailyEventPopup.h"
#include "game/lobby/MenuMain.h"
#include "game/messages/Messages.gen.h"
#include "game/shop/CashListItem.h"
#include "game/shop/GoldListItem.h"
#include "game/shop/ShopSubMenu.h"
#include "game/shop/TransferMarketMenuPopup.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"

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
using screenaccept::YesNo;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 150.0;
constexpr double kPageSeconds = 10.0;

// The item on the page's grid: its name and what its labels show.
std::vector<std::string> PageItems(game::ShopSubMenu* shop)
{
    std::vector<std::string> lines;
    KestoEngine::Transform* grid = shop->m_BuyCashPageGrid->get_transform();
    for (int32_t i = 0; i < grid->get_childCount(); ++i)
    {
        KestoEngine::GameObject* item = grid->GetChild(i)->get_gameObject();
        std::string line = item->get_name()->ToUTF8();
        if (auto* cash = item->GetComponent<game::CashListItem>())
            line += " " + LabelText(cash->m_CntLabel.Get()) + " " + LabelText(cash->m_CostLabel.Get());
        if (auto* gold = item->GetComponent<game::GoldListItem>())
            line += " " + LabelText(gold->m_LabelCount.Get()) + " " + LabelText(gold->m_LabelCost.Get());
        lines.push_back(line);
    }
    return lines;
}

bool Tap(KestoEngine::Transform* from, const char* path)
{
    KestoEngine::Transform* at = from->Find(brask::String::New(path));
    return at != nullptr && battleaccept::TapOn(at, uikit::DeviceProfile{}.screen.scale);
}

// ---- The child. SHOP_HOME is the device, SHOP_INFO the app's settings, SHOP_OUT the results.
TEST(ShopMenuChild, DISABLED_Run)
{
    const std::string out = Env("SHOP_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(road::StartAndLogInToTheLobby(Env("SHOP_HOME"), Env("SHOP_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_TRUE(brask::IsAlive(menu));
    game::ShopSubMenu* shop = menu->ShopSubMenu.Get();
    ASSERT_TRUE(brask::IsAlive(shop));
    // The day's attendance calendar opens by itself over the lobby: its close tap hides it.
    game::DailyEventPopup* daily = menu->m_DailyEventPopup.Get();
    if (accept::RunPassesUntil([&] { return brask::IsAlive(daily) && Shown(daily->get_gameObject()); }, kPageSeconds))
    {
        ASSERT_TRUE(accept::RunPasses(60));
        ASSERT_TRUE(Tap(daily->get_transform(), "BtnClose"));
        ASSERT_TRUE(accept::RunPassesUntil([&] { return !Shown(daily->get_gameObject()); }, kPageSeconds));
    }
    ASSERT_TRUE(accept::RunPasses(30));

    // The shop button slides the category menu out; its crystal button is tapped.
    ASSERT_TRUE(lobbytaps::TapBattlePageButton(menu, "BtnShop")) << "no shop button on the battle page";
    ASSERT_TRUE(accept::RunPasses(30));
    road::WriteLines(out, "menu", {YesNo(Shown(shop->m_CategoryListObj.Get())), YesNo(shop->get_IsShow())});
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/menu.png"));
    if (const char* keep = std::getenv("KESTO_SHOP_FRAMES"); keep != nullptr)
        std::filesystem::copy_file(out + "/menu.png", std::filesystem::path(keep) / "menu.png",
                                   std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(Tap(shop->m_CategoryListObj->get_transform(), "Content/BtnCash"));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return shop->get_ShopPage() == game::eSHOPPAGE::CASH; }, kPageSeconds))
        << "the crystal button's tap opened no page";
    ASSERT_TRUE(accept::RunPasses(30));
    // A guest is asked to bind the account: "Continue" goes on as a guest.
    game::MsgBox2BtnBehaviour* question = game::MsgBoxManager::get_Instance()->MsgBox2Btn_dovra.Get();
    const std::string asked = YesNo(Shown(question->get_gameObject()));
    if (Shown(question->get_gameObject()))
    {
        ASSERT_TRUE(Tap(question->get_transform(), "Btn1st"));
        ASSERT_TRUE(accept::RunPassesUntil([&] { return !Shown(question->get_gameObject()); }, kPageSeconds));
    }
    ASSERT_TRUE(accept::RunPasses(10));
    std::vector<std::string> crystal = {YesNo(Shown(shop->m_BuyCashPageObj.Get())),
                                        YesNo(Shown(shop->m_CategoryListObj.Get())),
                                        LabelText(shop->m_LabelTitle.Get())};
    for (const std::string& line : PageItems(shop))
        crystal.push_back(line);
    road::WriteLines(out, "crystal", crystal);
    road::WriteLines(out, "guest", {asked});
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/crystal.png"));

    // The title bar's back tap closes the page; the list's slide takes the page away.
    ASSERT_TRUE(Tap(shop->m_TitleBar->get_transform(), "BtnBack"));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !Shown(shop->m_BuyCashPageObj.Get()); }, kPageSeconds))
        << "the back tap left the page";

    // The gold button: the server's date comes first, then the page.
    ASSERT_TRUE(lobbytaps::TapBattlePageButton(menu, "BtnShop"));
    ASSERT_TRUE(accept::RunPasses(30));
    ASSERT_TRUE(Tap(shop->m_CategoryListObj->get_transform(), "Content/BtnGold"));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return shop->get_ShopPage() == game::eSHOPPAGE::GOLD; }, kPageSeconds))
        << "the gold button's tap opened no page";
    ASSERT_TRUE(accept::RunPasses(30));
    std::vector<std::string> gold = {YesNo(Shown(shop->m_BuyCashPageObj.Get())), LabelText(shop->m_LabelTitle.Get()),
                                     YesNo(Shown(shop->m_RemainTimeObj.Get()))};
    for (const std::string& line : PageItems(shop))
        gold.push_back(line);
    road::WriteLines(out, "gold", gold);
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/gold.png"));

    // The transfer market's menu: both markets' answers slide their boxes in.
    ASSERT_TRUE(Tap(shop->m_TitleBar->get_transform(), "BtnBack"));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !Shown(shop->m_BuyCashPageObj.Get()); }, kPageSeconds));
    ASSERT_TRUE(lobbytaps::TapManagePageButton(menu, "BtnTransferMarket")) << "no market button on the manage page";
    game::TransferMarketMenuPopup* market = menu->TransMarketPopup.Get();
    ASSERT_TRUE(brask::IsAlive(market));
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] { return Shown(market->m_GPInfoBox.Get()) && Shown(market->m_EVInfoBox.Get()) && !market->m_IsWaiting; },
        kPageSeconds))
        << "the market menu's boxes did not come";
    ASSERT_TRUE(accept::RunPasses(30));
    road::WriteLines(out, "market",
                     {LabelText(market->m_RemainGPTime.Get()), LabelText(market->m_RemainEVTime.Get()),
                      YesNo(Shown(market->m_EVSlider->get_gameObject())), YesNo(market->m_EVBtn->get_isEnabled())});
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/market.png"));
}

// ---- The test.
TEST(ShopMenuAcceptance, TheShopMenuOpensTheCrystalAndGoldPagesWithTheirProducts)
{
    road::LoopbackWorld world("shop-menu", road::GameWorld{});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    // The world's markets, as the program serves them: the GP scout's season has three days left, the
    // event one of its week.
    const std::string out = testfolders::NewFolder("shop-menu-child");
    const std::string home = world.Folder() + "/home";
    std::filesystem::create_directories(home);
    std::string log;
    ASSERT_TRUE(road::RunChildToItsEnd("ShopMenuChild.DISABLED_Run",
                                       {"SHOP_HOME=" + home, "SHOP_INFO=" + world.InfoPath(), "SHOP_OUT=" + out}, out,
                                       kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    EXPECT_EQ(road::ReadLines(out, "menu"), (std::vector<std::string>{"yes", "yes"})) << log;
    // The page over the lobby, the menu gone; the design data's one normal product at the device
    // store's price of its listed one.
    const std::vector<std::string> crystal = road::ReadLines(out, "crystal");
    ASSERT_GE(crystal.size(), 4u) << log;
    EXPECT_EQ(crystal[0], "yes");
    EXPECT_EQ(crystal[1], "no");
    EXPECT_EQ(crystal[2], "Crystals");
    EXPECT_EQ(crystal.size(), 4u) << "one normal product";
    EXPECT_EQ(crystal[3].rfind("CashListItem1 ", 0), 0u) << crystal[3];
    EXPECT_NE(crystal[3].find("$0.99"), std::string::npos) << crystal[3];
    // The gold page: no sale, the design data's pack of 1,000 gold for 10 crystals.
    EXPECT_EQ(road::ReadLines(out, "gold"),
              (std::vector<std::string>{"yes", "Gold", "no", "CashListItem0 1,000 10 crystals"}))
        << log;
    // The world's seasons have three days and one day left at its answer: a moment less once drawn.
    EXPECT_EQ(road::ReadLines(out, "market"),
              (std::vector<std::string>{"Renews in 2 days", "Renews in 23 hours", "yes", "yes"}))
        << log;
    for (const char* png : {"menu.png", "crystal.png", "gold.png", "market.png"})
        EXPECT_TRUE(std::filesystem::exists(out + "/" + png)) << png;
    // KESTO_SHOP_FRAMES names a folder that keeps the frames for a person to look at.
    if (const char* keep = std::getenv("KESTO_SHOP_FRAMES"); keep != nullptr)
        for (const char* png : {"menu.png", "crystal.png", "gold.png", "market.png"})
            std::filesystem::copy_file(out + "/" + png, std::filesystem::path(keep) / png,
                                       std::filesystem::copy_options::overwrite_existing);
}
} // namespace
