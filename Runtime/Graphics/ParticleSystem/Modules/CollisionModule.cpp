/*
 * Bounces particles off planes or scene colliders. AllocateAndCache turns the plane transforms
 * into a list held in the state, which FreeCache releases. Update first fills at most one contact
 * record per particle, from that list, from ray casts or from the voxel cache, and then a second
 * pass moves, slows, ages and perhaps kills the particles with a contact. When the cache is used,
 * rayBudget and nextRaycastIndex in the state make a window of casts travel through the particles
 * over successive updates, while the others look up earlier results.
 */
#include "Runtime/Graphics/ParticleSystem/Modules/CollisionModule.h"

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Graphics/ParticleSystem/Modules/SubModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Interfaces/IRaycast.h"

#include <cmath>
#include <vector>

namespace
{
// Marks a record without contact. It is compared exactly, so it is only ever assigned.
constexpr float kNoContact = 3.4028235e38f;
constexpr float kWorldOffset = 1e-5f;

// One particle's contact of this update.
struct ColliderInfo
{
    // Normal and distance form a plane: a point p lies on it when Dot(normal, p) + distance is 0.
    Vector3f normal;
    float distance = kNoContact;
    // Set for rays cast without the cache; the response then skips its tests of direction and
    // range.
    bool noCache = false;
    // Plane contacts store 0 here, and the response sends no collision event for 0.
    int colliderInstanceID = -1;
    int rigidBodyOrColliderInstanceID = -1;
};

bool Finite(const Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Works back from the current position, so positions must already have been advanced by dt when
// Update runs.
Vector3f PreviousPosition(const ParticleSystemParticles& ps, size_t i, float dt)
{
    return ps.position[i] - (ps.velocity[i] + ps.animatedVelocity[i]) * dt;
}
} // namespace

void CollisionModule::AllocateAndCache(const ParticleSystemReadOnlyState& roState, ParticleSystemState& state) const
{
    // Releases an earlier list first, so calling this twice does not leak.
    FreeCache(state);
    Transform* transforms[kNumPlanes];
    int count = 0;
    for (const PPtr<Transform>& ref : planes)
        if (Transform* t = ref.Resolve())
            transforms[count++] = t;
    if (count == 0)
        return;
    Plane* list = static_cast<Plane*>(KESTO_MALLOC(kMemTempAlloc, size_t(count) * sizeof(Plane)));
    for (int i = 0; i < count; ++i)
    {
        Vector3f n = transforms[i]->TransformDirection(Vector3f(0.0f, 1.0f, 0.0f));
        Vector3f point = transforms[i]->GetPosition();
        if (roState.moveWithTransform)
        {
            n = state.worldToLocal.MultiplyVector3(n);
            point = state.worldToLocal.MultiplyPoint3(point);
        }
        // The matrix may scale the normal, so both plane terms are divided by its length. Normal
        // (0, 2, 0) through (0, 3, 0) gives (0, 1, 0) and -6 / 2 = -3. A zero normal becomes the
        // horizontal plane through the origin.
        const float length = Magnitude(n);
        if (length > 0.0f)
            new (&list[i]) Plane(n / length, -Dot(n, point) / length);
        else
            new (&list[i]) Plane(Vector3f(0.0f, 1.0f, 0.0f), 0.0f);
    }
    state.collisionPlanes = list;
    state.numCollisionPlanes = count;
}

void CollisionModule::FreeCache(ParticleSystemState& state)
{
    if (state.collisionPlanes != nullptr)
        KESTO_FREE(kMemTempAlloc, state.collisionPlanes);
    // Cleared so that a second call frees nothing.
    state.collisionPlanes = nullptr;
    state.numCollisionPlanes = 0;
}

void CollisionModule::Update(const ParticleSystemReadOnlyState& roState, ParticleSystemState& state,
                             ParticleSystemParticles& ps, size_t fromIndex, float deltaTime)
{
    // Reset before the early return, so the counts belong to this update even when it does
    // nothing.
    m_LastRays = m_LastCached = 0;
    const size_t count = ps.array_size();
    if (fromIndex >= count)
        return;
    ps.SetUsesCollisionEvents(collisionMessages);
    const bool useCache = quality >= 1;
    IRaycast* raycast = GetRaycastInterface();
    const int64_t budget = std::max<int64_t>(state.rayBudget, 0);
    // Resumes where the last window ended, or at fromIndex once that index is past the end. With
    // 100 particles and a budget of 40 each time, the windows start at 0, 40, 80 and then 0 again.
    size_t windowStart = fromIndex;
    if (state.nextRaycastIndex < count)
        windowStart = std::max<size_t>(size_t(state.nextRaycastIndex), fromIndex);

    // Indexed like the particles, including those before fromIndex, so no offset is needed.
    std::vector<ColliderInfo> info(count);
    size_t rays = 0, cached = 0, planeContacts = 0;
    const bool local = roState.moveWithTransform;
    auto toWorld = [&](const Vector3f& p) { return local ? state.localToWorld.MultiplyPoint3(p) : p; };

    auto readCache = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
        {
            ColliderInfo& rec = info[i];
            const Vector3f start = toWorld(PreviousPosition(ps, i, deltaTime));
            const Vector3f end = toWorld(ps.position[i]);
            Plane plane;
            int id1 = -1, id2 = -1;
            // A miss leaves the distance at kNoContact, and the response passes over the particle.
            if (m_Cache.Find(start, end - start, plane, id1, id2, voxelSize))
            {
                rec.normal = plane.normal;
                rec.distance = plane.distance;
                rec.colliderInstanceID = id1;
                rec.rigidBodyOrColliderInstanceID = id2;
            }
            // Counts lookups, not hits.
            ++cached;
        }
    };

