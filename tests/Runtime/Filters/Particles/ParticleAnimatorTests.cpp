// The legacy animator: the colour table over the lifetime, damping at any frame rate, forces and
// the velocity rotation, size growth and the size bound, frozen simulation, autodestruct in its
// two armed states, and the stored record with its clamps.
#include "tests/Runtime/Filters/Particles/LegacyParticleTestWorld.h"

#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Support/TransferBytes.h"

#include <cmath>
#include <vector>

namespace
{
// Checks how the animator changes particles over exact time steps. A test gets an emitter and
// animator on one game object, puts particles straight into the emitter's array, runs Frame with a
// chosen delta time and reads the same array back. Emission is switched off at setup, so the
// particles in the array are the ones the test placed. Autodestruct is seen in two ways: through
// the animator's state and through a queued delayed destroy call. The last test sends the settings
// through the type tree and through written bytes instead.
class ParticleAnimatorTest : public LegacyParticleWorld
{
protected:
    // An emitter that does not emit, with an animator and particles placed by hand.
    ParticleAnimator& Animated(EllipsoidParticleEmitter*& emitter)
    {
        // The emitter goes back through the reference parameter and the animator through the
        // return value, because tests need both: one holds the particles, the other the settings.
        // Both components live until their game object is destroyed, by the test or by TearDown.
        emitter = &NewEmitter();
        emitter->SetEmit(false);
        return Add<ParticleAnimator>(emitter->GetGameObject());
    }
    // Energy is the lifetime still left and startEnergy the whole lifetime; their ratio picks the
    // colour. Live(1, 4) is a particle with a quarter of its life to go.
    static Particle Live(float energy, float startEnergy, const Vector3f& velocity = Vector3f(0, 0, 0))
    {
        // Value initialisation zeroes the fields not set below, so position, rotation and angular
        // velocity start at zero and tests can compare against exact results.
        Particle p{};
        p.energy = energy;
        p.startEnergy = startEnergy;
        p.velocity = velocity;
        p.size = 1.0f;
        p.color = ColorRGBA32(255, 255, 255, 255);
        return p;
    }
};

TEST_F(ParticleAnimatorTest, DefaultTableFadesInAndOutOverTheLife)
{
    EllipsoidParticleEmitter* emitter = nullptr;
    Animated(emitter);
    struct Case
    {
        float lifeLeft; // share of the start energy left after the step
        int alpha;
    };
    // The five table colours sit at shares 1, 0.75, 0.5, 0.25 and 0 of the life left. The last
    // case falls halfway between two of them: (180 + 255) / 2 = 217.5, which checks that alpha is
    // interpolated and not stepped.
    const Case cases[] = {{1.0f, 10}, {0.75f, 180}, {0.5f, 255}, {0.25f, 180}, {0.000001f, 10}, {0.625f, 218}};
    const float dt = 0.01f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lifeLeft);
        // The emitter is shared by the cases, so the previous particle must go or index 0 would
        // still be the old one.
        emitter->GetParticles().clear_dealloc();
        // One dt is added because the step takes it off before the colour is checked. For a share
        // of 0.5 the particle starts at 2.01 and ends at 2.0 of 4.0. For the smallest share about
        // 0.000004 remains, so the particle is still alive to be read.
        emitter->GetParticles().push_back(Live(4.0f * c.lifeLeft + dt, 4.0f));
        Frame(dt);
        ASSERT_EQ(1u, emitter->GetParticles().size());
        const ColorRGBA32 colour = emitter->GetParticles()[0].color;
        EXPECT_NEAR(c.alpha, int(colour.a), 1);
        EXPECT_NEAR(255, int(colour.r), 1);
    }
}

// With a start energy of zero the ratio of energy to start energy has no usable value, so the
// animator has to fall back to the first table colour.
TEST_F(ParticleAnimatorTest, ZeroStartEnergyShowsTheBirthColour)
{
    EllipsoidParticleEmitter* emitter = nullptr;
    ParticleAnimator& animator = Animated(emitter);
    // Entry 0 is opaque red and the other four are transparent blue. A blend with any later entry
    // would raise blue and lower alpha, so the three checks pin the result to entry 0.
    animator.SetColorAnimation(0, ColorRGBA32(255, 0, 0, 255));
    for (int k = 1; k < 5; ++k)
        animator.SetColorAnimation(k, ColorRGBA32(0, 0, 255, 0));
    emitter->GetParticles().push_back(Live(1.0f, 0.0f));
    Frame(0.01f);
    const ColorRGBA32 c = emitter->GetParticles()[0].color;
    EXPECT_NEAR(255, int(c.r), 1);
    EXPECT_NEAR(0, int(c.b), 1);
    EXPECT_NEAR(255, int(c.a), 1);
}

