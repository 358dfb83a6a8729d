// The shop state: which package box opens on its own and in what order, what a fresh shop list
// resets and keeps, the gift box history, the selection ids kept in the per-user preferences, and
// the price records and VIP store counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/core/NeighbourServices.h"
#include "game/player/CashPriceManager.h"
#include "game/player/ScreenServices.h"
#include "game/player/UserPrefs.h"
#include "tests/Support/ScreenCallTexts.h"
#include "tests/game/core/GameCoreTestSupport.h"

namespace
{
using game::CashPriceManager;

// The lobby as the shop state sees it: up or not. The package boxes' calls are recorded by their
// texts in place of the boxes.
class RecordingLobby : public game::LobbyScreen
{
public:
    // Refers to the recorder's shared log instead of holding its own, so a test can read the calls
    // here even when this lobby was never made the current instance. The "no lobby" row depends on
    // that.
    const std::vector<std::string>& calls = screencalls::Recorded();
};

class CashPriceManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override { Reset(); }
    // Reset comes first because it switches call recording on itself. In the other order,
    // recording would still be running after the test.
    void TearDown() override
    {
        Reset();
        screencalls::StopRecordingCalls();
    }
    // Static and self-contained, so table tests can call it between rows as well as from SetUp and
    // TearDown. The preferences are wiped too, since selection ids are read back from them and
    // would outlive a reset of the shop alone.
    static void Reset()
    {
        CashPriceManager::ResetForTests();
        game::ResetScreenServicesForTests();
        // The instance may point at the fixture's lobby member, which dies with the test. Null
        // also serves as the "lobby not up" state that tests start from.
        game::LobbyScreen::set_Instance(nullptr);
        ::PlayerPrefs::DeleteAll();
        screencalls::RecordPackageBoxCalls();
    }
    static CashPriceManager& Shop() { return CashPriceManager::Instance(); }
    // Value-initialised, so the fields a test does not set are zero and two records with the same
    // id differ only in stone.
    static game::BasicCash Price(uint16_t id, uint32_t stone)
    {
        game::BasicCash price{};
        price.id = id;
        price.stone = stone;
        return price;
    }
    RecordingLobby lobby;
};

TEST_F(CashPriceManagerTest, TheFirstOfferThatAppliesOpensItsBoxWhileTheLobbyIsUp)
{
    // The due flag and the expected calls are separate columns because they do not follow from
    // each other: a lone one-year offer opens without being due, and without a lobby an offer is
    // due yet opens nothing.
    struct Case
    {
        const char* name;
        // An offer applies only when both its id and its remaining count are nonzero. Monthly id 0
        // with count 5 is passed over, and so is id 12 with count 0.
        int32_t oneYearId, oneYearCnt, monthlyId, monthlyCnt, bonusId, bonusCnt;
        bool lobbyUp;
        bool due; // IsNeedPackagePopupOpen
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"all three: the one-year box first",
         12,
         1,
         10,
         1,
         20,
         2,
         true,
         true,
         {"MsgBox1YearPackageExt.OpenSafe 12 1000000000"}},
        {"one-year used up: the monthly box",
         12,
         0,
         11,
         1,
         20,
         2,
         true,
         true,
         {"MsgBoxMonthlyPackageExt.OpenSafe 11 2000000000"}},
        {"monthly id 0: the bonus box with its count",
         0,
         0,
         0,
         5,
         20,
         2,
         true,
         true,
         {"MsgBoxBonusPackageExt.OpenSafe 20 3000000000 2"}},
        {"only a one-year offer: not due, yet it opens when asked",
         12,
         1,
         0,
         0,
         0,
         0,
         true,
         false,
         {"MsgBox1YearPackageExt.OpenSafe 12 1000000000"}},
        {"nothing with buys left", 12, 0, 10, 0, 20, 0, true, false, {}},
        {"no lobby: nothing opens", 12, 1, 10, 1, 20, 2, false, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not per row. Without this, the lobby, the recorded calls and
        // the IsPackagePopupOpened flag of the previous row would leak into the next.
        Reset();
        CashPriceManager& shop = Shop();
        shop.OneYearPackageID = c.oneYearId;
        shop.OneYearPackageRemainCnt = c.oneYearCnt;
        // The three end times differ so that the recorded text shows whose time was passed on.
        // Each arrives multiplied by 10,000,000: 100 here becomes 1000000000 in the expected call.
        shop.OneYearPackageEndTime = 100;
        shop.MonthlyPackageID = c.monthlyId;
        shop.MonthlyPackageRemainCnt = c.monthlyCnt;
        shop.MonthlyPackageEndTime = 200;
        shop.BonusPackageID = c.bonusId;
        shop.BonusPackageRemainCnt = c.bonusCnt;
        shop.BonusPackageEndTime = 300;
        if (c.lobbyUp)
            game::LobbyScreen::set_Instance(&lobby);
        EXPECT_EQ(shop.get_IsNeedPackagePopupOpen(), c.due);
        // Called whatever the due flag says: opening looks at the offers and the lobby, and leaves
        // the question of whether it is due to the caller.
        shop.OpenPackagePopup();
        EXPECT_EQ(lobby.calls, c.calls);
        // Once a box has opened on its own in this login, none is due any more.
        shop.IsPackagePopupOpened = true;
        // The offers are still in place here, so the flag alone must turn the answer to false,
        // even for rows that were due a moment ago.
        EXPECT_FALSE(shop.get_IsNeedPackagePopupOpen());
    }
}

