/*
 * Turns wind zones into velocity changes in two stages. AllocateAndCache copies the zones into a
 * temporary array held by the system's state; Update then works from that array alone and never
 * touches the zone list or the transforms. FreeCache may run only when no Update still reads the
 * array. With no zones the count stays 0 and Update changes nothing.
 */
#include "Runtime/Graphics/ParticleSystem/Modules/ExternalForcesModule.h"

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Terrain/Wind.h"

#include <algorithm> // std::min, std::max
#include <cmath>

void ExternalForcesModule::AllocateAndCache(const ParticleSystemReadOnlyState&, ParticleSystemState& state)
{
    // Releases a snapshot still held, which would leak once the pointer is overwritten, and leaves
    // null and 0 for the early return below.
    FreeCache(state);
    WindManager::WindZoneList& zones = WindManager::GetInstance().GetList();
    const size_t count = zones.size();
    if (count == 0)
        return;
    // Raw memory, no constructors run: the loop has to set every field of each entry.
    ParticleSystemWindForce* forces =
        static_cast<ParticleSystemWindForce*>(KESTO_MALLOC(kMemTempAlloc, count * sizeof(ParticleSystemWindForce)));
    const float time = WindManager::GetWindTime();
    size_t i = 0;
    for (WindManager::WindZoneList::Node* node = zones.begin(); node != zones.end(); node = node->GetNext(), ++i)
    {
        const WindZone& zone = *node->GetData();
        ParticleSystemWindForce& force = forces[i];
        Transform* transform =
            zone.GetGameObjectPtr() != nullptr ? zone.GetGameObjectPtr()->GetTransformPtr() : nullptr;
        if (transform != nullptr)
        {
            const Matrix4x4f m = transform->GetLocalToWorldMatrix();
            force.position = m.GetPosition();
            // Column 2 is the local z axis in world space; a z scale of 2 doubles a directional
            // zone's push.
            force.direction = Vector3f(m.Get(0, 2), m.Get(1, 2), m.Get(2, 2));
        }
        else
        {
            force.position = Vector3f(0.0f, 0.0f, 0.0f);
            force.direction = Vector3f(0.0f, 0.0f, 1.0f);
        }
        force.mode = zone.GetMode();
        force.radius = zone.GetRadius();
        force.strength = zone.GetWindMain() * zone.ComputePulse(time * 3.1415927f * zone.GetWindPulseFrequency());
    }
    state.externalForces = forces;
    state.numExternalForces = int(count);
}

void ExternalForcesModule::FreeCache(ParticleSystemState& state)
{
    if (state.externalForces != nullptr)
        KESTO_FREE(kMemTempAlloc, state.externalForces);
    state.externalForces = nullptr;
    state.numExternalForces = 0;
}

void ExternalForcesModule::Update(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state,
                                  ParticleSystemParticles& ps, size_t fromIndex, size_t toIndex, float deltaTime) const
{
    Matrix4x4f m;
    // Zones are cached in world space, so particles simulated in the transform's space need them
    // taken through the inverse.
    if (roState.moveWithTransform)
        InvertMatrix4x4_General3D(state.localToWorld.GetPtr(), m.GetPtr());
    MinMaxAABB minMax(state.minAABB, state.maxAABB);
    const AABB bounds(minMax);
    for (int f = 0; f < state.numExternalForces; ++f)
    {
        const ParticleSystemWindForce& force = state.externalForces[f];
        const float s = force.strength * multiplier;
        if (force.mode == 0)
        {
            const Vector3f push = m.MultiplyVector3(force.direction) * (s * deltaTime);
            for (size_t i = fromIndex; i < toIndex; ++i)
                ps.velocity[i] += push;
        }
        else if (force.mode == 1)
        {
            const Vector3f centre = m.MultiplyPoint3(force.position);
            // Skips the zone when its sphere misses the system's bounds; written negated, the test
            // also skips a NaN distance.
            if (!(CalculateSqrDistance(centre, bounds) <= force.radius * force.radius))
                continue;
            for (size_t i = fromIndex; i < toIndex; ++i)
            {
                const Vector3f d = centre - ps.position[i];
                const float r = Magnitude(d);
                // At the centre there is no direction to normalise, so the push is zero.
                const Vector3f u = r > 1e-5f ? d / r : Vector3f(0.0f, 0.0f, 0.0f);
                // The push fades with squared distance: for radius 10, r = 5 gives k = 0.5 and a
                // factor of 0.75; from r = 10 on it is 0.
                const float k = std::min(std::max(r / force.radius, 0.0f), 1.0f);
                ps.velocity[i] += u * (s * (1.0f - k * k) * deltaTime);
            }
        }
    }
}
