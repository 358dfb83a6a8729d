// KestoEngine.SendMouseEvents: the per-frame pointer hits and the mouse messages per hit slot.
#include "scripting-api/physics/SendMouseEvents.h"

#include <limits>

#include "scripting-api/imgui/UserAuthorizationDialog.h" // GUILayer
#include "scripting-api/input/Input.h"
#include "scripting-api/physics/Physics.h"

namespace KestoEngine
{
brask::StaticRef<SendMouseEvents::Hits> SendMouseEvents::m_LastHit;
brask::StaticRef<SendMouseEvents::Hits> SendMouseEvents::m_MouseDownHit;
brask::StaticRef<SendMouseEvents::Hits> SendMouseEvents::m_CurrentHit;
brask::StaticRef<brask::Array<RaycastHit2D>> SendMouseEvents::m_MouseRayHits2D;
brask::StaticRef<brask::Array<brask::Ref<Camera>>> SendMouseEvents::m_Cameras;

namespace
{
constexpr int32_t kSlots = 3;
// Layer 2, "Ignore Raycast", never takes part.
constexpr int32_t kIgnoreRaycastMask = 4;

GameObject* TargetOf(Component* body, Component* collider)
{
    brask::Ref<Component> alive(body);
    if (alive != nullptr)
        return body->get_gameObject();
    return collider != nullptr ? collider->get_gameObject() : nullptr;
}

// typeof(GUILayer), asked for every camera under the pointer each frame: the runtime makes a class's
// type object once and never collects or replaces it, so it is looked up once.
System::Type* GUILayerType()
{
    static System::Type* const type = static_cast<System::Type*>(
        brask_type_get_object(brask_domain_get(), brask_class_get_type(GUILayer::StaticClass())));
    return type;
}

bool ClearsScreen(Camera* camera)
{
    const CameraClearFlags flags = camera->get_clearFlags();
    return flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor;
}
} // namespace

void SendMouseEvents::HitInfo::SendMessage(const char* name) const
{
    if (target.Get() == nullptr)
        brask::RaiseNullReference();
    target->SendMessage(brask::String::New(name), nullptr, SendMessageOptions::DontRequireReceiver);
}

bool SendMouseEvents::HitInfo::Compare(const HitInfo& lhs, const HitInfo& rhs)
{
    return lhs.target == rhs.target && lhs.camera == rhs.camera;
}

void SendMouseEvents::HitInfo::Register(brask::ClassBuilder<HitInfo>& c)
{
    c.Name("KestoEngine", "SendMouseEvents+HitInfo", brask::kEngineImage)
        .Field("target", &HitInfo::target)
        .Field("camera", &HitInfo::camera);
}

void SendMouseEvents::EnsureStatics()
{
    if (m_LastHit.Get() != nullptr)
        return;
    m_LastHit = Hits::New(kSlots);
    m_MouseDownHit = Hits::New(kSlots);
    m_CurrentHit = Hits::New(kSlots);
    m_MouseRayHits2D = brask::Array<RaycastHit2D>::New(1);
}

void SendMouseEvents::DoSendMouseEvents(int32_t mouseUsed, int32_t skipRTCameras)
{
    EnsureStatics();
    const Vector3 position = Input::get_mousePosition();
    const int32_t n = Camera::get_allCamerasCount();
    if (m_Cameras.Get() == nullptr || static_cast<int32_t>(m_Cameras->Length()) != n)
        m_Cameras = brask::Array<brask::Ref<Camera>>::New(static_cast<uintptr_t>(n));
    const int32_t count = Camera::GetAllCameras(m_Cameras);
    HitInfo* current = m_CurrentHit->Data();
    for (int32_t i = 0; i < kSlots; ++i)
        current[i] = HitInfo{};

    if (mouseUsed == 0 && count >= 1)
        for (int32_t j = 0; j < count; ++j)
        {
            Camera* camera = m_Cameras->Data()[j];
            if (brask::Ref<Camera>(camera) == nullptr)
                continue;
            if (skipRTCameras != 0 && brask::Ref<RenderTexture>(camera->get_targetTexture()) != nullptr)
                continue;
            if (!camera->get_pixelRect().Contains(position))
                continue;

            auto* layer = static_cast<GUILayer*>(camera->GetComponent(GUILayerType()));
            if (brask::Ref<GUILayer>(layer) != nullptr)
            {
                Behaviour* element = layer->HitTest(position);
                if (brask::Ref<Behaviour>(element) != nullptr)
                    current[m_HitIndexGUI] = HitInfo{element->get_gameObject(), camera};
                else
                    current[m_HitIndexGUI] = HitInfo{};
            }
            if (camera->get_eventMask() == 0)
                continue;

            const Ray ray = camera->ScreenPointToRay(position);
            const float z = ray.m_Direction.z;
            const float distance = Mathf::Approximately(0.0F, z)
                                       ? std::numeric_limits<float>::infinity()
                                       : Mathf::Abs((camera->get_farClipPlane() - camera->get_nearClipPlane()) / z);
            const int32_t mask = camera->get_cullingMask() & camera->get_eventMask() & ~kIgnoreRaycastMask;

            RaycastHit hit{};
            if (Physics::Raycast(ray, hit, distance + 1.0F, mask))
                current[m_HitIndexPhysics3D] = HitInfo{TargetOf(hit.rigidbody(), hit.collider()), camera};
            else if (ClearsScreen(camera))
                current[m_HitIndexPhysics3D] = HitInfo{};

            if (Physics2D::GetRayIntersectionNonAlloc(ray, m_MouseRayHits2D, distance, mask) == 1)
            {
                const RaycastHit2D& hit2D = m_MouseRayHits2D->Data()[0];
                current[m_HitIndexPhysics2D] = HitInfo{TargetOf(hit2D.rigidbody(), hit2D.collider()), camera};
            }
            else if (ClearsScreen(camera))
                current[m_HitIndexPhysics2D] = HitInfo{};
        }
    for (int32_t i = 0; i < kSlots; ++i)
        SendEvents(i, current[i]);
}

void SendMouseEvents::SendEvents(int32_t i, HitInfo hit)
{
    const bool down = Input::GetMouseButtonDown(0);
    const bool held = Input::GetMouseButton(0);
    HitInfo& pressed = m_MouseDownHit->Data()[i];
    HitInfo& last = m_LastHit->Data()[i];
    if (down)
    {
        if (hit)
        {
            pressed = hit;
            pressed.SendMessage("OnMouseDown");
        }
    }
    else if (!held)
    {
        if (pressed)
        {
            if (HitInfo::Compare(hit, pressed))
                pressed.SendMessage("OnMouseUpAsButton");
            pressed.SendMessage("OnMouseUp");
            pressed = HitInfo{};
        }
    }
    else if (pressed)
        pressed.SendMessage("OnMouseDrag");

    if (HitInfo::Compare(hit, last))
    {
        if (hit)
            hit.SendMessage("OnMouseOver");
    }
    else
    {
        if (last)
            last.SendMessage("OnMouseExit");
        if (hit)
        {
            hit.SendMessage("OnMouseEnter");
            hit.SendMessage("OnMouseOver");
        }
    }
    last = hit;
}

void SendMouseEvents::Register(brask::ClassBuilder<SendMouseEvents>& c)
{
    c.Name("KestoEngine", "SendMouseEvents", brask::kEngineImage)
        .Method("DoSendMouseEvents", &SendMouseEvents::DoSendMouseEvents)
        .Method("SendEvents", &SendMouseEvents::SendEvents);
}

void ResetSendMouseEventsForTests()
{
    SendMouseEvents::m_LastHit = nullptr;
    SendMouseEvents::m_MouseDownHit = nullptr;
    SendMouseEvents::m_CurrentHit = nullptr;
    SendMouseEvents::m_MouseRayHits2D = nullptr;
    SendMouseEvents::m_Cameras = nullptr;
}
} // namespace KestoEngine
