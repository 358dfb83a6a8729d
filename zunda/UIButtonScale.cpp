/*
 * Moves, turns or scales a target while its button is hovered or pressed, with one class for each
 * kind of change and the same flow in all three. Start stores the target's rest pose, and the
 * handlers compute each goal from that stored pose, not from the current one, so interrupted or
 * repeated tweens do not add up. The pose must therefore be taken before the first tween moves the
 * target, which is why the handlers run Start themselves if an event comes first.
 */
#include "zunda/UIButtonScale.h"

#include "zunda/TweenPosition.h"
#include "zunda/TweenRotation.h"
#include "zunda/TweenScale.h"
#include "zunda/UICamera.h"

namespace zunda
{
namespace
{
using KestoEngine::Quaternion;
using KestoEngine::Vector3;

// Multiplies axis by axis: a rest scale of (2, 2, 1) with a hover factor of 1.1 on each axis gives
// (2.2, 2.2, 1.1).
Vector3 Scaled(Vector3 a, Vector3 b)
{
    return Vector3(a.x * b.x, a.y * b.y, a.z * b.z);
}

// The tween of the button's kind on its target, started towards `value` with ease-in-out.
template <class Tween, class Value> void TweenTo(KestoEngine::Transform* target, float duration, Value value)
{
    // The easing is set on the tween that Begin returns, so it comes after the start. Value has to
    // suit the tween: a Vector3 for position and scale, a Quaternion for rotation.
    Tween::Begin(target->get_gameObject(), duration, value)->method = UITweener::Method::EaseInOut;
}
} // namespace

// ---- UIButtonOffset ---------------------------------------------------------------------------

void UIButtonOffset::Ctor()
{
    // An offset added to the rest position: a target resting at (10, 20, 0) goes to (12, 18, 0)
    // when pressed.
    pressed = Vector3(2.0f, -2.0f, 0.0f);
    duration = 0.2f;
}

void UIButtonOffset::Start()
{
    // Handlers may have run Start already. A second pass would store a position in mid-tween as
    // the rest position.
    if (mStarted)
        return;
    mStarted = true;
    if (!brask::IsAlive(tweenTarget.Get()))
        tweenTarget = get_transform();
    mPos = tweenTarget->get_localPosition();
}

void UIButtonOffset::OnEnable()
{
    // The pointer may have moved while the component was disabled and OnHover was ignoring events,
    // so the present state is asked for and replayed.
    if (mStarted && mHighlighted)
        OnHover(UICamera::IsHighlighted(get_gameObject()));
}

void UIButtonOffset::OnDisable()
{
    if (mStarted && brask::IsAlive(tweenTarget.Get()))
    {
        TweenPosition* tc = tweenTarget->get_gameObject()->GetComponent<TweenPosition>();
        if (tc != nullptr)
        {
            // Puts the target back without easing and stops the tween, so a disabled button is not
            // left shifted.
            tc->set_position(mPos);
            tc->set_enabled(false);
        }
    }
}

void UIButtonOffset::OnPress(bool isPressed)
{
    if (!get_enabled())
        return;
    if (!mStarted)
        Start();
    // The offsets replace each other: a pressed button sits at mPos + pressed even when hovered,
    // and a release returns it to mPos + hover if it is still highlighted.
    TweenTo<TweenPosition>(tweenTarget.Get(), duration,
                           isPressed ? mPos + pressed
                                     : (UICamera::IsHighlighted(get_gameObject()) ? mPos + hover : mPos));
}

void UIButtonOffset::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    if (!mStarted)
        Start();
    TweenTo<TweenPosition>(tweenTarget.Get(), duration, isOver ? mPos + hover : mPos);
    // Kept for OnEnable, which replays a hover only if one was recorded.
    mHighlighted = isOver;
}

// ---- UIButtonRotation -------------------------------------------------------------------------

void UIButtonRotation::Ctor()
{
    duration = 0.2f;
    // A valid rotation to hold until Start reads the real one.
    mRot = Quaternion::identity();
}

void UIButtonRotation::Start()
{
    if (mStarted)
        return;
    mStarted = true;
    if (!brask::IsAlive(tweenTarget.Get()))
        tweenTarget = get_transform();
    // Read after the target is settled, since without a live one the button turns its own
    // transform.
    mRot = tweenTarget->get_localRotation();
}

void UIButtonRotation::OnEnable()
{
    if (mStarted && mHighlighted)
        OnHover(UICamera::IsHighlighted(get_gameObject()));
}

void UIButtonRotation::OnDisable()
{
    if (mStarted && brask::IsAlive(tweenTarget.Get()))
    {
        TweenRotation* tc = tweenTarget->get_gameObject()->GetComponent<TweenRotation>();
        if (tc != nullptr)
        {
            // As with the offset, the rest rotation is restored at once, with no tween left
            // running.
            tc->set_rotation(mRot);
            tc->set_enabled(false);
        }
    }
}

