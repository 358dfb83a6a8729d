// The card detail's story page (the gender, team and skin rows, the story, the chain row, where
// the card is obtained) and its redraw after a skin was equipped.
#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardListUI.h"
#include "game/cards/CardScreenServices.h"
#include "game/cards/CharChainPopupBehaviour.h"
#include "game/player/CharChainManager.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"     // LobbyScreen
#include "game/tables/CharactersRows.gen.h" // CharacterSkin
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// Gives null when no child has that name, which callers must test. The object itself is used
// unchecked, so it has to be alive before the call.
template <class C> C* ChildComponent(KestoEngine::GameObject* obj, const char* name)
{
    KestoEngine::Transform* child =
        static_cast<KestoEngine::Transform*>(obj->get_transform())->Find(brask::String::New(name));
    return child != nullptr
               ? brask::Ref<KestoEngine::GameObject>(static_cast<KestoEngine::GameObject*>(child->get_gameObject()))
                     ->GetComponent<C>()
               : nullptr;
}
} // namespace

// The picture and the text are filled independently, so a row that lacks one of the two children
// still gets the other.
void CardInfoPopup::SetProperty(KestoEngine::GameObject* targetObj, brask::String* sprName, brask::String* txt)
{
    if (!brask::IsAlive(targetObj))
        return;
    if (zunda::UISprite* icon = ChildComponent<zunda::UISprite>(targetObj, "IconSprite"))
    {
        // A row without a picture (a card of no known gender) shows none: an empty name would
        // draw the atlas's first sprite.
        const bool shown = sprName != nullptr && sprName->Length() > 0;
        // Written on both paths, so a picture hidden for one card comes back when the next card
        // has one.
        icon->set_enabled(shown);
        if (shown)
            icon->set_spriteName(sprName);
    }
    if (zunda::UILabel* label = ChildComponent<zunda::UILabel>(targetObj, "TextLabel"))
        label->set_text(txt);
}

void CardInfoPopup::RenderSex()
{
    // Without a card, its row or the gender service, the widgets keep what they showed before.
    Character* row = m_Card != nullptr ? m_Card->get_CharInfo() : nullptr;
    if (row == nullptr || CardScreens().genderProperty == nullptr)
        return;
    eChGender gender = row->get_Ch_Gender();
    // A special skin's gender wins over the row's, so the property follows what the card is
    // wearing, not its character.
    if (CharacterSkin* skin = m_Card->get_EquipedSpecialSkin())
        gender = static_cast<eChGender>(skin->get_Ch_gender());
    brask::Ref<brask::String> sprName;
    brask::Ref<brask::String> text;
    CardScreens().genderProperty(gender, sprName, text);
    SetProperty(m_SexPropertyObj.Get(), sprName.Get(), text.Get());
}

// Redraws the page from m_Card. Each block checks its own widgets, so a missing label or service
// skips that block and the rest is still drawn.
void CardInfoPopup::RenderStory()
{
    Character* row = m_Card != nullptr ? m_Card->get_CharInfo() : nullptr;
    if (row == nullptr)
        return;
    RenderSex();
    // A special card gets neither a collection team name nor the skin row.
    const bool special = row->get_Ch_Sorttype_Enum() == eChSortType::SPECIAL_CARD;
    if (CardScreens().teamProperty != nullptr)
    {
        brask::Ref<brask::String> emblem;
        brask::Ref<brask::String> team;
        CardScreens().teamProperty(row->get_Ch_Team_ID_Enum(), emblem, team);
        brask::Ref<brask::String> collectionTeam =
            !special ? TableHolders::GetCollectionTeamName(row->get_Ch_Number()) : nullptr;
        // A team "A" with a collection team "B" reads "A / B". A null team counts as empty text,
        // and without a collection team the name stays as the service gave it.
        if (collectionTeam != nullptr && collectionTeam->Length() > 0)
            team = brask::String::New((team != nullptr ? team->ToUTF8() : "") + " / " + collectionTeam->ToUTF8());
        SetProperty(m_TeamPropertyObj.Get(), emblem.Get(), team.Get());
    }
    // The skin row needs all three: a card owned by the user, an existing lobby screen and a card
    // that is not special.
    if (brask::IsAlive(m_SkinPropertyObj.Get()))
        m_SkinPropertyObj->SetActive(m_Card->get_CardOwner() == eINVENCARD_OWN::USER &&
                                     LobbyScreen::get_Instance() != nullptr && !special);
    if (brask::IsAlive(m_StoryLabel.Get()))
        m_StoryLabel->set_text(TableHolders::GetText(row->get_Ch_Story_Symbol()));
    // A friend's or a shown card has no chain progress unless the detail was opened as owned.
    const bool owned =
        (m_Card->get_Handle() != 0 && PlayerState::Instance().inventory.HasCard(m_Card->get_Handle())) || m_IsOwned;
    if (m_ChainItems != nullptr && m_ChainItems->get_Count() > 0)
    {
        // The first item's parent is taken as the container of all the items, so a single
        // SetActive shows or hides the whole chain row.
        const bool hasChain = TableHolders::GetCharacterCh(row->get_Ch_Chain_Id()) != nullptr;
        ChainItem* first = m_ChainItems->get_Item(0).Get();
        KestoEngine::Transform* parent =
            brask::IsAlive(first) ? static_cast<KestoEngine::Transform*>(first->get_transform())->get_parent()
                                  : nullptr;
        if (parent != nullptr)
            static_cast<KestoEngine::GameObject*>(parent->get_gameObject())->SetActive(hasChain);
        if (hasChain)
        {
            // Progress is fetched for an owned card; otherwise flags stays null and each item
            // below is drawn as not done.
            brask::Ref<brask::Array<bool>> flags =
                owned ? CharChainManager::get_Instance()->GetData(row->get_Ch_Number()) : nullptr;
            for (int32_t i = 0; i < m_ChainItems->get_Count(); ++i)
            {
                // The flags may be fewer than the items: with 3 flags and 5 items, items 3 and 4
                // count as not done. The length test has to come before the read.
                const bool done = flags != nullptr && static_cast<uintptr_t>(i) < flags->Length() &&
                                  (*flags)[static_cast<uintptr_t>(i)];
                // Steps are numbered from 1, so item 0 is given step 1.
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
    // Called directly as well, so the handler runs even when the radio button is gone.
    OnActivateStory(true);
}

void CardInfoPopup::OnEquipSkin()
{
    if (m_FullSizeCard != nullptr && CardScreens().showFullSizeCard != nullptr)
        CardScreens().showFullSizeCard(m_FullSizeCard.Get(), m_Card.Get(), false);
    // Redraws the pictures of the entries on the current page; the list's order and page stay as
    // they are. The popup may have no list behind it, hence the check.
    if (brask::IsAlive(m_CardListUI.Get()))
        m_CardListUI->RefreshAllCharImgs();
    RenderBasicStats();
}
} // namespace game
