/*
 * Runs scale effects on game objects, some through tweens and one by setting the scale directly.
 * In CScalePumping and CLightEffect the finish handlers of two tweens start each other and count
 * the pulses, while FixedUpdate watches that count and a clock and ends the effect when either
 * runs out. CScalePumping2 does its counting and scaling in FixedUpdate alone. CLightEffectLabel
 * has no step of its own: Start begins one tween, whose finish handler may begin a second.
 * Handlers are passed by name, so those strings have to match the names given in Register.
 */
#include "game/ui-widgets/effects/ScalePumping.h"

#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
float Step()
{
    return KestoEngine::Time::get_fixedDeltaTime();
}

// Enables `tween` with `owner`'s `method` as its one finish notification.
void Play(zunda::TweenScale* tween, brask::Object* owner, const char* method)
{
    // A missing tween is skipped quietly. The chain then stops there, and the time limit in
    // FixedUpdate is what ends the effect.
    if (tween == nullptr)
        return;
    tween->set_enabled(true);
    // Assigned, not added, so playing the same tween again does not make its handler run twice.
    tween->onFinished = zunda::UITweener::OnFinished::Create(owner, method);
}

void Stop(zunda::TweenScale* tween)
{
    if (tween != nullptr)
        tween->set_enabled(false);
}

// `factorToo` separates the two users: CScalePumping also sets the tween factor to zero,
// CLightEffect relies on Reset alone.
void Rewind(zunda::TweenScale* tween, bool factorToo)
{
    if (tween == nullptr)
        return;
    tween->Reset();
    if (factorToo)
        tween->set_tweenFactor(0.0f);
}
} // namespace

void CScalePumping::Start()
{
    // Repeats what OnEnable sets up. This is harmless to the count, as it enables the same tween
    // and assigns the same handler.
    Play(TScaleMax.Get(), this, "TScaleMaxComplete");
}

void CScalePumping::OnEnable()
{
    m_fLocalTime = 0.0f;
    m_nCount = 0;
    Play(TScaleMax.Get(), this, "TScaleMaxComplete");
    Rewind(TScaleMax.Get(), true);
    Rewind(TScaleMin.Get(), true);
}

// Restarts the count and the clock without touching the tweens, so a running pulse goes on and the
// full number is counted from here.
void CScalePumping::Initialize()
{
    m_fLocalTime = 0.0f;
    m_nCount = 0;
}

// Stops both tweens, because they are separate components and would go on scaling after this one
// is disabled.
void CScalePumping::OnDisable()
{
    m_fLocalTime = 0.0f;
    m_nCount = 0;
    Stop(TScaleMax.Get());
    Stop(TScaleMin.Get());
}

void CScalePumping::TScaleMaxComplete(zunda::UITweener* Tweener)
{
    // The count does not change here: a pulse is complete only after the shrink.
    if (m_nCount < m_nPumpingCount)
        Play(TScaleMin.Get(), this, "TScaleMinComplete");
}

void CScalePumping::TScaleMinComplete(zunda::UITweener* Tweener)
{
    // Counts first, then compares. With m_nPumpingCount at 2 the order is grow, shrink (1), grow,
    // shrink (2), and no further grow is started.
    if (++m_nCount < m_nPumpingCount)
        Play(TScaleMax.Get(), this, "TScaleMaxComplete");
}

void CScalePumping::FixedUpdate()
{
    m_fLocalTime += Step();
    // Pumping goes on only while both pulses and time remain. The clock only grows until the reset
    // below, so once the time limit is passed the effect cannot fall back from the pause into
    // pumping.
    if (m_nCount < m_nPumpingCount && m_fLocalTime < m_fPumpingTime)
        return;
    Stop(TScaleMax.Get());
    Stop(TScaleMin.Get());
    // Written at every step of the pause, so other changes to the scale are overwritten until
    // m_fTotalTime. With three pulses done at 0.8 and a total of 1.5, the pause scale holds from
    // 0.8 to 1.5.
    get_transform()->set_localScale(m_PauseScale);
    if (m_fLocalTime < m_fTotalTime)
        return;
    m_fLocalTime = 0.0f;
    m_nCount = 0;
    // The action is kept after the call and runs again at the end of the next run. It is called
    // with the clock and count already reset but before the component is disabled.
    if (EndPumpingAction != nullptr)
        EndPumpingAction->Invoke();
    set_enabled(false);
    // Only an object that carries a label is hidden as well; any other stays visible at the pause
    // scale.
    if (GetComponent<zunda::UILabel>() != nullptr)
        get_gameObject()->SetActive(false);
}

