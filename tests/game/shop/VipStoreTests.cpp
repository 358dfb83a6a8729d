// The selection box and the VIP store on the builders' trees: the selection box's pages, element
// filter, touches and card-mode marks; the store's entries, the dimension-stone check, the
// confirmation and the request it sends, the replies' calls reaching the store, and the period's
// remaining time closing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dbmanager/DBManager.h"
#include "game/messages/VipStoreMessages.gen.h"
#include "game/player/CashPriceManager.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/player/ServerLink.h"
#include "game/player/TeamFormation.h"
#include "game/player/VornStone.h"
#include "game/shop/MsgBoxSelectItem.h"
#include "game/shop/MsgBoxVipStore.h"
#include "game/shop/MsgBoxVipStoreNotice.h"
#include "game/shop/MsgBoxYN_SelectItem.h"
#include "game/shop/MsgBoxYN_VipStoreBuy.h"
#include "game/shop/VipStoreItem.h"
#include "game/shop/VipStoreSelectItem.h"
#include "scripting-api/physics/Collider.h"
#include "game/tables/ShopRows.gen.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/ScreenCallTexts.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/cards/CardListWorld.h"
#include "tools/content/VipStoreTree.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"

namespace vipstoretest
{
using cardlisttest::Shown;
using cardlisttest::Text;
using game::eChElement;
using game::Select;
using SelectList = game::MsgBoxSelectItem::SelectList;

// One captured purchase, with the two ids copied out of the message so a test can still compare
// them after the send has returned.
struct Sent
{
    int32_t category;
    int32_t selection;
};

// The sender callback and the tests share this one list. As a function-local static it outlives
// each test, so SetUp empties it, and the buying test empties it again before each of its cases.
std::vector<Sent>& Requests()
{
    static std::vector<Sent> requests;
    return requests;
}

// Takes the place of the link's send function, so a purchase ends in a list the test can read.
// Messages other than the VIP purchase are accepted but not recorded, and the answer is true for
// both, so the calling code sees a send that worked.
bool RecordRequest(game::NetMessage* m, bool)
{
    if (m->msgBase.msg == game::MSG_COMMAND::CS_BUY_VIP_STORE)
    {
        // The static_cast does no run-time check. The message id compared just above is what makes
        // this type the right one, so a new message kind needs its own id test before its own
        // cast.
        auto* msg = static_cast<game::CS_BuyVipStore*>(m);
        Requests().push_back({msg->vip_category_id, msg->selection_id});
    }
    return true;
}

// What the selection box's action was handed.
class Picks : public brask::Object
{
    BRASK_CLASS(Picks, brask::Object)
public:
    // Holds the pointers as they were handed over. The tests compare them by identity, which shows
    // that the box passes on the caller's own records and not equal copies.
    static std::vector<std::pair<game::Vipstore*, Select*>>& Got()
    {
        static std::vector<std::pair<game::Vipstore*, Select*>> got;
        return got;
    }
    void Take(game::Vipstore* store, Select* select) { Got().emplace_back(store, select); }
};

void Picks::Register(brask::ClassBuilder<Picks>& c)
{
    // The selection test creates its action from the text "Take", so the name registered here has
    // to stay the same as the one used there.
    c.Name("vipstoretest", "Picks").Method("Take", &Picks::Take);
}

// Each pair is a table's name and its XML. SetUp loads them by index, so their order must match
// the kinds array there. The rows refer to each other: category 1 offers selects 11 and 12, whose
// goods are character 10101 and item 901. The tx_vip names have no text row, so titles are
// expected to show the id itself.
const char* kTables[][2] = {
    {"Characters", R"(<Characters>
        <Character Ch_ID="10101" Ch_Number="10101" Ch_Name_ID="tx_ch_10101" Ch_Value="5" Ch_Element="1"/>
        <Character Ch_ID="10201" Ch_Number="10201" Ch_Name_ID="tx_ch_10201" Ch_Value="4" Ch_Element="2"/>
        <Character Ch_ID="10301" Ch_Number="10301" Ch_Name_ID="tx_ch_10301" Ch_Value="3" Ch_Element="3"/>
        </Characters>)"},
    {"Items", R"(<Items><Item It_ID="901" It_na_id="tx_it_901" It_Value="1" It_rare="1" It_Element="1"/></Items>)"},
    {"Vipstores", R"(<Vipstores>
        <Vipstore Vip_category="1" Vip_category_name="tx_vip_1" Vip_type="1" Vip_id="1" Vip_cost="100"/>
        <Vipstore Vip_category="2" Vip_category_name="tx_vip_2" Vip_type="2" Vip_id="0" Vip_cost="200"/>
        <Vipstore Vip_category="3" Vip_category_name="tx_vip_3" Vip_type="3" Vip_id="0" Vip_cost="300"/>
        <Vipstore Vip_category="4" Vip_category_name="tx_vip_4" Vip_type="4" Vip_id="0" Vip_cost="50"/>
        </Vipstores>)"},
    {"Selects", R"(<Selects>
        <Select Sl_id="11" Sl_category="1" Sl_category_type="0" Sl_goods_id="10101" Sl_sub_category="1"/>
        <Select Sl_id="12" Sl_category="1" Sl_category_type="1" Sl_goods_id="901" Sl_sub_category="1"/>
        </Selects>)"},
    {"Texts", R"(<Texts>
        <Text Text_ID="ui_cashshop_vipstore_buy_number" Text_Content="{0} left" Text_Content_en="{0} left"/>
        <Text Text_ID="ui_pvp_reward_min" Text_Content="{0} min" Text_Content_en="{0} min"/>
        <Text Text_ID="ui_cashshop_vipsotre_buy_info" Text_Content="Pay {0}?" Text_Content_en="Pay {0}?"/>
        <Text Text_ID="ui_cashshop_vipsotre_buy_info_mail" Text_Content="By mail" Text_Content_en="By mail"/>
        <Text Text_ID="ui_crystal_first_purchase_choice" Text_Content="Take {0}?" Text_Content_en="Take {0}?"/>
        <Text Text_ID="tx_ch_10101" Text_Content="Kim" Text_Content_en="Kim"/>
        </Texts>)"},
};

class VipStore : public cardlisttest::CardListWorld
{
protected:
    // The order matters: the shared state is cleared first, then the tables are loaded, and the
    // store's tree is built last, over data that is already in place.
    void SetUp() override
    {
        CardListWorld::SetUp();
        Requests().clear();
        Picks::Got().clear();
        // The first function always answers true and the second records, so purchases go to
        // Requests() and no connection is needed.
        game::ServerLink::Install([] { return true; }, &RecordRequest);
        game::CashPriceManager::ResetForTests();
        game::DBManager::ResetForTests();
        game::DBManager* db = game::DBManager::get_Instance();
        // Runs parallel to kTables: kinds[i] is loaded from kTables[i]. Adding or moving a table
        // means changing both arrays at the same position.
        const game::eDB kinds[] = {game::eDB::CHARACTER, game::eDB::ITEM, game::eDB::VIP_STORE, game::eDB::SELECT,
                                   game::eDB::TEXT};
        for (size_t i = 0; i < std::size(kinds); ++i)
            db->LoadResourceXmlText(kinds[i], kTables[i][0], kTables[i][1]);
        // Runs after the loop because it works on the loaded rows. The tests later fetch category
        // 1's goods through GetSelectItems.
        db->BuildSelectItems();
        testsupport::RuntimeBoxMaker maker;
        cardlisttest::GiveButtonsColliders(maker);
        testsupport::NewMsgBoxManager(maker);
        root = NewObject("Root");
        store = content::vipstore::VipStoreTree(maker, root, [](KestoEngine::GameObject*) {});
        // The same box the store opens for a category with a choice, so a test can touch its cells
        // directly after a click on the store's buy button.
        select = store->m_MsgBoxSelectItem.Get();
        // The filters start as the scene's do, the one for all elements checked.
        auto* checks = select->GetComponentsInChildren<zunda::UICheckbox>(true);
        for (uintptr_t i = 0; i < checks->Length(); ++i)
            (*checks)[i]->Start();
    }
    void TearDown() override
    {
        // Removes the recorder and the link check before the base class tears down its world, so
        // neither carries over into a later test.
        game::ServerLink::Install(nullptr, nullptr);
        game::DBManager::ResetForTests();
        CardListWorld::TearDown();
    }

