#pragma once
// KestoEngine.Physics (3D ray queries) with its hit record RaycastHit, the script Collision with
// its ContactPoints that the collision messages carry, and the ControllerColliderHit that a
// character controller's "OnControllerColliderHit" carries.
//
// RaycastHit's fields are laid out as the engine's hit record, so a native body fills the script
// struct in place and swaps the collider pointer for its script handle.
#include <cstdint>
#include <vector>

#include "scripting-api/math/Shapes.h"
#include "scripting-api/math/Vector.h"
#include "scripting-api/physics/Collider.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
struct RaycastHit
{
    BRASK_STRUCT(RaycastHit)
    Vector3 m_Point;
    Vector3 m_Normal;
    int32_t m_FaceID;
    float m_Distance;
    Vector2 m_UV;
    brask::Ref<Collider> m_Collider;

    Vector3 point() const { return m_Point; }
    Vector3 normal() const { return m_Normal; }
    float distance() const { return m_Distance; }
    Collider* collider() const { return m_Collider.Get(); }
    // The collider's attached rigid body while the collider lives; null otherwise, also for a
    // hit that was never filled.
    Rigidbody* rigidbody() const { return m_Collider != nullptr ? m_Collider->get_attachedRigidbody() : nullptr; }
};

class Physics : public brask::Object
{
    BRASK_CLASS(Physics, brask::Object)
public:
    // Layer 2, "Ignore Raycast", is the engine's layer that no default query sees.
    static constexpr int32_t IgnoreRaycastLayer = 1 << 2;
    static constexpr int32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int32_t AllLayers = -1;

    // The closest hit along the ray up to `distance` (+infinity: unbounded) on the mask's layers.
    // A direction of length 1e-5 or less finds nothing.
    static bool Raycast(Ray ray, RaycastHit& hitInfo, float distance, int32_t layerMask)
    {
        return Internal_Raycast(ray.m_Origin, ray.m_Direction, hitInfo, distance, layerMask);
    }
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float distance, int32_t layerMask)
    {
        return Internal_Raycast(origin, direction, hitInfo, distance, layerMask);
    }
    // Every collider the ray passes, one hit each, in the physics kit's order (not by distance).
    static brask::Array<RaycastHit>* RaycastAll(Ray ray, float distance, int32_t layerMask)
    {
        return RaycastAll(ray.m_Origin, ray.m_Direction, distance, layerMask);
    }
    static brask::Array<RaycastHit>* RaycastAll(Vector3 origin, Vector3 direction, float distance, int32_t layermask);

private:
    static bool Internal_Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float distance,
                                 int32_t layermask);
};

struct ContactPoint
{
    BRASK_STRUCT(ContactPoint)
    Vector3 m_Point;
    Vector3 m_Normal;
    brask::Ref<Collider> m_ThisCollider;
    brask::Ref<Collider> m_OtherCollider;

    Vector3 point() const { return m_Point; }
    Vector3 normal() const { return m_Normal; }
    Collider* thisCollider() const { return m_ThisCollider.Get(); }
    Collider* otherCollider() const { return m_OtherCollider.Get(); }
};

// One collision as the receiving behaviour sees it: the other side's body and collider, the
// velocity relative to the receiver, and the contacts with the receiver's collider first and
// normals pointing away from the other side.
class Collision : public brask::Object
{
    BRASK_CLASS(Collision, brask::Object)
public:
    Vector3 m_RelativeVelocity;
    brask::Ref<Rigidbody> m_Rigidbody;
    brask::Ref<Collider> m_Collider;
    brask::Ref<brask::Array<ContactPoint>> m_Contacts;

    Vector3 get_relativeVelocity() { return m_RelativeVelocity; }
    Rigidbody* get_rigidbody() { return m_Rigidbody.Get(); }
    Collider* get_collider() { return m_Collider.Get(); }
    brask::Array<ContactPoint>* get_contacts() { return m_Contacts.Get(); }
};
// One shape a character controller's move met: the controller, the collider hit, the touch point
// and normal in world space, and the move's direction and length. The push flag is always false.
class ControllerColliderHit : public brask::Object
{
    BRASK_CLASS(ControllerColliderHit, brask::Object)
public:
    brask::Ref<CharacterController> m_Controller;
    brask::Ref<Collider> m_Collider;
    Vector3 m_Point;
    Vector3 m_Normal;
    Vector3 m_MoveDirection;
    float m_MoveLength;
    bool m_Push;

    CharacterController* get_controller() { return m_Controller.Get(); }
    Collider* get_collider() { return m_Collider.Get(); }
    Vector3 get_point() { return m_Point; }
    Vector3 get_normal() { return m_Normal; }
    Vector3 get_moveDirection() { return m_MoveDirection; }
    float get_moveLength() { return m_MoveLength; }
};
} // namespace KestoEngine

// The script array of the engine's hit records, in order, each collider pointer replaced by the
// collider's script handle (an empty array for none).
struct RaycastHit;
brask::Array<KestoEngine::RaycastHit>* ConvertNativeRaycastHitsToManaged(const std::vector<RaycastHit>& hits);
