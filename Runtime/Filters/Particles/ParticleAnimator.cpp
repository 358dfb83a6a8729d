/*
 * Advances one emitter's live particles by a frame and decides when its game object should go.
 * UpdateAnimator is the entry point: it deals with an empty array and with stopped simulation
 * first, then lets UpdateParticles change the caller's array and bounds in place. The random force
 * draws from one generator shared by the animators, so the order in which they run decides which
 * numbers each one gets.
 */
#include "Runtime/Filters/Particles/ParticleAnimator.h"

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemGradients.h" // PackedBlend
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

#include <cmath> // std::pow

IMPLEMENT_CLASS_HAS_INIT(ParticleAnimator)
IMPLEMENT_OBJECT_SERIALIZE(ParticleAnimator)

Rand gAnimatorRand(2);

namespace
{
constexpr uint32_t kAnimatorSeed = 2;
// Due at the delayed-call manager's next pass, whatever its clock says.
constexpr float kDestroyAtNextPass = -100.0f;
// The colour table's time stays below its last key.
constexpr float kMaxColorTime = 4.0f - 0.00001f;
} // namespace

void ParticleAnimator::ResetRandSeed()
{
    gAnimatorRand.SetSeed(kAnimatorSeed);
}

ParticleAnimator::ParticleAnimator(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    // White throughout, with an alpha that rises to opaque at mid-life and falls again, so default
    // particles fade in and out.
    const uint8_t alpha[kColorKeys] = {10, 180, 255, 180, 10};
    for (int i = 0; i < kColorKeys; ++i)
        m_ColorAnimation[i] = ColorRGBA32(255, 255, 255, alpha[i]);
}

void ParticleAnimator::InitializeClass()
{
    GlobalCallbacks::Get().resetRandomAfterLevelLoad.Register(&ParticleAnimator::ResetRandSeed);
}

void ParticleAnimator::CleanupClass()
{
    GlobalCallbacks::Get().resetRandomAfterLevelLoad.Unregister(&ParticleAnimator::ResetRandSeed);
}

bool ParticleAnimator::WillAutoDestructIfNoParticles(const PrivateParticleInfo& info) const
{
    if (m_Autodestruct == kAutodestructOff || !IsWorldPlaying())
        return false;
    // Once particles were seen, an empty array is enough. Before that, the emitter must have been
    // switched on and then off, so an effect that has yet to start is not destroyed.
    return m_Autodestruct == kAutodestructSeenParticles || (info.hadEverEmitted && !info.isEmitting);
}

void ParticleAnimator::UpdateAnimator(ParticleArray& particles, PrivateParticleInfo& info, float deltaTime)
{
    if (particles.empty())
    {
        if (WillAutoDestructIfNoParticles(info))
            DestroyObjectDelayed(GetGameObjectPtr(), kDestroyAtNextPass);
        return;
    }
    // Done ahead of the stop check, so a frozen effect still records that it had particles.
    if (m_Autodestruct == kAutodestructArmed)
        m_Autodestruct = kAutodestructSeenParticles;
    if (m_StopSimulation)
        return;
    info.aabb.Init();
    UpdateParticles(particles, info, deltaTime);
    // Upper bound on size, reached by a particle that lives the full maxEnergy: size 0.1, grow 1
    // and energy 3 give 0.1 * 2^3 = 0.8. Shrinking particles are largest at birth.
    info.maxParticleSize = m_SizeGrow >= 0.0f
                               ? info.maxEmitterParticleSize * std::pow(m_SizeGrow + 1.0f, info.maxEnergy)
                               : info.maxEmitterParticleSize;
}

void ParticleAnimator::UpdateParticles(ParticleArray& particles, PrivateParticleInfo& info, float dt)
{
    const Vector3f forceStep = m_Force * dt;
    const Vector3f rndStep = m_RndForce * dt;
    GameObject* go = GetGameObjectPtr();
    Transform* transform = go != nullptr ? go->GetTransformPtr() : nullptr;
    // Both axes are summed in the space the particles live in, so only the foreign one is
    // converted.
    Vector3f axis;
    if (info.useWorldSpace)
        axis = m_WorldRotationAxis +
               (transform != nullptr ? transform->TransformDirection(m_LocalRotationAxis) : m_LocalRotationAxis);
    else
        axis = m_LocalRotationAxis +
               (transform != nullptr ? transform->InverseTransformDirection(m_WorldRotationAxis) : m_WorldRotationAxis);
    const Vector3f axisStep = axis * dt;
    // Powers of dt make the result independent of frame rate: two half-second steps at damping
    // 0.25 scale by 0.5 each, 0.25 in all.
    const float dampingFactor = std::pow(m_Damping, dt);
    const float growFactor = std::pow(m_SizeGrow + 1.0f, dt);
    // Death first: the table runs from the last key (at energy 0) to the first (at birth).
    ColorRGBA32 table[kColorKeys];
    for (int k = 0; k < kColorKeys; ++k)
        table[k] = m_ColorAnimation[kColorKeys - 1 - k];

    for (size_t i = 0; i < particles.size();)
    {
        Particle& p = particles[i];
        p.energy -= dt;
        // The negated test also removes a particle whose energy is NaN.
        if (!(p.energy > 0.0f))
        {
            // The index stays put, because slot i must be examined again after the removal.
            KillParticle(particles, i);
            continue;
        }
        if (m_DoesAnimateColor)
        {
            float t = p.energy * 4.0f / p.startEnergy;
            // A start energy of 0 gives infinity (or NaN for 0 / 0): the birth colour.
            if (!(t <= kMaxColorTime))
                t = kMaxColorTime;
            // With startEnergy 2 and energy 1.25, t is 2.5, so k is 2 and w is 128. The clamp
            // keeps k at 3 or less, so k + 1 stays inside the table.
            const int k = int(t);
            const uint32_t w = uint32_t((t - float(k)) * 255.0f + 0.5f);
            p.color = PackedBlend(table[k], table[k + 1], w);
        }
        // Drawn even when the random force is zero, so that setting does not shift the sequence.
        const float rx = gAnimatorRand.GetFloat();
        const float ry = gAnimatorRand.GetFloat();
        const float rz = gAnimatorRand.GetFloat();
        p.velocity = p.velocity * dampingFactor + forceStep +
                     Vector3f(rndStep.x * (1.0f - rx) - rndStep.x * rx, rndStep.y * (1.0f - ry) - rndStep.y * ry,
                              rndStep.z * (1.0f - rz) - rndStep.z * rz);
        // Turns the velocity already changed by damping and force; the position then moves by this
        // new velocity.
        p.velocity += Cross(axisStep, p.velocity);
        p.position += p.velocity * dt;
        p.size *= growFactor;
        // Encloses particle centres only; the extent of each particle is left to maxParticleSize.
        info.aabb.Encapsulate(p.position);
        p.rotation += p.angularVelocity * dt;
        ++i;
    }
}
