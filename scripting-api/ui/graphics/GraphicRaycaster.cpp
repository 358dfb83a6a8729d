/*
 * Turns a pointer position into raycast results for one canvas, in two stages. The static Raycast
 * asks GraphicRegistry for the canvas's graphics, keeps the ones hit and sorts them by depth. The
 * override of Raycast first rejects pointers outside the view and finds the nearest blocking
 * physics hit, then runs the static stage and filters its list by facing and distance. The canvas,
 * found once and cached, decides through its render mode which camera and priorities apply. The
 * sorting list is shared by every raycaster, while m_RaycastResults belongs to one instance; both
 * are cleared before each use.
 */
#include "scripting-api/ui/graphics/GraphicRaycaster.h"

#include <algorithm>
#include <cfloat>

#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/physics/Physics.h"
#include "scripting-api/physics/Physics2D.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/ui/event-systems/PointerEventData.h"
#include "scripting-api/ui/layout/PackageImage.h"

BRASK_ENUM_REGISTER(KestoEngine::UI::GraphicRaycaster::BlockingObjects)
{
    // The slash marks an enum nested in GraphicRaycaster, and int32_t matches the underlying type
    // declared in the header.
    c.Name("KestoEngine.UI", "GraphicRaycaster/BlockingObjects", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}

namespace KestoEngine::UI
{
namespace
{
// Scratch list of the static Raycast. Its contents last only until the next call on any canvas, so
// results are copied out of it.
brask::StaticRef<GraphicRaycaster::GraphicList> s_SortedGraphics;

// Creates the list on first use, and again after ResetForTests has dropped it.
GraphicRaycaster::GraphicList* SortedGraphics()
{
    if (s_SortedGraphics.Get() == nullptr)
        s_SortedGraphics = GraphicRaycaster::GraphicList::New();
    return s_SortedGraphics.Get();
}
} // namespace

void GraphicRaycaster::ResetForTests()
{
    s_SortedGraphics = nullptr;
}

void GraphicRaycaster::Ctor()
{
    m_IgnoreReversedGraphics = true;
    m_BlockingObjects = BlockingObjects::None;
    // -1 has every bit set, so by default the mask leaves out no layer.
    m_BlockingMask.m_Mask = -1;
    m_RaycastResults = GraphicList::New();
}

// Looks the canvas up on the same object and caches it. A failed lookup leaves m_Canvas null, so
// the next call searches again.
Canvas* GraphicRaycaster::CanvasOf()
{
    if (m_Canvas == nullptr)
        m_Canvas = get_gameObject()->GetComponent<Canvas>();
    return m_Canvas.Get();
}

// Only overlay canvases report their real order. The others return INT_MIN, which no overlay
// canvas can rank below.
int32_t GraphicRaycaster::get_sortOrderPriority()
{
    Canvas* c = CanvasOf();
    return c->get_renderMode() == RenderMode::ScreenSpaceOverlay ? c->get_sortingOrder() : INT_MIN;
}

int32_t GraphicRaycaster::get_renderOrderPriority()
{
    Canvas* c = CanvasOf();
    return c->get_renderMode() == RenderMode::ScreenSpaceOverlay ? c->get_renderOrder() : INT_MIN;
}

// A null result means that pointer positions are used directly as screen pixels. That holds for
// overlay canvases and for ScreenSpaceCamera canvases without a camera; a world-space canvas
// without one falls back to the main camera.
Camera* GraphicRaycaster::get_eventCamera()
{
    Canvas* c = CanvasOf();
    const RenderMode mode = c->get_renderMode();
    if (mode == RenderMode::ScreenSpaceOverlay)
        return nullptr;
    brask::Ref<Camera> world = c->get_worldCamera();
    if (mode == RenderMode::ScreenSpaceCamera && world == nullptr)
        return nullptr;
    return world != nullptr ? world.Get() : Camera::get_main();
}

void GraphicRaycaster::Raycast(EventSystems::PointerEventData* eventData,
                               EventSystems::RaycastResultList* resultAppendList)
{
    brask::Ref<Canvas> canvas = CanvasOf();
    if (canvas == nullptr)
        return;
    brask::Ref<Camera> camera = get_eventCamera();
    const Vector2 position = eventData->position;
    Vector2 viewport;
    // Both branches give a position where 0 to 1 spans the view. Without a camera, x = 960 on a
    // 1920-pixel screen becomes 0.5.
    if (camera == nullptr)
        viewport = Vector2(position.x / float(Screen::get_width()), position.y / float(Screen::get_height()));
    else
    {
        const Vector3 v = camera->ScreenToViewportPoint(Vector3(position.x, position.y, 0));
        viewport = Vector2(v.x, v.y);
    }
    if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1)
        return;

    // FLT_MAX stands for no blocker, so the distance test in the loop below rejects nothing at an
    // ordinary distance unless a physics hit lowers it.
    float hitDistance = FLT_MAX;
    Ray ray{};
    if (camera != nullptr)
        ray = camera->ScreenPointToRay(Vector3(position.x, position.y, 0));
    const bool overlay = canvas->get_renderMode() == RenderMode::ScreenSpaceOverlay;
    if (!overlay && m_BlockingObjects != BlockingObjects::None && camera != nullptr)
    {
        const float dist = camera->get_farClipPlane() - camera->get_nearClipPlane();
        if (m_BlockingObjects == BlockingObjects::ThreeD || m_BlockingObjects == BlockingObjects::All)
        {
            RaycastHit hit{};
            if (Physics::Raycast(ray, hit, dist, m_BlockingMask.m_Mask))
                hitDistance = hit.distance();
        }
        if (m_BlockingObjects == BlockingObjects::TwoD || m_BlockingObjects == BlockingObjects::All)
        {
            const RaycastHit2D hit =
                Physics2D::Raycast(Vector2(ray.origin().x, ray.origin().y),
                                   Vector2(ray.direction().x, ray.direction().y), dist, m_BlockingMask.m_Mask);
            // The 2D hit gives a fraction of the cast length, so it is scaled to a distance: 0.25
            // of a cast of 100 gives 25.
            if (brask::Ref<Collider2D>(hit.collider()) != nullptr)
                hitDistance = hit.fraction() * dist;
        }
    }

    // The static overload appends, so hits from the previous call must go first.
    m_RaycastResults->Clear();
    Raycast(canvas.Get(), camera.Get(), position, m_RaycastResults.Get());
    const Vector3 forwardZ{0, 0, 1};
    for (int32_t i = 0; i < m_RaycastResults->get_Count(); ++i)
    {
        Graphic* graphic = m_RaycastResults->get_Item(i);
        brask::Ref<GameObject> go = graphic->get_gameObject();
        Transform* t = go->get_transform();
        if (m_IgnoreReversedGraphics)
        {
            const Vector3 facing = t->get_rotation() * forwardZ;
            const Vector3 view = camera == nullptr ? forwardZ : camera->get_transform()->get_rotation() * forwardZ;
            // Keeps a graphic only if its forward axis points along the view. Turned by 180
            // degrees about y, forward is (0, 0, -1) and the product with (0, 0, 1) is -1, so it
            // is dropped; exactly edge-on gives 0 and is dropped too.
            if (!(Vector3::Dot(view, facing) > 0))
                continue;
        }
        float distance = 0;
        if (camera != nullptr && !overlay)
        {
            const Vector3 forward = t->get_forward();
            // Distance along the ray to the graphic's plane. With the ray starting at z = 0 along
            // (0, 0, 1) and an unrotated graphic at z = 10, this is 10 / 1 = 10. A negative value
            // means the plane lies behind the ray's origin.
            distance = Vector3::Dot(forward, t->get_position() - ray.origin()) / Vector3::Dot(forward, ray.direction());
            if (distance < 0)
                continue;
        }
        // A graphic at exactly the blocker's distance counts as blocked. Overlay graphics keep
        // distance 0.
        if (distance >= hitDistance)
            continue;
        EventSystems::RaycastResult result{};
        result.m_GameObject = go;
        result.module = this;
        result.distance = distance;
        // Taken before the Add, so numbering continues across whatever the list already holds:
        // with three entries present, this one gets index 3.
        result.index = float(resultAppendList->get_Count());
        result.depth = graphic->get_depth();
        result.sortingLayer = canvas->get_cachedSortingLayerValue();
        result.sortingOrder = canvas->get_sortingOrder();
        resultAppendList->Add(result);
    }
}

void GraphicRaycaster::Raycast(Canvas* canvas, Camera* eventCamera, Vector2 pointerPosition, GraphicList* results)
{
    GraphicList* sorted = SortedGraphics();
    sorted->Clear();
    const int32_t count = GraphicRegistry::CountForCanvas(canvas);
    for (int32_t i = 0; i < count; ++i)
    {
        Graphic* graphic = GraphicRegistry::GraphicForCanvasAt(canvas, i);
        if (graphic->get_depth() == -1)
            continue;
        // The rectangle test comes first, so a graphic's own Raycast runs only when the pointer is
        // inside its rectangle.
        if (!RectTransformUtility::RectangleContainsScreenPoint(graphic->get_rectTransform(), pointerPosition,
                                                                eventCamera))
            continue;
        if (graphic->Raycast(pointerPosition, eventCamera))
            sorted->Add(graphic);
    }
    // Fetched after the last Add, because growing the list can move its storage.
    brask::Ref<Graphic>* begin = sorted->begin();
    // Higher depth comes first: 2, 7, 5 becomes 7, 5, 2. std::sort is not stable, so equal depths
    // have no guaranteed order.
    std::sort(begin, begin + sorted->get_Count(), [](const brask::Ref<Graphic>& a, const brask::Ref<Graphic>& b) {
        return a->get_depth() > b->get_depth();
    });
    for (int32_t i = 0; i < sorted->get_Count(); ++i)
        results->Add(sorted->get_Item(i));
}

void GraphicRaycaster::Register(brask::ClassBuilder<GraphicRaycaster>& c)
{
    using Self = GraphicRaycaster;
    // Each Attribute applies to the field named just before it, so the cached canvas and the
    // result list carry no SerializeField. The Overload cast picks the member Raycast; the static
    // one is not registered.
    c.Name("KestoEngine.UI", "GraphicRaycaster", kPackageImage)
        .Field("m_IgnoreReversedGraphics", &Self::m_IgnoreReversedGraphics, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_BlockingObjects", &Self::m_BlockingObjects, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_BlockingMask", &Self::m_BlockingMask, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Canvas", &Self::m_Canvas, BRASK_FIELD_PRIVATE)
        .Field("m_RaycastResults", &Self::m_RaycastResults, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Raycast", brask::Overload<void(EventSystems::PointerEventData*, EventSystems::RaycastResultList*)>(
                               &Self::Raycast))
        .Method("get_eventCamera", &Self::get_eventCamera)
        .Method("get_sortOrderPriority", &Self::get_sortOrderPriority)
        .Method("get_renderOrderPriority", &Self::get_renderOrderPriority)
        .Method("get_ignoreReversedGraphics", &Self::get_ignoreReversedGraphics)
        .Method("set_ignoreReversedGraphics", &Self::set_ignoreReversedGraphics)
        .Method("get_blockingObjects", &Self::get_blockingObjects)
        .Method("set_blockingObjects", &Self::set_blockingObjects);
    AddClassAttribute(c, RequireComponent::New(TypeOf<Canvas>()));
}
} // namespace KestoEngine::UI

namespace KestoEngine::UI
{
// The classes of this file, for the library's registration list.
void RegisterGraphicRaycasterClasses()
{
    brask::ClassOf<GraphicRaycaster>();
}
} // namespace KestoEngine::UI
