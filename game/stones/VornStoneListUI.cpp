/*
 * Shows the player's stones as pages of entries that can be filtered, sorted, clicked and
 * long-pressed. Data runs one way: the inventory fills the cached list, a filter picks from it
 * into the filtered list, SortList orders that, and set_CurPage clamps the page and has Render
 * hand one stone or null to each entry. When the inventory is not there yet, Init asks the server
 * for it and Update loads the list once it has come. Marks such as dimmed, deployed and place
 * number are kept in each stone's render data, where the marking rules write them and the entries
 * read them, so they outlive a page turn. The using tab hooks in through two callbacks, and the
 * last sort choice is shared by all lists through two statics.
 */
#include "game/stones/VornStoneListUI.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/core/AsClass.h"
#include "game/core/NeighbourServices.h" // DBManager.GetText
#include "game/core/TutorialService.h"
#include "game/player/InvenCard.h"
#include "game/player/ServerLink.h"
#include "game/player/StoneReplies.h"
#include "game/player/VornStone.h"
#include "game/resources/ResourceManager.h"
#include "game/stones/VSCombineTab.h"
#include "game/stones/VSEnchantTab.h"
#include "game/stones/VSSellTab.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/tables/CharacterTables.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "game/ui-widgets/controls/PagedListParts.h"
#include "game/ui-widgets/controls/UIButtonExt.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/core/Object.h"
#include "scripting-api/services/Debug.h"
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
using StoneSortKey = VornStoneListUI::eSortCategory;
using StoneSortType = VornStoneListUI::eSortType;

// The last sort choice, shared by all lists: the sort buttons write it and Ctor copies it, so a
// list made later starts with the order the player last used.
StoneSortKey VornStoneListUI::m_PrevSortCategory = StoneSortKey::VALUE;
StoneSortType VornStoneListUI::m_PrevSortType = StoneSortType::HIGH;

namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;

// The trigger tutorial's step that shows the stone list: a click there moves the tutorial on, a
// long press does nothing.
constexpr int32_t kStoneListTutorialStep = 6;

// The object names of the sort option buttons. The place in this array plus one is the
// eSortCategory number, and kCategoryKeys follows the same order, so a new category has to go into
// the enum and both arrays at the same place.
constexpr const char* kCategoryNames[] = {"ELEMENT", "LV", "GRADE", "VALUE", "GET", "ZODIAC"};
// VALUE has no text: its button shows the "Stars" child instead.
constexpr const char* kCategoryKeys[] = {
    "ui_ch_array_attribute", "ui_ch_array_enchant", "ui_advice_vorn_grade_title", "",
    "ui_ch_array_get",       "ui_ch_array_zodiac"};
constexpr int32_t kCategoryCount = 6;

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

std::string TextOf(const char* key)
{
    // The empty key of VALUE gives an empty text without a lookup.
    if (*key == 0)
        return std::string();
    brask::Ref<brask::String> text = services::GetText(S(key));
    return text != nullptr ? text->ToUTF8() : std::string();
}

// The using tab's actions, per list (a list field holds only collected values).
struct Callbacks
{
    std::function<void(VornStoneListUIContent*)> onClickContent;
    // Called by SortList after the order is set and before the page is drawn, so marks changed in
    // it already show in that draw.
    std::function<void(StoneSortKey)> onSort;
};
// Keyed by the list's address. The accessors create the entry on first use and OnDestroy erases
// it, so a later list at the same address does not inherit old callbacks.
std::map<const VornStoneListUI*, Callbacks>& CallbackTable()
{
    // Made on the heap and never freed, so it is still there for lists destroyed while the program
    // shuts down.
    static auto* table = new std::map<const VornStoneListUI*, Callbacks>();
    return *table;
}

// The key names in the player's language.
std::vector<std::string> SortCategoryTexts()
{
    std::vector<std::string> texts;
    for (const char* key : kCategoryKeys)
        texts.push_back(TextOf(key));
    return texts;
}

// (b's value against a's) times the direction: with HIGH the larger value goes first.
int32_t Cmp(int64_t a, int64_t b, StoneSortType type)
{
    // Compares instead of subtracting, so large handles cannot overflow. For a = 5 and b = 3 the
    // order is -1; HIGH keeps it and a goes first, LOW turns it to 1 and b goes first. The enum's
    // number is the factor, so HIGH must stay 1 and LOW -1.
    const int32_t order = b < a ? -1 : (b > a ? 1 : 0);
    return order * static_cast<int32_t>(type);
}

// The stone's item row, which may be null; the key functions below then use 0, so a stone without
// a row can still be sorted.
Item* Row(VornStone* stone)
{
    return stone->get_ItemInfo();
}
int64_t ElementOf(VornStone* stone)
{
    return Row(stone) != nullptr ? static_cast<int64_t>(Row(stone)->get_It_Element()) : 0;
}
int64_t ValueOf(VornStone* stone)
{
    return Row(stone) != nullptr ? Row(stone)->get_It_Value() : 0;
}
int64_t RareOf(VornStone* stone)
{
    return Row(stone) != nullptr ? Row(stone)->get_It_rare() : 0;
}
// The zodiac word of the stone's row, or of its common form for a unique stone.
int64_t ZodiacOf(VornStone* stone)
{
    Item* row = Row(stone);
    if (row == nullptr)
        return 0;
    // A unique stone with no common form falls back to its own row's word.
    if (row->get_IsUnique() && row->get_BaseRareItem() != nullptr)
        row = row->get_BaseRareItem();
    return row->get_It_Icon_word();
}

// The first unequal key decides; then the larger item id first, whatever the direction.
int32_t Chain(std::initializer_list<std::pair<int64_t, int64_t>> keys, StoneSortType type, VornStone* a, VornStone* b)
{
    for (const auto& [ka, kb] : keys)
        if (int32_t c = Cmp(ka, kb, type); c != 0)
            return c;
    // Stones with the same item id and equal keys compare as 0; the stable sort in SortList then
    // leaves them in the order they had.
    return Cmp(a->get_ID(), b->get_ID(), StoneSortType::HIGH);
}

