// Native bodies of KestoEngine.Physics, Collider, BoxCollider, TerrainCollider and Rigidbody; the
// conversions of the engine's hit records, recorded collisions and controller hits into their
// script forms.
#include <cmath>
#include <cstddef>
#include <vector>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/Collision.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModule.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/TerrainCollider.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Terrain/TerrainData.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/physics/Physics.h"
#include "scripting-api/physics/SendMouseEvents.h"
#include "scripting-api/physics/Physics2D.h"

// The script hit record is the engine's, field for field: bodies fill it in place.
static_assert(sizeof(KestoEngine::RaycastHit) == sizeof(RaycastHit));
static_assert(offsetof(KestoEngine::RaycastHit, m_Point) == offsetof(RaycastHit, point));
static_assert(offsetof(KestoEngine::RaycastHit, m_Normal) == offsetof(RaycastHit, normal));
static_assert(offsetof(KestoEngine::RaycastHit, m_FaceID) == offsetof(RaycastHit, faceID));
static_assert(offsetof(KestoEngine::RaycastHit, m_Distance) == offsetof(RaycastHit, distance));
static_assert(offsetof(KestoEngine::RaycastHit, m_UV) == offsetof(RaycastHit, uv));
static_assert(offsetof(KestoEngine::RaycastHit, m_Collider) == offsetof(RaycastHit, collider));

