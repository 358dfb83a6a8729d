/*
 * Declares the animator's settings, the self-destruct state that outlives a single frame, and the
 * template that serializes them. The emitter passes its particle array and info to UpdateAnimator,
 * which reads the settings afresh on each call, so a setter takes effect at the next update.
 * Serialization stores self-destruction as a plain on/off value and rebuilds the state through
 * SetAutodestruct.
 */
#pragma once
// The legacy emitter's animator companion: each frame it ages the particles and removes the dead
// ones, animates their colour through a five-entry table over the lifetime, applies force, random
// force, damping, a velocity rotation and size growth, rebuilds the emitter's bounds, and can
// destroy its game object once the effect is over. The random force draws from gAnimatorRand
// (seed 2).
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Particles/ParticleStruct.h"
#include "Runtime/Utilities/Rand.h"

class ParticleAnimator : public Component
{
    REGISTER_DERIVED_CLASS(ParticleAnimator, Component)
    DECLARE_OBJECT_SERIALIZE()

public:
    // Off moves to Armed through SetAutodestruct, and Armed to SeenParticles when UpdateAnimator
    // first meets a non-empty array. Switching off is the way back.
    enum AutodestructState
    {
        kAutodestructOff = 0,
        kAutodestructArmed = 1,
        kAutodestructSeenParticles = 2,
    };
    // The colour lookup scales life to 0..4 and Transfer names five entries, so both must change
    // together with this count.
    static constexpr int kColorKeys = 5;

    ParticleAnimator(MemLabelId label, ObjectCreationMode mode);
    static void InitializeClass();
    static void CleanupClass();
    static void ResetRandSeed();

    // The emitter's per-frame call.
    void UpdateAnimator(ParticleArray& particles, PrivateParticleInfo& info, float deltaTime);
    // Answers only for an emitter without particles; the caller checks that the array is empty.
    bool WillAutoDestructIfNoParticles(const PrivateParticleInfo& info) const;
    // Expects info.aabb to be initialised already, since it only grows the box.
    void UpdateParticles(ParticleArray& particles, PrivateParticleInfo& info, float deltaTime);

    // -- Settings ------------------------------------------------------------------------------
    bool GetDoesAnimateColor() const { return m_DoesAnimateColor; }
    void SetDoesAnimateColor(bool animate) { m_DoesAnimateColor = animate; }
    // The index is not checked; it must be 0 to 4.
    ColorRGBA32 GetColorAnimation(int i) const { return m_ColorAnimation[i]; }
    void SetColorAnimation(int i, ColorRGBA32 c) { m_ColorAnimation[i] = c; }
    void SetWorldRotationAxis(const Vector3f& axis) { m_WorldRotationAxis = axis; }
    void SetLocalRotationAxis(const Vector3f& axis) { m_LocalRotationAxis = axis; }
    void SetRndForce(const Vector3f& f) { m_RndForce = f; }
    void SetForce(const Vector3f& f) { m_Force = f; }
    Vector3f GetForce() const { return m_Force; }
    float GetDamping() const { return m_Damping; }
    void SetDamping(float damping) { m_Damping = damping; }
    float GetSizeGrow() const { return m_SizeGrow; }
    void SetSizeGrow(float grow) { m_SizeGrow = grow; }
    bool GetStopSimulation() const { return m_StopSimulation; }
    void SetStopSimulation(bool stop) { m_StopSimulation = stop; }
    int GetAutodestructState() const { return m_Autodestruct; }
    // Switching on again keeps the progress made: SeenParticles stays SeenParticles, and only Off
    // becomes Armed.
    void SetAutodestruct(bool on)
    {
        m_Autodestruct = !on ? kAutodestructOff : m_Autodestruct == 0 ? 1 : m_Autodestruct;
    }

private:
    // Direction is the axis of turning and length the approximate rate in radians per second. The
    // world and local axes add up.
    Vector3f m_WorldRotationAxis{0.0f, 0.0f, 0.0f};
    Vector3f m_LocalRotationAxis{0.0f, 0.0f, 0.0f};
    // Largest random acceleration per axis, applied in either direction.
    Vector3f m_RndForce{0.0f, 0.0f, 0.0f};
    Vector3f m_Force{0.0f, 0.0f, 0.0f};
    // Share of velocity kept per second: at 0.5, a speed of 8 drops to 4 after one second without
    // forces.
    float m_Damping = 1.0f;
    // Relative growth per second: 0.5 makes a particle 1.5 times as large each second.
    float m_SizeGrow = 0.0f;
    // Entry 0 is the colour at birth, entry 4 the colour at death.
    ColorRGBA32 m_ColorAnimation[kColorKeys];
    int m_Autodestruct = kAutodestructOff;
    bool m_DoesAnimateColor = true;
    // Freezes ageing and motion and leaves the bounds as they were; it does not stop the emitter
    // from adding particles.
    bool m_StopSimulation = false;
};

template <class TransferFunction> void ParticleAnimator::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DoesAnimateColor, "Does Animate Color?");
    transfer.Align();
    // Each key is stored under its own name, so these strings are part of the data format.
    transfer.Transfer(m_ColorAnimation[0], "colorAnimation[0]", 2048);
    transfer.Transfer(m_ColorAnimation[1], "colorAnimation[1]", 2048);
    transfer.Transfer(m_ColorAnimation[2], "colorAnimation[2]", 2048);
    transfer.Transfer(m_ColorAnimation[3], "colorAnimation[3]", 2048);
    transfer.Transfer(m_ColorAnimation[4], "colorAnimation[4]", 2048);
    transfer.Transfer(m_WorldRotationAxis, "worldRotationAxis", 0x200000);
    transfer.Transfer(m_LocalRotationAxis, "localRotationAxis", 0x200000);
    transfer.Transfer(m_SizeGrow, "sizeGrow", 2048);
    transfer.Transfer(m_RndForce, "rndForce", 0x200800);
    transfer.Transfer(m_Force, "force", 0x200800);
    transfer.Transfer(m_Damping, "damping", 2048);
    transfer.Transfer(m_StopSimulation, "stopSimulation", 1);
    // Armed and SeenParticles are both written as true; a fresh object that reads true starts at
    // Armed.
    bool autodestruct = m_Autodestruct != kAutodestructOff;
    transfer.Transfer(autodestruct, "autodestruct");
    if (transfer.IsReading())
        SetAutodestruct(autodestruct);
    // Kept within [0, 1] after every pass, so no stored value escapes it. NaN becomes 0.
    m_Damping = m_Damping > 0.0f ? (m_Damping < 1.0f ? m_Damping : 1.0f) : 0.0f;
}

extern Rand gAnimatorRand;

void RegisterClass_ParticleAnimator();
