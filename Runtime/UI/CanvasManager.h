#pragma once
// The registry of the canvases that are drawn on their own (root canvases and nested canvases
// that override sorting), in drawing order, and for each canvas the set of its canvas renderers
// with changes not yet copied into its instructions.
#include <map>
#include <set>
#include <vector>

class Canvas;
class CanvasRenderer;

namespace UI
{
class CanvasManager
{
public:
    // An overlay canvas goes before the first listed canvas of a greater sorting order (after
    // every equal one); any other canvas is appended.
    void AddCanvas(Canvas* canvas);
    // Takes the canvas's first occurrence out of the list and drops its dirty renderers.
    void RemoveCanvas(Canvas* canvas);
    // The canvas's position in the list; the list's length when it is not listed.
    int GetRenderOrder(const Canvas* canvas) const;
    // Camera canvases farther from their camera first, overlay canvases by sorting order.
    void SortList();
    const std::vector<Canvas*>& GetCanvases() const { return m_Canvases; }

    // Nothing for a null canvas.
    void AddDirtyRenderer(Canvas* canvas, CanvasRenderer* renderer);
    void RemoveDirtyRenderer(Canvas* canvas, CanvasRenderer* renderer);
    const std::set<CanvasRenderer*>* GetDirtyRenderers(Canvas* canvas) const;
    // Synchronises each dirty renderer of the canvas, then empties its set.
    void UpdateDirtyRenderers(Canvas* canvas);

    // The frame's canvas steps: the root canvases' rect transforms, the camera canvases' place in
    // front of their cameras, the script side's will-render event, the world and camera canvases
    // handed to the cameras, and the overlays drawn over the finished frame.
    void UpdateCanvasRectTransform();
    void AlignCanvasRectTransformWithCamera();
    void WillRenderCanvases();
    void EmitWorldGeometry();
    void EmitScreenSpaceCamerasGeometry();
    void EmitGeometryForCamera(class Camera& camera);
    void RenderOverlays();

private:
    std::vector<Canvas*> m_Canvases;
    std::map<Canvas*, std::set<CanvasRenderer*>> m_DirtyRenderers;
};

// The one manager; it exists from the canvas class's initialisation to its cleanup.
CanvasManager& GetCanvasManager();
void CreateCanvasManager();
void DestroyCanvasManager();

// Whether `a` draws before `b` in the manager's list: canvases of different render modes are
// unordered; camera canvases farther from their camera first; overlays by ascending sorting order.
bool CompareFunc(Canvas* a, Canvas* b);
} // namespace UI
