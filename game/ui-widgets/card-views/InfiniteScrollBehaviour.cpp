/*
 * Cycles a ring of banners by moving the object they sit on with one tween and then rearranging
 * them. A step starts in StartPlay, from the timer or from MoveNext and MovePrev; when the tween
 * finishes, OnScrolled advances the index, and SetFoucs puts the tween back and deals the banners
 * out to the fixed slots from the new index on. A drag ends in the same SetFoucs, by way of the
 * grid's snap and OnSpringFinished. Init must have recorded the slots and the tween before a step
 * can run, which Play brings about through SetFoucs.
 */
#include "game/ui-widgets/card-views/InfiniteScrollBehaviour.h"

#include "game/ui-widgets/controls/UIGridExt.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
// The delayed call of the automatic step, by name.
constexpr const char* kResumePlay = "ResumePlay";
constexpr float kDefaultInterval = 4.0f;

// Invoke, IsInvoking and CancelInvoke find the delayed call by this name, so it has to match the
// one given in Register.
brask::String* ResumeName()
{
    return brask::String::New(kResumePlay);
}
} // namespace

void InfiniteScrollBehaviour::Ctor()
{
    m_ObjList = ObjectList::New();
    m_Interval = kDefaultInterval;
    m_IsForward = true;
    m_ObjOriginPosList = PositionList::New();
}

void InfiniteScrollBehaviour::set_IsForward(bool value)
{
    // Before Init there is no tween yet, and only the flag is stored.
    m_IsForward = value;
    if (m_TweenPostion != nullptr)
        m_TweenPostion->to = value ? m_ToForward : m_ToBackward;
}

bool InfiniteScrollBehaviour::TweenRunning()
{
    // The enabled flag stands for a step in progress, which is why Play, OnScrolled and
    // OnSpringFinished switch the tween off after placing the banners.
    return m_TweenPostion != nullptr && m_TweenPostion->get_enabled();
}

void InfiniteScrollBehaviour::EnablePanel()
{
    if (m_DragPanel != nullptr)
        m_DragPanel->set_enabled(true);
}

void InfiniteScrollBehaviour::Init()
{
    // Must run only once: later steps overwrite the tween's target and move the banners, so a
    // second pass would record a shifted order as the slots and perhaps the backward target as the
    // forward one.
    if (m_IsInit)
        return;
    m_TweenPostion = GetComponent<zunda::TweenPosition>();
    if (m_TweenPostion != nullptr)
    {
        m_TweenPostion->onFinished = zunda::UITweener::OnFinished::Create(this, "OnTweenFinished");
        m_ToForward = m_TweenPostion->to;
        // Mirrors the forward target in x: (-640, 0, 0) gives (640, 0, 0).
        m_ToBackward = KestoEngine::Vector3(-m_ToForward.x, m_ToForward.y, m_ToForward.z);
    }
    m_ObjOriginPosList->Clear();
    for (int32_t i = 0; i < m_ObjList->get_Count(); ++i)
    {
        KestoEngine::GameObject* banner = m_ObjList->get_Item(i).Get();
        // A dead banner still gets an entry, so that the slot numbers stay in line with the list.
        m_ObjOriginPosList->Add(brask::IsAlive(banner) ? banner->get_transform()->get_localPosition()
                                                       : KestoEngine::Vector3::zero());
    }
    m_DragPanel = m_Grid != nullptr
                      ? zunda::ZundaTools::FindInParents<zunda::UIDraggablePanel>(m_Grid->get_gameObject())
                      : nullptr;
    if (m_DragPanel != nullptr)
        m_DragPanel->onDragFinished = zunda::UIDraggablePanel::OnDragFinished::Create(this, "OnDragFinished");
    m_IsInit = true;
}

