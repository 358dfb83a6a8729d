/*
 * Shows the player's cards as a filtered, sorted and paged list on a fixed set of entry widgets.
 * LoadFromInven copies the inventory into m_CachedCardList, a filter builds m_FilterdCardList from
 * that, SortList orders it, and set_CurPage clamps the page and draws it through Render. The
 * marking passes write flags into each card's render data, and since sorting reads the deployed
 * flag, a change to it shows in the order only after another sort. Embedding screens hook in
 * through callbacks kept in a table beside the list.
 */
#include "game/cards/CardListUI.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/CardScreenServices.h"
#include "game/core/ScreenBasics.h"
#include "game/core/TutorialService.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/tables/CharacterTables.h" // eChPositionExt
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/controls/PagedListParts.h"
#include "game/ui-widgets/controls/UIButtonExt.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UICheckbox.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITweener.h"

namespace game
{
// Shared by all lists and outliving each of them: Ctor starts from these values and the two sort
// buttons write them, so a new list opens with the last choice.
eSortCategory CardListUI::m_PrevSortCategory = eSortCategory::ELEMENT;
eSortType CardListUI::m_PrevSortType = eSortType::HIGH;

namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;

// The position gives the category: index i stands for eSortCategory value i + 1, so ELEMENT at
// index 2 is 3. The option buttons' object names are compared with these, so order and spelling
// both matter.
constexpr const char* kCategoryNames[] = {"FAVORITE", "GET", "ELEMENT", "LV",     "POW",    "TEC",
                                          "PHY",      "SPD", "COST",    "RARITY", "CLOVER", "WEATHER"};
// Runs parallel to kCategoryNames; an entry moved in one table must move in the other.
constexpr const char* kCategoryKeys[] = {
    "ui_ch_array_good",   "ui_ch_array_get",         "ui_ch_array_attribute", "ui_ch_array_level", "ui_ch_array_pow",
    "ui_ch_array_tec",    "ui_ch_array_phy",         "ui_ch_array_spd",       "ui_ch_array_cost",  "",
    "ui_ch_clover_title", "ui_ch_array_immunweather"};
// Must equal the length of both tables above, since Start walks the names and the texts up to this
// count.
constexpr int32_t kCategoryCount = 12;

// The embedding screens' callbacks, per list (a list field holds only collected values).
struct Callbacks
{
    // Run by OnClickContent with the tapped entry.
    std::function<void(CardListUIContent*)> onClickContent;
    // Run by SortList with the current category, but not for the sorts that the marking passes
    // make.
    std::function<void(eSortCategory)> onSort;
};
std::map<const CardListUI*, Callbacks>& CallbackTable()
{
    // Allocated once and not deleted, so a list destroyed late in shutdown can still erase its
    // entry.
    static auto* table = new std::map<const CardListUI*, Callbacks>();
    return *table;
}

// Accepts null and passes it on, which lets the helpers below test the row alone.
Character* Row(InvenCard* card)
{
    return card != nullptr ? card->get_CharInfo() : nullptr;
}

// A card without a row is not a manager, so it stays in the list when managers are excluded.
bool IsManagerRow(InvenCard* card)
{
    Character* row = Row(card);
    return row != nullptr && eChPositionExt::IsManager(row->get_Ch_Position());
}

int64_t ElementOf(InvenCard* card)
{
    Character* row = Row(card);
    return row != nullptr ? static_cast<int64_t>(row->get_Ch_Element()) : 0;
}

int64_t EvolStepOf(InvenCard* card)
{
    Character* row = Row(card);
    return row != nullptr ? row->GetCurEvolStep(true) : 0;
}

GameObject* ObjectOfTransform(Transform* t)
{
    return t != nullptr ? static_cast<GameObject*>(t->get_gameObject()) : nullptr;
}
} // namespace

// Touches the shared choice alone; a list already built keeps its own category and direction.
void CardListUI::ResetSortChoiceForTests()
{
    m_PrevSortCategory = eSortCategory::ELEMENT;
    m_PrevSortType = eSortType::HIGH;
}

// The first access creates an empty entry, so a screen can assign through the reference straight
// away. The reference is good until OnDestroy erases the entry.
std::function<void(CardListUIContent*)>& CardListUI::OnClickContentFunc()
{
    return CallbackTable()[this].onClickContent;
}

std::function<void(eSortCategory)>& CardListUI::OnSortFunc()
{
    return CallbackTable()[this].onSort;
}

void CardListUI::Ctor()
{
    m_CachedCardList = CardList::New();
    m_FilterdCardList = CardList::New();
    // Pages count from 1.
    m_CurPage = 1;
    m_SortCategory = m_PrevSortCategory;
    m_SortType = m_PrevSortType;
    m_SortCategoryStrDic = StringList::New();
    m_CurFilterCategory = eFilterCategory::All;
}

void CardListUI::OnDestroy()
{
    // The table is keyed by address, so an entry left behind could pass its callbacks to a later
    // list at the same address.
    CallbackTable().erase(this);
}

