#pragma once

#include <cstddef>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Math/Quaternion.h"

class Matrix3x3f;

// Scale classification of a transform matrix; a bit set. This file computes the first three
// values; the transform hierarchy adds OddNegativeScale for an odd number of negative axes.
enum class TransformType : int
{
    NoScale = 0,
    UniformScale = 1,
    NonUniformScale = 2,
    OddNegativeScale = 4,
};
inline TransformType operator|(TransformType a, TransformType b)
{
    return TransformType(int(a) | int(b));
}
inline TransformType operator&(TransformType a, TransformType b)
{
    return TransformType(int(a) & int(b));
}
inline TransformType& operator|=(TransformType& a, TransformType b)
{
    return a = a | b;
}
inline TransformType& operator&=(TransformType& a, TransformType b)
{
    return a = a & b;
}
inline bool IsNoScaleTransform(TransformType t)
{
    return t == TransformType::NoScale;
}
inline bool IsUniformScaleTransform(TransformType t)
{
    return (int(t) & int(TransformType::UniformScale)) != 0;
}
inline bool IsNonUniformScaleTransform(TransformType t)
{
    return (int(t) & int(TransformType::NonUniformScale)) != 0;
}
inline bool IsOddNegativeScaleTransform(TransformType t)
{
    return (int(t) & int(TransformType::OddNegativeScale)) != 0;
}

// 4×4 float matrix, column-major: element (row, column) at index row + 4·column; the
// translation is in indices 12, 13, 14 and the bottom row in 3, 7, 11, 15.
class Matrix4x4f
{
public:
    float m_Data[16];

    Matrix4x4f() { SetIdentity(); }
    // The sixteen values in memory (column-major) order.
    explicit Matrix4x4f(const float data[16])
    {
        for (int i = 0; i < 16; ++i)
            m_Data[i] = data[i];
    }
    // Upper-left 3×3 of m, zero translation, bottom row (0, 0, 0, 1).
    explicit Matrix4x4f(const Matrix3x3f& m);

    float& Get(int row, int column) { return m_Data[row + column * 4]; }
    const float& Get(int row, int column) const { return m_Data[row + column * 4]; }
    float& operator[](int i) { return m_Data[i]; }
    const float& operator[](int i) const { return m_Data[i]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Vector3f GetAxisX() const { return Vector3f(m_Data[0], m_Data[1], m_Data[2]); }
    Vector3f GetAxisY() const { return Vector3f(m_Data[4], m_Data[5], m_Data[6]); }
    Vector3f GetAxisZ() const { return Vector3f(m_Data[8], m_Data[9], m_Data[10]); }
    Vector3f GetPosition() const { return Vector3f(m_Data[12], m_Data[13], m_Data[14]); }
    Vector4f GetColumn(int c) const { return Vector4f(&m_Data[c * 4]); }
    Vector4f GetRow(int r) const { return Vector4f(Get(r, 0), Get(r, 1), Get(r, 2), Get(r, 3)); }
    void SetColumn(int c, const Vector4f& v)
    {
        m_Data[c * 4] = v.x;
        m_Data[c * 4 + 1] = v.y;
        m_Data[c * 4 + 2] = v.z;
        m_Data[c * 4 + 3] = v.w;
    }
    void SetRow(int r, const Vector4f& v)
    {
        Get(r, 0) = v.x;
        Get(r, 1) = v.y;
        Get(r, 2) = v.z;
        Get(r, 3) = v.w;
    }
    void SetPosition(const Vector3f& p)
    {
        m_Data[12] = p.x;
        m_Data[13] = p.y;
        m_Data[14] = p.z;
    }

    Matrix4x4f& SetIdentity();
    Matrix4x4f& SetZero();
    Matrix4x4f& SetScale(const Vector3f& s);
    // this = this × diag(s, 1).
    Matrix4x4f& Scale(const Vector3f& s);
    Matrix4x4f& SetTranslate(const Vector3f& t);
    // this = this × T(t).
    Matrix4x4f& Translate(const Vector3f& t);
    Matrix4x4f& SetTR(const Vector3f& t, const Quaternionf& q);
    Matrix4x4f& SetTRS(const Vector3f& t, const Quaternionf& q, const Vector3f& s);
    // The inverse of SetTR for a unit q.
    Matrix4x4f& SetTRInverse(const Vector3f& t, const Quaternionf& q);
    Matrix4x4f& SetOrthoNormalBasisInverse(const Vector3f& x, const Vector3f& y, const Vector3f& z);
    Matrix4x4f& SetPositionAndOrthoNormalBasis(const Vector3f& p, const Vector3f& x, const Vector3f& y,
                                               const Vector3f& z);
    Matrix4x4f& SetFromToRotation(const Vector3f& from, const Vector3f& to);

    // Field of view in degrees.
    Matrix4x4f& SetPerspective(float fovyDegrees, float aspect, float zNear, float zFar);
    Matrix4x4f& SetPerspectiveCotan(float cotanHalfFov, float zNear, float zFar);
    // Off-centre frustum. The third argument is the top edge and the fourth the bottom edge,
    // the opposite of SetOrtho.
    Matrix4x4f& SetPerspective(float left, float right, float top, float bottom, float zNear, float zFar);
    Matrix4x4f& SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);

