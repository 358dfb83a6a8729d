/*
 * Checks matrices and colours against values worked out by hand, against a second routine for the
 * same job, or against a reference product. Inverses are multiplied back to the identity within a
 * tolerance. The array products are compared byte by byte with a chain of std::fma calls, so there
 * a single different rounding fails. Matrices are stored column by column, so element [r + 4 * c]
 * is row r, column c, while MatrixFromRows takes them as written on paper.
 */
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Matrix4x4_NEON64.h"
#include "tests/Runtime/Math/MathTestUtil.h"

namespace
{
// Records the fields a Transfer method visits: name and byte offset in the object.
struct RecordingTransfer
{
    // Must point at the visited object before Transfer is called, because the offsets are measured
    // from it.
    const void* base = nullptr;
    std::vector<std::pair<std::string, long>> fields;
    // Runs parallel to fields: entry i holds the flags of field i.
    std::vector<unsigned> metaFlags;
    // Starts at 1, so a Transfer that never calls SetVersion can be told from one that sets 2.
    int version = 1;

    template <class T> void Transfer(T& value, const char* name, unsigned flags = 0)
    {
        // The offset also shows that the field itself was visited: a temporary copy would lie
        // somewhere else and give a different number.
        fields.emplace_back(name, reinterpret_cast<const char*>(&value) - static_cast<const char*>(base));
        metaFlags.push_back(flags);
    }
    void SetVersion(int v) { version = v; }
};

// Writes the visited floats / words into a flat stream, or reads them back.
struct StreamTransfer
{
    // Chooses the direction: false appends to bytes, true consumes them from readPos on.
    bool reading = false;
    std::vector<unsigned char> bytes;
    size_t readPos = 0;

    template <class T> void Transfer(T& value, const char*, unsigned = 0)
    {
        if (reading)
        {
            // Copied with memcpy because readPos need not be aligned for the type.
            std::memcpy(&value, bytes.data() + readPos, sizeof value);
            readPos += sizeof value;
        }
        else
        {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(&value);
            bytes.insert(bytes.end(), p, p + sizeof value);
        }
    }
    void SetVersion(int) {}
};
} // namespace

TEST(Matrix4x4Serialization, WritesRowByRowSoTheStreamIsTheTranspose)
{
    Matrix4x4f m;
    RecordingTransfer t;
    t.base = &m;
    m.Transfer(t);
    ASSERT_EQ(16u, t.fields.size());
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            // The stream position counts along rows, r * 4 + c, while the expected offset counts
            // down columns, r + 4 * c. The two agree only on the diagonal.
            const auto& field = t.fields[r * 4 + c];
            EXPECT_EQ("e" + std::to_string(r) + std::to_string(c), field.first);
            EXPECT_EQ(static_cast<long>((r + 4 * c) * sizeof(float)), field.second) << field.first;
        }
    }
    EXPECT_EQ("e01", t.fields[1].first);
    EXPECT_EQ(4 * 4, t.fields[1].second); // memory index 4
    EXPECT_EQ("e10", t.fields[4].first);
    EXPECT_EQ(1 * 4, t.fields[4].second); // memory index 1
}

