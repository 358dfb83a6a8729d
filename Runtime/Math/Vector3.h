/*
 * Supplies three-component float arithmetic, from component-wise operators to products, lengths,
 * reflection and interpolation. The short operations are inline here, while the branching ones are
 * only declared and take their building blocks, such as Dot, Cross and Magnitude, from this
 * header. Normalising comes in three strengths: Normalize divides without a test, NormalizeSafe
 * returns a fallback for short vectors, and NormalizeRobust scales by the largest component first.
 * Functions that return a vector leave their inputs alone; OrthoNormalize instead rewrites both
 * vectors through its pointers.
 */
#pragma once

#include "Runtime/Math/FloatConversion.h"

class Vector3f
{
public:
    float x, y, z;

    Vector3f() : x(0.0F), y(0.0F), z(0.0F) {}
    Vector3f(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}
    // Reads three consecutive floats, so v must be non-null and point to at least that many.
    explicit Vector3f(const float* v) : x(v[0]), y(v[1]), z(v[2]) {}

    void Set(float inX, float inY, float inZ)
    {
        x = inX;
        y = inY;
        z = inZ;
    }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }
    // Counts floats onwards from x, so x, y and z must stay adjacent and in this order. i must be
    // 0 to 2 and is not checked.
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    Vector3f& operator+=(const Vector3f& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3f& operator-=(const Vector3f& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3f& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3f& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    Vector3f operator-() const { return Vector3f(-x, -y, -z); }

    // Exact comparison: tiny rounding differences count, and a NaN component makes the vector
    // unequal to itself. CompareApproximately takes a tolerance.
    bool operator==(const Vector3f& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Vector3f& o) const { return !(*this == o); }

    static const char* GetTypeString() { return "Vector3f"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
    }

    static const Vector3f zero;
    static const Vector3f one;
    static const Vector3f xAxis;
    static const Vector3f yAxis;
    static const Vector3f zAxis;
    static const float epsilon;
    static const float infinity;
    static const Vector3f infinityVec;
};

inline const Vector3f Vector3f::zero(0.0F, 0.0F, 0.0F);
inline const Vector3f Vector3f::one(1.0F, 1.0F, 1.0F);
inline const Vector3f Vector3f::xAxis(1.0F, 0.0F, 0.0F);
inline const Vector3f Vector3f::yAxis(0.0F, 1.0F, 0.0F);
inline const Vector3f Vector3f::zAxis(0.0F, 0.0F, 1.0F);
// The length below which OrthoNormalize and Slerp treat a vector as having no usable direction;
// NormalizeRobust applies it to single components instead.
inline const float Vector3f::epsilon = 0.00001F;
inline const float Vector3f::infinity = std::numeric_limits<float>::infinity();
inline const Vector3f Vector3f::infinityVec(std::numeric_limits<float>::infinity(),
                                            std::numeric_limits<float>::infinity(),
                                            std::numeric_limits<float>::infinity());

inline Vector3f operator+(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x + b.x, a.y + b.y, a.z + b.z);
}
inline Vector3f operator-(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline Vector3f operator*(const Vector3f& a, float s)
{
    return Vector3f(a.x * s, a.y * s, a.z * s);
}
inline Vector3f operator*(float s, const Vector3f& a)
{
    return Vector3f(a.x * s, a.y * s, a.z * s);
}
inline Vector3f operator/(const Vector3f& a, float s)
{
    return Vector3f(a.x / s, a.y / s, a.z / s);
}

inline Vector3f Scale(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x * b.x, a.y * b.y, a.z * b.z);
}
inline float Dot(const Vector3f& a, const Vector3f& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The order of the arguments matters: xAxis with yAxis gives (0, 0, 1), and swapping them flips
// the sign. Parallel vectors give a zero vector, so test for that before normalising the result.
inline Vector3f Cross(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
// The squares can overflow to infinity for very large components and vanish for very small ones,
// which carries over to Magnitude and Normalize.
inline float SqrMagnitude(const Vector3f& v)
{
    return Dot(v, v);
}
inline float Magnitude(const Vector3f& v)
{
    return std::sqrt(SqrMagnitude(v));
}
// Requires a non-zero length; a zero vector becomes NaN in each component, since 0 / 0 is
// computed.
inline Vector3f Normalize(const Vector3f& v)
{
    return v / Magnitude(v);
}
// Normalised v, or the fallback when v is shorter than Vector3f::epsilon.
inline Vector3f NormalizeSafe(const Vector3f& v, const Vector3f& fallback = Vector3f::zero)
{
    const float m = Magnitude(v);
    return m > Vector3f::epsilon ? v / m : fallback;
}
// t is not clamped, so values outside 0 to 1 extrapolate beyond a or b along the same line.
inline Vector3f Lerp(const Vector3f& a, const Vector3f& b, float t)
{
    return a + (b - a) * t;
}
inline Vector3f Abs(const Vector3f& v)
{
    return Vector3f(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}
// Works per component, so the result may equal neither input: (1, 5, 0) and (2, 3, 0) give (1, 3,
// 0).
inline Vector3f Min(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z);
}
inline Vector3f Max(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z);
}
// normal must have unit length, otherwise the part turned round is scaled wrongly. With dir (1,
// -1, 0) and normal (0, 1, 0) the dot product is -1, so 2 * normal is added and the result is (1,
// 1, 0).
inline Vector3f ReflectVector(const Vector3f& dir, const Vector3f& normal)
{
    return dir - normal * (2.0F * Dot(normal, dir));
}
inline bool IsFinite(const Vector3f& v)
{
    return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z);
}
// maxSqrDist is the square of the allowed distance: to accept 0.1, pass 0.01. A distance exactly
// at the limit is not accepted.
inline bool CompareApproximately(const Vector3f& a, const Vector3f& b, float maxSqrDist = 0.00001F * 0.00001F)
{
    return SqrMagnitude(a - b) < maxSqrDist;
}

// Makes normal unit length (or (1, 0, 0) when it is near zero) and tangent unit length and
// perpendicular to it.
void OrthoNormalize(Vector3f* normal, Vector3f* tangent);

// A unit vector perpendicular to n.
Vector3f OrthoNormalVectorFast(const Vector3f& n);

// Interpolates the direction along the great arc and the length linearly; t is not clamped.
Vector3f Slerp(const Vector3f& a, const Vector3f& b, float t);

// v normalised without overflow or underflow (a zero vector gives (0, 1, 0)); the reciprocal
// of v's length is written to invOriginalLength (0 for a zero vector).
Vector3f NormalizeRobust(const Vector3f& v, float& invOriginalLength);
inline Vector3f NormalizeRobust(const Vector3f& v)
{
    // Needs no initial value, because the two-argument overload writes it on both of its return
    // paths.
    float unused;
    return NormalizeRobust(v, unused);
}
