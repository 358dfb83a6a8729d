// The sell and upgrade tabs in the running player against the loopback world, every step a tap
// through the player's input. The card menu's sell button loads "CardManage" on the sell tab; the
// account holds, beside the fixture's line-up, three free cards A, B and C of characters the
// design data prices at 1000, 2000 and 4000 gold and 1, 2 and 4 GP. A, B and C are tapped in the
// list, then B again: A and C read 1 and 2 and the sums drop by B's prices. The sell button sends
// one CS_SellCard with A, C and ten zero handles; the world answers with its whole reply set
// (SC_Card for each sold card, SC_UpdateMoney, SC_SellCard with its own price): the gain display
// shows the tab's own sums, the sale awaits nothing more, the list's card count is two less, and
// the world's account no longer holds A and C. The card menu's special training button loads the upgrade tab: a 3-star
// base at its maximum level 30 chosen in the card popup and three 3-star materials show the button; it sends
// CS_SpecialEnchant with the base, the three handles and two zero handles; a refusal (error 1, a
// scripted fault) shows the failure notice and keeps the selection; the world's acceptance raises
// the maximum to 40 on the notice bar and opens the card's detail 0.2 s after the bar starts
// leaving. The player runs in a child process, which writes what it saw to small files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/cards/CardManagePopupUI.h"
#include "game/cards/SellTap.h"
#include "game/cards/UpgradeTap.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/lobby/MenuMain.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Acceptance/AccountRepliesEngineSide.h"
#include "tests/Acceptance/CardListTaps.h"
#include "tests/Acceptance/FormationEngineSide.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/SaleEngineSide.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/MatchFixture.h"
#include "tools/servers/AccountRows.h" // kPlayerAccount
#include "tools/servers/CardGrowthAnswers.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/WorldDatabase.h"
#include "zunda/UIButtonColor.h" // UIButton

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace fa = formationaccept;
namespace road = fullmatchroad;
namespace sa = saleaccept;
namespace ra = replyaccept;
namespace fixture = content::matchfixture;
using cardlisttaps::TapListCard;
using fullmatchroad::Env;
using screenaccept::Tap;
using screenaccept::YesNo;
using Lines = std::vector<std::string>;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 180.0;
constexpr double kStepSeconds = 15.0;
constexpr uint16_t kSellCard = 32;
constexpr uint16_t kSpecialEnchant = 259;
// A, B and C: free cards of the tutorial's first three characters, which sell for 1000, 2000 and
// 4000 gold and 1, 2 and 4 GP.
constexpr int64_t kA = 12, kB = 13, kC = 14;
constexpr int32_t kCharacters[] = {10121, 10122, 40181};
constexpr int64_t kGold = 1000;

std::vector<uint8_t> Le64(long long v)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<uint8_t>((static_cast<unsigned long long>(v) >> (8 * i)) & 0xFF));
    return bytes;
}

// The child's road to a tab of the card screens: the lobby, the card menu's `button` (its
// `buttonName`), then the tab standing (`shown`) and 20 passes more.
::testing::AssertionResult OpenTheCardTab(const char* button, const char* buttonName, bool (*shown)(),
                                          const char* tabName)
{
    std::string failure;
    game::MenuMain* menu = road::OpenTheLobby(Env("SL_HOME"), Env("SL_INFO"), kRoadSeconds, kLoginSeconds, failure);
    if (menu == nullptr)
        return ::testing::AssertionFailure() << failure;
    if (!lobbytaps::TapCardMenuButton(menu, button))
        return ::testing::AssertionFailure() << "the card menu shows no " << buttonName << " button";
    if (!accept::RunPassesUntil([shown] { return fa::ScreenStarted() && shown(); }, kStepSeconds))
        return ::testing::AssertionFailure() << "the " << tabName << " never showed\n" << road::RoadLines();
    if (!accept::RunPasses(20))
        return ::testing::AssertionFailure() << "the passes after the " << tabName << " stopped";
    return ::testing::AssertionSuccess();
}

