// The lobby's shop on the builders' tree, in the grid tests' world with the message boxes: the
// category menu's slide and back key, the buttons that do nothing while it is in, the crystal,
// gold and match pages with their items, the gold sale's countdown and its end, the guest's
// question, the purchase-terms bar and the date test. The device clock stands at 2026-12-31 10:00.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Runtime/GameCode/CallDelayed.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/OptionManager.h"
#include "game/core/Util.h"
#include "game/messages/Messages.gen.h"
#include "game/network/NetworkManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/tables/ShopRows.gen.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/messages/LoginAnswerFrames.h"
#include "tests/game/shop/ServerLinkRecorder.h"
#include "tests/game/ui-widgets/GridsWorld.h"
#include "tools/content/ShopSubMenuTree.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UITweener.h"

namespace
{
using game::eSHOPPAGE;
using game::ShopSubMenu;
using System::DateTime;
using testsupport::LabelText;

// Device time in ticks of 100 ns, 10,000,000 to the second. It has static storage because the
// clock source installed in SetUp is a lambda without captures, and Run moves it on.
int64_t s_Now = 0;
// Bytes that RecvFrame exposes as the receive buffer. Assigning a new frame may free the old
// storage, so a pointer handed out earlier must not be used after that.
std::vector<uint8_t> s_Frame;

// Reads s_Frame at the moment of the call, so a test must fill s_Frame before it calls a reply
// handler that looks at the buffer.
const uint8_t* RecvFrame(size_t& length)
{
    length = s_Frame.size();
    return s_Frame.data();
}

// Sets just the id, the amount of gold and the price in crystals; the row's other columns stay as
// New leaves them.
game::Gold* GoldRow(int32_t id, int32_t number, int32_t price)
{
    game::Gold* row = game::Gold::New();
    row->set_Gold_id(id);
    row->set_Gold_number(number);
    row->set_Gold_price(price);
    return row;
}

// Each test gets its own fixture object and menu, but the managers behind them are process-wide.
// NetworkManager, PlayerState and OptionManager are therefore reset both before and after a test,
// so that neither an earlier suite nor a later one shares their state.
class ShopSubMenuTest : public gridstest::GridsWorld
{
protected:
    void SetUp() override
    {
        GridsWorld::SetUp();
        // The time is set before the source is installed; otherwise the first reader of the clock
        // would get tick 0.
        s_Now = DateTime::New(2026, 12, 31, 10, 0).get_Ticks();
        System::SetDateTimeNowSource([] { return s_Now; });
        // The connection installs itself in the link when it wakes; the test's recorders replace it.
        game::NetworkManager::ResetForTests();
        game::NetworkManager::get_Instance();
        shoptest::InstallServerLinkRecorder(&RecvFrame);
        game::PlayerState::ResetForTests();
        game::Singleton<game::OptionManager>::ResetForTests();
        game::SimpleComeOutBehaviour::ResetForTests();
        // The back-button and box managers are made before the menu. The tests then check the
        // menu's registration with the first and the boxes it raises in the second.
        back = NewObject("Back")->AddComponent<game::AppBackButtonManager>();
        boxes = testsupport::NewMsgBoxManager(maker);
        KestoEngine::GameObject* root = NewObject("Lobby");
        menu = content::shopmenu::ShopSubMenuTree(maker, root, maker.Object("MatchItem", root, false));
    }
    void TearDown() override
    {
        shoptest::UninstallServerLinkRecorder();
        game::NetworkManager::ResetForTests();
        game::MsgBoxManager::ResetForTests();
        game::AppBackButtonManager::ResetForTests();
        game::PlayerState::ResetForTests();
        game::Singleton<game::OptionManager>::ResetForTests();
        // Takes the test's clock out again, so code run after this fixture no longer reads the
        // frozen s_Now.
        System::SetDateTimeNowSource(nullptr);
        GridsWorld::TearDown();
    }
    // Game frames with the fixed step's coroutines, for `seconds`.
    void Run(double seconds)
    {
        // `now` is the grid world's own time in seconds, which has to advance within the loop for
        // it to end. The small tolerance keeps rounding in the summed frame times from adding one
        // frame too many.
        const double end = now + seconds;
        while (now < end - 1e-9)
        {
            // The device clock moves before the frame, so code run in the frame already sees the
            // new time. 10,000,000 / 60 is cut to 166,666 ticks, so 60 frames give 9,999,960
            // ticks, 4 microseconds short of a second. Tests should leave a margin around an
            // expected moment instead of landing exactly on it.
            s_Now += static_cast<int64_t>(10000000.0 / 60.0);
            GameFrame();
            GetDelayedCallManager().Update(DelayedCallMode::FixedStep);
        }
    }
    // The tweener that moves the category list. Opening and closing share it, so its method and
    // duration tell which slide was set up last.
    zunda::UITweener* Slide() { return menu->m_ContentTwList->get_Item(0); }
    // Reads the names from the grid's children in child order, so a comparison checks the number
    // of items, their order and that no earlier item is left.
    std::vector<std::string> Items()
    {
        std::vector<std::string> names;
        KestoEngine::Transform* grid = menu->m_BuyCashPageGrid->get_transform();
        for (int32_t i = 0; i < grid->get_childCount(); ++i)
            names.push_back(grid->GetChild(i)->get_gameObject()->get_name()->ToUTF8());
        return names;
    }
    // The gold sale from `startSec` to `endSec` seconds around now (server and device clocks agree).
    void GoldSale(double startSec, double endSec)
    {
        // The times are offsets from the test clock: GoldSale(-60, 2) began a minute ago and ends
        // in two seconds. The sale is appended, so a test that sets up several must clear
        // EventDateList between them.
        game::EventDate sale;
        sale.EventDateInfo.list_num = static_cast<int32_t>(game::eSCHEDULE::GOLDSALE);
        sale.StartTime = DateTime::get_Now().AddSeconds(startSec);
        sale.EndTime = DateTime::get_Now().AddSeconds(endSec);
        game::PlayerAssetManager::get_Instance().EventDateList.push_back(sale);
    }

