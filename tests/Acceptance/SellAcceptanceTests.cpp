// The sell, upgrade and enchant tabs in the running player against the loopback world, every step a tap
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
// leaving. On the content server program's world, the screen's enchant tab: a base 60 % into level 10 chosen in the
// card popup and three materials of the levels that bring it two levels up send one CS_Enchant with the base, the
// three handles and five zero handles; the world's SC_Card (the base at level 12) and SC_Enchant play the result:
// fills of 0.3, 0.75 and 0.75 s on the clock, a level-up effect at each new level, its picture drawn over the base
// card in the presented frame and gone after its close, and the tab ends with the updated base chosen, the world
// holding it at level 12 without the materials. The player runs in a child process, which
// writes what it saw to small files.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/cards/CardManagePopupUI.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/cards/EnchantTap.h"
#include "game/cards/SellTap.h"
#include "game/cards/UpgradeTap.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/lobby/MenuMain.h"
#include "game/player/InvenCard.h"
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
#include "tools/content/DailyRewardRows.h" // the first login's attendance gold
#include "tools/content/ContentDesignData.h"
#include "tools/content/MatchFixture.h"
#include "tools/servers/AccountRows.h" // kPlayerAccount
#include "tools/servers/CardGrowthAnswers.h"
#include "tools/servers/TutorialScreenReplies.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/WorldDatabase.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UISprite.h"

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
constexpr uint16_t kEnchant = 19;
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

// A growth tab's base tapped in the list and chosen by its card popup's main button (`chosen` called then), then the
// materials tapped in the list, each as a person taps it.
::testing::AssertionResult ChooseBaseAndMaterials(game::CardManagePopupUI* popup, int64_t base,
                                                  const int64_t (&materials)[3], const std::function<void()>& chosen)
{
    if (!TapListCard(base))
        return ::testing::AssertionFailure() << "the list shows no entry of the base";
    if (!accept::RunPasses(5) || !Tap(lobbytaps::ShownDescendant(popup, "MainBtn")))
        return ::testing::AssertionFailure() << "the card popup shows no main button";
    if (!accept::RunPasses(5))
        return ::testing::AssertionFailure() << "the passes after the base stopped";
    chosen();
    for (int64_t card : materials)
        if (!TapListCard(card) || !accept::RunPasses(3))
            return ::testing::AssertionFailure() << "the list shows no entry of card " << card;
    return ::testing::AssertionSuccess();
}

