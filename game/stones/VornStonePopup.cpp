/*
 * Drives the popup that opens on one stone slot of a card, showing the stone in that slot above a
 * sorted, paged list of the inventory's stones. Open remembers the slot and card, then fills the
 * list at once or requests it and waits for a reply through the callbacks of InstallAnswers.
 * Clicking a list entry stores m_ChosenStone and swaps the list for a second panel, whose sell,
 * enchant and change buttons ask in a message box before a Send method goes out. An enchant reply
 * runs a short timed display under a screen cover that can be clicked to skip it. OnDisable puts
 * the panels and flags back, so the next Open starts from the list.
 */
#include "game/stones/VornStonePopup.h"

#include <algorithm>
#include <vector>

#include "game/cards/GetGoldGpDisplayBehaviour.h"
#include "game/core/CSoundManager.h"
#include "game/core/NeighbourServices.h" // DBManager.GetText
#include "game/core/ScreenCall.h"
#include "game/player/InvenCard.h"
#include "game/player/ServerLink.h"
#include "game/player/StoneReplies.h"
#include "game/player/VornStone.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/stones/VornStoneSlotBehaviour.h"
#include "game/tables/CharacterTables.h" // eChElement
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/NumValCalculator.h"
#include "game/tables/SkillTables.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/EffectParts.h"
#include "game/ui-widgets/controls/UIButtonExt.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UIWidget.h"

namespace game
{
namespace
{
using effectparts::Child;
using effectparts::SetShown;
using KestoEngine::GameObject;

constexpr const char* kSndLevelUp = "snd_upgrade_levelup";
constexpr float kSkillLineGap = 5.0f;

brask::String* Str(const std::string& text)
{
    return brask::String::New(text);
}

// Falls back to the key itself when the table has no text, so a label shows the key and not a
// blank.
std::string TextOf(const char* key)
{
    brask::Ref<brask::String> text = services::GetText(brask::String::New(key));
    return text != nullptr ? text->ToUTF8() : key;
}

void SetText(zunda::UILabel* label, const std::string& text)
{
    if (brask::IsAlive(label))
        label->set_text(Str(text));
}

// Null when the child is missing or has no such component, so callers check the result or pass it
// to SetText, which ignores a label that is not alive.
template <class T> T* ChildWidget(GameObject* parent, const char* name)
{
    GameObject* child = Child(parent, name);
    return brask::IsAlive(child) ? child->GetComponent<T>() : nullptr;
}

void SetButton(zunda::UIButton* button, bool enabled)
{
    if (brask::IsAlive(button))
        UIButtonExt::SetEnableWithOtherWidgets(button, enabled, true);
}

// Reads the object's own active flag, not that of its parents; AppBackButtonClick uses it to tell
// which layer is open.
bool Shown(GameObject* obj)
{
    return brask::IsAlive(obj) && obj->get_activeSelf();
}

// A missing stone or missing item row counts as 0, so sorting and the evolution check need no null
// tests of their own.
int32_t ValueOf(VornStone* stone)
{
    Item* row = stone != nullptr ? stone->get_ItemInfo() : nullptr;
    return row != nullptr ? row->get_It_Value() : 0;
}

// Gives 0 for a missing stone or row, the same number SlotElement gives without a caller.
int32_t ElementOf(VornStone* stone)
{
    Item* row = stone != nullptr ? stone->get_ItemInfo() : nullptr;
    return row != nullptr ? static_cast<int32_t>(row->get_It_Element()) : 0;
}

void PlaySoundOnce(const char* name)
{
    if (CSoundManager* sound = CSoundManager::get_Instance(); brask::IsAlive(sound))
        sound->PlaySound(brask::String::New(name), true);
}

// Null unless both the manager and its box are alive. Callers have to test it, and where there is
// no box the action is dropped, not sent unasked.
MsgBoxYNBehaviour* YesNoBox()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxYN.Get()) ? boxes->MsgBoxYN.Get() : nullptr;
}

MsgBoxYNBehaviour* NoticeBox()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxNotice.Get()) ? boxes->MsgBoxNotice.Get() : nullptr;
}
} // namespace

brask::Ref<VornStonePopup> VornStonePopup::s_Instance;

// The channels are given in 0 to 255 and divided by a float, so 78 becomes about 0.31; an integer
// division would turn them into 0.
KestoEngine::Color VornStonePopup::SelectedCategoryColor()
{
    return KestoEngine::Color(78 / 255.0f, 210 / 255.0f, 254 / 255.0f, 1.0f);
}

// Pages count from 1. The sort choice is set here and not in Open, so it survives closing and
// opening the same popup.
void VornStonePopup::Ctor()
{
    m_CachedStoneList = StoneList::New();
    m_CurPage = 1;
    m_SortCategory = static_cast<int32_t>(SortCategory::ELEMENT);
    m_SortType = static_cast<int32_t>(SortType::HIGH);
}

// The stone is read from the calling slot on each call and not kept here, so a change of the
// slot's stone shows on the next render. It is null when the slot is empty or the caller is gone.
VornStone* VornStonePopup::SlotStone()
{
    return brask::IsAlive(m_Caller.Get()) ? m_Caller->get_StoneInfo() : nullptr;
}

int32_t VornStonePopup::SlotElement()
{
    return brask::IsAlive(m_Caller.Get()) ? static_cast<int32_t>(m_Caller->get_Element()) : 0;
}