void InfiniteScrollBehaviour::SetFoucs(int32_t idx)
{
    Init();
    m_CurIdx = idx;
    // Undoes the step's movement in the same call that moves the banners on by one slot, so the
    // view does not jump when a step is as long as the slot spacing.
    if (m_TweenPostion != nullptr)
        m_TweenPostion->set_position(m_TweenPostion->from);
    const int32_t count = m_ObjList->get_Count();
    for (int32_t k = 0; k < m_ObjOriginPosList->get_Count() && count > 0; ++k)
    {
        // Slot k takes the banner k places after the focused one: with 4 banners and idx 2, slots
        // 0 to 3 get banners 2, 3, 0 and 1.
        KestoEngine::GameObject* banner = m_ObjList->get_Item(idx).Get();
        if (brask::IsAlive(banner))
            banner->get_transform()->set_localPosition(m_ObjOriginPosList->get_Item(k));
        idx = idx + 1 >= count ? 0 : idx + 1;
    }
    if (m_DragPanel != nullptr)
        m_DragPanel->ResetPositionOrigin();
    // After one full round idx is back at the focused banner, so that index is reported; this
    // needs the list to have as many banners as when Init recorded the slots.
    if (OnScrolledFunc != nullptr)
        OnScrolledFunc->Invoke(idx);
}

void InfiniteScrollBehaviour::Play(int32_t startIdx)
{
    CancelInvoke();
    // A negative startIdx keeps the current banner, so Play(-1) resumes where the ring stands.
    SetFoucs(startIdx >= 0 ? startIdx : m_CurIdx);
    if (m_TweenPostion != nullptr)
        m_TweenPostion->set_enabled(false);
    EnablePanel();
    Invoke(ResumeName(), m_Interval);
}

void InfiniteScrollBehaviour::Stop()
{
    // A step that is only waiting is cancelled. One already moving runs to its end, so the banners
    // are still placed, and the flag then keeps OnScrolled from scheduling another.
    if (IsInvoking(ResumeName()) && !TweenRunning())
        CancelInvoke(ResumeName());
    else if (TweenRunning())
        m_bStopCmd = true;
}

void InfiniteScrollBehaviour::MoveNext()
{
    if (TweenRunning())
        return;
    // Drops the waiting automatic step so that it cannot follow right behind this one; OnScrolled
    // starts a full interval again.
    CancelInvoke(ResumeName());
    StartPlay(true);
}

void InfiniteScrollBehaviour::MovePrev()
{
    if (TweenRunning())
        return;
    CancelInvoke(ResumeName());
    StartPlay(false);
}

void InfiniteScrollBehaviour::StartPlay(bool isForward)
{
    // The direction comes first because it chooses the tween's target.
    set_IsForward(isForward);
    if (m_TweenPostion == nullptr)
        return;
    m_TweenPostion->Play(true);
    m_TweenPostion->Reset();
}

void InfiniteScrollBehaviour::OnTweenFinished(zunda::UITweener*)
{
    OnScrolled();
}

void InfiniteScrollBehaviour::OnScrolled()
{
    const int32_t count = m_ObjList->get_Count();
    int32_t idx = m_CurIdx;
    // The direction is read only now, so it must not change while the step runs. With 5 banners,
    // forward from 4 gives 0 and backward from 0 gives 4.
    if (m_IsForward)
        idx = idx + 1 >= count ? 0 : idx + 1;
    else
        idx = idx - 1 < 0 ? count - 1 : idx - 1;
    SetFoucs(idx);
    if (m_TweenPostion != nullptr)
        m_TweenPostion->set_enabled(false);
    EnablePanel();
    if (m_bStopCmd)
        m_bStopCmd = false;
    else
        Invoke(ResumeName(), m_Interval);
}

void InfiniteScrollBehaviour::ResumePlay()
{
    // A step due while the player drags is dropped; the snap schedules the next one.
    if (m_DragPanel != nullptr && m_DragPanel->get_IsDragging())
        return;
    // Automatic steps go forward, even after a MovePrev.
    StartPlay(true);
}