void CLightEffect::Start()
{
    Play(TScaleMax.Get(), this, "TScaleMaxComplete");
}

void CLightEffect::OnEnable()
{
    m_fLocalTime = 0.0f;
    m_nCount = 0;
    Play(TScaleMax.Get(), this, "TScaleMaxComplete");
    Rewind(TScaleMax.Get(), false);
    Rewind(TScaleMin.Get(), false);
}

void CLightEffect::Initialize()
{
    m_fLocalTime = 0.0f;
    m_nCount = 0;
}

void CLightEffect::TScaleMaxComplete(zunda::UITweener* Tweener)
{
    if (m_nCount < m_nEffectCount)
        Play(TScaleMin.Get(), this, "TScaleMinComplete");
}

void CLightEffect::TScaleMinComplete(zunda::UITweener* Tweener)
{
    // One grow and one shrink make one count, as in CScalePumping.
    if (++m_nCount < m_nEffectCount)
        Play(TScaleMax.Get(), this, "TScaleMaxComplete");
}

void CLightEffect::FixedUpdate()
{
    m_fLocalTime += Step();
    // There is no pause phase: the effect ends at the last pulse or at m_fTotalTime, whichever
    // comes first, and a pulse in progress is cut off.
    if (m_nCount < m_nEffectCount && m_fLocalTime < m_fTotalTime)
        return;
    Stop(TScaleMax.Get());
    Stop(TScaleMin.Get());
    m_fLocalTime = 0.0f;
    m_nCount = 0;
    set_enabled(false);
    // The whole object is deactivated, label or not, so it has to be activated again as well as
    // this component enabled for another run.
    get_gameObject()->SetActive(false);
}

void CScalePumping2::Ctor()
{
    // Unit scales leave the object at its normal size until SetScalePumpingParam supplies others.
    StartScale = KestoEngine::Vector3(1, 1, 1);
    EndScale = KestoEngine::Vector3(1, 1, 1);
    PauseScale = KestoEngine::Vector3(1, 1, 1);
}

void CScalePumping2::Awake()
{
    m_transform = get_transform();
}

void CScalePumping2::OnEnable()
{
    // Uses the transform cached by Awake, which has to run first. Scales set after this point show
    // only from the next flip or the pause.
    m_transform->set_localScale(StartScale);
    LocalTime = 0.0f;
    LocalTotalTime = 0.0f;
    nPumpingCount = 0;
}

void CScalePumping2::SetScalePumpingParam(KestoEngine::Vector3 startScale, KestoEngine::Vector3 endScale,
                                          KestoEngine::Vector3 pauseScale)
{
    StartScale = startScale;
    EndScale = endScale;
    PauseScale = pauseScale;
}

// Leaving out the actions clears earlier ones, since the defaults are null. The clocks and the
// count are not reset.
void CScalePumping2::SetPumpingOption(int32_t totalCount, float delayTime, float totalTime, System::Action* EndAction,
                                      System::Action* TotalEndAction)
{
    TotalCount = totalCount;
    DelayTime = delayTime;
    TotalTime = totalTime;
    PumpingEndAction = EndAction;
    PumpingTotalEndAction = TotalEndAction;
}

