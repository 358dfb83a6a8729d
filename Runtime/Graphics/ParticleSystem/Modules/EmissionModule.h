#pragma once
// How many particles a system emits over an interval of loop time: by a rate per second or per
// unit of distance the emitter moved, plus up to four bursts at fixed loop times. The fraction
// not yet emitted carries over in the emission state.
#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"

#include <cstddef> // size_t
#include <cstdint> // uint16_t, uint8_t

enum ParticleSystemEmissionType
{
    kEmissionTypeTime = 0,
    kEmissionTypeDistance = 1
};

struct ParticleSystemEmissionData
{
    enum
    {
        kMaxNumBursts = 4
    };
    int type = kEmissionTypeTime;
    MinMaxCurve rate;
    float burstTime[kMaxNumBursts] = {0.0f, 0.0f, 0.0f, 0.0f};
    uint16_t burstParticleCount[kMaxNumBursts] = {30, 30, 30, 30};
    uint8_t burstCount = 0;
};

class EmissionModule : public ParticleSystemModule
{
public:
    EmissionModule();

    // count: particles to emit over [fromT, toT) of loop time; numContinuous: how many of them
    // come from the rate. Updates the carry-over in emissionState.
    static void Emit(ParticleSystemEmissionState& emissionState, size_t& count, size_t& numContinuous,
                     const ParticleSystemEmissionData& data, const Vector3f& emitterVelocity, float fromT, float toT,
                     float dt, float length);

    void CheckConsistency();
    int GetEmissionDataType() const { return m_EmissionData.type; }
    ParticleSystemEmissionData& GetEmissionData() { return m_EmissionData; }
    const ParticleSystemEmissionData& GetEmissionData() const { return m_EmissionData; }

    static const char* GetTypeString() { return "EmissionModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(m_EmissionData.type, "m_Type");
        transfer.Transfer(m_EmissionData.rate, "rate");
        // The counts stand before the times in the file.
        transfer.Transfer(m_EmissionData.burstParticleCount[0], "cnt0");
        transfer.Transfer(m_EmissionData.burstParticleCount[1], "cnt1");
        transfer.Transfer(m_EmissionData.burstParticleCount[2], "cnt2");
        transfer.Transfer(m_EmissionData.burstParticleCount[3], "cnt3");
        transfer.Transfer(m_EmissionData.burstTime[0], "time0");
        transfer.Transfer(m_EmissionData.burstTime[1], "time1");
        transfer.Transfer(m_EmissionData.burstTime[2], "time2");
        transfer.Transfer(m_EmissionData.burstTime[3], "time3");
        transfer.Transfer(m_EmissionData.burstCount, "m_BurstCount");
        transfer.Align();
    }

private:
    ParticleSystemEmissionData m_EmissionData;
};
