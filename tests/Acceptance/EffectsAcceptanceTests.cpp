// The effects the screens add by class name, in the running player on the game's build, on the
// player's fixed step of 0.02 s: a counter on a label, the critical shake of a panel's root and the
// alpha blink of a panel, each seen in the frames read back from the pixel camera of the scene's
// own layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Acceptance/EffectsEngineSide.h"
#include "tests/Acceptance/GameBuildSuite.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Support/TestFolders.h"

namespace
{
namespace ea = effectsaccept;

class EffectsInThePlayer : public GameBuildSuite
{
protected:
    // The splash over and the patch scene waiting, so that no level change takes the scenes made
    // here.
    static void SetUpTestSuite()
    {
        LaunchGameBuild();
        s_Launched = s_Launched && accept::RunPassesUntil([] { return accept::LevelIndex() == 1; });
    }
    static void TearDownTestSuite() { StopContentServer(); }
    void SetUp() override
    {
        GameBuildSuite::SetUp();
        std::string error;
        ASSERT_TRUE(ea::BuildScene("0", error)) << error;
        ASSERT_TRUE(accept::RunPasses(3));
        ASSERT_FLOAT_EQ(0.02f, ea::FixedStep());
    }
    void TearDown() override
    {
        EXPECT_EQ(1, accept::LevelIndex()) << "the level changed during the test";
        ea::RemoveScene();
    }
    // One pass; the fixed steps it ran must be one at most, so that what a frame shows belongs to
    // one fixed step.
    static bool Pass(int& steps)
    {
        const int before = ea::FixedSteps();
        if (!accept::RunPasses(1))
            return false;
        steps += ea::FixedSteps() - before;
        EXPECT_LE(ea::FixedSteps() - before, 1) << "more than one fixed step in one pass";
        return true;
    }
};

TEST_F(EffectsInThePlayer, EveryClassTheScreensAddByNameResolves)
{
    EXPECT_EQ(std::vector<std::string>(), ea::NamesNotResolved());
}

TEST_F(EffectsInThePlayer, ACounterAddedByNameCountsToItsGoalInItsSecondAndGoes)
{
    std::string error;
    ASSERT_TRUE(ea::StartCounter(error)) << error;
    const std::string folder = testfolders::NewFolder("frames");
    struct Seen
    {
        int step;
        std::string text;
    };
    std::vector<Seen> seen; // the text after the pass that ran each fixed step
    int steps = 0;
    int endedAt = -1;
    int goneAt = -1;
    for (int pass = 0; pass < 120 && goneAt < 0; ++pass)
    {
        const int before = steps;
        ASSERT_TRUE(Pass(steps));
        if (steps != before)
            seen.push_back({steps, ea::LabelText()});
        if (endedAt < 0 && ea::EndCalls() > 0)
            endedAt = steps;
        if (!ea::EffectAlive())
            goneAt = pass;
        std::string why;
        EXPECT_TRUE(ea::InkInGlyphs(why)) << "\"" << ea::LabelText() << "\" at fixed step " << steps << ": " << why;
        if (steps == 25 && steps != before)
        {
            EXPECT_TRUE(labelaccept::SavePresentedFrame(folder + "/x50.png"));
        }
    }
    const auto textAt = [&seen](int step) {
        for (const Seen& s : seen)
            if (s.step == step)
                return s.text;
        return std::string("(no frame)");
    };
    EXPECT_EQ("x50", textAt(25));
    EXPECT_EQ("x99", textAt(50));
    EXPECT_EQ("x100", textAt(51));
    EXPECT_EQ(51, endedAt) << "the end action with the goal";
    EXPECT_EQ(1, ea::EndCalls());
    ASSERT_GE(goneAt, 0) << "the counter stayed";
    EXPECT_EQ("x100", ea::LabelText());
}

TEST_F(EffectsInThePlayer, ACriticalShakeOfThePanelsRootMovesItsFramesAndEndsOnTheRestFrame)
{
    ASSERT_TRUE(accept::RunPasses(1));
    const std::vector<uint8_t> rest = ea::FrameCopy();
    ASSERT_FALSE(rest.empty());
    ASSERT_GT(ea::InkPixels(), 0) << "the label shows nothing at rest";
    const float z = ea::RootLocalZ();
    std::string error;
    ASSERT_TRUE(ea::StartShake(85, error)) << error;
    const std::string folder = testfolders::NewFolder("frames");
    int steps = 0;
    int moved = 0;
    int shakingFrames = 0;
    int endPass = -1;
    for (int pass = 0; pass < 200 && endPass < 0; ++pass)
    {
        ASSERT_TRUE(Pass(steps));
        EXPECT_EQ(z, ea::RootLocalZ()) << "pass " << pass;
        if (ea::EndCalls() > 0)
        {
            endPass = pass;
            break;
        }
        ++shakingFrames;
        if (ea::FrameCopy() != rest)
            ++moved;
        if (pass == 3)
        {
            EXPECT_TRUE(labelaccept::SavePresentedFrame(folder + "/shaking.png"));
        }
    }
    ASSERT_GE(endPass, 0) << "the shake never ended";
    // The strength of 88 spent by 112 a second: 40 fixed steps of shaking.
    EXPECT_GE(steps, 40);
    EXPECT_GT(moved, shakingFrames / 2) << "the frames hardly moved while it shook";
    EXPECT_EQ(1, ea::EndCalls());
    EXPECT_TRUE(ea::FrameCopy() == rest) << "the frame at the end differs from the rest frame";
    EXPECT_TRUE(labelaccept::SavePresentedFrame(folder + "/rest.png"));
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_EQ(1, ea::EndCalls());
    EXPECT_TRUE(ea::FrameCopy() == rest);
}

TEST_F(EffectsInThePlayer, APanelBlinkAddedByNameHidesAndShowsItsPanelEveryFourthStepSixTimesThenEnds)
{
    ASSERT_GT(ea::InkPixels(), 0);
    std::string error;
    ASSERT_TRUE(ea::StartPanelBlink(error)) << error;
    const std::string folder = testfolders::NewFolder("frames");
    int steps = 0;
    bool shown = true;
    std::vector<int> changes;
    int endedAt = -1;
    int goneAt = -1;
    for (int pass = 0; pass < 120 && goneAt < 0; ++pass)
    {
        ASSERT_TRUE(Pass(steps));
        const bool now = ea::InkPixels() > 0;
        if (now != shown)
        {
            changes.push_back(steps);
            shown = now;
            if (changes.size() == 1)
            {
                EXPECT_TRUE(labelaccept::SavePresentedFrame(folder + "/hidden.png"));
            }
        }
        if (endedAt < 0 && ea::EndCalls() > 0)
            endedAt = steps;
        if (!ea::EffectAlive())
            goneAt = steps;
    }
    EXPECT_EQ((std::vector<int>{4, 8, 12, 16, 20, 24}), changes);
    EXPECT_TRUE(shown) << "the panel ends shown";
    EXPECT_EQ(28, endedAt) << "the end on the tick after the sixth flip";
    EXPECT_EQ(28, goneAt);
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_EQ(1, ea::EndCalls());
}
} // namespace
