/*
 * Turns keyed animation curves into cubic polynomials that can be evaluated, integrated once or
 * twice over time, and searched for their extremes. Keys become segments with the scale multiplied
 * in, at most two in one form and up to eight in the other. Integration rewrites the coefficients
 * in place, so a curve is built first and integrated once, after which its plain values are gone;
 * the range searches for integrals therefore start from unintegrated curves and work on copies.
 * The min-max curve on top chooses between constants, the two-segment form and the editor curves,
 * and blends minimum and maximum by a factor r.
 */
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"

#include <algorithm> // std::min, std::max
#include <cmath>     // std::sqrt, std::cbrt, std::acos, std::cos, std::fabs
#include <limits>

namespace
{
// The cubic of keys i and i + 1, x measured from key i's time.
Polynomial SegmentOf(const AnimationCurve& curve, int i)
{
    AnimationCurve::Cache cache;
    curve.CalculateCacheData(cache, i, i + 1, 0.0f);
    return Polynomial{{cache.coeff[0], cache.coeff[1], cache.coeff[2], cache.coeff[3]}};
}

void ScalePolynomial(Polynomial& p, float scale)
{
    for (float& c : p.coeff)
        c *= scale;
}

// Leaves out one factor x: the integral from 0 is x * Evaluate(x) with the new coefficients, which
// lets the result stay a cubic. The constant term would be divided by 1, so it is not touched.
void IntegratePolynomial(Polynomial& p)
{
    p.coeff[0] /= 4.0f;
    p.coeff[1] /= 3.0f;
    p.coeff[2] /= 2.0f;
}

// Here x * x is left out, so the double integral is x * x * Evaluate(x). A constant 2 becomes 1,
// and at x = 3 that gives 9, the same as 2 * 3 * 3 / 2.
void DoubleIntegratePolynomial(Polynomial& p)
{
    p.coeff[0] /= 20.0f;
    p.coeff[1] /= 12.0f;
    p.coeff[2] /= 6.0f;
    p.coeff[3] /= 2.0f;
}

// The extremes of an integrated segment: the roots of its derivative 4a x^3 + 3b x^2 + 2c x + d.
template <class Integral>
void WidenByIntegratedSegment(MinMaxRange& range, const Polynomial& p, float start, float end, Integral integral)
{
    float roots[3];
    // p is already integrated, so the factors 4, 3 and 2 undo its divisions and give back the
    // original cubic, whose zeros are where the integral turns.
    const int n = CubicPolynomialRootsGeneric(roots, 4.0 * p.coeff[0], 3.0 * p.coeff[1], 2.0 * p.coeff[2], p.coeff[3]);
    for (int i = 0; i < n; ++i)
    {
        const float t = start + roots[i];
        if (t >= start && t < end)
            CalculateMinMax(range, integral(t));
    }
    // The segment's start needs no test: it is either time 0, where the integral is 0 and the
    // range begins, or the end of the segment before.
    CalculateMinMax(range, integral(end));
}

// Takes the range from samples 0.05 apart up to about 1, plus the value 0 at time 0, instead of
// solving for the turning points.
template <class Integral> MinMaxRange SampleDoubleIntegrated(Integral integral)
{
    MinMaxRange range(0.0f, 0.0f);
    float t = 0.0f;
    for (int i = 0; i < 20; ++i)
    {
        t += 0.05f;
        CalculateMinMax(range, integral(t));
    }
    return range;
}

// The smaller minimum and the larger maximum.
MinMaxRange Union(const MinMaxRange& a, const MinMaxRange& b)
{
    return MinMaxRange(std::min(a.first, b.first), std::max(a.second, b.second));
}

// Real roots of a x^2 + b x + c (linear below |a| 1e-5, none below |b| 1e-5 then); returns how
// many (0 to 2).
template <class Real> int QuadraticRoots(float roots[2], Real a, Real b, Real c)
{
    if (std::fabs(a) < Real(1e-5))
    {
        if (std::fabs(b) > Real(1e-5))
        {
            roots[0] = float(-c / b);
            return 1;
        }
        return 0;
    }
    // A discriminant of exactly 0 still reports two roots, which are then equal; callers only
    // widen a range with them, so the duplicate does no harm.
    const Real disc = b * b - Real(4) * a * c;
    if (disc < Real(0))
        return 0;
    const Real s = std::sqrt(disc);
    roots[0] = float((s - b) * Real(0.5) / a);
    roots[1] = float((-s - b) * Real(0.5) / a);
    return 2;
}

bool UsesMinCurve(short minMaxState)
{
    return minMaxState == kMMCTwoCurves || minMaxState == kMMCTwoConstants;
}
} // namespace

