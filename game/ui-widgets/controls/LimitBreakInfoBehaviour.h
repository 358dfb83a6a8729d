#pragma once
// LimitBreakInfoBehaviour: a card's limit-break count as a row of points, the first ones lit.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UISprite;
}

namespace game
{
class LimitBreakInfoBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(LimitBreakInfoBehaviour, KestoEngine::ZedaDurerurod)
public:
    using PointList = System::Collections::Generic::List<brask::Ref<zunda::UISprite>>;

    // The points in display order.
    brask::Ref<PointList> m_LimitBreakPoints;

    void Ctor() { m_LimitBreakPoints = PointList::New(); }
    void SetLimitBreakCnt(int32_t cnt);
};
} // namespace game
