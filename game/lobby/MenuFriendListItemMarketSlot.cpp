// The friend-list row as a slot of the transfer market: what each slot state shows, the hold's
// countdown against the season's end, and the slot's buttons (buy, event buy, open a locked slot,
// hold and release), each asking first before its request goes out.
#include <cmath>
#include <string>

#include "game/core/ScreenBasics.h"
#include "game/core/TutorialService.h"
#include "game/lobby/MenuFriendListItem.h"
#include "game/messages/Messages.gen.h"
#include "game/player/InvenCard.h"
#include "game/player/ServerLink.h"
#include "game/player/VornStone.h"
#include "game/resources/ResourceManager.h"
#include "game/shop/ShopState.h"
#include "game/shop/TransferMarket.h" // TransferHoldCost, BuildBuyEventScout
#include "game/stones/VornStoneBehaviour.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxLodgeLimitOver.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxVornStoneLimitOver.h"
#include "game/ui-widgets/boxes/MsgBoxYN_TransferHoldBehaviour.h"
#include "game/ui-widgets/controls/UIButtonExt.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// The season's length over which the hold's bar runs.
constexpr uint32_t kHoldSpanSec = 604800;

// The returned text is looked up as a child's name under m_AdditionalInfoObj, so a child renamed
// in the scene needs the same change here. A value outside the cases falls through to the empty
// text.
const char* SlotStateName(eTransferMarketSlotState state)
{
    switch (state)
    {
        case eTransferMarketSlotState::LOCK: return "LOCK";
        case eTransferMarketSlotState::EMPTY: return "EMPTY";
        case eTransferMarketSlotState::AVAILABLE: return "AVAILABLE";
        case eTransferMarketSlotState::EMPTY_EVENT: return "EMPTY_EVENT";
        case eTransferMarketSlotState::AVAILABLE_EVENT: return "AVAILABLE_EVENT";
    }
    return "";
}

// Works like SlotStateName, but for the children of m_HoldInfoObj.
const char* HoldStateName(eTransferMarketHoldState state)
{
    switch (state)
    {
        case eTransferMarketHoldState::HOLDABLE: return "HOLDABLE";
        case eTransferMarketHoldState::HOLDING: return "HOLDING";
        case eTransferMarketHoldState::EMPTY: return "EMPTY";
    }
    return "";
}

void ShowOnly(KestoEngine::GameObject* parent, const char* name)
{
    if (brask::IsAlive(parent))
        UIUtil::ActivateChildWithName(parent->get_transform(), brask::String::New(name));
}

void ShowNumber(zunda::UILabel* label, int32_t value)
{
    if (brask::IsAlive(label))
        label->set_text(brask::String::New(std::to_string(value)));
}

// The action names its method by text, so the name must match the one given in RegisterMarketSlot.
// Renaming a confirm method means changing both strings.
System::Action* SlotAction(MenuFriendListItem* item, const char* method)
{
    return boxes::ActionOf(item, brask::ClassOf<MenuFriendListItem>(), method);
}

// Turns a destroyed manager into a plain null, so callers need one null test.
MsgBoxManager* Boxes()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) ? boxes : nullptr;
}

// The card inventory's limit box: true when it reports the inventory over its limit.
bool CardsOverLimit()
{
    MsgBoxManager* boxes = Boxes();
    // Open both shows the box and gives the answer. Without a live manager or box the result is
    // false, and the buy goes on to its question.
    return boxes != nullptr && brask::IsAlive(boxes->MsgBoxLodgeLimitOver.Get()) && boxes->MsgBoxLodgeLimitOver->Open();
}

bool StonesOverLimit()
{
    MsgBoxManager* boxes = Boxes();
    return boxes != nullptr && brask::IsAlive(boxes->MsgBoxVornStoneLimitOver.Get()) &&
           boxes->MsgBoxVornStoneLimitOver->Open();
}

// One box serves both hold and release. A hold comes with a slot number from 1 up, a release with
// 0 and a price of 0.
void OpenHoldBox(int32_t index, int32_t price)
{
    MsgBoxManager* boxes = Boxes();
    if (boxes != nullptr && brask::IsAlive(boxes->MsgBoxYN_TransferHold.Get()))
        boxes->MsgBoxYN_TransferHold->OpenTransferHold(index, price);
}
} // namespace

