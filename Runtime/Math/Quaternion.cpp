/*
 * Converts rotations between quaternions, matrices and Euler angles, and measures and interpolates
 * between quaternions. Euler angles are read back through a 3×3 matrix, and a look direction
 * becomes an orthonormal basis before it becomes a quaternion. Two templates hold the arithmetic
 * shared by 3×3 and 4×4 matrices and touch only the upper 3×3 part. The formulas assume unit
 * quaternions and matrices without scale.
 */
#include "Runtime/Math/Quaternion.h"

#include <algorithm>

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"

float AngularDistance(const Quaternionf& a, const Quaternionf& b)
{
    // The absolute value makes q and -q equal, and the cap keeps rounding above 1 from turning
    // acos into NaN. A dot of 0.7071 gives 2 · π/4, a quarter turn.
    const float d = std::min(std::fabs(Dot(a, b)), 1.0F);
    return 2.0F * std::acos(d);
}

Quaternionf Slerp(const Quaternionf& a, const Quaternionf& bIn, float t)
{
    Quaternionf b = bIn;
    float d = Dot(a, b);
    if (d < 0.0F)
    {
        // q and -q are the same rotation; flipping b takes the short way round.
        d = -d;
        b = -b;
    }
    if (d < 0.95F)
    {
        const float angle = std::acos(d);
        // d lies in [0, 0.95) here, so the angle is at least about 0.318 rad and the sine stays
        // well away from zero.
        const float invSin = 1.0F / std::sin(angle);
        return (a * std::sin((1.0F - t) * angle) + b * std::sin(t * angle)) * invSin;
    }
    // Nearly parallel: sin θ is too small to divide by; a normalised lerp is accurate here.
    const Quaternionf r = a + (b - a) * t;
    return r / Magnitude(r);
}

Quaternionf EulerToQuaternion(const Vector3f& v)
{
    const float hx = v.x * 0.5F, hy = v.y * 0.5F, hz = v.z * 0.5F;
    const Quaternionf qx(std::sin(hx), 0.0F, 0.0F, std::cos(hx));
    const Quaternionf qy(0.0F, std::sin(hy), 0.0F, std::cos(hy));
    const Quaternionf qz(0.0F, 0.0F, std::sin(hz), std::cos(hz));
    return (qy * qx) * qz;
}

Vector3f QuaternionToEuler(const Quaternionf& q)
{
    Matrix3x3f m;
    QuaternionToMatrix(q, m);
    Vector3f v;
    MatrixToEuler(m, v);
    return v;
}

// Writes nine elements only; the 4×4 caller fills the rest. A quarter turn about z, (0, 0, 0.7071,
// 0.7071), gives m00 = 0 and m10 = 1, so x turns onto y.
template <class M> static void QuaternionToMatrixT(const Quaternionf& q, M& m)
{
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    m.Get(0, 0) = 1.0F - 2.0F * (y * y + z * z);
    m.Get(1, 0) = 2.0F * (x * y + w * z);
    m.Get(2, 0) = 2.0F * (x * z - w * y);
    m.Get(0, 1) = 2.0F * (x * y - w * z);
    m.Get(1, 1) = 1.0F - 2.0F * (x * x + z * z);
    m.Get(2, 1) = 2.0F * (y * z + w * x);
    m.Get(0, 2) = 2.0F * (x * z + w * y);
    m.Get(1, 2) = 2.0F * (y * z - w * x);
    m.Get(2, 2) = 1.0F - 2.0F * (x * x + y * y);
}

void QuaternionToMatrix(const Quaternionf& q, Matrix3x3f& m)
{
    QuaternionToMatrixT(q, m);
}

void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& m)
{
    QuaternionToMatrixT(q, m);
    m.Get(3, 0) = m.Get(3, 1) = m.Get(3, 2) = 0.0F;
    m.Get(0, 3) = m.Get(1, 3) = m.Get(2, 3) = 0.0F;
    m.Get(3, 3) = 1.0F;
}