void CardListUI::Start()
{
    if (m_IsStarted)
        return;
    m_IsStarted = true;
    if (m_SortCategoryStrDic == nullptr)
        m_SortCategoryStrDic = StringList::New();
    // Filled when empty, one text for each key, so that positions stay in step with the category
    // numbers. An empty key adds an empty text without a table lookup.
    if (m_SortCategoryStrDic->get_Count() == 0)
        for (const char* key : kCategoryKeys)
            m_SortCategoryStrDic->Add(*key != 0 ? TableHolders::GetText(S(key)) : S(""));
    std::vector<std::string> texts;
    for (int32_t i = 0; i < kCategoryCount; ++i)
        texts.push_back(brask::Ref<brask::String>(m_SortCategoryStrDic->get_Item(i))->ToUTF8());
    brask::Ref<brask::String> title = TableHolders::GetText(S("ui_ch_array"));
    pagedlist::LabelSortOptions(m_SortOptionListObj.Get(), title != nullptr ? title->ToUTF8() : std::string(),
                                kCategoryNames, texts.data(), kCategoryCount);
    // The entries are told to send their messages to this list's own object.
    brask::Ref<GameObject> self = get_gameObject();
    if (m_CardContentList != nullptr)
        for (int32_t i = 0; i < m_CardContentList->get_Count(); ++i)
        {
            CardListUIContent* entry = m_CardContentList->get_Item(i).Get();
            if (!brask::IsAlive(entry))
                continue;
            entry->set_IsOnCardListUI(true);
            pagedlist::AimEntryMessages(entry->get_gameObject(), self.Get());
        }
    // The two names match methods registered in Register, so a rename has to change both places.
    pagedlist::WirePagePanel(m_ScrollPanel.Get(), this, "OnDragFinished", "OnPageFadeFinished");
    // Comes after the texts are filled, because RefreshSortCategoryBtn reads them; with an empty
    // list it would leave the button's label untouched.
    Init();
    if (TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL))
        TutorialService::Current().Initialize();
}

void CardListUI::Init()
{
    RefreshSortCategoryBtn();
    RefreshSortTypeBtn();
    LoadFromInven(true);
}

void CardListUI::Clear()
{
    m_IsLoaded = false;
    // Walks the inventory rather than the cached list, so that no card in it still points to an
    // entry from an earlier page. A card may have no render data yet at this point.
    for (const auto& [handle, card] : PlayerState::Instance().inventory.Cards())
        if (CardListUIContentData* data = card->get_CardListRenderData())
            data->set_TargetContent(nullptr);
    m_CachedCardList->Clear();
    m_FilterdCardList->Clear();
}

// Builds the list anew from the inventory and keeps the current filter, direction and category.
// m_IsLoaded is false from Clear until the page has been drawn.
void CardListUI::LoadFromInven(bool bResetPage)
{
    Clear();
    const Inventory& inventory = PlayerState::Instance().inventory;
    m_CachedCardList = CardList::New();
    m_CachedCardList->set_Capacity(static_cast<int32_t>(inventory.Cards().size()));
    for (const auto& [handle, card] : inventory.Cards())
        m_CachedCardList->Add(card);
    // Filters, sorts and draws in one go, so nothing more is needed to show the new cards.
    RefreshFilter(bResetPage);
    if (m_CardCntLabel != nullptr)
        m_CardCntLabel->set_text(S(inventory.CardCntStr()));
    m_IsLoaded = true;
}

// Takes effect at once and goes to the first page. On a list not yet loaded it works on empty
// lists, and LoadFromInven applies the flag later.
void CardListUI::set_IsExcludeManager(bool value)
{
    m_IsExcludeManager = value;
    RefreshFilter(true);
}

// The page size is the number of entry widgets; without a list of them it is 0, and get_MaxPage
// guards its division against that.
int32_t CardListUI::get_CardCntPerPage()
{
    return m_CardContentList != nullptr ? m_CardContentList->get_Count() : 0;
}

int32_t CardListUI::get_MaxPage()
{
    const int32_t perPage = get_CardCntPerPage();
    if (perPage <= 0)
        return 0;
    // Rounds up: 25 cards at 10 a page give (25 + 9) / 10 = 3 pages. An empty list gives 0 pages.
    return (m_FilterdCardList->get_Count() + perPage - 1) / perPage;
}

// ---- Comparisons

int32_t CardListUI::Compare(int64_t a, int64_t b, std::optional<eSortType> sortType)
{
    // The enum's number is used as a factor. With a factor of 1, a = 5 and b = 3 give -1, so the
    // larger comes first; a factor of -1 turns that round.
    const int32_t direction = static_cast<int32_t>(sortType.value_or(m_SortType));
    const int32_t order = b < a ? -1 : (b > a ? 1 : 0);
    return order * direction;
}

// Each comparison is a chain of keys, compared in turn until one differs. A chain is built as a
// row of numbers that sorts ascending (each value times minus its direction), so a sort computes
// every card's row once and compares plain numbers, rather than following the card's rows and the
// evolution line in every comparison.
void CardListUI::SortKey::Push(int64_t value, eSortType type)
{
    // With a direction of 1, the values 5 and 3 are stored as -5 and -3, so 5 sorts first. The
    // array needs room for the longest chain, six numbers: deployed, category value, element,
    // total value, evolution step and ID.
    v[n++] = -static_cast<int64_t>(type) * value;
}

// Both rows must come from the same category, since values are compared place by place. A result
// of 0 means that all compared places are equal.
int32_t CardListUI::SortKey::CompareTo(const SortKey& other) const
{
    for (int32_t i = 0; i < n && i < other.n; ++i)
        if (v[i] != other.v[i])
            return v[i] < other.v[i] ? -1 : 1;
    return 0;
}

// The direction is fixed, so deployed cards stay at the same end of the list when the player flips
// the sort. The card must already have render data.
void CardListUI::PushDeployed(SortKey& key, InvenCard* card)
{
    key.Push(card->get_CardListRenderData()->get_IsDeployed() ? 1 : 0, eSortType::HIGH);
}

// The last key of the chains that use it, also with a fixed direction: cards equal in everything
// else keep their ID order when the sort is flipped.
void CardListUI::PushID(SortKey& key, InvenCard* card)
{
    key.Push(card->get_ID(), eSortType::HIGH);
}

// Total value and evolution step follow the player's direction; the ID after them does not.
void CardListUI::PushValue(SortKey& key, InvenCard* card)
{
    key.Push(card->get_TotalValue(), m_SortType);
    key.Push(EvolStepOf(card), m_SortType);
    PushID(key, card);
}