void CalculateMinMax(MinMaxRange& range, float value)
{
    range.first = std::min(range.first, value);
    range.second = std::max(range.second, value);
}

// Gives the offset and scale with which value * scale + offset maps the range to 0..1. For the
// range 2 to 6 the scale is 0.25 and the offset -0.5, so 4 becomes 0.5. The two ends must differ,
// as their distance is the divisor.
std::pair<float, float> CalculateInverseLerpOffsetScale(const MinMaxRange& range)
{
    const float scale = 1.0f / (range.second - range.first);
    return std::pair<float, float>(-range.first * scale, scale);
}

// Widens the range instead of setting it, so several curves can be gathered into one; a curve
// without keys leaves it as it was.
void CalculateCurveRangesValue(MinMaxRange& range, const AnimationCurve& curve)
{
    const int n = curve.GetKeyCount();
    if (n == 0)
        return;
    CalculateMinMax(range, curve.GetKey(0).value);
    for (int i = 0; i + 1 < n; ++i)
    {
        const Polynomial p = SegmentOf(curve, i);
        const float duration = curve.GetKey(i + 1).time - curve.GetKey(i).time;
        // The roots of the derivative 3a x^2 + 2b x + c.
        float roots[2];
        const int count = QuadraticRoots(roots, 3.0f * p.coeff[0], 2.0f * p.coeff[1], p.coeff[2]);
        for (int r = 0; r < count; ++r)
        {
            // Roots count from key i's time, and those outside the segment belong to a part of the
            // cubic that the curve never shows.
            if (roots[r] >= 0.0f && curve.GetKey(i).time + roots[r] < curve.GetKey(i + 1).time)
                CalculateMinMax(range, p.Evaluate(roots[r]));
        }
        CalculateMinMax(range, p.Evaluate(duration));
    }
}

int CubicPolynomialRootsGeneric(float roots[3], double a, double b, double c, double d)
{
    if (std::fabs(a) < 1e-4)
        return QuadraticRoots(roots, b, c, d);
    // Substituting x = y - p removes the square term and leaves y^3 + 3q y + 2r = 0; the sign of h
    // then tells one real root from three.
    const double p = b / (3.0 * a);
    const double q = c / (3.0 * a) - p * p;
    const double r = d / (2.0 * a) + p * p * p - c * p / (2.0 * a);
    const double h = q * q * q + r * r;
    double root;
    if (h >= 0.0)
    {
        const double s = std::cbrt(std::sqrt(h) - r);
        root = s - p - q / s;
    }
    else
    {
        // A negative h means q is negative and the acos argument lies within -1..1. m equals
        // sqrt(-q), so m - q / m is 2 sqrt(-q). For x^3 - x, q is -1/3 and r is 0, which gives
        // 1.1547 * cos(30 degrees) = 1; the remaining quadratic x^2 + x then yields 0 and -1.
        const double m = std::cbrt(std::sqrt(-q * q * q));
        root = (m - q / m) * std::cos(std::acos(-r / std::sqrt(-q * q * q)) / 3.0) - p;
    }
    roots[0] = float(root);
    // The cubic divided by (x - root) leaves a x^2 + (root a + b) x + (root b + c + root^2 a).
    return 1 + QuadraticRoots(roots + 1, a, root * a + b, root * b + c + root * root * a);
}