    testsupport::RuntimeBoxMaker maker;
    game::AppBackButtonManager* back = nullptr;
    game::MsgBoxManager* boxes = nullptr;
    ShopSubMenu* menu = nullptr;
};

TEST_F(ShopSubMenuTest, TheCategoryMenuSlidesOutOnceAndInAgainWithTheBackKey)
{
    KestoEngine::Transform* caption =
        menu->m_CategoryListObj->get_transform()->Find(brask::String::New("Content/BtnCash/Caption/Label"));
    // An assertion that ends the test here, since the next check goes through the pointer.
    ASSERT_NE(caption, nullptr);
    // A static label: it prints the key's text ("Crystals") once it starts.
    EXPECT_EQ(LabelText(caption->get_gameObject()->GetComponent<zunda::UILabel>()), "<@ui_shop_menu_stones>");
    menu->Open(true);
    EXPECT_TRUE(menu->m_CategoryListObj->get_activeSelf());
    EXPECT_TRUE(back->IsHaveObject(menu));
    EXPECT_EQ(Slide()->method, zunda::UITweener::Method::BounceIn);
    EXPECT_FLOAT_EQ(Slide()->duration, 0.25f);
    // Half a second outlasts both the 0.25 s opening slide and the 0.1 s closing one.
    Run(0.5);
    EXPECT_FALSE(Slide()->get_enabled()) << "the opening slide has ended";
    menu->Open(true);
    // The tweener switched itself off at the end of its slide, so finding it still off shows that
    // the second Open did not start it again.
    EXPECT_FALSE(Slide()->get_enabled()) << "opening an open menu replays nothing";

    menu->AppBackButtonClick();
    // The shown state drops at once with the back key, while the list object stays active until
    // the closing slide is over. Code that asks whether the menu is open must use get_IsShow, not
    // the object's active state.
    EXPECT_FALSE(menu->get_IsShow());
    EXPECT_EQ(Slide()->method, zunda::UITweener::Method::EaseOut);
    EXPECT_FLOAT_EQ(Slide()->duration, 0.1f);
    EXPECT_TRUE(menu->m_CategoryListObj->get_activeSelf()) << "until the closing slide ends";
    Run(0.5);
    EXPECT_FALSE(menu->m_CategoryListObj->get_activeSelf());
    EXPECT_FALSE(back->IsHaveObject(menu));
}

TEST_F(ShopSubMenuTest, CategoryButtonsDoNothingWhileTheMenuIsIn)
{
    // The menu has not been opened since SetUp, so these clicks must have no effect: no request,
    // no page and no box.
    menu->OnClickMatchBtn();
    menu->OnClickVipBtn();
    menu->OnClickSTBtn();
    EXPECT_TRUE(shoptest::Sent().empty());
    EXPECT_FALSE(menu->m_BuyCashPageObj->get_activeSelf());
    EXPECT_FALSE(boxes->MsgBoxYN_Shop->get_gameObject()->get_activeSelf());

    menu->Open(true);
    menu->OnClickSTBtn();
    EXPECT_TRUE(boxes->MsgBoxYN_Shop->get_gameObject()->get_activeSelf()) << "the stamina confirmation";
    menu->OnClickVipBtn();
    EXPECT_FALSE(menu->get_IsShow());
    // The whole list is compared, so this also shows that the stamina button only opened its
    // confirmation and sent nothing itself.
    EXPECT_EQ(shoptest::Sent(), std::vector<std::string>{"[MsgBase: msg=CS_VIP_STORE_BUYABLE, size=6]"});
}

// The match page asks for the list and builds one item per offer; its back closes it and gives up
// the reply.
TEST_F(ShopSubMenuTest, TheMatchPageListsTheServersOffers)
{
    menu->Open(true);
    menu->OnClickMatchBtn();
    EXPECT_EQ(menu->get_ShopPage(), eSHOPPAGE::MATCH);
    EXPECT_FALSE(menu->get_IsShow());
    EXPECT_TRUE(menu->m_BuyCashPageObj->get_activeSelf());
    EXPECT_EQ(shoptest::Sent(), std::vector<std::string>{"[MsgBase: msg=CS_SHOP_MATCH_LIST, size=6]"});
    EXPECT_EQ(LabelText(menu->m_LabelMatchShopTitle.Get()), "ui_cashshop_quest_main_title");

    FrameBuilder b(272);
    // The count comes first, then one record per offer with seven fields, 19 bytes by their widths
    // (4+4+1+1+4+1+4). The count must agree with the records that follow it.
    b.I32(2);
    b.I32(1).I32(501).U8(5).U8(1).I32(30).U8(3).I32(0);
    b.I32(2).I32(502).U8(5).U8(2).I32(30).U8(4).I32(60);
    s_Frame = b.Finish();
    // The handler is called directly, without going through the registered receiver. s_Frame is
    // assigned first because the link's receive hook serves the same bytes the message is parsed
    // from.
    menu->OnRecv_SC_ShopMatch_List(ParseFrame<game::SC_ShopMatch_List>(s_Frame), game::SC_ShopMatch_List::kPackedSize);
    EXPECT_EQ(Items(), (std::vector<std::string>{"CashListItem0", "CashListItem1"}));
    EXPECT_FLOAT_EQ(menu->m_BuyCashPageGrid->cellWidth, ShopSubMenu::C_MATCH_WIDTH);
    EXPECT_FLOAT_EQ(menu->m_BuyCashPageGrid->get_transform()->get_localPosition().x, ShopSubMenu::kMatchGridX);
    EXPECT_TRUE(menu->m_CashList->IsOpen);

    // A second list replaces the first.
    FrameBuilder empty(272);
    // A count of zero with no records: an empty list is a valid answer and must clear the page.
    empty.I32(0);
    s_Frame = empty.Finish();
    menu->OnRecv_SC_ShopMatch_List(ParseFrame<game::SC_ShopMatch_List>(s_Frame), game::SC_ShopMatch_List::kPackedSize);
    // No frame runs between the reply and this check, so the old items must have left the grid by
    // the time the handler returns. Removal put off to the end of the frame would leave them among
    // the children here.
    EXPECT_TRUE(Items().empty());

    menu->OnClickBackBtn();
    const std::string cmd = std::to_string(static_cast<int>(game::MSG_COMMAND::SC_SHOP_MATCH_LIST));
    // Exactly one registration and one release: the two replies in between neither register again
    // nor release a second time.
    EXPECT_EQ(shoptest::Receivers(), (std::vector<std::string>{"reg " + cmd, "dereg " + cmd}));
    EXPECT_FALSE(menu->m_CashList->IsOpen);
}

// The crystal page opens once the store is ready; a guest is asked to bind the account every
// time; the terms bar shows, and leaves with the page.
TEST_F(ShopSubMenuTest, TheCrystalPageAsksAGuestEveryTime)
{
    game::PlayerAssetManager::get_Instance().AssetInfo().IsGuest = true;
    game::MsgBox2BtnBehaviour* question = boxes->MsgBox2Btn_dovra.Get();
    // The second pass is the point of the test: a question remembered as already asked would not
    // show again.
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        menu->OpenBuyCashPage();
        EXPECT_EQ(menu->get_ShopPage(), eSHOPPAGE::CASH);
        EXPECT_TRUE(question->get_gameObject()->get_activeSelf());
        EXPECT_EQ(LabelText(question->m_DescLabel.Get()), "login_guest_purchase");
        EXPECT_EQ(LabelText(menu->m_LabelTitle.Get()), "ui_cashshop_chrono_title");
        EXPECT_TRUE(menu->m_BottomNoticeBar->get_gameObject()->get_activeSelf());
        question->OnClick1stBtn();
        EXPECT_FALSE(question->get_gameObject()->get_activeSelf());
        // Back hides the terms bar at once, but the page object stays active until the list has
        // slid out, hence the half second run before the page is checked.
        menu->OnClickBackBtn();
        EXPECT_FALSE(menu->m_BottomNoticeBar->get_gameObject()->get_activeSelf());
        Run(0.5);
        EXPECT_FALSE(menu->m_BuyCashPageObj->get_activeSelf()) << "the page goes with the list's slide";
    }
}

