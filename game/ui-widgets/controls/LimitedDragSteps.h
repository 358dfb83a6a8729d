#pragma once
// The steps the two limited drag objects share (UIDragObjectLimit, UIDragObjectLimited): the press
// plane, the finger's offset on it, the rectangle clamp, the coasting after release and the wheel.
// Templates over the component, which names its fields as both classes do.
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/math/Vector.h"
#include "scripting-api/rendering/Camera.h"
#include "zunda/SpringPosition.h"
#include "zunda/UICamera.h"
#include "zunda/UIPanel.h"
#include "zunda/ZundaMath.h"

namespace game::limiteddrag
{
// Below this momentum length the target stops coasting.
constexpr float kRestingMomentum = 0.0001f;
// The springs' strengths: the momentum's decay, the wheel's fading.
constexpr float kDampenStrength = 9.0f;
constexpr float kScrollFade = 20.0f;

template <class D> bool Guard(D& d)
{
    return d.get_enabled() && d.get_gameObject()->get_activeInHierarchy() && d.target != nullptr;
}

inline void StopSpring(KestoEngine::Transform* target)
{
    if (zunda::SpringPosition* sp = target->GetComponent<zunda::SpringPosition>(); brask::IsAlive(sp))
        sp->set_enabled(false);
}

// The press: momentum and wheel cleared, the spring stopped, the plane through the hit point
// facing the panel (else the camera that saw the press).
template <class D> void Press(D& d)
{
    d.mPressed = true;
    d.mMomentum = KestoEngine::Vector3::zero();
    d.mScroll = 0.0f;
    StopSpring(d.target.Get());
    d.mLastPos = zunda::UICamera::lastHit.point();
    KestoEngine::Transform* facing = nullptr;
    if (d.mPanel != nullptr)
        facing = d.mPanel->get_cachedTransform();
    else if (zunda::UICamera::currentCamera != nullptr)
        facing = zunda::UICamera::currentCamera->get_transform();
    const KestoEngine::Quaternion rotation =
        facing != nullptr ? facing->get_rotation() : KestoEngine::Quaternion::identity();
    d.mPlane = KestoEngine::Plane(rotation * KestoEngine::Vector3::back(), d.mLastPos);
}

// The finger's move on the press plane since the last drag, in world units scaled per axis in the
// target's local axes; false when the ray misses the plane (or no touch is current).
template <class D> bool DragOffset(D& d, KestoEngine::Vector3& offset)
{
    zunda::UICamera::MouseOrTouch* touch = zunda::UICamera::currentTouch.Get();
    KestoEngine::Camera* cam = zunda::UICamera::currentCamera.Get();
    if (touch == nullptr || !brask::IsAlive(cam))
        return false;
    touch->clickNotification = zunda::UICamera::ClickNotification::BasedOnDelta;
    const KestoEngine::Ray ray = cam->ScreenPointToRay(KestoEngine::Vector3(touch->pos.x, touch->pos.y, 0.0f));
    float dist = 0.0f;
    if (!d.mPlane.Raycast(ray, dist))
        return false;
    const KestoEngine::Vector3 current = ray.GetPoint(dist);
    offset = current - d.mLastPos;
    d.mLastPos = current;
    if (offset.x != 0.0f || offset.y != 0.0f)
    {
        offset = d.target->InverseTransformDirection(offset);
        offset = KestoEngine::Vector3::Scale(offset, d.scale);
        offset = d.target->TransformDirection(offset);
    }
    return true;
}

template <class D> void AddMomentum(D& d, KestoEngine::Vector3 offset)
{
    if (d.dragEffect != D::DragEffect::None)
        d.mMomentum = KestoEngine::Vector3::Lerp(d.mMomentum, d.mMomentum + offset * (0.01f * d.momentumAmount), 0.67f);
}

// Each clamp also gives the position that limit's z.
template <class D> void SetLimitedRect(D& d)
{
    if (d.target == nullptr)
        return;
    KestoEngine::Vector3 p = d.target->get_localPosition();
    const KestoEngine::Vector3 lo = d.LimitStartPos;
    const KestoEngine::Vector3 hi = d.LimitEndPos;
    if (p.x > hi.x)
        p = KestoEngine::Vector3(hi.x, p.y, hi.z);
    if (p.y > hi.y)
        p = KestoEngine::Vector3(p.x, hi.y, hi.z);
    if (p.x < lo.x)
        p = KestoEngine::Vector3(lo.x, p.y, lo.z);
    if (p.y < lo.y)
        p = KestoEngine::Vector3(p.x, lo.y, lo.z);
    d.target->set_localPosition(p);
}

// After the release the momentum carries the target (inside a panel only), clamped to the
// rectangle; while held, or at rest, it only decays.
template <class D> void LateUpdate(D& d)
{
    const float delta = d.UpdateRealTimeDelta();
    if (d.target == nullptr)
        return;
    if (d.mPressed)
    {
        StopSpring(d.target.Get());
        d.mScroll = 0.0f;
    }
    else
    {
        d.mMomentum = d.mMomentum + d.scale * (d.mScroll * -0.05f);
        d.mScroll = zunda::ZundaMath::SpringLerp(d.mScroll, 0.0f, kScrollFade, delta);
        if (d.mMomentum.magnitude() > kRestingMomentum)
        {
            if (d.mPanel == nullptr)
                d.FindPanel();
            if (d.mPanel != nullptr)
            {
                d.target->set_position(d.target->get_position() +
                                       zunda::ZundaMath::SpringDampen(d.mMomentum, kDampenStrength, delta));
                SetLimitedRect(d);
                return;
            }
        }
        else
            d.mScroll = 0.0f;
    }
    zunda::ZundaMath::SpringDampen(d.mMomentum, kDampenStrength, delta);
}

template <class D> void Scroll(D& d, float delta)
{
    if (!d.get_enabled() || !d.get_gameObject()->get_activeInHierarchy())
        return;
    if (KestoEngine::Mathf::Sign(d.mScroll) != KestoEngine::Mathf::Sign(delta))
        d.mScroll = 0.0f;
    d.mScroll += delta * d.scrollWheelFactor;
}
} // namespace game::limiteddrag