// Binds the popup to a slot and draws it. m_Caller must be set before RenderEquipedSlot and the
// list are drawn, since the slot's stone and element are both read through it. A caller that is
// not alive leaves the popup as it was.
void VornStonePopup::Open(VornStoneSlotBehaviour* caller, InvenCard* card)
{
    if (!brask::IsAlive(caller))
        return;
    // The gauge's x scale is measured on the first Open alone; later opens keep that length.
    if (!IsInit)
    {
        IsInit = true;
        if (brask::IsAlive(m_SlotExpMainGauge.Get()))
            m_MaxExpGaugeLen =
                brask::Ref<KestoEngine::Transform>(m_SlotExpMainGauge->get_transform())->get_localScale().x;
    }
    // The callbacks find the popup through the static instance, so it is set before a list request
    // can be answered. OnDisable clears it again.
    s_Instance = this;
    InstallAnswers();
    m_Caller = caller;
    m_Card = card;
    get_gameObject()->SetActive(true);
    RenderEquipedSlot();
    RefreshSortButtons();
    VornStoneInventory* stones = VornStoneInventory::get_Instance();
    // A loaded inventory is listed straight away. Otherwise the list panel stays hidden until
    // OnRecvVornStoneList shows it, so no stale entries are seen while the request is under way.
    if (stones->get_IsInit())
    {
        OnRecvVornStoneList();
        return;
    }
    SetShown(m_VornStoneListObj.Get(), false);
    ServerLink::ReqSendMsg(BuildItemList(), false);
}

// Hooks the popup to the replies. The lambdas capture nothing and ask get_Instance each time, so
// they can stay installed after a popup has closed and hold no pointer to it. Installing again on
// each Open assigns the same handlers anew.
void VornStonePopup::InstallAnswers()
{
    CardStonePopupAnswers& answers = VornStonePopupAnswers();
    answers.list = [] {
        if (VornStonePopup* popup = get_Instance(); brask::IsAlive(popup))
            popup->OnRecvVornStoneList();
    };
    // Names the slot's stone only between a sent enchant request and its result; at other times
    // the answer is null, which says that this popup awaits nothing.
    answers.awaitedEnchant = []() -> VornStone* {
        VornStonePopup* popup = get_Instance();
        return brask::IsAlive(popup) && popup->m_WaitEnchant ? popup->SlotStone() : nullptr;
    };
    answers.enchant = [](bool play) {
        if (VornStonePopup* popup = get_Instance(); brask::IsAlive(popup))
            popup->OnRecvEnchantResult(play);
    };
    answers.refresh = [] {
        if (VornStonePopup* popup = get_Instance(); brask::IsAlive(popup))
            popup->Refresh();
    };
    // The stone list has loaded: the open popup lists the inventory again; false while it is closed.
    InstallScreenCalls({ScreenCallKind::VornStonePopup_OnRecvVornStoneList}, [](const ScreenCall&) {
        VornStonePopup* popup = get_Instance();
        if (!brask::IsAlive(popup))
            return false;
        popup->OnRecvVornStoneList();
        return true;
    });
}

// The wait ends whether or not the result is to be played, otherwise a reply without a display
// would leave m_WaitEnchant set and a later result would be taken for this one.
void VornStonePopup::OnRecvEnchantResult(bool play)
{
    m_WaitEnchant = false;
    if (play)
        OnRecvEnchant();
}

// The slot is redrawn in any case, the list only once the inventory has loaded; before that the
// reply to Open's request fills it.
void VornStonePopup::Refresh()
{
    RenderEquipedSlot();
    if (VornStoneInventory::get_Instance()->get_IsInit())
        OnRecvVornStoneList();
}

// Rebuilds the cached list from the inventory map and sorts it. SortList ends on page 1, so a
// reload also takes the player back to the first page.
void VornStonePopup::OnRecvVornStoneList()
{
    SetShown(m_VornStoneListObj.Get(), true);
    VornStoneInventory* stones = VornStoneInventory::get_Instance();
    m_CachedStoneList = StoneList::New();
    if (VornStoneInventory::StoneMap* map = stones->get_VornStones())
        map->ForEach([&](int64_t, const brask::Ref<VornStone>& stone) {
            if (stone != nullptr)
                m_CachedStoneList->Add(stone);
        });
    SortList();
    SetText(m_StoneCntLabel.Get(), stones->get_VornStoneCntStr());
}

// Three-way order for a sort: negative puts a first, positive puts b first, 0 is a tie. With type
// 1 larger numbers come first: Compare(3, 5, 1) is 1, so 5 precedes 3. With type -1 the same call
// gives -1 and 3 precedes 5.
int32_t VornStonePopup::Compare(int32_t a, int32_t b, int32_t type)
{
    if (a == b)
        return 0;
    return type * (a < b ? 1 : -1);
}

