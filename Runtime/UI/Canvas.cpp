/*
 * Keeps each active canvas either in the canvas manager's list or in its parent canvas's nested
 * list, and reads shared values such as scale, camera and render mode from the root of that chain.
 * Activation and hierarchy messages end in SyncTransformParent, which leaves the old place before
 * taking the new one; deactivation hands the nested canvases on to the next canvas above. The
 * class setup connects the player loop and the cameras to the manager through small hook
 * functions. The remaining functions snap points and rectangles to the canvas's pixels and test
 * screen points against rectangles.
 */
#include "Runtime/UI/Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstring>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/EngineScriptCall.h"
#include "Runtime/UI/RectTransform.h"

IMPLEMENT_CLASS_HAS_INIT(Canvas)
IMPLEMENT_OBJECT_SERIALIZE(Canvas)

template <class TransferFunction> void Canvas::Transfer(TransferFunction& transfer)
{
    // The scale factor and the reference pixels per unit are not transferred: they are runtime
    // state that starts from the constructor's 1 and 100.
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_Camera, "m_Camera", 2048);
    transfer.Transfer(m_PlaneDistance, "m_PlaneDistance");
    transfer.Transfer(m_PixelPerfect, "m_PixelPerfect");
    transfer.Transfer(m_ReceivesEvents, "m_ReceivesEvents");
    transfer.Transfer(m_OverrideSorting, "m_OverrideSorting");
    transfer.Transfer(m_OverridePixelPerfect, "m_OverridePixelPerfect");
    transfer.Align();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", 1);
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", 1);
}

namespace
{
// Both setters raise smaller values to this, which keeps the scale that pixel snapping divides by
// above zero.
constexpr float kMinimumScale = 0.0001F;

void WillRenderCanvasesHook()
{
    Canvas::WillRenderCanvases();
}

// The hooks ask for the manager on each call instead of holding a pointer, so it has to exist for
// as long as they are installed.
void UpdateCanvasRectTransformHook()
{
    UI::GetCanvasManager().UpdateCanvasRectTransform();
}
void AlignWithCamerasHook()
{
    UI::GetCanvasManager().AlignCanvasRectTransformWithCamera();
}
void EmitWorldGeometryHook()
{
    UI::GetCanvasManager().EmitWorldGeometry();
}
void EmitCameraGeometryHook()
{
    UI::GetCanvasManager().EmitScreenSpaceCamerasGeometry();
}
void RenderOverlaysHook()
{
    UI::GetCanvasManager().RenderOverlays();
}
void EmitGeometryForCameraHook(Camera& camera)
{
    UI::GetCanvasManager().EmitGeometryForCamera(camera);
}

void HandleTransformChanged(void* receiver, int, MessageData& data)
{
    static_cast<Canvas*>(receiver)->OnTransformChanged(data.GetData<int>());
}

void HandleCanvasHierarchyChanged(void* receiver, int, MessageData&)
{
    auto* canvas = static_cast<Canvas*>(receiver);
    // A canvas that is not active holds no place, so it ignores the message; AddToManager finds
    // its parent later.
    if (canvas->IsAddedToManager())
        canvas->SyncTransformParent();
}

// The nearest canvas on the game object of `t` or its ancestors.
Canvas* FindCanvasFrom(Transform* t)
{
    for (; t != nullptr; t = t->GetParent())
        if (GameObject* go = t->GetGameObjectPtr())
            if (Canvas* c = go->QueryComponent<Canvas>())
                return c;
    return nullptr;
}

Transform* TransformOf(const Component& c)
{
    GameObject* go = c.GetGameObjectPtr();
    return go != nullptr ? go->GetTransformPtr() : nullptr;
}

void BroadcastFrom(Component& c, const MessageIdentifier& message)
{
    if (Transform* t = TransformOf(c))
    {
        MessageData data;
        t->BroadcastMessageAny(message, data);
    }
}
} // namespace