// Puts the element in front of the value chain, so total value decides only between cards of the
// same element.
void CardListUI::PushElement(SortKey& key, InvenCard* card)
{
    key.Push(ElementOf(card), m_SortType);
    PushValue(key, card);
}

namespace
{
// The one key of a category that sorts by deployment, then that key, then the element chain.
std::optional<int64_t> CategoryValue(eSortCategory category, InvenCard* c)
{
    // Values are returned as they are; the direction is applied later, in Push.
    switch (category)
    {
        case eSortCategory::FAVORITE: return c->get_Favorite();
        case eSortCategory::GET: return c->get_Handle();
        case eSortCategory::LV: return c->get_Lv();
        case eSortCategory::POW: return c->get_POW();
        case eSortCategory::TEC: return c->get_TEC();
        case eSortCategory::PHY: return c->get_PHY();
        case eSortCategory::SPD: return c->get_SPD();
        case eSortCategory::COST: return Row(c) != nullptr ? Row(c)->get_Ch_Cost() : 0;
        case eSortCategory::CLOVER: return c->get_CloverCntWithSkinInc();
        case eSortCategory::WEATHER:
            // A manager gets -1 in place of its row's value, and a card without a row gets 0.
            return IsManagerRow(c) ? -1 : (Row(c) != nullptr ? Row(c)->get_Ch_Weather_immune1() : 0);
        // ELEMENT needs no key of its own because the element chain already begins with it, and
        // RARITY is handled before this is called.
        default: return std::nullopt;
    }
}
} // namespace

CardListUI::SortKey CardListUI::SortKeyOf(eSortCategory category, InvenCard* card)
{
    SortKey key;
    PushDeployed(key, card);
    // Here the total value comes before the element, the reverse of the element chain, so this
    // category builds its whole row itself. Of two undeployed cards, 50 of element 1 and 40 of
    // element 2, the total decides here, while under ELEMENT the element would.
    if (category == eSortCategory::RARITY)
    {
        key.Push(card->get_TotalValue(), m_SortType);
        key.Push(ElementOf(card), m_SortType);
        key.Push(EvolStepOf(card), m_SortType);
        PushID(key, card);
        return key;
    }
    // For LV the row becomes deployed, level, element, total value, evolution step, ID.
    if (const std::optional<int64_t> value = CategoryValue(category, card))
        key.Push(*value, m_SortType);
    PushElement(key, card);
    return key;
}

// Builds both rows for one comparison. That suits a single pair; SortByKeys computes each row once
// for a whole list.
int32_t CardListUI::CompareBy(void (CardListUI::*push)(SortKey&, InvenCard*), InvenCard* a, InvenCard* b)
{
    SortKey ka, kb;
    (this->*push)(ka, a);
    (this->*push)(kb, b);
    return ka.CompareTo(kb);
}

int32_t CardListUI::SortyByDeployed(InvenCard* a, InvenCard* b)
{
    return CompareBy(&CardListUI::PushDeployed, a, b);
}

int32_t CardListUI::SortByID(InvenCard* a, InvenCard* b)
{
    return CompareBy(&CardListUI::PushID, a, b);
}

int32_t CardListUI::SortByValue(InvenCard* a, InvenCard* b)
{
    return CompareBy(&CardListUI::PushValue, a, b);
}

int32_t CardListUI::SortByElement(InvenCard* a, InvenCard* b)
{
    return CompareBy(&CardListUI::PushElement, a, b);
}

// Uses the same rows as SortByKeys, so a single comparison agrees with the order of the sorted
// list.
int32_t CardListUI::CompareIn(eSortCategory category, InvenCard* a, InvenCard* b)
{
    return SortKeyOf(category, a).CompareTo(SortKeyOf(category, b));
}

// Defines one comparison member per category, each a call to CompareIn.
#define KESTO_CARD_SORT_BY(Name, category) \
    int32_t CardListUI::Name(InvenCard* a, InvenCard* b) \
    { \
        return CompareIn(eSortCategory::category, a, b); \
    }
// The two names ending in WithDeployed put deployed cards apart first; SortByElement and
// SortByValue above do not look at deployment.
KESTO_CARD_SORT_BY(SortByFavorite, FAVORITE)
KESTO_CARD_SORT_BY(SortByGet, GET)
KESTO_CARD_SORT_BY(SortByElementWithDeployed, ELEMENT)
KESTO_CARD_SORT_BY(SortByLv, LV)
KESTO_CARD_SORT_BY(SortByPow, POW)
KESTO_CARD_SORT_BY(SortByTec, TEC)
KESTO_CARD_SORT_BY(SortByPhy, PHY)
KESTO_CARD_SORT_BY(SortBySpd, SPD)
KESTO_CARD_SORT_BY(SortByCost, COST)
KESTO_CARD_SORT_BY(SortByValueWithDeployed, RARITY)
KESTO_CARD_SORT_BY(SortByClover, CLOVER)
KESTO_CARD_SORT_BY(SortByWeather, WEATHER)
#undef KESTO_CARD_SORT_BY

CardListUI::Comparison CardListUI::SortFunc(eSortCategory category)
{
    // There is no default case, so a compiler that checks enum switches can point out a category
    // that was forgotten. A number outside the enum gives null.
    switch (category)
    {
        case eSortCategory::FAVORITE: return &CardListUI::SortByFavorite;
        case eSortCategory::GET: return &CardListUI::SortByGet;
        case eSortCategory::ELEMENT: return &CardListUI::SortByElementWithDeployed;
        case eSortCategory::LV: return &CardListUI::SortByLv;
        case eSortCategory::POW: return &CardListUI::SortByPow;
        case eSortCategory::TEC: return &CardListUI::SortByTec;
        case eSortCategory::PHY: return &CardListUI::SortByPhy;
        case eSortCategory::SPD: return &CardListUI::SortBySpd;
        case eSortCategory::COST: return &CardListUI::SortByCost;
        case eSortCategory::RARITY: return &CardListUI::SortByValueWithDeployed;
        case eSortCategory::CLOVER: return &CardListUI::SortByClover;
        case eSortCategory::WEATHER: return &CardListUI::SortByWeather;
    }
    return nullptr;
}

