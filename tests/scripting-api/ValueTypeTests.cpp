// Vectors, Mathf, Quaternion, Matrix4x4, Rect, Bounds, Ray, Plane and colours: the case table.
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "ScriptTestSupport.h"
#include "scripting-api/math/Quaternion.h"
#include "scripting-api/math/Shapes.h"
#include "scripting-api/math/Vector.h"
#include "Runtime/Utilities/LogAssert.h"

// Pins down the exact results of the script math value types: equality, hashing, interpolation,
// rounding, text output, indexing errors and geometric queries. The fixture starts the script
// runtime and then registers the internal calls before the first test, as boxing, script strings,
// arrays and exceptions depend on the runtime. The tests share no values and can run in any order.
// Results are mostly compared through Equals, because == on vectors has a tolerance; Near and
// EXPECT_NEAR cover results that carry rounding, and Bits covers cases where the exact float
// pattern matters.
void RegisterAllStrippedInternalCalls();

namespace
{
using namespace KestoEngine;

class ValueTypes : public ::testing::Test
{
protected:
    // Static, so it runs once before the first test of the suite instead of before each test.
    static void SetUpTestSuite()
    {
        StartScriptRuntimeOnce();
        RegisterAllStrippedInternalCalls();
    }
};

// Exposes differences that float comparison hides: +0 and -0 compare equal as floats but have
// different patterns.
uint32_t Bits(float f)
{
    return std::bit_cast<uint32_t>(f);
}
// The tolerance is absolute, applies to each component separately and includes its limit. A NaN
// component makes the result false, as every comparison with NaN fails.
bool Near(Vector3 a, Vector3 b, float eps = 1e-5f)
{
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}
// Turns the vector into a script object so that the Equals overload taking an object can be
// exercised.
brask::Object* Box(const Vector3& v)
{
    return brask_value_box(Vector3::StaticClass(), &v);
}
} // namespace

TEST_F(ValueTypes, VectorEqualityIsApproximateAndEqualsIsExact)
{
    // The literal must parse to exactly this pattern, which is the float just below the one
    // nearest to 1e-10.
    EXPECT_EQ(Bits(9.99999944e-11f), 0x2EDBE6FEu);
    // The y values differ by about 1e-6, which == accepts and Equals does not; the Vector3 pair
    // below differs by about 1e-4, which is too much for == as well.
    EXPECT_TRUE(Vector2(1, 1) == Vector2(1, 1.000001f));
    EXPECT_FALSE(Vector2(1, 1) != Vector2(1, 1.000001f));
    EXPECT_FALSE(Vector2(1, 1).Equals(Vector2(1, 1.000001f)));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.0001f));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With NaN, != is not the negation of ==, so neither operator may be written in terms of the
    // other.
    EXPECT_FALSE(Vector3(nan, 0, 0) == Vector3(nan, 0, 0)) << "a NaN sum makes == false";
    EXPECT_FALSE(Vector3(nan, 0, 0) != Vector3(nan, 0, 0)) << "and != false";
    EXPECT_TRUE(Vector3(nan, 0.0f, 0).Equals(Vector3(nan, -0.0f, 0))) << "NaN equals NaN, +0 equals -0";
    EXPECT_TRUE(Vector3(1, 2, 3).Equals(Box(Vector3(1, 2, 3))));
    // The cast selects the object overload. Null gives false instead of raising, and so does an
    // object of another class, even a string that spells out the same vector.
    EXPECT_FALSE(Vector3(1, 2, 3).Equals(static_cast<brask::Object*>(nullptr)));
    EXPECT_FALSE(Vector3(1, 2, 3).Equals(brask::String::New("(1, 2, 3)")));
    EXPECT_TRUE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.000001f));
}

