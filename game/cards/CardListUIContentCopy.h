#pragma once
// CardListUIContentCopy (least form, until the card management screens' own): a card list entry
// that can be shown greyed, as a card the player does not hold.
#include "game/cards/CardListUIContent.h"

namespace game
{
class CardListUIContentCopy : public CardListUIContent
{
    BRASK_CLASS(CardListUIContentCopy, CardListUIContent)
public:
    // True draws the card image at alpha 0.3, false at 1.
    bool get_IsFictional() const { return m_IsFictional; }
    void set_IsFictional(bool value);

private:
    bool m_IsFictional;
};
} // namespace game
