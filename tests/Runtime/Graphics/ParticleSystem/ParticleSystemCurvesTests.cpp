// Min-max curves and their polynomial forms: building, validity, evaluation, integrals and ranges.
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Makes a flat curve: the keys share one value, so a test can vary their number and places without
// changing what the curve evaluates to.
AnimationCurve KeysAt(std::initializer_list<float> times, float value = 1.0f)
{
    AnimationCurve curve;
    for (float t : times)
        curve.GetKeys().push_back(AnimationCurve::Keyframe(t, value));
    // The keys were pushed straight into the container, so whatever the curve has cached about
    // them must be dropped before it is evaluated.
    curve.InvalidateCache();
    return curve;
}

KeyframeTpl<float> Key(float time, float value, float inSlope, float outSlope)
{
    KeyframeTpl<float> key(time, value);
    key.inSlope = inSlope;
    key.outSlope = outSlope;
    return key;
}

// A curve with a bump and a dip, so its integrals are not polynomials of low order by chance.
AnimationCurve Wavy()
{
    AnimationCurve curve;
    curve.GetKeys().push_back(Key(0.0f, 0.5f, 0.0f, 3.0f));
    curve.GetKeys().push_back(Key(0.3f, 1.2f, -1.0f, -1.0f));
    curve.GetKeys().push_back(Key(0.7f, -0.4f, 0.5f, 0.5f));
    curve.GetKeys().push_back(Key(1.0f, 0.2f, 2.0f, 0.0f));
    curve.InvalidateCache();
    return curve;
}

// Composite Simpson rule with weights 1, 4, 2, ..., 4, 1. The step count n must be even, or the
// weights no longer pair up; it gives the integral tests a reference that does not use the
// polynomial code.
double Simpson(const std::function<double(double)>& f, double a, double b, int n = 2000)
{
    const double h = (b - a) / n;
    double sum = f(a) + f(b);
    for (int i = 1; i < n; ++i)
        sum += f(a + i * h) * (i % 2 ? 4.0 : 2.0);
    return sum * h / 3.0;
}

TEST(PolynomialCurveTest, BuildingInsertsConstantEndsAndEndsAt101)
{
    PolynomialCurve poly;
    poly.BuildCurve(KeysAt({0.25f, 0.75f}, 2.0f), 3.0f);
    // Two inner keys need three segments: a constant one up to 0.25, the one between the keys, and
    // a constant one after 0.75. Each entry in times is the end of its segment, and the last end
    // lies past 1, so a lookup at exactly 1 still falls inside.
    ASSERT_EQ(3, poly.segmentCount);
    EXPECT_EQ(0.25f, poly.times[0]);
    EXPECT_EQ(0.75f, poly.times[1]);
    EXPECT_EQ(1.01f, poly.times[2]);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(6.0f, poly.segments[i].coeff[3]) << "every segment scaled once, " << i;
}

TEST(PolynomialCurveTest, ValidityCountsTheSegmentsNeeded)
{
    // Spreads n keys evenly, which gives n - 1 segments; n must be at least 2, because the step
    // divides by n - 1.
    const auto evenlyFromZeroToOne = [](int n) {
        AnimationCurve curve;
        for (int i = 0; i < n; ++i)
            curve.GetKeys().push_back(AnimationCurve::Keyframe(float(i) / float(n - 1), 0.0f));
        return curve;
    };
    // The limit is eight segments. Nine keys from 0 to 1 just fit, while eight keys between 0.1
    // and 0.8 need seven segments plus a constant one at either end, nine in all.
    const struct
    {
        const char* name;
        AnimationCurve curve;
        bool valid;
    } cases[] = {
        {"eight keys from 0 to 1", evenlyFromZeroToOne(8), true},
        {"nine keys from 0 to 1 (8 segments)", evenlyFromZeroToOne(9), true},
        {"ten keys from 0 to 1", evenlyFromZeroToOne(10), false},
        {"eight keys inside (9 segments)", KeysAt({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f}), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.valid, PolynomialCurve::IsValidCurve(c.curve));
    }
}

