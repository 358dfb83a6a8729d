// Legacy animation in the running player, started the way the player starts (the animation
// module's registration hooks the manager into the player loop): the fixture scene's walker plays
// "walk" by itself, its position following the clip at the game time after every pass, and a
// cross-fade to "wave" blends the two by weight; the walk clip's events reach the scene's script
// behaviour once per loop each, in order, with their arguments; and a toolkit button tapped through
// the shell plays a fade clip by hand through ActiveAnimation with the game clock stopped, its
// curve driving AnimatedAlpha.alpha, so the presented frame shows the button half faded at the
// clip's middle. One player for the suite; each test loads the scene again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "stand-ins/uikit/Scenario.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LegacyAnimationEngineSide.h"
#include "tests/Acceptance/LegacyAnimationFixtures.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"

namespace
{
namespace la = legacyaccept;
constexpr double kScale = 2.0; // the screen's points to pixels
constexpr double kPass = 1.0 / 60.0;
// The first pass after a scene load, which takes in the load's time as well.
constexpr double kFirstPass = 1.0 / 50.0;
using accept::kStepData;
using accept::kStepTimes;

const std::string& FixtureFolder()
{
    static const std::string folder = testfolders::SuitePath("fixtures");
    return folder;
}

double Fraction(double t)
{
    return t - std::floor(t);
}

class LegacyAnimationInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::string command = std::string(KESTO_MAKE_ANIMATION_FIXTURES) + " " + FixtureFolder();
        if (std::system(command.c_str()) != 0)
            return;
        accept::DeviceOptions device;
        device.screenWidth = 320;
        device.screenHeight = 480;
        device.screenScale = kScale;
        s_Launched = accept::LaunchPlayer(device, false);
        // A pass every display refresh (1/60 s) instead of the player's default of every other one.
        if (s_Launched)
            s_Launched = la::SetTargetFrameRate(60) && accept::RunPasses(2);
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start";
        la::SetTimeScale(1);
        accept::LoadScene((std::filesystem::path(FixtureFolder()) / accept::kLegacyAnimationScene).string());
        ASSERT_TRUE(la::FindWalker()) << "the scene's walker and its Animation are loaded";
        ASSERT_TRUE(accept::RunPasses(1));
        la::ClearHeard();
    }
    void TearDown() override
    {
        la::RemoveFadeButton();
        la::SetTimeScale(1);
    }

    static inline bool s_Launched = false;
};

TEST_F(LegacyAnimationInThePlayer, TheWalkerFollowsItsClipAtTheGameTimeAndACrossFadeBlendsByWeight)
{
    ASSERT_TRUE(la::WalkerAnimationEnabled());
    la::StateView walk = la::State(accept::kWalkClip);
    ASSERT_TRUE(walk.found);
    EXPECT_TRUE(walk.enabled) << "the default clip starts by itself";
    EXPECT_FALSE(la::State(accept::kWaveClip).enabled);
    // The clip's start on the game clock, from the first pass.
    const double start = la::GameTime() - walk.time;
    double previous = la::GameTime();
    for (int pass = 0; pass < 100; ++pass)
    {
        ASSERT_TRUE(accept::RunPasses(1));
        const double now = la::GameTime();
        ASSERT_GT(now, previous) << "the game clock runs";
        previous = now;
        walk = la::State(accept::kWalkClip);
        float x = 0, y = 0, z = 0;
        la::WalkerPosition(x, y, z);
        SCOPED_TRACE(pass);
        EXPECT_NEAR(now - start, walk.time, 1e-5) << "the state keeps the game time";
        EXPECT_NEAR(accept::FlatEndedRise(Fraction(now - start)), x, 1e-5);
        EXPECT_EQ(0.0F, y);
    }

    la::CrossFade(accept::kWaveClip, 0.5F);
    ASSERT_TRUE(accept::RunPasses(15));
    walk = la::State(accept::kWalkClip);
    const la::StateView wave = la::State(accept::kWaveClip);
    EXPECT_NEAR(0.5, walk.weight, 1e-5);
    EXPECT_NEAR(0.5, wave.weight, 1e-5);
    EXPECT_NEAR(15 * kPass, wave.time, 1e-5) << "wave starts at the cross-fade";
    float x = 0, y = 0, z = 0;
    la::WalkerPosition(x, y, z);
    EXPECT_NEAR(walk.weight * accept::FlatEndedRise(walk.wrappedTime), x, 1e-5);
    EXPECT_NEAR(wave.weight * accept::FlatEndedRise(wave.wrappedTime), y, 1e-5);
    EXPECT_NEAR(0.5 * accept::FlatEndedRise(Fraction(la::GameTime() - start)), x, 1e-5);
}

