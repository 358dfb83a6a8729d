// The UI package's graphics drawn by the running player on OpenGL ES: scenes of
// make-ui-graphics-fixtures loaded as levels, their graphics rebuilt by the registry in the
// frame's will-render step and drawn by the overlay canvas over the pixel camera's black clear.
// One player for the suite.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tests/Acceptance/CanvasSceneSuite.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/UIGraphicsEngineSide.h"
#include "tests/Acceptance/UIGraphicsFixtures.h"

namespace accept
{
// Empty because this suite brings no script classes of its own. The other suites' engine sides
// define the same function with theirs, so a program can link just one of them.
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace ug = uigraphicsaccept;
using Pixel = std::array<unsigned char, 4>;
// The probes compare these colours exactly, alpha included, so the presented frame must be opaque
// where they are read.
const Pixel kBlack = {0, 0, 0, 255};
const Pixel kRed = {255, 0, 0, 255};
const Pixel kGreen = {0, 255, 0, 255};

// Tells the shared scene suite which program writes the fixtures and which prefix this suite's
// frames carry.
struct GraphicsScenes
{
    static constexpr const char* kWriter = KESTO_MAKE_UI_GRAPHICS_FIXTURES;
    static constexpr const char* kFramePrefix = "ui-graphics-";
};
class GraphicsInThePlayer : public accept::CanvasSceneSuite<GraphicsScenes>
{
};

// Each colour's pixels lie where the sliced image puts them, a pixel of slack at each edge.
TEST_F(GraphicsInThePlayer, ASlicedImageKeepsItsBordersEightPixelsWideOnEverySide)
{
    ASSERT_NO_FATAL_FAILURE(Load(accept::kSlicedScene));
    ASSERT_TRUE(accept::RunPasses(2));
    const int x0 = int(accept::kSlicedRect[0]), y0 = int(accept::kSlicedRect[1]);
    // x1 and y1 are the first pixels past the image, so x1 - 1 is its last column.
    const int x1 = x0 + int(accept::kSlicedRect[2]), y1 = y0 + int(accept::kSlicedRect[3]);
    // With a border of 8 the left band covers x0 to x0 + 7: the probes at x0 + 1 and x0 + 6 must
    // be red and the one at x0 + 9 must show the centre. On the right, x1 - 7 is red and x1 - 10
    // is centre.
    const int b = accept::kSlicedBorder;
    struct Probe
    {
        int x, y;
        Pixel expected;
        const char* where;
    };
    // The centre's colour is the one thing that varies, so the same points serve the image with
    // its centre and without it.
    const auto probes = [&](const Pixel& centre) {
        return std::vector<Probe>{
            {x0 + 1, (y0 + y1) / 2, kRed, "left band"},
            {x0 + b - 2, (y0 + y1) / 2, kRed, "left band's inner edge"},
            {x1 - 2, (y0 + y1) / 2, kRed, "right band"},
            {x1 - b + 1, (y0 + y1) / 2, kRed, "right band's inner edge"},
            {(x0 + x1) / 2, y0 + 1, kRed, "bottom band"},
            {(x0 + x1) / 2, y0 + b - 2, kRed, "bottom band's inner edge"},
            {(x0 + x1) / 2, y1 - b + 1, kRed, "top band's inner edge"},
            {x0 + 2, y0 + 2, kRed, "corner"},
            {x0 + b + 1, (y0 + y1) / 2, centre, "inside the left band"},
            {x1 - b - 2, (y0 + y1) / 2, centre, "inside the right band"},
            {(x0 + x1) / 2, y0 + b + 1, centre, "above the bottom band"},
            {(x0 + x1) / 2, y1 - b - 2, centre, "below the top band"},
            {(x0 + x1) / 2, (y0 + y1) / 2, centre, "the middle"},
            {x0 - 2, (y0 + y1) / 2, kBlack, "left of the image"},
            {x1 + 1, (y0 + y1) / 2, kBlack, "right of the image"},
            {(x0 + x1) / 2, y0 - 2, kBlack, "below the image"},
            {(x0 + x1) / 2, y1 + 1, kBlack, "above the image"},
        };
    };
    for (const Probe& p : probes(kGreen))
        EXPECT_EQ(p.expected, ug::PixelAt(p.x, p.y)) << p.where << " (" << p.x << ", " << p.y << ")";

    // Without its centre the image must let the camera's black clear show through while the bands
    // stay red. The passes after the change let the graphic be rebuilt before the frame is read
    // again.
    ASSERT_TRUE(ug::SetSlicedFillCenter(false));
    ASSERT_TRUE(accept::RunPasses(2));
    for (const Probe& p : probes(kBlack))
        EXPECT_EQ(p.expected, ug::PixelAt(p.x, p.y))
            << "without the centre: " << p.where << " (" << p.x << ", " << p.y << ")";
}

// Checks the text from two sides at each scale: where the quads lie and how large they are, and
// whether the presented frame has ink inside them and none outside.
TEST_F(GraphicsInThePlayer, TextInkLiesInsideItsGlyphQuadsAtCanvasScalesOneAndTwo)
{
    ASSERT_NO_FATAL_FAILURE(Load(accept::kTextScene));
    for (const float scale : {1.0f, 2.0f})
    {
        SCOPED_TRACE("canvas scale " + std::to_string(scale));
        // The scene stays loaded between the scales, so the second round also covers text that
        // must be rebuilt after a change of scale.
        ug::SetCanvasScale(scale);
        ASSERT_TRUE(accept::RunPasses(2));
        const std::vector<labelaccept::ScreenRect> quads = ug::TextQuadsOnScreen();
        // Collected for the failure message alone; "g" marks the generator's quads, the others are
        // the ones on the screen.
        std::string shown;
        for (const labelaccept::ScreenRect& q : ug::GeneratorQuads())
            shown += " g(" + std::to_string(q.x0) + ", " + std::to_string(q.y0) + ")-(" + std::to_string(q.x1) + ", " +
                     std::to_string(q.y1) + ")";
        for (const labelaccept::ScreenRect& q : quads)
            shown += " (" + std::to_string(q.x0) + ", " + std::to_string(q.y0) + ")-(" + std::to_string(q.x1) + ", " +
                     std::to_string(q.y1) + ")";
        // Ends the test on a mismatch, since the checks below would mean little with missing or
        // extra quads.
        ASSERT_EQ(2u, quads.size()) << "one quad per glyph of \"HI\":" << shown;
        const labelaccept::ScreenRect element = ug::TextElementOnScreen();
        for (const labelaccept::ScreenRect& q : quads)
        {
            // One pixel of slack for rounding at the element's edge.
            EXPECT_GE(q.x0, element.x0 - 1) << "glyphs start inside the element";
            EXPECT_GE(q.y0, element.y0 - 1) << "glyphs hang from the element's top";
            // The bounds grow with the canvas: a glyph must be more than 2 pixels wide and 10 high
            // at scale 1, and more than 4 and 20 at scale 2.
            EXPECT_GT(q.x1 - q.x0, 2.0f * scale);
            EXPECT_GT(q.y1 - q.y0, 10.0f * scale);
        }
        std::vector<int> inkPerQuad;
        std::string stray;
        EXPECT_EQ(0, labelaccept::InkOutsideQuads(quads, 128, &inkPerQuad, &stray)) << "first stray ink at " << stray;
        // A frame without any text would also have no stray ink, so each glyph must show some of
        // its own.
        for (size_t q = 0; q < inkPerQuad.size(); ++q)
            EXPECT_GT(inkPerQuad[q], 20) << "glyph " << q << " has ink";

        // The generator works in screen pixels; the renderer gets canvas units.
        const std::vector<labelaccept::ScreenRect> generated = ug::GeneratorQuads();
        // The loop below indexes both lists with one counter, so their lengths must agree first.
        ASSERT_EQ(quads.size(), generated.size());
        for (size_t q = 0; q < quads.size(); ++q)
        {
            // Compares sizes and not positions, so an offset between the two sets of quads does
            // not matter here. Equal sizes at scale 2 show that the division into canvas units and
            // the canvas's own scaling cancel out.
            EXPECT_NEAR(generated[q].x1 - generated[q].x0, quads[q].x1 - quads[q].x0, 0.01f);
            EXPECT_NEAR(generated[q].y1 - generated[q].y0, quads[q].y1 - quads[q].y0, 0.01f);
        }
    }
}

TEST_F(GraphicsInThePlayer, FiftyTintedImagesOfOneSpriteDrawInOneBatchEachInItsColour)
{
    ASSERT_NO_FATAL_FAILURE(Load(accept::kTintsScene));
    ASSERT_TRUE(accept::RunPasses(2));
    // One slot for all the images: differing tints must not split the batch.
    EXPECT_EQ(1, ug::SlotCount());
    for (int i = 0; i < accept::kTintCount; ++i)
    {
        const accept::TintBytes c = accept::TintColour(i);
        // Read at the image's middle, away from its edges. The tint may differ by 1 per channel
        // for rounding.
        const Pixel at =
            ug::PixelAt(int(accept::TintX(i) + accept::kTintSide / 2), int(accept::TintY(i) + accept::kTintSide / 2));
        EXPECT_NEAR(c.r, at[0], 1) << "image " << i;
        EXPECT_NEAR(c.g, at[1], 1) << "image " << i;
        EXPECT_NEAR(c.b, at[2], 1) << "image " << i;
        // Three pixels left of and below the image's corner lies the gap, which must be plain
        // black; a tint there would mean an image drawn too large or out of place.
        EXPECT_EQ(kBlack, ug::PixelAt(int(accept::TintX(i)) - 3, int(accept::TintY(i)) - 3)) << "between images";
    }

    // Both counts are read before another pass runs, since a frame's rebuild could use up the
    // queued work and hide it.
    EXPECT_EQ(0, ug::SetEveryTintToItself()) << "an unchanged colour queues no rebuild";
    EXPECT_EQ(0, ug::DirtyRenderers()) << "and no renderer change";
    ASSERT_TRUE(accept::RunPasses(1));
    // Still nothing pending after a whole frame, and the images remain in their single batch.
    EXPECT_EQ(0, ug::DirtyRenderers());
    EXPECT_EQ(1, ug::SlotCount());
}
} // namespace
