/*
 * The selection lives in three places that must change together: the stones in the places,
 * m_CurIdx as the number of filled places, and the number on each stone's list mark, which is its
 * place plus one. PutIn, Remove and Clear make these changes and keep m_ExpectedGold in step as a
 * running sum. A tap in the list goes through the checks in OnClickListContent and then toggles
 * the stone. A sale runs from OnClickSellBtn over the confirm box to ConfirmSell, and the
 * selection stays in place until OnRecvSell, which still needs its gold sum.
 */
#include "game/stones/VSSellTab.h"

#include <vector>

#include "game/cards/CardTabSlots.h" // cardtabs::CoverOn, CoverOff, Notice
#include "game/cards/GetGoldGpDisplayBehaviour.h"
#include "game/core/NeighbourServices.h" // DBManager.GetText
#include "game/player/ServerLink.h"
#include "game/player/StoneReplies.h"
#include "game/player/VornStone.h"
#include "game/shop/AchievementPopup.h" // MissionRewardManager
#include "game/stones/StonePlaces.h"
#include "game/stones/StoneTexts.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/stones/VornStoneListUI.h"
#include "game/tables/NumValCalculator.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/UIButtonExt.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;

constexpr const char* kSellTitle = "ui_item_select_sell_check";

using stonetexts::SetText;
using stonetexts::TextOf;

// No stone counts as 0 gold, so the sums need no null check of their own.
int32_t SalePrice(VornStone* stone)
{
    return stone != nullptr ? NumValCalculator::CalcVornStoneSalePrice(stone->get_Lv(), stone->get_ItemInfo()) : 0;
}

// A null stone hides the view.
void Show(VornStoneBehaviour* view, VornStone* stone)
{
    if (brask::IsAlive(view))
        view->set_StoneInfo(stone);
}
} // namespace

void VSSellTab::Start()
{
    s_Instance = this;
}

