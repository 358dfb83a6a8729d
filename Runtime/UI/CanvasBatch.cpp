// A canvas's drawing order (its instruction list built from the hierarchy, the order of its nested
// canvases, the event indexes of its elements) and its batch update.
#include <algorithm>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/RectTransform.h"

namespace
{
Transform* TransformOf(const Component& c)
{
    GameObject* go = c.GetGameObjectPtr();
    return go != nullptr ? go->GetTransformPtr() : nullptr;
}

// Every canvas renderer on the transform's object and below, depth first, an object's own
// components before its children, active or not.
void CollectRenderers(Transform& t, std::vector<CanvasRenderer*>& out)
{
    if (GameObject* go = t.GetGameObjectPtr())
        for (int i = 0; i < go->GetComponentCount(); ++i)
            if (auto* r = dynamic_pptr_cast<CanvasRenderer*>(go->GetComponentPtrAtIndex(i)))
                out.push_back(r);
    for (int i = 0; i < t.GetChildrenCount(); ++i)
        if (Transform* child = t.GetChildPtr(i))
            CollectRenderers(*child, out);
}

bool IsBelow(Transform* t, Transform* ancestor)
{
    for (Transform* p = t != nullptr ? t->GetParent() : nullptr; p != nullptr; p = p->GetParent())
        if (p == ancestor)
            return true;
    return false;
}
} // namespace

namespace UI
{
// Layer comes first (skipped when a is an overlay canvas), then sorting order, then the place in
// the hierarchy. A nested order of -1 means no placeholder and sorts last, so 2, -1, 0 becomes 0,
// 2, -1. Two canvases at -1 compare false both ways and so count as equal, as std::sort requires.
bool CompareCanvasDepth(Canvas* a, Canvas* b)
{
    if (a->GetRenderMode() != Canvas::kScreenSpaceOverlay &&
        a->GetCachedSortingLayerValue() != b->GetCachedSortingLayerValue())
        return a->GetCachedSortingLayerValue() < b->GetCachedSortingLayerValue();
    if (a->GetSortingOrder() != b->GetSortingOrder())
        return a->GetSortingOrder() < b->GetSortingOrder();
    if (a->GetNestedOrder() == -1.0F)
        return false;
    return b->GetNestedOrder() == -1.0F || a->GetNestedOrder() < b->GetNestedOrder();
}

// The placeholder holds no vertices; it carries the nested canvas's rect in the parent's space.
// Without a parent or a rect transform it keeps the default bounds, whose minimum lies above the
// maximum, but is still flagged as a nested canvas.
void SetNestedCanvasInstruction(Canvas& nested, UIInstruction& in)
{
    in = UIInstruction();
    in.isNestedCanvas = true;
    Canvas* parent = nested.GetParentCanvas();
    GameObject* go = nested.GetGameObjectPtr();
    RectTransform* rt = go != nullptr ? go->QueryComponent<RectTransform>() : nullptr;
    if (parent == nullptr || rt == nullptr)
        return;
    MultiplyMatrices3x4(parent->GetCanvasData().worldToLocal, rt->GetLocalToWorldMatrix(), in.transform);
    const Rectf r = rt->GetRect();
    in.boundsMin = Vector3f(r.x, r.y, 0.0F);
    in.boundsMax = Vector3f(r.x + r.width, r.y + r.height, 0.0F);
    in.canvasRect = CanvasRectOf(in.transform, in.boundsMin, in.boundsMax);
}

float CalculateNestedAlpha(Transform* from, Transform* stop, float start)
{
    float product = 1.0F;
    for (Transform* t = from; t != nullptr && t != stop; t = t->GetParent())
    {
        GameObject* go = t->GetGameObjectPtr();
        CanvasGroup* group = go != nullptr ? go->QueryComponent<CanvasGroup>() : nullptr;
        if (group == nullptr || !group->GetEnabled())
            continue;
        product *= group->GetAlpha();
        if (group->GetIgnoreParentGroups())
            return product;
    }
    return product * start;
}
} // namespace UI

