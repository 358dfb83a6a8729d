/*
 * Scrolls a list's content vertically by moving its own transform. OnPress records where and when
 * the touch began, OnDrag places the content relative to that record, and the release goes to Tap
 * when no drag event came, or else to OnDragEvent, which turns the gesture into a speed. Update
 * then uses up that speed frame by frame. Touch points and the drag position are in world space,
 * while the limits kept by Drop are in the parent's local space. Awake must run before
 * InitScroller, and Start before a fling can happen.
 */
#include "game/ui-widgets/card-views/EndlessScroller.h"

#include <cmath>

#include "game/ui-widgets/card-views/EndlessScrollerItem.h"
#include "scripting-api/application/TimeAndRandom.h" // Time.time
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UICamera.h"

namespace game
{
namespace
{
using KestoEngine::Vector3;

// Each frame of a fling moves a tenth of the remaining speed; below this the fling is over.
constexpr float kFlingShare = 0.1f;
// Taking away a tenth per frame only creeps towards zero, so this limit ends it: a speed of 100 is
// set to zero after about 175 frames.
constexpr float kFlingRest = 0.000001f;
// The fling speed is half the press-to-first-drag distance per second.
constexpr float kFlingScale = 0.5f;
// Touch ids that drag: the left mouse button and the first finger.
constexpr int32_t kLeftMouse = -1;
constexpr int32_t kFirstFinger = 0;

brask::String* Str(const char* text)
{
    return brask::String::New(text);
}
} // namespace

void EndlessScroller::Ctor()
{
    // StartEndlessScroll of the manager overwrites cellHeight and totalHeight but not
    // windowHeight, so 550 holds unless the field is set elsewhere.
    cellHeight = 100.0f;
    windowHeight = 550.0f;
}

float EndlessScroller::Range() const
{
    // With totalHeight 1000 and windowHeight 550 the result is 450. Content shorter than the
    // window gives 0 instead of a negative limit, so Drop pins it to the start.
    return totalHeight < windowHeight ? 0.0f : totalHeight - windowHeight;
}

float EndlessScroller::get_PositionY()
{
    return get_transform()->get_localPosition().y;
}

void EndlessScroller::set_PositionY(float value)
{
    KestoEngine::Transform* t = get_transform();
    Vector3 p = t->get_localPosition();
    p.y = value;
    t->set_localPosition(p);
}

void EndlessScroller::SetRatePosititon(float fRate)
{
    // Rate 0 is the start of the list and 1 its end: with a range of 450, 0.5 gives y 225. The
    // rate is not clamped here.
    set_PositionY(Range() * fRate);
}

void EndlessScroller::InitScroller()
{
    mIsDragging = false;
    mIsClickStart = false;
    // Goes back to the position Awake recorded; the collider is then switched off until
    // StartScroller switches it on again.
    get_transform()->set_localPosition(mLocalPosition);
    if (KestoEngine::BoxCollider* box = GetComponent<KestoEngine::BoxCollider>())
        box->set_enabled(false);
}

void EndlessScroller::StartScroller()
{
    if (KestoEngine::BoxCollider* box = GetComponent<KestoEngine::BoxCollider>())
        box->set_enabled(true);
}

void EndlessScroller::Drop()
{
    KestoEngine::Transform* t = get_transform();
    Vector3 p = t->get_localPosition();
    // With a range of 450, a y of -20 becomes 0 and 500 becomes 450.
    p.y = std::min(std::max(p.y, 0.0f), Range());
    t->set_localPosition(p);
}

void EndlessScroller::OnDragEvent()
{
    if (!brask::IsAlive(emptyTrans.Get()))
        return;
    // The helper shares the content's parent, so setting its world position and reading back the
    // local one converts both points into the space in which the content scrolls.
    emptyTrans->set_position(mDragPosition);
    const Vector3 a = emptyTrans->get_localPosition();
    emptyTrans->set_position(mDragStartPosition);
    const Vector3 b = emptyTrans->get_localPosition();
    const float dy = (a - b).y;
    // The time runs from the press to the release, while the distance ends at the first drag
    // point: 20 units and 0.5 seconds give 0.5 * 20 / 0.5 = 20. With no time elapsed the division
    // is skipped and the speed stays at the 0 set by the press.
    const float dt = KestoEngine::Time::get_time() - mCheckTime;
    if (dt > 0.0f)
        mDeltaScrollY = kFlingScale * dy / dt;
}

Vector3 EndlessScroller::TouchPoint()
{
    KestoEngine::Camera* camera = zunda::UICamera::currentCamera.Get();
    if (!brask::IsAlive(camera))
        return Vector3::zero();
    const KestoEngine::Vector2 touch = zunda::UICamera::lastTouchPosition;
    return camera->ScreenPointToRay(Vector3(touch.x, touch.y, 0.0f)).origin();
}

void EndlessScroller::OnPress(bool isPressed)
{
    KestoEngine::BoxCollider* box = GetComponent<KestoEngine::BoxCollider>();
    if (isPressed)
    {
        // A press counts as a tap until OnDrag clears this flag.
        mIsClickStart = true;
        mIsDragging = false;
        if (box != nullptr)
        {
            mDragStartPosition = TouchPoint();
            // Until a drag records its own first point, a release flings nothing: a point left
            // from an earlier press would fling the content by a distance this press never made.
            mDragPosition = mDragStartPosition;
            mStartPosition = get_transform()->get_position();
            box->set_enabled(false);
        }
        // Stops a fling that is still running, which also keeps Update from moving the content
        // while the finger drags it.
        mDeltaScrollY = 0.0f;
        mCheckTime = KestoEngine::Time::get_time();
        return;
    }
    mIsDragging = false;
    if (box != nullptr)
        box->set_enabled(true);
    if (mIsClickStart)
    {
        Tap(TouchPoint());
        mIsClickStart = false;
    }
    else
    {
        OnDragEvent();
    }
    // OnDrag does not limit the position, so content pulled past either end is put back here.
    Drop();
}

void EndlessScroller::OnDrag(Vector2)
{
    // Cleared before the touch id is checked, so a drag by another finger or button also cancels
    // the tap.
    mIsClickStart = false;
    const int32_t id = zunda::UICamera::currentTouchID;
    if (id != kLeftMouse && id != kFirstFinger)
        return;
    const Vector3 touch = TouchPoint();
    if (!mIsDragging)
    {
        // The first drag event only records its point, for OnDragEvent to use at release; the
        // content starts to move with the second.
        mIsDragging = true;
        mDragPosition = touch;
        return;
    }
    KestoEngine::Transform* t = get_transform();
    const Vector3 p = t->get_position();
    // Computed from the press instead of added up per event: content at world y 2, pressed at 3
    // and now touched at 5, goes to 4.
    t->set_position(Vector3(p.x, mStartPosition.y + touch.y - mDragStartPosition.y, p.z));
}

void EndlessScroller::Tap(Vector3 touchPoint)
{
    KestoEngine::Debug::Log(Str("OnClickEvent"));
    brask::Ref<brask::Array<brask::Ref<EndlessScrollerItem>>> rows =
        GetComponentsInChildren<EndlessScrollerItem>(false);
    if (rows == nullptr || rows->Length() == 0)
        return;
    const Vector3 content = get_transform()->get_position();
    // x and z come from the content, so where across its width the row was touched does not count.
    // There is no limit on the distance: a touch beyond the last row still picks the closest one.
    const Vector3 target(content.x, touchPoint.y, content.z);
    EndlessScrollerItem* nearest = nullptr;
    float best = 0.0f;
    for (const brask::Ref<EndlessScrollerItem>& row : *rows)
    {
        const float d =
            Vector3::Distance(brask::Ref<EndlessScrollerItem>(row)->get_transform()->get_position(), target);
        // Strictly nearer only: on a tie the earlier row keeps the tap.
        if (nearest == nullptr || d < best)
        {
            nearest = row.Get();
            best = d;
        }
    }
    brask::Ref<EndlessScrollerItem>(nearest)->SendMessage(Str("OnClick"), nullptr,
                                                          KestoEngine::SendMessageOptions::DontRequireReceiver);
}

void EndlessScroller::Awake()
{
    mTrans = get_transform();
    mLocalPosition = mTrans->get_localPosition();
}

void EndlessScroller::Start()
{
    brask::Ref<KestoEngine::GameObject> empty = KestoEngine::GameObject::New(Str("EmptyObject"));
    emptyTrans = empty->get_transform();
    // Placed beside the content and not below it, because a child would move along with the
    // scrolling and give local values in the wrong space.
    emptyTrans->set_parent(get_transform()->get_parent());
}

void EndlessScroller::Update()
{
    if (mDeltaScrollY == 0.0f)
        return;
    // A speed of 100 moves the content by 10, then 9, then 8.1. The share is taken per frame and
    // not scaled by time, so the length of a fling depends on the frame rate.
    const float step = kFlingShare * mDeltaScrollY;
    KestoEngine::Transform* t = get_transform();
    Vector3 p = t->get_localPosition();
    p.y -= step;
    t->set_localPosition(p);
    mDeltaScrollY -= step;
    Drop();
    if (std::fabs(mDeltaScrollY) < kFlingRest)
        mDeltaScrollY = 0.0f;
}

void EndlessScroller::Register(brask::ClassBuilder<EndlessScroller>& c)
{
    using Self = EndlessScroller;
    c.Name("", "EndlessScroller")
        .Constructor(&Self::Ctor)
        .Field("mTrans", &Self::mTrans, BRASK_FIELD_PRIVATE)
        .Field("mIsDragging", &Self::mIsDragging, BRASK_FIELD_PRIVATE)
        .Field("mIsClickStart", &Self::mIsClickStart, BRASK_FIELD_PRIVATE)
        .Field("mLocalPosition", &Self::mLocalPosition, BRASK_FIELD_PRIVATE)
        .Field("mDragStartPosition", &Self::mDragStartPosition, BRASK_FIELD_PRIVATE)
        .Field("mDragPosition", &Self::mDragPosition, BRASK_FIELD_PRIVATE)
        .Field("mStartPosition", &Self::mStartPosition, BRASK_FIELD_PRIVATE)
        .Field("mCheckTime", &Self::mCheckTime, BRASK_FIELD_PRIVATE)
        .Field("mDeltaScrollY", &Self::mDeltaScrollY, BRASK_FIELD_PRIVATE)
        .Field("totalHeight", &Self::totalHeight)
        .Field("cellHeight", &Self::cellHeight)
        .Field("windowHeight", &Self::windowHeight)
        .Field("emptyTrans", &Self::emptyTrans)
        .Method("get_PositionY", &Self::get_PositionY)
        .Method("set_PositionY", &Self::set_PositionY)
        .Method("SetRatePosititon", &Self::SetRatePosititon)
        .Method("InitScroller", &Self::InitScroller)
        .Method("StartScroller", &Self::StartScroller)
        .Method("SetPosition", &Self::SetPosition)
        .Method("Drop", &Self::Drop)
        .Method("OnDragEvent", &Self::OnDragEvent)
        .Method("OnPress", &Self::OnPress)
        .Method("OnDrag", &Self::OnDrag)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterEndlessScrollerClasses()
{
    brask::ClassOf<EndlessScroller>();
}
} // namespace game
