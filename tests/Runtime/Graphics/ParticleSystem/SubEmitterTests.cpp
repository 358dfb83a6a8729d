// Sub-emitters: birth timelines per parent particle (delay, length, looping bursts, separate
// carries), local-space children, death emissions through the jobs, the command buffer's bound
// and capacity, the catch-up of waiting commands, and systems that name themselves or each other.
#include "Runtime/Graphics/ParticleSystem/Modules/SubModule.h"
#include "tests/Runtime/Graphics/ParticleSystem/ParticleWorldFixture.h"

#include <cmath>

namespace
{
using testsupport::ParticleFrameDriver;

// Runs a parent particle system and its children in small steps and checks what the children end
// up holding. The helpers make a parent that emits only through its burst and children that
// outlive the test, so a child's particle count equals everything it was ever given. Most tests
// put the child in a slot of the parent's sub module, play only the parent and step the frames.
// Others open the frame into its begin and end halves to look at the state in between, or call the
// emit, bound and lifetime functions directly.
class SubEmitterTest : public testsupport::ParticleWorldTest
{
protected:
    // A parent of `parents` particles born at once (lifetime 10, at rest) and its driver frames.
    ParticleSystem& NewParent(int parents, float lifetime = 10.0f)
    {
        // Rate 0 and speed 0 leave the burst as the only source, so the number of parent particles
        // is exact and they stay where they were born.
        ParticleSystem& parent = NewSystem(0.0f, lifetime, 0.0f, "parent");
        SetBurst(parent, parents);
        parent.GetSubModule().SetEnabled(true);
        return parent;
    }
    ParticleSystem& NewChild(float rate, const char* name = "child")
    {
        // A lifetime of 100 s is longer than any run here, so no child particle dies and the count
        // never falls.
        ParticleSystem& child = NewSystem(rate, 100.0f, 0.0f, name);
        return child;
    }
    static void RunFrames(ParticleFrameDriver& driver, int frames)
    {
        for (int i = 0; i < frames; ++i)
            driver.Frame(0.02f);
    }
};

TEST_F(SubEmitterTest, BirthChildWaitsItsStartDelayAndEndsAfterItsLength)
{
    ParticleFrameDriver driver(0);
    ParticleSystem& parent = NewParent(1);
    ParticleSystem& child = NewChild(10.0f);
    // Delay 0.5 s and length 1 s open a window from 0.5 s to 1.5 s of the parent particle's age;
    // at 10 per second that gives about 10 particles. The parent particle lives 10 s, so its death
    // cannot be what ends the emission.
    child.GetReadOnlyState().startDelay = 0.5f;
    child.GetReadOnlyState().looping = false;
    child.GetReadOnlyState().lengthInSec = 1.0f;
    parent.GetSubModule().subEmitterBirth = &child;
    parent.Play();
    RunFrames(driver, 24); // parent particle about 0.46 s old
    EXPECT_EQ(0u, child.GetParticleCount());
    // The child was never played. It is marked as a sub-emitter with its own emission stopped, so
    // its particles can come only through the parent.
    EXPECT_TRUE(child.GetState().isSubEmitter);
    EXPECT_TRUE(child.GetState().stopEmitting);
    RunFrames(driver, 56); // about 1.58 s old
    const size_t atEnd = child.GetParticleCount();
    EXPECT_NEAR(10.0, double(atEnd), 1.0);
    // One more second: a child that ignored its length would add about 10 here.
    RunFrames(driver, 50);
    EXPECT_EQ(atEnd, child.GetParticleCount()) << "nothing after the parent particle is 1.5 s old";
}

TEST_F(SubEmitterTest, LoopingChildBurstFiresOncePerParentAndCarriesStayApart)
{
    ParticleFrameDriver driver(2);
    ParticleSystem& parent = NewParent(3);
    ParticleSystem& burst = NewChild(0.0f, "burst");
    SetBurst(burst, 5);
    ParticleSystem& slow = NewChild(10.0f, "slow");
    parent.GetSubModule().subEmitterBirth = &burst;
    parent.GetSubModule().subEmitterBirth1 = &slow;
    // With one shared carry the slow child would take the burst child's rounding.
    parent.Play();
    // 100 frames are 2 s, so the slow child gets 10 * 2 * 3 = 60; the tolerance of 3 allows one
    // particle of rounding per parent particle.
    RunFrames(driver, 100);
    EXPECT_EQ(15u, burst.GetParticleCount()) << "the burst at 0 fires once per parent particle";
    EXPECT_NEAR(60.0, double(slow.GetParticleCount()), 3.0) << "10 per second for each of 3 parents over 2 s";
    // One carry for each birth slot in use, so the two children cannot share a fraction.
    EXPECT_EQ(2, parent.GetParticles().numEmitAccumulators);
}

TEST_F(SubEmitterTest, LocalSpaceChildGetsParticlesInItsOwnSpace)
{
    ParticleFrameDriver driver(0);
    ParticleSystem& parent = NewParent(1);
    TransformOf(parent).SetPosition(Vector3f(1.0f, 2.0f, 3.0f));
    ParticleSystem& child = NewChild(0.0f);
    SetBurst(child, 1);
    child.GetReadOnlyState().moveWithTransform = true;
    // The expected local position is the parent's place minus the child's: (1, 2, 3) - (10, 0, 0)
    // = (-9, 2, 3). A position left in world space would read 1 in x.
    TransformOf(child).SetPosition(Vector3f(10.0f, 0.0f, 0.0f));
    parent.GetSubModule().subEmitterBirth = &child;
    parent.Play();
    RunFrames(driver, 3);
    ASSERT_EQ(1u, child.GetParticleCount());
    const Vector3f p = child.GetParticles().position[0];
    EXPECT_NEAR(-9.0f, p.x, 1e-4f);
    EXPECT_NEAR(2.0f, p.y, 1e-4f);
    EXPECT_NEAR(3.0f, p.z, 1e-4f);
}

// Five parents of lifetime 0.5 with a death child bursting 20 at 0: the child holds exactly
// 100 particles after the frame of their death, started when the frame finishes on the main thread.
TEST_F(SubEmitterTest, DeathChildGetsItsBurstPerDyingParticleThroughTheJobs)
{
    ParticleFrameDriver driver(4);
    ParticleSystem& parent = NewParent(5, 0.5f);
    ParticleSystem& child = NewChild(0.0f);
    SetBurst(child, 20);
    parent.GetSubModule().subEmitterDeath = &child;
    parent.Play();
    int frames = 0;
    // The test on frames lets the loop run once even if the parent holds nothing before its first
    // update.
    while (parent.GetParticleCount() > 0 || frames == 0)
    {
        ParticleFrameDriver::SetDeltaTime(0.02f);
        ParticleSystem::BeginUpdateAll();
        ParticleSystem::SyncJobs(); // the jobs are done; Update2 replays the commands
        ParticleSystem::EndUpdateAll();
        ++frames;
        // Lifetime 0.5 s is about 25 frames, so 60 is only a stop for parents that never die.
        ASSERT_LT(frames, 60);
        // All five parents share one birth and one lifetime, so they die in the same frame and the
        // child goes from 0 to 100 at once.
        if (parent.GetParticleCount() > 0)
        {
            EXPECT_EQ(0u, child.GetParticleCount());
        }
    }
    EXPECT_EQ(100u, child.GetParticleCount());
    EXPECT_NE(-1, child.GetManagerIndex()) << "the child keeps updating";
}

TEST_F(SubEmitterTest, CommandBufferBoundCapacityAndDrops)
{
    ParticleFrameDriver driver(0);
    ParticleSystem& parent = NewSystem(100.0f, 10.0f, 0.0f, "parent");
    SetBurst(parent, 10);
    parent.Play();
    driver.Frame(0.02f); // 10 burst particles and 2 from the rate
    ASSERT_EQ(12u, parent.GetParticleCount());
    // The remaining bound of one step of 0.02 s that emits e = 2: (n + e) + 5 + (n + e).
    const float t0 = parent.GetState().t;
    const size_t n = parent.GetParticleCount();
    // With n = 12 and e = 2 this is 14 + 5 + 14 = 33.
    EXPECT_EQ(int((n + 2) + 5 + (n + 2)), parent.CalculateMaximumSubEmitterEmitCount(0.02f, false));
    // The bound is a forecast and must leave the system's own time where it was.
    EXPECT_EQ(t0, parent.GetState().t);
    // No whole step fits into 0.01 s here, so nothing is added for new particles: 12 + 5 = 17.
    EXPECT_EQ(int(n) + 5, parent.CalculateMaximumSubEmitterEmitCount(0.01f, true)) << "a step longer than dt";

    ParticleSystem& a = NewChild(0.0f, "a");
    ParticleSystem& b = NewChild(0.0f, "b");
    parent.GetSubModule().SetEnabled(true);
    parent.GetSubModule().subEmitterDeath = &a;
    parent.GetSubModule().subEmitterDeath1 = &b;
    ParticleFrameDriver::SetDeltaTime(0.02f);
    // Taken before the update begins, because the update changes the particle count the bound
    // depends on. Two death slots then double it, as one death can issue a command for each.
    const int bound = parent.CalculateMaximumSubEmitterEmitCount(0.02f, false);
    ParticleSystem::BeginUpdateAll();
    EXPECT_EQ(2 * bound, parent.GetState().subEmitterCommandCapacity);
    ParticleSystem::EndUpdateAll();

    // Past 1,024 commands the buffer is capped and further deaths are dropped.
    ParticleSystem& crowd = NewSystem(0.0f, 0.05f, 0.0f, "crowd");
    crowd.GetInitialModule().SetMaxNumParticles(2000);
    SetBurst(crowd, 1000);
    crowd.GetSubModule().SetEnabled(true);
    crowd.GetSubModule().subEmitterDeath = &a;
    ParticleSystem& sink = NewChild(0.0f, "sink");
    SetBurst(sink, 1);
    sink.GetInitialModule().SetMaxNumParticles(5000);
    crowd.GetSubModule().subEmitterDeath = &sink;
    crowd.Play();
    driver.Frame(0.02f);
    ASSERT_EQ(1000u, crowd.GetParticleCount());
    ParticleFrameDriver::SetDeltaTime(0.04f);
    ParticleSystem::BeginUpdateAll();
    // For one step the formula above already gives 1000 + 5 + 1000 = 2005, so the cap decides the
    // capacity.
    EXPECT_EQ(1024, crowd.GetState().subEmitterCommandCapacity);
    ParticleSystem::EndUpdateAll();
    // Three frames are 0.06 s, longer than the lifetime of 0.05 s, so the whole crowd is dead
    // afterwards.
    for (int i = 0; i < 3; ++i)
        driver.Frame(0.02f);
    EXPECT_EQ(0u, crowd.GetParticleCount());
    EXPECT_EQ(1000u, sink.GetParticleCount()) << "every death within the capacity";
}

TEST_F(SubEmitterTest, WaitingCommandCatchesUpInFixedSteps)
{
    ParticleFrameDriver driver(0);
    ParticleSystem& child = NewSystem(0.0f, 10.0f, 5.0f, "child");
    child.GetReadOnlyState().moveWithTransform = false;
    SubEmitterEmitCommand command{};
    command.position = Vector3f(1.0f, 0.0f, 0.0f);
    command.velocity = Vector3f(0.0f, 0.0f, 1.0f);
    command.subEmitterType = kParticleSystemSubTypeDeath;
    command.particlesToEmit = 1;
    command.deltaTime = 0.0001f;
    // 0.05 s holds two whole steps of 0.02 s; the remaining 0.01 s is not simulated. At speed 5
    // the particle moves 5 * 0.04 = 0.2 along z. No frame is driven, so all of this happens inside
    // Emit.
    command.timeAlive = 0.05f;
    ParticleSystem::Emit(child, command, kParticleSystemEMDirect);
    ASSERT_EQ(1u, child.GetParticleCount());
    const ParticleSystemParticles& ps = child.GetParticles();
    EXPECT_NEAR(0.04f, ps.startLifetime[0] - ps.lifetime[0], 1e-5f) << "two steps of 0.02 s";
    EXPECT_NEAR(0.2f, ps.position[0].z, 1e-4f);
    EXPECT_NEAR(5.0f, ps.velocity[0].z, 1e-4f) << "along the parent's velocity";
    EXPECT_NE(-1, child.GetManagerIndex());

    // A command for zero particles must add none, even though its time alive is still set.
    command.particlesToEmit = 0;
    ParticleSystem::Emit(child, command, kParticleSystemEMDirect);
    EXPECT_EQ(1u, child.GetParticleCount());
}

TEST_F(SubEmitterTest, SelfAndCyclesAreRefused)
{
    ParticleFrameDriver driver(0);
    ParticleSystem& self = NewSystem(0.0f, 1.0f, 0.0f, "self");
    SetBurst(self, 4);
    self.GetSubModule().SetEnabled(true);
    self.GetSubModule().subEmitterBirth = &self;
    self.GetSubModule().subEmitterDeath = &self;
    EXPECT_EQ(0.0f, self.CalculateSubEmitterMaximumLifeTime(1.0f));
    // A system that names itself is not counted as a sub-emitter, in either slot.
    EXPECT_EQ(0, self.SetupSubEmitters());
    self.Simulate(2.0f, true);
    EXPECT_EQ(0u, self.GetParticleCount()) << "its own deaths started nothing";

    ParticleSystem& a = NewSystem(0.0f, 1.0f, 0.0f, "a");
    ParticleSystem& b = NewSystem(0.0f, 2.0f, 0.0f, "b");
    SetBurst(a, 2);
    SetBurst(b, 3);
    for (auto [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}})
    {
        from->GetSubModule().SetEnabled(true);
        from->GetSubModule().subEmitterBirth = to;
    }
    EXPECT_FLOAT_EQ(3.0f, a.CalculateSubEmitterMaximumLifeTime(1.0f)) << "1 + b's 2, then back at a: stop";
    a.Play();
    b.Play();
    for (int i = 0; i < 10; ++i)
        driver.Frame(0.02f);
    a.Simulate(0.5f, true);
    // The cycle is tested by getting here: a failure would show as endless recursion or a hang,
    // not as a wrong value.
    SUCCEED() << "A -> B -> A terminates";
}
} // namespace
