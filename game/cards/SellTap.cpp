/*
 * Collects cards picked from the list into a fixed set of slots, keeps a running sum of the gold
 * and GP they would bring, and sends them to be sold. A click on the list goes to PutIn or Remove,
 * which keep the slots, the count m_CurIdx and both sums in step. The sell button sorts the chosen
 * cards into warnings, and ConfirmSell sends their handles either directly or after a yes. Slots
 * and sums stay untouched until the reply arrives through s_LiveSellTab in OnRecvSell, which shows
 * the gain, empties the slots and reloads the list.
 */
#include "game/cards/SellTap.h"

#include <string>
#include <vector>

#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/cards/CardTabSlots.h"
#include "game/cards/GetGoldGpDisplayBehaviour.h"
#include "game/core/ScreenBasics.h"
#include "game/messages/Messages.gen.h"
#include "game/player/CardGrowthReplies.h" // BuildSellCard
#include "game/player/InvenCard.h"
#include "game/player/ScreenServices.h" // SellScreen
#include "game/player/ServerLink.h"
#include "game/shop/AchievementPopup.h" // MissionRewardManager
#include "game/tables/NumValCalculator.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h" // ActionOf
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/UIButtonExt.h"
#include "game/core/ScreenBasics.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
// Cards above this value are valuable enough to ask before selling.
constexpr int32_t kValuableValue = 3;

// The tab that started last; replies are passed to it, and are dropped if it is no longer alive.
brask::Ref<SellTap> s_SellTap;

// The sell reply reaches the live tab through the replies' SellScreen.
struct LiveSellTab : SellScreen
{
    void OnRecvSell() override
    {
        if (SellTap* tab = SellTap::get_Instance(); brask::IsAlive(tab))
            tab->OnRecvSell();
    }
} s_LiveSellTab;

void SetText(zunda::UILabel* label, brask::String* text)
{
    if (brask::IsAlive(label))
        label->set_text(text);
}

// PutIn adds this price and Remove takes it off, so both must use the same calculation for the sum
// to come back to 0. The card must not be null.
int32_t GoldOf(InvenCard* card)
{
    return NumValCalculator::CalcGoldPrice(card->get_Lv(), card->get_CharInfo(), card->get_TotalValue(), true);
}
} // namespace

SellTap* SellTap::get_Instance()
{
    return s_SellTap.Get();
}

void SellTap::ResetInstanceForTests()
{
    s_SellTap = nullptr;
    SellScreen::set_Instance(nullptr);
}

void SellTap::Ctor()
{
    m_CurIdx = 0;
    m_ExpectedGold = 0;
    m_ExpectedGp = 0;
}

// Makes this tab the receiver of sell replies; a tab that starts later takes the place over.
void SellTap::Start()
{
    s_SellTap = this;
    SellScreen::set_Instance(&s_LiveSellTab);
    SetText(m_NoticeBarLabel.Get(), TableHolders::GetText(S("ui_guide_sell")));
    SetText(m_SellBtnLabel.Get(), TableHolders::GetText(S("ui_ch_menu_sell")));
    SetText(m_ClearBtnLabel.Get(), TableHolders::GetText(S("ui_ch_sell_unselect")));
}

void SellTap::OnEnable()
{
    CardListUI* list = brask::IsAlive(m_CardListUI.Get()) ? m_CardListUI.Get() : nullptr;
    // The handler is assigned, not added, so the list reports its clicks to whoever set it last.
    if (list != nullptr)
        list->OnClickContentFunc() = [this](CardListUIContent* c) { OnClickListContent(c); };
    Clear(true);
    // The usual gold display is hidden while this tab is open, and OnDisable shows it again.
    if (brask::IsAlive(m_DefaultGoldDisplayObj.Get()))
        m_DefaultGoldDisplayObj->SetActive(false);
    if (list != nullptr)
        list->CheckUsingAtFormationAndFavorite(true, nullptr, true);
}

// Undoes what OnEnable and a running gain display leave behind: slots and sums are emptied, the
// display is stopped, the screen cover is lifted and the list's marks are removed.
void SellTap::OnDisable()
{
    Clear(true);
    if (brask::IsAlive(m_GetGoldGpDisplay.Get()))
        m_GetGoldGpDisplay->Stop();
    ScreenCoverOff();
    if (brask::IsAlive(m_DefaultGoldDisplayObj.Get()))
        m_DefaultGoldDisplayObj->SetActive(true);
    if (brask::IsAlive(m_CardListUI.Get()))
        m_CardListUI->UncheckAll();
}

