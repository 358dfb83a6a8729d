/*
 * Turns a scroll value and a bar size, both from 0 to 1, into the position and scale of a
 * foreground sprite within a background sprite, and turns pointer input back into a scroll value.
 * Most setters only store and raise mIsDirty; the next Update then lays out once through
 * ForceUpdate, however many setters ran. The pointer handlers attached in Start take the camera of
 * the current event and go through Reposition, from screen to local point, and CenterOnPos, from
 * local point to value, to set_scrollValue, which clamps and raises onChange.
 */
#include "zunda/UIScrollBar.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "zunda/UICamera.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIEventListener.h"
#include "zunda/UISprite.h"
#include "zunda/ZundaMath.h"
#include "zunda/ZundaTools.h"

BRASK_ENUM_REGISTER(zunda::UIScrollBar::Direction)
{
    c.Name("", "UIScrollBar+Direction").EnumOf<int32_t>();
}

namespace zunda
{
using KestoEngine::Mathf;
using KestoEngine::Vector2;
using KestoEngine::Vector3;
using KestoEngine::Vector4;

void UIScrollBar::OnScrollBarChange::Invoke(UIScrollBar* sb)
{
    // A reference argument goes in as the object pointer itself, unlike a value type, which goes
    // in by address.
    void* args[] = {sb};
    DynamicInvoke(args);
}

UIScrollBar::OnScrollBarChange* UIScrollBar::OnScrollBarChange::Create(brask::Object* target, const char* methodName)
{
    // The lookup matches name and parameter count, so a handler must take exactly one parameter.
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<OnScrollBarChange*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}

UIScrollBar::OnDragFinished* UIScrollBar::OnDragFinished::Create(brask::Object* target, const char* methodName)
{
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 0);
    return static_cast<OnDragFinished*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}

void UIScrollBar::Ctor()
{
    // A full-size bar has no room to travel, so it stays put at any scroll value until a smaller
    // size is set.
    mSize = 1.0f;
}

KestoEngine::Transform* UIScrollBar::get_cachedTransform()
{
    if (mTrans == nullptr)
        mTrans = get_transform();
    return mTrans.Get();
}

KestoEngine::Camera* UIScrollBar::get_cachedCamera()
{
    // The layer lookup runs only while no camera is held; the pointer handlers overwrite mCam with
    // the camera that saw the event.
    if (mCam == nullptr)
        mCam = ZundaTools::FindCameraForLayer(get_gameObject()->get_layer());
    return mCam.Get();
}

void UIScrollBar::set_background(UISprite* value)
{
    if (mBG == value)
        return;
    mBG = value;
    mIsDirty = true;
}

void UIScrollBar::set_foreground(UISprite* value)
{
    if (mFG == value)
        return;
    mFG = value;
    mIsDirty = true;
}

void UIScrollBar::set_inverted(bool value)
{
    if (mInverted == value)
        return;
    mInverted = value;
    mIsDirty = true;
}

void UIScrollBar::set_direction(Direction value)
{
    if (mDir == value)
        return;
    mDir = value;
    mIsDirty = true;
    if (mBG == nullptr)
        return;
    KestoEngine::Transform* bg = mBG->get_cachedTransform();
    // Sprite size is held in the local scale, so turning means swapping x and y: 200 by 20 becomes
    // 20 by 200 for a vertical bar. A background that already has the right shape is left alone,
    // and the layout then waits for Update.
    const Vector3 scale = bg->get_localScale();
    // The background turns with the bar.
    if ((mDir == Direction::Vertical && scale.x > scale.y) || (mDir == Direction::Horizontal && scale.x < scale.y))
    {
        bg->set_localScale(Vector3(scale.y, scale.x, scale.z));
        // The layout runs before the collider calls so that they see both sprites at their new
        // sizes.
        ForceUpdate();
        if (mBG->get_collider() != nullptr)
            ZundaTools::AddWidgetCollider(mBG->get_gameObject());
        if (mFG != nullptr && mFG->get_collider() != nullptr)
            ZundaTools::AddWidgetCollider(mFG->get_gameObject());
    }
}

