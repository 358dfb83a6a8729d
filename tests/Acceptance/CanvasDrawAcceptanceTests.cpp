// Canvases drawn by the running player on OpenGL ES: an overlay canvas's quads on "UI/Default"
// over the black clear of a pixel camera, one batch per material run, an element drawn over
// another of a different material keeping its place. One player for the suite.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/Acceptance/CanvasDrawEngineSide.h"
#include "tests/Acceptance/CanvasFixtures.h"
#include "tests/Acceptance/FixtureScenes.h" // the fixture folder, written before the launch
#include "tests/Acceptance/PlayerHarness.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
using Pixel = std::array<unsigned char, 4>;
const Pixel kBlack = {0, 0, 0, 255};

class CanvasesInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_Launched = accept::WriteFixturesAndLaunch(KESTO_MAKE_CANVAS_FIXTURES); }
    // The overlay scene loaded afresh (a test's tear-down destroys its canvas).
    static void LoadOverlayScene()
    {
        accept::LoadScene((std::filesystem::path(accept::SuiteFixtureFolder()) / accept::kCanvasOverlayScene).string());
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the player did not start"; }
    void TearDown() override { canvasdraw::RemoveOverlay(); }
    static inline bool s_Launched = false;

    // The colour at (x, y) from the bottom-left, without alpha.
    static Pixel At(int x, int y)
    {
        Pixel p = canvasdraw::PixelAt(x, y);
        p[3] = 255;
        return p;
    }
};

TEST_F(CanvasesInThePlayer, AnOverlayQuadIsRedExactlyInsideItsRectangle)
{
    std::string error;
    const Pixel red = {255, 0, 0, 255};
    LoadOverlayScene();
    ASSERT_TRUE(canvasdraw::UseLoadedOverlay({{40, 30, 100, 70, red, 1}}, error)) << error;
    ASSERT_TRUE(accept::RunPasses(2));
    ASSERT_GT(canvasdraw::FrameWidth(), 120);
    ASSERT_GT(canvasdraw::FrameHeight(), 90);
    EXPECT_EQ(1, canvasdraw::SlotCount());
    // Inside, a pixel in from each edge, and outside, a pixel beyond.
    for (const auto& [x, y] : {std::pair{41, 31}, std::pair{98, 68}, std::pair{70, 50}})
        EXPECT_EQ(red, At(x, y)) << x << ", " << y;
    for (const auto& [x, y] :
         {std::pair{38, 50}, std::pair{101, 50}, std::pair{70, 28}, std::pair{70, 71}, std::pair{5, 5}})
        EXPECT_EQ(kBlack, At(x, y)) << x << ", " << y;
}

TEST_F(CanvasesInThePlayer, AnElementOverAnotherOfADifferentMaterialKeepsItsPlaceInTwoBatches)
{
    std::string error;
    const Pixel a = {255, 0, 0, 255}, b = {0, 255, 0, 255}, c = {0, 0, 255, 255};
    // A (material 1), B (material 2) over A, C (material 1) apart: A and C share a batch.
    LoadOverlayScene();
    ASSERT_TRUE(
        canvasdraw::UseLoadedOverlay({{10, 10, 60, 60, a, 1}, {40, 40, 90, 90, b, 2}, {120, 10, 160, 50, c, 1}}, error))
        << error;
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(2, canvasdraw::SlotCount());
    EXPECT_EQ(1, canvasdraw::FirstSlotMaterial()) << "material 1's batch draws first";
    EXPECT_EQ(b, At(50, 50)) << "B covers A";
    EXPECT_EQ(a, At(20, 20));
    EXPECT_EQ(b, At(80, 80));
    EXPECT_EQ(c, At(140, 30));
    EXPECT_EQ(kBlack, At(100, 30));
    if (HasFailure())
        canvasdraw::SaveFrame(::testing::TempDir() + "canvas-batches.png");
}

TEST_F(CanvasesInThePlayer, ACanvasWhoseOnlyContentIsANestedCanvasDrawsIt)
{
    std::string error;
    const Pixel green = {0, 255, 0, 255};
    canvasdraw::Quad quad{20, 20, 60, 60, green, 1};
    quad.nestedCanvas = true;
    ASSERT_TRUE(canvasdraw::BuildOverlay({quad}, error)) << error;
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(1, canvasdraw::SlotCount()) << "the root canvas's one slot stands for the nested canvas";
    EXPECT_EQ(green, At(40, 40));
    EXPECT_EQ(kBlack, At(70, 40));
}

TEST_F(CanvasesInThePlayer, AMaskShowsItsChildOnlyInsideItself)
{
    std::string error;
    const Pixel red = {255, 0, 0, 255}, green = {0, 255, 0, 255};
    // A 100 x 100 red mask, and a 200 x 200 green child drawn where the mask set the stencil.
    canvasdraw::Quad mask{100, 100, 200, 200, red, 1};
    mask.mask = true;
    canvasdraw::Quad child{50, 50, 250, 250, green, 3};
    child.childOfPrevious = true;
    ASSERT_TRUE(canvasdraw::BuildOverlay({mask, child}, error)) << error;
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(green, At(150, 150)) << "the child inside the mask";
    EXPECT_EQ(green, At(101, 198));
    for (const auto& [x, y] : {std::pair{60, 60}, std::pair{240, 150}, std::pair{150, 240}, std::pair{98, 150}})
        EXPECT_EQ(kBlack, At(x, y)) << x << ", " << y << ": the child outside the mask";
    if (HasFailure())
        canvasdraw::SaveFrame(::testing::TempDir() + "canvas-mask.png");
}

TEST_F(CanvasesInThePlayer, ACameraCanvasDrawsIntoItsCamerasTextureInPassesAndOnRequest)
{
    std::string error;
    ASSERT_TRUE(canvasdraw::BuildCameraCanvas(error)) << error;
    const Pixel red = {255, 0, 0, 255}, blue = {0, 0, 255, 255};
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(red, canvasdraw::TexturePixelAt(32, 32)) << "the quad in the middle of the view";
    EXPECT_EQ(blue, canvasdraw::TexturePixelAt(4, 4)) << "the clear around it";
    canvasdraw::ClearCameraTexture();
    EXPECT_EQ(blue, canvasdraw::TexturePixelAt(32, 32));
    canvasdraw::RenderCanvasCamera();
    EXPECT_EQ(red, canvasdraw::TexturePixelAt(32, 32)) << "Camera.Render() draws the canvas again";
}
} // namespace
