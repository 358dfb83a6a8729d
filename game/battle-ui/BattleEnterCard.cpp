/*
 * Binds the child widgets of a line-up card by name, then fills them from the card's data in a
 * coroutine that spreads the work over several frames. Awake has to run first, because SetCardInfo
 * writes through the references it stores without testing them. One element, taken from the
 * character row, picks the frame, the level-60 side sprites, the back and the icon.
 */
#include "game/battle-ui/BattleEnterCard.h"

#include <string>

#include "game/battle-ui/SequenceSteps.h"
#include "game/core/AssetBundleManager.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/Card.h"
#include "game/match/CardPanelManager.h"
#include "game/player/HeldCards.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
// Gives null for a missing child as well as for a child without the component, so Awake passes
// quietly and the null is met only where SetCardInfo uses the field.
template <class T> T* ComponentAt(KestoEngine::Transform* parent, const char* name)
{
    KestoEngine::Transform* child = steps::Child(parent, name);
    return child != nullptr ? child->get_gameObject()->GetComponent<T>() : nullptr;
}
} // namespace

void BattleEnterCard::Awake()
{
    m_transform = get_transform();
    m_Elements = steps::Child(m_transform.Get(), "Elements");
    m_SprFrame = ComponentAt<zunda::UISprite>(m_transform.Get(), "Frame");
    m_SprBack = ComponentAt<zunda::UISprite>(m_transform.Get(), "ImgBack");
    m_TexCard = ComponentAt<zunda::UITexture>(m_transform.Get(), "ImgTexture");
}

brask::Enumerator BattleEnterCard::SetCardInfo(Card* CardInfo, User* UserInfo)
{
    // The card is read again after the first yield, so the coroutine's frame holds it as a Ref;
    // the raw row pointer is last used before that yield.
    brask::Ref<Card> card = CardInfo;
    Character* row = CharInfoOf(card->data);
    // Only the first listed element counts: a row listing 3 and 5 is drawn as element 3, and a
    // null or empty list gives eChElement::nothing.
    const eChElement element =
        brask::Ref<Character>(row)->get_Ch_Elements() != nullptr && row->get_Ch_Elements()->get_Count() > 0
            ? static_cast<eChElement>(row->get_Ch_Elements()->get_Item(0))
            : eChElement::nothing;
    m_Owner = UserInfo;
    m_SprFrame->set_spriteName(CardPanelManager::GetCardFrameSprName(element));
    const bool frame60 =
        brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->IsMaxLevelFrame60(card.Get());
    // Written for both outcomes, so a view filled a second time drops the frame if the new card
    // has not earned it.
    steps::SetActive(ParentFrame60.Get(), frame60);
    if (frame60)
    {
        SprFrame60L->set_spriteName(CardPanelManager::GetCardFrameLevel60SprName(element));
        SprFrame60R->set_spriteName(CardPanelManager::GetCardFrameLevel60SprName(element));
    }
    {
        // No native string stays alive across a suspension: a frame left suspended when its
        // behaviour goes is not unwound.
        const std::string back = brask::Ref<brask::String>(CardPanelManager::GetCardBackSprName(element))->ToUTF8();
        // The comparison is strict: a value of 5 gives the sprite name the suffix 2, while 4 and
        // below give 1.
        m_SprBack->set_spriteName(
            brask::String::New((back + (row->get_Ch_Value() > c_nHighBackValue ? "2" : "1")).c_str()));
    }
    co_yield nullptr;
    brask::Ref<AssetBundleManager>(AssetBundleManager::get_Instance())
        ->ExecutePlayTextureAssetLoad(m_TexCard->get_gameObject(),
                                      ResourceManager::get_Instance()->GetCardImageCSName(RawOf(card->data)),
                                      KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()), eASSETSHADER::NONE);
    co_yield nullptr;
    KestoEngine::Transform* icon = steps::RequiredChild(steps::RequiredChild(m_Elements.Get(), "Element0"), "Icon");
    brask::Ref<zunda::UISprite>(icon->get_gameObject()->GetComponent<zunda::UISprite>())
        ->set_spriteName(CardPanelManager::GetBattleElementIcon(element));
}

void BattleEnterCard::Register(brask::ClassBuilder<BattleEnterCard>& c)
{
    using Self = BattleEnterCard;
    c.Name("", "BattleEnterCard")
        .Field("m_transform", &Self::m_transform)
        .Field("m_Elements", &Self::m_Elements)
        .Field("m_Owner", &Self::m_Owner)
        .Field("m_SprFrame", &Self::m_SprFrame)
        .Field("m_SprBack", &Self::m_SprBack)
        .Field("m_TexCard", &Self::m_TexCard)
        .Field("ParentFrame60", &Self::ParentFrame60)
        .Field("SprFrame60L", &Self::SprFrame60L)
        .Field("SprFrame60R", &Self::SprFrame60R)
        .Method("Awake", &Self::Awake);
}
} // namespace game