// A stone counts as equipped while it is linked to a card. The All and element filters leave such
// stones out, and the MN filter shows just these.
bool Equipped(VornStone* stone)
{
    return stone->get_CardInfo() != nullptr;
}

// Switches immediate apply off for a rule and on again at its end, also when the rule throws.
struct DeferredApply
{
    // The end switches the flag on instead of restoring its former value, so with one guard inside
    // another it would already be on after the inner one.
    DeferredApply() { VornStoneListUIContentData::set_IsImmediatelyApply(false); }
    ~DeferredApply() { VornStoneListUIContentData::set_IsImmediatelyApply(true); }
};

// Does nothing for a null or destroyed object, so callers can pass optional scene references, or
// null, without a check.
void SetActive(GameObject* obj, bool active)
{
    if (brask::IsAlive(obj))
        obj->SetActive(active);
}
} // namespace

void VornStoneListUI::ResetSortChoiceForTests()
{
    // Lists that already exist keep their own sort fields; just lists constructed afterwards see
    // the reset choice.
    m_PrevSortCategory = eSortCategory::VALUE;
    m_PrevSortType = eSortType::HIGH;
    VornStoneListUIContentData::set_IsImmediatelyApply(true);
}

// The reference stays valid while other lists add their entries, since map nodes do not move, but
// not past this list's OnDestroy.
std::function<void(VornStoneListUIContent*)>& VornStoneListUI::OnClickContentFunc()
{
    return CallbackTable()[this].onClickContent;
}

std::function<void(StoneSortKey)>& VornStoneListUI::OnSortFunc()
{
    return CallbackTable()[this].onSort;
}

void VornStoneListUI::Ctor()
{
    // Both lists exist from the start, so paging, filtering and marking work on empty lists before
    // the first load, without null checks.
    m_CachedStoneList = StoneList::New();
    m_FilterdStoneList = StoneList::New();
    m_CurPage = 1;
    m_SortCategory = m_PrevSortCategory;
    m_SortType = m_PrevSortType;
    m_CurFilterCategory = eFilterCategory::All;
}

void VornStoneListUI::OnDestroy()
{
    CallbackTable().erase(this);
}

void VornStoneListUI::Start()
{
    const std::vector<std::string> texts = SortCategoryTexts();
    // The texts are matched to the names by position, so both must have kCategoryCount items.
    pagedlist::LabelSortOptions(m_SortOptionListObj.Get(), TextOf("ui_ch_array"), kCategoryNames, texts.data(),
                                kCategoryCount);
    brask::Ref<GameObject> self = get_gameObject();
    // Sends the entries' messages to this list's object, where OnClickContent and
    // OnLongPressContent are registered to take them.
    if (m_StoneContentList != nullptr)
        for (const brask::Ref<VornStoneListUIContent>& entry : *m_StoneContentList)
            if (brask::IsAlive(entry.Get()))
                pagedlist::AimEntryMessages(entry->get_gameObject(), self.Get());
    // The two names must match those given in Register, or the end of a drag or fade would not
    // reach this list.
    pagedlist::WirePagePanel(m_ScrollPanel.Get(), this, "OnDragFinished", "OnPageFadeFinished");
    Init();
}

void VornStoneListUI::Init()
{
    m_IsStarted = true;
    RefreshSortCategoryBtn();
    RefreshSortTypeBtn();
    // With the inventory already loaded the list fills at once. Otherwise the item list is
    // requested and isWaitMsg makes Update check each frame until the inventory is ready.
    if (VornStoneInventory::get_Instance()->get_IsInit())
    {
        LoadFromInven(true);
        return;
    }
    isWaitMsg = true;
    ServerLink::ReqSendMsg(BuildItemList(), false);
}

void VornStoneListUI::Update()
{
    if (!isWaitMsg || !VornStoneInventory::get_Instance()->get_IsInit())
        return;
    // Cleared before the load, so the waiting branch runs once per request.
    isWaitMsg = false;
    LoadFromInven(true);
    // A tab that was open during the wait had no stones to mark, so the active ones are told to
    // refresh now that the list is filled.
    auto refresh = [](auto* tab) {
        if (brask::IsAlive(tab) && brask::Ref<GameObject>(tab->get_gameObject())->get_activeSelf())
            tab->OnRefreshFavorite();
    };
    refresh(VSSellTab::get_Instance());
    refresh(VSCombineTab::get_Instance());
    refresh(VSEnchantTab::get_Instance());
}

void VornStoneListUI::Clear()
{
    // Stays false until the end of LoadFromInven, so code that runs during the load, the onSort
    // callback included, can tell that the list is not complete.
    m_IsLoaded = false;
    if (m_StoneContentList != nullptr)
        for (const brask::Ref<VornStoneListUIContent>& entry : *m_StoneContentList)
            if (brask::IsAlive(entry.Get()))
                entry->Render(nullptr);
    // Goes over the whole inventory, not just the cached list, so no stone keeps pointing at an
    // entry that has been emptied. This has to come before the entries are drawn again in
    // LoadFromInven, or it would cut the new links.
    if (VornStoneInventory::StoneMap* stones = VornStoneInventory::get_Instance()->get_VornStones())
        stones->ForEach([](int64_t, const brask::Ref<VornStone>& stone) {
            if (stone != nullptr)
                stone->get_VSListRenderData()->set_TargetContent(nullptr);
        });
    m_CachedStoneList->Clear();
    m_FilterdStoneList->Clear();
}

void VornStoneListUI::LoadFromInven(bool bResetPage)
{
    Clear();
    VornStoneInventory* inventory = VornStoneInventory::get_Instance();
    // Holds the inventory's stones in the map's order, equipped ones included; the filters decide
    // later which to show.
    m_CachedStoneList = StoneList::New();
    if (VornStoneInventory::StoneMap* stones = inventory->get_VornStones())
        stones->ForEach([&](int64_t, const brask::Ref<VornStone>& stone) {
            if (stone != nullptr)
                m_CachedStoneList->Add(stone);
        });
    // Applies the current filter again, which also sorts, calls onSort and draws the page.
    RefreshFilter(bResetPage);
    if (brask::IsAlive(m_StoneCntLabel.Get()))
        m_StoneCntLabel->set_text(S(inventory->get_VornStoneCntStr()));
    m_IsLoaded = true;
}

