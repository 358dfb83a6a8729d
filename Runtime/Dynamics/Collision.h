#pragma once
// What the kit reports during a step, as the physics manager records it for delivery afterwards:
// one `Collision` per touching pair with its contact points, trigger events and joint breaks.
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"

class Collider;
class Rigidbody;
class Joint;

struct ContactPoint
{
    Collider* thisCollider;  // none when the kit marked the shape deleted
    Collider* otherCollider; // likewise
    Vector3f point;
    Vector3f normal; // the normal of the contact patch holding the point
};

struct Collision
{
    // The kit's events of this report: start touch, end touch, touch (several may be set).
    enum Event : uint32_t
    {
        kStartTouch = 2,
        kEndTouch = 4,
        kTouch = 8,
    };
    uint32_t events = 0;
    // The side the record is being delivered to: 0 side 0, 1 side 1.
    bool reversed = false;
    Rigidbody* rigidbodies[2] = {nullptr, nullptr};
    Collider* colliders[2] = {nullptr, nullptr};
    Vector3f normalForceSum = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f frictionForceSum = Vector3f(0.0f, 0.0f, 0.0f);
    // Side 0's linear velocity minus side 1's (a non-dynamic side counts as still).
    Vector3f relativeVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    std::vector<ContactPoint> contacts;
};

struct RecordedTrigger
{
    int32_t status; // the kit's trigger status: 1 enter, 2 leave, 4 stay
    Collider* trigger;
    Collider* other;
};

struct RecordedJointBreak
{
    float impulse;
    PPtr<Joint> joint; // 0 when the kit joint carried no component
};

// The collision as its receiver sees it, for the script side: the other side's body and
// collider, the relative velocity from the receiver's side, and each contact with its normal
// pointing away from the other side and the receiver's collider first.
struct CollisionView
{
    Vector3f relativeVelocity;
    Rigidbody* rigidbody;
    Collider* collider;
};
CollisionView ViewCollision(const Collision& collision);
ContactPoint ViewContact(const Collision& collision, const ContactPoint& contact);
