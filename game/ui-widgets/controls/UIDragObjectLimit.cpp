/*
 * Moves a target with the pointer and holds it within limits, either those of a rectangle or,
 * during the drag, those of a clipping panel. The handlers prepare and check, while the
 * limiteddrag helpers do the shared steps directly on this object's fields. A press must come
 * first, since it measures the bounds that OnDrag then shifts along. LateUpdate passes each frame
 * on to the same helpers.
 */
#include "game/ui-widgets/controls/UIDragObjectLimit.h"

#include "game/ui-widgets/controls/LimitedDragSteps.h"

// The plus sign follows the runtime's way of naming a type nested in another.
BRASK_ENUM_REGISTER(game::UIDragObjectLimit::DragEffect)
{
    c.Name("", "UIDragObjectLimit+DragEffect").EnumOf<int32_t>();
}

namespace game
{
void UIDragObjectLimit::Ctor()
{
    scale = Vector3::one();
    dragEffect = DragEffect::MomentumAndSpring;
    momentumAmount = 35.0f;
}

void UIDragObjectLimit::FindPanel()
{
    mPanel = target != nullptr ? zunda::UIPanel::Find(target.Get(), false) : nullptr;
    // With no panel found the restriction is dropped, so code behind a restrictWithinPanel test in
    // OnPress can use mPanel without a null check.
    if (mPanel == nullptr)
        restrictWithinPanel = false;
}

void UIDragObjectLimit::SetLimitedRect()
{
    limiteddrag::SetLimitedRect(*this);
}

void UIDragObjectLimit::OnPress(bool pressed)
{
    if (!limiteddrag::Guard(*this))
        return;
    if (!pressed)
    {
        // Cleared before the action runs, so the action already sees the drag as ended. The
        // momentum is left as it is.
        mPressed = false;
        if (ActionUnPress != nullptr)
            ActionUnPress->Invoke();
        return;
    }
    if (restrictWithinPanel && mPanel == nullptr)
        FindPanel();
    // Tested again because FindPanel may just have cleared the flag. The bounds are measured in
    // the panel's space.
    if (restrictWithinPanel)
        mBounds = zunda::ZundaMath::CalculateRelativeWidgetBounds(mPanel->get_cachedTransform(), target.Get());
    limiteddrag::Press(*this);
}

void UIDragObjectLimit::OnDrag(Vector2)
{
    if (!limiteddrag::Guard(*this))
        return;
    Vector3 offset;
    if (!limiteddrag::DragOffset(*this, offset))
        return;
    // The offset is added before any limit is applied, so momentum reflects the pointer's movement
    // and not the corrected one.
    limiteddrag::AddMomentum(*this, offset);
    if (!restrictWithinPanel)
    {
        target->set_position(target->get_position() + offset);
        SetLimitedRect();
        return;
    }
    // Inside a clipping panel the panel keeps the target in view; the rectangle waits for the
    // momentum moves after release.
    const Vector3 before = target->get_localPosition();
    target->set_position(target->get_position() + offset);
    // Shifted rather than measured anew: if the target's local x goes from 100 to 112, the centre
    // moves by 12 too.
    mBounds.set_center(mBounds.center() + (target->get_localPosition() - before));
    // MomentumAndSpring skips this immediate correction, so a drag with that effect may go past
    // the panel's edge.
    if (dragEffect != DragEffect::MomentumAndSpring && mPanel->get_clipping() != zunda::UIDrawCall::Clipping::None &&
        mPanel->ConstrainTargetToBounds(target.Get(), mBounds, true))
    {
        // Once the panel has pushed the target back, leftover speed would only drive it against
        // the edge again.
        mMomentum = Vector3::zero();
        mScroll = 0.0f;
    }
}

void UIDragObjectLimit::OnScroll(float delta)
{
    limiteddrag::Scroll(*this, delta);
}

void UIDragObjectLimit::LateUpdate()
{
    limiteddrag::LateUpdate(*this);
}

void UIDragObjectLimit::Register(brask::ClassBuilder<UIDragObjectLimit>& c)
{
    using Self = UIDragObjectLimit;
    // The fields marked private here are public in C++, which lets the limiteddrag helpers work on
    // them.
    c.Name("", "UIDragObjectLimit")
        .Field("target", &Self::target)
        .Field("scale", &Self::scale)
        .Field("scrollWheelFactor", &Self::scrollWheelFactor)
        .Field("restrictWithinPanel", &Self::restrictWithinPanel)
        .Field("dragEffect", &Self::dragEffect)
        .Field("momentumAmount", &Self::momentumAmount)
        .Field("mPlane", &Self::mPlane, BRASK_FIELD_PRIVATE)
        .Field("mLastPos", &Self::mLastPos, BRASK_FIELD_PRIVATE)
        .Field("mPanel", &Self::mPanel, BRASK_FIELD_PRIVATE)
        .Field("mPressed", &Self::mPressed, BRASK_FIELD_PRIVATE)
        .Field("mMomentum", &Self::mMomentum, BRASK_FIELD_PRIVATE)
        .Field("mScroll", &Self::mScroll, BRASK_FIELD_PRIVATE)
        .Field("mBounds", &Self::mBounds, BRASK_FIELD_PRIVATE)
        .Field("LimitStartPos", &Self::LimitStartPos)
        .Field("LimitEndPos", &Self::LimitEndPos)
        .Field("ActionUnPress", &Self::ActionUnPress)
        .Constructor(&Self::Ctor)
        .Method("FindPanel", &Self::FindPanel)
        .Method("SetLimitedRect", &Self::SetLimitedRect)
        .Method("OnPress", &Self::OnPress)
        .Method("OnDrag", &Self::OnDrag)
        .Method("OnScroll", &Self::OnScroll)
        .Method("LateUpdate", &Self::LateUpdate);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterUIDragObjectLimitClasses()
{
    brask::ClassOf<UIDragObjectLimit>();
}
} // namespace game
