/*
 * Checks the rotation, vector and half-float routines against values worked out by hand and
 * against one another, for instance by turning a quaternion into a matrix or Euler angles and
 * back. Angles are in radians, and a positive quarter turn about y takes z to x. Since q and -q
 * are the same rotation, quaternions go through CompareApproximately where the sign may differ,
 * and plain equality is kept for results that must match exactly. The tests build their own inputs
 * and do not depend on running order.
 */
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "tests/Runtime/Math/MathTestUtil.h"

namespace
{
constexpr float kHalfPi = kPI * 0.5F;

Quaternionf AboutY(float radians)
{
    return AxisAngleToQuaternion(Vector3f::yAxis, radians);
}
} // namespace

TEST(Euler, RotationOrderIsZThenXThenY)
{
    // Pins the sense of rotation: a quarter turn about y must take z to +x, and a flipped sign
    // convention would give -x.
    ExpectVecNear(Vector3f(1, 0, 0), RotateVectorByQuat(EulerToQuaternion(Vector3f(0, kHalfPi, 0)), Vector3f(0, 0, 1)),
                  1e-6F);
    // z first takes x to y, then x takes y to z; y = 0 leaves it.
    ExpectVecNear(Vector3f(0, 0, 1),
                  RotateVectorByQuat(EulerToQuaternion(Vector3f(kHalfPi, 0, kHalfPi)), Vector3f(1, 0, 0)), 1e-6F);
    // The same as the product qY·qX·qZ.
    const Vector3f v(0.3F, -1.2F, 2.0F);
    // The rightmost factor acts on a vector first, so the product reads backwards. Three unequal
    // angles make a swap of factors show up as a different rotation.
    const Quaternionf expected = AxisAngleToQuaternion(Vector3f::yAxis, v.y) *
                                 AxisAngleToQuaternion(Vector3f::xAxis, v.x) *
                                 AxisAngleToQuaternion(Vector3f::zAxis, v.z);
    EXPECT_TRUE(CompareApproximately(expected, EulerToQuaternion(v), 1e-10F));
}

TEST(Euler, RoundTripAndWrapping)
{
    // Each x lies within a quarter turn of zero, modulo 2π: 1.2 is below π/2 ≈ 1.571, and 5.9 is
    // -0.383 + 2π. An x beyond that would come back as another triple for the same rotation.
    const Vector3f cases[] = {
        Vector3f(0.1F, 0.2F, 0.3F),
        Vector3f(1.2F, 5.0F, 3.0F),
        Vector3f(5.9F, 0.5F, 6.0F),
        Vector3f(0.0F, 3.0F, 0.0F),
    };
    for (const Vector3f& v : cases)
        ExpectVecNear(v, QuaternionToEuler(EulerToQuaternion(v)), 2e-4F, "round trip");

    // An angle slightly below zero comes back near 2π.
    const Vector3f e = QuaternionToEuler(EulerToQuaternion(Vector3f(Deg2Rad(-10.0F), 0, 0)));
    EXPECT_NEAR(350.0F, Rad2Deg(e.x), 1e-3F);
    EXPECT_NEAR(0.0F, e.y, 1e-6F);

    // Exactly 90° about x is gimbal lock: false, x = π/2, z = 0.
    Matrix3x3f m;
    m.SetAxisAngle(Vector3f::xAxis, kHalfPi);
    Vector3f out;
    // With x at 90° the y and z turns share one axis, so their split is arbitrary and z is set to
    // 0. False marks this case, yet out is still filled in.
    EXPECT_FALSE(MatrixToEuler(m, out));
    EXPECT_FLOAT_EQ(kHalfPi, out.x);
    EXPECT_EQ(0.0F, out.z);

    // -90° about x reports 3π/2.
    m.SetAxisAngle(Vector3f::xAxis, -kHalfPi);
    EXPECT_FALSE(MatrixToEuler(m, out));
    EXPECT_FLOAT_EQ(kPI * 1.5F, out.x);

    m.SetAxisAngle(Vector3f::yAxis, 0.5F);
    EXPECT_TRUE(MatrixToEuler(m, out));
    ExpectVecNear(Vector3f(0, 0.5F, 0), out, 1e-6F);
}