// Orders the cached stones by the chosen category and shows page 1. The slot's element is read
// once before sorting, so the order cannot shift between comparisons.
void VornStonePopup::SortList()
{
    const int32_t high = static_cast<int32_t>(SortType::HIGH);
    const int32_t type = m_SortType;
    const int32_t slotElement = SlotElement();
    auto byRarity = [&](VornStone* a, VornStone* b) {
        if (int32_t c = Compare(ValueOf(a), ValueOf(b), type); c != 0)
            return c;
        // Ties in value are settled by ID with a fixed direction, so the direction button does not
        // turn round stones of equal value.
        return Compare(a->get_ID(), b->get_ID(), high);
    };
    std::function<int32_t(VornStone*, VornStone*)> compare = byRarity;
    if (m_SortCategory == static_cast<int32_t>(SortCategory::ELEMENT))
        compare = [&](VornStone* a, VornStone* b) {
            // Stones of the slot's element form a group of their own, placed with the fixed
            // direction. Flipping m_SortType therefore reorders the stones inside and outside the
            // group but leaves the group where it is.
            if (int32_t c = Compare(ElementOf(a) == slotElement ? 1 : 0, ElementOf(b) == slotElement ? 1 : 0, high);
                c != 0)
                return c;
            // Inside the group this is always a tie, so the group is ordered by value and ID; the
            // other stones are first gathered by element.
            if (int32_t c = Compare(ElementOf(a), ElementOf(b), type); c != 0)
                return c;
            return byRarity(a, b);
        };
    // The sort works on a vector because std::stable_sort needs random-access iterators; the
    // result is copied into a new list.
    std::vector<brask::Ref<VornStone>> sorted;
    for (int32_t i = 0; i < m_CachedStoneList->get_Count(); ++i)
        sorted.push_back(m_CachedStoneList->get_Item(i));
    // The sort wants a strict "comes before" test. Since compare gives 0 for ties, testing below 0
    // answers false both ways for equal stones, as the algorithm requires.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const brask::Ref<VornStone>& a, const brask::Ref<VornStone>& b) {
        return compare(a.Get(), b.Get()) < 0;
    });
    m_CachedStoneList = StoneList::New();
    for (const brask::Ref<VornStone>& stone : sorted)
        m_CachedStoneList->Add(stone);
    SetPage(1);
}

// Rounds up to whole pages and never gives less than 1, so an empty inventory still has a page to
// show. With 25 stones and 10 views it is (25 + 9) / 10 = 3.
int32_t VornStonePopup::PageCount()
{
    const int32_t size = m_StoneContentList != nullptr ? m_StoneContentList->get_Count() : 0;
    // Without views there is no page size, and the division below would be by zero.
    if (size == 0)
        return 1;
    const int32_t count = m_CachedStoneList != nullptr ? m_CachedStoneList->get_Count() : 0;
    return std::max(1, (count + size - 1) / size);
}

// Any number may be passed: it is clamped to the existing pages, so the previous and next handlers
// add or subtract 1 without checking. The two buttons are switched off at the ends.
void VornStonePopup::SetPage(int32_t page)
{
    const int32_t pages = PageCount();
    m_CurPage = std::clamp(page, 1, pages);
    SetButton(m_PrevBtn.Get(), m_CurPage > 1);
    SetButton(m_NextBtn.Get(), m_CurPage < pages);
    if (m_StoneContentList != nullptr)
    {
        const int32_t size = m_StoneContentList->get_Count();
        for (int32_t i = 0; i < size; ++i)
        {
            // Position in the whole list for view i. On page 3 with 10 views, view 4 shows index 2
            // * 10 + 4 = 24.
            const int32_t index = (m_CurPage - 1) * size + i;
            // Past the end of the list the view is given null, which removes the stone left from
            // the page shown before.
            VornStone* stone =
                index < m_CachedStoneList->get_Count() ? m_CachedStoneList->get_Item(index).Get() : nullptr;
            if (VornStoneBehaviour* view = m_StoneContentList->get_Item(i); brask::IsAlive(view))
                view->set_StoneInfo(stone);
        }
    }
    SetText(m_PageLabel.Get(), FormatValues("{0} / {1}", m_CurPage, pages));
}

void VornStonePopup::OnClickPrevBtn()
{
    SetPage(m_CurPage - 1);
}

void VornStonePopup::OnClickNextBtn()
{
    SetPage(m_CurPage + 1);
}

// Brings both sort buttons in line with m_SortCategory and m_SortType, so it has to run after
// either one changes. For rarity the text is emptied and the Stars child shown instead; for
// element it is the reverse.
void VornStonePopup::RefreshSortButtons()
{
    const bool high = m_SortType == static_cast<int32_t>(SortType::HIGH);
    if (brask::IsAlive(m_SortTypeBtnHighLowIcon.Get()))
        m_SortTypeBtnHighLowIcon->set_spriteName(
            brask::String::New(high ? "thumb_listBox_alignUp" : "thumb_listBox_alignDown"));
    if (!brask::IsAlive(m_SortCategoryBtn.Get()))
        return;
    GameObject* button = m_SortCategoryBtn->get_gameObject();
    const bool rarity = m_SortCategory == static_cast<int32_t>(SortCategory::RARITY);
    SetText(ChildWidget<zunda::UILabel>(button, "Label"), rarity ? "" : TextOf("ui_ch_array_attribute"));
    SetShown(Child(button, "Stars"), rarity);
}

void VornStonePopup::OnClickSortTypeBtn()
{
    // Switching by sign works because the type is used as a factor in Compare; the two directions
    // must stay opposite numbers.
    m_SortType = -m_SortType;
    RefreshSortButtons();
    SortList();
}

