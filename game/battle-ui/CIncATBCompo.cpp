/*
 * Ticks a card's gauge from the fixed update while playing, and reports each tick to the view
 * through two actions. SetATB has to come first: InitATB and a tick use the card and the actions
 * without a null check.
 */
#include "game/battle-ui/CIncATBCompo.h"

#include "game/match/Card.h"
#include "scripting-api/application/TimeAndRandom.h"

namespace game
{
void CIncATBCompo::SetATB(Card* CardInfo, System::Action* ActionATBUpdate, System::Action* ActionHPUpdate)
{
    m_CardInfo = CardInfo;
    m_ActionATBUpdate = ActionATBUpdate;
    m_ActionHPUpdate = ActionHPUpdate;
}

void CIncATBCompo::Play()
{
    m_bPlay = true;
    // Time gathered before a stop is dropped, so the first tick comes a full interval after Play.
    m_fTickTime = 0.0f;
}

void CIncATBCompo::InitATB()
{
    Stop();
    brask::Ref<Card>(m_CardInfo)->InitATB();
    brask::Ref<System::Action>(m_ActionATBUpdate)->Invoke();
}

void CIncATBCompo::FixedUpdate()
{
    if (!m_bPlay)
        return;
    m_fTickTime += KestoEngine::Time::get_fixedDeltaTime();
    if (m_fTickTime < c_fTickTime)
        return;
    m_fTickTime = 0.0f;
    // A reference of its own, so the card stays the same through the tick.
    brask::Ref<Card> card = m_CardInfo;
    card->IncATB();
    card->HaveOneMoreAction = false;
    // Called after the card has changed, so the view reads the new gauge.
    brask::Ref<System::Action>(m_ActionATBUpdate)->Invoke();
    brask::Ref<System::Action>(m_ActionHPUpdate)->Invoke();
}

void CIncATBCompo::Register(brask::ClassBuilder<CIncATBCompo>& c)
{
    using Self = CIncATBCompo;
    c.Name("", "CIncATBCompo")
        .Field("m_CardInfo", &Self::m_CardInfo)
        .Field("m_bPlay", &Self::m_bPlay)
        .Field("m_fTickTime", &Self::m_fTickTime)
        .Field("m_ActionATBUpdate", &Self::m_ActionATBUpdate)
        .Field("m_ActionHPUpdate", &Self::m_ActionHPUpdate)
        .Method("SetATB", &Self::SetATB)
        .Method("Play", &Self::Play)
        .Method("Stop", &Self::Stop)
        .Method("InitATB", &Self::InitATB)
        .Method("FixedUpdate", &Self::FixedUpdate);
}
} // namespace game