// Whether the curve fits two segments: up to three keys, and with two or three of them the first
// must lie at 0 and the last at 1. One key is a constant, so its time does not matter.
bool IsValidPolynomialCurve(const AnimationCurve& curve)
{
    const int n = curve.GetKeyCount();
    if (n > 3)
        return false;
    if (n < 2)
        return true;
    return std::fabs(curve.GetKey(0).time) < 1e-4f && std::fabs(curve.GetKey(n - 1).time - 1.0f) < 1e-4f;
}

// ---- OptimizedPolynomialCurve -------------------------------------------------------------------
OptimizedPolynomialCurve::OptimizedPolynomialCurve()
{
    for (Polynomial& s : segments)
        s = Polynomial{{0.0f, 0.0f, 0.0f, 0.0f}};
}

bool OptimizedPolynomialCurve::BuildOptimizedCurve(const AnimationCurve& curve, float scale)
{
    // A refused curve returns before anything is written, so the previous polynomials stay.
    if (!IsValidPolynomialCurve(curve))
        return false;
    // Without a middle key the split stays at 1, which keeps times up to 1 in the first segment.
    timeValue = 1.0f;
    for (Polynomial& s : segments)
        s = Polynomial{{0.0f, 0.0f, 0.0f, 0.0f}};
    const int n = curve.GetKeyCount();
    if (n == 0)
        return true;
    if (n == 1)
    {
        segments[0].coeff[3] = segments[1].coeff[3] = curve.GetKey(0).value * scale;
        return true;
    }
    segments[0] = SegmentOf(curve, 0);
    if (n == 3)
    {
        segments[1] = SegmentOf(curve, 1);
        timeValue = curve.GetKey(1).time;
    }
    else
        segments[1] = segments[0];
    ScalePolynomial(segments[0], scale);
    ScalePolynomial(segments[1], scale);
    return true;
}

void OptimizedPolynomialCurve::Integrate()
{
    IntegratePolynomial(segments[0]);
    IntegratePolynomial(segments[1]);
}

void OptimizedPolynomialCurve::DoubleIntegrate()
{
    Polynomial first = segments[0];
    IntegratePolynomial(first);
    // The single integral at the split, which the second segment carries on as its starting slope.
    // It must be taken from a copy before the segments themselves are divided for double
    // integration.
    velocityValue = timeValue * first.Evaluate(timeValue);
    DoubleIntegratePolynomial(segments[0]);
    DoubleIntegratePolynomial(segments[1]);
}

// Splits t at timeValue into the time spent in each segment; before the split x1 is 0 and the
// second term vanishes. Valid only after Integrate.
float OptimizedPolynomialCurve::EvaluateIntegrated(float t) const
{
    const float x0 = std::min(t, timeValue), x1 = std::max(t - timeValue, 0.0f);
    return x0 * segments[0].Evaluate(x0) + x1 * segments[1].Evaluate(x1);
}

// Valid only after DoubleIntegrate. For a constant 2 split at 0.4, velocityValue is 0.8, and t = 1
// gives 0.16 + 0.36 + 0.6 * 0.8 = 1, the same as without a split.
float OptimizedPolynomialCurve::EvaluateDoubleIntegrated(float t) const
{
    const float x0 = std::min(t, timeValue), x1 = std::max(t - timeValue, 0.0f);
    return x0 * x0 * segments[0].Evaluate(x0) + x1 * x1 * segments[1].Evaluate(x1) + x1 * velocityValue;
}

MinMaxRange OptimizedPolynomialCurve::FindMinMaxIntegrated() const
{
    OptimizedPolynomialCurve integrated = *this;
    integrated.Integrate();
    MinMaxRange range(0.0f, 0.0f);
    auto at = [&](float t) { return integrated.EvaluateIntegrated(t); };
    WidenByIntegratedSegment(range, integrated.segments[0], 0.0f, timeValue, at);
    WidenByIntegratedSegment(range, integrated.segments[1], timeValue, 1.0f, at);
    return range;
}