int32_t VornStoneListUI::get_CntPerPage()
{
    return m_StoneContentList != nullptr ? m_StoneContentList->get_Count() : 0;
}

int32_t VornStoneListUI::get_MaxPage()
{
    const int32_t perPage = get_CntPerPage();
    const int32_t count = m_FilterdStoneList->get_Count();
    // An empty list still has one page, so the label reads "1 / 1" and the clamp in set_CurPage
    // never gets an upper bound below its lower one.
    if (perPage <= 0 || count == 0)
        return 1;
    // Rounds up: 25 stones at 12 per page give (25 + 11) / 12 = 3 pages, and 24 stones give 35 /
    // 12 = 2.
    return (count + perPage - 1) / perPage;
}

// ---- Comparisons

int32_t VornStoneListUI::Compare(VornStone* a, VornStone* b)
{
    // Negative puts a first. The chosen category gives the first key and the others break ties in
    // a fixed order, all in the chosen direction.
    const eSortType t = m_SortType;
    const int64_t lvA = a->get_Lv(), lvB = b->get_Lv();
    switch (m_SortCategory)
    {
        case eSortCategory::ELEMENT:
        {
            // Zero means no card slot is asking. Otherwise stones of the slot's element come first
            // in both directions, which is why HIGH is passed here instead of t: a match against a
            // mismatch is Cmp(1, 0, HIGH) = -1.
            if (m_CallerElement != static_cast<eChElement>(0))
            {
                const int64_t caller = static_cast<int64_t>(m_CallerElement);
                if (int32_t c = Cmp(ElementOf(a) == caller, ElementOf(b) == caller, eSortType::HIGH); c != 0)
                    return c;
            }
            if (int32_t c = Cmp(ElementOf(a), ElementOf(b), t); c != 0)
                return c;
            if (int32_t c = Cmp(ValueOf(a), ValueOf(b), t); c != 0)
                return c;
            if (int32_t c = Cmp(lvA, lvB, t); c != 0)
                return c;
            // Value, element and level are equal by now, so the VALUE case below comes down to its
            // last tie-break, the item id.
            [[fallthrough]];
        }
        case eSortCategory::VALUE:
            return Chain({{ValueOf(a), ValueOf(b)}, {ElementOf(a), ElementOf(b)}, {lvA, lvB}}, t, a, b);
        case eSortCategory::LV:
            return Chain({{lvA, lvB}, {ValueOf(a), ValueOf(b)}, {ElementOf(a), ElementOf(b)}}, t, a, b);
        case eSortCategory::GRADE:
            return Chain({{RareOf(a), RareOf(b)}, {ValueOf(a), ValueOf(b)}, {ElementOf(a), ElementOf(b)}, {lvA, lvB}},
                         t, a, b);
        // Orders by handle alone, without the id tie-break of the other categories.
        case eSortCategory::GET: return Cmp(a->get_Handle(), b->get_Handle(), t);
        case eSortCategory::ZODIAC:
            return Chain(
                {{ZodiacOf(a), ZodiacOf(b)}, {ValueOf(a), ValueOf(b)}, {ElementOf(a), ElementOf(b)}, {lvA, lvB}}, t, a,
                b);
    }
    // Reached for a category outside the enum: all stones are equal and the stable sort changes
    // nothing.
    return 0;
}

const char* VornStoneListUI::SortCategoryName(eSortCategory category)
{
    // Undoes the plus one of the enum; a category outside 1 to 6 gives an empty name, which
    // matches no option button.
    const int32_t index = static_cast<int32_t>(category) - 1;
    return index >= 0 && index < kCategoryCount ? kCategoryNames[index] : "";
}

const char* VornStoneListUI::SortTypeBtnSpr(eSortType type)
{
    return type == eSortType::LOW ? "thumb_listBox_alignDown" : "thumb_listBox_alignUp";
}

// ---- Filters

void VornStoneListUI::Filter(const std::function<bool(VornStone*)>& passes)
{
    // Starts from the cached list each time, so filters replace one another and do not add up. The
    // result is unsorted until the SortList call that follows.
    m_FilterdStoneList = StoneList::New();
    for (const brask::Ref<VornStone>& stone : *m_CachedStoneList)
        if (passes(stone.Get()))
            m_FilterdStoneList->Add(stone);
}

void VornStoneListUI::FilterChElement(std::optional<eChElement> element, bool bResetPage)
{
    // The category is remembered so that RefreshFilter can repeat the filter after a reload.
    // Elements 1 to 5 have the same numbers in eFilterCategory, which makes the cast valid;
    // another element filters but leaves the remembered category as it was.
    if (!element)
        m_CurFilterCategory = eFilterCategory::All;
    else if (static_cast<int32_t>(*element) >= 1 && static_cast<int32_t>(*element) <= 5)
        m_CurFilterCategory = static_cast<eFilterCategory>(*element);
    if (element)
    {
        const int64_t wanted = static_cast<int64_t>(*element);
        // Equipped stones are left out here and in the All branch below; they appear under the MN
        // filter instead.
        Filter([&](VornStone* s) { return !Equipped(s) && ElementOf(s) == wanted; });
    }
    else
        Filter([](VornStone* s) { return !Equipped(s); });
    SortList(true, bResetPage);
}

void VornStoneListUI::OnActivateMnFilterBtn(bool isChecked, bool bResetPage)
{
    // The box that loses its check reports too; acting on it would filter a second time with the
    // wrong category.
    if (!isChecked)
        return;
    m_CurFilterCategory = eFilterCategory::MN;
    Filter([](VornStone* s) { return Equipped(s); });
    SortList(true, bResetPage);
}

