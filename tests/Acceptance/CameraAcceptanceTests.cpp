// Cameras in the running player: the render manager the graphics settings made at start-up
// renders, through the player loop's two camera steps, the off-screen camera first and then the
// on-screen ones by depth; a camera disabled while another culls is skipped and gone after the
// pass. One player for the suite.
#include <gtest/gtest.h>

#include "tests/Acceptance/CameraEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace ca = cameraaccept;
typedef std::vector<std::string> Names;

class CamerasInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_Launched = accept::LaunchPlayer(accept::DeviceOptions(), false); }
    void SetUp() override
    {
        if (!s_Launched)
            GTEST_SKIP() << "the player did not start";
    }
    void TearDown() override { ca::RemoveCameras(); }
    static inline bool s_Launched = false;
};
} // namespace

TEST_F(CamerasInThePlayer, FourCamerasRenderInOrderAndADisabledOneLeavesAfterThePass)
{
    ASSERT_TRUE(ca::RenderManagerExists()) << "made by the graphics settings' class initialisation";
    ca::AddCamera("first 0", 0.0F);
    ca::AddCamera("-1", -1.0F);
    ca::AddCamera("second 0", 0.0F);
    ca::AddCamera("target", 3.0F, 64, 64);
    ca::StartRecording();
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ((Names{"target", "-1", "first 0", "second 0"}), ca::Rendered());

    ca::DisableDuringCull("-1", "first 0");
    ca::StartRecording();
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ((Names{"target", "-1", "second 0"}), ca::Rendered());
    EXPECT_EQ((Names{"-1", "second 0"}), ca::OnscreenCameras());
    EXPECT_EQ((Names{"target"}), ca::OffscreenCameras());
}