// Fills the whole row from one slot record, so a row can be reused for another slot. The state
// picks the child to show and decides which label gets cost: opening price, buy price or event
// price. The hold state is shown separately, and the countdown is drawn once at the end so that
// the row does not start with an old time.
void MenuFriendListItem::InitTransferMarketSlot(int32_t idx, eTransferMarketSlotState state, InvenCard* card,
                                                VornStone* stone, int32_t cost, bool isEnableOpenSlotBtn,
                                                int32_t remainCnt, eTransferMarketHoldState holdState,
                                                std::optional<System::DateTime> endTime)
{
    SetActive(m_PlayerInfoObj.Get(), false);
    Index = idx;
    SetActive(m_PvpObj.Get(), false);
    // An empty or stone slot has no card. Where there is one, its owner is cleared before SetCard
    // hands it to the row.
    if (card != nullptr)
        card->set_CardOwner(eINVENCARD_OWN::NONE);
    SetCard(card, true);
    SetVornStone(stone);
    // The optional is split into a flag and a plain date. Without an end time m_EndTime is just a
    // default date, so code must test m_HasEndTime before using it.
    m_HasEndTime = endTime.has_value();
    m_EndTime = endTime.value_or(System::DateTime());
    ShowOnly(m_AdditionalInfoObj.Get(), SlotStateName(state));
    switch (state)
    {
        case eTransferMarketSlotState::LOCK:
            ShowNumber(m_OpenCostLabel.Get(), cost);
            if (brask::IsAlive(m_OpenSlotBtn.Get()))
                UIButtonExt::SetEnableWithOtherWidgets(m_OpenSlotBtn.Get(), isEnableOpenSlotBtn, true);
            break;
        case eTransferMarketSlotState::AVAILABLE_EVENT:
            ShowNumber(m_EventBuyCostLabel.Get(), cost);
            ShowNumber(m_EventRemainCntLabel.Get(), remainCnt);
            if (brask::IsAlive(m_EventBossPointIcon.Get()))
                if (ResourceManager* resources = ResourceManager::get_Instance(); brask::IsAlive(resources))
                    resources->SetBossPointIconSpr(m_EventBossPointIcon.Get());
            break;
        case eTransferMarketSlotState::AVAILABLE: ShowNumber(m_BuyCostLabel.Get(), cost); break;
        default: break;
    }
    ShowOnly(m_HoldInfoObj.Get(), HoldStateName(holdState));
    // These objects are switched both ways, so a row refilled after a hold gets them back.
    if (m_OnHoldHidingObjs != nullptr)
        for (KestoEngine::GameObject* go : *m_OnHoldHidingObjs)
            SetActive(go, holdState != eTransferMarketHoldState::HOLDING);
    UpdateEndTime();
}

// StoneInfo also marks the row as a stone slot: OnClickBuyBtn picks the limit check by it and
// OnBuy picks the texts. Passing null is therefore needed to turn the row back into a card slot.
void MenuFriendListItem::SetVornStone(VornStone* stone)
{
    StoneInfo = stone;
    SetActive(m_StoneInfoObj.Get(), stone != nullptr);
    if (stone != nullptr && brask::IsAlive(m_StoneItem.Get()))
        m_StoneItem->set_StoneInfo(stone);
}

void MenuFriendListItem::UpdateEndTime()
{
    if (!m_HasEndTime)
        return;
    // The bar takes the fixed span of 604800 seconds (7 x 86400) as its full length, while the
    // label is made from the end time alone.
    if (brask::IsAlive(m_NormalSliderTime.Get()))
        UIUtil::SetRemainTime(m_NormalSliderTime.Get(), m_EndTime, kHoldSpanSec, false);
    if (brask::IsAlive(m_NormalSliderTimeLabel.Get()))
        m_NormalSliderTimeLabel->set_text(UIUtil::ConvertToRemainTimeForTransferHold(m_EndTime));
}

