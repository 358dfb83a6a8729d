/*
 * Lets the player spend a card's remaining points on its specialized skills. Open fills the slots
 * from the card; the plus buttons then raise levels in the slots and lower m_RemainPoint without
 * sending anything. Confirming sends the slots' levels, while a reset is first asked for in a
 * message box; both then close the popup. Because the slots hold the pending levels, opening the
 * popup for a card again replaces unsent changes with the card's own levels.
 */
#include "game/cards/SpecializePopupBehaviour.h"

#include <array>

#include "game/cards/SkillViewParts.h"
#include "game/cards/SpecializeSlotBehaviour.h"
#include "game/player/CardGrowthReplies.h" // BuildUpdatePassive, BuildResetPassive
#include "game/player/InvenCard.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ServerLink.h"
#include "game/tables/CharacterTables.h"
#include "game/tables/SkillTables.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/UIButtonExt.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UILabel.h"

namespace game
{
using namespace skillviews;

namespace
{
// A list that was never set counts as empty, so the loops over it do nothing.
template <class List> int32_t CountOf(const brask::Ref<List>& list)
{
    return list != nullptr ? list->get_Count() : 0;
}

void SetEnabled(zunda::UIButton* btn, bool enabled)
{
    if (brask::IsAlive(btn))
        btn->set_isEnabled(enabled);
}
} // namespace

void SpecializePopupBehaviour::Open(InvenCard* card)
{
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    m_CardInfo = card;
    // Without a card the popup is still shown, but m_CardInfo is now null, so the reset does
    // nothing and confirming only closes.
    if (card == nullptr)
        return;
    Character* row = card->get_CharInfo();
    SetText(m_CharNameLabel.Get(), row != nullptr ? TextOf(row->get_Ch_Name_ID_Symbol()) : "");
    // Slots, plus buttons and name labels are parallel lists: index i is the same skill in each.
    // The last two may be shorter than the slots, hence the checks of their counts.
    for (int32_t i = 0; i < CountOf(m_Slots); ++i)
    {
        SpecializeSlotBehaviour* slot = m_Slots->get_Item(i).Get();
        Skill* skill = card->GetSpecializedSkill(i);
        if (brask::IsAlive(slot))
            slot->SetData(skill, card->GetSpecializeLv(i), card->get_Lv(), false, std::nullopt, nullptr);
        // Has to follow SetData, because the slot is asked whether the level it was just given is
        // the highest.
        if (i < CountOf(m_PlusBtns))
            SetEnabled(m_PlusBtns->get_Item(i).Get(), skill != nullptr && brask::IsAlive(slot) && !slot->get_IsMaxLv());
        if (i < CountOf(m_DescNameLabels))
            SetText(m_DescNameLabels->get_Item(i).Get(), skill != nullptr ? TextOf(skill->get_Sk_na_id_Symbol()) : "");
    }
    // Must come after the loop: with no points left it disables the plus buttons, which the loop
    // would otherwise enable again.
    set_RemainPoint(card->get_CurRemainSpecializePoint());
    if (brask::IsAlive(m_ResetBtn.Get()))
        UIButtonExt::SetEnableWithOtherWidgets(m_ResetBtn.Get(), !card->get_IsDidNotSpecialize(), true);
    // There is nothing to confirm until OnClickPlusBtn has raised a level.
    if (brask::IsAlive(m_ConfirmBtn.Get()))
        UIButtonExt::SetEnableWithLabel(m_ConfirmBtn.Get(), false, true);
}

void SpecializePopupBehaviour::set_RemainPoint(int32_t value)
{
    m_RemainPoint = value < 0 ? 0 : value;
    RefreshPoint();
}

// Only disables plus buttons and never enables one, so a button switched off for a slot at its
// highest level stays off while points remain.
void SpecializePopupBehaviour::RefreshPoint()
{
    SetText(m_PointLabel.Get(), std::to_string(m_RemainPoint));
    if (m_RemainPoint > 0)
        return;
    for (int32_t i = 0; i < CountOf(m_PlusBtns); ++i)
        SetEnabled(m_PlusBtns->get_Item(i).Get(), false);
}

void SpecializePopupBehaviour::OnClickPlusBtn(KestoEngine::GameObject* btnObj)
{
    if (!brask::IsAlive(btnObj) || m_RemainPoint <= 0)
        return;
    // The slot is found from the button's place in the scene: it must sit on the parent of the
    // button's parent. With another layout the click does nothing.
    brask::Ref<KestoEngine::Transform> parent =
        brask::Ref<KestoEngine::Transform>(btnObj->get_transform())->get_parent();
    brask::Ref<KestoEngine::Transform> holder = parent != nullptr ? parent->get_parent() : nullptr;
    SpecializeSlotBehaviour* slot = holder != nullptr ? holder->GetComponent<SpecializeSlotBehaviour>() : nullptr;
    if (!brask::IsAlive(slot))
        return;
    // A point is spent only when the level really rose. With 1 point left, a successful click
    // brings it to 0, which disables the plus buttons, and confirming becomes possible.
    if (slot->LvUp())
    {
        set_RemainPoint(m_RemainPoint - 1);
        if (brask::IsAlive(m_ConfirmBtn.Get()))
            UIButtonExt::SetEnableWithLabel(m_ConfirmBtn.Get(), true, false);
    }
    if (slot->get_IsMaxLv())
        SetEnabled(btnObj->GetComponent<zunda::UIButton>(), false);
}

void SpecializePopupBehaviour::OnClickResetBtn()
{
    if (m_CardInfo == nullptr || !brask::IsAlive(m_MsgBoxYN.Get()))
        return;
    // One text per card value, which carries the gold the reset costs.
    const std::string key = FormatValues("ui_ch_specialization_reset{0}", m_CardInfo->get_TotalValue());
    const std::string desc = FormatValues(KeyText(key.c_str()), PlayerAssetManager::get_Instance().get_Gold());
    m_MsgBoxYN->OpenByFullStrDesc(ActionOf(this, "OnConfirmReset"), S("ui_ch_specialization_reset"), S(desc));
}

// Runs when the message box is accepted. ActionOf finds it by name, so it must stay registered.
// The popup closes without waiting for the reply.
void SpecializePopupBehaviour::OnConfirmReset()
{
    if (m_CardInfo != nullptr)
        ServerLink::ReqSendMsg(BuildResetPassive(m_CardInfo->get_Handle()), false);
    Close();
}

void SpecializePopupBehaviour::OnClickConfirmBtn()
{
    if (m_CardInfo != nullptr)
    {
        // The message carries four whole levels, not the points added. Places without a live slot
        // stay 0, and slots after the fourth are not sent: three slots at 2, 0 and 1 give 2, 0, 1,
        // 0.
        std::array<uint8_t, 4> levels{};
        for (int32_t i = 0; i < CountOf(m_Slots) && i < static_cast<int32_t>(levels.size()); ++i)
            if (SpecializeSlotBehaviour* slot = m_Slots->get_Item(i).Get(); brask::IsAlive(slot))
                levels[static_cast<size_t>(i)] = slot->get_SkLv();
        ServerLink::ReqSendMsg(BuildUpdatePassive(m_CardInfo->get_Handle(), levels), false);
    }
    Close();
}

void SpecializePopupBehaviour::OpenNotice(brask::String* titleKey, brask::String* descKey)
{
    if (brask::IsAlive(m_MsgBoxNotice.Get()))
        m_MsgBoxNotice->Open(nullptr, titleKey, descKey);
}

void SpecializePopupBehaviour::OpenMsgBoxNoticeShortageGold()
{
    if (brask::IsAlive(m_MsgBoxNotice.Get()))
        m_MsgBoxNotice->OpenShortageGoldNotice(m_MsgBoxYN.Get(), S("ui_ch_specialization_reset_fail_title"),
                                               S("ui_ch_specialization_reset_fail"));
}

// Only hides the popup; the slots and m_CardInfo keep their values until the next Open.
void SpecializePopupBehaviour::Close()
{
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(false);
}

void SpecializePopupBehaviour::Register(brask::ClassBuilder<SpecializePopupBehaviour>& c)
{
    using Self = SpecializePopupBehaviour;
    c.Name("", "SpecializePopupBehaviour")
        .Field("m_Slots", &Self::m_Slots)
        .Field("m_PlusBtns", &Self::m_PlusBtns)
        .Field("m_DescNameLabels", &Self::m_DescNameLabels)
        .Field("m_CharNameLabel", &Self::m_CharNameLabel)
        .Field("m_PointLabel", &Self::m_PointLabel)
        .Field("m_ResetBtn", &Self::m_ResetBtn)
        .Field("m_ConfirmBtn", &Self::m_ConfirmBtn)
        .Field("m_MsgBoxYN", &Self::m_MsgBoxYN)
        .Field("m_MsgBoxNotice", &Self::m_MsgBoxNotice)
        .Field("m_RemainPoint", &Self::m_RemainPoint)
        .Method("OnClickPlusBtn", &Self::OnClickPlusBtn)
        .Method("OnClickResetBtn", &Self::OnClickResetBtn)
        .Method("OnConfirmReset", &Self::OnConfirmReset)
        .Method("OnClickConfirmBtn", &Self::OnClickConfirmBtn)
        .Method("OnClickCacelBtn", &Self::OnClickCacelBtn)
        .Method("OnAppBackButtonClick", &Self::OnAppBackButtonClick)
        .Method("OpenMsgBoxNoticeShortageGold", &Self::OpenMsgBoxNoticeShortageGold);
}
} // namespace game
