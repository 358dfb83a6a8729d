// Toolkit widgets in the running player: a panel batches three one-quad widgets of one material
// into one draw call in depth order after one frame; a colour set to its value refills nothing
// and a new colour refills only its batch; a button's widget box sits in front of its widget; the
// interface root's active height follows its scaling style and the screen. One player for the
// suite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/WidgetEngineSide.h"

namespace
{
namespace wa = widgetaccept;

class ToolkitWidgetsInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_Launched = accept::LaunchPlayer(accept::DeviceOptions(), false); }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the player did not start"; }
    void TearDown() override
    {
        wa::RemovePanel();
        ASSERT_TRUE(accept::RunPasses(1)); // the draw calls of the panel go with it
    }
    static inline bool s_Launched = false;
};

TEST_F(ToolkitWidgetsInThePlayer, ThreeWidgetsOfOneMaterialMakeOneDrawCallInDepthOrder)
{
    std::string error;
    ASSERT_TRUE(wa::BuildPanel(error)) << error;
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ(std::vector<std::string>{"_UIDrawCall [Atlas]"}, wa::DrawCallNames());
    const wa::ShownBatch batch = wa::Batch("Atlas");
    EXPECT_EQ(12, batch.vertices);
    EXPECT_EQ(18u, batch.indices);
    // Centre pivot: each quad starts at its right edge, half a unit right of its widget (depth 0
    // at x 0, depth 1 at 10, depth 2 at 20).
    EXPECT_EQ((std::vector<float>{0.5f, 10.5f, 20.5f}), batch.quadXs);
}

TEST_F(ToolkitWidgetsInThePlayer, ASameColourRefillsNothingAndANewOneOnlyItsBatch)
{
    std::string error;
    ASSERT_TRUE(wa::BuildPanel(error) && wa::AddOtherWidget(error)) << error;
    ASSERT_TRUE(accept::RunPasses(1));
    const wa::ShownBatch before = wa::Batch("Atlas");
    ASSERT_EQ(6, before.triangles);
    wa::ResetFills();

    // Widgets in the order made: depth 2, 0, 1 of "Atlas", then "Other".
    wa::SetSameColour(1);
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), wa::Fills());
    EXPECT_EQ(before.mesh, wa::Batch("Atlas").mesh) << "nothing uploaded";

    wa::SetColour(1, 1, 0, 0, 1);
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ((std::vector<int>{0, 1, 0, 0}), wa::Fills());
    const wa::ShownBatch after = wa::Batch("Atlas");
    EXPECT_EQ(6, after.triangles);
    EXPECT_NE(before.mesh, after.mesh) << "the other mesh of the pair";
    EXPECT_EQ((std::vector<int>{255, 255, 255}), before.quadReds);
    EXPECT_EQ(255, after.quadReds.at(0)); // the depth-0 quad, now red
    EXPECT_EQ((std::vector<float>{0.5f, 10.5f, 20.5f}), after.quadXs);
}

TEST_F(ToolkitWidgetsInThePlayer, AWidgetBoxCoversTheWidgetInFrontOfIt)
{
    const wa::WidgetBox box = wa::ButtonBox();
    ASSERT_TRUE(box.made);
    EXPECT_TRUE(box.trigger);
    EXPECT_TRUE(box.enabled);
    EXPECT_EQ((std::vector<float>{100, 40, 0}), std::vector<float>(box.size, box.size + 3));
    EXPECT_EQ((std::vector<float>{0, 0, -0.75f}), std::vector<float>(box.centre, box.centre + 3));
}

TEST_F(ToolkitWidgetsInThePlayer, TheActiveHeightFollowsTheScalingStyleAndTheScreen)
{
    struct Case
    {
        const char* style;
        int screenHeight;
        int activeHeight;
    };
    const Case cases[] = {
        {"FixedSize", 200, 720},
        {"FixedSize", 2000, 720},
        {"PixelPerfect", 200, 320},   // below the minimum height
        {"PixelPerfect", 2000, 1536}, // above the maximum height
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.style) + " at " + std::to_string(c.screenHeight));
        EXPECT_EQ(c.activeHeight, wa::ActiveHeight(c.style, c.screenHeight));
    }
}
} // namespace
