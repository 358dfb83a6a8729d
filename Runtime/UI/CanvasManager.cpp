#include "Runtime/UI/CanvasManager.h"

#include <algorithm>
#include <memory>

#include "Runtime/UI/Canvas.h"

namespace UI
{
namespace
{
std::unique_ptr<CanvasManager> gCanvasManager;
}

CanvasManager& GetCanvasManager()
{
    // Made on first use as well, so that canvases of a world without the class start-up (tests,
    // tools) still have their registry.
    if (gCanvasManager == nullptr)
        CreateCanvasManager();
    return *gCanvasManager;
}

void CreateCanvasManager()
{
    gCanvasManager = std::make_unique<CanvasManager>();
}

void DestroyCanvasManager()
{
    gCanvasManager.reset();
}

void CanvasManager::AddCanvas(Canvas* canvas)
{
    if (canvas->GetRenderMode() == Canvas::kScreenSpaceOverlay)
    {
        const auto later = std::find_if(m_Canvases.begin(), m_Canvases.end(), [&](const Canvas* listed) {
            return listed->GetSortingOrder() > canvas->GetSortingOrder();
        });
        m_Canvases.insert(later, canvas);
    }
    else
        m_Canvases.push_back(canvas);
}

void CanvasManager::RemoveCanvas(Canvas* canvas)
{
    const auto it = std::find(m_Canvases.begin(), m_Canvases.end(), canvas);
    if (it != m_Canvases.end())
        m_Canvases.erase(it);
    m_DirtyRenderers.erase(canvas);
}

int CanvasManager::GetRenderOrder(const Canvas* canvas) const
{
    const auto it = std::find(m_Canvases.begin(), m_Canvases.end(), canvas);
    return static_cast<int>(it - m_Canvases.begin());
}

bool CompareFunc(Canvas* a, Canvas* b)
{
    const int mode = a->GetRenderMode();
    if (mode != b->GetRenderMode())
        return false;
    if (mode == Canvas::kScreenSpaceCamera)
        return a->GetPlaneDistance() > b->GetPlaneDistance();
    if (mode == Canvas::kScreenSpaceOverlay)
        return a->GetSortingOrder() < b->GetSortingOrder();
    return false;
}

void CanvasManager::SortList()
{
    // Canvases of different modes are unordered, which is no strict weak order over the whole
    // list; the stable sort keeps such neighbours as they were.
    std::stable_sort(m_Canvases.begin(), m_Canvases.end(), &CompareFunc);
}

void CanvasManager::AddDirtyRenderer(Canvas* canvas, CanvasRenderer* renderer)
{
    if (canvas != nullptr)
        m_DirtyRenderers[canvas].insert(renderer);
}

void CanvasManager::RemoveDirtyRenderer(Canvas* canvas, CanvasRenderer* renderer)
{
    if (canvas == nullptr)
        return;
    const auto it = m_DirtyRenderers.find(canvas);
    if (it != m_DirtyRenderers.end())
        it->second.erase(renderer);
}

void CanvasManager::UpdateDirtyRenderers(Canvas* canvas)
{
    const auto it = m_DirtyRenderers.find(canvas);
    if (it == m_DirtyRenderers.end())
        return;
    // A synchronisation never adds to the set it walks.
    for (CanvasRenderer* r : it->second)
        r->SyncDirtyElements();
    it->second.clear();
}

const std::set<CanvasRenderer*>* CanvasManager::GetDirtyRenderers(Canvas* canvas) const
{
    const auto it = m_DirtyRenderers.find(canvas);
    return it != m_DirtyRenderers.end() ? &it->second : nullptr;
}
} // namespace UI