// KESTO_SELL_FRAMES names a folder that keeps the child's frames for a person to look at.
void KeepFrames(const std::string& out)
{
    if (const char* frames = std::getenv("KESTO_SELL_FRAMES"))
        for (const auto& png : std::filesystem::directory_iterator(out))
            if (png.path().extension() == ".png")
                std::filesystem::copy_file(png.path(), std::string(frames) + "/" + png.path().filename().string(),
                                           std::filesystem::copy_options::overwrite_existing);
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
    int chosen = -1;
    ASSERT_TRUE(ChooseBaseAndMaterials(UpgradeTab()->m_CardManagePopupUI.Get(), kBase, kMaterials,
                                       [&] { chosen = sa::UpgradeStep(); }));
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

// The enchant tab, from the card menu's sell button and the screen's enchant tab: base E (60 % into level 10) chosen
// in the card popup, materials M1-M3 at the levels that bring it two levels up in the world.
constexpr int64_t kEnchantBase = 15, kEnchantMaterials[] = {12, 13, 14};
// One pass of the player's clock, the tolerance of the timings read pass by pass.
constexpr double kFrameSeconds = 1.0 / 30.0 + 0.001;
// Passes enough for the whole enchant result.
constexpr int kResultPasses = 600;

std::string Rgb(const std::array<unsigned char, 4>& p)
{
    return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
}

// The level-up picture is the screens' white panel picture; what the card-management screen shows under it is not
// white.
bool IsLevelUpPicture(const std::array<int, 3>& p)
{
    return p[0] >= 240 && p[1] >= 240 && p[2] >= 240;
}

game::EnchantTap* EnchantTab()
{
    game::EnchantTap* tab = game::EnchantTap::get_Instance();
    return brask::IsAlive(tab) ? tab : nullptr;
}

// Whole milliseconds, for the file.
std::string Ms(double seconds)
{
    return std::to_string(std::llround(seconds * 1000.0));
}

// The card menu's sell button, then the screen's enchant tab standing and 10 passes more.
::testing::AssertionResult OpenTheEnchantTab()
{
    if (::testing::AssertionResult opened = OpenTheCardTab("SellBtn", "sell", &sa::SellTabShown, "sell tab"); !opened)
        return opened;
    if (!cardlisttaps::TapScreenTab("EnchantBtn"))
        return ::testing::AssertionFailure() << "the screen shows no enchant tab button";
    if (!accept::RunPassesUntil([] { return sa::EnchantTabShown(); }, kStepSeconds))
        return ::testing::AssertionFailure() << "the enchant tab never showed";
    if (!accept::RunPasses(10))
        return ::testing::AssertionFailure() << "the passes after the enchant tab stopped";
    return ::testing::AssertionSuccess();
}

TEST(SellChild, DISABLED_Enchant)
{
    const std::string out = Env("SL_OUT");
    ASSERT_FALSE(out.empty());
    ASSERT_TRUE(OpenTheEnchantTab());
    const float rate = sa::ExpRate(kEnchantBase);
    int chosen = -1;
    ASSERT_TRUE(ChooseBaseAndMaterials(EnchantTab()->m_CardManagePopupUI.Get(), kEnchantBase, kEnchantMaterials,
                                       [&] { chosen = sa::EnchantStep(); }));
    road::WriteLines(out, "chosen",
                     {std::to_string(sa::Level(kEnchantBase)), std::to_string(std::lround(rate * 1000.0f)),
                      std::to_string(chosen), std::to_string(sa::EnchantMaterials()),
                      std::to_string(sa::TutorialStep())});

    // The enchant button; the world's SC_Card brings the base two levels up, then SC_Enchant plays the result.
    ASSERT_TRUE(Tap(EnchantTab()->m_EnchantBtn->get_transform())) << "the tab shows no enchant button";
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::EnchantStep() == 3; }, kStepSeconds))
        << "the result never started";
    const int levelAtResult = sa::Level(kEnchantBase);

    // The result pass by pass: the flights and base effects, then the fills on the clock, the level-up effect at the
    // end of the first two; a frame 0.4 s into the second fill, the first level-up's picture faded in: the pixel under
    // its centre, and the frame kept for a person to look at.
    bool sampled = false, shownAtSample = false, savedAtSample = false;
    std::array<unsigned char, 4> duringEffect{};
    const std::vector<sa::EnchantMoment> moments = sa::PlayTheResult(kResultPasses, [&](const sa::EnchantMoment& now) {
        sampled = true;
        shownAtSample = now.lvUpShown;
        duringEffect = sa::PixelUnderLvUpText();
        savedAtSample = labelaccept::SavePresentedFrame(out + "/enchant-level-up.png");
    });
    ASSERT_FALSE(moments.empty());
    const sa::ResultMarks marks = sa::MarksOf(moments);
    const int covered = marks.covered, level11 = marks.level11, level12 = marks.level12;
    const int ended = static_cast<int>(moments.size()) - 1;
    ASSERT_GE(covered, 0) << "the cover never called the skip";
    ASSERT_LT(covered + 1, level11);
    ASSERT_LT(level11, level12);
    // The first fill is set up on the pass after the cover came on.
    const double fillStart = moments[covered + 1].time;
    road::WriteLines(out, "result",
                     {std::to_string(levelAtResult), std::to_string(moments.back().step),
                      Ms(moments[level11].time - fillStart), Ms(moments[level12].time - moments[level11].time),
                      Ms(moments[ended].time - moments[level12].time),
                      YesNo(moments[level11].lvUpShown && moments[level12].lvUpShown),
                      std::to_string(moments[ended].performedLevel), std::to_string(sa::EnchantBase()),
                      std::to_string(sa::EnchantMaterials()), YesNo(sampled), YesNo(shownAtSample)});

    // The effect closes; the pixel at the same place in the frame after it, and that frame kept.
    const bool closed = accept::RunPassesUntil([] { return !sa::EnchantNow().lvUpShown; }, kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(2));
    const std::array<unsigned char, 4> afterEffect = sa::PixelUnderLvUpText();
    const bool savedAfter = labelaccept::SavePresentedFrame(out + "/enchant-after-level-up.png");
    road::WriteLines(out, "effect",
                     {YesNo(closed), Rgb(duringEffect), Rgb(afterEffect), YesNo(savedAtSample), YesNo(savedAfter)});
}

