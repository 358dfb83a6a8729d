/*
 * Turns input notifications on a button into playback, either of tweens on a target object or of
 * an animation clip. The notification handlers check that the component is enabled and that its
 * trigger matches, then call Play, which settles the direction and hands the finish callbacks to
 * whatever it started. UIButtonTween keeps the tweens it played in mTweens so that Update can
 * watch them and switch the target off, while UIButtonPlayAnimation passes that condition on to
 * ActiveAnimation. Until Start has run, OnEnable does nothing in either class.
 */
#include "zunda/UIButtonTween.h"

#include "scripting-api/animation/Animation.h"
#include "zunda/UICamera.h"
#include "zunda/ZundaTools.h"

BRASK_ENUM_REGISTER(AnimationOrTween::Trigger)
{
    c.Name("AnimationOrTween", "Trigger").EnumOf<int32_t>();
}

namespace zunda
{
namespace
{
using AnimationOrTween::Direction;
using AnimationOrTween::Trigger;

// Whether a trigger acts on a notification with a state: the plain trigger always, its True
// twin when the state is true, its False twin when it is false.
bool Acts(Trigger trigger, Trigger plain, Trigger whenTrue, Trigger whenFalse, bool state)
{
    // With trigger OnHoverTrue and a false state, the second test fails on the state and the third
    // on the trigger, so nothing plays; with plain OnHover both states act.
    return trigger == plain || (state && trigger == whenTrue) || (!state && trigger == whenFalse);
}

bool HasText(const brask::Ref<brask::String>& s)
{
    // Null and empty count alike as having no method to call.
    return s != nullptr && s->Length() > 0;
}
} // namespace

// ---- UIButtonTween ----------------------------------------------------------------------------

void UIButtonTween::Ctor()
{
    // A button nobody configures plays forward; this is the one default the constructor sets
    // itself.
    playDirection = Direction::Forward;
}

void UIButtonTween::Start()
{
    mStarted = true;
    // A button without a target plays its own tweens. Play falls back the same way, because a
    // notification may come before Start.
    if (!brask::IsAlive(tweenTarget.Get()))
        tweenTarget = get_gameObject();
}

void UIButtonTween::OnEnable()
{
    // The hover may have ended while the object was off, so the current state is asked for again.
    // Only a button last seen as hovered needs this; if it is no longer highlighted,
    // OnHover(false) runs and clears the flag.
    if (mStarted && mHighlighted)
        OnHover(UICamera::IsHighlighted(get_gameObject()));
}

void UIButtonTween::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    if (Acts(trigger, Trigger::OnHover, Trigger::OnHoverTrue, Trigger::OnHoverFalse, isOver))
        Play(isOver);
    // Recorded whatever the trigger is, since OnEnable reads it. A disabled component returns
    // earlier and keeps its old value.
    mHighlighted = isOver;
}

void UIButtonTween::OnPress(bool isPressed)
{
    // The state doubles as the direction: under the plain OnPress trigger a press plays forward
    // and a release plays back, before playDirection is applied.
    if (get_enabled() && Acts(trigger, Trigger::OnPress, Trigger::OnPressTrue, Trigger::OnPressFalse, isPressed))
        Play(isPressed);
}

void UIButtonTween::OnClick()
{
    // A click carries no state, so the request is for forward play and only playDirection can
    // change that.
    if (get_enabled() && trigger == Trigger::OnClick)
        Play(true);
}

void UIButtonTween::OnDoubleClick()
{
    if (get_enabled() && trigger == Trigger::OnDoubleClick)
        Play(true);
}

void UIButtonTween::OnSelect(bool isSelected)
{
    // Here the state only decides whether to play, not in which direction.
    if (get_enabled() && Acts(trigger, Trigger::OnSelect, Trigger::OnSelectTrue, Trigger::OnSelectFalse, isSelected))
        Play(true);
}

void UIButtonTween::OnActivate(bool isActive)
{
    if (get_enabled() &&
        Acts(trigger, Trigger::OnActivate, Trigger::OnActivateTrue, Trigger::OnActivateFalse, isActive))
        Play(isActive);
}

