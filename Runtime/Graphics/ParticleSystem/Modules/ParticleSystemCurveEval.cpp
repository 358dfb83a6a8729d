/*
 * Gives particle modules their shared curve arithmetic: matrices between a module's space and the
 * simulation space, integrated curves for closed-form paths, and the sum of three curves into a
 * vector array. AddThreeCurves picks one evaluation form for all three curves and hands the range
 * to a template, which works through it in blocks. For each block the ages and random values are
 * gathered first, then each curve is evaluated over the whole block, then the results are scaled
 * and added. Nothing is kept between calls: random values come from the particles' stored seeds.
 */
#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemCurveEval.h"

#include "Runtime/Geometry/AABB.h"

#include <bit> // std::bit_cast

bool GetTransformationMatrix(Matrix4x4f& out, bool a, bool b, const Matrix4x4f& m)
{
    // Equal flags mean there is nothing to convert. The identity is still written, so out is
    // usable even when the caller ignores the answer.
    if (a == b)
    {
        out.SetIdentity();
        return false;
    }
    if (a)
        out = m;
    else
        InvertMatrix4x4_General3D(m.GetPtr(), out.GetPtr());
    return true;
}

bool GetTransformationMatrices(Matrix4x4f& out, Matrix4x4f& outInverse, bool a, bool b, const Matrix4x4f& m)
{
    // False tells the caller that it can skip the multiplications; both outputs are valid
    // identities all the same.
    if (a == b)
    {
        out.SetIdentity();
        outInverse.SetIdentity();
        return false;
    }
    // One inversion serves both directions, as a only decides which output receives it. When b
    // holds, out must not be the same object as m, since out is written before m is read for
    // outInverse.
    Matrix4x4f inverse;
    InvertMatrix4x4_General3D(m.GetPtr(), inverse.GetPtr());
    out = a ? m : inverse;
    outInverse = a ? inverse : m;
    return true;
}

IntegratedMinMaxCurve::IntegratedMinMaxCurve(const MinMaxCurve& curve, bool useOptimized, Order order)
    : m_UseOptimized(useOptimized), m_Order(order)
{
    if (useOptimized)
    {
        // Integrating rewrites the curve in place, so it is done on a copy and the module's own
        // curve stays as it was.
        m_Optimized = curve.polyCurves;
        for (OptimizedPolynomialCurve* c : {&m_Optimized.max, &m_Optimized.min})
        {
            // The order chosen here is kept in m_Order, because Evaluate has to call the
            // evaluation that matches the integration applied.
            if (order == kIntegrated)
                c->Integrate();
            else
                c->DoubleIntegrate();
        }
        return;
    }
    // The general form is built from the keyed curves, with state and scalar passed in, and then
    // integrated the same way. Only one of m_Optimized and m_Poly is filled for a given object,
    // and m_UseOptimized records which.
    BuildCurves(m_Poly, curve.editorCurves, curve.minMaxState, curve.scalar);
    for (PolynomialCurve* c : {&m_Poly.max, &m_Poly.min})
    {
        if (order == kIntegrated)
            c->Integrate();
        else
            c->DoubleIntegrate();
    }
}

float IntegratedMinMaxCurve::Evaluate(float t, float r) const
{
    float lo, hi;
    if (m_UseOptimized)
    {
        lo = m_Order == kIntegrated ? m_Optimized.min.EvaluateIntegrated(t)
                                    : m_Optimized.min.EvaluateDoubleIntegrated(t);
        hi = m_Order == kIntegrated ? m_Optimized.max.EvaluateIntegrated(t)
                                    : m_Optimized.max.EvaluateDoubleIntegrated(t);
    }
    else
    {
        lo = m_Order == kIntegrated ? m_Poly.min.EvaluateIntegrated(t) : m_Poly.min.EvaluateDoubleIntegrated(t);
        hi = m_Order == kIntegrated ? m_Poly.max.EvaluateIntegrated(t) : m_Poly.max.EvaluateDoubleIntegrated(t);
    }
    // With min 2, max 6 and r 0.25 this gives 0.75 * 2 + 0.25 * 6 = 3.
    return (1.0f - r) * lo + r * hi;
}

