#pragma once
// The particle collision scene the message tests share: a world-space system that kills each
// particle on its first hit and reports it, and a sheet of fifty particles a step short of
// z = 0.25, moving +z at 10 per second, spread over x from -0.49 to 0.49.
#include "Runtime/Graphics/ParticleSystem/Modules/CollisionModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"

namespace testsupport
{
// World collision at quality 0 with messages and an energy loss of 1; no emission, not playing on
// awake. Awakes the system.
inline void MakeKillOnHitSystem(ParticleSystem& system)
{
    system.GetReadOnlyState().moveWithTransform = false;
    system.GetReadOnlyState().playOnAwake = false;
    system.GetEmissionModule().GetEmissionData().rate.scalar = 0.0f;
    CollisionModule& collision = system.GetCollisionModule();
    collision.SetEnabled(true);
    collision.type = CollisionModule::kWorldCollision;
    collision.quality = 0;
    collision.collisionMessages = true;
    collision.energyLossOnCollision = 1.0f;
    system.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

// Plays the system and gives it the fifty particles of the sheet.
inline void PlayFiftyParticleSheet(ParticleSystem& system)
{
    system.Play();
    ParticleSystemParticles& ps = system.GetParticles();
    ps.array_resize(50);
    for (int i = 0; i < 50; ++i)
    {
        ps.position[i] = Vector3f(-0.49f + 0.02f * float(i), 0.0f, 0.1f);
        ps.velocity[i] = Vector3f(0.0f, 0.0f, 10.0f);
        ps.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
        ps.startLifetime[i] = 5.0f;
        ps.lifetime[i] = 4.9f;
    }
}
} // namespace testsupport
