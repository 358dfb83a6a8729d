#pragma once
// UITweener: the timing engine every tween shares. It moves a factor from 0 to 1 (or back) over
// its duration, eases it, passes it through its animation curve and hands the result to the
// concrete tween's OnUpdate; a Once tween calls its finish callbacks and stops at either end.
// Begin<T> starts (or restarts) the tween of class T on an object with one call.
#include <cstdint>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/math/AnimationCurve.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/IgnoreTimeScale.h"

namespace AnimationOrTween
{
enum class Direction : int32_t
{
    Reverse = -1,
    Toggle = 0,
    Forward = 1,
};
} // namespace AnimationOrTween

namespace zunda
{
class UITweener : public IgnoreTimeScale
{
    BRASK_CLASS(UITweener, IgnoreTimeScale)
public:
    enum class Method : int32_t
    {
        Linear = 0,
        EaseIn = 1,
        EaseOut = 2,
        EaseInOut = 3,
        BounceIn = 4,
        BounceOut = 5,
    };
    enum class Style : int32_t
    {
        Once = 0,
        Loop = 1,
        PingPong = 2,
        PingPongLimitedCount = 3,
    };
    // Called with the tween that finished (or bounced at its start value).
    class OnFinished : public System::MulticastDelegate
    {
        BRASK_CLASS(OnFinished, System::MulticastDelegate)
    public:
        void Invoke(UITweener* tween);
        // A delegate calling the named one-argument method of `target`.
        static OnFinished* Create(brask::Object* target, const char* methodName);
    };

    brask::Ref<OnFinished> onPingPonged;
    brask::Ref<OnFinished> onFinished;
    Method method;
    Style style;
    brask::Ref<KestoEngine::AnimationCurve> animationCurve;
    bool ignoreTimeScale;
    float delay;
    float duration;
    bool steeperCurves;
    int32_t tweenGroup;
    brask::Ref<KestoEngine::GameObject> eventReceiver;
    brask::Ref<brask::String> callWhenFinished;
    int32_t pingPongCount;
    bool mStarted;
    float mStartTime;
    float mDuration;
    float mAmountPerDelta;
    float mFactor;
    int32_t mPingPongedCount;

    void Ctor();

    // Factor change per second, recomputed when duration changed; always positive.
    float get_amountPerDelta();
    float get_tweenFactor() { return mFactor; }
    void set_tweenFactor(float value) { mFactor = value; }
    AnimationOrTween::Direction get_direction();
    bool get_isPingPongFinished();

    // Eases factor, passes it through the curve and applies it; mFactor stays as it is.
    void Sample(float factor, bool isFinished);
    // Plays from the current factor towards the end (forward) or the start value.
    void Play(bool forward);
    // Reverses a tween that has moved; plays one at its start value forward.
    void Toggle();
    // Back to the start of the current direction, applied at once; the enabled state is kept.
    void Reset();
    void ResetAndStop();
    // A clean, stopped tween for reuse: factor 0, forward, no finish callbacks.
    void Initialize();

    void Start();
    void Update();
    void OnDisable();

    // The concrete tween applies the eased factor to its target.
    virtual void OnUpdate(float factor, bool isFinished) {}

    // The tween T on go (added when missing), reset to its start and playing forward once over
    // `duration`, with a straight curve and no finish callbacks. A tween kept by KeepForNextBegin
    // starts again as a newly added one would.
    template <class T> static T* Begin(KestoEngine::GameObject* go, float duration)
    {
        T* comp = go->GetComponent<T>();
        if (comp == nullptr)
            comp = go->AddComponent<T>();
        else if (static_cast<UITweener*>(comp)->mKeptForBegin)
            static_cast<UITweener*>(comp)->Rearm();
        static_cast<UITweener*>(comp)->Restart(duration);
        return comp;
    }

    // Stops a finished tween that its owner is done with, in place of destroying it: the next
    // Begin of its class on the object takes it up with the settings of a new tween, its clock
    // starting afresh and its first step taken at the point of the frame where a new tween's Start
    // runs, so the object moves in the same frames as with a new tween (and nothing is allocated).
    void KeepForNextBegin();
    bool IsKeptForBegin() const { return mKeptForBegin; }
    // A re-armed tween's Start step, run by a delayed call at the point where the Start of a new
    // tween runs (or by its first Update, whichever comes first).
    void StartOfRearmed();

    // The straight line from (0, 0) to (1, 1) new tweens start with.
    static KestoEngine::AnimationCurve* NewDefaultCurve();

private:
    void Restart(float newDuration);
    // The settings and clock of a new tween, its Start step pending.
    void Rearm();
    void OnEnable() override;
    bool mKeptForBegin;
    bool mStartPending;
    // The default curve this tweener made last; a restart hands it back while it still is the
    // default line, so restarting makes no new curve.
    brask::Ref<KestoEngine::AnimationCurve> mOwnDefaultCurve;
    void Finish(bool limitReached);
};
} // namespace zunda
BRASK_ENUM(AnimationOrTween::Direction)
BRASK_ENUM(zunda::UITweener::Method)
BRASK_ENUM(zunda::UITweener::Style)
