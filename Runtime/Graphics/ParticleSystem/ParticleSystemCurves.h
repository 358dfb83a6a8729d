#pragma once
// Animated values of the particle modules.
//   OptimizedPolynomialCurve: two cubic segments split at timeValue, evaluated without search.
//   PolynomialCurve: up to eight cubic segments with the caches of their first and second integral.
//   MinMaxCurve: a scalar, a curve, a random value between two curves or between two constants;
//     simple curves also keep their two-segment polynomial form.
//   Random01FromSeed: the per-particle random value of one property.
// Curve time is normalized (0..1); the last segment of a PolynomialCurve ends at 1.01 so values a
// little past the end still find it.
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Utilities/Rand.h"

#include <cstdint> // uint32_t, int16_t
#include <utility> // std::pair

struct Polynomial
{
    float coeff[4]; // a, b, c, d: ((a x + b) x + c) x + d
    float Evaluate(float x) const { return ((coeff[0] * x + coeff[1]) * x + coeff[2]) * x + coeff[3]; }
};

// (min, max) of a value range; CalculateMinMax widens it by one value.
typedef std::pair<float, float> MinMaxRange;
void CalculateMinMax(MinMaxRange& range, float value);
// (offset, scale) mapping range.first to 0 and range.second to 1.
std::pair<float, float> CalculateInverseLerpOffsetScale(const MinMaxRange& range);
// Widens the range by every extreme of the keyed curve's cubic segments and by its keys.
void CalculateCurveRangesValue(MinMaxRange& range, const AnimationCurve& curve);
// Real roots of a x^3 + b x^2 + c x + d in double precision; returns how many (0 to 3).
int CubicPolynomialRootsGeneric(float roots[3], double a, double b, double c, double d);

// A keyed curve that fits two segments: at most three keys, and with two or three keys starting
// at 0 and ending at 1.
bool IsValidPolynomialCurve(const AnimationCurve& curve);

struct OptimizedPolynomialCurve
{
    Polynomial segments[2];
    float timeValue = 1.0f;
    float velocityValue = 0.0f;

    OptimizedPolynomialCurve();
    // False when the curve does not fit two segments.
    bool BuildOptimizedCurve(const AnimationCurve& curve, float scale);
    float Evaluate(float t) const
    {
        return t <= timeValue ? segments[0].Evaluate(t) : segments[1].Evaluate(t - timeValue);
    }
    void Integrate();
    void DoubleIntegrate();
    // Of the integrated and the double-integrated form.
    float EvaluateIntegrated(float t) const;
    float EvaluateDoubleIntegrated(float t) const;
    MinMaxRange FindMinMaxIntegrated() const;
    MinMaxRange FindMinMaxDoubleIntegrated() const;
};

struct PolynomialCurve
{
    enum
    {
        kMaxNumSegments = 8
    };
    Polynomial segments[kMaxNumSegments];
    float integrationCache[kMaxNumSegments];
    float doubleIntegrationCache[kMaxNumSegments];
    float times[kMaxNumSegments];
    int segmentCount = 1;

    PolynomialCurve();
    // Whether the curve needs fewer than nine segments; it needs at least one key.
    static bool IsValidCurve(const AnimationCurve& curve);
    void BuildCurve(const AnimationCurve& curve, float scale);
    void Integrate();
    void DoubleIntegrate();
    float EvaluateIntegrated(float t) const;
    float EvaluateDoubleIntegrated(float t) const;
    MinMaxRange FindMinMaxIntegrated() const;
    MinMaxRange FindMinMaxDoubleIntegrated() const;

private:
    float SegmentStart(int i) const { return i == 0 ? 0.0f : times[i - 1]; }
    void GenerateIntegrationCache();
    void GenerateDoubleIntegrationCache();
};

struct MinMaxPolyCurves
{
    PolynomialCurve max, min;
};
struct MinMaxOptimizedPolyCurves
{
    OptimizedPolynomialCurve max, min;
};
struct MinMaxAnimationCurves
{
    AnimationCurve max, min;
};

enum MinMaxCurveState
{
    kMMCScalar = 0,
    kMMCCurve = 1,
    kMMCTwoCurves = 2,
    kMMCTwoConstants = 3
};