TEST_F(ValueTypes, HashCodesAreSignedXorsOfTheFloatBits)
{
    // y adds nothing here: the single set bit of 2.0f, 0x40000000, is shifted out of the 32 bits.
    // That leaves 0x3F800000 ^ 0x10100000 = 0x2F900000.
    EXPECT_EQ(Vector3(1, 2, 3).GetHashCode(), 797966336);   // 0x3F800000 ^ (0x40000000 << 2) ^ (0x40400000 >> 2)
    EXPECT_EQ(Vector2(-1, 0.5f).GetHashCode(), 1132462080); // 0xBF800000 ^ 0xFC000000
    EXPECT_EQ(Vector4(0, 0, -2, 0).GetHashCode(), static_cast<int32_t>(0xF0000000u)); // arithmetic shift keeps the sign
    // w is shifted right by one: 0xBF800000 becomes 0xDFC00000 with the sign bit copied in. A
    // logical shift would give 0x5FC00000.
    EXPECT_EQ(Vector4(0, 0, 0, -1).GetHashCode(), static_cast<int32_t>(0xDFC00000u));
    EXPECT_EQ(Quaternion(0, 0, 0, 1).GetHashCode(), 0x1FC00000);
    EXPECT_EQ(Color(0, 0, 0, 1).GetHashCode(), Vector4(0, 0, 0, 1).GetHashCode());
    // Rect hashes x, width, y, height in that order: swapping y and width changes it.
    EXPECT_NE(Rect(1, 2, 3, 4).GetHashCode(), Rect(1, 3, 2, 4).GetHashCode());
    // 0x3F800000 ^ (0x40400000 << 2) ^ (0x40000000 >> 2) ^ (0x40800000 >> 1)
    EXPECT_EQ(Rect(1, 2, 3, 4).GetHashCode(), 0x0EC00000);
    // Centre (1,2,3) hashes 0x2F900000, extents (1,1,1) 0xCE600000: 0x2F900000 ^ (0xCE600000 << 2).
    EXPECT_EQ(Bounds(Vector3(1, 2, 3), Vector3(2, 2, 2)).GetHashCode(), 0x16100000);
}

TEST_F(ValueTypes, NormalizeAngleLerpAndConversions)
{
    // Vectors that are too short normalize to zero rather than being divided by a tiny length.
    EXPECT_TRUE(Vector3(0.000001f, 0, 0).normalized().Equals(Vector3(0, 0, 0)));
    EXPECT_TRUE(Vector3::Normalize(Vector3(1e-5f, 0, 0)).Equals(Vector3(0, 0, 0)))
        << "length exactly 1e-5 is not above it";
    EXPECT_TRUE(Vector3(0, 3, 4).normalized().Equals(Vector3(0, 0.6f, 0.8f)));
    Vector2 v2(3, 4);
    v2.Normalize();
    EXPECT_TRUE(v2.Equals(Vector2(0.6f, 0.8f)));
    // A zero vector has no direction; its dot product with anything is 0, and the arc cosine of 0
    // is 90 degrees.
    EXPECT_NEAR(Vector3::Angle(Vector3::zero(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3::left()), 180.0f, 1e-4f);
    const Vector2 a(1, 2), b(5, -6);
    // The factor is clamped to 0..1. Unclamped, 2 would give (9, -14) and -1 would give (-3, 10).
    EXPECT_TRUE(Vector2::Lerp(a, b, 2).Equals(b));
    EXPECT_TRUE(Vector2::Lerp(a, b, -1).Equals(a));
    EXPECT_TRUE(Vector3::Lerp(Vector3(0, 0, 0), Vector3(2, 4, 8), 0.5f).Equals(Vector3(1, 2, 4)));
    EXPECT_EQ(Vector3(1, 2).z, 0.0f);
    // Vector3 converts to Vector2 implicitly and loses z; converting back fills z with 0, so the
    // round trip does not restore the 3.
    const Vector2 dropped = Vector3(1, 2, 3);
    EXPECT_TRUE(dropped.Equals(Vector2(1, 2)));
    EXPECT_TRUE(static_cast<Vector3>(dropped).Equals(Vector3(1, 2, 0)));
    EXPECT_TRUE(Vector4(Vector2(1, 2)).Equals(Vector4(1, 2, 0, 0)));
    EXPECT_TRUE(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 4, 3)).Equals(Vector3(1, 4, 3)));
    EXPECT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
    // Slerp interpolates length as well as direction: lengths 1 and 2 give 1.5 at the halfway
    // angle of 45 degrees.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3(1, 0, 0), Vector3(0, 2, 0), 0.5f),
                     Vector3(1.5f * 0.70710678f, 1.5f * 0.70710678f, 0)));
    EXPECT_TRUE(Vector3::Slerp(Vector3(1, 0, 0), Vector3(0, 1, 0), 7.0f)
                    .Equals(Vector3::Slerp(Vector3(1, 0, 0), Vector3(0, 1, 0), 1.0f)));
}

