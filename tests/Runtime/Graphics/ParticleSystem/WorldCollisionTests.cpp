// World collisions through the physics start-up's ray-cast service against real box colliders:
// one event per hit, sorted by collider, and the medium quality's ray budget and plane cache.
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Graphics/ParticleSystem/Modules/CollisionModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "tests/Runtime/Dynamics/DynamicsTestSupport.h"

namespace
{
class WorldCollisionTest : public PhysicsTest
{
protected:
    // n particles in a row at z = 0 moving +z at 10 per second, a step short of a box at z = 0.15.
    ParticleSystem& Particles(int n, int quality)
    {
        GameObject* go = NewObject("particles", Vector3f(0, 0, 0));
        auto* system = static_cast<ParticleSystem*>(AddComponent(*go, ClassID(ParticleSystem)));
        system->GetReadOnlyState().moveWithTransform = false;
        CollisionModule& collision = system->GetCollisionModule();
        collision.SetEnabled(true);
        collision.type = CollisionModule::kWorldCollision;
        collision.quality = quality;
        collision.collisionMessages = true;
        collision.energyLossOnCollision = 1.0f;
        ParticleSystemParticles& ps = system->GetParticles();
        ps.array_resize(size_t(n));
        for (int i = 0; i < n; ++i)
        {
            ps.position[i] = Vector3f(0.01f * float(i % 10), 0.01f * float(i / 10), 0.3f);
            ps.velocity[i] = Vector3f(0.0f, 0.0f, 10.0f);
            ps.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
            ps.startLifetime[i] = 5.0f;
            ps.lifetime[i] = 4.9f;
        }
        return *system;
    }
    BoxCollider* Box(const Vector3f& position)
    {
        GameObject* go = NewObject("box", position);
        auto* box = static_cast<BoxCollider*>(AddComponent(*go, ClassID(BoxCollider)));
        box->SetSize(Vector3f(2.0f, 2.0f, 0.1f));
        return box;
    }
};

TEST_F(WorldCollisionTest, FiftyHitsOnOneStaticBoxAreSortedEventsOfThatBox)
{
    BoxCollider* box = Box(Vector3f(0.0f, 0.0f, 0.25f));
    ParticleSystem& system = Particles(50, 0);
    ParticleSystemState& state = system.GetState();
    state.rayBudget = 50;
    system.GetCollisionModule().Update(system.GetReadOnlyState(), state, system.GetParticles(), 0, 0.02f);
    EXPECT_EQ(50u, system.GetCollisionModule().GetLastRayCount());
    EXPECT_EQ(0u, system.GetParticleCount()) << "energy loss 1 kills every particle that hit";
    const CollisionEvents& events = system.GetParticles().collisionEvents;
    ASSERT_EQ(50u, events.collisionEvents[events.currentIndex].size());
    for (const ParticleCollisionEvent& e : events.collisionEvents[events.currentIndex])
    {
        EXPECT_EQ(box->GetInstanceID(), e.colliderInstanceID);
        EXPECT_EQ(box->GetInstanceID(), e.rigidBodyOrColliderInstanceID);
        EXPECT_NEAR(-1.0f, e.normal.z, 1e-4f);
    }
}

TEST_F(WorldCollisionTest, MediumQualityCastsWithinTheBudgetAndServesTheRestFromTheCache)
{
    Box(Vector3f(0.0f, 0.0f, 0.25f));
    ParticleSystem& system = Particles(40, 1);
    system.GetCollisionModule().energyLossOnCollision = 0.0f;
    system.GetCollisionModule().collisionMessages = false;
    ParticleSystemState& state = system.GetState();
    state.rayBudget = 10;
    state.nextRaycastIndex = 0;
    ParticleSystemParticles& ps = system.GetParticles();
    system.GetCollisionModule().Update(system.GetReadOnlyState(), state, ps, 0, 0.02f);
    EXPECT_EQ(10u, system.GetCollisionModule().GetLastRayCount());
    EXPECT_EQ(30u, system.GetCollisionModule().GetLastCacheCount());
    EXPECT_EQ(0, state.rayBudget);
    EXPECT_EQ(10u, state.nextRaycastIndex);
    // The first ten rays hit: those particles turned back; neighbours in their cells did so from
    // the cache only if they share a cell and direction.
    int turned = 0;
    for (size_t i = 0; i < ps.array_size(); ++i)
        turned += ps.velocity[i].z < 0.0f ? 1 : 0;
    EXPECT_GE(turned, 10);
}
} // namespace