// One sale window and what the gold page should show for it; `remain` is compared only for the
// cases that count down.
struct SaleCase
{
    const char* name;
    double start, end; // seconds around now
    bool counting;
    std::string remain;
};

// A sale counts down only strictly inside its window, by server time.
TEST_F(ShopSubMenuTest, TheGoldSaleCountsDownOnlyInsideItsWindow)
{
    // The clock stands still here, as no frames are run. The 30 spare seconds keep the remaining
    // time off a unit's edge: 432,030 s is five days and a bit, giving the text for days, and
    // 3,570 s is under an hour, giving the one for minutes. "ends now" puts the end exactly on the
    // current time, which no longer counts as inside.
    const SaleCase cases[] = {
        {"five days left", -3600, 5 * 86400 + 30, true, "ui_cashshop_gold_sale_period_d"},
        {"59 minutes left", -3600, 59 * 60 + 30, true, "ui_cashshop_gold_sale_period_m"},
        {"not begun", 60, 7200, false, ""},
        {"ended", -7200, -1, false, ""},
        {"ends now", -7200, 0, false, ""},
    };
    for (const SaleCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this the five-day sale of the first case would still be running in the cases
        // that expect no countdown.
        game::PlayerAssetManager::get_Instance().EventDateList.clear();
        GoldSale(c.start, c.end);
        menu->OpenBuyGoldPage();
        EXPECT_EQ(menu->get_ShopPage(), eSHOPPAGE::GOLD);
        EXPECT_EQ(menu->get_HasGoldSaleEventEndTime(), c.counting);
        EXPECT_EQ(menu->m_RemainTimeObj->get_activeSelf(), c.counting);
        if (c.counting)
        {
            EXPECT_EQ(LabelText(menu->m_RemainTimeLabel.Get()), c.remain);
        }
        EXPECT_EQ(LabelText(menu->m_LabelTitle.Get()), "ui_cashshop_gold_buy");
        EXPECT_FALSE(menu->m_BalanceObj->get_activeSelf());
        // Closes the page so that the next case opens it afresh instead of finding it already
        // open.
        menu->OnClickBackBtn();
    }
}

