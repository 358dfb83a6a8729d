/*
 * Supplies the vector arithmetic and scalar math that the shape types build on, nearly all of it
 * inline and passing vectors by value. Two notions of equality run through the vector types: the
 * == operator accepts a small distance, while Equals compares each component exactly and treats
 * NaN as equal to itself. Interpolation and normalization follow shared rules, with t clamped to 0
 * to 1 and very short vectors becoming zero. Helpers in detail hold the comparison, hashing and
 * unboxing steps that the types have in common.
 */
#pragma once
// KestoEngine.Vector2, Vector3, Vector4 and Mathf: script value types computed in single
// precision, with the engine vector layouts (x, y, z, w in order).
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
namespace detail
{
// The 32-bit pattern of a float as a signed integer.
inline int32_t FloatHash(float f)
{
    // Reads the bits instead of converting the value: 1.0f gives 0x3F800000, not 1.
    return std::bit_cast<int32_t>(f);
}
// Float equality in which NaN equals NaN and +0 equals -0.
inline bool FloatEquals(float a, float b)
{
    // a != a holds only for NaN, so the second half accepts a pair of NaNs, which == rejects.
    return a == b || (a != a && b != b);
}
// The threshold for == of vectors: kEpsilon * kEpsilon in float (bits 0x2EDBE6FE).
inline constexpr float kVectorEqualityThreshold = 9.99999944e-11f;
// The noreturn mark lets the reference-returning indexers end in this call without a return.
[[noreturn]] void RaiseIndexOutOfRange(const char* message);
// Whether a boxed script value is of class `klass`; its unboxed value through `value`.
const void* UnboxIf(brask::Object* object, BraskClass* klass);
} // namespace detail

// A holder for static functions. Functions such as Sin and Pow compute in double and narrow the
// result to float at the end.
struct Mathf
{
    BRASK_STRUCT(Mathf)
    static constexpr float PI = 3.14159274f;
    // The smallest tolerance Approximately uses, so that values at or next to zero can still
    // match.
    static constexpr float kApproximatelyFloor = 9.40395481e-38f;

    // NaN fails both comparisons and is returned unchanged, so it passes through every
    // interpolation that clamps with this.
    static float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
    // The lower limit is tested first, so if min exceeds max, a value below min still gives min.
    static float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
    static int32_t Clamp(int32_t value, int32_t min, int32_t max)
    {
        return value < min ? min : (value > max ? max : value);
    }
    // When either argument is NaN the comparison is false and b is returned, so the result depends
    // on argument order: Min(NaN, 1) is 1, but Min(1, NaN) is NaN. Max behaves the same way.
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    // Over a float array: null raises the null-reference error, empty gives 0.
    static float Min(brask::Array<float>* values);
    static float Max(brask::Array<float>* values);
    static bool Approximately(float a, float b)
    {
        const float diff = std::fabs(b - a);
        const float fa = std::fabs(a), fb = std::fabs(b);
        // The tolerance scales with the larger magnitude, about one part in a million: around 1000
        // it is 0.001, so 1000 and 1000.0005 match, while 1 and 1.00001 do not.
        float tolerance = (fa > fb ? fa : fb) * 1e-6f;
        // Written as a negated test so that a NaN tolerance is replaced too. The result is still
        // false then, because diff is NaN as well. Two equal infinities also give a NaN diff and
        // do not match.
        if (!(tolerance > kApproximatelyFloor))
            tolerance = kApproximatelyFloor;
        return diff < tolerance;
    }
    static float Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
    static float Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
    static float Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
    static float Pow(float f, float p)
    {
        return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
    }
    static float Log(float f, float p)
    {
        // Change of base: Log(8, 2) is ln 8 / ln 2, about 3. A base below one has a negative
        // logarithm, so Log(1, 0.5f) yields -0 before the next step.
        double r = std::log(static_cast<double>(f)) / std::log(static_cast<double>(p));
        if (r == 0.0)
            r = 0.0; // -0 becomes +0
        return static_cast<float>(r);
    }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Abs(float f) { return std::fabs(f); }
    static int32_t Abs(int32_t value)
    {
        // Negating in unsigned arithmetic avoids signed overflow. The lowest int32_t has no
        // positive counterpart and comes back unchanged.
        return value < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : value;
    }
    static float Ceil(float f) { return std::ceil(f); }
    static float Floor(float f) { return std::floor(f); }
    static float Round(float f) { return std::round(f); } // halves away from zero
    // Truncates towards zero and saturates out-of-range input, because a plain cast of NaN or of a
    // value too large for the type is undefined.
    static int32_t ToInt(float f)
    {
        if (f != f)
            return 0;
        // The limit is 2 to the power 31, as the largest int32_t, one less, has no exact float.
        // Equality already means too large.
        if (f >= 2147483648.0f)
            return std::numeric_limits<int32_t>::max();
        // Strictly below, because -2147483648 itself fits and can take the plain cast.
        if (f < -2147483648.0f)
            return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(f);
    }
    static int32_t CeilToInt(float f) { return ToInt(std::ceil(f)); }
    // The float is rounded first and only then converted, since ToInt alone drops the fraction:
    // FloorToInt(-1.5f) is -2, while ToInt(-1.5f) is -1.
    static int32_t FloorToInt(float f) { return ToInt(std::floor(f)); }
    static int32_t RoundToInt(float f) { return ToInt(std::round(f)); }
    // 0 and -0 give 1; NaN gives -1 (it is not >= 0).
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    // Clamped at both ends: Lerp(10, 20, 1.5f) gives 20, not 25.
    static float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
    static float InverseLerp(float from, float to, float value)
    {
        // An ascending range. Values outside it are cut to 0 or 1 before the division.
        if (from < to)
        {
            if (value < from)
                return 0.0f;
            if (value > to)
                return 1.0f;
            return (value - from) / (to - from);
        }
        // Since from < to has failed, this is true only when both are equal. It returns before a
        // division by zero.
        if (from <= to)
            return 0.0f;
        if (value < to)
            return 1.0f;
        if (value > from)
            return 0.0f;
        // A descending range, measured from its low end and flipped: from 10 to 0, the value 3
        // gives 1 - 3 / 10 = 0.7.
        return 1.0f - (value - to) / (from - to);
    }
    // Uses floor, so negative input wraps upwards: Repeat(7, 3) is 1 and Repeat(-1, 3) is 2. A
    // length of zero gives NaN.
    static float Repeat(float t, float length) { return t - std::floor(t / length) * length; }
    // Moves current towards target by one time step. currentVelocity is both read and written, so
    // the caller must keep it between calls and pass the same variable each time.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
};

