/*
 * Moves slider bars over time from FixedUpdate, through two shared step templates and one separate
 * blinker. The smooth pair feed SmoothStep, a straight-line slide after a delay; the flickering
 * pair feed FlickerStep, which swaps between a moving value and the goal. Each component owns its
 * clock and passes it by reference, so the templates hold no state between steps. Those four find
 * their bar in Awake, which has to run before SetParam or OnEnable touches it. A flickering bar
 * also needs OnEnable before SetParam, because its goal is stored as a distance from the value
 * read there.
 */
#include "game/ui-widgets/effects/ProgressBars.h"

#include "scripting-api/application/TimeAndRandom.h"
#include "zunda/UISlider.h"

namespace game
{
namespace
{
float Step()
{
    return KestoEngine::Time::get_fixedDeltaTime();
}

// SmoothStep picks the ending by the type of `self`. An increasing slide is destroyed, so every
// run needs a new component.
void EndSlide(CSmoothIncreaseUISlider* self)
{
    KestoEngine::Object::Destroy(self);
}
// A decreasing slide may be kept for another run, so the choice between disabling and destroying
// is left to Done.
void EndSlide(CSmoothDecreaseUISlider* self)
{
    self->Done();
}

// The smooth slide of both directions; `reached` tells a full (empty) bar.
template <typename Self, typename Reached>
void SmoothStep(Self* self, zunda::UISlider* bar, float& localTime, float rate, System::Action* gage,
                System::Action* end, Reached reached)
{
    localTime += Step();
    // Tested before `rate` is used. If TotalTime equals DelayTime the caller has divided by zero,
    // but a step that reaches the delay then reaches the total as well and returns from this
    // branch.
    if (localTime >= self->TotalTime)
    {
        // The end action runs before the goal is written, so a handler that reads the bar sees the
        // value of the step before.
        if (end != nullptr)
            end->Invoke();
        // The goal is written outright because the clock seldom lands exactly on TotalTime. The
        // full or empty test then uses the value read back from the slider.
        bar->set_sliderValue(self->GoalValue);
        if (reached(bar->get_sliderValue()) && gage != nullptr)
            gage->Invoke();
        EndSlide(self);
        return;
    }
    // With start 0.2, goal 0.8, delay 0.4 and total 1.0 the rate is 0.6 / 0.6 = 1, so at 0.7 the
    // bar stands at 0.2 + 0.3 * 1 = 0.5. Before the delay is over the bar is left alone.
    if (localTime >= self->DelayTime)
        bar->set_sliderValue(self->StartValue + (localTime - self->DelayTime) * rate);
    // This test also runs during the delay, so a bar that already reads full (or empty) finishes
    // on its first step.
    if (reached(bar->get_sliderValue()) && gage != nullptr)
    {
        gage->Invoke();
        // An early finish reports only the full or empty bar; `end` is called solely when the
        // total time is reached.
        EndSlide(self);
    }
}

// The flickering move of both directions: at every tick the progress so far and the goal in turn,
// the goal at the end.
template <typename Self, typename End>
void FlickerStep(Self* self, zunda::UISlider* bar, float current, float distance, float& localTime, float& tickTime,
                 bool& full, End* end)
{
    localTime += Step();
    tickTime += Step();
    if (localTime >= self->m_fTotalTime)
    {
        // `distance` is relative to `current`, so the sum is the goal itself, whichever of the two
        // values the last tick showed.
        bar->set_sliderValue(current + distance);
        // Here the handler is called after the goal is set and receives the value read back from
        // the bar, the reverse of the order in SmoothStep.
        if (end != nullptr)
            end->Invoke(bar->get_sliderValue());
        // The component is disabled and stays on its object; OnEnable resets the clocks for
        // another run.
        self->set_enabled(false);
        return;
    }
    if (tickTime >= self->m_fChangeTickTime)
    {
        // The overshoot is dropped, so a tick lasts a whole number of fixed steps, rounded up.
        tickTime = 0.0f;
        // From 0.2 to 1.0 in 2 seconds with ticks of 0.5, `distance` is 0.8: the ticks show 0.4
        // (0.2 + 0.5 * 0.4), then 1.0, then 0.8 (0.2 + 1.5 * 0.4), and the end branch sets 1.0.
        bar->set_sliderValue(full ? current + localTime * (distance / self->m_fTotalTime) : current + distance);
        full = !full;
    }
}
} // namespace

void CSmoothIncreaseUISlider::Awake()
{
    ProgressBar = GetComponent<zunda::UISlider>();
}

// Needs the bar found by Awake. The total time includes the delay: a total of 1.0 with a delay of
// 0.4 leaves 0.6 for the movement. The clock is not reset here, so calling this during a slide
// changes its values but not the time already run.
void CSmoothIncreaseUISlider::SetParam(float fStartValue, float fGoalValue, float fTotalTime, float fDelayTime)
{
    StartValue = fStartValue;
    GoalValue = fGoalValue;
    IncValue = fGoalValue - fStartValue;
    DelayTime = fDelayTime;
    TotalTime = fTotalTime;
    IncTime = fTotalTime - fDelayTime;
    // Written at once, so that the bar shows the start value while the delay runs.
    ProgressBar->set_sliderValue(StartValue);
}

// Either action may be null, as SmoothStep checks before each call. Both are replaced together, so
// passing null drops the one set before.
void CSmoothIncreaseUISlider::SetEndAction(System::Action* FullAction, System::Action* EndAction)
{
    FullGageAction = FullAction;
    EndIncreaseAction = EndAction;
}

void CSmoothIncreaseUISlider::FixedUpdate()
{
    // The rate is the signed distance over the moving time, without the delay; the test given last
    // makes 1 and above count as a full bar.
    SmoothStep(this, ProgressBar.Get(), LocalTime, IncValue / IncTime, FullGageAction.Get(), EndIncreaseAction.Get(),
               [](float v) { return v >= 1.0f; });
}

void CSmoothDecreaseUISlider::Awake()
{
    ProgressBar = GetComponent<zunda::UISlider>();
}

void CSmoothDecreaseUISlider::SetParam(float fStartValue, float fGoalValue, float fTotalTime, float fDelayTime)
{
    StartValue = fStartValue;
    GoalValue = fGoalValue;
    // Negative for a falling bar: 0.8 to 0.2 gives -0.6, which lets SmoothStep use the same sum in
    // both directions.
    DecValue = fGoalValue - fStartValue;
    DelayTime = fDelayTime;
    TotalTime = fTotalTime;
    DecTime = fTotalTime - fDelayTime;
    ProgressBar->set_sliderValue(StartValue);
}

void CSmoothDecreaseUISlider::SetEndAction(System::Action* EmptyAction, System::Action* EndAction)
{
    EmptyGageAction = EmptyAction;
    EndDecreaseAction = EndAction;
}

// Resets only the clock. Values, times and actions stay as last set, and the bar is not moved, so
// it keeps its present value through the delay unless SetParam is called too.
void CSmoothDecreaseUISlider::Rewind()
{
    LocalTime = 0.0f;
    set_enabled(true);
}

void CSmoothDecreaseUISlider::Done()
{
    if (m_KeepWhenDone)
        set_enabled(false);
    else
        KestoEngine::Object::Destroy(this);
}

void CSmoothDecreaseUISlider::FixedUpdate()
{
    // Same step as the increasing slide, but the rate is negative for a falling bar and 0 and
    // below count as empty.
    SmoothStep(this, ProgressBar.Get(), LocalTime, DecValue / DecTime, EmptyGageAction.Get(), EndDecreaseAction.Get(),
               [](float v) { return v <= 0.0f; });
}

void CIncreaseProgressBar::EndAction::Invoke(float fValue)
{
    // The arguments go as an array of pointers to the values; this one points at the parameter
    // itself, so it is valid only during the call.
    void* args[] = {&fValue};
    DynamicInvoke(args);
}

CIncreaseProgressBar::EndAction* CIncreaseProgressBar::EndAction::Create(brask::Object* target, const char* methodName)
{
    // The handler is looked up by name with a parameter count of 1, to match the single float of
    // Invoke. A renamed handler is therefore not noticed by the compiler.
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<EndAction*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}

void CIncreaseProgressBar::Awake()
{
    m_ProgressBar = GetComponent<zunda::UISlider>();
}

void CIncreaseProgressBar::OnEnable()
{
    m_fLocalTime = 0.0f;
    m_fTickLocalTime = 0.0f;
    // True makes the first tick show the progress so far; the goal follows on the second.
    m_bFullValueFlag = true;
    // The start of the movement is whatever the bar shows now, so a caller that wants another
    // start has to set the slider before enabling.
    m_fCurrentValue = m_ProgressBar->get_sliderValue();
}

// Call after OnEnable, which reads the value subtracted here. If OnEnable runs again, the stored
// distance applies to the newly read value until this is called once more.
void CIncreaseProgressBar::SetParam(float GoalValue, EndAction* EndFunc)
{
    // Holds a distance, not the goal: a bar at 0.3 sent to 0.9 stores 0.6.
    m_fGoalValue = GoalValue - m_fCurrentValue;
    m_EndAction = EndFunc;
}

void CIncreaseProgressBar::FixedUpdate()
{
    FlickerStep(this, m_ProgressBar.Get(), m_fCurrentValue, m_fGoalValue, m_fLocalTime, m_fTickLocalTime,
                m_bFullValueFlag, m_EndAction.Get());
}

void CDecreaseProgressBar::EndAction::Invoke(float fValue)
{
    void* args[] = {&fValue};
    DynamicInvoke(args);
}

CDecreaseProgressBar::EndAction* CDecreaseProgressBar::EndAction::Create(brask::Object* target, const char* methodName)
{
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<EndAction*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}

void CDecreaseProgressBar::Awake()
{
    m_ProgressBar = GetComponent<zunda::UISlider>();
}

void CDecreaseProgressBar::OnEnable()
{
    m_fLocalTime = 0.0f;
    m_fTickLocalTime = 0.0f;
    m_bFullValueFlag = true;
    m_fCurrentValue = m_ProgressBar->get_sliderValue();
}

void CDecreaseProgressBar::SetParam(float GoalValue, EndAction* EndFunc)
{
    // A falling bar stores a negative distance, 0.9 to 0.3 giving -0.6, so FlickerStep needs no
    // separate case for the direction.
    m_fGoalValue = GoalValue - m_fCurrentValue;
    m_EndAction = EndFunc;
}

void CDecreaseProgressBar::FixedUpdate()
{
    FlickerStep(this, m_ProgressBar.Get(), m_fCurrentValue, m_fGoalValue, m_fLocalTime, m_fTickLocalTime,
                m_bFullValueFlag, m_EndAction.Get());
}

// Finds the bar itself, as this class has no Awake. The value shown at the time of the call
// becomes the one that EndFlick restores.
void CFlickProgressBar::SetFlick(float EndValue, float TickTime)
{
    m_ProgressBar = GetComponent<zunda::UISlider>();
    m_fStartValue = m_ProgressBar->get_sliderValue();
    m_fEndValue = EndValue;
    m_fTickTime = TickTime;
    m_fLocalTime = 0.0f;
    // False makes the first tick show the end value; the start value is already on the bar.
    m_bFlag = false;
}

// Puts back the start value first, since the blink may have stopped on the end value, then removes
// the component. The blinking has no time limit of its own.
void CFlickProgressBar::EndFlick()
{
    if (m_ProgressBar != nullptr)
        m_ProgressBar->set_sliderValue(m_fStartValue);
    KestoEngine::Object::Destroy(this);
}

void CFlickProgressBar::FixedUpdate()
{
    m_fLocalTime += Step();
    // The bar is null until SetFlick has run, so steps before that change nothing but the clock.
    if (m_fLocalTime < m_fTickTime || m_ProgressBar == nullptr)
        return;
    // Restarting from zero drops the overshoot: a tick time of 0.05 with fixed steps of 0.02 fires
    // every 0.06.
    m_fLocalTime = 0.0f;
    m_ProgressBar->set_sliderValue(m_bFlag ? m_fStartValue : m_fEndValue);
    m_bFlag = !m_bFlag;
}

void CSmoothIncreaseUISlider::Register(brask::ClassBuilder<CSmoothIncreaseUISlider>& c)
{
    using Self = CSmoothIncreaseUISlider;
    c.Name("", "CSmoothIncreaseUISlider")
        .Field("ProgressBar", &Self::ProgressBar, BRASK_FIELD_PRIVATE)
        .Field("DelayTime", &Self::DelayTime)
        .Field("TotalTime", &Self::TotalTime)
        .Field("StartValue", &Self::StartValue)
        .Field("GoalValue", &Self::GoalValue)
        .Field("FullGageAction", &Self::FullGageAction, BRASK_FIELD_PRIVATE)
        .Field("EndIncreaseAction", &Self::EndIncreaseAction, BRASK_FIELD_PRIVATE)
        .Field("LocalTime", &Self::LocalTime, BRASK_FIELD_PRIVATE)
        .Field("IncTime", &Self::IncTime, BRASK_FIELD_PRIVATE)
        .Field("IncValue", &Self::IncValue, BRASK_FIELD_PRIVATE)
        .Method("SetParam", &Self::SetParam)
        .Method("SetEndAction", &Self::SetEndAction)
        .Method("Awake", &Self::Awake)
        .Method("FixedUpdate", &Self::FixedUpdate);
}

void CSmoothDecreaseUISlider::Register(brask::ClassBuilder<CSmoothDecreaseUISlider>& c)
{
    using Self = CSmoothDecreaseUISlider;
    // KeepWhenDone, Rewind, Done and the keep flag are not registered, so they are reachable from
    // C++ but not by name.
    c.Name("", "CSmoothDecreaseUISlider")
        .Field("ProgressBar", &Self::ProgressBar, BRASK_FIELD_PRIVATE)
        .Field("DelayTime", &Self::DelayTime)
        .Field("TotalTime", &Self::TotalTime)
        .Field("StartValue", &Self::StartValue)
        .Field("GoalValue", &Self::GoalValue)
        .Field("EmptyGageAction", &Self::EmptyGageAction, BRASK_FIELD_PRIVATE)
        .Field("EndDecreaseAction", &Self::EndDecreaseAction, BRASK_FIELD_PRIVATE)
        .Field("LocalTime", &Self::LocalTime, BRASK_FIELD_PRIVATE)
        .Field("DecTime", &Self::DecTime, BRASK_FIELD_PRIVATE)
        .Field("DecValue", &Self::DecValue, BRASK_FIELD_PRIVATE)
        .Method("SetParam", &Self::SetParam)
        .Method("SetEndAction", &Self::SetEndAction)
        .Method("Awake", &Self::Awake)
        .Method("FixedUpdate", &Self::FixedUpdate);
}

void CIncreaseProgressBar::EndAction::Register(brask::ClassBuilder<EndAction>& c)
{
    c.Name("", "CIncreaseProgressBar+EndAction").Flags(BRASK_CLASS_SEALED).Method("Invoke", &EndAction::Invoke);
}

void CDecreaseProgressBar::EndAction::Register(brask::ClassBuilder<EndAction>& c)
{
    c.Name("", "CDecreaseProgressBar+EndAction").Flags(BRASK_CLASS_SEALED).Method("Invoke", &EndAction::Invoke);
}

void CIncreaseProgressBar::Register(brask::ClassBuilder<CIncreaseProgressBar>& c)
{
    using Self = CIncreaseProgressBar;
    // The registered constructor sets the flicker flag before OnEnable does so again for each run.
    c.Name("", "CIncreaseProgressBar")
        .Constructor(&Self::Ctor)
        .Field("m_fTotalTime", &Self::m_fTotalTime)
        .Field("m_fChangeTickTime", &Self::m_fChangeTickTime)
        .Field("m_ProgressBar", &Self::m_ProgressBar, BRASK_FIELD_PRIVATE)
        .Field("m_fCurrentValue", &Self::m_fCurrentValue, BRASK_FIELD_PRIVATE)
        .Field("m_fGoalValue", &Self::m_fGoalValue, BRASK_FIELD_PRIVATE)
        .Field("m_fLocalTime", &Self::m_fLocalTime, BRASK_FIELD_PRIVATE)
        .Field("m_fTickLocalTime", &Self::m_fTickLocalTime, BRASK_FIELD_PRIVATE)
        .Field("m_bFullValueFlag", &Self::m_bFullValueFlag, BRASK_FIELD_PRIVATE)
        .Field("m_EndAction", &Self::m_EndAction, BRASK_FIELD_PRIVATE)
        .Method("SetParam", &Self::SetParam)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("FixedUpdate", &Self::FixedUpdate);
}

void CDecreaseProgressBar::Register(brask::ClassBuilder<CDecreaseProgressBar>& c)
{
    using Self = CDecreaseProgressBar;
    c.Name("", "CDecreaseProgressBar")
        .Constructor(&Self::Ctor)
        .Field("m_fTotalTime", &Self::m_fTotalTime)
        .Field("m_fChangeTickTime", &Self::m_fChangeTickTime)
        .Field("m_ProgressBar", &Self::m_ProgressBar, BRASK_FIELD_PRIVATE)
        .Field("m_fCurrentValue", &Self::m_fCurrentValue, BRASK_FIELD_PRIVATE)
        .Field("m_fGoalValue", &Self::m_fGoalValue, BRASK_FIELD_PRIVATE)
        .Field("m_fLocalTime", &Self::m_fLocalTime, BRASK_FIELD_PRIVATE)
        .Field("m_fTickLocalTime", &Self::m_fTickLocalTime, BRASK_FIELD_PRIVATE)
        .Field("m_bFullValueFlag", &Self::m_bFullValueFlag, BRASK_FIELD_PRIVATE)
        .Field("m_EndAction", &Self::m_EndAction, BRASK_FIELD_PRIVATE)
        .Method("SetParam", &Self::SetParam)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("FixedUpdate", &Self::FixedUpdate);
}

void CFlickProgressBar::Register(brask::ClassBuilder<CFlickProgressBar>& c)
{
    using Self = CFlickProgressBar;
    c.Name("", "CFlickProgressBar")
        .Field("m_fStartValue", &Self::m_fStartValue, BRASK_FIELD_PRIVATE)
        .Field("m_fEndValue", &Self::m_fEndValue, BRASK_FIELD_PRIVATE)
        .Field("m_fTickTime", &Self::m_fTickTime, BRASK_FIELD_PRIVATE)
        .Field("m_fLocalTime", &Self::m_fLocalTime, BRASK_FIELD_PRIVATE)
        .Field("m_bFlag", &Self::m_bFlag, BRASK_FIELD_PRIVATE)
        .Field("m_ProgressBar", &Self::m_ProgressBar, BRASK_FIELD_PRIVATE)
        .Method("SetFlick", &Self::SetFlick)
        .Method("EndFlick", &Self::EndFlick)
        .Method("FixedUpdate", &Self::FixedUpdate);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterProgressBarsClasses()
{
    // The two nested EndAction types are not in this list; their Create functions reach them
    // through StaticClass.
    brask::ClassOf<CSmoothIncreaseUISlider>();
    brask::ClassOf<CSmoothDecreaseUISlider>();
    brask::ClassOf<CIncreaseProgressBar>();
    brask::ClassOf<CDecreaseProgressBar>();
    brask::ClassOf<CFlickProgressBar>();
}
} // namespace game
