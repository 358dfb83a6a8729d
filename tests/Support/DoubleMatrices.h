/*
 * Builds and multiplies matrices in double from float inputs, so a float result can be checked
 * against one with far smaller rounding error; FromFloat and TRS make the operands and Multiply
 * chains them.
 */
#pragma once
// Column-major 4×4 matrices in double precision: the reference for skin and bone matrices.
#include <cmath>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/torvel/math/xform.h"

namespace doublematrices
{
struct Matrix
{
    // The zero fill matters: Multiply adds into its result, and TRS writes only the last element
    // of the bottom row. Element (0, 3) is m[0 + 4 * 3], so m[12].
    double m[16] = {};
    double& operator()(int r, int c) { return m[r + 4 * c]; }
    double operator()(int r, int c) const { return m[r + 4 * c]; }
};

inline Matrix Multiply(const Matrix& a, const Matrix& b)
{
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                r(i, j) += a(i, k) * b(k, j);
    return r;
}

inline Matrix FromFloat(const Matrix4x4f& f)
{
    Matrix r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = f[i];
    return r;
}

// T × R(q brought to unit length) × S of a transform.
inline Matrix TRS(const math::xform& x)
{
    double q[4] = {x.q.x, x.q.y, x.q.z, x.q.w};
    // The quaternion must not be zero, since its length is the divisor.
    const double n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    for (double& v : q)
        v /= n;
    const double X = q[0], Y = q[1], Z = q[2], W = q[3];
    const double rot[3][3] = {{1 - 2 * (Y * Y + Z * Z), 2 * (X * Y - Z * W), 2 * (X * Z + Y * W)},
                              {2 * (X * Y + Z * W), 1 - 2 * (X * X + Z * Z), 2 * (Y * Z - X * W)},
                              {2 * (X * Z - Y * W), 2 * (Y * Z + X * W), 1 - 2 * (X * X + Y * Y)}};
    const double s[3] = {x.s.x, x.s.y, x.s.z};
    Matrix r;
    // Scaling column j by s[j] gives R × S, so scale acts before rotation.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r(i, j) = rot[i][j] * s[j];
    r(0, 3) = x.t.x;
    r(1, 3) = x.t.y;
    r(2, 3) = x.t.z;
    r(3, 3) = 1;
    return r;
}
} // namespace doublematrices