void SellTap::OnDestroy()
{
    // Only the registered tab clears the registration, so an older tab destroyed after a newer one
    // has started does not cut the newer one off from replies.
    if (s_SellTap.Get() == this)
        ResetInstanceForTests();
}

CardListUIContentCopy* SellTap::Slot(int32_t idx)
{
    return cardtabs::SlotAt(m_ContentList.Get(), kSlotCnt, idx);
}

// Field and label are written together; changing the sum through this setter keeps the shown
// number right.
void SellTap::set_ExpectedGold(int32_t value)
{
    m_ExpectedGold = value;
    SetText(m_ExpectedGoldLabel.Get(), UIUtil::ConvertToNumStrWithComma(value));
}

void SellTap::set_ExpectedGp(int32_t value)
{
    m_ExpectedGp = value;
    SetText(m_ExpectedGpLabel.Get(), UIUtil::ConvertToNumStrWithComma(value));
}

// Empties every slot, not just the first m_CurIdx, then resets count, buttons and sums. isInit is
// only handed on to the buttons.
void SellTap::Clear(bool isInit)
{
    for (int32_t i = 0; i < kSlotCnt; ++i)
        if (CardListUIContentCopy* slot = Slot(i))
            slot->Clear(true);
    m_CurIdx = 0;
    SetNoticeBarMode(true, isInit);
    set_ExpectedGold(0);
    set_ExpectedGp(0);
}

// The notice and the two buttons are opposites: true shows the notice and disables selling and
// clearing, the state for no chosen cards.
void SellTap::SetNoticeBarMode(bool flag, bool isInit)
{
    if (brask::IsAlive(m_NoticeBarObj.Get()))
        m_NoticeBarObj->SetActive(flag);
    for (zunda::UIButton* button : {m_SellBtn.Get(), m_ClearBtn.Get()})
        if (brask::IsAlive(button))
            UIButtonExt::SetEnableWithLabel(button, !flag, isInit);
}

void SellTap::OnClickListContent(CardListUIContent* listContent)
{
    if (!brask::IsAlive(listContent) || listContent->get_CardInfo() == nullptr)
        return;
    // Selection numbers start at 1 and 0 means not chosen, so a card numbered 3 sits in slot 2. A
    // second click on a chosen card takes it out; a card in use elsewhere is ignored.
    if (const int32_t selectNum = cardtabs::SelectNumOf(listContent); selectNum > 0)
        Remove(selectNum - 1);
    else if (!listContent->get_IsUsed())
        PutIn(listContent);
}

void SellTap::PutIn(CardListUIContent* listContent)
{
    InvenCard* card = brask::IsAlive(listContent) ? listContent->get_CardInfo() : nullptr;
    if (cardtabs::RefusedWithNotice(card, "ui_ch_menu_sell", "ui_item_enchant_option_refresh_exception3"))
        return;
    // m_CurIdx is both the number of filled slots and the index of the next free one, which holds
    // because Remove closes gaps. If there is no slot at that index, the click changes nothing.
    CardListUIContentCopy* slot = Slot(m_CurIdx);
    if (slot == nullptr)
        return;
    slot->set_CardInfo(card);
    ++m_CurIdx;
    // The count is raised first, so the first card, in slot 0, gets number 1.
    slot->set_SelectNum(m_CurIdx);
    SetNoticeBarMode(false, false);
    set_ExpectedGold(m_ExpectedGold + GoldOf(card));
    set_ExpectedGp(m_ExpectedGp + NumValCalculator::CalcGpPrice(card->get_CharInfo()));
}