// Declared early because Vector2 converts to and from Vector3, whose definition comes later.
struct Vector3;

struct Vector2
{
    BRASK_STRUCT(Vector2)
    static constexpr float kEpsilon = 1e-5f;
    float x, y;

    Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Implicit in both directions: z is dropped on the way in and becomes 0 on the way out.
    inline Vector2(const Vector3& v);
    inline operator Vector3() const;

    float operator[](int index) const;
    float& operator[](int index);

    static Vector2 Lerp(Vector2 from, Vector2 to, float t)
    {
        // Clamped once here, so neither component can run past its end point.
        t = Mathf::Clamp01(t);
        return Vector2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    static Vector2 Scale(Vector2 a, Vector2 b) { return Vector2(a.x * b.x, a.y * b.y); }
    void Normalize() { *this = normalized(); }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    float sqrMagnitude() const { return x * x + y * y; }
    static float SqrMagnitude(Vector2 a) { return a.x * a.x + a.y * a.y; }
    Vector2 normalized() const
    {
        const float m = magnitude();
        // Dividing by a tiny length would blow up rounding noise, so lengths up to kEpsilon give
        // zero: (3, 4) becomes (0.6, 0.8), but (1e-6, 0) becomes (0, 0). A NaN length fails the
        // test and gives zero as well.
        return m > kEpsilon ? Vector2(x / m, y / m) : Vector2(0, 0);
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Angle(Vector2 from, Vector2 to)
    {
        float d = Dot(from.normalized(), to.normalized());
        // Rounding can push the dot product of two unit vectors just past 1 or -1, where acos
        // returns NaN.
        d = d < -1.0f ? -1.0f : (d > 1.0f ? 1.0f : d);
        // The factor turns radians into degrees. A zero vector gives a dot product of 0 and
        // therefore an angle of 90.
        return std::acos(d) * 57.29578f;
    }
    static Vector2 zero() { return Vector2(0, 0); }
    static Vector2 one() { return Vector2(1, 1); }
    static Vector2 up() { return Vector2(0, 1); }
    static Vector2 right() { return Vector2(1, 0); }

    friend Vector2 operator+(Vector2 a, Vector2 b) { return Vector2(a.x + b.x, a.y + b.y); }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y); }
    friend Vector2 operator-(Vector2 a) { return Vector2(-a.x, -a.y); }
    friend Vector2 operator*(Vector2 a, float d) { return Vector2(a.x * d, a.y * d); }
    friend Vector2 operator*(float d, Vector2 a) { return Vector2(a.x * d, a.y * d); }
    friend Vector2 operator/(Vector2 a, float d) { return Vector2(a.x / d, a.y / d); }
    friend bool operator==(Vector2 l, Vector2 r)
    {
        const float dx = l.x - r.x, dy = l.y - r.y;
        // Compares the squared distance, which saves a square root: vectors less than about 1e-5
        // apart are equal. Because of this tolerance, a == b and b == c do not imply a == c.
        return dx * dx + dy * dy < detail::kVectorEqualityThreshold;
    }
    friend bool operator!=(Vector2 l, Vector2 r)
    {
        const float dx = l.x - r.x, dy = l.y - r.y;
        // A comparison of its own, not the negation of ==. When a component is NaN, both operators
        // return false.
        return dx * dx + dy * dy >= detail::kVectorEqualityThreshold;
    }
    bool Equals(const Vector2& o) const { return detail::FloatEquals(x, o.x) && detail::FloatEquals(y, o.y); }
    bool Equals(brask::Object* other) const
    {
        // Only a boxed value of exactly this class gets through; null and other types yield a null
        // pointer and compare as unequal.
        const void* v = detail::UnboxIf(other, StaticClass());
        return v && Equals(*static_cast<const Vector2*>(v));
    }
    // The shift makes component order count: (1, 2) hashes to 0x3F800000, but (2, 1) to
    // 0xBE000000.
    int32_t GetHashCode() const { return detail::FloatHash(x) ^ (detail::FloatHash(y) << 2); }
    std::string ToString() const;
};