    // `count` catalogue records; the element of record i is elements[i % size].
    SelectList* Records(int count, std::vector<eChElement> elements = {eChElement::fire})
    {
        // All records share good 10101 and differ in id and element, so tests tell them apart by
        // pointer. The elements list must not be empty, since its size is the divisor below.
        SelectList* list = SelectList::New();
        for (int i = 0; i < count; ++i)
        {
            Select* s = Select::New();
            s->set_Sl_id(100 + i);
            s->set_Sl_category_type(game::eSlCategoryType::character);
            s->set_Sl_goods_id(10101);
            // The elements repeat in a cycle. With fire, wind and light, record 4 gets 4 % 3 = 1,
            // which is wind.
            s->set_Sl_sub_category_Enum(elements[static_cast<size_t>(i) % elements.size()]);
            list->Add(s);
        }
        return list;
    }
    // The index is a position on the visible page, not in the list. With six cells to a page, cell
    // 0 shows record 6 once page 1 is open.
    game::VipStoreSelectItem* Cell(int i) { return select->m_Items->get_Item(i).Get(); }
    // Finds the entry by its category number and not by its place in the array, so the tests don't
    // depend on the tree's order. The result is null when no entry has that category, and the
    // callers use it unchecked, so they ask for categories in the table.
    game::VipStoreItem* Entry(int category)
    {
        for (uintptr_t i = 0; i < store->m_Items->Length(); ++i)
            if ((*store->m_Items)[i]->m_Index == category)
                return (*store->m_Items)[i].Get();
        return nullptr;
    }
    bool Open(KestoEngine::Component* box) { return Shown(box->get_gameObject()); }
    // Start is called by hand, and the counts must be set before it. The entries take their counts
    // at this point, and a later change in the price manager alone doesn't reach them.
    void StartEntries()
    {
        for (uintptr_t i = 0; i < store->m_Items->Length(); ++i)
            (*store->m_Items)[i]->Start();
    }
    // Sets the player's balance outright, so each case states the whole amount and not a
    // difference.
    void Stones(int32_t n) { game::PlayerState::Instance().assets.set_DimensionStone(n); }