void CScalePumping2::FixedUpdate()
{
    LocalTime += Step();
    LocalTotalTime += Step();
    // A flip is half a pulse, so a TotalCount of 4 means two swings. With `bScale` false the first
    // flip goes to EndScale.
    if (DelayTime <= LocalTime && nPumpingCount < TotalCount)
    {
        m_transform->set_localScale(bScale ? StartScale : EndScale);
        LocalTime = 0.0f;
        bScale = !bScale;
        ++nPumpingCount;
    }
    // The last flip falls through in the same step, so its scale is replaced by the pause scale at
    // once. A TotalCount of zero goes straight to the pause on the first step.
    if (nPumpingCount < TotalCount)
        return;
    m_transform->set_localScale(PauseScale);
    if (PumpingEndAction != nullptr)
    {
        // This part runs at every step of the pause, so the action is taken out of the field
        // before the call to make it run once. Clearing first also lets the handler set a new
        // action without losing it.
        brask::Ref<System::Action> end = PumpingEndAction;
        PumpingEndAction = nullptr;
        end->Invoke();
    }
    // Counted from OnEnable, flips included. If TotalTime is shorter than the flips need, they
    // still all happen, and the component goes in the step of the last one.
    if (LocalTotalTime >= TotalTime)
    {
        if (PumpingTotalEndAction != nullptr)
            PumpingTotalEndAction->Invoke();
        KestoEngine::Object::Destroy(this);
    }
}

// Only stores the settings; Start reads them once, so call this before Start runs.
void CLightEffectLabel::SetLightEffect(float fTime, float fScale, int32_t nDepth, bool BackScale,
                                       zunda::UITweener::Method method)
{
    m_fTotalTime = fTime;
    m_fScale = fScale;
    m_nDepth = nDepth;
    m_bBackScale = BackScale;
    m_Method = method;
}

void CLightEffectLabel::Start()
{
    m_Label = GetComponent<zunda::UILabel>();
    // The label is optional: without one the object is still scaled, only the pivot and depth are
    // left alone.
    if (m_Label != nullptr)
    {
        // A centred pivot makes the label swell evenly around its middle.
        m_Label->set_pivot(zunda::UIWidget::Pivot::Center);
        // One above the depth passed in: 5 gives 6.
        m_Label->set_depth(m_nDepth + 1);
    }
    zunda::TweenScale* tween =
        zunda::TweenScale::Begin(get_gameObject(), m_fTotalTime, KestoEngine::Vector3(m_fScale, m_fScale, 1.0f));
    tween->method = m_Method;
    tween->onFinished = zunda::UITweener::OnFinished::Create(this, "TweenScaleEnd");
}

void CLightEffectLabel::TweenScaleEnd(zunda::UITweener* tween)
{
    if (!m_bBackScale)
        return;
    // Returns to a scale of 1, not to the scale the object had before. It takes the same time
    // again, so 0.3 out and 0.3 back last 0.6 in all.
    zunda::TweenScale* back = zunda::TweenScale::Begin(get_gameObject(), m_fTotalTime, KestoEngine::Vector3(1, 1, 1));
    back->method = m_Method;
    // No handler on the way back: with TweenScaleEnd still attached, each finish would start
    // another tween.
    back->onFinished = nullptr;
}

void CScalePumping::Register(brask::ClassBuilder<CScalePumping>& c)
{
    using Self = CScalePumping;
    // The two finish handlers are registered under the same strings that Play is given; change
    // both together.
    c.Name("", "CScalePumping")
        .Field("TScaleMax", &Self::TScaleMax)
        .Field("TScaleMin", &Self::TScaleMin)
        .Field("m_fPumpingTime", &Self::m_fPumpingTime)
        .Field("m_fTotalTime", &Self::m_fTotalTime)
        .Field("m_nPumpingCount", &Self::m_nPumpingCount)
        .Field("m_PauseScale", &Self::m_PauseScale)
        .Field("m_fLocalTime", &Self::m_fLocalTime, BRASK_FIELD_PRIVATE)
        .Field("m_nCount", &Self::m_nCount, BRASK_FIELD_PRIVATE)
        .Field("EndPumpingAction", &Self::EndPumpingAction, BRASK_FIELD_PRIVATE)
        .Method("Start", &Self::Start)
        .Method("OnEnable", &Self::OnEnable)
        .Method("Initialize", &Self::Initialize)
        .Method("OnDisable", &Self::OnDisable)
        .Method("SetEndAction", &Self::SetEndAction)
        .Method("TScaleMaxComplete", &Self::TScaleMaxComplete)
        .Method("TScaleMinComplete", &Self::TScaleMinComplete)
        .Method("FixedUpdate", &Self::FixedUpdate);
}

