#pragma once
// The engine's vectors and quaternions as the physics kit's, and back.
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
