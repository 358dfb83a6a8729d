// The card detail's story page (the story, the chain row, where the card is obtained) and its
// redraw after a skin was equipped.
#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardListUI.h"
#include "game/cards/CardScreenServices.h"
#include "game/cards/CharChainPopupBehaviour.h"
#include "game/player/CharChainManager.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"

namespace game
{
void CardInfoPopup::RenderStory()
{
    Character* row = m_Card != nullptr ? m_Card->get_CharInfo() : nullptr;
    if (row == nullptr)
        return;
    if (brask::IsAlive(m_StoryLabel.Get()))
        m_StoryLabel->set_text(TableHolders::GetText(row->get_Ch_Story_Symbol()));
    // A friend's or a shown card has no chain progress unless the detail was opened as owned.
    const bool owned =
        (m_Card->get_Handle() != 0 && PlayerState::Instance().inventory.HasCard(m_Card->get_Handle())) || m_IsOwned;
    if (m_ChainItems != nullptr && m_ChainItems->get_Count() > 0)
    {
        const bool hasChain = TableHolders::GetCharacterCh(row->get_Ch_Chain_Id()) != nullptr;
        ChainItem* first = m_ChainItems->get_Item(0).Get();
        KestoEngine::Transform* parent =
            brask::IsAlive(first) ? static_cast<KestoEngine::Transform*>(first->get_transform())->get_parent()
                                  : nullptr;
        if (parent != nullptr)
            static_cast<KestoEngine::GameObject*>(parent->get_gameObject())->SetActive(hasChain);
        if (hasChain)
        {
            brask::Ref<brask::Array<bool>> flags =
                owned ? CharChainManager::get_Instance()->GetData(row->get_Ch_Number()) : nullptr;
            for (int32_t i = 0; i < m_ChainItems->get_Count(); ++i)
            {
                const bool done = flags != nullptr && static_cast<uintptr_t>(i) < flags->Length() &&
                                  (*flags)[static_cast<uintptr_t>(i)];
                if (ChainItem* item = m_ChainItems->get_Item(i).Get(); brask::IsAlive(item))
                    item->SetData(row, static_cast<uint8_t>(i + 1), done, owned);
            }
        }
    }
    if (brask::IsAlive(m_AcquisitionRouteLabel.Get()))
        m_AcquisitionRouteLabel->set_text(row->GetAcquisitionText());
}

void CardInfoPopup::SetForceStoryTab()
{
    if (brask::IsAlive(m_StoryRadioBtn.Get()))
        m_StoryRadioBtn->set_isChecked(true);
    OnActivateStory(true);
}

void CardInfoPopup::OnEquipSkin()
{
    if (m_FullSizeCard != nullptr && CardScreens().showFullSizeCard != nullptr)
        CardScreens().showFullSizeCard(m_FullSizeCard.Get(), m_Card.Get(), false);
    if (brask::IsAlive(m_CardListUI.Get()))
        m_CardListUI->RefreshAllCharImgs();
    RenderBasicStats();
}
} // namespace game
