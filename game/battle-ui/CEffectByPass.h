#pragma once
// CEffectByPass: the gauge and attack gain pop-up above a card that receives a pass: "+" and each
// gain on its labels, then the pop-up rises into place and away.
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
class CEffectByPass : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CEffectByPass, KestoEngine::ZedaDurerurod)
public:
    void Ctor();
    void SetEffect(int32_t nIncAG, int32_t nIncATK);
    void EndDownToCenter(zunda::UITweener* tween);
    void EndCenterToUp(zunda::UITweener* tween);

    brask::Ref<zunda::TweenPosition> DownToCenterTwPos;
    brask::Ref<zunda::TweenPosition> CenterToUpTwPos;
    brask::Ref<zunda::TweenAlpha> DownToCenterTwAlpha;
    brask::Ref<zunda::TweenAlpha> CenterToUpTwAlpha;
    brask::Ref<zunda::UILabel> LabelATK;
    brask::Ref<zunda::UILabel> LabelAG;
    // The gains last shown.
    int32_t m_nIncATB;
    int32_t m_nIncATK;
    // The pop-up's two tween ends (see ValuePopUp.h), each made once.
    KeptDelegates<2> m_KeptDelegates;
};
} // namespace game
