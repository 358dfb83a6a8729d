/*
 * Moves target by the difference between successive points where the pointer's ray meets a plane
 * fixed at the press. OnPress must come first, as it sets the plane, the last point and the bounds
 * that OnDrag works from. OnDrag moves the target and gathers momentum, and LateUpdate spends that
 * momentum after the release. When movement is restricted, the panel corrects the target during
 * the drag, at the release or while coasting, depending on dragEffect.
 */
#include "zunda/UIDragObject.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "zunda/SpringPosition.h"
#include "zunda/UICamera.h"
#include "zunda/UIPanel.h"
#include "zunda/ZundaMath.h"

BRASK_ENUM_REGISTER(zunda::UIDragObject::DragEffect)
{
    c.Name("", "UIDragObject+DragEffect").EnumOf<int32_t>();
}

namespace zunda
{
using KestoEngine::Mathf;

namespace
{
// Below this momentum length the target stops coasting.
constexpr float kRestingMomentum = 0.0001f;
// The springs' strengths: the momentum's decay, the wheel's fading.
constexpr float kDampenStrength = 9.0f;
constexpr float kScrollFade = 20.0f;
} // namespace

void UIDragObject::Ctor()
{
    scale = Vector3::one();
    dragEffect = DragEffect::MomentumAndSpring;
    momentumAmount = 35.0f;
}

// Switches the restriction off when no panel is found, so after this call restrictWithinPanel
// implies a panel to use.
void UIDragObject::FindPanel()
{
    mPanel = target != nullptr ? UIPanel::Find(target.Get(), false) : nullptr;
    if (mPanel == nullptr)
        restrictWithinPanel = false;
}

// A spring still running would pull against the drag. The target must not be null here; both
// callers check it first.
void UIDragObject::StopSpring()
{
    if (SpringPosition* sp = target->GetComponent<SpringPosition>(); brask::IsAlive(sp))
        sp->set_enabled(false);
}

void UIDragObject::OnPress(bool pressed)
{
    if (!get_enabled() || !get_gameObject()->get_activeInHierarchy() || target == nullptr)
        return;
    mPressed = pressed;
    if (pressed)
    {
        if (restrictWithinPanel && mPanel == nullptr)
            FindPanel();
        // Measured once at the press, relative to the panel; OnDrag then shifts these bounds along
        // with the target.
        if (restrictWithinPanel)
            mBounds = ZundaMath::CalculateRelativeWidgetBounds(mPanel->get_cachedTransform(), target.Get());
        mMomentum = Vector3::zero();
        mScroll = 0.0f;
        StopSpring();
        // The first drag offset is measured from the point that was hit, so the target does not
        // jump to the pointer.
        mLastPos = UICamera::lastHit.point();
        // The plane faces the panel, else the camera that saw the press (a press from no camera,
        // as a key's, drags in the plane facing the world's back).
        KestoEngine::Transform* facing = nullptr;
        if (mPanel != nullptr)
            facing = mPanel->get_cachedTransform();
        else if (UICamera::currentCamera != nullptr)
            facing = UICamera::currentCamera->get_transform();
        const KestoEngine::Quaternion rotation =
            facing != nullptr ? facing->get_rotation() : KestoEngine::Quaternion::identity();
        // The plane passes through the hit point. For an unrotated panel its normal is (0, 0, -1),
        // so dragging keeps the z of that point.
        mPlane = KestoEngine::Plane(rotation * Vector3::back(), mLastPos);
        return;
    }
    // Only MomentumAndSpring is corrected at the release, because the other effects are already
    // held inside during the drag.
    if (restrictWithinPanel && mPanel != nullptr && mPanel->get_clipping() != UIDrawCall::Clipping::None &&
        dragEffect == DragEffect::MomentumAndSpring)
        mPanel->ConstrainTargetToBounds(target.Get(), mBounds, false);
}

// The event's delta is ignored, since the movement is worked out from the touch position and the
// camera.
void UIDragObject::OnDrag(Vector2)
{
    if (!get_enabled() || !get_gameObject()->get_activeInHierarchy() || target == nullptr)
        return;
    UICamera::MouseOrTouch* touch = UICamera::currentTouch.Get();
    KestoEngine::Camera* cam = UICamera::currentCamera.Get();
    if (touch == nullptr || !brask::IsAlive(cam))
        return;
    touch->clickNotification = UICamera::ClickNotification::BasedOnDelta;
    const KestoEngine::Ray ray = cam->ScreenPointToRay(Vector3(touch->pos.x, touch->pos.y, 0.0f));
    float dist = 0.0f;
    // A ray that misses the plane moves nothing and leaves mLastPos alone, so the next hit makes
    // up the whole distance.
    if (!mPlane.Raycast(ray, dist))
        return;
    const Vector3 current = ray.GetPoint(dist);
    Vector3 offset = current - mLastPos;
    mLastPos = current;
    if (offset.x != 0.0f || offset.y != 0.0f)
    {
        // The scale applies along the target's own axes, hence the turn into local space and back.
        // For an unrotated target, an offset of (10, 4, 0) with scale (1, 0, 1) becomes (10, 0,
        // 0).
        offset = target->InverseTransformDirection(offset);
        offset = Vector3::Scale(offset, scale);
        offset = target->TransformDirection(offset);
    }
    // Blends two thirds of the way towards the increased momentum. With momentumAmount 35, an
    // offset of 10 from rest gives 10 * 0.35 * 0.67 = 2.345.
    if (dragEffect != DragEffect::None)
        mMomentum = Vector3::Lerp(mMomentum, mMomentum + offset * (momentumAmount * 0.01f), 0.67f);
    if (!restrictWithinPanel)
    {
        target->set_position(target->get_position() + offset);
        return;
    }
    const Vector3 before = target->get_localPosition();
    target->set_position(target->get_position() + offset);
    mBounds.set_center(mBounds.center() + (target->get_localPosition() - before));
    // None and Momentum are corrected on each drag, and meeting the edge drops the momentum so
    // that the target does not push on after the release. MomentumAndSpring may be dragged past
    // the edge.
    if (dragEffect != DragEffect::MomentumAndSpring && mPanel->get_clipping() != UIDrawCall::Clipping::None &&
        mPanel->ConstrainTargetToBounds(target.Get(), mBounds, true))
    {
        mMomentum = Vector3::zero();
        mScroll = 0.0f;
    }
}

void UIDragObject::OnScroll(float delta)
{
    if (!get_enabled() || !get_gameObject()->get_activeInHierarchy())
        return;
    // Turning the wheel the other way discards what is left instead of working it off: with 0.5
    // left, a delta of -0.1 and a factor of 1 gives -0.1, not 0.4.
    if (Mathf::Sign(mScroll) != Mathf::Sign(delta))
        mScroll = 0.0f;
    mScroll += delta * scrollWheelFactor;
}

void UIDragObject::LateUpdate()
{
    const float delta = UpdateRealTimeDelta();
    if (target == nullptr)
        return;
    if (mPressed)
    {
        StopSpring();
        mScroll = 0.0f;
    }
    else
    {
        // Added on each frame while the wheel value fades: a value of 1 with scale (1, 1, 1) adds
        // -0.05 per axis.
        mMomentum = mMomentum + scale * (mScroll * -0.05f);
        mScroll = ZundaMath::SpringLerp(mScroll, 0.0f, kScrollFade, delta);
        if (mMomentum.magnitude() > kRestingMomentum)
        {
            if (mPanel == nullptr)
                FindPanel();
            if (mPanel != nullptr)
            {
                // SpringDampen returns this frame's step and also reduces mMomentum itself.
                target->set_position(target->get_position() +
                                     ZundaMath::SpringDampen(mMomentum, kDampenStrength, delta));
                if (restrictWithinPanel && mPanel->get_clipping() != UIDrawCall::Clipping::None)
                {
                    mBounds = ZundaMath::CalculateRelativeWidgetBounds(mPanel->get_cachedTransform(), target.Get());
                    // No correction was needed, so a spring left from an earlier one is stopped
                    // before it moves the target further.
                    if (!mPanel->ConstrainTargetToBounds(target.Get(), mBounds, dragEffect == DragEffect::None))
                        StopSpring();
                }
                // Leaves here because the momentum has already decayed once in this frame.
                return;
            }
        }
        else
            mScroll = 0.0f;
    }
    // The momentum still decays while held or at rest.
    ZundaMath::SpringDampen(mMomentum, kDampenStrength, delta);
}

void UIDragObject::Register(brask::ClassBuilder<UIDragObject>& c)
{
    using Self = UIDragObject;
    c.Name("", "UIDragObject")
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
        .Constructor(&Self::Ctor)
        .Method("FindPanel", &Self::FindPanel)
        .Method("OnPress", &Self::OnPress)
        .Method("OnDrag", &Self::OnDrag)
        .Method("OnScroll", &Self::OnScroll)
        .Method("LateUpdate", &Self::LateUpdate);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIDragObjectClasses()
{
    brask::ClassOf<UIDragObject>();
}
} // namespace zunda