// Shoemake's method: from the trace when it is positive, else from the largest diagonal element.
template <class M> static void MatrixToQuaternionT(const M& m, Quaternionf& q)
{
    const float trace = m.Get(0, 0) + m.Get(1, 1) + m.Get(2, 2);
    if (trace > 0.0F)
    {
        // For a rotation trace + 1 is 4w², so root is 2w and s is 1/(4w); m21 − m12 is 4wx, which
        // s reduces to x.
        const float root = std::sqrt(trace + 1.0F);
        q.w = 0.5F * root;
        const float s = 0.5F / root;
        q.x = (m.Get(2, 1) - m.Get(1, 2)) * s;
        q.y = (m.Get(0, 2) - m.Get(2, 0)) * s;
        q.z = (m.Get(1, 0) - m.Get(0, 1)) * s;
    }
    else
    {
        static const int next[3] = {1, 2, 0};
        int i = 0;
        if (m.Get(1, 1) > m.Get(0, 0))
            i = 1;
        if (m.Get(2, 2) > m.Get(i, i))
            i = 2;
        const int j = next[i];
        const int k = next[j];
        // Starting from the largest diagonal keeps root at 1 or more for a rotation. A half turn
        // about x, diagonal (1, -1, -1), gives root 2, x = 1 and w = 0.
        const float root = std::sqrt(m.Get(i, i) - m.Get(j, j) - m.Get(k, k) + 1.0F);
        float* v = &q.x;
        v[i] = 0.5F * root;
        const float s = 0.5F / root;
        q.w = (m.Get(k, j) - m.Get(j, k)) * s;
        v[j] = (m.Get(j, i) + m.Get(i, j)) * s;
        v[k] = (m.Get(k, i) + m.Get(i, k)) * s;
    }
    q = q / Magnitude(q);
}

void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& q)
{
    MatrixToQuaternionT(m, q);
}

void MatrixToQuaternion(const Matrix4x4f& m, Quaternionf& q)
{
    MatrixToQuaternionT(m, q);
}

bool LookRotationToMatrix(const Vector3f& view, const Vector3f& up, Matrix3x3f* m)
{
    const float viewLength = Magnitude(view);
    if (viewLength < 0.00001F)
    {
        m->SetIdentity();
        return false;
    }
    const Vector3f z = view / viewLength;

    Vector3f x = Cross(up, z);
    const float xLength = Magnitude(x);
    // up is not normalised, so a very short up fails here as well as a parallel one.
    if (xLength < 0.00001F)
    {
        m->SetIdentity();
        return false;
    }
    x /= xLength;

    const Vector3f y = Cross(z, x);
    // Unlike the two exits above, this one leaves m unwritten.
    if (std::fabs(SqrMagnitude(y) - 1.0F) >= 0.000001F)
        return false;

    m->SetBasis(x, y, z);
    return true;
}

bool LookRotationToQuaternion(const Vector3f& view, const Vector3f& up, Quaternionf* q)
{
    Matrix3x3f m;
    if (!LookRotationToMatrix(view, up, &m))
        return false;
    MatrixToQuaternion(m, *q);
    return true;
}

// One turn is enough for the ranges asin and atan2 return: -π/2 becomes 3π/2. The 0.0001 margin
// leaves tiny negative angles alone instead of sending them to nearly 2π.
static float WrapAngleOnce(float a)
{
    const float twoPi = 2.0F * kPI;
    if (a < -0.0001F)
        return a + twoPi;
    if (a > twoPi - 0.0001F)
        return a - twoPi;
    return a;
}

bool MatrixToEuler(const Matrix3x3f& m, Vector3f& v)
{
    const float m12 = m.Get(1, 2);
    bool result;
    // m12 is -sin x. Beyond 0.999, x is within about 2.6° of vertical, where the elements used for
    // y and z shrink towards zero.
    if (m12 < 0.999F && m12 > -0.999F)
    {
        v.x = std::asin(-m12);
        v.y = std::atan2(m.Get(0, 2), m.Get(2, 2));
        v.z = std::atan2(m.Get(1, 0), m.Get(1, 1));
        result = true;
    }
    else if (m12 <= -0.999F)
    {
        // Gimbal lock looking straight down x: only the sum of y and z is defined; z is 0.
        v.x = kPI * 0.5F;
        // Here m01 = sin(y − z) and m00 = cos(y − z), so y = 50°, z = 20° comes back as y = 30°, z
        // = 0.
        v.y = std::atan2(m.Get(0, 1), m.Get(0, 0));
        v.z = 0.0F;
        result = false;
    }
    else
    {
        v.x = kPI * 1.5F;
        v.y = std::atan2(-m.Get(0, 1), m.Get(0, 0));
        v.z = 0.0F;
        result = false;
    }
    v.x = WrapAngleOnce(v.x);
    v.y = WrapAngleOnce(v.y);
    v.z = WrapAngleOnce(v.z);
    return result;
}

void EulerToMatrix(const Vector3f& v, Matrix3x3f& m)
{
    QuaternionToMatrix(EulerToQuaternion(v), m);
}
