#pragma once
// A joint's rotation frame with its limits, and the conversion between a joint rotation and its
// three degrees of freedom (DoF). DoF values 1 and −1 stand for a joint at its limit.
#include <cstdint>

#include "Runtime/torvel/math/vecmath.h"

namespace math
{
struct Limit
{
    float4 m_Min;
    float4 m_Max;

    constexpr Limit() : m_Min(1, 1, 1, 1), m_Max(-1, -1, -1, -1) {}
    constexpr Limit(const float4& min, const float4& max) : m_Min(min), m_Max(max) {}

    static const char* GetTypeString() { return "Limit"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Min, "m_Min");
        transfer.Transfer(m_Max, "m_Max");
    }
};

// The conversion kinds of m_Type.
enum AxesType : std::uint32_t
{
    kTwistSwing = 1, // a twist about x, then a swing
    kSwingTwist = 2, // a swing, then a twist about x
    kEulerXYZ = 3,   // Euler angles, x first
};

struct Axes
{
    float4 m_PreQ;
    float4 m_PostQ;
    float4 m_Sgn;
    Limit m_Limit;
    float m_Length;
    std::uint32_t m_Type;

    constexpr Axes()
        : m_PreQ(0, 0, 0, 1), m_PostQ(0, 0, 0, 1), m_Sgn(1, 1, 1, 1), m_Limit(), m_Length(1), m_Type(kEulerXYZ)
    {
    }

    static const char* GetTypeString() { return "Axes"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_PreQ, "m_PreQ");
        transfer.Transfer(m_PostQ, "m_PostQ");
        transfer.Transfer(m_Sgn, "m_Sgn");
        transfer.Transfer(m_Limit, "m_Limit");
        transfer.Transfer(m_Length, "m_Length");
        transfer.Transfer(m_Type, "m_Type");
    }
};

// The sign of each lane of m_Sgn as ±1.
inline float AxesSign(const Axes& a, int lane)
{
    return std::signbit(a.m_Sgn[lane]) ? -1.0f : 1.0f;
}

// Scales an angle by the limit on its side: 0 for a zero limit, unchanged for an inverted one.
inline float LimitProject(float minimum, float maximum, float angle)
{
    if (angle < 0)
        return minimum < 0 ? angle / -minimum : (minimum > 0 ? angle : 0.0f);
    return maximum > 0 ? angle / maximum : (maximum < 0 ? angle : 0.0f);
}
inline float LimitUnproject(float minimum, float maximum, float dof)
{
    if (dof < 0)
        return minimum < 0 ? dof * -minimum : (minimum > 0 ? dof : 0.0f);
    return maximum > 0 ? dof * maximum : (maximum < 0 ? dof : 0.0f);
}

// tan(h) by its rational approximation, h clamped below a quarter turn.
inline float TanApprox(float h)
{
    h = clamp(h, -1.5707954f, 1.5707973f);
    const float h2 = h * h;
    return (h - 0.0957823f * h2 * h) / (1 - 0.4291162f * h2 + 0.009709937f * h2 * h2);
}

// The joint rotation q as DoF through the axes; w = 0.
inline float4 ToAxes(const Axes& a, const float4& q)
{
    const float4 qa = normalize(quatMul(quatMul(quatConj(a.m_PreQ), q), a.m_PostQ));
    float4 angles;
    if (a.m_Type == kEulerXYZ)
        angles = quat2Euler(qa);
    else
    {
        const float w = qa.w == 0 ? 1e-6f : qa.w;
        const float X = qa.x / w, Y = qa.y / w, Z = qa.z / w;
        float4 v;
        if (a.m_Type == kTwistSwing)
            v = float4(X, (Y - X * Z) / (1 + X * X), (Z + X * Y) / (1 + X * X), 0);
        else if (a.m_Type == kSwingTwist)
            v = float4(X, (Y + X * Z) / (1 + X * X), (Z - X * Y) / (1 + X * X), 0);
        else
            v = float4(X, Y, Z, 0);
        for (int i = 0; i < 3; ++i)
            angles[i] = 2.0f * std::atan(v[i] * AxesSign(a, i));
    }
    float4 dof;
    for (int i = 0; i < 3; ++i)
        dof[i] = LimitProject(a.m_Limit.m_Min[i], a.m_Limit.m_Max[i], angles[i]);
    dof.w = 0;
    return dof;
}

// The joint rotation of the DoF vector d through the axes.
inline float4 FromAxes(const Axes& a, const float4& d)
{
    float4 qa;
    if (a.m_Type == kEulerXYZ)
        qa = euler2Quat(float4(d.x, d.y, d.z, 0));
    else
    {
        float t[3];
        for (int i = 0; i < 3; ++i)
            t[i] = TanApprox(0.5f * LimitUnproject(a.m_Limit.m_Min[i], a.m_Limit.m_Max[i], d[i])) * AxesSign(a, i);
        const float x = t[0], y = t[1], z = t[2];
        if (a.m_Type == kTwistSwing)
            qa = normalize(float4(x, y + x * z, z - x * y, 1));
        else if (a.m_Type == kSwingTwist)
            qa = normalize(float4(x, y - x * z, z + x * y, 1));
        else
            qa = normalize(float4(x, y, z, 1));
    }
    return normalize(quatMul(quatMul(a.m_PreQ, qa), quatConj(a.m_PostQ)));
}
} // namespace math
