#pragma once
// CollectionListCharacter: one character cell of a collection book row (CollectionListItem). It
// shows the slot's character (the evolved one when the slot is owned in evolved form) as a
// thumbnail with rarity stars, dimmed when not owned, with the team-affection gauge of owned
// players and the evolution mark; a tap opens the card detail for a display card of that
// character (handle 0, level 1), muted and without the forum for what the player does not own.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h" // Color
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class TweenScale;
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class ColPlayerInfo;
class InvenCard;

class CollectionListCharacter : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CollectionListCharacter, KestoEngine::ZedaDurerurod)
public:
    // The placeholder characters of unrevealed slots.
    static constexpr int32_t MIN_UNKNOWN_ID = 100001;
    static constexpr int32_t MAX_UNKNOWN_ID = 100010;
    // The love at which the gauge is full and pulses.
    static constexpr int32_t kFullLove = 30;
    static KestoEngine::Color EvolutionColor() { return {254 / 255.0f, 120 / 255.0f, 10 / 255.0f, 1}; }
    static KestoEngine::Color NormalColor() { return {148 / 255.0f, 140 / 255.0f, 132 / 255.0f, 1}; }

    brask::Ref<KestoEngine::GameObject> m_CharImgParentObj;
    brask::Ref<zunda::UISprite> m_CharImg;
    brask::Ref<zunda::UISprite> m_EvolutionSpot;
    brask::Ref<zunda::UILabel> m_EvolutionLabel;
    brask::Ref<KestoEngine::GameObject> m_AffectionParentObj;
    brask::Ref<zunda::UISprite> m_AffectionGauge;
    brask::Ref<zunda::TweenScale> m_TwAffectionGauge;
    brask::Ref<zunda::UILabel> m_AffectionLabel;

    // The slot's character in the slot's state (0 not owned, 1 owned, 2 owned evolved); a slot
    // without a character hides the cell.
    void SetData(ColPlayerInfo* slot, uint8_t state);
    void OnClick();

    InvenCard* get_CardInfo() { return m_CardInfo.Get(); }
    uint8_t get_State() { return m_State; }

private:
    void RenderAffection(int32_t characterNumber, bool shown);

    brask::Ref<InvenCard> m_CardInfo;
    uint8_t m_State;
};
} // namespace game
