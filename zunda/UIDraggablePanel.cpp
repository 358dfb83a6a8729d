/*
 * Moves a panel's content by changing its transform and shifting its clip rectangle by the
 * opposite amount, so the two must change together. Input arrives through PressAt, DragAt and
 * Scroll. A press sets the drag plane and start point that later drags measure against, and drags
 * move the content at once while building up momentum. LateUpdate then spends the momentum and
 * wheel input after the release, fades the scroll bars and puts the list to rest when nothing is
 * left to do. The content bounds are cached and shared by the limit checks, the bars and the
 * positioning, so a change of content must drop the cache first. Methods that change what
 * LateUpdate acts on call Wake before their work.
 */
#include "zunda/UIDraggablePanel.h"

#include "scripting-api/application/TimeAndRandom.h" // Time
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/input/Input.h" // Screen
#include "scripting-api/services/Application.h"
#include "scripting-api/physics/Physics.h"
#include "scripting-api/rendering/Camera.h"
#include "zunda/SpringPanel.h"
#include "zunda/UICamera.h"
#include "zunda/UIPanel.h"
#include "zunda/UIScrollBar.h"
#include "zunda/ZundaMath.h"
#include "zunda/ZundaTools.h"

// The plus sign in the registered name is the .NET notation for a type nested in another.
BRASK_ENUM_REGISTER(zunda::UIDraggablePanel::DragEffect)
{
    c.Name("", "UIDraggablePanel+DragEffect").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(zunda::UIDraggablePanel::ShowCondition)
{
    c.Name("", "UIDraggablePanel+ShowCondition").EnumOf<int32_t>();
}

namespace zunda
{
using KestoEngine::Mathf;
using Clipping = UIDrawCall::Clipping;

// The method is looked up by name with zero parameters, so the target's class must register it
// under exactly that name.
UIDraggablePanel::OnDragFinished* UIDraggablePanel::OnDragFinished::Create(brask::Object* target,
                                                                           const char* methodName)
{
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 0);
    return static_cast<OnDragFinished*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}

// mRestFrame has to start at -1, because Wake and RealTimeStep take any value from 0 up as a list
// at rest.
void UIDraggablePanel::Ctor()
{
    restrictWithinPanel = true;
    dragEffect = DragEffect::MomentumAndSpring;
    smoothDragStart = true;
    scale = Vector3(1, 1, 1);
    momentumAmount = 35.0f;
    iOSDragEmulation = true;
    showScrollBars = ShowCondition::OnlyIfNeeded;
    mDragID = kNoDrag;
    mRestFrame = -1;
}

// The bounds are measured relative to the panel's own transform, so moving the content leaves them
// valid; only a change among the widgets makes them stale. The flag is set before the measurement.
UIDraggablePanel::Bounds UIDraggablePanel::get_bounds()
{
    if (!mCalculatedBounds)
    {
        mCalculatedBounds = true;
        mBounds = ZundaMath::CalculateRelativeWidgetBounds(mTrans.Get(), mTrans.Get());
    }
    return mBounds;
}

// With soft clipping the fading border on both sides counts as content: a width of 300 with a
// softness of 10 gives 320, which overflows a clip width of 310. An exact fit does not count as
// overflow.
bool UIDraggablePanel::get_shouldMoveHorizontally()
{
    float size = get_bounds().size().x;
    if (mPanel->get_clipping() == Clipping::SoftClip)
        size += mPanel->get_clipSoftness().x * 2.0f;
    return size > mPanel->get_clipRange().z;
}

bool UIDraggablePanel::get_shouldMoveVertically()
{
    float size = get_bounds().size().y;
    if (mPanel->get_clipping() == Clipping::SoftClip)
        size += mPanel->get_clipSoftness().y * 2.0f;
    return size > mPanel->get_clipRange().w;
}

// Unless disableDragIfFits is set, the list is movable whatever its size. Otherwise one edge
// beyond the clip area on an axis with a nonzero scale is enough, so content that is small but
// off-centre can still be moved.
bool UIDraggablePanel::get_shouldMove()
{
    if (!disableDragIfFits)
        return true;
    // The panel is fetched here if Awake has not yet stored it.
    if (mPanel == nullptr)
        mPanel = GetComponent<UIPanel>();
    const Vector4 clip = mPanel->get_clipRange();
    const Bounds b = get_bounds();
    // A clip size of 0 stands for the screen: the whole screen width as the half extent.
    const float hx = clip.z == 0.0f ? static_cast<float>(KestoEngine::Screen::get_width()) : clip.z * 0.5f;
    const float hy = clip.w == 0.0f ? static_cast<float>(KestoEngine::Screen::get_height()) : clip.w * 0.5f;
    if (!Mathf::Approximately(scale.x, 0.0f))
    {
        if (b.min().x < clip.x - hx)
            return true;
        if (b.max().x > clip.x + hx)
            return true;
    }
    if (!Mathf::Approximately(scale.y, 0.0f))
    {
        // The vertical test allows 0.01 of overhang before the content counts as overflowing.
        if (b.min().y < clip.y - hy - 0.01f)
            return true;
        if (b.max().y > clip.y + hy + 0.01f)
            return true;
    }
    return false;
}

// The momentum is spent by LateUpdate, which ignores it unless mShouldMove is set, hence the flag.
void UIDraggablePanel::set_currentMomentum(Vector3 value)
{
    Wake();
    mMomentum = value;
    mShouldMove = true;
}

// An offset up to 0.001 counts as being inside. The result tells that a correction was needed, not
// that it is finished: on the spring path the content has yet to travel when this returns true.
bool UIDraggablePanel::RestrictWithinBounds(bool instant)
{
    const Bounds b = get_bounds();
    const Vector3 constraint = mPanel->CalculateConstrainOffset(b.min(), b.max());
    if (constraint.magnitude() <= 0.001f)
        return false;
    // The immediate path also clears momentum and scroll, which would otherwise push the content
    // out again in the next late update. The spring path keeps them and only hands SpringPanel the
    // target position.
    if (instant || dragEffect != DragEffect::MomentumAndSpring)
    {
        MoveRelative(constraint);
        mMomentum = Vector3::zero();
        mScroll = 0.0f;
    }
    else
        SpringPanel::Begin(mPanel->get_gameObject(), mTrans->get_localPosition() + constraint, 13.0f, nullptr);
    return true;
}

void UIDraggablePanel::DisableSpring()
{
    if (SpringPanel* sp = GetComponent<SpringPanel>())
        sp->set_enabled(false);
}

// Sets the size and position of both bars from the clip rectangle; with recalculation it measures
// the content anew first. Without a panel, as before Awake, it does nothing.
void UIDraggablePanel::UpdateScrollbars(bool recalculateBounds)
{
    if (mPanel == nullptr)
        return;
    Wake();
    // With no bars to set, dropping the cached bounds is enough; the next get_bounds measures
    // again. mShouldMove keeps its value here.
    if (horizontalScrollBar == nullptr && verticalScrollBar == nullptr)
    {
        if (recalculateBounds)
            mCalculatedBounds = false;
        return;
    }
    if (recalculateBounds)
    {
        mCalculatedBounds = false;
        mShouldMove = get_shouldMove();
    }
    const Bounds b = get_bounds();
    Vector2 bmin(b.min().x, b.min().y);
    Vector2 bmax(b.max().x, b.max().y);
    if (mPanel->get_clipping() == Clipping::SoftClip)
    {
        const Vector2 soft = mPanel->get_clipSoftness();
        bmin = bmin - soft;
        bmax = bmax + soft;
    }
    const Vector4 clip = mPanel->get_clipRange();
    // An empty width would make the divisions below meaningless, so the bar is then left as it is.
    if (horizontalScrollBar != nullptr && bmax.x > bmin.x)
    {
        const float ext = clip.z * 0.5f;
        const float width = bmax.x - bmin.x;
        // lo and hi are the shares of the content hidden to the left and right. Without softness,
        // content from 0 to 400 under a clip of width 200 centred at 150 gives lo = 50/400 = 0.125
        // and hi = 150/400 = 0.375, so the bar size is 0.5 and the scroll value 0.125/0.5 = 0.25.
        const float lo = Mathf::Clamp01((clip.x - ext - b.min().x) / width);
        const float hi = Mathf::Clamp01((b.max().x - ext - clip.x) / width);
        const float sum = lo + hi;
        // While this is set, OnHorizontalBar returns at once, so a change notice raised by these
        // setters cannot come back as a SetDragAmount and move the content.
        mIgnoreCallbacks = true;
        horizontalScrollBar->set_barSize(1.0f - sum);
        horizontalScrollBar->set_scrollValue(sum > 0.001f ? lo / sum : 0.0f);
        mIgnoreCallbacks = false;
    }
    if (verticalScrollBar != nullptr && bmax.y > bmin.y)
    {
        const float ext = clip.w * 0.5f;
        const float height = bmax.y - bmin.y;
        const float lo = Mathf::Clamp01((clip.y - ext - bmin.y) / height);
        const float hi = Mathf::Clamp01((bmax.y - ext - clip.y) / height);
        const float sum = lo + hi;
        mIgnoreCallbacks = true;
        verticalScrollBar->set_barSize(1.0f - sum);
        // The value is flipped because y grows upwards while a scroll value of 0 means the top.
        // With the numbers of the horizontal example, lo/sum = 0.25 becomes 0.75: the window is
        // three quarters of the way down.
        verticalScrollBar->set_scrollValue(sum > 0.001f ? 1.0f - lo / sum : 0.0f);
        mIgnoreCallbacks = false;
    }
}

// Works in two modes. With updateScrollbars false the transform moves against the clip rectangle,
// so the window keeps its place and other content shows in it. With true only the clip rectangle
// moves over the content, and the bars are refreshed afterwards.
void UIDraggablePanel::SetDragAmount(float x, float y, bool updateScrollbars)
{
    Wake();
    DisableSpring();
    const Bounds b = get_bounds();
    // Bounds without width or height give no range to scroll over, so the position stays
    // unchanged; a running spring has already been stopped by then.
    if (b.min().x == b.max().x || b.min().y == b.max().y)
        return;
    Vector4 cr = mPanel->get_clipRange();
    const float hx = cr.z * 0.5f;
    const float hy = cr.w * 0.5f;
    // These four are the clip centres at which the window touches each content edge. For content
    // from 0 to 400 and a clip width of 200, left is 100 and right is 300, so x = 0.25 puts the
    // centre at 150, the inverse of the calculation in UpdateScrollbars.
    float left = b.min().x + hx;
    float right = b.max().x - hx;
    float bottom = b.min().y + hy;
    float top = b.max().y - hy;
    if (mPanel->get_clipping() == Clipping::SoftClip)
    {
        const Vector2 soft = mPanel->get_clipSoftness();
        left -= soft.x;
        right += soft.x;
        bottom -= soft.y;
        top += soft.y;
    }
    const float ox = Mathf::Lerp(left, right, x);
    // Top comes first because y = 0 stands for the top of the content.
    const float oy = Mathf::Lerp(top, bottom, y);
    if (!updateScrollbars)
    {
        // This must use the old clip centre, so it comes before cr is overwritten. Going from a
        // centre of 150 to 200 moves the transform by -50.
        Vector3 pos = mTrans->get_localPosition();
        if (scale.x != 0.0f)
            pos.x += cr.x - ox;
        if (scale.y != 0.0f)
            pos.y += cr.y - oy;
        mTrans->set_localPosition(pos);
    }
    cr.x = ox;
    cr.y = oy;
    mPanel->set_clipRange(cr);
    if (updateScrollbars)
        UpdateScrollbars(false);
}

// The first call moves the transform and the clip rectangle together. The second, given the same
// bounds, arrives at the same clip centre and adds the refresh of the bars.
void UIDraggablePanel::ResetPosition()
{
    mCalculatedBounds = false;
    SetDragAmount(relativePositionOnReset.x, relativePositionOnReset.y, false);
    SetDragAmount(relativePositionOnReset.x, relativePositionOnReset.y, true);
}

// Goes back to the position and clip rectangle stored by Awake. Before Awake there is no transform
// and nothing to go back to.
void UIDraggablePanel::ResetPositionOrigin()
{
    if (mTrans == nullptr)
        return;
    mTrans->set_localPosition(mOriginPos);
    mPanel->set_clipRange(mOriginCr);
    UpdateScrollbars(true);
}

// Restores only the clip rectangle and leaves the transform where it is, so the window itself
// shifts.
void UIDraggablePanel::ResetClipRangeOrigin()
{
    mPanel->set_clipRange(mOriginCr);
    UpdateScrollbars(true);
}

// A move by (10, 0) adds 10 to the transform's x and takes 10 from the clip centre's x, which
// cancel out for the window. The cached bounds stay valid, so the bars are updated without
// recalculation.
void UIDraggablePanel::MoveRelative(Vector3 relative)
{
    Wake();
    mTrans->set_localPosition(mTrans->get_localPosition() + relative);
    Vector4 cr = mPanel->get_clipRange();
    cr.x -= relative.x;
    cr.y -= relative.y;
    mPanel->set_clipRange(cr);
    UpdateScrollbars(false);
}

void UIDraggablePanel::MoveAbsolute(Vector3 absolute)
{
    // Subtracting the transformed origin removes the translation and leaves the rotation and
    // scale, which turns a world distance into a local one.
    const Vector3 a = mTrans->InverseTransformPoint(absolute);
    const Vector3 b = mTrans->InverseTransformPoint(Vector3::zero());
    MoveRelative(a - b);
}

void UIDraggablePanel::Press(bool pressed)
{
    PressAt(pressed, UICamera::currentTouchID, UICamera::lastHit.point());
}

void UIDraggablePanel::Drag()
{
    // The same test as in DragAt, made here first so that a list that will not move leaves the
    // touch's click handling alone.
    if (!get_enabled() || !ZundaTools::GetActive(get_gameObject()) || !mShouldMove)
        return;
    UICamera::MouseOrTouch* touch = UICamera::currentTouch.Get();
    if (touch == nullptr)
        return;
    // The release counts as a click only if the touch stayed within the click threshold.
    touch->clickNotification = UICamera::ClickNotification::BasedOnDelta;
    DragAt(UICamera::currentTouchID, touch->pos, touch->totalDelta, UICamera::currentCamera.Get());
}

// Handles both press and release. The steps before the enabled test run for a disabled list as
// well, so a drag interrupted by disabling leaves no drag flag behind.
void UIDraggablePanel::PressAt(bool pressed, int32_t touchID, Vector3 hitPoint)
{
    Wake();
    if (smoothDragStart && pressed)
    {
        mDragStarted = false;
        mDragStartOffset = Vector2::zero();
    }
    // A release ends the drag even for a disabled list.
    if (!pressed)
        mIsDragging = false;
    if (!get_enabled() || !ZundaTools::GetActive(get_gameObject()))
        return;
    // Only the touch that owns the drag frees it. This comes before the movability test, so the id
    // is released even if the content has come to fit in the meantime.
    if (!pressed && mDragID == touchID)
        mDragID = kNoDrag;
    // The content may have changed since the last measurement, so each press and release measures
    // it again before deciding whether the list can move.
    mCalculatedBounds = false;
    mShouldMove = get_shouldMove();
    if (!mShouldMove)
        return;
    mPressed = pressed;
    if (pressed)
    {
        // A new press catches a list that is still coasting: momentum, wheel input and spring all
        // stop under the finger.
        mMomentum = Vector3::zero();
        mScroll = 0.0f;
        DisableSpring();
        mLastPos = hitPoint;
        // The plane passes through the point that was hit and is parallel to the panel. Drags are
        // cast onto it, so the content keeps pace with the finger whichever camera projection is
        // used.
        mPlane = KestoEngine::Plane(mTrans->get_rotation() * Vector3::back(), mLastPos);
        return;
    }
    // Only the spring effect needs a correction at release; the other effects are held inside
    // during the drag and while coasting.
    if (restrictWithinPanel && mPanel->get_clipping() != Clipping::None && dragEffect == DragEffect::MomentumAndSpring)
        RestrictWithinBounds(false);
    // This runs on a release that passed the tests above, even if the touch never moved.
    if (onDragFinished != nullptr)
        onDragFinished->Invoke();
}

void UIDraggablePanel::DragAt(int32_t touchID, Vector2 touchPos, Vector2 totalDelta, KestoEngine::Camera* camera)
{
    Wake();
    if (!get_enabled() || !ZundaTools::GetActive(get_gameObject()) || !mShouldMove)
        return;
    // The first touch that drags becomes the owner and stays so until its own release.
    if (mDragID == kNoDrag)
        mDragID = touchID;
    Vector2 screen = touchPos;
    if (smoothDragStart)
    {
        // The drag starts where the touch crossed the drag threshold, without a jump.
        if (!mDragStarted)
        {
            mDragStarted = true;
            mDragStartOffset = totalDelta;
            mIsDragging = true;
        }
        // With a press at x = 100 and a first drag call at 112, the offset is 12 and the point
        // used is 100, so nothing moves yet. The next call at 115 uses 103 and moves the content
        // by 3 pixels' worth.
        screen = touchPos - mDragStartOffset;
    }
    if (camera == nullptr)
        return;
    const KestoEngine::Ray ray = camera->ScreenPointToRay(Vector3(screen.x, screen.y, 0.0f));
    float dist = 0.0f;
    // A ray that misses the plane gives no position, so mLastPos is kept and the next hit covers
    // the whole distance.
    if (!mPlane.Raycast(ray, dist))
        return;
    const Vector3 hit = ray.GetPoint(dist);
    Vector3 offset = hit - mLastPos;
    mLastPos = hit;
    if (offset.x != 0.0f || offset.y != 0.0f)
    {
        // scale applies to the panel's own axes, so the offset is turned into local space and back
        // again. A scale of 0 on an axis locks it.
        offset = mTrans->InverseTransformDirection(offset);
        offset = Vector3::Scale(offset, scale);
        offset = mTrans->TransformDirection(offset);
    }
    // With the default amount of 35, each call adds 0.35 * 0.67, about 0.23, of the offset: an
    // offset of 10 from rest leaves a momentum of about 2.35.
    mMomentum = Vector3::Lerp(mMomentum, mMomentum + offset * (momentumAmount * 0.01f), 0.67f);
    if (!iOSDragEmulation)
        MoveAbsolute(offset);
    else
    {
        const Bounds b = get_bounds();
        // The limit is tested before the move, so the call that crosses the edge still moves the
        // full offset; the slowing starts with the next one.
        const Vector3 constraint = mPanel->CalculateConstrainOffset(b.min(), b.max());
        // Content already outside the clip area follows at half speed.
        if (constraint.magnitude() > 0.001f)
        {
            MoveAbsolute(offset * 0.5f);
            mMomentum = mMomentum * 0.5f;
        }
        else
            MoveAbsolute(offset);
    }
    // Without the spring effect the content is put back in the same call, which also clears the
    // momentum just gained.
    if (restrictWithinPanel && mPanel->get_clipping() != Clipping::None && dragEffect != DragEffect::MomentumAndSpring)
        RestrictWithinBounds(true);
}

// Only stores the wheel input; LateUpdate turns it into momentum and movement. A scrollWheelFactor
// of 0 switches the wheel off.
void UIDraggablePanel::Scroll(float delta)
{
    Wake();
    if (!get_enabled() || !ZundaTools::GetActive(get_gameObject()) || scrollWheelFactor == 0.0f)
        return;
    DisableSpring();
    mShouldMove = get_shouldMove();
    // Turning the wheel the other way drops what is left of the old direction: with mScroll at 0.4
    // and a factor of 2, a delta of -0.1 gives -0.2, not 0.2.
    if (Mathf::Sign(mScroll) != Mathf::Sign(delta))
        mScroll = 0.0f;
    mScroll += delta * scrollWheelFactor;
}

void UIDraggablePanel::OnPanelChange()
{
    UpdateScrollbars(true);
}

// Both bars are read whichever one changed, since SetDragAmount places both axes at once. A
// missing bar counts as 0, the left or top end.
void UIDraggablePanel::OnHorizontalBar(UIScrollBar*)
{
    if (mIgnoreCallbacks)
        return;
    const float x = horizontalScrollBar != nullptr ? horizontalScrollBar->get_scrollValue() : 0.0f;
    const float y = verticalScrollBar != nullptr ? verticalScrollBar->get_scrollValue() : 0.0f;
    SetDragAmount(x, y, false);
}

void UIDraggablePanel::OnVerticalBar(UIScrollBar* sb)
{
    OnHorizontalBar(sb);
}

// The handler is found by its registered name and combined with those already on the panel, so
// other listeners are kept. The origin stored here is what the two origin resets return to.
void UIDraggablePanel::Awake()
{
    mTrans = get_transform();
    mPanel = GetComponent<UIPanel>();
    System::Action* handler = static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), this, brask_class_get_method_from_name(GetClass(), "OnPanelChange", 0)));
    mPanel->onChange =
        static_cast<System::Action*>(System::MulticastDelegate::Combine(mPanel->onChange.Get(), handler));
    mOriginPos = mTrans->get_localPosition();
    mOriginCr = mPanel->get_clipRange();
}

