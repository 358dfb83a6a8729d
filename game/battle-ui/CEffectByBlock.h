#pragma once
// CEffectByBlock: the gauge loss pop-up of a ball owner that is blocked. Built so far: the last loss
// it was asked to show, counted; its animation comes with the battle presentation.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class CEffectByBlock : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CEffectByBlock, KestoEngine::ZedaDurerurod)
public:
    void SetEffect(int32_t nDecATB)
    {
        m_nDecATB = nDecATB;
        ++m_nShown;
    }

    int32_t m_nDecATB;
    int32_t m_nShown;
};
} // namespace game
