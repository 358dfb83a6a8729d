#pragma once
// UIGridExt: operations on a toolkit grid (UIGrid) that sits inside a draggable panel: laying the
// children out in a caller's order, visiting them, snapping the panel after a drag so that one
// child is centred (page-by-page sliders, the lobby's page strip, the banner carousel), bringing a
// child or a line into view, and centring the grid itself. The panel is the first
// UIDraggablePanel above the grid's object; every operation that needs it does nothing without.
//
// AdjustCriterionInfo is the rule by which a snap leaves the page the player started from: that
// page stops counting once it lies baseDistForMove or more from the view's centre, unless it is
// the first (last) page and the view went past its start (end).
#include <functional>

#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UIGrid;
}

namespace game
{
class GameObjectAction;

class AdjustCriterionInfo : public brask::Object
{
    BRASK_CLASS(AdjustCriterionInfo, brask::Object)
public:
    brask::Ref<KestoEngine::GameObject> prevObj;
    float baseDistForMove;
    bool isLeftMost;
    bool isRightMost;

    static AdjustCriterionInfo* New(KestoEngine::GameObject* _prevObj, float _baseDistForMove, bool _isLeftMost = false,
                                    bool _isRightMost = false);
};

class UIGridExt : public brask::Object
{
    BRASK_CLASS(UIGridExt, brask::Object)
public:
    using Transform = KestoEngine::Transform;
    // The spring's strength of a snap or a focus.
    static constexpr float kSpringStrength = 13.0f;
    // Below this distance the panel counts as centred.
    static constexpr float kCentred = 0.001f;

    static void Sort(zunda::UIGrid* grid, const std::function<int32_t(Transform*, Transform*)>& sortFunc);
    static void ForEach(zunda::UIGrid* grid, const std::function<void(Transform*)>& doFunc, bool isForce = false);
    static void ForEachWithBreak(zunda::UIGrid* grid, const std::function<bool(Transform*)>& doFunc,
                                 bool isForce = false);
    // Snaps the panel to the child nearest the view's centre and returns it (none without a panel
    // or a candidate); onFinishedFunc gets that child when the snap ends, at once when no move is
    // needed.
    static KestoEngine::GameObject* Adjust(zunda::UIGrid* grid, bool isForceSpringEff = false,
                                           AdjustCriterionInfo* adjustInfo = nullptr,
                                           GameObjectAction* onFinishedFunc = nullptr);
    static void SetFocus(zunda::UIGrid* grid, int32_t lineIdx);
    static void SetFocus(zunda::UIGrid* grid, KestoEngine::GameObject* obj, bool bSpring = false,
                         System::Action* onFinishedFunc = nullptr);
    static void SetPosCenter(zunda::UIGrid* grid) { SetPosCenter(grid, KestoEngine::Vector3::zero()); }
    static void SetPosCenter(zunda::UIGrid* grid, KestoEngine::Vector3 defaultPos);
};

// The finish of an Adjust spring: the caller's callback and the child it centred.
class UIGridExtAdjustClosure : public brask::Object
{
    BRASK_CLASS(UIGridExtAdjustClosure, brask::Object)
public:
    brask::Ref<GameObjectAction> onFinishedFunc;
    brask::Ref<KestoEngine::GameObject> curObj;
    void OnSpringFinished();
};

// The finish of a SetFocus spring: the caller's callback.
class UIGridExtFocusClosure : public brask::Object
{
    BRASK_CLASS(UIGridExtFocusClosure, brask::Object)
public:
    brask::Ref<System::Action> onFinishedFunc;
    void OnSpringFinished();
};
} // namespace game