    if (type == kPlaneCollision)
    {
        for (size_t i = fromIndex; i < count; ++i)
        {
            for (int p = 0; p < state.numCollisionPlanes; ++p)
            {
                const Plane& plane = state.collisionPlanes[p];
                // The first plane within the radius wins, in list order; later ones are not tried.
                if (plane.GetDistanceToPoint(ps.position[i]) <= particleRadius)
                {
                    info[i].normal = plane.normal;
                    info[i].distance = plane.distance;
                    info[i].colliderInstanceID = info[i].rigidBodyOrColliderInstanceID = 0;
                    ++planeContacts;
                    break;
                }
            }
        }
    }
    else if (raycast != nullptr)
    {
        const size_t from = useCache ? windowStart : fromIndex;
        const size_t to = useCache ? std::min<size_t>(count, windowStart + size_t(budget)) : count;
        dynamic_array<BatchedRaycast> batch(kMemTempAlloc);
        std::vector<Vector3f> starts;
        for (size_t i = from; i < to; ++i)
        {
            const Vector3f previous = PreviousPosition(ps, i, deltaTime);
            Vector3f end = ps.position[i];
            // A cached ray has a length set by the voxel size, not by the step: 0.5 gives 2 units.
            // It can find a plane the particle has not reached yet, which is why the response
            // checks t.
            if (useCache)
            {
                Vector3f dir = end - previous;
                const float length = Magnitude(dir);
                if (length > 0.0f)
                    dir = dir / length;
                end = previous + dir * std::max(voxelSize, 4.0f * voxelSize);
            }
            info[i].noCache = !useCache;
            const Vector3f a = toWorld(previous), b = toWorld(end);
            // Counted before the finite test, so a skipped ray still uses up budget.
            ++rays;
            // A ray with a non-finite end would ask about a NaN point: it casts nothing.
            if (!Finite(a) || !Finite(b))
                continue;
            batch.push_back(BatchedRaycast(int32_t(i), a, b));
        }
        dynamic_array<BatchedRaycastResult> results(kMemTempAlloc);
        // Not initialised: only the first `hits` entries may be read.
        results.resize_uninitialized(batch.size());
        const size_t hits = batch.empty() ? 0 : raycast->BatchIntersect(batch, results, collidesWith.m_Bits, useCache);
        for (size_t h = 0; h < hits; ++h)
        {
            const BatchedRaycastResult& result = results[h];
            // The particle index given to BatchedRaycast, not a place in the batch.
            const size_t i = result.index;
            if (i >= count)
                continue;
            Vector3f point = result.hit.intersection, normal = result.hit.normal;
            if (local)
            {
                point = state.worldToLocal.MultiplyPoint3(point);
                normal = state.worldToLocal.MultiplyVector3(normal);
            }
            ColliderInfo& rec = info[i];
            rec.normal = normal;
            // For normal (0, 1, 0) and a hit at height 2 this is -2, so the hit lies on the plane.
            rec.distance = -Dot(point, normal);
            rec.colliderInstanceID = result.hit.colliderInstanceID;
            rec.rigidBodyOrColliderInstanceID = result.hit.rigidBodyOrColliderInstanceID;
            if (useCache)
            {
                // Searched by index because skipped rays leave gaps in the batch.
                for (const BatchedRaycast& ray : batch)
                    if (size_t(ray.index) == i)
                    {
                        // The key is the world-space ray, while the plane is stored in the form
                        // readCache copies back.
                        m_Cache.Replace(ray.from, ray.to - ray.from, Plane(rec.normal, rec.distance),
                                        rec.colliderInstanceID, rec.rigidBodyOrColliderInstanceID, voxelSize);
                        break;
                    }
            }
        }
        // Runs after the new results are stored, so particles outside the window can use them at
        // once.
        if (useCache)
        {
            readCache(fromIndex, from);
            readCache(to, count);
        }
    }
    // May run past the particle count; the next update then starts over.
    state.nextRaycastIndex = uint64_t(windowStart) + uint64_t(budget);
    state.rayBudget = std::max<int64_t>(state.rayBudget - int64_t(rays), 0);
    m_LastRays = rays;
    m_LastCached = cached;
    if (rays == 0 && cached == 0 && planeContacts == 0)
        return;

