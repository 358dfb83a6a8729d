// The transfer market screen on the builders' tree, in the grid tests' world with the message
// boxes: an opening's two requests and the tab the first answer turns to, the normal line-up's
// slots (offers, empty and locked slots with their opening prices, the hold states), the event
// offers and the season-off notice, the refresh button's free, asked and remembered paid
// refreshes, and the slots' buy, open and hold buttons. The device clock stands at 2026-12-31
// 10:00.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/core/AppBackButtonManager.h"
#include "game/lobby/FriendListPanel.h"
#include "game/messages/Messages.gen.h"
#include "game/data/RowLoader.h"
#include "game/player/MatchTables.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/shop/TransferMarket.h"
#include "game/tables/TransfersRows.gen.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_TransferHoldBehaviour.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/Support/XmlRows.h"
#include "tests/game/ui-widgets/GridsWorld.h"
#include "tools/content/TransferMarketPanelTree.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"

namespace marketpaneltest
{
namespace
{
using game::eTransferMarketHoldState;
using game::eTransferMarketSlotState;
using game::eTransferMarketType;
using game::MenuFriendListItem;
using game::TransferMarketPanel;
using System::DateTime;
using testsupport::LabelText;

// Device time in ticks. SetUp points DateTime's now at this variable and nothing here moves it
// afterwards, so expected countdown texts can be written as constants.
int64_t s_Clock = 0;

// The requests sent, with the refresh's use type and the purchase's index.
std::vector<std::string>& Sent()
{
    // A static list, because the capture-free lambdas given to ServerLink in SetUp have to reach
    // it without the fixture. It outlives each test, so SetUp clears it.
    static std::vector<std::string> sent;
    return sent;
}
std::vector<std::string>& Receivers()
{
    static std::vector<std::string> receivers;
    return receivers;
}

// Turns a message into a short text that a test can compare. The command id picks the struct to
// cast to, so a case must name the struct that belongs to its id. A command without a case falls
// back to the message's own ToText.
std::string Describe(game::NetMessage* msg)
{
    const auto id = static_cast<game::MSG_COMMAND>(msg->msgBase.msg);
    switch (id)
    {
        case game::MSG_COMMAND::CS_TRANSFER_MARKET: return "market";
        case game::MSG_COMMAND::CS_EVENT_SCOUT_INFO: return "event";
        case game::MSG_COMMAND::CS_TRANSFER_SLOT_PLUS: return "slot plus";
        case game::MSG_COMMAND::CS_TRANSFER_RELOAD:
            // The use type tells the two refreshes apart: "reload 0" is the free one and "reload
            // 1" the paid one.
            return "reload " + std::to_string(static_cast<game::CS_TransferReload*>(msg)->usetype);
        case game::MSG_COMMAND::CS_TRANSFER_BUY:
            // The index counts slots from 0, so buying from the third slot reads "buy 2".
            return "buy " + std::to_string(static_cast<game::CS_TransferBuy*>(msg)->index);
        case game::MSG_COMMAND::CS_TRANSFER_HOLD:
            // Unlike the purchase's index, this one counts from 1, because 0 is taken by the
            // release: holding the third slot reads "hold 3" and letting it go "hold 0".
            return "hold " + std::to_string(static_cast<game::CS_Transfer_Hold*>(msg)->hold_slot);
        case game::MSG_COMMAND::CS_BUY_EVENT_SCOUT:
            return "event buy " + std::to_string(static_cast<game::CS_BuyEventScout*>(msg)->slot);
        default: return msg->msgBase.ToText();
    }
}

// Offers 5 (card 5001 at 300), 7 (stone 601 at 500).
using TransferRows = testsupport::XmlRows<game::Transfer>;
// Value-initialised, so the lookups other than transfer stay null. Install is given the address of
// this object, and its static storage keeps that pointer valid through all the tests.
const game::MatchTables::Lookups kTransferLookups = [] {
    game::MatchTables::Lookups l{};
    l.transfer = &TransferRows::Find;
    return l;
}();

// Puts a real panel and real message boxes on a fake server link, clock and set of tables. A test
// plays the server by calling the panel's OnRecv methods itself, then reads what went out from
// Sent and what the panel shows from its widgets.
class TransferMarketPanelTest : public gridstest::GridsWorld
{
protected:
    void SetUp() override
    {
        // The base world comes up first and goes down last in TearDown, since the objects below
        // are made inside it.
        GridsWorld::SetUp();
        // The clock gets its value before it becomes the time source, so the first read already
        // gives 10:00.
        s_Clock = DateTime::New(2026, 12, 31, 10, 0).get_Ticks();
        System::SetDateTimeNowSource([] { return s_Clock; });
        game::PlayerState::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        // These resets, with the player state and the preferences above, keep one test's leftovers
        // from the next. The remembered paid refresh is a preference, for example, and would
        // otherwise skip the question box.
        game::SimpleComeOutBehaviour::ResetForTests();
        Sent().clear();
        Receivers().clear();
        // Both callbacks answer true and the second one writes the request down, so the panel sees
        // each request as sent while no server is involved.
        game::ServerLink::Install([] { return true; },
                                  [](game::NetMessage* msg, bool) {
                                      Sent().push_back(Describe(msg));
                                      return true;
                                  });
        // Registering and letting go write to the same list, told apart by "reg" and "dereg", so a
        // test can check their order as one sequence.
        game::ServerLink::InstallRegMsgReceiver(
            [](uint16_t cmd, KestoEngine::Object*) { Receivers().push_back("reg " + std::to_string(cmd)); });
        game::ServerLink::InstallReceiverExtras(
            [](uint16_t cmd, KestoEngine::Object*) { Receivers().push_back("dereg " + std::to_string(cmd)); }, nullptr);
        // The stone offer names item 601, so that item needs a row of its own.
        game::TableHolders::SetItems(
            game::KeyRows<game::Item>(game::ReadXmlRows(game::Item::kRowClass, R"(<I><Item It_ID="601"/></I>)")));
        // Trans_Type decides how Trans_CardID is read: with 0 the 5001 is a character's card, with
        // 1 the 601 is an item's stone.
        TransferRows::Set(R"(<T><Transfer Trans_ID="5" Trans_CardID="5001" Trans_Price="300" Trans_Type="0"/>
                <Transfer Trans_ID="7" Trans_CardID="601" Trans_Price="500" Trans_Type="1"/></T>)");
        game::MatchTables::Install(&kTransferLookups);
        back = NewObject("Back")->AddComponent<game::AppBackButtonManager>();
        // Set before the boxes and the panel are built with this maker, so that their buttons get
        // a collider. The refresh test reads the collider's enabled flag to tell whether the
        // button can be pressed.
        maker.onButton = [](KestoEngine::GameObject* button) { button->AddComponent<KestoEngine::BoxCollider>(); };
        boxes = testsupport::NewMsgBoxManager(maker);
        // Built last, when the tables, the link and the message boxes it works with are in place.
        panel = content::marketpanel::TransferMarketPanelTree(maker, NewObject("Level"));
    }
    void TearDown() override
    {
        // The lookups are taken out before the rows they search are cleared.
        game::MatchTables::Install(nullptr);
        TransferRows::Clear();
        game::TableHolders::SetItems(nullptr);
        // The callbacks write to this file's static lists, so they are removed before another
        // suite in the same program runs.
        game::ServerLink::Install(nullptr, nullptr);
        game::ServerLink::InstallRegMsgReceiver(nullptr);
        game::ServerLink::InstallReceiverExtras(nullptr, nullptr);
        game::AppBackButtonManager::ResetForTests();
        game::PlayerState::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        System::SetDateTimeNowSource(nullptr);
        GridsWorld::TearDown();
    }
    // Builds a market answer. slots is the number of opened slots, ids the offers by position with
    // 0 for none, hold the held slot counted from 1 with 0 for none, and free the free refreshes
    // left. The ids have to fit the message's transfer_id array; the tests pass five at most.
    static game::SC_TransferUpdate* Update(int32_t slots, std::vector<int32_t> ids, uint8_t hold, int32_t free)
    {
        game::SC_TransferUpdate* msg = game::SC_TransferUpdate::New();
        msg->slot = slots;
        for (size_t i = 0; i < ids.size(); ++i)
            msg->transfer_id[i] = ids[i];
        msg->hold_slot = hold;
        msg->reload_free = free;
        // This field is in milliseconds, the two after it in seconds. 90 * 60 * 1000 = 5,400,000
        // ms is the 1:30:00 the refresh button shows.
        msg->reload_remain_next_refill_time = 90 * 60 * 1000;
        // 15,000 seconds, so with the clock at 10:00 the season ends at 14:10.
        msg->remain_second = 4 * 3600 + 600;
        msg->manager_remain_second = 86400;
        msg->season = 7;
        return msg;
    }
    // Builds an event answer with six offers priced 100 to 105, the fifth one sold out. The offers
    // are filled in for a closed event too, so a panel that hides them then does so because of
    // isOpen and not because the list is empty.
    static game::SC_EventScoutInfo* Event(bool open)
    {
        game::SC_EventScoutInfo* msg = game::SC_EventScoutInfo::New();
        msg->isOpen = open;
        msg->icon = 2;
        msg->remain_second = 3600;
        msg->total_second = 7200;
        for (int i = 0; i < 6; ++i)
        {
            msg->list[static_cast<size_t>(i)].card_id = 5001;
            msg->list[static_cast<size_t>(i)].price = 100 + i;
            msg->list[static_cast<size_t>(i)].remain_count = i == 4 ? 0 : 2;
        }
        return msg;
    }
    // Counts from 0. The normal market uses slots 0 to 4 of this list, the event market 0 to 5.
    MenuFriendListItem* Slot(int i) { return (*panel->m_PlayerListItems)[static_cast<size_t>(i)].Get(); }
    // The active child of the slot's state parent ("-" when none).
    static std::string ActiveChild(KestoEngine::GameObject* parent)
    {
        std::string shown = "-";
        brask::Ref<KestoEngine::Transform> tr = parent->get_transform();
        for (int32_t i = 0; i < tr->get_childCount(); ++i)
        {
            brask::Ref<KestoEngine::Transform> child = tr->GetChild(i);
            brask::Ref<KestoEngine::GameObject> go = child->get_gameObject();
            // Reads the child's own flag, so a hidden parent does not change the result. If two
            // children were on, the last one's name would be returned.
            if (go->get_activeSelf())
                shown = go->get_name()->ToUTF8();
        }
        return shown;
    }
    // Opens on the normal tab and answers both requests.
    void OpenNormal(game::SC_TransferUpdate* update)
    {
        panel->Open(true, eTransferMarketType::NORMAL, true);
        // This answer has to come before the market's: it turns the panel from no tab to the
        // normal one, and the update that follows then finds the tab on which it draws its slots.
        panel->OnRecv_SC_EventScoutInfo(Event(true));
        panel->OnRecv_SC_TransferUpdate(update);
    }