float Canvas::CalculateCanvasAlpha()
{
    // The walk stops short of the parent canvas's object because the parent's own call begins
    // there; a group on that object is thus counted once.
    if (m_ParentCanvas != nullptr)
        return UI::CalculateNestedAlpha(TransformOf(*this), TransformOf(*m_ParentCanvas),
                                        m_ParentCanvas->CalculateCanvasAlpha());
    return UI::CalculateNestedAlpha(TransformOf(*this), nullptr, 1.0F);
}

// UI::SetNestedCanvasInstruction multiplies by this cached matrix, so it has to be current before
// the placeholders of nested canvases are built.
void Canvas::UpdateCanvasInvMatrix()
{
    if (Transform* t = TransformOf(*this))
        m_Data.worldToLocal = t->GetWorldToLocalMatrix();
}

namespace
{
void MarkRenderersBelow(Transform& t, Canvas& canvas, bool top)
{
    GameObject* go = t.GetGameObjectPtr();
    if (go == nullptr)
        return;
    // The starting object is exempt because it holds the canvas itself. Below it, a canvas ends
    // the descent for its whole subtree.
    if (!top && go->QueryComponent<Canvas>() != nullptr)
        return; // another canvas's own elements
    for (int i = 0; i < go->GetComponentCount(); ++i)
        if (auto* r = dynamic_pptr_cast<CanvasRenderer*>(go->GetComponentPtrAtIndex(i)))
            r->SetNextTransformChangedTriggeredByCanvas();
    for (int i = 0; i < t.GetChildrenCount(); ++i)
        if (Transform* child = t.GetChildPtr(i))
            MarkRenderersBelow(*child, canvas, false);
}
} // namespace

void Canvas::SendIgnoreNextTransformChanged()
{
    if (Transform* t = TransformOf(*this))
        MarkRenderersBelow(*t, *this, true);
}

void Canvas::UpdateBatchOrder()
{
    if (!m_Data.orderChanged)
        return;
    std::vector<CanvasRenderer*> renderers;
    Transform* own = TransformOf(*this);
    if (own != nullptr)
        CollectRenderers(*own, renderers);
    // The list is emptied and then refilled by the walk below, so instructions end up in
    // depth-first order. The -1 given to the nested canvases means that no placeholder has been
    // made yet.
    UI::ClearCanvasData(m_Data);
    for (Canvas* nested : m_NestedCanvases)
        nested->SetNestedOrder(-1.0F);

    int counter = 0;
    std::vector<CanvasRenderer*> masks;
    for (CanvasRenderer* r : renderers)
    {
        // Close the masks whose subtree ended.
        while (!masks.empty() && masks.back() != r)
        {
            // A mask stays open while the walk is still beneath it. For a mask M with child A and
            // a following sibling B, the order is M, A, closing of M, B.
            if (IsBelow(TransformOf(*r), TransformOf(*masks.back())))
                break;
            masks.back()->AttachToCanvas(this, CanvasRenderer::kAttachClosing);
            masks.pop_back();
        }
        int mode = CanvasRenderer::kAttachElement;
        if (r->GetIsMask())
        {
            masks.push_back(r);
            mode = CanvasRenderer::kAttachMask;
        }
        Canvas* k = r->AttachToCanvas(this, mode);
        if (k == this || k == nullptr)
            continue;
        // An element of a nested canvas: one placeholder at its first element.
        Canvas* n = k;
        // Climbs to the nested canvas directly under this one. With this canvas holding A and A
        // holding B, an element of B leads to A's placeholder, and B gets its own when A rebuilds
        // its list.
        while (n->GetParentCanvas() != nullptr && n->GetParentCanvas() != this)
            n = n->GetParentCanvas();
        if (n->GetNestedOrder() == -1.0F)
        {
            m_Data.instructions.emplace_back();
            UI::SetNestedCanvasInstruction(*n, m_Data.instructions.back());
            n->SetNestedOrder(static_cast<float>(counter++));
        }
    }
    // Masks that reach to the end of the walk are closed here, innermost first.
    while (!masks.empty())
    {
        masks.back()->AttachToCanvas(this, CanvasRenderer::kAttachClosing);
        masks.pop_back();
    }
    // Sorting needs the nested orders assigned above, and the event indexes need both the sorted
    // list and the new instruction indexes.
    std::sort(m_NestedCanvases.begin(), m_NestedCanvases.end(), &UI::CompareCanvasDepth);
    UpdateEventIndexes();
    m_Data.instructionsChanged = true;
    // Cleared last, since UI::AddCanvasRendererToCanvas raises this flag on each attachment.
    m_Data.orderChanged = false;
}