void VornStoneListUI::RefreshFilter(bool bResetPage)
{
    // Sends the remembered category back through the handler that set it. Anything other than MN
    // or 1 to 5 counts as All.
    const int32_t category = static_cast<int32_t>(m_CurFilterCategory);
    if (m_CurFilterCategory == eFilterCategory::MN)
        OnActivateMnFilterBtn(true, bResetPage);
    else if (category >= 1 && category <= 5)
        FilterChElement(static_cast<eChElement>(category), bResetPage);
    else
        FilterChElement(std::nullopt, bResetPage);
}

zunda::UICheckbox* VornStoneListUI::GetFilterBtn(eFilterCategory category)
{
    return pagedlist::FilterBox(this, static_cast<int32_t>(category));
}

void VornStoneListUI::CheckFilterBtn(eFilterCategory category)
{
    if (zunda::UICheckbox* box = GetFilterBtn(category); brask::IsAlive(box))
        box->set_isChecked(true);
}

void VornStoneListUI::SetEnableFilterBtn(bool bEnable, std::initializer_list<eFilterCategory> categories)
{
    pagedlist::EnableFilterBoxes(this, bEnable, categories);
}

void VornStoneListUI::SetAllEnableFilterBtn(bool bEnable)
{
    SetEnableFilterBtn(!bEnable, {});
}

void VornStoneListUI::OnActivateAllFilterBtn(bool isChecked)
{
    // Like the element handlers below, reacts just to the box being checked and goes back to page
    // 1, since the old page number means nothing in a new selection.
    if (isChecked)
        FilterChElement(std::nullopt, true);
}
void VornStoneListUI::OnActivateFireFilterBtn(bool isChecked)
{
    if (isChecked)
        FilterChElement(eChElement::fire, true);
}
void VornStoneListUI::OnActivateElectricFilterBtn(bool isChecked)
{
    if (isChecked)
        FilterChElement(eChElement::electric, true);
}
void VornStoneListUI::OnActivateWindFilterBtn(bool isChecked)
{
    if (isChecked)
        FilterChElement(eChElement::wind, true);
}
void VornStoneListUI::OnActivateLightFilterBtn(bool isChecked)
{
    if (isChecked)
        FilterChElement(eChElement::light, true);
}
void VornStoneListUI::OnActivateDarknessFilterBtn(bool isChecked)
{
    if (isChecked)
        FilterChElement(eChElement::darkness, true);
}

// ---- Sorting and its controls

void VornStoneListUI::SortList(bool bAfterProcess, bool bResetPage)
{
    // Sorts a copy held in strong references and writes it back into the same list object. The
    // count does not change, so set_Item covers each index once.
    std::vector<brask::Ref<VornStone>> sorted(m_FilterdStoneList->begin(), m_FilterdStoneList->end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [this](const brask::Ref<VornStone>& a, const brask::Ref<VornStone>& b) {
                         // Strictly less than 0, as the sort requires: equal stones must not count
                         // as one before the other.
                         return Compare(a.Get(), b.Get()) < 0;
                     });
    for (int32_t i = 0; i < static_cast<int32_t>(sorted.size()); ++i)
        m_FilterdStoneList->set_Item(i, sorted[static_cast<std::size_t>(i)]);
    // The marking rules pass false here. A callback that runs such a rule would otherwise be
    // called again by the rule's own sort, without end.
    if (bAfterProcess)
        if (const auto& onSort = OnSortFunc())
            onSort(m_SortCategory);
    // Goes through the setter even for an unchanged page: it clamps, sets the arrow buttons and
    // draws. If a filter leaves 2 pages while page 4 was shown, page 2 is drawn.
    set_CurPage(bResetPage ? 1 : m_CurPage);
}

void VornStoneListUI::RefreshSortCategoryBtn()
{
    if (!brask::IsAlive(m_SortCategoryBtn.Get()))
        return;
    brask::Ref<GameObject> btnObj = m_SortCategoryBtn->get_gameObject();
    const int32_t index = static_cast<int32_t>(m_SortCategory) - 1;
    // For VALUE this writes an empty text, and the "Stars" child switched on below takes its
    // place.
    if (zunda::UILabel* label = btnObj->GetComponentInChildren<zunda::UILabel>();
        brask::IsAlive(label) && index >= 0 && index < kCategoryCount)
        label->set_text(S(TextOf(kCategoryKeys[index])));
    if (brask::Ref<Transform> stars = brask::Ref<Transform>(btnObj->get_transform())->Find(S("Stars"));
        stars != nullptr)
        SetActive(brask::Ref<GameObject>(stars->get_gameObject()).Get(), m_SortCategory == eSortCategory::VALUE);
}

void VornStoneListUI::RefreshSortTypeBtn()
{
    if (brask::IsAlive(m_SortTypeBtnHighLowIcon.Get()))
        m_SortTypeBtnHighLowIcon->set_spriteName(S(SortTypeBtnSpr(m_SortType)));
}

void VornStoneListUI::OnClickSortCategoryBtn()
{
    if (!brask::IsAlive(m_SortOptionListObj.Get()))
        return;
    m_SortOptionListObj->SetActive(true);
    pagedlist::MarkSortOptions(m_SortOptionListObj.Get(), SortCategoryName(m_SortCategory), m_SelectedCategoryColor);
}

void VornStoneListUI::OnClickSortOptionBtn(GameObject* btnObj)
{
    if (!brask::IsAlive(btnObj))
        return;
    const std::string name = brask::Ref<brask::String>(btnObj->get_name())->ToUTF8();
    // The button is known by its object name alone. A button named "VALUE" is found at index 3 and
    // so stands for category 4; an unknown name is ignored and the option list stays open.
    const auto* found =
        std::find_if(std::begin(kCategoryNames), std::end(kCategoryNames), [&](const char* n) { return name == n; });
    if (found == std::end(kCategoryNames))
        return;
    m_SortCategory = static_cast<eSortCategory>(found - std::begin(kCategoryNames) + 1);
    // Also stored for lists created later.
    m_PrevSortCategory = m_SortCategory;
    SetActive(m_SortOptionListObj.Get(), false);
    RefreshSortCategoryBtn();
    SortList(true, true);
}