MinMaxRange OptimizedPolynomialCurve::FindMinMaxDoubleIntegrated() const
{
    OptimizedPolynomialCurve integrated = *this;
    integrated.DoubleIntegrate();
    return SampleDoubleIntegrated([&](float t) { return integrated.EvaluateDoubleIntegrated(t); });
}

// ---- PolynomialCurve ----------------------------------------------------------------------------
PolynomialCurve::PolynomialCurve()
{
    for (int i = 0; i < kMaxNumSegments; ++i)
    {
        segments[i] = Polynomial{{0.0f, 0.0f, 0.0f, 0.0f}};
        integrationCache[i] = doubleIntegrationCache[i] = times[i] = 0.0f;
    }
    // An end beyond 1 makes the single zero segment cover the whole 0..1 span.
    times[0] = 1.01f;
}

bool PolynomialCurve::IsValidCurve(const AnimationCurve& curve)
{
    const int n = curve.GetKeyCount();
    if (n == 0)
        return true; // an all-zero polynomial of one segment
    // Counts the segments BuildCurve would make: n - 1 between the keys, plus a flat one before a
    // first key not at 0 and one after a last key not at 1. Eight keys from 0.1 to 0.9 need 1 + 7
    // + 1 = 9, one too many.
    int needed = n;
    if (curve.GetKey(n - 1).time != 1.0f)
        ++needed;
    if (curve.GetKey(0).time == 0.0f)
        --needed;
    return needed < 9;
}

void PolynomialCurve::BuildCurve(const AnimationCurve& curve, float scale)
{
    *this = PolynomialCurve();
    const int n = curve.GetKeyCount();
    if (n == 0)
        return;
    if (n == 1)
    {
        segments[0].coeff[3] = curve.GetKey(0).value * scale;
        return;
    }
    // A curve too long for the eight segments keeps the ones that fit.
    int s = 0;
    // The curve holds its first value until the first key. Keys at 0.2, 0.6 and 1 give three
    // segments ending at 0.2, 0.6 and 1.01.
    if (curve.GetKey(0).time != 0.0f)
    {
        segments[s].coeff[3] = curve.GetKey(0).value;
        times[s] = curve.GetKey(0).time;
        ++s;
    }
    for (int i = 0; i + 1 < n && s < kMaxNumSegments; ++i, ++s)
    {
        segments[s] = SegmentOf(curve, i);
        times[s] = curve.GetKey(i + 1).time;
    }
    if (curve.GetKey(n - 1).time != 1.0f && s < kMaxNumSegments)
    {
        segments[s].coeff[3] = curve.GetKey(n - 1).value;
        ++s;
    }
    segmentCount = s;
    // Whichever segment came last, cut short or not, is stretched past 1 so that it takes all the
    // remaining time.
    times[s - 1] = 1.01f;
    // The segments were filled unscaled, flat ones included, so one pass here scales each exactly
    // once.
    for (int i = 0; i < segmentCount; ++i)
        ScalePolynomial(segments[i], scale);
}

// Entry i becomes the integral up to the start of segment i. It integrates copies, so it has to
// run while the segments still hold plain values.
void PolynomialCurve::GenerateIntegrationCache()
{
    integrationCache[0] = 0.0f;
    for (int i = 0; i + 1 < segmentCount; ++i)
    {
        Polynomial p = segments[i];
        IntegratePolynomial(p);
        const float duration = times[i] - SegmentStart(i);
        integrationCache[i + 1] = integrationCache[i] + duration * p.Evaluate(duration);
    }
}

// Needs the segments already double-integrated and integrationCache filled. Each step adds the
// distance covered at the segment's starting slope, duration * integrationCache[i], to the
// segment's own double integral.
void PolynomialCurve::GenerateDoubleIntegrationCache()
{
    doubleIntegrationCache[0] = 0.0f;
    for (int i = 0; i + 1 < segmentCount; ++i)
    {
        const float duration = std::max(times[i] - SegmentStart(i), 0.0f);
        doubleIntegrationCache[i + 1] = doubleIntegrationCache[i] + duration * integrationCache[i] +
                                        duration * duration * segments[i].Evaluate(duration);
    }
}

