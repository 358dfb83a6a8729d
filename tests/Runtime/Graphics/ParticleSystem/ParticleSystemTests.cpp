// The particle system component and its frame update: control operations, sub-steps, delay,
// end of a non-looping system, distance emission, ray budgets, prewarm, determinism over worker
// counts and the stored record.
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"

#include "Runtime/Graphics/ParticleSystem/Modules/CollisionModule.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/ParticleFrameDriver.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TransferBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
using testsupport::ParticleBytes;
using testsupport::ParticleFrameDriver;

// Drives real particle systems on game objects through whole frames and compares their loop time,
// particle arrays and manager list with values worked out by hand. NewSystem makes a stopped
// system and records its game object; a test then edits the settings, calls Play or Simulate, and
// advances time through ParticleFrameDriver, which takes the worker count. The raw pointers in
// m_Objects are what TearDown destroys, so a test that destroys a system itself must take it out
// of that list first. The global random seed and the particle manager are shared by the whole
// process and are reset around each test.
class ParticleSystemTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
    void SetUp() override { ResetGlobalRandomSeedForTests(); }
    void TearDown() override
    {
        for (GameObject* go : m_Objects)
            DestroyObjectHighLevel(go);
        ResetParticleSystemManagerForTests();
    }

    // A stopped system on an active game object: rate per second, start lifetime, seed.
    ParticleSystem& NewSystem(float rate, float lifetime, uint32_t seed = 1, bool playOnAwake = false)
    {
        GameObject* go = NewGameObjectWithTransform("particles");
        m_Objects.push_back(go);
        ParticleSystem* system = static_cast<ParticleSystem*>(Object::Produce(ClassID(ParticleSystem)));
        // Reset comes before the settings below, which would otherwise be overwritten by its
        // defaults.
        system->Reset();
        go->AddComponentInternal(system);
        system->GetReadOnlyState().randomSeed = seed;
        system->GetReadOnlyState().playOnAwake = playOnAwake;
        system->GetEmissionModule().GetEmissionData().rate.scalar = rate;
        system->GetInitialModule().GetLifeTimeCurve().scalar = lifetime;
        // Awaking comes last, so that it sees the seed, rate and lifetime set above. Settings that
        // a test changes on the returned system come after this call and before Play or Simulate.
        system->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return *system;
    }
    // Random start values: lifetime, speed and size between two constants.
    static void Randomize(ParticleSystem& system)
    {
        InitialModule& initial = system.GetInitialModule();
        for (MinMaxCurve* curve : {&initial.GetLifeTimeCurve(), &initial.GetSpeedCurve(), &initial.GetSizeCurve()})
        {
            // The two constants are 1 and 0.25, so the low end of each range is a quarter of its
            // high end.
            curve->minMaxState = kMMCTwoConstants;
            curve->maxCurve() = AnimationCurve();
            curve->minCurve() = AnimationCurve();
            SetPolynomialCurveToValue(curve->maxCurve(), curve->polyCurves.max, 1.0f);
            SetPolynomialCurveToValue(curve->minCurve(), curve->polyCurves.min, 0.25f);
            // Both ends are replaced before the curves are built, so the build sees the finished
            // pair.
            curve->BuildCurves();
        }
    }

    std::vector<GameObject*> m_Objects;
};