void VSSellTab::OnDestroy()
{
    // Only the registered tab clears the entry, so an old tab destroyed after a newer one has
    // started does not remove the newer one.
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

void VSSellTab::OnEnable()
{
    // The list is shared with other tabs, so this tab puts in its own click handler each time it
    // is enabled and not just once in Start.
    if (VornStoneListUI* list = m_StoneListUI.Get(); brask::IsAlive(list))
        list->OnClickContentFunc() = [this](VornStoneListUIContent* entry) { OnClickListContent(entry); };
    // The selection is emptied before the list is marked, so that the marks are worked out with
    // nothing chosen.
    Clear(true);
    if (brask::IsAlive(m_StoneListUI.Get()))
        m_StoneListUI->CheckSelectedAndFavorite(nullptr);
}

void VSSellTab::OnDisable()
{
    Clear(true);
    if (brask::IsAlive(m_GetGoldGpDisplay.Get()))
        m_GetGoldGpDisplay->Stop();
    // Called directly as well as being the gold display's end action, so the cover also goes when
    // the tab is left while the display is still open.
    ScreenCoverOff();
    if (brask::IsAlive(m_StoneListUI.Get()))
        m_StoneListUI->UncheckAll();
}

void VSSellTab::set_ExpectedGold(int32_t value)
{
    m_ExpectedGold = value;
    if (brask::IsAlive(m_ExpectedGoldLabel.Get()))
        m_ExpectedGoldLabel->set_text(UIUtil::ConvertToNumStrWithComma(value));
}

int32_t VSSellTab::PlaceCount()
{
    return stoneplaces::Count(m_ContentList.Get(), c_MaxPlaces);
}

VornStone* VSSellTab::PlaceStone(int32_t idx)
{
    return stoneplaces::StoneAt(m_ContentList.Get(), c_MaxPlaces, idx);
}

void VSSellTab::SetPlace(int32_t idx, VornStone* stone)
{
    stoneplaces::Set(m_ContentList.Get(), c_MaxPlaces, idx, stone);
}

// With nothing chosen the label is blank rather than showing a zero.
void VSSellTab::ShowCount()
{
    SetText(m_SelectedCount.Get(), m_CurIdx > 0 ? FormatValues(TextOf("ui_item_select_sell_total"), m_CurIdx) : "");
}

void VSSellTab::OnClickListContent(VornStoneListUIContent* listContent)
{
    VornStone* stone = brask::IsAlive(listContent) ? listContent->get_StoneInfo() : nullptr;
    if (stone == nullptr)
        return;
    VornStoneListUIContentData* marks = stone->get_VSListRenderData();
    // In use but without a number means that something other than this selection has taken the
    // stone, so the tap is ignored. A stone chosen here has a number and gets past this check to
    // be removed again.
    if (marks->get_IsUsed() && marks->get_SelectNum() == 0)
        return;
    // A favourite cannot be put in. The refresh also covers a stone that became a favourite after
    // it was chosen: it takes such a stone out and marks the list anew.
    if (stone->get_Favorite())
    {
        OnRefreshFavorite();
        return;
    }
    // A stone whose option refresh is still pending is refused with a notice. The stones are
    // compared by handle, so a different object for the same stone matches too.
    if (VornStone* pending = VornStoneInventory::get_Instance()->get_OptRefershVornStone();
        pending != nullptr && pending->get_Handle() == stone->get_Handle())
    {
        cardtabs::Notice(kSellTitle, "ui_item_enchant_option_refresh_exception1");
        return;
    }
    // The tap toggles: number 0 means not chosen, and any other number is the place plus one, so a
    // stone marked 3 is removed from place 2.
    if (marks->get_SelectNum() == 0)
        PutIn(listContent);
    else
        Remove(marks->get_SelectNum() - 1);
}

void VSSellTab::PutIn(VornStoneListUIContent* listContent)
{
    // When every place is filled, the tap changes nothing.
    if (m_CurIdx >= PlaceCount())
        return;
    VornStone* stone = listContent->get_StoneInfo();
    SetPlace(m_CurIdx, stone);
    // Raised before the mark is written, because marks count from 1: with two stones chosen, the
    // new one goes into place 2, m_CurIdx becomes 3 and the mark reads 3.
    ++m_CurIdx;
    stone->get_VSListRenderData()->set_SelectNum(m_CurIdx);
    Show(m_LastSellected.Get(), stone);
    SetNoticeBarMode(false, false);
    set_ExpectedGold(m_ExpectedGold + SalePrice(stone));
    ShowCount();
}

void VSSellTab::Remove(int32_t idx)
{
    VornStone* removed = PlaceStone(idx);
    if (removed == nullptr)
        return;
    // The price and the mark are dealt with while the place still holds the stone; after SetPlace
    // the tab no longer refers to it.
    set_ExpectedGold(m_ExpectedGold - SalePrice(removed));
    removed->get_VSListRenderData()->set_IsUsed(false);
    SetPlace(idx, nullptr);
    // The later stones close up, each numbered by its new place.
    const int32_t p = stoneplaces::CloseUp(m_ContentList.Get(), c_MaxPlaces, idx, 1);
    // The number of places still filled. With four stones chosen and place 1 removed, the stones
    // from places 2 and 3 move to 1 and 2 with marks 2 and 3, and m_CurIdx becomes 3.
    m_CurIdx = p;
    // The preview shows the last stone of the row, so it falls back to the new last one, which
    // exists only while the count is above 0.
    if (m_CurIdx == 0)
        SetNoticeBarMode(true, false);
    else
        Show(m_LastSellected.Get(), PlaceStone(m_CurIdx - 1));
    ShowCount();
}

void VSSellTab::OnClickMatContent(GameObject* matContentObj)
{
    // A negative index means that the object is none of the places. A touch on an empty place is
    // stopped by the null check in Remove.
    if (const int32_t idx = stoneplaces::IndexOf(m_ContentList.Get(), c_MaxPlaces, matContentObj); idx >= 0)
        Remove(idx);
}

void VSSellTab::Clear(bool isInit)
{
    // Runs over all the places and not just the filled ones, so the result does not depend on
    // m_CurIdx being right.
    for (int32_t i = 0; i < PlaceCount(); ++i)
        SetPlace(i, nullptr);
    m_CurIdx = 0;
    SetNoticeBarMode(true, isInit);
    set_ExpectedGold(0);
    SetText(m_SelectedCount.Get(), "");
    Show(m_LastSellected.Get(), nullptr);
}

// flag true stands for an empty selection: the notice bar shows, the preview is emptied and the
// sell button is off. One flag drives all three, so the button is on only while the bar is away.
// isInit goes on to the button alone.
void VSSellTab::SetNoticeBarMode(bool flag, bool isInit)
{
    if (brask::IsAlive(m_NoticeBarObj.Get()))
        m_NoticeBarObj->SetActive(flag);
    if (flag)
        Show(m_LastSellected.Get(), nullptr);
    if (brask::IsAlive(m_SellBtn.Get()))
        UIButtonExt::SetEnableWithLabel(m_SellBtn.Get(), !flag, isInit);
}

void VSSellTab::OnRefreshFavorite()
{
    for (int32_t i = 0; i < m_CurIdx; ++i)
        if (VornStone* stone = PlaceStone(i); stone != nullptr && stone->get_Favorite())
        {
            // Remove closes up the places and lowers m_CurIdx, so index i now stands for the next
            // stone; the loop ends instead of running on over changed places.
            Remove(i);
            break;
        }
    if (brask::IsAlive(m_StoneListUI.Get()))
        m_StoneListUI->CheckSelectedAndFavorite(nullptr);
}

void VSSellTab::OnClickSellBtn()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (!brask::IsAlive(boxes) || !brask::IsAlive(boxes->MsgBoxYN.Get()))
        return;
    // The amount is read from the label, so the question shows the same text, separators included,
    // as the tab does. Without a label or text it is left blank.
    brask::String* gold = brask::IsAlive(m_ExpectedGoldLabel.Get()) ? m_ExpectedGoldLabel->get_text() : nullptr;
    const std::string text = FormatValues(TextOf("ui_item_select_sell_caution"),
                                          std::string_view(gold != nullptr ? gold->ToUTF8() : std::string()));
    boxes->MsgBoxYN->OpenByFullStrDesc(boxes::ActionOf(this, StaticClass(), "ConfirmSell"),
                                       brask::String::New(kSellTitle), brask::String::New(text),
                                       brask::String::New("ui_item_select_bt_sell"));
}

