#pragma once
// Inline vector, quaternion and transform helpers shared by every Torvel module.
// Quaternions are (x, y, z, w), w the scalar; a·b is the Hamilton product with b applied first.
// A global transform is parent global · local.
#include <cmath>

#include "Runtime/torvel/math/xform.h"

namespace math
{
inline float4 operator+(const float4& a, const float4& b)
{
    return float4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
inline float4 operator-(const float4& a, const float4& b)
{
    return float4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}
inline float4 operator-(const float4& a)
{
    return float4(-a.x, -a.y, -a.z, -a.w);
}
// Lane-wise product.
inline float4 operator*(const float4& a, const float4& b)
{
    return float4(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w);
}
inline float4 operator*(const float4& a, float s)
{
    return float4(a.x * s, a.y * s, a.z * s, a.w * s);
}
inline float4 operator*(float s, const float4& a)
{
    return a * s;
}
inline float4& operator+=(float4& a, const float4& b)
{
    return a = a + b;
}
inline float4& operator-=(float4& a, const float4& b)
{
    return a = a - b;
}

inline float dot(const float4& a, const float4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
inline float dot3(const float4& a, const float4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Cross product of the xyz parts; w = 0.
inline float4 cross(const float4& a, const float4& b)
{
    return float4(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0);
}
inline float length3(const float4& a)
{
    return std::sqrt(dot3(a, a));
}
inline float clamp(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
// The xyz part scaled to unit length, w = 0; a zero vector stays zero.
inline float4 normalize3(const float4& a)
{
    const float l2 = dot3(a, a);
    if (!(l2 > 0))
        return float4(0, 0, 0, 0);
    const float r = 1.0f / std::sqrt(l2);
    return float4(a.x * r, a.y * r, a.z * r, 0);
}
inline float4 xyz(const float4& a)
{
    return float4(a.x, a.y, a.z, 0);
}

inline constexpr float4 quatIdentity()
{
    return float4(0, 0, 0, 1);
}
inline float4 quatMul(const float4& a, const float4& b)
{
    return float4(a.w * b.x + b.w * a.x + (a.y * b.z - a.z * b.y), a.w * b.y + b.w * a.y + (a.z * b.x - a.x * b.z),
                  a.w * b.z + b.w * a.z + (a.x * b.y - a.y * b.x), a.w * b.w - (a.x * b.x + a.y * b.y + a.z * b.z));
}
inline float4 quatConj(const float4& q)
{
    return float4(-q.x, -q.y, -q.z, q.w);
}
// Unit length; a zero (or non-finite length) quaternion becomes the identity, so degenerate
// geometry turns nothing instead of producing non-numbers.
inline float4 normalize(const float4& q)
{
    const float l2 = dot(q, q);
    if (!(l2 > 0) || !std::isfinite(l2))
        return quatIdentity();
    const float r = 1.0f / std::sqrt(l2);
    return q * r;
}
// v rotated by the unit quaternion q; w of the result is 0.
inline float4 quatMulVec(const float4& q, const float4& v)
{
    const float4 u(q.x, q.y, q.z, 0);
    const float4 vv(v.x, v.y, v.z, 0);
    const float4 t = cross(u, vv) * 2.0f;
    return xyz(vv + t * q.w + cross(u, t));
}
// The quaternion weighted by w: vector part times w, scalar kept, normalised.
inline float4 quatWeight(const float4& q, float w)
{
    return normalize(float4(q.x * w, q.y * w, q.z * w, q.w));
}
// p negated when it lies on the far hemisphere of a.
inline float4 quatAlign(const float4& a, const float4& p)
{
    return dot(a, p) < 0 ? -p : p;
}
// Sign-aligned lerp from a towards b by w, normalised.
inline float4 quatLerp(const float4& a, const float4& b, float w)
{
    const float4 bb = quatAlign(a, b);
    return normalize(a + (bb - a) * w);
}
// Shortest-arc rotation taking direction u onto v.
inline float4 quatArcRotate(const float4& u, const float4& v)
{
    const float4 c = cross(u, v);
    const float m = dot3(u, u) * dot3(v, v);
    return normalize(float4(c.x, c.y, c.z, dot3(u, v) + (m > 0 ? std::sqrt(m) : 0.0f)));
}
// X axis of the rotation q.
inline float4 quatXcos(const float4& q)
{
    return float4(2 * (q.w * q.w + q.x * q.x - 0.5f), 2 * (q.x * q.y + q.w * q.z), 2 * (q.x * q.z - q.w * q.y), 0);
}
// Rotation about the unit axis n by the angle a.
inline float4 quatAxisAngle(const float4& n, float a)
{
    const float h = a * 0.5f;
    const float s = std::sin(h);
    return float4(n.x * s, n.y * s, n.z * s, std::cos(h));
}

inline float4 rcp(const float4& a)
{
    return float4(1.0f / a.x, 1.0f / a.y, 1.0f / a.z, 1.0f / a.w);
}

// a · b: b expressed in a.
inline xform xformMul(const xform& a, const xform& b)
{
    return xform(a.t + quatMulVec(a.q, a.s * b.t), normalize(quatMul(a.q, b.q)), a.s * b.s);
}
// The local transform of g under the parent p.
inline xform xformInvMul(const xform& p, const xform& g)
{
    const float4 inv = rcp(p.s);
    return xform(xyz(inv * quatMulVec(quatConj(p.q), g.t - p.t)), normalize(quatMul(quatConj(p.q), g.q)), g.s * inv);
}
// Inverse of a rigid transform with unit scale taken as the difference of a from b (used by
// pose subtraction): t = rotate(conj(b.q), a.t − b.t), q = conj(b.q)·a.q, s = 1.
inline xform xformDelta(const xform& a, const xform& b)
{
    return xform(quatMulVec(quatConj(b.q), a.t - b.t), normalize(quatMul(quatConj(b.q), a.q)), float4(1, 1, 1, 1));
}

// Euler angles (rotation about x first, then y, then z) of a unit quaternion, with the two
// gimbal branches.
inline float4 quat2Euler(const float4& q)
{
    const float s = q.x * q.z - q.w * q.y;
    const float halfPi = 1.5707963267948966f;
    if (s >= 0.49999899f)
        return float4(std::atan2(q.x * q.w - q.y * q.z, -q.x * q.z - q.y * q.w), -halfPi, 0, 0);
    if (s <= -0.49999899f)
        return float4(std::atan2(q.x * q.y - q.w * q.z, q.y * q.y + q.w * q.w - 0.5f), halfPi, 0, 0);
    return float4(std::atan2(q.w * q.x + q.y * q.z, q.w * q.w + q.z * q.z - 0.5f), -std::asin(clamp(2 * s, -1, 1)),
                  std::atan2(q.w * q.z + q.x * q.y, q.w * q.w + q.x * q.x - 0.5f), 0);
}
// Rz(z)·Ry(y)·Rx(x).
inline float4 euler2Quat(const float4& e)
{
    const float4 qx(std::sin(e.x * 0.5f), 0, 0, std::cos(e.x * 0.5f));
    const float4 qy(0, std::sin(e.y * 0.5f), 0, std::cos(e.y * 0.5f));
    const float4 qz(0, 0, std::sin(e.z * 0.5f), std::cos(e.z * 0.5f));
    return normalize(quatMul(qz, quatMul(qy, qx)));
}
} // namespace math
