#pragma once
// The engine's vectors and quaternions as the physics kit's, and back; an actor's contact-report group.
#include "Runtime/Math/Matrix4x4.h"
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

// A rigid pose (rotation and translation of the matrix) as the kit's.
inline NxMat34 ToKitPose(const Matrix4x4f& m)
{
    NxMat34 pose;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            pose.M[r * 3 + c] = m.Get(r, c);
    pose.t = ToKit(m.GetPosition());
    return pose;
}

inline NxMat34 ToKitPose(const Vector3f& position, const Quaternionf& rotation)
{
    Matrix4x4f m;
    m.SetTR(position, rotation);
    return ToKitPose(m);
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
