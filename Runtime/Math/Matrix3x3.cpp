/*
 * Builds, combines and inverts 3×3 matrices in column-major storage. The setters overwrite the
 * whole matrix and return it, so calls can be chained. Inversion has no arithmetic of its own
 * here: it widens to a Matrix4x4f, runs InvertMatrix4x4_Full and takes the upper-left part back.
 */
#include "Runtime/Math/Matrix3x3.h"

#include <utility>

#include "Runtime/Math/Matrix4x4.h"

Matrix3x3f::Matrix3x3f(const Matrix4x4f& m)
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            Get(r, c) = m.Get(r, c);
}

Matrix3x3f& Matrix3x3f::SetIdentity()
{
    // The diagonal sits at indices 0, 4 and 8.
    for (int i = 0; i < 9; ++i)
        m_Data[i] = (i % 4 == 0) ? 1.0F : 0.0F;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetZero()
{
    for (float& v : m_Data)
        v = 0.0F;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetScale(const Vector3f& s)
{
    SetZero();
    Get(0, 0) = s.x;
    Get(1, 1) = s.y;
    Get(2, 2) = s.z;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetOrthoNormalBasisInverse(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    Get(0, 0) = x.x;
    Get(0, 1) = x.y;
    Get(0, 2) = x.z;
    Get(1, 0) = y.x;
    Get(1, 1) = y.y;
    Get(1, 2) = y.z;
    Get(2, 0) = z.x;
    Get(2, 1) = z.y;
    Get(2, 2) = z.z;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetBasis(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    SetColumn(0, x);
    SetColumn(1, y);
    SetColumn(2, z);
    return *this;
}

// Rodrigues' formula; axis must have length 1, or the result is no rotation. A quarter turn about
// z sets (1, 0) to 1 and (0, 1) to -1, taking x to y.
Matrix3x3f& Matrix3x3f::SetAxisAngle(const Vector3f& axis, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float t = 1.0F - c;
    const float x = axis.x, y = axis.y, z = axis.z;
    Get(0, 0) = c + t * x * x;
    Get(1, 0) = t * x * y + s * z;
    Get(2, 0) = t * x * z - s * y;
    Get(0, 1) = t * x * y - s * z;
    Get(1, 1) = c + t * y * y;
    Get(2, 1) = t * y * z + s * x;
    Get(0, 2) = t * x * z + s * y;
    Get(1, 2) = t * y * z - s * x;
    Get(2, 2) = c + t * z * z;
    return *this;
}

// Möller and Hughes, "Efficiently building a matrix to rotate one vector to another" (1999).
Matrix3x3f& Matrix3x3f::SetFromToRotation(const Vector3f& from, const Vector3f& to)
{
    // The cosine of the angle, provided both vectors have length 1. Nearly equal directions return
    // early because Dot(v, v), the divisor further down, would be close to zero.
    const float e = Dot(from, to);
    if (e > 1.0F - 1e-6F)
        return SetIdentity();

    if (e < -1.0F + 1e-6F)
    {
        // Opposite vectors: a half turn about an axis perpendicular to from.
        Vector3f left(0.0F, from.z, -from.y);
        // The first choice vanishes when from lies along x, so another perpendicular is taken.
        if (Dot(left, left) < 1e-6F)
            left = Vector3f(-from.z, 0.0F, from.x);
        left = Normalize(left);
        const Vector3f up = Cross(left, from);
        const Vector3f f = from;
        // Reverses from and left and keeps up; two reversals leave the determinant at +1.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                Get(r, c) = -f[r] * f[c] + up[r] * up[c] - left[r] * left[c];
        return *this;
    }

    const Vector3f v = Cross(from, to);
    // For unit vectors this equals 1 / (1 + e).
    const float h = (1.0F - e) / Dot(v, v);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            Get(r, c) = h * v[r] * v[c] + (r == c ? e : 0.0F);
    // Adds the cross-product matrix of v. From x to y, e is 0, h is 1 and v is (0, 0, 1), which
    // gives a quarter turn about z.
    Get(1, 0) += v.z;
    Get(0, 1) -= v.z;
    Get(2, 0) -= v.y;
    Get(0, 2) += v.y;
    Get(2, 1) += v.x;
    Get(1, 2) -= v.x;
    return *this;
}

bool Matrix3x3f::Invert()
{
    // The widened matrix has 1 in its corner, so it is singular exactly when this one is.
    Matrix4x4f wide(*this);
    const bool ok = InvertMatrix4x4_Full(wide.GetPtr(), wide.GetPtr());
    *this = Matrix3x3f(wide);
    return ok;
}

bool Matrix3x3f::InvertTranspose()
{
    const bool ok = Invert();
    Transpose();
    return ok;
}

Matrix3x3f& Matrix3x3f::Transpose()
{
    std::swap(Get(1, 0), Get(0, 1));
    std::swap(Get(2, 0), Get(0, 2));
    std::swap(Get(2, 1), Get(1, 2));
    return *this;
}

Matrix3x3f& Matrix3x3f::operator*=(const Matrix3x3f& o)
{
    *this = *this * o;
    return *this;
}

Matrix3x3f& Matrix3x3f::operator*=(float s)
{
    for (float& v : m_Data)
        v *= s;
    return *this;
}

Matrix3x3f operator*(const Matrix3x3f& a, const Matrix3x3f& b)
{
    // The local result lets operator*= assign the product back over one of its inputs.
    Matrix3x3f r;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            r.Get(row, col) =
                a.Get(row, 0) * b.Get(0, col) + a.Get(row, 1) * b.Get(1, col) + a.Get(row, 2) * b.Get(2, col);
    return r;
}

float Matrix3x3f::GetDeterminant() const
{
    return Get(0, 0) * (Get(1, 1) * Get(2, 2) - Get(1, 2) * Get(2, 1)) -
           Get(0, 1) * (Get(1, 0) * Get(2, 2) - Get(1, 2) * Get(2, 0)) +
           Get(0, 2) * (Get(1, 0) * Get(2, 1) - Get(1, 1) * Get(2, 0));
}
