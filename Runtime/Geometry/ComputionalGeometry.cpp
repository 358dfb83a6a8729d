/*
 * Computes a triangle's area from a cross product and the sphere through four points from 4×4
 * determinants. CalculateSphereFrom4Points fills five matrices, has Determinant4x4 evaluate them
 * in double precision, and reads centre and radius off their ratios.
 */
#include "Runtime/Geometry/ComputionalGeometry.h"

namespace
{
// Expands along row 0 and then row 1, sharing the six 2×2 minors s0 to s5 of rows 2 and 3.
double Determinant4x4(const double m[4][4])
{
    const double s0 = m[2][0] * m[3][1] - m[2][1] * m[3][0];
    const double s1 = m[2][0] * m[3][2] - m[2][2] * m[3][0];
    const double s2 = m[2][0] * m[3][3] - m[2][3] * m[3][0];
    const double s3 = m[2][1] * m[3][2] - m[2][2] * m[3][1];
    const double s4 = m[2][1] * m[3][3] - m[2][3] * m[3][1];
    const double s5 = m[2][2] * m[3][3] - m[2][3] * m[3][2];
    return m[0][0] * (m[1][1] * s5 - m[1][2] * s4 + m[1][3] * s3) -
           m[0][1] * (m[1][0] * s5 - m[1][2] * s2 + m[1][3] * s1) +
           m[0][2] * (m[1][0] * s4 - m[1][1] * s2 + m[1][3] * s0) -
           m[0][3] * (m[1][0] * s3 - m[1][1] * s1 + m[1][2] * s0);
}
} // namespace

float TriangleArea3D(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return Magnitude(Cross(b - a, c - a)) * 0.5F;
}

void CalculateSphereFrom4Points(const Vector3f points[4], Vector3f& center, float& radius)
{
    // Rows (x, y, z, s) with s = x² + y² + z²; each minor replaces one column.
    double x[4], y[4], z[4], s[4];
    for (int i = 0; i < 4; ++i)
    {
        x[i] = points[i].x;
        y[i] = points[i].y;
        z[i] = points[i].z;
        s[i] = x[i] * x[i] + y[i] * y[i] + z[i] * z[i];
    }
    double m11[4][4], m12[4][4], m13[4][4], m14[4][4], m15[4][4];
    for (int i = 0; i < 4; ++i)
    {
        const double r11[4] = {x[i], y[i], z[i], 1.0};
        const double r12[4] = {s[i], y[i], z[i], 1.0};
        const double r13[4] = {x[i], s[i], z[i], 1.0};
        const double r14[4] = {x[i], y[i], s[i], 1.0};
        const double r15[4] = {s[i], x[i], y[i], z[i]};
        for (int j = 0; j < 4; ++j)
        {
            m11[i][j] = r11[j];
            m12[i][j] = r12[j];
            m13[i][j] = r13[j];
            m14[i][j] = r14[j];
            m15[i][j] = r15[j];
        }
    }
    // Narrowing to float waits until here because the determinants subtract large products that
    // may nearly cancel.
    const float d11 = static_cast<float>(Determinant4x4(m11));
    const float d12 = static_cast<float>(Determinant4x4(m12));
    const float d13 = static_cast<float>(Determinant4x4(m13));
    const float d14 = static_cast<float>(Determinant4x4(m14));
    const float d15 = static_cast<float>(Determinant4x4(m15));

    center = Vector3f(0.5F * d12 / d11, 0.5F * d13 / d11, 0.5F * d14 / d11);
    // The sphere is s − 2c·p + k = 0 with k = d15 / d11, so radius² = |c|² − k. For (1,0,0),
    // (−1,0,0), (0,1,0) and (0,0,1) the centre is 0 and k = −1, giving radius 1.
    radius = std::sqrt(SqrMagnitude(center) - d15 / d11);
}
