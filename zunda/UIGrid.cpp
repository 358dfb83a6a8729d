#include "zunda/UIGrid.h"

#include <algorithm>
#include <vector>

#include "game/core/Util.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/ZundaTools.h"

BRASK_ENUM_REGISTER(zunda::UIGrid::Arrangement)
{
    c.Name("", "UIGrid+Arrangement").EnumOf<int32_t>();
}

namespace zunda
{
using KestoEngine::Transform;
using KestoEngine::Vector3;

int64_t UIGrid::sLayouts = 0;

void UIGrid::Ctor()
{
    cellWidth = 200.0f;
    cellHeight = 200.0f;
    hideInactive = true;
}

int32_t UIGrid::SortByName(Transform* a, Transform* b)
{
    return game::Util::SortByName(a, b);
}

void UIGrid::Start()
{
    mStarted = true;
    Reposition();
}

void UIGrid::Update()
{
    // With no layout asked for, Update has nothing to do until RequestReposition: the update pass
    // leaves the grid out until then (a standing screen's grids lay out once).
    if (!repositionNow)
    {
        SetUpdateIdle(true);
        return;
    }
    repositionNow = false;
    Reposition();
}

void UIGrid::RequestReposition()
{
    repositionNow = true;
    SetUpdateIdle(false);
}

void UIGrid::Reposition()
{
    if (!mStarted)
    {
        RequestReposition();
        return;
    }
    ++sLayouts;
    Transform* myTrans = get_transform();
    std::vector<Transform*> children;
    const int32_t count = myTrans->get_childCount();
    children.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        Transform* t = myTrans->GetChild(i);
        if (!sorted || (brask::IsAlive(t) && (!hideInactive || ZundaTools::GetActive(t->get_gameObject()))))
            children.push_back(t);
    }
    // Equal names keep their hierarchy order.
    if (sorted)
        std::stable_sort(children.begin(), children.end(),
                         [](Transform* a, Transform* b) { return SortByName(a, b) < 0; });

    int32_t x = 0;
    int32_t y = 0;
    for (Transform* t : children)
    {
        if (hideInactive && !ZundaTools::GetActive(t->get_gameObject()))
            continue;
        const float z = t->get_localPosition().z;
        t->set_localPosition(arrangement == Arrangement::Horizontal
                                 ? Vector3(cellWidth * static_cast<float>(x), -cellHeight * static_cast<float>(y), z)
                                 : Vector3(cellWidth * static_cast<float>(y), -cellHeight * static_cast<float>(x), z));
        if (++x >= maxPerLine && maxPerLine > 0)
        {
            x = 0;
            ++y;
        }
    }
    if (UIDraggablePanel* drag = ZundaTools::FindInParents<UIDraggablePanel>(get_gameObject()))
        drag->UpdateScrollbars(true);
}

void UIGrid::Register(brask::ClassBuilder<UIGrid>& c)
{
    using Self = UIGrid;
    c.Name("", "UIGrid")
        .Field("arrangement", &Self::arrangement)
        .Field("maxPerLine", &Self::maxPerLine)
        .Field("cellWidth", &Self::cellWidth)
        .Field("cellHeight", &Self::cellHeight)
        .Field("repositionNow", &Self::repositionNow)
        .Field("sorted", &Self::sorted)
        .Field("hideInactive", &Self::hideInactive)
        .Field("mStarted", &Self::mStarted, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("SortByName", &Self::SortByName)
        .Method("Reposition", &Self::Reposition)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIGridClasses()
{
    brask::ClassOf<UIGrid>();
}
} // namespace zunda
