/*
 * Sends 2D ray queries to native functions and registers the 2D hit, contact, collision, body and
 * collider types. Vectors, rays and the single hit record go to the native side by address, while
 * an array of hits is either returned by the call or supplied by the caller. A hit's transform is
 * not stored but worked out on request from its body or its collider. The collider's attached body
 * is likewise fetched through a native call each time it is asked for.
 */
#include "scripting-api/physics/Physics2D.h"

#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/gameobjects/Transform.h"

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;

// The hit record comes last here, after the depth limits, while the 3D query takes it third. The
// slot shares its name with the 3D one without a clash, because the unnamed namespace keeps each
// private to its source file.
ICallSlot<void (*)(Vector2*, Vector2*, float, int32_t, float, float, RaycastHit2D*)> s_Raycast{
    nullptr, "KestoEngine.Physics2D::INTERNAL_CALL_Internal_Raycast(KestoEngine.Vector2&,KestoEngine.Vector2&,single,"
             "int,single,single,KestoEngine.RaycastHit2D&)"};
ICallSlot<brask::Array<RaycastHit2D>* (*)(Vector2*, Vector2*, float, int32_t, float, float)> s_RaycastAll{
    nullptr, "KestoEngine.Physics2D::INTERNAL_CALL_RaycastAll(KestoEngine.Vector2&,KestoEngine.Vector2&,single,int,"
             "single,single)"};
// The results array is a parameter and the return value is an integer, so the caller brings the
// storage. The text writes the array as RaycastHit2D[] where the function type has a pointer to
// brask::Array.
ICallSlot<int32_t (*)(Ray*, brask::Array<RaycastHit2D>*, float, int32_t)> s_GetRayIntersectionNonAlloc{
    nullptr, "KestoEngine.Physics2D::INTERNAL_CALL_GetRayIntersectionNonAlloc(KestoEngine.Ray&,"
             "KestoEngine.RaycastHit2D[],single,int)"};
ICallSlot<Handle (*)(Handle)> s_GetAttachedRigidbody{nullptr, "KestoEngine.Collider2D::get_attachedRigidbody()"};
} // namespace

Rigidbody2D* Collider2D::get_attachedRigidbody()
{
    // An unchecked cast from the general handle: it relies on the native call giving a Rigidbody2D
    // or null, and null passes through as null.
    return static_cast<Rigidbody2D*>(s_GetAttachedRigidbody.Get()(this));
}

Transform* RaycastHit2D::transform() const
{
    // Fetched once and held in a local, so the test and the use below see the same body and
    // rigidbody() is not called twice.
    brask::Ref<Rigidbody2D> body = rigidbody();
    // The body takes precedence over the collider. If the two sit on different objects, the result
    // is the body's transform, and the collider's own is used only when there is no body.
    if (body != nullptr)
        return body->get_transform();
    if (m_Collider != nullptr)
        return m_Collider->get_transform();
    // Reached when the hit has neither body nor collider, so callers must test the result before
    // using it.
    return nullptr;
}

void Physics2D::Internal_Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                 float maxDepth, RaycastHit2D& raycastHit)
{
    // raycastHit is the caller's record and the only way a result gets out, since this function
    // returns nothing; a caller has to look into the record to learn whether something was hit.
    s_Raycast.Get()(&origin, &direction, distance, layerMask, minDepth, maxDepth, &raycastHit);
}

brask::Array<RaycastHit2D>* Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int32_t layerMask)
{
    // This form takes no depth limits, so it passes minus and plus infinity as the lowest and
    // highest depth, which shuts out no finite depth. The order matters: swapped, the range would
    // be empty.
    return s_RaycastAll.Get()(&origin, &direction, distance, layerMask, -kInfinity, kInfinity);
}

int32_t Physics2D::GetRayIntersectionNonAlloc(Ray ray, brask::Array<RaycastHit2D>* results, float distance,
                                              int32_t layerMask)
{
    // The ray is a local copy passed by address, but results is the caller's array, handed on
    // without a null test. The native function's integer is returned unchanged.
    return s_GetRayIntersectionNonAlloc.Get()(&ray, results, distance, layerMask);
}