void VornStoneListUI::OnClickSortOptionCloseBtn()
{
    SetActive(m_SortOptionListObj.Get(), false);
}

void VornStoneListUI::OnClickSortTypeBtn()
{
    // Flips the direction and sorts again from page 1, keeping the filter and the category.
    m_SortType = m_SortType == eSortType::HIGH ? eSortType::LOW : eSortType::HIGH;
    m_PrevSortType = m_SortType;
    RefreshSortTypeBtn();
    SortList(true, true);
}

// ---- Paging

void VornStoneListUI::set_CurPage(int32_t value)
{
    const int32_t maxPage = get_MaxPage();
    // Callers may pass a page out of range, as OnChangePage does at either end. MaxPage is at
    // least 1, so the bounds are in order.
    m_CurPage = std::clamp(value, 1, maxPage);
    if (brask::IsAlive(m_PrevBtn.Get()))
        UIButtonExt::SetEnableWithOtherWidgets(m_PrevBtn.Get(), m_CurPage > 1, true);
    if (brask::IsAlive(m_NextBtn.Get()))
        UIButtonExt::SetEnableWithOtherWidgets(m_NextBtn.Get(), m_CurPage < maxPage, true);
    // Drawn even when the page number is unchanged, because SortList relies on it to show the new
    // order.
    Render(true);
}

void VornStoneListUI::Render(bool bIncludePage)
{
    const int32_t perPage = get_CntPerPage();
    const int32_t start = get_StartIdx();
    for (int32_t i = 0; i < perPage; ++i)
    {
        VornStoneListUIContent* entry = m_StoneContentList->get_Item(i).Get();
        if (!brask::IsAlive(entry))
            continue;
        const int32_t index = start + i;
        // Places past the last stone get null and hide themselves: with 25 filtered stones and a
        // start of 24, entry 0 shows the last stone and the rest go empty.
        entry->Render(index < m_FilterdStoneList->get_Count() ? m_FilterdStoneList->get_Item(index).Get() : nullptr);
    }
    if (bIncludePage && brask::IsAlive(m_PageLabel.Get()))
        m_PageLabel->set_text(S(FormatValues("{0} / {1}", m_CurPage, get_MaxPage())));
}

void VornStoneListUI::OnChangePage(int32_t diff)
{
    const int32_t old = m_CurPage;
    set_CurPage(old + diff);
    // Compared after the clamp, so a turn beyond the first or last page plays no animation.
    if (m_CurPage != old)
        pagedlist::PlayPageTurn(m_ScrollPanel.Get(), diff);
}

void VornStoneListUI::OnDragFinished()
{
    if (!brask::IsAlive(m_ScrollPanel.Get()))
        return;
    // A step of 0 means the drag does not turn the page, so the panel goes straight back to its
    // origin. After a turn OnPageFadeFinished puts it back instead.
    if (int32_t step = pagedlist::SwipeStep(m_ScrollPanel.Get(), m_CurPage, get_MaxPage(), c_PageSwipeDistance);
        step != 0)
        OnChangePage(step);
    else
        m_ScrollPanel->ResetPositionOrigin();
}

void VornStoneListUI::OnPageFadeFinished(zunda::UITweener* /*tween*/)
{
    if (brask::IsAlive(m_ScrollPanel.Get()))
        m_ScrollPanel->ResetPositionOrigin();
}

// ---- Clicks and the info popup

void VornStoneListUI::OnClickContent(GameObject* entry)
{
    const auto& onClick = OnClickContentFunc();
    // Without a callback the click has no effect at all, and the tutorial does not move on either.
    if (!onClick)
        return;
    onClick(brask::IsAlive(entry) ? entry->GetComponent<VornStoneListUIContent>() : nullptr);
    // Asked after the callback has run, so the step is moved on only if the tutorial is still at
    // it by then.
    if (TutorialService::Current().IsTriggerState(kStoneListTutorialStep))
        TutorialService::Current().SetNextStep();
}

void VornStoneListUI::OnLongPressContent(GameObject* entry)
{
    if (TutorialService::Current().IsTriggerState(kStoneListTutorialStep) || !brask::IsAlive(entry))
        return;
    VornStoneListUIContent* content = entry->GetComponent<VornStoneListUIContent>();
    if (!brask::IsAlive(content))
        return;
    if (StoneCollectionPopupBehaviour* popup = get_StoneInfoPopup())
        popup->OpenStoneInfo(content->get_StoneInfo());
}

StoneCollectionPopupBehaviour* VornStoneListUI::get_StoneInfoPopup()
{
    // Created on the first long press and kept, so later presses reuse the same object. Null means
    // it could not be made, and the caller then shows nothing.
    if (brask::IsAlive(m_StoneInfoPopup.Get()))
        return m_StoneInfoPopup.Get();
    auto* prefab = As<GameObject>(KestoEngine::Resources::Load(S(VornStoneListUI::c_StoneInfoPopupPrefab)));
    if (!brask::IsAlive(prefab))
    {
        KestoEngine::Debug::LogError(S(std::string("The stone info prefab ") + VornStoneListUI::c_StoneInfoPopupPrefab +
                                       " is missing; the long press shows nothing"));
        return nullptr;
    }
    auto* obj = As<GameObject>(KestoEngine::Object::Instantiate(prefab));
    if (!brask::IsAlive(obj))
        return nullptr;
    brask::Ref<Transform> t = obj->get_transform();
    // The parent goes first, because the position and scale set next are measured from it.
    t->set_parent(brask::Ref<Transform>(get_transform()).Get());
    t->set_localPosition(c_StoneInfoPopupPos);
    t->set_localScale(KestoEngine::Vector3(1.0f, 1.0f, 1.0f));
    obj->set_name(S("StoneInfoPopup"));
    m_StoneInfoPopup = obj->GetComponent<StoneCollectionPopupBehaviour>();
    return m_StoneInfoPopup.Get();
}

