// The ad network's test scene in the running player: a --plugin-scene build whose first scene is
// "QelChartboostScript" on its camera "Main Camera". Its start logs the plugin's version (-1 on
// this platform); an ad result sent by name to "Main Camera" through the native message queue
// shows its code's name in the scene's text area in the next frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Misc/KestoSendMessage.h"
#include "game/plugin-tests/QelChartboostScript.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/Component.h" // TypeOf
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
game::QelChartboostScript* Scene()
{
    return static_cast<game::QelChartboostScript*>(static_cast<brask::Object*>(
        KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<game::QelChartboostScript>())));
}

// The changed pixels of the frame inside the text area (x 330 to 650, y 100 to 540 of a
// 1136 by 640 frame: the scene's layout at its first button's top).
size_t ChangedInTextArea(const std::vector<uint8_t>& before)
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (frame == nullptr || frame->rgba.size() != before.size())
        return 0;
    size_t changed = 0;
    for (int y = 100; y < 540 && y < frame->height; ++y)
        for (int x = 330; x < 650 && x < frame->width; ++x)
        {
            const size_t at = (static_cast<size_t>(y) * frame->width + x) * 4;
            if (frame->rgba[at] != before[at] || frame->rgba[at + 1] != before[at + 1] ||
                frame->rgba[at + 2] != before[at + 2])
                ++changed;
        }
    return changed;
}

class AdNetworkSceneInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        accept::DeviceOptions device;
        device.pluginScene = "QelChartboostScript";
        s_Launched = accept::LaunchPlayer(device) && accept::RunPassesUntil([] { return Scene() != nullptr; }) &&
                     accept::RunPasses(3);
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the player did not start the ad network's scene"; }
    static inline bool s_Launched = false;
};

TEST_F(AdNetworkSceneInThePlayer, ItLogsTheVersionAndShowsAResultSentByNameInTheNextFrame)
{
    const std::vector<std::string> lines = accept::JournalLines();
    EXPECT_GE(accept::FindLine(lines, "ver : -1", 0, true), 0) << "the plugin's version at start";
    game::QelChartboostScript* scene = Scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->message->ToUTF8(), "Enable Chartboost!");
    const std::vector<uint8_t> before = labelaccept::PresentedPixels();
    ASSERT_FALSE(before.empty());

    KestoSendMessage("Main Camera", "ChartboostCallback", "3");
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ(scene->message->ToUTF8(), "CB_LOAD_SUCCESS");
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_GT(ChangedInTextArea(before), 0u) << "the text area shows the new message";
    const std::vector<std::string> after = accept::JournalLines();
    EXPECT_GE(accept::FindLine(after, "ChartboostCallback : 3", 0, true), 0);
    EXPECT_GE(accept::FindLine(after, "ChartboostCallback message : CB_LOAD_SUCCESS", 0, true), 0);
}
} // namespace