// Opens the option list and marks the current category. The option objects carry the category's
// number as their name, so renaming one in the scene breaks both the marking here and the choice
// in OnClickSortOptionBtn.
void VornStonePopup::OnClickSortCategoryBtn()
{
    if (!brask::IsAlive(m_SortOptionListObj.Get()))
        return;
    m_SortOptionListObj->SetActive(true);
    brask::Ref<KestoEngine::Transform> list = m_SortOptionListObj->get_transform();
    const std::string current = std::to_string(m_SortCategory);
    for (int32_t i = 0; i < list->get_childCount(); ++i)
    {
        brask::Ref<GameObject> option = brask::Ref<KestoEngine::Transform>(list->GetChild(i))->get_gameObject();
        const std::string name = brask::Ref<brask::String>(option->get_name())->ToUTF8();
        // The list's close button is a sibling of the options, not a category, and keeps its own
        // look.
        if (name == "CloseBtn")
            continue;
        const bool chosen = name == current;
        SetShown(Child(option.Get(), "OnCtrls"), chosen);
        if (GameObject* label = Child(option.Get(), "Label"))
        {
            brask::Ref<brask::Array<brask::Ref<zunda::UIWidget>>> widgets =
                label->GetComponentsInChildren<zunda::UIWidget>(true);
            for (int32_t w = 0; widgets != nullptr && w < static_cast<int32_t>(widgets->Length()); ++w)
                if (zunda::UIWidget* widget = (*widgets)[w].Get(); brask::IsAlive(widget))
                    widget->set_color(chosen ? SelectedCategoryColor() : KestoEngine::Color(1, 1, 1, 1));
        }
    }
}

void VornStonePopup::OnClickSortOptionBtn(GameObject* option)
{
    if (!brask::IsAlive(option))
        return;
    const std::string name = brask::Ref<brask::String>(option->get_name())->ToUTF8();
    const int32_t category = std::atoi(name.c_str());
    // A name that gives neither of the two categories is ignored, and the option list stays open.
    if (category != static_cast<int32_t>(SortCategory::ELEMENT) &&
        category != static_cast<int32_t>(SortCategory::RARITY))
        return;
    m_SortCategory = category;
    OnClickSortOptionCloseBtn();
    RefreshSortButtons();
    SortList();
}

void VornStonePopup::OnClickSortOptionCloseBtn()
{
    SetShown(m_SortOptionListObj.Get(), false);
}

void VornStonePopup::OnClickCloseBtn()
{
    // Deactivating the object leads to OnDisable, which does the actual clean-up.
    get_gameObject()->SetActive(false);
}

// Shared by the equipped slot and the chosen stone. The view and the skill lines may be null and
// are then skipped. Without a stone or its item row the name reads as empty and the skill lines
// are hidden, so nothing of a former stone remains.
void VornStonePopup::RenderStoneSlot(VornStone* stone, VornStoneBehaviour* view, zunda::UILabel* nameLabel,
                                     ObjectList* skillLines)
{
    if (brask::IsAlive(view))
        view->set_StoneInfo(stone);
    Item* row = stone != nullptr ? stone->get_ItemInfo() : nullptr;
    if (row == nullptr)
    {
        SetText(nameLabel, TextOf("ui_item_main_empty"));
        for (int32_t g = 0; skillLines != nullptr && g < skillLines->get_Count(); ++g)
            SetShown(skillLines->get_Item(g).Get(), false);
        return;
    }
    brask::Ref<brask::String> name = services::GetText(row->get_It_na_id());
    SetText(nameLabel, FormatValues("[FFFFFF]{0}[-]{1}", stone->get_LvStr(), name != nullptr ? name->ToUTF8() : ""));
    if (skillLines == nullptr)
        return;
    brask::Ref<VornStone::SkillLevelList> skills = stone->get_ItemSkillLevels();
    brask::Ref<GameObject> above;
    for (int32_t g = 0; g < skillLines->get_Count(); ++g)
    {
        brask::Ref<GameObject> line = skillLines->get_Item(g);
        if (!brask::IsAlive(line.Get()))
            continue;
        // There may be more lines than skills; a line without a skill entry or without skill data
        // is hidden.
        SkillLevel* entry = g < skills->get_Count() ? skills->get_Item(g).Get() : nullptr;
        if (entry == nullptr || entry->get_SkillData() == nullptr)
        {
            line->SetActive(false);
            continue;
        }
        line->SetActive(true);
        if (auto* text = ChildWidget<zunda::UILabel>(line.Get(), "Label"))
            text->set_text(entry->get_SkillData()->GetDescStr(1, entry->get_Level()));
        if (above != nullptr)
            UIUtil::RepositionObj(above->get_transform(), line->get_transform(), kSkillLineGap);
        above = line;
    }
}

// Redraws the whole slot part from SlotStone. The view passed to RenderStoneSlot is null because
// SetData has already drawn the slot's icon, along with its element and index.
void VornStonePopup::RenderEquipedSlot()
{
    VornStone* stone = SlotStone();
    if (brask::IsAlive(m_EquipedVornStoneSlot.Get()) && brask::IsAlive(m_Caller.Get()))
        m_EquipedVornStoneSlot->SetData(m_Caller->get_Element(), stone, m_Caller->get_SlotIdx(), true, true);
    // The title label belongs to the empty slot and gives way to the stone's name and skills.
    SetShown(brask::IsAlive(m_SlotTitleLabel.Get()) ? m_SlotTitleLabel->get_gameObject() : nullptr, stone == nullptr);
    RenderStoneSlot(stone, nullptr, m_SlotNameLabel.Get(), m_SlotSkillObjList.Get());
    // Evolution is offered only for a stone at its highest level whose value is still below
    // kMaxEvolutionValue.
    SetShown(m_EvolutionBtnObj.Get(), stone != nullptr && stone->get_IsMaxLv() && ValueOf(stone) < kMaxEvolutionValue);
}