bool VornStoneListUI::IsStoneInfoPopupOpen()
{
    // Reads the field and not get_StoneInfoPopup, so that asking does not create the popup.
    return brask::IsAlive(m_StoneInfoPopup.Get()) &&
           brask::Ref<GameObject>(m_StoneInfoPopup->get_gameObject())->get_activeSelf();
}

// ---- Marking rules

void VornStoneListUI::CheckSelectedAndFavorite(const StoneTest& secondFunc)
{
    // Runs over the cached list, so stones on other pages or hidden by the filter are marked too.
    // Equipped, favourite and already selected stones are dimmed, and secondFunc is asked just
    // about the rest.
    for (const brask::Ref<VornStone>& stone : *m_CachedStoneList)
    {
        VornStoneListUIContentData* d = stone->get_VSListRenderData();
        const bool equipped = Equipped(stone.Get());
        d->set_IsDeployed(equipped);
        bool dimmed = equipped || stone->get_Favorite() || d->get_SelectNum() != 0;
        if (!dimmed && secondFunc)
            dimmed = secondFunc(stone.Get());
        d->set_IsUsed(dimmed);
    }
}

void VornStoneListUI::CheckUsingSlotAndFavorite(bool /*bRefresh*/, const StoneTest& secondFunc,
                                                bool bSortListAfterRefresh)
{
    // Lives until the method returns, so with bSortListAfterRefresh the marks and the sort's page
    // draw both happen with immediate apply off, and the entries take the finished marks from that
    // draw.
    std::optional<DeferredApply> deferred;
    if (bSortListAfterRefresh)
        deferred.emplace();
    for (const brask::Ref<VornStone>& stone : *m_CachedStoneList)
    {
        VornStoneListUIContentData* d = stone->get_VSListRenderData();
        const bool equipped = Equipped(stone.Get());
        d->set_IsDeployed(equipped);
        // Cleared first, so secondFunc sees the stone without its old mark. Unlike
        // CheckSelectedAndFavorite, a place number does not dim the stone here.
        d->set_IsUsed(false);
        bool dimmed = stone->get_Favorite() || equipped;
        if (!dimmed && secondFunc)
            dimmed = secondFunc(stone.Get());
        d->set_IsUsed(dimmed);
    }
    if (bSortListAfterRefresh)
        SortList(false, true);
}

void VornStoneListUI::CheckEnchantableAndEquipable(bool bRefresh, InvenCard* cardInfo, std::optional<int32_t> slotIdx)
{
    // Reset on each call, so a call without a card also drops the element preference that Compare
    // would otherwise keep from the last slot.
    m_CallerElement = static_cast<eChElement>(0);
    const bool withCard = cardInfo != nullptr;
    if (withCard)
    {
        // The player's own choice is saved before ELEMENT replaces it, so lists created later do
        // not start with the order forced here.
        m_PrevSortCategory = m_SortCategory;
        m_SortCategory = eSortCategory::ELEMENT;
        CheckFilterBtn(eFilterCategory::All);
        RefreshSortCategoryBtn();
        Character* row = cardInfo->get_CharInfo();
        IntList* elements = row != nullptr ? row->m_Ch_Elements.Get() : nullptr;
        // Slot numbers are shifted by one in the element list: slot 0 reads item 1, and slot 2
        // needs at least four items. With no row, no slot or an index out of range the caller
        // element stays 0, which neither sorts nor dims by element.
        if (elements != nullptr && slotIdx && *slotIdx + 1 >= 0 && *slotIdx + 1 < elements->get_Count())
            m_CallerElement = static_cast<eChElement>(elements->get_Item(*slotIdx + 1));
    }
    const int64_t caller = static_cast<int64_t>(m_CallerElement);
    for (const brask::Ref<VornStone>& stone : *m_CachedStoneList)
    {
        VornStoneListUIContentData* d = stone->get_VSListRenderData();
        const bool equipped = Equipped(stone.Get());
        d->set_IsDeployed(equipped);
        bool dimmed = false;
        // With a card, equipped stones and those of another element are dimmed; favourites stay
        // usable. Without a card nothing is dimmed.
        if (withCard)
            dimmed = equipped || (caller != 0 && ElementOf(stone.Get()) != caller);
        d->set_IsUsed(dimmed);
    }
    // Must follow the choice of m_CallerElement, which Compare reads. bRefresh decides whether to
    // go back to page 1.
    SortList(false, bRefresh);
}

void VornStoneListUI::UncheckAll()
{
    // Covers the cached list and not just the shown page, so a selection made on another page or
    // under another filter is cleared as well.
    for (const brask::Ref<VornStone>& stone : *m_CachedStoneList)
    {
        VornStoneListUIContentData* d = stone->get_VSListRenderData();
        d->set_SelectNum(0);
        d->set_IsUsed(false);
        d->set_IsDeployed(false);
    }
}

void VornStoneListUI::ForEach(const std::function<void(VornStoneListUIContentData*)>& doFunc)
{
    for (const brask::Ref<VornStone>& stone : *m_CachedStoneList)
        doFunc(stone->get_VSListRenderData());
}