// ---- The child. SL_HOME is the device, SL_INFO the app's settings, SL_OUT the results' folder.
TEST(SellChild, DISABLED_Run)
{
    const std::string out = Env("SL_OUT");
    ASSERT_FALSE(out.empty());
    ASSERT_TRUE(OpenTheCardTab("SellBtn", "sell", &sa::SellTabShown, "sell tab"));

    for (long long card : {kA, kB, kC})
    {
        ASSERT_TRUE(TapListCard(card)) << "the list shows no entry of card " << card;
        ASSERT_TRUE(accept::RunPasses(3));
    }
    const int goldOfThree = sa::ExpectedGold();
    ASSERT_TRUE(TapListCard(kB));
    ASSERT_TRUE(accept::RunPasses(3));
    const int goldOfTwo = sa::ExpectedGold();
    road::WriteLines(out, "chosen",
                     {std::to_string(sa::SelectNumber(kA)), std::to_string(sa::SelectNumber(kC)),
                      std::to_string(sa::SelectNumber(kB)), std::to_string(sa::ExpectedGp()),
                      std::to_string(goldOfThree), std::to_string(goldOfTwo), sa::GoldLabel(),
                      YesNo(labelaccept::SavePresentedFrame(out + "/sell.png")), sa::CardCountLabel()});

    // The sell button; the world's whole reply set closes the request's wait (one left open would
    // end the session five seconds later with the network error box).
    game::SellTap* tab = game::SellTap::get_Instance();
    ASSERT_TRUE(brask::IsAlive(tab) && Tap(tab->m_SellBtn->get_transform())) << "no sell button on the tab";
    const bool gain = accept::RunPassesUntil([] { return sa::GainShown(); }, kStepSeconds);
    const bool settled = accept::RunPassesUntil([] { return sa::AwaitedReplies() == 0; }, kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(5));
    road::WriteLines(out, "sold",
                     {YesNo(gain), YesNo(settled), std::to_string(sa::SelectNumber(kA)),
                      std::to_string(sa::SelectNumber(kC)), sa::GainGoldText(), sa::GainGpText(),
                      std::to_string(sa::ExpectedGold()), YesNo(labelaccept::SavePresentedFrame(out + "/sold.png")),
                      sa::CardCountLabel()});
}

// The upgrade tab, from the card menu's special training button: base U (a 3-star card at its
// maximum level 30) chosen in the card popup, materials M1-M3 (3-star cards each: the base's value).
constexpr int64_t kBase = 15, kMaterials[] = {12, 13, 14};

game::UpgradeTap* UpgradeTab()
{
    game::UpgradeTap* tab = game::UpgradeTap::get_Instance();
    return brask::IsAlive(tab) ? tab : nullptr;
}

TEST(SellChild, DISABLED_Upgrade)
{
    const std::string out = Env("SL_OUT");
    ASSERT_FALSE(out.empty());
    ASSERT_TRUE(OpenTheCardTab("EvolutionBtn", "special training", &sa::UpgradeTabShown, "upgrade tab"));
    const int maxBefore = sa::MaxLevel(kBase);
    ASSERT_TRUE(TapListCard(kBase)) << "the list shows no entry of the base";
    ASSERT_TRUE(accept::RunPasses(5));
    ASSERT_TRUE(Tap(lobbytaps::ShownDescendant(UpgradeTab()->m_CardManagePopupUI.Get(), "MainBtn")))
        << "the card popup shows no main button";
    ASSERT_TRUE(accept::RunPasses(5));
    const int chosen = sa::UpgradeStep();
    for (int64_t card : kMaterials)
    {
        ASSERT_TRUE(TapListCard(card)) << "the list shows no entry of card " << card;
        ASSERT_TRUE(accept::RunPasses(3));
    }
    road::WriteLines(out, "chosen",
                     {std::to_string(maxBefore), std::to_string(chosen), std::to_string(sa::UpgradeMaterials()),
                      YesNo(sa::UpgradeReady()), YesNo(labelaccept::SavePresentedFrame(out + "/upgrade.png"))});

    // The first request refused (error 1): the failure notice, the selection kept.
    ASSERT_TRUE(Tap(UpgradeTab()->m_UpgradeBtn->get_transform()));
    const bool refused = accept::RunPassesUntil(
        [] { return ra::NoticeShows("ui_guide_special_training_fail_title", "ui_guide_special_training_fail"); },
        kStepSeconds);
    road::WriteLines(out, "refused",
                     {YesNo(refused), std::to_string(sa::UpgradeStep()), std::to_string(sa::UpgradeMaterials()),
                      std::to_string(sa::MaxLevel(kBase))});
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    ASSERT_TRUE(Tap(screenaccept::Child(boxes->MsgBoxNotice.Get(), "BtnClose"))) << "the notice has no close button";
    ASSERT_TRUE(accept::RunPasses(20));

    // The second accepted by the world: the notice bar with the new maximum, then the detail 0.2 s
    // after the bar starts leaving.
    ASSERT_TRUE(Tap(UpgradeTab()->m_UpgradeBtn->get_transform()));
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::UpgradeNoticeBarShown(); }, kStepSeconds))
        << "the notice bar never showed; step " << sa::UpgradeStep() << ", maximum level " << sa::MaxLevel(kBase);
    const std::string bar = sa::UpgradeNoticeBarText();
    const int maxAfter = sa::MaxLevel(kBase);
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::UpgradeNoticeBarLeaving(); }, kStepSeconds));
    const double barLeaves = sa::Now();
    const long long detailAtOnce = sa::DetailCard();
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::DetailCard() == kBase; }, kStepSeconds))
        << "the detail never opened";
    // Whole milliseconds, for the file.
    const long long waited = std::llround((sa::Now() - barLeaves) * 1000.0);
    road::WriteLines(out, "accepted",
                     {bar, std::to_string(maxAfter), std::to_string(detailAtOnce), std::to_string(waited),
                      std::to_string(sa::UpgradeStep())});
}

