#pragma once
// CIncATBCompo: the per-card component of a card view that fills its card's action gauge. Built
// so far: the card it fills, the play switch, the time collected towards the next tick, and
// SetATB binding the card and the view's refreshes; the per-tick fill itself is not run yet.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class Card;

class CIncATBCompo : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CIncATBCompo, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fTickTime = 0.025f;

    // Binds the card and the view's gauge and HP refreshes.
    void SetATB(Card* CardInfo, System::Action* UpdateATB, System::Action* UpdateHPByTick);
    void Play() { m_bPlay = true; }
    void Stop() { m_bPlay = false; }

    brask::Ref<Card> m_CardInfo;
    bool m_bPlay;
    float m_fTickTime;
    brask::Ref<System::Action> m_ActionATBUpdate;
    brask::Ref<System::Action> m_ActionHPUpdate;
};
} // namespace game
