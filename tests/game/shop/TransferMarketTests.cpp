// The transfer market's view from the market and event scout updates (slots, locks, holds, the
// refresh button, tab selection), the refresh, hold and purchase requests, and the VIP store's
// purchase request, against hand-written bytes and small design-data rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/data/RowLoader.h"
#include "game/messages/CNetConverter.h"
#include "game/player/MatchTables.h"
#include "game/player/ScreenServices.h"
#include "game/shop/ShopState.h"
#include "game/shop/TransferMarket.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/ShopRows.gen.h"
#include "game/tables/TableHolders.h"
#include "tests/Support/PlayerCardWorld.h"
#include "tests/Support/XmlRows.h"
#include "tests/game/core/GameCoreTestSupport.h"

using namespace game;

namespace
{
using Bytes = std::vector<uint8_t>;
using Slot = eTransferMarketSlotState;
using Hold = eTransferMarketHoldState;

// Copies the serialised message into a vector. The length comes from the array itself, so a
// missing or extra byte at the end fails the comparison too.
Bytes BytesOf(const NetMessage* msg)
{
    ByteArray* raw = CNetConverter::ObjectToByteArray(msg);
    const auto* data = static_cast<const uint8_t*>(raw->Data());
    return Bytes(data, data + raw->Length());
}

// Offers 5 (card 5001 at 300 GP), 7 (stone 601 at 500 GP), 8 (an unknown kind 2); no row 6.
using TransferRows = testsupport::XmlRows<Transfer>;
const MatchTables::Lookups kTransferLookups = [] {
    MatchTables::Lookups l{};
    l.transfer = &TransferRows::Find;
    return l;
}();

// Tests the market's rules without a panel: the functions take a message, a time and the view, and
// the tests read the changed view, the returned follow-up request and the collected outcomes.
class TransferMarketTest : public ::testing::Test
{
protected:
    // Runs once before the first test, since the messages and rows made in SetUp and in the tests
    // are scripting objects.
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override
    {
        // Clears before as well as after the test, so state left behind by another suite does not
        // leak in.
        Reset();
        player_world::SetCharacters({{.id = 5001, .number = 5001}, {.id = 5002, .number = 5002}});
        TableHolders::SetItems(KeyRows<Item>(ReadXmlRows(Item::kRowClass, R"(<I><Item It_ID="601"/></I>)")));
        TransferRows::Set(R"(<T><Transfer Trans_ID="5" Trans_CardID="5001" Trans_Price="300" Trans_Type="0"/>
                <Transfer Trans_ID="7" Trans_CardID="601" Trans_Price="500" Trans_Type="1"/>
                <Transfer Trans_ID="8" Trans_CardID="602" Trans_Price="10" Trans_Type="2"/></T>)");
        MatchTables::Install(&kTransferLookups);
    }
    void TearDown() override
    {
        MatchTables::Install(nullptr);
        TransferRows::Clear();
        Reset();
    }
    static void Reset()
    {
        // The shop and player states are reached through shared instances and the paid-refresh
        // choice is a stored preference. All of them outlive a test and have to be cleared by
        // hand.
        player_world::Reset();
        ShopState::ResetForTests();
        ResetScreenServicesForTests();
        ::PlayerPrefs::DeleteAll();
    }
    static SC_TransferUpdate* Update(int32_t slots, std::vector<int32_t> ids, uint8_t hold)
    {
        SC_TransferUpdate* msg = SC_TransferUpdate::New();
        msg->slot = slots;
        for (size_t i = 0; i < ids.size() && i < 5; ++i)
            msg->transfer_id[i] = ids[i];
        msg->hold_slot = hold;
        msg->reload_free = 2;
        // Milliseconds, unlike the season fields below it, which are seconds: 1500 becomes 1.5 s
        // in the view.
        msg->reload_remain_next_refill_time = 1500;
        msg->remain_second = 7200;
        msg->manager_remain_second = 86400;
        msg->season = 12;
        return msg;
    }
    // Returns a reference into the shared shop state, so a tab set through it is the one the next
    // call sees.
    TransferMarketView& view() { return ShopState::Instance().market; }
    PlayerAssetManager& assets() { return PlayerState::Instance().assets; }
};

// The present time in seconds, handed to each call that needs it, so these tests need no fake
// clock.
constexpr double kNow = 1000.0;

TEST_F(TransferMarketTest, RequestsAreTheirHandWrittenBytes)
{
    MissionState season;
    // The event purchase takes the sponsor from entry 1. With two entries it sends that entry's 7;
    // the daily state has just entry 0, so its request carries 0 although that sponsor is 7 as
    // well.
    season.sponsors.resize(2);
    season.sponsors[1].sponsor_id = 7;
    MissionState daily;
    daily.sponsors.resize(1);
    daily.sponsors[0].sponsor_id = 7;
    Vipstore* vip = Vipstore::New();
    vip->set_Vip_category(0x21);
    Select* good = Select::New();
    // Two different bytes show the byte order: 0x0304 is written low byte first, as 04 03 00 00.
    good->set_Sl_id(0x0304);
    struct Case
    {
        const char* name;
        NetMessage* msg;
        // Two bytes of command, four of total length, then four for each field, all low byte
        // first. One field gives 6 + 4 = 10 (0x0A), two give 14 (0x0E), and a bare request is 6.
        Bytes expected;
    };
    const Case cases[] = {
        {"paid refresh", ConfirmPaidTransferReload(), {0x69, 0, 0x0A, 0, 0, 0, 1, 0, 0, 0}},
        {"event scout, season sponsor",
         BuildBuyEventScout(4, season),
         {0x40, 0x01, 0x0E, 0, 0, 0, 4, 0, 0, 0, 7, 0, 0, 0}},
        {"event scout, only the daily sponsor",
         BuildBuyEventScout(4, daily),
         {0x40, 0x01, 0x0E, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}},
        {"VIP store with a selection",
         BuildBuyVipStore(vip, good),
         {0x46, 0x01, 0x0E, 0, 0, 0, 0x21, 0, 0, 0, 0x04, 0x03, 0, 0}},
        {"VIP store without one",
         BuildBuyVipStore(vip, nullptr),
         {0x46, 0x01, 0x0E, 0, 0, 0, 0x21, 0, 0, 0, 0, 0, 0, 0}},
        {"buy slot 2", BuildTransferBuy(2), {0x6D, 0, 0x0A, 0, 0, 0, 2, 0, 0, 0}},
        {"open a slot", BuildTransferSlotPlus(), {0x6B, 0, 0x06, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.msg, nullptr);
        EXPECT_EQ(BytesOf(c.msg), c.expected);
    }
    // Without a store there is no request at all, while a missing selection above is still sent,
    // as 0.
    EXPECT_EQ(BuildBuyVipStore(nullptr, good), nullptr);
    // The menu popup asks for the event scout first.
    const std::vector<NetMessage*> menu = BuildMarketMenuRequests();
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0]->msgBase.msg, MSG_COMMAND::CS_EVENT_SCOUT_INFO);
    EXPECT_EQ(menu[1]->msgBase.msg, MSG_COMMAND::CS_TRANSFER_MARKET);
}