    // The response, kills and events.
    const bool world = type == kWorldCollision;
    const float bounceComplement = 1.0f - bounce;
    const float dampenComplement = 1.0f - dampen;
    const float sqrKillSpeed = minKillSpeed * minKillSpeed;
    size_t n = count;
    // n shrinks with each kill, and i advances only when its particle stays.
    for (size_t i = fromIndex; i < n;)
    {
        ColliderInfo& rec = info[i];
        if (rec.distance == kNoContact)
        {
            ++i;
            continue;
        }
        const Vector3f nrm = rec.normal;
        const Vector3f p = ps.position[i];
        const Vector3f v = ps.velocity[i] + ps.animatedVelocity[i];
        Vector3f hit;
        if (world)
        {
            const Vector3f D = v * deltaTime;
            const float G = Dot(nrm, D);
            // Moving along the plane or away from it is no collision for a cached contact.
            if (G >= 0.0f && !rec.noCache)
            {
                ++i;
                continue;
            }
            // The fraction of this step at which the path meets the plane. With the plane at
            // height 0, p at -1 and D of -4, the start was 3 and t = 3 / 4.
            const float t = G != 0.0f ? -(rec.distance + Dot(nrm, p - D)) / G : 0.0f;
            if (!rec.noCache && !(t >= 0.0f && t <= 1.0f))
            {
                ++i;
                continue;
            }
            hit = p - D + D * t + nrm * kWorldOffset;
        }
        else
        {
            const float e = rec.distance + Dot(nrm, p);
            const float g = Dot(nrm, v);
            if (e > particleRadius || g == 0.0f)
            {
                ++i;
                continue;
            }
            // Moves back along v to where the centre is one radius from the plane. With e 0.2,
            // radius 0.5 and g -3 the factor is -0.1, and 0.2 + 0.3 = 0.5.
            hit = p + v * (-(e - particleRadius) / g);
        }
        // Reflect position and velocity about the plane, then damp and bounce.
        const Vector3f rp = (p - hit) - nrm * (2.0f * Dot(nrm, p - hit));
        const Vector3f ep = rp * dampenComplement;
        ps.position[i] = hit + ep - nrm * (bounceComplement * Dot(nrm, ep));
        const Vector3f w = v - nrm * (2.0f * Dot(nrm, v));
        const Vector3f f = w * dampenComplement;
        // Dampen scales the whole reflected vector, bounce only its normal part. With an upward
        // normal, v (2, -4, 0) and both at 0.5, w is (2, 4, 0), f is (1, 2, 0) and the total
        // becomes (1, 1, 0).
        ps.velocity[i] = f - nrm * (bounceComplement * Dot(nrm, f)) - ps.animatedVelocity[i];
        const int collisions = state.numSubEmitters[kParticleSystemSubTypeCollision];
        for (int c = 0; c < collisions; ++c)
        {
            // A new state for each emission, so nothing carries over from one contact to the next.
            ParticleSystemEmissionState fresh;
            SubModule::RecordEmit(fresh, state.subEmitterData[kParticleSystemSubTypeCollision][c], roState, state, ps,
                                  kParticleSystemSubTypeCollision, c, i, 0.0f, 0.0001f, 1.0f);
        }
        // A share of the starting lifetime, not of what remains: 0.25 of 10 seconds takes 2.5 at
        // each contact.
        ps.lifetime[i] -= energyLossOnCollision * ps.startLifetime[i];
        if (ps.usesCollisionEvents && rec.colliderInstanceID != 0)
        {
            // Events are in world space and carry the velocity from before the bounce.
            Vector3f worldHit = hit, worldNormal = nrm, worldVelocity = v;
            if (local)
            {
                worldHit = state.localToWorld.MultiplyPoint3(hit);
                worldNormal = state.localToWorld.MultiplyVector3(nrm);
                worldVelocity = state.localToWorld.MultiplyVector3(v);
            }
            ps.collisionEvents.AddEvent(ParticleCollisionEvent(
                worldHit, worldNormal, worldVelocity, rec.colliderInstanceID, rec.rigidBodyOrColliderInstanceID));
        }
        if (ps.lifetime[i] < 0.0f || SqrMagnitude(ps.velocity[i] + ps.animatedVelocity[i]) < sqrKillSpeed)
        {
            // Must precede KillParticle, which changes n. The last particle's record takes slot i
            // along with the particle, and i stays put so that it is handled next.
            info[i] = info[n - 1];
            ParticleSystem::KillParticle(roState, state, ps, i, n);
            continue;
        }
        ++i;
    }
    // Drops the killed tail only now, as the loop works with n alone.
    ps.array_resize(n);
    if (ps.usesCollisionEvents)
        ps.collisionEvents.SortCollisionEventThreadArray();
}