    testsupport::RuntimeBoxMaker maker;
    game::AppBackButtonManager* back = nullptr;
    game::MsgBoxManager* boxes = nullptr;
    TransferMarketPanel* panel = nullptr;
};

// The receiver callbacks are given the command as a number, so the expected entries are put
// together from the same numbers.
const std::string kUpdate = std::to_string(static_cast<int>(game::MSG_COMMAND::SC_TRANSFER_UPDATE));
const std::string kEvent = std::to_string(static_cast<int>(game::MSG_COMMAND::SC_EVENT_SCOUT_INFO));

TEST_F(TransferMarketPanelTest, AnOpeningAsksForTheOtherMarketFirstAndItsAnswerTurnsToTheWantedTab)
{
    struct Case
    {
        eTransferMarketType wanted;
        std::vector<std::string> first;
        // Holds the whole list after the first answer, the first request included, because Sent is
        // not cleared between the two checks.
        std::vector<std::string> then;
    };
    const Case cases[] = {
        {eTransferMarketType::NORMAL, {"event"}, {"event", "market"}},
        {eTransferMarketType::EVENT, {"market"}, {"market", "event"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.wanted));
        Sent().clear();
        // The second case opens the panel again while it is still open on the normal tab from the
        // first one.
        panel->Open(true, c.wanted, true);
        EXPECT_EQ(Sent(), c.first);
        // No tab is chosen until the first answer arrives. In the second case this also shows that
        // opening drops the tab left by the first.
        EXPECT_EQ(panel->m_CurType, eTransferMarketType::NONE);
        // The answer fed here is the one to the request that just went out, so it belongs to the
        // market that was not wanted.
        if (c.wanted == eTransferMarketType::NORMAL)
            panel->OnRecv_SC_EventScoutInfo(Event(true));
        else
            panel->OnRecv_SC_TransferUpdate(Update(3, {5}, 0, 1));
        EXPECT_EQ(Sent(), c.then);
        EXPECT_EQ(panel->m_CurType, c.wanted);
        EXPECT_TRUE(panel->get_gameObject()->get_activeSelf());
        zunda::UICheckbox* tab = c.wanted == eTransferMarketType::NORMAL ? panel->m_NormalScoutRadioBtn.Get()
                                                                         : panel->m_EventScoutRadioBtn.Get();
        EXPECT_TRUE(tab->get_isChecked());
        EXPECT_EQ(panel->m_NormalCntsObj->get_activeSelf(), c.wanted == eTransferMarketType::NORMAL);
        EXPECT_EQ(panel->m_EventCntsObj->get_activeSelf(), c.wanted == eTransferMarketType::EVENT);
        // The first answer still gave its season.
        EXPECT_TRUE(c.wanted == eTransferMarketType::NORMAL ? panel->get_EndTimeForEvent().has_value()
                                                            : panel->get_EndTime().has_value());
    }
}

TEST_F(TransferMarketPanelTest, TheNormalLineUpDrawsOffersEmptyAndLockedSlotsWithTheirPrices)
{
    // Three slots are open, holding offer 5, nothing and offer 7. The last two positions lie
    // beyond the open count, so they are locked and not merely empty.
    OpenNormal(Update(3, {5, 0, 7, 0, 0}, 0, 2));
    struct Row
    {
        const char* state;
        const char* hold;
        bool stone;
        std::string cost; // the shown cost label of the state
        // Slots open one after another: the first locked one, at 40, has its button enabled, and
        // the one after it, at 80, has to wait.
        bool openable;
    };
    const Row rows[] = {
        {"AVAILABLE", "HOLDABLE", false, "300", false}, {"EMPTY", "EMPTY", false, "", false},
        {"AVAILABLE", "HOLDABLE", true, "500", false},  {"LOCK", "EMPTY", false, "40", true},
        {"LOCK", "EMPTY", false, "80", false},
    };
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        MenuFriendListItem* slot = Slot(i);
        ASSERT_TRUE(slot->get_gameObject()->get_activeSelf());
        EXPECT_EQ(slot->Index, i);
        EXPECT_EQ(ActiveChild(slot->m_AdditionalInfoObj.Get()), rows[i].state);
        EXPECT_EQ(ActiveChild(slot->m_HoldInfoObj.Get()), rows[i].hold);
        EXPECT_EQ(slot->m_StoneInfoObj->get_activeSelf(), rows[i].stone);
        // The cost labels belong to different state objects, so each is read just in the state
        // that shows it.
        if (std::string(rows[i].state) == "AVAILABLE")
        {
            EXPECT_EQ(LabelText(slot->m_BuyCostLabel.Get()), rows[i].cost);
            // A stone offer leaves CardInfo null, which is why the owner check below is guarded.
            EXPECT_EQ(slot->CardInfo != nullptr, !rows[i].stone);
            if (slot->CardInfo != nullptr)
            {
                // A card on offer is not yet the player's, so it carries no owner.
                EXPECT_EQ(slot->CardInfo->get_CardOwner(), game::eINVENCARD_OWN::NONE);
            }
        }
        if (std::string(rows[i].state) == "LOCK")
        {
            EXPECT_EQ(LabelText(slot->m_OpenCostLabel.Get()), rows[i].cost);
            EXPECT_EQ(slot->m_OpenSlotBtn->get_isEnabled(), rows[i].openable);
        }
        // The hold's countdown runs against the season's end.
        EXPECT_TRUE(slot->get_EndTime().has_value());
    }
    EXPECT_FALSE(Slot(5)->get_gameObject()->get_activeSelf()) << "the normal market has five slots";
    EXPECT_EQ(panel->m_TransferMarketRefresh->get_RefreshFreeCnt(), 2);
    // The text comes from the update's 5,400,000 ms and is exact because the clock has not moved
    // since.
    EXPECT_EQ(LabelText(panel->m_TransferMarketRefresh->m_TimeLabel.Get()), "1:30:00");
    for (game::SimpleComeOutBehaviour* part : *panel->m_ComeOutObjList)
        EXPECT_TRUE(part->IsOpen);
}

TEST_F(TransferMarketPanelTest, AHeldOfferHidesItsBuyButtonAndTakesTheOtherOffersHoldButtons)
{
    struct Case
    {
        // Counts from 1: 1 is the first slot and 3 the third, the two slots that carry offers in
        // this line-up.
        uint8_t hold;
        const char* first;
        const char* third;
        bool firstBuyShown;
    };
    const Case cases[] = {
        {0, "HOLDABLE", "HOLDABLE", true},
        {1, "HOLDING", "EMPTY", false},
        {3, "EMPTY", "HOLDING", true},
    };
    panel->Open(true, eTransferMarketType::NORMAL, true);
    panel->OnRecv_SC_EventScoutInfo(Event(true));
    // The panel is opened once and each update lands on the line-up drawn before it, so the cases
    // also check that an earlier hold is undone: the first slot's buy button comes back when the
    // hold moves from 1 to 3.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.hold));
        // Both offers have the same id 5 on purpose. With hold 1 the first slot is HOLDING and the
        // third is not, so the hold goes by position and not by offer.
        panel->OnRecv_SC_TransferUpdate(Update(5, {5, 0, 5, 0, 0}, c.hold, 1));
        EXPECT_EQ(ActiveChild(Slot(0)->m_HoldInfoObj.Get()), c.first);
        EXPECT_EQ(ActiveChild(Slot(2)->m_HoldInfoObj.Get()), c.third);
        EXPECT_EQ(ActiveChild(Slot(4)->m_AdditionalInfoObj.Get()), "EMPTY") << "five open slots: none locked";
        for (KestoEngine::GameObject* hidden : *Slot(0)->m_OnHoldHidingObjs)
            EXPECT_EQ(hidden->get_activeSelf(), c.firstBuyShown);
    }
}