void UIButtonTween::Update()
{
    // Without a disable condition there is nothing to wait for, and a null mTweens means no play
    // is being watched.
    if (disableWhenFinished == DisableCondition::DoNotDisable || mTweens == nullptr)
        return;
    bool isFinished = true;
    bool properDirection = true;
    for (uintptr_t i = 0; i < mTweens->Length(); ++i)
    {
        UITweener* tw = mTweens->Data()[i].Get();
        // Play started this group only, so tweens of other groups on the same objects must not
        // hold up the finish.
        if (!brask::IsAlive(tw) || tw->tweenGroup != tweenGroup)
            continue;
        // A tween that is still enabled is still running, and one of them is enough to wait for
        // another frame.
        if (tw->get_enabled())
        {
            isFinished = false;
            break;
        }
        // The two enums are compared by number, so the disable conditions must keep the values of
        // the directions they stand for. One tween that ended in another direction keeps the
        // target on.
        if (static_cast<int32_t>(tw->get_direction()) != static_cast<int32_t>(disableWhenFinished))
            properDirection = false;
    }
    if (!isFinished)
        return;
    if (properDirection && brask::IsAlive(tweenTarget.Get()))
        ZundaTools::SetActive(tweenTarget.Get(), false);
    // The watch ends even when the direction did not match; the next Play starts a new one.
    mTweens = nullptr;
}

void UIButtonTween::Play(bool forward)
{
    KestoEngine::GameObject* go = brask::IsAlive(tweenTarget.Get()) ? tweenTarget.Get() : get_gameObject();
    if (!ZundaTools::GetActive(go))
    {
        // Returning here leaves mTweens as it was, so the watch on an earlier play goes on.
        if (ifDisabledOnPlay != EnableCondition::EnableThenPlay)
            return;
        ZundaTools::SetActive(go, true);
    }
    // The array holds the tweens of every group found, which is why the loop below and the one in
    // Update both filter by tweenGroup.
    mTweens = includeChildren ? go->GetComponentsInChildren<UITweener>(true) : go->GetComponents<UITweener>();
    if (mTweens->Length() == 0)
    {
        // With nothing to play the target counts as finished at once, whatever the direction.
        if (disableWhenFinished != DisableCondition::DoNotDisable && brask::IsAlive(tweenTarget.Get()))
            ZundaTools::SetActive(tweenTarget.Get(), false);
        return;
    }
    bool activated = false;
    // Reverse swaps the request, so a release, which asks for false, plays forward. Toggle takes
    // no notice of it.
    if (playDirection == Direction::Reverse)
        forward = !forward;
    for (uintptr_t i = 0; i < mTweens->Length(); ++i)
    {
        UITweener* tw = mTweens->Data()[i].Get();
        if (!brask::IsAlive(tw) || tw->tweenGroup != tweenGroup)
            continue;
        if (!activated && !ZundaTools::GetActive(go))
        {
            activated = true;
            ZundaTools::SetActive(go, true);
        }
        if (playDirection == Direction::Toggle)
            tw->Toggle();
        else
            tw->Play(forward);
        // Comes after the direction is chosen, so a reset that depends on the direction works from
        // the new one.
        if (resetOnPlay)
            tw->Reset();
        // The delegate is replaced even by null, but the receiver only when object and method name
        // are both usable; otherwise the tween keeps the receiver it had.
        tw->onFinished = onFinished;
        if (brask::IsAlive(eventReceiver.Get()) && HasText(callWhenFinished))
        {
            tw->eventReceiver = eventReceiver;
            tw->callWhenFinished = callWhenFinished;
        }
    }
}

// ---- UIButtonPlayAnimation --------------------------------------------------------------------

void UIButtonPlayAnimation::Ctor()
{
    playDirection = Direction::Forward;
}

void UIButtonPlayAnimation::OnEnable()
{
    // Same refresh as in UIButtonTween: only a button last seen as hovered asks again.
    if (mStarted && mHighlighted)
        OnHover(UICamera::IsHighlighted(get_gameObject()));
}

void UIButtonPlayAnimation::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    if (Acts(trigger, Trigger::OnHover, Trigger::OnHoverTrue, Trigger::OnHoverFalse, isOver))
        Play(isOver);
    mHighlighted = isOver;
}

void UIButtonPlayAnimation::OnPress(bool isPressed)
{
    if (get_enabled() && Acts(trigger, Trigger::OnPress, Trigger::OnPressTrue, Trigger::OnPressFalse, isPressed))
        Play(isPressed);
}

void UIButtonPlayAnimation::OnClick()
{
    if (get_enabled() && trigger == Trigger::OnClick)
        Play(true);
}

void UIButtonPlayAnimation::OnDoubleClick()
{
    if (get_enabled() && trigger == Trigger::OnDoubleClick)
        Play(true);
}

void UIButtonPlayAnimation::OnSelect(bool isSelected)
{
    if (get_enabled() && Acts(trigger, Trigger::OnSelect, Trigger::OnSelectTrue, Trigger::OnSelectFalse, isSelected))
        Play(true);
}

void UIButtonPlayAnimation::OnActivate(bool isActive)
{
    if (get_enabled() &&
        Acts(trigger, Trigger::OnActivate, Trigger::OnActivateTrue, Trigger::OnActivateFalse, isActive))
        Play(isActive);
}