// Turns a click on a list entry into the chosen stone and fills the second panel for it. A click
// on an empty view, or on a stone without an item row, changes nothing.
void VornStonePopup::OnClickStoneListContent(GameObject* entry)
{
    if (!brask::IsAlive(entry) || m_StoneContentList == nullptr)
        return;
    const std::string name = brask::Ref<brask::String>(entry->get_name())->ToUTF8();
    char* end = nullptr;
    const long index = std::strtol(name.c_str(), &end, 10);
    // The entry's name must be a number to its last character and lie within the views: "3" is
    // taken, while "3a", an empty name, "-1" or a number at or above the view count is refused.
    if (name.empty() || *end != '\0' || index < 0 || index >= m_StoneContentList->get_Count())
        return;
    // The index counts views on the page, not stones in the list. Taking the stone from the view
    // makes the current page come out right without any arithmetic.
    VornStoneBehaviour* view = m_StoneContentList->get_Item(static_cast<int32_t>(index));
    VornStone* chosen = brask::IsAlive(view) ? view->get_StoneInfo() : nullptr;
    if (chosen == nullptr || chosen->get_ItemInfo() == nullptr)
        return;
    // Kept for the sell, enchant and change steps, which run later from other clicks and message
    // boxes.
    m_ChosenStone = chosen;
    VornStone* slotStone = SlotStone();
    const bool filled = slotStone != nullptr;
    const bool sameElement = ElementOf(chosen) == SlotElement();
    SetShown(m_VornStoneListObj.Get(), false);
    SetShown(m_AdditionPopupObj.Get(), true);
    // Two questions choose the title: is the slot filled, and do the elements match. A filled slot
    // with another element gives "ui_item_select_enchg_nope"; an empty one with the same element
    // gives "ui_item_select_equip".
    const char* title = filled ? (sameElement ? "ui_item_select_enchg" : "ui_item_select_enchg_nope")
                               : (sameElement ? "ui_item_select_equip" : "ui_item_select_equip_nope");
    SetText(m_AdditionPopupTitleLabel.Get(), TextOf(title));
    SetText(m_SellPriceLabel.Get(),
            FormatValues(TextOf("ui_item_select_sell_info"), chosen->get_ItemInfo()->get_It_Selling_Price()));
    RenderStoneSlot(chosen, m_SelectedStone.Get(), m_SelectedStoneNameLabel.Get(), m_SelectedStoneSkillObjList.Get());
    // Enchanting needs a stone in the slot, whatever its element; equipping or changing needs a
    // chosen stone of the slot's element, even if the slot is empty.
    SetButton(m_EnchantBtn.Get(), filled);
    if (brask::IsAlive(m_ChangeBtn.Get()))
        SetText(ChildWidget<zunda::UILabel>(m_ChangeBtn->get_gameObject(), "Label"),
                TextOf(filled ? "ui_n_button_change" : "ui_item_select_bt_equip"));
    SetButton(m_ChangeBtn.Get(), sameElement);
    // The price is that of the slot's stone, not the chosen one. An empty slot has no price, so
    // the notice is blanked.
    SetText(m_EnchantNoticeLabel.Get(), filled ? FormatValues(TextOf("ui_item_select_enc_info"),
                                                              NumValCalculator::CalcVornStoneEnchantPrice(slotStone))
                                               : std::string());
    SetShown(brask::IsAlive(m_SlotExpPlusGauge.Get()) ? m_SlotExpPlusGauge->get_gameObject() : nullptr, false);
}

// Goes back from the second panel to the list. m_ChosenStone is left as it is; the next click on
// an entry replaces it.
void VornStonePopup::CloseAdditionPopup()
{
    SetShown(brask::IsAlive(m_SlotExpPlusGauge.Get()) ? m_SlotExpPlusGauge->get_gameObject() : nullptr, false);
    SetShown(m_AdditionPopupObj.Get(), false);
    SetShown(m_VornStoneListObj.Get(), true);
}

void VornStonePopup::OnClickAddPopupCloseBtn()
{
    CloseAdditionPopup();
}

void VornStonePopup::OnClickAddPopupSellBtn()
{
    MsgBoxYNBehaviour* box = YesNoBox();
    if (box == nullptr || m_ChosenStone == nullptr || m_ChosenStone->get_ItemInfo() == nullptr)
        return;
    const std::string text =
        FormatValues(TextOf("ui_item_select_sell_caution"), m_ChosenStone->get_ItemInfo()->get_It_Selling_Price());
    // The box is handed the method's name as text, which has to match the name given in Register.
    // The same holds for SendEnchant, SendEquip and SendEvolution.
    box->OpenByFullStrDesc(boxes::ActionOf(this, StaticClass(), "SendSell"), Str("ui_ch_menu_sell"), Str(text),
                           Str("ui_ch_menu_sell"));
}

void VornStonePopup::SendSell()
{
    // Checked again because this runs when the box is answered, some time after the click that
    // opened it.
    if (m_ChosenStone == nullptr)
        return;
    const int64_t handle = m_ChosenStone->get_Handle();
    // The request takes a range of handles; here it is a range of one.
    ServerLink::ReqSendMsg(BuildItemSell(std::span<const int64_t>(&handle, 1)), false);
    CloseAdditionPopup();
}

