// The card list on the builders' list with held cards: the sort table (direction, deployed first,
// the higher id on ties, managers by weather, the choice carried to the next list), paging and the
// swipe threshold, the filters, the marking passes and the entry's markers, and the cost of a
// marking pass and a page change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContent.h"
#include "game/player/PlayerState.h"
#include "game/player/TeamFormation.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/cards/CardListWorld.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace
{
using game::CardListUI;
using game::CardListUIContent;
using game::eChElement;
using game::eSortCategory;
using game::eSortType;
using game::InvenCard;

// Fixture for lists over cards held in the player's inventory. A test adds rows and cards first
// and then calls NewList; Choose sets a sort as a user would, and Order reads back the outcome as
// card handles.
class CardList : public cardlisttest::CardListWorld
{
protected:
    // The handles of the filtered list, in order.
    static std::vector<int64_t> Order(CardListUI* list)
    {
        // Read from the filtered list and not from the drawn entries, so the result covers all
        // pages and does not depend on the current one.
        std::vector<int64_t> handles;
        for (const brask::Ref<InvenCard>& card : *list->get_FilterdCardList())
            handles.push_back(card->get_Handle());
        return handles;
    }
    static std::string Text(zunda::UILabel* label)
    {
        brask::String* text = label != nullptr ? label->get_text() : nullptr;
        return text != nullptr ? text->ToUTF8() : "";
    }
    // The index counts entries on the drawn page from 0, not cards in the whole list.
    static CardListUIContent* Entry(CardListUI* list, int i) { return list->m_CardContentList->get_Item(i).Get(); }
    static bool Shown(KestoEngine::GameObject* obj) { return obj != nullptr && obj->get_activeSelf(); }
    // n player cards of one row, handles 1 to n.
    void Cards(int n)
    {
        // The level equals the handle, so card 3 has level 3 and a sort by level can be read from
        // the handles. With n = 0 only the row is added and the inventory stays as it is.
        Row(100, eChElement::fire);
        for (int i = 1; i <= n; ++i)
            Held(i, 100, static_cast<uint16_t>(i));
    }
    // Writes both fields directly and then sorts, which gives every pair of category and direction
    // without going through the option panel.
    void Choose(CardListUI* list, eSortCategory category, eSortType type)
    {
        list->m_SortCategory = category;
        list->m_SortType = type;
        list->SortList(true, true);
    }
};

TEST_F(CardList, SortsByTheChosenKeyDeployedFirstAndTheHigherIdOnTies)
{
    // The third argument is the weather value and the fourth the rarity value. Rows 101 and 105
    // leave both at their defaults, so they tie on these keys and fall through to the next one.
    Row(101, eChElement::fire);
    Row(105, eChElement::darkness);
    Row(110, eChElement::nothing, 3);
    Row(111, eChElement::nothing, 0);
    Row(130, eChElement::fire, 0, 5);
    Row(131, eChElement::darkness, 0, 4);
    ManagerRow(120);
    struct Case
    {
        const char* name;
        eSortCategory category;
        eSortType type;
        std::vector<std::pair<int64_t, int32_t>> cards; // handle, character (all level 30)
        int64_t deployed;                               // 0: none
        // The expected handles from first to last.
        std::vector<int64_t> order;
    };
    // As an example, RARITY HIGH: handle 3 has value 5 and handle 1 has value 4, so they lead.
    // Handles 4 and 2 tie on the default value, and darkness goes before fire, which gives 3, 1,
    // 4, 2.
    const Case cases[] = {
        {"LV HIGH: darkness before fire", eSortCategory::LV, eSortType::HIGH, {{1, 101}, {2, 105}}, 0, {2, 1}},
        {"LV LOW: fire before darkness", eSortCategory::LV, eSortType::LOW, {{1, 101}, {2, 105}}, 0, {1, 2}},
        {"WEATHER HIGH: managers after players, no weather before them",
         eSortCategory::WEATHER,
         eSortType::HIGH,
         {{1, 120}, {2, 111}, {3, 110}},
         0,
         {3, 2, 1}},
        {"LOW keeps deployed first", eSortCategory::LV, eSortType::LOW, {{1, 101}, {2, 105}}, 2, {2, 1}},
        {"equal keys: the higher id first, also under LOW",
         eSortCategory::LV,
         eSortType::LOW,
         {{1, 110}, {2, 111}},
         0,
         {2, 1}},
        {"RARITY HIGH: the higher value first, then the element, then the higher id",
         eSortCategory::RARITY,
         eSortType::HIGH,
         {{1, 131}, {2, 101}, {3, 130}, {4, 105}},
         0,
         {3, 1, 4, 2}},
        {"RARITY LOW: the lower value first, deployed before all",
         eSortCategory::RARITY,
         eSortType::LOW,
         {{1, 131}, {2, 101}, {3, 130}, {4, 105}},
         3,
         {3, 2, 4, 1}},
        {"ELEMENT LOW: fire before darkness, then the lower value",
         eSortCategory::ELEMENT,
         eSortType::LOW,
         {{1, 131}, {2, 105}, {3, 130}, {4, 101}},
         0,
         {4, 3, 2, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases use the same handles for different characters, so the cards of the case before
        // must go first.
        game::PlayerState::Instance().inventory.Clear();
        for (const auto& [handle, id] : c.cards)
            Held(handle, id, 30);
        CardListUI* list = NewList();
        if (c.deployed != 0)
            game::PlayerState::Instance().inventory.GetCard(c.deployed)->get_CardListRenderData()->set_IsDeployed(true);
        // Sorting comes after the deployed mark is set, because the sort reads that mark to put
        // the card in front.
        Choose(list, c.category, c.type);
        EXPECT_EQ(Order(list), c.order);
        // The category's comparison, which other screens call on pairs, orders every pair the same.
        const CardListUI::Comparison compare = CardListUI::SortFunc(c.category);
        const std::vector<int64_t> order = Order(list);
        // Written as i + 1 < size, so a list of none or one card makes no pass; size minus one
        // would wrap around when the list is empty.
        for (size_t i = 0; i + 1 < order.size(); ++i)
        {
            InvenCard* first = game::PlayerState::Instance().inventory.GetCard(order[i]);
            InvenCard* second = game::PlayerState::Instance().inventory.GetCard(order[i + 1]);
            // The comparison is a member function and runs on this list, so it follows the
            // direction just chosen. Both orders of a pair are tried and neither may give 0: the
            // higher id settles each tie, so no two cards are equal.
            EXPECT_LT((list->*compare)(first, second), 0) << order[i] << " before " << order[i + 1];
            EXPECT_GT((list->*compare)(second, first), 0) << order[i + 1] << " after " << order[i];
        }
    }
}

TEST_F(CardList, TheChosenSortCarriesToTheNextListOfTheRun)
{
    Cards(2);
    CardListUI* first = NewList();
    // The starting category, before any choice was made, so the LV seen further down can only come
    // from the tap.
    EXPECT_EQ(first->get_SortCategory(), eSortCategory::ELEMENT);
    brask::Ref<KestoEngine::Transform> option =
        brask::Ref<KestoEngine::Transform>(first->m_SortOptionListObj->get_transform())
            ->Find(brask::String::New("ListBox"));
    // The hidden panel's title got its text at the start (this world has no texts: the key).
    EXPECT_EQ(Text(brask::Ref<KestoEngine::GameObject>(option->Find(brask::String::New("TitleLabel"))->get_gameObject())
                       ->GetComponent<zunda::UILabel>()),
              "ui_ch_array");
    // The handler is given the tapped object, and the one named LV selects that category.
    first->OnClickSortOptionBtn(option->Find(brask::String::New("LV"))->get_gameObject());
    // One tap turns the direction from HIGH to LOW.
    first->OnClickSortTypeBtn();
    CardListUI* next = NewList();
    EXPECT_EQ(next->get_SortCategory(), eSortCategory::LV);
    EXPECT_EQ(next->get_SortType(), eSortType::LOW);
    // This order proves that both choices arrived: with the levels sorted from high to low, or
    // with the tie of the default category, card 2 would come first.
    EXPECT_EQ(Order(next), (std::vector<int64_t>{1, 2})) << "level 1 before level 2";
}

TEST_F(CardList, PagesHoldTwelveAndAnEmptyListShowsPageOneOfZero)
{
    struct Case
    {
        int cards;
        int maxPage;
        std::string label;
    };
    // Twelve cards fill a page: 24 make exactly two, one more opens a third, and none make zero
    // pages while the current page still reads 1.
    for (const Case& c : {Case{24, 2, "1 / 2"}, Case{25, 3, "1 / 3"}, Case{0, 0, "1 / 0"}})
    {
        SCOPED_TRACE(c.cards);
        game::PlayerState::Instance().inventory.Clear();
        Cards(c.cards);
        CardListUI* list = NewList();
        EXPECT_EQ(list->get_MaxPage(), c.maxPage);
        EXPECT_EQ(list->get_CurPage(), 1);
        EXPECT_EQ(Text(list->m_PageLabel.Get()), c.label);
        if (c.cards == 0)
        {
            // The entries exist even with no card to show, so each one has to be hidden.
            for (int i = 0; i < list->get_CardCntPerPage(); ++i)
                EXPECT_FALSE(Entry(list, i)->get_gameObject()->get_activeSelf()) << i;
            EXPECT_FALSE(list->m_PrevBtn->get_isEnabled());
            EXPECT_FALSE(list->m_NextBtn->get_isEnabled());
        }
    }
}

TEST_F(CardList, ASwipeMustGoFurtherThanFiftyToTurnThePage)
{
    // 25 cards make three pages, so page 2 can turn both ways and page 3 is the last.
    Cards(25);
    CardListUI* list = NewList();
    struct Case
    {
        const char* name;
        int startPage;
        float dx;
        int page;
    };
    // Moving the panel left, a negative offset, turns forward. The offset must be greater than 50,
    // so exactly 50 changes nothing.
    const Case cases[] = {
        {"exactly 50 left keeps the page", 1, -50.0f, 1},
        {"50.1 left turns forward", 1, -50.1f, 2},
        {"50.1 right turns back", 2, 50.1f, 1},
        {"50.1 left on the last page snaps back", 3, -50.1f, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case sets its own page, so it does not depend on where the case before ended.
        list->set_CurPage(c.startPage);
        brask::Ref<KestoEngine::Transform> area = list->m_ScrollPanel->get_transform();
        const KestoEngine::Vector3 origin = list->m_ScrollPanel->get_OriginPos();
        // The panel is put where a drag would have left it, measured from its origin, since the
        // end of the drag compares the two.
        area->set_localPosition(KestoEngine::Vector3(origin.x + c.dx, origin.y, origin.z));
        list->OnDragFinished();
        EXPECT_EQ(list->get_CurPage(), c.page);
        if (c.page == c.startPage)
        {
            // Where the page did not change, the panel must also return, or it would stay shifted
            // under the same cards.
            EXPECT_FLOAT_EQ(area->get_localPosition().x, origin.x) << "back to its origin";
        }
    }
}

TEST_F(CardList, FiltersByElementManagersAndPosition)
{
    Row(101, eChElement::fire);
    Row(102, eChElement::wind);
    ManagerRow(120);
    Held(1, 101);
    Held(2, 102);
    Held(3, 120);
    CardListUI* list = NewList();
    // The setter filters again by itself: the list is already shorter without a refresh.
    list->set_IsExcludeManager(true);
    EXPECT_EQ(Order(list).size(), 2u) << "All without managers";
    list->FilterManager(true, true);
    EXPECT_EQ(Order(list), (std::vector<int64_t>{3})) << "the manager filter ignores the exclusion";
    // Stores Wind as the category, which the refresh at the end goes back to.
    list->FilterChElement(eChElement::wind, true);
    EXPECT_EQ(list->get_CurFilterCategory(), game::eFilterCategory::Wind);
    list->FilterChPosition(game::eChPosition::FW);
    EXPECT_EQ(list->get_CurFilterCategory(), game::eFilterCategory::Wind) << "a player position keeps the category";
    // Both player cards are back, so the position filter looks past the stored element while it is
    // in use.
    EXPECT_EQ(Order(list).size(), 2u);
    list->RefreshFilter(true);
    EXPECT_EQ(Order(list), (std::vector<int64_t>{2})) << "the element filter comes back";
}

TEST_F(CardList, MarkingPassesWriteTheCardsStateAndItsEntry)
{
    Cards(3);
    // Card 1 plays the selected material and card 2 the locked card; each marking pass is judged
    // by what it does to these two.
    InvenCard* material = game::PlayerState::Instance().inventory.GetCard(1);
    InvenCard* locked = game::PlayerState::Instance().inventory.GetCard(2);
    locked->set_Favorite(1);
    CardListUI* list = NewList();
    game::CardListUIContentData* d = material->get_CardListRenderData();

    // Giving a card a number also marks it as used, and the number 0 further down takes the mark
    // away again.
    d->set_SelectNum(3);
    EXPECT_TRUE(d->get_IsUsed()) << "a selected card is used";
    list->CheckUsingAtFormationAndFavorite(false, nullptr, false);
    EXPECT_TRUE(d->get_IsUsed()) << "without refresh a selected material stays used";
    // The first argument asks for a refresh, which first drops earlier selections; the call above
    // without it had to leave them alone.
    list->CheckUsingAtFormationAndFavorite(true, nullptr, false);
    EXPECT_FALSE(d->get_IsUsed()) << "refresh frees it";
    EXPECT_EQ(d->get_SelectNum(), 0) << "and clears its number";
    list->CheckSelectedAndFavorite(nullptr);
    EXPECT_TRUE(locked->get_CardListRenderData()->get_IsUsed()) << "a locked card is used";

    CardListUIContent* entry = brask::Cast<CardListUIContent>(d->get_TargetContent());
    ASSERT_NE(entry, nullptr);
    // While this flag is off, a change stays in the card's data and does not reach the entry. It
    // is static and so applies to the data of every card, which is why it is switched on again
    // right after the check.
    game::CardListUIContentData::set_IsImmediatelyApply(false);
    d->set_SelectNum(2);
    EXPECT_EQ(entry->get_SelectNum(), 0) << "waits for the redraw";
    game::CardListUIContentData::set_IsImmediatelyApply(true);
    // The redraw carries the waiting number 2 over to the entry.
    list->Render(true);
    EXPECT_EQ(entry->get_SelectNum(), 2);
    d->set_SelectNum(0);
    EXPECT_FALSE(d->get_IsUsed());

    // A team outside 1-5 counts as no team: nothing is deployed, nothing breaks.
    list->CheckUsingAtFormation(true, true, 9);
    EXPECT_FALSE(d->get_IsDeployed());
}

TEST_F(CardList, CheckManagerFindsTheSlotCardAndMarksTheOtherSlot)
{
    ManagerRow(120);
    Held(1, 120);
    Held(2, 120);
    Held(3, 120);
    CardListUI* list = NewList();
    // Selects the list for this manager position before its slots are checked.
    list->FilterChPosition(game::eChPosition::SP);
    EXPECT_EQ(list->CheckManager(game::eChPosition::SP, game::eManagerType::MAIN), nullptr) << "an empty slot";
    // Card 2 goes into the SUB slot while MAIN stays empty.
    game::PlayerState::Instance().managers.SetSlot(game::eChPosition::SP, game::eManagerType::SUB, 2);
    // Asking for MAIN still gives null, but the call has a second effect: it marks card 2, which
    // sits in the other slot, as deployed and used, so it cannot be picked for both.
    EXPECT_EQ(list->CheckManager(game::eChPosition::SP, game::eManagerType::MAIN), nullptr);
    game::CardListUIContentData* other = game::PlayerState::Instance().inventory.GetCard(2)->get_CardListRenderData();
    EXPECT_TRUE(other->get_IsDeployed());
    EXPECT_TRUE(other->get_IsUsed());
    EXPECT_EQ(list->CheckManager(game::eChPosition::SP, game::eManagerType::SUB),
              game::PlayerState::Instance().inventory.GetCard(2));
}

TEST_F(CardList, TheEntryShowsItsCardsMarkers)
{
    Row(100, eChElement::fire, 3);
    ManagerRow(120);
    InvenCard* card = Held(1, 100, 5);
    InvenCard* manager = Held(2, 120, 5);
    // The list itself is not needed. Making it ties an entry to each card, and the lookups below
    // rely on that.
    NewList();
    CardListUIContent* entry = brask::Cast<CardListUIContent>(card->get_CardListRenderData()->get_TargetContent());
    ASSERT_NE(entry, nullptr);

    card->get_CardListRenderData()->set_SelectNum(2);
    EXPECT_TRUE(Shown(entry->m_SelectNumObj.Get()));
    EXPECT_EQ(Text(entry->m_SelectNumObj->get_transform()
                       ->Find(brask::String::New("Label"))
                       ->get_gameObject()
                       ->GetComponent<zunda::UILabel>()),
              "2");
    // A selected card is dimmed to 0.3. The number is cleared next, so that this dimming does not
    // mix with the cost cases.
    EXPECT_FLOAT_EQ(entry->get_ImgAlpha(), 0.3f);
    card->get_CardListRenderData()->set_SelectNum(0);

    struct Cost
    {
        int remain;
        bool marker;
        float alpha;
    };
    // The argument is the cost still free. The card costs 10, so 10 is enough and 9 is not. The
    // third case returns to 10 to show that the marker and the dimming go away again.
    for (const Cost& c : {Cost{10, false, 1.0f}, Cost{9, true, 0.3f}, Cost{10, false, 1.0f}})
    {
        SCOPED_TRACE(c.remain);
        entry->CalcCost(c.remain);
        EXPECT_EQ(Shown(entry->m_CostOverObj.Get()), c.marker);
        EXPECT_FLOAT_EQ(entry->get_ImgAlpha(), c.alpha);
    }
    entry->CalcCost(9);
    // The marker shows what is missing: a cost of 10 with 9 free gives 1.
    EXPECT_EQ(Text(entry->m_CostOverObj->get_transform()
                       ->Find(brask::String::New("ValueLabel"))
                       ->get_gameObject()
                       ->GetComponent<zunda::UILabel>()),
              "1");
    // The call before left the entry over its cost, so the used mark is cleared first; the
    // deployed entry must then stay unmarked even with nothing left.
    entry->set_IsUsed(false);
    entry->set_IsDeployed(true);
    entry->CalcCost(0);
    EXPECT_FALSE(Shown(entry->m_CostOverObj.Get())) << "a deployed card never shows the marker";
    EXPECT_FALSE(entry->get_IsUsed());
    entry->set_IsDeployed(false);

    entry->PrintCategory(eSortCategory::WEATHER);
    EXPECT_TRUE(Shown(entry->m_ParentWeatherImmunity->get_gameObject()));
    // The number in the sprite's name is the 3 given to the card's row.
    EXPECT_EQ(brask::Ref<brask::String>(entry->m_SprWeatherImmunity->get_spriteName())->ToUTF8(), "weatherCon_3");

    CardListUIContent* managerEntry =
        brask::Cast<CardListUIContent>(manager->get_CardListRenderData()->get_TargetContent());
    ASSERT_NE(managerEntry, nullptr);
    managerEntry->PrintCategory(eSortCategory::CLOVER);
    EXPECT_EQ(Text(managerEntry->m_TextLabel.Get()), "") << "no clover for a manager";
    managerEntry->PrintCategory(eSortCategory::WEATHER);
    EXPECT_FALSE(Shown(managerEntry->m_ParentWeatherImmunity->get_gameObject()));
    EXPECT_FALSE(Shown(managerEntry->m_NoticeSpecializePointObj.Get()));
}

TEST_F(CardList, AMarkingPassTouchesOnlyThePageAndAPageChangeMakesNoObject)
{
    // 100 cards make nine pages, far more than the entries of a single page, so binding every card
    // would show in the count.
    Cards(100);
    CardListUI* list = NewList();
    int bound = 0;
    // Counts the cards whose data points to an entry; cards on other pages have none.
    list->ForEach([&](game::CardListUIContentData* d) { bound += d->get_TargetContent() != nullptr ? 1 : 0; });
    EXPECT_LE(bound, list->get_CardCntPerPage()) << "only one page of entries is bound";
    // Counted after the list is built, so its entries are already included and only objects made
    // by turning pages could raise the number.
    const size_t before =
        KestoEngine::Resources::FindObjectsOfTypeAll(KestoEngine::TypeOf<KestoEngine::GameObject>())->Length();
    list->OnClickNextBtn();
    list->OnClickNextBtn();
    EXPECT_EQ(list->get_CurPage(), 3);
    // An equal count means that the same entries were filled again with the cards of page 3.
    EXPECT_EQ(KestoEngine::Resources::FindObjectsOfTypeAll(KestoEngine::TypeOf<KestoEngine::GameObject>())->Length(),
              before);
}
} // namespace