// The enchant tab with two trainers in the manager slots: what the tab expects (its gold and experience labels) for
// base E and materials M1-M3, and then the enchant button.
TEST(SellChild, DISABLED_ManagersEnchant)
{
    const std::string out = Env("SL_OUT");
    ASSERT_FALSE(out.empty());
    ASSERT_TRUE(OpenTheEnchantTab());
    ASSERT_TRUE(
        ChooseBaseAndMaterials(EnchantTab()->m_CardManagePopupUI.Get(), kEnchantBase, kEnchantMaterials, [] {}));
    ASSERT_TRUE(accept::RunPasses(10));
    road::WriteLines(out, "expected",
                     {screenaccept::LabelText(EnchantTab()->m_ExpectedGoldLabel.Get()),
                      screenaccept::LabelText(EnchantTab()->m_ExpectedExpLabel.Get()),
                      YesNo(labelaccept::SavePresentedFrame(out + "/enchant-managers.png"))});
    ASSERT_TRUE(Tap(EnchantTab()->m_EnchantBtn->get_transform())) << "the tab shows no enchant button";
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::EnchantStep() == 3; }, kStepSeconds))
        << "the result never started";
    road::WriteLines(out, "enchanted", {std::to_string(sa::Level(kEnchantBase))});
}

// The enchant tab with a recall card: the five-star line's first form R chosen as the base in the card popup, the
// recall card of step 1 tapped as its material; the base slot's picture is that of what the enchant makes of it; the
// enchant button and the yes of the valuable material's question.
constexpr int64_t kRecallBase = 16, kRecallCard = 17;

TEST(SellChild, DISABLED_RecallEnchant)
{
    const std::string out = Env("SL_OUT");
    ASSERT_FALSE(out.empty());
    ASSERT_TRUE(OpenTheEnchantTab());
    ASSERT_TRUE(TapListCard(kRecallBase)) << "the list shows no entry of the base";
    ASSERT_TRUE(accept::RunPasses(5));
    ASSERT_TRUE(Tap(lobbytaps::ShownDescendant(EnchantTab()->m_CardManagePopupUI.Get(), "MainBtn")))
        << "the card popup shows no main button";
    ASSERT_TRUE(accept::RunPasses(5));
    ASSERT_TRUE(TapListCard(kRecallCard)) << "the list shows no entry of the recall card";
    ASSERT_TRUE(accept::RunPasses(10));
    // The slot keeps the base card and draws the card the enchant makes of it.
    zunda::UISprite* picture = EnchantTab()->m_BaseContent->m_ImgSpr.Get();
    road::WriteLines(
        out, "chosen",
        {std::to_string(EnchantTab()->get_RecallRewardCardEvolStep()),
         picture != nullptr && picture->get_spriteName() != nullptr ? picture->get_spriteName()->ToUTF8() : "-",
         std::to_string(sa::EnchantMaterials()), YesNo(labelaccept::SavePresentedFrame(out + "/enchant-recall.png"))});
    ASSERT_TRUE(Tap(EnchantTab()->m_EnchantBtn->get_transform())) << "the tab shows no enchant button";
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    ASSERT_TRUE(brask::IsAlive(boxes));
    ASSERT_TRUE(accept::RunPassesUntil([boxes] { return boxes->MsgBoxYN->get_gameObject()->get_activeInHierarchy(); },
                                       kStepSeconds))
        << "no question about the valuable material";
    ASSERT_TRUE(accept::RunPasses(10));
    ASSERT_TRUE(Tap(lobbytaps::ShownDescendant(boxes->MsgBoxYN.Get(), "BtnYes"))) << "the question has no yes";
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::EnchantStep() == 3; }, kStepSeconds))
        << "the result never started";
    ASSERT_TRUE(accept::RunPasses(kResultPasses));
    game::InvenCard* updated = EnchantTab()->m_BaseContent->get_CardInfo();
    road::WriteLines(out, "enchanted",
                     {std::to_string(updated != nullptr ? updated->get_ID() : 0),
                      YesNo(labelaccept::SavePresentedFrame(out + "/enchant-recall-after.png"))});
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
    KeepFrames(out);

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
    KeepFrames(out);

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

