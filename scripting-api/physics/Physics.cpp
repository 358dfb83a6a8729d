/*
 * Sends 3D ray queries to two native functions and registers the records that carry physics
 * results to scripts. Queries run from the public Physics methods, whose Ray forms split the ray
 * into origin and direction, into the two functions here, which pass the vectors by address. The
 * closest-hit query fills a record owned by the caller, while the query for all hits returns an
 * array. The collision and controller-hit classes make no native calls of their own: their getters
 * read stored fields.
 */
#include "scripting-api/physics/Physics.h"

#include "scripting-api/bindings/InternalCalls.h"

namespace KestoEngine
{
namespace
{
// The pointer type and the text list the same five parameters in the same order, with float
// written as single and int32_t as int. The string is split over two literals that the compiler
// joins, so no space or comma may be lost at the seam.
ICallSlot<bool (*)(Vector3*, Vector3*, RaycastHit*, float, int32_t)> s_Raycast{
    nullptr, "KestoEngine.Physics::INTERNAL_CALL_Internal_Raycast(KestoEngine.Vector3&,KestoEngine.Vector3&,"
             "KestoEngine.RaycastHit&,single,int)"};
ICallSlot<brask::Array<RaycastHit>* (*)(Vector3*, Vector3*, float, int32_t)> s_RaycastAll{
    nullptr, "KestoEngine.Physics::INTERNAL_CALL_RaycastAll(KestoEngine.Vector3&,KestoEngine.Vector3&,single,int)"};
} // namespace

bool Physics::Internal_Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float distance,
                               int32_t layermask)
{
    // Both vectors are local copies, but hitInfo is the caller's own record, which the native
    // function can write to directly. The bool is returned untouched and is what tells a caller
    // whether there was a hit.
    return s_Raycast.Get()(&origin, &direction, &hitInfo, distance, layermask);
}

brask::Array<RaycastHit>* Physics::RaycastAll(Vector3 origin, Vector3 direction, float distance, int32_t layermask)
{
    // The mask goes through as a plain bit set, one bit per layer: DefaultRaycastLayers is ~(1 <<
    // 2), or -5, which clears only bit 2, while AllLayers is -1 with every bit set.
    return s_RaycastAll.Get()(&origin, &direction, distance, layermask);
}

void RaycastHit::Register(brask::ClassBuilder<RaycastHit>& c)
{
    // The registered fields follow the order of the struct's declaration, which has to match the
    // engine's hit record because native code fills the struct in place. Moving or resizing a
    // member means changing that record too.
    c.Name("KestoEngine", "RaycastHit", brask::kEngineImage)
        .Field("m_Point", &RaycastHit::m_Point, BRASK_FIELD_PRIVATE)
        .Field("m_Normal", &RaycastHit::m_Normal, BRASK_FIELD_PRIVATE)
        .Field("m_FaceID", &RaycastHit::m_FaceID, BRASK_FIELD_PRIVATE)
        .Field("m_Distance", &RaycastHit::m_Distance, BRASK_FIELD_PRIVATE)
        .Field("m_UV", &RaycastHit::m_UV, BRASK_FIELD_PRIVATE)
        .Field("m_Collider", &RaycastHit::m_Collider, BRASK_FIELD_PRIVATE);
}

void Physics::Register(brask::ClassBuilder<Physics>& c)
{
    // The queries have no object to work on, so the static flag is given explicitly, joined with
    // the public one.
    const uint32_t kStatic = BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC;
    // RaycastAll is registered twice under one name, so brask::Overload spells out each parameter
    // list; a bare &Physics::RaycastAll would be ambiguous. The Ray form calls the vector form, so
    // both end in the same native call.
    c.Name("KestoEngine", "Physics", brask::kEngineImage)
        .Method("RaycastAll", brask::Overload<brask::Array<RaycastHit>*(Ray, float, int32_t)>(&Physics::RaycastAll),
                kStatic)
        .Method("RaycastAll",
                brask::Overload<brask::Array<RaycastHit>*(Vector3, Vector3, float, int32_t)>(&Physics::RaycastAll),
                kStatic);
}

void ContactPoint::Register(brask::ClassBuilder<ContactPoint>& c)
{
    c.Name("KestoEngine", "ContactPoint", brask::kEngineImage)
        .Field("m_Point", &ContactPoint::m_Point, BRASK_FIELD_PRIVATE)
        .Field("m_Normal", &ContactPoint::m_Normal, BRASK_FIELD_PRIVATE)
        .Field("m_ThisCollider", &ContactPoint::m_ThisCollider, BRASK_FIELD_PRIVATE)
        .Field("m_OtherCollider", &ContactPoint::m_OtherCollider, BRASK_FIELD_PRIVATE);
}

void Collision::Register(brask::ClassBuilder<Collision>& c)
{
    // The getters hand out what the fields hold. In particular get_contacts returns the stored
    // array and not a copy, so a change a script makes to an element is seen by everyone holding
    // the same collision.
    c.Name("KestoEngine", "Collision", brask::kEngineImage)
        .Field("m_RelativeVelocity", &Collision::m_RelativeVelocity, BRASK_FIELD_PRIVATE)
        .Field("m_Rigidbody", &Collision::m_Rigidbody, BRASK_FIELD_PRIVATE)
        .Field("m_Collider", &Collision::m_Collider, BRASK_FIELD_PRIVATE)
        .Field("m_Contacts", &Collision::m_Contacts, BRASK_FIELD_PRIVATE)
        .Method("get_relativeVelocity", &Collision::get_relativeVelocity)
        .Method("get_rigidbody", &Collision::get_rigidbody)
        .Method("get_collider", &Collision::get_collider)
        .Method("get_contacts", &Collision::get_contacts);
}

void ControllerColliderHit::Register(brask::ClassBuilder<ControllerColliderHit>& c)
{
    // m_Push is registered as a field only and has no getter, unlike the other six fields.
    c.Name("KestoEngine", "ControllerColliderHit", brask::kEngineImage)
        .Field("m_Controller", &ControllerColliderHit::m_Controller, BRASK_FIELD_PRIVATE)
        .Field("m_Collider", &ControllerColliderHit::m_Collider, BRASK_FIELD_PRIVATE)
        .Field("m_Point", &ControllerColliderHit::m_Point, BRASK_FIELD_PRIVATE)
        .Field("m_Normal", &ControllerColliderHit::m_Normal, BRASK_FIELD_PRIVATE)
        .Field("m_MoveDirection", &ControllerColliderHit::m_MoveDirection, BRASK_FIELD_PRIVATE)
        .Field("m_MoveLength", &ControllerColliderHit::m_MoveLength, BRASK_FIELD_PRIVATE)
        .Field("m_Push", &ControllerColliderHit::m_Push, BRASK_FIELD_PRIVATE)
        .Method("get_controller", &ControllerColliderHit::get_controller)
        .Method("get_collider", &ControllerColliderHit::get_collider)
        .Method("get_point", &ControllerColliderHit::get_point)
        .Method("get_normal", &ControllerColliderHit::get_normal)
        .Method("get_moveDirection", &ControllerColliderHit::get_moveDirection)
        .Method("get_moveLength", &ControllerColliderHit::get_moveLength);
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterPhysicsScriptClasses()
{
    brask::ClassOf<RaycastHit>();
    brask::ClassOf<Physics>();
    brask::ClassOf<ContactPoint>();
    brask::ClassOf<Collision>();
    brask::ClassOf<ControllerColliderHit>();
}
} // namespace KestoEngine