TEST_F(TransferMarketTest, TheRefreshIsFreeAskedOrPaidAsTheChoiceWasMade)
{
    ReplyOutcomes out;
    // With a free refresh left the stored choice plays no part: the request goes out with use type
    // 0 and no box.
    CS_TransferReload* free = BuildTransferReload(1, out);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->usetype, 0);
    EXPECT_TRUE(out.boxes.empty());

    // No free refresh left and never paid: the box asks, its yes sends the paid refresh.
    EXPECT_EQ(BuildTransferReload(0, out), nullptr);
    // The box carries the command its yes stands for, so whoever shows it knows which request to
    // confirm.
    const std::vector<ReplyOutcomes::Box> ask = {{"YN", "ui_transfer_refresh_title", "ui_transfer_refresh", "",
                                                  static_cast<uint16_t>(MSG_COMMAND::CS_TRANSFER_RELOAD), 0}};
    EXPECT_EQ(out.boxes, ask);
    // Asking alone stores nothing. The preference is written when the paid refresh is confirmed,
    // so a player who says no is asked again.
    EXPECT_EQ(::PlayerPrefs::GetInt("UsedCashForTransferSlotRefresh", 0), 0);
    EXPECT_EQ(ConfirmPaidTransferReload()->usetype, 1);
    EXPECT_EQ(::PlayerPrefs::GetInt("UsedCashForTransferSlotRefresh", 0), 1);

    // Once confirmed, a paid refresh goes out without the box.
    out.Clear();
    // The same call with 0 left returned null before; the stored preference is what makes the
    // difference.
    CS_TransferReload* paid = BuildTransferReload(0, out);
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->usetype, 1);
    EXPECT_TRUE(out.boxes.empty());
}