TEST(PolynomialCurveTest, IntegralsMatchSimpsonQuadrature)
{
    const AnimationCurve curve = Wavy();
    const float scale = 1.5f;
    PolynomialCurve once, twice;
    once.BuildCurve(curve, scale);
    // The curve is built twice because Integrate and DoubleIntegrate each turn a polynomial into a
    // different integral in place.
    twice.BuildCurve(curve, scale);
    once.Integrate();
    twice.DoubleIntegrate();
    const auto f = [&](double s) { return double(scale * curve.EvaluateClamp(float(s))); };
    for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f, 1.0f})
    {
        SCOPED_TRACE(t);
        EXPECT_NEAR(Simpson(f, 0.0, t), once.EvaluateIntegrated(t), 1e-5);
        // A double integral from 0 to t equals the single integral of (t - s) f(s), which lets one
        // quadrature check it. For f = 1 and t = 1 both give 0.5.
        EXPECT_NEAR(Simpson([&](double s) { return (t - s) * f(s); }, 0.0, t), twice.EvaluateDoubleIntegrated(t), 1e-5);
    }
}

TEST(OptimizedPolynomialCurveTest, BuildsOnlyWhatFitsTwoSegments)
{
    // The form has room for two segments, split at timeValue, and must start at 0. Keys at 0, 0.5
    // and 1 split at 0.5; with one or two keys a single piece is enough and the split is 1. A
    // refused curve is expected to report 1 as well.
    const struct
    {
        const char* name;
        AnimationCurve curve;
        bool built;
        float timeValue;
    } cases[] = {
        {"three keys", KeysAt({0.0f, 0.5f, 1.0f}), true, 0.5f},
        {"two keys", KeysAt({0.0f, 1.0f}), true, 1.0f},
        {"one key", KeysAt({0.4f}), true, 1.0f},
        {"four keys", KeysAt({0.0f, 0.3f, 0.6f, 1.0f}), false, 1.0f},
        {"two keys from 0.2", KeysAt({0.2f, 1.0f}), false, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        OptimizedPolynomialCurve poly;
        EXPECT_EQ(c.built, poly.BuildOptimizedCurve(c.curve, 2.0f));
        EXPECT_EQ(c.timeValue, poly.timeValue);
        if (c.built)
        {
            EXPECT_FLOAT_EQ(2.0f, poly.Evaluate(0.25f));
            EXPECT_FLOAT_EQ(2.0f, poly.Evaluate(0.75f));
        }
    }
}

TEST(OptimizedPolynomialCurveTest, IntegralsMatchSimpsonQuadrature)
{
    AnimationCurve curve;
    curve.GetKeys().push_back(Key(0.0f, 0.5f, 0.0f, 3.0f));
    curve.GetKeys().push_back(Key(0.4f, 1.2f, -1.0f, -1.0f));
    curve.GetKeys().push_back(Key(1.0f, -0.3f, 2.0f, 0.0f));
    curve.InvalidateCache();
    OptimizedPolynomialCurve once, twice;
    ASSERT_TRUE(once.BuildOptimizedCurve(curve, 1.0f));
    // The copy is taken after the build and before Integrate, so both start from the same plain
    // polynomial.
    twice = once;
    once.Integrate();
    twice.DoubleIntegrate();
    const auto f = [&](double s) { return double(curve.EvaluateClamp(float(s))); };
    for (float t : {0.2f, 0.4f, 0.6f, 1.0f})
    {
        SCOPED_TRACE(t);
        EXPECT_NEAR(Simpson(f, 0.0, t), once.EvaluateIntegrated(t), 1e-5);
        EXPECT_NEAR(Simpson([&](double s) { return (t - s) * f(s); }, 0.0, t), twice.EvaluateDoubleIntegrated(t), 1e-5);
    }
}

TEST(MinMaxCurveTest, FreshCurveEvaluatesOneOrTheRandomValue)
{
    const struct
    {
        int16_t state;
        float expected;
    } cases[] = {{kMMCScalar, 1.0f}, {kMMCCurve, 1.0f}, {kMMCTwoCurves, 0.3f}, {kMMCTwoConstants, 0.3f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        MinMaxCurve curve;
        EXPECT_FALSE(curve.isOptimizedCurve);
        curve.minMaxState = c.state;
        // The two-valued states blend by the random value: with limits 0 and 1, a random value of
        // 0.3 gives 0.3. The single-valued states ignore it and give 1.
        EXPECT_FLOAT_EQ(c.expected, curve.Evaluate(0.5f, 0.3f));
        curve.BuildCurves();
        EXPECT_TRUE(curve.isOptimizedCurve);
        EXPECT_FLOAT_EQ(c.expected, curve.Evaluate(0.5f, 0.3f)) << "the polynomial form agrees";
    }
}

TEST(MinMaxCurveTest, RangesAndIntegratedRanges)
{
    // -4x^2 + 4x: zero at both ends, 1 at the middle.
    MinMaxCurve curve;
    curve.minMaxState = kMMCCurve;
    curve.scalar = 2.0f;
    curve.maxCurve().GetKeys().clear();
    curve.maxCurve().GetKeys().push_back(Key(0.0f, 0.0f, 4.0f, 4.0f));
    curve.maxCurve().GetKeys().push_back(Key(1.0f, 0.0f, -4.0f, -4.0f));
    curve.maxCurve().InvalidateCache();
    // Both keys are at 0, so the maximum has to be found inside the segment: the peak of 1 at x =
    // 0.5, times the scalar 2.
    const MinMaxRange range = curve.FindMinMax();
    EXPECT_FLOAT_EQ(0.0f, range.first);
    EXPECT_FLOAT_EQ(2.0f, range.second);

    MinMaxCurve one;
    const MinMaxRange twice = one.FindMinMaxDoubleIntegrated();
    EXPECT_EQ(0.0f, twice.first);
    // The constant 1 integrated twice is t^2 / 2, so it ends at 0.5.
    EXPECT_NEAR(0.5f, twice.second, 1e-6);
    one.scalar = 0.0f;
    one.BuildCurves();
    EXPECT_EQ(MinMaxRange(0.0f, 0.0f), one.FindMinMaxDoubleIntegrated());

    // The integral of -(x - 0.5): rises to 0.125 at 0.5, back to 0 at 1; a dip below zero for its
    // negative.
    MinMaxCurve slope;
    slope.minMaxState = kMMCCurve;
    slope.maxCurve().GetKeys().clear();
    slope.maxCurve().GetKeys().push_back(Key(0.0f, 0.5f, -1.0f, -1.0f));
    slope.maxCurve().GetKeys().push_back(Key(1.0f, -0.5f, -1.0f, -1.0f));
    slope.maxCurve().InvalidateCache();
    // The keyed form must be tested first, because BuildCurves switches the same curve over to its
    // two-segment form.
    for (bool optimized : {false, true})
    {
        SCOPED_TRACE(optimized);
        if (optimized)
        {
            ASSERT_TRUE(slope.BuildCurves());
        }
        const MinMaxRange integrated = slope.FindMinMaxIntegrated();
        // The keyed form's last segment runs on to 1.01, where the integral is 0.505 - 1.01^2 / 2;
        // the two-segment form ends at 1.
        EXPECT_NEAR(optimized ? 0.0f : -0.00505f, integrated.first, 1e-6);
        EXPECT_NEAR(0.125f, integrated.second, 1e-6);
    }
}

TEST(CurveHelpersTest, CubicRootsAndRandomValues)
{
    const struct
    {
        const char* name;
        // Coefficients run from the cube down to the constant. A leading zero lowers the degree,
        // so 0, 0, 2, -1 is 2x - 1 with the root 0.5.
        double a, b, c, d;
        int count;
    } cases[] = {
        {"three real roots 1, 2, 3", 1, -6, 11, -6, 3},
        {"one real root", 1, 0, 1, 0, 1},
        {"quadratic", 0, 1, -3, 2, 2},
        {"linear", 0, 0, 2, -1, 1},
        {"constant", 0, 0, 0, 5, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        float roots[3];
        ASSERT_EQ(c.count, CubicPolynomialRootsGeneric(roots, c.a, c.b, c.c, c.d));
        for (int i = 0; i < c.count; ++i)
        {
            // Just the first count entries of roots are read. Putting each back into the
            // polynomial checks it without relying on the order in which roots come out.
            const double x = roots[i];
            EXPECT_NEAR(0.0, ((c.a * x + c.b) * x + c.c) * x + c.d, 1e-4) << "root " << x;
        }
    }
    Rand r(7u + kParticleSystemStartSpeedRandomOffset);
    EXPECT_EQ(r.GetFloat(), Random01FromSeed(7u, kParticleSystemStartSpeedRandomOffset));
    const std::pair<float, float> map = CalculateInverseLerpOffsetScale(MinMaxRange(2.0f, 6.0f));
    // The pair is offset, then scale: for 2 to 6 the scale is 0.25 and the offset -0.5, which
    // sends 2 to 0 and 6 to 1.
    EXPECT_FLOAT_EQ(0.0f, 2.0f * map.second + map.first);
    EXPECT_FLOAT_EQ(1.0f, 6.0f * map.second + map.first);
}
} // namespace