TEST_F(LegacyAnimationInThePlayer, TheWalkEventsReachTheScriptOncePerLoopInOrderWithTheirArguments)
{
    const double from = la::State(accept::kWalkClip).time;
    ASSERT_TRUE(accept::RunPassesUntil([&] { return la::State(accept::kWalkClip).time >= from + 3.0; }));
    const double to = la::State(accept::kWalkClip).time;
    const std::vector<la::Step> heard = la::Heard();
    // Each event once for every loop time k + its time in [from, to] (the state's first advance
    // takes in its start).
    size_t expected = 0;
    for (float time : kStepTimes)
        expected += size_t(std::floor(to - time) - std::ceil(from - time) + 1);
    ASSERT_EQ(expected, heard.size());
    const int first = heard[0].data == kStepData[0] ? 0 : 1;
    double lastLoopTime = -1;
    for (size_t i = 0; i < heard.size(); ++i)
    {
        SCOPED_TRACE(i);
        const int e = int((first + i) % 2);
        EXPECT_EQ(kStepData[e], heard[i].data) << "in order, alternating";
        EXPECT_EQ(e, heard[i].intParameter);
        EXPECT_EQ(kStepTimes[e], heard[i].floatParameter);
        // Heard in the pass that crossed its loop time (one pass: 1/60 s, the first after the
        // load a little longer).
        const double loopTime = std::floor(heard[i].stateTime - kStepTimes[e]) + kStepTimes[e];
        EXPECT_LE(heard[i].stateTime - loopTime, kFirstPass + 1e-6);
        EXPECT_GT(loopTime, lastLoopTime) << "a later loop than the one before";
        lastLoopTime = loopTime;
    }
}

TEST_F(LegacyAnimationInThePlayer, AButtonTapPlaysTheFadeByHandWithTheClockStoppedAndTheFrameShowsItHalfFaded)
{
    std::string error;
    ASSERT_TRUE(la::BuildFadeButton(error)) << error;
    ASSERT_TRUE(accept::RunPasses(3));
    la::FadeView fade = la::Fade();
    ASSERT_TRUE(fade.found);
    EXPECT_FALSE(fade.playing);
    EXPECT_EQ(1.0F, fade.animatedAlpha);
    EXPECT_GT(fade.shownRed, 250) << "the button shows white before the tap";
    const std::string frames = testfolders::NewFolder("frames");
    EXPECT_TRUE(labelaccept::SavePresentedFrame(frames + "/before.png"));

    la::SetTimeScale(0);
    const double gameTime = la::GameTime();
    float x = 0, y = 0, height = 0;
    la::ButtonCentre(x, y, height);
    const CGPoint p{x / kScale, (height - y) / kScale};
    uikit::SendTouches({{0, UITouchPhaseBegan, p}});
    ASSERT_TRUE(accept::RunPasses(1));
    uikit::SendTouches({{0, UITouchPhaseEnded, p}});
    ASSERT_TRUE(accept::RunPasses(1));
    fade = la::Fade();
    EXPECT_TRUE(fade.playing) << "the click started the fade";
    EXPECT_FALSE(fade.componentEnabled) << "ActiveAnimation samples the component by hand";

    // Up to the clip's middle on the real clock; the game clock stands.
    ASSERT_TRUE(accept::RunPassesUntil([] { return la::Fade().time >= 0.5; }));
    fade = la::Fade();
    EXPECT_EQ(gameTime, la::GameTime()) << "time scale 0 stops the game clock";
    EXPECT_NEAR(1.0 - fade.time, fade.animatedAlpha, 1e-5) << "the curve drives AnimatedAlpha.alpha";
    EXPECT_NEAR(0.5, fade.widgetAlpha, kPass + 1e-5) << "AnimatedAlpha hands it to the sprite";
    EXPECT_NEAR(255.0 * fade.widgetAlpha, fade.shownRed, 4.0) << "white at that alpha over the black ground";
    EXPECT_TRUE(labelaccept::SavePresentedFrame(frames + "/middle.png"));
    EXPECT_EQ(0, la::FinishedCalls());

    ASSERT_TRUE(accept::RunPasses(40));
    fade = la::Fade();
    EXPECT_EQ(1.0, fade.time) << "held at the clip's end";
    EXPECT_EQ(0.0F, fade.animatedAlpha);
    EXPECT_LT(fade.shownRed, 4) << "faded out";
    EXPECT_TRUE(labelaccept::SavePresentedFrame(frames + "/end.png"));
    ASSERT_TRUE(accept::RunPasses(10));
    EXPECT_EQ(1, la::FinishedCalls()) << "onFinished runs once";
}
} // namespace
