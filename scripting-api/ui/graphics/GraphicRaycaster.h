#pragma once
// KestoEngine.UI.GraphicRaycaster: the raycaster of one canvas. It takes the graphics the
// registry lists for its canvas, keeps those under the pointer whose own hit test accepts it,
// front first, optionally drops those facing away or lying behind 2D or 3D physics objects, and
// appends one result per graphic.
#include "scripting-api/input/Input.h"
#include "scripting-api/ui/event-systems/BaseRaycaster.h"
#include "scripting-api/ui/graphics/Graphic.h"

namespace KestoEngine::UI
{
class GraphicRaycaster : public EventSystems::BaseRaycaster
{
    BRASK_CLASS(GraphicRaycaster, EventSystems::BaseRaycaster)
public:
    enum class BlockingObjects : int32_t
    {
        None = 0,
        TwoD = 1,
        ThreeD = 2,
        All = 3,
    };
    using GraphicList = System::Collections::Generic::List<brask::Ref<Graphic>>;

    bool m_IgnoreReversedGraphics;
    BlockingObjects m_BlockingObjects;
    LayerMask m_BlockingMask;
    brask::Ref<Canvas> m_Canvas;
    brask::Ref<GraphicList> m_RaycastResults;

    void Ctor();
    bool get_ignoreReversedGraphics() const { return m_IgnoreReversedGraphics; }
    void set_ignoreReversedGraphics(bool value) { m_IgnoreReversedGraphics = value; }
    BlockingObjects get_blockingObjects() const { return m_BlockingObjects; }
    void set_blockingObjects(BlockingObjects value) { m_BlockingObjects = value; }

    void Raycast(EventSystems::PointerEventData* eventData, EventSystems::RaycastResultList* resultAppendList) override;
    Camera* get_eventCamera() override;
    int32_t get_sortOrderPriority() override;
    int32_t get_renderOrderPriority() override;
    // The graphics of the canvas under the pointer, front first, appended to results.
    static void Raycast(Canvas* canvas, Camera* eventCamera, Vector2 pointerPosition, GraphicList* results);

    static void ResetForTests();

private:
    Canvas* CanvasOf();
};
} // namespace KestoEngine::UI
BRASK_ENUM(KestoEngine::UI::GraphicRaycaster::BlockingObjects)