// A frame of 0.00005 s is dropped whole: neither loop time nor particles change and no job is
// started. The 0.1 s frame is divided into equal steps instead of full steps and a remainder.
TEST_F(ParticleSystemTest, TinyFrameDoesNothingAndLongFrameRunsEqualSubSteps)
{
    ParticleFrameDriver driver(0);
    ParticleSystem& system = NewSystem(40.0f, 10.0f);
    system.Play();
    driver.Frame(0.00005f);
    EXPECT_EQ(0u, system.GetParticleCount());
    EXPECT_EQ(0.0f, system.GetState().t);
    EXPECT_FALSE(gParticleSystemManager.jobsInFlight);

    // A step of 0.03 s is still taken whole. Three steps for 0.1 s would be about 0.033 s each, so
    // it takes four of 0.025 s. At 40 particles per second each step then emits 40 * 0.025 = 1
    // particle.
    EXPECT_FLOAT_EQ(0.025f, ParticleSystem::GetTimeStep(false, 0.1f));
    EXPECT_EQ(0.03f, ParticleSystem::GetTimeStep(false, 0.03f));
    driver.Frame(0.1f);
    // One particle per 0.025 s sub-step, each aged by its own share of the frame.
    EXPECT_EQ(4u, system.GetParticleCount());
    EXPECT_NEAR(0.1f, system.GetState().t, 1e-6f);
    std::vector<float> lifetimes(system.GetParticles().lifetime.begin(), system.GetParticles().lifetime.end());
    // With a lifetime of 10 s nothing has died, so the array is still in birth order: the oldest
    // particle comes first and has the least lifetime left. Equal neighbours would mean that
    // births of different sub-steps got the same age.
    for (size_t i = 1; i < lifetimes.size(); ++i)
        EXPECT_LT(lifetimes[i - 1], lifetimes[i]);
}

TEST_F(ParticleSystemTest, StartDelayOnlyCountsDownBeforeTheFirstEmission)
{
    ParticleFrameDriver driver(0);
    ParticleSystem& system = NewSystem(100.0f, 10.0f);
    system.GetReadOnlyState().startDelay = 0.5f;
    system.Play();
    int frames = 0;
    // The bound of 40 frames ends the loop when nothing is ever emitted, and the checks below then
    // fail instead of the test hanging.
    while (system.GetParticleCount() == 0 && frames < 40)
    {
        driver.Frame(0.02f);
        ++frames;
    }
    // The delay takes 0.5 / 0.02 = 25 frames. At 100 particles per second the next frame has
    // births, which makes 26; one more is allowed because repeated subtraction of 0.02 is not
    // exact in floating point.
    EXPECT_GE(frames, 26);
    EXPECT_LE(frames, 27);
    // The delay ends at exactly zero; time beyond it must not leave a negative rest.
    EXPECT_EQ(0.0f, system.GetState().delayT);
}

TEST_F(ParticleSystemTest, NonLoopingSystemStopsAtItsLengthAndLeavesTheListWithItsLastParticle)
{
    ParticleFrameDriver driver(0);
    ParticleSystem& system = NewSystem(50.0f, 0.5f);
    system.GetReadOnlyState().looping = false;
    system.GetReadOnlyState().lengthInSec = 1.0f;
    system.Play();
    int emitting = 0;
    // One second in frames of 0.02 s is 50 frames, and 51 when the summed float time falls just
    // short of 1. The bound of 60 only guards against a system that never stops.
    while (!system.GetState().stopEmitting && emitting < 60)
    {
        driver.Frame(0.02f);
        ++emitting;
    }
    EXPECT_GE(emitting, 50);
    EXPECT_LE(emitting, 51) << "stops at the sub-step where t reaches 1";
    // The comparison is exact on purpose: loop time is held at the length and does not run past it
    // by part of a step.
    EXPECT_EQ(1.0f, system.GetState().t);
    // The end of emission is not the end of playing; the system still has to age the particles it
    // has left.
    EXPECT_TRUE(system.GetState().playing);
    const size_t left = system.GetParticleCount();
    ASSERT_GT(left, 0u);
    int frames = 0;
    while (system.GetParticleCount() > 0 && frames < 100)
    {
        // Checked before each frame while particles remain. Leaving the list too early would
        // freeze them, since the manager's frame update is what ages them.
        EXPECT_NE(-1, system.GetManagerIndex());
        driver.Frame(0.02f);
        ++frames;
    }
    EXPECT_EQ(-1, system.GetManagerIndex()) << "unlisted in the frame its last particle died";
    EXPECT_FALSE(system.IsPlaying());
    // After emission has ended the array may shrink or keep its size, but it must not grow.
    EXPECT_LE(system.GetParticles().array_size(), left);
}