const char* CardListUI::SortTypeBtnSpr(eSortType type)
{
    return type == eSortType::LOW ? "thumb_listBox_alignDown" : "thumb_listBox_alignUp";
}

// ---- Filters

void CardListUI::Filter(const std::function<bool(InvenCard*)>& passes)
{
    // Starts from the cached list each time, so filters replace one another and do not add up.
    m_FilterdCardList = CardList::New();
    for (const brask::Ref<InvenCard>& card : *m_CachedCardList)
        if (passes(card.Get()))
            m_FilterdCardList->Add(card);
}

void CardListUI::FilterChElement(std::optional<eChElement> element, bool bResetPage)
{
    // Remembered so that RefreshFilter can repeat the filter after a reload. Elements 1 to 5 share
    // their numbers with the filter categories; another element filters the list now but leaves
    // the remembered category as it was.
    if (!element)
        m_CurFilterCategory = eFilterCategory::All;
    else if (static_cast<int32_t>(*element) >= 1 && static_cast<int32_t>(*element) <= 5)
        m_CurFilterCategory = static_cast<eFilterCategory>(*element);
    const bool exclude = m_IsExcludeManager;
    if (element)
    {
        const int64_t wanted = static_cast<int64_t>(*element);
        // Capturing by reference is enough, because Filter has run the test on all cards before it
        // returns.
        Filter([&](InvenCard* c) { return ElementOf(c) == wanted && !(exclude && IsManagerRow(c)); });
    }
    else
        Filter([&](InvenCard* c) { return !(exclude && IsManagerRow(c)); });
    SortList(true, bResetPage);
}

// An untick is ignored. The exclusion of managers is not consulted here, which is why ServeLineUp
// moves away from this filter and disables its box.
void CardListUI::FilterManager(bool isChecked, bool bResetPage)
{
    if (!isChecked)
        return;
    m_CurFilterCategory = eFilterCategory::MN;
    Filter([](InvenCard* c) { return IsManagerRow(c); });
    SortList(true, bResetPage);
}

void CardListUI::FilterChPosition(std::optional<eChPosition> pos)
{
    // A position that is not a manager's is not remembered, so the next RefreshFilter goes back to
    // the category set before it.
    if (!pos)
        m_CurFilterCategory = eFilterCategory::All;
    else if (eChPositionExt::IsManager(*pos))
        m_CurFilterCategory = eFilterCategory::MN;
    const bool exclude = m_IsExcludeManager;
    if (pos)
    {
        const eChPosition wanted = *pos;
        // A position asked for by name is shown even when managers are excluded; the exclusion
        // counts only without a position.
        Filter([&](InvenCard* c) { return Row(c) != nullptr && Row(c)->get_Ch_Position() == wanted; });
    }
    else
        Filter([&](InvenCard* c) { return !(exclude && IsManagerRow(c)); });
    SortList(true, true);
}

void CardListUI::RefreshFilter(bool bResetPage)
{
    switch (m_CurFilterCategory)
    {
        case eFilterCategory::All: FilterChElement(std::nullopt, bResetPage); break;
        case eFilterCategory::MN: FilterManager(true, bResetPage); break;
        // The remaining categories are the elements. The cast undoes the one in FilterChElement
        // and needs the two enums to keep equal numbers.
        default: FilterChElement(static_cast<eChElement>(m_CurFilterCategory), bResetPage); break;
    }
}

zunda::UICheckbox* CardListUI::GetFilterBtn(eFilterCategory category)
{
    return pagedlist::FilterBox(this, static_cast<int32_t>(category));
}

void CardListUI::CheckFilterBtn(eFilterCategory category)
{
    if (zunda::UICheckbox* btn = GetFilterBtn(category); brask::IsAlive(btn))
        btn->set_isChecked(true);
}

void CardListUI::SetEnableFilterBtn(bool bEnable, std::initializer_list<eFilterCategory> categories)
{
    pagedlist::EnableFilterBoxes(this, bEnable, categories);
}

void CardListUI::SetAllEnableFilterBtn(bool bEnable)
{
    SetEnableFilterBtn(!bEnable, {});
}

// Only a tick filters. Moving from one box to another therefore filters once, for the new box, and
// not also for the one left.
void CardListUI::OnActivateAllFilterBtn(bool isChecked)
{
    if (isChecked)
        FilterChElement(std::nullopt, true);
}
void CardListUI::OnActivateFireFilterBtn(bool isChecked)
{
    if (isChecked)
        FilterChElement(eChElement::fire, true);
}
void CardListUI::OnActivateWindFilterBtn(bool isChecked)
{
    if (isChecked)
        FilterChElement(eChElement::wind, true);
}
void CardListUI::OnActivateElectricFilterBtn(bool isChecked)
{
    if (isChecked)
        FilterChElement(eChElement::electric, true);
}
void CardListUI::OnActivateLightFilterBtn(bool isChecked)
{
    if (isChecked)
        FilterChElement(eChElement::light, true);
}
void CardListUI::OnActivateDarknessFilterBtn(bool isChecked)
{
    if (isChecked)
        FilterChElement(eChElement::darkness, true);
}
void CardListUI::OnActivateMnFilterBtn(bool isChecked)
{
    // The flag is passed on untested because FilterManager checks it itself.
    FilterManager(isChecked, true);
}

// ---- Sorting and its controls