void UIDraggablePanel::OnEnable()
{
    // Enabled again, it joins the late pass with a clock started now.
    mRestFrame = -1;
    IgnoreTimeScale::OnEnable();
}

// The bars get their first values before the handlers are attached. Their alpha is set outright,
// without a fade, and WhenDragging is treated like OnlyIfNeeded at this point; LateUpdate fades
// the bars later if no drag follows.
void UIDraggablePanel::Start()
{
    UpdateScrollbars(true);
    if (horizontalScrollBar != nullptr)
    {
        auto* handler = UIScrollBar::OnScrollBarChange::Create(this, "OnHorizontalBar");
        horizontalScrollBar->onChange = static_cast<UIScrollBar::OnScrollBarChange*>(
            System::MulticastDelegate::Combine(horizontalScrollBar->onChange.Get(), handler));
        horizontalScrollBar->set_alpha(showScrollBars == ShowCondition::Always || get_shouldMoveHorizontally() ? 1.0f
                                                                                                               : 0.0f);
    }
    if (verticalScrollBar != nullptr)
    {
        auto* handler = UIScrollBar::OnScrollBarChange::Create(this, "OnVerticalBar");
        verticalScrollBar->onChange = static_cast<UIScrollBar::OnScrollBarChange*>(
            System::MulticastDelegate::Combine(verticalScrollBar->onChange.Get(), handler));
        verticalScrollBar->set_alpha(showScrollBars == ShowCondition::Always || get_shouldMoveVertically() ? 1.0f
                                                                                                           : 0.0f);
    }
}