TEST_F(TransferMarketPanelTest, TheEventTabShowsSixOffersOrTheSeasonOffNotice)
{
    panel->Open(true, eTransferMarketType::EVENT, true);
    // The market's answer comes first here, as this opening asked for it first. It turns the panel
    // to the event tab, where the next answer can draw.
    panel->OnRecv_SC_TransferUpdate(Update(3, {5}, 0, 1));
    panel->OnRecv_SC_EventScoutInfo(Event(true));
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        MenuFriendListItem* slot = Slot(i);
        ASSERT_TRUE(slot->get_gameObject()->get_activeSelf());
        // The fifth offer was sent with a remaining count of 0, which makes it sold out and not
        // absent.
        EXPECT_EQ(ActiveChild(slot->m_AdditionalInfoObj.Get()), i == 4 ? "EMPTY_EVENT" : "AVAILABLE_EVENT");
        EXPECT_EQ(ActiveChild(slot->m_HoldInfoObj.Get()), "EMPTY");
        // Event offers cannot be held, so their slots get no end time, while those of the normal
        // market do.
        EXPECT_FALSE(slot->get_EndTime().has_value());
        // The sold-out slot is checked as well: it keeps its card.
        ASSERT_NE(slot->CardInfo, nullptr);
        if (i != 4)
        {
            EXPECT_EQ(LabelText(slot->m_EventBuyCostLabel.Get()), std::to_string(100 + i));
            EXPECT_EQ(LabelText(slot->m_EventRemainCntLabel.Get()), "2");
        }
    }
    EXPECT_FALSE(panel->m_SeasonOffObj->get_activeSelf());
    EXPECT_TRUE(panel->m_EventSliderTime->get_gameObject()->get_activeSelf());

    // Opened while no event runs: the notice shows, the offers and the event's bar do not.
    panel->Open(true, eTransferMarketType::EVENT, true);
    panel->OnRecv_SC_TransferUpdate(Update(3, {5}, 0, 1));
    // The message still lists six offers and the slots were drawn a moment ago, so both the notice
    // and the hidden slots follow from the closed flag.
    panel->OnRecv_SC_EventScoutInfo(Event(false));
    EXPECT_TRUE(panel->m_SeasonOffObj->get_activeSelf());
    EXPECT_FALSE(panel->m_EventSliderTime->get_gameObject()->get_activeSelf());
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(Slot(i)->get_gameObject()->get_activeSelf()) << i;
}