void PolynomialCurve::Integrate()
{
    GenerateIntegrationCache();
    for (int i = 0; i < segmentCount; ++i)
        IntegratePolynomial(segments[i]);
}

// The order matters: the first cache reads the plain segments, the second reads the divided ones
// and the first cache.
void PolynomialCurve::DoubleIntegrate()
{
    GenerateIntegrationCache();
    for (int i = 0; i < segmentCount; ++i)
        DoubleIntegratePolynomial(segments[i]);
    GenerateDoubleIntegrationCache();
}

float PolynomialCurve::EvaluateIntegrated(float t) const
{
    int i = 0;
    // A time exactly on a boundary stays in the earlier segment, where the caches make both sides
    // agree; times past the end use the last segment.
    while (i + 1 < segmentCount && times[i] < t)
        ++i;
    const float x = t - SegmentStart(i);
    return integrationCache[i] + x * segments[i].Evaluate(x);
}

float PolynomialCurve::EvaluateDoubleIntegrated(float t) const
{
    int i = 0;
    while (i + 1 < segmentCount && times[i] < t)
        ++i;
    const float x = t - SegmentStart(i);
    return doubleIntegrationCache[i] + integrationCache[i] * x + x * x * segments[i].Evaluate(x);
}

MinMaxRange PolynomialCurve::FindMinMaxIntegrated() const
{
    PolynomialCurve integrated = *this;
    integrated.Integrate();
    MinMaxRange range(0.0f, 0.0f);
    auto at = [&](float t) { return integrated.EvaluateIntegrated(t); };
    // The last segment's stored end is 1.01, so the range reaches slightly past time 1: a constant
    // 1 gives 0 to 1.01.
    for (int i = 0; i < segmentCount; ++i)
        WidenByIntegratedSegment(range, integrated.segments[i], SegmentStart(i), times[i], at);
    return range;
}

MinMaxRange PolynomialCurve::FindMinMaxDoubleIntegrated() const
{
    PolynomialCurve integrated = *this;
    integrated.DoubleIntegrate();
    return SampleDoubleIntegrated([&](float t) { return integrated.EvaluateDoubleIntegrated(t); });
}

// ---- Builders -----------------------------------------------------------------------------------
bool BuildCurves(MinMaxOptimizedPolyCurves& polyCurves, const MinMaxAnimationCurves& curves, short minMaxState,
                 float scale)
{
    if (!polyCurves.max.BuildOptimizedCurve(curves.max, scale))
        return false;
    // Where the mode has no minimum curve, both polynomials come from the maximum, so blending
    // them gives the same value for any r.
    return polyCurves.min.BuildOptimizedCurve(UsesMinCurve(minMaxState) ? curves.min : curves.max, scale);
}

// Unlike the two-segment overload this never refuses: a curve with too many keys loses its tail,
// so callers that need exactness check CurvesSupportProcedural first.
bool BuildCurves(MinMaxPolyCurves& polyCurves, const MinMaxAnimationCurves& curves, short minMaxState, float scale)
{
    polyCurves.max.BuildCurve(curves.max, scale);
    polyCurves.min.BuildCurve(UsesMinCurve(minMaxState) ? curves.min : curves.max, scale);
    return true;
}

bool CurvesSupportProcedural(const MinMaxAnimationCurves& curves, short minMaxState)
{
    if (!PolynomialCurve::IsValidCurve(curves.max))
        return false;
    return !UsesMinCurve(minMaxState) || PolynomialCurve::IsValidCurve(curves.min);
}

// Two equal keys at 0 and 1 pass the two-segment check, so the build succeeds. The keys are
// changed directly, hence the explicit cache invalidation before the curve is read.
void SetPolynomialCurveToValue(AnimationCurve& curve, OptimizedPolynomialCurve& optimized, float value)
{
    curve.GetKeys().clear();
    curve.GetKeys().push_back(AnimationCurve::Keyframe(0.0f, value));
    curve.GetKeys().push_back(AnimationCurve::Keyframe(1.0f, value));
    curve.InvalidateCache();
    optimized.BuildOptimizedCurve(curve, 1.0f);
}

