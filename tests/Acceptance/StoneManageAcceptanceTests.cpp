// The stone management screen in the running player: the login road, then the home page's card
// button and the card menu's stone button, tapped, open the screen of the message-box manager on
// its enchant tab; its stone list asks the world's game server for the account's stones
// (CS_Item_List), whose answer fills the first page, sorted by value, with the count line; the
// frame is kept. A tap on the first stone opens the enchant popup, whose tapped enchant the world
// answers with the stone a level up. On the sell tab two stones are tapped and the yes of the sale
// box sends CS_Item_Sell, whose answer (the two stones' removal, then the sale) shows the tab's sum
// and leaves one stone in the list. The player runs in a child process on the content server program's own game world,
// which writes what it saw to small files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/AppBackButtonManager.h"
#include "game/player/VornStone.h"
#include "game/cards/GetGoldGpDisplayBehaviour.h"
#include "game/stones/VSEnchantPopupUI.h"
#include "game/stones/VSEnchantTab.h"
#include "game/stones/VSSellTab.h"
#include "game/stones/VornStoneListUI.h"
#include "game/stones/VornStoneManageMain.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Acceptance/StoneScreenRoad.h"
#include "tests/Acceptance/StoneCardFrames.h"
#include "tests/Support/TestFolders.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/messages/LoginAnswerFrames.h"
#include "tools/content/MatchFixture.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using screenaccept::Tap;
using screenaccept::YesNo;

constexpr double kChildSeconds = 200.0;
constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kStepSeconds = 20.0;
constexpr uint16_t kItemList = 304;
constexpr int32_t kStoneItem = 901;
constexpr uint16_t kItemSell = 308;
constexpr uint16_t kItemEnchant = 306;
// The account's gold: enough for an enchant.
constexpr int64_t kGold = 20000;

// The account's stones in the world: three of the fixture's stone item at levels 1, 5 and 3 (its
// level text then shows +4 for the second).
std::vector<game::BasicItem> ThreeStones()
{
    std::vector<game::BasicItem> stones;
    const int pairs[3][2] = {{7001, 1}, {7002, 5}, {7003, 3}};
    for (const auto& [handle, level] : pairs)
    {
        game::BasicItem stone{};
        stone.sid = handle;
        stone.id = kStoneItem;
        stone.level = static_cast<uint8_t>(level);
        stones.push_back(stone);
    }
    return stones;
}

std::string Text(zunda::UILabel* label)
{
    brask::String* text = brask::IsAlive(label) ? label->get_text() : nullptr;
    return text != nullptr ? text->ToUTF8() : "<none>";
}

game::VornStoneManageMain* Screen()
{
    return game::VornStoneManageMain::get_Instance();
}

// The first page's entries as "<handle> <level text>", "-" for a hidden entry.
std::vector<std::string> Page(game::VornStoneListUI* list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list->get_CntPerPage() && i < 4; ++i)
    {
        game::VornStoneListUIContent* entry = list->m_StoneContentList->get_Item(i).Get();
        game::VornStone* stone = entry->get_StoneInfo();
        lines.push_back(stone != nullptr && entry->get_gameObject()->get_activeSelf()
                            ? std::to_string(stone->get_Handle()) + " " + Text(entry->m_PlusCntLabel.Get())
                            : "-");
    }
    return lines;
}