// The page of sale prices closes itself when the sale ends; with the list already closed the
// countdown just ends.
TEST_F(ShopSubMenuTest, TheGoldPageClosesWhenItsSaleEnds)
{
    // The checks stand well clear of the end: after 1.0 s about a second is left, and after
    // another 1.5 s the sale is half a second over. Run moves the device clock and the frames
    // together, which the test needs because the window is set in clock time while the page is
    // driven by frames.
    GoldSale(-60, 2);
    menu->OpenBuyGoldPage();
    ASSERT_TRUE(menu->m_CashList->IsOpen);
    Run(1.0);
    EXPECT_TRUE(menu->m_CashList->IsOpen);
    EXPECT_LT(menu->m_RemainTimeProgressBar->get_sliderValue(), 1.0f);
    Run(1.5);
    EXPECT_FALSE(menu->m_CashList->IsOpen) << "the sale's end closed the page";
    EXPECT_FLOAT_EQ(menu->m_RemainTimeProgressBar->get_sliderValue(), 1.0f);
}

// `price` is the row's full price and `pay` the one the item keeps in m_Price.
struct GoldCase
{
    const char* name;
    int32_t price;
    bool sale;
    int32_t pay;
    std::string cost, notice, origin;
};

TEST_F(ShopSubMenuTest, AGoldPackCostsFourFifthsDuringASale)
{
    // 99 * 4 / 5 is 79.2 and becomes 79, so the sale price is not rounded up; 12345 * 4 / 5 is
    // exactly 9876.
    const GoldCase cases[] = {
        {"sale", 99, true, 79, "dailyevent_reward3", "ui_cashshop_gold_sale", "dailyevent_reward3"},
        {"thousands on sale", 12345, true, 9876, "dailyevent_reward3", "ui_cashshop_gold_sale", "dailyevent_reward3"},
        {"no sale", 99, false, 99, "dailyevent_reward3", "", ""},
    };
    KestoEngine::GameObject* holder = NewObject("Holder");
    for (const GoldCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new item for each case, so a sale mark switched on by one cannot carry over to the
        // next.
        auto* item = content::shopmenu::GoldItemPrefab(maker, holder)->GetComponent<game::GoldListItem>();
        item->SetData(GoldRow(3, 5500, c.price), c.sale);
        EXPECT_EQ(item->m_Price, c.pay);
        EXPECT_EQ(LabelText(item->m_LabelCount.Get()), "5,500");
        EXPECT_EQ(item->m_SaleEventObj->get_activeSelf(), c.sale);
        if (c.sale)
        {
            EXPECT_EQ(LabelText(item->m_SaleEventNoticeLabel.Get()), c.notice);
        }
    }
}