TEST(QuaternionMatrix, ConversionsAgreeOnEveryBranch)
{
    // The trace of a rotation matrix is 4w² - 1, so it is positive only for |w| > 0.5. The half
    // turns have w = 0 and trace -1, where dividing by w is impossible and the largest of x, y and
    // z must be used.
    const Quaternionf cases[] = {
        Quaternionf::identity(),
        Normalize(Quaternionf(0.1F, 0.2F, 0.3F, 0.9F)),   // positive trace
        Quaternionf(1, 0, 0, 0),                          // half turn about x
        Quaternionf(0, 1, 0, 0),                          // half turn about y
        Quaternionf(0, 0, 1, 0),                          // half turn about z
        Normalize(Quaternionf(0.2F, 0.9F, -0.3F, 0.05F)), // negative trace, y largest
        Normalize(Quaternionf(-0.3F, 0.2F, 0.9F, -0.1F)), // negative trace, z largest
    };
    for (const Quaternionf& q : cases)
    {
        Matrix3x3f m3;
        QuaternionToMatrix(q, m3);
        Quaternionf back;
        MatrixToQuaternion(m3, back);
        EXPECT_TRUE(CompareApproximately(q, back, 1e-10F)) << q.x << " " << q.y << " " << q.z << " " << q.w;
        EXPECT_NEAR(1.0F, Magnitude(back), 1e-6F);

        // The translation is put in first to show that the conversion overwrites the whole 4x4
        // matrix: the position must return to zero and the corner element must be 1.
        Matrix4x4f m4;
        m4.SetTranslate(Vector3f(9, 9, 9));
        QuaternionToMatrix(q, m4);
        EXPECT_EQ(Vector3f::zero, m4.GetPosition());
        EXPECT_EQ(1.0F, m4[15]);
        ExpectVecNear(RotateVectorByQuat(q, Vector3f(1, 2, 3)), m4.MultiplyVector3(Vector3f(1, 2, 3)), 1e-5F);
    }
}

TEST(QuaternionMatrix, RandomRotationsRoundTrip)
{
    // The fixed seed repeats the same sequence from run to run, so the index printed on failure
    // identifies the case.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(-1.0F, 1.0F);
    for (int i = 0; i < 500; ++i)
    {
        const Quaternionf q = NormalizeSafe(Quaternionf(unit(rng), unit(rng), unit(rng), unit(rng)));
        Matrix3x3f m;
        QuaternionToMatrix(q, m);
        Quaternionf back;
        MatrixToQuaternion(m, back);
        // The matrix is identical for q and -q and cannot tell which one was drawn, so this
        // comparison has to accept either sign.
        ASSERT_TRUE(CompareApproximately(q, back, 1e-10F)) << i;

        // Euler angles reproduce the rotation (away from gimbal lock).
        const Vector3f e = QuaternionToEuler(q);
        // This element is the sine of the x angle, up to sign. Beyond 0.99 x is within about 8° of
        // ±90°, where the split between y and z is ill-conditioned; the range check below still
        // applies there.
        if (std::fabs(m.Get(1, 2)) < 0.99F)
        {
            ASSERT_TRUE(CompareApproximately(q, EulerToQuaternion(e), 1e-8F)) << i;
        }
        for (int k = 0; k < 3; ++k)
        {
            // The small negative margin admits rounding noise just under zero that was not wrapped
            // up to 2π.
            ASSERT_GE(e[k], -0.0001F);
            ASSERT_LE(e[k], 2.0F * kPI);
        }
    }
}

TEST(QuaternionSlerp, ShortWayAndNormalisedLerp)
{
    const Quaternionf a = Quaternionf::identity();
    // -q(90° about y) is the same rotation; slerp must still take the 45° way.
    const Quaternionf b = -AboutY(kHalfPi);
    const Quaternionf half = Slerp(a, b, 0.5F);
    EXPECT_TRUE(CompareApproximately(AboutY(kHalfPi * 0.5F), half, 1e-10F));
    // The comparison above ignores sign, so w is checked separately: it must be cos 22.5° ≈ 0.924,
    // on the same side as a.
    EXPECT_GT(half.w, 0.0F);
    EXPECT_NEAR(kHalfPi, AngularDistance(a, b), 1e-5F);

    // Close rotations (dot ≥ 0.95): exactly the normalised lerp.
    const Quaternionf c = AboutY(0.1F);
    // Equality below is exact, so this must use the same operations in the same order as Slerp; a
    // rearranged formula could differ in the last bit.
    const Quaternionf lerp = a + (c - a) * 0.3F;
    const Quaternionf expected = lerp / Magnitude(lerp);
    const Quaternionf r = Slerp(a, c, 0.3F);
    EXPECT_EQ(expected, r);

    // Here the dot product is cos 1 ≈ 0.54, so the true arc is needed: a quarter of 2.0 is 0.5,
    // while a normalised lerp would give about 0.467.
    const Quaternionf far = AboutY(2.0F);
    EXPECT_TRUE(CompareApproximately(AboutY(0.5F), Slerp(a, far, 0.25F), 1e-10F));
    EXPECT_TRUE(CompareApproximately(far, Slerp(a, far, 1.0F), 1e-10F));
}

