// A label in the running player on OpenGL ES: under a root object and a panel, the label "HI"
// printed by a toolkit font over a dynamic DejaVu Sans font is drawn by the panel's draw call with
// the built-in font shader; the presented frame has ink only inside the glyph quads' screen
// rectangles (within a pixel), and some in each. One player for the suite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace la = labelaccept;

// A pixel counts as ink when its red channel (the text is white on black) passes this.
constexpr int kInk = 64;

class LabelsInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_Launched = accept::LaunchPlayer(accept::DeviceOptions(), false); }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the player did not start"; }
    void TearDown() override { la::RemoveLabel(); }
    static inline bool s_Launched = false;
};

TEST_F(LabelsInThePlayer, TheInkOfALabelLiesInItsGlyphQuads)
{
    std::string error;
    ASSERT_TRUE(la::BuildLabel("HI", 32, error)) << error;
    ASSERT_TRUE(accept::RunPasses(2));
    const std::vector<la::ScreenRect> quads = la::QuadRects();
    ASSERT_EQ(2u, quads.size());

    ASSERT_NE(nullptr, la::PresentedFrame());
    ASSERT_GT(la::PresentedFrame()->width, 0);
    std::vector<int> inkPerQuad;
    std::string firstStray;
    const int stray = la::InkOutsideQuads(quads, kInk, &inkPerQuad, &firstStray);
    EXPECT_EQ(0, stray) << "first ink outside the quads at " << firstStray;
    for (size_t q = 0; q < quads.size(); ++q)
        EXPECT_GT(inkPerQuad[q], 0) << "quad " << q << " (" << quads[q].x0 << ", " << quads[q].y0 << ") - ("
                                    << quads[q].x1 << ", " << quads[q].y1 << ")";
}
} // namespace