Canvas::Canvas(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_RenderMode(kWorldSpace), m_PlaneDistance(100.0F), m_PixelPerfect(false),
      m_ReceivesEvents(true), m_OverrideSorting(false), m_OverridePixelPerfect(false), m_SortingLayerID(0),
      m_SortingOrder(0), m_ScaleFactor(1.0F), m_ReferencePixelsPerUnit(100.0F), m_CachedSortingLayerValue(0),
      m_ParentCanvas(nullptr), m_NestedOrder(0.0F), m_BoundsPending(true), m_Placed(false)
{
}

Canvas::~Canvas()
{
    UI::DestroyBatchOutput(m_Outputs);
    // Renderers still attached must not keep pointing at this canvas's data.
    UI::DestroyCanvasData(m_Data);
    // Normally the canvas left its place when it was deactivated; one deleted without that
    // leaves no pointer to itself behind.
    if (m_Placed)
        LeavePlace();
    UI::GetCanvasManager().RemoveCanvas(this);
    // The canvases still nested here hold a raw pointer to this one. Clearing m_Placed along with
    // it matters: their next SyncTransformParent then takes a place directly, without a LeavePlace
    // that would search the list of a deleted parent.
    for (Canvas* c : m_NestedCanvases)
    {
        c->m_ParentCanvas = nullptr;
        c->m_Placed = false;
    }
}

void Canvas::InitializeClass()
{
    UI::CreateCanvasManager();
    GameObject::RegisterMessageHandler(ClassID(Canvas), kTransformChanged, &HandleTransformChanged, ClassID_int);
    GameObject::RegisterMessageHandler(ClassID(Canvas), kCanvasHierarchyChanged, &HandleCanvasHierarchyChanged, 0);
    // Once per player pass, and in every stand-alone camera render.
    gPlayerLoopCallbacks.WillRenderCanvases = &WillRenderCanvasesHook;
    gPlayerLoopCallbacks.UpdateCanvasRectTransform = &UpdateCanvasRectTransformHook;
    gPlayerLoopCallbacks.AlignCanvasRectTransformWithCamera = &AlignWithCamerasHook;
    gPlayerLoopCallbacks.CanvasManagerEmitWorldGeometry = &EmitWorldGeometryHook;
    gPlayerLoopCallbacks.CanvasmanagerEmitScreenSpaceCameraGeometry = &EmitCameraGeometryHook;
    gPlayerLoopCallbacks.CanvasManagerRenderOverlays = &RenderOverlaysHook;
    GetCameraCanvasHooks().willRenderCanvases = &WillRenderCanvasesHook;
    GetCameraCanvasHooks().emitGeometryForCamera = &EmitGeometryForCameraHook;
}

void Canvas::CleanupClass()
{
    // The hooks go before the manager does, so that none of them can reach a destroyed manager.
    gPlayerLoopCallbacks.WillRenderCanvases = nullptr;
    gPlayerLoopCallbacks.UpdateCanvasRectTransform = nullptr;
    gPlayerLoopCallbacks.AlignCanvasRectTransformWithCamera = nullptr;
    gPlayerLoopCallbacks.CanvasManagerEmitWorldGeometry = nullptr;
    gPlayerLoopCallbacks.CanvasmanagerEmitScreenSpaceCameraGeometry = nullptr;
    gPlayerLoopCallbacks.CanvasManagerRenderOverlays = nullptr;
    // The camera hooks are cleared only while they are still the ones set here; a hook that
    // something else has installed since then stays.
    if (GetCameraCanvasHooks().willRenderCanvases == &WillRenderCanvasesHook)
        GetCameraCanvasHooks().willRenderCanvases = nullptr;
    if (GetCameraCanvasHooks().emitGeometryForCamera == &EmitGeometryForCameraHook)
        GetCameraCanvasHooks().emitGeometryForCamera = nullptr;
    UI::DestroyCanvasManager();
}

void Canvas::WillRenderCanvases()
{
    static EngineScriptCall s_Send("Canvas", "SendWillRenderCanvases", 0);
    s_Send.Invoke(nullptr);
}

// ---- Place among the canvases ----------------------------------------------------------------
int Canvas::GetRenderOrder() const
{
    return UI::GetCanvasManager().GetRenderOrder(this);
}

// LeavePlace uses this answer to decide which list to search, so the parent and the override flag
// must still match the current place when it runs. After the flag has changed, CheckConsistency
// brings the two back into step.
bool Canvas::IsListedByManager() const
{
    return m_ParentCanvas == nullptr || m_OverrideSorting;
}

void Canvas::LeavePlace()
{
    if (IsListedByManager())
        UI::GetCanvasManager().RemoveCanvas(this);
    else
    {
        // A canvas that the manager does not list has a parent, so the pointer needs no test. The
        // parent pointer itself is left as it is; callers replace or clear it afterwards.
        auto& nested = m_ParentCanvas->m_NestedCanvases;
        nested.erase(std::remove(nested.begin(), nested.end(), this), nested.end());
    }
    m_Placed = false;
}

void Canvas::TakePlace(Canvas* parent)
{
    // The parent must be stored first, because IsListedByManager reads it. A canvas that overrides
    // sorting goes into the manager's list but still keeps its parent, from which it takes its
    // root's values.
    m_ParentCanvas = parent;
    if (IsListedByManager())
        UI::GetCanvasManager().AddCanvas(this);
    else
        parent->m_NestedCanvases.push_back(this);
    m_Placed = true;
}

void Canvas::SyncTransformParent()
{
    // The nearest canvas above that is active and enabled; disabled ones are passed over.
    Transform* t = TransformOf(*this);
    // The search starts one level up, or the canvas would find itself.
    Canvas* parent = FindCanvasFrom(t != nullptr ? t->GetParent() : nullptr);
    // With A enabled, B below it disabled and C below B, the search for C finds B first, continues
    // from B's transform parent and ends at A. When no enabled canvas is left the parent is null
    // and C becomes a root.
    while (parent != nullptr && !parent->IsAddedToManager())
    {
        Transform* pt = TransformOf(*parent);
        parent = FindCanvasFrom(pt != nullptr ? pt->GetParent() : nullptr);
    }
    // The parent alone cannot show that nothing changed: a new root has null both before and after
    // the search, and without the m_Placed test it would never be added to the manager's list.
    if (m_Placed && parent == m_ParentCanvas)
        return;
    if (m_Placed)
        LeavePlace();
    TakePlace(parent);
}

void Canvas::OnTransformChanged(int mask)
{
    if (!IsAddedToManager())
        return;
    if (mask & TransformChangeFlags::Parent)
        SyncTransformParent();
    // This comes after the parent has been looked up again, so when both bits are set it is the
    // new parent whose order is marked.
    if ((mask & TransformChangeFlags::SiblingOrder) && m_ParentCanvas != nullptr)
        m_ParentCanvas->m_Data.orderChanged = true;
    SendIgnoreNextTransformChanged();
    UpdateCanvasInvMatrix();
}

void Canvas::AddToManager()
{
    SyncTransformParent();
    // The canvases below re-attach to this one.
    BroadcastFrom(*this, kCanvasHierarchyChanged);
    UpdateCanvasInvMatrix();
    m_Data.orderChanged = m_Data.instructionsChanged = true;
    // The parent's instruction list holds a placeholder for each nested canvas, so a canvas that
    // appears below it makes that list stale as well.
    if (m_ParentCanvas != nullptr)
        m_ParentCanvas->m_Data.orderChanged = m_ParentCanvas->m_Data.instructionsChanged = true;
}

void Canvas::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_Data.orderChanged = m_Data.instructionsChanged = true;
    // The default mode is compared as a whole value, while the sorting layer below is looked up
    // when any one of the three bits is set.
    if (IsAddedToManager() && mode == kDefaultAwakeFromLoad)
    {
        UpdateCanvasRectTransform(true);
        BroadcastDimensionsChanged();
    }
    if (mode & (kDidLoadFromDisk | kInstantiateOrCreateFromCodeAwakeFromLoad | kActivateAwakeFromLoad))
        m_CachedSortingLayerValue =
            static_cast<int16_t>(GetSortingLayerValueFromUniqueID(static_cast<int>(m_SortingLayerID)));
}