void UIButtonPlayAnimation::Play(bool forward)
{
    // The lookup result is kept, and repeated only when the target is missing or destroyed. If the
    // object and its children have no animation, Play does nothing.
    if (!brask::IsAlive(target.Get()))
        target = get_gameObject()->GetComponentInChildren<KestoEngine::Animation>();
    if (!brask::IsAlive(target.Get()))
        return;
    // Happens before the clip starts, so the OnSelect message for losing the selection goes out
    // first.
    if (clearSelection && brask::ReferencesEqual(UICamera::get_selectedObject(), get_gameObject()))
        UICamera::set_selectedObject(nullptr);
    // Negating the number swaps two directions only if their values are opposite, as 1 and -1 are;
    // a direction numbered 0 stays itself.
    const Direction dir = forward ? playDirection : static_cast<Direction>(-static_cast<int32_t>(playDirection));
    ActiveAnimation* anim =
        ActiveAnimation::Play(target.Get(), clipName.Get(), dir, ifDisabledOnPlay, disableWhenFinished);
    // A null result leaves no player to set up.
    if (anim == nullptr)
        return;
    if (resetOnPlay)
        anim->Reset();
    anim->onFinished = onFinished;
    if (brask::IsAlive(eventReceiver.Get()) && HasText(callWhenFinished))
    {
        anim->eventReceiver = eventReceiver;
        anim->callWhenFinished = callWhenFinished;
    }
    else
    {
        // Unlike the tween version, this clears the receiver, so one left by an earlier play is
        // not called for this one.
        anim->eventReceiver = nullptr;
    }
}

// ---- Registration -----------------------------------------------------------------------------

void UIButtonTween::Register(brask::ClassBuilder<UIButtonTween>& c)
{
    using Self = UIButtonTween;
    // UICamera sends its messages by name, so the handler names given here must match its message
    // texts exactly.
    c.Name("", "UIButtonTween")
        .Field("tweenTarget", &Self::tweenTarget)
        .Field("tweenGroup", &Self::tweenGroup)
        .Field("trigger", &Self::trigger)
        .Field("playDirection", &Self::playDirection)
        .Field("resetOnPlay", &Self::resetOnPlay)
        .Field("ifDisabledOnPlay", &Self::ifDisabledOnPlay)
        .Field("disableWhenFinished", &Self::disableWhenFinished)
        .Field("includeChildren", &Self::includeChildren)
        .Field("eventReceiver", &Self::eventReceiver)
        .Field("callWhenFinished", &Self::callWhenFinished)
        .Field("onFinished", &Self::onFinished)
        .Field("mTweens", &Self::mTweens, BRASK_FIELD_PRIVATE)
        .Field("mStarted", &Self::mStarted, BRASK_FIELD_PRIVATE)
        .Field("mHighlighted", &Self::mHighlighted, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Start", &Self::Start)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnHover", &Self::OnHover)
        .Method("OnPress", &Self::OnPress)
        .Method("OnClick", &Self::OnClick)
        .Method("OnDoubleClick", &Self::OnDoubleClick)
        .Method("OnSelect", &Self::OnSelect)
        .Method("OnActivate", &Self::OnActivate)
        .Method("Update", &Self::Update)
        .Method("Play", &Self::Play);
}

void UIButtonPlayAnimation::Register(brask::ClassBuilder<UIButtonPlayAnimation>& c)
{
    using Self = UIButtonPlayAnimation;
    c.Name("", "UIButtonPlayAnimation")
        .Field("target", &Self::target)
        .Field("clipName", &Self::clipName)
        .Field("trigger", &Self::trigger)
        .Field("playDirection", &Self::playDirection)
        .Field("resetOnPlay", &Self::resetOnPlay)
        .Field("clearSelection", &Self::clearSelection)
        .Field("ifDisabledOnPlay", &Self::ifDisabledOnPlay)
        .Field("disableWhenFinished", &Self::disableWhenFinished)
        .Field("eventReceiver", &Self::eventReceiver)
        .Field("callWhenFinished", &Self::callWhenFinished)
        .Field("onFinished", &Self::onFinished)
        .Field("mStarted", &Self::mStarted, BRASK_FIELD_PRIVATE)
        .Field("mHighlighted", &Self::mHighlighted, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Start", &Self::Start)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnHover", &Self::OnHover)
        .Method("OnPress", &Self::OnPress)
        .Method("OnClick", &Self::OnClick)
        .Method("OnDoubleClick", &Self::OnDoubleClick)
        .Method("OnSelect", &Self::OnSelect)
        .Method("OnActivate", &Self::OnActivate)
        .Method("Play", &Self::Play);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIButtonTweenClasses()
{
    brask::ClassOf<UIButtonTween>();
    brask::ClassOf<UIButtonPlayAnimation>();
}
} // namespace zunda