TEST_F(ParticleSystemTest, DistanceEmissionRunsOncePerFrameAlsoDuringTheDelay)
{
    ParticleFrameDriver driver(0);
    ParticleSystem& system = NewSystem(2.0f, 10.0f); // two per unit moved
    system.GetEmissionModule().GetEmissionData().type = kEmissionTypeDistance;
    // The particles stay in world space here, so moving the transform leaves a trail and does not
    // carry them along.
    system.GetReadOnlyState().moveWithTransform = false;
    // The five frames of this test add up to 0.5 s, so the 5 s delay lasts through all of them and
    // each particle seen was emitted during it.
    system.GetReadOnlyState().startDelay = 5.0f;
    system.Play();
    Transform& transform = *system.GetGameObjectPtr()->GetTransformPtr();
    driver.Frame(0.1f);
    EXPECT_EQ(0u, system.GetParticleCount()) << "at rest nothing";
    for (int i = 1; i <= 3; ++i)
    {
        transform.SetPosition(Vector3f(float(i), 0.0f, 0.0f));
        driver.Frame(0.1f);
        // Each frame moves the system by one unit, which is worth two particles. The 0.1 s frame
        // is long enough to be divided into four sub-steps, so a total of exactly 2 * i shows that
        // the distance is not counted again in each of them.
        EXPECT_EQ(size_t(2 * i), system.GetParticleCount()) << "frame " << i;
    }
    system.Stop();
    transform.SetPosition(Vector3f(9.0f, 0.0f, 0.0f));
    driver.Frame(0.1f);
    // Six more units would be worth twelve particles, but a stopped system emits none. The six
    // from before are still there because they live for 10 s.
    EXPECT_EQ(6u, system.GetParticleCount());
}

TEST_F(ParticleSystemTest, RayBudgetIsSharedAndLowQualityCastsOneFrameInFive)
{
    ParticleFrameDriver driver(0);
    // A fixed total of 100 rays replaces the usual source, so the shares below can be worked out
    // by hand.
    gParticleSystemManager.raycastBudget = [] { return 100; };
    struct Case
    {
        int quality;
        uint16_t first, second;
        int budgetFirst, budgetSecond;
    };
    // Rate 0 leaves the burst as the only source of particles, and a lifetime of 100 s keeps the
    // counts at 80 and 10 through the whole test.
    ParticleSystem& a = NewSystem(0.0f, 100.0f);
    ParticleSystem& b = NewSystem(0.0f, 100.0f);
    const uint16_t counts[] = {80, 10};
    ParticleSystem* systems[] = {&a, &b};
    for (int i = 0; i < 2; ++i)
    {
        ParticleSystemEmissionData& data = systems[i]->GetEmissionModule().GetEmissionData();
        data.burstCount = 1;
        data.burstParticleCount[0] = counts[i];
        CollisionModule& collision = systems[i]->GetCollisionModule();
        collision.SetEnabled(true);
        collision.type = CollisionModule::kWorldCollision;
        collision.quality = 1;
        systems[i]->Play();
    }
    driver.Frame(0.02f); // the bursts
    ASSERT_EQ(80u, a.GetParticleCount());
    ASSERT_EQ(10u, b.GetParticleCount());
    driver.Frame(0.02f);
    // Budgets are read after a second frame, when both systems already hold their particles.
    // Together they need 80 + 10 = 90 of the 100 rays, so each gets one ray per particle.
    EXPECT_EQ(80, a.GetRayBudget());
    EXPECT_EQ(10, b.GetRayBudget());

    // With b out of the sharing, the zeros that follow come from the quality setting of a and not
    // from competition for rays.
    b.GetCollisionModule().SetEnabled(false);
    a.GetCollisionModule().quality = 2;
    std::vector<int> casts;
    for (int i = 0; i < 10; ++i)
    {
        driver.Frame(0.02f);
        casts.push_back(a.GetRayBudget() > 0 ? 1 : 0);
    }
    // Frames without rays have a budget of zero. The first frame with rays is the fifth after the
    // change and the next comes five frames later, so both the interval and its starting point are
    // fixed.
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 1, 0, 0, 0, 0, 1}), casts);
}

