/*
 * Supplies two-component float arithmetic: component-wise operators as well as lengths,
 * normalising, blending and approximate comparison. The compound operators change the vector they
 * are called on, while the free functions take constant references and build new values. The
 * length helpers are layered: Magnitude uses SqrMagnitude, which uses Dot, so a change to Dot
 * reaches Normalize, NormalizeSafe and CompareApproximately too.
 */
#pragma once

#include "Runtime/Math/FloatConversion.h"

class Vector2f
{
public:
    float x, y;

    Vector2f() : x(0.0F), y(0.0F) {}
    Vector2f(float inX, float inY) : x(inX), y(inY) {}

    void Set(float inX, float inY)
    {
        x = inX;
        y = inY;
    }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }
    /* Counts floats onwards from x, so it relies on y lying directly after x; i must be 0 or 1 and
       is not checked. */
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    Vector2f& operator+=(const Vector2f& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2f& operator-=(const Vector2f& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2f& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    Vector2f& operator/=(float s)
    {
        x /= s;
        y /= s;
        return *this;
    }
    Vector2f operator-() const { return Vector2f(-x, -y); }

    /* Exact comparison: a rounding difference counts as unequal, and a NaN component makes a
       vector differ even from itself. */
    bool operator==(const Vector2f& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vector2f& o) const { return !(*this == o); }

    static const char* GetTypeString() { return "Vector2f"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }

    static const Vector2f zero;
    static const Vector2f one;
    static const Vector2f xAxis;
    static const Vector2f yAxis;
    static const float epsilon;
};

inline const Vector2f Vector2f::zero(0.0F, 0.0F);
inline const Vector2f Vector2f::one(1.0F, 1.0F);
inline const Vector2f Vector2f::xAxis(1.0F, 0.0F);
inline const Vector2f Vector2f::yAxis(0.0F, 1.0F);
inline const float Vector2f::epsilon = 0.00001F;

inline Vector2f operator+(const Vector2f& a, const Vector2f& b)
{
    return Vector2f(a.x + b.x, a.y + b.y);
}
inline Vector2f operator-(const Vector2f& a, const Vector2f& b)
{
    return Vector2f(a.x - b.x, a.y - b.y);
}
inline Vector2f operator*(const Vector2f& a, float s)
{
    return Vector2f(a.x * s, a.y * s);
}
inline Vector2f operator*(float s, const Vector2f& a)
{
    return Vector2f(a.x * s, a.y * s);
}
inline Vector2f operator/(const Vector2f& a, float s)
{
    return Vector2f(a.x / s, a.y / s);
}

inline Vector2f Scale(const Vector2f& a, const Vector2f& b)
{
    return Vector2f(a.x * b.x, a.y * b.y);
}
inline float Dot(const Vector2f& a, const Vector2f& b)
{
    return a.x * b.x + a.y * b.y;
}
inline float SqrMagnitude(const Vector2f& v)
{
    return Dot(v, v);
}
inline float Magnitude(const Vector2f& v)
{
    return std::sqrt(SqrMagnitude(v));
}
/* Needs a vector of non-zero length: for (0, 0) the division is 0 / 0 and yields NaN, where
   NormalizeSafe would take its fallback. */
inline Vector2f Normalize(const Vector2f& v)
{
    return v / Magnitude(v);
}
inline Vector2f NormalizeSafe(const Vector2f& v, const Vector2f& fallback = Vector2f::zero)
{
    const float m = Magnitude(v);
    return m > Vector2f::epsilon ? v / m : fallback;
}
/* t is not clamped: from (0, 0) to (2, 4), t = 0.5 gives (1, 2) and t = 1.5 gives (3, 6). */
inline Vector2f Lerp(const Vector2f& a, const Vector2f& b, float t)
{
    return a + (b - a) * t;
}
inline Vector2f Min(const Vector2f& a, const Vector2f& b)
{
    return Vector2f(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y);
}
inline Vector2f Max(const Vector2f& a, const Vector2f& b)
{
    return Vector2f(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y);
}
/* The limit is a squared distance, which saves the root; the default stands for a distance of
   0.00001. The test is strict, so a limit of 0 rejects even equal vectors. */
inline bool CompareApproximately(const Vector2f& a, const Vector2f& b, float maxSqrDist = 0.00001F * 0.00001F)
{
    return SqrMagnitude(a - b) < maxSqrDist;
}
