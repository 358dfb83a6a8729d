#pragma once
// The legacy emitter that spawns particles inside an ellipsoid shell around its position. Every
// value it draws comes from gEllipsoidEmitterRand (seed 3), in a fixed order, so a reseeded
// generator repeats an effect exactly.
#include "Runtime/Filters/Particles/ParticleEmitter.h"

#include <cmath> // std::sqrt, std::cos, std::sin

class EllipsoidParticleEmitter : public ParticleEmitter
{
    REGISTER_DERIVED_CLASS(EllipsoidParticleEmitter, ParticleEmitter)
    DECLARE_OBJECT_SERIALIZE()

public:
    EllipsoidParticleEmitter(MemLabelId label, ObjectCreationMode mode);
    static void InitializeClass();
    static void CleanupClass();

    void SetupParticles(ParticleArray& particles, const Vector3f& velocityOffset, const Matrix3x3f& localRotation,
                        size_t firstIndex) override;
    void SetupParticle(Particle& particle, const Vector3f& velocityOffset, const Matrix3x3f& localRotation,
                       float deltaTime);

    Vector3f GetEllipsoid() const { return m_Ellipsoid; }
    void SetEllipsoid(const Vector3f& semiAxes) { m_Ellipsoid = semiAxes; }
    float GetMinEmitterRange() const { return m_MinEmitterRange; }
    void SetMinEmitterRange(float range) { m_MinEmitterRange = range; }

private:
    Vector3f m_Ellipsoid{1.0f, 1.0f, 1.0f};
    float m_MinEmitterRange = 0.0f;
};

template <class TransferFunction> void EllipsoidParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_Ellipsoid, "m_Ellipsoid", 0x200800);
    transfer.Transfer(m_MinEmitterRange, "m_MinEmitterRange");
}

// A point of the ellipsoid with semi-axes e drawn from rand: z = 1 - 2r, then the angle, then the
// radius from a third draw through radius(r). The emitters' shape and their random velocities
// both draw it.
template <class Radius> Vector3f RandomPointInEllipsoid(Rand& rand, const Vector3f& e, const Radius& radius)
{
    constexpr float kTwoPi = 6.2831855f;
    const float z = 1.0f - 2.0f * rand.GetFloat();
    const float theta = (1.0f - rand.GetFloat()) * kTwoPi;
    const float rho = radius(rand.GetFloat());
    const float ring = std::sqrt(1.0f - z * z);
    return Vector3f(e.x * ring * std::cos(theta) * rho, e.y * ring * std::sin(theta) * rho, e.z * z * rho);
}
// The random start velocity every legacy emitter adds: a point of the rndVelocity ellipsoid.
Vector3f RandomVelocityInEllipsoid(Rand& rand, const Vector3f& semiAxes);

extern Rand gEllipsoidEmitterRand;
void ResetEllipsoidEmitterRand();

void RegisterClass_EllipsoidParticleEmitter();
