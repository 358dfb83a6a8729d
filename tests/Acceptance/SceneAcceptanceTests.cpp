// Meshes, renderers and cameras built by scripts in the real player on OpenGL ES (Mesa): a quad
// made through the mesh setters with a vertex-colour shader shows in its camera's render texture
// after one player frame; renderer.material gives one of two renderers sharing a material its own
// colour, in the next frame and in Camera.Render(). One player for the suite.
#include <gtest/gtest.h>

#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/SceneScripts.h"

namespace
{
namespace sa = sceneaccept;

void ExpectPixel(const sa::Pixel& actual, int r, int g, int b)
{
    EXPECT_NEAR(r, actual.r, 1);
    EXPECT_NEAR(g, actual.g, 1);
    EXPECT_NEAR(b, actual.b, 1);
}

class SceneAcceptance : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_Launched = accept::LaunchPlayer(accept::DeviceOptions(), false); }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the player did not start"; }
    void TearDown() override { sa::RemoveScene(); }
    static inline bool s_Launched = false;
};

TEST_F(SceneAcceptance, AScriptBuiltQuadShowsInItsCamerasRenderTextureAfterOneFrame)
{
    ASSERT_TRUE(sa::RegisterVertexColourShader());
    ASSERT_TRUE(sa::BuildVertexColourQuad(255, 128, 0));
    ASSERT_TRUE(accept::RunPasses(1));
    ExpectPixel(sa::TargetPixel(32, 32), 255, 128, 0);
    ExpectPixel(sa::TargetPixel(20, 44), 255, 128, 0);
    ExpectPixel(sa::TargetPixel(4, 4), 0, 0, 255);
    ExpectPixel(sa::TargetPixel(60, 32), 0, 0, 255);
}

// The same quad drawn by Camera.Render(), outside the player's frame.
TEST_F(SceneAcceptance, AScriptBuiltQuadShowsInItsCamerasRenderTextureAfterCameraRender)
{
    ASSERT_TRUE(sa::RegisterVertexColourShader());
    ASSERT_TRUE(sa::BuildVertexColourQuad(255, 128, 0));
    ASSERT_FALSE(sa::DeviceInsideFrame());
    sa::RenderSceneCamera();
    EXPECT_FALSE(sa::DeviceInsideFrame()) << "the frame Camera.Render() opened is closed";
    ExpectPixel(sa::TargetPixel(32, 32), 255, 128, 0);
    ExpectPixel(sa::TargetPixel(4, 4), 0, 0, 255);
}

TEST_F(SceneAcceptance, RendererMaterialColoursOnlyItsOwnRendererInCameraRender)
{
    ASSERT_TRUE(sa::BuildTwoQuadsSharingOneMaterial());
    sa::RenderSceneCamera();
    ExpectPixel(sa::TargetPixel(16, 32), 0, 255, 0);
    ExpectPixel(sa::TargetPixel(48, 32), 0, 255, 0);
    sa::TintLeftQuad(255, 0, 0);
    sa::RenderSceneCamera();
    ExpectPixel(sa::TargetPixel(16, 32), 255, 0, 0);
    ExpectPixel(sa::TargetPixel(48, 32), 0, 255, 0);
    ExpectPixel(sa::TargetPixel(32, 4), 0, 0, 255);
}

TEST_F(SceneAcceptance, RendererMaterialColoursOnlyItsOwnRendererInTheNextFrame)
{
    ASSERT_TRUE(sa::BuildTwoQuadsSharingOneMaterial());
    ASSERT_TRUE(accept::RunPasses(1));
    ExpectPixel(sa::TargetPixel(16, 32), 0, 255, 0);
    ExpectPixel(sa::TargetPixel(48, 32), 0, 255, 0);
    sa::TintLeftQuad(255, 0, 0);
    ASSERT_TRUE(accept::RunPasses(1));
    ExpectPixel(sa::TargetPixel(16, 32), 255, 0, 0);
    ExpectPixel(sa::TargetPixel(48, 32), 0, 255, 0);
}
} // namespace