namespace
{
using Handle = BraskObject*;
namespace K = KestoEngine;

// A ray direction of this length or less finds nothing (and is not normalized).
constexpr float kMinRayDirectionLength = 1e-5f;

template <class T> T& EngineOf(Handle self)
{
    return ReadOnlyScriptingObjectOfType<T>(self).GetReference();
}
template <class H> H* WrapperOf(Object* object)
{
    return static_cast<H*>(Scripting::ScriptingWrapperFor(object));
}
Vector3f ToEngine(const K::Vector3& v)
{
    return Vector3f(v.x, v.y, v.z);
}
K::Vector3 ToScript(const Vector3f& v)
{
    return K::Vector3(v.x, v.y, v.z);
}

// The ray with `direction` normalized; false when the direction is too short to give one.
bool MakeQueryRay(const K::Vector3& origin, const K::Vector3& direction, Ray& ray)
{
    const Vector3f d = ToEngine(direction);
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (!(length > kMinRayDirectionLength))
        return false;
    ray = Ray(ToEngine(origin), d / length);
    return true;
}

bool Physics_CUSTOM_INTERNAL_CALL_Internal_Raycast(const K::Vector3* origin, const K::Vector3* direction,
                                                   K::RaycastHit* hitInfo, float distance, int32_t layermask)
{
    hitInfo->m_Collider = nullptr;
    Ray ray;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (!MakeQueryRay(*origin, *direction, ray) || manager == nullptr)
        return false;
    RaycastHit hit;
    if (!manager->Raycast(ray, distance, hit, layermask))
        return false;
    hitInfo->m_Point = ToScript(hit.point);
    hitInfo->m_Normal = ToScript(hit.normal);
    hitInfo->m_FaceID = static_cast<int32_t>(hit.faceID);
    hitInfo->m_Distance = hit.distance;
    hitInfo->m_UV = K::Vector2(hit.uv[0], hit.uv[1]);
    hitInfo->m_Collider = WrapperOf<K::Collider>(hit.collider);
    return true;
}

brask::Array<K::RaycastHit>* Physics_CUSTOM_INTERNAL_CALL_RaycastAll(const K::Vector3* origin,
                                                                     const K::Vector3* direction, float distance,
                                                                     int32_t layermask)
{
    Ray ray;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (!MakeQueryRay(*origin, *direction, ray) || manager == nullptr)
        return brask::Array<K::RaycastHit>::New(0);
    return ConvertNativeRaycastHitsToManaged(manager->RaycastAll(ray, distance, layermask));
}

bool Collider_Get_Custom_PropEnabled(Handle self)
{
    return EngineOf<Collider>(self).GetEnabled();
}
void Collider_Set_Custom_PropEnabled(Handle self, bool value)
{
    EngineOf<Collider>(self).SetEnabled(value);
}
Handle Collider_Get_Custom_PropAttachedRigidbody(Handle self)
{
    return Scripting::ScriptingWrapperFor(EngineOf<Collider>(self).GetRigidbody());
}
bool Collider_Get_Custom_PropIsTrigger(Handle self)
{
    return EngineOf<Collider>(self).GetIsTrigger();
}
void Collider_Set_Custom_PropIsTrigger(Handle self, bool value)
{
    EngineOf<Collider>(self).SetIsTrigger(value);
}
void Collider_CUSTOM_INTERNAL_get_bounds(Handle self, K::Bounds* value)
{
    const AABB bounds = EngineOf<Collider>(self).GetBounds();
    value->m_Center = ToScript(bounds.GetCenter());
    value->m_Extents = ToScript(bounds.GetExtent());
}
void BoxCollider_CUSTOM_INTERNAL_get_center(Handle self, K::Vector3* value)
{
    *value = ToScript(EngineOf<BoxCollider>(self).GetCenter());
}
void BoxCollider_CUSTOM_INTERNAL_set_center(Handle self, const K::Vector3* value)
{
    EngineOf<BoxCollider>(self).SetCenter(ToEngine(*value));
}
void BoxCollider_CUSTOM_INTERNAL_get_size(Handle self, K::Vector3* value)
{
    *value = ToScript(EngineOf<BoxCollider>(self).GetSize());
}
void BoxCollider_CUSTOM_INTERNAL_set_size(Handle self, const K::Vector3* value)
{
    EngineOf<BoxCollider>(self).SetSize(ToEngine(*value));
}
void TerrainCollider_Set_Custom_PropTerrainData(Handle self, Handle value)
{
    TerrainCollider& collider = EngineOf<TerrainCollider>(self);
    collider.SetTerrainData(PPtr<TerrainData>(ReadOnlyScriptingObjectOfType<TerrainData>(value)));
}
void Rigidbody_CUSTOM_INTERNAL_get_rotation(Handle self, Quaternionf* value)
{
    *value = EngineOf<Rigidbody>(self).GetRotation();
}
void Rigidbody_CUSTOM_INTERNAL_CALL_MoveRotation(Handle self, const Quaternionf* rot)
{
    EngineOf<Rigidbody>(self).MoveRotation(*rot);
}

// The script Collision its receiver sees (the record's reversed flag says which side that is).
ScriptingObject* ConvertContactToScripting(Collision& collision)
{
    const CollisionView view = ViewCollision(collision);
    K::Collision* result = brask::NewObject<K::Collision>();
    result->m_RelativeVelocity = ToScript(view.relativeVelocity);
    result->m_Rigidbody = WrapperOf<K::Rigidbody>(view.rigidbody);
    result->m_Collider = WrapperOf<K::Collider>(view.collider);
    brask::Array<K::ContactPoint>* contacts = brask::Array<K::ContactPoint>::New(collision.contacts.size());
    result->m_Contacts = contacts;
    for (size_t i = 0; i < collision.contacts.size(); ++i)
    {
        const ContactPoint seen = ViewContact(collision, collision.contacts[i]);
        K::ContactPoint& out = contacts->Data()[i];
        out.m_Point = ToScript(seen.point);
        out.m_Normal = ToScript(seen.normal);
        out.m_ThisCollider = WrapperOf<K::Collider>(seen.thisCollider);
        out.m_OtherCollider = WrapperOf<K::Collider>(seen.otherCollider);
    }
    return reinterpret_cast<ScriptingObject*>(static_cast<brask::Object*>(result));
}

// The script ControllerColliderHit of one shape a controller's move met.
ScriptingObject* ConvertControllerHitToScripting(CharacterController& controller,
                                                 const ControllerHitReport::RecordedControllerColliderHit& hit)
{
    K::ControllerColliderHit* result = brask::NewObject<K::ControllerColliderHit>();
    result->m_Controller = WrapperOf<K::CharacterController>(&controller);
    result->m_Collider = WrapperOf<K::Collider>(hit.collider);
    result->m_Point = ToScript(hit.point);
    result->m_Normal = ToScript(hit.normal);
    result->m_MoveDirection = ToScript(hit.moveDirection);
    result->m_MoveLength = hit.moveLength;
    result->m_Push = false;
    return reinterpret_cast<ScriptingObject*>(static_cast<brask::Object*>(result));
}
} // namespace