struct Vector3
{
    BRASK_STRUCT(Vector3)
    static constexpr float kEpsilon = 1e-5f;
    float x, y, z;

    Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Leaves z at 0, matching the conversion from Vector2.
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0) {}

    float operator[](int index) const;
    float& operator[](int index);

    static Vector3 Lerp(Vector3 from, Vector3 to, float t)
    {
        t = Mathf::Clamp01(t);
        return Vector3(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t);
    }
    // Internal call into the engine's vector interpolation; t clamped to [0, 1].
    static Vector3 Slerp(Vector3 from, Vector3 to, float t);
    static Vector3 Scale(Vector3 a, Vector3 b) { return Vector3(a.x * b.x, a.y * b.y, a.z * b.z); }
    // Changes this vector in place, while the static overload returns a new one.
    void Scale(Vector3 s)
    {
        x *= s.x;
        y *= s.y;
        z *= s.z;
    }
    static Vector3 Normalize(Vector3 v)
    {
        const float m = Magnitude(v);
        // The same cut-off as in Vector2. Ray and Plane normalize through this, so a zero input
        // gives them a zero direction or normal.
        return m > kEpsilon ? v / m : Vector3(0, 0, 0);
    }
    Vector3 normalized() const { return Normalize(*this); }
    static float Magnitude(Vector3 a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
    float magnitude() const { return Magnitude(*this); }
    static float SqrMagnitude(Vector3 a) { return a.x * a.x + a.y * a.y + a.z * a.z; }
    float sqrMagnitude() const { return SqrMagnitude(*this); }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float Angle(Vector3 from, Vector3 to)
    {
        float d = Dot(from.normalized(), to.normalized());
        // Keeps the argument inside the domain of acos when rounding overshoots, as for nearly
        // parallel vectors.
        d = d < -1.0f ? -1.0f : (d > 1.0f ? 1.0f : d);
        return std::acos(d) * 57.29578f;
    }
    static float Distance(Vector3 a, Vector3 b)
    {
        // The difference is squared, so argument order does not matter: (1, 2, 3) and (4, 6, 3)
        // are 5 apart.
        const Vector3 v(a.x - b.x, a.y - b.y, a.z - b.z);
        return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    }
    static Vector3 Min(Vector3 l, Vector3 r)
    {
        // Works per component, so the result may equal neither input: (1, 5, 2) and (3, 0, 2) give
        // (1, 0, 2). Bounds relies on this to find the corners of a grown box.
        return Vector3(Mathf::Min(l.x, r.x), Mathf::Min(l.y, r.y), Mathf::Min(l.z, r.z));
    }
    static Vector3 Max(Vector3 l, Vector3 r)
    {
        return Vector3(Mathf::Max(l.x, r.x), Mathf::Max(l.y, r.y), Mathf::Max(l.z, r.z));
    }
    static Vector3 zero() { return Vector3(0, 0, 0); }
    static Vector3 one() { return Vector3(1, 1, 1); }
    static Vector3 forward() { return Vector3(0, 0, 1); }
    static Vector3 back() { return Vector3(0, 0, -1); }
    static Vector3 up() { return Vector3(0, 1, 0); }
    static Vector3 down() { return Vector3(0, -1, 0); }
    static Vector3 left() { return Vector3(-1, 0, 0); }
    static Vector3 right() { return Vector3(1, 0, 0); }

    friend Vector3 operator+(Vector3 a, Vector3 b) { return Vector3(a.x + b.x, a.y + b.y, a.z + b.z); }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z); }
    friend Vector3 operator*(Vector3 a, float d) { return Vector3(a.x * d, a.y * d, a.z * d); }
    friend Vector3 operator*(float d, Vector3 a) { return Vector3(a.x * d, a.y * d, a.z * d); }
    friend Vector3 operator/(Vector3 a, float d) { return Vector3(a.x / d, a.y / d, a.z / d); }
    friend bool operator==(Vector3 l, Vector3 r)
    {
        const float dx = l.x - r.x, dy = l.y - r.y, dz = l.z - r.z;
        // All three axes feed one sum, so small differences on several axes add up against the
        // same threshold.
        return dx * dx + dy * dy + dz * dz < detail::kVectorEqualityThreshold;
    }
    friend bool operator!=(Vector3 l, Vector3 r)
    {
        const float dx = l.x - r.x, dy = l.y - r.y, dz = l.z - r.z;
        return dx * dx + dy * dy + dz * dz >= detail::kVectorEqualityThreshold;
    }
    bool Equals(const Vector3& o) const
    {
        return detail::FloatEquals(x, o.x) && detail::FloatEquals(y, o.y) && detail::FloatEquals(z, o.z);
    }
    bool Equals(brask::Object* other) const
    {
        const void* v = detail::UnboxIf(other, StaticClass());
        return v && Equals(*static_cast<const Vector3*>(v));
    }
    int32_t GetHashCode() const
    {
        // Each component has its own shift before mixing. The right shift acts on a signed value,
        // so it copies the sign bit of z downwards.
        return detail::FloatHash(x) ^ (detail::FloatHash(y) << 2) ^ (detail::FloatHash(z) >> 2);
    }
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
};