// ---- The test.
TEST(SellAcceptance, TheSellTabSendsTheChosenCardsAndShowsItsOwnSumsOfTheWorldsWholeReply)
{
    road::LoopbackWorld world("sell");
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::unique_ptr<servers::LoopbackGameServer> server = road::StartTheGameServer();
    ASSERT_NE(server, nullptr) << "the game port is held";
    std::vector<game::BasicCard> cards = fixture::HeldRecords();
    for (int i = 0; i < 3; ++i)
    {
        game::BasicCard free = cards[0];
        free.iHandle = kA + i;
        free.iId = kCharacters[i];
        cards.push_back(free);
    }
    server->SetHeldCards(cards, {fixture::HeldTeamRecord()});
    server->SetPlayerGold(kGold);
    const std::string out = testfolders::NewFolder("sell-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("SellChild.DISABLED_Run", "SL", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    if (const char* frames = std::getenv("KESTO_SELL_FRAMES"))
        for (const auto& png : std::filesystem::directory_iterator(out))
            if (png.path().extension() == ".png")
                std::filesystem::copy_file(png.path(), std::string(frames) + "/" + png.path().filename().string(),
                                           std::filesystem::copy_options::overwrite_existing);

    // A and C renumbered 1 and 2, B no longer chosen; the sums A's and C's.
    const Lines chosen = road::ReadLines(out, "chosen");
    ASSERT_EQ(chosen.size(), 9u) << log;
    EXPECT_EQ(chosen[0], "1");
    EXPECT_EQ(chosen[1], "2");
    EXPECT_EQ(chosen[2], "0");
    EXPECT_EQ(chosen[3], "5") << "1 + 4 GP";
    EXPECT_LT(std::stoi(chosen[5]), std::stoi(chosen[4])) << "B's gold taken off";
    EXPECT_GT(std::stoi(chosen[5]), 0);
    EXPECT_FALSE(chosen[6].empty()) << "the gold label";
    EXPECT_EQ(chosen[7], "yes");

    // One CS_SellCard: A, C and ten zero handles.
    const std::vector<std::vector<uint8_t>> sales = road::ReceivedFrames(*server, kSellCard);
    ASSERT_EQ(sales.size(), 1u) << log;
    std::vector<uint8_t> expected{0x20, 0x00, 0x66, 0x00, 0x00, 0x00};
    for (int64_t handle : {kA, kC, int64_t{0}, int64_t{0}, int64_t{0}, int64_t{0}, int64_t{0}, int64_t{0}, int64_t{0},
                           int64_t{0}, int64_t{0}, int64_t{0}})
    {
        const std::vector<uint8_t> bytes = Le64(handle);
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    }
    EXPECT_EQ(sales[0], expected);

    // The gain display shows the tab's own sums (A's and C's), not the world's price; A and C left
    // the inventory, and the selection is emptied.
    const Lines sold = road::ReadLines(out, "sold");
    ASSERT_EQ(sold.size(), 9u) << log;
    EXPECT_EQ(sold[0], "yes") << "the gain display never opened";
    EXPECT_EQ(sold[1], "yes") << "the whole reply set left the sale awaiting a reply";
    EXPECT_EQ(sold[2], "-1") << "SC_Card took A out of the inventory";
    EXPECT_EQ(sold[3], "-1") << "SC_Card took C out of the inventory";
    EXPECT_EQ(sold[4], "+" + chosen[5] + " Gold");
    EXPECT_EQ(sold[5], "+5 GP");
    EXPECT_EQ(sold[6], "0") << "the selection is emptied";
    EXPECT_EQ(sold[7], "yes");
    // The list's count drops by the two sold cards: the world takes them out of the inventory before
    // the sale's reply reloads the list.
    const auto held = [](const std::string& label) { return label.substr(0, label.find('[')); };
    ASSERT_FALSE(held(chosen[8]).empty()) << "the list shows no card count: " << chosen[8];
    EXPECT_EQ(std::stoi(held(sold[8])), std::stoi(held(chosen[8])) - 2) << chosen[8] << " before, " << sold[8];

    // The world no longer holds A and C, still B, and paid its own price once.
    servers::WorldDatabase& db = server->World();
    std::lock_guard<std::recursive_mutex> lock(db.Lock());
    EXPECT_FALSE(servers::HeldCardOf(db, servers::kPlayerAccount, kA).has_value());
    EXPECT_TRUE(servers::HeldCardOf(db, servers::kPlayerAccount, kB).has_value());
    EXPECT_FALSE(servers::HeldCardOf(db, servers::kPlayerAccount, kC).has_value());
    EXPECT_GT(servers::ReadAccount(db, servers::kPlayerAccount)->gold, kGold);
}

TEST(SellAcceptance, TheUpgradeTabsRefusalKeepsTheChoiceAndTheWorldsUpgradeRaisesTheMaximum)
{
    road::LoopbackWorld world("upgrade");
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::unique_ptr<servers::LoopbackGameServer> server = road::StartTheGameServer();
    ASSERT_NE(server, nullptr) << "the game port is held";
    std::vector<game::BasicCard> cards = fixture::HeldRecords();
    for (int i = 0; i < 3; ++i)
    {
        game::BasicCard material = cards[0];
        material.iHandle = kMaterials[i];
        material.iId = kCharacters[i];
        cards.push_back(material);
    }
    game::BasicCard base = cards[0];
    base.iHandle = kBase;
    base.iLv = 30;
    cards.push_back(base);
    server->SetHeldCards(cards, {fixture::HeldTeamRecord()});
    // A fault: the first upgrade refused (error 1).
    game::BasicCard named{};
    named.iHandle = kBase;
    road::AnswerTheNthWith(*server, kSpecialEnchant, 1, servers::UpgradeAnswers(named, 1));
    const std::string out = testfolders::NewFolder("upgrade-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("SellChild.DISABLED_Upgrade", "SL", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    if (const char* frames = std::getenv("KESTO_SELL_FRAMES"))
        for (const auto& png : std::filesystem::directory_iterator(out))
            if (png.path().extension() == ".png")
                std::filesystem::copy_file(png.path(), std::string(frames) + "/" + png.path().filename().string(),
                                           std::filesystem::copy_options::overwrite_existing);

    // The base at its maximum 30 chosen, three materials: the button shows.
    EXPECT_EQ(road::ReadLines(out, "chosen"), (Lines{"30", "1", "3", "yes", "yes"})) << log;
    // CS_SpecialEnchant with the base, the three materials and two zero handles, twice.
    std::vector<uint8_t> upgrade{0x03, 0x01, 0x36, 0x00, 0x00, 0x00};
    for (int64_t handle : {kBase, kMaterials[0], kMaterials[1], kMaterials[2], int64_t{0}, int64_t{0}})
    {
        const std::vector<uint8_t> bytes = Le64(handle);
        upgrade.insert(upgrade.end(), bytes.begin(), bytes.end());
    }
    EXPECT_EQ(road::ReceivedFrames(*server, kSpecialEnchant), (std::vector<std::vector<uint8_t>>{upgrade, upgrade}))
        << log;
    // The refusal: its notice, the selection kept.
    EXPECT_EQ(road::ReadLines(out, "refused"), (Lines{"yes", "1", "3", "30"}));
    // The acceptance: the bar with 40, the detail only after the bar, 0.2 s after it starts leaving
    // (within a pass of the clock), the tab started over.
    const Lines accepted = road::ReadLines(out, "accepted");
    ASSERT_EQ(accepted.size(), 5u) << log;
    EXPECT_EQ(accepted[0], "Maximum level raised to 40");
    EXPECT_EQ(accepted[1], "40");
    EXPECT_EQ(accepted[2], "0") << "the detail waits for the bar";
    EXPECT_NEAR(std::stoi(accepted[3]), 200, 35) << "the detail opens 0.2 s after the bar starts leaving";
    EXPECT_EQ(accepted[4], "0") << "the tab starts over after the reveal";
    // The world took the materials and upgraded the base once.
    servers::WorldDatabase& db = server->World();
    std::lock_guard<std::recursive_mutex> lock(db.Lock());
    for (int64_t handle : kMaterials)
        EXPECT_FALSE(servers::HeldCardOf(db, servers::kPlayerAccount, handle).has_value()) << handle;
    const std::optional<game::BasicCard> upgraded = servers::HeldCardOf(db, servers::kPlayerAccount, kBase);
    ASSERT_TRUE(upgraded.has_value());
    EXPECT_EQ(upgraded->iSpecialEnchantLv, 1);
}
} // namespace