    Matrix4x4f& Transpose();
    // In double precision.
    double GetDeterminant() const;
    bool IsIdentity(float epsilon = Vector3f::epsilon) const;
    Matrix4x4f& Invert_Full();

    // this = this × o.
    Matrix4x4f& operator*=(const Matrix4x4f& o);

    Vector3f MultiplyPoint3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z + m_Data[12],
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z + m_Data[13],
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z + m_Data[14]);
    }
    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z,
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z,
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z);
    }
    Vector4f MultiplyVector4(const Vector4f& v) const
    {
        return Vector4f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z + m_Data[12] * v.w,
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z + m_Data[13] * v.w,
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z + m_Data[14] * v.w,
                        m_Data[3] * v.x + m_Data[7] * v.y + m_Data[11] * v.z + m_Data[15] * v.w);
    }
    // Point with the division by w; false (and (0, 0, 0)) when w is zero.
    bool PerspectiveMultiplyPoint3(const Vector3f& v, Vector3f& out) const;
    // Multiplies by the transpose of the upper 3×3 (the inverse rotation of an orthonormal matrix).
    Vector3f InverseMultiplyVector3Affine(const Vector3f& v) const
    {
        return Vector3f(Dot(GetAxisX(), v), Dot(GetAxisY(), v), Dot(GetAxisZ(), v));
    }
    Vector3f InverseMultiplyPoint3Affine(const Vector3f& v) const
    {
        return InverseMultiplyVector3Affine(v - GetPosition());
    }

    static const char* GetTypeString() { return "Matrix4x4f"; }
    static constexpr bool MightContainPPtr() { return false; }
    // Written row by row ("e00", "e01", ... "e33"), so the stream holds the transpose of the
    // memory order.
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(Get(0, 0), "e00");
        transfer.Transfer(Get(0, 1), "e01");
        transfer.Transfer(Get(0, 2), "e02");
        transfer.Transfer(Get(0, 3), "e03");
        transfer.Transfer(Get(1, 0), "e10");
        transfer.Transfer(Get(1, 1), "e11");
        transfer.Transfer(Get(1, 2), "e12");
        transfer.Transfer(Get(1, 3), "e13");
        transfer.Transfer(Get(2, 0), "e20");
        transfer.Transfer(Get(2, 1), "e21");
        transfer.Transfer(Get(2, 2), "e22");
        transfer.Transfer(Get(2, 3), "e23");
        transfer.Transfer(Get(3, 0), "e30");
        transfer.Transfer(Get(3, 1), "e31");
        transfer.Transfer(Get(3, 2), "e32");
        transfer.Transfer(Get(3, 3), "e33");
    }

    static const Matrix4x4f identity;
};

inline const Matrix4x4f Matrix4x4f::identity;

// True when all sixteen |a[i] − b[i]| < epsilon.
bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon = Vector3f::epsilon);

// Copies the sixteen floats of src to dst.
inline void CopyMatrix(const float* src, float* dst)
{
    for (int i = 0; i < 16; ++i)
        dst[i] = src[i];
}

// out = a × b (any of them may be the same matrix); the fused multiply-add column product.
void MultiplyMatrices4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out);
// out[i] = a[i] × b[i], and out[i] = base × a[i] × b[i], for i < count; out may be a (or b).
// Portable names of the vector-unit routines (same fused column products, same bits).
void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, size_t count);
void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out,
                                    size_t count);
// Affine product: rows 0–2 of a × b with both bottom rows taken as (0, 0, 0, 1); out's bottom
// row is (0, 0, 0, 1).
void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);

inline Matrix4x4f operator*(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f r;
    MultiplyMatrices4x4(&a, &b, &r);
    return r;
}

// General inverse by Gauss–Jordan elimination with partial pivoting. in and out may be the
// same. On a singular matrix all sixteen outputs are 0 and the result is false.
bool InvertMatrix4x4_Full(const float* in, float* out);
// Inverse of an affine matrix (bottom row taken as (0, 0, 0, 1)); false and all zeros when the
// 3×3 determinant is (nearly) zero.
bool InvertMatrix4x4_General3D(const float* in, float* out);

TransformType ComputeTransformType(const Matrix4x4f& m, float& uniformScale, float epsilon = Vector3f::epsilon);

// out[i] = upper 3×3 of m × in[i] (directions).
void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count);
// out[i] = m × (in[i], 1), bottom row ignored.
void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count);
// Interleaved forms: inStride and outStride in bytes.
void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out, size_t outStride,
                        int count);
void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out, size_t outStride,
                        int count);
