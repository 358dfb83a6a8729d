#include "zunda/UITable.h"

#include <algorithm>
#include <vector>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/math/Shapes.h"
#include "stand-ins/brask/BraskApi.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UIPanel.h"
#include "zunda/ZundaMath.h"
#include "zunda/ZundaTools.h"

BRASK_ENUM_REGISTER(zunda::UITable::Direction)
{
    c.Name("", "UITable+Direction").EnumOf<int32_t>();
}

namespace zunda
{
using KestoEngine::Bounds;
using KestoEngine::Vector3;

int64_t UITable::sLayouts = 0;

UITable::OnReposition* UITable::OnReposition::Create(brask::Object* target, const char* methodName)
{
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 0);
    return static_cast<OnReposition*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}

void UITable::Ctor()
{
    hideInactive = true;
    mChildren = TransformList::New();
}

int32_t UITable::SortByName(Transform* a, Transform* b)
{
    return UIGrid::SortByName(a, b);
}

UITable::TransformList* UITable::get_children()
{
    if (mChildren == nullptr)
        mChildren = TransformList::New();
    if (mChildren->get_Count() > 0)
        return mChildren.Get();
    Transform* myTrans = get_transform();
    std::vector<Transform*> found;
    const int32_t count = myTrans->get_childCount();
    found.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        Transform* child = myTrans->GetChild(i);
        KestoEngine::GameObject* go = brask::IsAlive(child) ? child->get_gameObject() : nullptr;
        if (brask::IsAlive(go) && (!hideInactive || ZundaTools::GetActive(go)))
            found.push_back(child);
    }
    // Equal names keep their hierarchy order.
    if (sorted)
        std::stable_sort(found.begin(), found.end(), [](Transform* a, Transform* b) { return SortByName(a, b) < 0; });
    for (Transform* t : found)
        mChildren->Add(t);
    return mChildren.Get();
}

void UITable::RepositionVariableSize(TransformList* children)
{
    const int32_t n = children->get_Count();
    const int32_t c = columns;
    const int32_t rows = c > 0 ? n / c + 1 : 1;
    const int32_t cols = c > 0 ? c : n;
    // Every box starts empty at the origin, so columns and rows also enclose the children's origins.
    std::vector<Bounds> cells(static_cast<size_t>(rows) * static_cast<size_t>(cols));
    std::vector<Bounds> colBounds(static_cast<size_t>(cols));
    std::vector<Bounds> rowBounds(static_cast<size_t>(rows));

    int32_t x = 0;
    int32_t y = 0;
    for (int32_t i = 0; i < n; ++i)
    {
        Transform* t = children->get_Item(i).Get();
        Bounds b = ZundaMath::CalculateRelativeWidgetBounds(t, t);
        const Vector3 scale = t->get_localScale();
        b.SetMinMax(Vector3::Scale(b.min(), scale), Vector3::Scale(b.max(), scale));
        cells[static_cast<size_t>(y) * cols + x] = b;
        colBounds[static_cast<size_t>(x)].Encapsulate(b);
        rowBounds[static_cast<size_t>(y)].Encapsulate(b);
        if (++x >= c && c > 0)
        {
            x = 0;
            ++y;
        }
    }

    x = 0;
    y = 0;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    for (int32_t i = 0; i < n; ++i)
    {
        Transform* t = children->get_Item(i).Get();
        const Bounds& b = cells[static_cast<size_t>(y) * cols + x];
        const Bounds& k = colBounds[static_cast<size_t>(x)];
        const Bounds& w = rowBounds[static_cast<size_t>(y)];
        Vector3 pos = t->get_localPosition();
        pos.x = xOffset + b.extents().x - b.center().x;
        pos.x += b.min().x - k.min().x + padding.x;
        const float centring = ((b.max().y - b.min().y) - (w.max().y - w.min().y)) * 0.5f;
        if (direction == Direction::Down)
            pos.y = -yOffset - b.extents().y - b.center().y + centring - padding.y;
        else
            pos.y = yOffset + b.extents().y - b.center().y + centring - padding.y;
        xOffset += (k.max().x - k.min().x) + padding.x * 2.0f;
        t->set_localPosition(pos);
        if (++x >= c && c > 0)
        {
            x = 0;
            ++y;
            xOffset = 0.0f;
            yOffset += (w.max().y - w.min().y) + padding.y * 2.0f;
        }
    }
}

void UITable::Reposition()
{
    if (!mStarted)
    {
        repositionNow = true;
        return;
    }
    ++sLayouts;
    if (mChildren == nullptr)
        mChildren = TransformList::New();
    mChildren->Clear();
    TransformList* list = get_children();
    if (list->get_Count() > 0)
        RepositionVariableSize(list);
    if (mDrag != nullptr)
    {
        mDrag->UpdateScrollbars(true);
        mDrag->RestrictWithinBounds(true);
    }
    else if (mPanel != nullptr)
    {
        Transform* own = get_transform();
        Bounds bounds = ZundaMath::CalculateRelativeWidgetBounds(mPanel->get_cachedTransform(), own);
        mPanel->ConstrainTargetToBounds(own, bounds, true);
    }
    if (onReposition != nullptr)
        onReposition->Invoke();
}

void UITable::Start()
{
    mStarted = true;
    if (keepWithinPanel)
    {
        mPanel = ZundaTools::FindInParents<UIPanel>(get_gameObject());
        mDrag = ZundaTools::FindInParents<UIDraggablePanel>(get_gameObject());
    }
    Reposition();
}

void UITable::LateUpdate()
{
    if (!repositionNow)
        return;
    repositionNow = false;
    Reposition();
}

void UITable::OnReposition::Register(brask::ClassBuilder<OnReposition>& c)
{
    c.Name("", "UITable+OnReposition").Flags(BRASK_CLASS_SEALED).Method("Invoke", &OnReposition::Invoke);
}

void UITable::Register(brask::ClassBuilder<UITable>& c)
{
    using Self = UITable;
    c.Name("", "UITable")
        .Field("columns", &Self::columns)
        .Field("direction", &Self::direction)
        .Field("padding", &Self::padding)
        .Field("sorted", &Self::sorted)
        .Field("hideInactive", &Self::hideInactive)
        .Field("repositionNow", &Self::repositionNow)
        .Field("keepWithinPanel", &Self::keepWithinPanel)
        .Field("onReposition", &Self::onReposition)
        .Field("mPanel", &Self::mPanel, BRASK_FIELD_PRIVATE)
        .Field("mDrag", &Self::mDrag, BRASK_FIELD_PRIVATE)
        .Field("mStarted", &Self::mStarted, BRASK_FIELD_PRIVATE)
        .Field("mChildren", &Self::mChildren, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_children", &Self::get_children)
        .Method("SortByName", &Self::SortByName)
        .Method("Reposition", &Self::Reposition)
        .Method("Start", &Self::Start)
        .Method("LateUpdate", &Self::LateUpdate);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUITableClasses()
{
    brask::ClassOf<UITable>();
}
} // namespace zunda