TEST_F(ShopSubMenuTest, AGoldPackNeedsTheCrystalsItCosts)
{
    auto* item = content::shopmenu::GoldItemPrefab(maker, NewObject("Holder"))->GetComponent<game::GoldListItem>();
    item->SetData(GoldRow(1, 1000, 10), false);
    // One crystal short of the price of 10. The second half sets exactly 10, which is enough, so
    // the two values pin the comparison on both sides.
    game::PlayerAssetManager::get_Instance().AssetInfo().Cash = 9;
    item->OnClickBuyBtn();
    EXPECT_TRUE(boxes->MsgBoxNotice->get_gameObject()->get_activeSelf());
    EXPECT_EQ(testsupport::DescText(boxes->MsgBoxNotice.Get()), "ui_cashshop_gold_fail");
    EXPECT_FALSE(boxes->MsgBoxYN_Shop->get_gameObject()->get_activeSelf());
    // Hidden by hand, as the test does not press the notice's button; the second click then starts
    // with no box showing.
    boxes->MsgBoxNotice->get_gameObject()->SetActive(false);
    game::PlayerAssetManager::get_Instance().AssetInfo().Cash = 10;
    item->OnClickBuyBtn();
    EXPECT_TRUE(boxes->MsgBoxYN_Shop->get_gameObject()->get_activeSelf());
}

struct CashCase
{
    const char* name;
    uint32_t stone, bonus;
    bool bonusShown;
    std::string stones;
};

