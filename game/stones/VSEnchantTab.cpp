/*
 * Drives a stone list and the enchant popup over it, either for plain enchanting or for filling a
 * slot of one card. SetEquipInfo picks the mode by storing a card or null, and the list is marked
 * from that stored card and slot when the tab is enabled. A click on a list entry opens the popup
 * with a refresh delegate, through which a changed stone comes back to redraw its entry and have
 * the list checked again. Disabling the tab closes the popup and clears the list's checks.
 */
#include "game/stones/VSEnchantTab.h"

#include "game/core/NeighbourServices.h" // DBManager.GetText
#include "game/player/InvenCard.h"
#include "game/player/VornStone.h"
#include "game/stones/StoneTexts.h"
#include "game/stones/VSEnchantPopupUI.h"
#include "game/stones/VornStoneListUI.h"
#include "game/stones/VornStoneManageMain.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
using stonetexts::ActionOf;

void VSEnchantTab::Start()
{
    s_Instance = this;
    if (brask::IsAlive(m_NoticeBg.Get()))
        m_NoticeBg->set_alpha(c_NoticeBgAlpha);
}

void VSEnchantTab::OnDestroy()
{
    // Another tab's Start may have taken over the static by now, so it is cleared only while it
    // still points here.
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

void VSEnchantTab::OnEnable()
{
    VornStoneListUI* list = m_StoneListUI.Get();
    if (!brask::IsAlive(list))
        return;
    list->OnClickContentFunc() = [this](VornStoneListUIContent* entry) { OnClickListContentForSelectBase(entry); };
    list->CheckEnchantableAndEquipable(true, m_CardInfo.Get(), m_SlotIdx);
}

void VSEnchantTab::OnDisable()
{
    if (VSEnchantPopupUI* popup = m_VSEnchantPopupUI.Get(); brask::IsAlive(popup) && popup->IsOpened)
        popup->Close(true, false);
    if (brask::IsAlive(m_StoneListUI.Get()))
        m_StoneListUI->UncheckAll();
}

void VSEnchantTab::SetEquipInfo(InvenCard* card, std::optional<int32_t> idx)
{
    // Null switches back to plain enchanting. The slot index is then left as it was, which does no
    // harm to the popup because the click handler passes it only together with a card.
    m_CardInfo = card;
    // A card without an index keeps the earlier slot: with 2 stored, (card, nullopt) leaves 2.
    if (card != nullptr)
        m_SlotIdx = idx.value_or(m_SlotIdx);
    if (brask::IsAlive(m_NoticeLabel.Get()))
        m_NoticeLabel->set_text(services::GetText(
            brask::String::New(card != nullptr ? "ui_item_select_equip_info" : "ui_item_select_enc_info")));
}

void VSEnchantTab::OnRefreshFavorite()
{
    VornStoneListUI* list = m_StoneListUI.Get();
    if (!brask::IsAlive(list))
        return;
    if (!list->get_IsLoaded())
    {
        // Until the list has loaded, the method schedules itself again by name and marks nothing.
        Invoke(brask::String::New("OnRefreshFavorite"), c_RetrySeconds);
        return;
    }
    list->CheckEnchantableAndEquipable(false, m_CardInfo.Get(), m_SlotIdx);
}

void VSEnchantTab::OnClickListContentForSelectBase(VornStoneListUIContent* listContent)
{
    if (!brask::IsAlive(listContent) || listContent->get_IsUsed() || listContent->get_StoneInfo() == nullptr)
        return;
    VSEnchantPopupUI* popup = m_VSEnchantPopupUI.Get();
    if (!brask::IsAlive(popup))
        return;
    // Kept so that OnPopupRefresh can redraw the very entry that was clicked.
    m_PerformStone = listContent->get_StoneInfo();
    m_PerformContent = listContent;
    VornStoneAction* refresh = VornStoneAction::Create(this, "OnPopupRefresh");
    // Only the card mode hands over a success action, which closes the surrounding main popup as
    // well.
    if (m_CardInfo != nullptr)
        popup->Open(m_PerformStone.Get(), refresh, true, m_CardInfo.Get(), m_SlotIdx, true, nullptr,
                    ActionOf(this, "CloseMainPopup"), nullptr);
    else
        popup->Open(m_PerformStone.Get(), refresh, true, nullptr, std::nullopt, true, nullptr, nullptr, nullptr);
}

void VSEnchantTab::OnPopupRefresh(VornStone* stone)
{
    // The entry may have been destroyed while the popup was open.
    if (brask::IsAlive(m_PerformContent.Get()))
        m_PerformContent->Render(stone);
    OnRefreshFavorite();
}

void VSEnchantTab::CloseMainPopup()
{
    if (brask::IsAlive(m_MainPopup.Get()))
        m_MainPopup->Close();
}

void VSEnchantTab::Register(brask::ClassBuilder<VSEnchantTab>& c)
{
    using Self = VSEnchantTab;
    // OnRefreshFavorite, OnPopupRefresh and CloseMainPopup are looked up by these strings, so a
    // rename must also change the Invoke, Create and ActionOf calls above.
    c.Name("", "VSEnchantTab")
        .Field("m_VSEnchantPopupUI", &Self::m_VSEnchantPopupUI)
        .Field("m_StoneListUI", &Self::m_StoneListUI)
        .Field("m_NoticeBg", &Self::m_NoticeBg)
        .Field("m_NoticeLabel", &Self::m_NoticeLabel)
        .Field("m_MainPopup", &Self::m_MainPopup)
        .Field("m_PerformStone", &Self::m_PerformStone, BRASK_FIELD_PRIVATE)
        .Field("m_CardInfo", &Self::m_CardInfo, BRASK_FIELD_PRIVATE)
        .Field("m_SlotIdx", &Self::m_SlotIdx, BRASK_FIELD_PRIVATE)
        .Field("m_PerformContent", &Self::m_PerformContent, BRASK_FIELD_PRIVATE)
        .Method("Start", &Self::Start)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnRefreshFavorite", &Self::OnRefreshFavorite)
        .Method("OnPopupRefresh", &Self::OnPopupRefresh)
        .Method("CloseMainPopup", &Self::CloseMainPopup);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterVSEnchantTabClasses()
{
    brask::ClassOf<VSEnchantTab>();
}
} // namespace game