TEST_F(ParticleSystemTest, SteadyLoopHoldsSixteenParticlesByteIdenticalOverWorkerCounts)
{
    std::vector<unsigned char> results[2];
    const int workers[] = {0, 4};
    for (int w = 0; w < 2; ++w)
    {
        // Both passes must start from the same global random state, otherwise the byte comparison
        // would also measure what the first pass had drawn.
        ResetGlobalRandomSeedForTests();
        ParticleFrameDriver driver(workers[w]);
        ParticleSystem& system = NewSystem(16.0f, 2.0f);
        system.Play();
        // The 32 frames add up to exactly 1 s, as 1/32 has an exact binary value. At 16 particles
        // per second that gives 16 births, and with a lifetime of 2 s none of them has died yet.
        for (int i = 0; i < 32; ++i)
            driver.Frame(1.0f / 32);
        const ParticleSystemParticles& ps = system.GetParticles();
        EXPECT_EQ(16u, ps.array_size());
        // The per-particle arrays run in parallel, so each must have the same length as the
        // particle count.
        for (size_t n : {ps.velocity.size(), ps.animatedVelocity.size(), ps.rotation.size(), ps.size.size(),
                         ps.color.size(), ps.randomSeed.size(), ps.lifetime.size(), ps.startLifetime.size()})
            EXPECT_EQ(16u, n);
        // The bytes are copied out before the game object is destroyed, because the system
        // reference is dead after that.
        results[w] = ParticleBytes(system);
        DestroyObjectHighLevel(system.GetGameObjectPtr());
        // The object is gone already, so its pointer must leave the list or TearDown would destroy
        // it a second time.
        m_Objects.pop_back();
    }
    EXPECT_TRUE(results[0] == results[1]);
}

TEST_F(ParticleSystemTest, RandomSystemsRepeatByteForByteWithZeroAndFourWorkers)
{
    std::vector<std::vector<unsigned char>> runs[2];
    const int workers[] = {0, 4};
    for (int w = 0; w < 2; ++w)
    {
        // Even systems below use seed 0 and odd ones 101, 103 and 105. The reset gives anything
        // drawn from the global generator the same start in both passes.
        ResetGlobalRandomSeedForTests();
        ParticleFrameDriver driver(workers[w]);
        std::vector<ParticleSystem*> systems;
        for (int k = 0; k < 6; ++k)
        {
            ParticleSystem& system = NewSystem(20.0f + 7.0f * k, 1.0f, k % 2 == 0 ? 0u : uint32_t(100 + k));
            Randomize(system);
            ParticleSystemEmissionData& data = system.GetEmissionModule().GetEmissionData();
            data.burstCount = 2;
            data.burstTime[0] = 0.0f;
            data.burstTime[1] = 0.5f;
            if (k == 3)
            {
                data.type = kEmissionTypeDistance;
                // The distance emitter works in world space and is moved 0.1 units per frame
                // further down. At its rate of 20 + 7 * 3 = 41 per unit that is about four
                // particles a frame.
                system.GetReadOnlyState().moveWithTransform = false;
            }
            system.GetReadOnlyState().startDelay = k == 4 ? 0.3f : 0.0f;
            // Lengths run from 1 to 6 s. The 120 frames cover 40 * 0.05 + 80 / 60, about 3.3 s, so
            // the first three systems wrap around their loop and the others do not.
            system.GetReadOnlyState().lengthInSec = 1.0f + k;
            system.Play();
            systems.push_back(&system);
        }
        for (int frame = 0; frame < 120; ++frame)
        {
            systems[3]->GetGameObjectPtr()->GetTransformPtr()->SetPosition(Vector3f(0.1f * frame, 0.0f, 0.0f));
            // Mixing the two lengths covers frames that are divided into sub-steps, at 0.05 s, and
            // frames that run as a single step.
            driver.Frame(frame % 3 == 0 ? 0.05f : 1.0f / 60);
        }
        for (ParticleSystem* system : systems)
        {
            // Without this check two empty systems would compare as equal and prove nothing.
            EXPECT_GT(system->GetParticleCount(), 0u);
            runs[w].push_back(ParticleBytes(*system));
        }
        for (ParticleSystem* system : systems)
            DestroyObjectHighLevel(system->GetGameObjectPtr());
        // All listed objects were just destroyed; clearing the list keeps TearDown and the second
        // pass away from dead pointers.
        m_Objects.clear();
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t i = 0; i < runs[0].size(); ++i)
        EXPECT_TRUE(runs[0][i] == runs[1][i]) << "system " << i;
}