void UIScrollBar::set_scrollValue(float value)
{
    const float val = Mathf::Clamp01(value);
    // The comparison uses the clamped value, so setting 1.5 on a bar already at 1 neither dirties
    // it nor raises onChange.
    if (mScroll == val)
        return;
    mScroll = val;
    mIsDirty = true;
    // The handler already reads the new value from the bar, but the sprites move only at the next
    // layout.
    if (onChange != nullptr)
        onChange->Invoke(this);
}

void UIScrollBar::set_barSize(float value)
{
    const float val = Mathf::Clamp01(value);
    if (mSize == val)
        return;
    mSize = val;
    mIsDirty = true;
    // Size changes share the delegate with value changes; a handler that cares must read both from
    // the bar.
    if (onChange != nullptr)
        onChange->Invoke(this);
}

float UIScrollBar::get_alpha()
{
    if (mFG != nullptr)
        return mFG->get_alpha();
    if (mBG != nullptr)
        return mBG->get_alpha();
    return 0.0f;
}

void UIScrollBar::set_alpha(float value)
{
    if (mRestingDrag != nullptr)
        mRestingDrag->Wake();
    if (mFG != nullptr)
    {
        mFG->set_alpha(value);
        // The alpha is read back from the sprite before the test. Since the object is switched
        // both ways, a later alpha above 0.001 brings a hidden sprite back.
        ZundaTools::SetActiveSelf(mFG->get_gameObject(), mFG->get_alpha() > 0.001f);
    }
    if (mBG != nullptr)
    {
        mBG->set_alpha(value);
        ZundaTools::SetActiveSelf(mBG->get_gameObject(), mBG->get_alpha() > 0.001f);
    }
}

void UIScrollBar::ForceUpdate()
{
    // Cleared even when a sprite is missing, since set_background and set_foreground raise it
    // again once one is supplied.
    mIsDirty = false;
    if (mBG == nullptr || mFG == nullptr)
        return;
    // Both are also registered fields and may be filled without passing through the clamping
    // setters.
    mSize = Mathf::Clamp01(mSize);
    mScroll = Mathf::Clamp01(mScroll);
    const Vector4 bg = mBG->get_border();
    const Vector4 fg = mFG->get_border();
    const Vector3 bgScale = mBG->get_cachedTransform()->get_localScale();
    // The room inside the background's borders, in which x and z are the left and right border, y
    // and w the top and bottom. A background 200 by 20 with borders of 5 leaves 190 by 10; borders
    // wider than the sprite give 0, not a negative size.
    const Vector2 inner(Mathf::Max(0.0f, bgScale.x - bg.x - bg.z), Mathf::Max(0.0f, bgScale.y - bg.y - bg.w));
    const float v = mInverted ? 1.0f - mScroll : mScroll;
    KestoEngine::Transform* fgTrans = mFG->get_cachedTransform();
    Vector2 bar;
    if (mDir == Direction::Horizontal)
    {
        bar = Vector2(inner.x * mSize, inner.y);
        mFG->set_pivot(UIWidget::Pivot::Left);
        mBG->set_pivot(UIWidget::Pivot::Left);
        mBG->get_cachedTransform()->set_localPosition(Vector3::zero());
        // With left pivots, x is the left edge. For an inner width of 190, size 0.25 and v 0.5,
        // the bar is 47.5 wide and has 142.5 of travel; with borders of 5 and 2 its edge lands at
        // 5 - 2 + 71.25 = 74.25.
        fgTrans->set_localPosition(Vector3(bg.x - fg.x + (inner.x - bar.x) * v, 0.0f, 0.0f));
    }
    else
    {
        bar = Vector2(inner.x, inner.y * mSize);
        mFG->set_pivot(UIWidget::Pivot::Top);
        mBG->set_pivot(UIWidget::Pivot::Top);
        mBG->get_cachedTransform()->set_localPosition(Vector3::zero());
        // Local y grows upwards, so the offset is subtracted: value 0 sits at the top and 1 at the
        // bottom, unless inverted.
        fgTrans->set_localPosition(Vector3(0.0f, fg.y - bg.y - (inner.y - bar.y) * v, 0.0f));
    }
    // The foreground's own borders are added outside the bar, which is why its position was moved
    // back by one border: 47.5 becomes 51.5 with borders of 2.
    fgTrans->set_localScale(Vector3(bar.x + fg.x + fg.z, bar.y + fg.y + fg.w, 1.0f));
    // At the ends the bar keeps its exact size.
    if (v > 0.001f && v < 0.999f)
        mFG->MakePixelPerfect();
}