void UIButtonRotation::OnPress(bool isPressed)
{
    if (!get_enabled())
        return;
    if (!mStarted)
        Start();
    // Starts from the rest rotation, which remains the goal when the button is neither pressed nor
    // highlighted. Quaternion products depend on order: with the offset on the right, the turn is
    // made about the target's own axes.
    Quaternion target = mRot;
    if (isPressed)
        target = mRot * Quaternion::Euler(pressed);
    else if (UICamera::IsHighlighted(get_gameObject()))
        target = mRot * Quaternion::Euler(hover);
    TweenTo<TweenRotation>(tweenTarget.Get(), duration, target);
}

void UIButtonRotation::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    if (!mStarted)
        Start();
    TweenTo<TweenRotation>(tweenTarget.Get(), duration, isOver ? mRot * Quaternion::Euler(hover) : mRot);
    mHighlighted = isOver;
}

// ---- UIButtonScale ----------------------------------------------------------------------------

void UIButtonScale::Ctor()
{
    // Factors on the rest scale, not absolute sizes. Pressed lies between rest and hover, so
    // pressing a hovered button shrinks it from 1.1 to 1.05 times its rest size.
    hover = Vector3(1.1f, 1.1f, 1.1f);
    pressed = Vector3(1.05f, 1.05f, 1.05f);
    duration = 0.2f;
}

void UIButtonScale::Start()
{
    if (mStarted)
        return;
    mStarted = true;
    if (!brask::IsAlive(tweenTarget.Get()))
        tweenTarget = get_transform();
    // The factors are applied to this value each time, so a target authored at scale 2 hovers at
    // 2.2 however often the pointer returns.
    mScale = tweenTarget->get_localScale();
}

void UIButtonScale::OnEnable()
{
    if (mStarted && mHighlighted)
        OnHover(UICamera::IsHighlighted(get_gameObject()));
}

void UIButtonScale::OnDisable()
{
    if (mStarted && brask::IsAlive(tweenTarget.Get()))
    {
        TweenScale* tc = tweenTarget->get_gameObject()->GetComponent<TweenScale>();
        if (tc != nullptr)
        {
            // Back to the rest scale in one step; mHighlighted survives for the next OnEnable.
            tc->set_scale(mScale);
            tc->set_enabled(false);
        }
    }
}

void UIButtonScale::OnPress(bool isPressed)
{
    if (!get_enabled())
        return;
    if (!mStarted)
        Start();
    // Pressed is tested before the highlight, so the hover factor matters only on release.
    TweenTo<TweenScale>(tweenTarget.Get(), duration,
                        isPressed ? Scaled(mScale, pressed)
                                  : (UICamera::IsHighlighted(get_gameObject()) ? Scaled(mScale, hover) : mScale));
}

void UIButtonScale::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    if (!mStarted)
        Start();
    TweenTo<TweenScale>(tweenTarget.Get(), duration, isOver ? Scaled(mScale, hover) : mScale);
    mHighlighted = isOver;
}

// ---- Registration -----------------------------------------------------------------------------

#define ZUNDA_STATE_BUTTON(Type, restField) \
    void Type::Register(brask::ClassBuilder<Type>& c) \
    { \
        c.Name("", #Type) \
            .Field("tweenTarget", &Type::tweenTarget) \
            .Field("hover", &Type::hover) \
            .Field("pressed", &Type::pressed) \
            .Field("duration", &Type::duration) \
            .Field(#restField, &Type::restField, BRASK_FIELD_PRIVATE) \
            .Field("mStarted", &Type::mStarted, BRASK_FIELD_PRIVATE) \
            .Field("mHighlighted", &Type::mHighlighted, BRASK_FIELD_PRIVATE) \
            .Constructor(&Type::Ctor) \
            .Method("Start", &Type::Start) \
            .Method("OnEnable", &Type::OnEnable) \
            .Method("OnDisable", &Type::OnDisable) \
            .Method("OnPress", &Type::OnPress) \
            .Method("OnHover", &Type::OnHover); \
    }
// Each line defines the Register method of one class. The rest field is passed by name because it
// differs in name and type, and its spelling also becomes the registered field name, so renaming
// the member renames the script field.
ZUNDA_STATE_BUTTON(UIButtonOffset, mPos)
ZUNDA_STATE_BUTTON(UIButtonRotation, mRot)
ZUNDA_STATE_BUTTON(UIButtonScale, mScale)
#undef ZUNDA_STATE_BUTTON
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIButtonScaleClasses()
{
    // A class added through the macro above needs its own line here as well.
    brask::ClassOf<UIButtonOffset>();
    brask::ClassOf<UIButtonRotation>();
    brask::ClassOf<UIButtonScale>();
}
} // namespace zunda