void Canvas::RemoveFromManager()
{
    if (m_Placed)
        LeavePlace();
    // The nested canvases are taken from this one's list first: they re-attach to the next
    // enabled canvas above, or become roots.
    const std::vector<Canvas*> nested = m_NestedCanvases;
    // The loop runs over a copy because LeavePlace erases from m_NestedCanvases. The parent
    // pointer is cleared only after LeavePlace, which needs it to find that list.
    for (Canvas* c : nested)
    {
        c->LeavePlace();
        c->m_ParentCanvas = nullptr;
    }
    // Catches a canvas whose override flag was set after it was nested: its LeavePlace went to the
    // manager's list and left the entry here.
    m_NestedCanvases.clear();
    // All of them have left by now and count as unplaced, so each one takes a place even if its
    // new parent is null. The search passes over this canvas only if IsAddedToManager already
    // answers false for it.
    for (Canvas* c : nested)
        c->SyncTransformParent();
    // Override-sorting canvases listed by the manager under this one find their parent again too.
    BroadcastFrom(*this, kCanvasHierarchyChanged);
    // From here on the canvas is its own root until it is activated again. AddToManager marks
    // order and instructions as changed, which makes up for the data dropped below.
    m_ParentCanvas = nullptr;
    UI::DestroyBatchOutput(m_Outputs);
    UI::DestroyCanvasData(m_Data);
}