TEST(ColorSerialization, RGBA32IsOneLittleEndianWordWithVersion2)
{
    // Four different bytes, so swapped channels cannot go unnoticed. Red is the lowest byte of the
    // word, which puts it first in the stream.
    ColorRGBA32 c(0x11, 0x22, 0x33, 0x44);
    StreamTransfer w;
    c.Transfer(w);
    const std::vector<unsigned char> expected = {0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(expected, w.bytes);
    EXPECT_EQ(0x44332211u, c.GetUInt32());

    StreamTransfer r;
    r.reading = true;
    r.bytes = {0xAA, 0xBB, 0xCC, 0xDD};
    ColorRGBA32 read;
    read.Transfer(r);
    EXPECT_EQ(ColorRGBA32(0xAA, 0xBB, 0xCC, 0xDD), read);

    RecordingTransfer rec;
    rec.base = &c;
    c.Transfer(rec);
    EXPECT_EQ(2, rec.version);
    ASSERT_EQ(1u, rec.fields.size());
    EXPECT_EQ("rgba", rec.fields[0].first);
    EXPECT_EQ(0, rec.fields[0].second); // visited in place
    EXPECT_EQ(1u, rec.metaFlags[0]);

    // The float colour is visited as four separate fields, unlike the packed word, so alpha is
    // field 3 at byte 12.
    ColorRGBAf f(1, 2, 3, 4);
    RecordingTransfer recf;
    recf.base = &f;
    f.Transfer(recf);
    ASSERT_EQ(4u, recf.fields.size());
    EXPECT_EQ("a", recf.fields[3].first);
    EXPECT_EQ(12, recf.fields[3].second);
    EXPECT_EQ(1u, recf.metaFlags[3]);
}

TEST(InvertMatrix4x4Full, SingularGivesFalseAndZeros)
{
    Matrix4x4f zero;
    zero.SetZero();
    // Filled with 7 first, so the zeros checked below must have been written by the failing call.
    float out[16];
    for (float& v : out)
        v = 7.0F;
    EXPECT_FALSE(InvertMatrix4x4_Full(zero.GetPtr(), out));
    for (float v : out)
        EXPECT_EQ(0.0F, v);

    // Two equal rows.
    Matrix4x4f rankDeficient = MatrixFromRows({1, 2, 3, 4, 1, 2, 3, 4, 0, 1, 0, 0, 0, 0, 1, 1});
    Matrix4x4f o;
    EXPECT_FALSE(InvertMatrix4x4_Full(rankDeficient.GetPtr(), o.GetPtr()));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(0.0F, o[i]);
}

TEST(InvertMatrix4x4Full, PivotingHandlesZeroInTheCorner)
{
    struct Case
    {
        const char* name;
        Matrix4x4f m;
    };
    // With a zero in the corner, elimination without row swaps would divide by zero at its first
    // step. The second matrix has nothing on its diagonal and needs a swap at several steps.
    const Case cases[] = {
        {"zero at (0,0)", MatrixFromRows({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})},
        {"zeros on the whole diagonal", MatrixFromRows({0, 2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 5, 0, 0, 0})},
        {"general", MatrixFromRows({2, -1, 0, 3, 1, 4, -2, 0, 0, 3, 5, -1, 1, 0, 2, 6})},
        {"projection", Matrix4x4f().SetPerspective(60.0F, 1.5F, 0.3F, 1000.0F)},
    };
    for (const Case& c : cases)
    {
        Matrix4x4f inv;
        ASSERT_TRUE(InvertMatrix4x4_Full(c.m.GetPtr(), inv.GetPtr())) << c.name;
        // Multiplied from both sides, so an error that shows in just one order is caught too.
        ExpectMatrixNear(Matrix4x4f::identity, c.m * inv, 1e-4F, c.name);
        ExpectMatrixNear(Matrix4x4f::identity, inv * c.m, 1e-4F, c.name);

        // In place gives the same bits.
        Matrix4x4f inPlace = c.m;
        // Input and output are the same memory, so the routine must be done reading an element
        // before it overwrites it.
        ASSERT_TRUE(InvertMatrix4x4_Full(inPlace.GetPtr(), inPlace.GetPtr())) << c.name;
        EXPECT_EQ(0, std::memcmp(inPlace.GetPtr(), inv.GetPtr(), sizeof inv.m_Data)) << c.name;
    }
}

TEST(InvertMatrix4x4, RandomAffineMatricesAgree)
{
    // The fixed seed repeats the same matrices from run to run, so the index printed on failure
    // leads back to the case.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(-1.0F, 1.0F);
    for (int i = 0; i < 200; ++i)
    {
        Matrix4x4f m;
        // Scales lie between 0.2 and 3.2 in size, so the determinant stays at least about 0.008
        // away from zero. The third one is negative, which also covers mirrored matrices.
        m.SetTRS(Vector3f(unit(rng) * 10, unit(rng) * 10, unit(rng) * 10),
                 NormalizeSafe(Quaternionf(unit(rng), unit(rng), unit(rng), unit(rng))),
                 Vector3f(0.2F + std::fabs(unit(rng)) * 3, 0.2F + std::fabs(unit(rng)) * 3,
                          -0.2F - std::fabs(unit(rng)) * 3));
        Matrix4x4f full, affine;
        ASSERT_TRUE(InvertMatrix4x4_Full(m.GetPtr(), full.GetPtr())) << i;
        ASSERT_TRUE(InvertMatrix4x4_General3D(m.GetPtr(), affine.GetPtr())) << i;
        // A scale of 0.2 gives factors of 5 in the inverse, and these multiply translations of up
        // to 10 per axis. Rounding errors are therefore larger here than in the product with m,
        // which is close to 1.
        ExpectMatrixNear(full, affine, 1e-3F, "full vs affine");
        ExpectMatrixNear(Matrix4x4f::identity, m * full, 1e-4F, "m × inverse");
    }
}

TEST(InvertMatrix4x4General3D, AffineInverseAndTinyScaleRefused)
{
    Matrix4x4f m;
    m.SetTRS(Vector3f(1, -2, 3), Normalize(Quaternionf(0.1F, 0.7F, -0.2F, 0.6F)), Vector3f(2, 0.5F, 3));
    Matrix4x4f inv;
    ASSERT_TRUE(InvertMatrix4x4_General3D(m.GetPtr(), inv.GetPtr()));
    ExpectMatrixNear(Matrix4x4f::identity, m * inv, 1e-5F);
    // Elements 3 and 15 belong to the bottom row. They are compared exactly, since an affine
    // inverse has 0 and 1 there without any rounding.
    EXPECT_EQ(0.0F, inv[3]);
    EXPECT_EQ(1.0F, inv[15]);

    // Agrees with the general inverse.
    Matrix4x4f full;
    ASSERT_TRUE(InvertMatrix4x4_Full(m.GetPtr(), full.GetPtr()));
    ExpectMatrixNear(full, inv, 1e-5F);

    // det = 1e-27, det² underflows below 1e-25.
    Matrix4x4f tiny;
    tiny.SetScale(Vector3f(1e-9F, 1e-9F, 1e-9F));
    Matrix4x4f out;
    // Starts as the identity, so the zeros below show that a refused inversion still overwrites
    // its output.
    out.SetIdentity();
    EXPECT_FALSE(InvertMatrix4x4_General3D(tiny.GetPtr(), out.GetPtr()));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(0.0F, out[i]);
}

TEST(Matrix3x3, InvertSingularBecomesZeroAndInvertTransposeSwaps)
{
    // The second triple is twice the first, so the determinant is 0 whether the triples are taken
    // as rows or as columns.
    Matrix3x3f singular(1, 2, 3, 2, 4, 6, 0, 1, 0);
    EXPECT_FALSE(singular.Invert());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(0.0F, singular[i]);

    // The determinant is 2 * 12 + 1 = 25. The matrix is not symmetric, so a missing transpose
    // below would show.
    const Matrix3x3f m(2, 1, 0, 0, 3, 1, 1, 0, 4);
    Matrix3x3f inv = m;
    ASSERT_TRUE(inv.Invert());
    const Matrix3x3f product = m * inv;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(r == c ? 1.0F : 0.0F, product.Get(r, c), 1e-6F);

    Matrix3x3f invT = m;
    ASSERT_TRUE(invT.InvertTranspose());
    // Compared exactly: the transposed inverse must hold the same floats as the plain one, only in
    // swapped places.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(inv.Get(r, c), invT.Get(c, r));
}

TEST(ComputeTransformType, ScaleClassification)
{
    struct Case
    {
        Vector3f scale;
        float epsilon;
        TransformType expected;
        float uniformScale;
    };
    // The reported factor is 1 unless the scale is uniform. Three equal zeros still count as
    // non-uniform, and (-3, 3, 3) comes out as uniform 3, so the result does not reveal mirroring.
    // The third case differs from 1 by 0.00001, which is within its wider tolerance of 0.0001.
    const Case cases[] = {
        {Vector3f(1, 1, 1), 1e-5F, TransformType::NoScale, 1.0F},
        {Vector3f(2, 2, 2), 1e-5F, TransformType::UniformScale, 2.0F},
        {Vector3f(1, 1, 1.00001F), 1e-4F, TransformType::NoScale, 1.0F},
        {Vector3f(1, 2, 1), 1e-5F, TransformType::NonUniformScale, 1.0F},
        {Vector3f(0, 1, 1), 1e-5F, TransformType::NonUniformScale, 1.0F},
        {Vector3f(0, 0, 0), 1e-5F, TransformType::NonUniformScale, 1.0F},
        {Vector3f(-3, 3, 3), 1e-5F, TransformType::UniformScale, 3.0F},
    };
    for (const Case& c : cases)
    {
        Matrix4x4f m;
        // The rotation spreads each scale over a whole column, so it cannot simply be read off the
        // diagonal.
        m.SetTRS(Vector3f(5, 6, 7), EulerToQuaternion(Vector3f(0.3F, 1.1F, -0.4F)), c.scale);
        // No case expects -1, so this shows whether the factor was written, also when the scale is
        // not uniform.
        float uniform = -1.0F;
        const TransformType t = ComputeTransformType(m, uniform, c.epsilon);
        EXPECT_EQ(int(c.expected), int(t)) << c.scale.x << "," << c.scale.y << "," << c.scale.z;
        EXPECT_NEAR(c.uniformScale, uniform, 1e-5F) << c.scale.x << "," << c.scale.y << "," << c.scale.z;
    }
}

TEST(Matrix4x4, ProjectionsFollowTheirFormulas)
{
    Matrix4x4f p;
    // Half of 90 degrees has a cotangent of 1, which gives both diagonal terms. With near 1 and
    // far 10 the depth terms are -(10 + 1) / 9 and -(2 * 10 * 1) / 9.
    p.SetPerspective(90.0F, 1.0F, 1.0F, 10.0F);
    EXPECT_NEAR(1.0F, p.Get(0, 0), 1e-6F);
    EXPECT_NEAR(1.0F, p.Get(1, 1), 1e-6F);
    EXPECT_FLOAT_EQ(-11.0F / 9.0F, p.Get(2, 2));
    EXPECT_FLOAT_EQ(-20.0F / 9.0F, p.Get(2, 3));
    // The output w is -z, so visible points have negative z.
    EXPECT_EQ(-1.0F, p.Get(3, 2));
    EXPECT_EQ(0.0F, p.Get(3, 3));

    Matrix4x4f cot;
    // Takes the cotangent of the half angle directly; 1 stands for the same 90 degrees.
    cot.SetPerspectiveCotan(1.0F, 1.0F, 10.0F);
    ExpectMatrixNear(p, cot, 1e-6F);

    // Off-centre: top is the third argument, bottom the fourth.
    Matrix4x4f off;
    off.SetPerspective(-1.0F, 3.0F, 2.0F, -1.0F, 1.0F, 5.0F);
    // Width is 3 - (-1) = 4 and height 2 - (-1) = 3, so the scales are 2 / 4 and 2 / 3, and the
    // off-centre terms (3 - 1) / 4 and (2 - 1) / 3. Swapping top and bottom would flip the sign of
    // elements 5 and 9.
    EXPECT_FLOAT_EQ(0.5F, off[0]);
    EXPECT_FLOAT_EQ(0.5F, off[8]);
    EXPECT_FLOAT_EQ(2.0F / 3.0F, off[5]);
    EXPECT_FLOAT_EQ(1.0F / 3.0F, off[9]);
    EXPECT_FLOAT_EQ(-1.5F, off[10]);
    EXPECT_FLOAT_EQ(-2.5F, off[14]);

    Matrix4x4f o;
    o.SetOrtho(-2.0F, 4.0F, -1.0F, 3.0F, 0.5F, 10.5F);
    // Near and far are distances along negative z: the near corner at z = -0.5 maps to -1, the far
    // one at z = -10.5 to +1.
    ExpectVecNear(Vector3f(-1, -1, -1), o.MultiplyPoint3(Vector3f(-2, -1, -0.5F)), 1e-6F);
    ExpectVecNear(Vector3f(1, 1, 1), o.MultiplyPoint3(Vector3f(4, 3, -10.5F)), 1e-6F);
    EXPECT_EQ(1.0F, o[15]);
}

TEST(Matrix4x4, ComposeTranslateScaleAndInverseTR)
{
    const Vector3f t(1, 2, 3);
    const Quaternionf q = Normalize(Quaternionf(0.2F, -0.3F, 0.5F, 0.8F));
    const Vector3f s(2, 3, 4);

    Matrix4x4f trs;
    trs.SetTRS(t, q, s);
    Matrix4x4f composed;
    composed.SetTR(t, q);
    // Scale multiplies on the right, so it acts on a point before the rotation and translation
    // already in the matrix.
    composed.Scale(s);
    ExpectMatrixNear(trs, composed, 1e-6F);

    const Vector3f p(0.5F, -1.5F, 2.0F);
    ExpectVecNear(t + RotateVectorByQuat(q, Scale(s, p)), trs.MultiplyPoint3(p), 1e-5F);
    EXPECT_EQ(0.0F, trs[3]);
    EXPECT_EQ(1.0F, trs[15]);

    Matrix4x4f tr, trInv;
    tr.SetTR(t, q);
    // Takes the same translation and rotation as SetTR, not negated ones.
    trInv.SetTRInverse(t, q);
    ExpectMatrixNear(Matrix4x4f::identity, tr * trInv, 1e-5F);

    // Translate is a right multiplication by T(t).
    Matrix4x4f translated = trs;
    translated.Translate(Vector3f(-1, 2, 0.5F));
    Matrix4x4f tm;
    tm.SetTranslate(Vector3f(-1, 2, 0.5F));
    ExpectMatrixNear(trs * tm, translated, 1e-5F);

    Matrix4x4f basis;
    // The three axes become the columns. (1, 2, 3) turns into 1 * y + 2 * z + 3 * x = (3, 1, 2),
    // and adding t gives (4, 3, 5).
    basis.SetPositionAndOrthoNormalBasis(t, Vector3f::yAxis, Vector3f::zAxis, Vector3f::xAxis);
    Matrix4x4f basisInv;
    basisInv.SetOrthoNormalBasisInverse(Vector3f::yAxis, Vector3f::zAxis, Vector3f::xAxis);
    // The inverse takes the dot product with each axis in turn, which picks y, z and x: (2, 3, 1).
    ExpectVecNear(Vector3f(2, 3, 1), basisInv.MultiplyVector3(Vector3f(1, 2, 3)), 0.0F);
    ExpectVecNear(Vector3f(4, 3, 5), basis.MultiplyPoint3(Vector3f(1, 2, 3)), 0.0F);
}

TEST(Matrix4x4, DeterminantIdentityAndAffineProduct)
{
    Matrix4x4f m;
    m.SetTRS(Vector3f(1, 2, 3), EulerToQuaternion(Vector3f(0.1F, 0.2F, 0.3F)), Vector3f(2, 3, 4));
    // A rotation has determinant 1, so only the scales count: 2 * 3 * 4.
    EXPECT_NEAR(24.0, m.GetDeterminant(), 1e-4);

    EXPECT_TRUE(Matrix4x4f::identity.IsIdentity(1e-5F));
    Matrix4x4f almost;
    // This element is as large as the tolerance itself, and the matrix must still be refused.
    almost.Get(0, 1) = 0.00001F;
    EXPECT_FALSE(almost.IsIdentity(1e-5F));

    Matrix4x4f b;
    b.SetTRS(Vector3f(-4, 0, 1), EulerToQuaternion(Vector3f(1.0F, -0.5F, 0.25F)), Vector3f(1, 1, 2));
    Matrix4x4f affine;
    // The shorter product agrees with the full one only because both matrices have the bottom row
    // 0, 0, 0, 1.
    MultiplyMatrices3x4(m, b, affine);
    ExpectMatrixNear(m * b, affine, 1e-5F);

    Matrix4x4f t = m;
    t.Transpose();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(m.Get(r, c), t.Get(c, r));

    const Vector3f in[3] = {Vector3f(1, 0, 0), Vector3f(0, 2, 0), Vector3f(1, 1, 1)};
    Vector3f points[3], dirs[3];
    TransformPoints3x4(m, in, points, 3);
    TransformPoints3x3(m, in, dirs, 3);
    for (int i = 0; i < 3; ++i)
    {
        // A tolerance of zero requires the array versions to give the same values as the single
        // calls. Points take the translation along, directions do not.
        ExpectVecNear(m.MultiplyPoint3(in[i]), points[i], 0.0F);
        ExpectVecNear(m.MultiplyVector3(in[i]), dirs[i], 0.0F);
    }

    // Strided form on interleaved (position, uv) records.
    struct Vertex
    {
        Vector3f position;
        float u, v;
    };
    Vertex verts[3] = {{in[0], 1, 2}, {in[1], 3, 4}, {in[2], 5, 6}};
    // Zeroed beforehand, so the check on u below shows that only the positions are written.
    Vertex outVerts[3] = {};
    TransformPoints3x4(m, &verts[0].position, sizeof(Vertex), &outVerts[0].position, sizeof(Vertex), 3);
    for (int i = 0; i < 3; ++i)
    {
        ExpectVecNear(points[i], outVerts[i].position, 0.0F);
        EXPECT_EQ(0.0F, outVerts[i].u);
    }
}

namespace
{
// An independent statement of the column product: column c of a×b as a fused chain.
Matrix4x4f ReferenceFmaProduct(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f r;
    // The order of the chain is part of the expected result. The first term is a plain, rounded
    // product, and each fma adds the next one with a single rounding; starting from another term
    // could change the last bits.
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r.Get(row, c) = std::fma(a.Get(row, 3), b.Get(3, c),
                                     std::fma(a.Get(row, 2), b.Get(2, c),
                                              std::fma(a.Get(row, 1), b.Get(1, c), a.Get(row, 0) * b.Get(0, c))));
    return r;
}

Matrix4x4f TestMatrix(int i)
{
    Matrix4x4f m;
    // Translation, angles and the first scale all depend on i, so different indices give different
    // matrices and a mixed-up index in an array routine shows.
    m.SetTRS(Vector3f(0.1F * i, -0.3F * i, 1.7F), EulerToQuaternion(Vector3f(0.37F * i, 0.11F + i, -0.23F * i)),
             Vector3f(1.0F + 0.1F * i, 0.9F, 1.3F));
    m[3] = 0.01F * i; // a non-affine bottom row exercises all four terms
    return m;
}
} // namespace

TEST(MatrixArrays, FusedColumnProductIsBitExact)
{
    const Matrix4x4f a = TestMatrix(3), b = TestMatrix(5);
    Matrix4x4f out;
    MultiplyMatrices4x4_NEON(&a, &b, &out);
    const Matrix4x4f expected = ReferenceFmaProduct(a, b);
    // Comparing bytes is stricter than comparing floats: it even tells 0 from -0.
    EXPECT_EQ(0, std::memcmp(expected.GetPtr(), out.GetPtr(), sizeof out.m_Data));

    Matrix4x4f viaOperator = a;
    viaOperator *= b;
    // The operator has to round in the same fused way, or its last bits would differ.
    EXPECT_EQ(0, std::memcmp(expected.GetPtr(), viaOperator.GetPtr(), sizeof out.m_Data));

    Matrix4x4f transposed;
    TransposeMatrix4x4_NEON(&a, &transposed);
    Matrix4x4f t2 = a;
    t2.Transpose();
    EXPECT_EQ(0, std::memcmp(t2.GetPtr(), transposed.GetPtr(), sizeof out.m_Data));

    Matrix4x4f copy;
    CopyMatrix_NEON(a.GetPtr(), copy.GetPtr());
    EXPECT_EQ(0, std::memcmp(a.GetPtr(), copy.GetPtr(), sizeof out.m_Data));
}

TEST(MatrixArrays, InPlaceArraysMatchSeparateOutput)
{
    // 7 is a multiple of neither 2 nor 4, so a loop that handles several matrices at once is left
    // with a remainder.
    constexpr int kCount = 7;
    Matrix4x4f base = TestMatrix(11);
    std::vector<Matrix4x4f> a, b;
    for (int i = 0; i < kCount; ++i)
    {
        a.push_back(TestMatrix(i));
        b.push_back(TestMatrix(i + 20));
    }

    std::vector<Matrix4x4f> separate(kCount);
    MultiplyMatrixArrayWithBase4x4_NEON(&base, a.data(), b.data(), separate.data(), kCount);
    for (int i = 0; i < kCount; ++i)
    {
        // The base is multiplied by a[i] first. Float products are not associative, so grouping
        // a[i] with b[i] first could give other bits.
        const Matrix4x4f expected = ReferenceFmaProduct(ReferenceFmaProduct(base, a[i]), b[i]);
        EXPECT_EQ(0, std::memcmp(expected.GetPtr(), separate[i].GetPtr(), 64)) << i;
    }

    std::vector<Matrix4x4f> inPlace = a;
    // The output lies over the left operands, so each a[i] must be read in full before its result
    // is stored.
    MultiplyMatrixArrayWithBase4x4_NEON(&base, inPlace.data(), b.data(), inPlace.data(), kCount);
    EXPECT_EQ(0, std::memcmp(separate.data(), inPlace.data(), kCount * sizeof(Matrix4x4f)));
    std::vector<Matrix4x4f> portable = a;
    MultiplyMatrixArrayWithBase4x4(&base, portable.data(), b.data(), portable.data(), kCount);
    // Both routines must agree to the last bit, so that results do not depend on which one is
    // called.
    EXPECT_EQ(0, std::memcmp(separate.data(), portable.data(), kCount * sizeof(Matrix4x4f)));
    MultiplyMatrixArrayWithBase4x4(&base, portable.data(), b.data(), portable.data(), 0); // nothing to do
    EXPECT_EQ(0, std::memcmp(separate.data(), portable.data(), kCount * sizeof(Matrix4x4f)));

    std::vector<Matrix4x4f> plain(kCount);
    MultiplyMatrixArray4x4_NEON(a.data(), b.data(), plain.data(), kCount);
    std::vector<Matrix4x4f> portablePlain(kCount);
    MultiplyMatrixArray4x4(a.data(), b.data(), portablePlain.data(), kCount);
    EXPECT_EQ(0, std::memcmp(plain.data(), portablePlain.data(), kCount * sizeof(Matrix4x4f)));
    std::vector<Matrix4x4f> plainInPlaceB = b;
    // Here the output overwrites the right operands, so this time each b[i] has to be read before
    // it is replaced.
    MultiplyMatrixArray4x4_NEON(a.data(), plainInPlaceB.data(), plainInPlaceB.data(), kCount);
    EXPECT_EQ(0, std::memcmp(plain.data(), plainInPlaceB.data(), kCount * sizeof(Matrix4x4f)));
    for (int i = 0; i < kCount; ++i)
    {
        const Matrix4x4f expected = ReferenceFmaProduct(a[i], b[i]);
        EXPECT_EQ(0, std::memcmp(expected.GetPtr(), plain[i].GetPtr(), 64)) << i;
    }

    // A single element reads nothing beyond the arrays (checked under the sanitizer build).
    std::unique_ptr<Matrix4x4f> one(new Matrix4x4f(TestMatrix(1)));
    std::unique_ptr<Matrix4x4f> bone(new Matrix4x4f(TestMatrix(2)));
    MultiplyMatrixArrayWithBase4x4_NEON(&base, one.get(), bone.get(), one.get(), 1);
    // The call stored its result over its own input, so both operands are built anew for the
    // expected product.
    const Matrix4x4f expected = ReferenceFmaProduct(ReferenceFmaProduct(base, TestMatrix(1)), TestMatrix(2));
    EXPECT_EQ(0, std::memcmp(expected.GetPtr(), one->GetPtr(), 64));
}