TEST_F(ParticleSystemTest, ControlOperationsFollowThePlayStates)
{
    ParticleFrameDriver driver(0);
    ParticleSystem& system = NewSystem(10.0f, 10.0f);
    system.Play();
    for (int i = 0; i < 10; ++i)
        driver.Frame(0.05f);
    const size_t count = system.GetParticleCount();
    ASSERT_GT(count, 0u);
    // Playing again restarts the loop and keeps the particles.
    system.Play();
    EXPECT_EQ(0.0f, system.GetState().t);
    EXPECT_EQ(0.0f, system.GetState().accumulatedDt);
    EXPECT_EQ(count, system.GetParticleCount());

    // Stop: particles live on; Clear of a stopping system unlists it.
    system.Stop();
    // Stop only ends emission. The system counts as playing for as long as it has live particles,
    // which is why the Clear that follows is what ends it.
    EXPECT_TRUE(system.IsPlaying());
    system.Clear();
    EXPECT_EQ(0u, system.GetParticleCount());
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(-1, system.GetManagerIndex());

    // Simulate pays the delay first; a longer delay leaves the rest of it.
    struct Case
    {
        float delay, time, delayLeft;
        bool particles;
    };
    // With a delay of 1 s, 3 s of simulation leave 2 s for emission. With a delay of 5 s all 3 s
    // go into the delay, 2 s of it remain and nothing is emitted.
    for (const Case& c : {Case{1.0f, 3.0f, 0.0f, true}, Case{5.0f, 3.0f, 2.0f, false}})
    {
        system.GetReadOnlyState().startDelay = c.delay;
        // The second argument asks for a restart, so the particles and delay of the previous case
        // do not carry over into this one.
        system.Simulate(c.time, true);
        EXPECT_FLOAT_EQ(c.delayLeft, system.GetState().delayT);
        EXPECT_EQ(c.particles, system.GetParticleCount() > 0) << c.delay;
        // Simulate leaves the system paused and out of the manager's list, so later frames do not
        // advance the simulated state.
        EXPECT_TRUE(system.IsPaused());
        EXPECT_EQ(-1, system.GetManagerIndex());
    }
}

TEST_F(ParticleSystemTest, RemoveFromManagerMovesTheLastSystemIntoTheFreedSlot)
{
    ParticleFrameDriver driver(0);
    ParticleSystem& a = NewSystem(1.0f, 1.0f);
    ParticleSystem& b = NewSystem(1.0f, 1.0f);
    ParticleSystem& c = NewSystem(1.0f, 1.0f);
    for (ParticleSystem* s : {&a, &b, &c})
        s->Play();
    // The list is a, b, c. Taking out slot 1 moves c there from slot 2, and the index stored in c
    // has to follow, or its own removal further down would hit the wrong slot.
    b.RemoveFromManager();
    EXPECT_EQ(-1, b.GetManagerIndex());
    EXPECT_EQ(1, c.GetManagerIndex());
    EXPECT_EQ(&c, gParticleSystemManager.activeEmitters[1]);
    c.RemoveFromManager();
    a.RemoveFromManager();
    EXPECT_TRUE(gParticleSystemManager.activeEmitters.empty());

    // A listed system whose game object went inactive is unlisted by the next frame.
    b.Play();
    b.GetGameObjectPtr()->Deactivate(kNormalDeactivate);
    // The index is read straight after Deactivate, with no frame run in between.
    EXPECT_EQ(-1, b.GetManagerIndex());
}