// Runs when the player agrees and collects the handles from the places as they are at that moment.
// The selection is not cleared here, and if no message could be built nothing is sent.
void VSSellTab::ConfirmSell()
{
    std::vector<int64_t> handles;
    for (int32_t i = 0; i < m_CurIdx; ++i)
        if (VornStone* stone = PlaceStone(i))
            handles.push_back(stone->get_Handle());
    if (CS_Item_Sell* msg = BuildItemSell(handles))
        ServerLink::ReqSendMsg(msg, false);
}

void VSSellTab::OnRecvSell()
{
    // While the gold display is up, taps on the cover go to OnClickGetGoldGpDisplay, which passes
    // them on to the display; the display's end action takes the cover away.
    cardtabs::CoverOn(m_ScreenCoverBtnMsg.Get(), brask::Ref<GameObject>(get_gameObject()).Get(),
                      "OnClickGetGoldGpDisplay");
    // This has to come before Clear, which sets m_ExpectedGold to 0; the other way round, the
    // display would open with no gold.
    if (brask::IsAlive(m_GetGoldGpDisplay.Get()))
        m_GetGoldGpDisplay->Open(m_ExpectedGold, 0, boxes::ActionOf(this, StaticClass(), "ScreenCoverOff"));
    Clear(false);
    if (VornStoneListUI* list = m_StoneListUI.Get(); brask::IsAlive(list))
    {
        list->LoadFromInven(false);
        list->CheckUsingSlotAndFavorite(true, nullptr, false);
    }
    MissionRewardManager::get_Instance()->ShowMissionRewardPopup();
}

void VSSellTab::OnClickGetGoldGpDisplay()
{
    if (brask::IsAlive(m_GetGoldGpDisplay.Get()))
        m_GetGoldGpDisplay->OnClick();
}

void VSSellTab::ScreenCoverOff()
{
    cardtabs::CoverOff(m_ScreenCoverBtnMsg.Get());
}

// ConfirmSell, ScreenCoverOff and OnClickGetGoldGpDisplay are handed out by name in this code, so
// those strings and the entries here must agree. PutIn and Remove are called directly and need no
// entry.
void VSSellTab::Register(brask::ClassBuilder<VSSellTab>& c)
{
    using Self = VSSellTab;
    c.Name("", "VSSellTab")
        .Field("m_StoneListUI", &Self::m_StoneListUI)
        .Field("m_NoticeBarObj", &Self::m_NoticeBarObj)
        .Field("m_SellBtn", &Self::m_SellBtn)
        .Field("m_ExpectedGoldLabel", &Self::m_ExpectedGoldLabel)
        .Field("m_SelectedCount", &Self::m_SelectedCount)
        .Field("m_ContentList", &Self::m_ContentList)
        .Field("m_GetGoldGpDisplay", &Self::m_GetGoldGpDisplay)
        .Field("m_LastSellected", &Self::m_LastSellected)
        .Field("m_ScreenCoverBtnMsg", &Self::m_ScreenCoverBtnMsg)
        .Field("m_CurIdx", &Self::m_CurIdx, BRASK_FIELD_PRIVATE)
        .Field("m_ExpectedGold", &Self::m_ExpectedGold, BRASK_FIELD_PRIVATE)
        .Method("Start", &Self::Start)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnClickMatContent", &Self::OnClickMatContent)
        .Method("OnClickClearBtn", &Self::OnClickClearBtn)
        .Method("OnClickSellBtn", &Self::OnClickSellBtn)
        .Method("ConfirmSell", &Self::ConfirmSell)
        .Method("OnRecvSell", &Self::OnRecvSell)
        .Method("OnRefreshFavorite", &Self::OnRefreshFavorite)
        .Method("OnClickGetGoldGpDisplay", &Self::OnClickGetGoldGpDisplay)
        .Method("ScreenCoverOff", &Self::ScreenCoverOff);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterVSSellTabClasses()
{
    brask::ClassOf<VSSellTab>();
}
} // namespace game