TEST_F(ValueTypes, IndexersRaiseForIndexesOutOfRange)
{
    Vector3 v(1, 2, 3);
    v[2] = 9;
    EXPECT_EQ(v[2], 9.0f);
    // The index is checked before anything is stored, which the comparison after it confirms.
    EXPECT_EQ(CatchScriptException([&] { v[3] = 1; }),
              (Raised{"System.IndexOutOfRangeException", "Invalid Vector3 index!"}));
    EXPECT_TRUE(v.Equals(Vector3(1, 2, 9))) << "unchanged";
    EXPECT_EQ(CatchScriptException([] { Vector2(1, 2)[-1]; }).message, "Invalid Vector2 index!");
    EXPECT_EQ(CatchScriptException([] { Vector4(1, 2, 3, 4)[4]; }).message, "Invalid Vector4 index!");
    Matrix4x4 m = Matrix4x4::zero();
    // Elements are indexed as row + 4 * column, so row 4 maps to 4, 8, 12 and 16. The first three
    // are valid slots belonging to row 0 of the next columns, and just the last one is out of
    // range, so the exception arrives after three writes.
    EXPECT_EQ(CatchScriptException([&] { m.SetRow(4, Vector4(1, 2, 3, 4)); }),
              (Raised{"System.IndexOutOfRangeException", "Invalid matrix index!"}));
    EXPECT_EQ(m[4], 1.0f) << "SetRow(4) wrote three elements before raising";
    EXPECT_EQ(m[8], 2.0f);
    EXPECT_EQ(m[12], 3.0f);
}

TEST_F(ValueTypes, MathfCases)
{
    // Halves round away from zero, not to the nearest even number, which would give 0, 0 and 2 for
    // these three inputs.
    EXPECT_EQ(Mathf::Round(0.5f), 1.0f);
    EXPECT_EQ(Mathf::Round(-0.5f), -1.0f);
    EXPECT_EQ(Mathf::Round(2.5f), 3.0f);
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 3);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -3);
    // Values outside the int range saturate and NaN becomes 0. A plain C++ cast of such floats is
    // undefined behaviour, so the conversion has to handle them first.
    EXPECT_EQ(Mathf::CeilToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.5f), -1.0f);
    EXPECT_EQ(Mathf::Sign(std::numeric_limits<float>::quiet_NaN()), -1.0f) << "NaN >= 0 is false";
    // With the bounds reversed, the lower one is tested first: 5 is below 10, so the result is 10.
    // Testing the upper bound first would return 0.
    EXPECT_EQ(Mathf::Clamp(5.0f, 10.0f, 0.0f), 10.0f);
    EXPECT_EQ(Mathf::Clamp(5, 10, 0), 10);
    // This is 2^-123, eight times the smallest normal float. The pair 0 and 1e-38 below differs by
    // less than that, although a purely relative tolerance would be close to zero there.
    EXPECT_EQ(Bits(9.40395481e-38f), 0x02000000u);
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-38f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.000002f));
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000005f));
    // An empty range returns 0 instead of dividing by zero. A reversed range works: (2.5 - 10) /
    // (0 - 10) = 0.75, and -1 gives 1.1, which is clamped to 1.
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 5), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 0, 2.5f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(10, 0, -1), 1.0f);
    // The result stays in the range from 0 up to the length, also for negative input: -1 -
    // floor(-1 / 3) * 3 = 2.
    EXPECT_EQ(Mathf::Repeat(-1, 3), 2.0f);
    EXPECT_EQ(Mathf::Lerp(1, 3, 7), 3.0f);
    // INT_MIN has no positive counterpart in 32 bits, so it comes back unchanged and no exception
    // is raised.
    EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MIN);
    EXPECT_EQ(Mathf::Abs(-3), 3);
    // Compared as bits because EXPECT_EQ against 0.0f would also accept -0.
    EXPECT_EQ(Bits(Mathf::Log(1, 10)), 0u) << "-0 becomes +0";
    EXPECT_EQ(Mathf::Log(8, 2), 3.0f);
    EXPECT_EQ(Mathf::Pow(2, 10), 1024.0f);

    brask::Array<float>* empty = brask::Array<float>::New(0);
    EXPECT_EQ(Mathf::Min(empty), 0.0f);
    EXPECT_EQ(Mathf::Max(empty), 0.0f);
    brask::Array<float>* values = brask::Array<float>::New(4);
    // The NaN sits in the middle on purpose: comparisons with it are false, so it never replaces
    // the running minimum or maximum. As the first element it becomes the running value, and
    // nothing later can displace it.
    const float items[] = {3, std::numeric_limits<float>::quiet_NaN(), -2, 7};
    std::copy(items, items + 4, values->Data());
    EXPECT_EQ(Mathf::Min(values), -2.0f);
    EXPECT_EQ(Mathf::Max(values), 7.0f);
    values->Data()[0] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(Mathf::Min(values))) << "a NaN first element stays";
    EXPECT_EQ(CatchScriptException([] { Mathf::Min(static_cast<brask::Array<float>*>(nullptr)); }).type,
              "System.NullReferenceException");
}