void RaycastHit2D::Register(brask::ClassBuilder<RaycastHit2D>& c)
{
    c.Name("KestoEngine", "RaycastHit2D", brask::kEngineImage)
        .Field("m_Centroid", &RaycastHit2D::m_Centroid, BRASK_FIELD_PRIVATE)
        .Field("m_Point", &RaycastHit2D::m_Point, BRASK_FIELD_PRIVATE)
        .Field("m_Normal", &RaycastHit2D::m_Normal, BRASK_FIELD_PRIVATE)
        .Field("m_Distance", &RaycastHit2D::m_Distance, BRASK_FIELD_PRIVATE)
        .Field("m_Fraction", &RaycastHit2D::m_Fraction, BRASK_FIELD_PRIVATE)
        .Field("m_Collider", &RaycastHit2D::m_Collider, BRASK_FIELD_PRIVATE);
}

void Physics2D::Register(brask::ClassBuilder<Physics2D>& c)
{
    // Both queries are called without an object, hence the static flag. Each name has one
    // registered form, so the plain function address is enough and no overload has to be chosen as
    // in the 3D class.
    const uint32_t kStatic = BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC;
    c.Name("KestoEngine", "Physics2D", brask::kEngineImage)
        .Method("RaycastAll", &Physics2D::RaycastAll, kStatic)
        .Method("GetRayIntersectionNonAlloc", &Physics2D::GetRayIntersectionNonAlloc, kStatic);
}

void Rigidbody2D::Register(brask::ClassBuilder<Rigidbody2D>& c)
{
    // Only the name is registered: the class is needed as a type for the fields and results that
    // refer to a body, and it offers no methods of its own by name.
    c.Name("KestoEngine", "Rigidbody2D", brask::kEngineImage);
}

void Collider2D::Register(brask::ClassBuilder<Collider2D>& c)
{
    c.Name("KestoEngine", "Collider2D", brask::kEngineImage)
        .Method("get_attachedRigidbody", &Collider2D::get_attachedRigidbody);
}
} // namespace KestoEngine

namespace KestoEngine
{
void ContactPoint2D::Register(brask::ClassBuilder<ContactPoint2D>& c)
{
    // Each contact records both colliders, under m_Collider and m_OtherCollider; the 3D contact
    // calls the first one m_ThisCollider, so a lookup by field name cannot be shared between the
    // two.
    c.Name("KestoEngine", "ContactPoint2D", brask::kEngineImage)
        .Field("m_Point", &ContactPoint2D::m_Point, BRASK_FIELD_PRIVATE)
        .Field("m_Normal", &ContactPoint2D::m_Normal, BRASK_FIELD_PRIVATE)
        .Field("m_Collider", &ContactPoint2D::m_Collider, BRASK_FIELD_PRIVATE)
        .Field("m_OtherCollider", &ContactPoint2D::m_OtherCollider, BRASK_FIELD_PRIVATE);
}

void Collision2D::Register(brask::ClassBuilder<Collision2D>& c)
{
    // The fields are reached by the same names as in the 3D Collision but are listed in a
    // different order here, with the relative velocity last, so code should not assume one layout
    // for both.
    c.Name("KestoEngine", "Collision2D", brask::kEngineImage)
        .Field("m_Rigidbody", &Collision2D::m_Rigidbody, BRASK_FIELD_PRIVATE)
        .Field("m_Collider", &Collision2D::m_Collider, BRASK_FIELD_PRIVATE)
        .Field("m_Contacts", &Collision2D::m_Contacts, BRASK_FIELD_PRIVATE)
        .Field("m_RelativeVelocity", &Collision2D::m_RelativeVelocity, BRASK_FIELD_PRIVATE)
        .Method("get_rigidbody", &Collision2D::get_rigidbody)
        .Method("get_collider", &Collision2D::get_collider)
        .Method("get_contacts", &Collision2D::get_contacts)
        .Method("get_relativeVelocity", &Collision2D::get_relativeVelocity);
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterPhysics2DScriptClasses()
{
    // A type registered above has to be named here as well to be part of the library's list; the
    // six entries match the six Register functions of this source.
    brask::ClassOf<RaycastHit2D>();
    brask::ClassOf<Physics2D>();
    brask::ClassOf<Rigidbody2D>();
    brask::ClassOf<Collider2D>();
    brask::ClassOf<ContactPoint2D>();
    brask::ClassOf<Collision2D>();
}
} // namespace KestoEngine
