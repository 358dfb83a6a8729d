#pragma once
// CIncATBCompo: the per-card component of a battle card view that fills its card's action gauge.
// While it plays, every fixed update gathers the fixed step; once 0.025 s are gathered the time
// goes back to 0 (the rest is dropped), the card takes one gauge tick (Card.IncATB), its extra
// action is cleared and the view refreshes its gauge and then its HP. So with the engine's fixed
// step of 0.02 s a gauge ticks on every second fixed update.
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
    void SetATB(Card* CardInfo, System::Action* ActionATBUpdate, System::Action* ActionHPUpdate);
    void Play();
    void Stop() { m_bPlay = false; }
    // Stops, puts the card's gauge at its start value and refreshes the view's gauge.
    void InitATB();
    void FixedUpdate();

    brask::Ref<Card> m_CardInfo;
    bool m_bPlay;
    float m_fTickTime;
    brask::Ref<System::Action> m_ActionATBUpdate;
    brask::Ref<System::Action> m_ActionHPUpdate;
};
} // namespace game