// The level a card of `base`'s character reaches with `exp` from level `from` (the start of each level on its curve).
int LevelOf(int32_t id, const servers::EnchantCharacter& row, int64_t exp, int from)
{
    int level = from;
    while (level < 999 && servers::ExpIntoLevel(id, row, level + 1, 0) <= exp)
        ++level;
    return level;
}

// The materials' levels (of kCharacters, 1 to 30 each, at each level's start) that bring a base of `baseId` 60 % into
// level 10 to level 12 in the world's enchant; none when no such levels are.
std::optional<std::array<int, 3>> TwoLevelsUp(int32_t baseId)
{
    const servers::EnchantCharacters rows = servers::EnchantCharactersOf(content::DesignTableXml(game::eDB::CHARACTER));
    const servers::EnchantCharacter baseRow = rows.at(baseId);
    const int64_t baseExp = servers::ExpIntoLevel(baseId, baseRow, 10, 60);
    auto gain = [&](int i, int level) {
        game::BasicCard material{};
        material.iId = kCharacters[i];
        material.iLv = static_cast<uint16_t>(level);
        material.iExp = servers::ExpIntoLevel(material.iId, rows.at(material.iId), level, 0);
        return servers::EnchantExpOf(material, material.iId, rows.at(material.iId), baseRow);
    };
    for (int a = 1; a <= 30; ++a)
        for (int b = 1; b <= 30; ++b)
            for (int c = 1; c <= 30; ++c)
                if (LevelOf(baseId, baseRow, baseExp + gain(0, a) + gain(1, b) + gain(2, c), 10) == 12)
                    return std::array<int, 3>{a, b, c};
    return std::nullopt;
}