void SellTap::Remove(int32_t idx)
{
    CardListUIContentCopy* slot = Slot(idx);
    InvenCard* card = slot != nullptr ? slot->get_CardInfo() : nullptr;
    if (card == nullptr)
        return;
    // The prices are taken off before the slot is cleared, while it still holds the card they are
    // worked out from.
    set_ExpectedGold(m_ExpectedGold - GoldOf(card));
    set_ExpectedGp(m_ExpectedGp - NumValCalculator::CalcGpPrice(card->get_CharInfo()));
    slot->Clear(true);
    // Closing the gap gives the new count, so the next card goes in right behind the remaining
    // ones.
    m_CurIdx = cardtabs::CloseUp(m_ContentList.Get(), kSlotCnt, idx);
    if (m_CurIdx == 0)
        SetNoticeBarMode(true, false);
}

void SellTap::OnClickMatContent(KestoEngine::GameObject* matContentObj)
{
    CardListUIContentCopy* slot =
        brask::IsAlive(matContentObj) ? matContentObj->GetComponent<CardListUIContentCopy>() : nullptr;
    if (slot != nullptr)
        Remove(slot->get_SelectNum() - 1);
}

void SellTap::OnRefreshFavorite()
{
    // A negative index means that no chosen card is a favourite. The marks in the list are brought
    // up to date afterwards, when the slots have settled.
    if (const int32_t favourite = cardtabs::FirstFavourite(m_ContentList.Get(), kSlotCnt); favourite >= 0)
        Remove(favourite);
    if (brask::IsAlive(m_CardListUI.Get()))
        m_CardListUI->CheckSelectedAndFavorite(nullptr);
}

// Recall outranks all the other marks. Otherwise player and manager choose the message and item
// its variant: player with item gives "ui_guide_item_player_sell_error". With no mark set the
// result is null, meaning no question is needed.
const char* SellTap::SellWarningText(bool recall, bool player, bool manager, bool item)
{
    if (recall)
        return "ui_ch_recall_sell_shyoshyo";
    if (player && manager)
        return item ? "ui_guide_item_player_manager_sell_error" : "ui_guide_player_manager_sell_error";
    if (player)
        return item ? "ui_guide_item_player_sell_error" : "ui_guide_sell_error";
    if (manager)
        return item ? "ui_guide_item_manager_sell_error" : "ui_guide_manager_sell_error";
    return item ? "ui_guide_item_sell_error" : nullptr;
}

// Looks at the chosen cards one by one, and the first matching branch decides which mark a card
// sets. A plain card of value 4 sets player, and one of value 3 sets nothing. Nothing is sent from
// the loop itself.
void SellTap::OnClickSellBtn()
{
    bool recall = false;
    bool manager = false;
    bool item = false;
    bool player = false;
    for (int32_t i = 0; i < m_CurIdx; ++i)
    {
        CardListUIContentCopy* slot = Slot(i);
        InvenCard* card = slot != nullptr ? slot->get_CardInfo() : nullptr;
        if (card == nullptr || card->get_CharInfo() == nullptr)
            continue;
        if (card->get_CharInfo()->get_IsRecallReward())
            recall = true;
        else if (card->get_IsManager())
            manager = true;
        else if (cardtabs::WearsRefreshingStone(card))
        {
            // A card reaching this branch stops the whole sale with a notice, whatever the cards
            // before it have marked.
            cardtabs::Notice("ui_ch_menu_sell", "ui_item_enchant_option_refresh_exception3");
            return;
        }
        // The first card wearing a stone sets the item mark without its value being looked at.
        else if (!item && card->get_HasVornStone())
            item = true;
        else if (card->get_CharInfo()->get_Ch_Value() > kValuableValue)
            player = true;
    }
    const char* text = SellWarningText(recall, player, manager, item);
    if (text == nullptr)
    {
        ConfirmSell();
        return;
    }
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    // The sale goes on only through the action given to the box, so without a living box nothing
    // is sent.
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxYN.Get()))
        boxes->MsgBoxYN->Open(boxes::ActionOf(this, StaticClass(), "ConfirmSell"), S("ui_ch_menu_sell"), S(text));
}

void SellTap::ConfirmSell()
{
    std::vector<int64_t> handles;
    for (int32_t i = 0; i < m_CurIdx; ++i)
        if (CardListUIContentCopy* slot = Slot(i); slot != nullptr && slot->get_CardInfo() != nullptr)
            handles.push_back(slot->get_CardInfo()->get_Handle());
    // No message is sent if none was built. The slots are left filled, as OnRecvSell still needs
    // the sums.
    if (CS_SellCard* msg = BuildSellCard(handles))
        ServerLink::ReqSendMsg(msg, false);
}

