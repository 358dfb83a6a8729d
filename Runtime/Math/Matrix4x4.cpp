/*
 * Builds, multiplies, inverts and classifies 4×4 float matrices and applies them to arrays of
 * vectors. The setters return the matrix so calls can be chained, while Scale and Translate extend
 * the transform already held. Full products go to the vector-unit routines; the affine product and
 * both inversions are scalar code. InvertMatrix4x4_Full takes a general matrix and
 * InvertMatrix4x4_General3D an affine one, and both write zeros and return false when they give
 * up.
 */
#include "Runtime/Math/Matrix4x4.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4_NEON64.h"

// Embeds m with no translation. The inverse of such a matrix embeds the inverse of m, which
// Matrix3x3f::Invert relies on.
Matrix4x4f::Matrix4x4f(const Matrix3x3f& m)
{
    for (int c = 0; c < 3; ++c)
    {
        for (int r = 0; r < 3; ++r)
            Get(r, c) = m.Get(r, c);
        Get(3, c) = 0.0F;
        Get(c, 3) = 0.0F;
    }
    Get(3, 3) = 1.0F;
}

Matrix4x4f& Matrix4x4f::SetIdentity()
{
    // Straight stores: every default-made matrix comes here, several times a draw.
    for (float& v : m_Data)
        v = 0.0F;
    m_Data[0] = m_Data[5] = m_Data[10] = m_Data[15] = 1.0F;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetZero()
{
    for (float& v : m_Data)
        v = 0.0F;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetScale(const Vector3f& s)
{
    SetIdentity();
    m_Data[0] = s.x;
    m_Data[5] = s.y;
    m_Data[10] = s.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::Scale(const Vector3f& s)
{
    // Multiplies by the scale on the right: the translation column stays, so points are scaled
    // before the transform already held.
    for (int r = 0; r < 4; ++r)
    {
        Get(r, 0) *= s.x;
        Get(r, 1) *= s.y;
        Get(r, 2) *= s.z;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslate(const Vector3f& t)
{
    SetIdentity();
    SetPosition(t);
    return *this;
}

Matrix4x4f& Matrix4x4f::Translate(const Vector3f& t)
{
    // Also a product on the right: the fourth column becomes the old matrix applied to (t, 1).
    // With a scale of 2 held, a move by 1 along x shifts the position by 2.
    for (int r = 0; r < 4; ++r)
        Get(r, 3) = Get(r, 3) + Get(r, 0) * t.x + Get(r, 1) * t.y + Get(r, 2) * t.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTR(const Vector3f& t, const Quaternionf& q)
{
    QuaternionToMatrix(q, *this);
    SetPosition(t);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRS(const Vector3f& t, const Quaternionf& q, const Vector3f& s)
{
    QuaternionToMatrix(q, *this);
    // Scaling the columns makes the scale act first on a point, then the rotation, then the
    // translation.
    for (int r = 0; r < 3; ++r)
    {
        Get(r, 0) *= s.x;
        Get(r, 1) *= s.y;
        Get(r, 2) *= s.z;
    }
    SetPosition(t);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRInverse(const Vector3f& t, const Quaternionf& q)
{
    // The inverse of rotate-then-translate is a move by -t followed by the inverse rotation. The
    // conjugate is that rotation only for a unit q, and Translate needs it in place first.
    QuaternionToMatrix(Conjugate(q), *this);
    Translate(-t);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetOrthoNormalBasisInverse(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    SetIdentity();
    for (int c = 0; c < 3; ++c)
    {
        Get(0, c) = x[c];
        Get(1, c) = y[c];
        Get(2, c) = z[c];
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPositionAndOrthoNormalBasis(const Vector3f& p, const Vector3f& x, const Vector3f& y,
                                                       const Vector3f& z)
{
    SetIdentity();
    for (int r = 0; r < 3; ++r)
    {
        Get(r, 0) = x[r];
        Get(r, 1) = y[r];
        Get(r, 2) = z[r];
    }
    SetPosition(p);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetFromToRotation(const Vector3f& from, const Vector3f& to)
{
    // Both vectors must have length 1, as the 3×3 version takes their dot product as a cosine.
    Matrix3x3f m;
    m.SetFromToRotation(from, to);
    *this = Matrix4x4f(m);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspective(float fovyDegrees, float aspect, float zNear, float zFar)
{
    // Half the field of view in radians, computed the way the script side documents it.
    const float halfAngle = ((fovyDegrees * 0.5F) / 360.0F * 2.0F) * kPI;
    // For 90 degrees the half angle is π/4 and the cotangent 1; an angle of 0 would divide by
    // zero.
    const float cotangent = std::cos(halfAngle) / std::sin(halfAngle);
    SetZero();
    m_Data[0] = cotangent / aspect;
    m_Data[5] = cotangent;
    // After the division by w = -z, depth runs from -1 at the near plane to 1 at the far plane.
    // Near 1 and far 3 give -2 here and -3 in m_Data[14]: z = -1 yields -1 / 1 and z = -3 yields 3
    // / 3.
    m_Data[10] = (zNear + zFar) / (zNear - zFar);
    m_Data[11] = -1.0F;
    m_Data[14] = 2.0F * zNear * zFar / (zNear - zFar);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspectiveCotan(float cotangent, float zNear, float zFar)
{
    SetZero();
    m_Data[0] = cotangent;
    m_Data[5] = cotangent;
    m_Data[10] = (zNear + zFar) / (zNear - zFar);
    m_Data[11] = -1.0F;
    m_Data[14] = 2.0F * zNear * zFar / (zNear - zFar);
    return *this;
}

// An off-centre view volume with its edges given on the near plane. Top comes before bottom here,
// the reverse of SetOrtho.
Matrix4x4f& Matrix4x4f::SetPerspective(float left, float right, float top, float bottom, float zNear, float zFar)
{
    SetZero();
    m_Data[0] = 2.0F * zNear / (right - left);
    m_Data[8] = (left + right) / (right - left);
    m_Data[5] = 2.0F * zNear / (top - bottom);
    m_Data[9] = (top + bottom) / (top - bottom);
    m_Data[10] = -(zNear + zFar) / (zFar - zNear);
    m_Data[14] = -2.0F * zFar * zNear / (zFar - zNear);
    m_Data[11] = -1.0F;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    SetZero();
    m_Data[0] = 2.0F / (right - left);
    // With left 0 and right 800 the scale is 0.0025 and this offset -1, so x runs from -1 to 1.
    m_Data[12] = -(left + right) / (right - left);
    m_Data[5] = 2.0F / (top - bottom);
    m_Data[13] = -(bottom + top) / (top - bottom);
    m_Data[10] = -2.0F / (zFar - zNear);
    m_Data[14] = -(zNear + zFar) / (zFar - zNear);
    m_Data[15] = 1.0F;
    return *this;
}

Matrix4x4f& Matrix4x4f::Transpose()
{
    // Only pairs above the diagonal are visited; a full loop would swap each pair twice and change
    // nothing.
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
            std::swap(Get(r, c), Get(c, r));
    return *this;
}

double Matrix4x4f::GetDeterminant() const
{
    // Products are formed in double to lose less precision than in float.
    auto e = [this](int r, int c) { return static_cast<double>(Get(r, c)); };
    // Laplace expansion along the first row with 2×2 minors of the lower two rows.
    const double s0 = e(2, 0) * e(3, 1) - e(2, 1) * e(3, 0);
    const double s1 = e(2, 0) * e(3, 2) - e(2, 2) * e(3, 0);
    const double s2 = e(2, 0) * e(3, 3) - e(2, 3) * e(3, 0);
    const double s3 = e(2, 1) * e(3, 2) - e(2, 2) * e(3, 1);
    const double s4 = e(2, 1) * e(3, 3) - e(2, 3) * e(3, 1);
    const double s5 = e(2, 2) * e(3, 3) - e(2, 3) * e(3, 2);
    // Each c value joins row 1 with the minors that skip its own column; c0 uses columns 1, 2 and
    // 3.
    const double c0 = e(1, 1) * s5 - e(1, 2) * s4 + e(1, 3) * s3;
    const double c1 = e(1, 0) * s5 - e(1, 2) * s2 + e(1, 3) * s1;
    const double c2 = e(1, 0) * s4 - e(1, 1) * s2 + e(1, 3) * s0;
    const double c3 = e(1, 0) * s3 - e(1, 1) * s1 + e(1, 2) * s0;
    return e(0, 0) * c0 - e(0, 1) * c1 + e(0, 2) * c2 - e(0, 3) * c3;
}

bool Matrix4x4f::IsIdentity(float epsilon) const
{
    for (int i = 0; i < 16; ++i)
    {
        const float expected = (i % 5 == 0) ? 1.0F : 0.0F;
        // The negated less-than makes a NaN element fail the test.
        if (!(std::fabs(m_Data[i] - expected) < epsilon))
            return false;
    }
    return true;
}

Matrix4x4f& Matrix4x4f::Invert_Full()
{
    // The success flag is dropped; a singular matrix shows only as all zeros.
    InvertMatrix4x4_Full(m_Data, m_Data);
    return *this;
}

Matrix4x4f& Matrix4x4f::operator*=(const Matrix4x4f& o)
{
    // Computes this * o with the output over the left input, so the routine called must allow that
    // overlap.
    MultiplyMatrices4x4(this, &o, this);
    return *this;
}

bool Matrix4x4f::PerspectiveMultiplyPoint3(const Vector3f& v, Vector3f& out) const
{
    const Vector4f r = MultiplyVector4(Vector4f(v, 1.0F));
    // A w closer to zero than this, or a NaN w, gives the zero vector and false. A negative w
    // still divides and returns true.
    if (std::fabs(r.w) > 1.0e-7F)
    {
        out = Vector3f(r.x, r.y, r.z) / r.w;
        return true;
    }
    out = Vector3f::zero;
    return false;
}

bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon)
{
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a[i] - b[i]) < epsilon))
            return false;
    return true;
}

void MultiplyMatrices4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out)
{
    MultiplyMatrices4x4_NEON(a, b, out);
}

void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, size_t count)
{
    // The vector-unit routines take an int count of at least one.
    while (count > 0)
    {
        // The cut to 1073741824 keeps n within int; the pointers then move on by n, and a count of
        // 0 makes no call.
        const int n = static_cast<int>(std::min<size_t>(count, 1u << 30));
        MultiplyMatrixArray4x4_NEON(a, b, out, n);
        a += n;
        b += n;
        out += n;
        count -= n;
    }
}

void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out,
                                    size_t count)
{
    while (count > 0)
    {
        const int n = static_cast<int>(std::min<size_t>(count, 1u << 30));
        // base is not advanced: each chunk uses the same matrix.
        MultiplyMatrixArrayWithBase4x4_NEON(base, a, b, out, n);
        a += n;
        b += n;
        out += n;
        count -= n;
    }
}

// Affine product: the bottom rows of a and b are taken as 0, 0, 0, 1 without being read. The
// result is built in a local, so out may be a or b.
void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    Matrix4x4f r;
    for (int row = 0; row < 3; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            float v = a.Get(row, 0) * b.Get(0, col) + a.Get(row, 1) * b.Get(1, col) + a.Get(row, 2) * b.Get(2, col);
            if (col == 3)
                v += a.Get(row, 3);
            r.Get(row, col) = v;
        }
    }
    r.Get(3, 0) = 0.0F;
    r.Get(3, 1) = 0.0F;
    r.Get(3, 2) = 0.0F;
    r.Get(3, 3) = 1.0F;
    out = r;
}

// Gaussian elimination on a copy, so in and out may be the same array. Row exchanges swap
// pointers, not floats.
bool InvertMatrix4x4_Full(const float* in, float* out)
{
    // Augmented rows [M | I]; row r holds matrix row r.
    float rows[4][8];
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            rows[r][c] = in[r + c * 4];
            rows[r][c + 4] = (r == c) ? 1.0F : 0.0F;
        }
    }
    float* row[4] = {rows[0], rows[1], rows[2], rows[3]};

    auto fail = [out]() {
        for (int i = 0; i < 16; ++i)
            out[i] = 0.0F;
        return false;
    };

    // Forward elimination with partial pivoting.
    for (int p = 0; p < 4; ++p)
    {
        // One bottom-up pass brings the largest remaining entry of column p to row p.
        for (int r = 3; r > p; --r)
            if (std::fabs(row[r][p]) > std::fabs(row[r - 1][p]))
                std::swap(row[r], row[r - 1]);
        // Only an exact zero counts as singular; a nearly singular matrix passes and can give very
        // large values.
        if (row[p][p] == 0.0F)
            return fail();

        for (int r = p + 1; r < 4; ++r)
        {
            const float m = row[r][p] / row[p][p];
            // Starts right of the pivot: column p of the lower rows is not read again, so its old
            // values can stay.
            for (int c = p + 1; c < 4; ++c)
                row[r][c] -= m * row[p][c];
            for (int c = 4; c < 8; ++c)
            {
                const float s = row[p][c];
                if (s != 0.0F)
                    row[r][c] -= m * s;
            }
        }
    }

    // Back substitution, normalising each row by its pivot.
    for (int p = 3; p >= 0; --p)
    {
        const float s = 1.0F / row[p][p];
        for (int c = 4; c < 8; ++c)
        {
            float v = row[p][c];
            // Later rows first: row 3 is subtracted before row 2, and so on.
            for (int k = 3; k > p; --k)
                v -= row[k][c] * row[p][k];
            row[p][c] = v * s;
        }
    }

    // The right half moved with its row during pivoting, so row[r] is row r of the inverse without
    // reordering.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[r + c * 4] = row[r][c + 4];
    return true;
}

// Inverts an affine matrix by cofactors. The input's bottom row is not used and the result's is 0,
// 0, 0, 1, so a projection matrix needs InvertMatrix4x4_Full. Working from a copy lets out be
// inPtr.
bool InvertMatrix4x4_General3D(const float* inPtr, float* out)
{
    float in[16];
    std::memcpy(in, inPtr, sizeof in);
    auto m = [&in](int r, int c) { return in[r + c * 4]; };

    // Summing the positive and the negative triple products separately loses less precision.
    float pos = 0.0F;
    float neg = 0.0F;
    auto accumulate = [&pos, &neg](float t) {
        if (t >= 0.0F)
            pos += t;
        else
            neg += t;
    };
    accumulate(m(0, 0) * m(1, 1) * m(2, 2));
    accumulate(m(1, 0) * m(2, 1) * m(0, 2));
    accumulate(m(2, 0) * m(0, 1) * m(1, 2));
    accumulate(-m(2, 0) * m(1, 1) * m(0, 2));
    accumulate(-m(1, 0) * m(0, 1) * m(2, 2));
    accumulate(-m(0, 0) * m(2, 1) * m(1, 2));
    float det = pos + neg;

    const float detSquared = det * det;
    // Squaring removes the sign, so mirrored matrices are judged alike. The limit is a determinant
    // of about 3.2e-13: a uniform scale of 0.0001 (1e-12) passes, 0.00005 (1.25e-13) fails.
    if (static_cast<double>(detSquared) < 1e-25)
    {
        for (int i = 0; i < 16; ++i)
            out[i] = 0.0F;
        return false;
    }

    det = 1.0F / det;
    auto o = [out](int r, int c) -> float& { return out[r + c * 4]; };
    o(0, 0) = (m(1, 1) * m(2, 2) - m(2, 1) * m(1, 2)) * det;
    o(0, 1) = -(m(0, 1) * m(2, 2) - m(2, 1) * m(0, 2)) * det;
    o(0, 2) = (m(0, 1) * m(1, 2) - m(1, 1) * m(0, 2)) * det;
    o(1, 0) = -(m(1, 0) * m(2, 2) - m(2, 0) * m(1, 2)) * det;
    o(1, 1) = (m(0, 0) * m(2, 2) - m(2, 0) * m(0, 2)) * det;
    o(1, 2) = -(m(0, 0) * m(1, 2) - m(1, 0) * m(0, 2)) * det;
    o(2, 0) = (m(1, 0) * m(2, 1) - m(2, 0) * m(1, 1)) * det;
    o(2, 1) = -(m(0, 0) * m(2, 1) - m(2, 0) * m(0, 1)) * det;
    o(2, 2) = (m(0, 0) * m(1, 1) - m(1, 0) * m(0, 1)) * det;

    // The new translation is the inverse 3×3 applied to the old one, negated, so it has to follow
    // the nine elements above.
    for (int r = 0; r < 3; ++r)
        o(r, 3) = -(o(r, 0) * m(0, 3) + o(r, 1) * m(1, 3) + o(r, 2) * m(2, 3));
    o(3, 0) = 0.0F;
    o(3, 1) = 0.0F;
    o(3, 2) = 0.0F;
    o(3, 3) = 1.0F;
    return true;
}

TransformType ComputeTransformType(const Matrix4x4f& m, float& uniformScale, float epsilon)
{
    uniformScale = 1.0F;
    // Only axis lengths are compared, so a mirrored matrix with axes of length 1 counts as
    // NoScale.
    const float sx = Magnitude(m.GetAxisX());
    const float sy = Magnitude(m.GetAxisY());
    const float sz = Magnitude(m.GetAxisZ());
    const double minScale = std::min(sx, std::min(sy, sz));
    const double maxScale = std::max(sx, std::max(sy, sz));
    const double eps = epsilon;

    if (minScale >= 1.0 - eps && maxScale <= 1.0 + eps)
        return TransformType::NoScale;
    // A zero-length axis skips the division and ends as NonUniformScale. Lengths 2, 2, 2 report a
    // scale of 2; lengths 1, 2, 1 are non-uniform and leave uniformScale at 1.
    if (minScale != 0.0 && maxScale / minScale < 1.0 + eps)
    {
        uniformScale = static_cast<float>(minScale);
        return TransformType::UniformScale;
    }
    return TransformType::NonUniformScale;
}

void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = m.MultiplyVector3(in[i]);
}

void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = m.MultiplyPoint3(in[i]);
}

void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out, size_t outStride,
                        int count)
{
    // Strides are in bytes, so vectors can sit inside larger vertices: a stride of 24 reads
    // offsets 0, 24, 48.
    const unsigned char* src = reinterpret_cast<const unsigned char*>(in);
    unsigned char* dst = reinterpret_cast<unsigned char*>(out);
    for (int i = 0; i < count; ++i, src += inStride, dst += outStride)
    {
        Vector3f v;
        std::memcpy(&v, src, sizeof v);
        v = m.MultiplyVector3(v);
        std::memcpy(dst, &v, sizeof v);
    }
}

void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out, size_t outStride,
                        int count)
{
    const unsigned char* src = reinterpret_cast<const unsigned char*>(in);
    unsigned char* dst = reinterpret_cast<unsigned char*>(out);
    for (int i = 0; i < count; ++i, src += inStride, dst += outStride)
    {
        Vector3f v;
        // memcpy needs no alignment, and the vector is read whole before its result is written.
        std::memcpy(&v, src, sizeof v);
        v = m.MultiplyPoint3(v);
        std::memcpy(dst, &v, sizeof v);
    }
}