void VornStoneListUI::Register(brask::ClassBuilder<VornStoneListUI>& c)
{
    using Self = VornStoneListUI;
    // Messages find methods by the names given here, so they must match the texts in Start and in
    // the scene. OnActivateMnFilterBtn is overloaded, so its one-argument form is picked
    // explicitly for the checkbox.
    c.Name("", "VornStoneListUI")
        .Constructor(&Self::Ctor)
        .Field("m_StoneContentList", &Self::m_StoneContentList)
        .Field("m_SortOptionListObj", &Self::m_SortOptionListObj)
        .Field("m_SortCategoryBtn", &Self::m_SortCategoryBtn)
        .Field("m_SortTypeBtn", &Self::m_SortTypeBtn)
        .Field("m_SortTypeBtnHighLowIcon", &Self::m_SortTypeBtnHighLowIcon)
        .Field("m_StoneCntLabel", &Self::m_StoneCntLabel)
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
        .Field("m_CachedStoneList", &Self::m_CachedStoneList, BRASK_FIELD_PRIVATE)
        .Field("m_FilterdStoneList", &Self::m_FilterdStoneList, BRASK_FIELD_PRIVATE)
        .Field("m_CurPage", &Self::m_CurPage, BRASK_FIELD_PRIVATE)
        .Field("m_SortCategory", &Self::m_SortCategory, BRASK_FIELD_PRIVATE)
        .Field("m_SortType", &Self::m_SortType, BRASK_FIELD_PRIVATE)
        .Field("m_CallerElement", &Self::m_CallerElement, BRASK_FIELD_PRIVATE)
        .Field("m_StoneInfoPopup", &Self::m_StoneInfoPopup, BRASK_FIELD_PRIVATE)
        .Field("isWaitMsg", &Self::isWaitMsg, BRASK_FIELD_PRIVATE)
        .Field("IsLoaded", &Self::m_IsLoaded, BRASK_FIELD_PRIVATE)
        .Field("IsStarted", &Self::m_IsStarted, BRASK_FIELD_PRIVATE)
        .Field("CurFilterCategory", &Self::m_CurFilterCategory, BRASK_FIELD_PRIVATE)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("LoadFromInven", &Self::LoadFromInven)
        .Method("SortList", &Self::SortList)
        .Method("RefreshFilter", &Self::RefreshFilter)
        .Method("UncheckAll", &Self::UncheckAll)
        .Method("Render", &Self::Render)
        .Method("OnClickNextBtn", &Self::OnClickNextBtn)
        .Method("OnClickPrevBtn", &Self::OnClickPrevBtn)
        .Method("OnDragFinished", &Self::OnDragFinished)
        .Method("OnPageFadeFinished", &Self::OnPageFadeFinished)
        .Method("OnClickSortCategoryBtn", &Self::OnClickSortCategoryBtn)
        .Method("OnClickSortTypeBtn", &Self::OnClickSortTypeBtn)
        .Method("OnClickSortOptionBtn", &Self::OnClickSortOptionBtn)
        .Method("OnClickSortOptionCloseBtn", &Self::OnClickSortOptionCloseBtn)
        .Method("OnClickContent", &Self::OnClickContent)
        .Method("OnLongPressContent", &Self::OnLongPressContent)
        .Method("OnActivateAllFilterBtn", &Self::OnActivateAllFilterBtn)
        .Method("OnActivateFireFilterBtn", &Self::OnActivateFireFilterBtn)
        .Method("OnActivateElectricFilterBtn", &Self::OnActivateElectricFilterBtn)
        .Method("OnActivateWindFilterBtn", &Self::OnActivateWindFilterBtn)
        .Method("OnActivateLightFilterBtn", &Self::OnActivateLightFilterBtn)
        .Method("OnActivateDarknessFilterBtn", &Self::OnActivateDarknessFilterBtn)
        .Method("OnActivateMnFilterBtn", brask::Overload<void(bool)>(&Self::OnActivateMnFilterBtn));
}

// ---- The entry

void VornStoneListUIContent::Render(VornStone* stone)
{
    // Lets go of the old stone only if it still points here. When stones A and B swap places on
    // redraw, entry 0 takes B first; entry 1, which still holds B, then finds B pointing at entry
    // 0 and must leave that link alone.
    if (m_StoneInfo != nullptr && m_StoneInfo->get_VSListRenderData()->get_TargetContent() == this)
        m_StoneInfo->get_VSListRenderData()->set_TargetContent(nullptr);
    brask::Ref<GameObject>(get_gameObject())->SetActive(stone != nullptr);
    set_StoneInfo(stone);
    if (stone == nullptr)
        return;
    // Read after set_StoneInfo, which clears the entry's number. The order below matters too:
    // switching the dimming off wipes the number, so that comes first, and the stored dimming is
    // applied just when no number has dimmed the entry already.
    VornStoneListUIContentData* d = stone->get_VSListRenderData();
    d->set_TargetContent(this);
    set_IsUsed(false);
    set_SelectNum(d->get_SelectNum());
    set_IsDeployed(d->get_IsDeployed());
    // A place number already dims the entry.
    if (!m_IsUsed)
        set_IsUsed(d->get_IsUsed());
}

void VornStoneListUIContent::set_StoneInfo(VornStone* stone)
{
    m_StoneInfo = stone;
    // Hidden first, because entries are reused and would otherwise still show the card of the
    // stone they held before.
    SetActive(brask::IsAlive(m_ImgSpr.Get()) ? m_ImgSpr->get_gameObject() : nullptr, false);
    if (brask::IsAlive(m_VornStoneBehaviour.Get()))
        m_VornStoneBehaviour->set_StoneInfo(stone);
    if (stone != nullptr)
    {
        brask::Ref<GameObject>(get_gameObject())->SetActive(true);
        // The thumbnail is shown just for a stone that sits in a card.
        if (InvenCard* card = stone->get_CardInfo(); card != nullptr && brask::IsAlive(m_ImgSpr.Get()))
        {
            SetActive(m_ImgSpr->get_gameObject(), true);
            if (ResourceManager* resources = ResourceManager::get_Instance(); resources != nullptr)
                resources->SetCharThumbnailImgSpr(m_ImgSpr.Get(), card, true, nullptr);
        }
        PrintPlusCnt();
    }
    else
    {
        brask::Ref<GameObject>(get_gameObject())->SetActive(false);
        PrintPlusCnt();
        // An emptied entry returns to the neutral state, so the next stone does not inherit its
        // marks.
        set_IsDeployed(false);
        set_IsUsed(false);
    }
    set_SelectNum(0);
    RefreshFavoriteIcon();
}

