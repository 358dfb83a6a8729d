#pragma once
// The engine's vectors and quaternions as the physics kit's, and back; an actor's contact-report group.
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

inline NxVec3 ToKit(const Vector3f& v)
{
    return NxVec3{v.x, v.y, v.z};
}
inline NxQuat ToKit(const Quaternionf& q)
{
    return NxQuat{q.x, q.y, q.z, q.w};
}
inline Vector3f FromKit(const NxVec3& v)
{
    return Vector3f(v.x, v.y, v.z);
}
inline Quaternionf FromKit(const NxQuat& q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}

// The kit's actor group for the contact messages the object's scripts handle: stay (supported-message
// bit 1) reports every touch (group 2), enter or exit (bit 2) the start and end of touches (group 1).
inline uint16_t ContactReportGroup(int supportedMessages)
{
    constexpr int kSupportsCollisionStay = 1;
    constexpr int kSupportsCollisionEnterExit = 2;
    if (supportedMessages & kSupportsCollisionStay)
        return 2;
    if (supportedMessages & kSupportsCollisionEnterExit)
        return 1;
    return 0;
}
