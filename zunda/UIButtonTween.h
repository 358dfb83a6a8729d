/*
 * Declares two components that share one pattern: a notification handler compares its event with
 * trigger and, on a match, calls Play with a direction. Settings are public fields, while the
 * members starting with m carry state between calls. UIButtonTween has an Update because it
 * watches its own tweens for the end; UIButtonPlayAnimation has none and leaves that to
 * ActiveAnimation.
 */
#pragma once
// The two trigger buttons that play things: UIButtonTween plays the tweens of a target (one
// group of them) and UIButtonPlayAnimation plays an animation clip through the animation player,
// each on a configurable trigger and direction, optionally switching the target off once done.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/ActiveAnimation.h"
#include "zunda/UITweener.h"

namespace KestoEngine
{
class Animation;
}

namespace AnimationOrTween
{
// The notification a trigger button acts on.
enum class Trigger : int32_t
{
    // The plain, True and False members of one notification are not evenly spaced (OnHover is 1,
    // its twins 3 and 4; OnActivate is 7, its twins 8 and 9), so code must name all three rather
    // than compute one from another.
    OnClick = 0,
    OnHover = 1,
    OnPress = 2,
    OnHoverTrue = 3,
    OnHoverFalse = 4,
    OnPressTrue = 5,
    OnPressFalse = 6,
    OnActivate = 7,
    OnActivateTrue = 8,
    OnActivateFalse = 9,
    OnDoubleClick = 10,
    OnSelect = 11,
    OnSelectTrue = 12,
    OnSelectFalse = 13,
};
} // namespace AnimationOrTween

namespace zunda
{
class UIButtonTween : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIButtonTween, KestoEngine::ZedaDurerurod)
public:
    using Trigger = AnimationOrTween::Trigger;
    using Direction = AnimationOrTween::Direction;
    using EnableCondition = AnimationOrTween::EnableCondition;
    using DisableCondition = AnimationOrTween::DisableCondition;
    using TweenArray = brask::Array<brask::Ref<UITweener>>;

    brask::Ref<KestoEngine::GameObject> tweenTarget;
    // Only tweens with this same group number are played and waited for.
    int32_t tweenGroup;
    Trigger trigger;
    Direction playDirection;
    bool resetOnPlay;
    EnableCondition ifDisabledOnPlay;
    // Compared by number with the direction each tween ended in.
    DisableCondition disableWhenFinished;
    bool includeChildren;
    brask::Ref<KestoEngine::GameObject> eventReceiver;
    brask::Ref<brask::String> callWhenFinished;
    brask::Ref<UITweener::OnFinished> onFinished;
    // Tweens found by the last Play; Update sets it to null once they have ended and the disable
    // condition has been dealt with.
    brask::Ref<TweenArray> mTweens;
    bool mStarted;
    // Last hover state received while enabled; OnEnable uses it to decide whether to ask UICamera
    // again.
    bool mHighlighted;

    void Ctor();
    void Start();
    void OnEnable();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnClick();
    void OnDoubleClick();
    void OnSelect(bool isSelected);
    void OnActivate(bool isActive);
    void Update();
    void Play(bool forward);
};

class UIButtonPlayAnimation : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIButtonPlayAnimation, KestoEngine::ZedaDurerurod)
public:
    using Trigger = AnimationOrTween::Trigger;
    using Direction = AnimationOrTween::Direction;
    using EnableCondition = AnimationOrTween::EnableCondition;
    using DisableCondition = AnimationOrTween::DisableCondition;

    // May be left unset: Play then searches this object and its children.
    brask::Ref<KestoEngine::Animation> target;
    brask::Ref<brask::String> clipName;
    Trigger trigger;
    Direction playDirection;
    bool resetOnPlay;
    bool clearSelection;
    EnableCondition ifDisabledOnPlay;
    DisableCondition disableWhenFinished;
    brask::Ref<KestoEngine::GameObject> eventReceiver;
    brask::Ref<brask::String> callWhenFinished;
    brask::Ref<ActiveAnimation::OnFinished> onFinished;
    bool mStarted;
    bool mHighlighted;

    void Ctor();
    // Only opens the way for OnEnable; the target is looked up later, in Play.
    void Start() { mStarted = true; }
    void OnEnable();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnClick();
    void OnDoubleClick();
    void OnSelect(bool isSelected);
    void OnActivate(bool isActive);
    void Play(bool forward);
};
} // namespace zunda
BRASK_ENUM(AnimationOrTween::Trigger)