TEST_F(ValueTypes, SmoothDamp)
{
    // A velocity of 100 towards a target one unit away would carry the value far past it. The
    // result stops on the target and the velocity is reset to 0.
    float velocity = 100;
    EXPECT_EQ(Mathf::SmoothDamp(0, 1, velocity, 1, std::numeric_limits<float>::infinity(), 1), 1.0f) << "no overshoot";
    EXPECT_EQ(velocity, 0.0f);
    // Two separate velocities, because each call writes its own back through the reference.
    // Matching bits show that a smoothing time of 0 is treated as 0.0001.
    float v1 = 0.5f, v2 = 0.5f;
    const float a = Mathf::SmoothDamp(0, 10, v1, 0, 100, 0.016f);
    const float b = Mathf::SmoothDamp(0, 10, v2, 0.0001f, 100, 0.016f);
    EXPECT_EQ(Bits(a), Bits(b));
    EXPECT_EQ(Bits(v1), Bits(v2));
    float still = 0;
    // A maximum speed of 0 allows no movement, so the value stays at 4 however far the target is.
    EXPECT_EQ(Mathf::SmoothDamp(4, 10, still, 0.3f, 0, 0.02f), 4.0f);
    float v = 0;
    const float step = Mathf::SmoothDamp(0, 10, v, 0.5f, 1000, 0.02f);
    EXPECT_GT(step, 0.0f);
    EXPECT_LT(step, 10.0f);
    EXPECT_GT(v, 0.0f);
}

TEST_F(ValueTypes, ToStringFormats)
{
    EXPECT_EQ(Vector3(1.5f, 2.25f, -0.05f).ToString(), "(1.5, 2.3, -0.1)");
    EXPECT_EQ(Vector3(1.5f, 2.25f, -0.05f).ToString("F3"), "(1.500, 2.250, -0.050)");
    // A negative value that rounds to zero prints without its minus sign.
    EXPECT_EQ(Vector3(-0.01f, 0, 1234567).ToString(), "(0.0, 0.0, 1234567.0)");
    // The float 1.05f is slightly below 1.05, so rounding it directly to one decimal would give
    // 1.0. Taken to 7 digits first it is 1.050000, which then rounds up to 1.1.
    EXPECT_EQ(Vector3(1.05f, 0.95f, 0.25f).ToString(), "(1.1, 1.0, 0.3)")
        << "7 significant digits first, then halves away from zero";
    EXPECT_EQ(Vector2(0.5f, -3).ToString(), "(0.5, -3.0)");
    EXPECT_EQ(Vector4(1, 2, 3, 4).ToString(), "(1.0, 2.0, 3.0, 4.0)");
    EXPECT_EQ(Quaternion::identity().ToString(), "(0.0, 0.0, 0.0, 1.0)");
    EXPECT_EQ(Rect(1, 2.5f, 3, 4).ToString(), "(x:1.00, y:2.50, width:3.00, height:4.00)");
    // The constructor takes the full size but the text shows extents, so (2, 4, 6) prints as (1,
    // 2, 3).
    EXPECT_EQ(Bounds(Vector3(1, 2, 3), Vector3(2, 4, 6)).ToString(),
              "Center: (1.0, 2.0, 3.0), Extents: (1.0, 2.0, 3.0)");
    EXPECT_EQ(Bounds(Vector3(1, 2, 3), Vector3(2, 4, 6)).ToString("F2"),
              "Center: (1.00, 2.00, 3.00), Extents: (1.00, 2.00, 3.00)");
    EXPECT_EQ(Ray(Vector3(0, 1, 0), Vector3(0, 0, 5)).ToString(), "Origin: (0.0, 1.0, 0.0), Dir: (0.0, 0.0, 1.0)");
    EXPECT_EQ(Color(1, 0.5f, 0.25f, 1).ToString(), "RGBA(1.000, 0.500, 0.250, 1.000)");
    EXPECT_EQ(Color32(255, 127, 0, 9).ToString(), "RGBA(255, 127, 0, 9)");
    EXPECT_EQ(Matrix4x4::identity().ToString(),
              "1.00000\t0.00000\t0.00000\t0.00000\n0.00000\t1.00000\t0.00000\t0.00000\n"
              "0.00000\t0.00000\t1.00000\t0.00000\n0.00000\t0.00000\t0.00000\t1.00000\n");
    Matrix4x4 m = Matrix4x4::zero();
    // Row 0, column 3 appears at the end of the first line, which shows that the text runs row by
    // row although the elements are indexed column by column.
    m.m03 = 2.5f;
    EXPECT_EQ(m.ToString("F1"), "0.0\t0.0\t0.0\t2.5\n0.0\t0.0\t0.0\t0.0\n0.0\t0.0\t0.0\t0.0\n0.0\t0.0\t0.0\t0.0\n");
}

