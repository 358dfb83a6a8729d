#pragma once
// CEffectByBlock: the gauge loss pop-up above a ball owner that is blocked: the loss as a bare
// number, then the pop-up rises into place and away.
#include "game/core/KeptDelegates.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class TweenAlpha;
class TweenPosition;
class UILabel;
class UITweener;
} // namespace zunda

namespace game
{
class CEffectByBlock : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CEffectByBlock, KestoEngine::ZedaDurerurod)
public:
    void Ctor();
    void SetEffect(int32_t nDecATB);
    void EndDownToCenter(zunda::UITweener* tween);
    void EndCenterToUp(zunda::UITweener* tween);

    brask::Ref<zunda::TweenPosition> DownToCenterTwPos;
    brask::Ref<zunda::TweenPosition> CenterToUpTwPos;
    brask::Ref<zunda::TweenAlpha> DownToCenterTwAlpha;
    brask::Ref<zunda::TweenAlpha> CenterToUpTwAlpha;
    brask::Ref<zunda::UILabel> LabelATB;
    // The loss last shown.
    int32_t m_nDecATB;
    // The pop-up's two tween ends (see ValuePopUp.h), each made once.
    KeptDelegates<2> m_KeptDelegates;
};
} // namespace game