void SellTap::OnRecvSell()
{
    // The gain shown is the tab's own sum, not the reply's price.
    StartGetGoldGpDisplay(m_ExpectedGold, m_ExpectedGp);
    // Comes after the display has been given the sums, since clearing sets both to 0.
    Clear(false);
    if (CardListUI* list = m_CardListUI.Get(); brask::IsAlive(list))
    {
        // The list is reloaded from the inventory before its cards are checked, so the marks go
        // onto the entries that remain.
        list->LoadFromInven(false);
        list->CheckUsingAtFormationAndFavorite(true, nullptr, false);
    }
    MissionRewardManager::get_Instance()->ShowMissionRewardPopup();
}

void SellTap::StartGetGoldGpDisplay(int32_t gold, int32_t gp)
{
    // The cover calls its target by method name, so the string must match the name in Register.
    // Clicks on it reach OnClickGetGoldGpDisplay while the gain is shown, and the display's action
    // lifts the cover again.
    cardtabs::CoverOn(m_ScreenCoverBtnMsg.Get(), brask::Ref<KestoEngine::GameObject>(get_gameObject()).Get(),
                      "OnClickGetGoldGpDisplay");
    if (brask::IsAlive(m_GetGoldGpDisplay.Get()))
        m_GetGoldGpDisplay->Open(gold, gp, boxes::ActionOf(this, StaticClass(), "ScreenCoverOff"));
}

void SellTap::OnClickGetGoldGpDisplay()
{
    // A click closes the display only once it allows skipping; earlier clicks do nothing.
    if (brask::IsAlive(m_GetGoldGpDisplay.Get()) && m_GetGoldGpDisplay->get_IsCanSkip())
        m_GetGoldGpDisplay->Close();
}

void SellTap::ScreenCoverOff()
{
    cardtabs::CoverOff(m_ScreenCoverBtnMsg.Get());
}

void SellTap::Register(brask::ClassBuilder<SellTap>& c)
{
    using Self = SellTap;
    // ConfirmSell, ScreenCoverOff and OnClickGetGoldGpDisplay are also named as strings in the
    // code above, so renaming one means changing both places.
    c.Name("", "SellTap")
        .Field("m_CardListUI", &Self::m_CardListUI)
        .Field("m_NoticeBarObj", &Self::m_NoticeBarObj)
        .Field("m_SellBtn", &Self::m_SellBtn)
        .Field("m_ClearBtn", &Self::m_ClearBtn)
        .Field("m_ExpectedGoldLabel", &Self::m_ExpectedGoldLabel)
        .Field("m_ExpectedGpLabel", &Self::m_ExpectedGpLabel)
        .Field("m_ContentList", &Self::m_ContentList)
        .Field("m_GetGoldGpDisplay", &Self::m_GetGoldGpDisplay)
        .Field("m_DefaultGoldDisplayObj", &Self::m_DefaultGoldDisplayObj)
        .Field("m_ScreenCoverBtnMsg", &Self::m_ScreenCoverBtnMsg)
        .Field("m_NoticeBarLabel", &Self::m_NoticeBarLabel)
        .Field("m_SellBtnLabel", &Self::m_SellBtnLabel)
        .Field("m_ClearBtnLabel", &Self::m_ClearBtnLabel)
        .Field("m_CurIdx", &Self::m_CurIdx, BRASK_FIELD_PRIVATE)
        .Field("m_ExpectedGold", &Self::m_ExpectedGold, BRASK_FIELD_PRIVATE)
        .Field("m_ExpectedGp", &Self::m_ExpectedGp, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Start", &Self::Start)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("OnClickSellBtn", &Self::OnClickSellBtn)
        .Method("OnClickClearBtn", &Self::OnClickClearBtn)
        .Method("OnClickMatContent", &Self::OnClickMatContent)
        .Method("OnClickGetGoldGpDisplay", &Self::OnClickGetGoldGpDisplay)
        .Method("OnRefreshFavorite", &Self::OnRefreshFavorite)
        .Method("ConfirmSell", &Self::ConfirmSell)
        .Method("ScreenCoverOff", &Self::ScreenCoverOff);
}
} // namespace game