// ---- MinMaxCurve --------------------------------------------------------------------------------
MinMaxCurve::MinMaxCurve()
{
    SetPolynomialCurveToValue(editorCurves.max, polyCurves.max, 1.0f);
    SetPolynomialCurveToValue(editorCurves.min, polyCurves.min, 0.0f);
}

float MinMaxCurve::EvaluateShaped(float t, float r) const
{
    // Constants are read from each curve's first key, and a curve without keys counts as 0. With
    // scalar 2, keys 1 and 3 and r = 0.25, the result is 2 * 0.75 + 6 * 0.25 = 3.
    if (minMaxState == kMMCTwoConstants)
    {
        const float lo = minCurve().GetKeyCount() > 0 ? scalar * minCurve().GetKey(0).value : 0.0f;
        const float hi = maxCurve().GetKeyCount() > 0 ? scalar * maxCurve().GetKey(0).value : 0.0f;
        return lo * (1.0f - r) + hi * r;
    }
    if (minMaxState == kMMCScalar)
        return scalar;
    // The polynomials already contain the scalar, so it is not applied again here, while the
    // editor curves below still need it.
    if (isOptimizedCurve)
        return polyCurves.min.Evaluate(t) * (1.0f - r) + polyCurves.max.Evaluate(t) * r;
    const float v = scalar * maxCurve().Evaluate(t);
    if (minMaxState == kMMCTwoCurves)
        return r * v + (1.0f - r) * scalar * minCurve().Evaluate(t);
    return v;
}

// Must run again after a change to the keys, the mode or the scalar, since all three are baked
// into the polynomials. On failure the cleared flag sends evaluation to the editor curves.
bool MinMaxCurve::BuildCurves()
{
    isOptimizedCurve = ::BuildCurves(polyCurves, editorCurves, minMaxState, scalar);
    return isOptimizedCurve;
}

// Refreshes the polynomials but leaves isOptimizedCurve alone, whatever the build returns.
void MinMaxCurve::RebuildKeepingOptimized()
{
    ::BuildCurves(polyCurves, editorCurves, minMaxState, scalar);
}

MinMaxRange MinMaxCurve::FindMinMax() const
{
    // An inverted infinite range lets the first key's value set both ends.
    MinMaxRange range(std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity());
    CalculateCurveRangesValue(range, maxCurve());
    if (UsesMinCurve(minMaxState))
        CalculateCurveRangesValue(range, minCurve());
    return MinMaxRange(scalar * range.first, scalar * range.second);
}

MinMaxRange MinMaxCurve::FindMinMaxIntegrated() const
{
    if (isOptimizedCurve)
        return Union(polyCurves.max.FindMinMaxIntegrated(), polyCurves.min.FindMinMaxIntegrated());
    // Curves that do not fit two segments get temporary polynomials of up to eight, so the member
    // data stays unchanged.
    MinMaxPolyCurves curves;
    ::BuildCurves(curves, editorCurves, minMaxState, scalar);
    return Union(curves.max.FindMinMaxIntegrated(), curves.min.FindMinMaxIntegrated());
}

MinMaxRange MinMaxCurve::FindMinMaxDoubleIntegrated() const
{
    // The stored polynomials must still hold plain values here, because the search integrates its
    // own copies of them.
    if (isOptimizedCurve)
        return Union(polyCurves.max.FindMinMaxDoubleIntegrated(), polyCurves.min.FindMinMaxDoubleIntegrated());
    MinMaxPolyCurves curves;
    ::BuildCurves(curves, editorCurves, minMaxState, scalar);
    return Union(curves.max.FindMinMaxDoubleIntegrated(), curves.min.FindMinMaxDoubleIntegrated());
}
