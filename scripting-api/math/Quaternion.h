/*
 * Rotation and transform values that scripts and the engine share as plain floats. Indexed matrix
 * access, by row and column or by whole rows and columns, ends in operator[], which holds the
 * range check, while the products and point transforms read the fields directly. Vectors are
 * treated as columns on the right of a product, so in a * b the right-hand transform acts first.
 * Both types offer operator comparisons and a separate Equals, which can give different answers.
 */
#pragma once
// KestoEngine.Quaternion and KestoEngine.Matrix4x4: products, comparisons and transforms computed
// here; rotations built from angles or directions, interpolation, inversion and projections go
// through internal calls into the engine's math routines.
#include "scripting-api/math/Vector.h"

namespace KestoEngine
{
struct Quaternion
{
    BRASK_STRUCT(Quaternion)
    static constexpr float kEpsilon = 1e-6f;
    float x, y, z, w;

    // Leaves the four floats unset; use identity() for a rotation that does nothing, as all zeros
    // is not a rotation.
    Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    void Set(float nx, float ny, float nz, float nw)
    {
        x = nx;
        y = ny;
        z = nz;
        w = nw;
    }
    static Quaternion identity() { return Quaternion(0, 0, 0, 1); }
    // For unit quaternions the result is 1 for equal ones and -1 for a quaternion and its
    // negation. Those two describe the same rotation, yet != reports them as different.
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    static Quaternion AngleAxis(float angle, Vector3 axis);
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards);
    static Quaternion LookRotation(Vector3 forward) { return LookRotation(forward, Vector3(0, 1, 0)); }
    static Quaternion Slerp(Quaternion from, Quaternion to, float t);
    static Quaternion Inverse(Quaternion rotation);
    // The native call answers in radians; 57.29578 is 180 / pi, so 1.5707964 becomes 90 degrees.
    Vector3 eulerAngles() const { return Internal_ToEulerRad(*this) * 57.29578f; }
    // Takes degrees and scales by pi / 180 before the native call, so 90 goes in as about 1.5708.
    static Quaternion Euler(float x, float y, float z)
    {
        return Internal_FromEulerRad(Vector3(x, y, z) * 0.017453292f);
    }
    static Quaternion Euler(Vector3 euler) { return Internal_FromEulerRad(euler * 0.017453292f); }
    static Vector3 Internal_ToEulerRad(Quaternion rotation);
    static Quaternion Internal_FromEulerRad(Vector3 euler);

