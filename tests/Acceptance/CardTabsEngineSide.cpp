/*
 * Reads and drives the card detail in the running player, handing the tests plain strings, flags
 * and counts instead of engine objects. Nothing is kept between calls: each one finds the list or
 * the popup again, so a closed or missing popup gives false, an empty result or no tap. The calls
 * follow the player's path: a long press opens the detail, the story tab shows the chain, and a
 * tap on a link leads to the chain popup. The tests run passes after a tap before they read what
 * it changed.
 */
#include "tests/Acceptance/CardTabsEngineSide.h"

#include <cstdio>

#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/CharChainPopupBehaviour.h"
#include "game/player/InvenCard.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenTransform.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

namespace cardtabsaccept
{
namespace
{
// Searches the scene for the list and takes the first one found; null when there is none.
game::CardListUI* List()
{
    brask::Ref<brask::Array<brask::Ref<KestoEngine::Object>>> lists =
        KestoEngine::Object::FindObjectsOfType(KestoEngine::TypeOf<game::CardListUI>());
    return lists->Length() > 0 ? brask::Cast<game::CardListUI>((*lists)[0].Get()) : nullptr;
}

// The manager is checked for being alive before its field is read, so this gives null rather than
// touching a destroyed object.
game::CardInfoPopup* Popup()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) ? brask::Cast<game::CardInfoPopup>(boxes->CardInfoPopup.Get()) : nullptr;
}

game::CharChainPopupBehaviour* Chain()
{
    game::CardInfoPopup* popup = Popup();
    return popup != nullptr ? popup->m_CharChainPopup.Get() : nullptr;
}

// Rounding to one decimal lets the tests compare text exactly, since a float such as 0.3 is not
// stored exactly: 0.3000001 reads "0.3". Illustration() uses it for a scale as well.
std::string Alpha(float alpha)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", alpha);
    return text;
}

KestoEngine::GameObject* Child(KestoEngine::GameObject* parent, const char* name)
{
    KestoEngine::Transform* t =
        static_cast<KestoEngine::Transform*>(parent->get_transform())->Find(brask::String::New(name));
    return t != nullptr ? static_cast<KestoEngine::GameObject*>(t->get_gameObject()) : nullptr;
}
} // namespace

// Presses only the first active entry with this id, so a character held on several cards still
// gets one press. Entries without card info are passed over before their id is read.
bool LongPressCardOf(int id)
{
    game::CardListUI* list = List();
    if (list == nullptr)
        return false;
    for (const brask::Ref<game::CardListUIContent>& entry : *list->m_CardContentList)
        if (entry->get_gameObject()->get_activeSelf() && entry->get_CardInfo() != nullptr &&
            entry->get_CardInfo()->get_ID() == id)
        {
            return lobbytaps::LongPressOn(entry->get_transform());
        }
    return false;
}

void ChooseStoryTab()
{
    if (game::CardInfoPopup* popup = Popup())
        screenaccept::Tap(popup->m_StoryRadioBtn->get_transform());
}

bool StoryPageShown()
{
    game::CardInfoPopup* popup = Popup();
    return popup != nullptr && popup->m_StoryContentObj->get_activeInHierarchy();
}

// One string per link in list order, the icon's sprite name. An empty result means there is no
// popup or no list, not a chain without links.
std::vector<std::string> ChainItems()
{
    std::vector<std::string> items;
    game::CardInfoPopup* popup = Popup();
    if (popup == nullptr || popup->m_ChainItems == nullptr)
        return items;
    for (const brask::Ref<game::ChainItem>& item : *popup->m_ChainItems)
    {
        if (!item->get_gameObject()->get_activeInHierarchy())
        {
            // A placeholder keeps later links at their own index: result 3 is link 4 even when an
            // earlier one is hidden.
            items.push_back("hidden");
            continue;
        }
        brask::String* name = item->m_EffectIcon->get_spriteName();
        items.push_back(name != nullptr ? name->ToUTF8() : "");
    }
    return items;
}

