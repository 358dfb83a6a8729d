// The stone list on the builders' tree: paging and the drag that turns pages, the six sort keys in
// both directions (and the slot element first in equip mode), the filters, the three marking rules
// and what an entry shows of the marks, the sort choice list and the remembered choice, loading
// when the inventory is not loaded yet (the request and the tabs' re-marking), clicks with the
// stone tutorial and the info popup on a long press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/RowLoader.h"
#include "game/messages/Messages.gen.h"
#include "game/player/InvenCard.h"
#include "game/player/ServerLink.h"
#include "game/player/VornStone.h"
#include "game/stones/VSCombineTab.h"
#include "game/stones/VornStoneListUI.h"
#include "game/tables/CharacterTables.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h"  // RuntimeBoxMaker
#include "tests/game/cards/CardListWorld.h" // GiveButtonsColliders, Text, Shown
#include "tests/game/support/TutorialRecorder.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "tools/content/StoneListTree.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace stonelist_tests
{
using cardlisttest::Shown;
using cardlisttest::Text;
using game::eChElement;
using game::VornStone;
using game::VornStoneListUI;
using Key = VornStoneListUI::eSortCategory;
using Dir = VornStoneListUI::eSortType;
using KestoEngine::GameObject;

// A function-local count, since Record is a free function and has no fixture to count into. It
// outlives a test, so SetUp sets it back to zero.
int& ListRequests()
{
    static int count = 0;
    return count;
}

// Accepts every message and answers none. After a request the inventory thus stays unloaded until
// the test itself fills it and sets IsInit.
bool Record(game::NetMessage* m, bool)
{
    if (m->msgBase.msg == game::MSG_COMMAND::CS_ITEM_LIST)
        ++ListRequests();
    return true;
}

// Items: 1 fire value 5, 2 fire value 3, 3 wind value 5, 4 wind value 1 rare, 5 darkness value 2
// unique (its common form is 2), 6 light value 4. Rune words 9, 4, 2, 7, (4 of item 2), 1.
void SetRows()
{
    game::TableHolders::SetItems(game::KeyRows<game::Item>(game::ReadXmlRows(game::Item::kRowClass, R"(<I>
<Item It_ID="1" It_Value="5" It_rare="1" It_Element="fire" It_Icon_word="9"/>
<Item It_ID="2" It_Value="3" It_rare="1" It_Element="fire" It_Icon_word="4"/>
<Item It_ID="3" It_Value="5" It_rare="1" It_Element="wind" It_Icon_word="2"/>
<Item It_ID="4" It_Value="1" It_rare="2" It_Element="wind" It_Icon_word="7"/>
<Item It_ID="5" It_Value="2" It_rare="3" It_Element="darkness" It_Icon_word="8"/>
<Item It_ID="6" It_Value="4" It_rare="1" It_Element="light" It_Icon_word="1"/>
</I>)")));
    // The link is made after SetItems, as it joins two rows of the table just put in. Through it
    // the unique item 5 sorts by the rune word 4 of item 2 and not by its own 8.
    game::Item* unique = game::TableHolders::GetItem(5);
    unique->set_BaseRareItem(game::TableHolders::GetItem(2));
    // A card whose slots (after its own element) are wind, fire.
    game::TableHolders::SetCharacters(
        game::KeyRows<game::Character>(game::ReadXmlRows(game::Character::kRowClass, R"(<C>
<Character Ch_ID="11" Ch_Element="fire" Ch_Suelectric_Element1="wind" Ch_Suelectric_Element2="fire"/>
</C>)")));
}

// Works on the real list tree with a small item table. The inventory, the remembered sort choice,
// the combine tab's instance and the tutorial recorder are shared by the whole process, so SetUp
// clears them before each test.
class StoneList : public effectstest::EffectsWorld
{
protected:
    void SetUp() override
    {
        EffectsWorld::SetUp();
        game::VornStoneInventory::ResetForTests();
        // The sort choice outlives the list that made it. Without this a test would start with the
        // key and direction the test before it left behind.
        VornStoneListUI::ResetSortChoiceForTests();
        game::VSCombineTab::set_Instance(nullptr);
        game::TutorialRecorder::ResetForTests();
        ListRequests() = 0;
        game::ServerLink::Install([] { return true; }, Record);
        SetRows();
        // The card belongs to character 11, whose row SetRows has just put in, so slot 0 takes
        // wind and slot 1 fire.
        card = game::InvenCard::New(77, 11, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
    }
    void TearDown() override
    {
        game::ServerLink::Install(nullptr, nullptr);
        game::VSCombineTab::set_Instance(nullptr);
        game::VornStoneInventory::ResetForTests();
        game::TutorialRecorder::ResetForTests();
        EffectsWorld::TearDown();
    }

    // The player's stone; with `worn` a card wears it.
    VornStone* Own(int64_t handle, int32_t id, int32_t level = 1, bool favorite = false, bool worn = false)
    {
        // Each call also marks the inventory as loaded, so a list built afterwards is filled at
        // once. A test that needs a loaded but empty inventory has to set IsInit itself.
        VornStone* stone = VornStone::New(handle, id, level, favorite);
        if (worn)
            stone->set_CardInfo(card);
        game::VornStoneInventory::get_Instance()->AddVornStone(stone);
        game::VornStoneInventory::get_Instance()->set_IsInit(true);
        return stone;
    }
    void Stones(int count)
    {
        // Handles run from 1 and the items go round the six rows: handle 1 is item 2, handle 5 is
        // item 6, handle 6 is item 1.
        for (int i = 1; i <= count; ++i)
            Own(i, 1 + i % 6);
    }
    // The builders' list, started.
    VornStoneListUI* NewList()
    {
        testsupport::RuntimeBoxMaker maker;
        // The maker has to be told about colliders before the tree is built with it.
        cardlisttest::GiveButtonsColliders(maker);
        VornStoneListUI* list = content::stonelist::StoneListTree(maker, NewObject("Screen"));
        // Start is called by hand, as is Update in the loading test. Each call of NewList makes a
        // further list over the same inventory, which is how the tests see what a new list
        // remembers.
        list->Start();
        return list;
    }
    static game::VornStoneListUIContent* Entry(VornStoneListUI* list, int i)
    {
        // The index is the place on the shown page, from 0, not the place in the filtered list.
        return list->m_StoneContentList->get_Item(i).Get();
    }
    // The handles of the filtered list in its order.
    static std::string Order(VornStoneListUI* list)
    {
        std::string out;
        // Walks the filtered list across all pages, so the result does not depend on the current
        // page.
        for (const brask::Ref<VornStone>& s : *list->get_FilterdStoneList())
            out += (out.empty() ? "" : " ") + std::to_string(s->get_Handle());
        return out;
    }
    static std::string Page(VornStoneListUI* list)
    {
        std::string out;
        for (int i = 0; i < list->get_CntPerPage(); ++i)
        {
            VornStone* s = Entry(list, i)->get_StoneInfo();
            // An entry gives "-" when it has no stone or is hidden. Both are checked, so a hidden
            // entry that still holds a stone is not counted as shown.
            out += (i == 0 ? "" : " ") + (s != nullptr && Shown(Entry(list, i)->get_gameObject())
                                              ? std::to_string(s->get_Handle())
                                              : std::string("-"));
        }
        return out;
    }
    // The marks of a stone as "<place> <dimmed> <equipped>".
    static std::string Marks(VornStone* s)
    {
        // Read from the stone's own data and not from an entry, so it also works for stones the
        // current filter or page does not show.
        game::VornStoneListUIContentData* d = s->get_VSListRenderData();
        return std::to_string(d->get_SelectNum()) + (d->get_IsUsed() ? " dim" : " -") +
               (d->get_IsDeployed() ? " worn" : " -");
    }

    brask::Ref<game::InvenCard> card;
};

TEST_F(StoneList, PagesOfTwelveWithButtonsAndPageText)
{
    struct Case
    {
        int stones;
        int maxPage;
    };
    // Twelve entries make a page: 12 stones still fit on one, 25 need three (12, 12 and 1), and an
    // empty list keeps one page so that the text reads "1 / 1".
    for (const Case& c : {Case{0, 1}, Case{12, 1}, Case{25, 3}})
    {
        SCOPED_TRACE(c.stones);
        game::VornStoneInventory::ResetForTests();
        Stones(c.stones);
        // Needed for the case of 0 stones, where Own is never called and the inventory would still
        // count as not loaded.
        game::VornStoneInventory::get_Instance()->set_IsInit(true);
        VornStoneListUI* list = NewList();
        EXPECT_EQ(list->get_MaxPage(), c.maxPage);
        EXPECT_EQ(Text(list->m_PageLabel.Get()), "1 / " + std::to_string(c.maxPage));
        EXPECT_FALSE(list->m_PrevBtn->get_isEnabled());
        EXPECT_EQ(list->m_NextBtn->get_isEnabled(), c.maxPage > 1);
        if (c.stones == 0)
        {
            EXPECT_EQ(Page(list), "- - - - - - - - - - - -");
        }
    }
    // 25 stones: the last page shows one stone and hides eleven entries; a turn past it plays
    // nothing.
    VornStoneListUI* list = NewList();
    // The inventory still holds the 25 stones of the last case, so page 3 shows the one left after
    // 24.
    list->set_CurPage(3);
    // Cutting at the first space drops the handle of the single stone. The check thus does not
    // depend on which stone the sort puts last.
    EXPECT_EQ(Page(list).substr(Page(list).find(' ')), " - - - - - - - - - - -");
    EXPECT_NE(Page(list).substr(0, 1), "-");
    EXPECT_FALSE(list->m_NextBtn->get_isEnabled());
    EXPECT_TRUE(list->m_PrevBtn->get_isEnabled());
    auto* slide = list->m_ScrollPanel->get_gameObject()->GetComponent<zunda::TweenPosition>();
    // The tween is switched off first, so finding it enabled later can only mean that a page turn
    // started it.
    slide->set_enabled(false);
    list->OnChangePage(+1);
    EXPECT_EQ(list->get_CurPage(), 3);
    EXPECT_FALSE(slide->get_enabled()) << "no page turn played";
    list->OnChangePage(-1);
    EXPECT_EQ(list->get_CurPage(), 2);
    EXPECT_TRUE(slide->get_enabled());
    EXPECT_FLOAT_EQ(slide->from.x, -content::cardtree::kPageSlide) << "going back, the page comes in from the left";
}

TEST_F(StoneList, ADragMustGoFurtherThanFiftyToTurnThePage)
{
    Stones(25);
    VornStoneListUI* list = NewList();
    struct Case
    {
        const char* name;
        int startPage;
        float dx;
        int page;
    };
    // The limit is strict: 50 is not enough and 51 is. The last two rows go past the limit where
    // there is no page to turn to, so the panel has to return as after a short drag.
    const Case cases[] = {
        {"exactly 50 left keeps the page", 1, -50.0f, 1},
        {"51 left turns forward", 1, -51.0f, 2},
        {"51 right turns back", 2, 51.0f, 1},
        {"51 right on the first page returns", 1, 51.0f, 1},
        {"51 left on the last page returns", 3, -51.0f, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        list->set_CurPage(c.startPage);
        brask::Ref<KestoEngine::Transform> area = list->m_ScrollPanel->get_transform();
        const KestoEngine::Vector3 origin = list->m_ScrollPanel->get_OriginPos();
        // The panel is put where a drag would have left it, measured from its origin, and only the
        // end of the drag is reported.
        area->set_localPosition(KestoEngine::Vector3(origin.x + c.dx, origin.y, origin.z));
        list->OnDragFinished();
        EXPECT_EQ(list->get_CurPage(), c.page);
        // The position is checked only when the page stays; after a turn the slide tween has a
        // hand in where the panel stands.
        if (c.page == c.startPage)
        {
            EXPECT_FLOAT_EQ(area->get_localPosition().x, origin.x) << "back to its origin";
        }
    }
}

TEST_F(StoneList, SortsByEachKeyInBothDirections)
{
    // Handles: 10 fire v5 lv1, 11 fire v3 lv9, 12 fire v5 lv4, 13 wind v5 lv2, 14 wind v1 rare lv3,
    // 15 darkness unique v2 (zodiac of item 2: 4) lv5, 16 light v4 lv16.
    Own(10, 1, 1);
    Own(11, 2, 9);
    Own(12, 1, 4);
    Own(13, 3, 2);
    Own(14, 4, 3);
    // By its own word 8 this stone would stand between 10 and 14 under ZODIAC. It is expected
    // after 11 instead: both have word 4, and value 2 is below value 3.
    Own(15, 5, 5);
    // Level 16 beside level 9 shows that levels compare as numbers; as text "9" would come first
    // going high.
    Own(16, 6, 16);
    struct Case
    {
        Key key;
        Dir dir;
        std::string order;
    };
    // Traced for VALUE going high: 13, 12 and 10 share value 5, wind goes above fire, so 13 leads,
    // and level 4 puts 12 before 10. Then come 16, 11, 15 and 14 with values 4, 3, 2 and 1. Going
    // low is the exact reverse, ties included.
    const Case cases[] = {
        // value, then element (higher first), then level
        {Key::VALUE, Dir::HIGH, "13 12 10 16 11 15 14"},
        {Key::VALUE, Dir::LOW, "14 15 11 16 10 12 13"},
        // element, then value, then level
        {Key::ELEMENT, Dir::HIGH, "15 16 13 14 12 10 11"},
        {Key::LV, Dir::HIGH, "16 11 15 12 14 13 10"},
        // rarity, then value
        {Key::GRADE, Dir::HIGH, "15 14 13 12 10 16 11"},
        {Key::GET, Dir::HIGH, "16 15 14 13 12 11 10"},
        {Key::GET, Dir::LOW, "10 11 12 13 14 15 16"},
        // rune word (the unique stone's is its common form's 4), then value
        {Key::ZODIAC, Dir::HIGH, "12 10 14 11 15 13 16"},
    };
    VornStoneListUI* list = NewList();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(VornStoneListUI::SortCategoryName(c.key) + std::string(c.dir == Dir::HIGH ? " high" : " low"));
        // Key and direction are set directly, without the buttons, so one list can run through all
        // the cases.
        list->m_SortCategory = c.key;
        list->m_SortType = c.dir;
        list->SortList(false, true);
        EXPECT_EQ(Order(list), c.order);
    }
}

TEST_F(StoneList, FiltersKeepEquippedStonesApart)
{
    // Stones 1 and 2 are free, fire and wind. Stones 3 and 4 are worn, wind and light, so the worn
    // ones differ in element.
    Own(1, 1);
    Own(2, 3);
    Own(3, 3, 1, false, true);
    Own(4, 6, 1, false, true);
    VornStoneListUI* list = NewList();
    // Sorting by GET going low gives rising handles, which makes the expected orders below easy to
    // read.
    list->m_SortCategory = Key::GET;
    list->m_SortType = Dir::LOW;
    list->OnActivateAllFilterBtn(true);
    EXPECT_EQ(Order(list), "1 2") << "All shows no equipped stone";
    // Stone 3 is wind too but worn, so it stays out of this filter as well.
    list->OnActivateWindFilterBtn(true);
    EXPECT_EQ(list->get_CurFilterCategory(), VornStoneListUI::eFilterCategory::Wind);
    EXPECT_EQ(Order(list), "2");
    // This filter takes the worn stones whatever their element, here wind and light.
    list->OnActivateMnFilterBtn(true);
    EXPECT_EQ(list->get_CurFilterCategory(), VornStoneListUI::eFilterCategory::MN);
    EXPECT_EQ(Order(list), "3 4");
    // The fire filter reports that it was unchecked, as happens when another one is chosen. Acting
    // on it would replace the filter just picked.
    list->OnActivateFireFilterBtn(false);
    EXPECT_EQ(Order(list), "3 4") << "an unchecked report does nothing";
    list->RefreshFilter(true);
    EXPECT_EQ(Order(list), "3 4");
    EXPECT_EQ(Page(list).substr(0, 3), "3 4");
}

TEST_F(StoneList, MarkingRulesOfTheThreeTabs)
{
    VornStone* plain = Own(1, 1);
    VornStone* favorite = Own(2, 2, 1, true);
    VornStone* worn = Own(3, 3, 1, false, true);
    VornStone* wind = Own(4, 4);
    VornStone* placed = Own(5, 6);
    VornStoneListUI* list = NewList();

    // A place of 2 is given before the rules run, to show which of them keep a selection and which
    // drop it.
    placed->get_VSListRenderData()->set_SelectNum(2);
    // The function passed in adds the tab's own reason to dim, here stone 4, on top of favourites,
    // worn stones and stones already placed.
    list->CheckSelectedAndFavorite([](VornStone* s) { return s->get_Handle() == 4; });
    EXPECT_EQ(Marks(plain), "0 - -");
    EXPECT_EQ(Marks(favorite), "0 dim -");
    EXPECT_EQ(Marks(worn), "0 dim worn");
    EXPECT_EQ(Marks(wind), "0 dim -") << "the tab's own rule";
    EXPECT_EQ(Marks(placed), "2 dim -") << "the selection stays";

    list->CheckUsingSlotAndFavorite(true, nullptr, true);
    EXPECT_EQ(Marks(favorite), "0 dim -");
    EXPECT_EQ(Marks(wind), "0 - -");
    EXPECT_EQ(Marks(placed), "0 - -") << "a sale drops the selection";
    // The switch is static and shared by all stones. Left off, entries would stop following marks
    // set one at a time.
    EXPECT_TRUE(game::VornStoneListUIContentData::get_IsImmediatelyApply()) << "back on after the rule";

    // Equip mode into slot 0 (wind): other elements and equipped stones are dimmed, favourites
    // are not; wind stones lead under the element key in both directions.
    list->m_SortCategory = Key::GRADE;
    // Equip mode moves this list to the element key, while GRADE, set just above, stays the key
    // that a new list starts with.
    list->CheckEnchantableAndEquipable(true, card, 0);
    EXPECT_EQ(Marks(plain), "0 dim -");
    EXPECT_EQ(Marks(favorite), "0 dim -") << "fire, not wind";
    EXPECT_EQ(Marks(wind), "0 - -");
    EXPECT_EQ(Marks(worn), "0 dim worn");
    EXPECT_EQ(list->get_SortCategory(), Key::ELEMENT);
    // By the plain element order light goes above wind and stone 5 would lead. Stone 4 leads
    // because slot 0 is wind.
    EXPECT_EQ(Order(list).substr(0, 1), "4");
    // Going low, the plain element order would begin with the fire stones, so this direction tests
    // the slot's precedence a second time.
    list->m_SortType = Dir::LOW;
    list->SortList(false, true);
    EXPECT_EQ(Order(list).substr(0, 1), "4") << "the slot's element first also going low";
    EXPECT_EQ(NewList()->get_SortCategory(), Key::GRADE) << "the player's key is remembered";

    // Slot 1 is fire: the favourite is not dimmed by this rule.
    list->CheckEnchantableAndEquipable(false, card, 1);
    EXPECT_EQ(Marks(favorite), "0 - -");
    // The equip call above left this list on ELEMENT, and after the call for slot 1 that is the
    // key a new list starts with.
    EXPECT_EQ(NewList()->get_SortCategory(), Key::ELEMENT);
    // A slot past the card's elements dims nothing by element; without a card nothing is dimmed.
    list->CheckEnchantableAndEquipable(false, card, 7);
    EXPECT_EQ(Marks(wind), "0 - -");
    EXPECT_EQ(Marks(plain), "0 - -");
    EXPECT_EQ(Marks(worn), "0 dim worn");
    // With neither card nor slot even the worn stone loses its dimming, but it keeps its worn
    // mark: the two marks are independent.
    list->CheckEnchantableAndEquipable(false, nullptr, std::nullopt);
    EXPECT_EQ(Marks(worn), "0 - worn");

    placed->get_VSListRenderData()->set_SelectNum(4);
    // Clears place, dimming and worn mark together. Stone 3 loses its worn mark although nothing
    // here takes it off its card.
    list->UncheckAll();
    for (VornStone* s : {plain, favorite, worn, wind, placed})
        EXPECT_EQ(Marks(s), "0 - -") << s->get_Handle();
}

TEST_F(StoneList, AnEntryShowsItsStonesMarksAtOnce)
{
    VornStone* stone = Own(1, 1, 3, true);
    VornStone* worn = Own(2, 2, 1, false, true);
    VornStoneListUI* list = NewList();
    game::VornStoneListUIContent* entry = Entry(list, 0);
    ASSERT_EQ(entry->get_StoneInfo(), stone);
    // The label shows the level less one, so level 3 gives "+2", followed by a space.
    EXPECT_EQ(Text(entry->m_PlusCntLabel.Get()), "+2 ");
    EXPECT_TRUE(Shown(entry->m_FavoriteIconObj.Get()));

    // The mark is set on the stone's data and the entry follows without a redraw, through the link
    // from the data to the entry that shows it.
    stone->get_VSListRenderData()->set_SelectNum(3);
    EXPECT_TRUE(Shown(entry->m_SelectNumObj.Get()));
    EXPECT_EQ(Text(brask::Ref<GameObject>(
                       entry->m_SelectNumObj->get_transform()->Find(brask::String::New("Label"))->get_gameObject())
                       ->GetComponent<zunda::UILabel>()),
              "3");
    EXPECT_FLOAT_EQ(entry->get_ImgAlpha(), 0.3f);
    EXPECT_FLOAT_EQ(entry->m_VornStoneBehaviour->m_StoneSpr->get_alpha(), 0.3f) << "the stone's pictures too";
    // Taking the dimming off also drops the place, so a stone cannot stay numbered while it looks
    // free.
    stone->get_VSListRenderData()->set_IsUsed(false);
    EXPECT_EQ(stone->get_VSListRenderData()->get_SelectNum(), 0);
    EXPECT_FALSE(Shown(entry->m_SelectNumObj.Get()));
    EXPECT_FLOAT_EQ(entry->get_ImgAlpha(), 1.0f);

    // A mark set while immediate apply is off shows only on the next draw.
    game::VornStoneListUIContentData::set_IsImmediatelyApply(false);
    stone->get_VSListRenderData()->set_IsUsed(true);
    EXPECT_FLOAT_EQ(entry->get_ImgAlpha(), 1.0f);
    game::VornStoneListUIContentData::set_IsImmediatelyApply(true);
    list->RefreshPage();
    EXPECT_FLOAT_EQ(entry->get_ImgAlpha(), 0.3f);

    // The equipped stone's entry carries the badge with its text and the wearer's thumbnail; the
    // entry that showed it loses the link when it shows another stone.
    list->OnActivateMnFilterBtn(true);
    ASSERT_EQ(entry->get_StoneInfo(), worn);
    // This rule is run for its worn mark; without a card it dims nothing.
    list->CheckEnchantableAndEquipable(false, nullptr, std::nullopt);
    EXPECT_TRUE(Shown(entry->m_DeployLabelObj.Get()));
    EXPECT_EQ(Text(entry->m_DeployLabelObj->GetComponentInChildren<zunda::UILabel>()), "ui_ch_title_use");
    EXPECT_TRUE(Shown(entry->m_ImgSpr->get_gameObject()));
    // If the old link stayed, a later mark on stone 1 would repaint an entry that now shows stone
    // 2.
    EXPECT_EQ(stone->get_VSListRenderData()->get_TargetContent(), nullptr);
    EXPECT_EQ(worn->get_VSListRenderData()->get_TargetContent(), entry);
}

TEST_F(StoneList, TheSortChoiceListAndTheRememberedChoice)
{
    // Both stones are the same item and differ in level alone, so the order shows the effect of
    // the LV key.
    Own(1, 1, 1);
    Own(2, 1, 2);
    VornStoneListUI* first = NewList();
    EXPECT_EQ(first->get_SortCategory(), Key::VALUE) << "a first list sorts by value";
    GameObject* keyBtn = first->m_SortCategoryBtn->get_gameObject();
    // The stars stand on the key button while the key is VALUE. After the change to LV they are
    // hidden and the label names the key.
    EXPECT_TRUE(Shown(keyBtn->get_transform()->Find(brask::String::New("Stars"))->get_gameObject()));
    EXPECT_EQ(brask::Ref<brask::String>(first->m_SortTypeBtnHighLowIcon->get_spriteName())->ToUTF8(),
              "thumb_listBox_alignUp");

    first->OnClickSortCategoryBtn();
    ASSERT_TRUE(Shown(first->m_SortOptionListObj.Get()));
    brask::Ref<KestoEngine::Transform> box =
        first->m_SortOptionListObj->get_transform()->Find(brask::String::New("ListBox"));
    // Each choice in the box is an object named after its key, with the marker of the current
    // choice below it as "OnCtrls".
    auto on = [&](const char* key) {
        return Shown(box->Find(brask::String::New(key))->Find(brask::String::New("OnCtrls"))->get_gameObject());
    };
    EXPECT_TRUE(on("VALUE"));
    EXPECT_FALSE(on("LV"));
    // The key button itself is passed as if it were a choice. Its name matches no key, so the
    // current one has to stay.
    first->OnClickSortOptionBtn(keyBtn);
    EXPECT_EQ(first->get_SortCategory(), Key::VALUE) << "a button that names no key changes nothing";
    first->OnClickSortOptionBtn(box->Find(brask::String::New("LV"))->get_gameObject());
    EXPECT_FALSE(Shown(first->m_SortOptionListObj.Get()));
    EXPECT_FALSE(Shown(keyBtn->get_transform()->Find(brask::String::New("Stars"))->get_gameObject()));
    EXPECT_EQ(Text(keyBtn->GetComponentInChildren<zunda::UILabel>()), "ui_ch_array_enchant");
    // One click turns the direction from high to low, so level 1 now comes before level 2.
    first->OnClickSortTypeBtn();
    EXPECT_EQ(Order(first), "1 2");

    // The first list still exists, so the second takes key and direction from the shared memory
    // and not from anything done when a list closes.
    VornStoneListUI* next = NewList();
    EXPECT_EQ(next->get_SortCategory(), Key::LV);
    EXPECT_EQ(next->get_SortType(), Dir::LOW);
    EXPECT_EQ(Order(next), "1 2") << "level 1 before level 2";
}

TEST_F(StoneList, WaitsForTheStoneListThenTellsTheActiveTabs)
{
    game::VornStoneInventory* inventory = game::VornStoneInventory::get_Instance();
    // The count is known but the stones are not there yet. Start must go by the loaded state and
    // send the request.
    inventory->set_CurVornStoneCnt(7);
    auto* combine = NewObject("CombineTab")->AddComponent<game::VSCombineTab>();
    game::VSCombineTab::set_Instance(combine);
    VornStoneListUI* list = NewList();
    // The tab gets its list before the Update that finishes loading, since that is when the active
    // tab is told and marks the stones.
    combine->m_StoneListUI = list;
    EXPECT_EQ(ListRequests(), 1);
    EXPECT_FALSE(list->get_IsLoaded());
    EXPECT_TRUE(list->get_IsStarted());
    list->Update();
    EXPECT_FALSE(list->get_IsLoaded()) << "still waiting";

    // Stone 5 is unique: the combine tab, told once the list has loaded, dims it as a main stone.
    VornStone* unique = VornStone::New(5, 5, 1, false);
    // Made without Own, which would mark the inventory as loaded in the same step; here that is a
    // separate line.
    inventory->AddVornStone(unique);
    inventory->set_IsInit(true);
    list->Update();
    EXPECT_TRUE(list->get_IsLoaded());
    EXPECT_EQ(Order(list), "5");
    // The label counts the one stone that was added and not the 7 set at the start.
    EXPECT_EQ(Text(list->m_StoneCntLabel.Get()), "[ADFE00]1[-] / 100");
    EXPECT_TRUE(unique->get_VSListRenderData()->get_IsUsed());
    // The mark is taken off by hand. If the next Update told the tab again, the stone would be
    // dimmed once more.
    unique->get_VSListRenderData()->set_IsUsed(false);
    list->Update();
    EXPECT_FALSE(unique->get_VSListRenderData()->get_IsUsed()) << "told only once";
    EXPECT_EQ(ListRequests(), 1);
}

TEST_F(StoneList, ClicksGoToTheTabAndMoveTheStoneTutorialOn)
{
    Own(1, 1);
    VornStoneListUI* list = NewList();
    GameObject* entryObj = Entry(list, 0)->get_gameObject();
    // A click before any tab has set an action must simply do nothing.
    list->OnClickContent(entryObj);
    game::TutorialRecorder& tutorial = game::TutorialRecorder::Instance();
    tutorial.SetTriggerState(6);
    list->OnClickContent(entryObj);
    EXPECT_TRUE(tutorial.Calls().empty()) << "no tab action, no tutorial step";

    std::vector<std::string> seen;
    list->OnClickContentFunc() = [&](game::VornStoneListUIContent* entry) {
        // Each entry notes whether the tutorial had already moved on, which fixes the order: the
        // tab's action runs first and SetNextStep follows.
        seen.push_back(std::to_string(entry->get_StoneInfo()->get_Handle()) +
                       (tutorial.Calls().empty() ? " before" : " after"));
    };
    list->OnClickContent(entryObj);
    EXPECT_EQ(seen, (std::vector<std::string>{"1 before"}));
    // A single call is expected although the entry was clicked three times, as the first two
    // clicks had no action to run.
    EXPECT_EQ(tutorial.Calls(), (std::vector<std::string>{"SetNextStep"}));

    // A long press in that step opens nothing; otherwise the info popup is asked for, which this
    // world's resources lack: nothing opens and nothing breaks.
    list->OnLongPressContent(entryObj);
    EXPECT_FALSE(list->IsStoneInfoPopupOpen());
    tutorial.SetTriggerState(0);
    list->OnLongPressContent(entryObj);
    EXPECT_FALSE(list->IsStoneInfoPopupOpen());
}
} // namespace stonelist_tests
