#pragma once
// CBattleWinFlashEffect: a two-step flash. Each step fades there and back: the first at its own
// pace both ways, the second forward over its duration and back over five times it, eased.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class TweenAlpha;
class UITweener;
} // namespace zunda

namespace game
{
class CBattleWinFlashEffect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CBattleWinFlashEffect, KestoEngine::ZedaDurerurod)
public:
    static constexpr float kSecondBackFactor = 5.0f;

    void Awake();
    void Play(System::Action* EndPlay);
    void EndFromToFirstAlpha(zunda::UITweener* tween);
    void EndFirstAlpha(zunda::UITweener* tween);
    void EndFromToSecondAlpha(zunda::UITweener* tween);
    void EndSecondAlpha(zunda::UITweener* tween);

    brask::Ref<zunda::TweenAlpha> TwAlphaFirst;
    brask::Ref<zunda::TweenAlpha> TwAlphaSecond;
    float FirstFrom;
    float FirstTo;
    float SecondFrom;
    float SecondTo;
    float SecondDuration;
    brask::Ref<System::Action> EndPlayAction;
};
} // namespace game
