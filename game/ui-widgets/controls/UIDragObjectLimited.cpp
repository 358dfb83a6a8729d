/*
 * Drags a target between two end positions and reports when it enters or leaves the zone around
 * either end. GetDragState derives the zone from the current position, while m_DragState remembers
 * the zone last reported, so OnDrag calls an action only on a change. On release,
 * CheckFuncValidDistance runs the action of the end reached; if none applies and the target is
 * outside both zones, the object glides back to its origin. The limiteddrag helpers do the shared
 * drag and momentum steps on this object's fields.
 */
#include "game/ui-widgets/controls/UIDragObjectLimited.h"

#include "game/ui-widgets/controls/LimitedDragSteps.h"
#include "scripting-api/core/Object.h" // Object.Destroy
#include "zunda/TweenPosition.h"

BRASK_ENUM_REGISTER(game::UIDragObjectLimited::DragEffect)
{
    c.Name("", "UIDragObjectLimited+DragEffect").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(game::UIDragObjectLimited::eDRAGSTATE)
{
    c.Name("", "UIDragObjectLimited+eDRAGSTATE").EnumOf<int32_t>();
}

namespace game
{
namespace
{
// Each action is optional, so an unset one is passed over.
template <class F> void Call(F* f)
{
    if (f != nullptr)
        f->Invoke();
}
template <class F> void Call(F* f, UIDragObjectLimited* drag)
{
    if (f != nullptr)
        f->Invoke(drag);
}
} // namespace

void UIDragObjectLimited::FuncLimitPressDelegate::Invoke(UIDragObjectLimited* drag)
{
    // The array holds one entry for the delegate's single parameter, the drag object itself.
    void* args[] = {drag};
    DynamicInvoke(args);
}

void UIDragObjectLimited::Ctor()
{
    scale = Vector3::one();
    dragEffect = DragEffect::MomentumAndSpring;
    // The radius of each end zone, in local units, and below it the seconds of the glide back.
    m_fFuncValidDistance = 10.0f;
    m_fToOriginPosMoveTime = 0.2f;
    momentumAmount = 35.0f;
}

void UIDragObjectLimited::Awake()
{
    // Taken from this object's own transform, not from `target`; the glide back in OnPress moves
    // this same object.
    m_OriginPos = get_transform()->get_localPosition();
}

void UIDragObjectLimited::FindPanel()
{
    mPanel = target != nullptr ? zunda::UIPanel::Find(target.Get(), false) : nullptr;
}

void UIDragObjectLimited::SetLimitedRect()
{
    limiteddrag::SetLimitedRect(*this);
}

int32_t UIDragObjectLimited::GetDragState()
{
    // Without a target there is no position to judge, and the result is the same as between the
    // zones.
    if (target == nullptr)
        return static_cast<int32_t>(eDRAGSTATE::NORMAL);
    const Vector3 p = target->get_localPosition();
    // The start is tested first and wins where the zones overlap. With ends at x 0 and 300 and a
    // distance of 10, x 6 gives TOUCH_START, 295 gives TOUCH_END, and exactly 10 is still NORMAL.
    if (Vector3::Distance(p, LimitStartPos) < m_fFuncValidDistance)
        return static_cast<int32_t>(eDRAGSTATE::TOUCH_START);
    if (Vector3::Distance(p, LimitEndPos) < m_fFuncValidDistance)
        return static_cast<int32_t>(eDRAGSTATE::TOUCH_END);
    return static_cast<int32_t>(eDRAGSTATE::NORMAL);
}

// Runs the action of the zone the target was released in. True means the release is settled and
// OnPress must not send the object back.
bool UIDragObjectLimited::CheckFuncValidDistance()
{
    constexpr int32_t kStart = static_cast<int32_t>(eDRAGSTATE::TOUCH_START);
    constexpr int32_t kEnd = static_cast<int32_t>(eDRAGSTATE::TOUCH_END);
    const int32_t zone = GetDragState();
    if (FuncStart == nullptr)
    {
        // With no action at either end there is nothing to miss, so every release counts as
        // settled and the object stays where it was dropped.
        if (FuncEnd == nullptr)
            return true;
        if (zone != kEnd)
            return false;
        FuncEnd->Invoke();
        return true;
    }
    if (zone == kStart)
    {
        FuncStart->Invoke();
        return true;
    }
    // Reached with a start action set; a release at the end counts only if that end has an action
    // too.
    if (FuncEnd != nullptr && zone == kEnd)
    {
        FuncEnd->Invoke();
        return true;
    }
    return false;
}

void UIDragObjectLimited::EndAutoBackupReady(zunda::UITweener* Tween)
{
    // Runs even when no tween is passed; only the clean-up below needs one.
    Call(FuncStart.Get());
    if (Tween == nullptr)
        return;
    // The position tween is removed once it has done its work, so it doesn't stay on the object
    // and hold its position.
    if (zunda::TweenPosition* tp = Tween->get_gameObject()->GetComponent<zunda::TweenPosition>(); brask::IsAlive(tp))
        KestoEngine::Object::Destroy(tp);
}

void UIDragObjectLimited::OnPress(bool pressed)
{
    if (!limiteddrag::Guard(*this))
        return;
    if (pressed)
    {
        limiteddrag::Press(*this);
        // Called after the press has been set up, so the action finds the drag already begun.
        Call(FuncPress.Get(), this);
        return;
    }
    mPressed = false;
    // The end actions run before FuncUnPress, and the result is kept because that action could
    // move the target.
    const bool valid = CheckFuncValidDistance();
    Call(FuncUnPress.Get(), this);
    // The zone is judged afresh after the actions. A release at an end without an action of its
    // own is not settled, yet it isn't NORMAL either, so the object stays there.
    if (!valid && GetDragState() == static_cast<int32_t>(eDRAGSTATE::NORMAL))
    {
        zunda::TweenPosition::Begin(get_gameObject(), m_fToOriginPosMoveTime, m_OriginPos)->method =
            m_MethodToOriginPos;
        // Called as the glide starts, not when it arrives.
        Call(FuncBack.Get());
    }
}

void UIDragObjectLimited::OnDrag(Vector2)
{
    if (!limiteddrag::Guard(*this))
        return;
    Vector3 offset;
    if (!limiteddrag::DragOffset(*this, offset))
        return;
    // The zones are judged on the position before this step's move.
    const auto zone = static_cast<eDRAGSTATE>(GetDragState());
    // Leaving a zone is reported once. With the start at x 0 and a distance of 10, steps judged at
    // 6, 8 and 14 call FuncTouchStart, nothing, then FuncBack. A jump straight from one zone to
    // the other matches no branch: the state has to pass through NORMAL first.
    if (m_DragState != eDRAGSTATE::NORMAL && zone == eDRAGSTATE::NORMAL)
    {
        // Stored before the call, so an action that reads the state gets the new one.
        m_DragState = eDRAGSTATE::NORMAL;
        Call(FuncBack.Get());
    }
    else if (m_DragState == eDRAGSTATE::NORMAL && zone == eDRAGSTATE::TOUCH_START)
    {
        m_DragState = zone;
        Call(FuncTouchStart.Get());
    }
    else if (m_DragState == eDRAGSTATE::NORMAL && zone == eDRAGSTATE::TOUCH_END)
    {
        m_DragState = zone;
        Call(FuncTouchEnd.Get());
    }
    // Uses the full pointer offset, before the rectangle cuts the move short.
    limiteddrag::AddMomentum(*this, offset);
    target->set_position(target->get_position() + offset);
    // Must follow the move, since it brings the position just set back within the limits.
    SetLimitedRect();
}

void UIDragObjectLimited::OnScroll(float delta)
{
    limiteddrag::Scroll(*this, delta);
}

void UIDragObjectLimited::LateUpdate()
{
    limiteddrag::LateUpdate(*this);
}

void UIDragObjectLimited::FuncLimitDelegate::Register(brask::ClassBuilder<FuncLimitDelegate>& c)
{
    c.Name("", "UIDragObjectLimited+FuncLimitDelegate")
        .Flags(BRASK_CLASS_SEALED)
        .Method("Invoke", &FuncLimitDelegate::Invoke);
}

void UIDragObjectLimited::FuncLimitPressDelegate::Register(brask::ClassBuilder<FuncLimitPressDelegate>& c)
{
    // Its Invoke takes the drag object, unlike that of FuncLimitDelegate, which takes nothing.
    c.Name("", "UIDragObjectLimited+FuncLimitPressDelegate")
        .Flags(BRASK_CLASS_SEALED)
        .Method("Invoke", &FuncLimitPressDelegate::Invoke);
}

void UIDragObjectLimited::Register(brask::ClassBuilder<UIDragObjectLimited>& c)
{
    using Self = UIDragObjectLimited;
    c.Name("", "UIDragObjectLimited")
        .Field("target", &Self::target)
        .Field("scale", &Self::scale)
        .Field("scrollWheelFactor", &Self::scrollWheelFactor)
        .Field("dragEffect", &Self::dragEffect)
        .Field("m_DragState", &Self::m_DragState, BRASK_FIELD_PRIVATE)
        .Field("m_OriginPos", &Self::m_OriginPos, BRASK_FIELD_PRIVATE)
        .Field("LimitStartPos", &Self::LimitStartPos)
        .Field("LimitEndPos", &Self::LimitEndPos)
        .Field("m_fFuncValidDistance", &Self::m_fFuncValidDistance)
        .Field("m_fToOriginPosMoveTime", &Self::m_fToOriginPosMoveTime)
        .Field("m_MethodToOriginPos", &Self::m_MethodToOriginPos)
        .Field("m_bAutoBackupReady", &Self::m_bAutoBackupReady, BRASK_FIELD_PRIVATE)
        .Field("FuncStart", &Self::FuncStart)
        .Field("FuncEnd", &Self::FuncEnd)
        .Field("FuncTouchStart", &Self::FuncTouchStart)
        .Field("FuncTouchEnd", &Self::FuncTouchEnd)
        .Field("FuncBack", &Self::FuncBack)
        .Field("FuncPress", &Self::FuncPress)
        .Field("FuncUnPress", &Self::FuncUnPress)
        .Field("momentumAmount", &Self::momentumAmount)
        .Field("mPlane", &Self::mPlane, BRASK_FIELD_PRIVATE)
        .Field("mLastPos", &Self::mLastPos, BRASK_FIELD_PRIVATE)
        .Field("mPanel", &Self::mPanel, BRASK_FIELD_PRIVATE)
        .Field("mPressed", &Self::mPressed, BRASK_FIELD_PRIVATE)
        .Field("mMomentum", &Self::mMomentum, BRASK_FIELD_PRIVATE)
        .Field("mScroll", &Self::mScroll, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake)
        .Method("get_OriginPos", &Self::get_OriginPos)
        .Method("set_OriginPos", &Self::set_OriginPos)
        .Method("get_IsPressed", &Self::get_IsPressed)
        .Method("GetDragState", &Self::GetDragState)
        .Method("CheckFuncValidDistance", &Self::CheckFuncValidDistance)
        .Method("AutoBackupReady", &Self::AutoBackupReady)
        .Method("EndAutoBackupReady", &Self::EndAutoBackupReady)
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
void RegisterUIDragObjectLimitedClasses()
{
    brask::ClassOf<UIDragObjectLimited>();
    // The nested delegates have a Register of their own, so they are listed beside the outer
    // class.
    brask::ClassOf<UIDragObjectLimited::FuncLimitDelegate>();
    brask::ClassOf<UIDragObjectLimited::FuncLimitPressDelegate>();
}
} // namespace game