TEST_F(TransferMarketPanelTest, ARefreshIsFreeWhileAnyIsLeftAndAPaidOneIsAskedOnlyOnce)
{
    OpenNormal(Update(3, {5}, 0, 1));
    // Drops the opening's two requests, so the list below holds just what the button sent.
    Sent().clear();
    panel->OnClickRefreshBtn();
    EXPECT_EQ(Sent(), std::vector<std::string>{"reload 0"});
    game::SC_TransferReload* ok = game::SC_TransferReload::New();
    // This answer brings no offers. They come with the update after it, and the button stays off
    // from one to the other.
    panel->OnRecv_SC_TransferReload(ok);
    EXPECT_FALSE(panel->m_TransferMarketRefresh->m_RefreshBtn->GetComponent<KestoEngine::BoxCollider>()->get_enabled())
        << "the button waits for the new line-up";
    // Offer 7 replaces 5 and the free count falls to 0, which also turns the button to its paid
    // form.
    panel->OnRecv_SC_TransferUpdate(Update(3, {7}, 0, 0));
    EXPECT_FALSE(panel->m_TransferMarketRefresh->m_RefreshBtn->GetComponent<KestoEngine::BoxCollider>()->get_enabled())
        << "a new line-up over the shown one rests the button";
    // Two seconds of frames outlast the rest. The test does not pin down the exact length, just
    // that it is over by then.
    RunFor(2.0);
    EXPECT_TRUE(panel->m_TransferMarketRefresh->m_RefreshBtn->GetComponent<KestoEngine::BoxCollider>()->get_enabled());
    EXPECT_TRUE(panel->m_TransferMarketRefresh->m_CashObj->get_activeSelf());

    // None left: the box asks, and nothing goes out before its yes.
    Sent().clear();
    // With no free refresh left and the preference still unset, the press opens a box in place of
    // sending.
    panel->OnClickRefreshBtn();
    EXPECT_TRUE(Sent().empty());
    ASSERT_TRUE(boxes->MsgBoxYN->get_gameObject()->get_activeSelf());
    EXPECT_EQ(testsupport::TitleText(boxes->MsgBoxYN.Get()), "ui_transfer_refresh_title");
    // The yes does two things: it sends the paid refresh and stores the preference that lets later
    // ones skip the box.
    boxes->MsgBoxYN->OnClickYesBtn();
    EXPECT_EQ(Sent(), std::vector<std::string>{"reload 1"});
    EXPECT_EQ(::PlayerPrefs::GetInt(game::TransferMarketRules::UsedCashPref, 0), 1);

    // Remembered: the next paid refresh goes out at once.
    Sent().clear();
    // The handler is called directly, so this press does not depend on the collider's state.
    panel->OnClickRefreshBtn();
    EXPECT_EQ(Sent(), std::vector<std::string>{"reload 1"});
    EXPECT_FALSE(boxes->MsgBoxYN->get_gameObject()->get_activeSelf());
}

