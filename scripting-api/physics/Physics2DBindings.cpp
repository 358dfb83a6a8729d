// Native bodies of KestoEngine.Physics2D and Collider2D over the engine's 2D queries.
#include <cstddef>
#include <vector>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Collision2DView.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/physics/Physics2D.h"

// The script hit record is the engine's, field for field: bodies fill it in place.
static_assert(sizeof(KestoEngine::RaycastHit2D) == sizeof(RaycastHit2D));
static_assert(offsetof(KestoEngine::RaycastHit2D, m_Centroid) == offsetof(RaycastHit2D, centroid));
static_assert(offsetof(KestoEngine::RaycastHit2D, m_Point) == offsetof(RaycastHit2D, point));
static_assert(offsetof(KestoEngine::RaycastHit2D, m_Normal) == offsetof(RaycastHit2D, normal));
static_assert(offsetof(KestoEngine::RaycastHit2D, m_Distance) == offsetof(RaycastHit2D, distance));
static_assert(offsetof(KestoEngine::RaycastHit2D, m_Fraction) == offsetof(RaycastHit2D, fraction));
static_assert(offsetof(KestoEngine::RaycastHit2D, m_Collider) == offsetof(RaycastHit2D, collider));

namespace
{
using Handle = BraskObject*;
namespace K = KestoEngine;

Vector2f ToEngine(const K::Vector2& v)
{
    return Vector2f(v.x, v.y);
}
Vector3f ToEngine(const K::Vector3& v)
{
    return Vector3f(v.x, v.y, v.z);
}
// One engine hit into its script record, the collider pointer swapped for its handle.
void CopyHit(const RaycastHit2D& hit, K::RaycastHit2D& out)
{
    out.m_Centroid = K::Vector2(hit.centroid.x, hit.centroid.y);
    out.m_Point = K::Vector2(hit.point.x, hit.point.y);
    out.m_Normal = K::Vector2(hit.normal.x, hit.normal.y);
    out.m_Distance = hit.distance;
    out.m_Fraction = hit.fraction;
    out.m_Collider = static_cast<K::Collider2D*>(Scripting::ScriptingWrapperFor(hit.collider));
}

void Physics2D_CUSTOM_INTERNAL_CALL_Internal_Raycast(const K::Vector2* origin, const K::Vector2* direction,
                                                     float distance, int32_t layerMask, float minDepth, float maxDepth,
                                                     K::RaycastHit2D* raycastHit)
{
    RaycastHit2D hit;
    Physics2DManager* manager = GetPhysics2DManagerPtr();
    if (manager != nullptr && manager->Raycast(ToEngine(*origin), ToEngine(*direction), distance, layerMask, minDepth,
                                               maxDepth, &hit, 1) == 1)
        CopyHit(hit, *raycastHit);
}

brask::Array<K::RaycastHit2D>* Physics2D_CUSTOM_INTERNAL_CALL_RaycastAll(const K::Vector2* origin,
                                                                         const K::Vector2* direction, float distance,
                                                                         int32_t layerMask, float minDepth,
                                                                         float maxDepth)
{
    std::vector<RaycastHit2D> hits;
    Physics2DManager* manager = GetPhysics2DManagerPtr();
    const int count = manager == nullptr ? 0
                                         : manager->RaycastAll(ToEngine(*origin), ToEngine(*direction), distance,
                                                               layerMask, minDepth, maxDepth, &hits);
    brask::Array<K::RaycastHit2D>* result = brask::Array<K::RaycastHit2D>::New(count > 0 ? count : 0);
    for (int i = 0; i < count; ++i)
        CopyHit(hits[i], result->Data()[i]);
    return result;
}

int32_t Physics2D_CUSTOM_INTERNAL_CALL_GetRayIntersectionNonAlloc(const K::Ray* ray,
                                                                  brask::Array<K::RaycastHit2D>* results,
                                                                  float distance, int32_t layerMask)
{
    if (results == nullptr)
        brask::RaiseNullReference();
    const int capacity = static_cast<int>(results->Length());
    std::vector<RaycastHit2D> hits(static_cast<size_t>(capacity));
    Physics2DManager* manager = GetPhysics2DManagerPtr();
    const int count = manager == nullptr
                          ? 0
                          : manager->GetRayIntersection(ToEngine(ray->m_Origin), ToEngine(ray->m_Direction), distance,
                                                        layerMask, hits.data(), capacity);
    for (int i = 0; i < count; ++i)
        CopyHit(hits[i], results->Data()[i]);
    return count;
}

template <class T> T* WrapperOf(Object* object)
{
    return static_cast<T*>(Scripting::ScriptingWrapperFor(object));
}

// The script Collision2D its receiver sees.
ScriptingObject* ConvertCollision2DViewToScripting(const Collision2DView& view)
{
    K::Collision2D* result = brask::NewObject<K::Collision2D>();
    result->m_Rigidbody = WrapperOf<K::Rigidbody2D>(view.rigidbody);
    result->m_Collider = WrapperOf<K::Collider2D>(view.collider);
    result->m_RelativeVelocity = K::Vector2(view.relativeVelocity.x, view.relativeVelocity.y);
    brask::Array<K::ContactPoint2D>* contacts = brask::Array<K::ContactPoint2D>::New(view.pointCount);
    result->m_Contacts = contacts;
    for (int i = 0; i < view.pointCount; ++i)
    {
        K::ContactPoint2D& out = contacts->Data()[i];
        out.m_Point = K::Vector2(view.points[i].x, view.points[i].y);
        out.m_Normal = K::Vector2(view.normal.x, view.normal.y);
        out.m_Collider = WrapperOf<K::Collider2D>(view.collider);
        out.m_OtherCollider = WrapperOf<K::Collider2D>(view.otherCollider);
    }
    return reinterpret_cast<ScriptingObject*>(static_cast<brask::Object*>(result));
}

Handle Collider2D_Get_Custom_PropAttachedRigidbody(Handle self)
{
    return Scripting::ScriptingWrapperFor(
        ReadOnlyScriptingObjectOfType<Collider2D>(self).GetReference().GetRigidbody());
}
} // namespace