    KestoEngine::GameObject* root = nullptr;
    game::MsgBoxVipStore* store = nullptr;
    game::MsgBoxSelectItem* select = nullptr;
};

TEST_F(VipStore, TheSelectionBoxPagesItsListOverItsCells)
{
    struct Case
    {
        const char* name;
        int records;
        int page;
        int shownPage;
        int filledCells;
        bool left;
        bool right;
    };
    // Thirteen records over six cells give pages of 6, 6 and 1, so the last page is 2 with one
    // filled cell. Page 7 is pulled back to 2. An empty list stays on page 0 with both arrows
    // disabled.
    const Case cases[] = {
        {"13 records, last of three pages", 13, 2, 2, 1, true, false},
        {"13 records, past the end clamps", 13, 7, 2, 1, true, false},
        {"13 records, first page", 13, 0, 0, 6, false, true},
        {"empty list", 0, 0, 0, 0, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Opening comes first because it hands over the list that SetPage then pages through.
        select->Open(nullptr, Records(c.records), nullptr);
        select->SetPage(c.page, true);
        EXPECT_EQ(select->m_CurPage, c.shownPage);
        int filled = 0;
        for (int i = 0; i < 6; ++i)
            filled += Cell(i)->get_Data() != nullptr ? 1 : 0;
        EXPECT_EQ(filled, c.filledCells);
        EXPECT_EQ(select->m_LeftArrowBtn->get_isEnabled(), c.left);
        EXPECT_EQ(select->m_RightArrowBtn->get_isEnabled(), c.right);
    }
    // The left arrow on page 0 shows page 0 again, from the list's start.
    SelectList* list = Records(13);
    select->Open(nullptr, list, nullptr);
    select->OnClickLeftArrowBtn();
    EXPECT_EQ(select->m_CurPage, 0);
    EXPECT_EQ(Cell(0)->get_Data(), list->get_Item(0).Get());
    // One step right from page 0 skips the first six records, so cell 0 must show record 6.
    select->OnClickRightArrowBtn();
    EXPECT_EQ(Cell(0)->get_Data(), list->get_Item(6).Get());
}

TEST_F(VipStore, TheElementFilterKeepsTheCallersListAndShowsOnlyThatElement)
{
    // Seven records over three elements put wind at positions 1 and 4, hence the two matches
    // expected below. Seven is also enough for a second page.
    SelectList* list = Records(7, {eChElement::fire, eChElement::wind, eChElement::light});
    select->Open(nullptr, list, nullptr);
    // Moves to page 1 first. Without this the check for page 0 would pass even if the filter left
    // the page alone.
    select->OnClickRightArrowBtn();
    select->OnActivateWindFilterBtn(true);
    EXPECT_EQ(select->m_CurPage, 0);
    // The filtered list has to be a separate object. If the filter removed records from the
    // caller's list, the full list could not come back when all elements are chosen again.
    ASSERT_NE(select->m_CurDataList.Get(), list);
    EXPECT_EQ(select->m_CurDataList->get_Count(), 2);
    for (int i = 0; i < select->m_CurDataList->get_Count(); ++i)
        EXPECT_EQ(select->m_CurDataList->get_Item(i)->get_Sl_sub_category_Enum(), eChElement::wind);
    EXPECT_EQ(list->get_Count(), 7);
    // Unchecking does nothing; the filter for all elements shows the caller's list itself.
    select->OnActivateLightFilterBtn(false);
    EXPECT_EQ(select->m_CurDataList->get_Count(), 2);
    select->OnActivateAllFilterBtn(true);
    EXPECT_EQ(select->m_CurDataList.Get(), list);
}

TEST_F(VipStore, TouchesHandTheRecordToTheActionAndEmptyCellsDoNothing)
{
    auto* picks = static_cast<Picks*>(brask_object_new(Picks::StaticClass()));
    game::Vipstore* row = game::DBManager::get_Instance()->GetVipStore(1);
    SelectList* list = Records(2);
    select->Open(row, list, game::SelectItemAction::Create(picks, "Take"));
    EXPECT_EQ(Text(select->m_TitleNameLabel.Get()), "tx_vip_1");
    // Two records fill cells 0 and 1, so cell 5 is empty. Neither a click nor a long press on it
    // may reach the action.
    select->OnClickItem(Cell(5)->get_gameObject());
    select->OnLongPressItem(Cell(5)->get_gameObject());
    EXPECT_TRUE(Picks::Got().empty());
    select->OnClickItem(Cell(1)->get_gameObject());
    ASSERT_EQ(Picks::Got().size(), 1u);
    EXPECT_EQ(Picks::Got()[0].first, row);
    EXPECT_EQ(Picks::Got()[0].second, list->get_Item(1).Get());
    // A pick doesn't close the box by itself. In the buying test it is seen closed only after the
    // purchase is confirmed.
    EXPECT_TRUE(Open(select));
    // An item good without a stone popup shows nothing on a long press.
    select->Open(nullptr, game::DBManager::get_Instance()->GetSelectItems(1), nullptr);
    EXPECT_NO_THROW(select->OnLongPressItem(Cell(1)->get_gameObject()));
    // Category 1 lists select 11 first, and its good 10101 has the text "Kim". Cell 1 then holds
    // item 901, which shows the stone picture in place of the character's.
    EXPECT_EQ(Text(Cell(0)->m_NameLabel.Get()), "Kim");
    EXPECT_TRUE(Shown(Cell(1)->m_Stone->get_gameObject()));
    EXPECT_FALSE(Shown(Cell(1)->m_CharImg->get_gameObject()));
}

TEST_F(VipStore, CardModeMarksAFormationCardOnlyAndDimsUsedCards)
{
    struct Case
    {
        const char* name;
        bool inTeam;
        bool withStone;
        bool deployMark;
        bool stoneMark;
        float alpha;
    };
    // The third card has both a stone and a team, and the team mark wins: the stone mark is
    // expected only on a card outside a team. Either state dims the picture to 0.3.
    const Case cases[] = {
        {"free card", false, false, false, false, 1.0f},
        {"card with a stone", false, true, false, true, 0.3f},
        {"card in a team, with a stone", true, true, true, false, 0.3f},
    };
    int64_t handle = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Drops the previous case's cards and teams, so its formation can't mark the next card.
        game::PlayerState::ResetForTests();
        Row(10101, eChElement::fire);
        game::InvenCard* card = Held(handle, 10101);
        if (c.withStone)
            card->get_VornStoneList()->Add(game::VornStone::New(50, 901, 1, false));
        if (c.inTeam)
        {
            std::shared_ptr<game::TeamFormation> team = game::TeamFormation::New();
            team->set_TeamIdx(1);
            // The card counts as deployed because its own handle is in the team's list.
            team->set_FwHandleList({handle, 0, 0});
            game::PlayerState::Instance().teams.SetFormation(team);
        }
        SelectList* list = Records(1);
        // The handle ties the catalogue record to the card held by the player. The marks depend on
        // that card's stones and team, not on the good's id.
        list->get_Item(0)->set_Handle(handle);
        select->Open(nullptr, list, nullptr, true);
        game::VipStoreSelectItem* cell = Cell(0);
        EXPECT_EQ(Shown(cell->m_DeployLabelObj.Get()), c.deployMark);
        EXPECT_EQ(Shown(cell->m_HasStoneLabelObj.Get()), c.stoneMark);
        EXPECT_FLOAT_EQ(cell->get_ImgAlpha(), c.alpha);
        ++handle;
    }
}

TEST_F(VipStore, APageCellWithoutAGoodTakesNoTouch)
{
    // Two records leave cells 2 to 5 without a good, and their colliders must be off. The last
    // argument turns card mode on.
    select->Open(nullptr, Records(2), nullptr, true);
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE("cell " + std::to_string(i));
        auto* touch = Cell(i)->GetComponent<KestoEngine::Collider>();
        ASSERT_NE(touch, nullptr);
        EXPECT_EQ(touch->get_enabled(), i < 2);
    }
    // A longer list fills the page again, and every cell takes its touch.
    select->Open(nullptr, Records(6), nullptr, true);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(Cell(i)->GetComponent<KestoEngine::Collider>()->get_enabled()) << "cell " << i;
}