void CLightEffect::Register(brask::ClassBuilder<CLightEffect>& c)
{
    using Self = CLightEffect;
    c.Name("", "CLightEffect")
        .Field("TScaleMax", &Self::TScaleMax)
        .Field("TScaleMin", &Self::TScaleMin)
        .Field("m_fTotalTime", &Self::m_fTotalTime)
        .Field("m_nEffectCount", &Self::m_nEffectCount)
        .Field("m_fLocalTime", &Self::m_fLocalTime, BRASK_FIELD_PRIVATE)
        .Field("m_nCount", &Self::m_nCount, BRASK_FIELD_PRIVATE)
        .Method("Start", &Self::Start)
        .Method("OnEnable", &Self::OnEnable)
        .Method("Initialize", &Self::Initialize)
        .Method("TScaleMaxComplete", &Self::TScaleMaxComplete)
        .Method("TScaleMinComplete", &Self::TScaleMinComplete)
        .Method("FixedUpdate", &Self::FixedUpdate);
}

void CScalePumping2::Register(brask::ClassBuilder<CScalePumping2>& c)
{
    using Self = CScalePumping2;
    c.Name("", "CScalePumping2")
        .Constructor(&Self::Ctor)
        .Field("m_transform", &Self::m_transform, BRASK_FIELD_PRIVATE)
        .Field("StartScale", &Self::StartScale)
        .Field("EndScale", &Self::EndScale)
        .Field("PauseScale", &Self::PauseScale)
        .Field("TotalCount", &Self::TotalCount)
        .Field("TotalTime", &Self::TotalTime)
        .Field("DelayTime", &Self::DelayTime)
        .Field("LocalTime", &Self::LocalTime, BRASK_FIELD_PRIVATE)
        .Field("LocalTotalTime", &Self::LocalTotalTime, BRASK_FIELD_PRIVATE)
        .Field("nPumpingCount", &Self::nPumpingCount, BRASK_FIELD_PRIVATE)
        .Field("bScale", &Self::bScale, BRASK_FIELD_PRIVATE)
        .Field("PumpingEndAction", &Self::PumpingEndAction, BRASK_FIELD_PRIVATE)
        .Field("PumpingTotalEndAction", &Self::PumpingTotalEndAction, BRASK_FIELD_PRIVATE)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("SetScalePumpingParam", &Self::SetScalePumpingParam)
        .Method("SetPumpingOption", &Self::SetPumpingOption)
        .Method("FixedUpdate", &Self::FixedUpdate);
}

void CLightEffectLabel::Register(brask::ClassBuilder<CLightEffectLabel>& c)
{
    using Self = CLightEffectLabel;
    c.Name("", "CLightEffectLabel")
        .Field("m_Label", &Self::m_Label, BRASK_FIELD_PRIVATE)
        .Field("m_fTotalTime", &Self::m_fTotalTime, BRASK_FIELD_PRIVATE)
        .Field("m_fScale", &Self::m_fScale, BRASK_FIELD_PRIVATE)
        .Field("m_nDepth", &Self::m_nDepth, BRASK_FIELD_PRIVATE)
        .Field("m_bBackScale", &Self::m_bBackScale, BRASK_FIELD_PRIVATE)
        .Field("m_Method", &Self::m_Method, BRASK_FIELD_PRIVATE)
        .Method("SetLightEffect", &Self::SetLightEffect)
        .Method("Start", &Self::Start)
        .Method("TweenScaleEnd", &Self::TweenScaleEnd);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterScalePumpingClasses()
{
    brask::ClassOf<CScalePumping>();
    brask::ClassOf<CLightEffect>();
    brask::ClassOf<CScalePumping2>();
    brask::ClassOf<CLightEffectLabel>();
}
} // namespace game
