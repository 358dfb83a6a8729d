// The shop state in the running player: the world offers a player past the tutorial the bonus package
// (id 3, two buys left, never bought) and the 30-day pass (not bought), which its login answer's package
// list carries, and the main page's package request gets the same list. On waking, the lobby finds a package
// box due and opens the bonus box, loaded in its own sub-scene over the lobby with the offer's remaining count, instead
// of the friend-point box or an after-match offer. The run writes what the state was left with, the box it found open,
// and the frame, which shows the box over the lobby with its product card filled from the login's price records, as a
// PNG file. Then the player buys the card's product through the device store, which the world's store service pays
// into the account: the box shows one buy left and the completion notice above it (a second PNG), and the world's
// rows hold the purchase once with its crystals, the cards of its card box and of its first-purchase box, and the
// first purchase closed. The player runs in a child process on the content server
// program's world, which writes what it saw to small files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/lobby/MenuMain.h"
#include "game/messages/Messages.gen.h"
#include "game/player/CashPriceManager.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/shop/MsgBoxBonusPackage.h"
#include "game/shop/PackageItem.h"
#include "game/player/PlayerAssetManager.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "tools/servers/AccountRows.h" // kPlayerAccount
#include "tools/servers/WorldDatabase.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using screenaccept::Child;
using screenaccept::Tap;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 150.0;
constexpr int32_t kBonusPackage = 3;
// The store service's answer, on the virtual clock's passes.
constexpr double kPurchaseSeconds = 20.0;
// Package 3's first product, 15, and the crystals its price record brings (1,000 and a bonus of 100), and a new
// account's.
constexpr const char* kBonusProduct = "ios.p15";
constexpr int64_t kBonusProductCrystals = 1100;
constexpr int64_t kFirstCrystals = 1000;

// ---- The child: logs in to the lobby and writes the shop state and the box calls the lobby was
// handed. SS_HOME is the device, SS_INFO the app's settings, SS_OUT the folder of the results.
TEST(ShopStateChild, DISABLED_Run)
{
    const std::string out = Env("SS_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(
        road::StartAndLogInToTheLobby(Env("SS_HOME"), Env("SS_INFO"), kRoadSeconds, kLoginSeconds, failure, true))
        << failure;
    ASSERT_TRUE(brask::IsAlive(game::MenuMain::instance.Get()));
    ASSERT_TRUE(accept::RunPasses(30));
    const game::CashPriceManager& shop = game::CashPriceManager::Instance();
    road::WriteLines(out, "state",
                     {std::to_string(shop.BonusPackageID) + " " + std::to_string(shop.BonusPackageRemainCnt),
                      shop.get_IsBonusPackageFirstPurchase() ? "first" : "bought",
                      std::to_string(shop.ThirtyDaysPackageID) + " " + std::to_string(shop.ThirtyDaysPackageDay)});
    // The due box's sub-scene loads over the lobby; the box opens once the level is in.
    std::vector<std::string> boxes;
    std::string seen = "no lobby";
    game::MsgBoxBonusPackage* bonus = nullptr;
    for (int pass = 0; pass < 120 && boxes.empty(); pass += 10)
    {
        ASSERT_TRUE(accept::RunPasses(10));
        game::LobbyScreen* lobby = game::LobbyScreen::get_Instance();
        KestoEngine::ZedaDurerurod* box = lobby != nullptr ? lobby->GetScreen("MsgBoxBonusPackage") : nullptr;
        bonus = brask::IsAlive(box) ? brask::Cast<game::MsgBoxBonusPackage>(box) : nullptr;
        seen = lobby == nullptr ? "no lobby" : bonus == nullptr ? "no box loaded" : "box hidden";
        if (bonus != nullptr && brask::Ref<KestoEngine::GameObject>(bonus->get_gameObject())->get_activeInHierarchy())
        {
            game::PackageItem* card = bonus->m_PackageItemList->get_Item(0).Get();
            boxes.push_back("MsgBoxBonusPackage " + bonus->m_RemainCntLabel->get_text()->ToUTF8() + " card " +
                            card->m_CrystalCntLabel->get_text()->ToUTF8() + " " +
                            card->m_PriceLabel->get_text()->ToUTF8());
        }
    }
    if (boxes.empty())
        boxes.push_back(seen);
    ASSERT_TRUE(accept::RunPasses(30));
    road::WriteLines(out, "boxes", boxes);
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/shop-state.png"));
    ASSERT_TRUE(brask::IsAlive(bonus));

    // The card's buy button, tapped: a guest is asked on the box to log in first and goes on by the
    // question's first button; the device store's purchase is answered by the world's store service.
    ASSERT_TRUE(Tap(Child(bonus->m_PackageItemList->get_Item(0).Get(), "BtnBuy"))) << "the card shows no buy button";
    ASSERT_TRUE(accept::RunPasses(30));
    game::MsgBox2BtnBehaviour* question = bonus->m_MsgBox2Btn_dovra.Get();
    const bool asked = question->IsShown();
    const bool guest = game::PlayerAssetManager::get_Instance().AssetInfo().IsGuest;
    road::WriteLines(out, "asked", {std::string(guest ? "guest" : "member") + (asked ? " asked" : " not asked")});
    if (asked)
    {
        ASSERT_TRUE(Tap(Child(question, "Btn1st")));
    }
    game::MsgBoxYNBehaviour* notice = bonus->m_MsgboxNotice.Get();
    const auto noticeShown = [&] {
        return brask::Ref<KestoEngine::GameObject>(notice->get_gameObject())->get_activeInHierarchy();
    };
    ASSERT_TRUE(accept::RunPassesUntil(noticeShown, kPurchaseSeconds)) << "the purchase was never answered";
    ASSERT_TRUE(accept::RunPasses(30));
    road::WriteLines(out, "bought",
                     {// The shop state's count comes back with the package list the purchase asks for.
                      bonus->m_RemainCntLabel->get_text()->ToUTF8(),
                      notice->get_TitleID() != nullptr ? notice->get_TitleID()->ToUTF8() : "no notice"});
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/shop-state-bought.png"));
}