void Canvas::CheckConsistency()
{
    Super::CheckConsistency();
    m_ScaleFactor = std::max(m_ScaleFactor, 0.001F);
    // Only a canvas with a parent can be in the wrong list, since the manager lists a root
    // whatever its flag says. The actual list is searched, not the flag, because the flag may just
    // have changed: if it was turned on while the canvas was nested, the canvas moves from the
    // parent's list to the manager's.
    if (m_Placed && m_ParentCanvas != nullptr)
    {
        auto& nested = m_ParentCanvas->m_NestedCanvases;
        const bool inNested = std::find(nested.begin(), nested.end(), this) != nested.end();
        if (inNested && m_OverrideSorting)
        {
            nested.erase(std::remove(nested.begin(), nested.end(), this), nested.end());
            UI::GetCanvasManager().AddCanvas(this);
        }
        else if (!inNested && !m_OverrideSorting)
        {
            nested.push_back(this);
            UI::GetCanvasManager().RemoveCanvas(this);
        }
    }
    if (GetRenderMode() == kScreenSpaceOverlay)
        UI::GetCanvasManager().SortList();
}

Canvas& Canvas::GetRootCanvas()
{
    Canvas* c = this;
    // The walk ends because a parent canvas lies higher in the transform hierarchy than its child.
    while (Canvas* parent = c->GetParentCanvas())
        c = parent;
    return *c;
}

// A camera assigned to a nested canvas has no effect, as only the root's reference is resolved. A
// reference that resolves to an object of another class counts as no camera.
Object* Canvas::GetCamera()
{
    Object* camera = GetRootCanvas().m_Camera.Resolve();
    return camera != nullptr && Object::IsDerivedFromClassID(camera->GetClassID(), ClassID_Camera) ? camera : nullptr;
}

void Canvas::SetCamera(Camera* camera)
{
    m_Camera = camera;
}

int Canvas::GetRenderMode()
{
    Canvas& root = GetRootCanvas();
    // The stored mode is not altered, so the canvas returns to camera mode as soon as its camera
    // resolves again.
    if (root.m_RenderMode == kScreenSpaceCamera && GetCamera() == nullptr)
        return kScreenSpaceOverlay;
    return root.m_RenderMode;
}

void Canvas::BroadcastDimensionsChanged()
{
    GameObject* go = GetGameObjectPtr();
    Transform* t = go != nullptr ? go->GetTransformPtr() : nullptr;
    if (t == nullptr)
        return;
    MessageData data;
    t->BroadcastMessageAny(kOnRectTransformDimensionsChange, data);
}

void Canvas::SetScaleFactor(float value)
{
    if (Canvas* parent = GetParentCanvas())
    {
        parent->SetScaleFactor(value);
        return;
    }
    if (value < kMinimumScale)
        value = kMinimumScale;
    // NaN passes the clamp above, since every comparison with it is false, and it never equals the
    // old value, so it needs a test of its own.
    if (value == m_ScaleFactor || std::isnan(value))
        return;
    m_ScaleFactor = value;
    // The rectangle is updated before the message goes out, so that receivers laying themselves
    // out read the new size.
    UpdateCanvasRectTransform(true);
    BroadcastDimensionsChanged();
}

void Canvas::SetReferencePixelsPerUnit(float value)
{
    if (Canvas* parent = GetParentCanvas())
    {
        parent->SetReferencePixelsPerUnit(value);
        return;
    }
    if (value < kMinimumScale)
        value = kMinimumScale;
    if (value == m_ReferencePixelsPerUnit)
        return;
    m_ReferencePixelsPerUnit = value;
    BroadcastDimensionsChanged();
}