TEST_F(ValueTypes, QuaternionCases)
{
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3(0, 0, 1), Vector3(1, 0, 0)));
    // Angles are reported in 0..360, so -10 comes back as 350.
    EXPECT_NEAR(Quaternion::Euler(-10, 0, 0).eulerAngles().x, 350.0f, 1e-3f);
    // At 90 degrees about x, the y and z turns share one axis and cannot be told apart; z is
    // reported as exactly 0.
    const Vector3 e90 = Quaternion::Euler(90, 0, 0).eulerAngles();
    EXPECT_NEAR(e90.x, 90.0f, 1e-3f);
    EXPECT_EQ(e90.z, 0.0f);
    EXPECT_TRUE(Near(Quaternion::Euler(10, 20, 30).eulerAngles(), Vector3(10, 20, 30), 1e-3f));
    // Applied to a vector, Euler turns about z, then x, then y.
    const Quaternion q = Quaternion::Euler(30, 40, 50);
    const Vector3 p(1, 2, 3);
    EXPECT_TRUE(Near(
        q * p, Quaternion::Euler(0, 40, 0) * (Quaternion::Euler(30, 0, 0) * (Quaternion::Euler(0, 0, 50) * p)), 1e-4f));

    EXPECT_TRUE(Quaternion::AngleAxis(30, Vector3::zero()).Equals(Quaternion::identity()));
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3(0, 2, 0)) * Vector3(0, 0, 1), Vector3(1, 0, 0)));
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3(0, 1, 0)) * Vector3(0, 0, 1), Vector3(0, 1, 0)))
        << "forward parallel to up: the shortest arc";
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3(1, 0, 0)) * Vector3(0, 0, 1), Vector3(1, 0, 0)));

    const Quaternion u = Quaternion::Euler(10, 20, 30);
    const Quaternion neg(-u.x, -u.y, -u.z, -u.w);
    // Both describe the same rotation, yet the operator compares them as different.
    EXPECT_TRUE(u != neg) << "a quaternion and its negation are !=";
    EXPECT_FALSE(u != u);
    // Inverse negates x, y and z and does not divide by the squared length, so w stays 2 here. The
    // result is the true inverse for unit quaternions.
    EXPECT_TRUE(Quaternion::Inverse(Quaternion(0, 0, 0, 2)).Equals(Quaternion(-0.0f, -0.0f, -0.0f, 2)));
    EXPECT_TRUE(Quaternion::Inverse(Quaternion(1, 2, 3, 4)).Equals(Quaternion(-1, -2, -3, 4)));
    const Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 80, 0);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 1.5f).Equals(Quaternion::Slerp(a, b, 1.0f)));
    EXPECT_NEAR(Quaternion::Slerp(a, b, 0.5f).eulerAngles().y, 45.0f, 1e-3f);
    // Worked for x: 4*5 + 1*8 + 2*7 - 3*6 = 24; for w: 4*8 - 1*5 - 2*6 - 3*7 = -6. Small integers
    // are exact in float, so Equals can be used.
    const Quaternion product = Quaternion(1, 2, 3, 4) * Quaternion(5, 6, 7, 8);
    EXPECT_TRUE(product.Equals(Quaternion(24, 48, 48, -6)));
}