void UIDraggablePanel::OnDestroy()
{
    if (mPanel == nullptr)
        return;
    if (mPanel->mRestingDrag == this)
        mPanel->mRestingDrag = nullptr;
    // Delegates compare by target and method, so this newly made one matches the handler added in
    // Awake and removes it.
    System::Action* handler = static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), this, brask_class_get_method_from_name(GetClass(), "OnPanelChange", 0)));
    mPanel->onChange = static_cast<System::Action*>(System::MulticastDelegate::Remove(mPanel->onChange.Get(), handler));
}

// A full fade in takes 1/6 second and a full fade out 1/3. With dt = 0.1, an alpha of 0.5 becomes
// 1 when the bar is wished for and 0.2 otherwise. The alpha is written only when it changes,
// because setting it wakes the list.
void UIDraggablePanel::FadeBar(UIScrollBar* bar, bool wished, float dt)
{
    const float alpha = bar->get_alpha();
    const float next = Mathf::Clamp01(wished ? alpha + dt * 6.0f : alpha - dt * 3.0f);
    if (alpha != next)
        bar->set_alpha(next);
}

bool UIDraggablePanel::BarAtRest(UIScrollBar* bar, bool wished)
{
    // The exact comparison works because FadeBar clamps to exactly 0 or 1. A missing bar has
    // nothing left to fade.
    return bar == nullptr || bar->get_alpha() == (wished ? 1.0f : 0.0f);
}

