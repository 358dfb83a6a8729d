#pragma once
// Progress-bar animations on the UISlider of their own object, in the fixed step: the smooth
// sliders move the bar linearly after a delay and report a full (empty) bar and the end; the
// flickering bars move to a goal while alternating between the progress so far and the goal; the
// flick bar blinks between two values until told to stop.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UISlider;
}

namespace game
{
class CSmoothIncreaseUISlider : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CSmoothIncreaseUISlider, KestoEngine::ZedaDurerurod)
public:
    float DelayTime = 0.0f;
    float TotalTime = 0.0f;
    float StartValue = 0.0f;
    float GoalValue = 0.0f;

    void SetParam(float fStartValue, float fGoalValue, float fTotalTime, float fDelayTime);
    void SetEndAction(System::Action* FullAction, System::Action* EndAction);
    void Awake();
    void FixedUpdate();

private:
    brask::Ref<zunda::UISlider> ProgressBar;
    brask::Ref<System::Action> FullGageAction;
    brask::Ref<System::Action> EndIncreaseAction;
    float LocalTime = 0.0f;
    float IncTime = 0.0f;
    float IncValue = 0.0f;
};

class CSmoothDecreaseUISlider : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CSmoothDecreaseUISlider, KestoEngine::ZedaDurerurod)
public:
    float DelayTime = 0.0f;
    float TotalTime = 0.0f;
    float StartValue = 0.0f;
    float GoalValue = 0.0f;

    void SetParam(float fStartValue, float fGoalValue, float fTotalTime, float fDelayTime);
    void SetEndAction(System::Action* EmptyAction, System::Action* EndAction);
    void Awake();
    void FixedUpdate();

    // For a bar that one owner slides through this one component alone: when a slide ends (or
    // is stopped) the component is disabled rather than destroyed, and Rewind runs it again as a
    // new one would run.
    void KeepWhenDone() { m_KeepWhenDone = true; }
    bool IsKeptWhenDone() const { return m_KeepWhenDone; }
    void Rewind();
    // The end of a slide: a kept slide is disabled, any other destroyed.
    void Done();

private:
    brask::Ref<zunda::UISlider> ProgressBar;
    brask::Ref<System::Action> EmptyGageAction;
    brask::Ref<System::Action> EndDecreaseAction;
    float LocalTime = 0.0f;
    float DecTime = 0.0f;
    float DecValue = 0.0f;
    bool m_KeepWhenDone;
};

class CIncreaseProgressBar : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CIncreaseProgressBar, KestoEngine::ZedaDurerurod)
public:
    // Told the bar's value at the end.
    class EndAction : public System::MulticastDelegate
    {
        BRASK_CLASS(EndAction, System::MulticastDelegate)
    public:
        void Invoke(float fValue);
        static EndAction* Create(brask::Object* target, const char* methodName);
    };

    float m_fTotalTime = 0.0f;
    float m_fChangeTickTime = 0.0f;

    void Ctor() { m_bFullValueFlag = true; }
    void SetParam(float GoalValue, EndAction* EndFunc);
    void Awake();
    void OnEnable();
    void FixedUpdate();

private:
    brask::Ref<zunda::UISlider> m_ProgressBar;
    float m_fCurrentValue = 0.0f;
    float m_fGoalValue = 0.0f;
    float m_fLocalTime = 0.0f;
    float m_fTickLocalTime = 0.0f;
    bool m_bFullValueFlag;
    brask::Ref<EndAction> m_EndAction;
};

class CDecreaseProgressBar : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CDecreaseProgressBar, KestoEngine::ZedaDurerurod)
public:
    // Told the bar's value at the end.
    class EndAction : public System::MulticastDelegate
    {
        BRASK_CLASS(EndAction, System::MulticastDelegate)
    public:
        void Invoke(float fValue);
        static EndAction* Create(brask::Object* target, const char* methodName);
    };

    float m_fTotalTime = 0.0f;
    float m_fChangeTickTime = 0.0f;

    void Ctor() { m_bFullValueFlag = true; }
    void SetParam(float GoalValue, EndAction* EndFunc);
    void Awake();
    void OnEnable();
    void FixedUpdate();

private:
    brask::Ref<zunda::UISlider> m_ProgressBar;
    float m_fCurrentValue = 0.0f;
    float m_fGoalValue = 0.0f;
    float m_fLocalTime = 0.0f;
    float m_fTickLocalTime = 0.0f;
    bool m_bFullValueFlag;
    brask::Ref<EndAction> m_EndAction;
};

class CFlickProgressBar : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CFlickProgressBar, KestoEngine::ZedaDurerurod)
public:
    void SetFlick(float EndValue, float TickTime);
    void EndFlick();
    void FixedUpdate();

private:
    float m_fStartValue = 0.0f;
    float m_fEndValue = 0.0f;
    float m_fTickTime = 0.0f;
    float m_fLocalTime = 0.0f;
    bool m_bFlag = false;
    brask::Ref<zunda::UISlider> m_ProgressBar;
};
} // namespace game
