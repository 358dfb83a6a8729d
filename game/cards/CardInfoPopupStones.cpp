// The card detail's stone tab: the card's five stone slots (four by the character's elements, the
// extra slot opening at the card's maximum level 60; a special card holds no stones), the enchant
// popup a filled slot opens, the removal of a stone for its fee (the request that empties a slot
// and its reply: the enchant popup closes on success; a removal the player cannot pay shows the
// gold notice and the stone stays), the stone management screen an empty slot opens, the sell and
// collection buttons and the stone explanation.
#include <string>

#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardScreenServices.h"
#include "game/core/ScreenCall.h"
#include "game/messages/Messages.gen.h"
#include "game/player/InvenCard.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/player/StoneReplies.h"   // BuildItemEquip
#include "game/player/VornStone.h"
#include "game/stones/VSEnchantPopupUI.h"
#include "game/stones/VornStoneSlotBehaviour.h"
#include "game/tables/CharactersRows.gen.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/NumValCalculator.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/UIUtil.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"

namespace game
{
namespace
{
// The server's answer to a removal the player's gold does not cover.
constexpr uint8_t kNoGold = 4;

// What a slot's enchant popup and removal box do later for that slot of the popup.
class VornSlotCall : public brask::Object
{
    BRASK_CLASS(VornSlotCall, brask::Object)
public:
    brask::Ref<CardInfoPopup> popup;
    uint8_t slot;

    // The enchant popup's refresh: the slots again, this one's remove button shown.
    void Refresh(VornStone*)
    {
        popup->RenderVornStone();
        popup->ResetSlotBtn(slot, true);
    }
    // The enchant popup's replace: the stone management screen picks another stone for the slot.
    void Replace()
    {
        if (CardScreens().openStoneManage != nullptr)
            CardScreens().openStoneManage(false, popup->get_CardInfo(), slot, false, false);
    }
    void Closed() { popup->ResetSlotBtn(slot, false); }
    void Unequip() { popup->UnequipStone(slot); }