float UIDraggablePanel::RealTimeStep()
{
    if (mRestFrame >= 0)
    {
        // Had the list run in the frames it rested, it would have read the clock last a frame's
        // real step ago and carried the part of the time since its last reading beyond whole
        // milliseconds; its clock is brought there, and this frame's step follows as it would have.
        const int32_t frame = KestoEngine::Time::get_frameCount();
        // A list that rested in frame 100 and runs again in 101 has skipped no frame and needs no
        // correction; one that runs again in 105 has.
        if (mTimeStarted && frame - 1 > mRestFrame)
        {
            const float previous =
                KestoEngine::Time::get_realtimeSinceStartup() - KestoEngine::Time::get_unscaledDeltaTime();
            const float actual = mActual + Mathf::Max(0.0f, previous - mTimeStart);
            // Keeps the remainder after rounding to whole milliseconds, which may be negative:
            // 0.0164 leaves 0.0004 and 0.0167 leaves -0.0003.
            mActual = actual - static_cast<float>(Mathf::RoundToInt(actual * 1000.0f)) * 0.001f;
            mTimeStart = previous;
        }
        mRestFrame = -1;
    }
    return UpdateRealTimeDelta();
}

void UIDraggablePanel::RestIfStill(bool v, bool h)
{
    // The exact zero tests can succeed because LateUpdate writes true zeros once a movable list
    // has slowed down enough.
    if (!sMayRest || mPressed || mDragID != kNoDrag || mScroll != 0.0f || mMomentum != Vector3::zero() ||
        repositionClipping)
        return;
    UIScrollBar* vertical = verticalScrollBar.Get();
    UIScrollBar* horizontal = horizontalScrollBar.Get();
    if (showScrollBars != ShowCondition::Always && (!BarAtRest(brask::IsAlive(vertical) ? vertical : nullptr, v) ||
                                                    !BarAtRest(brask::IsAlive(horizontal) ? horizontal : nullptr, h)))
        return;
    // What the late update reads changes through the list's own calls, its panel's clip setters
    // and its bars' alpha setter, each of which wakes it; the content's bounds are its own, taken
    // again only through those calls.
    mRestFrame = KestoEngine::Time::get_frameCount();
    SetLateUpdateIdle(true);
    mPanel->mRestingDrag = this;
    for (UIScrollBar* bar : {vertical, horizontal})
        if (brask::IsAlive(bar))
            bar->mRestingDrag = this;
}