// ---- The test.
TEST(ShopStateAcceptance, OnWakingTheLobbyAsksForTheDueBonusBoxFromTheLoginsPackageList)
{
    // The content server program's world: the account is offered, in slot 1, the bonus package (two buys left,
    // never bought) and, in slot 2, the 30-day pass, not bought (its day -1); the login's package list and the
    // main page's carry them.
    const road::LoopbackWorld world(
        "shop-state",
        road::GameWorld{{"--package-offer", "1:" + std::to_string(kBonusPackage) + ":60:2", "--package-offer",
                         "2:" + std::to_string(game::CashPriceManager::kThirtyDaysPackage) + ":120:0"}});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("shop-state-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("ShopStateChild.DISABLED_Run", "SS", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    EXPECT_EQ(road::ReadLines(out, "state"), (std::vector<std::string>{"3 2", "first", "13 -1"})) << log;
    const std::vector<std::string> boxes = road::ReadLines(out, "boxes");
    // Package 3's first card sells product 15: 1,000 crystals at the store's price.
    EXPECT_EQ(boxes, (std::vector<std::string>{"MsgBoxBonusPackage 2 card 1,000 $4.99"}))
        << "the bonus box with its remaining count and its card\n"
        << log;
    EXPECT_TRUE(std::filesystem::exists(out + "/shop-state.png"));
    EXPECT_EQ(road::ReadLines(out, "bought"), (std::vector<std::string>{"1", "ui_event_premium_complete_title"}))
        << log;
    const std::unique_ptr<servers::WorldDatabase> rows = world.Rows();
    ASSERT_NE(rows, nullptr);
    rows->Transact([&] {
        servers::Statement bought = rows->Prepare("SELECT product, crystals FROM store_transactions");
        ASSERT_TRUE(bought.Step()) << "no purchase in the world's rows";
        EXPECT_EQ(bought.Text(0), kBonusProduct);
        EXPECT_EQ(bought.Int(1), kBonusProductCrystals);
        EXPECT_FALSE(bought.Step()) << "one purchase";
        servers::Statement crystals = rows->Prepare("SELECT crystals FROM accounts WHERE id = ?1");
        crystals.BindAll(servers::kPlayerAccount);
        ASSERT_TRUE(crystals.Step());
        EXPECT_EQ(crystals.Int(0), kFirstCrystals + kBonusProductCrystals);
        // Its card box 2 and, bought first, its first-purchase box 1: the first card of each.
        servers::Statement cards =
            rows->Prepare("SELECT goods_id FROM bought_goods WHERE account_id = ?1 AND source = 'store' ORDER BY sid");
        cards.BindAll(servers::kPlayerAccount);
        std::vector<int64_t> held;
        while (cards.Step())
            held.push_back(cards.Int(0));
        EXPECT_EQ(held, (std::vector<int64_t>{10101, 10101}));
        servers::Statement offer =
            rows->Prepare("SELECT buys_left, first_buy FROM package_offers WHERE account = ?1 AND slot = 1");
        offer.BindAll(servers::kPlayerAccount);
        ASSERT_TRUE(offer.Step());
        EXPECT_EQ(offer.Int(0), 1);
        EXPECT_EQ(offer.Int(1), 0) << "the first purchase is closed";
    });
    EXPECT_TRUE(std::filesystem::exists(out + "/shop-state-bought.png"));
    EXPECT_EQ(road::ReadLines(out, "asked"), (std::vector<std::string>{"guest asked"})) << log;
}
} // namespace