void VornStonePopup::OnClickAddPopupEnchantBtn()
{
    VornStone* slotStone = SlotStone();
    if (slotStone == nullptr || m_ChosenStone == nullptr)
        return;
    // A stone at its highest level gets a notice in place of the question, and no request is made.
    if (slotStone->get_IsMaxLv())
    {
        if (MsgBoxYNBehaviour* notice = NoticeBox())
            notice->Open(nullptr, Str("ui_main_enc_nope"), Str("ui_main_enc_nope_info"));
        return;
    }
    if (MsgBoxYNBehaviour* box = YesNoBox())
        box->Open(boxes::ActionOf(this, StaticClass(), "SendEnchant"), Str("ui_item_select_enc_check"),
                  Str("ui_item_select_enc_caution"), Str("ui_item_select_bt_enchant"));
}

void VornStonePopup::SendEnchant()
{
    VornStone* slotStone = SlotStone();
    if (slotStone == nullptr || m_ChosenStone == nullptr)
        return;
    // The slot's stone is the one enchanted (for the price the panel shows): the request names one
    // stone, and the result display follows the slot's stone, taken once the request went out.
    if (ServerLink::ReqSendMsg(BuildItemEnchant(slotStone->get_Handle()), false))
    {
        // Taken before the reply so that EnchantPerform and OnClickScreenCover have a level to
        // compare the slot's stone with. A request that did not go out sets neither this nor the
        // wait flag.
        m_PerformStone = VornStone::New(slotStone);
        m_WaitEnchant = true;
    }
    CloseAdditionPopup();
}

// Asks to put the chosen stone in the slot, unless another slot of the card already holds a stone
// with the same icon word; then a notice explains the refusal.
void VornStonePopup::OnClickAddPopupChangeBtn()
{
    if (m_ChosenStone == nullptr || m_ChosenStone->get_ItemInfo() == nullptr || !brask::IsAlive(m_Caller.Get()))
        return;
    const int32_t word = m_ChosenStone->get_ItemInfo()->get_It_Icon_word();
    const int32_t slotIdx = m_Caller->get_SlotIdx();
    bool sameRune = false;
    for (int32_t i = 0; m_Card != nullptr && i <= VornStoneSlotBehaviour::LAST_SLOT_IDX && !sameRune; ++i)
    {
        // The popup's own slot is passed over, so its stone can be replaced by one with the same
        // word. With words 7, 4 and 9 in slots 0 to 2 and the popup on slot 1, a new stone with
        // word 4 is accepted and one with word 9 is refused.
        VornStone* other = i != slotIdx ? m_Card->GetVornStone(i) : nullptr;
        sameRune =
            other != nullptr && other->get_ItemInfo() != nullptr && other->get_ItemInfo()->get_It_Icon_word() == word;
    }
    if (sameRune)
    {
        if (MsgBoxYNBehaviour* notice = NoticeBox())
            notice->Open(nullptr, Str("ui_item_select_equip_nope"),
                         Str(m_ChosenStone->get_ItemInfo()->get_IsUnique() ? "ui_main_equip_nope_unique"
                                                                           : "ui_main_equip_nope"));
        return;
    }
    MsgBoxYNBehaviour* box = YesNoBox();
    if (box == nullptr)
        return;
    // One handler serves both cases; the filled flag picks the wording for replacing or for a
    // first equip, while the request sent is the same.
    const bool filled = SlotStone() != nullptr;
    box->Open(boxes::ActionOf(this, StaticClass(), "SendEquip"),
              Str(filled ? "ui_item_select_change_check" : "ui_item_select_bt_equip"),
              Str(filled ? "ui_item_select_change_caution" : "ui_item_select_equip_caution"),
              Str(filled ? "ui_n_button_change" : "ui_item_select_bt_equip"));
}

void VornStonePopup::SendEquip()
{
    if (m_ChosenStone == nullptr || m_Card == nullptr || !brask::IsAlive(m_Caller.Get()))
        return;
    ServerLink::ReqSendMsg(BuildItemEquip(m_ChosenStone->get_Handle(), m_Caller->get_SlotIdx(), m_Card->get_Handle()),
                           false);
    CloseAdditionPopup();
}

// Works on the stone in the slot, not on the chosen one, and shows the price in the question. The
// text is formatted here because it contains a number.
void VornStonePopup::OnClickEvolutionBtn()
{
    VornStone* slotStone = SlotStone();
    MsgBoxYNBehaviour* box = YesNoBox();
    if (slotStone == nullptr || slotStone->get_ItemInfo() == nullptr || box == nullptr)
        return;
    const std::string text = FormatValues(TextOf("ui_item_select_evol_caution"),
                                          NumValCalculator::CalcVornStoneEvolutionPrice(slotStone->get_ItemInfo()));
    box->OpenByFullStrDesc(boxes::ActionOf(this, StaticClass(), "SendEvolution"), Str("ui_item_select_evol_check"),
                           Str(text), Str("ui_item_main_bt_evol"));
}

void VornStonePopup::SendEvolution()
{
    if (m_Card == nullptr || !brask::IsAlive(m_Caller.Get()))
        return;
    // The request names the slot and the card; the stone itself is not sent.
    ServerLink::ReqSendMsg(BuildItemEvol(m_Caller->get_SlotIdx(), m_Card->get_Handle()), false);
}

