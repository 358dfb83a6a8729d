// The gacha draw a tab chooses and checks, the draw and page replies, the shop's result table,
// the package slots and the price table, and the match shop, from frames built byte by byte and
// requests compared with hand-written bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/ScreenServices.h"
#include "game/shop/GachaReplies.h"
#include "game/shop/ShopReplies.h"
#include "game/shop/ShopState.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "tests/Support/PlayerCardWorld.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/GrowthVectors.h"
#include "tests/game/messages/LoginAnswerFrames.h"
#include "tests/game/support/TutorialRecorder.h"

using namespace game;
using namespace growth_vectors;

namespace
{
// Fixture whose SetUp and TearDown both run Reset, because these tests write to process-wide
// objects such as PlayerState, CashPriceManager and the static fields of GachaScenePanel. A test
// therefore starts clean whatever ran before it.
class GachaShopRepliesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        player_world::Reset();
        ShopState::ResetForTests();
        ResetScreenServicesForTests();
        ResetNeighbourScreensForTests();
        MsgOverScenesManager::ResetForTests();
    }
    // Registered through LobbyScreen::set_Instance only by the tests that need a main menu.
    // TearDown's reset runs before the fixture, and this member with it, is destroyed.
    LobbyScreen menu;
};

// Passed to the appliers in place of a clock. Replies carry seconds left, so an expected end time
// is this plus the seconds sent: 600 seconds end at 1600.
constexpr double kNow = 1000.0;
constexpr int32_t kElement = 3;

// One BasicGacha entry, 23 bytes.
void Entry(FrameBuilder& b, int32_t id, int64_t handle, uint8_t isNew)
{
    // 4 + 8 + 1 + 5 * 2 = 23 bytes, which must stay equal to the zero padding GachaFrame writes
    // for an unfilled place.
    b.I32(id).I64(handle).U8(isNew).U16(1).U16(2).U16(3).U16(4).U16(5);
}

// Builds a draw reply with eleven places whatever the arguments. `count` goes out as given and is
// independent of `entries`, the number of places filled, so a test can send a count that disagrees
// with the contents. Filled entries get ids from 1001 and handles from 0x500, and only the first
// is marked new.
std::vector<uint8_t> GachaFrame(uint8_t type, int32_t count, int32_t pity, int entries)
{
    FrameBuilder b(156);
    b.U8(type).I32(count).I32(pity);
    for (int i = 0; i < 11; ++i)
        if (i < entries)
            Entry(b, 1001 + i, 0x500 + i, i == 0 ? 1 : 0);
        else
            b.Zeros(23);
    return b.Finish();
}

// SC_CashList or SC_DefaultPackage slots: package ids, seconds left 100 + slot, purchases 10 + slot.
void Slots(FrameBuilder& b, const std::array<int32_t, 8>& P)
{
    // The fields go out as three runs of eight, not slot by slot. Values differ between slots, so
    // an offer read from the wrong one shows up: slot 3 ends at kNow + 103 with a count of 13.
    for (int32_t p : P)
        b.I32(p);
    for (int i = 0; i < 8; ++i)
        b.I32(100 + i);
    for (int i = 0; i < 8; ++i)
        b.I32(10 + i);
}

// One 145-byte BasicCash entry: id, price, stone, bonus; the rest zero but chawonsuk.
void Cash(FrameBuilder& b, uint16_t id, uint32_t stone, uint32_t bonus)
{
    // 2 bytes of id and 12 of price, stone and bonus, then 127 zeros and the last 4 bytes: 145 in
    // all. Setting the final field shows that a record is read to its end.
    b.U16(id).U32(500).U32(stone).U32(bonus).Zeros(145 - 2 - 12 - 4).U32(77);
}
} // namespace