// The click is ignored while the trigger tutorial runs. Next, a limit box that reports true ends
// the buy before any question is asked. Nothing is sent until the player confirms and OnConfirmBuy
// runs.
void MenuFriendListItem::OnClickBuyBtn()
{
    if (TutorialService::Current().IsProgressTutorial(eTutorialType::TRIGGER))
        return;
    if (StoneInfo != nullptr ? StonesOverLimit() : CardsOverLimit())
        return;
    OnBuy(SlotAction(this, "OnConfirmBuy"));
}

void MenuFriendListItem::OnClickEventBuyBtn()
{
    if (CardsOverLimit())
        return;
    OnBuy(SlotAction(this, "OnConfirmEventBuy"));
}

// Both kinds of buy share this question and differ in the action passed in. Without a live box no
// question appears, and so no request goes out.
void MenuFriendListItem::OnBuy(System::Action* onConfirmFunc)
{
    MsgBoxManager* boxes = Boxes();
    if (boxes == nullptr || !brask::IsAlive(boxes->MsgBoxYN.Get()))
        return;
    const bool stone = StoneInfo != nullptr;
    boxes->MsgBoxYN->Open(
        onConfirmFunc,
        brask::String::New(stone ? "ui_transfer_stone_recruit_title" : "ui_transfer_player_recruit_title"),
        brask::String::New(stone ? "ui_transfer_stone_recruit" : "ui_transfer_player_recruit"));
}

void MenuFriendListItem::OnConfirmBuy()
{
    // Index is read when the player confirms, not when the button was pressed.
    ServerLink::ReqSendMsg(BuildTransferBuy(Index), false);
}

void MenuFriendListItem::OnConfirmEventBuy()
{
    ServerLink::ReqSendMsg(BuildBuyEventScout(Index, ShopState::Instance().missions), false);
}

void MenuFriendListItem::OnClickOpenSlotBtn()
{
    MsgBoxManager* boxes = Boxes();
    if (boxes != nullptr && brask::IsAlive(boxes->MsgBoxYN.Get()))
        boxes->MsgBoxYN->Open(SlotAction(this, "OnConfirmOpenSlot"), brask::String::New("ui_transfer_add_slot_title"),
                              brask::String::New("ui_transfer_add_slot"));
}

void MenuFriendListItem::OnConfirmOpenSlot()
{
    ServerLink::ReqSendMsg(BuildTransferSlotPlus(), false);
}

void MenuFriendListItem::OnClickHoldBtn()
{
    if (!m_HasEndTime)
        return;
    // The hours keep their fraction: 36 hours 30 minutes left gives 36.5. Once the end time has
    // passed the value is negative and is still handed to TransferHoldCost.
    const double hoursLeft = (m_EndTime - System::DateTime::get_Now()).get_TotalHours();
    // Index counts from 0 while 0 means release to the box, so row 0 is sent as 1.
    OpenHoldBox(Index + 1, TransferHoldCost(hoursLeft));
}

void MenuFriendListItem::OnClickUnHoldBtn()
{
    OpenHoldBox(0, 0);
}

// SlotAction refers to the confirm methods by these names, so they must stay registered with the
// same spelling.
void MenuFriendListItem::RegisterMarketSlot(brask::ClassBuilder<MenuFriendListItem>& c)
{
    using Self = MenuFriendListItem;
    // The slot's views and records are among the row's fields; these are the slot's own.
    c.Field("m_HasEndTime", &Self::m_HasEndTime, BRASK_FIELD_PRIVATE)
        .Field("m_EndTime", &Self::m_EndTime, BRASK_FIELD_PRIVATE)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("UpdateEndTime", &Self::UpdateEndTime)
        .Method("OnClickBuyBtn", &Self::OnClickBuyBtn)
        .Method("OnClickEventBuyBtn", &Self::OnClickEventBuyBtn)
        .Method("OnClickOpenSlotBtn", &Self::OnClickOpenSlotBtn)
        .Method("OnClickHoldBtn", &Self::OnClickHoldBtn)
        .Method("OnClickUnHoldBtn", &Self::OnClickUnHoldBtn)
        .Method("OnBuy", &Self::OnBuy)
        .Method("OnConfirmBuy", &Self::OnConfirmBuy)
        .Method("OnConfirmEventBuy", &Self::OnConfirmEventBuy)
        .Method("OnConfirmOpenSlot", &Self::OnConfirmOpenSlot);
}
} // namespace game