TEST_F(ParticleSystemTest, FixedSeedRepeatsAfterRestartAndHugeLifetimePrewarmReportsOnce)
{
    ParticleFrameDriver driver(0);
    ParticleSystem& system = NewSystem(30.0f, 2.0f, 77);
    Randomize(system);
    system.Simulate(1.0f, true);
    // A copy is needed, as the second Simulate rewrites the same particle arrays.
    const std::vector<unsigned char> first = ParticleBytes(system);
    ASSERT_GT(system.GetParticleCount(), 0u);
    system.Simulate(1.0f, true);
    // Seed 77 is fixed, so a restart must draw the same random lifetimes, speeds and sizes again,
    // down to the last bit.
    EXPECT_TRUE(first == ParticleBytes(system));

    ParticleSystem& huge = NewSystem(10.0f, 1.0f, 5);
    huge.GetReadOnlyState().prewarm = true;
    huge.GetInitialModule().GetLifeTimeCurve().scalar = 1e9f;
    // The capture has to exist before Play, because prewarming happens inside that call and no
    // frame is run here.
    LogCapture log;
    huge.Play();
    EXPECT_EQ(1, LogCapture::Count("Precision issue while prewarming particle system - 'Duration' or 'Start "
                                   "Lifetime' is likely a too large value."))
        << LogCapture::All();
    // Prewarming is given up as a whole, so no partly simulated particles are left behind.
    EXPECT_EQ(0u, huge.GetParticleCount());
}

// A damaged file's lifetime of no number or an endless one: prewarming refuses it once, before the
// loop time is touched, so later steps count a finite time.
TEST_F(ParticleSystemTest, PrewarmRefusesALifetimeThatIsNotFinite)
{
    ParticleFrameDriver driver(0);
    for (float life : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        SCOPED_TRACE(life);
        // Each value gets a fresh system, so a loop time spoiled by NaN could not reach the
        // infinite case.
        ParticleSystem& system = NewSystem(10.0f, 1.0f, 5);
        system.GetReadOnlyState().prewarm = true;
        system.GetInitialModule().GetLifeTimeCurve().scalar = life;
        LogCapture log;
        system.Play();
        EXPECT_EQ(1, LogCapture::Count("Particle system cannot be prewarmed: 'Start Lifetime' is not a finite value."))
            << LogCapture::All();
        EXPECT_EQ(0u, system.GetParticleCount());
        EXPECT_TRUE(std::isfinite(system.GetState().t));
    }
}

// Stored main settings that are no number, or endless, read back as the defaults.
TEST_F(ParticleSystemTest, StoredSettingsThatAreNotFiniteAreTheDefaults)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    ParticleSystemReadOnlyState ro;
    ro.lengthInSec = nan;
    ro.startDelay = inf;
    ro.speed = nan;
    ro.CheckConsistency();
    EXPECT_EQ(5.0f, ro.lengthInSec);
    EXPECT_EQ(0.0f, ro.startDelay);
    EXPECT_EQ(1.0f, ro.speed);
    ro.speed = -inf;
    ro.CheckConsistency();
    // Clamping alone would turn negative infinity into 0, the result for a stored speed of -1 in
    // the test below. The default of 1 requires the check for finite values to come before the
    // clamp.
    EXPECT_EQ(1.0f, ro.speed);
}