void VornStoneListUIContent::PrintPlusCnt()
{
    // An empty entry gets an empty text instead of the last stone's level.
    if (brask::IsAlive(m_PlusCntLabel.Get()))
        m_PlusCntLabel->set_text(S(m_StoneInfo != nullptr ? m_StoneInfo->get_LvStr() : std::string()));
}

void VornStoneListUIContent::set_IsDeployed(bool value)
{
    // An unchanged value touches nothing, so the label object's state in the scene has to agree
    // with the field's starting value.
    if (m_IsDeployed == value)
        return;
    m_IsDeployed = value;
    if (!brask::IsAlive(m_DeployLabelObj.Get()))
        return;
    m_DeployLabelObj->SetActive(value);
    if (value)
        if (zunda::UILabel* label = m_DeployLabelObj->GetComponentInChildren<zunda::UILabel>(); brask::IsAlive(label))
            label->set_text(S(TextOf("ui_ch_title_use")));
}

void VornStoneListUIContent::set_IsUsed(bool value)
{
    if (m_IsUsed == value)
        return;
    // Stored before set_SelectNum is called. The two setters call each other, and the check for an
    // equal value ends the circle: clearing the dimming of an entry with number 3 sets the number
    // to 0, which asks for no dimming again and returns at once.
    m_IsUsed = value;
    set_ImgAlpha(value ? c_UsedAlpha : 1.0f);
    if (!value)
        set_SelectNum(0);
}

void VornStoneListUIContent::set_SelectNum(int32_t value)
{
    if (m_SelectNum == value)
        return;
    // Stored first for the same reason. Going from 0 to 3 dims the entry and shows "3"; going back
    // to 0 undims it and hides the number. Without a number object the value is kept but the entry
    // is not dimmed.
    m_SelectNum = value;
    if (!brask::IsAlive(m_SelectNumObj.Get()))
        return;
    set_IsUsed(value != 0);
    m_SelectNumObj->SetActive(m_IsUsed);
    if (!m_IsUsed)
        return;
    // The number is written to the child named "Label"; if that is missing, the entry is still
    // dimmed but shows no number.
    if (brask::Ref<Transform> label = brask::Ref<Transform>(m_SelectNumObj->get_transform())->Find(S("Label"));
        label != nullptr)
        if (zunda::UILabel* text = brask::Ref<GameObject>(label->get_gameObject())->GetComponent<zunda::UILabel>())
            text->set_text(S(std::to_string(value)));
}

float VornStoneListUIContent::get_ImgAlpha()
{
    // The background stands for the whole entry, since set_ImgAlpha gives it the same value as the
    // stone's sprites; without one the entry counts as fully opaque.
    return brask::IsAlive(m_Bg.Get()) ? m_Bg->get_alpha() : 1.0f;
}

void VornStoneListUIContent::set_ImgAlpha(float value)
{
    if (brask::IsAlive(m_Bg.Get()))
        m_Bg->set_alpha(value);
    if (!brask::IsAlive(m_VornStoneBehaviour.Get()))
        return;
    // Gathered anew on each call. The argument true takes in inactive sprites as well, so parts of
    // the stone's view that are switched on later already have the right alpha.
    brask::Ref<brask::Array<brask::Ref<zunda::UISprite>>> sprites =
        brask::Ref<GameObject>(m_VornStoneBehaviour->get_gameObject())->GetComponentsInChildren<zunda::UISprite>(true);
    for (int32_t i = 0; i < static_cast<int32_t>(sprites->Length()); ++i)
        (*sprites)[i]->set_alpha(value);
}

void VornStoneListUIContent::RefreshFavoriteIcon()
{
    // Reads the stone's current flag, so it has to be called again when the favourite mark changes
    // while the entry is shown.
    SetActive(m_FavoriteIconObj.Get(), m_StoneInfo != nullptr && m_StoneInfo->get_Favorite());
}

void VornStoneListUIContent::Register(brask::ClassBuilder<VornStoneListUIContent>& c)
{
    using Self = VornStoneListUIContent;
    c.Name("", "VornStoneListUIContent")
        .Field("m_ImgSpr", &Self::m_ImgSpr)
        .Field("m_TextLabel", &Self::m_TextLabel)
        .Field("m_SelectNumObj", &Self::m_SelectNumObj)
        .Field("m_FavoriteIconObj", &Self::m_FavoriteIconObj)
        .Field("m_DeployLabelObj", &Self::m_DeployLabelObj)
        .Field("m_PlusCntLabel", &Self::m_PlusCntLabel)
        .Field("m_VornStoneBehaviour", &Self::m_VornStoneBehaviour)
        .Field("m_Bg", &Self::m_Bg)
        .Field("m_StoneInfo", &Self::m_StoneInfo, BRASK_FIELD_PRIVATE)
        .Field("m_IsUsed", &Self::m_IsUsed, BRASK_FIELD_PRIVATE)
        .Field("m_SelectNum", &Self::m_SelectNum, BRASK_FIELD_PRIVATE)
        .Field("m_IsDeployed", &Self::m_IsDeployed, BRASK_FIELD_PRIVATE)
        .Method("Render", &Self::Render)
        .Method("PrintPlusCnt", &Self::PrintPlusCnt)
        .Method("RefreshFavoriteIcon", &Self::RefreshFavoriteIcon);
}
} // namespace game

BRASK_ENUM_REGISTER(game::VornStoneListUI::eSortCategory)
{
    // The plus sign is the .NET way to write a nested type's name.
    c.Name("", "VornStoneListUI+eSortCategory").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(game::VornStoneListUI::eSortType)
{
    c.Name("", "VornStoneListUI+eSortType").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(game::VornStoneListUI::eFilterCategory)
{
    c.Name("", "VornStoneListUI+eFilterCategory").EnumOf<int32_t>();
}

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterVornStoneListUIClasses()
{
    // Lists just the two classes; the enums above have their own registration blocks.
    brask::ClassOf<VornStoneListUI>();
    brask::ClassOf<VornStoneListUIContent>();
}
} // namespace game