// Damping is the share of velocity kept per second, so a step has to apply damping to the power
// dt. With 0.5, a speed of 4 becomes 2 after 30 steps of 1/30 s and also after 120 steps of 1/120
// s. A fixed factor per frame would give different results for the two rates.
TEST_F(ParticleAnimatorTest, DampingHalvesTheVelocityEverySecondAtAnyFrameRate)
{
    for (int fps : {30, 120})
    {
        SCOPED_TRACE(fps);
        EllipsoidParticleEmitter* emitter = nullptr;
        ParticleAnimator& animator = Animated(emitter);
        animator.SetDamping(0.5f);
        animator.SetDoesAnimateColor(false);
        emitter->GetParticles().push_back(Live(100.0f, 100.0f, Vector3f(4.0f, 0.0f, 0.0f)));
        for (int i = 0; i < fps; ++i)
            Frame(1.0f / float(fps));
        EXPECT_NEAR(2.0f, emitter->GetParticles()[0].velocity.x, 1e-4f);
        // Frame updates every active emitter, so the finished one is removed before the next rate
        // is tried.
        DestroyObjectHighLevel(&emitter->GetGameObject());
    }
}

// Pins the order inside a step: force, then rotation of the velocity, then the move with the new
// velocity. The force gives -10 * 0.1 = -1 on y, and the position ends at 1 + 1.1 * 0.1 = 1.11 and
// 1 - 0.9 * 0.1 = 0.91. Moving before the velocity change would give 1.1 and 1.0.
TEST_F(ParticleAnimatorTest, ForceRotationGrowthAndBoundsInOneStep)
{
    EllipsoidParticleEmitter* emitter = nullptr;
    ParticleAnimator& animator = Animated(emitter);
    // These two settings feed the size bound at the end; the hand-made particle has its own size
    // of 1 and energy of 5, so a bound taken from the particle would not match.
    emitter->SetSize(0.5f, 0.5f);
    emitter->SetEnergy(2.0f, 2.0f);
    animator.SetForce(Vector3f(0.0f, -10.0f, 0.0f));
    animator.SetWorldRotationAxis(Vector3f(0.0f, 0.0f, 1.0f));
    animator.SetSizeGrow(1.0f);
    Particle p = Live(5.0f, 5.0f, Vector3f(1.0f, 0.0f, 0.0f));
    p.position = Vector3f(1.0f, 1.0f, 1.0f);
    p.angularVelocity = 2.0f;
    emitter->GetParticles().push_back(p);
    const float dt = 0.1f;
    Frame(dt);
    const Particle& q = emitter->GetParticles()[0];
    // v = (1, -1, 0), then v += (0, 0, 0.1) x v = (1.1, -0.9, 0).
    EXPECT_NEAR(1.1f, q.velocity.x, 1e-6f);
    EXPECT_NEAR(-0.9f, q.velocity.y, 1e-6f);
    EXPECT_NEAR(1.11f, q.position.x, 1e-6f);
    EXPECT_NEAR(0.91f, q.position.y, 1e-6f);
    // Growth compounds as (1 + sizeGrow) to the power dt, here 2^0.1, or about 1.072 times the
    // starting size of 1.
    EXPECT_NEAR(std::pow(2.0f, dt), q.size, 1e-6f);
    EXPECT_NEAR(0.2f, q.rotation, 1e-6f);
    // With one particle the box shrinks to a point. Exact equality shows that it is built from the
    // position after the move and is not widened by the particle's size.
    EXPECT_EQ(q.position, emitter->GetPrivateInfo().aabb.GetMin());
    EXPECT_EQ(q.position, emitter->GetPrivateInfo().aabb.GetMax());
    // The size bound: the emitter's largest size grown over its longest life.
    EXPECT_FLOAT_EQ(0.5f * 4.0f, emitter->GetPrivateInfo().maxParticleSize);
}

TEST_F(ParticleAnimatorTest, FrozenParticlesNeverAgeAndNeverAutodestruct)
{
    EllipsoidParticleEmitter* emitter = nullptr;
    ParticleAnimator& animator = Animated(emitter);
    animator.SetStopSimulation(true);
    animator.SetAutodestruct(true);
    // The ten frames below add up to 0.2 s, four times this energy, so an ageing particle would
    // die and leave an empty array for autodestruct to act on.
    emitter->GetParticles().push_back(Live(0.05f, 1.0f, Vector3f(1, 0, 0)));
    for (int i = 0; i < 10; ++i)
        Frame(0.02f);
    ASSERT_EQ(1u, emitter->GetParticles().size());
    EXPECT_EQ(0.05f, emitter->GetParticles()[0].energy);
    EXPECT_EQ(Vector3f(0, 0, 0), emitter->GetParticles()[0].position);
    EXPECT_FALSE(DestructionQueued(emitter->GetGameObject()));
}