TEST_F(CashPriceManagerTest, TheFirstPurchaseFlagRedrawsTheBonusBoxOnlyWithTheLobbyUp)
{
    Shop().set_IsBonusPackageFirstPurchase(true);
    EXPECT_TRUE(Shop().get_IsBonusPackageFirstPurchase());
    // The value is stored without a lobby, but no redraw is asked for.
    EXPECT_TRUE(lobby.calls.empty());
    game::LobbyScreen::set_Instance(&lobby);
    Shop().set_IsBonusPackageFirstPurchase(false);
    EXPECT_FALSE(Shop().get_IsBonusPackageFirstPurchase());
    // Exactly one entry: the change made before the lobby came up is not replayed later, and
    // setting the flag to false redraws as well.
    EXPECT_EQ(lobby.calls, (std::vector<std::string>{"MsgBoxBonusPackageExt.RefreshFirstPurchaseSafe"}));
}

// Everything is first given a value that differs from its cleared state, so a field that Clear
// misses shows up. A new shop field belongs in one of the two groups checked here, reset or kept.
TEST_F(CashPriceManagerTest, ClearResetsTheOffersAndPricesAndKeepsTimesVipGiftBoxFlagAndSelections)
{
    CashPriceManager& shop = Shop();
    shop.PutInData(Price(40, 300));
    shop.IsPackagePopupOpened = true;
    shop.PrevPlayedMatchType = 2;
    shop.BonusPackageID = 20, shop.BonusPackageRemainCnt = 1, shop.BonusPackageEndTime = 50;
    shop.MonthlyPackageID = 10, shop.MonthlyPackageRemainCnt = 1;
    shop.OneYearPackageID = 12, shop.OneYearPackageRemainCnt = 1;
    shop.ThirtyDaysPackageID = 13, shop.ThirtyDaysPackageDay = 4, shop.ThirtyDaysPackageEndTime = 60;
    shop.SuperbPackageID_ForReview = 10, shop.SuperbPackageRemainCnt_ForReview = 1;
    shop.LegendPackageID_ForReview = 11, shop.LegendPackageRemainCnt_ForReview = 1;
    // Any value but 2 would do, because Clear puts this id back to 2 and not to 0 like its
    // neighbours.
    shop.DailyPackageID_ForReview = 7;
    // Reset time 70, with two buys left of product 3. Both are read back after Clear.
    shop.SetVipStoreBuyable(70, {{3, 2}});
    shop.GiftBoxRemainCnt = 4;
    shop.set_IsBonusPackageFirstPurchase(true);
    shop.SetSelectionID(40, 9);

    shop.Clear();
    EXPECT_FALSE(shop.IsPackagePopupOpened);
    EXPECT_EQ(shop.PrevPlayedMatchType, 0);
    for (int32_t value :
         {shop.BonusPackageID, shop.BonusPackageRemainCnt, shop.MonthlyPackageID, shop.MonthlyPackageRemainCnt,
          shop.OneYearPackageID, shop.OneYearPackageRemainCnt, shop.ThirtyDaysPackageID, shop.ThirtyDaysPackageDay,
          shop.SuperbPackageID_ForReview, shop.SuperbPackageRemainCnt_ForReview, shop.LegendPackageID_ForReview,
          shop.LegendPackageRemainCnt_ForReview})
        EXPECT_EQ(value, 0);
    EXPECT_EQ(shop.DailyPackageID_ForReview, 2);
    EXPECT_TRUE(shop.PriceInfoList().empty());
    EXPECT_EQ(shop.GetCashPriceInfo(40), nullptr);
    // Kept.
    EXPECT_EQ(shop.BonusPackageEndTime, 50);
    // End times survive while the ids and counts go to 0, so a nonzero end time does not show that
    // an offer exists. Go by id and count.
    EXPECT_EQ(shop.ThirtyDaysPackageEndTime, 60);
    EXPECT_EQ(shop.VipStoreResetTime, 70);
    EXPECT_EQ(shop.GetVipRemainBuyableCnt(3), 2);
    EXPECT_EQ(shop.GiftBoxRemainCnt, 4);
    EXPECT_TRUE(shop.get_IsBonusPackageFirstPurchase());
    EXPECT_EQ(shop.GetSelectionID(40), 9);
}