TEST_F(TransferMarketTest, TheHoldCostRoundsTheHoursUpTwice)
{
    // The hours are rounded up, halved and rounded up again: 2.5 becomes 3, then 1.5, then 2; 5.1
    // becomes 6 and costs 3.
    const struct
    {
        double hours;
        int32_t cost;
    } cases[] = {{2.5, 2}, {4.0, 2}, {0.5, 1}, {3.0, 2}, {5.1, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(TransferHoldCost(c.hours), c.cost) << c.hours << " h";
    // The season ends 9000 seconds from now, which is 2.5 hours and so costs 2.
    view().seasonEnd = kNow + 2.5 * 3600;
    EXPECT_EQ(TransferHoldCostAt(view(), kNow), 2);
}

TEST_F(TransferMarketTest, TheNormalTabShowsOffersEmptySlotsAndLocks)
{
    view().tab = eTransferMarketType::NORMAL;
    ReplyOutcomes out;
    // Offers 9 and 11 sit in positions beyond the three open slots, so they are dropped and the
    // slots show as locked. The null result means no further request is due, as the tab was
    // already chosen.
    EXPECT_EQ(ApplyTransferUpdate(*Update(3, {5, 0, 7, 9, 11}, 0), kNow, view(), out), nullptr);
    ASSERT_EQ(view().slots.size(), 5u);
    const struct
    {
        Slot state;
        int32_t transferId;
        int32_t price;
        bool openable;
    } expected[] = {{Slot::AVAILABLE, 5, 300, false},
                    {Slot::EMPTY, 0, 0, false},
                    {Slot::AVAILABLE, 7, 500, false},
                    {Slot::LOCK, 0, 40, true},
                    {Slot::LOCK, 0, 80, false}};
    for (size_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE("slot " + std::to_string(i));
        // Empty and locked slots both have transfer id 0, so the state and not the id tells them
        // apart. For a locked slot the price is the cost of opening it.
        const TransferSlot& slot = view().slots[i];
        EXPECT_EQ(slot.state, expected[i].state);
        EXPECT_EQ(slot.transferId, expected[i].transferId);
        EXPECT_EQ(slot.price, expected[i].price);
        EXPECT_EQ(slot.openable, expected[i].openable);
    }
    // Slot 0 a level-1 card of the row's character, slot 2 a level-1 stone of its item.
    ASSERT_NE(view().slots[0].card, nullptr);
    EXPECT_EQ(view().slots[0].card->get_ID(), 5001);
    EXPECT_EQ(view().slots[0].card->get_Lv(), 1);
    EXPECT_EQ(view().slots[0].stone, nullptr);
    ASSERT_NE(view().slots[2].stone, nullptr);
    EXPECT_EQ(view().slots[2].stone->get_ID(), 601);
    EXPECT_EQ(view().slots[2].stone->get_Lv(), 1);
    // The season, the refresh button and the queued mission notices.
    EXPECT_EQ(view().season, 12);
    EXPECT_DOUBLE_EQ(view().seasonEnd, kNow + 7200);
    EXPECT_DOUBLE_EQ(view().managerSeasonEnd, kNow + 86400);
    EXPECT_EQ(view().reloadFree, 2);
    // 1500 ms after 1000.0 s is 1001.5 s.
    EXPECT_DOUBLE_EQ(view().nextFreeRefill, kNow + 1.5);
    EXPECT_EQ(game::CallTexts(out.screenCalls),
              std::vector<std::string>{"MissionRewardManager.ShowMissionRewardPopup"});
}

TEST_F(TransferMarketTest, HoldStatesFollowTheHeldSlot)
{
    // The held number counts from 1, so 3 means slot2. slot1 has no offer and slot3 is locked, so
    // neither can be held in any case.
    const struct
    {
        uint8_t held;
        Hold slot0, slot1, slot2, slot3;
    } cases[] = {
        {1, Hold::HOLDING, Hold::EMPTY, Hold::EMPTY, Hold::EMPTY},
        {0, Hold::HOLDABLE, Hold::EMPTY, Hold::HOLDABLE, Hold::EMPTY},
        {3, Hold::EMPTY, Hold::EMPTY, Hold::HOLDING, Hold::EMPTY},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("hold_slot " + std::to_string(c.held));
        view().tab = eTransferMarketType::NORMAL;
        ReplyOutcomes out;
        // The view is used again from case to case. The unheld case follows a held one, so it also
        // shows that the offers become holdable again.
        ApplyTransferUpdate(*Update(3, {5, 0, 7, 9, 11}, c.held), kNow, view(), out);
        EXPECT_EQ(view().slots[0].hold, c.slot0);
        EXPECT_EQ(view().slots[1].hold, c.slot1);
        EXPECT_EQ(view().slots[2].hold, c.slot2);
        EXPECT_EQ(view().slots[3].hold, c.slot3);
    }
}

TEST_F(TransferMarketTest, AnOfferWithoutAUsableRowShowsAnEmptySlot)
{
    view().tab = eTransferMarketType::NORMAL;
    ReplyOutcomes out;
    // 6 has no row, 8 an unknown kind.
    ApplyTransferUpdate(*Update(5, {6, 8, 5, 0, 7}, 0), kNow, view(), out);
    EXPECT_EQ(view().slots[0].state, Slot::EMPTY);
    // Nothing is held here, so a real offer would be HOLDABLE; a slot whose row is missing must
    // not get a hold button.
    EXPECT_EQ(view().slots[0].hold, Hold::EMPTY);
    EXPECT_EQ(view().slots[1].state, Slot::EMPTY);
    // Offer 8 has a row, but its kind is neither card nor stone, so nothing is built for it.
    EXPECT_EQ(view().slots[1].card, nullptr);
    // The offers after the two unusable ones are still filled in, so a bad row costs just its own
    // slot.
    EXPECT_EQ(view().slots[2].state, Slot::AVAILABLE);
    EXPECT_EQ(view().slots[4].state, Slot::AVAILABLE);
}

TEST_F(TransferMarketTest, AnUpdateOnAnotherTabTakesOnlyTheSeason)
{
    // The event tab: nothing more.
    view().tab = eTransferMarketType::EVENT;
    ReplyOutcomes out;
    EXPECT_EQ(ApplyTransferUpdate(*Update(3, {5, 0, 7}, 0), kNow, view(), out), nullptr);
    // The offers are left out while the season's end is still taken, because the season counts for
    // both tabs.
    EXPECT_TRUE(view().slots.empty());
    EXPECT_DOUBLE_EQ(view().seasonEnd, kNow + 7200);
    EXPECT_TRUE(out.screenCalls.empty());
    // A panel opened on the event tab asks for the market first; the market's update then selects
    // the event tab and its request goes out.
    NetMessage* first = OpenMarketPanel(eTransferMarketType::EVENT, view());
    EXPECT_EQ(first->msgBase.msg, MSG_COMMAND::CS_TRANSFER_MARKET);
    // Opening does not select the wanted tab. It leaves NONE, and the first answer to arrive sees
    // that and does the turning.
    EXPECT_EQ(view().tab, eTransferMarketType::NONE);
    // The same update gave null a few lines up. On tab NONE it returns the event request instead,
    // which the caller has to send.
    NetMessage* next = ApplyTransferUpdate(*Update(3, {5, 0, 7}, 0), kNow, view(), out);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->msgBase.msg, MSG_COMMAND::CS_EVENT_SCOUT_INFO);
    EXPECT_EQ(view().tab, eTransferMarketType::EVENT);
    EXPECT_TRUE(view().slots.empty());
}

TEST_F(TransferMarketTest, TheEventTabShowsItsOffersOrTheSeasonOff)
{
    SC_EventScoutInfo* msg = SC_EventScoutInfo::New();
    msg->isOpen = true;
    msg->icon = 4;
    msg->remain_second = 600;
    msg->total_second = 3600;
    // The fields are card, price and remaining count: prices run from 100 to 105 and the second
    // offer has none left.
    for (int32_t i = 0; i < 6; ++i)
        msg->list[i] = {5001, 100 + i, i == 1 ? 0 : 1};

    // On tab NONE (a panel opened on the normal tab) the reply selects the normal tab.
    EXPECT_EQ(OpenMarketPanel(eTransferMarketType::NORMAL, view())->msgBase.msg, MSG_COMMAND::CS_EVENT_SCOUT_INFO);
    ReplyOutcomes out;
    NetMessage* next = ApplyEventScoutInfo(*msg, kNow, view(), assets(), out);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->msgBase.msg, MSG_COMMAND::CS_TRANSFER_MARKET);
    EXPECT_EQ(view().tab, eTransferMarketType::NORMAL);
    // The player's open flag and icon are taken from the answer even though the tab it selects is
    // the normal one.
    EXPECT_TRUE(assets().get_IsBossOpen());
    EXPECT_EQ(assets().get_BossPointIcon(), 4);
    // eventEnd is a point in time, 1000 + 600 = 1600, while eventLength keeps the whole duration
    // of 3600 seconds.
    EXPECT_DOUBLE_EQ(view().eventEnd, kNow + 600);
    EXPECT_EQ(view().eventLength, 3600);

    // On the event tab: six offers, the sold-out one marked.
    view().tab = eTransferMarketType::EVENT;
    // The tab is already chosen this time, so the answer fills the slots and asks for nothing
    // more.
    EXPECT_EQ(ApplyEventScoutInfo(*msg, kNow, view(), assets(), out), nullptr);
    ASSERT_EQ(view().slots.size(), 6u);
    EXPECT_EQ(view().slots[0].state, Slot::AVAILABLE_EVENT);
    EXPECT_EQ(view().slots[1].state, Slot::EMPTY_EVENT);
    EXPECT_EQ(view().slots[1].remainCount, 0);
    EXPECT_EQ(view().slots[5].price, 105);
    ASSERT_NE(view().slots[5].card, nullptr);
    EXPECT_EQ(view().slots[5].card->get_ID(), 5001);
    EXPECT_FALSE(view().seasonOff);

    // A closed season: the notice and no offers; the player's flag follows.
    msg->isOpen = false;
    out.Clear();
    // The message still carries its six offers, and the view held them from the call before, so
    // the empty list comes from isOpen alone.
    ApplyEventScoutInfo(*msg, kNow, view(), assets(), out);
    EXPECT_TRUE(view().seasonOff);
    EXPECT_TRUE(view().slots.empty());
    EXPECT_FALSE(assets().get_IsBossOpen());
    EXPECT_EQ(game::CallTexts(out.screenCalls), std::vector<std::string>{"TransferMarketPanel.ShowSeasonOff"});
}
} // namespace