// Checks the order in which the possible payments win. For a rare one-draw the tutorial beats a
// free draw, which beats mileage, which beats a ticket, with crystals as the fallback.
TEST_F(GachaShopRepliesTest, TheDrawKindFollowsTheTabTheCountAndWhatIsDue)
{
    struct Case
    {
        const char* name;
        eGachaTab tab;
        int32_t count;
        bool tutorial, ticket, mileage, freeDue;
        int32_t kind;
    };
    // The rare one-draw rows switch off one condition at a time, so each shows which kind comes
    // next. The ten-draw rows leave a free draw due and still get the plain kinds 1 and 2, since
    // it only counts for a single draw.
    const Case cases[] = {
        {"rare one-draw in the tutorial, free due", eGachaTab::RARE, 1, true, true, true, true, 1},
        {"rare one-draw, free due", eGachaTab::RARE, 1, false, true, true, true, 5},
        {"rare one-draw with mileage", eGachaTab::RARE, 1, false, true, true, false, 4},
        {"rare one-draw with a ticket", eGachaTab::RARE, 1, false, true, false, false, 3},
        {"rare one-draw with crystals", eGachaTab::RARE, 1, false, false, false, false, 1},
        {"rare ten-draw with a ticket and a free draw due", eGachaTab::RARE, 10, false, true, false, true, 1},
        {"friend one-draw, free due", eGachaTab::FRIEND, 1, false, false, false, true, 6},
        {"friend one-draw with points", eGachaTab::FRIEND, 1, false, false, false, false, 2},
        {"friend ten-draw, free due", eGachaTab::FRIEND, 10, false, false, false, true, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // GachaDrawKind does not take the tutorial as an argument, so it is set on the shared
        // recorder for each case. Otherwise the first row's true would carry over to the rest.
        TutorialRecorder::Instance().SetProgressTutorial(c.tutorial);
        EXPECT_EQ(GachaDrawKind(c.tab, c.count, c.ticket, c.mileage, c.freeDue), c.kind);
    }
}

TEST_F(GachaShopRepliesTest, AFullInventoryOpensItsBoxInsteadOfThePageRequest)
{
    // The limit of 1 is below the two cards held next, so the first BuildGachaPage must return
    // null and record a box.
    PlayerState::Instance().assets.AssetInfo().MaxInven = 1;
    PlayerState::Instance().inventory.set_IsInit(true);
    player_world::Hold(1, 1001);
    player_world::Hold(2, 1002);
    ReplyOutcomes out;
    EXPECT_EQ(BuildGachaPage(PlayerState::Instance().inventory, out), nullptr);
    ASSERT_EQ(out.boxes.size(), 1u);
    EXPECT_EQ(out.boxes[0].kind, "LodgeLimitOver");

    // Two cards against a limit of 2 pass: the box is for holding more than the limit, not for
    // reaching it.
    PlayerState::Instance().assets.AssetInfo().MaxInven = 2;
    TutorialRecorder::Instance().StartNormal();
    // Building the request also moves the normal tutorial on from state 91 to 92, checked at the
    // end of the test.
    TutorialRecorder::Instance().SetNormalState(91);
    // A second outcome object keeps the box of the refused attempt apart from the calls of the
    // accepted one.
    ReplyOutcomes page;
    ASSERT_NE(BuildGachaPage(PlayerState::Instance().inventory, page), nullptr);
    EXPECT_EQ(game::CallTexts(page.screenCalls),
              (std::vector<std::string>{"MsgBoxMultiBtn.Close", "CSoundManager.StopBGM"}));
    EXPECT_TRUE(TutorialRecorder::Instance().IsNormalState(92));
}

TEST_F(GachaShopRepliesTest, ADrawShowsItsCountedEntries)
{
    // Only the first two ids get definitions here, though a frame carries eleven entries. The
    // count of cards shown is expected to hold for the other ids too.
    player_world::SetCharacters({{.id = 1001, .number = 1}, {.id = 1002, .number = 2}});
    // Has the handle of the frame's first entry, 0x500, so that entry is found in the inventory.
    // The second entry's handle, 0x501, is not held.
    InvenCard* held = player_world::Hold(0x500, 1001, 7);
    struct Case
    {
        const char* name;
        int32_t count;
        size_t shown;
    };
    // The server's count is clamped to the eleven places of the reply: 14 shows 11 cards and -3
    // shows none.
    const Case cases[] = {{"none", 0, 0}, {"two", 2, 2}, {"above eleven", 14, 11}, {"below zero", -3, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All eleven places are filled in each case, so the count alone decides how many cards
        // come out.
        std::vector<uint8_t> frame = GachaFrame(0, c.count, 17, 11);
        GachaDraw draw = GachaDrawOf(*ParseFrame<SC_Gacha>(frame), PlayerState::Instance().inventory);
        EXPECT_EQ(draw.cards.size(), c.shown);
        EXPECT_TRUE(draw.rare);
        // Cards 0 and 1 are only there to index when at least two are shown.
        if (c.shown >= 2)
        {
            // The held card is shown as a copy without its handle; the other as a level-1 card.
            EXPECT_NE(draw.cards[0].Get(), held);
            EXPECT_EQ(draw.cards[0]->get_Handle(), 0);
            EXPECT_EQ(draw.cards[0]->get_Lv(), 7);
            // Clearing the handle on the copy must not reach the player's own card, which the
            // inventory finds by that handle.
            EXPECT_EQ(held->get_Handle(), 0x500);
            EXPECT_EQ(draw.cards[1]->get_Lv(), 1);
            EXPECT_EQ(draw.newMarks[0], true);
            EXPECT_EQ(draw.newMarks[1], false);
        }
    }
}

// ParkSkillGacha takes a draw of type 1, stores it as a message and returns true. It declines type
// 0 and stores nothing.
TEST_F(GachaShopRepliesTest, AManagerSkillsDrawWaitsForTheGachaScreen)
{
    EXPECT_TRUE(ParkSkillGacha(*ParseFrame<SC_Gacha>(GachaFrame(1, 1, 9, 1))));
    EXPECT_TRUE(MsgOverScenesManager::get_Instance()->HasMsg(brask::String::New("GachaBySkill")));
    // The frame carries a pity of 9, but the panel's count is still 0: parking a draw does not
    // apply it.
    EXPECT_EQ(GachaScenePanel::PatPatCount, 0);
    // Removes the message stored above, which would otherwise make the last HasMsg check true.
    MsgOverScenesManager::ResetForTests();
    EXPECT_FALSE(ParkSkillGacha(*ParseFrame<SC_Gacha>(GachaFrame(0, 1, 9, 1))));
    EXPECT_FALSE(MsgOverScenesManager::get_Instance()->HasMsg(brask::String::New("GachaBySkill")));
}

TEST_F(GachaShopRepliesTest, ThePageSetsTheScreenStateFromNow)
{
    LobbyScreen::set_Instance(&menu);
    FrameBuilder b(206);
    // In order: event index, featured manager, seconds to the event's end, seconds to the free
    // draw, seconds to the free friend draw, pity count, then the 5-star and 4-star chances in
    // thousandths of a percent.
    b.I32(12).I32(3005).I32(600).I32(0).I32(50).I32(20).I32(3500).I32(125);
    ApplyGachaPage(*ParseFrame<SC_Gacha_Page>(b.Finish()), kNow);
    EXPECT_EQ(GachaScenePanel::GachaEventIndex, 12);
    EXPECT_EQ(GachaScenePanel::FeaturedManager, 3005);
    EXPECT_EQ(GachaScenePanel::EventEnd, kNow + 600);
    // Zero seconds left means the draw is free at once. The friend draw has 50 seconds to go, so
    // it is still not free at kNow + 49.
    EXPECT_TRUE(GachaScenePanel::IsFreeGachaTime(kNow));
    EXPECT_FALSE(GachaScenePanel::IsFreeFriendGachaTime(kNow + 49));
    EXPECT_EQ(GachaScenePanel::PatPatCount, 20);
    // 3500 / 1000 = 3.5 and 125 / 1000 = 0.125. The 3-star chance is not sent but is what remains:
    // 100 - 3.5 - 0.125 = 96.375.
    EXPECT_FLOAT_EQ(GachaScenePanel::Percent5Star, 3.5f);
    EXPECT_FLOAT_EQ(GachaScenePanel::Percent4Star, 0.125f);
    EXPECT_FLOAT_EQ(GachaScenePanel::get_Percent3Star(), 96.375f);

    // The two waits are swapped against the page, 10 seconds for the rare draw and 0 for the
    // friend draw, so both answers must flip.
    ApplyGachaCooltime(*ParseFrame<SC_Gacha_Cooltime_Update>(FrameBuilder(315).I32(10).I32(0).Finish()), kNow);
    EXPECT_FALSE(GachaScenePanel::IsFreeGachaTime(kNow));
    EXPECT_TRUE(GachaScenePanel::IsFreeFriendGachaTime(kNow));

    PlayerAssetManager& assets = PlayerState::Instance().assets;
    ApplyUpdateGachaTicket(*ParseFrame<SC_UpdateGachaTicket>(FrameBuilder(161).I32(4).Finish()), assets);
    ApplyUpdateGachaSavedPoint(*ParseFrame<SC_UpdateGachaSavedPoint>(FrameBuilder(192).I32(9).Finish()), assets);
    // 0x100000000 is one more than 32 bits can hold and would become 0 if the points were cut to
    // that width anywhere on the way.
    ApplyUpdateBuddyPoint(*ParseFrame<SC_UpdateBuddyPoint>(FrameBuilder(141).I64(0x100000000).Finish()), assets);
    EXPECT_EQ(assets.get_GachaTicket(), 4);
    EXPECT_EQ(assets.get_DimensionStone(), 9);
    EXPECT_EQ(assets.get_FP(), 0x100000000);
}

namespace
{
// One package offer of the shop state: id, end time and remaining count (for the 30-day package
// its day plus one, the count the server sent).
struct Offer
{
    int32_t id = 0;
    double end = 0;
    int32_t count = 0;
    // Compares all three fields, the end times exactly. That works because they are sums of small
    // whole numbers, which a double holds without rounding. A default Offer serves as the
    // expectation for a package that was not offered.
    bool operator==(const Offer&) const = default;
};
// This function and the five below bring differently named fields of CashPriceManager into one
// shape, so a test can compare a whole offer with the slot it should come from.
Offer OneYear(const CashPriceManager& p)
{
    return {p.OneYearPackageID, p.OneYearPackageEndTime, p.OneYearPackageRemainCnt};
}
Offer Monthly(const CashPriceManager& p)
{
    return {p.MonthlyPackageID, p.MonthlyPackageEndTime, p.MonthlyPackageRemainCnt};
}
Offer Bonus(const CashPriceManager& p)
{
    return {p.BonusPackageID, p.BonusPackageEndTime, p.BonusPackageRemainCnt};
}
// Adds back the one that is taken off when the day is stored: a count of 14 in slot 4 is kept as
// day 13. With no package this gives a count of 1, not 0, so such a result does not equal Offer{}.
Offer ThirtyDays(const CashPriceManager& p)
{
    return {p.ThirtyDaysPackageID, p.ThirtyDaysPackageEndTime, p.ThirtyDaysPackageDay + 1};
}
Offer Superb(const CashPriceManager& p)
{
    return {p.SuperbPackageID_ForReview, p.SuperbPackageEndTime_ForReview, p.SuperbPackageRemainCnt_ForReview};
}
Offer Legend(const CashPriceManager& p)
{
    return {p.LegendPackageID_ForReview, p.LegendPackageEndTime_ForReview, p.LegendPackageRemainCnt_ForReview};
}
} // namespace

// Runs ApplyCashList over different layouts of the eight slots. Where a package lands depends on
// its id and its neighbours, so each case names the slot that each role should be read from.
TEST_F(GachaShopRepliesTest, PackageSlotsDecodeAsTheirRolesSay)
{
    struct Case
    {
        const char* name;
        std::array<int32_t, 8> P;
        bool review;
        int monthlySlot;
        int thirtySlot; // -1: none
        int superbSlot, legendSlot;
    };
    // A one-year package (12) in slot 0 pushes the monthly one to slot 2, or to slot 3 when slot 2
    // holds 7; without it the monthly one is in slot 0. The 30-day package (13) is searched for
    // until the first zero, so in the fourth row the 13 in slot 3 is not found. On the review
    // server slot 2 serves both the monthly and the legend offer.
    const Case cases[] = {
        {"one-year, monthly slot 2 empty", {12, 5, 0, 0, 0, 0, 0, 0}, false, 2, -1, -1, -1},
        {"one-year, 7 then monthly in 3", {12, 5, 7, 10, 13, 0, 0, 0}, false, 3, 4, -1, -1},
        {"monthly first", {10, 5, 13, 0, 0, 0, 0, 0}, false, 0, 2, -1, -1},
        {"a zero ends the scan", {10, 5, 0, 13, 0, 0, 0, 0}, false, 0, -1, -1, -1},
        {"review server", {12, 5, 11, 10, 13, 10, 11, 0}, true, 2, 4, 3, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An offer missing from a list may leave the stored one in place, so without this reset
        // one case's packages could show up in the next.
        CashPriceManager::ResetForTests();
        CashPriceManager& prices = CashPriceManager::Instance();
        // These start out different from the values expected after the call, so the checks prove
        // that applying the list sets them.
        prices.PrevPlayedMatchType = 2;
        prices.IsPackagePopupOpened = true;
        prices.DailyPackageID_ForReview = 5;
        FrameBuilder b(140);
        Slots(b, c.P);
        // The first-purchase flag, then a price table of no records: this test is about the slots
        // only.
        b.U8(1).I32(0);
        const std::vector<uint8_t> frame = b.Finish();
        ApplyCashList(*ParseFrame<SC_CashList>(frame), frame.data(), frame.size(), c.review, kNow, prices);
        // Builds the offer expected from slot i out of the same numbers Slots writes. For slot 4
        // of the second case that is id 13, end 1104 and count 14.
        auto slot = [&](int i) { return Offer{c.P[static_cast<size_t>(i)], kNow + 100 + i, 10 + i}; };
        EXPECT_EQ(OneYear(prices), c.P[0] == 12 ? slot(0) : Offer{});
        // Compared without looking at the id: in the first case slot 2 is empty, yet its end time
        // and count are stored along with id 0.
        EXPECT_EQ(Monthly(prices), slot(c.monthlySlot));
        EXPECT_EQ(Bonus(prices), slot(1));
        EXPECT_TRUE(prices.get_IsBonusPackageFirstPurchase());
        EXPECT_EQ(prices.PrevPlayedMatchType, 0);
        EXPECT_FALSE(prices.IsPackagePopupOpened);
        EXPECT_EQ(prices.DailyPackageID_ForReview, 2);
        // A missing 30-day package cannot be compared with Offer{}, because ThirtyDays adds one to
        // the day. Its fields are checked directly instead.
        if (c.thirtySlot >= 0)
            EXPECT_EQ(ThirtyDays(prices), slot(c.thirtySlot));
        else
        {
            // Clear leaves no 30-day package, on day 0.
            EXPECT_EQ(prices.ThirtyDaysPackageID, 0);
            EXPECT_EQ(prices.ThirtyDaysPackageDay, 0);
        }
        EXPECT_EQ(Superb(prices), c.superbSlot >= 0 ? slot(c.superbSlot) : Offer{});
        EXPECT_EQ(Legend(prices), c.legendSlot >= 0 ? slot(c.legendSlot) : Offer{});
    }
}

// Covers both ways into the price table, the list in arrival order and the lookup by id, and then
// shows which parts a later SC_DefaultPackage leaves alone.
TEST_F(GachaShopRepliesTest, ThePriceTableKeepsEntriesByIdAndInArrivalOrder)
{
    CashPriceManager& prices = CashPriceManager::Instance();
    FrameBuilder b(140);
    Slots(b, {12, 5, 7, 10, 13, 0, 0, 0});
    b.U8(0).I32(3);
    // The ids arrive as 40, 20, 30, so a table sorted by id would fail the order checks below.
    Cash(b, 40, 300, 30);
    Cash(b, 20, 100, 0);
    Cash(b, 30, 50, 0);
    // The count still says 3, so reading has to stop at the frame's end and not at the count. Two
    // records are kept.
    const std::vector<uint8_t> frame = b.Finish(b.Finish().size() - 145); // the third record lies past the frame
    ApplyCashList(*ParseFrame<SC_CashList>(frame), frame.data(), frame.size(), false, kNow, prices);
    ASSERT_EQ(prices.PriceInfoList().size(), 2u);
    EXPECT_EQ(prices.PriceInfoList()[0].id, 40);
    EXPECT_EQ(prices.PriceInfoList()[1].id, 20);
    ASSERT_NE(prices.GetCashPriceInfo(40), nullptr);
    EXPECT_EQ(prices.GetCashPriceInfo(40)->bonus, 30u);
    EXPECT_EQ(prices.GetCashPriceInfo(40)->chawonsuk, 77u);
    // Id 30 belonged to the record that was cut off, and a lookup of an id not in the table gives
    // null.
    EXPECT_EQ(prices.GetCashPriceInfo(30), nullptr);
    EXPECT_FALSE(prices.get_IsBonusPackageFirstPurchase());
    // A copy taken before the next reply, to be compared with the offer afterwards.
    const Offer oneYear = OneYear(prices);
    ASSERT_EQ(oneYear.id, 12);

    // SC_DefaultPackage changes the packages, not the table, and refreshes the main page's notices.
    LobbyScreen::set_Instance(&menu);
    // Same slot layout and flag as the shop list, but with no price records behind them. The flag
    // goes from 0 to 1 so that its change can be seen.
    FrameBuilder d(264);
    Slots(d, {10, 6, 13, 0, 0, 0, 0, 0});
    d.U8(1);
    ReplyOutcomes out;
    ApplyDefaultPackage(*ParseFrame<SC_DefaultPackage>(d.Finish()), false, kNow, prices, out);
    EXPECT_EQ(prices.MonthlyPackageID, 10);
    // 13 sits in slot 2, hence the end at kNow + 102 and the count of 12, stored as day 11.
    EXPECT_EQ(ThirtyDays(prices), (Offer{13, kNow + 102, 12}));
    // Without a one-year package in slot 0 the one-year offer of the shop list stays.
    EXPECT_EQ(OneYear(prices), oneYear);
    EXPECT_TRUE(prices.get_IsBonusPackageFirstPurchase());
    EXPECT_EQ(prices.PriceInfoList().size(), 2u);
    EXPECT_EQ(out.screenCalls.size(), 2u);
}

// Runs ApplyShopResult over its replies and result codes, comparing the boxes and the screen calls
// in full, so an extra box or sound fails as well as a missing one.
TEST_F(GachaShopRepliesTest, EachRowOfTheShopResultTable)
{
    using C = MSG_COMMAND;
    const char* kSound = "CSoundManager.PlaySound snd_cashshop_st";
    struct Case
    {
        const char* name;
        C reply;
        int32_t result;
        std::vector<ReplyOutcomes::Box> boxes;
        std::vector<std::string> calls;
    };
    // Replies treat the same code differently. A result such as 3 still opens a Notice for ST and
    // friend but nothing for inventory, and a globe success plays no sound. A shortage leads to
    // BuyCashPage, except for inventory, which uses GotoShopForBuyCash. Inventory 0 has no row
    // because ApplyShopExtendInven handles success below.
    const Case cases[] = {
        {"ST 0", C::SC_SHOP_ST, 0, {{"Notice", "ui_cashshop_st_title", "ui_cashshop_st_complete", ""}}, {kSound}},
        {"ST 1", C::SC_SHOP_ST, 1, {{"Notice", "ui_cashshop_st_title", "ui_cashshop_st_fail", ""}}, {}},
        {"ST 2",
         C::SC_SHOP_ST,
         2,
         {{"BuyCashPage", "ui_cashshop_st_title", "ui_cashshop_chrono_shortage", "", 0, 131}},
         {}},
        {"ST 3", C::SC_SHOP_ST, 3, {{"Notice", "ui_cashshop_st_title", "", ""}}, {}},
        {"LP 0", C::SC_SHOP_LP, 0, {{"Notice", "ui_cashshop_lp_title", "ui_cashshop_lp_complete", ""}}, {kSound}},
        {"LP 1", C::SC_SHOP_LP, 1, {{"Notice", "ui_cashshop_lp_title", "ui_cashshop_lp_fail", ""}}, {}},
        {"LP 2",
         C::SC_SHOP_LP,
         2,
         {{"BuyCashPage", "ui_cashshop_lp_title", "ui_cashshop_chrono_shortage", "", 0, 132}},
         {}},
        {"LP 7", C::SC_SHOP_LP, 7, {{"Notice", "ui_cashshop_lp_title", "", ""}}, {}},
        {"inventory 1", C::SC_EXTEND_INVEN, 1, {{"Notice", "ui_cashshop_inn_title", "ui_cashshop_inn_fail", ""}}, {}},
        {"inventory 2",
         C::SC_EXTEND_INVEN,
         2,
         {{"GotoShopForBuyCash", "ui_cashshop_inn_title", "ui_cashshop_chrono_shortage", ""}},
         {}},
        {"inventory 3", C::SC_EXTEND_INVEN, 3, {}, {}},
        {"friend 0",
         C::SC_EXTEND_FRIEND,
         0,
         {{"Notice", "ui_cashshop_friend_title", "ui_cashshop_friend_complete", ""}},
         {kSound}},
        {"friend 1",
         C::SC_EXTEND_FRIEND,
         1,
         {{"Notice", "ui_cashshop_friend_title", "ui_cashshop_friend_fail", ""}},
         {}},
        {"friend 2",
         C::SC_EXTEND_FRIEND,
         2,
         {{"BuyCashPage", "ui_cashshop_friend_title", "ui_cashshop_chrono_shortage", "", 0, 136}},
         {}},
        {"friend 3", C::SC_EXTEND_FRIEND, 3, {{"Notice", "ui_cashshop_friend_title", "", ""}}, {}},
        {"gold 0",
         C::SC_BUY_GOLD,
         0,
         {{"Notice", "ui_cashshop_gold_buy", "ui_cashshop_chrono_complete", ""}},
         {kSound}},
        {"gold 1", C::SC_BUY_GOLD, 1, {{"Notice", "ui_cashshop_gold_buy", "", ""}}, {}},
        {"gold 2", C::SC_BUY_GOLD, 2, {{"Notice", "ui_cashshop_gold_buy", "ui_cashshop_gold_buy_error", ""}}, {}},
        {"gold 9", C::SC_BUY_GOLD, 9, {}, {}},
        {"globe 0",
         C::SC_SHOP_GLOBE,
         0,
         {{"Notice", "ui_pvp_battleball_charge_start", "ui_pvp_battleball_complete", ""}},
         {}},
        {"globe 1",
         C::SC_SHOP_GLOBE,
         1,
         {{"Notice", "ui_pvp_battleball_charge_start", "ui_pvp_battleball_existence_error", ""}},
         {}},
        {"globe 2",
         C::SC_SHOP_GLOBE,
         2,
         {{"Notice", "ui_pvp_battleball_charge_start", "ui_cashshop_gold_fail", ""}},
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReplyOutcomes out;
        ApplyShopResult(c.reply, c.result, out);
        EXPECT_EQ(out.boxes, c.boxes);
        EXPECT_EQ(game::CallTexts(out.screenCalls), c.calls);
    }

    // The inventory extension's success: the new limit, the full box again, the result box.
    PlayerAssetManager& assets = PlayerState::Instance().assets;
    ReplyOutcomes out;
    // The frame holds the result, 0, and then the new limit, 63.
    ApplyShopExtendInven(*ParseFrame<SC_ShopExtendInven>(FrameBuilder(134).I32(0).I32(63).Finish()), true, assets, out);
    EXPECT_EQ(assets.AssetInfo().MaxInven, 63);
    // On this path the boxes are recorded as screen calls and not in `boxes`. CallTexts keeps
    // their order, so the sound must come between the two.
    EXPECT_TRUE(out.boxes.empty());
    EXPECT_EQ(game::CallTexts(out.screenCalls),
              (std::vector<std::string>{"MsgBoxLodgeLimitOver.Open", kSound,
                                        "MsgBoxIncResult.Open subMenu_shop_04 ui_cashshop_inn_title "
                                        "ui_cashshop_inn_complete 60 63 ui_cashshop_inn_max 510"}));
    // `out` still holds the calls from the inventory reply. Only the new friend limit is checked
    // here.
    ApplyShopExtendFriend(*ParseFrame<SC_ShopExtendFriend>(FrameBuilder(136).I32(0).I32(40).Finish()), assets, out);
    EXPECT_EQ(assets.AssetInfo().MaxFriend, 40);
}

TEST_F(GachaShopRepliesTest, TheMatchShopBlocksAHundredPlaysAndAlwaysAsksForItsListAgain)
{
    FrameBuilder b(272);
    b.I32(2);
    // The first offer stands at the hundred (95 + 5) and comes out blocked. The second is one
    // short (94 + 5 = 99) and stays open.
    b.I32(1).I32(501).U8(5).U8(1).I32(30).U8(95).I32(0);
    b.I32(2).I32(502).U8(5).U8(2).I32(30).U8(94).I32(60);
    const std::vector<uint8_t> frame = b.Finish();
    std::vector<MatchShopOffer> offers =
        ApplyShopMatchList(*ParseFrame<SC_ShopMatch_List>(frame), frame.data(), frame.size(), kNow);
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_TRUE(offers[0].blocked);
    // No seconds left is stored as 0, not as kNow, while 60 seconds become an end time of 1060.
    EXPECT_EQ(offers[0].coolDownEnd, 0);
    EXPECT_FALSE(offers[1].blocked);
    EXPECT_EQ(offers[1].coolDownEnd, kNow + 60);
    EXPECT_EQ(offers[1].offer.match_id, 502);

    MatchManager& matches = PlayerState::Instance().matches;
    struct Case
    {
        const char* name;
        int32_t result;
        const char* text; // null: no box
    };
    const Case cases[] = {{"bought", 0, "ui_cashshop_quest_complete"},
                          {"no gold", 4, "ui_cashshop_gold_fail"},
                          {"too many", 6, "ui_cashshop_quest_excess"},
                          {"refused", 7, "ui_cashshop_quest_reject"},
                          {"unlisted", 3, nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReplyOutcomes out;
        // Only the bought case sends chapter 9 and the failures send 8, so the set checked after
        // the loop shows that a failed purchase adds nothing.
        ApplyShopMatch(*ParseFrame<SC_ShopMatch>(FrameBuilder(270).I32(c.result == 0 ? 9 : 8).I32(c.result).Finish()),
                       matches, out);
        EXPECT_EQ(out.boxes.size(), c.text ? 1u : 0u);
        if (c.text)
        {
            EXPECT_EQ(out.boxes[0].text, c.text);
        }
        // The list is asked for after every result in the table, including 3, which opens no box.
        EXPECT_EQ(out.sends, (std::vector<ReplyOutcomes::Send>{{MSG_COMMAND::CS_SHOP_MATCH_LIST, 0}}));
    }
    EXPECT_EQ(matches.setQuestChapters, std::set<int32_t>{9});
}

TEST_F(GachaShopRepliesTest, ThePackageOfferAfterAMatchIsAskedOnceOutsideTheReviewServer)
{
    CashPriceManager& prices = CashPriceManager::Instance();
    prices.PrevPlayedMatchType = 2;
    // Either flag alone stops the request. These refusals must also leave PrevPlayedMatchType at
    // 2, or the third call would have nothing to send.
    EXPECT_EQ(BuildMatchPackage(prices, true, false), nullptr);
    EXPECT_EQ(BuildMatchPackage(prices, false, true), nullptr);
    CS_MatchPackage* msg = BuildMatchPackage(prices, false, false);
    ASSERT_NE(msg, nullptr);
    // Command id 0x0105 and size 7, both low byte first, then one byte with the match type, 2.
    EXPECT_EQ(Written(msg), (Bytes{0x05, 0x01, 0x07, 0x00, 0x00, 0x00, 0x02}));
    // Building the message clears the stored type, which is what makes the next call return null
    // and the offer be asked only once.
    EXPECT_EQ(prices.PrevPlayedMatchType, 0);
    EXPECT_EQ(BuildMatchPackage(prices, false, false), nullptr);

    ReplyOutcomes out;
    ApplyMatchPackage(*ParseFrame<SC_MatchPackage>(FrameBuilder(262).I32(12).Finish()), out);
    EXPECT_TRUE(out.screenCalls.empty()); // no main menu
    LobbyScreen::set_Instance(&menu);
    // With the menu in place, id 0 still opens nothing. The one call recorded at the end comes
    // from the reply with id 12.
    ApplyMatchPackage(*ParseFrame<SC_MatchPackage>(FrameBuilder(262).I32(0).Finish()), out);
    ApplyMatchPackage(*ParseFrame<SC_MatchPackage>(FrameBuilder(262).I32(12).Finish()), out);
    EXPECT_EQ(game::CallTexts(out.screenCalls), std::vector<std::string>{"MsgBoxDailyackageExt.OpenSafe 12"});
}

TEST_F(GachaShopRepliesTest, TheRefillConfirmSendsItsCategorysRequest)
{
    struct Case
    {
        eShopCategory category;
        Bytes bytes; // empty: no request
        const char* title;
    };
    // Each request is a bare header: two bytes of command id and a size of 6, low byte first. GOLD
    // has neither a refill request nor confirm texts.
    const Case cases[] = {
        {eShopCategory::ST, {0x81, 0x00, 0x06, 0x00, 0x00, 0x00}, "ui_cashshop_st_title"},
        {eShopCategory::BP, {0x82, 0x00, 0x06, 0x00, 0x00, 0x00}, "ui_cashshop_lp_title"},
        {eShopCategory::INVENTORY, {0x85, 0x00, 0x06, 0x00, 0x00, 0x00}, "ui_cashshop_inn_title"},
        {eShopCategory::GOLD, {}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(EnumName(c.category));
        NetMessage* msg = BuildShopRefill(c.category);
        // A null message is compared as empty bytes, which no real message can equal because each
        // has at least its header.
        EXPECT_EQ(msg ? Written(msg) : Bytes{}, c.bytes);
        std::optional<ShopConfirmTexts> texts = ShopConfirmTextsOf(c.category);
        EXPECT_EQ(texts ? std::string(texts->title) : std::string(), c.title ? c.title : "");
    }
    // Gold has its own builder, whose argument follows the header: 6 + 4 bytes give the size 0x0A.
    EXPECT_EQ(Written(BuildBuyGold(3)), Join({{0xB9, 0x00, 0x0A, 0x00, 0x00, 0x00}, I32(3)}));
}
