// The card detail's stone tab in the running player: the login road, the card menu's tapped enchant
// button, whose card list answer brings the player's stone and the card of the fixture's character
// with two element slots wearing it in its second slot; a long press on that card; the stone tab tapped through the
// screen shows the slots; two taps on the filled slot and the yes of the removal box send CS_Item_Equip to the world's
// game server, whose answer (not enough gold) opens the gold-shortage notice while the stone stays. The player runs in
// a child process on the content server program's own game world, which writes what it saw to small files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/Acceptance/CardListEngineSide.h"
#include "tests/Acceptance/CardStonesEngineSide.h"
#include "tests/Acceptance/CardTabsEngineSide.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Acceptance/StoneCardFrames.h"
#include "tests/Support/TestFolders.h"
#include "tests/game/messages/LoginAnswerFrames.h"
#include "tools/content/MatchFixture.h"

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

constexpr double kChildSeconds = 200.0;
constexpr double kStepSeconds = 20.0;
constexpr uint16_t kItemEquip = 312;
// The stone in slot 1 of the card with stone slots.
constexpr int64_t kStoneHandle = 5001;
constexpr int32_t kStoneItem = 901;

using screenaccept::YesNo;

// ---- The child. CS_HOME is the device, CS_INFO the app's settings, CS_OUT the folder of results.
TEST(CardStonesChild, DISABLED_Run)
{
    const std::string out = Env("CS_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(cardlistaccept::ReachTheCardList(Env("CS_HOME"), Env("CS_INFO"), failure)) << failure;
    ASSERT_TRUE(accept::RunPasses(10));
    ASSERT_TRUE(cardtabsaccept::LongPressCardOf(fixture::kHeldStoneSlotsId)) << "no entry shows the stones' card";
    ASSERT_TRUE(accept::RunPassesUntil([] { return cardlistaccept::DetailSettled(); }, kStepSeconds))
        << "the card detail never settled";
    road::WriteLines(out, "tab", {YesNo(stones::TapStoneTab())});
    ASSERT_TRUE(accept::RunPasses(3));
    std::vector<std::string> page = stones::Slots();
    page.push_back(YesNo(labelaccept::SavePresentedFrame(out + "/stones.png")));
    road::WriteLines(out, "page", page);

    ASSERT_TRUE(stones::TapSlot(1));
    ASSERT_TRUE(accept::RunPasses(3));
    road::WriteLines(out, "first", {YesNo(stones::EnchantPopupShown()), stones::Slots().at(1), stones::YesNoBox()});
    ASSERT_TRUE(stones::TapSlot(1));
    ASSERT_TRUE(accept::RunPasses(3));
    road::WriteLines(out, "second", {stones::YesNoBox(), YesNo(labelaccept::SavePresentedFrame(out + "/remove.png"))});
    ASSERT_TRUE(stones::TapYes());
    ASSERT_TRUE(accept::RunPassesUntil([] { return stones::NoticeBox() != "hidden"; }, kStepSeconds))
        << "no notice came";
    ASSERT_TRUE(accept::RunPasses(3));
    road::WriteLines(out, "answer",
                     {stones::NoticeBox(), std::to_string(stones::CardStone(1)), stones::Slots().at(1),
                      YesNo(labelaccept::SavePresentedFrame(out + "/gold.png"))});
}

// ---- The test.
TEST(CardStonesAcceptance, TwoTapsOnAFilledSlotAndYesAskToRemoveItAndTooLittleGoldKeepsIt)
{
    // The account holds no gold: the world refuses the removal's price.
    std::vector<std::string> options = stonecardframes::StoneCardOptions(kStoneHandle, kStoneItem, 1);
    options.insert(options.end(), {"--gold", "0"});
    road::LoopbackWorld world("card-stones", {options});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("card-stones-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("CardStonesChild.DISABLED_Run", "CS", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    const std::vector<std::string> tab = road::ReadLines(out, "tab");
    ASSERT_EQ(tab.size(), 1u) << log;
    EXPECT_EQ(tab[0], "yes") << "the tab's tap shows the stone page";
    // Slots 0 and 1 of the electric and wind elements, the others without; the extra slot locked
    // (the card's maximum level is below 60).
    const std::vector<std::string> page = road::ReadLines(out, "page");
    ASSERT_EQ(page.size(), 6u) << log;
    EXPECT_EQ(page[0], "2 no Equip none");
    EXPECT_EQ(page[1], "3 no hidden 5001");
    EXPECT_EQ(page[2], "0 no hidden none");
    EXPECT_EQ(page[3], "0 no hidden none");
    EXPECT_EQ(page[4], "6 yes hidden none");
    EXPECT_EQ(page[5], "yes") << "the stone page's frame was kept (stones.png)";

    const std::vector<std::string> first = road::ReadLines(out, "first");
    ASSERT_EQ(first.size(), 3u) << log;
    EXPECT_EQ(first[0], "yes") << "the first tap opens the enchant popup";
    EXPECT_EQ(first[1], "3 no Remove 5001") << "with the slot's remove button";
    EXPECT_EQ(first[2], "hidden") << "and asks nothing yet";
    const std::vector<std::string> second = road::ReadLines(out, "second");
    ASSERT_EQ(second.size(), 2u) << log;
    // The fee: ten times the stone's selling price.
    EXPECT_EQ(second[0], "Remove the stone | Removing the stone costs 1,500 gold.");
    EXPECT_EQ(second[1], "yes") << "the removal box's frame was kept (remove.png)";

    // CS_Item_Equip: no stone, the slot, the card.
    const std::vector<road::LoggedRequest> sent = world.Requests(kItemEquip);
    ASSERT_EQ(sent.size(), 1u) << log;
    std::vector<uint8_t> expected = {0x38, 0x01, 0x17, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0x01};
    for (int i = 0; i < 8; ++i)
        expected.push_back(
            static_cast<uint8_t>((static_cast<uint64_t>(stonecardframes::kStoneCardHandle) >> (8 * i)) & 0xFF));
    EXPECT_EQ(sent[0], road::LoggedAs(expected));

    const std::vector<std::string> answer = road::ReadLines(out, "answer");
    ASSERT_EQ(answer.size(), 4u) << log;
    EXPECT_EQ(answer[0], "Not enough gold | You do not have the gold for this.");
    EXPECT_EQ(answer[1], "5001") << "the stone stays in the card";
    EXPECT_EQ(answer[2].substr(answer[2].size() - 4), "5001") << "and in its slot";
    EXPECT_EQ(answer[3], "yes") << "the notice's frame was kept (gold.png)";
    if (const char* keep = std::getenv("CS_KEEP_FRAMES"))
        for (const char* frame : {"stones.png", "remove.png", "gold.png"})
            std::filesystem::copy_file(out + "/" + frame, std::string(keep) + "/" + frame,
                                       std::filesystem::copy_options::overwrite_existing);
}
} // namespace
