#include "zunda/UITweener.h"

#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/math/Vector.h" // Mathf

BRASK_ENUM_REGISTER(AnimationOrTween::Direction)
{
    c.Name("AnimationOrTween", "Direction").EnumOf<int32_t>();
}
// The nested enumerations carry their owner's name: other toolkit classes nest a Style too.
BRASK_ENUM_REGISTER(zunda::UITweener::Method)
{
    c.Name("", "UITweener+Method").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(zunda::UITweener::Style)
{
    c.Name("", "UITweener+Style").EnumOf<int32_t>();
}

namespace zunda
{
using KestoEngine::Mathf;

namespace
{
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
// The due time of a new behaviour's Start call, relative to now: before every other call due.
constexpr float kStartPointDelay = -10.0f;

// The bounce shape: four arches rising to 1.
float Bounce(float x)
{
    if (x < 0.363636f)
        return 7.5685f * x * x;
    if (x < 0.727272f)
    {
        x -= 0.545454f;
        return 7.5625f * x * x + 0.75f;
    }
    if (x < 0.90909f)
    {
        x -= 0.818181f;
        return 7.5625f * x * x + 0.9375f;
    }
    x -= 0.9545454f;
    return 7.5625f * x * x + 0.984375f;
}
} // namespace

void UITweener::OnFinished::Invoke(UITweener* tween)
{
    void* args[] = {tween};
    DynamicInvoke(args);
}

UITweener::OnFinished* UITweener::OnFinished::Create(brask::Object* target, const char* methodName)
{
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<OnFinished*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}

namespace
{
constexpr KestoEngine::Keyframe kDefaultKeys[2] = {KestoEngine::Keyframe(0.0f, 0.0f, 0.0f, 1.0f),
                                                   KestoEngine::Keyframe(1.0f, 1.0f, 1.0f, 0.0f)};
} // namespace

KestoEngine::AnimationCurve* UITweener::NewDefaultCurve()
{
    // Every tween starts with this line: the engine curve is shared until a tween's curve is
    // changed, so a tween made at each card move allocates none.
    return KestoEngine::AnimationCurve::NewShared(kDefaultKeys, 2);
}

void UITweener::Ctor()
{
    method = Method::Linear;
    style = Style::Once;
    animationCurve = mOwnDefaultCurve = NewDefaultCurve();
    ignoreTimeScale = true;
    duration = 1.0f;
    mAmountPerDelta = 1.0f;
}

float UITweener::get_amountPerDelta()
{
    if (mDuration != duration)
    {
        mDuration = duration;
        mAmountPerDelta = duration > 0.0f ? 1.0f / duration : 1000.0f;
    }
    return mAmountPerDelta;
}

AnimationOrTween::Direction UITweener::get_direction()
{
    return mAmountPerDelta < 0.0f ? AnimationOrTween::Direction::Reverse : AnimationOrTween::Direction::Forward;
}

bool UITweener::get_isPingPongFinished()
{
    return style == Style::PingPongLimitedCount && pingPongCount > 0 && mPingPongedCount >= pingPongCount;
}

void UITweener::Restart(float newDuration)
{
    mStarted = false;
    duration = newDuration;
    mFactor = 0.0f;
    mPingPongedCount = 0;
    mAmountPerDelta = Mathf::Abs(mAmountPerDelta);
    style = Style::Once;
    // The default line again. A curve that holds that line already is kept, and else the one this
    // tweener made before while it still holds it: either serves as a new curve would, and a
    // restart (every card move) makes no new curve.
    if (animationCurve == nullptr || !animationCurve->HasKeys(kDefaultKeys, 2))
    {
        if (mOwnDefaultCurve == nullptr || !mOwnDefaultCurve->HasKeys(kDefaultKeys, 2))
            mOwnDefaultCurve = NewDefaultCurve();
        animationCurve = mOwnDefaultCurve;
    }
    eventReceiver = nullptr;
    callWhenFinished = nullptr;
    onFinished = nullptr;
    set_enabled(true);
}

void UITweener::KeepForNextBegin()
{
    mKeptForBegin = true;
    mStartPending = false;
    set_enabled(false);
}

void UITweener::Rearm()
{
    mKeptForBegin = false;
    // The fields a new tween has after its constructor (Restart sets the rest).
    onPingPonged = nullptr;
    method = Method::Linear;
    style = Style::Once;
    ignoreTimeScale = true;
    delay = 0.0f;
    steeperCurves = false;
    tweenGroup = 0;
    pingPongCount = 0;
    mStartTime = 0.0f;
    mDuration = 0.0f;
    mAmountPerDelta = 1.0f;
    // A new real-time clock: no remainder of earlier frames carried.
    mRt = 0.0f;
    mTimeStart = 0.0f;
    mTimeDelta = 0.0f;
    mActual = 0.0f;
    mTimeStarted = false;
    mStartPending = true;
    // While the tween is still on, enabling it again does not restart its clock: do it here.
    if (get_enabled())
        OnEnable();
}

void UITweener::OnEnable()
{
    IgnoreTimeScale::OnEnable();
    if (!mStartPending)
        return;
    // At the point of the frame where a new tween's Start runs, first among the calls then due (the
    // fixed-step and after-update passes; a first Update before them takes the step itself).
    static brask::StaticRef<brask::String> s_StartName;
    if (s_StartName == nullptr)
        s_StartName = brask::String::New("StartOfRearmed");
    Invoke(s_StartName.Get(), kStartPointDelay);
}

void UITweener::StartOfRearmed()
{
    if (!mStartPending || !get_enabled())
        return;
    mStartPending = false;
    Update();
}

void UITweener::Play(bool forward)
{
    mAmountPerDelta = Mathf::Abs(get_amountPerDelta());
    if (!forward)
        mAmountPerDelta = -mAmountPerDelta;
    set_enabled(true);
}

void UITweener::Toggle()
{
    if (mFactor > 0.0f)
        mAmountPerDelta = -get_amountPerDelta();
    else
        mAmountPerDelta = Mathf::Abs(get_amountPerDelta());
    set_enabled(true);
}

void UITweener::Reset()
{
    mStarted = false;
    mFactor = mAmountPerDelta < 0.0f ? 1.0f : 0.0f;
    mPingPongedCount = 0;
    Sample(mFactor, false);
}

void UITweener::ResetAndStop()
{
    Reset();
    set_enabled(false);
}

void UITweener::Initialize()
{
    mStarted = false;
    mFactor = 0.0f;
    mAmountPerDelta = Mathf::Abs(mAmountPerDelta);
    onFinished = nullptr;
    eventReceiver = nullptr;
    callWhenFinished = nullptr;
    set_enabled(false);
}

void UITweener::Sample(float factor, bool isFinished)
{
    float v = Mathf::Clamp01(factor);
    switch (method)
    {
        case Method::Linear: break;
        case Method::EaseIn:
            v = 1.0f - Mathf::Sin(kHalfPi * (1.0f - v));
            if (steeperCurves)
                v *= v;
            break;
        case Method::EaseOut:
            v = Mathf::Sin(kHalfPi * v);
            if (steeperCurves)
            {
                v = 1.0f - v;
                v = 1.0f - v * v;
            }
            break;
        case Method::EaseInOut:
            v -= Mathf::Sin(kTwoPi * v) / kTwoPi;
            if (steeperCurves)
            {
                v = v * 2.0f - 1.0f;
                const float sign = v >= 0.0f ? 1.0f : -1.0f;
                v = 1.0f - Mathf::Abs(v);
                v = 1.0f - v * v;
                v = sign * v * 0.5f + 0.5f;
            }
            break;
        case Method::BounceIn: v = Bounce(v); break;
        case Method::BounceOut: v = 1.0f - Bounce(1.0f - v); break;
    }
    if (animationCurve != nullptr)
        v = animationCurve->Evaluate(v);
    OnUpdate(v, isFinished);
}

void UITweener::Start()
{
    Update();
}

void UITweener::OnDisable()
{
    mStarted = false;
}

void UITweener::Update()
{
    // A re-armed tween whose Start step has not run yet takes it first, as a new one would.
    if (mStartPending)
        StartOfRearmed();
    const float delta = ignoreTimeScale ? UpdateRealTimeDelta() : KestoEngine::Time::get_deltaTime();
    const float time = ignoreTimeScale ? mRt : KestoEngine::Time::get_time();
    if (!mStarted)
    {
        mStarted = true;
        mStartTime = time + delay;
    }
    if (time < mStartTime)
        return;
    mFactor += get_amountPerDelta() * delta;

    if (style == Style::PingPong || style == Style::PingPongLimitedCount)
    {
        if (mFactor > 1.0f)
        {
            mFactor = 1.0f - (mFactor - Mathf::Floor(mFactor));
            mAmountPerDelta = -mAmountPerDelta;
        }
        else if (mFactor < 0.0f)
        {
            mFactor = -mFactor;
            mFactor -= Mathf::Floor(mFactor);
            mAmountPerDelta = -mAmountPerDelta;
            ++mPingPongedCount;
            if (onPingPonged != nullptr)
                onPingPonged->Invoke(this);
            // The callback may have changed the style: read it again.
            if (style == Style::PingPongLimitedCount && pingPongCount >= 1 && mPingPongedCount >= pingPongCount)
            {
                mFactor = 0.0f;
                Finish(true);
                return;
            }
        }
        Sample(mFactor, false);
        return;
    }
    if (style == Style::Loop)
    {
        if (mFactor > 1.0f)
            mFactor -= Mathf::Floor(mFactor);
        Sample(mFactor, false);
        return;
    }
    if (mFactor > 1.0f || mFactor < 0.0f)
        Finish(false);
    else
        Sample(mFactor, false);
}

void UITweener::Finish(bool limitReached)
{
    mFactor = Mathf::Clamp01(mFactor);
    Sample(mFactor, true);
    if (onFinished != nullptr)
        onFinished->Invoke(this);
    if (brask::IsAlive(eventReceiver.Get()) && callWhenFinished != nullptr && callWhenFinished->Length() > 0)
        eventReceiver->SendMessage(callWhenFinished.Get(), this, KestoEngine::SendMessageOptions::DontRequireReceiver);
    // Tested after the callbacks: one that plays the tween back keeps it running, except at the
    // ping-pong limit.
    if (limitReached || (mFactor == 1.0f && mAmountPerDelta > 0.0f) || (mFactor == 0.0f && mAmountPerDelta < 0.0f))
        set_enabled(false);
}

void UITweener::OnFinished::Register(brask::ClassBuilder<OnFinished>& c)
{
    c.Name("", "UITweener+OnFinished").Flags(BRASK_CLASS_SEALED).Method("Invoke", &OnFinished::Invoke);
}

void UITweener::Register(brask::ClassBuilder<UITweener>& c)
{
    using Self = UITweener;
    c.Name("", "UITweener")
        .Flags(BRASK_CLASS_ABSTRACT)
        .Field("onPingPonged", &Self::onPingPonged)
        .Field("onFinished", &Self::onFinished)
        .Field("method", &Self::method)
        .Field("style", &Self::style)
        .Field("animationCurve", &Self::animationCurve)
        .Field("ignoreTimeScale", &Self::ignoreTimeScale)
        .Field("delay", &Self::delay)
        .Field("duration", &Self::duration)
        .Field("steeperCurves", &Self::steeperCurves)
        .Field("tweenGroup", &Self::tweenGroup)
        .Field("eventReceiver", &Self::eventReceiver)
        .Field("callWhenFinished", &Self::callWhenFinished)
        .Field("pingPongCount", &Self::pingPongCount)
        .Field("mStarted", &Self::mStarted, BRASK_FIELD_PRIVATE)
        .Field("mStartTime", &Self::mStartTime, BRASK_FIELD_PRIVATE)
        .Field("mDuration", &Self::mDuration, BRASK_FIELD_PRIVATE)
        .Field("mAmountPerDelta", &Self::mAmountPerDelta, BRASK_FIELD_PRIVATE)
        .Field("mFactor", &Self::mFactor, BRASK_FIELD_PRIVATE)
        .Field("mPingPongedCount", &Self::mPingPongedCount, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_amountPerDelta", &Self::get_amountPerDelta)
        .Method("get_tweenFactor", &Self::get_tweenFactor)
        .Method("set_tweenFactor", &Self::set_tweenFactor)
        .Method("get_direction", &Self::get_direction)
        .Method("get_isPingPongFinished", &Self::get_isPingPongFinished)
        .Method("Sample", &Self::Sample)
        .Method("Play", &Self::Play)
        .Method("Toggle", &Self::Toggle)
        .Method("Reset", &Self::Reset)
        .Method("ResetAndStop", &Self::ResetAndStop)
        .Method("Initialize", &Self::Initialize)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnEnable", &Self::OnEnable)
        .Method("KeepForNextBegin", &Self::KeepForNextBegin)
        .Method("StartOfRearmed", &Self::StartOfRearmed)
        .Method("OnUpdate", &Self::OnUpdate);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUITweenerClasses()
{
    brask::ClassOf<UITweener>();
}
} // namespace zunda