TEST_F(VipStore, TheSelectionConfirmationShowsNothingWithoutARecord)
{
    testsupport::RuntimeBoxMaker maker;
    // Built here on its own under the fixture's root, since this test needs no store around it.
    auto* confirm =
        content::boxtree::YesNoBoxOf<game::MsgBoxYN_SelectItem>(maker, root, "MsgBoxYN_SelectItem", true, true);
    confirm->Open(nullptr, nullptr);
    EXPECT_FALSE(Open(confirm));
    Select* good = game::DBManager::get_Instance()->GetSelectItems(1)->get_Item(0).Get();
    confirm->Open(good, nullptr);
    EXPECT_TRUE(Open(confirm));
    // The good's name fills the {0} of the question: 10101 leads to "Kim", so the label reads
    // "Take Kim?".
    EXPECT_EQ(Text(confirm->m_DescLabel.Get()), "Take Kim?");
}

TEST_F(VipStore, EntriesShowTheirCountsAndABoughtOutCategoryItsOwnButton)
{
    // Category 1 has three left and category 2 none. Category 3 is left out on purpose: a category
    // without a count must look the same as one with zero.
    game::CashPriceManager::Instance().SetVipStoreBuyable(0, {{1, 3}, {2, 0}});
    StartEntries();
    struct Case
    {
        int category;
        bool buy;
        const char* count;
    };
    const Case cases[] = {{1, true, "3 left"}, {2, false, "0 left"}, {3, false, "0 left"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.category);
        game::VipStoreItem* entry = Entry(c.category);
        EXPECT_EQ(Shown(entry->m_BuyBtnObj.Get()), c.buy);
        EXPECT_EQ(Shown(entry->m_BuyCompleteBtnObj.Get()), !c.buy);
        EXPECT_EQ(Text(entry->m_RemainCntLabel.Get()), c.count);
    }
    EXPECT_EQ(Text(Entry(3)->m_PriceLabel.Get()), "300");
    // A purchase reply moves the count through the store's calls.
    game::LobbyScreen lobby;
    game::LobbyScreen::set_Instance(&lobby);
    lobby.SetScreen("MsgBoxVipStore", store);
    game::InstallVipStoreCalls();
    // The call's arguments are the category and its new count. Category 1 drops from 3 to 0, so
    // its buy button has to disappear without the store being opened again.
    EXPECT_TRUE(game::CarryOutScreenCall(screencalls::CallOf("MsgBoxVipStore.UpdateRemainCnt 1 0")));
    EXPECT_FALSE(Shown(Entry(1)->m_BuyBtnObj.Get()));
    EXPECT_TRUE(game::CarryOutScreenCall(screencalls::CallOf("MsgBoxVipStore.OpenErrorPopup")));
    EXPECT_TRUE(Open(store->m_MsgBoxNotice.Get()));
    EXPECT_EQ(store->m_MsgBoxNotice->get_DescID()->ToUTF8(), "ui_cashshop_vipsotre_unusual");
    EXPECT_FALSE(Shown(store->m_MsgBoxNotice->m_TopIconObj.Get()));
    // The lobby is a local object, so the shared pointer to it is cleared before the test returns.
    game::LobbyScreen::set_Instance(nullptr);
}

