/*
 * Works on the children of a grid and on the draggable panel above it. Sort places children into
 * cells, the two ForEach forms visit them, Adjust and SetFocus work out an offset and move the
 * panel by it, and SetPosCenter moves the grid itself. Moves either happen at once or go through a
 * SpringPanel; in the second case a small closure object carries the caller's callback until the
 * spring ends. Nothing is kept between calls: state lives in the grid, the panel and those
 * closures. The wrappers and Register functions near the end expose part of this to scripts.
 */
#include "game/ui-widgets/controls/UIGridExt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/core/GameActions.h"
#include "game/core/Util.h" // Util.GetAlphaOrderChilds
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/SpringPanel.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UIPanel.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;
using KestoEngine::Vector3;
using zunda::UIDraggablePanel;
using zunda::UIGrid;

// Returns null for a missing grid as well as for a missing panel. Adjust and SetFocus rely on
// this: once they have a panel, they use the grid without checking it again.
UIDraggablePanel* PanelAbove(UIGrid* grid)
{
    if (!brask::IsAlive(grid))
        return nullptr;
    return zunda::ZundaTools::FindInParents<UIDraggablePanel>(grid->get_gameObject());
}

bool Shown(Transform* t)
{
    return zunda::ZundaTools::GetActive(t->get_gameObject());
}

// The grid's children in name order, without missing ones (and inactive ones when asked).
std::vector<brask::Ref<Transform>> NamedChildren(UIGrid* grid, bool skipInactive)
{
    // The result is a separate list, so a callback that hides or moves children does not disturb a
    // loop over it.
    std::vector<brask::Ref<Transform>> out;
    brask::Ref<System::Collections::Generic::List<brask::Ref<Transform>>> children =
        Util::GetAlphaOrderChilds(grid->get_transform());
    if (children == nullptr)
        return out;
    for (int32_t i = 0; i < children->get_Count(); ++i)
    {
        Transform* t = children->get_Item(i).Get();
        if (!brask::IsAlive(t) || (skipInactive && !Shown(t)))
            continue;
        out.emplace_back(t);
    }
    return out;
}
} // namespace

// Fills in the rule that Adjust consults. _prevObj is compared by identity with the object of each
// child, so it has to be the very object that Adjust returned or the caller took from the grid.
AdjustCriterionInfo* AdjustCriterionInfo::New(GameObject* _prevObj, float _baseDistForMove, bool _isLeftMost,
                                              bool _isRightMost)
{
    AdjustCriterionInfo* info = brask::NewObject<AdjustCriterionInfo>();
    info->prevObj = _prevObj;
    info->baseDistForMove = _baseDistForMove;
    info->isLeftMost = _isLeftMost;
    info->isRightMost = _isRightMost;
    return info;
}

void AdjustCriterionInfo::Register(brask::ClassBuilder<AdjustCriterionInfo>& c)
{
    using Self = AdjustCriterionInfo;
    c.Name("", "AdjustCriterionInfo")
        .Field("prevObj", &Self::prevObj)
        .Field("baseDistForMove", &Self::baseDistForMove)
        .Field("isLeftMost", &Self::isLeftMost)
        .Field("isRightMost", &Self::isRightMost);
}

// Sets local positions only; the order of the children in the hierarchy stays as it was. An empty
// sortFunc leaves them in name order.
void UIGridExt::Sort(UIGrid* grid, const std::function<int32_t(Transform*, Transform*)>& sortFunc)
{
    if (!brask::IsAlive(grid))
        return;
    std::vector<brask::Ref<Transform>> list = NamedChildren(grid, grid->hideInactive);
    // sortFunc follows the compare convention: a negative result puts the first argument ahead.
    // The sort is stable, so children that compare equal stay in name order.
    if (sortFunc)
        std::stable_sort(list.begin(), list.end(), [&](const brask::Ref<Transform>& a, const brask::Ref<Transform>& b) {
            return sortFunc(a.Get(), b.Get()) < 0;
        });
    // x counts cells along the current line and y counts lines, whichever way the lines run. With
    // maxPerLine 3 and cells 100 wide and 80 high, the fourth child has x 0 and y 1: a Horizontal
    // grid puts it at (0, -80), the start of the second row, a Vertical one at (100, 0), the top
    // of the second column.
    int32_t x = 0;
    int32_t y = 0;
    for (const brask::Ref<Transform>& ref : list)
    {
        Transform* t = ref.Get();
        // The list was filtered before sorting; this second look keeps a child that sortFunc has
        // hidden in the meantime from taking up a cell.
        if (grid->hideInactive && !Shown(t))
            continue;
        // Depth is kept, since the layout decides only x and y.
        const float z = t->get_localPosition().z;
        if (grid->arrangement == UIGrid::Arrangement::Horizontal)
            t->set_localPosition(Vector3(grid->cellWidth * x, -grid->cellHeight * y, z));
        else
            t->set_localPosition(Vector3(grid->cellWidth * y, -grid->cellHeight * x, z));
        // A maxPerLine of zero or less means no wrapping: all children go on one line.
        if (++x >= grid->maxPerLine && grid->maxPerLine > 0)
        {
            x = 0;
            ++y;
        }
    }
    if (UIDraggablePanel* panel = PanelAbove(grid))
        panel->ResetPositionOrigin();
}

