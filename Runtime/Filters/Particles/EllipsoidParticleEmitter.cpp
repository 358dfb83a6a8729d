/*
 * Spawns particles in an ellipsoid shell and gives each a start velocity made of an offset, a
 * random part and parts that depend on its place in the shell. SetupParticles fills the array from
 * firstIndex on and grows the bounds, while SetupParticle sets up one particle. The draws share
 * one generator, which a level-load callback reseeds, so changing their order or number changes
 * the particles that follow.
 */
#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

#include <cmath> // std::cbrt

IMPLEMENT_CLASS_HAS_INIT(EllipsoidParticleEmitter)
IMPLEMENT_OBJECT_SERIALIZE(EllipsoidParticleEmitter)

Rand gEllipsoidEmitterRand(3);

namespace
{
constexpr uint32_t kEllipsoidEmitterSeed = 3;

// The vector normalized, or zero when its length is 1e-5 or less.
Vector3f SafeNormal(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}
} // namespace

Vector3f RandomVelocityInEllipsoid(Rand& rand, const Vector3f& semiAxes)
{
    // The cube root spreads the points evenly through the volume; r by itself would crowd them at
    // the centre.
    return RandomPointInEllipsoid(rand, semiAxes, [](float r) { return std::cbrt(r); });
}

void ResetEllipsoidEmitterRand()
{
    gEllipsoidEmitterRand.SetSeed(kEllipsoidEmitterSeed);
}

EllipsoidParticleEmitter::EllipsoidParticleEmitter(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

void EllipsoidParticleEmitter::InitializeClass()
{
    GlobalCallbacks::Get().resetRandomAfterLevelLoad.Register(&ResetEllipsoidEmitterRand);
}

void EllipsoidParticleEmitter::CleanupClass()
{
    GlobalCallbacks::Get().resetRandomAfterLevelLoad.Unregister(&ResetEllipsoidEmitterRand);
}

void EllipsoidParticleEmitter::SetupParticles(ParticleArray& particles, const Vector3f& velocityOffset,
                                              const Matrix3x3f& localRotation, size_t firstIndex)
{
    TimeManager* time = GetTimeManagerPtr();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    for (size_t i = firstIndex; i < particles.size(); ++i)
    {
        SetupParticle(particles[i], velocityOffset, localRotation, dt);
        m_PrivateInfo.aabb.Encapsulate(particles[i].position);
    }
}

void EllipsoidParticleEmitter::SetupParticle(Particle& p, const Vector3f& velocityOffset,
                                             const Matrix3x3f& localRotation, float deltaTime)
{
    Rand& rand = gEllipsoidEmitterRand;
    InitParticleEnergy(rand, p, deltaTime);
    PlaceOnEmitterPath(rand, p, velocityOffset, deltaTime);
    // The cube of the radius runs evenly from 1 down to k, so k is a share of the volume, not of
    // the radius: k = 0.125 leaves a hole of radius 0.5, and k = 1 puts the points on the surface.
    const float k = m_MinEmitterRange;
    const Vector3f o =
        RandomPointInEllipsoid(rand, m_Ellipsoid, [k](float r) { return std::cbrt(k * r + (1.0f - r)); });
    p.position += localRotation.MultiplyVector3(o);

    p.velocity = velocityOffset;
    p.velocity += localRotation.MultiplyVector3(RandomVelocityInEllipsoid(rand, m_RndVelocity));
    SetupRotationAndSpin(rand, p);

    // At right angles to o in the xz plane: o = (3, 0, 4) gives (0.8, 0, -0.6). For a point on the
    // y axis SafeNormal returns zero, which avoids a division by zero.
    const Vector3f t1 = SafeNormal(Vector3f(o.z, 0.0f, -o.x)) * m_TangentVelocity.x;
    const Vector3f t2 = SafeNormal(Vector3f(o.x, 0.0f, -o.y)) * m_TangentVelocity.y;
    const Vector3f t3 = SafeNormal(o) * m_TangentVelocity.z;
    p.velocity += localRotation.MultiplyVector3(t1);
    p.velocity += localRotation.MultiplyVector3(t2);
    p.velocity += localRotation.MultiplyVector3(t3);

    p.color = ColorRGBA32(255, 255, 255, 255);
    SetupSize(rand, p);
}
