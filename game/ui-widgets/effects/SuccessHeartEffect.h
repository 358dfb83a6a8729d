#pragma once
// SuccessHeartEffect: the pulsing heart of the team-affection success animations. After its
// delay it grows and shrinks m_ScaleCount times (its TweenScale forward, then in reverse),
// flashing white at each pulse when asked, and fades out (its TweenAlpha) during the last shrink;
// then its end callback runs, once.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Coroutine.h"

namespace zunda
{
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class SuccessHeartEffect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SuccessHeartEffect, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* NORMAL_HEART = "hartPink01";
    static constexpr const char* WHITE_HEART = "hartWhite01";

    brask::Ref<zunda::UISprite> m_HeartImg;
    int32_t m_ScaleCount;
    float m_ScaleMin;
    float m_ScaleMax;
    float m_Delay;
    bool m_WhiteHeart;
    int32_t m_CurScaleCount;

    // The defaults: one pulse from 0 to 1, no delay.
    void Ctor();
    // Keeps onEnd, runs onNumPoint at once (when given) and starts the pulses.
    void StartSuccessHeart(System::Action* onNumPoint, System::Action* onEnd);
    // The pulse count and the tweens back to their start.
    void ResetEffect();
    // A tap: reset, both callbacks forgotten, the pulses again.
    void OnClickEnd();
    // Forgets both callbacks and starts the pulses (the small hearts' start).
    void StartWithoutCallbacks();

    brask::Enumerator PulseRoutine();
    brask::Enumerator WhiteFlashRoutine();
    void ScaleUp(zunda::UITweener* tw);
    void ScaleDown(zunda::UITweener* tw);
    void EndStep(zunda::UITweener* tw);

private:
    brask::Ref<System::Action> m_OnEndFunc;
    brask::Ref<System::Action> m_OnNumPoint;
};
} // namespace game