// Visits children in hierarchy order, unlike ForEachWithBreak, which goes by name. isForce
// includes inactive children even when the grid hides them.
void UIGridExt::ForEach(UIGrid* grid, const std::function<void(Transform*)>& doFunc, bool isForce)
{
    if (!brask::IsAlive(grid) || !doFunc)
        return;
    Transform* trans = grid->get_transform();
    for (int32_t i = 0; i < trans->get_childCount(); ++i)
    {
        Transform* t = trans->GetChild(i);
        if (!brask::IsAlive(t) || (grid->hideInactive && !isForce && !Shown(t)))
            continue;
        doFunc(t);
    }
}

// Stops at the first child for which doFunc returns true. Which children are visited is settled
// before the first call, so activity changed by doFunc does not alter the rest of the round.
void UIGridExt::ForEachWithBreak(UIGrid* grid, const std::function<bool(Transform*)>& doFunc, bool isForce)
{
    if (!brask::IsAlive(grid) || !doFunc)
        return;
    for (const brask::Ref<Transform>& t : NamedChildren(grid, grid->hideInactive && !isForce))
        if (doFunc(t.Get()))
            return;
}

GameObject* UIGridExt::Adjust(UIGrid* grid, bool isForceSpringEff, AdjustCriterionInfo* adjustInfo,
                              GameObjectAction* onFinishedFunc)
{
    // Held in a Ref for the whole call. Without a panel the method returns null and onFinishedFunc
    // is not called.
    brask::Ref<UIDraggablePanel> panel = PanelAbove(grid);
    if (panel == nullptr)
        return nullptr;
    const Vector3 centre(panel->get_panel()->get_clipRange().x - panel->get_OriginCr().x, 0.0f, 0.0f);
    brask::Ref<GameObject> winner;
    Vector3 winnerD = Vector3::zero();
    float best = 0.0f;
    for (const brask::Ref<Transform>& ref : NamedChildren(grid, grid->hideInactive))
    {
        Transform* t = ref.Get();
        const Vector3 local = t->get_localPosition();
        // The child's own z is used for the target, so depth adds nothing to the distance, while a
        // vertical offset does. With the centre at x 600 and children at 0, 500 and 1000, all at y
        // 0, d.x is 600, 100 and -400: the child at 500 wins and the panel moves by +100.
        const Vector3 d = Vector3(centre.x, centre.y, local.z) - local;
        const float dist = d.magnitude();
        // Only prevObj has to meet the distance limit. With baseDistForMove 200 and pages 600
        // apart, a previous page 250 from the centre is passed over and its neighbour at 350 wins
        // although it is farther away; at 150 the previous page is still a candidate and wins.
        bool candidate = adjustInfo == nullptr || adjustInfo->prevObj.Get() != t->get_gameObject() ||
                         dist < adjustInfo->baseDistForMove;
        // The page the drag started from, pulled past its own end: it snaps back.
        if (!candidate)
            candidate = (adjustInfo->isLeftMost && d.x < 0.0f) || (adjustInfo->isRightMost && d.x > 0.0f);
        if (!candidate)
            continue;
        // A strict comparison: of two children equally far away, the one earlier in name order is
        // kept.
        if (winner == nullptr || dist < best)
        {
            winner = t->get_gameObject();
            winnerD = d;
            best = dist;
        }
    }
    if (winner != nullptr && winnerD.magnitude() > kCentred)
    {
        // The spring path returns while the panel is still moving and reports through the closure
        // later; the other path moves the panel and calls back before returning.
        if (panel->dragEffect == UIDraggablePanel::DragEffect::MomentumAndSpring || isForceSpringEff)
        {
            // Drops what is left of the drag's momentum, so that it does not act on the panel
            // alongside the spring.
            panel->mMomentum = Vector3::zero();
            zunda::SpringPanel::OnFinished* finished = nullptr;
            if (onFinishedFunc != nullptr)
            {
                // The spring ends after this method has returned, so the callback and the chosen
                // child are stored in an object of their own.
                UIGridExtAdjustClosure* closure = brask::NewObject<UIGridExtAdjustClosure>();
                closure->onFinishedFunc = onFinishedFunc;
                closure->curObj = winner;
                // The handler is named by a string, which must match the name that
                // UIGridExtAdjustClosure::Register gives the method.
                finished = zunda::SpringPanel::OnFinished::Create(closure, "OnSpringFinished");
            }
            // The spring takes a position, not an offset: a panel at x -500 with winnerD.x of 100
            // is sent to -400.
            zunda::SpringPanel::Begin(panel->get_gameObject(), panel->get_transform()->get_localPosition() + winnerD,
                                      kSpringStrength, finished);
        }
        else
        {
            panel->MoveRelative(winnerD);
            if (onFinishedFunc != nullptr)
                onFinishedFunc->Invoke(winner.Get());
        }
        panel->UpdateScrollbars(true);
        return winner.Get();
    }
    // Reached when the winner is already centred or when no child qualified; in the second case
    // the callback is still called, with null.
    if (onFinishedFunc != nullptr)
        onFinishedFunc->Invoke(winner.Get());
    return winner.Get();
}