// A list that is still coasting returns early and so never rests in that frame; the other paths of
// a playing application end in RestIfStill.
void UIDraggablePanel::LateUpdate()
{
    if (repositionClipping)
    {
        repositionClipping = false;
        mCalculatedBounds = false;
        SetDragAmount(relativePositionOnReset.x, relativePositionOnReset.y, true);
    }
    if (!KestoEngine::Application::get_isPlaying())
        return;
    const float dt = RealTimeStep();
    bool v = false;
    bool h = false;
    if (showScrollBars != ShowCondition::Always)
    {
        // When this fails, v and h stay false and both bars fade out, however much the content
        // overflows.
        if (showScrollBars != ShowCondition::WhenDragging || mDragID != kNoDrag || mMomentum.magnitude() > 0.01f)
        {
            v = get_shouldMoveVertically();
            h = get_shouldMoveHorizontally();
        }
        if (verticalScrollBar != nullptr)
            FadeBar(verticalScrollBar.Get(), v, dt);
        if (horizontalScrollBar != nullptr)
            FadeBar(horizontalScrollBar.Get(), h, dt);
    }
    if (mShouldMove && !mPressed)
    {
        // Wheel input becomes momentum along the scaled axes, with the sign reversed: with a scale
        // of (0, 1, 0) and mScroll at 2, momentum y drops by 0.1 in this frame.
        mMomentum = mMomentum - Vector3::Scale(scale, Vector3(mScroll, mScroll, mScroll) * 0.05f);
        if (mMomentum.magnitude() > 0.0001f)
        {
            mScroll = ZundaMath::SpringLerp(mScroll, 0.0f, 20.0f, dt);
            const Vector3 offset = ZundaMath::SpringDampen(mMomentum, 9.0f, dt);
            MoveAbsolute(offset);
            // Checked after each coasting step: the spring effect starts or renews its pull, and
            // the others stop at the edge with their momentum cleared.
            if (restrictWithinPanel && mPanel->get_clipping() != Clipping::None)
                RestrictWithinBounds(false);
            if (mMomentum.magnitude() < 0.0001f && onDragFinished != nullptr)
                onDragFinished->Invoke();
            return;
        }
        // Remainders below the threshold are set to exactly zero, which RestIfStill needs.
        mScroll = 0.0f;
        mMomentum = Vector3::zero();
    }
    else
        mScroll = 0.0f;
    // Reached while pressed, when the list is not movable, or when it has come to a stop. The
    // returned offset is dropped, so the content does not move here.
    ZundaMath::SpringDampen(mMomentum, 9.0f, dt);
    RestIfStill(v, h);
}

