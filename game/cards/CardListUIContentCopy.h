#pragma once
// CardListUIContentCopy (least form, until the card management screens' own): a card list entry
// showing a copy of a card outside the list (the tabs' base and material slots). It is never
// greyed as used, writes its selection number into the shown card's list render data, can release
// the card's own list entry when emptied, and can be shown greyed, as a card the player does not
// hold.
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

    // A copy is never greyed for use.
    bool get_IsUsed() override { return false; }
    void set_IsUsed(bool) override {}
    // Shows the number (the mark hidden for 0) and stores it in the card's list render data.
    void set_SelectNum(int32_t value) override;
    using CardListUIContent::Clear;
    // Empties the slot; with bUnselectOrigin the card's own list entry is no longer used.
    void Clear(bool bUnselectOrigin);

private:
    bool m_IsFictional;
};
} // namespace game