// Counts from zero, so 3 taps link 4. An index past the end taps nothing and reports nothing; the
// caller learns the outcome from ChainPopupShown().
void TapChainItem(int i)
{
    game::CardInfoPopup* popup = Popup();
    if (popup != nullptr && popup->m_ChainItems != nullptr && i < popup->m_ChainItems->get_Count())
        lobbytaps::TapNamed(popup->m_ChainItems->get_Item(i).Get(), "Tap");
}

bool ChainPopupShown()
{
    game::CharChainPopupBehaviour* chain = Chain();
    return chain != nullptr && chain->get_gameObject()->get_activeInHierarchy();
}

// Per slot, the portrait's alpha and whether its "not held" label is on: a partner the account
// lacks reads "0.3 yes", a held one "1.0 no". Unused slots read "hidden" and keep their place.
std::vector<std::string> ChainPartners()
{
    std::vector<std::string> partners;
    game::CharChainPopupBehaviour* chain = Chain();
    if (chain == nullptr)
        return partners;
    for (const brask::Ref<KestoEngine::GameObject>& slot : *chain->m_FriendsObj)
    {
        if (!slot->get_activeSelf())
        {
            partners.push_back("hidden");
            continue;
        }
        zunda::UISprite* image = Child(slot.Get(), "CharImg")->GetComponent<zunda::UISprite>();
        partners.push_back(Alpha(image->get_alpha()) + " " +
                           (Child(slot.Get(), "NotGetLabel")->get_activeSelf() ? "yes" : "no"));
    }
    return partners;
}

// The alpha shows how the button looks and the collider whether it takes a press, so "0.3 no" is
// dimmed and dead. A button without a collider also reads "no".
std::string StartButton()
{
    game::CharChainPopupBehaviour* chain = Chain();
    if (chain == nullptr)
        return "";
    KestoEngine::Collider* collider = chain->m_StartBtnPanel->get_gameObject()->GetComponent<KestoEngine::Collider>();
    return Alpha(chain->m_StartBtnPanel->get_alpha()) + " " +
           (collider != nullptr && collider->get_enabled() ? "yes" : "no");
}
void CloseChainPopup()
{
    if (game::CharChainPopupBehaviour* chain = Chain())
        screenaccept::Tap(screenaccept::Child(chain, "CloseBtn"));
}

// At rest means both tweens are disabled. That also holds before a tap has started them, so run a
// few passes after TapIllustration() before waiting on this.
bool IllustrationSettled()
{
    game::CardInfoPopup* popup = Popup();
    if (popup == nullptr || popup->m_FullSizeCard == nullptr)
        return false;
    KestoEngine::GameObject* card = popup->m_FullSizeCard->get_gameObject();
    return !card->GetComponent<zunda::TweenPosition>()->get_enabled() &&
           !card->GetComponent<zunda::TweenTransform>()->get_enabled();
}

bool TapIllustration()
{
    game::CardInfoPopup* popup = Popup();
    return popup != nullptr && popup->m_FullSizeCard != nullptr &&
           screenaccept::Tap(popup->m_FullSizeCard->get_transform());
}

// Three words: backdrop on, the card's x scale, and whether the evolution button's collider is
// enabled. Beside the pages it starts "no 0.6", enlarged "yes 1.3"; "none" means a needed part is
// absent.
std::string Illustration()
{
    game::CardInfoPopup* popup = Popup();
    if (popup == nullptr || popup->m_FullSizeCard == nullptr || popup->m_FullScreenCardBackTw == nullptr)
        return "none";
    KestoEngine::GameObject* evolved = popup->m_FullScreenCardBackEvolutionRadioBtn->get_gameObject();
    const bool usable = evolved->GetComponent<KestoEngine::Collider>()->get_enabled();
    return std::string(popup->m_FullScreenCardBackTw->get_gameObject()->get_activeSelf() ? "yes" : "no") + " " +
           Alpha(popup->m_FullSizeCard->get_transform()->get_localScale().x) + " " + (usable ? "yes" : "no");
}
} // namespace cardtabsaccept