TEST(LookRotation, RefusesDegenerateInput)
{
    Quaternionf q;
    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(0, 0, 5), Vector3f::yAxis, &q));
    EXPECT_TRUE(CompareApproximately(Quaternionf::identity(), q, 1e-10F));
    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(1, 0, 0), Vector3f::yAxis, &q));
    EXPECT_TRUE(CompareApproximately(AboutY(kHalfPi), q, 1e-10F));

    // A refused call must leave the caller's quaternion untouched. Forward parallel to up is
    // refused because their cross product is zero and gives no side axis.
    const Quaternionf sentinel(0.5F, 0.5F, 0.5F, 0.5F);
    q = sentinel;
    EXPECT_FALSE(LookRotationToQuaternion(Vector3f(0, 2, 0), Vector3f::yAxis, &q));
    EXPECT_EQ(sentinel, q);
    EXPECT_FALSE(LookRotationToQuaternion(Vector3f::zero, Vector3f::yAxis, &q));
    EXPECT_EQ(sentinel, q);

    Matrix3x3f m;
    // Unlike the quaternion form, the matrix form does write on failure: the diagonal element goes
    // from 2 to 1.
    m.SetScale(Vector3f(2, 2, 2));
    EXPECT_FALSE(LookRotationToMatrix(Vector3f::zero, Vector3f::yAxis, &m));
    EXPECT_EQ(1.0F, m.Get(0, 0));
    EXPECT_EQ(0.0F, m.Get(1, 0));
}

TEST(Matrix3x3, FromToRotationAndAxisAngle)
{
    struct Case
    {
        Vector3f from, to;
    };
    const Case cases[] = {
        {Vector3f::xAxis, Vector3f::yAxis},  {Normalize(Vector3f(1, 2, 3)), Normalize(Vector3f(-2, 0.5F, 1))},
        {Vector3f::xAxis, -Vector3f::xAxis}, {Vector3f::zAxis, -Vector3f::zAxis},
        {Vector3f::yAxis, Vector3f::yAxis},
    };
    for (const Case& c : cases)
    {
        Matrix3x3f m;
        m.SetFromToRotation(c.from, c.to);
        ExpectVecNear(c.to, m.MultiplyVector3(c.from), 1e-5F);
        // A mirror could also take from to its opposite, so a determinant of +1 is needed to prove
        // a rotation.
        EXPECT_NEAR(1.0F, m.GetDeterminant(), 1e-5F);
    }

    Matrix3x3f r;
    r.SetAxisAngle(Vector3f::zAxis, kHalfPi);
    ExpectVecNear(Vector3f(0, 1, 0), r.MultiplyVector3(Vector3f(1, 0, 0)), 1e-6F);
}

TEST(VectorSlerp, DirectionAlongArcLengthLinear)
{
    // Length and direction are blended separately: halfway between lengths 2 and 3 is 2.5, and the
    // direction is at 45°.
    const Vector3f r = Slerp(Vector3f(2, 0, 0), Vector3f(0, 3, 0), 0.5F);
    EXPECT_NEAR(2.5F, Magnitude(r), 1e-5F);
    ExpectVecNear(Normalize(Vector3f(1, 1, 0)), Normalize(r), 1e-5F);

    // Opposite vectors turn about a perpendicular axis.
    const Vector3f o = Slerp(Vector3f(1, 0, 0), Vector3f(-1, 0, 0), 0.5F);
    EXPECT_NEAR(1.0F, Magnitude(o), 1e-5F);
    EXPECT_NEAR(0.0F, o.x, 1e-5F);

    // Zero length or parallel: plain lerp; t is not clamped.
    EXPECT_EQ(Vector3f(0.5F, 0.5F, 0), Slerp(Vector3f::zero, Vector3f(1, 1, 0), 0.5F));
    EXPECT_EQ(Vector3f(4, 0, 0), Slerp(Vector3f(1, 0, 0), Vector3f(2, 0, 0), 3.0F));
}