brask::Array<K::RaycastHit>* ConvertNativeRaycastHitsToManaged(const std::vector<RaycastHit>& hits)
{
    brask::Array<K::RaycastHit>* result = brask::Array<K::RaycastHit>::New(hits.size());
    K::RaycastHit* out = result->Data();
    for (size_t i = 0; i < hits.size(); ++i)
    {
        const RaycastHit& hit = hits[i];
        out[i].m_Point = ToScript(hit.point);
        out[i].m_Normal = ToScript(hit.normal);
        out[i].m_FaceID = static_cast<int32_t>(hit.faceID);
        out[i].m_Distance = hit.distance;
        out[i].m_UV = K::Vector2(hit.uv[0], hit.uv[1]);
        out[i].m_Collider = WrapperOf<K::Collider>(hit.collider);
    }
    return result;
}

namespace KestoEngine
{
void RegisterPhysicsInternalCalls()
{
    struct Entry
    {
        const char* name;
        const void* function;
    };
    static const Entry kEntries[] = {
        {"KestoEngine.Physics::INTERNAL_CALL_Internal_Raycast",
         (const void*)&Physics_CUSTOM_INTERNAL_CALL_Internal_Raycast},
        {"KestoEngine.Physics::INTERNAL_CALL_RaycastAll", (const void*)&Physics_CUSTOM_INTERNAL_CALL_RaycastAll},
        {"KestoEngine.Collider::get_enabled", (const void*)&Collider_Get_Custom_PropEnabled},
        {"KestoEngine.Collider::set_enabled", (const void*)&Collider_Set_Custom_PropEnabled},
        {"KestoEngine.Collider::get_attachedRigidbody", (const void*)&Collider_Get_Custom_PropAttachedRigidbody},
        {"KestoEngine.Collider::get_isTrigger", (const void*)&Collider_Get_Custom_PropIsTrigger},
        {"KestoEngine.Collider::set_isTrigger", (const void*)&Collider_Set_Custom_PropIsTrigger},
        {"KestoEngine.Collider::INTERNAL_get_bounds", (const void*)&Collider_CUSTOM_INTERNAL_get_bounds},
        {"KestoEngine.BoxCollider::INTERNAL_get_center", (const void*)&BoxCollider_CUSTOM_INTERNAL_get_center},
        {"KestoEngine.BoxCollider::INTERNAL_set_center", (const void*)&BoxCollider_CUSTOM_INTERNAL_set_center},
        {"KestoEngine.BoxCollider::INTERNAL_get_size", (const void*)&BoxCollider_CUSTOM_INTERNAL_get_size},
        {"KestoEngine.BoxCollider::INTERNAL_set_size", (const void*)&BoxCollider_CUSTOM_INTERNAL_set_size},
        {"KestoEngine.TerrainCollider::set_terrainData", (const void*)&TerrainCollider_Set_Custom_PropTerrainData},
        {"KestoEngine.Rigidbody::INTERNAL_get_rotation", (const void*)&Rigidbody_CUSTOM_INTERNAL_get_rotation},
        {"KestoEngine.Rigidbody::INTERNAL_CALL_MoveRotation",
         (const void*)&Rigidbody_CUSTOM_INTERNAL_CALL_MoveRotation},
    };
    for (const Entry& entry : kEntries)
        mono_add_internal_call(entry.name, entry.function);
    RegisterPhysics2DInternalCalls();
}

void RegisterPhysicsScriptingClasses()
{
    Scripting::RegisterScriptClassForClassID(ClassID(Collider), Collider::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(BoxCollider), BoxCollider::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(TerrainCollider), TerrainCollider::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(TerrainData), TerrainData::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(CharacterController), CharacterController::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(Rigidbody), Rigidbody::StaticClass());
    Physics::StaticClass();
    RaycastHit::StaticClass();
    Collision::StaticClass();
    ControllerColliderHit::StaticClass();
    RegisterPhysics2DScriptingClasses();
    SendMouseEvents::StaticClass();
    SendMouseEvents::HitInfo::StaticClass();
    // Collision messages reach script behaviours with the script Collision made here.
    SetContactToScriptingConverter(&ConvertContactToScripting);
    // And a character controller's hits with the script ControllerColliderHit made here.
    SetControllerHitToScriptingConverter(&ConvertControllerHitToScripting);
}
} // namespace KestoEngine