// Numbering restarts at 0 from the nearest canvas that overrides sorting, or else from the root,
// because a changed count here shifts the indexes of what follows in the tree.
void Canvas::UpdateEventIndexes()
{
    Canvas* top = this;
    while (top->m_ParentCanvas != nullptr && !top->m_OverrideSorting)
        top = top->m_ParentCanvas;
    int counter = 0;
    top->UpdateEventIndexesRecursive(counter);
}

// A gap between p and a handle's instruction index is where nested canvases sit. With handles at
// instructions 0 and 2 and a nested canvas of two elements at 1, the first handle gets 0, the
// nested elements 1 and 2, and the second handle 3. A null slot takes no event index but still
// advances p, as its instruction remains.
void Canvas::UpdateEventIndexesRecursive(int& counter)
{
    size_t next = 0;
    int p = 0;
    for (UI::CanvasHandle* h : m_Data.handles)
    {
        if (h != nullptr)
        {
            while (p < h->instructionIndex && next < m_NestedCanvases.size())
            {
                m_NestedCanvases[next++]->UpdateEventIndexesRecursive(counter);
                ++p;
            }
            h->eventIndex = counter++;
        }
        ++p;
    }
    // Nested canvases placed after the last handle, or without a placeholder, are numbered last.
    for (; next < m_NestedCanvases.size(); ++next)
        m_NestedCanvases[next]->UpdateEventIndexesRecursive(counter);
}

// Returns whether there is any slot to draw. On false the callers still have to visit the nested
// canvases themselves. The order is updated first because that may demand a full rebuild, which
// makes a refill pointless.
bool Canvas::UpdateBatch()
{
    const float alpha = CalculateCanvasAlpha();
    UpdateBatchOrder();
    UI::GetCanvasManager().UpdateDirtyRenderers(this);
    if (!m_Data.instructionsChanged && !m_Data.vertexChanges.empty())
    {
        // With zero alpha the count passed is 0, so a hidden canvas builds from no instructions.
        const int count = alpha > 0.0F ? static_cast<int>(m_Data.instructions.size()) : 0;
        if (!UI::RefillBatchOutput(m_Data.instructions.data(), count, alpha, m_Data.vertexChanges, m_Outputs))
            m_Data.instructionsChanged = true;
        m_Data.vertexChanges.clear();
    }
    if (m_Data.instructionsChanged)
    {
        const int count = alpha > 0.0F ? static_cast<int>(m_Data.instructions.size()) : 0;
        UI::CreateBatchOutput(m_Data.instructions.data(), count, alpha, m_Outputs);
        m_Data.instructionsChanged = false;
        m_Data.vertexChanges.clear();
        // Each ancestor's cached box includes this canvas's meshes, so the whole parent chain is
        // marked.
        for (Canvas* c = this; c != nullptr; c = c->m_ParentCanvas)
            c->m_BoundsPending = true;
    }
    for (const auto& [index, output] : m_Outputs)
        if (output.GetSlotCount() > 0)
            return true;
    return false;
}