void CardListUI::SortList(bool bAfterProcess, bool bResetPage)
{
    // The returned function serves only as a test that the category is known; SortByKeys does the
    // sorting. An unknown category leaves the filter's order.
    if (SortFunc(m_SortCategory) != nullptr)
        SortByKeys();
    if (bAfterProcess)
    {
        // Covers the whole cached list, so cards outside the current filter already have the right
        // category when another filter brings them in.
        for (const brask::Ref<InvenCard>& card : *m_CachedCardList)
            card->get_CardListRenderData()->set_PrintCategory(m_SortCategory);
        // The marking passes sort with bAfterProcess false, so a callback may itself run such a
        // pass without being called again.
        if (const auto& onSort = OnSortFunc())
            onSort(m_SortCategory);
    }
    // Also called when the page is kept, because a filter may have left fewer pages: page 5 of
    // what are now 3 becomes 3. It draws the page as well.
    set_CurPage(bResetPage ? 1 : m_CurPage);
}

// The category's comparison over the filtered list: each card's key row computed once, the rows
// sorted with their places, the cards put back in that order.
void CardListUI::SortByKeys()
{
    CardList* list = m_FilterdCardList.Get();
    const int32_t count = list->get_Count();
    std::vector<std::pair<SortKey, int32_t>> keys;
    keys.reserve(static_cast<std::size_t>(count));
    // Each row carries its card's place, so only the rows are moved about in the sort and the
    // cards are fetched once at the end.
    for (int32_t i = 0; i < count; ++i)
        keys.emplace_back(SortKeyOf(m_SortCategory, list->get_Item(i)), i);
    // std::sort promises no order between rows that are equal in every number.
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first.CompareTo(b.first) < 0; });
    // A separate list is needed: writing straight back would overwrite cards not yet read. For
    // places 2, 0, 1, the first write would replace card 0 before it was moved.
    CardList* sorted = CardList::New();
    sorted->set_Capacity(count);
    for (const auto& [key, index] : keys)
        sorted->Add(list->get_Item(index));
    // Written back into the same list object, so m_FilterdCardList does not change identity in a
    // sort.
    for (int32_t i = 0; i < count; ++i)
        list->set_Item(i, sorted->get_Item(i));
}

void CardListUI::RefreshSortCategoryBtn()
{
    if (m_SortCategoryBtn == nullptr)
        return;
    brask::Ref<GameObject> btnObj = m_SortCategoryBtn->get_gameObject();
    // Categories count from 1 and the texts from 0: category 3 uses text 2. An index out of range
    // leaves the old label.
    const int32_t index = static_cast<int32_t>(m_SortCategory) - 1;
    if (zunda::UILabel* label = btnObj->GetComponentInChildren<zunda::UILabel>();
        label != nullptr && m_SortCategoryStrDic != nullptr && index >= 0 && index < m_SortCategoryStrDic->get_Count())
        label->set_text(m_SortCategoryStrDic->get_Item(index).Get());
    // The button can show stars in addition to its label; they are switched off again for the
    // other categories.
    if (brask::Ref<Transform> stars = brask::Ref<Transform>(btnObj->get_transform())->Find(S("Stars"));
        stars != nullptr)
        SetActive(ObjectOfTransform(stars.Get()), m_SortCategory == eSortCategory::RARITY);
}

void CardListUI::RefreshSortTypeBtn()
{
    if (m_SortTypeBtnHighLowIcon != nullptr)
        m_SortTypeBtnHighLowIcon->set_spriteName(S(SortTypeBtnSpr(m_SortType)));
}

void CardListUI::OnClickSortCategoryBtn()
{
    if (m_SortOptionListObj == nullptr)
        return;
    m_SortOptionListObj->SetActive(true);
    // Marked on each opening, since the category may have changed while the options were closed.
    // The category must be one of the twelve, as it indexes the table directly.
    pagedlist::MarkSortOptions(m_SortOptionListObj.Get(), kCategoryNames[static_cast<int32_t>(m_SortCategory) - 1],
                               m_SelectedCategoryColor);
}

void CardListUI::OnClickSortOptionBtn(GameObject* btnObj)
{
    if (!brask::IsAlive(btnObj))
        return;
    // The pressed object's name is what identifies the category. A name not in the table is
    // ignored, and the options stay open.
    const std::string name = brask::Ref<brask::String>(btnObj->get_name())->ToUTF8();
    const auto* found =
        std::find_if(std::begin(kCategoryNames), std::end(kCategoryNames), [&](const char* n) { return name == n; });
    if (found == std::end(kCategoryNames))
        return;
    m_SortCategory = static_cast<eSortCategory>(found - std::begin(kCategoryNames) + 1);
    // Kept for the next list that is built; this one uses its own member.
    m_PrevSortCategory = m_SortCategory;
    SetActive(m_SortOptionListObj.Get(), false);
    RefreshSortCategoryBtn();
    SortList(true, true);
}

void CardListUI::OnClickSortOptionCloseBtn()
{
    SetActive(m_SortOptionListObj.Get(), false);
}

void CardListUI::OnClickSortTypeBtn()
{
    // Flips the direction of the player's keys; deployment and ID keep theirs.
    m_SortType = m_SortType == eSortType::HIGH ? eSortType::LOW : eSortType::HIGH;
    m_PrevSortType = m_SortType;
    RefreshSortTypeBtn();
    SortList(true, true);
}

// ---- Paging