TEST_F(CashPriceManagerTest, PriceRecordsAndVipCountsByIdWithTheirDefaults)
{
    CashPriceManager& shop = Shop();
    shop.PutInData(Price(40, 300));
    shop.PutInData(Price(20, 100));
    shop.PutInData(Price(40, 500)); // a newer record of the same product
    ASSERT_NE(shop.GetCashPriceInfo(40), nullptr);
    // The lookup by id answers with the newest record: 300 was stored first for product 40, then
    // 500.
    EXPECT_EQ(shop.GetCashPriceInfo(40)->stone, 500u);
    // An unknown id gives null, so callers have to check before reading a price.
    EXPECT_EQ(shop.GetCashPriceInfo(30), nullptr);
    // The list keeps all the records in arrival order, 40/300, 20/100, 40/500, so code that walks
    // it meets product 40 twice.
    ASSERT_EQ(shop.PriceInfoList().size(), 3u);
    EXPECT_EQ(shop.PriceInfoList()[2].stone, 500u);

    shop.SetVipStoreBuyable(10, {{1, 3}, {2, 0}});
    // This replaces the whole set of counts and does not merge. Product 1 had 3 buys left and is
    // absent here, so it falls back to 0.
    shop.SetVipStoreBuyable(20, {{2, 5}});
    EXPECT_EQ(shop.VipStoreResetTime, 20);
    EXPECT_EQ(shop.GetVipRemainBuyableCnt(1), 0) << "the earlier counts are dropped";
    EXPECT_EQ(shop.GetVipRemainBuyableCnt(2), 5);
    // An id that was never sent reads the same as one used up, 0.
    EXPECT_EQ(shop.GetVipRemainBuyableCnt(99), 0);
}

TEST_F(CashPriceManagerTest, TheGiftBoxHistoryEndsAtTheFirstEmptyType)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> types;
        size_t kept;
    };
    const Case cases[] = {
        {"a gap ends it", {3, 5, 0, 7}, 2},
        {"none opened", {}, 0},
        {"all ten", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10},
    };
    // There is no reset between rows, so the row that keeps nothing also proves that a message
    // replaces the two entries left by the row before it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        brask::Ref<game::SC_UpdateGiftBox> msg = game::SC_UpdateGiftBox::New();
        msg->remain_count = 7;
        // Relative seconds, added to the 1000 passed in as the current time, which makes the
        // cooldown end at 1030.
        msg->remain_second = 30;
        for (size_t i = 0; i < c.types.size(); ++i)
        {
            msg->type[i] = c.types[i];
            // The value encodes the slot. In the gap row the history must be type 3 with 100 and
            // type 5 with 101, while type 7 in the slot after the 0 is dropped.
            msg->value[i] = 100 + static_cast<int32_t>(i);
        }
        Shop().OnUpdateGiftBox(*msg, 1000);
        EXPECT_TRUE(Shop().IsGiftBoxInfoValid);
        EXPECT_EQ(Shop().GiftBoxRemainCnt, 7);
        EXPECT_EQ(Shop().GiftBoxCooldownTm, 1030);
        const auto& history = Shop().GiftBoxHistory();
        ASSERT_EQ(history.size(), c.kept);
        for (size_t i = 0; i < c.kept; ++i)
            EXPECT_EQ(history[i], (CashPriceManager::RewardData{c.types[i], 100 + static_cast<int32_t>(i)}));
    }
}

TEST_F(CashPriceManagerTest, SelectionIdsLiveInThePerUserPreferencesAcrossRuns)
{
    // The handle has to be set before the key is built, because the key is made for the current
    // user.
    game::services::SetUserHandle(77);
    const std::string key = game::UserPrefs::Key("SaveCrystalSelectionID") + "40";
    ASSERT_NE(key.find("77"), std::string::npos) << "the key is the user's";

    Shop().SetSelectionID(40, 3);
    EXPECT_EQ(::PlayerPrefs::GetInt(key, 0), 3);
    EXPECT_EQ(Shop().GetSelectionID(40), 3);

    // A new run reads the stored choice; another user's key does not answer for it.
    CashPriceManager::ResetForTests();
    EXPECT_EQ(Shop().GetSelectionID(40), 3);
    game::services::SetUserHandle(78);
    // The shop is not reset between the two users, so a choice it remembers for user 77 must not
    // be given out to user 78.
    EXPECT_EQ(Shop().GetSelectionID(40), 0);
    game::services::SetUserHandle(77);

    // 0 forgets the choice in both places.
    Shop().SetSelectionID(40, 0);
    EXPECT_FALSE(::PlayerPrefs::HasKey(key));
    EXPECT_EQ(Shop().GetSelectionID(40), 0);

    // Forgetting a product never chosen deletes its key and leaves the others.
    Shop().SetSelectionID(41, 6);
    ::PlayerPrefs::SetInt(game::UserPrefs::Key("SaveCrystalSelectionID") + "42", 8);
    // Product 42 was written straight to the preferences, so the shop has not been told of it.
    // Deleting must not depend on the shop already holding an entry.
    Shop().SetSelectionID(42, 0);
    EXPECT_FALSE(::PlayerPrefs::HasKey(game::UserPrefs::Key("SaveCrystalSelectionID") + "42"));
    EXPECT_EQ(Shop().GetSelectionID(41), 6);
    game::services::SetUserHandle(0);
}
} // namespace