TEST_F(ParticleSystemTest, StoredRecordReadsBackAndIsClamped)
{
    ParticleSystem& system = NewSystem(12.0f, 3.0f, 9);
    system.GetReadOnlyState().lengthInSec = 7.5f;
    system.GetReadOnlyState().prewarm = true;
    system.GetEmissionModule().GetEmissionData().burstCount = 3;
    system.GetCollisionModule().quality = 2;
    system.GetCollisionModule().SetEnabled(true);
    std::vector<UInt8> bytes = WriteToBytes(system);

    // The copy starts with another rate, lifetime and seed, so matching values can only have come
    // from the record.
    ParticleSystem& copy = NewSystem(1.0f, 1.0f, 1);
    ReadBackFromBytes(copy, bytes);
    EXPECT_EQ(7.5f, copy.GetReadOnlyState().lengthInSec);
    EXPECT_TRUE(copy.GetReadOnlyState().prewarm);
    EXPECT_EQ(9u, copy.GetReadOnlyState().randomSeed);
    EXPECT_EQ(12.0f, copy.GetEmissionModule().GetEmissionData().rate.scalar);
    EXPECT_EQ(3, copy.GetEmissionModule().GetEmissionData().burstCount);
    EXPECT_EQ(3.0f, copy.GetInitialModule().GetLifeTimeCurve().scalar);
    EXPECT_EQ(2, copy.GetCollisionModule().quality);
    EXPECT_TRUE(copy.GetCollisionModule().GetEnabled());
    // Writing the copy again must give the same bytes, which also covers stored fields that are
    // not compared one by one above.
    EXPECT_TRUE(bytes == WriteToBytes(copy));

    system.GetReadOnlyState().lengthInSec = 0.01f;
    system.GetEmissionModule().GetEmissionData().rate.scalar = -3.0f;
    system.GetReadOnlyState().speed = -1.0f;
    // The same copy is read over, and each value out of range ends at its limit: length 0.01
    // becomes 0.1, while rate -3 and speed -1 become 0.
    ReadBackFromBytes(copy, WriteToBytes(system));
    EXPECT_FLOAT_EQ(0.1f, copy.GetReadOnlyState().lengthInSec);
    EXPECT_EQ(0.0f, copy.GetEmissionModule().GetEmissionData().rate.scalar);
    EXPECT_EQ(0.0f, copy.GetReadOnlyState().speed);
}
} // namespace

TEST_F(ParticleSystemTest, AnimatedVelocityReadsZeroAfterEachStepAndIsClearedAgainAfterAWriter)
{
    ParticleFrameDriver driver(0);
    ParticleSystem& system = NewSystem(60.0f, 10.0f); // none dies: every particle keeps its index
    system.Play();
    ParticleSystemParticles& ps = system.GetParticles();
    // Negative zero compares equal to zero, so the sign bit is tested separately.
    auto allPositiveZero = [&ps]() {
        for (const Vector3f& v : ps.animatedVelocity)
            for (float c : {v.x, v.y, v.z})
                if (c != 0.0f || std::signbit(c))
                    return false;
        return true;
    };
    for (int i = 0; i < 10; ++i)
        driver.Frame(1.0f / 60);
    ASSERT_GT(ps.array_size(), 0u);
    EXPECT_TRUE(allPositiveZero()) << "nothing adds into it: it stays the births' zero";

    // A writer of the array (as the velocity-animating modules are) marks it; the next step's
    // initial module clears it before the particles move, so they move along velocity alone.
    for (Vector3f& v : ps.animatedVelocity)
        v = Vector3f(-0.0f, 5.0f, 7.0f);
    // Whoever writes the array has to drop this flag, since it states that the array holds only
    // zeros. The values above include a negative zero, which the clearing must turn positive as
    // well.
    ps.animatedVelocityIsZero = false;
    // Positions and velocities are copied before the frame, which changes the arrays and may also
    // reallocate them as particles are born.
    const std::vector<Vector3f> before(ps.position.begin(), ps.position.end());
    const std::vector<Vector3f> velocity(ps.velocity.begin(), ps.velocity.end());
    driver.Frame(1.0f / 60);
    EXPECT_TRUE(allPositiveZero());
    EXPECT_TRUE(ps.animatedVelocityIsZero);
    // At 60 particles per second the frame adds a birth at the end, so only the older indices are
    // compared. A leftover animated velocity of 5 would show as a shift of 5 / 60, about 0.083.
    ASSERT_LT(before.size(), ps.array_size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i] + velocity[i] * (1.0f / 60), ps.position[i]) << "particle " << i;
}