void UIDraggablePanel::OnDragFinished::Register(brask::ClassBuilder<OnDragFinished>& c)
{
    c.Name("", "UIDraggablePanel+OnDragFinished").Flags(BRASK_CLASS_SEALED).Method("Invoke", &OnDragFinished::Invoke);
}

// The names OnPanelChange, OnHorizontalBar and OnVerticalBar are also used as strings when Awake,
// Start and OnDestroy build their handlers, so a rename has to be made in both places.
void UIDraggablePanel::Register(brask::ClassBuilder<UIDraggablePanel>& c)
{
    using Self = UIDraggablePanel;
    c.Name("", "UIDraggablePanel")
        .Field("restrictWithinPanel", &Self::restrictWithinPanel)
        .Field("disableDragIfFits", &Self::disableDragIfFits)
        .Field("dragEffect", &Self::dragEffect)
        .Field("smoothDragStart", &Self::smoothDragStart)
        .Field("scale", &Self::scale)
        .Field("scrollWheelFactor", &Self::scrollWheelFactor)
        .Field("momentumAmount", &Self::momentumAmount)
        .Field("relativePositionOnReset", &Self::relativePositionOnReset)
        .Field("repositionClipping", &Self::repositionClipping)
        .Field("iOSDragEmulation", &Self::iOSDragEmulation)
        .Field("horizontalScrollBar", &Self::horizontalScrollBar)
        .Field("verticalScrollBar", &Self::verticalScrollBar)
        .Field("showScrollBars", &Self::showScrollBars)
        .Field("onDragFinished", &Self::onDragFinished)
        .Field("mTrans", &Self::mTrans, BRASK_FIELD_PRIVATE)
        .Field("mPanel", &Self::mPanel, BRASK_FIELD_PRIVATE)
        .Field("mPlane", &Self::mPlane, BRASK_FIELD_PRIVATE)
        .Field("mLastPos", &Self::mLastPos, BRASK_FIELD_PRIVATE)
        .Field("mPressed", &Self::mPressed, BRASK_FIELD_PRIVATE)
        .Field("mMomentum", &Self::mMomentum, BRASK_FIELD_PRIVATE)
        .Field("mScroll", &Self::mScroll, BRASK_FIELD_PRIVATE)
        .Field("mBounds", &Self::mBounds, BRASK_FIELD_PRIVATE)
        .Field("mCalculatedBounds", &Self::mCalculatedBounds, BRASK_FIELD_PRIVATE)
        .Field("mShouldMove", &Self::mShouldMove, BRASK_FIELD_PRIVATE)
        .Field("mIgnoreCallbacks", &Self::mIgnoreCallbacks, BRASK_FIELD_PRIVATE)
        .Field("mDragID", &Self::mDragID, BRASK_FIELD_PRIVATE)
        .Field("mDragStartOffset", &Self::mDragStartOffset, BRASK_FIELD_PRIVATE)
        .Field("mDragStarted", &Self::mDragStarted, BRASK_FIELD_PRIVATE)
        .Field("mOriginPos", &Self::mOriginPos, BRASK_FIELD_PRIVATE)
        .Field("mOriginCr", &Self::mOriginCr, BRASK_FIELD_PRIVATE)
        .Field("mIsDragging", &Self::mIsDragging, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_bounds", &Self::get_bounds)
        .Method("get_shouldMove", &Self::get_shouldMove)
        .Method("get_currentMomentum", &Self::get_currentMomentum)
        .Method("set_currentMomentum", &Self::set_currentMomentum)
        .Method("RestrictWithinBounds", &Self::RestrictWithinBounds)
        .Method("DisableSpring", &Self::DisableSpring)
        .Method("UpdateScrollbars", &Self::UpdateScrollbars)
        .Method("SetDragAmount", &Self::SetDragAmount)
        .Method("ResetPosition", &Self::ResetPosition)
        .Method("MoveRelative", &Self::MoveRelative)
        .Method("MoveAbsolute", &Self::MoveAbsolute)
        .Method("Press", &Self::Press)
        .Method("Drag", &Self::Drag)
        .Method("Scroll", &Self::Scroll)
        .Method("OnPanelChange", &Self::OnPanelChange)
        .Method("OnHorizontalBar", &Self::OnHorizontalBar)
        .Method("OnVerticalBar", &Self::OnVerticalBar)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("Start", &Self::Start)
        .Method("LateUpdate", &Self::LateUpdate);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIDraggablePanelClasses()
{
    brask::ClassOf<UIDraggablePanel>();
}
} // namespace zunda
