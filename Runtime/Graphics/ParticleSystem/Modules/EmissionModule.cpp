#include "Runtime/Graphics/ParticleSystem/Modules/EmissionModule.h"

#include <algorithm> // std::max, std::min

namespace
{
// The rate at normalized time x with the random value fixed at 1: the random modes always emit
// at their maximum. Negative rates count as 0.
float RateAt(const ParticleSystemEmissionData& data, float x)
{
    return std::max(data.rate.Evaluate(x, 1.0f), 0.0f);
}

void TakeWhole(ParticleSystemEmissionState& state, float amount, size_t& count, size_t& numContinuous)
{
    state.particleSpacing = amount >= 0.0001f ? 1.0f / amount : 1.0f;
    const float total = amount + state.toEmitAccumulator;
    const size_t n = total > 0.0f ? size_t(total) : 0;
    state.toEmitAccumulator = total - float(n);
    count = numContinuous = n;
}
} // namespace

EmissionModule::EmissionModule() : ParticleSystemModule(true) {}

void EmissionModule::Emit(ParticleSystemEmissionState& emissionState, size_t& count, size_t& numContinuous,
                          const ParticleSystemEmissionData& data, const Vector3f& emitterVelocity, float fromT,
                          float toT, float dt, float length)
{
    if (data.type == kEmissionTypeDistance)
    {
        const float amount = Magnitude(emitterVelocity) * RateAt(data, toT / length) * dt;
        TakeWhole(emissionState, amount, count, numContinuous);
        return;
    }
    const float to = std::max(toT, 0.0f), from = std::max(fromT, 0.0f);
    const bool wrapped = to < from;
    float amount = 0.0f, end = to;
    if (wrapped)
    {
        amount = to * RateAt(data, to / length);
        end = length;
    }
    amount += (end - from) * RateAt(data, end / length);
    TakeWhole(emissionState, amount, count, numContinuous);

    // A stored count above the four slots reads as four.
    const int bursts = std::min<int>(data.burstCount, ParticleSystemEmissionData::kMaxNumBursts);
    float upper = to;
    if (wrapped)
    {
        for (int i = 0; i < bursts; ++i)
        {
            if (data.burstTime[i] >= 0.0f && data.burstTime[i] < to)
                count += data.burstParticleCount[i];
        }
        upper = length + 0.0001f;
    }
    for (int i = 0; i < bursts; ++i)
    {
        if (data.burstTime[i] >= from && data.burstTime[i] < upper)
            count += data.burstParticleCount[i];
    }
}

void EmissionModule::CheckConsistency()
{
    if (m_EmissionData.rate.scalar < 0.0f)
        m_EmissionData.rate.scalar = 0.0f;
    m_EmissionData.rate.RebuildKeepingOptimized();
    // Only four burst slots exist; a larger stored count would read past them.
    m_EmissionData.burstCount = std::min<uint8_t>(m_EmissionData.burstCount, ParticleSystemEmissionData::kMaxNumBursts);
    for (int i = 0; i < m_EmissionData.burstCount; ++i)
        m_EmissionData.burstTime[i] = std::max(m_EmissionData.burstTime[i], 0.0f);
}