bool BuildCurves(MinMaxOptimizedPolyCurves& polyCurves, const MinMaxAnimationCurves& curves, short minMaxState,
                 float scale);
bool BuildCurves(MinMaxPolyCurves& polyCurves, const MinMaxAnimationCurves& curves, short minMaxState, float scale);
bool CurvesSupportProcedural(const MinMaxAnimationCurves& curves, short minMaxState);
// Two keys at 0 and 1 holding value, and optimized built from them with scale 1.
void SetPolynomialCurveToValue(AnimationCurve& curve, OptimizedPolynomialCurve& optimized, float value);

class MinMaxCurve
{
public:
    MinMaxCurve();

    MinMaxOptimizedPolyCurves polyCurves;
    float scalar = 1.0f;
    int16_t minMaxState = kMMCScalar;
    bool isOptimizedCurve = false;
    MinMaxAnimationCurves editorCurves; // max, then min

    AnimationCurve& maxCurve() { return editorCurves.max; }
    AnimationCurve& minCurve() { return editorCurves.min; }
    const AnimationCurve& maxCurve() const { return editorCurves.max; }
    const AnimationCurve& minCurve() const { return editorCurves.min; }

    // The value at normalized time t with random value r in [0, 1]; a constant answers without a
    // call (it is the common state, evaluated per particle).
    float Evaluate(float t, float r) const { return minMaxState == kMMCScalar ? scalar : EvaluateShaped(t, r); }
    // Evaluate for the states other than a constant.
    float EvaluateShaped(float t, float r) const;
    // Rebuilds the polynomial forms with the current scalar; isOptimizedCurve follows the result.
    bool BuildCurves();
    // Rebuilds the polynomial forms with the current scalar and keeps isOptimizedCurve.
    void RebuildKeepingOptimized();
    MinMaxRange FindMinMax() const;
    MinMaxRange FindMinMaxIntegrated() const;
    MinMaxRange FindMinMaxDoubleIntegrated() const;

    static const char* GetTypeString() { return "MinMaxCurve"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(scalar, "scalar");
        transfer.Transfer(editorCurves.max, "maxCurve");
        transfer.Transfer(editorCurves.min, "minCurve");
        transfer.Transfer(minMaxState, "minMaxState");
        transfer.Align();
        if (transfer.IsReading())
            BuildCurves();
    }
};

// How one loop evaluates its curves: the constant, the max polynomial, a blend of both
// polynomials by the particle's random value, or the keyed curves.
enum ParticleSystemCurveEvalMode
{
    kEMScalar = 0,
    kEMOptimized = 1,
    kEMOptimizedMinMax = 2,
    kEMSlow = 3
};

inline bool IsTwoValueState(const MinMaxCurve& c)
{
    return c.minMaxState == kMMCTwoCurves || c.minMaxState == kMMCTwoConstants;
}

// One curve: a constant needs no curve work, keyed curves without a polynomial form need the
// slow path, random states blend two polynomials.
inline ParticleSystemCurveEvalMode GetCurveEvalMode(const MinMaxCurve& c)
{
    if (c.minMaxState == kMMCScalar)
        return kEMScalar;
    if (!c.isOptimizedCurve)
        return kEMSlow;
    return IsTwoValueState(c) ? kEMOptimizedMinMax : kEMOptimized;
}

// Three curves share one form, so one loop serves all three axes.
inline ParticleSystemCurveEvalMode GetCurveEvalMode(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z)
{
    if (x.minMaxState == kMMCScalar && y.minMaxState == kMMCScalar && z.minMaxState == kMMCScalar)
        return kEMScalar;
    if (!x.isOptimizedCurve || !y.isOptimizedCurve || !z.isOptimizedCurve)
        return kEMSlow;
    if (IsTwoValueState(x) && IsTwoValueState(y) && IsTwoValueState(z))
        return kEMOptimizedMinMax;
    return kEMOptimized;
}

// The first float draw of the generator seeded with seed + offset (wrapping).
inline float Random01FromSeed(uint32_t seed, uint32_t offset)
{
    Rand r(seed + offset);
    return r.GetFloat();
}

// The start speed's offset of Random01FromSeed.
constexpr uint32_t kParticleSystemStartSpeedRandomOffset = 0x96AA4DE3u;
