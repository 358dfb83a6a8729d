/*
 * Each of these components ends in its own way, which decides how it can be used again.
 * CScalePumping disables itself and hides its object only if that has a label, CLightEffect hides
 * its object in every case, CScalePumping2 destroys itself, and CLightEffectLabel stays in place
 * when its tweens are done. The first three restart their clock and count in OnEnable.
 */
#pragma once
// Scale pumping: components that make an object swell and shrink. CScalePumping and CLightEffect
// chain a grow and a shrink tween a number of times, CScalePumping2 flips the scale between two
// values in the fixed step, and CLightEffectLabel swells a label once and optionally back.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/UITweener.h"

namespace KestoEngine
{
class Transform;
}

namespace zunda
{
class TweenScale;
class UILabel;
} // namespace zunda

namespace game
{
class CScalePumping : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CScalePumping, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::TweenScale> TScaleMax;
    brask::Ref<zunda::TweenScale> TScaleMin;
    // Limit for the pulses alone; the pause scale is held from their end until m_fTotalTime, and
    // both are measured on the same clock.
    float m_fPumpingTime;
    float m_fTotalTime;
    // Full pulses, a grow and a shrink each.
    int32_t m_nPumpingCount;
    KestoEngine::Vector3 m_PauseScale;

    void Start();
    void OnEnable();
    void Initialize();
    void OnDisable();
    void SetEndAction(System::Action* EndAction) { EndPumpingAction = EndAction; }
    void TScaleMaxComplete(zunda::UITweener* Tweener);
    void TScaleMinComplete(zunda::UITweener* Tweener);
    void FixedUpdate();

private:
    float m_fLocalTime;
    // Raised when a shrink tween finishes.
    int32_t m_nCount;
    brask::Ref<System::Action> EndPumpingAction;
};

class CLightEffect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CLightEffect, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::TweenScale> TScaleMax;
    brask::Ref<zunda::TweenScale> TScaleMin;
    // Cuts the pulses short if they have not all run by then.
    float m_fTotalTime;
    int32_t m_nEffectCount;

    void Start();
    void OnEnable();
    void Initialize();
    void TScaleMaxComplete(zunda::UITweener* Tweener);
    void TScaleMinComplete(zunda::UITweener* Tweener);
    void FixedUpdate();

private:
    float m_fLocalTime;
    int32_t m_nCount;
};

class CScalePumping2 : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CScalePumping2, KestoEngine::ZedaDurerurod)
public:
    KestoEngine::Vector3 StartScale;
    KestoEngine::Vector3 EndScale;
    KestoEngine::Vector3 PauseScale;
    // Single flips between the two scales, so two of them make a full swing.
    int32_t TotalCount;
    float TotalTime;
    // Time between flips, and also before the first one.
    float DelayTime;

    void Ctor();
    void Awake();
    void OnEnable();
    void SetScalePumpingParam(KestoEngine::Vector3 startScale, KestoEngine::Vector3 endScale,
                              KestoEngine::Vector3 pauseScale);
    void SetPumpingOption(int32_t totalCount, float delayTime, float totalTime, System::Action* EndAction = nullptr,
                          System::Action* TotalEndAction = nullptr);
    void FixedUpdate();

private:
    brask::Ref<KestoEngine::Transform> m_transform;
    // Time since the last flip, while LocalTotalTime runs on from OnEnable.
    float LocalTime;
    float LocalTotalTime;
    int32_t nPumpingCount;
    bool bScale;
    // Called once when the flips are done, then cleared; PumpingTotalEndAction follows at
    // TotalTime, just before the component is destroyed.
    brask::Ref<System::Action> PumpingEndAction;
    brask::Ref<System::Action> PumpingTotalEndAction;
};

class CLightEffectLabel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CLightEffectLabel, KestoEngine::ZedaDurerurod)
public:
    void SetLightEffect(float fTime, float fScale, int32_t nDepth, bool BackScale, zunda::UITweener::Method method);
    void Start();
    void TweenScaleEnd(zunda::UITweener* tween);

private:
    brask::Ref<zunda::UILabel> m_Label;
    float m_fTotalTime;
    float m_fScale;
    int32_t m_nDepth;
    // Whether a second tween brings the scale back to 1.
    bool m_bBackScale;
    zunda::UITweener::Method m_Method;
};
} // namespace game
