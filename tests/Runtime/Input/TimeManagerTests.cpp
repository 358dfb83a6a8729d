// The game clock: resets, pauses, long and very short passes, time scale 0, the fixed-step
// grants and the consistency clamps, on a virtual clock.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Input/TimeHelper.h"
#include "Runtime/Input/TimeManager.h"

namespace
{
// The clock source is a plain function without arguments, so the time it answers has to live
// outside the fixture. Tests move it by hand and never wait for real time.
double gNow = 0.0;
double VirtualNow()
{
    return gNow;
}

class TimeManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
    }
    void SetUp() override
    {
        // Starts away from 0, so a clock reading that leaked into game time would show. The source
        // is installed before the manager is created and reset, so both steps already see the
        // virtual clock.
        gNow = 100.0;
        SetTimeSinceStartupSource(&VirtualNow);
        m_Time = static_cast<TimeManager*>(Object::Produce(ClassID(TimeManager)));
        ASSERT_NE(nullptr, m_Time);
        m_Time->ResetTime();
    }
    void TearDown() override
    {
        DestroySingleObject(m_Time);
        // Without this call, later tests in the same process would go on reading gNow.
        SetTimeSinceStartupSource(nullptr);
    }
    // One pass that took `seconds` of real time; answers the number of fixed steps granted.
    int Pass(double seconds)
    {
        gNow += seconds;
        m_Time->Update();
        int steps = 0;
        // Keeps asking until a step is refused. The refusal matters as well, because it is what
        // switches the manager back from fixed time to the frame's own time.
        while (m_Time->StepFixedTime())
            ++steps;
        return steps;
    }

    TimeManager* m_Time = nullptr;
};

// The first pass after a reset ignores its 0.5 s and stays at 0, yet grants one fixed step. The
// second also ignores the clock and advances by 0.02.
TEST_F(TimeManagerTest, FirstPassAfterResetStandsStillThenAdvancesOneStandardStep)
{
    EXPECT_EQ(1, Pass(0.5)) << "the free step after a reset";
    EXPECT_DOUBLE_EQ(0.0, m_Time->GetCurTime());
    EXPECT_DOUBLE_EQ(0.0, m_Time->GetFixedTime());
    EXPECT_EQ(1, Pass(0.5)) << "0.02 of game time holds one fixed step";
    EXPECT_DOUBLE_EQ(0.02, m_Time->GetDynamicTime());
    EXPECT_FLOAT_EQ(0.02f, m_Time->GetFixedDeltaTime());
    EXPECT_EQ(2, m_Time->GetFrameCount());
    EXPECT_EQ(2, m_Time->GetRenderFrameCount());
}

TEST_F(TimeManagerTest, PassesFollowTheClockWithinTheirLimits)
{
    // These two passes use up the standstill and the standard step that follow a reset, so the
    // passes measured below follow the clock.
    Pass(0.0);
    Pass(0.0);
    const double base = m_Time->GetDynamicTime();
    struct Case
    {
        const char* what;
        double real;
        double advance;
    } cases[] = {
        {"a regular 1/30 s pass", 1.0 / 30.0, 1.0 / 30.0},
        {"a 2 s pass is cut to the maximum timestep", 2.0, double(1.0f / 3.0f)},
        {"10 microseconds advance by the minimum step", 0.000005, 0.00001},
    };
    // The expected time adds up over the rows, so real time wrongly carried over from the cut 2 s
    // pass would show in the row after it.
    double expected = base;
    for (const Case& c : cases)
    {
        Pass(c.real);
        expected += c.advance;
        EXPECT_NEAR(expected, m_Time->GetDynamicTime(), 1e-9) << c.what;
    }
}

// Every advance is game time: the real time a pass took (or the cap of a long pass, or the minimum
// step of a very short one) times the time scale; after a capped pass the clock counts from then.
TEST_F(TimeManagerTest, TimeScaleMultipliesEveryAdvanceTheCapsIncluded)
{
    const double maximumStep = double(1.0f / 3.0f); // the default maximum timestep, stored as a float
    // The limits apply before the scale: at half speed 2 s is first cut to 1/3 s and then advances
    // 1/6 s, and at double speed it advances 2/3 s. The minimum step of 0.00001 is halved to
    // 0.000005 in the same way.
    struct Case
    {
        const char* what;
        float scale;
        double real;
        double advance;
    } cases[] = {
        {"half speed: a 1/30 s pass", 0.5f, 1.0 / 30.0, 1.0 / 60.0},
        {"half speed: a 2 s pass is cut to the maximum timestep first", 0.5f, 2.0, maximumStep / 2},
        {"half speed: the next 1/30 s pass counts from the cut", 0.5f, 1.0 / 30.0, 1.0 / 60.0},
        {"half speed: 5 microseconds advance by half the minimum step", 0.5f, 0.000005, 0.000005},
        {"double speed: a 1/30 s pass", 2.0f, 1.0 / 30.0, 1.0 / 15.0},
        {"double speed: a 2 s pass", 2.0f, 2.0, 2 * maximumStep},
        {"double speed: the next 0.1 s pass", 2.0f, 0.1, 0.2},
    };
    Pass(0.0);
    Pass(0.0);
    double expected = m_Time->GetDynamicTime();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_Time->SetTimeScale(c.scale);
        Pass(c.real);
        expected += c.advance;
        EXPECT_NEAR(expected, m_Time->GetDynamicTime(), 1e-9);
        // The delta is checked with a wider tolerance than the running time because it is a float.
        EXPECT_NEAR(c.advance, m_Time->GetDeltaTime(), 1e-6);
    }
}

