// The game's one-shot flip-book in the running player: on a pixel camera of its own layer, a
// sprite of a generated atlas with the flat-colour frames "fx_0".."fx_3" played once at 10 frames a
// second. The presented frames show the four colours in order, each for as many frames as the
// flip-book's step rule gives at the player's frame times (a step once more than a tenth of a
// second has gathered, the surplus carried on), then nothing; the finish action runs once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/Acceptance/FlipBookEngineSide.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"

namespace
{
namespace fa = flipbookaccept;

// The frame the step rule shows after each pass of the given frame times, -1 once the one pass
// has ended (the object is switched off).
std::vector<int> StepRule(const std::vector<float>& frameTimes)
{
    std::vector<int> shown;
    const float rate = 1.0f / fa::kFramesPerSecond;
    float delta = 0.0f;
    int index = 0;
    bool ended = false;
    for (float dt : frameTimes)
    {
        if (!ended)
        {
            delta += dt;
            if (rate < delta)
            {
                delta -= rate;
                if (++index >= fa::kFrames)
                    ended = true;
            }
        }
        shown.push_back(ended ? -1 : index);
    }
    return shown;
}

class FlipBooksInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_Launched = accept::LaunchPlayer(accept::DeviceOptions(), false); }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the player did not start"; }
    void TearDown() override { fa::RemoveFlipBook(); }
    static inline bool s_Launched = false;
};

TEST_F(FlipBooksInThePlayer, AOneShotFlipBookShowsItsFourColoursForTheirFramesThenNothing)
{
    std::string error;
    ASSERT_TRUE(fa::BuildFlipBook(error)) << error;
    std::vector<float> frameTimes;
    std::vector<int> shown;
    // Four tenths of a second at the player's frame rate and some frames more.
    // The first frame of each change is kept as a PNG file, to be looked at.
    const std::string folder = testfolders::NewFolder("frames");
    for (int pass = 0; pass < 40; ++pass)
    {
        ASSERT_TRUE(accept::RunPasses(1));
        frameTimes.push_back(fa::FrameTime());
        shown.push_back(fa::ShownFrame());
        if (pass == 0 || shown[pass] != shown[pass - 1])
        {
            EXPECT_TRUE(labelaccept::SavePresentedFrame(folder + "/pass-" + std::to_string(pass + 1) + ".png"));
        }
    }
    const std::vector<int> expected = StepRule(frameTimes);
    EXPECT_EQ(expected, shown) << "frame time of the first pass: " << frameTimes.front();
    // Each colour showed, in order, and the run ended with nothing drawn.
    for (int i = 0; i < fa::kFrames; ++i)
        EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), i)) << "frame " << i;
    EXPECT_EQ(-1, shown.back());
    EXPECT_EQ(1, fa::FinishedCalls());
}
} // namespace