    // Order matters: l * r rotates by r first and then by l, so swapping the operands generally
    // gives another rotation. The result is not normalized, so rounding can build up over long
    // chains.
    friend Quaternion operator*(Quaternion l, Quaternion r)
    {
        return Quaternion(l.w * r.x + l.x * r.w + l.y * r.z - l.z * r.y, l.w * r.y + l.y * r.w + l.z * r.x - l.x * r.z,
                          l.w * r.z + l.z * r.w + l.x * r.y - l.y * r.x, l.w * r.w - l.x * r.x - l.y * r.y - l.z * r.z);
    }
    // Expands the quaternion into its rotation matrix and applies it to p. The quaternion must
    // have unit length, as nothing here normalizes it. With q = (0, 0, 0.7071, 0.7071) and p = (1,
    // 0, 0), zz and wz are both about 1, giving (0, 1, 0): a quarter turn about z.
    friend Vector3 operator*(Quaternion q, Vector3 p)
    {
        const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
        const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
        const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
        const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
        return Vector3((1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
                       (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
                       (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z);
    }
    // There is no ==; != compares the dot product with 0.999999.
    friend bool operator!=(Quaternion l, Quaternion r) { return Dot(l, r) <= 0.999999f; }
    // Compares component by component, not by dot product, so it can disagree with !=. For (0, 0,
    // 0, 2) and (0, 0, 0, 1) the dot product is 2 and != is false, while here w is compared as 2
    // against 1.
    bool Equals(const Quaternion& o) const
    {
        return detail::FloatEquals(x, o.x) && detail::FloatEquals(y, o.y) && detail::FloatEquals(z, o.z) &&
               detail::FloatEquals(w, o.w);
    }
    // A null from UnboxIf yields false before the cast pointer is read.
    bool Equals(brask::Object* other) const
    {
        const void* v = detail::UnboxIf(other, StaticClass());
        return v && Equals(*static_cast<const Quaternion*>(v));
    }
    // The shifts make a component's position count: with a bare XOR, swapping two components would
    // give the same hash.
    int32_t GetHashCode() const
    {
        return detail::FloatHash(x) ^ (detail::FloatHash(y) << 2) ^ (detail::FloatHash(z) >> 2) ^
               (detail::FloatHash(w) >> 1);
    }
    std::string ToString() const;
};

// Sixteen floats declared column by column: m00 m10 m20 m30 m01 ... m33.
struct Matrix4x4
{
    // Declaration order is also index order, and operator[], the product and the native calls all
    // rely on it. Moving or inserting a field would break them without a compile error.
    BRASK_STRUCT(Matrix4x4)
    float m00, m10, m20, m30;
    float m01, m11, m21, m31;
    float m02, m12, m22, m32;
    float m03, m13, m23, m33;

    // Row 1, column 2 gives 1 + 2 * 4 = 9, which is m12. Only the combined index is checked, so
    // keep row and column each within 0..3: (4, 0) gives index 4, m01.
    float operator()(int row, int column) const { return (*this)[row + column * 4]; }
    float& operator()(int row, int column) { return (*this)[row + column * 4]; }
    // Index 0..15 in field order; any other raises IndexOutOfRangeException "Invalid matrix index!".
    float operator[](int index) const;
    float& operator[](int index);

    // A column is four neighbouring floats: column 3 covers indices 12 to 15, where the
    // translation sits. Column 4 would start at 16 and raises.
    Vector4 GetColumn(int i) const
    {
        return Vector4((*this)[i * 4], (*this)[i * 4 + 1], (*this)[i * 4 + 2], (*this)[i * 4 + 3]);
    }
    // A row takes every fourth float: row 1 is indices 1, 5, 9 and 13.
    Vector4 GetRow(int i) const { return Vector4((*this)[i], (*this)[i + 4], (*this)[i + 8], (*this)[i + 12]); }
    void SetColumn(int i, Vector4 v)
    {
        (*this)[i * 4] = v.x;
        (*this)[i * 4 + 1] = v.y;
        (*this)[i * 4 + 2] = v.z;
        (*this)[i * 4 + 3] = v.w;
    }
    void SetRow(int i, Vector4 v)
    {
        (*this)[i] = v.x;
        (*this)[i + 4] = v.y;
        (*this)[i + 8] = v.z;
        (*this)[i + 12] = v.w;
    }
    // Transforms a position with an implied w of 1 and then divides by the resulting w, as
    // projection matrices need. A transformed (4, 2, 6) with w = 2 becomes (2, 1, 3).
    Vector3 MultiplyPoint(Vector3 v) const
    {
        Vector3 r((m00 * v.x + m01 * v.y) + m02 * v.z + m03, (m10 * v.x + m11 * v.y) + m12 * v.z + m13,
                  (m20 * v.x + m21 * v.y) + m22 * v.z + m23);
        const float w = (m30 * v.x + m31 * v.y) + m32 * v.z + m33;
        // There is no test for zero: a w of 0 yields infinite or NaN components, not an error.
        const float inv = 1.0f / w;
        return Vector3(r.x * inv, r.y * inv, r.z * inv);
    }
    // Ignores the bottom row and skips the divide, so it matches MultiplyPoint only when that row
    // is 0, 0, 0, 1, as in moves, rotations and scales.
    Vector3 MultiplyPoint3x4(Vector3 v) const
    {
        return Vector3((m00 * v.x + m01 * v.y) + m02 * v.z + m03, (m10 * v.x + m11 * v.y) + m12 * v.z + m13,
                       (m20 * v.x + m21 * v.y) + m22 * v.z + m23);
    }
    // For directions: the fourth column is left out, so translation has no effect, though rotation
    // and scale still do.
    Vector3 MultiplyVector(Vector3 v) const
    {
        return Vector3((m00 * v.x + m01 * v.y) + m02 * v.z, (m10 * v.x + m11 * v.y) + m12 * v.z,
                       (m20 * v.x + m21 * v.y) + m22 * v.z);
    }
    // m33 must be 1 so that w stays 1 and MultiplyPoint doesn't divide by zero.
    static Matrix4x4 Scale(Vector3 v)
    {
        Matrix4x4 m = zero();
        m.m00 = v.x;
        m.m11 = v.y;
        m.m22 = v.z;
        m.m33 = 1.0f;
        return m;
    }
    // The empty braces clear all sixteen floats; a plain `Matrix4x4 m;` would leave them unset.
    static Matrix4x4 zero() { return Matrix4x4{}; }
    static Matrix4x4 identity()
    {
        Matrix4x4 m{};
        m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
        return m;
    }
    static Matrix4x4 TRS(Vector3 pos, Quaternion q, Vector3 s);
    void SetTRS(Vector3 pos, Quaternion q, Vector3 s) { *this = TRS(pos, q, s); }
    static Matrix4x4 Inverse(Matrix4x4 m);
    Matrix4x4 inverse() const { return Inverse(*this); }
    static Matrix4x4 Transpose(Matrix4x4 m);
    Matrix4x4 transpose() const { return Transpose(*this); }
    static bool Invert(Matrix4x4 inMatrix, Matrix4x4& dest);
    bool isIdentity() const;
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);

    // Each element is a row of l times a column of r, using flat indices: steps of 4 walk l's row,
    // steps of 1 walk r's column. The result is built in a separate matrix, so `a = a * b` reads
    // unmodified operands.
    friend Matrix4x4 operator*(const Matrix4x4& l, const Matrix4x4& r)
    {
        Matrix4x4 m;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
            {
                const float* a = &l.m00;
                const float* b = &r.m00;
                (&m.m00)[row + col * 4] = a[row] * b[col * 4] + a[row + 4] * b[col * 4 + 1] +
                                          a[row + 8] * b[col * 4 + 2] + a[row + 12] * b[col * 4 + 3];
            }
        return m;
    }
    // Uses the vector's own w and returns the new one undivided, so w = 1 includes the translation
    // and w = 0 drops it.
    friend Vector4 operator*(const Matrix4x4& l, Vector4 v)
    {
        return Vector4(l.m00 * v.x + l.m01 * v.y + l.m02 * v.z + l.m03 * v.w,
                       l.m10 * v.x + l.m11 * v.y + l.m12 * v.z + l.m13 * v.w,
                       l.m20 * v.x + l.m21 * v.y + l.m22 * v.z + l.m23 * v.w,
                       l.m30 * v.x + l.m31 * v.y + l.m32 * v.z + l.m33 * v.w);
    }
    // Compares columns with Vector4's ==, whereas Equals below uses Vector4's Equals; a change to
    // one comparison doesn't carry over to the other.
    friend bool operator==(const Matrix4x4& l, const Matrix4x4& r)
    {
        return l.GetColumn(0) == r.GetColumn(0) && l.GetColumn(1) == r.GetColumn(1) &&
               l.GetColumn(2) == r.GetColumn(2) && l.GetColumn(3) == r.GetColumn(3);
    }
    friend bool operator!=(const Matrix4x4& l, const Matrix4x4& r) { return !(l == r); }
    bool Equals(const Matrix4x4& o) const
    {
        for (int c = 0; c < 4; ++c)
            if (!GetColumn(c).Equals(o.GetColumn(c)))
                return false;
        return true;
    }
    bool Equals(brask::Object* other) const
    {
        const void* v = detail::UnboxIf(other, StaticClass());
        return v && Equals(*static_cast<const Matrix4x4*>(v));
    }
    // Combines the column hashes with the same shifts as Quaternion's hash, so exchanging two
    // different columns generally changes the result.
    int32_t GetHashCode() const
    {
        return GetColumn(0).GetHashCode() ^ (GetColumn(1).GetHashCode() << 2) ^ (GetColumn(2).GetHashCode() >> 2) ^
               (GetColumn(3).GetHashCode() >> 1);
    }
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
};
} // namespace KestoEngine