void UIScrollBar::CenterOnPos(Vector2 localPos)
{
    if (mBG == nullptr || mFG == nullptr)
        return;
    KestoEngine::Transform* t = get_cachedTransform();
    const KestoEngine::Bounds b = ZundaMath::CalculateRelativeInnerBounds(t, mBG.Get());
    const KestoEngine::Bounds f = ZundaMath::CalculateRelativeInnerBounds(t, mFG.Get());
    float value = 0.0f;
    if (mDir == Direction::Horizontal)
    {
        const float span = b.size().x - f.size().x;
        // The bar's centre at value 0. With b 190 wide around 100 and f 47.5 wide, the span is
        // 142.5 and the start 28.75, so a local x of 100 gives 0.5, undoing the layout in
        // ForceUpdate.
        const float start = b.center().x - span * 0.5f;
        // A bar as large as its background has no span to divide by and takes 0. Results outside 0
        // to 1 are left to the clamp in set_scrollValue.
        value = span > 0.0f ? (localPos.x - start) / span : 0.0f;
    }
    else
    {
        const float span = b.size().y - f.size().y;
        const float start = b.center().y - span * 0.5f;
        // Flipped because the vertical bar counts from the top while y grows upwards.
        value = span > 0.0f ? 1.0f - (localPos.y - start) / span : 0.0f;
    }
    set_scrollValue(mInverted ? 1.0f - value : value);
}

void UIScrollBar::Reposition(Vector2 screenPos)
{
    KestoEngine::Camera* cam = get_cachedCamera();
    if (cam == nullptr)
        return;
    KestoEngine::Transform* t = get_cachedTransform();
    // The screen point is projected onto the bar's own plane, so a rotated bar also works.
    const KestoEngine::Plane plane(t->get_rotation() * Vector3::back(), t->get_position());
    const KestoEngine::Ray ray = cam->ScreenPointToRay(Vector3(screenPos.x, screenPos.y, 0.0f));
    float dist = 0.0f;
    // A ray that misses the plane leaves the scroll value as it is.
    if (!plane.Raycast(ray, dist))
        return;
    CenterOnPos(t->InverseTransformPoint(ray.GetPoint(dist)));
}

void UIScrollBar::Start()
{
    // Only a sprite that is present and has a collider at this moment gets listeners. The handlers
    // are looked up by name with two parameters, so the strings must match the methods in
    // Register.
    if (mBG != nullptr && mBG->get_collider() != nullptr)
    {
        UIEventListener* listener = UIEventListener::Get(mBG->get_gameObject());
        UIEventListener::Attach(listener->onPress,
                                UIEventListener::Handler<UIEventListener::BoolDelegate>(this, "OnPressBackground", 2));
        UIEventListener::Attach(listener->onDrag,
                                UIEventListener::Handler<UIEventListener::VectorDelegate>(this, "OnDragBackground", 2));
    }
    if (mFG != nullptr && mFG->get_collider() != nullptr)
    {
        UIEventListener* listener = UIEventListener::Get(mFG->get_gameObject());
        UIEventListener::Attach(listener->onPress,
                                UIEventListener::Handler<UIEventListener::BoolDelegate>(this, "OnPressForeground", 2));
        UIEventListener::Attach(listener->onDrag,
                                UIEventListener::Handler<UIEventListener::VectorDelegate>(this, "OnDragForeground", 2));
    }
    // Run directly, since fields filled without the setters do not raise mIsDirty.
    ForceUpdate();
}

void UIScrollBar::OnPressBackground(KestoEngine::GameObject*, bool isPressed)
{
    // A press on the background jumps the bar there.
    mCam = UICamera::currentCamera.Get();
    // Runs on release too, so the final position is applied before onDragFinished is called.
    Reposition(UICamera::lastTouchPosition);
    if (!isPressed && onDragFinished != nullptr)
        onDragFinished->Invoke();
}