namespace KestoEngine
{
void RegisterPhysics2DInternalCalls()
{
    struct Entry
    {
        const char* name;
        const void* function;
    };
    static const Entry kEntries[] = {
        {"KestoEngine.Physics2D::INTERNAL_CALL_Internal_Raycast",
         (const void*)&Physics2D_CUSTOM_INTERNAL_CALL_Internal_Raycast},
        {"KestoEngine.Physics2D::INTERNAL_CALL_RaycastAll", (const void*)&Physics2D_CUSTOM_INTERNAL_CALL_RaycastAll},
        {"KestoEngine.Physics2D::INTERNAL_CALL_GetRayIntersectionNonAlloc",
         (const void*)&Physics2D_CUSTOM_INTERNAL_CALL_GetRayIntersectionNonAlloc},
        {"KestoEngine.Collider2D::get_attachedRigidbody", (const void*)&Collider2D_Get_Custom_PropAttachedRigidbody},
    };
    for (const Entry& entry : kEntries)
        mono_add_internal_call(entry.name, entry.function);
}

void RegisterPhysics2DScriptingClasses()
{
    Scripting::RegisterScriptClassForClassID(ClassID(Collider2D), Collider2D::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(Rigidbody2D), Rigidbody2D::StaticClass());
    Physics2D::StaticClass();
    RaycastHit2D::StaticClass();
    Collision2D::StaticClass();
    // 2D collision messages reach script behaviours with the script Collision2D made here.
    SetCollision2DToScriptingConverter(&ConvertCollision2DViewToScripting);
}
} // namespace KestoEngine
