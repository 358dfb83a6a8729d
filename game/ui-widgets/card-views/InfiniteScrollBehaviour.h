#pragma once
// InfiniteScrollBehaviour: a fixed ring of banner objects shown as an endless horizontal
// carousel. The current banner stands in the first slot; a step plays the strip's own position
// tween, then the ring is laid out again one slot on, so the strip never runs out. Play advances
// by itself every m_Interval seconds (the delayed call "ResumePlay"); with a grid inside a
// draggable panel the player can drag the strip, which snaps to a banner through UIGridExt.Adjust
// when the drag ends.
#include "game/core/GameActions.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}

namespace zunda
{
class TweenPosition;
class UIDraggablePanel;
class UIGrid;
class UITweener;
} // namespace zunda

namespace game
{
class InfiniteScrollBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(InfiniteScrollBehaviour, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    using PositionList = System::Collections::Generic::List<KestoEngine::Vector3>;
    // A snap leaves the current banner once the view's centre is this far from it.
    static constexpr float kSnapDistance = 75.0f;

    brask::Ref<ObjectList> m_ObjList;
    brask::Ref<zunda::UIGrid> m_Grid;
    float m_Interval;
    brask::Ref<zunda::UIDraggablePanel> m_DragPanel;
    bool m_IsForward;
    bool m_IsInit;
    brask::Ref<zunda::TweenPosition> m_TweenPostion;
    brask::Ref<PositionList> m_ObjOriginPosList;
    KestoEngine::Vector3 m_ToForward;
    KestoEngine::Vector3 m_ToBackward;
    bool m_bStopCmd;
    int32_t m_CurIdx;
    brask::Ref<IntAction> OnScrolledFunc;

    void Ctor();

    int32_t get_CurIdx() { return m_CurIdx; }
    bool get_IsForward() { return m_IsForward; }
    IntAction* get_OnScrolledFunc() { return OnScrolledFunc.Get(); }
    void set_OnScrolledFunc(IntAction* value) { OnScrolledFunc = value; }

    // Lays the ring out from startIdx (the current index when negative) and schedules the first
    // automatic step.
    void Play(int32_t startIdx = -1);
    void Stop();
    void MoveNext();
    void MovePrev();

    void ResumePlay();
    void OnTweenFinished(zunda::UITweener* tween);
    void OnDragFinished();
    void OnSpringFinished(KestoEngine::GameObject* curObj);

private:
    void set_IsForward(bool value);
    void Init();
    void SetFoucs(int32_t idx);
    void OnScrolled();
    void StartPlay(bool isForward);
    bool TweenRunning();
    void EnablePanel();
};
} // namespace game