TEST(SellAcceptance, TheEnchantTabSendsItsRequestAndPlaysTheWorldsResultOnTheClock)
{
    // The base 60 % into level 10, the materials at the levels that bring it to level 12; gold enough.
    const int32_t baseId = fixture::HeldRecords()[0].iId;
    const std::optional<std::array<int, 3>> levels = TwoLevelsUp(baseId);
    ASSERT_TRUE(levels.has_value()) << "no materials bring the base two levels up";
    std::vector<std::string> options = {"--gold", "1000000", "--held-card",
                                        std::to_string(kEnchantBase) + ":" + std::to_string(baseId) + ":10:60"};
    for (int i = 0; i < 3; ++i)
        options.insert(options.end(),
                       {"--held-card", std::to_string(kEnchantMaterials[i]) + ":" + std::to_string(kCharacters[i]) +
                                           ":" + std::to_string((*levels)[i])});
    const road::LoopbackWorld world("enchant", road::GameWorld{options});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("enchant-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("SellChild.DISABLED_Enchant", "SL", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    KeepFrames(out);

    // The base at level 10, 60 % into it, chosen; three materials; the account past the tutorial.
    EXPECT_EQ(road::ReadLines(out, "chosen"), (Lines{"10", "600", "1", "3", "10000"})) << log;
    // One CS_Enchant: the base, the three materials and five zero handles.
    std::vector<uint8_t> enchant{0x13, 0x00, 0x4E, 0x00, 0x00, 0x00};
    for (int64_t handle : {kEnchantBase, kEnchantMaterials[0], kEnchantMaterials[1], kEnchantMaterials[2], int64_t{0},
                           int64_t{0}, int64_t{0}, int64_t{0}, int64_t{0}})
    {
        const std::vector<uint8_t> bytes = Le64(handle);
        enchant.insert(enchant.end(), bytes.begin(), bytes.end());
    }
    EXPECT_EQ(world.Requests(kEnchant), (std::vector<road::LoggedRequest>{road::LoggedAs(enchant)})) << log;
    // The result: SC_Card came before SC_Enchant; the fills of 0.3 (the 40 % left of level 10), 0.75 and 0.75 s on
    // the clock, a level-up effect at each new level, the tab back on the updated base.
    const Lines result = road::ReadLines(out, "result");
    ASSERT_EQ(result.size(), 11u) << log;
    EXPECT_EQ(result[0], "12") << "SC_Card came before SC_Enchant";
    EXPECT_EQ(result[1], "1") << "the result ended";
    EXPECT_NEAR(std::stoi(result[2]), 300, kFrameSeconds * 1000) << "0.3 s";
    EXPECT_NEAR(std::stoi(result[3]), 750, kFrameSeconds * 1000);
    EXPECT_NEAR(std::stoi(result[4]), 750, kFrameSeconds * 1000);
    EXPECT_EQ(result[5], "yes") << "a level-up effect at each new level";
    EXPECT_EQ(result[6], "12");
    EXPECT_EQ(result[7], std::to_string(kEnchantBase)) << "the updated base stays chosen";
    EXPECT_EQ(result[8], "0");
    EXPECT_EQ(result[9], "yes") << "no frame during the second fill";
    EXPECT_EQ(result[10], "yes") << "the level-up effect shows during the second fill";
    // The level-up picture drawn over the base slot during the effect, gone after its close.
    const Lines effect = road::ReadLines(out, "effect");
    ASSERT_EQ(effect.size(), 5u) << log;
    EXPECT_EQ(effect[0], "yes") << "the level-up effect closes";
    EXPECT_TRUE(IsLevelUpPicture(road::Rgb(effect[1]))) << effect[1];
    EXPECT_FALSE(IsLevelUpPicture(road::Rgb(effect[2]))) << effect[2];
    EXPECT_NE(effect[2], "0 0 0") << "a frame was presented";
    EXPECT_EQ(effect[3], "yes") << "the frame during the effect was kept";
    EXPECT_EQ(effect[4], "yes") << "the frame after the effect was kept";
    // The world holds the base at level 12 and no longer the materials.
    const std::unique_ptr<servers::WorldDatabase> rows = world.Rows();
    const std::optional<game::BasicCard> base = servers::HeldCardOf(*rows, servers::kPlayerAccount, kEnchantBase);
    ASSERT_TRUE(base.has_value());
    EXPECT_EQ(base->iLv, 12);
    for (int64_t handle : kEnchantMaterials)
        EXPECT_FALSE(servers::HeldCardOf(*rows, servers::kPlayerAccount, handle).has_value()) << handle;
}

// The trainers' talents on the content server program's world: the first trainer (its talent 10 % off the gold) and the
// second at level 5 (20 % more experience and a quarter more for each level above the first: 21 %) in their slots. The
// tab's labels show the gold and experience the world then charges and gives: the base's level x 100 a material, 10 %
// less; each material's experience 21 % more.
TEST(SellAcceptance, TheEnchantTabExpectsTheGoldAndExperienceTheWorldTakesWithTheTrainersTalents)
{
    constexpr int64_t kThrifty = 101, kSharp = 102;
    const int32_t baseId = fixture::HeldRecords()[0].iId;
    constexpr int kMaterialLevels[] = {3, 4, 5};
    std::vector<std::string> options = {"--gold", "1000000", "--held-card",
                                        std::to_string(kEnchantBase) + ":" + std::to_string(baseId) + ":10:60"};
    for (int i = 0; i < 3; ++i)
        options.insert(options.end(),
                       {"--held-card", std::to_string(kEnchantMaterials[i]) + ":" + std::to_string(kCharacters[i]) +
                                           ":" + std::to_string(kMaterialLevels[i])});
    options.insert(options.end(),
                   {"--held-card", std::to_string(kThrifty) + ":" + std::to_string(content::kTrainers[0]),
                    "--held-card", std::to_string(kSharp) + ":" + std::to_string(content::kTrainers[1]) + ":5",
                    "--manager", "1:" + std::to_string(kThrifty), "--manager", "4:" + std::to_string(kSharp)});
    const road::LoopbackWorld world("enchant-managers", road::GameWorld{options});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::unique_ptr<servers::WorldDatabase> before = world.Rows();
    const std::optional<game::BasicCard> base = servers::HeldCardOf(*before, servers::kPlayerAccount, kEnchantBase);
    ASSERT_TRUE(base.has_value());
    const int64_t goldBefore = world.Account().gold;
    // What the rule gives: 1000 gold a material at level 10, 900 with the talent; the materials' experience, 21 % more.
    const servers::EnchantCharacters rows = servers::EnchantCharactersOf(content::DesignTableXml(game::eDB::CHARACTER));
    int64_t exp = 0;
    for (int64_t handle : kEnchantMaterials)
    {
        const std::optional<game::BasicCard> material = servers::HeldCardOf(*before, servers::kPlayerAccount, handle);
        ASSERT_TRUE(material.has_value());
        exp += servers::EnchantExpOf(*material, material->iId, rows.at(material->iId), rows.at(baseId), 21);
    }
    const std::string out = testfolders::NewFolder("enchant-managers-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("SellChild.DISABLED_ManagersEnchant", "SL", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    KeepFrames(out);
    auto grouped = [](int64_t v) {
        std::string digits = std::to_string(v);
        for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
            digits.insert(static_cast<size_t>(at), ",");
        return digits;
    };
    EXPECT_EQ(road::ReadLines(out, "expected"), (Lines{"Gold 2,700", "EXP " + grouped(exp), "yes"})) << log;
    ASSERT_EQ(road::ReadLines(out, "enchanted").size(), 1u) << log;
    // The world charged what the tab showed and gave the base what it expected.
    // The first login's attendance gold came in beside it.
    EXPECT_EQ(goldBefore + content::dailyrewards::kFirstLoginGold - world.Account().gold, 2700);
    const std::unique_ptr<servers::WorldDatabase> after = world.Rows();
    const std::optional<game::BasicCard> enchanted = servers::HeldCardOf(*after, servers::kPlayerAccount, kEnchantBase);
    ASSERT_TRUE(enchanted.has_value());
    EXPECT_EQ(enchanted->iExp - base->iExp, exp);
}

// A recall card's evolution step on the content server program's world: the five-star line's first form at level 10 and
// the recall card of step 1. The base slot shows the base as the line's second form before the tap; the world makes it
// that form and no longer holds the recall card.
TEST(SellAcceptance, TheEnchantTabsRecallCardOfStepOneMakesTheWorldsBaseItsLinesSecondForm)
{
    const road::LoopbackWorld world(
        "enchant-recall",
        road::GameWorld{{"--gold", "1000000", "--held-card",
                         std::to_string(kRecallBase) + ":" + std::to_string(content::kRecallLine[0]) + ":10",
                         "--held-card",
                         std::to_string(kRecallCard) + ":" + std::to_string(content::kRecallRewards[1])}});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("enchant-recall-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("SellChild.DISABLED_RecallEnchant", "SL", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    KeepFrames(out);
    const std::string second = std::to_string(content::kRecallLine[1]);
    EXPECT_EQ(road::ReadLines(out, "chosen"), (Lines{"1", second + "_CI", "1", "yes"})) << log;
    EXPECT_EQ(road::ReadLines(out, "enchanted"), (Lines{second, "yes"})) << log;
    const std::unique_ptr<servers::WorldDatabase> rows = world.Rows();
    const std::optional<game::BasicCard> base = servers::HeldCardOf(*rows, servers::kPlayerAccount, kRecallBase);
    ASSERT_TRUE(base.has_value());
    EXPECT_EQ(base->iId, content::kRecallLine[1]);
    EXPECT_FALSE(servers::HeldCardOf(*rows, servers::kPlayerAccount, kRecallCard).has_value());
}
} // namespace