TEST_F(ValueTypes, LookRotationOfZeroLogsAndAngleAxisOfZeroDoesNot)
{
    std::string captured;
    // Runs f with console output redirected into memory and leaves the text in captured, replacing
    // that of the previous run.
    auto run = [&](auto f) {
        char* buffer = nullptr;
        size_t size = 0;
        FILE* file = open_memstream(&buffer, &size);
        SetConsoleFile(file);
        f();
        // Output goes back to stdout before the stream is closed, so that nothing logs to a closed
        // file.
        SetConsoleFile(stdout);
        fclose(file);
        // The buffer pointer and size are valid only after the stream is flushed or closed, hence
        // the copy after fclose. The caller owns the buffer and frees it.
        captured.assign(buffer, size);
        free(buffer);
    };
    run([] { EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()).Equals(Quaternion::identity())); });
    EXPECT_NE(captured.find("Look rotation viewing vector is zero"), std::string::npos) << captured;
    run([] { Quaternion::AngleAxis(30, Vector3::zero()); });
    EXPECT_EQ(captured, "");
}

TEST_F(ValueTypes, MatrixCases)
{
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
    Matrix4x4 almost = Matrix4x4::identity();
    almost.m01 = 0.00001f;
    EXPECT_FALSE(almost.isIdentity());
    EXPECT_TRUE(Matrix4x4::Inverse(Matrix4x4::zero()).Equals(Matrix4x4::zero()));
    // Starts as identity so that the zeros checked afterwards must have been written by the failed
    // Invert.
    Matrix4x4 dest = Matrix4x4::identity();
    EXPECT_FALSE(Matrix4x4::Invert(Matrix4x4::zero(), dest));
    EXPECT_TRUE(dest.Equals(Matrix4x4::zero()));
    Matrix4x4 m = Matrix4x4::zero();
    // Row 1, column 2 is element 1 + 4 * 2 = 9, the same storage as m12.
    m(1, 2) = 5;
    EXPECT_EQ(m.m12, 5.0f);
    EXPECT_EQ(m[9], 5.0f);
    EXPECT_TRUE(m.GetRow(1).Equals(Vector4(0, 0, 5, 0)));
    EXPECT_TRUE(m.GetColumn(2).Equals(Vector4(0, 5, 0, 0)));
    EXPECT_TRUE(Matrix4x4::Transpose(m).Equals(m.transpose()));
    EXPECT_EQ(m.transpose().m21, 5.0f);

    const Vector3 pos(1, 2, 3), v(4, 5, 6);
    EXPECT_TRUE(Matrix4x4::TRS(pos, Quaternion::identity(), Vector3::one()).MultiplyPoint3x4(v).Equals(v + pos));
    // Scale is applied first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), then
    // (2, 0, 0), then (3, 2, 3). MultiplyVector leaves out the translation and stops at (2, 0, 0).
    const Matrix4x4 trs = Matrix4x4::TRS(pos, Quaternion::Euler(0, 90, 0), Vector3(2, 2, 2));
    EXPECT_TRUE(Near(trs.MultiplyPoint(Vector3(0, 0, 1)), Vector3(3, 2, 3), 1e-5f));
    EXPECT_TRUE(Near(trs.MultiplyVector(Vector3(0, 0, 1)), Vector3(2, 0, 0), 1e-5f));
    EXPECT_TRUE((trs * trs.inverse()) == Matrix4x4::identity());
    EXPECT_TRUE((trs * Matrix4x4::identity()).Equals(trs));

    // With near 1 and far 10, m22 = -(10 + 1) / (10 - 1) and m23 = -2 * 10 * 1 / (10 - 1). The -1
    // in m32 moves -z into w for the perspective divide.
    const Matrix4x4 p = Matrix4x4::Perspective(90, 1, 1, 10);
    EXPECT_NEAR(p.m00, 1.0f, 1e-6f);
    EXPECT_NEAR(p.m11, 1.0f, 1e-6f);
    EXPECT_EQ(p.m22, -11.0f / 9.0f);
    EXPECT_EQ(p.m23, -20.0f / 9.0f);
    EXPECT_EQ(p.m32, -1.0f);
    EXPECT_EQ(p.m33, 0.0f);
    // Width 4, height 2 and depth 10 give scales of 2/4, 2/2 and -2/10; m23 is -(10.5 + 0.5) / 10
    // = -1.1.
    const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.5f, 10.5f);
    EXPECT_EQ(o.m00, 0.5f);
    EXPECT_EQ(o.m11, 1.0f);
    EXPECT_EQ(o.m22, -0.2f);
    EXPECT_EQ(o.m23, -1.1f);
    EXPECT_EQ(o.m33, 1.0f);
    EXPECT_TRUE(Matrix4x4::Scale(Vector3(2, 3, 4)).MultiplyPoint(Vector3(1, 1, 1)).Equals(Vector3(2, 3, 4)));
}

