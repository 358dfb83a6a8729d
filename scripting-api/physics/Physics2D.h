#pragma once
// KestoEngine.Physics2D (2D ray queries) with its hit record RaycastHit2D, and the handles of the
// 2D colliders and bodies. The hit record's fields are laid out as the engine's.
#include <cstdint>
#include <limits>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Rigidbody2D : public Component
{
    BRASK_CLASS(Rigidbody2D, Component)
};

class Collider2D : public Behaviour
{
    BRASK_CLASS(Collider2D, Behaviour)
public:
    Rigidbody2D* get_attachedRigidbody();
};

struct RaycastHit2D
{
    BRASK_STRUCT(RaycastHit2D)
    Vector2 m_Centroid;
    Vector2 m_Point;
    Vector2 m_Normal;
    float m_Distance;
    float m_Fraction;
    brask::Ref<Collider2D> m_Collider;

    Vector2 point() const { return m_Point; }
    Vector2 normal() const { return m_Normal; }
    float fraction() const { return m_Fraction; }
    Collider2D* collider() const { return m_Collider.Get(); }
    // The collider's attached body while the collider lives; null otherwise.
    Rigidbody2D* rigidbody() const { return m_Collider != nullptr ? m_Collider->get_attachedRigidbody() : nullptr; }
    // The body's transform when the body lives, else the collider's when it lives, else null.
    Transform* transform() const;
};

struct ContactPoint2D
{
    BRASK_STRUCT(ContactPoint2D)
    Vector2 m_Point;
    Vector2 m_Normal;
    brask::Ref<Collider2D> m_Collider;
    brask::Ref<Collider2D> m_OtherCollider;

    Vector2 point() const { return m_Point; }
    Vector2 normal() const { return m_Normal; }
    Collider2D* collider() const { return m_Collider.Get(); }
    Collider2D* otherCollider() const { return m_OtherCollider.Get(); }
};

// One 2D collision as the receiving behaviour sees it: the other side's body and collider, the
// contacts with the normal pointing away from the other side, the velocity relative to it.
class Collision2D : public brask::Object
{
    BRASK_CLASS(Collision2D, brask::Object)
public:
    brask::Ref<Rigidbody2D> m_Rigidbody;
    brask::Ref<Collider2D> m_Collider;
    brask::Ref<brask::Array<ContactPoint2D>> m_Contacts;
    Vector2 m_RelativeVelocity;

    Rigidbody2D* get_rigidbody() { return m_Rigidbody.Get(); }
    Collider2D* get_collider() { return m_Collider.Get(); }
    brask::Array<ContactPoint2D>* get_contacts() { return m_Contacts.Get(); }
    Vector2 get_relativeVelocity() { return m_RelativeVelocity; }
};

class Physics2D : public brask::Object
{
    BRASK_CLASS(Physics2D, brask::Object)
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask)
    {
        return Raycast(origin, direction, distance, layerMask, -kInfinity, kInfinity);
    }
    // The first hit within the depth range; an all-zero hit (null collider) when there is none.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                float maxDepth)
    {
        RaycastHit2D hit{};
        Internal_Raycast(origin, direction, distance, layerMask, minDepth, maxDepth, hit);
        return hit;
    }
    // Every hit, never null.
    static brask::Array<RaycastHit2D>* RaycastAll(Vector2 origin, Vector2 direction, float distance, int32_t layerMask);
    // Fills `results` from element 0 with the 2D colliders the ray crosses, by depth; the count.
    // The elements behind the count are left as they were.
    static int32_t GetRayIntersectionNonAlloc(Ray ray, brask::Array<RaycastHit2D>* results, float distance,
                                              int32_t layerMask);

private:
    static void Internal_Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                 float maxDepth, RaycastHit2D& raycastHit);
};

void RegisterPhysics2DInternalCalls();
void RegisterPhysics2DScriptingClasses();
} // namespace KestoEngine
