#pragma once
// BattleCard: the view of one card on the field (the game object "BattleCard{0}"). Built so far:
// the card it shows, its side, its place within its line, and the status refresh, counted until
// the view exists.
#include "game/match/Card.h" // eDETAILPOS
#include "scripting-api/behaviours/Behaviours.h"

namespace game
{
class User;

class BattleCard : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleCard, KestoEngine::ZedaDurerurod)
public:
    // Refreshes the status display (counted in StatusUpdates).
    void UpdateStatus() { ++StatusUpdates; }

    brask::Ref<Card> m_CardInfo;
    brask::Ref<User> m_Owner;
    eDETAILPOS m_DetailPos;
    int32_t StatusUpdates;
};
} // namespace game