bool Canvas::GetPixelPerfect()
{
    // The nearest canvas that overrides the setting decides, otherwise the root. With the root
    // off, a child overriding it to on and a grandchild without an override, the grandchild
    // answers on.
    Canvas* c = this;
    while (true)
    {
        Canvas* parent = c->GetParentCanvas();
        if (parent == nullptr || c->m_OverridePixelPerfect)
            return c->m_PixelPerfect;
        c = parent;
    }
}

// ---- Pixel snapping ---------------------------------------------------------------------------
namespace
{
// The canvas's rect transform when the point or rectangle is to be snapped, else null; the root
// scale factor in `scale`.
RectTransform* SnappingCanvasRect(Transform* element, Canvas* canvas, float& scale)
{
    // The scale is written only once this test has passed, so callers check the returned pointer
    // before they use it.
    if (element == nullptr || canvas == nullptr || canvas->GetRenderMode() == Canvas::kWorldSpace)
        return nullptr;
    scale = canvas->GetScaleFactor();
    if (scale == 0.0F)
        return nullptr;
    GameObject* go = canvas->GetGameObjectPtr();
    return go != nullptr ? go->QueryComponent<RectTransform>() : nullptr;
}

// Takes p (element space) into the canvas's space, snaps x and y, and brings it back.
Vector2f Snap(const Vector3f& p, const Matrix4x4f& toCanvas, const Matrix4x4f& fromCanvas, const Rectf& canvasRect,
              float s)
{
    Vector3f q;
    toCanvas.PerspectiveMultiplyPoint3(p, q);
    // Scales to pixels, rounds to whole steps counted from the canvas rectangle's edge, and scales
    // back. With s = 2, an edge at -400 and q.x = 10.3, floor(20.6 + 400 + 0.5) is 421, which
    // gives 21 pixels, or 10.5. Counting from the edge keeps its fraction: at s = 1 and an edge at
    // -400.5, 10.2 becomes 10.5, not 10.
    q.x = (canvasRect.x + std::floor(s * q.x - canvasRect.x + 0.5F)) / s;
    q.y = (canvasRect.y + std::floor(s * q.y - canvasRect.y + 0.5F)) / s;
    Vector3f back;
    fromCanvas.PerspectiveMultiplyPoint3(q, back);
    return Vector2f(back.x, back.y);
}
} // namespace

namespace UI
{
Vector3f GetInheritedPixelAdjustment(Transform* transform, Transform* stop, float scale)
{
    float x = 0.0F, y = 0.0F;
    // Starts at the parent, so the element's own position is not counted. If the stop transform is
    // not an ancestor, the walk goes on to the top of the hierarchy.
    for (Transform* t = transform != nullptr ? transform->GetParent() : nullptr; t != nullptr && t != stop;
         t = t->GetParent())
    {
        const float vx = t->GetLocalPosition().x * scale, vy = t->GetLocalPosition().y * scale;
        // Each ancestor is rounded on its own and the errors add up: at scale 1, two parents at x
        // = 0.3 contribute -0.6 together. Adding 0.4999 instead of 0.5 sends exact halves down, so
        // 10.5 contributes -0.5 while 10.6 contributes +0.4.
        x += std::floor(vx + 0.4999F) - vx;
        y += std::floor(vy + 0.4999F) - vy;
    }
    return Vector3f(x / scale, y / scale, 0.0F);
}

Vector2f PixelAdjustPoint(const Vector2f& point, Transform* element, Canvas* canvas)
{
    float s = 0.0F;
    RectTransform* c = SnappingCanvasRect(element, canvas, s);
    if (c == nullptr)
        return point;
    const Matrix4x4f toCanvas = c->GetWorldToLocalMatrix() * element->GetLocalToWorldMatrix();
    // Invert_Full works in place, so the inverse is made from a copy and both directions stay
    // available.
    Matrix4x4f fromCanvas = toCanvas;
    fromCanvas.Invert_Full();
    const Vector3f a = GetInheritedPixelAdjustment(element, c, s);
    return Snap(Vector3f(point.x + a.x, point.y + a.y, 0.0F), toCanvas, fromCanvas, c->GetRect(), s);
}

Rectf PixelAdjustRect(RectTransform* rt, Canvas* canvas)
{
    if (rt == nullptr)
        return Rectf();
    const Rectf r = rt->GetRect();
    float s = 0.0F;
    RectTransform* c = SnappingCanvasRect(rt, canvas, s);
    if (c == nullptr)
        return r;
    const Matrix4x4f toCanvas = c->GetWorldToLocalMatrix() * rt->GetLocalToWorldMatrix();
    Matrix4x4f fromCanvas = toCanvas;
    fromCanvas.Invert_Full();
    const Vector3f a = GetInheritedPixelAdjustment(rt, c, s);
    const Rectf cr = c->GetRect();
    auto snap = [&](float x, float y) { return Snap(Vector3f(x + a.x, y + a.y, 0.0F), toCanvas, fromCanvas, cr, s); };
    // Each edge is snapped through its midpoint, and only the coordinate across that edge is used.
    // The size therefore comes from two snapped edges and can change: where element and canvas
    // space coincide at scale 1 with the canvas edge at 0, x = 10.3 and width 20.4 give edges 10
    // and 31, so the width becomes 21.
    const Vector2f left = snap(r.x, r.y + r.height / 2), bottom = snap(r.x + r.width / 2, r.y);
    const Vector2f right = snap(r.x + r.width, r.y + r.height / 2), top = snap(r.x + r.width / 2, r.y + r.height);
    return Rectf(left.x, bottom.y, right.x - left.x, top.y - bottom.y);
}
} // namespace UI