void InfiniteScrollBehaviour::OnDragFinished()
{
    // Keeps the panel from being dragged while the grid snaps; OnSpringFinished enables it again.
    if (m_DragPanel != nullptr)
        m_DragPanel->set_enabled(false);
    // An index outside the list, as with no banners, gives the snap no current object.
    KestoEngine::GameObject* current =
        m_CurIdx >= 0 && m_CurIdx < m_ObjList->get_Count() ? m_ObjList->get_Item(m_CurIdx).Get() : nullptr;
    UIGridExt::Adjust(m_Grid.Get(), true, AdjustCriterionInfo::New(current, kSnapDistance),
                      GameObjectAction::Create(this, "OnSpringFinished"));
}

void InfiniteScrollBehaviour::OnSpringFinished(KestoEngine::GameObject* curObj)
{
    if (!brask::IsAlive(curObj))
        return;
    // If the snapped object is not in the list, the focus stays on the current banner.
    int32_t idx = m_CurIdx;
    for (int32_t i = 0; i < m_ObjList->get_Count(); ++i)
        if (m_ObjList->get_Item(i).Get() == curObj)
        {
            idx = i;
            break;
        }
    SetFoucs(idx);
    if (m_TweenPostion != nullptr)
        m_TweenPostion->set_enabled(false);
    EnablePanel();
    if (m_bStopCmd)
    {
        m_bStopCmd = false;
        return;
    }
    // The timer set before the drag may still be waiting, and without this two steps would be due.
    // OnScrolled needs no such call, since its step began by using up or cancelling the timer.
    CancelInvoke(ResumeName());
    Invoke(ResumeName(), m_Interval);
}

void InfiniteScrollBehaviour::Register(brask::ClassBuilder<InfiniteScrollBehaviour>& c)
{
    using Self = InfiniteScrollBehaviour;
    c.Name("", "InfiniteScrollBehaviour")
        .Constructor(&Self::Ctor)
        .Field("m_ObjList", &Self::m_ObjList)
        .Field("m_Grid", &Self::m_Grid)
        .Field("m_Interval", &Self::m_Interval)
        .Field("m_DragPanel", &Self::m_DragPanel, BRASK_FIELD_PRIVATE)
        .Field("m_IsForward", &Self::m_IsForward, BRASK_FIELD_PRIVATE)
        .Field("m_IsInit", &Self::m_IsInit, BRASK_FIELD_PRIVATE)
        .Field("m_TweenPostion", &Self::m_TweenPostion, BRASK_FIELD_PRIVATE)
        .Field("m_ObjOriginPosList", &Self::m_ObjOriginPosList, BRASK_FIELD_PRIVATE)
        .Field("m_ToForward", &Self::m_ToForward, BRASK_FIELD_PRIVATE)
        .Field("m_ToBackward", &Self::m_ToBackward, BRASK_FIELD_PRIVATE)
        .Field("m_bStopCmd", &Self::m_bStopCmd, BRASK_FIELD_PRIVATE)
        .Field("m_CurIdx", &Self::m_CurIdx, BRASK_FIELD_PRIVATE)
        .Field("OnScrolledFunc", &Self::OnScrolledFunc, BRASK_FIELD_PRIVATE)
        .Method("get_CurIdx", &Self::get_CurIdx)
        .Method("get_IsForward", &Self::get_IsForward)
        .Method("get_OnScrolledFunc", &Self::get_OnScrolledFunc)
        .Method("set_OnScrolledFunc", &Self::set_OnScrolledFunc)
        .Method("Play", &Self::Play)
        .Method("Stop", &Self::Stop)
        .Method("MoveNext", &Self::MoveNext)
        .Method("MovePrev", &Self::MovePrev)
        .Method("ResumePlay", &Self::ResumePlay)
        .Method("OnTweenFinished", &Self::OnTweenFinished)
        .Method("OnDragFinished", &Self::OnDragFinished)
        .Method("OnSpringFinished", &Self::OnSpringFinished);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterInfiniteScrollBehaviourClasses()
{
    brask::ClassOf<InfiniteScrollBehaviour>();
}
} // namespace game
