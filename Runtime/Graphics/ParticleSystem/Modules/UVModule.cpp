/*
 * Turns a particle's age into a place on its texture sheet and writes it as one float per particle
 * into the caller's array. Update chooses once per call: the whole sheet goes to a loop compiled
 * for the curve's form, a single row to the loop at its end. Both evaluate the frame curve at the
 * normalized age, multiply by cycles and keep the fraction. Random numbers come from the
 * particle's seed, so nothing is stored between calls.
 */
#include "Runtime/Graphics/ParticleSystem/Modules/UVModule.h"

#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemCurveEval.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemParticles.h"

namespace
{
// The offsets of Random01FromSeed for the frame curve and for the random row.
constexpr uint32_t kFrameCurveRandomOffset = 0x13740583u;
constexpr uint32_t kRandomRowRandomOffset = 0xAF502044u;

// The frame curve's value: the slow form is the general evaluation.
template <ParticleSystemCurveEvalMode mode> inline float EvaluateFrameCurve(const MinMaxCurve& curve, float t, float r)
{
    if constexpr (mode == kEMScalar)
        return curve.scalar;
    else if constexpr (mode == kEMOptimized)
        return curve.polyCurves.max.Evaluate(t);
    else if constexpr (mode == kEMOptimizedMinMax)
        return curve.polyCurves.min.Evaluate(t) * (1.0f - r) + curve.polyCurves.max.Evaluate(t) * r;
    else
        return curve.Evaluate(t, r);
}

inline float Fraction(float x)
{
    // floor rather than truncation keeps the result from going negative: 2.75 and -0.25 both give
    // 0.75. A whole number gives 0, so a curve that ends at 1 with one cycle lands on the first
    // frame again.
    return x - std::floor(x);
}
} // namespace

template <ParticleSystemCurveEvalMode mode>
void UVModule::UpdateWholeSheetTpl(const ParticleSystemParticles& ps, float* sheetValues, size_t fromIndex,
                                   size_t toIndex) const
{
    for (size_t i = fromIndex; i < toIndex; ++i)
    {
        const float r = mode == kEMScalar ? 0.0f : Random01FromSeed(ps.randomSeed[i], kFrameCurveRandomOffset);
        const float w = EvaluateFrameCurve<mode>(frameOverTime, NormalizedAge(ps, i), r);
        sheetValues[i] = Fraction(cycles * w);
    }
}

// The template's body is only in this source file, so each mode needs an instantiation here for
// calls from elsewhere to link.
template void UVModule::UpdateWholeSheetTpl<kEMScalar>(const ParticleSystemParticles&, float*, size_t, size_t) const;
template void UVModule::UpdateWholeSheetTpl<kEMOptimized>(const ParticleSystemParticles&, float*, size_t, size_t) const;
template void UVModule::UpdateWholeSheetTpl<kEMOptimizedMinMax>(const ParticleSystemParticles&, float*, size_t,
                                                                size_t) const;
template void UVModule::UpdateWholeSheetTpl<kEMSlow>(const ParticleSystemParticles&, float*, size_t, size_t) const;

void UVModule::Update(const ParticleSystemParticles& ps, float* sheetValues, size_t fromIndex, size_t toIndex) const
{
    if (animationType == kWholeSheet)
    {
        switch (GetCurveEvalMode(frameOverTime))
        {
            case kEMScalar: UpdateWholeSheetTpl<kEMScalar>(ps, sheetValues, fromIndex, toIndex); break;
            case kEMOptimized: UpdateWholeSheetTpl<kEMOptimized>(ps, sheetValues, fromIndex, toIndex); break;
            case kEMOptimizedMinMax:
                UpdateWholeSheetTpl<kEMOptimizedMinMax>(ps, sheetValues, fromIndex, toIndex);
                break;
            case kEMSlow: UpdateWholeSheetTpl<kEMSlow>(ps, sheetValues, fromIndex, toIndex); break;
        }
        return;
    }
    // One row's share of the range, 1 / tilesY: a 4 by 4 sheet gives 0.0625 * 4 = 0.25. Both tile
    // counts must be at least 1, which CheckConsistency sees to.
    const float rowShare = (1.0f / float(tilesX * tilesY)) * float(tilesX);
    for (size_t i = fromIndex; i < toIndex; ++i)
    {
        const float r = Random01FromSeed(ps.randomSeed[i], kFrameCurveRandomOffset);
        const float w = frameOverTime.Evaluate(NormalizedAge(ps, i), r);
        int row = rowIndex;
        if (randomRow)
        {
            // The random value reaches exactly 1: that row would lie below the sheet.
            const float q = Random01FromSeed(ps.randomSeed[i], kRandomRowRandomOffset);
            row = std::min(int(std::floor(float(tilesY) * q)), tilesY - 1);
        }
        // Row 2 of 4 with a fraction of 0.5 gives 0.5 + 0.125 = 0.625, halfway along that row.
        sheetValues[i] = float(row) * rowShare + Fraction(cycles * w) * rowShare;
    }
}