TEST_F(ValueTypes, RectCases)
{
    // The minimum edges belong to the rectangle and the maximum edges do not, so adjoining
    // rectangles never both contain a point on their shared edge.
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Contains(Vector2(0, 0)));
    EXPECT_TRUE(r.Contains(Vector2(9.99f, 5)));
    EXPECT_FALSE(r.Contains(Vector2(10, 5)));
    EXPECT_FALSE(r.Contains(Vector2(5, 10)));
    EXPECT_TRUE(r.Contains(Vector3(5, 5, 100)));
    // A negative width contains nothing: x would have to be at least 0 and below -10.
    EXPECT_FALSE(Rect(0, 0, -10, 10).Contains(Vector2(-5, 5)));
    Rect a = r;
    // Moving one edge keeps the opposite edge in place, so the width changes: xMin 4 with xMax
    // still 10 gives width 6.
    a.set_xMin(4);
    EXPECT_TRUE(a == Rect(4, 0, 6, 10));
    Rect b = r;
    b.set_xMax(4);
    EXPECT_TRUE(b == Rect(0, 0, 4, 10));
    EXPECT_TRUE(Rect(1e-7f, 0, 1, 1) != Rect(0, 0, 1, 1)) << "no tolerance";
    EXPECT_TRUE(Vector2(1e-7f, 0) == Vector2(0, 0));
    EXPECT_TRUE(r.center().Equals(Vector2(5, 5)));
}

