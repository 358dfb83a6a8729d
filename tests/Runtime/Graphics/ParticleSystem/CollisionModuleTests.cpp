// Collisions with planes: the radius, particles moving away, bounce and dampen, kill speed and
// energy loss; the event arrays' swap, order and clearing.
#include "Runtime/Graphics/ParticleSystem/Modules/CollisionModule.h"
#include "tests/Runtime/Graphics/ParticleSystem/ParticleWorldFixture.h"

namespace
{
using testsupport::ParticleFrameDriver;

// Places one particle over a floor plane, runs a single collision pass on it and reads the outcome
// from the system's own particle arrays. A test first builds the system with OneParticleOverFloor,
// then changes the module's settings, then calls Collide, because the settings have to be in place
// when the pass caches its data. Nothing steps whole frames here, so a changed velocity, lifetime
// or count is the work of the pass alone. The last test also drives the pair of event arrays by
// hand.
class CollisionModuleTest : public testsupport::ParticleWorldTest
{
protected:
    // A system of one particle at height y moving with velocity v over a floor plane at 0.
    ParticleSystem& OneParticleOverFloor(float y, const Vector3f& v)
    {
        ParticleSystem& system = NewSystem(0.0f, 10.0f);
        GameObject* floor = NewGameObjectWithTransform("floor");
        m_Objects.push_back(floor);
        CollisionModule& collision = system.GetCollisionModule();
        collision.SetEnabled(true);
        collision.planes[0] = floor->GetTransformPtr();
        ParticleSystemParticles& ps = system.GetParticles();
        ps.array_resize(1);
        ps.position[0] = Vector3f(0.0f, y, 0.0f);
        ps.velocity[0] = v;
        ps.animatedVelocity[0] = Vector3f(0.0f, 0.0f, 0.0f);
        // Lifetime equals start lifetime, so a loss given as a fraction reads directly in tenths
        // of these 10 seconds.
        ps.lifetime[0] = ps.startLifetime[0] = 10.0f;
        return system;
    }
    // One collision pass of the particles after a step of dt, between a frame start and end.
    static void Collide(ParticleSystem& system, float dt = 0.02f)
    {
        CollisionModule& collision = system.GetCollisionModule();
        // Update works from the cache held in the system's state, so the three calls keep this
        // order. Building and freeing it in each call lets a test change settings between two
        // passes.
        collision.AllocateAndCache(system.GetReadOnlyState(), system.GetState());
        collision.Update(system.GetReadOnlyState(), system.GetState(), system.GetParticles(), 0, dt);
        CollisionModule::FreeCache(system.GetState());
    }
};

TEST_F(CollisionModuleTest, PlaneRadiusDecidesContact)
{
    struct Case
    {
        float height;
        bool collides;
    };
    for (const Case c : {Case{0.3f, true}, Case{0.6f, false}})
    {
        // With radius 0.5, height 0.3 touches the plane. From 0.6 a step of 0.02 s at speed 1
        // reaches only 0.58, still clear of it.
        ParticleSystem& system = OneParticleOverFloor(c.height, Vector3f(0.0f, -1.0f, 0.0f));
        system.GetCollisionModule().particleRadius = 0.5f;
        Collide(system);
        // The particle starts downwards, so an upward velocity can only come from the bounce.
        EXPECT_EQ(c.collides, system.GetParticles().velocity[0].y > 0.0f) << c.height;
    }
}

TEST_F(CollisionModuleTest, ParticleMovingAwayStillCollidesAndTurnsBack)
{
    ParticleSystem& system = OneParticleOverFloor(0.2f, Vector3f(0.0f, 1.0f, 0.0f));
    system.GetCollisionModule().particleRadius = 0.5f;
    Collide(system);
    // Contact depends on the distance alone: 0.2 is inside the radius 0.5, so even an upward
    // velocity is mirrored. Skipping particles that already move away would break this.
    EXPECT_LT(system.GetParticles().velocity[0].y, 0.0f);
}

TEST_F(CollisionModuleTest, ResponseBounceDampenKillAndEnergyLoss)
{
    {
        ParticleSystem& system = OneParticleOverFloor(0.0f, Vector3f(3.0f, -2.0f, 0.0f));
        system.GetCollisionModule().bounce = 0.0f;
        system.GetCollisionModule().dampen = 0.0f;
        Collide(system);
        const Vector3f v = system.GetParticles().velocity[0];
        EXPECT_NEAR(3.0f, v.x, 1e-5f) << "keeps the part along the plane";
        EXPECT_NEAR(0.0f, v.y, 1e-5f) << "loses the part along the normal";
    }
    {
        ParticleSystem& system = OneParticleOverFloor(0.0f, Vector3f(0.0f, -2.0f, 0.0f));
        // The speed is 2 before the contact, already under 2.5, so the particle dies unless the
        // bounce were to speed it up.
        system.GetCollisionModule().minKillSpeed = 2.5f;
        Collide(system);
        EXPECT_EQ(0u, system.GetParticleCount()) << "slower than the kill speed after the bounce";
    }
    {
        ParticleSystem& system = OneParticleOverFloor(0.0f, Vector3f(0.0f, -2.0f, 0.0f));
        system.GetCollisionModule().energyLossOnCollision = 0.5f;
        Collide(system);
        // Stops here if the particle was killed, since the next line reads element 0.
        ASSERT_EQ(1u, system.GetParticleCount());
        // Half of the 10 second start lifetime goes: 10 - 0.5 * 10 = 5.
        EXPECT_FLOAT_EQ(5.0f, system.GetParticles().lifetime[0]);
        system.GetCollisionModule().energyLossOnCollision = 1.0f;
        // The first pass changed velocity and position, so both are put back to bring about a
        // second contact. It takes 10 from the 5 seconds left, which ends the particle.
        system.GetParticles().velocity[0] = Vector3f(0.0f, -2.0f, 0.0f);
        system.GetParticles().position[0] = Vector3f(0.0f, 0.0f, 0.0f);
        Collide(system);
        EXPECT_EQ(0u, system.GetParticleCount()) << "a whole start lifetime removed";
    }
}

TEST_F(CollisionModuleTest, PlaneContactsGiveNoEventsAndMessagesOffEmptiesBothArrays)
{
    ParticleSystem& system = OneParticleOverFloor(0.0f, Vector3f(0.0f, -2.0f, 0.0f));
    system.GetCollisionModule().collisionMessages = true;
    Collide(system);
    // Held by reference, so the checks at the end see what the later pass leaves in the arrays.
    CollisionEvents& events = system.GetParticles().collisionEvents;
    EXPECT_TRUE(events.collisionEvents[0].empty());
    EXPECT_TRUE(events.collisionEvents[1].empty());
    events.AddEvent(ParticleCollisionEvent(Vector3f(), Vector3f(), Vector3f(), 5, 9));
    events.AddEvent(ParticleCollisionEvent(Vector3f(), Vector3f(), Vector3f(), 4, 3));
    events.SortCollisionEventThreadArray();
    // The event added second must come first after the sort; 3 is its last constructor argument.
    EXPECT_EQ(3, events.collisionEvents[events.currentIndex][0].rigidBodyOrColliderInstanceID);
    events.SwapCollisionEventArrays();
    // The swap flips currentIndex, so the two events just written are now found at the other
    // index.
    EXPECT_EQ(2u, events.collisionEvents[1 - events.currentIndex].size());
    // Fills the new current array too. Both arrays now hold events, so the two empty checks below
    // prove that both get cleared.
    events.AddEvent(ParticleCollisionEvent(Vector3f(), Vector3f(), Vector3f(), 4, 3));
    system.GetCollisionModule().collisionMessages = false;
    system.GetParticles().velocity[0] = Vector3f(0.0f, -2.0f, 0.0f);
    Collide(system);
    EXPECT_TRUE(events.collisionEvents[0].empty());
    EXPECT_TRUE(events.collisionEvents[1].empty());
}
} // namespace