void CardListUI::set_CurPage(int32_t value)
{
    // The lower bound is applied last, so an empty list with 0 pages still ends on page 1. With 3
    // pages, a value of 7 becomes 3 and 0 becomes 1.
    m_CurPage = std::max(1, std::min(get_MaxPage(), value));
    if (m_PrevBtn != nullptr)
        UIButtonExt::SetEnableWithOtherWidgets(m_PrevBtn.Get(), m_CurPage > 1, true);
    // On an empty list the page is 1 and the maximum 0, so both buttons are disabled.
    if (m_NextBtn != nullptr)
        UIButtonExt::SetEnableWithOtherWidgets(m_NextBtn.Get(), m_CurPage < get_MaxPage(), true);
    // Draws even if the page number did not change, because filters and sorts come through here
    // with new contents.
    Render(true);
}

void CardListUI::Render(bool bIncludePage)
{
    const int32_t perPage = get_CardCntPerPage();
    // Page 3 at 10 entries a page starts at index 20.
    const int32_t start = (m_CurPage - 1) * perPage;
    for (int32_t i = 0; i < perPage; ++i)
    {
        CardListUIContent* entry = m_CardContentList->get_Item(i).Get();
        if (!brask::IsAlive(entry))
            continue;
        const int32_t index = start + i;
        // Entries beyond the last card get null, so a short last page does not keep cards of the
        // page before.
        entry->Render(index < m_FilterdCardList->get_Count() ? m_FilterdCardList->get_Item(index).Get() : nullptr);
    }
    if (bIncludePage && m_PageLabel != nullptr)
        m_PageLabel->set_text(S(std::to_string(m_CurPage) + " / " + std::to_string(get_MaxPage())));
}

void CardListUI::OnChangePage(int32_t diff)
{
    const int32_t old = m_CurPage;
    set_CurPage(old + diff);
    // Compared after the clamp: going back from page 1 stays on 1 and plays no page turn.
    if (m_CurPage != old)
        pagedlist::PlayPageTurn(m_ScrollPanel.Get(), diff);
}

void CardListUI::OnDragFinished()
{
    if (m_ScrollPanel == nullptr)
        return;
    // A step of 0 means the drag did not reach another page, and the panel goes back to its origin
    // at once. After a real step, OnPageFadeFinished puts it back instead.
    if (int32_t step = pagedlist::SwipeStep(m_ScrollPanel.Get(), m_CurPage, get_MaxPage(), c_PageSwipeDistance);
        step != 0)
        OnChangePage(step);
    else
        m_ScrollPanel->ResetPositionOrigin();
}

void CardListUI::OnPageFadeFinished(zunda::UITweener* /*tween*/)
{
    if (m_ScrollPanel != nullptr)
        m_ScrollPanel->ResetPositionOrigin();
}

// Redraws pictures without filtering, sorting or paging. The entry list must be set, unlike in
// Start, where it is tested.
void CardListUI::RefreshAllCharImgs()
{
    for (const brask::Ref<CardListUIContent>& entry : *m_CardContentList)
        if (brask::IsAlive(entry.Get()))
            entry->RefreshCharImg();
}

// ---- Taps

void CardListUI::OnClickContent(GameObject* entry)
{
    // Without a callback from an embedding screen, a tap does nothing.
    const auto& onClick = OnClickContentFunc();
    if (!onClick || !brask::IsAlive(entry))
        return;
    onClick(entry->GetComponent<CardListUIContent>());
}

void CardListUI::OnLongPressContent(GameObject* entry)
{
    // Holding an entry is ignored during the normal tutorial, while OnClickContent still answers
    // taps.
    if (TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL))
        return;
    if (!brask::IsAlive(entry))
        return;
    CardListUIContent* content = entry->GetComponent<CardListUIContent>();
    // The popup comes from an optional service; when the service or the popup is missing, the hold
    // has no effect.
    CardInfoPopup* popup = CardScreens().heldCardInfoPopup != nullptr ? CardScreens().heldCardInfoPopup() : nullptr;
    if (!brask::IsAlive(content) || !brask::IsAlive(popup))
        return;
    popup->Open(content->get_CardInfo(), false, true, this, false, false, true, false, true);
}

// ---- Marking passes

namespace
{
// Switches immediate apply off for a pass and on again at its end, also when the pass throws.
struct DeferredApply
{
    // The switch is shared by all render data and is not counted: the end of an inner pass would
    // turn it on for the outer one too, so passes must not be nested.
    DeferredApply() { CardListUIContentData::set_IsImmediatelyApply(false); }
    ~DeferredApply() { CardListUIContentData::set_IsImmediatelyApply(true); }
};

// Covers both the team formations and the manager slots, so one test serves players and managers.
bool IsDeployedAnywhere(InvenCard* card)
{
    PlayerState& state = PlayerState::Instance();
    return state.teams.HasCardAtAnyFormation(card) || state.managers.IsCardUsing(card);
}
} // namespace

void CardListUI::CheckUsingAtFormationAndFavorite(bool bRefresh, const CardTest& secondFunc, bool bSortListAfterRefresh)
{
    // Deferred only when a sort follows, since that sort redraws the page with all changes
    // together. Without a sort, immediate apply stays on.
    std::optional<DeferredApply> deferred;
    if (bSortListAfterRefresh)
        deferred.emplace();
    for (const brask::Ref<InvenCard>& card : *m_CachedCardList)
    {
        CardListUIContentData* d = card->get_CardListRenderData();
        const bool deployed = IsDeployedAnywhere(card.Get());
        d->set_IsDeployed(deployed);
        // Without bRefresh, a card already marked used stays so even if it is neither deployed nor
        // a favorite now. With it, the mark is worked out anew.
        if (!d->get_IsUsed() || bRefresh)
            d->set_IsUsed(deployed || card->get_Favorite() != 0);
        // Asked only for cards still free, so it can add a mark but not remove one.
        if (!d->get_IsUsed() && secondFunc)
            d->set_IsUsed(secondFunc(card.Get()));
    }
    if (bSortListAfterRefresh)
    {
        // The deployed flags lead each sort row, so the order has to be made again after they
        // change. The page is drawn here while immediate apply is still off.
        SortList(false, true);
        deferred.reset();
    }
}

