#pragma once
// The records the legacy particle components share: one live particle, the particle array the
// emitter owns, and the per-emitter information the emitter hands to its animator and collider
// and the renderer reads.
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef> // size_t

struct Particle
{
    Vector3f position; // world space, or the emitter's local space without scale
    Vector3f velocity; // units per second, in the space of position
    float size;        // full width of the quad in world units
    float rotation;    // radians
    float angularVelocity;
    float energy;      // seconds of life left
    float startEnergy; // energy at birth
    ColorRGBA32 color;
};

typedef dynamic_array<Particle, 16> ParticleArray;

// Most live particles of one emitter; the capacity reserve may reach one more.
constexpr size_t kMaxNumParticles = 16250;
// Energies are kept within [0, kMaxParticleEnergy].
constexpr float kMaxParticleEnergy = 1e20f;

struct PrivateParticleInfo
{
    MinMaxAABB aabb;                     // bounds of particle positions; empty is +inf / -inf
    float maxEmitterParticleSize = 0.0f; // the emitter's maxSize
    float maxParticleSize = 0.0f;        // raised by the animator's size growth
    float maxEnergy = 0.0f;              // the emitter's maxEnergy within [0, 1e20]
    bool useWorldSpace = true;
    bool hadEverEmitted = false; // a frame ran with emission on since activation
    bool isEmitting = false;     // copy of m_Emit
};

// Removes particle i by moving the last particle into its slot (order is not kept).
inline void KillParticle(ParticleArray& particles, size_t i)
{
    particles[i] = particles.back();
    particles.pop_back();
}