TEST(VectorNormalize, RobustAndOrthoNormal)
{
    struct Case
    {
        Vector3f in, out;
        float inv;
    };
    // For 1e30 the squared length would overflow a float, so the vector must be scaled before its
    // length is taken. The third value is the inverse length, as in 1/5 = 0.2; the zero vector
    // yields +y with inverse 0.
    const Case cases[] = {
        {Vector3f(0, 0, 0), Vector3f(0, 1, 0), 0.0F},
        {Vector3f(1e-6F, 3, 4), Vector3f(0, 0.6F, 0.8F), 0.2F},
        {Vector3f(0, 3, -4), Vector3f(0, 0.6F, -0.8F), 0.2F},
        {Vector3f(-5, 0, 0), Vector3f(-1, 0, 0), 0.2F},
        {Vector3f(2, 2, 0), Vector3f(0.70710678F, 0.70710678F, 0), 0.35355339F}, // tie keeps x
        {Vector3f(1e30F, 1e30F, 0), Vector3f(0.70710678F, 0.70710678F, 0), 0.70710678e-30F},
        {Vector3f(3e-5F, 4e-5F, 0), Vector3f(0.6F, 0.8F, 0), 2e4F},
    };
    for (const Case& c : cases)
    {
        float inv = -1.0F;
        const Vector3f r = NormalizeRobust(c.in, inv);
        ExpectVecNear(c.out, r, 1e-6F, "NormalizeRobust");
        // The tolerance is relative, as the inverses run from about 1e-30 to 2e4. For the zero
        // vector it is 0, so inv must be exactly 0.
        EXPECT_NEAR(c.inv, inv, std::fabs(c.inv) * 1e-5F) << c.in.x << " " << c.in.y << " " << c.in.z;
    }

    // A zero normal becomes +x here, whereas NormalizeRobust falls back to +y.
    Vector3f n = Vector3f::zero, t(0, 0, 3);
    OrthoNormalize(&n, &t);
    EXPECT_EQ(Vector3f(1, 0, 0), n);
    ExpectVecNear(Vector3f(0, 0, 1), t, 1e-6F);

    // Tangent parallel to the normal gets any perpendicular unit vector.
    n = Vector3f(0, 0, 2);
    t = Vector3f(0, 0, 5);
    OrthoNormalize(&n, &t);
    EXPECT_EQ(Vector3f(0, 0, 1), n);
    EXPECT_NEAR(0.0F, Dot(n, t), 1e-6F);
    EXPECT_NEAR(1.0F, Magnitude(t), 1e-6F);

    const Vector3f normals[] = {Vector3f(0, 0, 1), Vector3f(1, 0, 0), Normalize(Vector3f(1, 2, 3)),
                                Normalize(Vector3f(0.1F, -0.2F, 0.97F))};
    for (const Vector3f& v : normals)
    {
        const Vector3f p = OrthoNormalVectorFast(v);
        EXPECT_NEAR(0.0F, Dot(v, p), 1e-6F);
        EXPECT_NEAR(1.0F, Magnitude(p), 1e-6F);
    }
}

TEST(HalfConversion, TruncatesAndSaturates)
{
    struct Case
    {
        float in;
        unsigned short out;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // A half has a sign bit, five exponent bits biased by 15 and ten mantissa bits. So 1.0 is 15
    // << 10 = 0x3C00, and 2^-20 is 16 steps of 2^-24, giving 0x0010.
    const Case cases[] = {
        {1.0F, 0x3C00},
        {0.5F, 0x3800},
        {-2.0F, 0xC000},
        {65504.0F, 0x7BFF},
        {65520.0F, 0x7BFF}, // truncation, not rounding to infinity
        {65536.0F, 0x7C00},
        {1e20F, 0x7C00},
        {inf, 0x7C00},
        {-inf, 0xFC00},
        {1e-8F, 0x0000},
        {-0.0F, 0x8000},
        {0.0F, 0x0000},
        {std::ldexp(1.0F, -24), 0x0001}, // smallest half denormal
        {std::ldexp(1.0F, -20), 0x0010},
        {std::ldexp(1.0F, -14), 0x0400}, // smallest normal
        {1.0009765625F, 0x3C01},
        {1.00097F, 0x3C00}, // just below one half-ulp above 1: truncated
    };
    for (const Case& c : cases)
    {
        unsigned short h = 0xDEAD;
        g_FloatToHalf.Convert(c.in, h);
        EXPECT_EQ(c.out, h) << c.in;
    }

    unsigned short nanHalf;
    g_FloatToHalf.Convert(std::numeric_limits<float>::quiet_NaN(), nanHalf);
    // A NaN needs a full exponent and a nonzero mantissa. The masks test just that and leave the
    // exact payload open.
    EXPECT_EQ(0x7C00, nanHalf & 0x7C00);
    EXPECT_NE(0, nanHalf & 0x03FF);

    // A fresh converter builds its tables on first use.
    FloatToHalfConverter fresh;
    EXPECT_FALSE(fresh.IsInitialized());
    const float in[3] = {1.0F, 65520.0F, -0.0F};
    unsigned short out[3];
    fresh.Convert(3, in, out);
    EXPECT_TRUE(fresh.IsInitialized());
    EXPECT_EQ(0x3C00, out[0]);
    EXPECT_EQ(0x7BFF, out[1]);
    EXPECT_EQ(0x8000, out[2]);
}