    static VornSlotCall* New(CardInfoPopup* popup, uint8_t slot)
    {
        auto* call = brask::NewObject<VornSlotCall>();
        call->popup = popup;
        call->slot = slot;
        return call;
    }
    System::Action* Action(const char* method)
    {
        return static_cast<System::Action*>(System::MulticastDelegate::Create(
            System::Action::StaticClass(), this, brask_class_get_method_from_name(StaticClass(), method, 0)));
    }
};

void VornSlotCall::Register(brask::ClassBuilder<VornSlotCall>& c)
{
    using Self = VornSlotCall;
    c.Name("", "CardInfoPopup/VornSlotCall")
        .Field("popup", &Self::popup)
        .Field("slot", &Self::slot)
        .Method("Refresh", &Self::Refresh)
        .Method("Replace", &Self::Replace)
        .Method("Closed", &Self::Closed)
        .Method("Unequip", &Self::Unequip);
}

// Element entry i + 1 of the character's elements (entry 0 is the card's own); none past the list.
eChElement SlotElement(Character* row, int32_t slot)
{
    IntList* elements = row != nullptr ? row->get_Ch_Elements() : nullptr;
    if (elements == nullptr || slot + 1 >= elements->get_Count())
        return eChElement::nothing;
    return static_cast<eChElement>(elements->get_Item(slot + 1));
}

bool HoldsStones(Character* row)
{
    return row == nullptr || row->get_Ch_Sorttype_Enum() != eChSortType::SPECIAL_CARD;
}

// The gold the removal of the stone costs; a stone without its item row costs nothing.
int32_t UnequipFee(VornStone* stone)
{
    return stone->get_ItemInfo() != nullptr ? NumValCalculator::CalcVornStoneUnequipPrice(stone) : 0;
}

void CloseEnchantPopup()
{
    if (CardScreens().closeStoneEnchantPopup != nullptr)
        CardScreens().closeStoneEnchantPopup();
}

// The name of a slot's button that opens the card stone popup.
constexpr const char* kListBtnName = "ListBtn";

// A slot's list button shows on a usable slot of the player's own card: one with an element, and
// the extra slot once it is open (or holds a stone).
void ShowListBtn(VornStoneSlotBehaviour* slot, bool owned)
{
    brask::Ref<KestoEngine::Transform> button =
        brask::Ref<KestoEngine::Transform>(slot->get_transform())->Find(brask::String::New(kListBtnName));
    if (button == nullptr)
        return;
    const bool usable = slot->get_Element() != eChElement::nothing && !slot->LockShown();
    brask::Ref<KestoEngine::GameObject>(button->get_gameObject())->SetActive(owned && usable);
}
} // namespace

void CardInfoPopup::RenderVornStone()
{
    if (m_VornStoneSlotList == nullptr)
        return;
    const bool owned = IsOwnedCard();
    RefreshVornStone(false);
    for (const brask::Ref<VornStoneSlotBehaviour>& slot : *m_VornStoneSlotList)
    {
        if (!brask::IsAlive(slot.Get()))
            continue;
        if (KestoEngine::Collider* collider =
                brask::Ref<KestoEngine::GameObject>(slot->get_gameObject())->GetComponent<KestoEngine::Collider>())
            collider->set_enabled(owned);
        if (!owned)
            slot->SetEquipBtnState(false);
    }
    if (brask::IsAlive(m_VornOptBtns.Get()))
        m_VornOptBtns->SetActive(owned && CardScreens().hasStoneManage != nullptr && CardScreens().hasStoneManage());
}

void CardInfoPopup::RefreshVornStone(bool bUpdateVornStonePopup)
{
    if (m_Card == nullptr || m_VornStoneSlotList == nullptr || m_VornStoneSlotList->get_Count() == 0)
        return;
    VornStoneSlotBehaviour* first = m_VornStoneSlotList->get_Item(0);
    if (!brask::IsAlive(first) ||
        !brask::Ref<KestoEngine::GameObject>(first->get_gameObject())->get_activeInHierarchy())
        return;
    Character* row = m_Card->get_CharInfo();
    const bool lastOpen = m_Card->get_IsLastVSSlotOpen();
    const bool stoneEnable = HoldsStones(row);
    const bool owned = IsOwnedCard();
    for (int32_t i = 0; i < m_VornStoneSlotList->get_Count(); ++i)
        if (VornStoneSlotBehaviour* slot = m_VornStoneSlotList->get_Item(i); brask::IsAlive(slot))
        {
            slot->SetData(SlotElement(row, i), m_Card->GetVornStone(i), static_cast<uint8_t>(i), lastOpen, stoneEnable);
            ShowListBtn(slot, owned);
        }
    if (bUpdateVornStonePopup)
        if (void (*refresh)() = VornStonePopupAnswers().refresh)
            refresh();
}

void CardInfoPopup::OnClickVornStoneListBtn(KestoEngine::GameObject* button)
{
    if (!brask::IsAlive(button) || m_Card == nullptr || CardScreens().openStonePopup == nullptr)
        return;
    brask::Ref<KestoEngine::Transform> parent =
        brask::Ref<KestoEngine::Transform>(button->get_transform())->get_parent();
    auto* slot =
        parent != nullptr
            ? brask::Ref<KestoEngine::GameObject>(parent->get_gameObject())->GetComponent<VornStoneSlotBehaviour>()
            : nullptr;
    if (!brask::IsAlive(slot) || slot->get_Element() == eChElement::nothing || slot->LockShown())
        return;
    // The slot's own remove button and the enchant popup give way to the card stone popup.
    ResetSlotBtn(slot->get_SlotIdx(), false);
    CloseEnchantPopup();
    CardScreens().openStonePopup(m_VornStonePopup.Get(), slot, m_Card.Get());
}

void CardInfoPopup::ResetSlotBtn(uint8_t slotIdx, bool equipF)
{
    if (m_VornStoneSlotList == nullptr)
        return;
    for (int32_t i = 0; i < m_VornStoneSlotList->get_Count(); ++i)
    {
        VornStoneSlotBehaviour* slot = m_VornStoneSlotList->get_Item(i);
        if (!brask::IsAlive(slot) || slot->get_StoneInfo() == nullptr)
            continue;
        if (i == slotIdx)
            slot->SetEquipBtnState(equipF);
        else if (slot->GetEquipBtnState())
            slot->SetEquipBtnState(false);
    }
}

void CardInfoPopup::OnClickVornStoneSlot(uint8_t slotIdx)
{
    if (m_VornStoneSlotList == nullptr || slotIdx >= m_VornStoneSlotList->get_Count())
        return;
    VornStoneSlotBehaviour* slot = m_VornStoneSlotList->get_Item(slotIdx);
    if (!brask::IsAlive(slot))
        return;
    VornStone* stone = slot->get_StoneInfo();
    VornSlotCall* call = VornSlotCall::New(this, slotIdx);
    if (stone == nullptr)
    {
        // An empty slot: the stone management screen picks the stone to equip.
        ResetSlotBtn(slotIdx, false);
        CloseEnchantPopup();
        call->Replace();
        return;
    }
    if (CardScreens().closeStoneManage != nullptr)
        CardScreens().closeStoneManage();
    if (!brask::IsAlive(m_VornEnchantPopup.Get()))
        return;
    if (slot->GetEquipBtnState())
    {
        // The second tap: the remove button shows, so the player is asked to pay the fee.
        if (CardScreens().openYesNoWithText == nullptr)
            return;
        const std::string fee =
            brask::Ref<brask::String>(UIUtil::ConvertToNumStrWithComma(UnequipFee(stone)))->ToUTF8();
        const std::string text = FormatValues(
            brask::Ref<brask::String>(TableHolders::GetText(brask::String::New("ui_item_select_empty_caution")))
                ->ToUTF8(),
            fee);
        CardScreens().openYesNoWithText(call->Action("Unequip"), "ui_item_select_empty_check", brask::String::New(text),
                                        "ui_item_select_bt_empty", "ui_ch_button_cancel", false);
        return;
    }
    ResetSlotBtn(slotIdx, true);
    m_VornEnchantPopup->Open(stone, VornStoneAction::Create(call, "Refresh"), false, m_Card.Get(), slotIdx, true,
                             call->Action("Replace"), nullptr, call->Action("Closed"));
}

void CardInfoPopup::UnequipStone(int32_t slotIdx)
{
    if (m_Card == nullptr || CardScreens().sendRequest == nullptr)
        return;
    // A slot the card cannot have is refused (and logged) before anything is sent.
    CS_Item_Equip* msg = BuildItemEquip(0, slotIdx, m_Card->get_Handle());
    if (msg == nullptr)
        return;
    CardScreens().sendRequest(this, static_cast<int32_t>(MSG_COMMAND::SC_ITEM_EQUIP), msg);
}

void CardInfoPopup::OnRecv_SC_Item_Equip(SC_Item_Equip* msg)
{
    if (CardScreens().stopReceiving != nullptr)
        CardScreens().stopReceiving(this, static_cast<int32_t>(MSG_COMMAND::SC_ITEM_EQUIP));
    if (msg == nullptr)
        return;
    if (msg->result == 0)
        // The card's new stones come with the card update that follows.
        CloseEnchantPopup();
    else if (msg->result == kNoGold && CardScreens().openShortageGoldNotice != nullptr)
        CardScreens().openShortageGoldNotice("ui_item_none_gold", "ui_item_none_gold_enc_caution");
}

void CardInfoPopup::OnClickSellStone()
{
    if (CardScreens().hasStoneManage != nullptr && CardScreens().hasStoneManage() &&
        CardScreens().openStoneManage != nullptr)
        CardScreens().openStoneManage(true, nullptr, std::nullopt, false, false);
}

void CardInfoPopup::OnClickCollectionStone()
{
    // The lobby's ShowCollection(false) would hide the book; the button is there to open it.
    Close();
    if (LobbyScreen::get_Instance() != nullptr)
        CarryOutScreenCall({ScreenCallKind::MenuMain_ShowCollection});
}

void CardInfoPopup::OnClickVornStoneInfoBtn()
{
    if (brask::IsAlive(m_VornStoneInfoPopupObj.Get()))
        m_VornStoneInfoPopupObj->SetActive(true);
}

void CardInfoPopup::OnClickVornStoneInfoPopup()
{
    if (brask::IsAlive(m_VornStoneInfoPopupObj.Get()))
        m_VornStoneInfoPopupObj->SetActive(false);
}

void CardInfoPopup::RegisterStoneParts(brask::ClassBuilder<CardInfoPopup>& c)
{
    using Self = CardInfoPopup;
    c.Field("m_VornStoneSlotList", &Self::m_VornStoneSlotList)
        .Field("m_VornOptBtns", &Self::m_VornOptBtns)
        .Field("m_VornEnchantPopup", &Self::m_VornEnchantPopup)
        .Field("m_VornStoneInfoPopupObj", &Self::m_VornStoneInfoPopupObj)
        .Field("m_VornStonePopup", &Self::m_VornStonePopup)
        .Method("RenderVornStone", &Self::RenderVornStone)
        .Method("RefreshVornStone", &Self::RefreshVornStone)
        .Method("OnClickVornStoneSlot", &Self::OnClickVornStoneSlot)
        .Method("OnClickVornStoneListBtn", &Self::OnClickVornStoneListBtn)
        .Method("ResetSlotBtn", &Self::ResetSlotBtn)
        .Method("UnequipStone", &Self::UnequipStone)
        .Method("OnClickSellStone", &Self::OnClickSellStone)
        .Method("OnClickCollectionStone", &Self::OnClickCollectionStone)
        .Method("OnClickVornStoneInfoBtn", &Self::OnClickVornStoneInfoBtn)
        .Method("OnClickVornStoneInfoPopup", &Self::OnClickVornStoneInfoPopup);
}
} // namespace game
