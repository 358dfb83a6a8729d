// The card stone popup in the running player: the login road, the lobby's card-management entry, a
// long press on the card with stone slots, the stone tab, then a tap through the screen on the
// list button of its empty first slot. The popup asks the world's game server for the player's
// stones (its default answer: the account's three stones), lists them sorted with the count line,
// and the frame is kept; a tap on a listed stone opens the action panel, whose sale asks first and,
// on the yes, sends CS_Item_Sell; the server's answer (the stone removed, the gold, the sale)
// leaves two stones in the popup's list and in the server's account. The player runs in a child
// process on the content server program's own game world, which writes what it saw to small files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/Acceptance/CardListEngineSide.h"
#include "tests/Acceptance/CardStonesEngineSide.h"
#include "tests/Acceptance/CardTabsEngineSide.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tools/content/DailyRewardRows.h" // the first login's attendance gold
#include "tools/content/MatchFixture.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/WorldDatabase.h"
#include "tools/servers/StoneAnswers.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
namespace stones = cardstonesaccept;
namespace fixture = content::matchfixture;
using fullmatchroad::Env;
using screenaccept::YesNo;

constexpr double kChildSeconds = 200.0;
constexpr double kStepSeconds = 20.0;
constexpr uint16_t kItemList = 304;
constexpr uint16_t kItemSell = 308;
// The account's first stone (item 901 at level 1), the second entry of the sorted list.
constexpr int64_t kSoldStone = servers::kFirstStoneHandle;
constexpr int kSoldEntry = 1;

// ---- The child. SP_HOME is the device, SP_INFO the app's settings, SP_OUT the folder of results.
TEST(CardStonePopupChild, DISABLED_Run)
{
    const std::string out = Env("SP_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(cardlistaccept::ReachTheCardList(Env("SP_HOME"), Env("SP_INFO"), failure)) << failure;
    ASSERT_TRUE(accept::RunPasses(10));
    ASSERT_TRUE(cardtabsaccept::LongPressCardOf(fixture::kHeldStoneSlotsId)) << "no entry shows the stones' card";
    ASSERT_TRUE(accept::RunPassesUntil([] { return cardlistaccept::DetailSettled(); }, kStepSeconds))
        << "the card detail never settled";
    ASSERT_TRUE(stones::TapStoneTab()) << "the stone page did not show";
    ASSERT_TRUE(accept::RunPasses(3));

    road::WriteLines(out, "open", {YesNo(stones::TapSlotListBtn(0))});
    ASSERT_TRUE(accept::RunPassesUntil([] { return stones::StonePopupListShown(); }, kStepSeconds))
        << "the popup's list never came";
    ASSERT_TRUE(accept::RunPasses(10));
    road::WriteLines(out, "list",
                     {stones::StonePopup(), YesNo(labelaccept::SavePresentedFrame(out + "/stonepopup.png"))});

    ASSERT_TRUE(stones::TapStonePopupEntry(kSoldEntry));
    ASSERT_TRUE(accept::RunPasses(3));
    std::vector<std::string> sale = {stones::StonePopupPanel()};
    ASSERT_TRUE(stones::TapStonePopupSell());
    ASSERT_TRUE(accept::RunPasses(3));
    sale.push_back(stones::YesNoBox());
    sale.push_back(YesNo(labelaccept::SavePresentedFrame(out + "/stonesale.png")));
    ASSERT_TRUE(stones::TapYes());
    const bool sold = accept::RunPassesUntil(
        [] { return stones::StonePopup().find(std::to_string(kSoldStone)) == std::string::npos; }, kStepSeconds);
    ASSERT_TRUE(accept::RunPasses(5));
    sale.push_back(YesNo(sold));
    sale.push_back(stones::StonePopupPanel());
    sale.push_back(stones::StonePopup());
    sale.push_back(YesNo(labelaccept::SavePresentedFrame(out + "/stonesold.png")));
    road::WriteLines(out, "sale", sale);
}

// ---- The test.
TEST(CardStonePopupAcceptance, ASlotsListButtonOpensThePopupWithTheServersStonesAndItsSaleReachesTheServer)
{
    // The world's stones of a new account, and no gold: the sale's price is what the account holds after.
    road::LoopbackWorld world("card-stone-popup", {{"--gold", "0"}});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("card-stone-popup-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("CardStonePopupChild.DISABLED_Run", "SP", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    const std::vector<std::string> open = road::ReadLines(out, "open");
    ASSERT_EQ(open.size(), 1u) << log;
    EXPECT_EQ(open[0], "yes") << "the empty electric slot offers its list button";
    const std::vector<std::string> list = road::ReadLines(out, "list");
    ASSERT_EQ(list.size(), 2u) << log;
    // The account's three stones: the grade 3 stone first, then the two of grade 1 by handle.
    EXPECT_EQ(list[0], "Empty slot | [ADFE00]3[-] / 100 | 1 / 1 | 9103 9101 9102 - - - - -");
    EXPECT_EQ(list[1], "yes") << "the popup's frame was kept (stonepopup.png)";
    EXPECT_EQ(world.Requests(kItemList).size(), 1u) << "the popup asked for the stones";

    const std::vector<std::string> sale = road::ReadLines(out, "sale");
    ASSERT_EQ(sale.size(), 7u) << log;
    // A fire stone for the electric slot: it can only be sold or fed to a stone of the slot.
    EXPECT_EQ(sale[0], "Cannot equip | Sells for 150 gold");
    EXPECT_NE(sale[1].find("150"), std::string::npos) << "the sale asks first: " << sale[1];
    EXPECT_EQ(sale[2], "yes") << "the sale box's frame was kept (stonesale.png)";
    EXPECT_EQ(sale[3], "yes") << "the sold stone left the list";
    EXPECT_EQ(sale[4], "hidden") << "the panel closed";
    EXPECT_EQ(sale[5], "Empty slot | [ADFE00]2[-] / 100 | 1 / 1 | 9103 9102 - - - - - -");
    EXPECT_EQ(sale[6], "yes") << "the frame after the sale was kept (stonesold.png)";

    // CS_Item_Sell: the one stone first, the rest 0; the account keeps the other two and the gold.
    const std::vector<road::LoggedRequest> sent = world.Requests(kItemSell);
    ASSERT_EQ(sent.size(), 1u) << log;
    ASSERT_EQ(sent[0].bytes, 6u + 12u * 8u);
    EXPECT_EQ(sent[0], road::LoggedAs(FrameBuilder(kItemSell).I64(kSoldStone).Zeros(11u * 8u).Finish()));
    // The world's rows: the other two stones, and the gold.
    const std::unique_ptr<servers::WorldDatabase> db = world.Rows();
    std::vector<int64_t> kept;
    for (const game::BasicItem& stone : db->Transact([&] { return servers::StonesOf(*db, servers::kPlayerAccount); }))
        kept.push_back(stone.sid);
    EXPECT_EQ(kept, (std::vector<int64_t>{kSoldStone + 1, kSoldStone + 2}));
    // 150 and half of it for its one level, beside the first login's attendance gold.
    EXPECT_EQ(world.Account().gold, 225 + content::dailyrewards::kFirstLoginGold);
    if (const char* keep = std::getenv("SP_KEEP_FRAMES"))
        for (const char* frame : {"stonepopup.png", "stonesale.png", "stonesold.png"})
            std::filesystem::copy_file(out + "/" + frame, std::string(keep) + "/" + frame,
                                       std::filesystem::copy_options::overwrite_existing);
}
} // namespace