TEST_F(ShopSubMenuTest, ACrystalProductShowsItsBonusAndDimensionStones)
{
    // The dimension stones are a tenth of crystals and bonus together, rounded up: 100 gives 10,
    // and 105 gives 10.5, shown as +11.
    const CashCase cases[] = {
        {"no bonus", 100, 0, false, "+10"},
        {"bonus", 100, 5, true, "+11"},
    };
    KestoEngine::GameObject* holder = NewObject("Holder");
    for (const CashCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* item = content::shopmenu::CashItemPrefab(maker, holder)->GetComponent<game::CashListItem>();
        // The braces zero the fields not set below. SetData gets the record's address, so the
        // record is declared in the same scope as the use of the item and stays alive throughout.
        game::BasicCash record{};
        record.id = 1;
        record.stone = c.stone;
        record.bonus = c.bonus;
        item->SetData(&record, 1);
        EXPECT_EQ(LabelText(item->m_CntLabel.Get()), std::to_string(c.stone));
        EXPECT_EQ(LabelText(item->m_DimensionStoneCntLabel.Get()), c.stones);
        EXPECT_EQ(item->m_ParentBonus->get_gameObject()->get_activeSelf(), c.bonusShown);
        // No store on this machine: the price is the store's unavailable text.
        EXPECT_EQ(LabelText(item->m_CostLabel.Get()), "ui_inapp_break_purchase_title");
    }
    // Buying it without a store price tells the player the store cannot sell, and buys nothing.
    auto* offered = content::shopmenu::CashItemPrefab(maker, holder)->GetComponent<game::CashListItem>();
    game::BasicCash record{};
    record.id = 1;
    offered->SetData(&record, 1);
    // The missing price does not stop the confirmation from opening; the player is told only after
    // answering yes.
    offered->OnClickBuyBtn();
    ASSERT_TRUE(boxes->MsgBoxYN_Shop->get_gameObject()->get_activeSelf());
    boxes->MsgBoxYN_Shop->OnClickYesBtn();
    EXPECT_TRUE(boxes->MsgBoxNotice->get_gameObject()->get_activeSelf());
    EXPECT_EQ(testsupport::TitleText(boxes->MsgBoxNotice.Get()), "ui_inapp_break_purchase_title");
    boxes->MsgBoxNotice->get_gameObject()->SetActive(false);
    // Without a price record there is nothing to buy.
    auto* bare = content::shopmenu::CashItemPrefab(maker, holder)->GetComponent<game::CashListItem>();
    // A null record is accepted by SetData, and the buy button then opens nothing. The check below
    // also relies on the earlier yes having closed the shop's box, since the test does not hide it
    // itself.
    bare->SetData(nullptr, 4);
    bare->OnClickBuyBtn();
    EXPECT_FALSE(boxes->MsgBoxYN_Shop->get_gameObject()->get_activeSelf());
}

// The two notices exclude each other in each case, and `button` is compared only where the
// cooling-off notice is expected.
struct BarCase
{
    game::eLanguage language;
    bool showBtn;
    bool normal, coolingOff, button;
};

TEST_F(ShopSubMenuTest, TheTermsBarShowsTheCoolingOffNoticeInKoreanOnly)
{
    const BarCase cases[] = {
        {game::eLanguage::ko, true, false, true, true},
        {game::eLanguage::ko, false, false, true, false},
        {game::eLanguage::en, true, true, false, false},
    };
    game::PurchaseBottomNoticeBar* bar = menu->m_BottomNoticeBar.Get();
    for (const BarCase& c : cases)
    {
        // The trace number joins both inputs: its last digit is 1 when the button is asked for,
        // and the digits before it are the language's value.
        SCOPED_TRACE(static_cast<int>(c.language) * 10 + c.showBtn);
        // The language must be set before Refresh, which chooses the notice from it.
        game::OptionManager::get_Instance()->Language = c.language;
        // Starts hidden in each case, so a visible button can only come from this Refresh and not
        // from the case before.
        bar->m_CoolingoffBtnObj->SetActive(false);
        bar->Refresh(c.showBtn);
        EXPECT_EQ(bar->m_NormalNoticeObj->get_activeSelf(), c.normal);
        EXPECT_EQ(bar->m_CoolingoffObj->get_activeSelf(), c.coolingOff);
        if (c.coolingOff)
        {
            EXPECT_EQ(bar->m_CoolingoffBtnObj->get_activeSelf(), c.button);
        }
    }
}

// A plain TEST without the fixture: the date to check is passed in, so neither the test clock nor
// the menu is needed.
TEST(ShopDateTest, TheBoundsLieOutsideTheWindow)
{
    const DateTime start = DateTime::New(2026, 12, 1, 0, 0);
    const DateTime end = DateTime::New(2026, 12, 31, 0, 0);
    struct Case
    {
        DateTime check;
        bool valid;
    };
    // Both bounds are exclusive: a date equal to the start or the end is refused, and one second
    // further inside is accepted.
    const Case cases[] = {{start, false},
                          {end, false},
                          {start.AddSeconds(1), true},
                          {end.AddSeconds(-1), true},
                          {end.AddSeconds(1), false}};
    for (const Case& c : cases)
        EXPECT_EQ(game::Util::IsValidDate(start, end, c.check), c.valid);
}
} // namespace