TEST_F(ValueTypes, BoundsRayAndPlaneCases)
{
    Bounds box(Vector3(1, 2, 3), Vector3(2, 4, 6));
    EXPECT_TRUE(box.size().Equals(Vector3(2, 4, 6)));
    // Expand adds to the full size, so each extent grows by half the amount: (1, 2, 3) becomes (2,
    // 3, 4).
    box.Expand(2);
    EXPECT_TRUE(box.extents().Equals(Vector3(2, 3, 4)));
    Bounds inner(Vector3(0, 0, 0), Vector3(2, 2, 2));
    const Bounds before = inner;
    inner.Encapsulate(Vector3(0.5f, -0.5f, 0.25f));
    EXPECT_TRUE(inner == before);
    // Only the x maximum has to move; the other faces stay where they were.
    inner.Encapsulate(Vector3(3, 0, 0));
    EXPECT_TRUE(inner.min().Equals(Vector3(-1, -1, -1)));
    EXPECT_TRUE(inner.max().Equals(Vector3(3, 1, 1)));
    EXPECT_TRUE(Bounds(Vector3(0, 0, 0), Vector3(2, 2, 2)).Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))))
        << "shared face";
    EXPECT_FALSE(Bounds(Vector3(0, 0, 0), Vector3(2, 2, 2)).Intersects(Bounds(Vector3(2.01f, 0, 0), Vector3(2, 2, 2))));

    const Bounds unit(Vector3(0, 0, 0), Vector3(2, 2, 2));
    float distance = 0;
    EXPECT_TRUE(unit.IntersectRay(Ray(Vector3(0, 0, 0), Vector3(1, 0, 0)), distance));
    EXPECT_EQ(distance, -1.0f) << "a ray from inside reports the entry behind its origin";
    EXPECT_TRUE(unit.IntersectRay(Ray(Vector3(-5, 0, 0), Vector3(1, 0, 0)), distance));
    EXPECT_EQ(distance, 4.0f);
    EXPECT_FALSE(unit.IntersectRay(Ray(Vector3(-5, 3, 0), Vector3(1, 0, 0))));
    EXPECT_TRUE(unit.Contains(Vector3(1, 0, 0))) << "faces are inside";
    EXPECT_FALSE(unit.Contains(Vector3(1.001f, 0, 0)));
    // The nearest point of the box is (1, 0, 0), two units away, and the result is that distance
    // squared. Points inside give 0.
    EXPECT_EQ(unit.SqrDistance(Vector3(3, 0, 0)), 4.0f);
    EXPECT_EQ(unit.SqrDistance(Vector3(0.5f, 0, 0)), 0.0f);

    EXPECT_TRUE(Ray(Vector3(0, 0, 0), Vector3(0, 0, 1e-6f)).direction().Equals(Vector3(0, 0, 0)));
    // The direction (0, 0, 2) is normalized on construction, so 3 is a distance and z ends at 3,
    // not 6.
    EXPECT_TRUE(Ray(Vector3(1, 0, 0), Vector3(0, 0, 2)).GetPoint(3).Equals(Vector3(1, 0, 3)));

    // Points p of the plane satisfy dot(normal, p) + distance = 0, so a distance of -2 puts it at
    // y = 2.
    const Plane plane(Vector3(0, 2, 0), Vector3(0, 1, 0));
    EXPECT_TRUE(plane.normal().Equals(Vector3(0, 1, 0)));
    EXPECT_EQ(plane.distance(), -2.0f);
    // Starts at 5 so that the 0 written for a parallel ray is visible. For a plane behind the ray
    // the call returns false but still stores the signed distance, here -3, so the return value
    // must be checked before enter is used as a hit.
    float enter = 5;
    EXPECT_FALSE(plane.Raycast(Ray(Vector3(0, 0, 0), Vector3(1, 0, 0)), enter));
    EXPECT_EQ(enter, 0.0f);
    EXPECT_TRUE(plane.Raycast(Ray(Vector3(0, 0, 0), Vector3(0, 1, 0)), enter));
    EXPECT_EQ(enter, 2.0f);
    EXPECT_FALSE(plane.Raycast(Ray(Vector3(0, 5, 0), Vector3(0, 1, 0)), enter));
    EXPECT_EQ(enter, -3.0f);
}

TEST_F(ValueTypes, ColourCases)
{
    // Channels are clamped to 0..1, scaled by 255 and truncated, not rounded: 0.5 gives 127.5 and
    // then 127. Converting back therefore yields 127/255, about 0.498, instead of 0.5.
    const Color32 c = Color(1, 0.5f, -0.2f, 2);
    EXPECT_EQ((std::array<int, 4>{c.r, c.g, c.b, c.a}), (std::array<int, 4>{255, 127, 0, 255}));
    const Color back = c;
    EXPECT_TRUE(back.Equals(Color(1, 0.498039216f, 0, 1)));
    const Color32 n = Color(std::numeric_limits<float>::quiet_NaN(), 0.999f, 1, 0);
    EXPECT_EQ((std::array<int, 4>{n.r, n.g, n.b, n.a}), (std::array<int, 4>{0, 254, 255, 0}));
    const Color32 mid = Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f);
    EXPECT_EQ((std::array<int, 4>{mid.r, mid.g, mid.b, mid.a}), (std::array<int, 4>{127, 127, 127, 127}));
    // A falling channel needs a signed difference: 200 + (100 - 200) * 0.25 = 175.
    const Color32 down = Color32::Lerp(Color32(200, 0, 0, 0), Color32(100, 0, 0, 0), 0.25f);
    EXPECT_EQ(down.r, 175);
    EXPECT_TRUE(Color::grey().Equals(Color::gray()));
    EXPECT_FALSE(Color::yellow().Equals(Color(1, 1, 0)));
    EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 3).Equals(Color::white()));
    // Scaling covers alpha too and does not clamp, so channels above 1 survive.
    EXPECT_TRUE((Color(1, 2, 3, 4) * 0.5f).Equals(Color(0.5f, 1, 1.5f, 2)));
    const Vector4 asVector = Color(1, 2, 3, 4);
    EXPECT_TRUE(asVector.Equals(Vector4(1, 2, 3, 4)));
}
