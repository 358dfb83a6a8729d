/*
 * Turns a pointer's screen position into a ray through the event camera and appends one raycast
 * result per collider hit, for 3D physics in the base class and for 2D physics in the derived one.
 * Both take camera and layer mask from the same base getters, so a change there affects both. A
 * missing camera or a null hit array leaves the caller's list untouched. Results are added after
 * whatever the list already holds, so several raycasters can fill one list in turn.
 */
#include "scripting-api/ui/event-systems/PhysicsRaycaster.h"

#include <algorithm>

#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/physics/Physics.h"
#include "scripting-api/physics/Physics2D.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/rendering/Mesh.h"
#include "scripting-api/ui/event-systems/BaseRaycaster.h"
#include "scripting-api/ui/event-systems/PointerEventData.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::EventSystems
{
namespace
{
// The depth of a raycaster without any camera: behind every camera.
constexpr int32_t kNoCameraDepth = 0xFFFFFF;
} // namespace

Camera* PhysicsRaycaster::get_eventCamera()
{
    // The component is looked up until one is found and then kept. The main camera used as
    // fallback is not stored, so it is asked for again on each call and a camera component added
    // later still takes over.
    if (m_EventCamera == nullptr)
        m_EventCamera = GetComponent<Camera>();
    return m_EventCamera != nullptr ? m_EventCamera.Get() : Camera::get_main();
}

int32_t PhysicsRaycaster::get_depth()
{
    brask::Ref<Camera> camera = get_eventCamera();
    // The cast drops the fraction, so cameras at depth 1.2 and 1.8 both report 1.
    return camera != nullptr ? static_cast<int32_t>(camera->get_depth()) : kNoCameraDepth;
}

int32_t PhysicsRaycaster::get_finalEventMask()
{
    brask::Ref<Camera> camera = get_eventCamera();
    // An event mask of -1 has all bits set and leaves the culling mask as it is. With culling mask
    // 0b0110 and event mask 0b0011, only layer 1 (0b0010) remains.
    return camera != nullptr ? camera->get_cullingMask() & m_EventMask : kNoEventMaskSet;
}

void PhysicsRaycaster::Raycast(PointerEventData* eventData, RaycastResultList* resultAppendList)
{
    brask::Ref<Camera> camera = get_eventCamera();
    if (camera == nullptr)
        return;
    const Ray ray = camera->ScreenPointToRay(Vector3(eventData->position.x, eventData->position.y, 0));
    // The ray is as long as the gap between the clip planes: near 0.3 and far 1000 give 999.7.
    const float dist = camera->get_farClipPlane() - camera->get_nearClipPlane();
    brask::Array<RaycastHit>* hits = Physics::RaycastAll(ray, dist, get_finalEventMask());
    if (hits == nullptr)
        return;
    // Nearest first, because the index given below follows this order; a single hit needs no
    // sorting.
    if (hits->Length() > 1)
        std::sort(hits->begin(), hits->end(),
                  [](const RaycastHit& r1, const RaycastHit& r2) { return r1.distance() < r2.distance(); });
    for (const RaycastHit& hit : *hits)
    {
        RaycastResult result{};
        result.m_GameObject = hit.collider()->get_gameObject();
        result.module = this;
        result.distance = hit.distance();
        result.worldPosition = hit.point();
        result.worldNormal = hit.normal();
        // The list's count before the add, so with three results already present the first hit
        // here gets index 3 and the next 4.
        result.index = static_cast<float>(resultAppendList->get_Count());
        result.depth = 0;
        result.sortingLayer = 0;
        result.sortingOrder = 0;
        resultAppendList->Add(result);
    }
}

void Physics2DRaycaster::Raycast(PointerEventData* eventData, RaycastResultList* resultAppendList)
{
    brask::Ref<Camera> camera = get_eventCamera();
    if (camera == nullptr)
        return;
    const Ray ray = camera->ScreenPointToRay(Vector3(eventData->position.x, eventData->position.y, 0));
    const float dist = camera->get_farClipPlane() - camera->get_nearClipPlane();
    // Only x and y of the ray reach the 2D query. The hits are not sorted here and keep the order
    // the query returns.
    brask::Array<RaycastHit2D>* hits =
        Physics2D::RaycastAll(Vector2(ray.origin().x, ray.origin().y), Vector2(ray.direction().x, ray.direction().y),
                              dist, get_finalEventMask());
    if (hits == nullptr)
        return;
    const Vector3 cameraPosition = camera->get_transform()->get_position();
    for (const RaycastHit2D& hit : *hits)
    {
        brask::Ref<GameObject> go = hit.collider()->get_gameObject();
        brask::Ref<SpriteRenderer> sprite = go->GetComponent<SpriteRenderer>();
        RaycastResult result{};
        result.m_GameObject = go;
        result.module = this;
        // From the camera to the hit object, not to the hit point.
        result.distance = Vector3::Distance(cameraPosition, hit.transform()->get_position());
        result.worldPosition = Vector3(hit.point().x, hit.point().y, 0);
        result.worldNormal = Vector3(hit.normal().x, hit.normal().y, 0);
        result.index = static_cast<float>(resultAppendList->get_Count());
        result.depth = 0;
        // Sorting values come from a sprite renderer on the hit object itself; without one both
        // are 0.
        result.sortingLayer = sprite != nullptr ? sprite->get_sortingLayerID() : 0;
        result.sortingOrder = sprite != nullptr ? sprite->get_sortingOrder() : 0;
        resultAppendList->Add(result);
    }
}

void PhysicsRaycaster::Register(brask::ClassBuilder<PhysicsRaycaster>& c)
{
    using Self = PhysicsRaycaster;
    c.Name("KestoEngine.EventSystems", "PhysicsRaycaster", UI::kPackageImage);
    AddClassAttribute(c, RequireComponent::New(KestoEngine::TypeOf<Camera>()));
    c.Field("m_EventCamera", &Self::m_EventCamera, BRASK_FIELD_FAMILY)
        .Field("m_EventMask", &Self::m_EventMask, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Constructor(&Self::Ctor)
        .Method("get_eventCamera", &Self::get_eventCamera)
        .Method("get_depth", &Self::get_depth)
        .Method("get_finalEventMask", &Self::get_finalEventMask)
        .Method("get_eventMask", &Self::get_eventMask)
        .Method("set_eventMask", &Self::set_eventMask)
        .Method("Raycast", &Self::Raycast);
}

void Physics2DRaycaster::Register(brask::ClassBuilder<Physics2DRaycaster>& c)
{
    using Self = Physics2DRaycaster;
    c.Name("KestoEngine.EventSystems", "Physics2DRaycaster", UI::kPackageImage);
    AddClassAttribute(c, RequireComponent::New(KestoEngine::TypeOf<Camera>()));
    // Camera, depth and mask accessors are registered with the base class; only the override and
    // the constructor are added here.
    c.Constructor(&Self::Ctor).Method("Raycast", &Self::Raycast);
}
} // namespace KestoEngine::EventSystems

namespace KestoEngine::EventSystems
{
// The classes of this file, for the library's registration list.
void RegisterPhysicsRaycasterClasses()
{
    brask::ClassOf<PhysicsRaycaster>();
    brask::ClassOf<Physics2DRaycaster>();
}
} // namespace KestoEngine::EventSystems