TEST_F(VipStore, OpeningTheLoadedStoreAgainRefreshesOnlyItsEndTime)
{
    game::CashPriceManager::Instance().SetVipStoreBuyable(0, {{1, 3}});
    StartEntries();
    game::LobbyScreen lobby;
    game::LobbyScreen::set_Instance(&lobby);
    lobby.SetScreen("MsgBoxVipStore", store);
    game::InstallVipStoreCalls();
    // One tick is 100 nanoseconds, so dividing by 1e7 gives seconds, the unit in which the price
    // manager takes the period's end.
    const double now = static_cast<double>(System::DateTime::get_Now().get_Ticks()) / 1e7;
    // The server's new counts and period, then the reply's opening call.
    game::CashPriceManager::Instance().SetVipStoreBuyable(now + 7200, {{1, 1}});
    EXPECT_TRUE(game::CarryOutScreenCall(screencalls::CallOf("MsgBoxVipStore.Open")));
    EXPECT_TRUE(Open(store));
    EXPECT_EQ(Text(Entry(1)->m_RemainCntLabel.Get()), "3 left") << "the entries keep what they show";
    // The comparison is exact, so the store has to turn seconds into ticks the same way as this
    // line does.
    EXPECT_EQ(store->m_EndTime.get_Ticks(), static_cast<int64_t>((now + 7200) * 1e7));
    game::LobbyScreen::set_Instance(nullptr);
}

