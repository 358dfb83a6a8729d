#pragma once
// CEffectByPass: the gauge and attack gain pop-up of a card that receives a pass. Built so far: the
// last values it was asked to show, counted; its animation comes with the battle presentation.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class CEffectByPass : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CEffectByPass, KestoEngine::ZedaDurerurod)
public:
    void SetEffect(int32_t nIncATB, int32_t nIncATK)
    {
        m_nIncATB = nIncATB;
        m_nIncATK = nIncATK;
        ++m_nShown;
    }

    int32_t m_nIncATB;
    int32_t m_nIncATK;
    int32_t m_nShown;
};
} // namespace game
