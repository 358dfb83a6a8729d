/*
 * Pans a camera by moving its own transform against the drag, then lets it coast. Press clears the
 * motion and measures the content below rootForBounds, Drag moves the view and builds momentum,
 * and Update spends momentum and wheel input once released. All three can call ConstrainToBounds,
 * which brings the view back at once or by a spring. That method reads mBounds without refreshing
 * it, so the bounds must be measured beforehand.
 */
#include "zunda/UIDraggableCamera.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/services/Debug.h"
#include "zunda/SpringPosition.h"
#include "zunda/UICamera.h"
#include "zunda/UIRoot.h"
#include "zunda/ZundaMath.h"
#include "zunda/ZundaTools.h"

namespace zunda
{
using KestoEngine::Mathf;

namespace
{
// Below this momentum length the camera stops coasting.
constexpr float kCameraRestingMomentum = 0.01f;
constexpr float kCameraDampenStrength = 9.0f;
constexpr float kCameraScrollFade = 20.0f;
// The spring that brings the view back inside the bounds.
constexpr float kSpringStrength = 13.0f;
} // namespace

void UIDraggableCamera::Ctor()
{
    scale = Vector2(1.0f, 1.0f);
    dragEffect = UIDragObject::DragEffect::MomentumAndSpring;
    smoothDragStart = true;
    momentumAmount = 35.0f;
}

// A spring still running on this object would compete with the direct moves made by dragging and
// coasting.
void UIDraggableCamera::StopSpring()
{
    if (SpringPosition* sp = GetComponent<SpringPosition>(); brask::IsAlive(sp))
        sp->set_enabled(false);
}

void UIDraggableCamera::Awake()
{
    mCam = static_cast<KestoEngine::Camera*>(get_camera());
    mTrans = get_transform();
    if (rootForBounds == nullptr)
    {
        KestoEngine::Debug::LogError(
            brask::String::Concat(ZundaTools::GetHierarchy(get_gameObject()),
                                  brask::String::New(" needs the 'Root For Bounds' parameter to be set")),
            this);
        // A disabled component gets no Update, which measures the bounds through rootForBounds.
        set_enabled(false);
    }
}

void UIDraggableCamera::Start()
{
    // The root is optional; without one, Drag uses the delta unadjusted.
    mRoot = ZundaTools::FindInParents<UIRoot>(get_gameObject());
}

UIDraggableCamera::Vector3 UIDraggableCamera::CalculateConstrainOffset()
{
    // With nothing to stay within, the zero offset means that no correction is needed.
    if (rootForBounds == nullptr || rootForBounds->get_childCount() == 0 || mCam == nullptr)
        return Vector3::zero();
    // The camera's rect is in fractions of the screen, so it is multiplied up to pixels before the
    // conversion to world space. A rect from 0.5 to 1 across a screen 800 wide covers pixels 400
    // to 800.
    const KestoEngine::Rect rect = mCam->get_rect();
    const float width = static_cast<float>(KestoEngine::Screen::get_width());
    const float height = static_cast<float>(KestoEngine::Screen::get_height());
    const Vector3 bottomLeft = mCam->ScreenToWorldPoint(Vector3(rect.xMin() * width, rect.yMin() * height, 0.0f));
    const Vector3 topRight = mCam->ScreenToWorldPoint(Vector3(rect.xMax() * width, rect.yMax() * height, 0.0f));
    const Vector2 offset =
        ZundaMath::ConstrainRect(Vector2(mBounds.min().x, mBounds.min().y), Vector2(mBounds.max().x, mBounds.max().y),
                                 Vector2(bottomLeft.x, bottomLeft.y), Vector2(topRight.x, topRight.y));
    return Vector3(offset.x, offset.y, 0.0f);
}

// Returns true only when the view had to be corrected; Drag and Update use the result to decide
// whether to stop motion or a spring.
bool UIDraggableCamera::ConstrainToBounds(bool immediate)
{
    if (mTrans == nullptr || rootForBounds == nullptr)
        return false;
    const Vector3 offset = CalculateConstrainOffset();
    if (offset.magnitude() <= 0.0f)
        return false;
    // The offset is subtracted because the camera moves while the content stays in place.
    if (immediate)
        mTrans->set_position(mTrans->get_position() - offset);
    else
    {
        // The goal is a world position, so worldSpace must be set to match it. Ignoring the time
        // scale lets the view return even while the game's time is stopped.
        SpringPosition* sp = SpringPosition::Begin(get_gameObject(), mTrans->get_position() - offset, kSpringStrength);
        sp->ignoreTimeScale = true;
        sp->worldSpace = true;
    }
    return true;
}

void UIDraggableCamera::Press(bool isPressed)
{
    // Reset before the check on the root, so a smooth start also works when there are no bounds.
    if (isPressed)
        mDragStarted = false;
    if (rootForBounds == nullptr)
        return;
    // Without a root this is not reached, and mPressed stays as it was.
    mPressed = isPressed;
    if (isPressed)
    {
        mBounds = ZundaMath::CalculateAbsoluteWidgetBounds(rootForBounds.Get());
        mMomentum = Vector2::zero();
        mScroll = 0.0f;
        StopSpring();
    }
    else if (dragEffect == UIDragObject::DragEffect::MomentumAndSpring)
        ConstrainToBounds(false);
}

void UIDraggableCamera::Drag(Vector2 delta)
{
    // The first drag after a press only starts the drag, so the view does not jump.
    if (smoothDragStart && !mDragStarted)
    {
        mDragStarted = true;
        return;
    }
    if (UICamera::MouseOrTouch* touch = UICamera::currentTouch.Get(); touch != nullptr)
        touch->clickNotification = UICamera::ClickNotification::BasedOnDelta;
    // Scales the delta by the root's pixel size: an adjustment of 2 turns (10, 0) into (20, 0).
    if (mRoot != nullptr)
        delta = delta * mRoot->get_pixelSizeAdjustment();
    // Negated so that the content appears to follow the pointer: with scale (1, 1), a delta of
    // (20, 0) moves the camera by (-20, 0).
    const Vector2 offset = Vector2::Scale(delta, Vector2(-scale.x, -scale.y));
    mTrans->set_localPosition(mTrans->get_localPosition() + Vector3(offset.x, offset.y, 0.0f));
    // Gathered whatever the effect. With momentumAmount 35, an offset of -20 from rest gives -20 *
    // 0.35 * 0.67 = -4.69.
    mMomentum = Vector2::Lerp(mMomentum, mMomentum + offset * (momentumAmount * 0.01f), 0.67f);
    // Correcting at once during the drag also ends the motion, so the view does not coast against
    // the edge.
    if (dragEffect != UIDragObject::DragEffect::MomentumAndSpring && ConstrainToBounds(true))
    {
        mMomentum = Vector2::zero();
        mScroll = 0.0f;
    }
}

void UIDraggableCamera::Scroll(float delta)
{
    if (!get_enabled() || !get_gameObject()->get_activeInHierarchy())
        return;
    // A reversed wheel starts afresh instead of first cancelling the remaining scroll.
    if (Mathf::Sign(mScroll) != Mathf::Sign(delta))
        mScroll = 0.0f;
    mScroll += delta * scrollWheelFactor;
}

void UIDraggableCamera::Update()
{
    const float delta = UpdateRealTimeDelta();
    if (mPressed)
    {
        // While held, the view belongs to the drag, so springs and wheel input are dropped on each
        // frame.
        StopSpring();
        mScroll = 0.0f;
    }
    else
    {
        // The wheel feeds the momentum on each frame until it fades: a value of 0.1 with scale (1,
        // 1) adds (2, 2).
        mMomentum = mMomentum + scale * (mScroll * 20.0f);
        mScroll = ZundaMath::SpringLerp(mScroll, 0.0f, kCameraScrollFade, delta);
        if (mMomentum.magnitude() > kCameraRestingMomentum)
        {
            // The call returns the distance for this frame and lowers mMomentum in place.
            const Vector2 step = ZundaMath::SpringDampen(mMomentum, kCameraDampenStrength, delta);
            mTrans->set_localPosition(mTrans->get_localPosition() + Vector3(step.x, step.y, 0.0f));
            // Measured again on each coasting frame, so the correction follows content that has
            // moved or changed size since the press.
            mBounds = ZundaMath::CalculateAbsoluteWidgetBounds(rootForBounds.Get());
            // Only None is corrected at once here; Momentum and MomentumAndSpring both use the
            // spring. A false result means the view is inside, so a spring still under way is
            // stopped.
            if (!ConstrainToBounds(dragEffect == UIDragObject::DragEffect::None))
                StopSpring();
            // Returning here keeps the momentum from decaying twice in one frame.
            return;
        }
        // Wheel input too weak to lift the momentum above the resting limit is dropped, not saved
        // up.
        mScroll = 0.0f;
    }
    // The momentum still decays while held or at rest.
    ZundaMath::SpringDampen(mMomentum, kCameraDampenStrength, delta);
}

void UIDraggableCamera::Register(brask::ClassBuilder<UIDraggableCamera>& c)
{
    using Self = UIDraggableCamera;
    c.Name("", "UIDraggableCamera")
        .Field("rootForBounds", &Self::rootForBounds)
        .Field("scale", &Self::scale)
        .Field("scrollWheelFactor", &Self::scrollWheelFactor)
        .Field("dragEffect", &Self::dragEffect)
        .Field("smoothDragStart", &Self::smoothDragStart)
        .Field("momentumAmount", &Self::momentumAmount)
        .Field("mCam", &Self::mCam, BRASK_FIELD_PRIVATE)
        .Field("mTrans", &Self::mTrans, BRASK_FIELD_PRIVATE)
        .Field("mPressed", &Self::mPressed, BRASK_FIELD_PRIVATE)
        .Field("mMomentum", &Self::mMomentum, BRASK_FIELD_PRIVATE)
        .Field("mBounds", &Self::mBounds, BRASK_FIELD_PRIVATE)
        .Field("mScroll", &Self::mScroll, BRASK_FIELD_PRIVATE)
        .Field("mRoot", &Self::mRoot, BRASK_FIELD_PRIVATE)
        .Field("mDragStarted", &Self::mDragStarted, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_currentMomentum", &Self::get_currentMomentum)
        .Method("set_currentMomentum", &Self::set_currentMomentum)
        .Method("CalculateConstrainOffset", &Self::CalculateConstrainOffset)
        .Method("ConstrainToBounds", &Self::ConstrainToBounds)
        .Method("Press", &Self::Press)
        .Method("Drag", &Self::Drag)
        .Method("Scroll", &Self::Scroll)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIDraggableCameraClasses()
{
    brask::ClassOf<UIDraggableCamera>();
}
} // namespace zunda