TEST_F(TransferMarketPanelTest, TheSlotsButtonsAskFirstAndSendTheirRequests)
{
    // The slot numbers in the cases refer to this line-up: a card in 0, a stone in 2 and the first
    // locked slot in 3.
    OpenNormal(Update(3, {5, 0, 7, 0, 0}, 0, 1));
    struct Case
    {
        int slot;
        // A pointer to the button's handler lets one loop press different buttons on different
        // slots.
        void (MenuFriendListItem::*press)();
        const char* title;
        std::string sent;
    };
    // Card and stone share a handler and a request but ask under different titles. Opening a slot
    // sends no index.
    const Case cases[] = {
        {0, &MenuFriendListItem::OnClickBuyBtn, "ui_transfer_player_recruit_title", "buy 0"},
        {2, &MenuFriendListItem::OnClickBuyBtn, "ui_transfer_stone_recruit_title", "buy 2"},
        {3, &MenuFriendListItem::OnClickOpenSlotBtn, "ui_transfer_add_slot_title", "slot plus"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sent);
        Sent().clear();
        (Slot(c.slot)->*c.press)();
        // The press alone sends nothing; the request waits for the yes.
        EXPECT_TRUE(Sent().empty());
        ASSERT_TRUE(boxes->MsgBoxYN->get_gameObject()->get_activeSelf());
        EXPECT_EQ(testsupport::TitleText(boxes->MsgBoxYN.Get()), c.title);
        boxes->MsgBoxYN->OnClickYesBtn();
        EXPECT_EQ(Sent(), std::vector<std::string>{c.sent});
    }

    // The hold box holds the slot's offer (1-based); the release asks for slot 0.
    game::MsgBoxYN_TransferHoldBehaviour* hold = boxes->MsgBoxYN_TransferHold.Get();
    // Slot 2 counted from 1 gives 3. No update arrives between the two presses, so what is sent
    // depends on which handler opened the box.
    const std::pair<void (MenuFriendListItem::*)(), std::string> holds[] = {
        {&MenuFriendListItem::OnClickHoldBtn, "hold 3"}, {&MenuFriendListItem::OnClickUnHoldBtn, "hold 0"}};
    for (const auto& [press, sent] : holds)
    {
        Sent().clear();
        (Slot(2)->*press)();
        ASSERT_TRUE(hold->get_gameObject()->get_activeSelf());
        hold->OnClickYesBtn();
        EXPECT_EQ(Sent(), std::vector<std::string>{sent});
    }
}

TEST_F(TransferMarketPanelTest, ClosingLetsGoOfBothAnswersAndSlidesEveryPartOut)
{
    OpenNormal(Update(3, {5}, 0, 1));
    // Forgets the registrations made while opening, so that just the closing's own calls are
    // compared.
    Receivers().clear();
    panel->Open(false, eTransferMarketType::NORMAL, true);
    // Comparing whole lists checks the order too: the market's receiver is let go before the
    // event's, and nothing else is.
    EXPECT_EQ(Receivers(), (std::vector<std::string>{"dereg " + kUpdate, "dereg " + kEvent}));
    EXPECT_FALSE(panel->m_IsOpen);
    for (game::SimpleComeOutBehaviour* part : *panel->m_ComeOutObjList)
        EXPECT_FALSE(part->IsOpen);
}
} // namespace
} // namespace marketpaneltest