// The conversions are defined here because they need the complete Vector3.
inline Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}
inline Vector2::operator Vector3() const
{
    return Vector3(x, y, 0);
}

struct Vector4
{
    BRASK_STRUCT(Vector4)
    static constexpr float kEpsilon = 1e-5f;
    float x, y, z, w;

    Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Implicit, with z and w set to 0.
    Vector4(Vector2 v) : x(v.x), y(v.y), z(0), w(0) {}

    float operator[](int index) const;
    float& operator[](int index);

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The squared length is the dot product of the vector with itself, over all four components
    // including w.
    static float SqrMagnitude(Vector4 a) { return Dot(a, a); }
    float sqrMagnitude() const { return Dot(*this, *this); }
    static Vector4 zero() { return Vector4(0, 0, 0, 0); }

    friend Vector4 operator+(Vector4 a, Vector4 b) { return Vector4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); }
    friend Vector4 operator-(Vector4 a, Vector4 b) { return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }
    friend Vector4 operator*(Vector4 a, float d) { return Vector4(a.x * d, a.y * d, a.z * d, a.w * d); }
    friend Vector4 operator/(Vector4 a, float d) { return Vector4(a.x / d, a.y / d, a.z / d, a.w / d); }
    friend bool operator==(Vector4 l, Vector4 r)
    {
        const float dx = l.x - r.x, dy = l.y - r.y, dz = l.z - r.z, dw = l.w - r.w;
        // The tolerance covers w as well, so vectors that differ only there can be unequal.
        return dx * dx + dy * dy + dz * dz + dw * dw < detail::kVectorEqualityThreshold;
    }
    friend bool operator!=(Vector4 l, Vector4 r)
    {
        const float dx = l.x - r.x, dy = l.y - r.y, dz = l.z - r.z, dw = l.w - r.w;
        return dx * dx + dy * dy + dz * dz + dw * dw >= detail::kVectorEqualityThreshold;
    }
    bool Equals(const Vector4& o) const
    {
        return detail::FloatEquals(x, o.x) && detail::FloatEquals(y, o.y) && detail::FloatEquals(z, o.z) &&
               detail::FloatEquals(w, o.w);
    }
    bool Equals(brask::Object* other) const
    {
        const void* v = detail::UnboxIf(other, StaticClass());
        return v && Equals(*static_cast<const Vector4*>(v));
    }
    int32_t GetHashCode() const
    {
        // Extends the Vector3 mix with w under a shift of its own; Color uses this hash too.
        return detail::FloatHash(x) ^ (detail::FloatHash(y) << 2) ^ (detail::FloatHash(z) >> 2) ^
               (detail::FloatHash(w) >> 1);
    }
    std::string ToString() const;
};
} // namespace KestoEngine
