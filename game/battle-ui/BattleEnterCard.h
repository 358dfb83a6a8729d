#pragma once
// BattleEnterCard: one card of a side's team shown in the entry row before the kick-off. Built so
// far: the card and side it was asked to show, counted; its picture and animation come with the
// battle presentation.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace game
{
class Card;
class User;

class BattleEnterCard : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleEnterCard, KestoEngine::ZedaDurerurod)
public:
    // Shows the card of the side; the view keeps what it was given.
    brask::Enumerator SetCardInfo(Card* CardInfo, User* player);

    brask::Ref<Card> m_CardInfo;
    brask::Ref<User> m_Owner;
    int32_t m_nShown;
};
} // namespace game
