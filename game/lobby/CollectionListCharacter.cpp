/*
 * Draws one cell of the collection book and opens the card detail when the cell is tapped.
 * CollectionListItem calls SetData for the cells that have a slot; SetData builds a display card
 * in m_CardInfo, keeps the ownership state in m_State and hands the gauge to RenderAffection.
 * OnClick works from those two members, so a tap does nothing until the cell has shown a
 * character. Cells are reused from page to page, so a redraw also has to undo what the previous
 * slot left behind.
 */
#include "game/lobby/CollectionListCharacter.h"

#include <string>

#include "game/cards/CardInfoPopup.h"
#include "game/core/AsClass.h"
#include "game/core/TutorialService.h"
#include "game/lobby/CollectionBookParts.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/resources/ResourceManager.h"
#include "game/tables/CharacterTables.h"
#include "game/tables/CollectionsRows.gen.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
constexpr float kDimmedAlpha = 0.3f;
// The tutorial trigger that waits for a tap on a collection character.
constexpr int32_t kCharacterTutorialTrigger = 8;

} // namespace

void CollectionListCharacter::SetData(ColPlayerInfo* slot, uint8_t state)
{
    // An empty slot returns before m_CardInfo and m_State are written, so they keep the previous
    // slot's values while the cell is hidden. CollectionListItem::SetData reads the cell's active
    // flag to skip such cells.
    if (slot == nullptr || slot->get_Col_Player_N() == 0)
    {
        get_gameObject()->SetActive(false);
        return;
    }
    // An earlier page may have hidden this cell, so it is switched on again here.
    get_gameObject()->SetActive(true);
    // Only state 2 takes the evolved character; states 0 and 1 both show the normal one.
    const int32_t id = state == 2 ? slot->get_Col_Player_E() : slot->get_Col_Player_N();
    m_CardInfo = InvenCard::New(0, id, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
    m_State = state;

    if (brask::IsAlive(m_CharImg.Get()))
        ResourceManager::get_Instance()->SetCharThumbnailImgSpr(m_CharImg.Get(), m_CardInfo.Get(), true, nullptr);
    collectionbook::SetAlphaUnder(m_CharImgParentObj.Get(), state != 0 ? 1.0f : kDimmedAlpha);

    Character* character = m_CardInfo->get_CharInfo();
    // Managers have no affection gauge, and neither has an id without a character row.
    const bool player = character != nullptr && !eChPositionExt::IsManager(character->get_Ch_Position());
    RenderAffection(character != nullptr ? character->get_Ch_Number() : 0, state != 0 && player);

    if (brask::IsAlive(m_EvolutionSpot.Get()))
        m_EvolutionSpot->set_spriteName(
            brask::String::New(state == 2 ? "limitBreak_point_sel" : "limitBreak_point_dis"));
    if (brask::IsAlive(m_EvolutionLabel.Get()))
        m_EvolutionLabel->set_color(state == 2 ? EvolutionColor() : NormalColor());
}

// Draws the gauge in one of three forms: hidden, full with the pulse running and no number, or
// partly filled with the number and the pulse at rest.
void CollectionListCharacter::RenderAffection(int32_t characterNumber, bool shown)
{
    collectionbook::SetActive(m_AffectionParentObj.Get(), shown);
    zunda::TweenScale* pulse = brask::IsAlive(m_TwAffectionGauge.Get()) ? m_TwAffectionGauge.Get() : nullptr;
    if (!shown)
    {
        if (pulse != nullptr)
            pulse->set_enabled(false);
        return;
    }
    // Love stays 0 when the player has no affection record for this character.
    int32_t love = 0;
    if (BasicTeamAffection* affection = PlayerAssetManager::get_Instance().GetBasicTeamAffection(characterNumber))
        love = affection->get_love();
    // The casts keep the division fractional: 15 of 30 fills 0.5, where integer division would
    // give 0 for everything below 30.
    if (brask::IsAlive(m_AffectionGauge.Get()))
        m_AffectionGauge->set_fillAmount(static_cast<float>(love) / static_cast<float>(kFullLove));
    if (love >= kFullLove)
    {
        if (brask::IsAlive(m_AffectionLabel.Get()))
            m_AffectionLabel->set_text(brask::String::New(""));
        collectionbook::Replay(pulse, true);
        return;
    }
    // A love of 0 leaves the label empty instead of printing "0".
    if (brask::IsAlive(m_AffectionLabel.Get()))
        m_AffectionLabel->set_text(brask::String::New(love != 0 ? std::to_string(love) : std::string()));
    if (pulse != nullptr)
    {
        // The reused cell may have been pulsing for another character, so the scale goes back to
        // the tween's start value; disabling the tween alone would leave the gauge at whatever
        // size it had reached.
        brask::Ref<KestoEngine::Transform>(pulse->get_transform())->set_localScale(pulse->from);
        pulse->set_enabled(false);
    }
}

void CollectionListCharacter::OnClick()
{
    if (LobbyScreen::get_Instance() == nullptr || m_CardInfo == nullptr)
        return;
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    CardInfoPopup* popup = brask::IsAlive(boxes) ? As<CardInfoPopup>(boxes->CardInfoPopup.Get()) : nullptr;
    if (!brask::IsAlive(popup))
        return;
    const bool owned = m_State != 0;
    const int32_t id = m_CardInfo->get_ID();
    // Both ends count as placeholders: 100001 and 100010 do, 100011 does not.
    const bool placeholder = id >= MIN_UNKNOWN_ID && id <= MAX_UNKNOWN_ID;
    popup->Open(m_CardInfo.Get(), false, true, nullptr, !owned, !owned, true, owned, !placeholder);
    // The tutorial moves on only once the popup has been opened; the early returns above leave its
    // step unchanged.
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsTriggerState(kCharacterTutorialTrigger))
        tutorial.SetNextStep();
}

void CollectionListCharacter::Register(brask::ClassBuilder<CollectionListCharacter>& c)
{
    using Self = CollectionListCharacter;
    c.Name("", "CollectionListCharacter")
        .Field("m_CharImgParentObj", &Self::m_CharImgParentObj)
        .Field("m_CharImg", &Self::m_CharImg)
        .Field("m_EvolutionSpot", &Self::m_EvolutionSpot)
        .Field("m_EvolutionLabel", &Self::m_EvolutionLabel)
        .Field("m_AffectionParentObj", &Self::m_AffectionParentObj)
        .Field("m_AffectionGauge", &Self::m_AffectionGauge)
        .Field("m_TwAffectionGauge", &Self::m_TwAffectionGauge)
        .Field("m_AffectionLabel", &Self::m_AffectionLabel)
        .Field("m_CardInfo", &Self::m_CardInfo, BRASK_FIELD_PRIVATE)
        .Field("m_State", &Self::m_State, BRASK_FIELD_PRIVATE)
        .Method("OnClick", &Self::OnClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCollectionListCharacterClasses()
{
    brask::ClassOf<CollectionListCharacter>();
}
} // namespace game