void CardListUI::CheckSelectedAndFavorite(const CardTest& secondFunc)
{
    for (const brask::Ref<InvenCard>& card : *m_CachedCardList)
    {
        CardListUIContentData* d = card->get_CardListRenderData();
        // Reads the deployed flag stored earlier, so a pass that sets it has to run first.
        d->set_IsUsed(d->get_IsDeployed() || card->get_Favorite() == 1 || d->get_SelectNum() != 0);
        if (!d->get_IsUsed() && secondFunc)
            d->set_IsUsed(secondFunc(card.Get()));
    }
}

void CardListUI::CheckUsingAtFormation(bool bLock, bool bRefresh, std::optional<int32_t> teamIdx)
{
    DeferredApply deferred;
    TeamFormation* team = nullptr;
    // Only 1 to 5 name a single team. Without a number, with another one, or with no formation for
    // it, the test falls back to any team or manager slot.
    if (teamIdx && *teamIdx >= 1 && *teamIdx <= 5)
        team = PlayerState::Instance().teams.GetFormation(*teamIdx);
    for (const brask::Ref<InvenCard>& card : *m_CachedCardList)
    {
        CardListUIContentData* d = card->get_CardListRenderData();
        const bool deployed = team != nullptr ? team->HasCard(card.Get()) : IsDeployedAnywhere(card.Get());
        d->set_IsDeployed(deployed);
        // A deployed card is locked only with bLock, and an undeployed one is freed only with
        // bRefresh; in the other two cases the used flag stays as it was.
        if (deployed && bLock)
            d->set_IsUsed(true);
        else if (!deployed && bRefresh)
            d->set_IsUsed(false);
    }
    SortList(false, true);
}

void CardListUI::CheckCost(int32_t remainCost)
{
    // No sort follows, because the remaining cost is not part of any sort row.
    for (const brask::Ref<InvenCard>& card : *m_CachedCardList)
        card->get_CardListRenderData()->set_RemainCost(remainCost);
}

// The test returns true for a card that must not be chosen. Passes can be chained:
// CheckEnchantable(true) and then CheckUpgradable(false) leave used each card that fails either
// test, while a refresh in the second would wipe the marks of the first.
void CardListUI::MarkUsedUnlessRefresh(bool bRefresh, const std::function<bool(InvenCard*)>& fails)
{
    for (const brask::Ref<InvenCard>& card : *m_CachedCardList)
    {
        CardListUIContentData* d = card->get_CardListRenderData();
        if (d->get_IsUsed() && !bRefresh)
            continue;
        d->set_IsUsed(fails(card.Get()));
    }
}

void CardListUI::CheckEnchantable(bool bRefresh)
{
    // A card without a row counts as failing, so it cannot be picked.
    MarkUsedUnlessRefresh(bRefresh, [](InvenCard* c) { return Row(c) == nullptr || !Row(c)->get_IsEnchantable(); });
}

void CardListUI::CheckUpgradable(bool bRefresh)
{
    MarkUsedUnlessRefresh(bRefresh, [](InvenCard* c) { return !c->get_IsUpgradable(); });
}

void CardListUI::CheckEvolutionable(bool bRefresh)
{
    MarkUsedUnlessRefresh(bRefresh, [](InvenCard* c) { return Row(c) == nullptr || Row(c)->get_Ch_Evolution1() == 0; });
}

// Marks the cards for one manager position and returns the card sitting in the asked slot. The
// result is null when the slot is empty or its card is not in the filtered list.
InvenCard* CardListUI::CheckManager(eChPosition pos, eManagerType type)
{
    InvenCard* result = nullptr;
    {
        DeferredApply deferred;
        ManagementManager& managers = PlayerState::Instance().managers;
        ManagerSlotInfo* slot = managers.GetSlot(pos, type);
        // The position has a second slot of the opposite type; its card is locked as well, so one
        // card cannot fill both.
        ManagerSlotInfo* other = managers.GetSlot(pos, eManagerTypeExt::Reverse(type));
        for (const brask::Ref<InvenCard>& card : *m_FilterdCardList)
        {
            CardListUIContentData* d = card->get_CardListRenderData();
            Character* row = Row(card.Get());
            if (row == nullptr || row->get_Ch_Position() != pos)
            {
                // Cards of other positions are locked and count as not deployed, which keeps them
                // apart from the slots' cards in the sort.
                d->set_IsUsed(true);
                d->set_IsDeployed(false);
                continue;
            }
            const bool inSlot = slot != nullptr && slot->SlotCard.Get() == card.Get();
            const bool inOther = other != nullptr && other->SlotCard.Get() == card.Get();
            d->set_IsUsed(inSlot || inOther);
            d->set_IsDeployed(inSlot || inOther);
            if (inSlot)
                result = card.Get();
        }
        // Still inside the block, so the page is drawn before immediate apply goes on again.
        SortList(false, true);
    }
    return result;
}

void CardListUI::ServeLineUp(std::function<void(CardListUIContent*)> onClick, std::function<void(eSortCategory)> onSort)
{
    // Both callbacks are stored before the next step, because set_IsExcludeManager filters and
    // sorts and so already calls the new onSort.
    OnClickContentFunc() = std::move(onClick);
    OnSortFunc() = std::move(onSort);
    set_IsExcludeManager(true);
    zunda::UICheckbox* manager = GetFilterBtn(eFilterCategory::MN);
    // The manager filter would still show managers despite the exclusion, so a ticked manager box
    // gives way to All before it is disabled.
    if (brask::IsAlive(manager) && manager->get_isChecked())
        CheckFilterBtn(eFilterCategory::All);
    SetEnableFilterBtn(false, {eFilterCategory::MN});
}

