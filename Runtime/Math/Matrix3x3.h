#pragma once

#include "Runtime/Math/Vector3.h"

class Matrix4x4f;

// 3×3 float matrix, column-major: element (row, column) at index row + 3·column.
class Matrix3x3f
{
public:
    float m_Data[9];

    Matrix3x3f() { SetIdentity(); }
    // Elements given row by row.
    Matrix3x3f(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21, float m22)
    {
        Get(0, 0) = m00;
        Get(0, 1) = m01;
        Get(0, 2) = m02;
        Get(1, 0) = m10;
        Get(1, 1) = m11;
        Get(1, 2) = m12;
        Get(2, 0) = m20;
        Get(2, 1) = m21;
        Get(2, 2) = m22;
    }
    // The upper-left 3×3 of m.
    explicit Matrix3x3f(const Matrix4x4f& m);

    float& Get(int row, int column) { return m_Data[row + column * 3]; }
    const float& Get(int row, int column) const { return m_Data[row + column * 3]; }
    float& operator[](int i) { return m_Data[i]; }
    const float& operator[](int i) const { return m_Data[i]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Vector3f GetColumn(int c) const { return Vector3f(Get(0, c), Get(1, c), Get(2, c)); }
    void SetColumn(int c, const Vector3f& v)
    {
        Get(0, c) = v.x;
        Get(1, c) = v.y;
        Get(2, c) = v.z;
    }

    Matrix3x3f& SetIdentity();
    Matrix3x3f& SetZero();
    Matrix3x3f& SetScale(const Vector3f& s);
    // Rows 0, 1, 2 become x, y, z: the inverse (transpose) of the orthonormal basis x, y, z.
    Matrix3x3f& SetOrthoNormalBasisInverse(const Vector3f& x, const Vector3f& y, const Vector3f& z);
    // Columns 0, 1, 2 become x, y, z.
    Matrix3x3f& SetBasis(const Vector3f& x, const Vector3f& y, const Vector3f& z);
    Matrix3x3f& SetAxisAngle(const Vector3f& unitAxis, float radians);
    Matrix3x3f& SetFromToRotation(const Vector3f& from, const Vector3f& to);

    // False for a singular matrix, which then becomes all zeros.
    bool Invert();
    bool InvertTranspose();
    Matrix3x3f& Transpose();

    Matrix3x3f& operator*=(const Matrix3x3f& o);
    Matrix3x3f& operator*=(float s);

    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[3] * v.y + m_Data[6] * v.z,
                        m_Data[1] * v.x + m_Data[4] * v.y + m_Data[7] * v.z,
                        m_Data[2] * v.x + m_Data[5] * v.y + m_Data[8] * v.z);
    }
    Vector3f MultiplyPoint3(const Vector3f& v) const { return MultiplyVector3(v); }
    // Multiplies by the transpose (the inverse for a rotation).
    Vector3f MultiplyVector3Transpose(const Vector3f& v) const
    {
        return Vector3f(Dot(GetColumn(0), v), Dot(GetColumn(1), v), Dot(GetColumn(2), v));
    }

    float GetDeterminant() const;
};

Matrix3x3f operator*(const Matrix3x3f& a, const Matrix3x3f& b);