// ---- Points in rectangles -----------------------------------------------------------------------
namespace UI
{
float DistancePointToLineSegment(const Vector2f& p, const Vector2f& a, const Vector2f& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float lengthSq = dx * dx + dy * dy;
    float t = 0.0F;
    // Skipped for a segment of no length, where it would divide by zero; t then stays 0, which
    // stands for a. For p = (5, 3), a = (0, 0) and b = (4, 0), t is 20 / 16, clamped to 1, so the
    // distance is measured to b.
    if (lengthSq > 0.0F)
        t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSq, 0.0F, 1.0F);
    const float cx = a.x + t * dx - p.x, cy = a.y + t * dy - p.y;
    return std::sqrt(cx * cx + cy * cy);
}

float DistanceToRectangle(const Vector3f corners[4], float x, float y)
{
    bool inside = false;
    // j trails i by one corner, so the pairs are the four edges, starting with the one that closes
    // the shape.
    for (int i = 0, j = 3; i < 4; j = i++)
    {
        const Vector3f& a = corners[i];
        const Vector3f& b = corners[j];
        // An edge counts only if its ends lie on different sides of y. That leaves out horizontal
        // edges, for which the division would be by zero, and counts a corner shared by two edges
        // consistently. For a square from 0 to 10 and the point (4, 5), only the edge at x = 10
        // lies to the right: one crossing, so inside.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    if (inside)
        return 0.0F;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f& a = corners[i];
        const Vector3f& b = corners[(i + 1) % 4];
        best = std::min(best, DistancePointToLineSegment(Vector2f(x, y), Vector2f(a.x, a.y), Vector2f(b.x, b.y)));
    }
    return best;
}

bool PointInRectangle(const Vector2f& screenPoint, RectTransform* rectTransform, Camera* camera)
{
    if (rectTransform == nullptr)
        return true;
    const Rectf r = rectTransform->GetRect();
    // The corners go round the rectangle in order. Both tests below depend on it: the edge walk
    // joins neighbours, and the two triangles share the diagonal from corner 0 to corner 2.
    Vector3f corners[4] = {Vector3f(r.x, r.y, 0), Vector3f(r.x, r.y + r.height, 0),
                           Vector3f(r.x + r.width, r.y + r.height, 0), Vector3f(r.x + r.width, r.y, 0)};
    for (Vector3f& c : corners)
        c = rectTransform->TransformPoint(c);
    // The exact comparison works because an inside point returns a literal 0. World x and y are
    // compared directly with the screen point, so this branch takes world units as pixels.
    if (camera == nullptr)
        return DistanceToRectangle(corners, screenPoint.x, screenPoint.y) == 0.0F;
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    return IntersectRayTriangle(ray, corners[0], corners[1], corners[2]) ||
           IntersectRayTriangle(ray, corners[0], corners[2], corners[3]);
}
} // namespace UI
