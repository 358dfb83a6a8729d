/*
 * Fills the card panel of the reveal from one inventory card: name, cost, picture, frame,
 * background and stars. Setting the card stores it and draws at once through RenderCard, which
 * falls back to Clear when the card, its character row or the ResourceManager is missing. The star
 * row has to be set up by Start before it can be filled, so RenderCard runs Start itself if the
 * engine has not done so yet.
 */
#include "game/cards/ShowEffectCard.h"

#include <string>

#include "game/cards/CardFaceLines.h"
#include "game/ui-widgets/controls/EffectParts.h"
#include "game/core/AssetBundleManager.h"
#include "game/player/InvenCard.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/CharacterTables.h"
#include "scripting-api/core/Object.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
using effectparts::SetShown;

// Gives null for a missing or destroyed component instead of reaching through it.
template <class T> KestoEngine::GameObject* ObjectOf(const brask::Ref<T>& component)
{
    return brask::IsAlive(component.Get()) ? static_cast<KestoEngine::GameObject*>(component->get_gameObject())
                                           : nullptr;
}

void SetText(zunda::UILabel* label, brask::String* text)
{
    if (brask::IsAlive(label))
        label->set_text(text);
}
} // namespace

void ShowEffectCard::Start()
{
    // RenderCard may have run this before the engine does. Without the early return, the engine's
    // later call would reach Clear and wipe the card already drawn.
    if (m_bStarted)
        return;
    StartStars(kWidthPerStar);
    Clear();
}

// Setting null is the way to empty the panel, since RenderCard then clears it.
void ShowEffectCard::set_CardInfo(InvenCard* value)
{
    m_CardInfo = value;
    RenderCard();
}

void ShowEffectCard::HideRareLayers()
{
    // The first layer's reference stands for the whole set: when it is not assigned, the other two
    // are not touched either.
    if (m_RareEffLayerObj == nullptr)
        return;
    SetShown(m_RareEffLayerObj.Get(), false);
    SetShown(m_RareEffLayerPlayerObj.Get(), false);
    SetShown(m_RareEffLayerManagerObj.Get(), false);
}

// Empties the picture, texts, stars and rare layers. The frame, background, cost bar and season
// mark keep their state until the next full draw sets them.
void ShowEffectCard::Clear()
{
    SetShown(ObjectOf(m_ImgTexture), false);
    SetText(m_NameLabel.Get(), brask::String::Empty());
    SetText(m_CostLabel.Get(), brask::String::Empty());
    SetRarityStar(0, 0);
    HideRareLayers();
}

void ShowEffectCard::OnDisable()
{
    HideRareLayers();
}

// Switches the picture component back on after RenderCard turned it off for loading.
void ShowEffectCard::Close()
{
    if (brask::IsAlive(m_ImgTexture.Get()))
        m_ImgTexture->set_enabled(true);
}

// The count sets how many stars are prepared and evolStep only selects their sprite. Without a
// ResourceManager the sprite name is passed on as null.
void ShowEffectCard::SetRarityStar(int32_t cnt, int32_t evolStep)
{
    ResourceManager* names = ResourceManager::get_Instance();
    PrepareStars(cnt, brask::IsAlive(names) ? names->GetFullSizeCardStarSprName(evolStep) : nullptr);
}

void ShowEffectCard::RenderCard()
{
    if (m_CardInfo == nullptr)
    {
        Clear();
        return;
    }
    // Has to come before any drawing, because Start ends in Clear and would erase whatever was set
    // earlier.
    if (!m_bStarted)
        Start();
    ResourceManager* names = ResourceManager::get_Instance();
    brask::Ref<Character> c = m_CardInfo->get_CharInfo();
    if (c == nullptr || !brask::IsAlive(names))
    {
        // A card without its character row has nothing to draw from.
        Clear();
        return;
    }
    // Managers have no cost to show: the label is emptied and its bar hidden. For other cards the
    // bar is switched on again, as the previous card may have been a manager.
    const bool isManager = eChPositionExt::IsManager(c->get_Ch_Position());
    SetText(m_CostLabel.Get(),
            isManager ? brask::String::Empty() : brask::String::New(std::to_string(c->get_Ch_Cost())));
    SetShown(ObjectOf(m_CostBarSpr), !isManager);
    if (brask::IsAlive(m_ImgTexture.Get()))
    {
        SetShown(ObjectOf(m_ImgTexture), true);
        // The object is shown but its texture component is off before the load is requested, so
        // the previous card's picture does not appear beside the new card's texts.
        m_ImgTexture->set_enabled(false);
        if (AssetBundleManager* bundles = AssetBundleManager::get_Instance(); brask::IsAlive(bundles))
            bundles->ExecutePlayTextureAssetLoad(ObjectOf(m_ImgTexture), names->GetCardImageCSName(m_CardInfo.Get()),
                                                 KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()),
                                                 eASSETSHADER::NONE);
    }
    SetText(m_NameLabel.Get(), CardLevelNameLine(m_CardInfo.Get()));
    // Both are filled in by CardFaceStars; starting from zero means no stars if it leaves them
    // alone.
    int32_t stars = 0, step = 0;
    CardFaceStars(m_CardInfo.Get(), stars, step);
    SetRarityStar(stars, step);
    if (brask::IsAlive(m_FrameTexture.Get()))
        m_FrameTexture->set_spriteName(
            names->GetCharCardFrameImgSprName(c->get_Ch_Element(), c->get_Ch_Value(), isManager));
    // Set both ways, so the mark of an earlier card disappears when the new one has none.
    if (m_Season2Obj != nullptr)
        m_Season2Obj->SetActive(c->get_IsSeason2Char());
    HideRareLayers();
    if (brask::IsAlive(m_SprBG.Get()))
        m_SprBG->set_spriteName(
            names->GetCardFrameBackSpriteName(c->get_Ch_Element(), c->get_Ch_Value(), isManager, false));
}

void ShowEffectCard::Register(brask::ClassBuilder<ShowEffectCard>& c)
{
    using Self = ShowEffectCard;
    c.Name("", "ShowEffectCard")
        .Constructor(&Self::Ctor)
        .Field("m_NameLabel", &Self::m_NameLabel)
        .Field("m_RarityStarObj", &Self::m_RarityStarObj)
        .Field("m_CostLabel", &Self::m_CostLabel)
        .Field("m_ImgTexture", &Self::m_ImgTexture)
        .Field("m_FrameTexture", &Self::m_FrameTexture)
        .Field("m_Season2Obj", &Self::m_Season2Obj)
        .Field("m_SprBG", &Self::m_SprBG)
        .Field("m_CostBarSpr", &Self::m_CostBarSpr)
        .Field("m_RareEffLayerObj", &Self::m_RareEffLayerObj)
        .Field("m_RareEffLayerPlayerObj", &Self::m_RareEffLayerPlayerObj)
        .Field("m_RareEffLayerManagerObj", &Self::m_RareEffLayerManagerObj)
        .Field("m_CardInfo", &Self::m_CardInfo)
        .Method("Start", &Self::Start)
        .Method("get_CardInfo", &Self::get_CardInfo)
        .Method("set_CardInfo", &Self::set_CardInfo)
        .Method("Clear", &Self::Clear)
        .Method("OnDisable", &Self::OnDisable)
        .Method("Close", &Self::Close)
        .Method("SetRarityStar", &Self::SetRarityStar);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterShowEffectCardClasses()
{
    brask::ClassOf<ShowEffectCard>();
}
} // namespace game
