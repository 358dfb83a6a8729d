#pragma once
// FormationFriendUIContent: the all-star formation's friend slot, a card list entry whose frame
// tells whether the supporting card counts as a hero or as a friend.
#include "game/cards/CardListUIContent.h"

namespace game
{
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
} // namespace game