void UIGridExt::SetFocus(UIGrid* grid, int32_t lineIdx)
{
    brask::Ref<UIDraggablePanel> panel = PanelAbove(grid);
    if (panel == nullptr)
        return;
    KestoEngine::Vector2 amount(0.0f, 0.0f);
    // With maxPerLine at 1 or less the amounts stay 0, which also avoids dividing by zero below.
    if (grid->maxPerLine > 1)
    {
        const float v = static_cast<float>(lineIdx) / static_cast<float>(grid->maxPerLine - 1);
        if (grid->arrangement == UIGrid::Arrangement::Vertical)
            amount.y = v;
        else
            amount.x = v;
    }
    panel->SetDragAmount(amount.x, amount.y, false);
    panel->SetDragAmount(amount.x, amount.y, true);
}

void UIGridExt::SetFocus(UIGrid* grid, GameObject* obj, bool bSpring, System::Action* onFinishedFunc)
{
    brask::Ref<UIDraggablePanel> panel = PanelAbove(grid);
    if (panel == nullptr || !brask::IsAlive(obj))
        return;
    const KestoEngine::Bounds b = panel->get_bounds();
    const KestoEngine::Vector4 clip = panel->get_panel()->get_clipRange();
    // The first part lines the start of the content up with the left edge of the view; subtracting
    // the object's x then brings the object there. With clip.x 0, clip.z 600, b.min().x -50 and
    // the object at 400 the shift is 0 - (-50 + 300) - 400 = -650. The x is local, so obj is
    // expected to be a direct child of the grid. Only the horizontal axis moves.
    const Vector3 d(clip.x - (b.min().x + clip.z * 0.5f) - obj->get_transform()->get_localPosition().x, 0.0f, 0.0f);
    if (std::fabs(d.x) > kCentred && bSpring)
    {
        zunda::SpringPanel::OnFinished* finished = nullptr;
        if (onFinishedFunc != nullptr)
        {
            UIGridExtFocusClosure* closure = brask::NewObject<UIGridExtFocusClosure>();
            closure->onFinishedFunc = onFinishedFunc;
            finished = zunda::SpringPanel::OnFinished::Create(closure, "OnSpringFinished");
        }
        zunda::SpringPanel::Begin(panel->get_gameObject(), panel->get_transform()->get_localPosition() + d,
                                  kSpringStrength, finished);
        panel->UpdateScrollbars(true);
        return;
    }
    if (std::fabs(d.x) > kCentred)
        panel->MoveRelative(d);
    // Also reached with bSpring set when the object is already in place, so the caller gets its
    // callback even though no spring starts.
    if (onFinishedFunc != nullptr)
        onFinishedFunc->Invoke();
    panel->UpdateScrollbars(true);
}