// Starts the result display. Skipping is off and the cover on before the coroutine begins, and a
// run still going is stopped first, so two displays never write to the same labels.
void VornStonePopup::OnRecvEnchant()
{
    IsCanSkipEnchantResultPerform = false;
    SetShown(m_ScreenCoverBtnObj.Get(), true);
    if (m_EnchantPerform != nullptr)
        StopCoroutine(m_EnchantPerform.Get());
    m_EnchantPerform = StartCoroutine(EnchantPerform());
}

brask::Enumerator VornStonePopup::EnchantPerform()
{
    OnRecvVornStoneList();
    // Skipping is allowed from here on, after the list has been rebuilt, so a skip cannot lose
    // that step.
    IsCanSkipEnchantResultPerform = true;
    // The level shown so far; each pass shows one more level until the slot's stone is reached.
    int32_t shownLv = m_PerformStone != nullptr ? m_PerformStone->get_Lv() : 0;
    while (true)
    {
        co_yield KestoEngine::WaitForSeconds::New(kEnchantPassSeconds);
        // Read afresh after each wait, since the slot may have changed meanwhile. An empty slot or
        // a level that has not risen ends the display.
        VornStone* slotStone = SlotStone();
        if (slotStone == nullptr || slotStone->get_Lv() <= shownLv)
            break;
        // The shown level takes over the slot's level in one go. From level 3 to 5, the first pass
        // draws 5 with one sound and the second finds nothing higher and ends. Without a rise
        // there is one wait and no sound.
        shownLv = slotStone->get_Lv();
        PlaySoundOnce(kSndLevelUp);
        RenderStoneSlot(slotStone, nullptr, m_SlotNameLabel.Get(), m_SlotSkillObjList.Get());
    }
    // Cleared so that neither a new result nor a click on the cover tries to stop a finished
    // coroutine.
    m_EnchantPerform = nullptr;
    RenderEquipedSlot();
    IsCanSkipEnchantResultPerform = false;
    SetShown(m_ScreenCoverBtnObj.Get(), false);
}

// Ends the display early and goes straight to its final state: it does the closing steps of
// EnchantPerform itself, since the stopped coroutine never reaches them.
void VornStonePopup::OnClickScreenCover()
{
    if (!IsCanSkipEnchantResultPerform)
        return;
    if (m_EnchantPerform != nullptr)
        StopCoroutine(m_EnchantPerform.Get());
    m_EnchantPerform = nullptr;
    IsCanSkipEnchantResultPerform = false;
    SetShown(m_ScreenCoverBtnObj.Get(), false);
    VornStone* slotStone = SlotStone();
    // The sound is tied to a real rise over the level stored when the request went out.
    if (slotStone != nullptr && m_PerformStone != nullptr && slotStone->get_Lv() > m_PerformStone->get_Lv())
        PlaySoundOnce(kSndLevelUp);
    RenderEquipedSlot();
}

void VornStonePopup::OnClickGetGoldGpDisplay()
{
    if (brask::IsAlive(m_GetGoldGpDisplay.Get()))
        m_GetGoldGpDisplay->OnClick();
}

// Closes one layer per press, from the top down: the sort options, then the second panel, then the
// popup itself.
void VornStonePopup::AppBackButtonClick()
{
    if (Shown(m_SortOptionListObj.Get()))
        OnClickSortOptionCloseBtn();
    else if (Shown(m_AdditionPopupObj.Get()))
        CloseAdditionPopup();
    else
        OnClickCloseBtn();
}

void VornStonePopup::OnEnable()
{
    boxes::RegisterBackKey(this);
}

// Undoes what a closing popup may leave behind, in whatever state it was. Dropping the wait flag
// means an enchant reply that comes after closing starts no display on a hidden object.
void VornStonePopup::OnDisable()
{
    boxes::UnregisterBackKey(this);
    // Cleared only if it still points to this popup, so a second one that has opened since keeps
    // its place.
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
    if (brask::IsAlive(m_GetGoldGpDisplay.Get()))
        m_GetGoldGpDisplay->Stop();
    StopAllCoroutines();
    m_EnchantPerform = nullptr;
    m_WaitEnchant = false;
    IsCanSkipEnchantResultPerform = false;
    SetShown(m_ScreenCoverBtnObj.Get(), false);
    SetShown(brask::IsAlive(m_SlotExpPlusGauge.Get()) ? m_SlotExpPlusGauge->get_gameObject() : nullptr, false);
    // The panels are set back here rather than in Open, so a popup closed on its second panel
    // opens on the list next time.
    SetShown(m_SortOptionListObj.Get(), false);
    SetShown(m_AdditionPopupObj.Get(), false);
    SetShown(m_VornStoneListObj.Get(), true);
}

