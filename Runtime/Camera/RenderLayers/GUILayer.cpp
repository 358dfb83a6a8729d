/*
 * Keeps a registry of GUI element ids and draws or hit-tests those elements for a camera. Elements
 * only queue their adds and removes; ApplyDelayed folds the queue into the ordered set when a
 * layer draws. InitializeClass creates the registry and installs the callback through which a
 * camera reaches its GUILayer. Drawing and hit testing both filter by the camera's culling mask
 * and rank by local z. HitTest reads the set without applying the queue, so it sees the elements
 * as of the last draw.
 */
#include "Runtime/Camera/RenderLayers/GUILayer.h"

#include <algorithm>
#include <limits>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/Transform/Transform.h"

IMPLEMENT_ABSTRACT_CLASS(GUIElement)
IMPLEMENT_CLASS_HAS_INIT(GUILayer)

GUILayer::Elements* GUILayer::ms_GUIElements = nullptr;

namespace
{
// Elements on this layer are drawn but never hit.
constexpr int kIgnoreRaycastLayer = 2;

void RenderCameraGUILayer(Camera& camera)
{
    GameObject* go = camera.GetGameObjectPtr();
    if (go == nullptr)
        return;
    GUILayer* layer = go->QueryComponent<GUILayer>();
    if (layer != nullptr && layer->GetEnabled())
        layer->RenderGUILayer();
}

float LocalZ(const GUIElement& element)
{
    const Transform* transform = element.GetGameObject().GetTransformPtr();
    return transform != nullptr ? transform->GetLocalPosition().z : 0.0F;
}
} // namespace

void GUIElement::AddToManager()
{
    // The id is queued rather than a pointer, so an element destroyed before the next draw leaves
    // nothing dangling. Without a registry the call does nothing.
    if (GUILayer::ms_GUIElements != nullptr)
        GUILayer::ms_GUIElements->pending.emplace_back(true, GetInstanceID());
}

void GUIElement::RemoveFromManager()
{
    if (GUILayer::ms_GUIElements != nullptr)
        GUILayer::ms_GUIElements->pending.emplace_back(false, GetInstanceID());
}

// Right and top edges are outside, so two rectangles sharing an edge never both contain a point: x
// 10 with width 5 covers 10 up to but not including 15.
bool GUIElement::HitTest(const Vector2f& point, const Rectf& cameraRect)
{
    const Rectf r = GetScreenRect(cameraRect);
    return r.x <= point.x && point.x < r.x + r.width && r.y <= point.y && point.y < r.y + r.height;
}

Vector3f GUIElement::GetElementPosition() const
{
    const Transform* transform = GetGameObject().GetTransformPtr();
    return transform != nullptr ? transform->GetPosition() : Vector3f(0.0F, 0.0F, 0.0F);
}

Vector3f GUIElement::GetElementScale() const
{
    const Transform* transform = GetGameObject().GetTransformPtr();
    return transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1.0F, 1.0F, 1.0F);
}

void GUILayer::InitializeClass()
{
    ms_GUIElements = new Elements();
    SetCameraGUILayerRenderer(&RenderCameraGUILayer);
}

void GUILayer::CleanupClass()
{
    // The callback is withdrawn before the registry it leads to is deleted.
    SetCameraGUILayerRenderer(nullptr);
    delete ms_GUIElements;
    ms_GUIElements = nullptr;
}

void GUILayer::ApplyDelayed()
{
    if (ms_GUIElements == nullptr)
        return;
    // Order matters: an add followed by a remove leaves the element out, the reverse leaves it in.
    // Repeated adds or removes of one id are harmless on a set.
    for (const auto& [add, id] : ms_GUIElements->pending)
    {
        if (add)
            ms_GUIElements->members.insert(id);
        else
            ms_GUIElements->members.erase(id);
    }
    ms_GUIElements->pending.clear();
}

void GUILayer::ResetForTests()
{
    if (ms_GUIElements != nullptr)
        *ms_GUIElements = Elements();
}

void GUILayer::RenderGUILayer()
{
    ApplyDelayed();
    if (ms_GUIElements == nullptr || ms_GUIElements->members.empty())
        return;
    std::vector<GUIElement*> elements;
    elements.reserve(ms_GUIElements->members.size());
    // Ids come in ascending order, and the stable sort below keeps that order among elements of
    // equal z, so overlapping elements do not swap from frame to frame.
    for (int id : ms_GUIElements->members)
    {
        PPtr<GUIElement> element;
        element.SetInstanceID(id);
        if (GUIElement* resolved = element.Resolve(); resolved != nullptr && resolved->GetGameObjectPtr() != nullptr)
            elements.push_back(resolved);
    }
    // Larger z is drawn later, on top.
    std::stable_sort(elements.begin(), elements.end(),
                     [](const GUIElement* a, const GUIElement* b) { return LocalZ(*a) < LocalZ(*b); });

    Camera* camera = GetGameObject().QueryComponent<Camera>();
    if (camera == nullptr)
        return;
    // Bit n of the mask stands for layer n, so layer 5 is tested with 1u << 5 = 32.
    const uint32_t mask = camera->GetCullingMask();
    const Rectf cameraRect = camera->GetCameraRect(true);
    for (GUIElement* element : elements)
        if ((mask & (1u << element->GetGameObject().GetLayer())) != 0)
            element->RenderGUIElement(cameraRect);
}

GUIElement* GUILayer::HitTest(const Vector2f& screenPoint)
{
    Camera* camera = GetGameObject().QueryComponent<Camera>();
    if (camera == nullptr || ms_GUIElements == nullptr)
        return nullptr;
    const Vector3f v = camera->ScreenToViewportPoint(Vector3f(screenPoint.x, screenPoint.y, camera->GetNear()));
    // Written as a negated conjunction so that a NaN coordinate is rejected as well.
    if (!(v.x >= 0.0F && v.x < 1.0F && v.y >= 0.0F && v.y < 1.0F))
        return nullptr;
    const Rectf cameraRect = camera->GetCameraRect(true);
    const Rectf& window = RenderManager::GetWindowRect();
    // The viewport fraction is scaled by the window, the same scale GUIText::GetScreenRect uses:
    // (0.5, 0.25) in an 800x600 window becomes (400, 150).
    const Vector2f point(v.x * window.width, v.y * window.height);
    const uint32_t mask = camera->GetCullingMask() & ~(1u << kIgnoreRaycastLayer);

    GUIElement* best = nullptr;
    float bestZ = -std::numeric_limits<float>::infinity();
    for (int id : ms_GUIElements->members)
    {
        auto* element = dynamic_cast<GUIElement*>(Object::IDToPointer(id));
        if (element == nullptr || element->GetGameObjectPtr() == nullptr)
            continue;
        if ((mask & (1u << element->GetGameObject().GetLayer())) == 0 || !element->HitTest(point, cameraRect))
            continue;
        const float z = LocalZ(*element);
        // The strict comparison lets the lowest id win a tie. The null check accepts the first hit
        // whatever its z.
        if (best == nullptr || z > bestZ)
        {
            best = element;
            bestZ = z;
        }
    }
    return best;
}