void UIGridExt::SetPosCenter(UIGrid* grid, Vector3 defaultPos)
{
    if (!brask::IsAlive(grid))
        return;
    // Runs first, so that the cells are laid out before the grid as a whole is shifted.
    grid->Reposition();
    Transform* trans = grid->get_transform();
    int32_t n = 0;
    for (int32_t i = 0; i < trans->get_childCount(); ++i)
    {
        Transform* t = trans->GetChild(i);
        // Looks at the child's own active flag, so children still count when the grid sits under
        // an object that is switched off.
        if (brask::IsAlive(t) && (!grid->hideInactive || t->get_gameObject()->get_activeSelf()))
            ++n;
    }
    Vector3 pos = defaultPos;
    // Shifts by half the distance between the first and last cell of a single line. Four children
    // 100 wide move the grid by 3 * 100 * -0.5 = -150 in x; three rows 80 high move it up by 80,
    // because rows run downwards. With one child or none, defaultPos is used as it is.
    if (n > 1)
    {
        if (grid->arrangement == UIGrid::Arrangement::Vertical)
            pos.y += static_cast<float>(n - 1) * grid->cellHeight * 0.5f;
        else
            pos.x += static_cast<float>(n - 1) * grid->cellWidth * -0.5f;
    }
    trans->set_localPosition(pos);
}

namespace
{
// These wrappers give Register one plain function for each entry. SetFocus and SetPosCenter are
// overloaded, so their bare names would not pick out one function, and default arguments do not
// pass through a function pointer: every argument has to be supplied.
GameObject* AdjustForScripts(UIGrid* grid, bool isForceSpringEff, AdjustCriterionInfo* adjustInfo,
                             GameObjectAction* onFinishedFunc)
{
    return UIGridExt::Adjust(grid, isForceSpringEff, adjustInfo, onFinishedFunc);
}
void SetFocusLine(UIGrid* grid, int32_t lineIdx)
{
    UIGridExt::SetFocus(grid, lineIdx);
}
void SetFocusObject(UIGrid* grid, GameObject* obj, bool bSpring, System::Action* onFinishedFunc)
{
    UIGridExt::SetFocus(grid, obj, bSpring, onFinishedFunc);
}
void SetPosCenterAt(UIGrid* grid, Vector3 defaultPos)
{
    UIGridExt::SetPosCenter(grid, defaultPos);
}
constexpr uint32_t kStatic = BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC;
} // namespace

void UIGridExt::Register(brask::ClassBuilder<UIGridExt>& c)
{
    // Both SetFocus entries share a name and are told apart by their parameters. Sort, ForEach and
    // ForEachWithBreak, which take std::function arguments, are not registered.
    c.Name("", "UIGridExt")
        .Method("Adjust", &AdjustForScripts, kStatic)
        .Method("SetFocus", &SetFocusLine, kStatic)
        .Method("SetFocus", &SetFocusObject, kStatic)
        .Method("SetPosCenter", &SetPosCenterAt, kStatic);
}

void UIGridExtAdjustClosure::OnSpringFinished()
{
    // curObj is the child that Adjust had already returned when it started the spring.
    if (onFinishedFunc != nullptr)
        onFinishedFunc->Invoke(curObj.Get());
}

void UIGridExtAdjustClosure::Register(brask::ClassBuilder<UIGridExtAdjustClosure>& c)
{
    using Self = UIGridExtAdjustClosure;
    c.Name("", "UIGridExt+<Adjust>c__AnonStorey")
        .Field("onFinishedFunc", &Self::onFinishedFunc)
        .Field("curObj", &Self::curObj)
        .Method("OnSpringFinished", &Self::OnSpringFinished);
}

void UIGridExtFocusClosure::OnSpringFinished()
{
    if (onFinishedFunc != nullptr)
        onFinishedFunc->Invoke();
}

void UIGridExtFocusClosure::Register(brask::ClassBuilder<UIGridExtFocusClosure>& c)
{
    using Self = UIGridExtFocusClosure;
    // The string for OnSpringFinished is the one that SetFocus passes to OnFinished::Create; the
    // two have to change together.
    c.Name("", "UIGridExt+<SetFocus>c__AnonStorey")
        .Field("onFinishedFunc", &Self::onFinishedFunc)
        .Method("OnSpringFinished", &Self::OnSpringFinished);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterUIGridExtClasses()
{
    brask::ClassOf<AdjustCriterionInfo>();
    brask::ClassOf<UIGridExt>();
    brask::ClassOf<UIGridExtAdjustClosure>();
    brask::ClassOf<UIGridExtFocusClosure>();
}
} // namespace game