void VornStonePopup::Register(brask::ClassBuilder<VornStonePopup>& c)
{
    using Self = VornStonePopup;
    // The strings are the names under which fields and methods are known outside C++. Those of the
    // Send methods are also written in the ActionOf calls above, so a rename has to be made in
    // both places.
    c.Name("", "VornStonePopup")
        .Constructor(&Self::Ctor)
        .Field("m_EquipedVornStoneSlot", &Self::m_EquipedVornStoneSlot)
        .Field("m_SlotTitleLabel", &Self::m_SlotTitleLabel)
        .Field("m_SlotExpMainGauge", &Self::m_SlotExpMainGauge)
        .Field("m_SlotExpPlusGauge", &Self::m_SlotExpPlusGauge)
        .Field("m_SlotNameLabel", &Self::m_SlotNameLabel)
        .Field("m_SlotSkillObjList", &Self::m_SlotSkillObjList)
        .Field("m_EvolutionBtnObj", &Self::m_EvolutionBtnObj)
        .Field("m_SortCategoryBtn", &Self::m_SortCategoryBtn)
        .Field("m_SortTypeBtnHighLowIcon", &Self::m_SortTypeBtnHighLowIcon)
        .Field("m_SortOptionListObj", &Self::m_SortOptionListObj)
        .Field("m_VornStoneListObj", &Self::m_VornStoneListObj)
        .Field("m_StoneContentList", &Self::m_StoneContentList)
        .Field("m_StoneCntLabel", &Self::m_StoneCntLabel)
        .Field("m_PageLabel", &Self::m_PageLabel)
        .Field("m_PrevBtn", &Self::m_PrevBtn)
        .Field("m_NextBtn", &Self::m_NextBtn)
        .Field("m_AdditionPopupObj", &Self::m_AdditionPopupObj)
        .Field("m_AdditionPopupTitleLabel", &Self::m_AdditionPopupTitleLabel)
        .Field("m_SellPriceLabel", &Self::m_SellPriceLabel)
        .Field("m_SelectedStone", &Self::m_SelectedStone)
        .Field("m_SelectedStoneNameLabel", &Self::m_SelectedStoneNameLabel)
        .Field("m_SelectedStoneSkillObjList", &Self::m_SelectedStoneSkillObjList)
        .Field("m_EnchantNoticeLabel", &Self::m_EnchantNoticeLabel)
        .Field("m_EnchantBtn", &Self::m_EnchantBtn)
        .Field("m_ChangeBtn", &Self::m_ChangeBtn)
        .Field("m_GetGoldGpDisplay", &Self::m_GetGoldGpDisplay)
        .Field("m_ScreenCoverBtnObj", &Self::m_ScreenCoverBtnObj)
        .Field("m_Caller", &Self::m_Caller, BRASK_FIELD_PRIVATE)
        .Field("m_Card", &Self::m_Card, BRASK_FIELD_PRIVATE)
        .Field("m_PerformStone", &Self::m_PerformStone, BRASK_FIELD_PRIVATE)
        .Field("m_CachedStoneList", &Self::m_CachedStoneList, BRASK_FIELD_PRIVATE)
        .Field("m_ChosenStone", &Self::m_ChosenStone, BRASK_FIELD_PRIVATE)
        .Field("m_EnchantPerform", &Self::m_EnchantPerform, BRASK_FIELD_PRIVATE)
        .Field("m_CurPage", &Self::m_CurPage, BRASK_FIELD_PRIVATE)
        .Field("m_SortCategory", &Self::m_SortCategory, BRASK_FIELD_PRIVATE)
        .Field("m_SortType", &Self::m_SortType, BRASK_FIELD_PRIVATE)
        .Field("m_MaxExpGaugeLen", &Self::m_MaxExpGaugeLen, BRASK_FIELD_PRIVATE)
        .Field("IsCanSkipEnchantResultPerform", &Self::IsCanSkipEnchantResultPerform)
        .Field("IsInit", &Self::IsInit, BRASK_FIELD_PRIVATE)
        .Field("m_WaitEnchant", &Self::m_WaitEnchant, BRASK_FIELD_PRIVATE)
        .Method("Open", &Self::Open)
        .Method("OnRecvVornStoneList", &Self::OnRecvVornStoneList)
        .Method("OnRecvEnchant", &Self::OnRecvEnchant)
        .Method("OnRecvEnchantResult", &Self::OnRecvEnchantResult)
        .Method("Refresh", &Self::Refresh)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnClickPrevBtn", &Self::OnClickPrevBtn)
        .Method("OnClickNextBtn", &Self::OnClickNextBtn)
        .Method("OnClickSortTypeBtn", &Self::OnClickSortTypeBtn)
        .Method("OnClickSortCategoryBtn", &Self::OnClickSortCategoryBtn)
        .Method("OnClickSortOptionBtn", &Self::OnClickSortOptionBtn)
        .Method("OnClickSortOptionCloseBtn", &Self::OnClickSortOptionCloseBtn)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("OnClickStoneListContent", &Self::OnClickStoneListContent)
        .Method("OnClickAddPopupCloseBtn", &Self::OnClickAddPopupCloseBtn)
        .Method("OnClickAddPopupSellBtn", &Self::OnClickAddPopupSellBtn)
        .Method("OnClickAddPopupEnchantBtn", &Self::OnClickAddPopupEnchantBtn)
        .Method("OnClickAddPopupChangeBtn", &Self::OnClickAddPopupChangeBtn)
        .Method("OnClickEvolutionBtn", &Self::OnClickEvolutionBtn)
        .Method("OnClickScreenCover", &Self::OnClickScreenCover)
        .Method("OnClickGetGoldGpDisplay", &Self::OnClickGetGoldGpDisplay)
        .Method("SendSell", &Self::SendSell)
        .Method("SendEnchant", &Self::SendEnchant)
        .Method("SendEquip", &Self::SendEquip)
        .Method("SendEvolution", &Self::SendEvolution);
}
} // namespace game