// Destruction needs an empty step plus a reason: either particles were seen earlier, or the
// emitter had been emitting and is now off. Each case builds one history, then runs a single empty
// frame and looks for the queued destroy call.
TEST_F(ParticleAnimatorTest, AutodestructArmedStates)
{
    struct Case
    {
        const char* name;
        bool seenParticles; // a frame with particles ran first
        bool emit;          // m_Emit in the empty frame
        bool hadEmitted;    // a frame with m_Emit on ran before
        bool destroyed;
    };
    const Case cases[] = {
        {"seen particles: the first empty step destroys, even while emitting", true, true, true, true},
        {"armed, never emitted: nothing", false, false, false, false},
        {"armed, still emitting: nothing", false, true, true, false},
        {"armed, emitted and now off: destroyed", false, false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetDelayedCallManager().ClearAll();
        EllipsoidParticleEmitter* emitter = nullptr;
        ParticleAnimator& animator = Animated(emitter);
        animator.SetAutodestruct(true);
        EXPECT_EQ(ParticleAnimator::kAutodestructArmed, animator.GetAutodestructState());
        emitter->SetEmission(0.0f, 0.0f); // emission on emits nothing
        if (c.seenParticles)
        {
            emitter->GetParticles().push_back(Live(0.01f, 1.0f));
            Frame(0.02f); // the particle dies in this step
            // The frame in which the last particle dies only records that particles were seen. The
            // destroy call is expected from the following step, which starts empty.
            EXPECT_EQ(ParticleAnimator::kAutodestructSeenParticles, animator.GetAutodestructState());
            EXPECT_FALSE(DestructionQueued(emitter->GetGameObject()));
        }
        if (c.hadEmitted)
        {
            emitter->SetEmit(true);
            // After particles were seen, an extra frame here would already be the first empty
            // step, so it is run for the other histories alone.
            if (!c.seenParticles)
                Frame(0.02f);
        }
        emitter->SetEmit(c.emit);
        // Clearing the queue makes the check below answer for the next frame and not for an
        // earlier one.
        GetDelayedCallManager().ClearAll();
        Frame(0.02f);
        EXPECT_EQ(c.destroyed, DestructionQueued(emitter->GetGameObject()));
        DestroyObjectHighLevel(&emitter->GetGameObject());
    }
}

TEST_F(ParticleAnimatorTest, StoredRecordClampsDampingAndKeepsTheAutodestructState)
{
    EllipsoidParticleEmitter* emitter = nullptr;
    ParticleAnimator& animator = Animated(emitter);
    EXPECT_TRUE(animator.GetDoesAnimateColor());
    EXPECT_EQ(1.0f, animator.GetDamping());
    EXPECT_EQ(10, animator.GetColorAnimation(0).a);
    EXPECT_EQ(255, animator.GetColorAnimation(2).a);

    TypeTree tree;
    GenerateTypeTree(animator, &tree, 0);
    std::vector<std::string> order;
    for (const TypeTree& child : tree.m_Children)
        order.push_back(child.m_Name);
    // The names are compared as literal text, spaces, brackets and question mark included, and in
    // order, so renaming or moving a stored field fails here.
    const std::vector<std::string> expected = {"m_GameObject",      "Does Animate Color?",
                                               "colorAnimation[0]", "colorAnimation[1]",
                                               "colorAnimation[2]", "colorAnimation[3]",
                                               "colorAnimation[4]", "worldRotationAxis",
                                               "localRotationAxis", "sizeGrow",
                                               "rndForce",          "force",
                                               "damping",           "stopSimulation",
                                               "autodestruct"};
    EXPECT_EQ(expected, order);
    const TypeTree* colour = FindAttributeInTypeTreeNoArrays(tree, "colorAnimation[1]");
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ("ColorRGBA", colour->m_Type);
    EXPECT_EQ(2, colour->m_Version);

    struct Case
    {
        float stored;
        float read;
    };
    // One value lies above the range, one below and one inside. A damping of 1.5 arrives in the
    // copy as 1, -0.5 as 0, and 0.25 unchanged.
    for (const Case& c : {Case{1.5f, 1.0f}, Case{-0.5f, 0.0f}, Case{0.25f, 0.25f}})
    {
        SCOPED_TRACE(c.stored);
        animator.SetDamping(c.stored);
        const std::vector<UInt8> bytes = WriteToBytes(animator);
        EllipsoidParticleEmitter* other = nullptr;
        ParticleAnimator& copy = Animated(other);
        ReadBackFromBytes(copy, bytes);
        EXPECT_EQ(c.read, copy.GetDamping());
    }

    // Reading true keeps a seen-particles state; reading false turns it off.
    animator.SetAutodestruct(true);
    // A living particle and one frame take the state from armed to seen particles, which the
    // stored flag then has to leave alone.
    emitter->GetParticles().push_back(Live(5.0f, 5.0f));
    Frame(0.01f);
    ASSERT_EQ(ParticleAnimator::kAutodestructSeenParticles, animator.GetAutodestructState());
    ReadBackFromBytes(animator, WriteToBytes(animator));
    EXPECT_EQ(ParticleAnimator::kAutodestructSeenParticles, animator.GetAutodestructState());
    EllipsoidParticleEmitter* off = nullptr;
    ParticleAnimator& fresh = Animated(off);
    // The fresh animator never had autodestruct set, so its record carries false.
    ReadBackFromBytes(animator, WriteToBytes(fresh));
    EXPECT_EQ(ParticleAnimator::kAutodestructOff, animator.GetAutodestructState());
}
} // namespace