TEST_F(VipStore, BuyingChecksTheStonesAndSendsTheChosenGood)
{
    struct Case
    {
        const char* name;
        int category;
        int32_t stones;
        bool confirms;
        int32_t selection;
    };
    // Category 2 costs 200, so 200 stones pass and 199 fail, which puts the limit at "at least the
    // price". Category 1 costs 100 and asks for a choice first; its second good has select id 12.
    // A category without a choice sends 0 as its selection.
    const Case cases[] = {
        {"exactly the price of a box", 2, 200, true, 0},
        {"one stone short", 2, 199, false, 0},
        {"a chosen good", 1, 100, true, 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Requests().clear();
        // Both boxes are hidden before each case, otherwise one left open by the case before could
        // satisfy the checks below.
        store->m_MsgBoxBuy->get_gameObject()->SetActive(false);
        store->m_MsgBoxNotice->get_gameObject()->SetActive(false);
        Stones(c.stones);
        store->OnClickBuyBtn(c.category);
        if (c.selection != 0)
        {
            ASSERT_TRUE(Open(select));
            select->OnClickItem(Cell(1)->get_gameObject());
        }
        EXPECT_EQ(Open(store->m_MsgBoxBuy.Get()), c.confirms);
        EXPECT_EQ(Open(store->m_MsgBoxNotice.Get()), !c.confirms);
        if (!c.confirms)
        {
            EXPECT_EQ(store->m_MsgBoxNotice->get_DescID()->ToUTF8(), "ui_cashshop_vipsotre_error_info");
            EXPECT_TRUE(Shown(store->m_MsgBoxNotice->m_TopIconObj.Get()));
            EXPECT_TRUE(Requests().empty());
            continue;
        }
        // Nothing is sent until this click. It must produce exactly one request, carrying the
        // category and the chosen good's select id.
        store->m_MsgBoxBuy->OnClickYesBtn();
        ASSERT_EQ(Requests().size(), 1u);
        EXPECT_EQ(Requests()[0].category, c.category);
        EXPECT_EQ(Requests()[0].selection, c.selection);
        EXPECT_FALSE(Open(select));
    }
}

TEST_F(VipStore, ABuffItemConfirmationEndsWithTheOrangeMailLine)
{
    Stones(50);
    store->OnClickBuyBtn(4);
    ASSERT_TRUE(Open(store->m_MsgBoxBuy.Get()));
    // The price 50 fills the question, and the mail line follows after a line break, wrapped in
    // the label's colour tags. The [-] ends the colour.
    EXPECT_EQ(Text(store->m_MsgBoxBuy->m_DescLabel.Get()), "Pay 50?\n[FE6000]By mail[-]");
    EXPECT_EQ(store->m_MsgBoxBuy->get_TitleID()->ToUTF8(), "tx_vip_4");
    EXPECT_FALSE(Shown(store->m_MsgBoxBuy->m_TopIconObj.Get()));
}

TEST_F(VipStore, TheRemainingTimeReadsInMinutesAndTheEndOfThePeriodClosesTheStore)
{
    const double now = static_cast<double>(System::DateTime::get_Now().get_Ticks()) / 1e7;
    // The period ends in 630 seconds, or 10.5 minutes, and the label drops the fraction. The extra
    // 30 seconds keep it at "10 min" even if the test runs slowly.
    game::CashPriceManager::Instance().SetVipStoreBuyable(now + 10 * 60 + 30, {});
    store->Open();
    EXPECT_TRUE(Open(store));
    EXPECT_EQ(Text(store->m_RemainTimeLabel.Get()), "10 min");
    EXPECT_GT(store->m_RemainTimeProgressBar->get_sliderValue(), 0.99f);
    EXPECT_FALSE(store->UpdateEndTime());
    game::CashPriceManager::Instance().SetVipStoreBuyable(now - 1, {});
    // Opening again makes the store take the new end, which is already one second past. The update
    // then answers true, where it answered false while the period was running.
    store->Open();
    EXPECT_TRUE(store->UpdateEndTime());
}
} // namespace vipstoretest