void UIScrollBar::OnDragBackground(KestoEngine::GameObject*, Vector2)
{
    mCam = UICamera::currentCamera.Get();
    Reposition(UICamera::lastTouchPosition);
}

void UIScrollBar::OnPressForeground(KestoEngine::GameObject*, bool isPressed)
{
    if (isPressed)
    {
        mCam = UICamera::currentCamera.Get();
        if (mCam != nullptr && mFG != nullptr)
        {
            const KestoEngine::Bounds b = ZundaMath::CalculateAbsoluteWidgetBounds(mFG->get_cachedTransform());
            const Vector3 screen = mCam->WorldToScreenPoint(b.center());
            // The bar's centre on screen at the grab, the fixed base for the whole drag.
            mScreenPos = Vector2(screen.x, screen.y);
        }
    }
    else if (onDragFinished != nullptr)
        onDragFinished->Invoke();
}

void UIScrollBar::OnDragForeground(KestoEngine::GameObject*, Vector2)
{
    mCam = UICamera::currentCamera.Get();
    // The bar follows the finger from where it was grabbed.
    if (UICamera::currentTouch != nullptr)
        Reposition(mScreenPos + UICamera::currentTouch->totalDelta);
}

void UIScrollBar::Update()
{
    if (mIsDirty)
        ForceUpdate();
}

void UIScrollBar::OnScrollBarChange::Register(brask::ClassBuilder<OnScrollBarChange>& c)
{
    c.Name("", "UIScrollBar+OnScrollBarChange").Flags(BRASK_CLASS_SEALED).Method("Invoke", &OnScrollBarChange::Invoke);
}

void UIScrollBar::OnDragFinished::Register(brask::ClassBuilder<OnDragFinished>& c)
{
    c.Name("", "UIScrollBar+OnDragFinished").Flags(BRASK_CLASS_SEALED).Method("Invoke", &OnDragFinished::Invoke);
}

void UIScrollBar::Register(brask::ClassBuilder<UIScrollBar>& c)
{
    using Self = UIScrollBar;
    // Start finds the four pointer handlers by these names. mRestingDrag is left out on purpose,
    // as it is no script field.
    c.Name("", "UIScrollBar")
        .Field("mBG", &Self::mBG, BRASK_FIELD_PRIVATE)
        .Field("mFG", &Self::mFG, BRASK_FIELD_PRIVATE)
        .Field("mDir", &Self::mDir, BRASK_FIELD_PRIVATE)
        .Field("mInverted", &Self::mInverted, BRASK_FIELD_PRIVATE)
        .Field("mScroll", &Self::mScroll, BRASK_FIELD_PRIVATE)
        .Field("mSize", &Self::mSize, BRASK_FIELD_PRIVATE)
        .Field("mTrans", &Self::mTrans, BRASK_FIELD_PRIVATE)
        .Field("mIsDirty", &Self::mIsDirty, BRASK_FIELD_PRIVATE)
        .Field("mCam", &Self::mCam, BRASK_FIELD_PRIVATE)
        .Field("mScreenPos", &Self::mScreenPos, BRASK_FIELD_PRIVATE)
        .Field("onChange", &Self::onChange)
        .Field("onDragFinished", &Self::onDragFinished)
        .Constructor(&Self::Ctor)
        .Method("get_scrollValue", &Self::get_scrollValue)
        .Method("set_scrollValue", &Self::set_scrollValue)
        .Method("get_barSize", &Self::get_barSize)
        .Method("set_barSize", &Self::set_barSize)
        .Method("get_alpha", &Self::get_alpha)
        .Method("set_alpha", &Self::set_alpha)
        .Method("ForceUpdate", &Self::ForceUpdate)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update)
        .Method("OnPressBackground", &Self::OnPressBackground)
        .Method("OnDragBackground", &Self::OnDragBackground)
        .Method("OnPressForeground", &Self::OnPressForeground)
        .Method("OnDragForeground", &Self::OnDragForeground);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIScrollBarClasses()
{
    brask::ClassOf<UIScrollBar>();
}
} // namespace zunda
