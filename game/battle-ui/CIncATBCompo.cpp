#include "game/battle-ui/CIncATBCompo.h"

namespace game
{
void CIncATBCompo::SetATB(Card* CardInfo, System::Action* UpdateATB, System::Action* UpdateHPByTick)
{
    m_CardInfo = CardInfo;
    m_ActionATBUpdate = UpdateATB;
    m_ActionHPUpdate = UpdateHPByTick;
}

void CIncATBCompo::Register(brask::ClassBuilder<CIncATBCompo>& c)
{
    using Self = CIncATBCompo;
    c.Name("", "CIncATBCompo")
        .Field("m_bPlay", &Self::m_bPlay)
        .Field("m_fTickTime", &Self::m_fTickTime)
        .Method("Play", &Self::Play)
        .Method("Stop", &Self::Stop);
}
} // namespace game