TEST_F(TimeManagerTest, PauseAdvancesOneStandardStepWithoutTouchingUnscaledTime)
{
    Pass(0.0);
    Pass(0.0);
    Pass(0.1);
    const double unscaled = m_Time->GetUnscaledTime();
    const double before = m_Time->GetDynamicTime();
    m_Time->SetPause(true);
    // Moves the clock directly instead of through Pass, since no update runs while the manager is
    // paused.
    gNow += 1000.0; // a long pause
    m_Time->SetPause(false);
    // The 1000 s are dropped: this pass adds the standard 0.02 even though no time passes after
    // the pause ends. The next one adds its real 0.05, which gives 0.07 in total.
    Pass(0.0);
    EXPECT_NEAR(before + 0.02, m_Time->GetDynamicTime(), 1e-12);
    EXPECT_EQ(unscaled, m_Time->GetUnscaledTime());
    Pass(0.05);
    EXPECT_NEAR(before + 0.07, m_Time->GetDynamicTime(), 1e-9) << "real time counts again from the pause's step";
}

TEST_F(TimeManagerTest, TimeScaleZeroNeverAdvancesAndGrantsOnlyTheFreeStep)
{
    m_Time->SetTimeScale(0.0f);
    // The free step after a reset does not depend on game time, so it is granted even at scale 0.
    EXPECT_EQ(1, Pass(0.1));
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(0, Pass(0.1)) << "pass " << i;
        EXPECT_DOUBLE_EQ(0.0, m_Time->GetCurTime());
        EXPECT_FLOAT_EQ(0.0f, m_Time->GetDeltaTime());
        // The inverse of a zero delta is answered as 1, so callers do not divide by zero.
        EXPECT_FLOAT_EQ(1.0f, m_Time->GetInvDeltaTime());
    }
}

TEST_F(TimeManagerTest, FixedStepsCatchUpWithTheGameClock)
{
    Pass(0.0);
    Pass(0.0);
    // The two passes before this left game time and fixed time at 0.02. Adding 0.1 moves game time
    // to 0.12, and five steps bring fixed time level with it.
    EXPECT_EQ(5, Pass(0.1)) << "0.1 s of game time is five 0.02 s steps";
    EXPECT_NEAR(0.12, m_Time->GetFixedTime(), 1e-7) << "six steps of the float delta 0.02";
    EXPECT_FALSE(m_Time->IsUsingFixedTimeStep()) << "a refused step leaves the fixed step";
    // Once the fixed steps are done, the current time is the frame's game time again.
    EXPECT_DOUBLE_EQ(m_Time->GetDynamicTime(), m_Time->GetCurTime());
}

TEST_F(TimeManagerTest, LevelLoadStandsStillOnceWithoutAFreeFixedStep)
{
    Pass(0.0);
    Pass(0.0);
    Pass(0.1);
    const double loaded = m_Time->GetDynamicTime();
    m_Time->DidFinishLoadingLevel();
    // Unlike the first pass after a reset, this one grants no fixed step. Its 0.3 s are ignored,
    // and the following pass advances by the standard 0.02 only.
    EXPECT_EQ(0, Pass(0.3));
    EXPECT_DOUBLE_EQ(loaded, m_Time->GetDynamicTime());
    EXPECT_DOUBLE_EQ(0.0, m_Time->GetTimeSinceLevelLoad());
    Pass(0.3);
    EXPECT_NEAR(0.02, m_Time->GetTimeSinceLevelLoad(), 1e-12);
}

TEST_F(TimeManagerTest, ConsistencyClampsTheSettings)
{
    // The fixed step is kept within 0.0001 to 10, and the maximum is then raised to at least the
    // fixed step. In the second row 20 becomes 10, which lifts the maximum from 0.5 to 10.
    struct Case
    {
        float fixed, maximum;
        float wantFixed, wantMaximum;
    } cases[] = {
        {0.0f, 0.5f, 0.0001f, 0.5f},
        {20.0f, 0.5f, 10.0f, 10.0f},
        {0.02f, 0.01f, 0.02f, 0.02f},
    };
    for (const Case& c : cases)
    {
        m_Time->SetFixedDeltaTime(c.fixed);
        m_Time->SetMaximumTimestep(c.maximum);
        m_Time->CheckConsistency();
        EXPECT_FLOAT_EQ(c.wantFixed, m_Time->GetFixedDeltaTime());
        EXPECT_FLOAT_EQ(c.wantMaximum, m_Time->GetMaximumTimestep());
    }
}

TEST(CalcInvDeltaTime, GuardsTinyDeltas)
{
    EXPECT_FLOAT_EQ(50.0f, CalcInvDeltaTime(0.02f));
    // The plain inverse would be 100000; a delta this small gives 1, as zero does.
    EXPECT_FLOAT_EQ(1.0f, CalcInvDeltaTime(0.00001f));
    EXPECT_FLOAT_EQ(1.0f, CalcInvDeltaTime(0.0f));
}
} // namespace
