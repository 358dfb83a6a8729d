#pragma once
// Two list rows: the all-star formation's friend slot, a card list entry whose frame tells a hero
// from a friend; and one row of the guaranteed-enchant list, the material character's thumbnail,
// how many are needed and the level reached, with an optional colour accent.
#include <cstdint>

#include "game/cards/CardListUIContent.h"
#include "scripting-api/math/Shapes.h" // Color

namespace game
{
class Justenc;

class FormationFriendUIContent : public CardListUIContent
{
    BRASK_CLASS(FormationFriendUIContent, CardListUIContent)
public:
    brask::Ref<zunda::UISprite> m_Frame;

    // The one-time start runs first (it clears the row's text), then the card is drawn.
    void set_CardInfo(InvenCard* value) override;
    bool get_IsHero();
    void set_IsHero(bool value);
    void Start();

private:
    bool m_IsStarted;
};

class DefiniteEnchantItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(DefiniteEnchantItem, KestoEngine::ZedaDurerurod)
public:
    using Colors = brask::Array<KestoEngine::Color>;

    brask::Ref<zunda::UISprite> m_CharIcon;
    brask::Ref<zunda::UILabel> m_CntLabel;
    brask::Ref<zunda::UILabel> m_EvolveCnt;

    void Ctor();
    // Shows the enchant's row, or hides the row without one. An accent of 1 or 2 colours the
    // level with its outline; other values leave the level's colours as they are.
    void SetData(Justenc* enc, int32_t colorInd);

private:
    brask::Ref<Colors> m_EvolColor;
    KestoEngine::Color m_EvolColor_o;
};
} // namespace game