// ---- The child. SM_HOME is the device, SM_INFO the app's settings, SM_OUT the folder of results.
TEST(StoneManageChild, DISABLED_Run)
{
    const std::string out = Env("SM_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(road::StartAndLogInToTheLobby(Env("SM_HOME"), Env("SM_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    ASSERT_TRUE(road::CloseTheDaysCalendar(road::kCalendarCloseSeconds));
    ASSERT_NE(stoneroad::OpenTheStoneScreen(kStepSeconds, failure), nullptr) << failure;
    ASSERT_TRUE(accept::RunPasses(30));
    game::VornStoneManageMain* screen = Screen();
    game::VornStoneListUI* list = screen->m_VornStoneListUI.Get();
    std::vector<std::string> seen = {
        YesNo(screen->m_EnchantTab->get_gameObject()->get_activeSelf()),
        YesNo(screen->m_SellTab->get_gameObject()->get_activeSelf()),
        Text(list->m_StoneCntLabel.Get()),
        Text(list->m_PageLabel.Get()),
    };
    for (const std::string& line : Page(list))
        seen.push_back(line);
    seen.push_back(YesNo(labelaccept::SavePresentedFrame(out + "/stones.png")));
    road::WriteLines(out, "screen", seen);

    // The enchant tab: a tap on the first stone slides the enchant popup in on the right; its
    // enchant button sends at once, and the answer (the stone one level up, then the result) ends
    // with the popup ready again.
    ASSERT_TRUE(Tap(list->m_StoneContentList->get_Item(0)->get_transform()));
    ASSERT_TRUE(accept::RunPasses(30));
    auto* enchantTab = screen->m_EnchantTab->get_gameObject()->GetComponent<game::VSEnchantTab>();
    game::VSEnchantPopupUI* popup = enchantTab->m_VSEnchantPopupUI.Get();
    std::vector<std::string> enchant = {YesNo(popup->IsShown()),
                                        popup->m_StoneInfo != nullptr ? std::to_string(popup->m_StoneInfo->get_Handle())
                                                                      : std::string("none"),
                                        Text(popup->m_EnchantGold.Get())};
    enchant.push_back(YesNo(labelaccept::SavePresentedFrame(out + "/enchant.png")));
    ASSERT_TRUE(lobbytaps::TapNamed(popup, "EnchantBtn")) << "the popup has no enchant button";
    ASSERT_TRUE(accept::RunPassesUntil([popup] { return popup->m_StoneInfo->get_Lv() == 6; }, kStepSeconds))
        << "the enchant's answer never raised the stone";
    ASSERT_TRUE(accept::RunPasses(30));
    enchant.push_back(YesNo(game::AppBackButtonManager::get_Instance()->get_Waiting()));
    enchant.push_back(Text(popup->m_EnchantGold.Get()));
    // The favourite button: the server's default yes marks the stone, and a second tap clears it
    // again (the sale below picks it).
    ASSERT_TRUE(lobbytaps::TapNamed(popup, "FavoriteBtn")) << "the popup has no favourite button";
    const bool marked = accept::RunPassesUntil([popup] { return popup->m_StoneInfo->get_Favorite(); }, kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(10));
    ASSERT_TRUE(lobbytaps::TapNamed(popup, "FavoriteBtn"));
    const bool cleared = accept::RunPassesUntil([popup] { return !popup->m_StoneInfo->get_Favorite(); }, kStepSeconds);
    enchant.push_back(YesNo(marked && cleared));
    road::WriteLines(out, "enchant", enchant);

    // The sell tab: its radio button tapped, then the first two stones.
    ASSERT_TRUE(Tap(screen->m_SellRadioBtn->get_transform()));
    ASSERT_TRUE(accept::RunPasses(30));
    auto* sell = screen->m_SellTab->get_gameObject()->GetComponent<game::VSSellTab>();
    ASSERT_TRUE(brask::IsAlive(sell));
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(Tap(list->m_StoneContentList->get_Item(i)->get_transform()));
    ASSERT_TRUE(accept::RunPasses(3));
    std::vector<std::string> picked = {YesNo(screen->m_SellTab->get_gameObject()->get_activeSelf()),
                                       Text(sell->m_ExpectedGoldLabel.Get())};
    ASSERT_TRUE(lobbytaps::TapNamed(sell, "SellBtn")) << "the sell tab has no sell button";
    ASSERT_TRUE(accept::RunPasses(3));
    game::MsgBoxYNBehaviour* yes = game::MsgBoxManager::get_Instance()->MsgBoxYN.Get();
    picked.push_back(YesNo(yes->get_gameObject()->get_activeSelf()));
    ASSERT_TRUE(accept::RunPasses(10));
    ASSERT_TRUE(lobbytaps::TapNamed(yes, "BtnYes")) << "the sale box has no yes button";
    ASSERT_TRUE(accept::RunPassesUntil([sell] { return sell->m_GetGoldGpDisplay->get_gameObject()->get_activeSelf(); },
                                       kStepSeconds))
        << "the sale's answer never showed the gold";
    ASSERT_TRUE(accept::RunPasses(60));
    picked.push_back(Text(sell->m_GetGoldGpDisplay->m_GoldLabel.Get()));
    picked.push_back(std::to_string(list->get_FilterdStoneList()->get_Count()));
    picked.push_back(YesNo(labelaccept::SavePresentedFrame(out + "/sold.png")));
    road::WriteLines(out, "sale", picked);
}

// ---- The test.
TEST(StoneManageAcceptance, TheLobbysStoneButtonOpensTheScreenOnItsEnchantTabWithTheServersStones)
{
    // The world answers the list, the enchant (for the account's gold), the favourite mark and
    // the sale from the account's stones.
    std::vector<std::string> options = stonecardframes::StoneOptions(ThreeStones());
    options.insert(options.end(), {"--gold", std::to_string(kGold)});
    road::LoopbackWorld world("stone-manage", {options});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("stone-manage-child");
    const std::string home = world.Folder() + "/home";
    std::filesystem::create_directories(home);
    std::string log;
    ASSERT_TRUE(road::RunChildToItsEnd("StoneManageChild.DISABLED_Run",
                                       {"SM_HOME=" + home, "SM_INFO=" + world.InfoPath(), "SM_OUT=" + out}, out,
                                       kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    const std::vector<std::string> screen = road::ReadLines(out, "screen");
    ASSERT_EQ(screen.size(), 9u) << log;
    EXPECT_EQ(screen[0], "yes") << "the enchant tab";
    EXPECT_EQ(screen[1], "no");
    EXPECT_EQ(screen[2], "[ADFE00]3[-] / 100");
    EXPECT_EQ(screen[3], "1 / 1");
    // One item: by value, then level, highest first.
    EXPECT_EQ(screen[4], "7002 +4 ");
    EXPECT_EQ(screen[5], "7003 +2 ");
    EXPECT_EQ(screen[6], "7001 ");
    EXPECT_EQ(screen[7], "-");
    EXPECT_EQ(screen[8], "yes") << "the screen's frame was kept (stones.png)";
    EXPECT_FALSE(world.Requests(kItemList).empty()) << "the list asked for the stones";

    const std::vector<std::string> enchant = road::ReadLines(out, "enchant");
    ASSERT_EQ(enchant.size(), 7u) << log;
    EXPECT_EQ(enchant[0], "yes") << "the enchant popup shows";
    EXPECT_EQ(enchant[1], "7002") << "for the first entry's stone";
    EXPECT_FALSE(enchant[2].empty()) << "with the gold and the price";
    EXPECT_EQ(enchant[3], "yes") << "the popup's frame was kept (enchant.png)";
    EXPECT_EQ(enchant[4], "no") << "the back key waits no more once the result has shown";
    EXPECT_NE(enchant[5], enchant[2]) << "the price follows the new level";
    EXPECT_EQ(world.Requests(kItemEnchant).size(), 1u);
    EXPECT_EQ(enchant[6], "yes") << "the favourite mark set and cleared, each on the server's yes";

    const std::vector<std::string> sale = road::ReadLines(out, "sale");
    ASSERT_EQ(sale.size(), 6u) << log;
    EXPECT_EQ(sale[0], "yes") << "the sell tab";
    EXPECT_EQ(sale[2], "yes") << "the sale asks first";
    EXPECT_EQ(sale[3].substr(0, 1), "+") << "the gold gained shows";
    EXPECT_NE(sale[3].find(sale[1]), std::string::npos) << "and it is the tab's own sum " << sale[1];
    EXPECT_EQ(sale[4], "1") << "one stone is left";
    EXPECT_EQ(sale[5], "yes") << "the sale's frame was kept (sold.png)";
    // CS_Item_Sell: the two picked stones in place order, the rest 0.
    const std::vector<road::LoggedRequest> sent = world.Requests(kItemSell);
    ASSERT_EQ(sent.size(), 1u) << log;
    ASSERT_EQ(sent[0].bytes, 6u + 12u * 8u);
    EXPECT_EQ(sent[0], road::LoggedAs(FrameBuilder(kItemSell).I64(7002).I64(7003).Zeros(10u * 8u).Finish()));
    if (const char* keep = std::getenv("SM_KEEP_FRAMES"))
        for (const char* frame : {"stones.png", "enchant.png", "sold.png"})
            std::filesystem::copy_file(out + "/" + frame, std::string(keep) + "/" + frame,
                                       std::filesystem::copy_options::overwrite_existing);
}
} // namespace