TEST_F(ParticleSystemTest, BoundsKeepTheFirstPositionsNaNsAndSignedZerosAsARunningMinMax)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* name;
        std::vector<Vector3f> positions;
    } cases[] = {
        {"one position, negative zeros", {Vector3f(-0.0f, -0.0f, 2.0f)}},
        {"zeros of both signs tie: the first stays",
         {Vector3f(-0.0f, 0.0f, 1.0f), Vector3f(0.0f, -0.0f, -1.0f), Vector3f(-0.0f, 0.0f, 0.5f)}},
        {"a NaN first poisons its component", {Vector3f(nan, 1.0f, 0.0f), Vector3f(-3.0f, nan, 4.0f)}},
        {"NaNs after the first are passed over",
         {Vector3f(1.0f, 2.0f, 3.0f), Vector3f(nan, nan, nan), Vector3f(-1.0f, 5.0f, 0.0f)}},
        {"twenty positions: the zero extremum found in the vector lanes",
         {Vector3f(1.0f, 1.0f, 1.0f), Vector3f(2.0f, 3.0f, 4.0f),  Vector3f(5.0f, 0.5f, 2.0f),
          Vector3f(3.0f, 2.0f, 1.0f), Vector3f(0.0f, 4.0f, 3.0f),  Vector3f(4.0f, 1.0f, 2.0f),
          Vector3f(-0.0f, 2.0f, nan), Vector3f(2.0f, 2.0f, 2.0f),  Vector3f(1.0f, -0.0f, 1.0f),
          Vector3f(1.5f, 0.0f, 6.0f), Vector3f(3.0f, 3.0f, 3.0f),  Vector3f(2.5f, 1.5f, 0.5f),
          Vector3f(1.0f, 2.0f, 3.0f), Vector3f(-0.0f, 1.0f, 1.0f), Vector3f(4.0f, 4.0f, 4.0f),
          Vector3f(3.5f, nan, 2.5f),  Vector3f(1.0f, 1.0f, -2.0f), Vector3f(2.0f, 2.0f, 2.0f),
          Vector3f(0.5f, 0.5f, 0.5f), Vector3f(6.0f, 1.0f, 1.0f)}},
    };
    ParticleFrameDriver driver(0);
    ParticleSystem& system = NewSystem(0.0f, 1.0f);
    system.GetInitialModule().GetSizeCurve().scalar = 0.0f; // no growth: the box is the positions' own
    system.Play();
    system.GetState().playing = false;            // the frame then only updates the bounds
    system.GetState().supportsProcedural = false; // the box of the positions, not the closed form
    const float grow = std::max(0.0f, 0.71f * system.GetInitialModule().GetSizeCurve().FindMinMax().second);
    ASSERT_EQ(0.0f, grow);
    for (const auto& c : cases)
    {
        ParticleSystemParticles& ps = system.GetParticles();
        // The positions are written straight into the arrays, so each case fully replaces the one
        // before it.
        ps.array_resize(c.positions.size());
        for (size_t i = 0; i < c.positions.size(); ++i)
            ps.position[i] = c.positions[i];
        // The scalar running result is the reference. In the twenty positions x meets +0 at index
        // 4 before the -0 at 6 and 13, so +0 stays; y meets -0 at index 8 before +0 at 9, so -0
        // stays.
        Vector3f lo = c.positions[0], hi = lo;
        for (const Vector3f& p : c.positions)
        {
            // The argument order matters: std::min and std::max return their first argument on a
            // tie or when either one is NaN. A NaN in the first position therefore stays, and a
            // later one is passed over.
            lo = Vector3f(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
            hi = Vector3f(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
        }
        const Vector3f g(grow, grow, grow);
        // Even a zero margin has an effect: -0 - 0 stays -0, but -0 + 0 becomes +0. The minimum
        // keeps a negative zero and the maximum loses it.
        const Vector3f expectedMin = lo - g, expectedMax = hi + g;
        ParticleSystem::Update(system, 1.0f / 60, false, false);
        ASSERT_EQ(c.positions.size(), ps.array_size()) << c.name;
        // Bytes are compared because == treats both zeros as equal and a NaN as different from
        // itself.
        EXPECT_EQ(0, std::memcmp(&expectedMin, &system.GetState().minAABB, sizeof(Vector3f))) << c.name;
        EXPECT_EQ(0, std::memcmp(&expectedMax, &system.GetState().maxAABB, sizeof(Vector3f))) << c.name;
        EXPECT_TRUE(std::signbit(system.GetState().minAABB.x) == std::signbit(expectedMin.x)) << c.name;
    }
}