// Clears the marks of all cached cards, also those outside the filter. The order on screen stays
// until the next sort.
void CardListUI::UncheckAll()
{
    for (const brask::Ref<InvenCard>& card : *m_CachedCardList)
    {
        CardListUIContentData* d = card->get_CardListRenderData();
        d->set_SelectNum(0);
        d->set_IsUsed(false);
        d->set_IsDeployed(false);
        // No value means that no cost limit was given, which differs from a limit of 0.
        d->set_RemainCost(std::nullopt);
    }
}

// Visits all loaded cards, not just the filtered ones or those on the page.
void CardListUI::ForEach(const std::function<void(CardListUIContentData*)>& doFunc)
{
    for (const brask::Ref<InvenCard>& card : *m_CachedCardList)
        doFunc(card->get_CardListRenderData());
}

void CardListUI::Register(brask::ClassBuilder<CardListUI>& c)
{
    using Self = CardListUI;
    // The widget references are registered without a flag and the running state as private. The
    // strings are the names by which fields and methods are known to the library, so they have to
    // follow a rename in the class.
    c.Name("", "CardListUI")
        .Field("m_ContentPrefab", &Self::m_ContentPrefab)
        .Field("m_CardContentList", &Self::m_CardContentList)
        .Field("m_SortOptionListObj", &Self::m_SortOptionListObj)
        .Field("m_SortCategoryBtn", &Self::m_SortCategoryBtn)
        .Field("m_SortTypeBtn", &Self::m_SortTypeBtn)
        .Field("m_SortTypeBtnHighLowIcon", &Self::m_SortTypeBtnHighLowIcon)
        .Field("m_CardCntLabel", &Self::m_CardCntLabel)
        .Field("m_AllFilterBtn", &Self::m_AllFilterBtn)
        .Field("m_FireFilterBtn", &Self::m_FireFilterBtn)
        .Field("m_WindFilterBtn", &Self::m_WindFilterBtn)
        .Field("m_ElectricFilterBtn", &Self::m_ElectricFilterBtn)
        .Field("m_LightFilterBtn", &Self::m_LightFilterBtn)
        .Field("m_DarknessFilterBtn", &Self::m_DarknessFilterBtn)
        .Field("m_MnFilterBtn", &Self::m_MnFilterBtn)
        .Field("m_PageLabel", &Self::m_PageLabel)
        .Field("m_PrevBtn", &Self::m_PrevBtn)
        .Field("m_NextBtn", &Self::m_NextBtn)
        .Field("m_ScrollPanel", &Self::m_ScrollPanel)
        .Field("m_CachedCardList", &Self::m_CachedCardList, BRASK_FIELD_PRIVATE)
        .Field("m_FilterdCardList", &Self::m_FilterdCardList, BRASK_FIELD_PRIVATE)
        .Field("m_CurPage", &Self::m_CurPage, BRASK_FIELD_PRIVATE)
        .Field("m_SortCategory", &Self::m_SortCategory, BRASK_FIELD_PRIVATE)
        .Field("m_SortType", &Self::m_SortType, BRASK_FIELD_PRIVATE)
        .Field("m_IsExcludeManager", &Self::m_IsExcludeManager, BRASK_FIELD_PRIVATE)
        .Field("m_SortCategoryStrDic", &Self::m_SortCategoryStrDic, BRASK_FIELD_PRIVATE)
        .Field("m_IsLoaded", &Self::m_IsLoaded, BRASK_FIELD_PRIVATE)
        .Field("m_IsStarted", &Self::m_IsStarted, BRASK_FIELD_PRIVATE)
        .Field("m_CurFilterCategory", &Self::m_CurFilterCategory, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Start", &Self::Start)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("Init", &Self::Init)
        .Method("LoadFromInven", &Self::LoadFromInven)
        .Method("OnClickNextBtn", &Self::OnClickNextBtn)
        .Method("OnClickPrevBtn", &Self::OnClickPrevBtn)
        .Method("OnClickSortCategoryBtn", &Self::OnClickSortCategoryBtn)
        .Method("OnClickSortOptionBtn", &Self::OnClickSortOptionBtn)
        .Method("OnClickSortOptionCloseBtn", &Self::OnClickSortOptionCloseBtn)
        .Method("OnClickSortTypeBtn", &Self::OnClickSortTypeBtn)
        .Method("OnActivateAllFilterBtn", &Self::OnActivateAllFilterBtn)
        .Method("OnActivateFireFilterBtn", &Self::OnActivateFireFilterBtn)
        .Method("OnActivateWindFilterBtn", &Self::OnActivateWindFilterBtn)
        .Method("OnActivateElectricFilterBtn", &Self::OnActivateElectricFilterBtn)
        .Method("OnActivateLightFilterBtn", &Self::OnActivateLightFilterBtn)
        .Method("OnActivateDarknessFilterBtn", &Self::OnActivateDarknessFilterBtn)
        .Method("OnActivateMnFilterBtn", &Self::OnActivateMnFilterBtn)
        .Method("OnDragFinished", &Self::OnDragFinished)
        .Method("OnPageFadeFinished", &Self::OnPageFadeFinished)
        .Method("OnClickContent", &Self::OnClickContent)
        .Method("OnLongPressContent", &Self::OnLongPressContent);
}
} // namespace game

BRASK_ENUM_REGISTER(game::eSortType)
{
    // Registered over int32_t, the type to which the code above casts the direction when it
    // multiplies by it.
    c.Name("", "eSortType").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(game::eFilterCategory)
{
    // Its numbers 1 to 5 have to match those of eChElement, as the filters cast between the two.
    c.Name("", "eFilterCategory").EnumOf<int32_t>();
}

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCardListUIClasses()
{
    brask::ClassOf<CardListUI>();
}
} // namespace game