MinMaxAABB TransformProceduralBoundsToLocal(const MinMaxAABB& box, const Matrix4x4f& localToWorld)
{
    Matrix4x4f inverse;
    InvertMatrix4x4_General3D(localToWorld.GetPtr(), inverse.GetPtr());
    // The translation is dropped after the inversion because the box holds displacements: where
    // the emitter stands must not shift them, while its rotation and scale still apply.
    inverse.SetPosition(Vector3f(0.0f, 0.0f, 0.0f));
    AABB transformed;
    TransformAABBSlow(AABB(box), inverse, transformed);
    return MinMaxAABB(transformed);
}

namespace
{
// a when the condition holds, else b, by bit masks: no branch, so the loops around it vectorise.
float Select(bool condition, float a, float b)
{
    // True gives 0 - 1, which wraps to all ones and passes the bits of a; false gives 0 and passes
    // the bits of b.
    const uint32_t mask = 0u - uint32_t(condition);
    return std::bit_cast<float>((std::bit_cast<uint32_t>(a) & mask) | (std::bit_cast<uint32_t>(b) & ~mask));
}

// Particles a block loop handles at once.
constexpr size_t kParticleCurveBlock = 256;

// The values of c at the n ages t (with the random values r in the random forms) into out, as
// EvaluateCurve gives them. The polynomial forms evaluate both segments and select, so the loop
// has no branch and vectorises.
template <ParticleSystemCurveEvalMode mode>
void EvaluateCurveBlock(const MinMaxCurve& c, const float* __restrict t, const float* __restrict r,
                        float* __restrict out, size_t n)
{
    if constexpr (mode == kEMOptimized || mode == kEMOptimizedMinMax)
    {
        const OptimizedPolynomialCurve& hi = c.polyCurves.max;
        const OptimizedPolynomialCurve& lo = c.polyCurves.min;
        // The coefficients are copied to locals, so the loop below reads only these and the
        // particle arrays.
        const float h0[4] = {hi.segments[0].coeff[0], hi.segments[0].coeff[1], hi.segments[0].coeff[2],
                             hi.segments[0].coeff[3]};
        const float h1[4] = {hi.segments[1].coeff[0], hi.segments[1].coeff[1], hi.segments[1].coeff[2],
                             hi.segments[1].coeff[3]};
        const float l0[4] = {lo.segments[0].coeff[0], lo.segments[0].coeff[1], lo.segments[0].coeff[2],
                             lo.segments[0].coeff[3]};
        const float l1[4] = {lo.segments[1].coeff[0], lo.segments[1].coeff[1], lo.segments[1].coeff[2],
                             lo.segments[1].coeff[3]};
        const float hiSplit = hi.timeValue, loSplit = lo.timeValue;
        for (size_t k = 0; k < n; ++k)
        {
            const float x = t[k];
            // The second segment is a polynomial in the time since the split. With a split at 0.5,
            // an age of 0.7 is evaluated there at 0.2, while the first segment takes the age
            // itself.
            const float hx = x - hiSplit;
            const float hs0 = ((h0[0] * x + h0[1]) * x + h0[2]) * x + h0[3];
            const float hs1 = ((h1[0] * hx + h1[1]) * hx + h1[2]) * hx + h1[3];
            // An age exactly on the split belongs to the first segment. The value of the segment
            // not chosen is computed too, and discarded.
            const float v = Select(x <= hiSplit, hs0, hs1);
            if constexpr (mode == kEMOptimized)
                out[k] = v;
            else
            {
                const float lx = x - loSplit;
                const float ls0 = ((l0[0] * x + l0[1]) * x + l0[2]) * x + l0[3];
                const float ls1 = ((l1[0] * lx + l1[1]) * lx + l1[2]) * lx + l1[3];
                const float w = Select(x <= loSplit, ls0, ls1);
                // r is read without a null check here, so callers of the random form must supply
                // it.
                out[k] = (1.0f - r[k]) * w + r[k] * v;
            }
        }
    }
    else
    {
        // The scalar form passes a null r and gets 0, which it does not read; the keyed form needs
        // real values for its two-curve states.
        for (size_t k = 0; k < n; ++k)
            out[k] = EvaluateCurve<mode>(c, t[k], r != nullptr ? r[k] : 0.0f);
    }
}

// The three curves' values for particles [from, from + n) of one block: ages, then the random
// values (draws 1, 2, 3 of the module's generator) where the form reads them.
template <ParticleSystemCurveEvalMode mode>
void EvaluateThreeCurvesBlock(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z,
                              const ParticleSystemParticles& ps, size_t from, size_t n, uint32_t offset,
                              float (&out)[3][kParticleCurveBlock])
{
    // The scratch arrays hold kParticleCurveBlock entries, so n must not exceed that.
    float t[kParticleCurveBlock];
    const float* __restrict start = ps.startLifetime.data() + from;
    const float* __restrict left = ps.lifetime.data() + from;
    // The same formula as NormalizedAge, over raw arrays: a start lifetime of 4 with 1 left gives
    // 0.75. A start lifetime of 0 would divide by zero.
    for (size_t k = 0; k < n; ++k)
        t[k] = (start[k] - left[k]) / start[k];
    float r[3][kParticleCurveBlock];
    const bool random = kCurveEvalUsesRandom<mode>;
    if (random)
    {
        for (size_t k = 0; k < n; ++k)
        {
            // The generator is seeded anew from the particle's stored seed, so a particle gets the
            // same three values on every step. The order of the draws ties them to x, y and z;
            // changing it would change the look of existing effects.
            Rand g = ParticleRandom(ps, from + k, offset);
            r[0][k] = g.GetFloat();
            r[1][k] = g.GetFloat();
            r[2][k] = g.GetFloat();
        }
    }
    EvaluateCurveBlock<mode>(x, t, random ? r[0] : nullptr, out[0], n);
    EvaluateCurveBlock<mode>(y, t, random ? r[1] : nullptr, out[1], n);
    EvaluateCurveBlock<mode>(z, t, random ? r[2] : nullptr, out[2], n);
}

template <ParticleSystemCurveEvalMode mode>
void AddThreeCurvesTpl(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z,
                       const ParticleSystemParticles& ps, Vector3f* out, size_t fromIndex, size_t toIndex,
                       uint32_t offset, bool transform, const Matrix4x4f& matrix, float scale)
{
    float v[3][kParticleCurveBlock];
    for (size_t b = fromIndex; b < toIndex; b += kParticleCurveBlock)
    {
        // The last block is cut to what remains: 600 particles run as 256, 256 and 88. An empty
        // range does not enter the loop.
        const size_t n = std::min(kParticleCurveBlock, toIndex - b);
        EvaluateThreeCurvesBlock<mode>(x, y, z, ps, b, n, offset, v);
        if (transform)
        {
            for (size_t k = 0; k < n; ++k)
                out[b + k] += matrix.MultiplyVector3(Vector3f(v[0][k], v[1][k], v[2][k])) * scale;
        }
        else
        {
            // Treats the vectors as one run of floats, which relies on Vector3f being three floats
            // without padding.
            float* __restrict flat = out[b].GetPtr();
            for (size_t k = 0; k < n; ++k)
            {
                flat[k * 3] += v[0][k] * scale;
                flat[k * 3 + 1] += v[1][k] * scale;
                flat[k * 3 + 2] += v[2][k] * scale;
            }
        }
    }
}
} // namespace

void AddThreeCurves(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z, const ParticleSystemParticles& ps,
                    Vector3f* out, size_t fromIndex, size_t toIndex, uint32_t offset, bool transform,
                    const Matrix4x4f& matrix, float scale)
{
    // The form is chosen once for the three curves together, so the loops carry no choice per
    // particle and all three must be readable in that form.
    switch (GetCurveEvalMode(x, y, z))
    {
        case kEMScalar:
            AddThreeCurvesTpl<kEMScalar>(x, y, z, ps, out, fromIndex, toIndex, offset, transform, matrix, scale);
            break;
        case kEMOptimized:
            AddThreeCurvesTpl<kEMOptimized>(x, y, z, ps, out, fromIndex, toIndex, offset, transform, matrix, scale);
            break;
        case kEMOptimizedMinMax:
            AddThreeCurvesTpl<kEMOptimizedMinMax>(x, y, z, ps, out, fromIndex, toIndex, offset, transform, matrix,
                                                  scale);
            break;
        default:
            AddThreeCurvesTpl<kEMSlow>(x, y, z, ps, out, fromIndex, toIndex, offset, transform, matrix, scale);
            break;
    }
}
